/*
 * Fills records by hand and reads them back through the stat store, which answers for a player or
 * a team by stat id and split. Values for the running game come from the live stat records, season
 * values from the counters in the team record, and last-games values from the stored box score
 * lines. Ranks are built on the same values. A question with no source or out of range gives 0,
 * and a rank for null gives 1.
 */
#include "basketball/code/statstore.h"

#include <gtest/gtest.h>

#include "basketball/code/gamestats.h"
#include "basketball/code/statcredit.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/roster_teams.h"
#include "tests/support/scripted_game.h"

namespace {

// Adds the box score history and the roster to the scripted game, since lookups and ranks read
// those as well.
class StatStore : public ::testing::Test, public StatsGame {
protected:
    void SetUp() override
    {
        StatsGame::SetUp();
        // The history is shared by the tests, so lines left by an earlier one would be added into
        // the last-games sums.
        BoxScoreHistory_Clear();
    }
    void TearDown() override
    {
        // Takes down what the tests added first and the game underneath last, the reverse of the
        // order in SetUp.
        BoxScoreHistory_Clear();
        Roster_Shutdown();
        StatsGame::TearDown();
    }
    PLAYER_RECORD* Home(int32_t i) { return &players[0][i]; }
    GAME_STAT_RECORD* Block(PLAYER_RECORD* p) { return Stats_GetPlayerRecord(p); }
};

TEST_F(StatStore, AHalfsFractionIsRecomputedFromItsQuartersNotAveraged)
{
    GAME_STAT_RECORD* r = Block(Home(0));
    // One credit adds to the slot of its period and to the game slot, which is why the whole-game
    // split below has a value without being written separately.
    Stats_CreditRow(r, 1, STAT_LINE_FREE_THROWS_MADE, 3);
    Stats_CreditRow(r, 1, STAT_LINE_FREE_THROWS_ATTEMPTED, 4);
    Stats_CreditRow(r, 2, STAT_LINE_FREE_THROWS_MADE, 1);
    Stats_CreditRow(r, 2, STAT_LINE_FREE_THROWS_ATTEMPTED, 4);
    // Made and attempted shots are added up first and divided once: (3 + 1) / (4 + 4).
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 25, SPLIT_FIRST_HALF), 0.5f) << "4 of 8";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 25, SPLIT_Q1), 0.75f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 25, SPLIT_Q1 + 1), 0.25f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 25, SPLIT_GAME), 0.5f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 1, SPLIT_FIRST_HALF), 4.0f);
    // No shots were taken in the second half, so the division by zero attempts must come out as 0
    // and not as NaN.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 25, SPLIT_SECOND_HALF), 0.0f) << "no attempts";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 99, SPLIT_FIRST_HALF), 0.5f) << "the derived fraction agrees";
}

TEST_F(StatStore, EveryOvertimeSharesOneLineAndPeriodZeroReadsTheGame)
{
    GAME_STAT_RECORD* r = Block(Home(1));
    Stats_CreditRow(r, 2, STAT_LINE_POINTS, 6);
    // Periods 5, 6 and 7 add 2 points each to the same slot, so asking for any one overtime gives
    // 6.
    for (int32_t period = 5; period <= 7; ++period) Stats_CreditRow(r, period, STAT_LINE_POINTS, 2);
    SetPeriod(7);  // the third overtime
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(1), 29, SPLIT_CURRENT_PERIOD), 6.0f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(1), 29, SPLIT_OVERTIME), 6.0f);
    SetPeriod(0);
    // Slot 0 is the whole game, so period 0 reads 6 + 3 x 2 = 12.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(1), 29, SPLIT_CURRENT_PERIOD), 12.0f) << "before the first period";
}

