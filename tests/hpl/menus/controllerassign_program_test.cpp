// The controller assignment through the program booted on the sample folder: opened over the
// title as the front end's bar opens it, it shows both teams' cards from the folder's layout, a
// pad pushed right joins the home side with its cue, accept starts the game; with the one-user
// rule two pads at home are refused and the screen stays.
#include <gtest/gtest.h>

#include "basketball/code/achievement.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/titlepage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/profile.h"
#include "common/code/shell/userslot.h"
#include "tests/support/game_settings.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamprofile.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/macro_bank.h"
#include "tests/support/menu_cues.h"
#include "tests/support/popup_script.h"
#include "tests/support/sample_boot.h"

namespace {

// Boots the program for each test, pushes the assignment over the title and plays it with scripted
// pads, then checks the controller sides, the top menu, the popups and the cards. OpenAssignment
// chooses the teams and clears the sides before the push, and Press turns one button press into a
// run of frames. The tests that need a loaded game reach it through the screen itself, with right
// and then accept, and push the screen again over the game. Settings, profiles and the game
// outlive a test, so TearDown clears them.
constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Fu;
// The boot reaches the title with kSlot; kSecondSlot joins in only for the one-user rule.
constexpr int32_t kSlot = 13, kSecondSlot = 12;

class ControllerAssignProgramTest : public ::testing::Test {
protected:
    // Also runs after a skip or a failed assertion, so these calls have to cope with a test that
    // got no further than the boot.
    void TearDown() override
    {
        PopupScript_Stop();
        for (int32_t slot : {kSlot, kSecondSlot}) {
            SampleProgram_Hold(slot, 0);
            SampleProgram_ReleaseSlot(slot);
        }
        // The game is unloaded while the program is still up; the resets of the single modules
        // follow once it has stopped.
        Game_Unload();
        program.Stop();
        GameSettings_SetOptionWord(OPTION_ONE_USER_RULE, 0);
        ControllerAssign_Reset();
        Profile_ResetModuleForTest();
        UserSlot_ClearAll();
        Startup_Reset();
        TeamSelect_Reset();
        GameSettingsTest_BlankGame();
    }
    // On the title with the roster's first two teams chosen, the assignment pushed over it.
    MENU_CONTROLLER* OpenAssignment()
    {
        // A null result has two meanings: the sample folder is absent, which sets program.skipped,
        // or the boot failed. The tests therefore look at skipped before they assert on the
        // pointer.
        MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
        if (menu == nullptr) {
            if (!program.skipped) ADD_FAILURE() << "the boot reaches the title page";
            return nullptr;
        }
        if (Roster_GetTeamCount() < 2) {
            ADD_FAILURE() << "the sample roster has two teams";
            return nullptr;
        }
        // Teams and sides are written before the push, so that the screen finds them on its first
        // frame.
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        // Covers the scripted slots 12 and 13. From no side, one press to the right is enough to
        // reach home.
        for (int32_t slot = 0; slot < 14; ++slot) GameSettings_SetControllerSide(slot, SIDE_NONE);
        Menu_Push(menu, &ControllerAssignMenu_Pause);
        if (!GameFrame(menu)) return nullptr;
        return menu;
    }
    bool Press(MENU_CONTROLLER* menu, int32_t slot, uint32_t buttons)
    {
        // One frame down and one frame up make a single press; without the release, the next press
        // of the same button would look like one long hold. The first frame that fails ends the
        // call with false.
        SampleProgram_Hold(slot, buttons);
        if (!GameFrame(menu)) return false;
        SampleProgram_Hold(slot, 0);
        for (int32_t i = 0; i < 12; ++i) {
            if (!GameFrame(menu)) return false;  // the icon's glide is over
        }
        return true;
    }
    static bool Visible(LAYOUT_INSTANCE* layout, NAME_HASH card)
    {
        // A card that the layout lacks counts as not visible, so false does not tell a hidden card
        // from a missing one.
        LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, card);
        return e != nullptr && (e->flags & LAYOUT_FLAG_VISIBLE) != 0;
    }
    SAMPLE_PROGRAM program;
};

