// The team select on the menu engine over the stand-ins: a small roster of blank teams in the team
// list, scripted pads, fixed 1/60 s frames.
#include "hpl/code/menus/teamselect.h"

#include <gtest/gtest.h>

#include "common/code/audio/gamesound.h"

#include <cstring>
#include <vector>

#include "basketball/code/gamestate.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/frontend/frontend.h"
#include "common/code/menus/titlepage.h"
#include "common/code/shell/loading.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/controllerselect.h"
#include "common/code/shell/profile.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "hpl/code/menus/vipprofile.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/teamselectoptions.h"
#include "hpl/code/ratings/leaguetables.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/league_teams.h"
#include "tests/support/roster_teams.h"

namespace {

constexpr int32_t kPad = 0;

class TeamSelectTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameSettingsTest_BlankGame();
        ASSERT_TRUE(RosterTest_LoadBlankTeams(kTeams));
        for (int32_t i = 0; i < kTeams; ++i) {
            Team(i)->teamId = static_cast<uint16_t>(10 + i);
            Team(i)->teamNumber = static_cast<uint16_t>(10 + i);
        }
        root_ = Definition(u"Root");
        ASSERT_GT(Start(&root_), 0);
        Connect(kPad);
        Menu_SetPad(Controller(), kPad);
        // The game screen's load fails at once: it pops itself again, having been entered.
        LoadingScreen_SetPresentation(LOADING_PRESENTATION_CUT);
        GameSettingsTest_Reset();
        // As the start-up leaves them: the first two league teams.
        GameSettings_SetDefaultHomeTeam(Team(0));
        GameSettings_SetDefaultAwayTeam(Team(1));
        TeamSelectOptions_SetWord(TEAMSELECT_OPTION_VIP, 0);
    }
    void TearDown() override
    {
        // A game screen that was entered returned to the front end: what it loaded goes.
        Loading_WaitIdle(Loading_GetManager());
        if (TitlePage_GetInfo()->loaded) TitlePage_Unload();
        FrontEnd_Unload();
        FrontEnd_UnloadSync();
        Loading_WaitIdle(Loading_GetManager());
        LoadingScreen_SetPresentation(LOADING_PRESENTATION_ON);
        Roster_Shutdown();
        TeamSelect_Reset();
        Startup_Reset();
        GameSettingsTest_BlankGame();
        MenuFixture::TearDown();
    }
    static void Connect(int32_t slot, int32_t on = 1) { InputSync_Get()->slots[slot].applied.connected = on; }
    void Open(const MENU_DEFINITION* screen)
    {
        Menu_Push(Controller(), screen);
        Frame();
    }
    void Frames(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) Frame();
    }
    static const TEAM_SELECT_STATE* State() { return TeamSelect_GetState(); }
    static TEAM_RECORD* Team(int32_t i) { return Roster_GetTeam(i); }
    // The first n teams stay league teams; the rest get a kind no team list holds.
    static void List(int32_t n)
    {
        for (int32_t i = 0; i < kTeams; ++i) Team(i)->kind = i < n ? 0 : 13;
    }

    static constexpr int32_t kTeams = 4;
    MENU_DEFINITION root_{};
};

TEST_F(TeamSelectTest, TheQuickStartSetsUpAQuickGameOfTheDefaultTeamsWithThePadAtHome)
{
    GameSettings_SetDefaultHomeTeam(Team(2));
    GameSettings_SetDefaultAwayTeam(Team(1));
    Open(&TeamSelectMenu_QuickStartMenu);
    EXPECT_EQ(State()->mode, TEAM_SELECT_MODE_QUICK);
    EXPECT_EQ(State()->home, Team(2));
    EXPECT_EQ(State()->away, Team(1));
    EXPECT_EQ(GameSettings_GetGameType(), 0);
    EXPECT_EQ(GameSettings_GetRecord()->playersPerSide, 5);
    EXPECT_EQ(GameSettings_GetControllerSide(kPad), SIDE_HOME);
    EXPECT_EQ(GameSettings_GetRecord()->playbook[0], 30) << "a team without a head coach takes playbook 30";
    EXPECT_FLOAT_EQ(State()->idleTimer, TEAM_SELECT_IDLE_SECONDS - kFrameTime);
    Menu_Pop(Controller());
    EXPECT_EQ(State()->mode, TEAM_SELECT_MODE_NONE) << "the exit clears the mode";
}

