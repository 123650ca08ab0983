// The pause bars' state rules, the leave tables of the exit mode, the pause services' input filter
// and counted pause, and the tracked point, on the menu engine over the stand-ins.
#include "common/code/shell/padwatch.h"
#include "tests/support/front_device.h"
#include "tests/support/temp_folder.h"
#include <gtest/gtest.h>

#include "hpl/code/menus/autosave.h"

#include <algorithm>
#include <vector>

#include "common/code/overlay2/overlayscene.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/profile.h"
#include "common/code/online/inputsync.h"
#include "common/code/menus/quicknav.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "hpl/code/menus/controllerassign.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/pauseservices.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/teamselect.h"
#include "hpl/code/menus/timeoutcalls.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "common/code/menus/popup.h"
#include "hpl/code/menus/leaguemenutexts.h"
#include "tests/support/league_teams.h"
#include "tests/support/roster_teams.h"
#include "common/code/gamemodes/seasonschedule.h"

namespace {

// Each value is the position of an entry in SlideOnNav_PauseMenu_Main, from RESUME at 0 to TOOLS
// at 19. Shown returns such positions, so an entry added to or moved within the bar must be added
// or moved here too, or the expected lists name the wrong entries.
enum : int32_t {
    RESUME, TUTORIALS, REPLAY, SUBSTITUTIONS, PRACTICE_ACTION, COACHING, STATS, CAST, OPTIONS, SITUATION, CAMERA,
    PRESENTATION, SCORING, RESTART, CONTROLLERS, QUIT_ONLINE, QUIT_BAR, QUIT_TRAINING, QUIT_EVENT, TOOLS,
};

// The rules under test read module-wide state (settings, league mode, exit mode, pause count), so
// the fixture clears it on both sides of a test. What a test changes beyond the calls in TearDown,
// such as the schedule's current game or the pad watch, it has to put back itself.
class SlideOnNavTest : public MenuFixture {
protected:
    // The base comes first because Start needs the menu engine. The settings, bars and pause are
    // cleared before the root screen opens, and a failed start skips the test body, as a fatal
    // failure in SetUp does in GoogleTest.
    void SetUp() override
    {
        MenuFixture::SetUp();
        GameSettingsTest_BlankGame();
        SlideOnNav_Reset();
        Pause_Reset();
        ASSERT_GE(Start(&root), 0);
    }
    // Runs even when an ASSERT has left the test early. Pauses are counted, so one unpause might
    // not be enough: a test that stopped after two begins needs two. The menu engine goes last,
    // after the modules that worked on it.
    void TearDown() override
    {
        while (Game_IsPaused()) Game_UnpauseOnce();
        Game_SetEndRequest(GAME_END_QUIT);
        GameSettingsTest_BlankGame();
        SlideOnNav_Reset();
        Pause_Reset();
        ControllerAssign_Reset();
        MenuFixture::TearDown();
    }
    // The entries of a bar left shown by their state rules.
    std::vector<int32_t> Shown(const MENU_DEFINITION* bar)
    {
        // Every entry starts from a zeroed state, so no flag carries over from the one before, and
        // an entry without a callback counts as shown. Only MENU_ENTRY_HIDDEN drops an entry: a
        // greyed one is still listed. Positions come out in ascending order, so expected lists
        // must be written that way.
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < bar->entryCount; ++i) {
            MENU_ENTRY* e = &bar->entries[i];
            MENU_ENTRY_STATE s{};
            s.entry = e;
            if (e->stateCallback != nullptr) e->stateCallback(Controller(), &s);
            if ((s.flags & MENU_ENTRY_HIDDEN) == 0) shown.push_back(i);
        }
        return shown;
    }
    // A member rather than a local of SetUp, because Start is given its address and the screen has
    // to exist until TearDown is over.
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE, true);
};

