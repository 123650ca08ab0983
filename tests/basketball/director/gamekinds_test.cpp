/*
 * Checks what the director reads about the game as a whole: clocks, periods, phases, calendar,
 * schedule, game modes and random draws. A test writes the live game state, settings, date or
 * schedule, then evaluates a numbered column of a numbered object kind and compares the value, its
 * kind, or the fact that there is none. That state is shared between tests, so the fixture copies
 * the game state and the shot-clock setting before a test and puts them back after it. Tests that
 * touch the game type, the date, the random generator or the schedule undo those changes
 * themselves at their end.
 */
#include "basketball/code/director/gamekinds.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/director/director.h"
#include "common/code/roster/packeddate.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/season.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "tests/support/league_teams.h"
#include "basketball/code/ai/drillchal.h"

#include <vector>

namespace {

// The clock kinds read the live game state; each test sets the few words it needs and puts
// them back.
class GameKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The struct is copied by value, so a test may change phases, timers or flags without
        // undoing them one by one. What lies outside the struct, such as the settings record, is
        // not covered by this copy.
        saved_ = *Game_GetState();
        savedShotClock_ = GameSettings_GetRecord()->shotClock;
    }
    void TearDown() override
    {
        *Game_GetState() = saved_;
        GameSettings_GetRecord()->shotClock = savedShotClock_;
        StandIn_Reset();
    }
    // Clears periodEnded because a set flag makes the clock kinds count the period before this
    // one. The shot clock and the timer flags are left as they were, so a test that depends on
    // them has to write them itself.
    static void Set(int32_t period, float clock, float length = 720.0f)
    {
        GAME_STATE* g = Game_GetState();
        g->period = period;
        g->periodEnded = 0;
        g->gameClock.time = clock;
        g->periodLength = length;
    }
    // Reads the kind's column; the result in out.
    static int32_t Read(uint32_t kind, uint32_t column, uint32_t argument, DIRECTOR_VALUE* out)
    {
        // Both the event and the object's payload are empty, so an answer can only come from the
        // kind, the column, the argument and the global state that the test prepared.
        const DIRECTOR_EVENT event{};
        DIRECTOR_VALUE object{};
        DirValue_SetKindInt(&object, kind, 0);
        return Director_EvalColumnVariable(&event, column, &object, argument, out);
    }
    // For columns that must answer: a missing value is reported with its kind and column, and the
    // test carries on. Where having no value is the expected result, call Read and check for 0
    // instead.
    static float Number(uint32_t kind, uint32_t column, uint32_t argument = 0)
    {
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Read(kind, column, argument, &out), 1) << "kind " << kind << " column " << column;
        return out.value.number;
    }
    GAME_STATE saved_{};
    int32_t savedShotClock_ = 1;
};