TEST_F(TeamSelectTest, NextAndPreviousTeamStepTheSideOfThePadWithTheirCues)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    ASSERT_EQ(State()->home, Team(0));
    struct CASE {
        uint32_t button;
        int32_t home;
    } const cases[] = {{MENU_BUTTON_PAIR1_INCREASE, 1}, {MENU_BUTTON_PAIR1_INCREASE, 2}, {MENU_BUTTON_PAIR1_DECREASE, 1},
                       {MENU_BUTTON_PAIR1_DECREASE, 0}, {MENU_BUTTON_PAIR1_DECREASE, 3}};
    for (const CASE& c : cases) {
        Tap(kPad, c.button);
        Frame();
        EXPECT_EQ(State()->home, Team(c.home));
    }
    // Two step buttons at once step nothing.
    Tap(kPad, MENU_BUTTON_PAIR1_INCREASE | MENU_BUTTON_PAIR2_INCREASE);
    Frame();
    EXPECT_EQ(State()->home, Team(3));
    EXPECT_EQ(State()->away, Team(1)) << "the away side was never touched";
}

TEST_F(TeamSelectTest, ARatingBarClosesAThirdOfTheWayToItsTargetEveryFrame)
{
    // The bar shows the home team's overall rating above one half, doubled, and at least 20.
    // Four teams: the league's strongest (its top, 0.95), a weaker one, an idle one (its bottom,
    // 0.55) and one too short of players to rate.
    struct CASE {
        uint8_t rating;
        int32_t minutes;
        int32_t players;
        float target;  // < 0: whatever the team rates
    } const cases[] = {{90, 30, 10, 90.0f}, {55, 30, 10, -1.0f}, {90, 0, 10, 20.0f}, {90, 30, 4, 20.0f}};
    PLAYER_RECORD players[4][10];
    std::memset(players, 0, sizeof(players));
    for (int32_t t = 0; t < 4; ++t) {
        for (int32_t i = 0; i < cases[t].players; ++i) {
            PLAYER_RECORD& p = players[t][i];
            p.position = static_cast<uint8_t>(i % 5);
            std::memset(p.ratings, cases[t].rating, sizeof(p.ratings));
            p.word48 = static_cast<uint16_t>(cases[t].minutes);
            Team(t)->players[i] = &p;
        }
        Team(t)->playerCount = static_cast<uint8_t>(cases[t].players);
    }
    League_ComputeTeamRatingRanges();
    for (int32_t t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        const CASE& c = cases[t];
        float v = (RosterTeam_GetBlendedRating0(Team(t)) - 0.5f) * 2.0f;
        const float target = (v < 0.2f ? 0.2f : (v > 1.0f ? 1.0f : v)) * 100.0f;
        if (c.target >= 0.0f) {
            EXPECT_NEAR(target, c.target, 1e-3f);
        }
        GameSettings_SetDefaultHomeTeam(Team(t));
        Open(&TeamSelectMenu_QuickStartMenu);  // the page set-up zeroes the bars, one frame runs
        ASSERT_EQ(State()->home, Team(t));
        const float first = State()->sides[0].bars[0];
        EXPECT_NEAR(first, target / 3.0f, 1e-3f);
        Frame();
        EXPECT_NEAR(State()->sides[0].bars[0], first + (target - first) / 3.0f, 1e-3f);
        Frames(60);
        EXPECT_NEAR(State()->sides[0].bars[0], target, 1e-2f);
        Menu_Pop(Controller());
    }
    for (int32_t t = 0; t < 4; ++t) Team(t)->playerCount = 0;
    League_ResetTeamRatingRanges();
}