// Which pause entries each kind of game offers.
TEST_F(SlideOnNavTest, ThePauseBarOffersTheEntriesOfTheGameTypePracticeKindSubTypeAndLeagueMode)
{
    // type, sub and kind go into the settings record and mode into GameMode_SetType; shown is the
    // complete list, so an entry missing from it is asserted hidden.
    struct CASE {
        const char* what;
        int32_t type, sub, kind, mode;
        std::vector<int32_t> shown;
    };
    const CASE cases[] = {
        {"an exhibition game", 0, 0, 0, 0, {RESUME, REPLAY, COACHING, STATS, OPTIONS, QUIT_BAR}},
        {"the dunk contest", 7, 4, 0, 0, {RESUME, REPLAY, CAMERA, PRESENTATION, SCORING, RESTART, QUIT_EVENT}},
        {"the three-point shootout", 7, 3, 0, 0, {RESUME, REPLAY, PRESENTATION, RESTART, QUIT_EVENT}},
        {"practice kind 3", 4, 0, 3, 0, {RESUME, SUBSTITUTIONS, PRACTICE_ACTION, OPTIONS, QUIT_BAR}},
        {"practice kind 1", 4, 0, 1, 0, {RESUME, TUTORIALS, REPLAY, SUBSTITUTIONS, OPTIONS, QUIT_BAR}},
        {"situation play", 9, 0, 0, 0, {RESUME, REPLAY, COACHING, STATS, OPTIONS, SITUATION, QUIT_BAR}},
        {"a street game of sub-type 1", 7, 1, 0, 0, {RESUME, REPLAY, CAST, OPTIONS, RESTART, QUIT_EVENT}},
        {"a franchise game", 1, 0, 0, 2, {RESUME, REPLAY, COACHING, STATS, OPTIONS, QUIT_BAR}},
    };
    // TearDown leaves the end request at GAME_END_QUIT, so a running game is set here to keep the
    // rows independent of the tests that ran before.
    Game_SetEndRequest(GAME_END_RUNNING);
    // The contest's scoring list plays from the highlight store's device.
    TEMP_FOLDER folder;
    // Declared after the folder, so it is destroyed first, while the folder it is mounted on still
    // exists.
    TEST_FRONT_DEVICE highlights;
    ASSERT_TRUE(highlights.Mount(folder.Path()));
    for (const CASE& c : cases) {
        // All four values are written for every row, zeros included. Otherwise the sub-type 3 of
        // the shootout would still be set when the practice rows are read.
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = c.type;
        s->subType = c.sub;
        s->practiceKind = c.kind;
        GameMode_SetType(c.mode);
        EXPECT_EQ(Shown(&SlideOnNav_PauseMenu_Main), c.shown) << c.what;
    }
}

TEST_F(SlideOnNavTest, RestartFinishBySimulationAndMainMenuOfTheQuitBarFollowTheirRules)
{
    // In shown, 0 is restart, 1 the finish by simulation and 2 the main bar. The second row is the
    // base for two others: changing only its type from 1 to 8, or only nonSeason from 0 to 1,
    // turns {1} into an empty list.
    struct CASE {
        const char* what;
        int32_t type, mode, scheduled, ended, nonSeason;
        std::vector<int32_t> shown;
    };
    const CASE cases[] = {
        {"an exhibition game: restart and the main bar", 0, 0, 0, 0, 0, {0, 2}},
        {"a scheduled franchise game: the simulation, no main bar", 1, 2, 1, 0, 0, {1}},
        // Outside a league mode there is no scheduled game to hand to the simulation.
        {"a season-type game without a scheduled game", 1, 0, 0, 0, 0, {2}},
        {"a training game never simulates", 8, 2, 1, 0, 0, {}},
        {"a franchise game that is not a season game never simulates", 1, 2, 1, 0, 1, {}},
    };
    // All scheduled rows share this zeroed entry; what sets them apart from the unscheduled ones
    // is that the current game is not null. It is static, so its address stays valid for as long
    // as the schedule may hold it.
    static SCHEDULE_GAME scheduleEntry = {};
    for (const CASE& c : cases) {
        GameSettings_GetRecord()->gameType = c.type;
        GameSettings_GetRecord()->nonSeasonGame = c.nonSeason;
        GameMode_SetType(c.mode);
        Schedule_SetCurrentGame(c.scheduled ? &scheduleEntry : nullptr);
        Game_SetEndRequest(c.ended ? GAME_END_FINISHED : GAME_END_RUNNING);
        EXPECT_EQ(Shown(&SlideOnNav_PauseMenu_Main_Quit), c.shown) << c.what;
    }
    // The last row leaves the non-season flag set and a scheduled game current; both are undone
    // here because TearDown makes no schedule call of its own.
    GameSettings_GetRecord()->nonSeasonGame = 0;
    Schedule_SetCurrentGame(nullptr);
}

