/*
 * Checks the game simulator on a test league: whole games from fixed seeds, periods ended by hand,
 * and the lineup, timeout and random-draw calls. A simulation leaves its result in two places, the
 * schedule game passed in and a shared context reached through Sim_GetContext. That context holds
 * the latest game, so a test reads it before starting another. The quarter length is written to
 * the settings record before a game is set up, which is when it takes effect. Side 0 is the home
 * side and side 1 the away side.
 */
#include "hpl/code/gamemodes/sim.h"
#include "common/code/gamemodes/gamesettings.h"

#include <gtest/gtest.h>

#include "common/code/menus/messagebar.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

#include <cmath>
#include <vector>

#include "hpl/code/gamemodes/simseason.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/schedule.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/sim_league.h"

namespace {

class Sim : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(league.Load()); }
    void TearDown() override { league.Unload(); }

    // A side's rounded minutes, as the settling leaves them.
    static int32_t Minutes(const SIM_TEAM& t)
    {
        int32_t sum = 0;
        // Rounds entry by entry before adding, so the whole numbers themselves must add up to the
        // game's length.
        for (int32_t i = 0; i < t.entry_count; ++i) sum += static_cast<int32_t>(std::lround(t.entries[i].minutes));
        return sum;
    }
    static float GameMinutes(const SIM_CONTEXT* c)
    {
        // An overtime is as long as a period but at most 5 minutes: 12-minute periods and one
        // overtime give 48 + 5 = 53, 3-minute periods and one overtime give 12 + 3 = 15.
        const float overtime = c->periodLength < 5.0f ? c->periodLength : 5.0f;
        return 4.0f * c->periodLength + static_cast<float>(c->overtimes) * overtime;
    }
    // Every box-score counter of every entry, in order.
    static std::vector<int32_t> BoxScore(const SIM_CONTEXT* c)
    {
        // One flat list, home entries first, lets two games be compared with a single ==. The cast
        // cuts minutes to whole numbers.
        std::vector<int32_t> v;
        for (const SIM_TEAM& t : c->team) {
            for (int32_t i = 0; i < t.entry_count; ++i) {
                const SIM_PLAYER& e = t.entries[i];
                for (int32_t x : {int32_t(e.points), int32_t(e.insideMade), int32_t(e.insideAttempted), int32_t(e.midMade), int32_t(e.midAttempted),
                                  int32_t(e.threeMade), int32_t(e.threeAttempted), int32_t(e.freeThrowsMade), int32_t(e.freeThrowsAttempted),
                                  int32_t(e.offensiveRebounds), int32_t(e.defensiveRebounds), int32_t(e.steals), int32_t(e.blocks),
                                  int32_t(e.fouls), int32_t(e.assists), int32_t(e.turnovers), int32_t(e.plusMinus),
                                  static_cast<int32_t>(e.minutes)})
                    v.push_back(x);
            }
        }
        return v;
    }

    SIM_LEAGUE league;
};

TEST_F(Sim, AGamesPointsAgreeAndItsMinutesFillFiveTimesItsLength)
{
    for (uint32_t seed : {1u, 2u, 3u, 17u, 99u, 1234u}) {
        Rand_GlobalSeed(seed);
        SCHEDULE_GAME game = league.Game();
        ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1) << seed;
        const SIM_CONTEXT* c = Sim_GetContext();
        ASSERT_EQ(c->done, 1);
        const int32_t home = Sim_SumEntries(&c->team[0], SIM_SUM_POINTS);
        const int32_t away = Sim_SumEntries(&c->team[1], SIM_SUM_POINTS);
        // The schedule game keeps points by period and the context keeps them by player, so equal
        // sums show that settling lost none.
        EXPECT_EQ(Roster_SumFirstFive(&game), home) << "seed " << seed << ": the period scores add up";
        EXPECT_EQ(Roster_SumSecondFive(&game), away) << seed;
        EXPECT_NE(home, away) << seed << ": no game ends tied";
        EXPECT_GT(home, 50) << seed;
        EXPECT_EQ((game.flags & 1u), 1u) << "played";
        EXPECT_EQ((game.flags & 2u) != 0, c->overtimes > 0);
        // Five players a side are on the court at a time, so a 53-minute game has 5 * 53 = 265
        // player minutes for a side.
        const int32_t length = static_cast<int32_t>(5.0f * GameMinutes(c));
        EXPECT_EQ(Minutes(c->team[0]), length) << seed;
        EXPECT_EQ(Minutes(c->team[1]), length) << seed;
        const int32_t fgm = Sim_SumEntries(&c->team[0], SIM_SUM_FIELD_GOALS_MADE);
        const int32_t threes = Sim_SumEntries(&c->team[0], SIM_SUM_THREES_MADE);
        const int32_t ftm = Sim_SumEntries(&c->team[0], SIM_SUM_FREE_THROWS_MADE);
        // Field goals made include the threes, so a three adds just its extra point: 30 field
        // goals, 8 of them threes, and 15 free throws make 60 + 8 + 15 = 83.
        EXPECT_EQ(2 * fgm + threes + ftm, home) << "points are their baskets";
    }
}

