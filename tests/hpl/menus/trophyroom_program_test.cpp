// The trophy room through the program booted on the sample folder: the features bar's way in
// loads "trophyroom.iff" behind its loading screen and opens the room on the shown profile's
// first earned trophy; the locators show the trophies around it (locked ones as the locked
// model), the steps wrap over the 40, a trophy earned meanwhile shows at once, a profile that
// reaches all 40 is congratulated once and queued for saving, and signing the shown profile out
// moves the room to the next one.
#include <gtest/gtest.h>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/titlepage.h"
#include "basketball/code/achievement.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "hpl/code/menus/trophyroom.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"
#include "zqresource/resource.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;

MODEL_INSTANCE* Model(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, TROPHY_MODEL_TYPE, nullptr, 0}));
}

uint32_t TextId(int32_t node)
{
    TEXT_HANDLE t;
    if (!TrophyRoom_NodeText(&t, node)) return 0;
    const uint32_t id = PopupScript_TextId(t);
    TextHandle_Release(&t);
    return id;
}

class TrophyRoomProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PopupScript_Stop();
        SampleProgram_Hold(kSlot, 0);
        SampleProgram_ReleaseSlot(kSlot);
        program.Stop();
        TrophyRoom_Reset();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
    }
    // The title page with the given profiles signed in, then the room as the features bar opens it
    // for the first of them.
    MENU_CONTROLLER* Open(std::initializer_list<const char16_t*> names)
    {
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        int32_t slot = 0;
        for (const char16_t* name : names) Profile_Create(slot++, name, 0, 0);
        return menu;
    }
    bool Enter(MENU_CONTROLLER* menu, PROFILE_SLOT* profile)
    {
        TrophyRoom_SetProfile(profile);
        Menu_PopToBaseAndReplace(menu, &AchievementRoomMenu_LoadMenu);
        return Frames(menu, 4) && Menu_GetTop(menu) == &AchievementRoomMenu_MainMenu;
    }
    static bool Frames(MENU_CONTROLLER* menu, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            if (!GameFrame(menu)) return false;
        return true;
    }
    SAMPLE_PROGRAM program;
};

TEST_F(TrophyRoomProgramTest, AProfileWithoutTrophiesShowsTrophyZeroLockedEverywhereAndStepsWrap)
{
    MENU_CONTROLLER* menu = Open({u"Tester"});
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Engine_GetOptionWord(), 1) << "the game's start sets the engine's option word";
    Engine_SetOptionWord(0);
    PROFILE_SLOT* p = Profile_GetSlot(0);
    ASSERT_TRUE(Enter(menu, p)) << "the loading screen gives way to the room";
    EXPECT_NE(Menu_GetLayout(menu), nullptr) << "the \"trophy_room\" layout from the sample folder";
    const TROPHY_ROOM_STATE* s = TrophyRoom_GetState();
    EXPECT_EQ(s->profile, p);
    EXPECT_EQ(s->trophy, 0);
    MODEL_INSTANCE* locked = Model(TROPHY_LOCKED_MODEL);
    ASSERT_NE(locked, nullptr) << "\"trophyroom.iff\" holds the locked model";
    for (int32_t i = 0; i < TROPHY_COUNT; ++i) EXPECT_NE(Model(TrophyRoom_ModelName(i)), nullptr) << "trophy " << i;
    for (int32_t k = 0; k < TROPHY_LOCATORS; ++k) EXPECT_EQ(TrophyRoom_LocatorModel(k), locked) << "locator " << k;
    EXPECT_EQ(TrophyRoom_BoundMaterials(), TROPHY_COUNT + 1) << "every model's material takes both textures of the archive";
    EXPECT_EQ(Engine_GetOptionWord(), 1) << "held while the room is open";
    ASSERT_TRUE(Frames(menu, 3));
    EXPECT_GE(TrophyRoom_ModelsDrawn(), 3 * TROPHY_LOCATORS) << "every locator of the layout draws a model each frame";
    EXPECT_EQ(TextId(4), TROPHYTEXT_NOT_EARNED);
    EXPECT_EQ(TextId(3), ACHIEVEMENT_TEXT_TITLE_FIRST);
    EXPECT_EQ(TextId(7), ACHIEVEMENT_TEXT_DESCRIPTION_FIRST);
    EXPECT_EQ(TextId(0), 0u) << "no profile hints with one profile";
    EXPECT_EQ(TextId(2), 0u);
    EXPECT_EQ(TextId(8), TROPHYTEXT_CAPTION);
    Menu_SendEvent(menu, 0, MENU_EVENT_NEXT);
    Menu_SendEvent(menu, 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(s->profile, p) << "one profile: the profile steps keep it";

    const struct {
        int32_t event;
        int32_t trophy;
        int32_t arrow;
    } steps[] = {{MENU_EVENT_LEFT, 39, 0}, {MENU_EVENT_LEFT, 38, 0}, {MENU_EVENT_RIGHT, 39, 1}, {MENU_EVENT_RIGHT, 0, 1}};
    for (const auto& step : steps) {
        Menu_SendEvent(menu, 0, step.event);
        EXPECT_EQ(s->trophy, step.trophy);
        EXPECT_EQ(s->arrows[step.arrow], TROPHY_ARROW_PLAY);
        ASSERT_TRUE(Frames(menu, 1));
        EXPECT_EQ(s->arrows[step.arrow], TROPHY_ARROW_DONE) << "the arrow's animation plays once";
    }
    EXPECT_EQ(TrophyRoom_LocatorTrophy(1), 37) << "three back from 0, wrapped";
    EXPECT_EQ(TrophyRoom_LocatorTrophy(7), 3);

    Menu_PopToBaseAndReplace(menu, &TitlePage_Menu);
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(s->profile, nullptr) << "leaving forgets the profile";
    EXPECT_EQ(Model(TROPHY_LOCKED_MODEL), nullptr) << "and unloads the archive";
    EXPECT_EQ(Engine_GetOptionWord(), 0) << "given back when the room closes";
}

