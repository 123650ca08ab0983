/*
 * Checks the ball predictor, which flies a copy of one ball ahead of the clock and stores the
 * flight as snapshots 1/32 s apart in a ring three seconds long. The tests start it on a ball,
 * feed it frame times and then ask for a moment, a height or a verdict, mostly comparing the
 * answers with free flight under 975.36 cm/s² of gravity. The running predictor is shared state
 * that belongs to one ball at a time, and until it is started the queries report failure.
 */
#include "basketball/code/ai/predictor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

// Two balls with bodies; the first flies a high loose arc.
class Predictor : public BALL_POOL_TEST {
protected:
    Predictor() : BALL_POOL_TEST(2) {}
    void SetUp() override
    {
        // The base set-up goes first, since the lines below already use its ball and that ball's
        // physics body.
        BALL_POOL_TEST::SetUp();
        other = Ball_GetNext(ball);
        BallBodyFixture_Place(ball->physics, {0.0f, 300.0f, 0.0f, 1.0f}, {0.0f, 400.0f, 100.0f, 0.0f});
        ball->state = BALL_STATE_LOOSE;
    }
    BALL_RECORD* other = nullptr;
    // Out-parameters for the lookups. A lookup beyond the filled time returns false yet still
    // writes them, so some tests read them after a failure.
    PREDICTOR_SNAPSHOT s{};
    float t = 0.0f;
};

TEST_F(Predictor, ItRunsForOneBallAndItsLookupsWantATimeAhead)
{
    ball->unspentStepTime = 0.004f;
    Predictor_Start(ball);
    EXPECT_EQ(ball->unspentStepTime, 0.0f) << "the ball and its copy step in phase";
    EXPECT_TRUE(Predictor_IsRunning(ball));
    EXPECT_FALSE(Predictor_IsRunning(other));
    Predictor_Start(other);
    EXPECT_TRUE(Predictor_IsRunning(ball)) << "a running predictor keeps its ball";
    Predictor_Advance(ball, 1.0f / 60.0f);
    EXPECT_TRUE(Predictor_Lookup(&s, &t, ball, 0.25f));
    EXPECT_FLOAT_EQ(t, 0.25f);
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, -0.1f));
    EXPECT_FALSE(Predictor_Lookup(&s, &t, other, 0.1f));
    Predictor_Stop();
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, 0.1f));
    EXPECT_FALSE(Predictor_IsOnTrack(ball));
}

TEST_F(Predictor, LookupsInterpolateWithinTheFilledTimeAndHandOutTheLastBeyondIt)
{
    // Copied before the start, so the expected path is worked out from the launch state.
    alignas(16) const BALL_BODY start = *ball->physics;
    Predictor_Start(ball);
    for (int32_t i = 0; i < 6; ++i) Predictor_Advance(ball, 0.0f);  // filled three seconds ahead
    for (const float ahead : {0.5f, 0.51f, 1.0f}) {
        ASSERT_TRUE(Predictor_Lookup(&s, &t, ball, ahead)) << ahead;
        // The flight advances in steps of 1/128 s, so 0.51 s is compared at 65/128 = 0.5078 s.
        const float whole = std::floor(ahead * 128.0f) / 128.0f;
        const VECTOR4 free = BallBody_BallisticPositionAt(&start, whole);
        EXPECT_NEAR(s.body.position.y, free.y, 0.2f) << ahead;
        EXPECT_NEAR(s.body.position.z, free.z, 0.01f) << ahead;
    }
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, 5.0f));
    EXPECT_FLOAT_EQ(s.time, 95.0f / 32.0f) << "the last snapshot";
    EXPECT_FLOAT_EQ(t, 95.0f / 32.0f);
    float below = -1.0f;
    ASSERT_TRUE(Predictor_FindFallBelow(&below, ball, 100.0f));
    // Solves 300 + 400t - 487.68t² = 100 for the later root, about 1.171 s; rounded up to a
    // snapshot that is 38/32 = 1.1875 s.
    const float fall = (400.0f + std::sqrt(400.0f * 400.0f + 4.0f * 487.68f * 200.0f)) / (2.0f * 487.68f);
    EXPECT_NEAR(below, std::ceil(fall * 32.0f) / 32.0f, 1e-4f) << "the first snapshot at or below, falling";
    VECTOR4 p{};
    EXPECT_TRUE(Predictor_LookupPosition(ball, &t, &p, 0.5f));
    int32_t rim = -1, board = -1;
    Predictor_GetContactCounts(&rim, &board);
    EXPECT_EQ(rim, 0);
    EXPECT_EQ(board, 0);
    EXPECT_EQ(Predictor_WillGoIn(), 0);
}