TEST_F(TeamSelectTest, ARandomSpinPicksTenTeamsAFifteenthOfASecondApartAndHoldsTheStart)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    Hold(kPad, MENU_BUTTON_PAIR1_INCREASE | MENU_BUTTON_PAIR1_DECREASE);
    Frame();
    Hold(kPad, 0);
    EXPECT_EQ(State()->sides[0].spinCount, TEAM_SELECT_SPIN_PICKS - 1) << "the first pick at once";
    Tap(kPad, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_QuickStartMenu) << "no start while it spins";
    int32_t frames = 1;
    while (State()->sides[0].spinCount > 0 && frames < 200) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrameTime, static_cast<float>(TEAM_SELECT_SPIN_PICKS) * TEAM_SELECT_SPIN_SECONDS, 2 * kFrameTime) << "ten teams in 1.5 s";
    EXPECT_LT(State()->sides[0].spinTimer, 0.0f) << "idle again";
    const int32_t runs = LoadingScreen_GetRunCount();
    Tap(kPad, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(LoadingScreen_GetRunCount(), runs + 1) << "the start goes on after the spin";
}

TEST_F(TeamSelectTest, ASpinOverAnEmptyPoolPicksNothing)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    TEAM_RECORD* home = State()->home;
    List(0);
    Hold(kPad, MENU_BUTTON_PAIR1_INCREASE | MENU_BUTTON_PAIR1_DECREASE);
    Frames(30);
    Hold(kPad, 0);
    EXPECT_EQ(State()->home, home);
}

TEST_F(TeamSelectTest, TheSetUpOfATeamOutsideAListWithoutMembersEnds)
{
    // Every team of a kind the user may not pick: the set-up's membership steps find none.
    for (int32_t i = 0; i < kTeams; ++i) Team(i)->kind = 4;
    GameSettings_SetDefaultHomeTeam(Team(0));
    GameSettings_SetDefaultAwayTeam(Team(1));
    Open(&TeamSelectMenu_QuickStartMenu);
    EXPECT_EQ(State()->mode, TEAM_SELECT_MODE_QUICK);
    EXPECT_EQ(State()->home, Team(0)) << "kept";
}

TEST_F(TeamSelectTest, ASixthPadMovedHomeStaysInTheCentreUntilThereIsRoom)
{
    for (int32_t slot = 1; slot < 6; ++slot) Connect(slot);
    Open(&TeamSelectMenu_QuickStartMenu);
    for (int32_t slot = 1; slot < 6; ++slot) Tap(slot, MENU_BUTTON_RIGHT);
    Frames(12);
    EXPECT_EQ(ControllerSelect_CountOnSide(SIDE_HOME), 5);
    EXPECT_EQ(GameSettings_GetControllerSide(5), SIDE_NONE) << "the widget keeps five a side";
    EXPECT_EQ(State()->positions[5], TEAM_SELECT_POS_CENTRE);
    Connect(2, 0);  // one of the five goes
    Frames(2);
    Tap(5, MENU_BUTTON_RIGHT);
    Frames(12);
    EXPECT_EQ(GameSettings_GetControllerSide(5), SIDE_HOME);
    EXPECT_EQ(State()->positions[5], TEAM_SELECT_POS_HOME) << "it takes the free place";
}

TEST_F(TeamSelectTest, ThreePadsSwitchToTheGridAndTwoBack)
{
    Connect(1);
    Open(&TeamSelectMenu_QuickStartMenu);
    EXPECT_EQ(State()->grid, 0);
    Connect(2);
    Frame();
    EXPECT_EQ(State()->grid, 1);
    EXPECT_EQ(State()->entryCount, 3);
    Connect(2, 0);
    Frame();
    EXPECT_EQ(State()->grid, 0);
    EXPECT_EQ(State()->entryCount, 2);
}