// Trophies 5 and 6 earned (6 by a stored byte that is not 1): the room opens on 5, the large
// locator shows its model, the middle of the row is left to it, the row shows 6 and the locked
// model past it; a trophy earned while the room is open shows at once.
TEST_F(TrophyRoomProgramTest, TheRoomOpensOnTheFirstEarnedTrophyAndShowsTheRowAroundIt)
{
    MENU_CONTROLLER* menu = Open({u"Tester"});
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PROFILE_SLOT* p = Profile_GetSlot(0);
    p->achievements[5] = 1;
    p->achievements[6] = 7;
    ASSERT_TRUE(Enter(menu, p));
    const TROPHY_ROOM_STATE* s = TrophyRoom_GetState();
    EXPECT_EQ(s->trophy, 5);
    EXPECT_EQ(s->earned[6], 1);
    const struct {
        int32_t locator;
        NAME_HASH model;  // 0: nothing drawn
    } cases[] = {
        {0, TrophyRoom_ModelName(5)}, {4, 0}, {5, TrophyRoom_ModelName(6)}, {6, TROPHY_LOCKED_MODEL}, {3, TROPHY_LOCKED_MODEL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrophyRoom_LocatorModel(c.locator), c.model != 0 ? Model(c.model) : nullptr) << "locator " << c.locator;
    EXPECT_EQ(TextId(4), TROPHYTEXT_EARNED);
    p->achievements[7] = 1;
    ASSERT_TRUE(Frames(menu, 1));
    EXPECT_EQ(TrophyRoom_LocatorModel(6), Model(TrophyRoom_ModelName(7))) << "earned meanwhile, shown at once";
    const float before = s->angle;
    ASSERT_TRUE(Frames(menu, 6));
    EXPECT_GT(s->angle, before) << "the large trophy turns";
}

// The fortieth trophy earned while the room is open: one congratulation, the profile's user slot
// queued for saving; a later frame asks nothing more.
TEST_F(TrophyRoomProgramTest, AProfileThatReachesFortyIsCongratulatedOnceAndQueuedForSaving)
{
    MENU_CONTROLLER* menu = Open({u"Tester"});
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PROFILE_SLOT* p = Profile_GetSlot(0);
    for (int32_t i = 0; i < TROPHY_COUNT - 1; ++i) p->achievements[i] = 1;
    ASSERT_TRUE(Enter(menu, p));
    UserSlot_ClearActive();
    PopupScript_Start({0});
    Achievement_UnlockDirect(p, TROPHY_COUNT - 1, 0);
    EXPECT_EQ(Profile_GetField(p, PROFILE_FIELD_ACH_NOTICE), 1) << "a new trophy raises the profile's notice flag";
    // The profile's record has a file and auto-save is on, for the room's own frame step, whose
    // queue is read before the auto-save step of a frame saves and empties it.
    const int32_t user = UserSlot_FromPort(Profile_GetSlotIndex(p));
    UserSlot_Set(user, 0, 0, u"Tester.USR", u"Tester", 0);
    StandIn_SetAnswer("GameSettings_GetAutosaveOption", 1);
    TrophyRoom_OnFrame(menu);
    StandIn_SetAnswer("GameSettings_GetAutosaveOption", 0);
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], TROPHYTEXT_ALL_EARNED);
    EXPECT_EQ(Profile_GetField(p, PROFILE_FIELD_ACH_NOTICE), 0);
    EXPECT_EQ(UserSlot_IsActive(user), 1) << "the profile is queued for saving";
    UserSlot_ClearActive();
    ASSERT_TRUE(Frames(menu, 3));
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "once";
}

// Two profiles: the hints show, the profile steps wrap both ways, and signing the shown profile
// out moves the room to the one left.
TEST_F(TrophyRoomProgramTest, TheProfileStepsWrapAndSigningTheShownProfileOutMovesToTheNext)
{
    MENU_CONTROLLER* menu = Open({u"First", u"Second"});
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    PROFILE_SLOT* first = Profile_GetSlot(0);
    PROFILE_SLOT* second = Profile_GetSlot(1);
    second->achievements[12] = 1;
    ASSERT_TRUE(Enter(menu, first));
    const TROPHY_ROOM_STATE* s = TrophyRoom_GetState();
    EXPECT_EQ(TextId(0), TROPHYTEXT_HINT_FIRST);
    EXPECT_EQ(TextId(2), TROPHYTEXT_HINT_SECOND);
    Menu_SendEvent(menu, 0, MENU_EVENT_PREVIOUS);  // the next profile
    EXPECT_EQ(s->profile, second);
    EXPECT_EQ(s->trophy, 12) << "its earned flags are read";
    Menu_SendEvent(menu, 0, MENU_EVENT_PREVIOUS);
    EXPECT_EQ(s->profile, first) << "wrapped";
    Menu_SendEvent(menu, 0, MENU_EVENT_NEXT);  // the previous profile
    EXPECT_EQ(s->profile, second) << "wrapped the other way";
    Profile_Delete(1, 1);
    ASSERT_TRUE(Frames(menu, 2));
    EXPECT_EQ(s->profile, first) << "the shown profile signed out: the first one left";
    EXPECT_EQ(s->trophy, 0);
    EXPECT_EQ(TextId(0), 0u) << "one profile left: no hints";
}

}  // namespace
