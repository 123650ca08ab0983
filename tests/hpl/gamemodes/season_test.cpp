/*
 * Runs the season's day loop over small schedules and checks the date it ends on, the games it
 * settles and the questions it asks. Each loop case loads its games, sets the current date and
 * simulates to a target; the loop takes calendar events and games on the way, and a result of 0
 * means that it stopped early. Popups are answered by a script started before the run. Schedule,
 * calendar, loop flags and settings are shared module state, so cases put them back before the
 * next one. The remaining tests check season values, game kinds and the backup of rule options.
 */
#include "common/code/menus/messagebar.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/franchise.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/popup.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/standings.h"
#include "common/code/shell/gameloop.h"
#include "tests/support/game_settings.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/random.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/seasontexts.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/menus/teamselect.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"
#include "tests/support/sim_league.h"
#include "tools/roster/rosterwriter.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// Months count from 0, so these are days of January 2009, at midnight unless a time is given.
PACKED_DATE Day(int32_t day, int32_t hour = 0, int32_t minute = 0) { return Date_Make(2009, 0, day, hour, minute); }

uint32_t Frames(uint32_t textId) { return MessageBar_CountFramesShown(textId); }

// The two-team simulation league on a schedule of a test's own games, a main controller for the
// popups and the text pool for their texts.
class SeasonLoop : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(league.Load());
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Start(&root);
        Menu_SetPad(Controller(), POPUP_SCRIPT_SLOT);  // the popups answer the script's slot
        Calendar_Clear();
        Season_ResetLoop();
        // A fixed seed makes the simulated games come out the same on every run.
        Rand_GlobalSeed(5);
    }
    void TearDown() override
    {
        // The script, calendar, schedule and loop flags are not members of the fixture. Each is
        // reset here, or the next test would start with this one's answers, events or games.
        PopupScript_Stop();
        MenuPopups_Init();
        Calendar_Clear();
        Season_ResetLoop();
        Schedule_ResetModule();
        TextPool_Shutdown();
        league.Unload();
        MenuFixture::TearDown();
    }
    // Games at the dates given, home and away changing over.
    void Schedule(const std::vector<PACKED_DATE>& dates)
    {
        games.clear();
        for (size_t i = 0; i < dates.size(); ++i) {
            SCHEDULE_GAME g = league.Game(dates[i]);
            // Every second game swaps its sides, so both teams play in every game and each is at
            // home in turn.
            if (i % 2 == 1) std::swap(g.home, g.away);
            games.push_back(g);
        }
        // The template must be set before it is loaded. The games are a member, so the array
        // handed over by pointer lives as long as the test.
        Schedule_SetTemplate(0, games.data(), static_cast<int32_t>(games.size()));
        Schedule_LoadTemplate(0, static_cast<int32_t>(games.size()));
    }
    bool Final(int32_t i) const { return (Schedule_GetGameByIndex(i)->flags & SCHEDULE_FLAG_FINAL) != 0; }

    SIM_LEAGUE league;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
    std::vector<SCHEDULE_GAME> games;
};

