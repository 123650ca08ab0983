#include "hpl/code/gamemodes/dunkscore.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/overlay/dunkoverlay.h"

namespace {

class DunkScore : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameSettingsTest_BlankGame();
        StandIn_Reset();
        Rand_GlobalSeed(7);
        DunkScore_Reset();
    }
    void TearDown() override
    {
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
};

// The hardest gather and finish rows score 8 x 11 = 88, and the toss bonus adds 10; a clean made
// dunk with a fully cleared prop then passes 100 and is held there.
TEST_F(DunkScore, TheHardestMadeDunkWithTheTossBonusIsClampedTo100)
{
    DunkScore_SetGather(3, 17, 0.3f);
    DunkScore_SetFinish(3, 40, 0.2f, 120.0f);
    DunkScore_SetTossBonus();
    DunkScore_SetProp(2, 1.0f, 1.0f);
    DunkScore_SetTiming(1, 0.0f);
    const int32_t raw = DunkScore_Compute();
    const DUNK_RESULT* r = DunkScore_Get();
    EXPECT_EQ(r->difficultyScore, 98);
    EXPECT_EQ(r->propScore, 20) << "8 x 4 = 32 is held at the prop score's top";
    EXPECT_GE(r->executionScore, 15);
    EXPECT_LE(r->executionScore, 20);
    EXPECT_EQ(raw, 98 + 20 + r->executionScore) << "the total before its clamp is returned";
    EXPECT_EQ(r->totalScore, 100);
    EXPECT_EQ(DunkScore_GetTotal(), 100);
    EXPECT_NE(r->flags & DUNK_RESULT_JUDGED, 0u);
    EXPECT_EQ(DunkScore_GatherId(r->code), 17);
    EXPECT_EQ(DunkScore_FinishId(r->code), 40);
    EXPECT_EQ(DunkScore_FinishKind(r->code), 3);
    EXPECT_EQ(DunkScore_PropKind(r->code), 2);
    char16_t name[32] = {};
    ASSERT_EQ(DunkGesture_GetSecondName(name, 32), 1) << "the overlays name the finish";
    EXPECT_EQ(std::u16string(name), std::u16string(DunkGesture_Name(3)));
}

// The timing multiplier: made 1.0; off the window it falls from 0.5 at the centre to 0.1 a whole
// meter away, either side; the cap holds a made dunk at 0.7.
TEST_F(DunkScore, TheTimingMultiplierFollowsTheReleaseDistance)
{
    struct CASE {
        int32_t made;
        float offset;
        int32_t capped;
        float multiplier;
    };
    const CASE cases[] = {
        {1, 0.0f, 0, 1.0f}, {0, 0.5f, 0, 0.3f}, {0, -0.5f, 0, 0.3f}, {0, 0.0f, 0, 0.5f},
        {0, 1.0f, 0, 0.1f}, {0, 3.0f, 0, 0.1f}, {1, 0.0f, 1, 0.7f},  {0, 0.25f, 1, 0.4f},
    };
    for (const CASE& c : cases) {
        DunkScore_Reset();
        if (c.capped) DunkScore_CapMultiplier();
        DunkScore_SetTiming(c.made, c.offset);
        EXPECT_NEAR(DunkScore_Get()->multiplier, c.multiplier, 1e-5f) << c.made << " " << c.offset << " " << c.capped;
    }
}

// The counters wrap within their fields: eight forced finishes in a 3-bit field read 0 again and
// leave the next field alone.
TEST_F(DunkScore, EightForcedFinishStepsWrapToZero)
{
    for (int32_t i = 0; i < 7; ++i) DunkScore_AddForcedFinish();
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_FORCED_FINISH), 7);
    DunkScore_AddForcedFinish();
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_FORCED_FINISH), 0);
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_TOSS_FAULT), 0);
    for (int32_t i = 0; i < 33; ++i) DunkScore_AddRepeatedProp(1);
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_REPEATED_PROP), 1) << "5 bits wrap at 32";
    DunkScore_AddRepeatedGather(0);
    EXPECT_EQ(DunkScore_GetCount(DunkScore_Get(), DUNK_COUNT_REPEATED_GATHER), 0)
        << "another contestant's repeat does not count";
}

// The execution score starts between 15 and 20 and loses each fault's weight, held to -20..20.
TEST_F(DunkScore, FaultsComeOffTheExecutionScore)
{
    struct CASE {
        const char* what;
        void (*apply)();
        int32_t lo, hi;
    };
    const CASE cases[] = {
        {"clean", [] {}, 15, 20},
        {"retry and two backboard hits", [] { DunkScore_SetRetryPenalty(); DunkScore_AddBackboardHit(); DunkScore_AddBackboardHit(); }, -3, 2},
        {"a prop hit and a toss fault", [] { DunkScore_AddPropHit(); DunkScore_AddTossFault(); }, 6, 11},
        {"every fault many times", [] {
             DunkScore_SetRetryPenalty();
             for (int32_t i = 0; i < 7; ++i) { DunkScore_AddPropHit(); DunkScore_AddBackboardHit(); }
         }, -20, -20},
    };
    for (const CASE& c : cases) {
        for (int32_t round = 0; round < 20; ++round) {
            DunkScore_Reset();
            c.apply();
            DunkScore_Compute();
            EXPECT_GE(DunkScore_Get()->executionScore, c.lo) << c.what;
            EXPECT_LE(DunkScore_Get()->executionScore, c.hi) << c.what;
        }
    }
}

// No cleared prop, no prop score, whatever the prop values say; a missed, faulted dunk never goes
// below 0.
TEST_F(DunkScore, WithoutAClearedPropThePropScoreStaysZeroAndTotalsStayInRange)
{
    DunkScore_Get()->propValue = 1.0f;
    DunkScore_Get()->clearance = 1.0f;
    DunkScore_SetGather(0, 1, 1.0f);
    DunkScore_SetFinish(0, 2, 1.0f, 300.0f);
    DunkScore_Compute();
    EXPECT_EQ(DunkScore_Get()->propScore, 0);
    EXPECT_EQ(DunkScore_Get()->difficultyScore, 55) << "6.5 x 8.5 = 55.25 for the easiest rows";
    DunkScore_SetRetryPenalty();
    for (int32_t i = 0; i < 7; ++i) DunkScore_AddPropHit();
    DunkScore_SetTiming(0, 0.9f);
    EXPECT_GE(DunkScore_Compute(), 0);
    EXPECT_EQ(DunkScore_GetTotal(), static_cast<int32_t>((55 + DunkScore_Get()->executionScore) * DunkScore_Get()->multiplier));
}

// A gather keeps the finish and prop bits of the code, except in the dunk practice, where each
// gather starts a new record.
TEST_F(DunkScore, APracticeGatherStartsANewRecord)
{
    GameSettings_GetRecord()->gameType = 7;
    for (int32_t sub : {4, 5}) {
        GameSettings_GetRecord()->subType = sub;
        DunkScore_Reset();
        DunkScore_SetFinish(2, 9, 0.5f, 100.0f);
        DunkScore_AddPropHit();
        DunkScore_SetGather(1, 4, 0.6f);
        const DUNK_RESULT* r = DunkScore_Get();
        EXPECT_EQ(DunkScore_GatherId(r->code), 4);
        EXPECT_EQ(DunkScore_FinishId(r->code), sub == 5 ? 0 : 9) << sub;
        EXPECT_EQ(DunkScore_GetCount(r, DUNK_COUNT_PROP_HIT), sub == 5 ? 0 : 1) << sub;
        EXPECT_FLOAT_EQ(r->gatherFactor, 0.6f);
    }
}

}  // namespace