TEST_F(ControllerAssignProgramTest, BothCardsShowAPadJoinsTheHomeSideAndAcceptStartsTheGame)
{
    // Both banks exist before the boot and last until the end of the test, so the cue can be found
    // and counted when the pad moves.
    MENU_CUE_BANK cues;
    LOADED_MACRO_BANK bank{{SilentMacro(u"Ambient: Player Select", 2, 10.0f), SilentMacro(u"Ambient: Game Start", 2, 10.0f)}};
    MENU_CONTROLLER* menu = OpenAssignment();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(bank.ok);
    ASSERT_EQ(Menu_GetTop(menu), &ControllerAssignMenu_Pause);
    const TEAM_PROFILE_STATE* cards = TeamProfile_GetState();
    ASSERT_NE(cards->layout, nullptr) << "the \"teamprofile\" layout from the sample folder";
    EXPECT_EQ(cards->home, Roster_GetTeam(0));
    EXPECT_EQ(cards->away, Roster_GetTeam(1));
    EXPECT_TRUE(Visible(cards->layout, TEAMPROFILE_HOME_CARD));
    EXPECT_TRUE(Visible(cards->layout, TEAMPROFILE_AWAY_CARD));

    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_RIGHT));
    EXPECT_EQ(GameSettings_GetControllerSide(kSlot), SIDE_HOME);
    // Exactly one play is expected after the frames of the glide, so a cue that started again on
    // later frames would show here.
    EXPECT_EQ(MENU_CUE_BANK::Plays(u"Ambient: Player Select"), 1u);
    EXPECT_EQ(Menu_GetTop(menu), &ControllerAssignMenu_Pause);

    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    ASSERT_EQ(Menu_GetTop(menu), &Game_Menu) << "accept starts the game";
    EXPECT_EQ(Game_IsLoaded(), 1);
    ASSERT_NE(Game_GetHomeTeam(), nullptr);
    // Compared by teamId and not by address, so the game is free to hold a record of its own.
    EXPECT_EQ(Game_GetHomeTeam()->teamId, Roster_GetTeam(0)->teamId);
}

TEST_F(ControllerAssignProgramTest, WithTheOneUserRuleTwoPadsAtHomeAreRefusedAndTheScreenStays)
{
    MENU_CONTROLLER* menu = OpenAssignment();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    // Switched on only when the screen is already open; the refusal below shows that the rule is
    // looked up at accept.
    GameSettings_SetOptionWord(OPTION_ONE_USER_RULE, 1);
    // Brings in the second slot with nothing held and gives it a frame, so that its later press is
    // a change from up to down.
    SampleProgram_Hold(kSecondSlot, 0);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_RIGHT));
    ASSERT_TRUE(Press(menu, kSecondSlot, MENU_BUTTON_RIGHT));
    ASSERT_EQ(ControllerSelect_CountOnSide(SIDE_HOME), 2);
    PopupScript_Start({0});
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    // The assertion has to come first, since back() needs at least one message.
    ASSERT_FALSE(PopupScript().messages.empty());
    EXPECT_EQ(PopupScript().messages.back(), CATEXT_ONE_USER_ONLY);
    EXPECT_EQ(Menu_GetTop(menu), &ControllerAssignMenu_Pause);
    EXPECT_EQ(Game_IsLoaded(), 0);
}

// Starts a game, gives the controller a profile with one pending mark, then moves it off the home
// side and keeps the change. The mark has to be pending before the move, or the zero at the end
// would prove nothing.
TEST_F(ControllerAssignProgramTest, InALoadedGameAProfiledControllerThatChangesSidesClearsTheControllerFlags)
{
    MENU_CONTROLLER* menu = OpenAssignment();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_RIGHT));
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started";
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(0);
    ASSERT_NE(profile, nullptr);
    // The current and the saved profile are the same and the saved side is home, so the press to
    // the left is the one difference that accept can find.
    GameSettings_SetControllerProfile(kSlot, profile);
    GameSettings_SetSavedControllerProfile(kSlot, profile);
    GameSettings_SetSavedControllerSide(kSlot, SIDE_HOME);
    // A mark the profile earned on its pad and not yet written into it (the scripted slot stands
    // for pad 1 while it is earned).
    INPUT_SLOT& input = InputSync_Get()->slots[kSlot];
    // The whole slot is copied, so lending it pad 1 leaves no trace: the frames that follow run
    // with the slot as the script had it.
    const INPUT_SLOT was = input;
    input.active = 1;
    input.pad = 1;
    Achievement_Mark(profile, 3);
    input = was;
    // Adds up mark 3 over all the pads, so the test does not depend on which pad it was filed
    // under.
    auto pending = [] {
        int32_t n = 0;
        for (int32_t pad = 0; pad < ACHIEVEMENT_PADS; ++pad) n += Achievement_IsPending(pad, 3);
        return n;
    };
    ASSERT_EQ(pending(), 1);
    Menu_Push(menu, &ControllerAssignMenu_Pause);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_LEFT));
    // Only leaving home matters here; one step to the left need not reach the away side.
    ASSERT_NE(GameSettings_GetControllerSide(kSlot), SIDE_HOME);
    PopupScript_Start({2});  // keep the change
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    EXPECT_EQ(pending(), 0) << "the pending marks stay behind with the old side";
}

