// The league's rule answers over a scripted game: overtime by period length, the late timeout
// limit, the side that starts each period, the inbound spot and the playing area.
#include "basketball/code/gamerules.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_game.h"

namespace {

// Checks the rule queries by writing period, clock and period length straight into the shared game
// state, then comparing the answers with fixed tables. The rules also keep the opening tip between
// calls, so the fixture resets them around each test. Because the queries read current state, each
// row must set its inputs before it asks.
class LeagueRules : public ::testing::Test, public StatsGame {
protected:
    void SetUp() override
    {
        StatsGame::SetUp();
        Rules_Reset();
    }
    void TearDown() override
    {
        // Undoes the set-up in reverse: the rules are reset while the scripted game still stands.
        Rules_Reset();
        StatsGame::TearDown();
    }
};

TEST_F(LeagueRules, OvertimeFollowsThePeriodLength)
{
    // Just under 720 s the answer drops from 300 to 240; 479 and 300 share 180.
    const struct {
        float period, overtime;
    } rows[] = {{720.0f, 300.0f}, {719.0f, 240.0f}, {479.0f, 180.0f}, {300.0f, 180.0f}, {120.0f, 60.0f}, {0.0f, 60.0f}};
    for (const auto& r : rows) EXPECT_EQ(Rules_GetOvertimeLengthFor(r.period), r.overtime) << r.period << " s";
    Game_GetState()->periodLength = 720.0f;
    EXPECT_EQ(Rules_GetOvertimeLength(), 300.0f) << "the game's own period length";
}

TEST_F(LeagueRules, TheLateTimeoutLimitAppliesFromTwoMinutesLeft)
{
    Game_GetState()->period = 4;
    const struct {
        float clock;
        // The edges differ: at exactly 120.0 the limit is already 2, but lastTwo stays 0 until the
        // clock is below it.
        int32_t limit, lastTwo;
    } rows[] = {{121.0f, 3, 0}, {120.0f, 2, 0}, {119.5f, 2, 1}};
    for (const auto& r : rows) {
        Game_GetState()->gameClock.time = r.clock;
        EXPECT_EQ(Rules_GetLateGameTimeoutLimit(), r.limit) << r.clock;
        EXPECT_EQ(Rules_IsLastTwoMinutes(), r.lastTwo) << r.clock;
    }
    // The clock still reads 119.5 from the last row, so only the period can turn the answer to 0.
    Game_GetState()->period = 3;
    EXPECT_EQ(Rules_IsLastTwoMinutes(), 0) << "only from the fourth period";
    EXPECT_EQ(Rules_GetFullTimeoutsPerGame(), 6);
    EXPECT_EQ(Rules_GetFullTimeoutsPerOvertime(), 3);
    EXPECT_EQ(Rules_GetTwentySecondTimeoutsAddedAtHalf(), 1);
}

TEST_F(LeagueRules, TheOpeningTipsLoserStartsTheSecondAndThirdPeriods)
{
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    Game_GetState()->period = 2;
    EXPECT_EQ(Rules_GetPeriodStartTeam(), away) << "no tip stored: the home side's";
    Mode_OnOpeningTip(away);
    const TEAM_AI_RECORD* expected[] = {away, home, home, away, away};
    for (int32_t p = 1; p <= 5; ++p) {
        Game_GetState()->period = p;
        EXPECT_EQ(Rules_GetPeriodStartTeam(), expected[p - 1]) << "period " << p;
    }
    // Drops the stored tip, so period 1 goes back to home although away won it above.
    Rules_Reset();
    Game_GetState()->period = 1;
    EXPECT_EQ(Rules_GetPeriodStartTeam(), home);
}

TEST_F(LeagueRules, TheInboundSpotAndThePlayingArea)
{
    VECTOR4 spot{};
    Rules_GetInboundSpot(1, &spot);
    EXPECT_FLOAT_EQ(spot.x, -335.28f);
    EXPECT_FLOAT_EQ(spot.z, -1537.56f) << "beyond the baseline opposite the direction";
    EXPECT_FLOAT_EQ(spot.w, 1.0f);
    Rules_GetInboundSpot(-1, &spot);
    EXPECT_FLOAT_EQ(spot.z, 1537.56f);
    // Type 1 comes last to show that the width grows back after the narrower 7 and 8.
    for (const auto& c : {std::pair<int32_t, float>{0, 871.728f}, {7, 856.488f}, {8, 856.488f}, {1, 871.728f}}) {
        GameSettings_SetGameType(c.first);
        Rules_SetPlayingAreaLimits();
        EXPECT_FLOAT_EQ(Rules_GetPlayingAreaHalfWidth(), c.second) << "type " << c.first;
        EXPECT_FLOAT_EQ(Rules_GetPlayingAreaHalfLength(), 1645.92f);
    }
    GameSettings_SetGameType(0);
}

}  // namespace
