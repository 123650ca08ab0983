/*
 * Checks who may appear among the league leaders and how they are sorted. A statistic maps to a
 * category, the category and season length give a least number of games and a least count, and a
 * player's season line is held against both. The outcome feeds the comparison that orders the
 * rows. The first test needs no roster; the others write season lines for two players of a
 * one-team league.
 */
#include "hpl/code/menus/leaders.h"

#include <gtest/gtest.h>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "tests/hpl/menus/one_team_league.h"

namespace {

TEST(LeaderMinimums, AnEightyTwoGameSeasonOfFullLengthGamesNeedsTheLeaguesCounts)
{
    const struct {
        // Statistic and category go in; games, count and baseStat are the expected minimum,
        // baseStat being the statistic the count is taken from.
        int32_t category, stat, games, count, baseStat;
    } cases[] = {
        {0, 29, 70, 125, 1},   {9, 86, 70, 125, 1},   {1, 96, 70, 300, 3},   {11, 106, 70, 300, 3},
        {12, 109, 70, 300, 3}, {2, 97, 70, 55, 7},    {3, 91, 70, 800, 91},  {4, 83, 70, 800, 83},
        {5, 81, 70, 1400, 81}, {6, 82, 70, 400, 82},  {7, 89, 70, 2001, 89}, {8, 87, 70, 100, 87},
        {10, 103, 49, 1230, 48}, {13, 111, 49, 1230, 48}, {16, 76, 49, 1230, 48},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Leaders_GetCategory(c.stat), c.category) << c.stat;
        // A statistic and the one 117 above it share a category: 29 and 146 both give category 0.
        EXPECT_EQ(Leaders_GetCategory(c.stat + 117), c.category) << "an alias of " << c.stat;
        const LEADER_MINIMUM m = Leaders_GetMinimum(c.category, c.stat, 82, 1.0f);
        EXPECT_EQ(m.games, c.games) << "category " << c.category;
        EXPECT_EQ(m.count, c.count) << "category " << c.category;
        EXPECT_EQ(m.baseStat, c.baseStat) << "category " << c.category;
    }
}

// A league team of 82 games of 48 minutes and one of its players with the season line given.
class LeadersTest : public OneTeamLeagueTest {
protected:
    void SetUp() override
    {
        OneTeamLeagueTest::SetUp();
        ASSERT_NE(team, nullptr);
        player = team->players[0];
        other = team->players[1];
        ASSERT_EQ(player->team, team);
    }
    // Clears the player before writing, so nothing carries over from the previous case. Field 0
    // takes the games; a negative field leaves the line with games only.
    void Line(PLAYER_RECORD* p, int32_t games, int32_t field, int32_t value)
    {
        SeasonStats_ClearPlayer(p);
        ASSERT_EQ(SeasonStats_SetField(p, team, 0, games), 1);
        if (field >= 0) {
            ASSERT_EQ(SeasonStats_SetField(p, team, field, value), 1);
        }
    }
    PLAYER_RECORD* player = nullptr;
    PLAYER_RECORD* other = nullptr;
};

TEST_F(LeadersTest, APlayerQualifiesByHisGamesOrCountsAsHisCategorySays)
{
    const struct {
        int32_t stat, games, field, value, qualifies;
    } cases[] = {
        {97, 10, 5, 55, 1},     // three-point fraction: 55 threes made, whatever the games
        {97, 82, 5, 54, 0},     // one three short
        {91, 70, 10, 100, 1},   // rebounds per game: the least games
        {91, 69, 10, 100, 0},   // one game short and no count near the least
        {103, 49, 2, 1230, 1},  // minutes and 0.6 of the team's games
        {103, 48, 2, 3000, 0},  // enough minutes, too few games
        {29, 82, 7, 124, 0},    // points: the free-throw count decides
        {29, 1, 7, 125, 1},
    };
    for (const auto& c : cases) {
        Line(player, c.games, c.field, c.value);
        EXPECT_EQ(Stats_QualifiesForLeaders(player, c.stat, SPLIT_SEASON), c.qualifies)
            << "statistic " << c.stat << ", " << c.games << " games, " << c.value;
    }
    team->seasonCounters[0] = team->seasonCounters[1] = 0;
    EXPECT_EQ(Stats_QualifiesForLeaders(player, 97, SPLIT_SEASON), 0) << "a team without games qualifies nobody";
    // Value-initialised, so its team pointer is null.
    PLAYER_RECORD loose{};
    EXPECT_EQ(Stats_QualifiesForLeaders(&loose, 97, SPLIT_SEASON), 0) << "no team holds him";
}

TEST_F(LeadersTest, UnqualifiedPlayersSortLastInBothDirections)
{
    // 2000 over 80 games is 25, and 80 games reach the minimum of 70. The other line has 20 games
    // and 1000 points against minimums of 70 and 1400, so its higher average must not count.
    Line(player, 80, 16, 2000);  // qualified, 25 points a game
    Line(other, 20, 16, 1000);   // 50 a game, but unqualified
    // Swapping the direction must not swap these results: qualification is decided before the
    // values are compared.
    for (int32_t ascending = 0; ascending < 2; ++ascending) {
        EXPECT_LT(Leaders_Compare(player, other, 81, SPLIT_SEASON, ascending), 0) << ascending;
        EXPECT_GT(Leaders_Compare(other, player, 81, SPLIT_SEASON, ascending), 0) << ascending;
        EXPECT_LT(Leaders_Compare(other, nullptr, 81, SPLIT_SEASON, ascending), 0) << "a missing row goes last";
    }
    EXPECT_EQ(Leaders_GetQualifiedValue(other, 81, SPLIT_SEASON), static_cast<float>(LEADER_NOT_QUALIFIED));
    EXPECT_FLOAT_EQ(Leaders_GetQualifiedValue(player, 81, SPLIT_SEASON), 25.0f);
}

}  // namespace
