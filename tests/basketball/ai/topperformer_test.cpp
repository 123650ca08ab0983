/*
 * Checks how a player's performance score is built from his statistics, and how the best player,
 * overall or per side, and that player's opponent are picked. The tests write statistics, game
 * records or positions directly and then ask for the result, so no play has to be simulated. The
 * game score matters as well: a player of the leading side, or of the away side when the score is
 * level, has his sum multiplied by 2.25.
 */
#include "basketball/code/ai/topperformer.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "tests/basketball/ai/event_fixture.h"

namespace {

class PerformanceGame : public EventGame {
protected:
    static void Set(const PLAYER_RECORD* p, int32_t stat, float value) { STAT_BLOCKS::Write(Stats_GetPlayerRecord(p), stat, value); }
    static PLAYER_RECORD* Home(int32_t n) { return Game_GetHomePlayerAt(n); }
};

TEST_F(PerformanceGame, ShootingBonusesFollowTheThresholdTable)
{
    SetScore(10, 0);  // home leads: home players get the multiplier
    PLAYER_RECORD* p = Home(0);
    ASSERT_NE(p, nullptr);
    struct CASE {
        float makes;
        float attempts;
        float bonus;
    };
    // The share of makes needed falls as attempts grow: 6 of 8 (75 %) earns nothing, yet 12 of 18
    // (66.7 %) and 25 of 40 (62.5 %) do. A perfect 7 of 7 also earns nothing, because seven
    // attempts are too few.
    const CASE cases[] = {{7, 7, 0}, {7, 8, 15}, {6, 8, 0}, {8, 9, 15}, {16, 18, 15}, {11, 18, 0}, {12, 18, 15},
                          {25, 40, 15}, {24, 40, 0}};
    for (const CASE& c : cases) {
        Set(p, 5, c.makes);
        Set(p, 6, c.attempts);
        EXPECT_FLOAT_EQ(Stats_GetPerformanceScore(p), 2.25f * c.bonus) << c.makes << " of " << c.attempts;
    }
    // With the first pair zeroed, only the second pair counts: one point per make, plus 10 once
    // the share is high enough.
    Set(p, 5, 0);
    Set(p, 6, 0);
    Set(p, 7, 4);
    Set(p, 8, 5);
    EXPECT_FLOAT_EQ(Stats_GetPerformanceScore(p), 2.25f * 4) << "80 % of 5 misses the 85 % the second bonus needs";
    Set(p, 7, 5);
    EXPECT_FLOAT_EQ(Stats_GetPerformanceScore(p), 2.25f * (5 + 10));
}

TEST_F(PerformanceGame, TheScoreAddsItsStatisticsAndATiedGameFavoursTheAwaySide)
{
    SetScore(50, 50);
    PLAYER_RECORD* home = Home(0);
    PLAYER_RECORD* away = Game_GetAwayFirstPlayer();
    for (PLAYER_RECORD* p : {home, away}) {
        Set(p, 29, 20);
        Set(p, 30, 5);
        Set(p, 16, 12);  // rebounds: 1.5 each and 3 more from 12
        Set(p, 13, 2);
        Set(p, 14, 1);
    }
    // The sum is 20 + 5 + 18 + 3 + 4 + 2 = 52, so the away player's score is 117.
    const float base = 20 + 5 + 1.5f * 12 + 3 + 2 * 2 + 2 * 1;
    EXPECT_FLOAT_EQ(Stats_GetPerformanceScore(home), base);
    EXPECT_FLOAT_EQ(Stats_GetPerformanceScore(away), 2.25f * base);
    EXPECT_EQ(Stats_GetTopPerformer(), away);
    EXPECT_EQ(Stats_GetHomeTopPerformer(), home);
    EXPECT_EQ(Stats_GetAwayTopPerformer(), away);
}

TEST_F(PerformanceGame, PlayersWithoutAGameRecordNeverWin)
{
    for (PLAYER_RECORD* p = Game_GetAwayFirstPlayer(); p != nullptr; p = Game_GetAwayNextPlayer(p)) p->gameRecord = nullptr;
    EXPECT_EQ(Stats_GetAwayTopPerformer(), nullptr);
    EXPECT_NE(Stats_GetHomeTopPerformerOpponent(), nullptr) << "the home top performer's opponent is on court";
    EXPECT_FLOAT_EQ(Player_GetPerformanceScoreOrMin(Game_GetAwayFirstPlayer()), -FLT_MAX);
    EXPECT_FLOAT_EQ(Player_GetPerformanceScoreOrMin(nullptr), -FLT_MAX);
    EXPECT_EQ(Stats_GetAwayTopPerformerOpponent(), nullptr);
}

TEST_F(PerformanceGame, TheTopPerformersOpponentPlaysHisPosition)
{
    SetScore(0, 0);
    PLAYER_RECORD* top = Stats_GetHomeTopPerformer();
    ASSERT_NE(top, nullptr);
    // Positions count from 0 and player ids from 1, so position 2 is matched by id 3 on the other
    // side.
    top->position = 2;
    PLAYER_RECORD* opponent = Stats_GetHomeTopPerformerOpponent();
    COURT_ACTOR* expected = TeamAI_FindPlayerById(Side(1), 3);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(opponent, Actor_GetRosterPlayer(expected));
    top->position = 5;
    EXPECT_EQ(Stats_GetHomeTopPerformerOpponent(), nullptr) << "a position outside 0-4";
}

}  // namespace
