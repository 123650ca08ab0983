// The VIP screens through the menu controller: the main screen views the VIP bound for viewing
// and opens the statistics or tendency pages on freshly loaded values, asks for a VIP once when
// none is bound, the avatar screen steps its ring into the profile, the favourite team is kept by
// team number, and the side assignment offers the sides no controller plays, takes a profile
// only when it has VIP games and hands the choice to the game settings, which a game then binds
// for playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "hpl/code/menus/vipprofile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"
#include "basketball/code/vipprofile.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "hpl/code/menus/profilescreen.h"
#include "tests/support/headless_game.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tests/support/roster_teams.h"
#include "tools/saves/vipwriter.h"

namespace {

// Slot 3 sits apart from slot 0, which holds an ordinary profile with no VIP games, and from slot
// 5, which is never created. The assignment test needs these three kinds of slot.
constexpr int32_t kVipSlot = 3;

// Gives each test the menu fixture plus two created profiles, with the sample VIP's record in
// kVipSlot. The game member stays idle unless a test starts it; TearDown stops it in either case.
class VipScreensTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(4096, Main_GetGameHeap());
        Profile_ResetModuleForTest();
        ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
        ASSERT_EQ(Profile_Create(kVipSlot, u"Vip", 0, 0), 1);
        // A fixed seed fills the block with the same values each run, so tests can expect exact
        // results such as six play calls.
        VipWriter_Fill(Profile_GetVipBlock(kVipSlot), VIP_WRITER_SAMPLE_SEED, u"Vip");
        LoadedProfile_Init();
        GameSettings_Clear();
    }
    void TearDown() override
    {
        // The game stops first, while the profiles it was started on still exist. The selected VIP
        // is dropped before the profile reset because tests select the slot itself, and a pointer
        // to it would otherwise outlive the reset.
        game.Stop();
        Vip_SelectProfile(nullptr);
        PopupScript_Stop();
        LoadedProfile_Init();
        GameSettings_Clear();
        Profile_ResetModuleForTest();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
    static PROFILE_SLOT* Vip() { return Profile_GetSlot(kVipSlot); }
    // The VIP as the VIP list leaves it: a copy loaded into the viewer's record.
    static PROFILE_SLOT* BindForViewing()
    {
        // The record is separate from slot 3, so a test can tell the viewed copy from the stored
        // profile by address. Null means no record could be acquired, and the caller has to check
        // for it.
        PROFILE_SLOT* viewed = LoadedProfile_Acquire(LOADED_PROFILE_VIEWER);
        if (viewed != nullptr) std::memcpy(viewed, Vip(), sizeof *viewed);
        return viewed;
    }
    // Runs one frame after the event, so a check straight after Send sees the menu as that frame
    // left it.
    void Send(int32_t event)
    {
        Menu_SendEvent(Controller(), 0, event);
        Frame();
    }
    HEADLESS_GAME game;
};

TEST_F(VipScreensTest, TheMainScreenViewsTheBoundVipAndOpensEachCycleOnFreshValues)
{
    PROFILE_SLOT* viewed = BindForViewing();
    ASSERT_NE(viewed, nullptr);
    ASSERT_GE(Start(&VIPProfileMenu_Main), 0);
    Frame();
    Frame();
    EXPECT_EQ(GameSettings_GetVipViewing(), 1);
    EXPECT_EQ(Vip_GetOwner(), viewed) << "the bound profile is the VIP shown";
    // item up and down: 0 -> 2 / 1, 1 -> 0 / 2, 2 -> 1 / 0
    const struct {
        int32_t from, event, to;
    } kSteps[] = {{0, MENU_EVENT_UP, 2}, {2, MENU_EVENT_UP, 1}, {1, MENU_EVENT_UP, 0},
                  {0, MENU_EVENT_DOWN, 1}, {1, MENU_EVENT_DOWN, 2}, {2, MENU_EVENT_DOWN, 0}};
    // The rows form a chain, 0, 2, 1, 0, 1, 2, 0: each starts on the item where the one before
    // ended, so they can't be reordered alone. The last ends on item 0, the item the confirm below
    // needs to open the statistics.
    for (const auto& s : kSteps) {
        ASSERT_EQ(VIPProfile_GetMainItem(), s.from);
        Send(s.event);
        EXPECT_EQ(VIPProfile_GetMainItem(), s.to) << "from " << s.from << " by " << s.event;
    }
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_BoxScore) << "the statistics open on their first page";
    for (int32_t n = 0; n < VIP_STAT_COUNT; ++n) EXPECT_FLOAT_EQ(VIPProfile_GetLoadedValue(n), Vip_GetStatValue(n)) << n;
    // VIP_STAT_COUNT is one past the last valid id; reading there gives zero.
    EXPECT_EQ(VIPProfile_GetLoadedValue(VIP_STAT_COUNT), 0.0f);
    Send(14);
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_CareerAverage) << "event 14 is the next page";
    EXPECT_EQ(VIPProfile_ListRows(0), 22);
    EXPECT_EQ(VIPProfile_ListValueId(1, 11), 33) << "the team highs' last row";
    EXPECT_EQ(VIPProfile_ListValueId(2, 9), -1) << "nine player highs";
    // Rows count from 0, so nine highs fill rows 0 to 8 and row 9 is the first without a value id.
    Send(15);
    Send(15);
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_PlayerHighs) << "back past the first page to the last";
    Menu_Pop(Controller());
    Frame();
    ASSERT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_Main);
    // One step down from item 0 selects item 1, which opens the tendency pages.
    Send(MENU_EVENT_DOWN);
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_OffensivePlaycall);
    EXPECT_EQ(VIPProfile_ListRows(0), 0) << "the tendency pages have no lists";
    EXPECT_GT(VIPProfile_GetPlayCallCount(), 0) << "the offensive page lists the sample VIP's play calls";
    Menu_Pop(Controller());
    Frame();
    // Replace takes the main screen off the stack, where a push would just cover it. The checks
    // below depend on it really being left.
    Menu_Replace(Controller(), &VIPProfileMenu_AvatarAssign);
    Frame();
    EXPECT_EQ(GameSettings_GetVipViewing(), 0) << "leaving the main screen";
    EXPECT_EQ(Vip_IsSelected(), 0);
    EXPECT_EQ(LoadedProfile_Find(LOADED_PROFILE_VIEWER), nullptr) << "and the viewing binding is freed";
    // Getting the same address back for another key shows that the record was released, not just
    // hidden from the lookup.
    EXPECT_EQ(LoadedProfile_Acquire(LOADED_PROFILE_HOME), viewed) << "its record free for a side";
}