// One row per exit mode 0 to 11 and league mode; an exit mode outside the rows asks nothing.
TEST_F(SlideOnNavTest, TheLeaveTablesHaveARowPerExitModeAndRefuseModesOutsideThem)
{
    // One-letter names keep a twelve-column row readable: the column is the exit mode and the
    // letter the expected rule.
    const int32_t A = SLIDEONNAV_LEAVE_ALLOW, Q = SLIDEONNAV_LEAVE_ASK, C = SLIDEONNAV_LEAVE_ASK_CLEAR,
                  S = SLIDEONNAV_LEAVE_SEASON_FLOW;
    // The three tables agree except for the mode's own clearing question: C stands at exit mode 3
    // for the franchise (league mode 2), at 4 for the tournament (1) and at 5 for the playoffs
    // (5). All three ask at 1 and use the season flow at 6. League mode 0 allows every exit.
    const std::vector<int32_t> franchise = {A, Q, A, C, A, A, S, A, A, A, A, A};
    const std::vector<int32_t> tournament = {A, Q, A, A, C, A, S, A, A, A, A, A};
    const std::vector<int32_t> playoffs = {A, Q, A, A, A, C, S, A, A, A, A, A};
    for (int32_t exit = 0; exit < SLIDEONNAV_EXIT_MODES; ++exit) {
        EXPECT_EQ(SlideOnNav_LeaveRule(2, exit), franchise[exit]) << exit;
        EXPECT_EQ(SlideOnNav_LeaveRule(1, exit), tournament[exit]) << exit;
        EXPECT_EQ(SlideOnNav_LeaveRule(5, exit), playoffs[exit]) << exit;
        EXPECT_EQ(SlideOnNav_LeaveRule(0, exit), A);
    }
    // 12 is the first index past a row. Values outside 0 to 11 must be answered with allow, not
    // looked up in the table.
    for (int32_t bad : {-1, 12, 1000}) EXPECT_EQ(SlideOnNav_LeaveRule(2, bad), A) << bad;
    // Starting from 3 tells a refused value from one clamped into range, which would read back as
    // 0 or 11.
    SlideOnNav_SetExitMode(3);
    for (int32_t bad : {-1, 12, 0x7FFFFFFF}) {
        SlideOnNav_SetExitMode(bad);
        EXPECT_EQ(SlideOnNav_GetExitMode(), 3) << "exit mode " << bad << " is refused";
    }
}

TEST_F(SlideOnNavTest, FranchiseSetUpAsksTheFranchiseQuestionAndOnYesLeavesTheModeAndClearsIt)
{
    GameMode_SetType(2);
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_FRANCHISE_SETUP);
    // The scripted popups are answered on this slot, so the controller has to be on it before a
    // question is asked.
    Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
    // The list holds the answers in the order the popups take them: 3 is no and 2 is yes. Starting
    // a script also begins a new message list, which is why the size checks below expect exactly
    // one message each time.
    PopupScript_Start({3});  // no
    EXPECT_EQ(SlideOnNav_CanLeave(Controller()), 0) << "no cancels the choice";
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_ASK_QUIT_FRANCHISE) << "the franchise's own question";
    EXPECT_EQ(AutoSave_IsResetRequested(), 0);
    PopupScript_Start({2});  // yes
    // CanLeave asks and, on yes, only raises the auto-save's reset request; AutoSave_Run serves
    // it. The league mode is checked after OnLeave, the second half of the pair, so callers need
    // both calls in this order.
    EXPECT_EQ(SlideOnNav_CanLeave(Controller()), 1);
    PopupScript_Stop();
    EXPECT_EQ(AutoSave_IsResetRequested(), 1) << "the auto-save forgets the mode's users";
    AutoSave_Run(nullptr);
    EXPECT_EQ(AutoSave_IsResetRequested(), 0) << "its next run did";
    EXPECT_EQ(SlideOnNav_OnLeave(Controller()), 1);
    EXPECT_EQ(Menu_GetTop(Controller()), &SlideOnNav_GameModeMenu_Quit) << "the franchise's quit leaves on the mode menu's quit screen";
    EXPECT_EQ(GameMode_GetType(), 0) << "the league mode is cleared";
    // The season flow: the abandon question answers 0 when the user chose to abandon.
    GameMode_SetType(5);
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_SEASON_FLOW);
    PopupScript_Start({3});  // no
    EXPECT_EQ(SlideOnNav_CanLeave(Controller()), 0) << "staying keeps the season flow";
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_ASK_ABANDON_SEASON);
    PopupScript_Start({2});  // yes
    EXPECT_EQ(SlideOnNav_CanLeave(Controller()), 1);
    PopupScript_Stop();
    // This team lives on the test's stack. OnLeave has to replace it as home team, or the settings
    // would go on pointing to a team of the season that was abandoned.
    TEAM_RECORD seasonTeam{};
    GameSettings_SetHomeTeam(&seasonTeam);  // a team of the season's roster
    SlideOnNav_OnLeave(Controller());
    EXPECT_EQ(GameMode_GetType(), 0) << "the season flow is abandoned";
    EXPECT_EQ(SlideOnNav_GetExitMode(), SLIDEONNAV_EXIT_NONE);
    EXPECT_NE(GameSettings_GetHomeTeam(), &seasonTeam) << "the roster is put back (the default one: the user's slot holds none)";
}

