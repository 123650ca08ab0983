/*
 * Checks the questions asked about where the ball will be: its position after a time, its floor
 * bounces, and the time it reaches a height. The fixture lends its own body to the game ball, so a
 * test sets place, velocity and state and then asks either through the ball or directly through
 * the body. Positions are in cm, while the expected values are worked out in metres with gravity
 * 9.7536, or 4.8768 for its half.
 */
#include "basketball/code/ai/ballquery.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

constexpr float kR = 11.811f;

class BallQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
        Ball_CreatePool(1);
        ball = Ball_GetGameBall();
        ball->physics = &body;
    }
    void TearDown() override
    {
        // The body belongs to the fixture, so the ball gives it up before the pool is released.
        ball->physics = nullptr;
        Ball_ReleasePool();
        StandIn_Reset();
    }
    void Place(VECTOR4 at, VECTOR4 v, int32_t state)
    {
        BallBodyFixture_Place(&body, at, v);
        ball->state = state;
    }
    alignas(16) BALL_BODY body{};
    BALL_RECORD* ball = nullptr;
};

// The body carries 300 cm/s on purpose: if the state were ignored, the ball would be at x = 950
// after 3 s instead of 50.
TEST_F(BallQuery, AStillOrHeldBallIsWhereItIs)
{
    for (const int32_t state : {BALL_STATE_NEW, BALL_STATE_HELD}) {
        Place({50.0f, 140.0f, -30.0f, 1.0f}, {300.0f, 0.0f, 0.0f, 0.0f}, state);
        for (const float t : {0.0f, 0.5f, 3.0f}) {
            VECTOR4 p{}, v{};
            Ball_PredictPosition(ball, &p, t, &v);
            EXPECT_FLOAT_EQ(p.x, 50.0f) << state << " " << t;
            EXPECT_FLOAT_EQ(p.y, 140.0f);
        }
    }
}

// The first bounce comes when the centre has dropped from 1 m to the radius: 0.88189 = 4.8768 * t
// * t gives t = 0.425 s. It leaves at 0.7 * 4.148 = 2.903 m/s and is in the air for 0.595 s, which
// puts the second at 1.021 s.
TEST_F(BallQuery, ABallLetGoAtAMetreBouncesFiveTimesInTwoSeconds)
{
    Place({0.0f, 100.0f, 0.0f, 1.0f}, {}, BALL_STATE_DROPPED);
    // Every bounce in turn, each leaving with seven tenths of its arriving speed.
    const float expected[] = {0.425f, 1.021f, 1.437f, 1.729f, 1.933f};
    alignas(16) BALL_BODY b = body;
    float at = 0.0f;
    for (const float when : expected) {
        alignas(16) BALL_BODY next{};
        float tb = 0.0f;
        ASSERT_TRUE(BallBody_BounceOnFloor(&next, &b, &tb));
        const float arriving = b.velocityMetres.y - 9.7536f * tb;
        EXPECT_NEAR(next.velocityMetres.y, -0.7f * arriving, 1e-3f);
        // Each bounce time counts from the previous bounce, so the times are summed to compare
        // with the absolute ones.
        at += tb;
        EXPECT_NEAR(at, when, 2e-3f);
        b = next;
    }
    VECTOR4 p{};
    Ball_PredictPosition(ball, &p, 2.0f, nullptr);
    // The fifth bounce is at 1.933 s, so the ball has risen for only 0.067 s of the sixth arc.
    EXPECT_NEAR(p.y, 14.3f, 0.1f) << "on the sixth arc";
    EXPECT_EQ(p.x, 0.0f);
}

