// The player profiles screen through the program booted on the sample folder: the title's main bar
// opens it on the "player_profiles" layout; the pad moves the selection by the slot table; a
// profile typed on the keyboard is created in an empty slot, whose popup offers create and load
// only; the only signed-in profile offers no sign out, a second one signs out; and with no saved
// record to load the list says so and closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/profile.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/franchise_program.h"
#include "tests/support/popup_script.h"
#include "tests/support/textedit_script.h"

namespace {

// The index is the entry's place on the title's main bar and goes to Choose. If the bar's entries
// are reordered it has to follow, or Open ends with some other menu on top.
constexpr int32_t kMainBarProfiles = 6;
constexpr int32_t kYes = 2;

// Open must run first in a test: it boots the program and hands back the controller that Press,
// Act and the layout checks work on. Act plays one confirm on the selected slot with scripted
// answers, while Offered asks for a slot's options directly, without a popup and without moving
// the selection.
class ProfileScreenProgramTest : public FranchiseProgramTest {
protected:
    void TearDown() override
    {
        // The second test has already stopped its keyboard script by this point, so stopping it
        // again is part of the normal path.
        TextEditScript_Stop();
        // The bar is closed before the base class tears down, while the menu system can still be
        // asked for. The null check lets a run without a menu system pass through.
        if (MENU_CONTROLLER* menu = Main_GetMenuSystem()) QuickNav_Close(menu);
        SlideOnNav_Reset();
        ProfileScreen_Reset();
        FranchiseProgramTest::TearDown();
    }
    static void Choose(MENU_CONTROLLER* menu, int32_t entry) { SampleProgram_ChooseBarEntry(menu, entry, kSlot); }
    // The profiles screen opened from the title's main bar; null without the sample folder.
    MENU_CONTROLLER* Open()
    {
        // Null has two meanings here, a skipped run or a title that was not reached. That is why
        // the tests look at program.skipped first and then assert that the menu is not null.
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (program.skipped || menu == nullptr) return nullptr;
        // The slots are emptied before the screen opens. A profile left in one would change the
        // options and the empty cards that the tests compare against.
        for (int32_t s = 0; s < PROFILE_USER_SLOTS; ++s) Profile_Delete(s, 1);
        QuickNav_Open(menu, &SlideOnNav_MainMenu);
        EXPECT_TRUE(GameFrame(menu));
        Choose(menu, kMainBarProfiles);
        // Waits at most five frames and gives up silently, so each test asserts the top menu
        // itself. A function that returns a value can't use the ASSERT macros, hence the EXPECT.
        for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &UserDataMenu_ManageUserProfile; ++i) EXPECT_TRUE(GameFrame(menu));
        return menu;
    }
    static std::vector<int32_t> Offered(int32_t slot, int32_t pad)
    {
        POPUP_OPTION options[PROFILE_ACTION_OPTIONS + 1] = {};
        const int32_t n = ProfileScreen_BuildOptions(slot, pad, options);
        std::vector<int32_t> values;
        // The values keep the order in which the options were built, so comparing them with a list
        // also checks their order in the popup.
        for (int32_t i = 0; i < n; ++i) values.push_back(options[i].value);
        return values;
    }
    // The selected slot's popup answered, then its keyboard and questions; the messages shown.
    static std::vector<uint32_t> Act(MENU_CONTROLLER* menu, std::vector<int32_t> answers)
    {
        // The answers have to be queued before the confirm is sent. The popups run inside
        // Menu_SendEvent, which is why the messages can be read straight after it with no frame
        // between.
        PopupScript_Start(std::move(answers));
        Menu_SetPad(menu, kSlot);
        Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
        // A copy is taken while the script is still running, so the result doesn't depend on what
        // stopping it leaves behind.
        std::vector<uint32_t> seen = PopupScript().messages;
        PopupScript_Stop();
        EXPECT_TRUE(GameFrame(menu));
        return seen;
    }
    static bool Shown(const std::vector<uint32_t>& seen, uint32_t id)
    {
        // Recorded messages are compared with the lowest bit of the id set: an id of 0x10 is
        // looked for as 0x11, while 0x11 stays as it is.
        return std::find(seen.begin(), seen.end(), id | 1u) != seen.end();
    }
};

TEST_F(ProfileScreenProgramTest, TheMainBarOpensTheSlotsWhichTheTableMovesBetween)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(menu);
    ASSERT_NE(layout, nullptr) << "the front end's \"player_profiles\" layout";
    for (uint32_t element : PROFILE_SLOT_ELEMENTS) EXPECT_NE(Layout_FindElement(layout, element), nullptr) << std::hex << element;
    EXPECT_EQ(ProfileScreen_GetState()->selected, 0);
    // From slot 0: right, down, left, down, down, up, up, left stays.
    const struct {
        uint32_t button;
        int32_t slot;
    } kPresses[] = {{MENU_BUTTON_RIGHT, 3}, {MENU_BUTTON_DOWN, 4}, {MENU_BUTTON_LEFT, 1}, {MENU_BUTTON_DOWN, 2},
                    {MENU_BUTTON_DOWN, 0},  {MENU_BUTTON_UP, 2},   {MENU_BUTTON_UP, 1},   {MENU_BUTTON_LEFT, 1}};
    // Each press starts from the slot the last one reached, so the rows can't be reordered. Slots
    // 0, 1 and 2 form a ring: down from 2 gives 0, and up from 0 gives 2 again.
    for (const auto& p : kPresses) {
        Press(menu, p.button);
        EXPECT_EQ(ProfileScreen_GetState()->selected, p.slot) << "after button 0x" << std::hex << p.button;
        // The drawn cards: the cursor material shows on the selected slot only, and each card shows
        // one of its pad's two icons.
        for (int32_t s = 0; s < PROFILE_SCREEN_SLOTS; ++s) {
            const uint8_t* drawn = ProfileScreen_GetState()->drawnMarks[s];
            // Both expected values differ from zero, so a cursor mark left at zero fails on any
            // slot.
            EXPECT_EQ(drawn[PROFILE_MARK_CURSOR], s == p.slot ? 2 : 1) << "slot " << s << "'s cursor";
            EXPECT_NE(drawn[PROFILE_MARK_ATTACHED], 0) << "slot " << s << " is drawn";
            EXPECT_NE(drawn[PROFILE_MARK_ATTACHED], drawn[PROFILE_MARK_DETACHED]) << "slot " << s << ": attached or detached";
        }
    }
}