TEST_F(GameKinds, TheSplitClockCountsEachSplitByThePeriodItIsIn)
{
    // A split is the sum of its finished periods, each at full length, plus the time elapsed in
    // the running one. Second half in period 4 with 20 s left: 720 for period 3 plus 720 - 20 =
    // 700, so 1420.
    constexpr float L = 720.0f;
    // The cases in overtime still store 720 as the period length, so the elapsed time has to be
    // taken from 300 instead. With 200 s left in period 5 that gives 100; counting from 720 would
    // give 520, and the whole game would jump by 420 as overtime starts.
    constexpr int32_t O = 300;  // the overtime of a 12-minute period
    struct CASE {
        uint32_t split;
        int32_t period;
        float clock;
        int32_t value;  // -1: no value
        const char* what;
    } cases[] = {
        {10, 2, 100.0f, 0, "second half in period 2: not begun"},
        {10, 5, 100.0f, 2 * 720, "second half in the first overtime: whole"},
        {10, 4, 20.0f, 720 + 700, "second half during period 4"},
        {4, 3, 100.0f, 720, "period 1 from period 3: whole"},
        {4, 1, 700.5f, 19, "period 1 while in it, truncated"},
        {6, 2, 100.0f, 0, "period 3 from period 2: not begun"},
        {6, 3, 100.0f, 620, "period 3 while in it"},
        {7, 5, 10.0f, 720, "period 4 from overtime"},
        {9, 2, 120.0f, 720 + 600, "first half during period 2"},
        {9, 3, 700.0f, 1440, "first half after it"},
        {3, 2, 120.0f, 600, "current period"},
        {0, 3, 700.0f, 2 * 720 + 20, "whole game in regulation"},
        {11, 4, 1.0f, 0, "overtime before it"},
        {11, 5, 200.0f, O - 200, "overtime counts by its own length"},
        {11, 6, 300.0f, O, "second overtime at its start"},
        {0, 5, 300.0f, 4 * 720, "whole game at the start of overtime: no jump"},
        {3, 5, 250.0f, 50, "current overtime period"},
        {1, 2, 0.0f, -1, "split 1"},
        {2, 2, 0.0f, -1, "split 2"},
        {8, 2, 0.0f, -1, "split 8"},
        {12, 2, 0.0f, -1, "split 12"},
        {255, 2, 0.0f, -1, "the largest argument byte"},
    };
    for (const CASE& c : cases) {
        Set(c.period, c.clock, L);
        DIRECTOR_VALUE out{};
        const int32_t ok = Read(48, 0, c.split, &out);
        // A negative expectation turns into a return of 0. The kind is checked in both cases,
        // since the result is marked as an integer even when there is no value.
        EXPECT_EQ(ok, c.value >= 0 ? 1 : 0) << c.what;
        EXPECT_EQ(out.kind, DIRECTOR_KIND_INT) << c.what;
        if (ok) {
            EXPECT_EQ(out.value.number, static_cast<float>(c.value)) << c.what;
        }
    }
}

TEST_F(GameKinds, AnEndedPeriodCountsAsThePreviousOneRunOut)
{
    // The 400 s on the clock must be ignored here: period 2 counts as its full 720, period 3 as 0,
    // and the whole game as 2 * 720 = 1440. Taking the clock at face value would add 320 s of a
    // period that has not started.
    Set(3, 400.0f);
    Game_GetState()->periodEnded = 1;  // period 2 just ended; period 3 not begun
    EXPECT_EQ(Number(48, 0, 5), 720.0f);
    EXPECT_EQ(Number(48, 0, 6), 0.0f);
    EXPECT_EQ(Number(48, 0, 0), 1440.0f);
}

TEST_F(GameKinds, TheClockColumnsReadTheShotClockOnlyWhileItCounts)
{
    GAME_STATE* g = Game_GetState();
    Set(2, 10.0f);
    g->fullShotClock = 24.0f;
    g->shotClock.time = 14.0f;
    // Column 3 of kind 49 tells the shot clock's state: 2 when it exceeds the time left in the
    // period, 3 when it counts, 1 when the game is played without one.
    EXPECT_EQ(Number(49, 3), 2.0f) << "10 s left, 14 on the shot clock";
    g->gameClock.time = 30.0f;
    EXPECT_EQ(Number(49, 3), 3.0f);
    EXPECT_EQ(Number(47, 3), 14.0f);
    g->shotClock.time = 13.2f;
    EXPECT_EQ(Number(47, 3), 14.0f) << "raised to the next whole second";
    // The raw 13.2 would still fit under 13.5; it is the raised value of 14 that does not. The
    // number shown to the viewer therefore decides, not the exact time.
    g->gameClock.time = 13.5f;
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Read(47, 3, 0, &out), 0) << "a shot clock past the game clock is not shown";
    g->gameClock.time = 20.0f;
    // The full length of 24 s set above is still more than the 20 s left in the period, so the
    // state is 2 again.
    g->shotClock.time = 30.0f;  // idle: above its full length
    EXPECT_EQ(Number(49, 3), 2.0f) << "an idle shot clock counts as its full length";
    // Turning the rule off wins over the timer: 14 s would fit within the 20 s left, yet column 3
    // of kind 47 has no value and the state becomes 1.
    GameSettings_GetRecord()->shotClock = 0;
    g->shotClock.time = 14.0f;
    EXPECT_EQ(Read(47, 3, 0, &out), 0) << "no shot clock: no value";
    EXPECT_EQ(out.kind, DIRECTOR_KIND_INT);
    EXPECT_EQ(Number(49, 3), 1.0f);
}