// While paused, the owner pad and any keyboard-and-mouse slot move the menus; a mask other than
// -1 lets its slots in too, and a slot outside the fourteen never.
TEST_F(SlideOnNavTest, ThePauseFilterLetsTheOwnerPadTheKeyboardAndTheMaskedSlotsThrough)
{
    // Taken before the first pause, so the check at the end compares with the count the test found
    // and doesn't assume it was zero.
    const int32_t holds = OverlayScene_GetHoldCount();
    // Pause_Begin takes the owner from the controller's pad, so the pad must be set first.
    Menu_SetPad(Controller(), 2);
    Pause_Begin(Controller());
    EXPECT_EQ(Pause_GetPad(), 2);
    EXPECT_EQ(Menu_GetInputFilter(Controller()), &Pause_InputFilter);
    Controller()->slotMask = -1;
    EXPECT_EQ(Pause_InputFilter(Controller(), 0, 2), 1);
    EXPECT_EQ(Pause_InputFilter(Controller(), 0, 3), 0) << "another pad is ignored";
    for (int32_t bad : {-1, 14, 99}) EXPECT_EQ(Pause_InputFilter(Controller(), 0, bad), 0) << bad;
    // With bits 5 and 7 set the mask takes the owner's place: slot 5 passes, while slot 2 is
    // refused even though it still owns the pause.
    Controller()->slotMask = (1 << 5) | (1 << 7);
    EXPECT_EQ(Pause_InputFilter(Controller(), 0, 5), 1);
    EXPECT_EQ(Pause_InputFilter(Controller(), 0, 2), 0);
    Controller()->slotMask = -1;
    // Begun twice and ended once, the game stays halted.
    Pause_Begin(Controller());
    // The count goes 1, 2, then 1 here, so the game is still paused; only the next end brings it
    // to 0.
    Pause_End(Controller());
    EXPECT_EQ(Game_IsPaused(), 1);
    Pause_End(Controller());
    EXPECT_EQ(Game_IsPaused(), 0);
    EXPECT_EQ(OverlayScene_GetHoldCount(), holds) << "every hold the pauses raised is let go";
    // A pad outside the slots is refused and the owner kept; the owner survives the pause.
    Pause_SetPad(14);
    Pause_SetPad(-3);
    EXPECT_EQ(Pause_GetPad(), 2);
    EXPECT_EQ(Pause_GetPadTeam(), nullptr) << "the owner pad plays for no side";
    EXPECT_EQ(Pause_PadHasSide(), 0);
    EXPECT_EQ(Pause_CheckPadSideFoul(), 0);
}

TEST_F(SlideOnNavTest, AnOnlineLockStepGameMakesNoContentRequestWhenItsPauseBegins)
{
    PadWatch_SetRequired(0);
    // The session state is shared by the whole program, so it is saved and put back straight after
    // the one call that needs it. The second Pause_SetPad(4) then differs from the first in
    // nothing but this state.
    const int32_t state = InputSync_Get()->state;
    InputSync_Get()->state = INPUT_SESSION_RUNNING;
    Pause_SetPad(4);
    InputSync_Get()->state = state;
    EXPECT_EQ(PadWatch_GetRequired(), 0u) << "the lock-step game keeps every pad's watch as it was";
    // Outside lock-step the same call marks pad 4 in the watch mask: 1u << 4 is 16, bit 4 alone.
    Pause_SetPad(4);
    EXPECT_EQ(PadWatch_GetRequired(), 1u << 4) << "the pause pad must stay connected";
    PadWatch_SetRequired(0);
}