TEST_F(Sim, ATieAfterRegulationPlaysOvertimeOfAtMostFiveMinutes)
{
    const struct {
        int32_t quarter;
        float overtime;
    } cases[] = {{12, 5.0f}, {3, 3.0f}, {5, 5.0f}};
    for (const auto& k : cases) {
        // Written before the set-up below, which takes the period length from it.
        GameSettings_GetRecord()->simQuarterLength = k.quarter;
        SCHEDULE_GAME game = league.Game();
        ASSERT_EQ(Sim_SetUpInteractive(&game, nullptr), 1);
        SIM_CONTEXT* c = Sim_GetContext();
        // Periods count from 0, so 3 is the fourth. Equal points put on one player a side make the
        // tie without playing a minute.
        c->period = 3;
        c->team[0].entries[0].points = 40;
        c->team[1].entries[0].points = 40;
        Sim_EndPeriod(c);
        EXPECT_EQ(c->done, 0) << k.quarter;
        EXPECT_EQ(c->overtimes, 1);
        EXPECT_FLOAT_EQ(c->clock, k.overtime);
        EXPECT_EQ(c->team[0].teamFouls, 0);
        c->team[1].entries[0].points = 42;
        Sim_EndPeriod(c);
        EXPECT_EQ(c->done, 1) << "the overtime was not tied";
        EXPECT_EQ(Schedule_GetHomePeriodPoints(&game, 4), 0) << "every overtime shares slot 4";
        // A period's score is what the side has added since the last period ended: 42 - 40 = 2.
        EXPECT_EQ(Schedule_GetAwayPeriodPoints(&game, 4), 2);
    }
}

TEST_F(Sim, ADefenceOfFiveNeverFouls)
{
    // Leaves the away side exactly five players, so nobody could replace one who fouled out.
    league.SetTeamSize(1, 5);
    for (uint32_t seed : {4u, 5u, 6u}) {
        Rand_GlobalSeed(seed);
        SCHEDULE_GAME game = league.Game();
        ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
        const SIM_CONTEXT* c = Sim_GetContext();
        EXPECT_EQ(c->team[1].eligible_count, 5);
        EXPECT_EQ(Sim_SumEntries(&c->team[1], SIM_SUM_FOULS), 0) << seed << ": no foul of any kind";
        for (int32_t i = 0; i < c->logIndex; ++i) {
            const SIM_LOG_ENTRY& e = c->log[i];
            // The log holds the possessions of both sides; this side's fouls could show up just
            // where it defends.
            if (e.defence != c->team[1].team) continue;
            EXPECT_NE(e.outcome, SIM_OUTCOME_FOUL) << i;
            if (e.outcome == SIM_OUTCOME_SHOT && e.shotKind != SIM_SHOT_FREE_THROW) {
                EXPECT_NE(e.shotResult, SIM_RESULT_MADE_FOULED) << i;
                EXPECT_NE(e.shotResult, SIM_RESULT_FOULED_MISSED) << i;
            }
        }
        EXPECT_EQ(Sim_SumEntries(&c->team[0], SIM_SUM_FREE_THROWS_ATTEMPTED), 0);
    }
}

TEST_F(Sim, EnergyStaysBetweenItsFloorAndFullWhileStepping)
{
    Rand_GlobalSeed(8);
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SetUpInteractive(&game, nullptr), 1);
    const SIM_CONTEXT* c = Sim_GetContext();
    float lowest = 1.0f;
    int32_t steps = 0;
    // The step limit turns a game that never ends into a failed check of done instead of a hang.
    // Energy is read after every step, so its bounds must hold during the game and not merely at
    // its end.
    while (Sim_Step(nullptr) && steps < 10000) {
        ++steps;
        for (const SIM_TEAM& t : c->team) {
            for (int32_t i = 0; i < t.entry_count; ++i) {
                ASSERT_GE(t.entries[i].energy, 0.35f);
                ASSERT_LE(t.entries[i].energy, 1.0f);
                lowest = std::fmin(lowest, t.entries[i].energy);
            }
        }
    }
    EXPECT_EQ(c->done, 1);
    // Without this, energy that never moved from 1 would pass the bounds above.
    EXPECT_LT(lowest, 0.9f) << "playing tires";
}