TEST_F(GameKinds, PeriodLengthsPercentAndTimeLeft)
{
    GAME_STATE* g = Game_GetState();
    // With 180 s left of 720 the share is 180 / 720 = 25 percent. The time left in regulation adds
    // the one period still to come: 180 + 720 = 900.
    Set(3, 180.0f);
    EXPECT_EQ(Number(46, 0), 3.0f);
    EXPECT_EQ(Number(46, 1), 720.0f);
    EXPECT_EQ(Number(47, 0), 180.0f);
    EXPECT_EQ(Number(47, 1), 25.0f);
    EXPECT_EQ(Number(47, 2), 900.0f);
    Set(5, 60.0f, 300.0f);
    EXPECT_EQ(Number(46, 1), 180.0f) << "a 5-minute period has 3-minute overtimes";
    g->gameClock.flags = GAME_TIMER_VALID;
    EXPECT_EQ(Number(49, 4), 1.0f);
    // Either stop bit is enough to make the clock count as not running, even though the valid bit
    // stays set. A timer halted through its parent must read the same as one halted directly.
    for (int32_t bit : {GAME_TIMER_STOPPED, GAME_TIMER_STOPPED_BY_ANCESTOR}) {
        g->gameClock.flags = GAME_TIMER_VALID | bit;
        EXPECT_EQ(Number(49, 4), 0.0f) << bit;
    }
    // The share divides by the period length, so a length of zero has to give no value rather than
    // a division by zero.
    Set(1, 0.0f, 0.0f);
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Read(47, 1, 0, &out), 0) << "no period length: no share of it";
}

TEST_F(GameKinds, TheGameLeadsToItsNamespacesAndPlaceholdersHaveNoValue)
{
    // Each column of kind 59 listed here answers with an object of another kind, whose own columns
    // can then be read. Only the kind of the answer is compared.
    struct CASE {
        uint32_t column;
        uint32_t kind;
    } spaces[] = {{1, 51}, {2, 52}, {3, 50}, {7, 214}, {8, 49}, {9, 54}, {10, 55}, {11, 56}, {12, 53}, {16, 58}};
    for (const CASE& c : spaces) {
        DIRECTOR_VALUE out{};
        EXPECT_EQ(Read(59, c.column, 0, &out), 1) << c.column;
        EXPECT_EQ(out.kind, c.kind) << c.column;
    }
    EXPECT_EQ(Number(59, 13), 3.0f);
    Game_GetState()->phase = 7;
    Game_GetState()->previousPhase = 5;
    EXPECT_EQ(Number(59, 14), 7.0f);
    EXPECT_EQ(Number(59, 15), 5.0f);
    EXPECT_EQ(Number(57, 1), 5.0f);
    EXPECT_EQ(Number(57, 3), 2.0f);
    DIRECTOR_VALUE out{};
    // Further steps of the same sort, each read from an object with an empty payload: the kind
    // handed on must be right even when there is nothing behind it.
    struct CHAIN {
        uint32_t kind, column, to;
    } chain[] = {{23, 0, 19}, {23, 3, 22}, {19, 0, 238}, {19, 1, 16}, {19, 3, 18}, {58, 0, 57}};
    for (const CHAIN& c : chain) {
        EXPECT_EQ(Read(c.kind, c.column, 0, &out), 1);
        EXPECT_EQ(out.kind, c.to) << c.kind << "/" << c.column;
    }
    // These kinds answer no value in column 0 but still mark the result as an integer. Column 1 is
    // read as well, to show that a column past the end gives no value either.
    for (uint32_t kind : {217u, 219u, 220u, 221u, 222u, 238u, 239u, 240u, 241u, 242u}) {
        EXPECT_EQ(Read(kind, 0, 0, &out), 0) << kind;
        EXPECT_EQ(out.kind, DIRECTOR_KIND_INT) << kind;
        EXPECT_EQ(Read(kind, 1, 0, &out), 0) << kind << ": one column";
    }
}