TEST_F(SlideOnNavTest, TheTrackedPointBlendGivesEachRecordAtItsEndAndItsSpringSettlesOnTheTarget)
{
    // The two records differ in every field except the w components, so a field taken from the
    // wrong end shows up in the checks.
    const TRACKED_POINT_RECORD a{{0, 100, 0, 1}, {10, 0, 10, 1}, 0x00FF0000u, 1.0f, 100.0f};
    const TRACKED_POINT_RECORD b{{50, 300, -20, 1}, {0, 0, 0, 1}, 0x000000FFu, 3.0f, 500.0f};
    // Both ends are compared exactly, without a tolerance: at 0 the blend must give start.y 100
    // and at 1 exactly 300, with no rounding left over.
    for (float t : {0.0f, 1.0f}) {
        const TRACKED_POINT_RECORD r = TrackedPoint_Blend(&a, &b, t);
        const TRACKED_POINT_RECORD& want = t == 0.0f ? a : b;
        EXPECT_EQ(r.start.x, want.start.x);
        EXPECT_EQ(r.start.y, want.start.y);
        EXPECT_EQ(r.start.z, want.start.z);
        EXPECT_EQ(r.end.z, want.end.z);
        EXPECT_EQ(r.colour, want.colour) << t;
    }
    const TRACKED_POINT_RECORD half = TrackedPoint_Blend(&a, &b, 0.5f);
    // Red goes from FF to 00 and blue from 00 to FF, and each half, 127.5, rounds up to 80.
    // Averaging the whole words instead would give 007F807F, with a stray value in the green byte.
    EXPECT_EQ(half.colour, 0x00800080u) << "each colour byte on its own";
    EXPECT_EQ(half.start.w, 1.0f);
    // Two vectors of 16 bytes, a 4-byte colour and two 4-byte floats make 44, so a field added to
    // the record or a change in its padding fails here.
    EXPECT_EQ(TrackedPoint_RecordSize(), 44);

    TrackedPoint_Reset();
    const VECTOR4 target{300.0f, 0.0f, -200.0f, 1.0f};
    TrackedPoint_FollowObject(&target);
    // 600 steps of a sixtieth are ten seconds of spring time. The spring only approaches its
    // target, hence the tolerance of 1.0 below.
    for (int32_t i = 0; i < 600; ++i) TrackedPoint_Update(1.0f / 60.0f);
    EXPECT_NEAR(TrackedPoint_GetState()->current.x, 300.0f, 1.0f) << "the point follows the object";
    EXPECT_NEAR(TrackedPoint_GetState()->current.z, -200.0f, 1.0f);
    // With start and end equal, their difference has no length and gives no direction, so the
    // snapshot must fall back to straight down. Setting the two ends doesn't stop the following,
    // as the light's flag shows.
    TrackedPoint_SetStart(&target);
    TrackedPoint_SetEnd(&target);
    TRACKED_POINT_LIGHT light{};
    TrackedPoint_Snapshot(&light);
    EXPECT_EQ(light.direction.y, -1.0f) << "start and end at one place light straight down";
    EXPECT_EQ(light.following, 1);
    TrackedPoint_Reset();
    EXPECT_EQ(TrackedPoint_GetState()->mode, TRACKED_POINT_FIXED);
}