TEST_F(StatStore, PlayedSecondsGiveAPlayerOneMinuteLessThanATeam)
{
    // Fractions of a second are dropped before minutes are worked out: 61.9 counts as 61.
    Block(Home(0))->playingTime.time = 61.9f;
    Team(0)->common.playingTime.time = 61.9f;
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 24, SPLIT_GAME), 61.0f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 48, SPLIT_GAME), 1.0f) << "61 - 1 = 60 s";
    // The same 61 seconds are treated differently: a player loses one second and gets 60 / 60 = 1
    // minute, while a team rounds 61 / 60 up to 2.
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(Game_GetHomeTeam(), 48, SPLIT_GAME), 2.0f) << "61 s rounded up";
    // Minutes have no value per quarter. Adding the two quarters of the half would read the game
    // value twice and give 2.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 48, SPLIT_FIRST_HALF), 1.0f) << "a half does not count the game twice";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 48, SPLIT_Q4), 1.0f) << "minutes are a game value";
}

TEST_F(StatStore, EqualValuesShareTheBetterRank)
{
    const int32_t points[3] = {20, 20, 15};
    for (int32_t i = 0; i < 3; ++i) Stats_CreditRow(Block(Home(i)), 1, STAT_LINE_POINTS, points[i]);
    EXPECT_EQ(StatStore_RankAmongTeammates(Home(0), 29, SPLIT_GAME), 1);
    EXPECT_EQ(StatStore_RankAmongTeammates(Home(1), 29, SPLIT_GAME), 1);
    // A rank is one more than the number of better teammates. Two players have more than 15, so
    // this is rank 3 and rank 2 stays empty.
    EXPECT_EQ(StatStore_RankAmongTeammates(Home(2), 29, SPLIT_GAME), 3);
    EXPECT_EQ(StatStore_RankAmongTeammates(&players[1][0], 29, SPLIT_GAME), 1) << "the away side is his own";
    EXPECT_EQ(StatStore_RankAmongTeammates(nullptr, 29, SPLIT_GAME), 1);
}

TEST_F(StatStore, TheUnusedIdAndOutOfRangeAsksAreZero)
{
    // Both records get real points first, so a zero below comes from the id or the split and not
    // from an empty record.
    Stats_CreditRow(Block(Home(0)), 1, STAT_LINE_POINTS, 9);
    Team(0)->common.rows[0][STAT_LINE_POINTS] = 9;
    // Runs past both ends of the split range, so the unused id is asked with valid and invalid
    // splits alike.
    for (int32_t split = -1; split <= 40; ++split) {
        EXPECT_EQ(StatStore_GetPlayerStat(Home(0), STAT_UNUSED, split), 0.0f) << split;
        EXPECT_EQ(StatStore_GetTeamStat(Game_GetHomeTeam(), STAT_UNUSED, split), 0.0f) << split;
    }
    const struct {
        int32_t stat, split;
    } asks[] = {{-1, 0}, {116, 0}, {1000, 0}, {29, -1}, {29, 37}, {29, 1000}, {75, -5}};
    for (const auto& a : asks) {
        EXPECT_EQ(StatStore_GetPlayerStat(Home(0), a.stat, a.split), 0.0f) << a.stat << " at " << a.split;
        EXPECT_EQ(StatStore_GetTeamStat(Game_GetHomeTeam(), a.stat, a.split), 0.0f) << a.stat << " at " << a.split;
    }
    EXPECT_EQ(StatStore_GetPlayerStat(nullptr, 29, 0), 0.0f);
    EXPECT_EQ(StatStore_GetTeamStat(nullptr, 29, 0), 0.0f);
    EXPECT_EQ(StatStore_GetTeamStat(Game_GetHomeTeam(), 29, SPLIT_LAST_1), 0.0f) << "teams have no last games";
    EXPECT_EQ(StatStore_GetStatKind(25), STAT_KIND_FRAC);
    EXPECT_EQ(StatStore_GetStatKind(29), STAT_KIND_INT);
    EXPECT_EQ(StatStore_GetStatKind(70), 0);
    EXPECT_EQ(StatStore_GetStatKind(-3), 0);
}