TEST_F(BallQuery, ASlowBounceRollsAndStopsAndTheSideWallStopsARoller)
{
    Place({0.0f, kR + 0.5f, 0.0f, 1.0f}, {100.0f, -30.0f, 0.0f, 0.0f}, BALL_STATE_DROPPED);
    VECTOR4 p{}, v{};
    Ball_PredictPosition(ball, &p, 6.0f, &v);
    EXPECT_FLOAT_EQ(p.y, kR) << "rolling on the floor";
    EXPECT_LT(std::fabs(v.x), 5.0f) << "and stopped";
    EXPECT_GT(p.x, 20.0f);

    // Less than 12 cm from the wall at 871.728, so at 400 cm/s it arrives within about 0.03 s. The
    // allowance below is one roll step of 0.1 s at that speed.
    Place({860.0f, kR, 0.0f, 1.0f}, {400.0f, 0.0f, 100.0f, 0.0f}, BALL_STATE_CONTACT);
    Ball_PredictPosition(ball, &p, 3.0f, &v);
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.z, 0.0f) << "both horizontal components stop at the wall";
    EXPECT_LT(p.x, 871.728f + 400.0f * 0.1f) << "past the wall by at most a roll step";
}

TEST_F(BallQuery, HeightTimes)
{
    Place({0.0f, 200.0f, 0.0f, 1.0f}, {0.0f, 300.0f, 0.0f, 0.0f}, BALL_STATE_DROPPED);
    // The apex is 200 + 46.1 = 246.1 cm, so 500 cm is never reached and the answer is the time of
    // the apex, about 0.308 s.
    EXPECT_NEAR(BallBody_TimeAtHeight(&body, 0, 500.0f, 0.0f), 3.0f / 9.7536f, 1e-5f) << "above the apex: the apex";
    const float down = BallBody_TimeAtHeight(&body, 1, 100.0f, 0.0f);
    // The time is checked by putting it back into the height equation, in metres.
    EXPECT_NEAR(2.0f + 3.0f * down - 4.8768f * down * down, 1.0f, 1e-4f);
    EXPECT_GT(down, 0.0f);
    // Below the radius the height is the radius: the floor.
    const float floor = BallBody_TimeAtHeight(&body, 1, -50.0f, 0.0f);
    EXPECT_NEAR(2.0f + 3.0f * floor - 4.8768f * floor * floor, 0.11811f, 1e-4f);
    // 50 cm: the fall before the bounce or the rise after it, whichever is nearer the reference.
    alignas(16) BALL_BODY bounced{};
    float tb = 0.0f;
    ASSERT_TRUE(BallBody_BounceOnFloor(&bounced, &body, &tb));
    const float before = BallBody_TimeAtHeight(&body, 1, 50.0f, 0.0f);
    EXPECT_NEAR(BallBody_TimeAtHeightWithBounce(&body, 50.0f, before), before, 1e-5f);
    const float rise = BallBody_TimeAtHeightWithBounce(&body, 50.0f, tb + 0.08f);
    EXPECT_GT(rise, tb);
    // Exactly halfway between the two crossings of 50 cm, so neither is nearer.
    const float tie = 0.5f * (before + rise);
    EXPECT_NEAR(BallBody_TimeAtHeightWithBounce(&body, 50.0f, tie), rise, 1e-3f) << "a tie goes to the bounce";
    VECTOR4 p{};
    BallBody_PositionAtWithBounce(&p, &body, tb + 0.1f);
    // Past the bounce the flight continues from the bounced body, with time counted from the
    // bounce.
    EXPECT_NEAR(p.y, BallBody_BallisticPositionAt(&bounced, 0.1f).y, 1e-3f);
    // A ball held up with nowhere to fall from: no bounce.
    Place({0.0f, 5.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f, 0.0f}, BALL_STATE_DROPPED);
    EXPECT_FALSE(BallBody_BounceOnFloor(&bounced, &body, &tb));
}

TEST_F(BallQuery, QueriesOfNoTimeOrBadTimeAnswerWithTheBallsPlace)
{
    Place({10.0f, 300.0f, 20.0f, 1.0f}, {0.0f, 0.0f, 100.0f, 0.0f}, BALL_STATE_DROPPED);
    // Going back 2 s at 100 cm/s would give z = -180; a negative time and a NaN must both answer
    // as time zero does.
    for (const float t : {0.0f, -2.0f, std::nanf("")}) {
        VECTOR4 p{};
        Ball_PredictPosition(ball, &p, t, nullptr);
        EXPECT_FLOAT_EQ(p.z, 20.0f) << t;
    }
    VECTOR4 far{};
    Ball_PredictGameBall(&far, nullptr, 1e30f);
    EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y) && std::isfinite(far.z));
}

}  // namespace