TEST_F(Predictor, TheRingKeepsThreeSecondsAsTheClockRuns)
{
    // Starts so high that over seven seconds of falling brings no contact, which leaves z moving
    // at a steady 100 cm/s.
    BallBodyFixture_Place(ball->physics, {0.0f, 90000.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 100.0f, 0.0f});
    alignas(16) const BALL_BODY high = *ball->physics;
    Predictor_Start(ball);
    for (int32_t f = 0; f < 300; ++f) Predictor_Advance(ball, 1.0f / 60.0f);  // five seconds: wrapped
    for (const float ahead : {0.0f, 1.0f, 2.5f}) {
        ASSERT_TRUE(Predictor_Lookup(&s, &t, ball, ahead)) << ahead;
        // The 0.01 keeps rounding in the 300 summed frame times from dropping the floor by a whole
        // step.
        const float whole = std::floor((5.0f + ahead) * 128.0f + 0.01f) / 128.0f;
        EXPECT_NEAR(s.body.position.z, BallBody_BallisticPositionAt(&high, whole).z, 1.0f) << ahead;
    }
}

TEST_F(Predictor, FrameTimesThatAreNoTimeFillOnlyWhatIsAheadOfTheClock)
{
    Predictor_Start(ball);
    // A negative, NaN or infinite frame time must not move the clock, though the call may still
    // fill snapshots.
    for (const float dt : {-1.0f, std::nanf(""), INFINITY}) Predictor_Advance(ball, dt);
    ASSERT_TRUE(Predictor_Lookup(&s, &t, ball, 0.0f));
    EXPECT_FLOAT_EQ(s.time, 0.0f) << "the clock stands";
    EXPECT_FALSE(Predictor_Lookup(&s, &t, ball, 99.0f));
    EXPECT_LE(s.time, 3.0f);
}

TEST_F(Predictor, ABallDroppingThroughTheHoopGoesIn)
{
    BallBodyFixture_Place(ball->physics, {0.0f, 350.0f, -1272.54f, 1.0f});
    Predictor_Start(ball);
    // One frame is enough for the verdict, because the copy has already flown through the hoop.
    Predictor_Advance(ball, 1.0f / 60.0f);
    EXPECT_EQ(Predictor_WillGoIn(), 1);
    EXPECT_EQ(ball->state, BALL_STATE_LOOSE) << "the real ball is untouched";
    EXPECT_EQ(StandIn_CountOfWith("Intent_ClearKindAll", 11), 0u) << "a prediction reports nothing";
}

}  // namespace

namespace {

TEST_F(Predictor, TheLookAheadQueriesAnswerFromTheSnapshotsOrFromTheBallItself)
{
    // Stopped: nothing predicted; the ball's own body and place.
    float time = -7.0f;
    EXPECT_FALSE(Predictor_FindFallBelow(&time, ball, 200.0f));
    EXPECT_EQ(time, -7.0f) << "the time is left untouched";
    alignas(16) BALL_BODY found{};
    // Unlike the fall query, this one overwrites its outputs on failure, with time 0 and the
    // ball's present body.
    EXPECT_FALSE(Predictor_FindNearestHeight(&found, &time, ball, 500.0f, 0.0f, 2.0f));
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(found.position.y, ball->physics->position.y);
    VECTOR4 p{}, v{};
    EXPECT_FALSE(Predictor_GetPositionAndVelocity(&p, &v, ball, 0.5f));
    EXPECT_EQ(p.y, ball->physics->position.y);
    EXPECT_EQ(v.y, ball->physics->velocity.y);
    EXPECT_FLOAT_EQ(Predictor_GetStep(), 0.03125f);

    // Running and filled: the arc's top (300 cm + 400^2 / (2 x 975.36) = 382 cm) about 0.41 s ahead.
    alignas(16) const BALL_BODY start = *ball->physics;
    Predictor_Start(ball);
    for (int32_t i = 0; i < 6; ++i) Predictor_Advance(ball, 0.0f);
    ASSERT_TRUE(Predictor_FindNearestHeight(&found, &time, ball, 400.0f, 0.0f, 1.0f));
    EXPECT_NEAR(found.position.y, 300.0f + 400.0f * 400.0f / (2.0f * 975.36f), 1.5f) << "nothing is higher than the top";
    EXPECT_NEAR(time, 400.0f / 975.36f, 0.02f);
    // The arc passes 330 cm at about 0.08 s and again at 0.74 s; starting from 0.5 s leaves only
    // the falling pass. The ball drops about 10 cm per snapshot there, hence the wide tolerance.
    ASSERT_TRUE(Predictor_FindNearestHeight(&found, &time, ball, 330.0f, 0.5f, 1.0f));
    EXPECT_GT(time, 0.5f) << "only from t0 on";
    EXPECT_NEAR(found.position.y, 330.0f, 12.0f);
    ASSERT_TRUE(Predictor_GetPositionAndVelocity(&p, &v, ball, 0.25f));
    const VECTOR4 free = BallBody_BallisticPositionAt(&start, 0.25f);
    EXPECT_NEAR(p.y, free.y, 0.5f);
    EXPECT_NEAR(v.y, 400.0f - 975.36f * 0.25f, 2.0f);
    // Free flight falls to 200 cm at about 1.02 s.
    ASSERT_TRUE(Predictor_FindFallBelow(&time, ball, 200.0f));
    EXPECT_GT(time, 0.8f);
}

}  // namespace
