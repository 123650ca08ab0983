/*
 * Checks how season shooting lines become ranked reports and table rows. Each case writes lines
 * for a few players of the one team through the season stats, asks PlayerStats to rank or build
 * rows, and reads the result back from the rows PlayerStats keeps. SetUp empties each player's
 * line first, so a player has a value only if the case gave him one; TearDown drops the kept rows
 * before the league they point into.
 */
#include "hpl/code/menus/playerstatsmenus.h"

#include <gtest/gtest.h>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"
#include "hpl/code/menus/statstexts.h"
#include "tests/hpl/menus/one_team_league.h"

namespace {

// One league team of 82 games of 48 minutes; its first three players shoot as each case says.
class PlayerStatsTest : public OneTeamLeagueTest {
protected:
    void SetUp() override
    {
        OneTeamLeagueTest::SetUp();
        ASSERT_NE(team, nullptr);
        ASSERT_GE(team->playerCount, 3);
        for (int32_t i = 0; i < team->playerCount; ++i) SeasonStats_ClearPlayer(team->players[i]);
    }
    void TearDown() override
    {
        PlayerStats_Reset();
        OneTeamLeagueTest::TearDown();
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void Shooting(PLAYER_RECORD* p, int32_t made, int32_t attempted, int32_t points)
    {
        ASSERT_EQ(SeasonStats_SetField(p, team, 0, 82), 1);
        ASSERT_EQ(SeasonStats_SetField(p, team, 3, made), 1);
        ASSERT_EQ(SeasonStats_SetField(p, team, 4, attempted), 1);
        ASSERT_EQ(SeasonStats_SetField(p, team, 16, points), 1);
    }
};

TEST_F(PlayerStatsTest, TheTrueShootingReportRanksQualifiedPlayersOnceEachAndLeavesTheRestEmpty)
{
    PLAYER_RECORD* a = team->players[0];
    PLAYER_RECORD* b = team->players[1];
    PLAYER_RECORD* c = team->players[2];
    Shooting(a, 300, 700, 700);  // qualifies: 300 field goals
    Shooting(b, 350, 600, 800);  // qualifies, the better shooter
    Shooting(c, 299, 300, 900);  // one field goal short
    ASSERT_GT(StatStore_GetPlayerStat(b, 106, SPLIT_SEASON), StatStore_GetPlayerStat(a, 106, SPLIT_SEASON));
    // By points over twice the attempts, b has 800/1200 = 0.67, a 700/1400 = 0.5 and c 900/600 =
    // 1.5. If qualification were ignored c would lead, so the count of 2 and b in front prove that
    // he is left out.
    PLAYER_RECORD* ranks[5] = {};
    EXPECT_EQ(PlayerStats_RankReport(106, ranks, 5), 2);
    EXPECT_EQ(ranks[0], b);
    EXPECT_EQ(ranks[1], a);
    EXPECT_EQ(ranks[2], nullptr) << "a rank without a qualified player stays empty";
    const int32_t stats[1] = {106};
    EXPECT_EQ(PlayerStats_BuildRows(PLAYERSTATS_ROWS_REPORT, SPLIT_SEASON, stats, 1), 2);
    EXPECT_EQ(PlayerStats_GetRows()->players[0], b);
    EXPECT_EQ(PlayerStats_QualifiedText(c, 106, SPLIT_SEASON).word, STATS_TEXT_NOT_QUALIFIED);
    EXPECT_NE(PlayerStats_QualifiedText(a, 106, SPLIT_SEASON).word, STATS_TEXT_NOT_QUALIFIED);
}

TEST_F(PlayerStatsTest, RowsAreThePlayersWithAValueAndRookiesAreThoseOfFewerThanTwoYears)
{
    Shooting(team->players[0], 10, 20, 25);
    Shooting(team->players[1], 5, 9, 12);
    // The years are stored from bit 10 up, so three years are the word 3072. The assignment
    // overwrites the word's other bits too. Player 1, with one year, is the only rookie who also
    // has a value.
    team->players[0]->word336 = 3u << 10;  // three years as a professional
    team->players[1]->word336 = 1u << 10;
    EXPECT_EQ(PlayerStats_BuildRows(PLAYERSTATS_ROWS_LEAGUE, SPLIT_SEASON, PLAYERSTATS_SEASON_SET, PLAYERSTATS_SEASON_COLUMNS), 2)
        << "players without a value in any column are left out";
    EXPECT_EQ(PlayerStats_GetRows()->players[0], team->players[0]);
    EXPECT_EQ(PlayerStats_BuildRows(PLAYERSTATS_ROWS_ROOKIES, SPLIT_SEASON, PLAYERSTATS_SEASON_SET, PLAYERSTATS_SEASON_COLUMNS), 1);
    EXPECT_EQ(PlayerStats_GetRows()->players[0], team->players[1]);
    EXPECT_EQ(PlayerStats_BuildRows(PLAYERSTATS_ROWS_LEAGUE, SPLIT_PREVIOUS_SEASON, PLAYERSTATS_SEASON_SET, PLAYERSTATS_SEASON_COLUMNS), 0)
        << "last season has no lines";
}

}  // namespace