TEST_F(TeamSelectTest, ThirtySecondsWithoutInputClearEverySideAndReturnToTheTitle)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    ASSERT_EQ(GameSettings_GetControllerSide(kPad), SIDE_HOME);
    Frames(static_cast<int32_t>(TEAM_SELECT_IDLE_SECONDS / kFrameTime) - 10);
    Tap(kPad, MENU_BUTTON_UP);  // any press starts the count again
    Frame();
    EXPECT_NEAR(State()->idleTimer, TEAM_SELECT_IDLE_SECONDS - kFrameTime, 1e-4f);
    Frames(static_cast<int32_t>(TEAM_SELECT_IDLE_SECONDS / kFrameTime) + 2);
    EXPECT_EQ(GameSettings_GetControllerSide(kPad), SIDE_NONE);
    EXPECT_EQ(Menu_GetTop(Controller()), &TitlePage_Menu);
}

TEST_F(TeamSelectTest, TheLeagueTeamSelectKeepsItsTeamsAndOpensTheRestrictedOptions)
{
    GameMode_SetType(2);
    GameSettings_SetHomeTeam(Team(1));
    GameSettings_SetAwayTeam(Team(2));
    Open(&TeamSelectMenu_FranchiseMenu);
    EXPECT_EQ(TeamSelect_GetTeamMask(), 0u);
    EXPECT_EQ(GameSettings_GetGameType(), 1);
    Tap(kPad, MENU_BUTTON_PAIR1_INCREASE);
    Frame();
    EXPECT_EQ(State()->home, Team(1)) << "next team does nothing";
    EXPECT_EQ(State()->away, Team(2));
    Tap(kPad, MENU_BUTTON_ALTERNATE);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_RestrictedOptionsMenu);
    Menu_Pop(Controller());
    Frame();
    Tap(kPad, MENU_BUTTON_SECONDARY);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &root_) << "back pops";
}

// The game screen's load fails here, so it pops itself: a push leaves the team select on top, a
// replace the screen below it.
TEST_F(TeamSelectTest, TheStartGoesOnByMode)
{
    struct CASE {
        const MENU_DEFINITION* screen;
        int32_t vip;
        bool game;  // the game screen was entered
        bool replaced;
    } const cases[] = {
        {&TeamSelectMenu_QuickStartMenu, 0, true, false}, {&TeamSelectMenu_SituationMenu, 0, true, false},
        {&TeamSelectMenu_FranchiseMenu, 0, true, true},   {&TeamSelectMenu_FranchiseMenu, 1, false, false},
        {&TeamSelectMenu_TournamentMenu, 0, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.screen - &TeamSelectMenu_QuickStartMenu) << " vip " << c.vip);
        TeamSelectOptions_SetWord(TEAMSELECT_OPTION_VIP, c.vip);
        Open(c.screen);
        const int32_t runs = LoadingScreen_GetRunCount();
        Tap(kPad, MENU_BUTTON_SELECT);
        Frame();
        EXPECT_EQ(LoadingScreen_GetRunCount() > runs, c.game);
        const MENU_DEFINITION* top = c.game ? (c.replaced ? &root_ : c.screen) : &VIPProfileMenu_TeamAssign;
        EXPECT_EQ(Menu_GetTop(Controller()), top);
        Menu_GotoRoot(Controller(), &root_);
        Frame();
    }
}

// A league game entered before its teams were set: the screen runs without reading a team.
TEST_F(TeamSelectTest, ALeagueScreenWithoutTeamsRunsItsFrames)
{
    // No roster: no team at all, none in the settings either.
    Roster_Shutdown();
    GameSettings_SetHomeTeam(nullptr);
    GameSettings_SetAwayTeam(nullptr);
    Open(&TeamSelectMenu_FranchiseMenu);
    EXPECT_EQ(State()->home, nullptr);
    Tap(kPad, MENU_BUTTON_PAIR2_INCREASE);
    Frames(3);
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_FranchiseMenu);
}

TEST_F(TeamSelectTest, TheOptionsButtonOpensTheOptionsOfTheMode)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    Tap(kPad, MENU_BUTTON_ALTERNATE);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_OptionsMenu);
    Menu_Pop(Controller());
    Frame();
    // A spin refuses it.
    Hold(kPad, MENU_BUTTON_PAIR1_INCREASE | MENU_BUTTON_PAIR1_DECREASE);
    Frame();
    Hold(kPad, 0);
    Tap(kPad, MENU_BUTTON_ALTERNATE);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_QuickStartMenu);
}

