/*
 * Checks the playoff seeding and the points-based expected wins on small leagues whose teams live
 * in the fixture. League() writes each team's group and a ten-game record into it, and the
 * statistics are then worked out from the league just set up. That league is shared state, so it
 * is reset after each test.
 */
#include "hpl/code/menus/teamstats.h"

#include <gtest/gtest.h>

#include <vector>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/league_teams.h"

namespace {

class TeamStatsTest : public ::testing::Test {
protected:
    void TearDown() override { GameMode_Reset(); }
    // League teams of the groups and records given, in league order.
    void League(const std::vector<std::pair<int32_t, int32_t>>& groupsAndWins)
    {
        // Sixteen is the limit for a case, here and in the fixture's own array.
        TEAM_RECORD* slots[16];
        const int32_t n = static_cast<int32_t>(groupsAndWins.size());
        for (int32_t i = 0; i < n; ++i) slots[i] = &teams[i];
        LeagueTest_SetTeams(slots, n, LEAGUE_MODE_FRANCHISE);
        for (int32_t i = 0; i < n; ++i) {
            GameMode_SetTeamGroup(&teams[i], groupsAndWins[i].first);
            // Counters 0 and 1 are wins and losses of ten games: 7 wins go in as 7-3.
            teams[i].seasonCounters[0] = static_cast<uint16_t>(groupsAndWins[i].second);
            teams[i].seasonCounters[1] = static_cast<uint16_t>(10 - groupsAndWins[i].second);
        }
    }
    TEAM_RECORD teams[16] = {};
};

TEST_F(TeamStatsTest, ThePlayoffWatchSeedsTheThreeDivisionLeadersFirst)
{
    // In the first case teams 0, 3 and 4 lead their divisions and team 1 is the best of the rest.
    // Sorted by wins (10, 9, 7, 6) these four take seeds 1 to 4, so team 2 comes fifth in spite of
    // its 8 wins.
    const struct {
        std::vector<std::pair<int32_t, int32_t>> league;  // group, wins of 10
        std::vector<int32_t> order;                       // teams by seed
        std::vector<int32_t> seeds;
    } cases[] = {
        // The three best of one division: the other leaders still get 3 and 4.
        {{{0, 10}, {0, 9}, {0, 8}, {1, 7}, {2, 6}, {1, 5}, {2, 4}}, {0, 1, 3, 4, 2, 5, 6}, {1, 2, 3, 4, 5, 6, 7}},
        // Leaders first; the best other team fourth.
        {{{0, 10}, {1, 9}, {2, 8}, {0, 7}, {1, 3}}, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}},
        // The runner-up of the leader's division behind the second leader takes the extra seed.
        {{{0, 10}, {1, 9}, {0, 8}, {2, 7}}, {0, 1, 2, 3}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        League(c.league);
        TeamStats_BuildPlayoffWatch(nullptr);
        ASSERT_EQ(TeamStats_GetPlayoffWatchCount(1), static_cast<int32_t>(c.order.size()));
        // Groups 0 to 2 all count under index 1, so the other side stays empty.
        EXPECT_EQ(TeamStats_GetPlayoffWatchCount(0), 0);
        for (size_t r = 0; r < c.order.size(); ++r) {
            const PLAYOFF_WATCH_ENTRY* e = TeamStats_GetPlayoffWatchEntry(1, static_cast<int32_t>(r));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->team, &teams[c.order[r]]) << "row " << r;
            EXPECT_EQ(e->seed, c.seeds[r]) << "row " << r;
            // Every team has played ten games, so games behind is the plain difference in wins:
            // 7-3 behind 10-0 is (3 + 3) / 2 = 3. Team 0 must be the best of its case for this.
            EXPECT_FLOAT_EQ(e->gamesBehind, static_cast<float>(c.league[0].second - c.league[c.order[r]].second)) << "row " << r;
        }
        EXPECT_EQ(TeamStats_GetPlayoffWatchEntry(1, static_cast<int32_t>(c.order.size())), nullptr);
    }
}

TEST_F(TeamStatsTest, ExpectedWinsNeedPointsBothWays)
{
    League({{0, 6}});
    const struct {
        int32_t pointsFor, pointsAgainst;
        float expected;
    } cases[] = {
        {1000, 1000, 5.0f},  // even points: half the games
        {1000, 0, 0.0f},
        {0, 1000, 0.0f},     // no points of its own
    };
    for (const auto& c : cases) {
        // Counters 2 and 3 are points scored and allowed. The 6-4 record only supplies the ten
        // games, so even points give 5 and not 6.
        teams[0].seasonCounters[2] = static_cast<uint16_t>(c.pointsFor);
        teams[0].seasonCounters[3] = static_cast<uint16_t>(c.pointsAgainst);
        EXPECT_FLOAT_EQ(TeamStats_GetExpectedWins(&teams[0], SPLIT_SEASON), c.expected) << c.pointsFor << "-" << c.pointsAgainst;
    }
    teams[0].seasonCounters[2] = 1100;
    teams[0].seasonCounters[3] = 1000;
    const float more = TeamStats_GetExpectedWins(&teams[0], SPLIT_SEASON);
    EXPECT_GT(more, 5.0f);
    EXPECT_LT(more, 10.0f);
}

}  // namespace