TEST_F(StatStore, AssistsPerTurnoverKeepTheAssistsButTheDerivedRatioDividesByZeroAsZero)
{
    Stats_CreditDefence(Block(Home(0)), 1, STAT_DEFENCE_ASSISTS, 7);
    // With no turnovers this id gives back the assists themselves, 7, while the derived ratio
    // gives 0. Once there are 2 turnovers both are 7 / 2 = 3.5.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 31, SPLIT_GAME), 7.0f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 68, SPLIT_GAME), 0.0f);
    Stats_CreditDefence(Block(Home(0)), 1, STAT_DEFENCE_TURNOVERS, 2);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 31, SPLIT_GAME), 3.5f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 68, SPLIT_GAME), 3.5f);
}

TEST_F(StatStore, ASideReadsItsTeamFieldsAndItsPlayersSums)
{
    GAME_TEAM_STAT_RECORD* t = Team(1);
    t->teamFouls[3] = 4;
    t->teamTurnovers[0] = 2;
    t->common.defence[0][STAT_DEFENCE_TURNOVERS] = 5;
    // Deliberately different from the players' points, 12 + 10 = 22, so the 88 read below shows
    // that a side's points come from its own record.
    t->common.rows[0][STAT_LINE_POINTS] = 88;
    Stats_CreditRow(Block(&players[1][0]), 1, STAT_LINE_POINTS, 12);
    Stats_CreditDefence(Block(&players[1][0]), 1, STAT_DEFENCE_ASSISTS, 10);
    Stats_CreditDefence(Block(&players[1][1]), 1, STAT_DEFENCE_ASSISTS, 10);
    Stats_CreditRow(Block(&players[1][1]), 1, STAT_LINE_POINTS, 10);
    const TEAM_RECORD* away = Game_GetAwayTeam();
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(away, 15, 3), 4.0f) << "the period's team fouls";
    // 5 turnovers in the players' total and 2 charged to the team.
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(away, 17, 0), 7.0f) << "players' and team turnovers";
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(away, 29, 0), 88.0f);
    // Double-doubles are counted player by player and then added. The second player has exactly 10
    // points and 10 assists, so ten is enough.
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(away, 54, 0), 2.0f) << "two double-doubles";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(&players[1][1], 54, 0), 1.0f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(&players[1][1], 55, 0), 0.0f);
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(Game_GetHomeTeam(), 29, 0), 0.0f);
}

TEST_F(StatStore, TeamSeasonBlocksGiveSeasonTotalsAndTheirFractions)
{
    // This team is neither side of the running game, so its values can come only from the season
    // fields filled in here.
    TEAM_RECORD team{};
    team.seasonCounters[0] = 30;  // wins
    team.seasonCounters[1] = 10;
    team.seasonCounters[2] = 4000;  // points
    team.seasonCounters[5] = 1500;  // field goals made
    team.seasonCounters[6] = 3000;
    team.seasonCounters[7] = 300;  // threes
    team.seasonCounters[8] = 1000;
    team.seasonBytes[16] = 20;  // last season's wins and losses
    team.seasonBytes[17] = 60;
    // 30 wins in 30 + 10 games. The same 40 games turn 4000 points into 100 per game below.
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 95, SPLIT_SEASON), 0.75f) << "wins per game";
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 51, SPLIT_SEASON), 0.75f);
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 95, SPLIT_PREVIOUS_SEASON), 0.25f);
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 59, SPLIT_SEASON), 100.0f);
    // Field goals include threes, so these are taken out first: (1500 - 300) / (3000 - 1000).
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 27, SPLIT_SEASON), 0.6f) << "1200 of 2000 twos";
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 98, SPLIT_SEASON), 0.6f);
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 9, SPLIT_SEASON), 0.0f) << "dunks have no season source";
    // Past the current and previous seasons there is no block to read, so the answer is 0.
    EXPECT_FLOAT_EQ(StatStore_GetTeamStat(&team, 95, SPLIT_SEASON + 2), 0.0f);
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(0), 95, SPLIT_SEASON), 0.0f) << "a player has no wins";
}