TEST_F(SeasonLoop, StepsDayByDayEventsBeforeGamesAndStopsWhereItMust)
{
    enum STEP { TO_TARGET, EVENT_FIRST, CANCEL_HELD, DELAY_THREE };
    struct CASE {
        STEP step;
        const char* what;
    };
    for (const CASE c : {CASE{TO_TARGET, "a target before the next game only moves the date"},
                         CASE{EVENT_FIRST, "an event and a game at one date: the event runs first"},
                         CASE{CANCEL_HELD, "a held secondary button stops the run before its first step"},
                         CASE{DELAY_THREE, "a step delay of 3 shows 30 frames before each game and one after"}}) {
        SCOPED_TRACE(c.what);
        Schedule({Day(10, 19, 30), Day(12, 19, 30)});
        Calendar_Clear();
        // All four cases start on the 5th with games on the 10th and 12th, so the target alone
        // decides how many games lie on the way.
        Season_SetCurrentDate(Day(5));
        StandIn_ClearLog();
        // The tally adds up over runs, so it is zeroed for each case to make the frame counts
        // below exact.
        MessageBar_ResetFrameTally();
        switch (c.step) {
        case TO_TARGET:
            EXPECT_EQ(Season_SimulateToDateNoAsk(Day(8, 12), Controller(), 1), 1);
            EXPECT_EQ(Season_GetCurrentDate(), Day(8, 12));
            EXPECT_FALSE(Final(0));
            EXPECT_EQ(Frames(SEASON_TEXT_GAME_SETTLED), 0u);
            break;
        case EVENT_FIRST: {
            // The event has exactly the date of the first game, so the date cannot tell the two
            // apart and the loop must rank them itself.
            Calendar_AddEvent(1, 0, Day(10, 19, 30), 0);  // a franchise event, done at once
            EXPECT_EQ(Season_SimulateToDateNoAsk(Day(11), Controller(), 1), 1);
            EXPECT_EQ(Frames(SEASON_TEXT_GAME_SETTLED), 1u) << "the settled game is shown after the event";
            EXPECT_TRUE(Final(0));
            EXPECT_FALSE(Final(1));
            EXPECT_EQ(Season_GetCurrentDate(), Day(11));
            break;
        }
        case CANCEL_HELD:
            // The button is already down before the run begins, so the loop must notice it before
            // it moves the date from the 5th.
            Hold(4, MENU_BUTTON_SECONDARY);
            ApplyInput();
            EXPECT_EQ(Season_SimulateToDateNoAsk(Day(20), Controller(), 1), 0);
            EXPECT_EQ(Season_GetCurrentDate(), Day(5));
            EXPECT_FALSE(Final(0));
            EXPECT_EQ(InputSync_GetPressedButtons(4, 0) & MENU_BUTTON_SECONDARY, 0u) << "the press is used up";
            // The button is let go again, or the next case would be cancelled as well.
            Hold(4, 0);
            ApplyInput();
            break;
        case DELAY_THREE:
            Season_SetStepDelay(3);
            EXPECT_EQ(Season_SimulateToDateNoAsk(Day(11), Controller(), 1), 1);
            // Only one game lies before the 11th, so the 30 frames belong to a single game: ten
            // for each unit of the delay.
            EXPECT_EQ(Frames(SEASON_TEXT_SIMULATING), 30u);
            EXPECT_EQ(Frames(SEASON_TEXT_GAME_SETTLED), 1u);
            // The delay outlasts the run, so it goes back to 0 for the cases and tests that
            // follow.
            Season_SetStepDelay(0);
            break;
        }
        EXPECT_EQ(Season_IsSimulating(), 0) << "the busy flag is down on every way out";
        Schedule_ResetModule();
    }
}

TEST_F(SeasonLoop, GamesOfOneMinuteAreSettledInTheirOrderAndOnce)
{
    // The second date is a single packed unit after the first, the closest two different dates can
    // be. The target at 23:00 takes in both and leaves out the game of the 11th.
    Schedule({Day(10, 19, 30), Day(10, 19, 30) + 1, Day(11, 19, 30)});
    Season_SetCurrentDate(Day(9));
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(10, 23), Controller(), 1), 1);
    EXPECT_TRUE(Final(0));
    EXPECT_TRUE(Final(1));
    EXPECT_FALSE(Final(2));
    // This points at the live history, so the count read after the second run shows whether that
    // run added anything.
    const BOX_SCORE_HISTORY* history = GameMode_GetSeasonBlock();
    ASSERT_EQ(history->count, 2);
    EXPECT_EQ(history->games[0].date, Day(10, 19, 30));
    EXPECT_EQ(history->games[1].date, Day(10, 19, 30) + 1);
    // Team 0 plays in both games, so its wins and losses add up to 2 whoever wins.
    EXPECT_EQ(Team_GetWins(league.Team(0)) + Team_GetLosses(league.Team(0)), 2);
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(10, 23), Controller(), 1), 1);
    EXPECT_EQ(history->count, 2) << "a settled game is settled once";
}