TEST_F(VipScreensTest, WithoutABoundVipTheChooserOpensOnceAndThePagesStayClosed)
{
    // No save device here: the chooser finds no VIP record, says so and closes.
    // static: the menu system still sends the root its exit events when the fixture shuts it down
    static const MENU_DEFINITION root = Definition(u"Root", 0, true);
    ASSERT_GE(Start(&root), 0);
    PopupScript_Start({});
    // The script records message words with the low bit set, so the id gets that bit before it is
    // compared.
    const auto noVip = [] { return std::count(PopupScript().messages.begin(), PopupScript().messages.end(), PROFILE_TEXT_NO_VIP | 1u); };
    Menu_Push(Controller(), &VIPProfileMenu_Main);
    // Several frames let the chooser open, give its message and close before anything is checked.
    for (int32_t i = 0; i < 4; ++i) Frame();
    ASSERT_EQ(noVip(), 1) << "the chooser opened";
    EXPECT_EQ(UserRecordPick_GetState()->bindKey, LOADED_PROFILE_VIEWER) << "for the viewing key";
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_Main) << "and closed";
    Send(MENU_EVENT_READY);
    Frame();
    EXPECT_EQ(noVip(), 1) << "once a visit";
    Send(MENU_EVENT_CONFIRM);
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_Main) << "no statistics without a VIP";
}

TEST_F(VipScreensTest, TheAvatarRingStepsIntoTheProfile)
{
    // Set before the screen starts, because entry copies the profile's avatar into the saved
    // value.
    Vip()->avatar = 70;
    Vip_SelectProfile(Vip());
    ASSERT_GE(Start(&VIPProfileMenu_AvatarAssign), 0);
    Frame();
    const VIP_AVATAR_STATE* s = VIPAvatar_GetState();
    EXPECT_EQ(s->saved, 70);
    // Here 15 steps forward and 14 back, the reverse of the statistics pages, where 14 is the next
    // page.
    Send(15);
    EXPECT_EQ(Vip()->avatar, 0) << "70 steps on to 0";
    Send(14);
    EXPECT_EQ(Vip()->avatar, 70) << "and 0 back to 70";
    Vip()->avatar = 400;  // from a damaged save
    // Replacing the screen with itself runs its entry again, which reads the bad id from the
    // profile.
    Menu_Replace(Controller(), &VIPProfileMenu_AvatarAssign);
    Frame();
    EXPECT_EQ(s->working, 0) << "an id outside the ring counts as the first";
}

TEST_F(VipScreensTest, TheFavouriteTeamIsKeptByTeamNumber)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(4));
    // Numbers 20 to 23 can't be mistaken for rows 0 to 3: choosing row 2 must store 22, so storing
    // the row itself would fail.
    for (int32_t t = 0; t < 4; ++t) Roster_GetTeam(t)->teamNumber = static_cast<uint16_t>(20 + t);
    Vip_SelectProfile(Vip());
    ASSERT_EQ(VIPFavourite_Rows(), 4);
    VIPFavourite_Choose(2);
    EXPECT_EQ(Vip()->fields[PROFILE_FIELD_FAVOURITE], 22);
    for (int32_t row = 0; row < 4; ++row) EXPECT_EQ(VIPFavourite_IsChecked(row), row == 2 ? 1 : 0) << row;
    VIPFavourite_Choose(9);
    EXPECT_EQ(Vip()->fields[PROFILE_FIELD_FAVOURITE], 22) << "a row past the list changes nothing";
    Roster_Shutdown();
}

