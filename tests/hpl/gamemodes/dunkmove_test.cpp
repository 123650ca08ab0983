#include "hpl/code/gamemodes/dunkmove.h"

#include <gtest/gtest.h>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/gamemodes/dunkscore.h"

namespace {

class DunkMove : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        GameSettings_GetRecord()->gameType = 7;
        GameSettings_GetRecord()->subType = 4;
        DunkContest_Shutdown();
        DunkContest_SetActive(1);
        DunkContest_Init();
        DunkScore_Reset();
    }
    void TearDown() override
    {
        DunkContest_Shutdown();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

// The module starts only in the dunk modes, once, keeping the switch the special modes set.
TEST_F(DunkMove, TheModuleStartsOnceInTheDunkModesAndKeepsItsSwitch)
{
    EXPECT_EQ(DunkMove_Get()->initialised, 1);
    EXPECT_EQ(DunkContest_IsActive(), 1) << "the game module's start comes after the special modes' switch";
    EXPECT_FLOAT_EQ(DunkMove_Get()->tossTarget.w, 1.0f);
    EXPECT_FLOAT_EQ(DunkMove_Get()->meterTuning[9], 0.4f);
    DunkMove_GetRequest()->pending = 1;
    DunkContest_Init();
    EXPECT_EQ(DunkMove_GetRequest()->pending, 1) << "a second start changes nothing";
    DunkContest_Shutdown();
    EXPECT_EQ(DunkContest_IsActive(), 0);
    GameSettings_GetRecord()->subType = 0;
    DunkContest_Init();
    EXPECT_EQ(DunkMove_Get()->initialised, 0) << "a street game has no dunk move";
}

// The window by rating and difficulty: 33 units at rating 85 and factor 1, 26.4 at rating 50, the
// rating scale held at its ends; always centred 78 % along the meter.
TEST_F(DunkMove, TheWindowFollowsTheDunkRatingAndTheDifficulty)
{
    struct CASE {
        int32_t rating;
        float factor;
        float width;
    };
    const CASE cases[] = {{85, 1.0f, 33.0f}, {50, 1.0f, 26.4f}, {100, 1.0f, 39.6f}, {40, 1.0f, 26.4f},
                          {99, 1.0f, 39.16f}, {85, 0.5f, 16.5f}, {70, 0.8f, 24.1371f}};
    for (const CASE& c : cases) {
        DunkMove_ResetAttempt();
        DunkMove_Get()->meter.runningFactor = c.factor;
        DunkMove_UpdateMeter(c.rating, 0.3f);
        const DUNK_METER& m = DunkMove_Get()->meter;
        EXPECT_NEAR(m.windowHigh - m.windowLow, c.width, 1e-3f) << c.rating << " " << c.factor;
        EXPECT_NEAR((m.windowLow + m.windowHigh) * 0.5f, 117.0f, 1e-3f);
        EXPECT_NEAR(m.marker, 45.0f, 1e-4f);
    }
}

// A release on either edge of the window makes the dunk; half a meter early gives offset -0.5 and
// the multiplier 0.3; only the first release counts, and the marker stops there.
TEST_F(DunkMove, AReleaseOnTheEdgeIsMadeAndOnlyTheFirstCounts)
{
    for (int32_t edge = 0; edge < 2; ++edge) {
        DunkMove_ResetAttempt();
        DunkScore_Reset();
        DunkMove_UpdateMeter(85, 0.5f);
        DUNK_METER* m = &DunkMove_Get()->meter;
        m->marker = edge == 0 ? m->windowLow : m->windowHigh;
        DunkMove_ReleaseMeter();
        EXPECT_EQ(DunkMove_Get()->made, 1) << edge;
        EXPECT_NE(DunkScore_Get()->flags & DUNK_RESULT_MADE, 0u);
        EXPECT_FLOAT_EQ(DunkScore_Get()->multiplier, 1.0f);
    }
    DunkMove_ResetAttempt();
    DunkScore_Reset();
    DunkMove_UpdateMeter(85, 0.28f);  // 42 units: 75 before the centre
    DunkMove_ReleaseMeter();
    EXPECT_EQ(DunkMove_Get()->made, 0);
    EXPECT_NEAR(DunkScore_Get()->timingOffset, -0.5f, 1e-5f);
    EXPECT_NEAR(DunkScore_Get()->multiplier, 0.3f, 1e-5f);
    DunkMove_UpdateMeter(85, 0.78f);
    EXPECT_NEAR(DunkMove_Get()->meter.marker, 42.0f, 1e-4f) << "the marker stays where it was released";
    DunkMove_ReleaseMeter();
    EXPECT_EQ(DunkMove_Get()->made, 0) << "a second release changes nothing";
}

}  // namespace