TEST_F(SeasonLoop, SimulateAllWithoutAskingAnswersEveryLaterQuestion)
{
    LeagueTest_SetMode(LEAGUE_MODE_FRANCHISE, LEAGUE_PHASE_REGULAR_SEASON);
    GameMode_SetUserTeam(league.Team(1), 1);
    Schedule({Day(10, 19, 30), Day(11, 19, 30), Day(12, 19, 30)});
    Season_SetCurrentDate(Day(9));
    // The script holds a single answer. The two later games have to go through without a question
    // of their own.
    PopupScript_Start({SEASON_OPTION_SIMULATE_ALL});
    EXPECT_EQ(Season_SimulateToDate(Day(13), Controller(), 1), 1);
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "one question, for the first game only";
    for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(Final(i)) << i;
    EXPECT_EQ(Franchise_GetActiveTeam(), league.Team(1))
        << "the user's team is made the franchise's active team for the question";
    // The active team points into the test league, which TearDown unloads, so the pointer is
    // dropped here.
    Franchise_SetActiveTeam(nullptr);
}

TEST_F(SeasonLoop, TheAnswerDecidesWhetherTheLoopGoesOn)
{
    struct CASE {
        int32_t answer;
        int32_t result;
        bool settled;
        const MENU_DEFINITION* pushed;
        const char* what;
    };
    for (const CASE c : {CASE{SEASON_OPTION_SIMULATE, 1, true, nullptr, "simulate settles the game and goes on"},
                         CASE{SEASON_OPTION_PLAY, 0, false, &TeamSelectMenu_TournamentMenu, "play stops at the game"},
                         CASE{SEASON_OPTION_CANCEL, 0, false, nullptr, "cancel stops"},
                         CASE{-1, 0, false, nullptr, "a popup closed without a choice counts as cancel"}}) {
        SCOPED_TRACE(c.what);
        GameMode_SetUserTeam(league.Team(0), 1);
        Schedule({Day(10, 19, 30)});
        Season_SetCurrentDate(Day(9));
        PopupScript_Start({c.answer});
        EXPECT_EQ(Season_SimulateToDate(Day(12), Controller(), 1), c.result);
        EXPECT_EQ(Final(0), c.settled);
        // A run that stops leaves the date at the game in question, 19:30 on the 10th, so a later
        // run meets the same game again. Only a finished run moves on to the target.
        EXPECT_EQ(Season_GetCurrentDate(), c.result != 0 ? Day(12) : Day(10, 19, 30));
        if (c.pushed != nullptr) {
            EXPECT_EQ(Menu_GetTop(Controller()), c.pushed);
            EXPECT_EQ(Schedule_GetCurrentGame(), Schedule_GetGameByIndex(0)) << "the entry is the game to play";
            // Takes the pushed menu off again, so the next case starts with the root menu on top.
            Menu_PopTo(Controller(), &root);
        }
        PopupScript_Stop();
        Schedule_ResetModule();
    }
}

TEST_F(SeasonLoop, AGameNoTeamCanSettleIsPassedOverNotLoopedOn)
{
    struct CASE {
        int16_t home;
        int32_t result;
        uint32_t flag;
        const char* what;
    };
    for (const CASE c : {CASE{-1, 0, 0, "a negative team index stops the loop at the game"},
                         CASE{40, 1, SCHEDULE_FLAG_SKIPPED, "an index past the league is skipped"},
                         CASE{7, 1, SCHEDULE_FLAG_SKIPPED, "an empty league slot is skipped"}}) {
        SCOPED_TRACE(c.what);
        Schedule({Day(10, 19, 30), Day(11, 19, 30)});
        // The index is changed in the loaded game, after Schedule has filled in valid teams.
        Schedule_GetGameByIndex(0)->home = c.home;
        Season_SetCurrentDate(Day(9));
        EXPECT_EQ(Season_SimulateToDateNoAsk(Day(12), Controller(), 1), c.result);
        // Both flags are masked in, so the check also proves that a skipped game was not marked
        // final, and that the game which stopped the loop got neither mark.
        EXPECT_EQ(Schedule_GetGameByIndex(0)->flags & (SCHEDULE_FLAG_FINAL | SCHEDULE_FLAG_SKIPPED), c.flag);
        EXPECT_EQ(Final(1), c.result != 0) << "the next game is still reached";
        Schedule_ResetModule();
    }
    // A side that cannot field five cannot be simulated: the game is skipped, the season goes on.
    Schedule({Day(10, 19, 30), Day(11, 19, 30)});
    // Four players are one short of a line-up. Unlike the cases above, both team indexes are
    // valid, so the game can only be turned down when its teams are looked at.
    league.SetTeamSize(1, 4);
    Season_SetCurrentDate(Day(9));
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(12), Controller(), 1), 1);
    EXPECT_NE(Schedule_GetGameByIndex(0)->flags & SCHEDULE_FLAG_SKIPPED, 0u);
    EXPECT_EQ(Season_GetCurrentDate(), Day(12));
}