TEST_F(GameKinds, SpecialDaysFollowTheCalendar)
{
    // Fixed dates, weekday rules and dates that move from year to year are mixed, with -1 for an
    // ordinary day. January 1, 2007 was a Monday, so that month's Mondays are 1, 8, 15 and 22: the
    // 15th is the third and has a code, the 22nd has none.
    struct CASE {
        int32_t year, month, day;  // month 0 to 11
        int32_t code;
        const char* what;
    } cases[] = {
        {2007, 3, 8, 5, "a moved spring holiday in 2007"},
        {2007, 3, 1, 9, "April 1"},
        {2008, 3, 8, -1, "April 8 of another year"},
        {2007, 0, 15, 13, "the third Monday of January 2007"},
        {2007, 0, 22, -1, "the fourth Monday"},
        {2007, 0, 1, 4, "January 1"},
        {2007, 1, 19, 14, "the third Monday of February"},
        {2007, 1, 14, 7, "February 14"},
        {2008, 2, 23, 5, "2008's March date"},
        {2007, 4, 28, 15, "the last Monday of May"},
        {2007, 4, 13, 10, "the second Sunday of May"},
        {2007, 5, 17, 11, "the third Sunday of June"},
        {2007, 10, 22, 1, "the fourth Thursday of November"},
        {2007, 11, 25, 2, "December 25"},
        {2007, 11, 31, 3, "December 31"},
        {2007, 9, 31, 16, "October 31"},
        {2007, 6, 4, -1, "a day of no note"},
    };
    for (const CASE& c : cases) {
        const PACKED_DATE d = Date_Make(c.year, static_cast<uint32_t>(c.month), c.day, 19, 30);
        // Stops the test on a zero date, so that a date that could not be built is not mistaken
        // for a day without a code.
        ASSERT_NE(d, 0u) << c.what;
        EXPECT_EQ(GameKinds_SpecialDay(d), c.code) << c.what;
    }
}

TEST_F(GameKinds, TheCalendarAnswersInLeagueGamesOnly)
{
    const int32_t type = GameSettings_GetRecord()->gameType;
    Season_SetCurrentDate(Date_Make(2007, 0, 1, 19, 30));
    GameSettings_GetRecord()->gameType = 0;
    DIRECTOR_VALUE out{};
    // The season month still answers in game type 0, with the value 0, while the minute and column
    // 8 have no value at all. A caller must tell these two outcomes apart.
    EXPECT_EQ(Read(54, 6, 0, &out), 1);
    EXPECT_EQ(out.value.number, 0.0f) << "game type 0: no season month";
    EXPECT_EQ(Read(54, 0, 0, &out), 0) << "game type 0: no minute";
    EXPECT_EQ(Read(54, 8, 0, &out), 0);
    GameSettings_GetRecord()->gameType = 1;
    EXPECT_EQ(Number(54, 0), 30.0f);
    EXPECT_EQ(Number(54, 1), 19.0f);
    EXPECT_EQ(Number(54, 2), 1.0f);
    EXPECT_EQ(Number(54, 3), 1.0f) << "a Monday";
    EXPECT_EQ(Number(54, 4), 0.0f);
    EXPECT_EQ(Number(54, 5), 2007.0f);
    // Season months count from October as 1, so November is 2, December 3 and January 4. The
    // season's year is the one it began in, which is why January 2007 reads 2006 in column 7.
    EXPECT_EQ(Number(54, 6), 4.0f) << "January is the season's fourth month";
    EXPECT_EQ(Number(54, 7), 2006.0f);
    EXPECT_EQ(Number(54, 8), 4.0f);
    // October 31 is in the first month of the season, and here the calendar year and the season's
    // year are the same.
    Season_SetCurrentDate(Date_Make(2006, 9, 31, 19, 30));
    EXPECT_EQ(Number(54, 6), 1.0f);
    EXPECT_EQ(Number(54, 7), 2006.0f);
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(Read(54, 2, 0, &out), 0) << "practice";
    EXPECT_EQ(Number(54, 6), 1.0f) << "the season month answers outside game type 0";
    GameSettings_GetRecord()->gameType = type;
    Season_SetCurrentDate(0);
}