TEST_F(VipScreensTest, TheSideAssignmentOffersTheSidesNoControllerPlays)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(2));
    GameSettings_SetHomeTeam(Roster_GetTeam(0));
    GameSettings_SetAwayTeam(Roster_GetTeam(1));
    const struct {
        const char* name;
        int32_t controllerSides[2];  // of slots 0 and 1: 0 none, 1 home, 2 away
        // Not the controllers' numbering: 0 is the away side and 1 the home side. A user at home
        // (controller side 1) therefore leaves 0, and a user away (2) leaves 1.
        int32_t side;                // -1 none free
        int32_t afterOther;
    } kCases[] = {
        {"nobody plays", {0, 0}, 0, 1},
        {"a user at home", {1, 0}, 0, 0},
        {"a user away", {2, 0}, 1, 1},
        {"both sides played", {1, 2}, -1, -1},
    };
    for (const auto& c : kCases) {
        for (int32_t i = 0; i < 2; ++i) GameSettings_GetRecord()->controllers[i].side = c.controllerSides[i];
        // Entering picks the side from the controllers' current sides, so it must follow their
        // setup in each case.
        VIPTeamAssign_Enter();
        EXPECT_EQ(VIPTeamAssign_GetState()->side, c.side) << c.name;
        // The step is taken only if the other side is free: with nobody playing 0 becomes 1, but
        // with a user at home it stays 0.
        VIPTeamAssign_OtherSide();
        EXPECT_EQ(VIPTeamAssign_GetState()->side, c.afterOther) << c.name;
    }
    GameSettings_GetRecord()->controllers[0].side = 1;
    GameSettings_GetRecord()->controllers[1].side = 2;
    ASSERT_GE(Start(&VIPProfileMenu_Main), 0);
    Frame();
    Menu_Push(Controller(), &VIPProfileMenu_TeamAssign);
    Frame();
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &VIPProfileMenu_Main) << "with both sides played the screen closes at once";
    Roster_Shutdown();
}

TEST_F(VipScreensTest, AChosenVipNeedsGamesAndReachesTheGameThroughTheSettings)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(2));
    GameSettings_SetHomeTeam(Roster_GetTeam(0));
    GameSettings_SetAwayTeam(Roster_GetTeam(1));
    GameSettings_GetRecord()->controllers[0].side = 1;  // a user at home: the away side is free
    VIPTeamAssign_Enter();
    ASSERT_EQ(VIPTeamAssign_GetState()->side, 0);
    const struct {
        const char* name;
        int32_t choice;
        uint32_t message;
        PROFILE_SLOT* profile;
    } kChoices[] = {
        {"an empty slot", 5, 0x404A1507u, nullptr},
        {"a profile without VIP games", 0, 0x0721527Bu, nullptr},
        {"the VIP", kVipSlot, 0, Vip()},
        {"clear", VIP_ASSIGN_CLEAR, 0, nullptr},
        {"the VIP again", kVipSlot, 0, Vip()},
    };
    // A refused choice returns its message id and leaves no profile, while 0 means it was taken.
    // Order matters: clear follows a taken VIP so that there is something to remove, and the last
    // row leaves the VIP chosen for the checks below.
    for (const auto& c : kChoices) {
        EXPECT_EQ(VIPTeamAssign_TakeChoice(c.choice, 0), c.message) << c.name;
        EXPECT_EQ(VIPTeamAssign_GetState()->profiles[0], c.profile) << c.name;
    }
    EXPECT_EQ(VIPTeamAssign_GetState()->textCount, 6) << "three offensive and three defensive calls of the sample VIP";
    EXPECT_EQ(VIPTeamAssign_Changed(), 1);
    // With the VIP's profile on controller 0 the same choice is refused, and the refusal also
    // drops the VIP chosen before.
    GameSettings_SetControllerProfile(0, Vip());
    EXPECT_EQ(VIPTeamAssign_TakeChoice(kVipSlot, 1), 0x61ED737Fu) << "a user playing the game is no side's VIP";
    EXPECT_EQ(VIPTeamAssign_GetState()->profiles[0], nullptr);
    GameSettings_SetControllerProfile(0, nullptr);
    // Chosen again because the refusal emptied the side; Accept then passes the choice to the
    // settings.
    VIPTeamAssign_TakeChoice(kVipSlot, 1);
    VIPTeamAssign_Accept();
    ASSERT_EQ(GameSettings_GetAwaySideProfile(), Vip());
    Roster_Shutdown();
    // the game binds what the settings hold: the away side plays the VIP back
    HEADLESS_GAME_OPTIONS o;
    // The options take a slot index, here 3, instead of a pointer. Entry 1 is the away side,
    // unlike the assignment screen, where away is 0.
    o.vipProfiles[1] = Profile_GetSlotIndex(GameSettings_GetAwaySideProfile());
    ASSERT_TRUE(game.Start(o));
    EXPECT_EQ(Vip_IsPlaybackSide(TeamAI_GetAwayRecord()), 1);
    EXPECT_EQ(Vip_IsPlaybackSide(TeamAI_GetHomeRecord()), 0);
}

}  // namespace