// The options, personal-settings and roster bars by game, league mode and exit mode.
TEST_F(SlideOnNavTest, TheFrontEndBarsShowTheirEntriesForTheLoadedGameTheLeagueModeAndTheExitMode)
{
    // Positions in SlideOnNav_OptionsMenu. The local PRESENTATION, 5, hides the pause bar's
    // PRESENTATION, 11, inside this test, so pause bar lists can't be checked here with that name.
    enum { MYHPL, ROSTERS, GAMEPLAY, COACHING_OPTIONS, PRACTICE_GAMEPLAY, PRESENTATION, REGIONAL, SETTINGS, RULES,
           CONTROLS, CAMERA_ENTRY, CONTROLLER_ENTRY };
    // Positions in two other bars: ROSTER_BROWSE and PLAYBOOKS in SlideOnNav_MyHPLMenu, RESET in
    // SlideOnNav_RosterMenu.
    enum { ROSTER_BROWSE = 3, PLAYBOOKS = 4, RESET = 5 };
    // A practice game loaded and paused, browsed from the main bar: the game's own entries again.
    GameSettings_GetRecord()->gameType = 4;
    GameSettings_GetRecord()->practiceKind = 1;
    Game_GetModuleState()->loaded = 1;
    Game_PauseOnce();
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_IN_GAME);
    std::vector<int32_t> options = Shown(&SlideOnNav_OptionsMenu);
    EXPECT_EQ(options, (std::vector<int32_t>{ROSTERS, GAMEPLAY, PRESENTATION, REGIONAL, SETTINGS, RULES, CONTROLS}));
    // Nothing but the exit mode changes between the two lists: the same paused practice now offers
    // PRACTICE_GAMEPLAY in place of GAMEPLAY, and the rosters, regional and rules entries go.
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
    options = Shown(&SlideOnNav_OptionsMenu);
    EXPECT_EQ(options, (std::vector<int32_t>{MYHPL, PRACTICE_GAMEPLAY, PRESENTATION, SETTINGS, CONTROLS, CAMERA_ENTRY,
                                             CONTROLLER_ENTRY}))
        << "paused in the practice itself";
    // The pause, the loaded flag and the game type are undone here because the franchise checks
    // below are meant for a front end with no game behind it.
    Game_UnpauseOnce();
    Game_GetModuleState()->loaded = 0;
    GameSettings_GetRecord()->gameType = 0;

    // Franchise mode: its set-up exit mode shows the roster entries, none hides them.
    GameMode_SetType(2);
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_FRANCHISE_SETUP);
    std::vector<int32_t> mine = Shown(&SlideOnNav_MyHPLMenu);
    EXPECT_NE(std::find(mine.begin(), mine.end(), ROSTER_BROWSE), mine.end());
    EXPECT_NE(std::find(mine.begin(), mine.end(), PLAYBOOKS), mine.end());
    options = Shown(&SlideOnNav_OptionsMenu);
    EXPECT_NE(std::find(options.begin(), options.end(), ROSTERS), options.end());
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
    mine = Shown(&SlideOnNav_MyHPLMenu);
    EXPECT_EQ(std::find(mine.begin(), mine.end(), ROSTER_BROWSE), mine.end());
    EXPECT_EQ(std::find(mine.begin(), mine.end(), PLAYBOOKS), mine.end());
    options = Shown(&SlideOnNav_OptionsMenu);
    EXPECT_EQ(std::find(options.begin(), options.end(), ROSTERS), options.end());
    // From a league mode's main bar the roster reset is shown but greyed.
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_MAIN_BAR_FROM_MODE);
    // Shown can't tell a greyed entry from a normal one, so the callback is run directly.
    // Comparing the whole flags word also proves that the entry isn't hidden.
    MENU_ENTRY_STATE reset{};
    reset.entry = &SlideOnNav_RosterMenu.entries[RESET];
    reset.entry->stateCallback(Controller(), &reset);
    EXPECT_EQ(reset.flags, static_cast<uint32_t>(MENU_ENTRY_DISABLED));
}

TEST_F(SlideOnNavTest, PracticeKindFourDrawsARandomAwayTeamAndTheOtherKindsKeepTheirs)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(3));
    // With only three teams loaded, a random draw can be checked against the full set of possible
    // results without fixing the random numbers.
    TEAM_RECORD* const teams[3] = {Roster_GetTeam(0), Roster_GetTeam(1), Roster_GetTeam(2)};
    for (int32_t kind : {0, 3, 4}) {
        MENU_ENTRY_STATE s{};
        // Kinds 0, 3 and 4 belong to entries 0, 1 and 2 of the practice bar.
        s.entry = &SlideOnNav_PracticeMenu.entries[kind == 0 ? 0 : (kind == 3 ? 1 : 2)];
        Menu_Push(Controller(), &root);
        s.entry->action(Controller(), &s);
        // The choice travels in two steps: the entry's action stores the kind in the bars' state,
        // and entering the practice select copies it into the settings. The select is reset in
        // between, so an away team found afterwards was drawn in this pass.
        EXPECT_EQ(SlideOnNav_GetBarsState()->practiceKind, kind);
        EXPECT_EQ(GameSettings_GetRecord()->gameType, 4);
        TeamSelect_Reset();
        SlideOnNav_EnterPracticeSelect(Controller());
        EXPECT_EQ(GameSettings_GetRecord()->practiceKind, kind);
        const TEAM_RECORD* away = TeamSelect_GetState()->away;
        EXPECT_EQ(away != nullptr, kind == 4) << "only kind 4 draws the away team, kind " << kind;
        if (kind == 4) {
            EXPECT_TRUE(away == teams[0] || away == teams[1] || away == teams[2]);
        }
    }
    // The select may still point to a team of the roster, so it is cleared together with the
    // roster.
    Roster_Shutdown();
    TeamSelect_Reset();
}