TEST_F(Sim, UntilWinRecordsOnlyTheSidesWin)
{
    Rand_GlobalSeed(11);
    SCHEDULE_GAME game = league.Game();
    EXPECT_EQ(Sim_SimulateUntilWin(&game, 1, 0, nullptr), 1);
    EXPECT_GT(Roster_SumSecondFive(&game), Roster_SumFirstFive(&game));
    // Counter 0 holds wins and counter 1 losses. However many tries were needed, the losing ones
    // leave no trace: the away side stands at 1 and 0, the home side has one loss.
    EXPECT_EQ(league.Team(1)->seasonCounters[0], 1) << "one win recorded";
    EXPECT_EQ(league.Team(1)->seasonCounters[1], 0);
    EXPECT_EQ(league.Team(0)->seasonCounters[1], 1);

    // A side that cannot win is given its 20th try, recorded, and 0 comes back.
    league.Weaken(1);
    game = league.Game();
    const int32_t result = Sim_SimulateUntilWin(&game, 1, 1, nullptr);
    const SIM_CONTEXT* c = Sim_GetContext();
    EXPECT_EQ(c->done, 1);
    // Both endings are accepted: 0 must come with the tries used up, and another result must come
    // with a win.
    if (result == 0)
        EXPECT_EQ(c->tries, SIM_UNTIL_CAP_TRIES);
    else
        EXPECT_GT(Roster_SumSecondFive(&game), Roster_SumFirstFive(&game));
    // Whichever way it ended, one game was added: 1 from the first part plus 1 makes 2 wins and
    // losses together.
    EXPECT_EQ(league.Team(1)->seasonCounters[0] + league.Team(1)->seasonCounters[1], 2) << "one more game recorded";
}

TEST_F(Sim, OneSeedTwiceGivesTheSameBoxScore)
{
    std::vector<int32_t> first, second;
    for (std::vector<int32_t>* out : {&first, &second}) {
        // A fresh league each time: the first game's injuries stay with its players.
        league.Unload();
        ASSERT_TRUE(league.Load());
        // Seeded after the load, so nothing the load does can shift the numbers the game draws.
        Rand_GlobalSeed(77);
        SCHEDULE_GAME game = league.Game();
        ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
        *out = BoxScore(Sim_GetContext());
    }
    EXPECT_EQ(first, second);
    Rand_GlobalSeed(78);
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
    EXPECT_NE(BoxScore(Sim_GetContext()), first) << "another seed, another game";
}

TEST_F(Sim, BadInputStillEndsInAGame)
{
    // A quarter length of 0 plays one-minute periods.
    GameSettings_GetRecord()->simQuarterLength = 0;
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
    EXPECT_EQ(Sim_GetContext()->done, 1);
    EXPECT_FLOAT_EQ(Sim_GetContext()->periodLength, 1.0f);
    // Put back because the games below use the same settings record.
    GameSettings_GetRecord()->simQuarterLength = 12;

    // Ratings past their range and injury types outside the tables.
    league.Scramble();
    game = league.Game();
    ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
    EXPECT_EQ(Sim_GetContext()->done, 1);
    EXPECT_EQ(Sim_GetContext()->team[0].entry_count, 10) << "two players whose injury is unknown sit out";

    // No game, and a side that cannot field five.
    EXPECT_EQ(Sim_SimulateScheduledGame(nullptr, nullptr), 0);
    league.SetTeamSize(1, 4);
    game = league.Game();
    EXPECT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 0);
    // A refused game keeps its played bit clear, so it can still be simulated later.
    EXPECT_EQ(game.flags & 1u, 0u) << "nothing settled";
}

TEST_F(Sim, AFullLogKeepsTheNewestEntries)
{
    // Hour-long quarters bring more events than the log can hold.
    GameSettings_GetRecord()->simQuarterLength = 60;
    Rand_GlobalSeed(3);
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SimulateScheduledGame(&game, nullptr), 1);
    const SIM_CONTEXT* c = Sim_GetContext();
    EXPECT_EQ(c->logFull, 1);
    // In a full log the index rests on the last place and the newest entry lies just before it, at
    // SIM_LOG_ENTRIES - 2. The entry before that is no period end, so the end of the game is
    // logged once.
    EXPECT_EQ(c->logIndex, SIM_LOG_ENTRIES - 1);
    EXPECT_EQ(c->log[c->logIndex - 1].outcome, SIM_OUTCOME_PERIOD_END) << "the game's last event is its end";
    EXPECT_FLOAT_EQ(c->log[c->logIndex - 1].clock, 0.0f);
    EXPECT_NE(c->log[c->logIndex - 2].outcome, SIM_OUTCOME_PERIOD_END);
}