TEST_F(SeasonLoop, WithoutACurrentDateTheLoopStillReachesItsTarget)
{
    Schedule({Day(10, 19, 30)});
    // Zero stands for no date at all, so the loop has no day to count from and must find the game
    // through the schedule.
    Season_SetCurrentDate(0);
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(11), Controller(), 1), 1);
    EXPECT_TRUE(Final(0));
    EXPECT_EQ(Season_GetCurrentDate(), Day(11));
}

TEST_F(SeasonLoop, TheInjuryPopupFixesTheLineUpOrStopsAskingByTheUsersAnswer)
{
    TEAM_RECORD* team = league.Team(0);
    GameMode_SetUserTeam(team, 1);
    PLAYER_RECORD* player = team->players[3];
    struct CASE {
        int32_t inGame, answer, result;
        bool stillAsks, stops;
        const char* what;
    };
    // Only the automatic answer returns 1, which tells the caller to fix the line-up. Never ask
    // must stay last, because the check after the loop relies on the prompt being off.
    const CASE cases[] = {
        {0, INJURY_ANSWER_KEEP, 0, true, false, "keep the line-up"},
        {1, INJURY_ANSWER_AUTO, 1, true, false, "in a game the caller fixes the line-up"},
        {0, INJURY_ANSWER_ROTATION, 0, true, true, "edit the rotation: the day loop stops for it"},
        {0, INJURY_ANSWER_NEVER_ASK, 0, false, false, "never ask again"},
    };
    for (const CASE& c : cases) {
        // One answer switches the prompt off and another raises the stop request, so both are set
        // afresh for each case.
        Franchise_SetPreGamePrompt(0, 1);
        Franchise_SetSimStopRequest(0);
        player->injuryType = 4;  // he plays through it: every answer is on offer
        player->injuryDays = 5;
        PopupScript_Start({c.answer});
        EXPECT_EQ(PlayerInjury_AskUser(player, team, Controller(), c.inGame), c.result) << c.what;
        // The messages are copied before the script is stopped, as the checks below still need
        // them.
        const std::vector<uint32_t> seen = PopupScript().messages;
        PopupScript_Stop();
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0], c.inGame != 0 ? uint32_t(INJURY_TEXT_ASK_IN_GAME) : uint32_t(INJURY_TEXT_ASK)) << c.what;
        EXPECT_EQ(Franchise_GetPreGamePrompt(0) != 0, c.stillAsks) << c.what;
        EXPECT_EQ(Franchise_GetSimStopRequest() != 0, c.stops) << c.what;
        if (c.stops) {
            EXPECT_EQ(Menu_GetTop(Controller()), &TeamRotationMenu);
        }
        Menu_PopTo(Controller(), &root);
    }
    // An answer is ready although none should be used, so an empty message list shows that no
    // popup opened. The player is still injured, which leaves the prompt setting as the only
    // reason.
    PopupScript_Start({INJURY_ANSWER_KEEP});
    EXPECT_EQ(PlayerInjury_AskUser(player, team, Controller(), 0), 0);
    EXPECT_TRUE(PopupScript().messages.empty()) << "after never ask nobody asks";
    PopupScript_Stop();
    Franchise_SetSimStopRequest(0);
}