// The defence playbook is greyed over a loaded half-court or short-handed game, except from the
// pause itself.
TEST_F(SlideOnNavTest, TheDefencePlaybookIsGreyedOverAHalfCourtOrShortHandedGame)
{
    // Either condition greys the entry, but only with a game loaded: the fourth row has both and
    // stays usable. A side of 0 players doesn't count as short-handed, as the last row shows.
    const struct {
        int32_t loaded, halfCourt, perSide, exitMode;
        bool greyed;
    } cases[] = {{1, 1, 5, SLIDEONNAV_EXIT_NONE, true},    {1, 0, 3, SLIDEONNAV_EXIT_NONE, true},
                 {1, 0, 5, SLIDEONNAV_EXIT_NONE, false},   {0, 1, 3, SLIDEONNAV_EXIT_NONE, false},
                 {1, 1, 3, SLIDEONNAV_EXIT_IN_GAME, false}, {1, 0, 0, SLIDEONNAV_EXIT_NONE, false}};
    for (const auto& c : cases) {
        Game_GetModuleState()->loaded = c.loaded;
        GameSettings_GetRecord()->halfCourt = c.halfCourt;
        GameSettings_GetRecord()->playersPerSide = c.perSide;
        SlideOnNav_SetExitMode(c.exitMode);
        MENU_ENTRY_STATE s{};
        s.entry = &SlideOnNav_PlaybookMenu.entries[1];
        s.entry->stateCallback(Controller(), &s);
        EXPECT_EQ((s.flags & MENU_ENTRY_DISABLED) != 0, c.greyed)
            << "loaded " << c.loaded << ", half court " << c.halfCourt << ", " << c.perSide << " a side";
    }
    Game_GetModuleState()->loaded = 0;
    SlideOnNav_SetExitMode(SLIDEONNAV_EXIT_NONE);
    GameSettings_Init();
}

// The practice select changes the options for its own games; leaving it gives the user's back.
TEST_F(SlideOnNavTest, LeavingThePracticeSelectGivesTheUsersOptionsBack)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(3));
    // This only makes room for the snapshot; pushing the practice select fills it and popping the
    // select uses it up.
    GameSettings_AllocSnapshot();
    GameSettings_SetGameType(0);
    GameSettings_SetDifficulty(3);
    Menu_Push(Controller(), &TeamSelectMenu_PracticeMenu);
    EXPECT_EQ(GameSettings_GetGameType(), 4);
    EXPECT_EQ(GameSettings_HasSnapshot(), 1) << "the entry keeps the user's options";
    EXPECT_EQ(GameSettings_GetPracticeSelection(0), 1);
    // Changed while the select is open, so the pop has to bring back more than the game type:
    // difficulty goes 3, 0 and back to 3.
    GameSettings_SetDifficulty(0);
    Menu_Pop(Controller());
    EXPECT_EQ(GameSettings_HasSnapshot(), 0);
    EXPECT_EQ(GameSettings_GetGameType(), 0);
    EXPECT_EQ(GameSettings_GetDifficulty(), 3);
    GameSettings_FreeSnapshot();
    Roster_Shutdown();
    TeamSelect_Reset();
}