// During a loaded game a profiled controller's changed side asks once; no keeps the screen.
TEST_F(ControllerAssignProgramTest, InALoadedGameAChangedSideAsksOnceAndNoKeepsTheScreen)
{
    MENU_CONTROLLER* menu = OpenAssignment();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_RIGHT));
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game started";
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(0);
    GameSettings_SetControllerProfile(kSlot, profile);
    GameSettings_SetSavedControllerProfile(kSlot, profile);
    GameSettings_SetSavedControllerSide(kSlot, SIDE_HOME);
    Menu_Push(menu, &ControllerAssignMenu_Pause);
    ASSERT_TRUE(GameFrame(menu));
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_LEFT));
    ASSERT_NE(GameSettings_GetControllerSide(kSlot), SIDE_HOME);
    PopupScript_Start({3});  // no
    ASSERT_TRUE(Press(menu, kSlot, MENU_BUTTON_SELECT));
    // A size of exactly one is asked for because the press runs on for several frames after
    // accept, and a question that came up again would add to the list.
    ASSERT_EQ(PopupScript().messages.size(), 1u) << "asked once";
    EXPECT_EQ(PopupScript().messages[0], CATEXT_KEEP_CHANGES);
    EXPECT_EQ(Menu_GetTop(menu), &ControllerAssignMenu_Pause) << "no keeps the screen";
}

// The cards: a home team alone hides the away card; street games show the street team lists'
// first teams (slots 256 and 512) whatever the settings hold (the sample roster has none, so
// both cards go).
TEST_F(ControllerAssignProgramTest, OnlyAHomeTeamHidesTheAwayCardAndStreetGamesShowTheStreetLists)
{
    MENU_CONTROLLER* menu = OpenAssignment();
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const TEAM_PROFILE_STATE* cards = TeamProfile_GetState();
    ASSERT_NE(cards->layout, nullptr);
    const int32_t type = GameSettings_GetGameType();
    const struct {
        int32_t gameType;
        bool away;  // an away team in the settings
        TEAM_RECORD* home;
        TEAM_RECORD* shownAway;
    } cases[] = {
        {0, false, Roster_GetTeam(0), nullptr},
        {0, true, Roster_GetTeam(0), Roster_GetTeam(1)},
        {7, true, TeamList_First(256), TeamList_First(512)},
        {8, false, TeamList_First(256), TeamList_First(512)},
    };
    // The first two cases differ only in the away team, which singles out the reason for the
    // hidden card. Types 7 and 8 are run once with and once without an away team in the settings,
    // yet both expect the same pair from the street lists.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "game type " << c.gameType << (c.away ? " with" : " without") << " an away team");
        GameSettings_SetGameType(c.gameType);
        GameSettings_SetAwayTeam(c.away ? Roster_GetTeam(1) : nullptr);
        // Opens the screen afresh for each case, so that the cards are set up from the settings
        // just written.
        Menu_PopToBaseAndReplace(menu, &ControllerAssignMenu_Pause);
        ASSERT_TRUE(GameFrame(menu));
        ASSERT_EQ(Menu_GetTop(menu), &ControllerAssignMenu_Pause);
        EXPECT_EQ(cards->home, c.home);
        EXPECT_EQ(cards->away, c.shownAway);
        // Visibility follows from the team pointer: a card without a team is hidden, so an empty
        // street list hides its card as well.
        EXPECT_EQ(Visible(cards->layout, TEAMPROFILE_HOME_CARD), c.home != nullptr);
        EXPECT_EQ(Visible(cards->layout, TEAMPROFILE_AWAY_CARD), c.shownAway != nullptr);
    }
    GameSettings_SetGameType(type);
}

}  // namespace