// A question the run asks on its way (the user's injured player) closed with the back button: the
// press that closed it is still down when the loop looks for a held cancel, and is not one.
TEST_F(SeasonLoop, BackOnAQuestionOnTheWayClosesItAndTheRunGoesOn)
{
    // Static, so that the event handler below can reach the team without a capture.
    static TEAM_RECORD* s_team;
    s_team = league.Team(0);
    GameMode_SetUserTeam(s_team, 1);
    s_team->players[3]->injuryType = 4;
    s_team->players[3]->injuryDays = 5;
    // The handler gets the controller of the run as an untyped pointer and opens the question on
    // it, in the middle of the day loop.
    Calendar_SetHandler(CALENDAR_EVENT_INJURY_STEP, [](PACKED_DATE, int32_t, void* menu) -> int32_t {
        PlayerInjury_AskUser(s_team->players[3], s_team, static_cast<MENU_CONTROLLER*>(menu), 0);
        return 1;
    });
    Schedule({Day(10, 19, 30), Day(12, 19, 30)});
    Calendar_AddEvent(CALENDAR_EVENT_INJURY_STEP, 0, Day(11), 0);
    Season_SetCurrentDate(Day(9));
    PopupScript_Start({-1});  // no option has it: the script presses back
    // Running without asking only silences the questions about games; the injury question comes
    // from the event handler and still opens on the 11th, between the two games.
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(13), Controller(), 1), 1);
    const size_t asked = PopupScript().messages.size();
    PopupScript_Stop();
    // The handler is taken out again, or a later injury step would call it with a team that is no
    // longer loaded.
    Calendar_SetHandler(CALENDAR_EVENT_INJURY_STEP, nullptr);
    EXPECT_EQ(asked, 1u) << "the question was asked on the way";
    EXPECT_TRUE(Final(0));
    EXPECT_TRUE(Final(1)) << "the game after the question is reached";
    EXPECT_EQ(Season_GetCurrentDate(), Day(13));
    // A new press of back still cancels the next run at once.
    Schedule({Day(15, 19, 30)});
    Hold(4, MENU_BUTTON_SECONDARY);
    ApplyInput();
    EXPECT_EQ(Season_SimulateToDateNoAsk(Day(16), Controller(), 1), 0);
    EXPECT_FALSE(Final(0));
    Hold(4, 0);
    ApplyInput();
    s_team->players[3]->injuryType = 0;
    s_team->players[3]->injuryDays = 0;
}

TEST(SeasonValues, SeasonWideAnswers)
{
    GameMode_Reset();
    // Month 9 is October, counted from 0. The call both returns the date and makes it the current
    // one, which the next check reads back.
    EXPECT_EQ(Season_SetDefaultStartDate(), Date_Make(2008, 9, 27, 0, 0));
    EXPECT_EQ(Season_GetCurrentDate(), Date_Make(2008, 9, 27, 0, 0));
    struct PHASE {
        int32_t phase, offseason;
    };
    // Phases 1 and 10 are the ends of the offseason, and 0 and 11 are their neighbours outside it,
    // so a limit that slips by one shows up here.
    for (const PHASE p : {PHASE{0, 0}, PHASE{1, 1}, PHASE{10, 1}, PHASE{11, 0}, PHASE{12, 0}, PHASE{13, 0}}) {
        GameMode_SetPhase(p.phase);
        EXPECT_EQ(Season_IsOffseason(), p.offseason) << p.phase;
    }
    EXPECT_EQ(Season_RequestStop(), 1);
    GameMode_Reset();
    // The stop request made above would otherwise still be waiting for the next run.
    Season_ResetLoop();
}

TEST(SeasonValues, TheSeasonLengthOptionGivesTheGamesOfASeason)
{
    struct CASE {
        int32_t option, games;
    };
    // 29 for the short season (not the 28 of the online league's table); a value outside the
    // three presets plays the full season, never a season of no games.
    for (const CASE c : {CASE{0, 29}, CASE{1, 58}, CASE{2, 82}, CASE{3, 82}, CASE{-1, 82}}) {
        // The option is an index and not a number of games: 0, 1 and 2 give 29, 58 and 82, and
        // anything else falls back to 82.
        GameSettings_GetRecord()->seasonLength = c.option;
        EXPECT_EQ(Season_GetGameCount(), c.games) << "season-length option " << c.option;
    }
    GameSettings_Init();
    EXPECT_EQ(Season_GetGameCount(), 82) << "the default is the full season";
}