// The navigation button on the pause's controller assignment: unchanged sides go straight back to
// the bar; a changed one is asked about, a no stays on the screen and a yes applies the change.
TEST_F(SlideOnNavTest, LeavingTheControllerAssignmentAsksAboutChangedSidesAndANoStays)
{
    PROFILE_SLOT* profile = reinterpret_cast<PROFILE_SLOT*>(&root);  // any record: only its identity counts
    // Pad 0's saved side and profile are made equal to its current ones, so the first press of the
    // button finds no change. Below, only the current side moves, from 1 to 2, while the saved one
    // stays 1 until a yes.
    GameSettings_SetSavedControllerSide(0, 1);
    GameSettings_SetSavedControllerProfile(0, profile);
    GameSettings_SetControllerProfile(0, profile);
    GameSettings_SetControllerSide(0, 1);
    ASSERT_EQ(Game_AllowsProfileStats(), 1) << "a plain game keeps profile statistics";
    Game_SetEndRequest(GAME_END_RUNNING);
    Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);
    Pause_Begin(Controller());
    Menu_Push(Controller(), &ControllerAssignMenu_Pause);
    // No answers are scripted, since none should be needed; a question asked anyway would appear
    // in the message list.
    PopupScript_Start({});
    SlideOnNav_NavButton_InGame(Controller());
    EXPECT_TRUE(PopupScript().messages.empty()) << "nothing changed: no question";
    EXPECT_EQ(Menu_GetTop(Controller()), &SlideOnNav_PauseMenu_Main);
    // The button opened the bar over the assignment screen. Closing it makes that screen the top
    // one again, which the next press starts from.
    QuickNav_Close(Controller());

    GameSettings_SetControllerSide(0, 2);
    PopupScript_Start({3});
    SlideOnNav_NavButton_InGame(Controller());
    ASSERT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(PopupScript().messages[0], LMTEXT_ASK_CONTROLLERS);
    EXPECT_EQ(Menu_GetTop(Controller()), &ControllerAssignMenu_Pause) << "no keeps the screen";
    EXPECT_EQ(GameSettings_GetSavedControllerSide(0), 1) << "nothing applied";
    PopupScript_Start({2});
    SlideOnNav_NavButton_InGame(Controller());
    EXPECT_EQ(GameSettings_GetSavedControllerSide(0), 2) << "yes commits the new side";
    EXPECT_EQ(Menu_GetTop(Controller()), &SlideOnNav_PauseMenu_Main);
    QuickNav_Close(Controller());
    PopupScript_Stop();
    GameSettings_SetControllerProfile(0, nullptr);
    GameSettings_SetControllerSide(0, 0);
}

// Saving a user record with more signed-in pads than the popup holds offers the first ten and
// keeps the end row the popup stops at.
TEST_F(SlideOnNavTest, TheUserRecordPopupOffersNoMoreRowsThanItHolds)
{
    ASSERT_EQ(Profile_Create(0, u"Tester", 0, 0), 1);
    PROFILE_SLOT* profile = Profile_GetSlot(0);
    // Thirteen pads share one profile and pad 2 has none, which leaves a gap in the numbering as
    // well as more pads than rows.
    for (int32_t pad = 0; pad < 14; ++pad) GameSettings_SetControllerProfile(pad, pad == 2 ? nullptr : profile);
    POPUP_OPTION rows[SLIDEONNAV_USER_RECORD_ROWS];
    int32_t first = -1;
    // The result counts the pads with a profile, not the rows written, so it can be larger than
    // the number of rows filled.
    EXPECT_EQ(SlideOnNav_UserRecordRows(rows, &first), 13) << "thirteen pads have a profile";
    EXPECT_EQ(first, 0);
    // Pad 2 is skipped, so row 2 holds pad 3 and row 9 pad 10. The loop below runs to
    // POPUP_MAX_OPTIONS - 1, so this list must grow if that maximum does.
    const int32_t pads[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int32_t i = 0; i < POPUP_MAX_OPTIONS - 1; ++i) EXPECT_EQ(rows[i].value, pads[i]) << i;
    for (int32_t i = POPUP_MAX_OPTIONS - 1; i < SLIDEONNAV_USER_RECORD_ROWS; ++i) {
        EXPECT_EQ(rows[i].text.word, 0u) << "row " << i << " is left empty: the popup's list ends there";
        EXPECT_EQ(rows[i].value, -1);
    }
    // The rows own their text handles, and the next call fills the same array, so the handles are
    // released first. Empty rows, with a word of 0, go through the release too.
    for (POPUP_OPTION& row : rows) TextHandle_Release(&row.text);
    for (int32_t pad = 0; pad < 14; ++pad) GameSettings_SetControllerProfile(pad, pad == 5 ? profile : nullptr);
    EXPECT_EQ(SlideOnNav_UserRecordRows(rows, &first), 1);
    EXPECT_EQ(first, 5) << "one profile: its pad, asked nothing";
    for (POPUP_OPTION& row : rows) TextHandle_Release(&row.text);
    // The settings drop the profile before the profile module is reset, so no pad is left pointing
    // to a cleared slot.
    GameSettings_SetControllerProfile(5, nullptr);
    Profile_ResetModuleForTest();
}

}  // namespace
