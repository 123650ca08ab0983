/*
 * Checks the numbers behind shot chances: distance curves, rating curves, contest levels, time
 * knots and release windows. The curve tests call functions with literal arguments and compare
 * each result with a value worked out by hand, often at a knot, just beside it, or midway between
 * two. The release tests also depend on shared state: an actor's shot slot and the difficulty in
 * the game settings. Their fixture resets that state before and after each test, so order does not
 * matter.
 */
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shotmove.h"
#include "tests/basketball/actor_fixture.h"

#include <gtest/gtest.h>

#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"

namespace {

// The five levels all differ, so a result taken from the wrong span of the curve cannot match by
// accident.
constexpr float c0 = 0.9f, c1 = 0.6f, c2 = 0.4f, c3 = 0.2f, c4 = 0.01f;

TEST(ShotChanceByDistance, WorkedValues)
{
    // 335.28 lies midway between the knots 213.36 and 457.2, so the linear span gives 0.75. 579.12
    // is midway between 457.2 and 701.04, where squaring 0.5 gives 0.25 and the chance is 0.6 -
    // 0.2 * 0.25 = 0.55.
    struct Case {
        float d, expected;
    } cases[] = {
        {0.0f, c0},     {213.36f, c0}, {457.2f, c1},          {701.04f, c2},   {746.76f, c2},
        {853.44f, 0.5f * (c2 + c3)},   {1158.24f, c3},        {2438.4f, c4},   {5000.0f, c4},
        {335.28f, 0.5f * (c0 + c1)},   // linear in the first span
        {579.12f, c1 + (c2 - c1) * 0.25f},  // squared in the second
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AI_GetShotChanceByDistance(c.d, c0, c1, c2, c3, c4), c.expected, 1e-5f) << "d " << c.d;
}

TEST(ShotChanceCurves, RatingToPercentAndDistanceCurve)
{
    EXPECT_EQ(AI_RatingToShotPercent(0, 80), 55);  // close level 1 at the middle knot
    EXPECT_EQ(AI_RatingToShotPercent(1, 50), 20);
    EXPECT_EQ(AI_RatingToShotPercent(2, 99), 40);
    EXPECT_EQ(AI_RatingToShotPercent(2, 10), 7) << "held below the first knot";
    EXPECT_EQ(AI_RatingToShotPercent(3, 77), 77) << "other types keep the rating";
    EXPECT_FLOAT_EQ(AI_DistanceCurve5(100.0f, 1, 2, 3, 4), 1.0f);
    EXPECT_FLOAT_EQ(AI_DistanceCurve5(760.0f, 1, 2, 3, 4), 3.0f);
    EXPECT_FLOAT_EQ(AI_DistanceCurve5Alt(2000.0f, 1, 2, 3, 4), 4.0f);
}

TEST(ShotBands, BandsSlotsAndContestClasses)
{
    EXPECT_EQ(Shot_GetBand(426.7f), 0);
    // The limit itself belongs to the far band, and nothing beyond it opens a third one.
    EXPECT_EQ(Shot_GetBand(426.72f), 1);
    EXPECT_EQ(Shot_GetBand(2000.0f), 1);
    // The middle entry is the limit here, and the order is the reverse of Shot_GetBand: 150 is
    // over 100 and gives band 0, 50 gives band 1.
    const float record[3] = {0, 100, 0};
    EXPECT_EQ(Shot_GetBandOfRecord(record, 150.0f), 0);
    EXPECT_EQ(Shot_GetBandOfRecord(record, 50.0f), 1);
    EXPECT_FLOAT_EQ(Shot_LerpInBand(0, 0.0f, 1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Shot_LerpInBand(0, 289.56f, 1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Shot_LerpInBand(1, 900.0f, 1.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Shot_LerpInBand(7, 900.0f, 1.0f, 3.0f), 3.0f) << "a band outside is held, not read past";
    EXPECT_EQ(Shot_BandToRatingSlot(0, 1), 0);
    EXPECT_EQ(Shot_BandToRatingSlot(1, 1), 1);
    // Only band 2 is split by the second argument, into slots 2 and 3.
    EXPECT_EQ(Shot_BandToRatingSlot(2, 1), 3);
    EXPECT_EQ(Shot_BandToRatingSlot(2, 0), 2);
    EXPECT_EQ(Shot_ClassifyContest(0.49f), 0);
    EXPECT_EQ(Shot_ClassifyContest(0.5f), 1);
    EXPECT_EQ(Shot_ClassifyContest(1.0f), 2);
    EXPECT_EQ(Shot_ClassifyContest(7.0f), 2);
}

TEST(ShotContestRamp, RunsBetweenLevels)
{
    // Rim group at rating 80: levels 0.92, 0.6, 0.32, 0.25.
    EXPECT_NEAR(Shot_EvalContestRamp(SHOT_GROUP_RIM, 80.0f, 0.0f), 0.92f, 1e-6f);
    // A contest of 0.25 is halfway from level 0 to level 1, which sits at 0.5: (0.92 + 0.6) / 2 =
    // 0.76.
    EXPECT_NEAR(Shot_EvalContestRamp(SHOT_GROUP_RIM, 80.0f, 0.25f), 0.76f, 1e-6f);
    EXPECT_NEAR(Shot_EvalContestRamp(SHOT_GROUP_RIM, 80.0f, 0.5f), 0.6f, 1e-6f);
    EXPECT_NEAR(Shot_EvalContestRamp(SHOT_GROUP_RIM, 80.0f, 1.5f), 0.25f, 1e-6f);
    EXPECT_NEAR(Shot_EvalContestRamp(SHOT_GROUP_RIM, 80.0f, 4.0f), 0.25f, 1e-6f) << "1.5 and more is level 3";
    EXPECT_EQ(Shot_EvalContestRamp(9, 80.0f, 0.0f), 0.0f);
}

TEST(ShotTimeKnots, ScaledCurveRunsBetweenKnots)
{
    float k0, k1, k2;
    Shot_GetTimeKnots(0.5f, &k0, &k1, &k2);
    EXPECT_FLOAT_EQ(k0, 17.0f);
    EXPECT_FLOAT_EQ(k1, 14.0f);
    EXPECT_FLOAT_EQ(k2, 8.0f);
    struct Case {
        // The curve climbs as x falls: 15.5 is halfway from 17 to 14 and gives 1.5, 11 is halfway
        // from 14 to 8 and gives 2.5. Outside 17 and 8 the end values hold.
        float x, expected;
    } cases[] = {{30, 1}, {17, 1}, {15.5f, 1.5f}, {14, 2}, {11, 2.5f}, {8, 3}, {0, 3}};
    for (const Case& c : cases) {
        SCALED_CURVE_INPUT in = {c.x, 0.5f};
        EXPECT_FLOAT_EQ(AI_EvalScaledCurve3(&in, 1, 2, 3), c.expected) << "x " << c.x;
    }
}

class ReleaseTimingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void TearDown() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
};

TEST_F(ReleaseTimingTest, WindowsAtHardestDifficulty)
{
    TEST_ACTOR shooter;  // slot 0, whose shot slot judges the release
    Mvs_GetShotSlot(&shooter.actor)->releaseTiming = 1;
    GameSettings_GetRecord()->difficulty = 4;
    struct Case {
        // The offsets sit on both sides of a window's edge: 0.02 still counts as class 4 and
        // 0.0201 is already 5, while -0.09 is class 2 and -0.0901 is class 1.
        float offset;
        int32_t windowClass;
    } cases[] = {{0.02f, 4}, {0.0201f, 5}, {-0.09f, 2}, {-0.0901f, 1}, {-0.05f, 3}, {0.0f, 4},
                 {0.06f, 5}, {0.07f, 6},   {0.2f, 7}};
    for (const Case& c : cases) EXPECT_EQ(AI_ClassifyReleaseTiming(&shooter.actor, c.offset), c.windowClass) << c.offset;
    EXPECT_FLOAT_EQ(Shot_GetReleaseMultiplier(&shooter.actor, 4, 0.0f), 1.1f);
    EXPECT_FLOAT_EQ(Shot_GetReleaseMultiplier(&shooter.actor, 1, 0.0f), 0.6f);
    // A class outside the table must leave the chance unchanged, hence a factor of 1.
    EXPECT_FLOAT_EQ(Shot_GetReleaseMultiplier(&shooter.actor, 12, 0.0f), 1.0f);
    Mvs_InitShotMoves();
}

TEST_F(ReleaseTimingTest, UnjudgedReleaseIsClassZeroAndNeutral)
{
    EXPECT_EQ(AI_ClassifyReleaseTiming(nullptr, 0.0f), 0);
    EXPECT_FLOAT_EQ(Shot_GetReleaseMultiplier(nullptr, 4, 0.0f), 1.0f);
}

TEST(ShotSmallTools, MaxAndHeading)
{
    EXPECT_EQ(AI_Max3(1, 5, 3), 5.0f);
    EXPECT_EQ(AI_Max3(-1, -5, -3), -1.0f);
    VECTOR4 alongX = {1, 0, 0, 0};
    // A full turn is 65536 units, so +x is a quarter turn.
    EXPECT_EQ(AI_GetVectorHeading(&alongX), 16384);
}

}  // namespace
