/*
 * Checks that running the season up to a date settles a scheduled game once into the schedule, the
 * box-score history and the stat splits, and that the run stops at a game of the user's team. The
 * fixture loads a two-game schedule as a template; a test sets the current date and then simulates
 * to an end date. Expected values come from the simulator's context, which still holds the last
 * game played.
 */
#include "hpl/code/gamemodes/simseason.h"

#include <gtest/gtest.h>

#include <cmath>

#include "hpl/code/gamemodes/sim.h"
#include "basketball/code/statstore.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/schedule.h"
#include "core/random.h"
#include "hpl/code/gamemodes/season.h"
#include "tests/support/sim_league.h"

namespace {

// Two days of the league's season schedule, one game a day between its two teams.
class SeasonDay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(league.Load());
        for (int32_t d = 0; d < 2; ++d) {
            // The games fall at 19:00 on days 10 and 11. The second swaps the sides, so a team is
            // home once and away once.
            games[d] = league.Game(Date_Make(2009, 0, 10 + d, 19, 0));
            if (d == 1) std::swap(games[d].home, games[d].away);
        }
        Schedule_SetTemplate(0, games, 2);
        Schedule_LoadTemplate(0, 2);
        Rand_GlobalSeed(21);
    }
    void TearDown() override
    {
        // The scheduled games name the league's teams, so the schedule is reset before the teams
        // go.
        Schedule_ResetModule();
        league.Unload();
    }
    SIM_LEAGUE league;
    SCHEDULE_GAME games[2] = {};
};

TEST_F(SeasonDay, ADaysGamesAreSettledIntoTheHistoryAndTheSeasonLines)
{
    const PACKED_DATE day = Date_Make(2009, 0, 10, 0, 0);
    const PACKED_DATE evening = Date_Make(2009, 0, 10, 23, 0);
    ASSERT_EQ(Schedule_CountGamesOnDay(day), 1);
    Season_SetCurrentDate(day);
    // The end date counts to the hour: 23:00 takes in the 19:00 game and stops short of the next
    // day's.
    EXPECT_EQ(Season_SimulateToDateNoAsk(evening, nullptr, 1), 1);
    const SCHEDULE_GAME* played = Schedule_GetGameOnDay(day, 0);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->flags & 1u, 1u) << "settled";
    EXPECT_EQ(Schedule_GetGameOnDay(Date_Make(2009, 0, 11, 0, 0), 0)->flags & 1u, 0u) << "tomorrow's game waits";
    // The second run succeeds with nothing to play, so the context read below is still that of the
    // first.
    EXPECT_EQ(Season_SimulateToDateNoAsk(evening, nullptr, 1), 1);
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 1) << "a settled game is settled once";

    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(played->date);
    ASSERT_NE(box, nullptr);
    const SIM_CONTEXT* c = Sim_GetContext();
    int32_t homePoints = 0;
    for (int32_t j = 0; j < c->team[0].entry_count; ++j) {
        const SIM_PLAYER& e = c->team[0].entries[j];
        PLAYER_RECORD* p = e.player;
        EXPECT_EQ(BoxScoreLine_GetPlayer(&box->home[j]), p);
        // After a single game the last-1, last-5, season and career splits must all equal that
        // game's figures. The box score keeps the order of the entries, so j is the same player in
        // both.
        EXPECT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_LAST_1), static_cast<float>(e.points)) << j;
        EXPECT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_LAST_5), static_cast<float>(e.points)) << j;
        EXPECT_EQ(StatStore_GetPlayerStat(p, 48, SPLIT_LAST_1), std::round(e.minutes)) << j;
        EXPECT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_SEASON), static_cast<float>(e.points)) << j << ": the season line";
        EXPECT_EQ(StatStore_GetPlayerStat(p, 16, SPLIT_CAREER), static_cast<float>(e.assists)) << j;
        homePoints += e.points;
    }
    EXPECT_EQ(homePoints, Roster_SumFirstFive(played));
    const TEAM_RECORD* home = league.Team(0);
    EXPECT_EQ(StatStore_GetTeamStat(home, 29, SPLIT_SEASON), static_cast<float>(homePoints));
    EXPECT_EQ(StatStore_GetTeamStat(home, 46, SPLIT_SEASON), 1.0f);
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(home, 95, SPLIT_SEASON), homePoints > Roster_SumSecondFive(played) ? 1.0f : 0.0f);
}

TEST_F(SeasonDay, AUserTeamsGameIsLeftForTheUser)
{
    // The user is asked about it; with nothing to answer the question the loop stops at the game.
    GameMode_SetUserTeam(league.Team(1), 1);
    const PACKED_DATE day = Date_Make(2009, 0, 10, 0, 0);
    Season_SetCurrentDate(day);
    // The span covers both days, so a count of 0 also shows that the run did not pass over the
    // user's game and play the next one.
    EXPECT_EQ(Season_SimulateToDate(Date_Make(2009, 0, 12, 0, 0), nullptr, 1), 0);
    EXPECT_EQ(Schedule_GetGameOnDay(day, 0)->flags & 1u, 0u);
    EXPECT_EQ(GameMode_GetSeasonBlock()->count, 0);
}

}  // namespace