TEST(SeasonValues, OnlyFranchiseGamesOutsideTheSeasonAreNonSeasonGames)
{
    struct CASE {
        const char* what;
        int32_t mode, marker, type, drill, nonSeason;
    };
    // The middle rows each change one thing against the first, so each condition is shown to be
    // enough alone. The last row turns all three on outside a franchise, and the mode still
    // decides that the answer is 0.
    const CASE cases[] = {
        {"a franchise season game", LEAGUE_MODE_FRANCHISE, 0, 1, 0, 0},
        {"the options' marker", LEAGUE_MODE_FRANCHISE, 1, 1, 0, 1},
        {"a growth-training game", LEAGUE_MODE_FRANCHISE, 0, 8, 0, 1},
        {"a running drill challenge", LEAGUE_MODE_FRANCHISE, 0, 1, 1, 1},
        {"the marker outside a franchise", LEAGUE_MODE_PLAYOFFS, 1, 8, 1, 0},
    };
    for (const CASE& c : cases) {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        GameMode_Reset();
        GameMode_SetType(c.mode);
        GameSettings_GetRecord()->nonSeasonGame = c.marker;
        GameSettings_GetRecord()->gameType = c.type;
        DrillChal_SetActive(c.drill);
        EXPECT_EQ(Season_IsNonSeasonGame(), c.nonSeason) << c.what;
        // This answer looks at the game type alone: the last row gives 1 here even though it is no
        // non-season game.
        EXPECT_EQ(Season_IsGameType8(), c.type == 8 ? 1 : 0) << c.what;
    }
    GameMode_Reset();
    GameSettingsTest_BlankGame();
    StandIn_Reset();
    DrillChal_Reset();  // the session outlives the check
}

// Kept outside the test, so that the refresh hook can count its calls without a capture.
int32_t g_shotClockRefreshes = 0;

TEST(SeasonValues, TheRuleBackupPutsBackTheModesRuleWordsAndNothingElse)
{
    GameSettingsTest_BlankGame();
    g_shotClockRefreshes = 0;
    GameSettings_SetShotClockRefresh([] { ++g_shotClockRefreshes; });
    uint8_t* options = GameSettings_GetOptions();
    // Options are addressed by byte offset, so a word is copied in and out with memcpy and no
    // pointer has to be cast to another type.
    auto word = [options](uint32_t offset) {
        int32_t v;
        std::memcpy(&v, options + offset, 4);
        return v;
    };
    auto set = [options](uint32_t offset, int32_t v) { std::memcpy(options + offset, &v, 4); };
    struct CASE {
        uint32_t offset;
        bool kept;
    };
    // Kept: the first and last word of each run; left alone: a neighbour of each run and the gap at 484.
    const CASE cases[] = {{OPTION_DIFFICULTY, true}, {OPTION_TEAM_SELECT_SLIDER, true}, {380, true}, {388, true},
                          {408, true},               {480, true},                    {488, true}, {696, true},
                          {708, true},               {736, true},                    {376, false}, {392, false},
                          {484, false},              {492, false},                   {712, false}, {OPTION_QUARTER_LENGTH, false}};
    // Every word is 7 when the backup is taken and 9 before it is put back. A word that reads 7 at
    // the end was restored, and one that reads 9 was never touched.
    for (const CASE& c : cases) set(c.offset, 7);
    Season_BackupGameRules();
    for (const CASE& c : cases) set(c.offset, 9);
    Season_RestoreGameRules();
    for (const CASE& c : cases) EXPECT_EQ(word(c.offset), c.kept ? 7 : 9) << "option word " << c.offset;
    EXPECT_EQ(g_shotClockRefreshes, 1) << "putting the rules back refreshes a loaded game's shot clock";
    // The hook is shared state, so it is cleared before later tests restore rules of their own.
    GameSettings_SetShotClockRefresh(nullptr);
    GameSettingsTest_BlankGame();
}

}  // namespace