TEST_F(TeamSelectTest, TheSituationSetUpHandsOverToTheSituationTeamSelect)
{
    ARENA_RECORD arena{};
    Team(1)->arena = &arena;
    GameSettings_SetHomeTeam(Team(1));
    GameSettings_SetAwayTeam(Team(2));
    Open(&GameModeMenu_SituationMenu);
    EXPECT_EQ(GameSettings_GetRecord()->arena, &arena) << "the home team's arena";
    EXPECT_EQ(TeamSelectOptions_Word(SituationPossession), 2);
    Tap(kPad, MENU_BUTTON_SELECT);
    Frame();
    EXPECT_EQ(Menu_GetTop(Controller()), &TeamSelectMenu_SituationMenu);
    EXPECT_EQ(GameSettings_GetGameType(), 9);
    EXPECT_EQ(State()->mode, TEAM_SELECT_MODE_SITUATION);
    EXPECT_EQ(State()->home, Team(1));
}

TEST_F(TeamSelectTest, TheSituationRestartHoldsThePauseAndLetsItGoBeforeThePop)
{
    Situation_SetDefaults();
    TeamSelectOptions_SetWord(SituationPeriod, 3);
    TeamSelectOptions_SetFloat(SituationShotClock, 11.0f);
    OverlayScene_PushHold();  // the pause menu's own, which the restart's pause end lets go
    Situation_Restart(Controller());
    // The pause's end lets the scenes go and resumes the game's sounds.
    EXPECT_EQ(Audio_IsPaused(), 0);
    // The new game starts its scenes unheld, and the pause the restart raised ends before it runs on.
    EXPECT_EQ(OverlayScene_GetHoldCount(), 0);
    EXPECT_EQ(Game_IsPaused(), 0) << "the count the restart raised is back to 0";
    EXPECT_EQ(Game_GetState()->period, 3) << "the new game starts from the moment";
    EXPECT_FLOAT_EQ(Game_GetState()->shotClock.time, 11.0f);
    Game_Unload();  // the game the restart started goes with its frame callback
    Situation_SetDefaults();
}

// The VIP game puts the active profile's favourite team at home and draws another away; a list
// that holds only the favourite ends the draw; without a favourite, or with one the league list
// no longer holds, the default teams play.
TEST_F(TeamSelectTest, TheVipGameDrawsAnAwayTeamOtherThanTheFavourite)
{
    Profile_ResetModuleForTest();
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(0);
    ASSERT_EQ(GameSettings_GetActiveProfile(), profile);
    struct CASE {
        int32_t favourite;  // a team number, 0 for none
        int32_t listed;
        TEAM_RECORD* home;
        bool otherAway;
    } const cases[] = {
        {12, kTeams, Team(2), true},
        {10, 1, Team(0), false},  // the only team: both sides
        {0, kTeams, Team(0), true},
        {13, 3, Team(0), true},  // its team is out of the list
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.favourite);
        List(c.listed);
        Profile_SetField(profile, PROFILE_FIELD_FAVOURITE, c.favourite);
        Open(&TeamSelectMenu_OnlineVIPGameMenu);
        EXPECT_EQ(State()->home, c.home);
        ASSERT_NE(State()->away, nullptr);
        EXPECT_EQ(State()->away != State()->home, c.otherAway);
        Menu_GotoRoot(Controller(), &root_);
    }
    Profile_ResetModuleForTest();
}

TEST_F(TeamSelectTest, ATeamWhoseLogoHasNoModelShowsNoLogo)
{
    Open(&TeamSelectMenu_QuickStartMenu);
    EXPECT_EQ(TeamSelect_FindLogo(State()->home), nullptr);
    EXPECT_EQ(TeamSelect_FindLogo(nullptr), nullptr);
    Frames(3);
    EXPECT_EQ(State()->sides[0].logoRefresh, 1) << "the refresh waits for the model";
}

}  // namespace