TEST_F(ProfileScreenProgramTest, ACreatedProfileFillsItsSlotAndOnlyASecondOneCanSignOut)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile);
    EXPECT_EQ(Offered(0, 1), (std::vector<int32_t>{PROFILE_ACTION_CREATE, PROFILE_ACTION_LOAD, PROFILE_ACTION_BACK}))
        << "an empty slot offers create and load";
    EXPECT_EQ(Offered(2, 2).back(), PROFILE_ACTION_BACK);
    // Reads the last option but one, which needs at least two options in the list. The controller
    // entry is expected directly before back.
    EXPECT_EQ(Offered(2, 2).end()[-2], PROFILE_ACTION_CONTROLLER) << "the asking pad's own slot has its controller options";

    // The typed name must be ready before Act, because the keyboard comes up during the confirm.
    TextEditScript_Start({{1, u"Ann"}});
    // The first answer picks the option and the 0 is left for the popup after it. Act works on the
    // selected slot, still slot 0 here.
    const std::vector<uint32_t> seen = Act(menu, {PROFILE_ACTION_CREATE, 0});
    TextEditScript_Stop();
    ASSERT_EQ(Profile_IsSlotActive(0), 1) << "the profile typed in is signed into slot 0";
    EXPECT_EQ(std::u16string(Profile_GetName(Profile_GetSlot(0))), u"Ann");
    EXPECT_TRUE(Shown(seen, PROFILE_TEXT_CREATED)) << "the created message";
    ASSERT_TRUE(GameFrame(menu));
    EXPECT_EQ(ProfileScreen_GetState()->drawnEmpty[0], 0) << "slot 0's card names its profile";
    EXPECT_EQ(ProfileScreen_GetState()->drawnEmpty[1], 1) << "slot 1's card reads empty";
    EXPECT_EQ(Offered(0, 1), (std::vector<int32_t>{PROFILE_ACTION_LOAD, PROFILE_ACTION_SAVE, PROFILE_ACTION_BACK}))
        << "the only signed-in profile cannot sign out";

    // Moves the selection without the pad, so that both following calls of Act work on slot 3.
    ProfileScreen_Select(3);
    TextEditScript_Start({{1, u"Bob"}});
    Act(menu, {PROFILE_ACTION_CREATE, 0});
    TextEditScript_Stop();
    ASSERT_EQ(Profile_IsSlotActive(3), 1);
    ASSERT_EQ(Offered(3, 1).size(), 4u) << "load, save, sign out and back";
    // Signing out asks a question first, so the option needs kYes queued behind it.
    Act(menu, {PROFILE_ACTION_SIGN_OUT, kYes});
    EXPECT_EQ(Profile_IsSlotActive(3), 0) << "signed out";
    EXPECT_EQ(Profile_IsSlotActive(0), 1);
    EXPECT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile);
}

TEST_F(ProfileScreenProgramTest, LoadingWithNoSavedRecordSaysSoAndClosesTheList)
{
    MENU_CONTROLLER* menu = Open();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile);
    ProfileScreen_Select(4);
    // Act isn't used here because it stops the script before running a frame, and this script has
    // to stay active while the list opens and closes over several frames.
    PopupScript_Start({PROFILE_ACTION_LOAD, 0, 0});
    Menu_SetPad(menu, kSlot);
    Menu_SendEvent(menu, 0, MENU_EVENT_CONFIRM);
    for (int32_t i = 0; i < 5 && Menu_GetTop(menu) != &UserDataMenu_ManageUserProfile; ++i) ASSERT_TRUE(GameFrame(menu));
    const std::vector<uint32_t> seen = PopupScript().messages;
    PopupScript_Stop();
    // The pick list has to remember which slot asked for the load, here the selected slot 4.
    EXPECT_EQ(UserRecordPick_GetState()->targetSlot, 4);
    // The message is checked just when the list has nothing to offer. Where records exist, the
    // test ends with the target slot.
    if (UserRecordPick_CountOffered(0) == 0) {
        EXPECT_TRUE(Shown(seen, PROFILE_TEXT_NO_RECORD)) << "no record to offer";
        EXPECT_EQ(Menu_GetTop(menu), &UserDataMenu_ManageUserProfile) << "the list closes";
    }
}

}  // namespace