TEST_F(Sim, LineupsAndMatchupsTakeOnlyTheirOwnPlayers)
{
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SetUpInteractive(&game, nullptr), 1);
    PLAYER_RECORD* five[5];
    // Takes the five in reverse, so five[0] is the player at spot 4: a new order of the same
    // players, which the matchups accept.
    for (int32_t k = 0; k < 5; ++k) five[k] = Sim_GetOnCourtPlayer(0, 4 - k);
    EXPECT_EQ(Sim_SetMatchups(0, five), 1);
    EXPECT_EQ(Sim_GetContext()->team[0].matchup[0]->player, five[0]);
    // Ranks start at 0, so this is the sixth player, who is not on the court yet.
    PLAYER_RECORD* bench = Sim_GetPlayerByRank(0, 5);
    PLAYER_RECORD* withBench[5] = {bench, five[1], five[2], five[3], five[4]};
    EXPECT_EQ(Sim_SetMatchups(0, withBench), 0) << "not on the court";
    EXPECT_EQ(Sim_GetContext()->team[0].matchup[0]->player, five[0]) << "unchanged";
    // A lineup may bring in a bench player of its own side, where matchups may not. From here on
    // he holds spot 0 and five[0] is off the court.
    EXPECT_EQ(Sim_SetLineup(0, withBench), 1);
    EXPECT_EQ(Sim_GetOnCourtPlayer(0, 0), bench);
    PLAYER_RECORD* twice[5] = {bench, bench, five[2], five[3], five[4]};
    EXPECT_EQ(Sim_SetLineup(0, twice), 0);
    // Here the first name is a player of the other side, which is refused just as a duplicate is.
    PLAYER_RECORD* stranger[5] = {Sim_GetOnCourtPlayer(1, 0), five[1], five[2], five[3], five[4]};
    EXPECT_EQ(Sim_SetLineup(0, stranger), 0);
}

TEST_F(Sim, DrawsAndTimeoutsWithNothingToGo)
{
    const int32_t zeros[4] = {0, 0, 0, 0};
    // With no weight at all the pick falls back to index 0. Weights of 0, 0 and 5 leave index 2 as
    // the one choice, and a count of 0 gives 0 without needing an array.
    EXPECT_EQ(Sim_WeightedPick(4, zeros), 0);
    const int32_t last[3] = {0, 0, 5};
    EXPECT_EQ(Sim_WeightedPick(3, last), 2);
    EXPECT_EQ(Sim_WeightedPick(0, nullptr), 0);
    for (int32_t i = 0; i < 100; ++i) {
        const int32_t v = Sim_RandomRange(3, 7);
        // Both ends, 3 and 7, belong to the range.
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
    }
    SCHEDULE_GAME game = league.Game();
    ASSERT_EQ(Sim_SetUpInteractive(&game, nullptr), 1);
    SIM_CONTEXT* c = Sim_GetContext();
    c->team[0].timeoutsLeft = 0;
    EXPECT_EQ(Sim_NeedsRest(c, &c->team[0]), 0) << "no timeouts left";
    // The notice takes its text from the pool, so the pool is set up before a timeout can be
    // refused.
    TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
    MessageBar_Init();
    EXPECT_EQ(Sim_CallTimeout(nullptr, 0, 1), 0);
    EXPECT_NE(MessageBar_GetFirstQueued(), nullptr) << "the screen shows the refusal";
    MessageBar_Init();  // drops the notice's text before the pool goes
    TextPool_Shutdown();
    c->team[1].timeoutsLeft = 1;
    c->period = 3;
    c->clock = 1.0f;
    // Period 3 is the fourth. The last argument tells a user's request, 1, from the simulator's
    // own, 0: the latter may not spend the last timeout here, while the user's call takes the
    // count from 1 to 0.
    EXPECT_EQ(Sim_TimeoutAllowed(c, &c->team[1], 0), 0) << "the last one is kept in the fourth";
    EXPECT_EQ(Sim_CallTimeout(nullptr, 1, 1), 1) << "unless the user asks";
    EXPECT_EQ(c->team[1].timeoutsLeft, 0);
}

}  // namespace