TEST_F(StatStore, TeamsRankInTheirLeagueConferenceAndDivision)
{
    ASSERT_TRUE(RosterTest_LoadBlankTeams(6));
    TEAM_RECORD* teams[6];
    const int32_t wins[6] = {10, 30, 20, 30, 40, 50};
    const uint8_t divisions[6] = {0, 1, 0, 3, 6, 0};  // conference 1: 0-2; 6 is no league team
    for (int32_t i = 0; i < 6; ++i) {
        teams[i] = Roster_GetTeam(i);
        teams[i]->seasonCounters[0] = static_cast<uint16_t>(wins[i]);
        // The division is read from the state field, and the conference follows from the division
        // number.
        teams[i]->state = divisions[i];
    }
    teams[5]->kind = 13;  // a kind no team list holds: not compared
    // Three teams with 20, 30 and 30 wins are ahead. The ones with 40 and 50 would make it rank 6
    // but are left out, by division and by kind.
    EXPECT_EQ(StatStore_RankTeamInLeague(teams[0], 49, SPLIT_SEASON), 4);
    EXPECT_EQ(StatStore_RankTeamInLeague(teams[1], 49, SPLIT_SEASON), 1) << "shares the best rank";
    EXPECT_EQ(StatStore_RankTeamInConference(teams[0], 49, SPLIT_SEASON), 3);
    // Only the team with 20 wins shares division 0 with it. The one with 50 carries the same
    // division number but isn't compared because of its kind.
    EXPECT_EQ(StatStore_RankTeamInDivision(teams[0], 49, SPLIT_SEASON), 2);
    EXPECT_EQ(StatStore_RankTeamInDivision(teams[3], 49, SPLIT_SEASON), 1);
    EXPECT_EQ(StatStore_RankTeamInLeague(nullptr, 49, SPLIT_SEASON), 1);
}

TEST_F(StatStore, LastGamesSumTheNewestLinesOfTheHistory)
{
    PLAYER_RECORD* p = Home(0);
    const struct {
        int32_t minutes, made, threes;
    } games[] = {{30, 8, 2}, {0, 0, 0}, {25, 5, 1}};
    // Games are added from oldest to newest, so the last entry, with 5 made and 1 three, is the
    // newest.
    for (uint32_t g = 0; g < 3; ++g) {
        BOX_SCORE_LINE* line = &BoxScoreHistory_AddGame(100 + g)->home[0];
        BoxScoreLine_SetPlayer(line, p);
        BoxScoreLine_SetMinutes(line, games[g].minutes);
        BoxScoreLine_SetFieldGoalsMade(line, games[g].made);
        BoxScoreLine_SetThreesMade(line, games[g].threes);
    }
    // Points are worked out from the line: 5 x 2 + 1 = 11. The oldest game gives 8 x 2 + 2 = 18,
    // so the three games together make 29.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_LAST_1), 11.0f) << "the newest game";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 29, SPLIT_LAST_5), 29.0f) << "three games stored";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 46, SPLIT_LAST_5), 2.0f) << "games with minutes";
    // The game without minutes stays out of the divisor: 29 / 2 = 14.5, where three games would
    // give about 9.7.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 81, SPLIT_LAST_5), 14.5f) << "points per game played";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 5, SPLIT_LAST_5), 0.0f) << "no line field for twos";
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(Home(1), 29, SPLIT_LAST_5), 0.0f) << "no lines of his";
    BoxScoreHistory_Clear();
    // The player is now on the away side of the line-up, so the search has to cover both sides of
    // a stored game.
    BOX_SCORE_LINE* only = &BoxScoreHistory_AddGame(500)->away[0];
    BoxScoreLine_SetPlayer(only, p);
    BoxScoreLine_SetFreeThrowsMade(only, 6);
    // The split asks for more games than are stored, and the sum stops at the one there is.
    EXPECT_FLOAT_EQ(StatStore_GetPlayerStat(p, 1, SPLIT_LAST_1 + 2), 6.0f) << "one stored game sums that one line";
}

}  // namespace