TEST_F(GameKinds, GameWideValuesDrawAgainOnEveryRead)
{
    // The global generator is copied and put back around the two reads, so neither the seeding nor
    // the draws change the random sequence for the tests that follow.
    const RANDOM_GENERATOR saved = *Rand_GetGlobal();
    Rand_GlobalSeed(1);  // as the library start-up leaves it
    const float a = Number(2, 0), b = Number(2, 0);
    *Rand_GetGlobal() = saved;
    EXPECT_NE(a, b) << "two reads, two draws";
    for (float v : {a, b}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
    const float timer = GameTimer_Get(77);
    GameTimer_Set(77, 4);
    EXPECT_EQ(Number(2, 9), 4.0f) << "game timer 77";
    GameTimer_Set(77, static_cast<int32_t>(timer));
    EXPECT_EQ(Number(2, 1), 0.0f);
    DIRECTOR_VALUE out{};
    // Three neighbouring columns differ: 14 and 16 have no value, while 15 hands on an object of
    // kind 10.
    EXPECT_EQ(Read(2, 14, 0, &out), 0);
    EXPECT_EQ(Read(2, 15, 0, &out), 1);
    EXPECT_EQ(out.kind, 10u);
    EXPECT_EQ(Read(2, 16, 0, &out), 0) << "a value not kept yet";
    EXPECT_EQ(Number(53, 3), 1.0f);
}

// The schedule kinds over a week of games: the home team plays its third straight home game, the
// away team the third game of a road trip of four; days to the last game, the week of the season,
// the games played, the days since and to each team's games, and the density of a game the day
// after one. Outside the league's season types, and in the playoff types without a series, they
// have no value.
TEST_F(GameKinds, TheScheduleReadsHomeStandsRoadTripsAndTheDaysAroundTheGame)
{
    std::vector<SCHEDULE_GAME> storage(16);
    for (SCHEDULE_GAME& g : storage) Schedule_InitGame(&g);
    // The density counts the games of the game's own teams: they are the current game's, league
    // teams 0 and 1, whatever league places an earlier check left them.
    const uint16_t savedPlaces[2] = {Game_GetHomeTeam()->leagueIndex, Game_GetAwayTeam()->leagueIndex};
    TEAM_RECORD teams[4] = {};
    // A team's position in this list is its league number, which the schedule's home and away
    // fields refer to. The current game's two teams take places 0 and 1; the two blank records
    // only fill the league up to four.
    TEAM_RECORD* list[4] = {Game_GetHomeTeam(), Game_GetAwayTeam(), &teams[2], &teams[3]};
    LeagueTest_SetTeams(list, 4);
    Schedule_SetTemplate(0, storage.data(), static_cast<int32_t>(storage.size()));
    Schedule_LoadTemplate(3, 16);
    const auto day = [](int32_t d) { return Date_Make(2008, 10, d, 19, 0); };  // November 2008
    // One game a day from November 1. Team 0 plays at home on days 1, 3 and 5 and away on day 7;
    // team 1 is away on days 2, 4, 5 and 6 and at home on day 8.
    const int16_t games[8][2] = {{0, 2}, {3, 1}, {0, 3}, {2, 1}, {0, 1}, {3, 1}, {2, 0}, {1, 2}};  // {home, away}
    SCHEDULE_GAME* current = nullptr;
    SCHEDULE_GAME* last = nullptr;
    for (int32_t i = 0; i < 8; ++i) {
        SCHEDULE_GAME* g = Schedule_InsertGame(day(i + 1));
        ASSERT_NE(g, nullptr);
        g->home = games[i][0];
        g->away = games[i][1];
        // Index 4 is day 5, where team 0 hosts team 1. The last game is on day 8, hence 8 - 5 = 3
        // days to it.
        if (i == 4) current = g;
        last = g;
    }
    Schedule_SetCurrentGame(current);
    Season_SetCurrentDate(current->date);
    const int32_t type = GameSettings_GetRecord()->gameType;
    GameSettings_GetRecord()->gameType = 1;
    // Weeks count from zero, so 1 is the second. Team 1 last played on day 4 and plays again on
    // day 6, one day either way; team 0 has day 3 behind it and day 7 ahead, two days either way.
    // Team 1's games on days 2, 4 and 5 make three in four days.
    const struct {
        uint32_t column;
        float value;
        const char* what;
    } cases[] = {
        {0, 3.0f, "days to the last game"},         {1, 1.0f, "the season's second week"},
        {2, 3.0f, "the away team's third game"},    {3, 3.0f, "the home team's third game"},
        {4, 1.0f, "a day since the away team's"},   {5, 2.0f, "two since the home team's"},
        {6, 1.0f, "the away team plays tomorrow"},  {7, 2.0f, "the home team in two days"},
        {8, 3.0f, "third straight at home"},        {9, 3.0f, "and away next"},
        {10, 4.0f, "the home team's games"},        {11, 3.0f, "third game of the road trip"},
        {12, 4.0f, "of four"},                      {13, -1.0f, "the home team plays every other day"},
        {14, 5.0f, "the away team's third game in four days and another tomorrow"},
    };
    for (const auto& c : cases) EXPECT_EQ(Number(55, c.column), c.value) << c.what;
    // The last game, of league teams 1 and 2.
    TEAM_RECORD* lastList[4] = {&teams[0], Game_GetHomeTeam(), Game_GetAwayTeam(), &teams[3]};
    // Day 8 is team 1 at home to team 2, so the game's two team records move to places 1 and 2 to
    // match. Team 1 played on days 4, 5, 6 and 8, four games in five days; team 2 played on day 7.
    LeagueTest_SetTeams(lastList, 4);
    Schedule_SetCurrentGame(last);
    Season_SetCurrentDate(last->date);
    EXPECT_EQ(Number(55, 13), 6.0f) << "the home team's fourth game in five days";
    EXPECT_EQ(Number(55, 14), 2.0f) << "the away team played yesterday";
    LeagueTest_SetTeams(list, 4);
    Schedule_SetCurrentGame(current);
    DIRECTOR_VALUE out{};
    Season_SetCurrentDate(Date_Make(2031, 10, 5, 19, 0));
    EXPECT_EQ(Read(55, 1, 0, &out), 0) << "a date no season of the schedule reaches has no week";
    Season_SetCurrentDate(current->date);
    GameSettings_GetRecord()->gameType = 4;
    EXPECT_EQ(Read(55, 8, 0, &out), 0) << "practice";
    GameSettings_GetRecord()->gameType = 2;
    EXPECT_EQ(Read(55, 8, 0, &out), 0) << "the playoffs";
    // In game type 2 kind 56 answers and kind 55 does not; back in type 1 it is the other way
    // round. The days to the last game do not need a series, but column 1 does.
    EXPECT_EQ(Number(56, 0), 3.0f) << "days to the last game";
    EXPECT_EQ(Read(56, 1, 0, &out), 0) << "no series holds the home team";
    GameSettings_GetRecord()->gameType = 1;
    EXPECT_EQ(Read(56, 0, 0, &out), 0) << "no series outside the playoffs";
    // The fixture does not put back the game type, the date, the schedule or the teams' league
    // places, so they are restored here. Later tests would otherwise run with this small league
    // still in place.
    GameSettings_GetRecord()->gameType = type;
    Season_SetCurrentDate(0);
    Schedule_ResetModule();
    GameMode_Reset();
    Game_GetHomeTeam()->leagueIndex = savedPlaces[0];
    Game_GetAwayTeam()->leagueIndex = savedPlaces[1];
}

// The game mode, league stage and special-event kinds by the game type and sub-type, a statistic
// milestone's id and count, and the injury kind's found flag; columns whose words have no owner
// in the game yet have no value.
TEST_F(GameKinds, TheModeKindsFollowTheGameTypeAndTheMilestoneAndInjuryKindsTheirValue)
{
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    // The whole record is copied because the cases change both the type and the sub-type. It is
    // put back before the milestone and injury checks.
    const GAME_SETTINGS saved = *settings;
    const struct {
        int32_t type, subType;
        uint32_t kind, column;
        float value;  // -99: no value
    } cases[] = {
        {5, 0, 50, 3, 1.0f},  {1, 0, 50, 3, 0.0f},  {4, 0, 50, 5, 1.0f},  {0, 0, 50, 7, 1.0f},   {0, 0, 50, 6, 1.0f},
        {1, 0, 50, 2, -1.0f}, {7, 1, 50, 2, 2.0f},  {8, 4, 50, 2, 4.0f},  {7, 2, 50, 2, -99.0f}, {1, 0, 50, 1, 0.0f},
        {1, 0, 50, 4, -99.0f}, {1, 0, 214, 1, -1.0f}, {8, 1, 214, 1, 1.0f}, {8, 3, 214, 1, -99.0f}, {0, 0, 216, 0, -1.0f},
        {1, 0, 216, 0, 0.0f},  {1, 0, 216, 2, 0.0f},  {1, 0, 51, 0, -99.0f},
    };
    for (const auto& c : cases) {
        settings->gameType = c.type;
        settings->subType = c.subType;
        DIRECTOR_VALUE out{};
        const int32_t got = Read(c.kind, c.column, 0, &out);
        // A missing value is turned into -99 so that one comparison covers both outcomes. It
        // cannot be -1, which is a real answer in several of the cases.
        EXPECT_EQ(got ? out.value.number : -99.0f, c.value) << "type " << c.type << "." << c.subType << " kind " << c.kind << " column " << c.column;
    }
    *settings = saved;
    GAME_EVENT milestone{};
    // The id sits in the upper 16 bits and the count in the lower 16, here 0xFFFD0007. Reading the
    // id has to extend its sign, or -3 would come out as 65533. The shift is done on an unsigned
    // value because shifting a negative number left was undefined before C++20.
    milestone.value = static_cast<int32_t>((static_cast<uint32_t>(-3) << 16) | 7u);
    DIRECTOR_VALUE object{};
    DIRECTOR_VALUE out{};
    const DIRECTOR_EVENT event{};
    DirValue_SetKindRef(&object, 33, &milestone);
    ASSERT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 1);
    EXPECT_EQ(out.value.number, -3.0f) << "a signed id";
    ASSERT_EQ(Director_EvalColumnVariable(&event, 1, &object, 0, &out), 1);
    EXPECT_EQ(out.value.number, 7.0f);
    DirValue_SetKindRef(&object, 33, nullptr);
    EXPECT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 0) << "no milestone";
    DirValue_SetKindRef(&object, 61, &milestone);
    ASSERT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 1);
    EXPECT_EQ(out.value.number, 1.0f) << "an injury found in the log";
    // Unlike a missing milestone, a missing injury still answers: column 0 is a found flag and
    // reads 0.
    DirValue_SetKindRef(&object, 61, nullptr);
    ASSERT_EQ(Director_EvalColumnVariable(&event, 0, &object, 0, &out), 1);
    EXPECT_EQ(out.value.number, 0.0f);
    ASSERT_EQ(Director_EvalColumnVariable(&event, 1, &object, 0, &out), 1);
    EXPECT_EQ(out.value.number, 0.0f) << "no injury pending";
    DrillChal_SetActive(1);
    EXPECT_EQ(Number(52, 0), 1.0f);
    EXPECT_EQ(Read(52, 1, 0, &out), 0) << "the challenge's outcome has no owner yet";
    DrillChal_Reset();  // the session outlives the check
}

}  // namespace
