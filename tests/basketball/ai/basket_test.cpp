/*
 * Flies a ball body against a basket and checks what the rim, board, support plate and net do to
 * it. The flying cases place a body, advance it in steps of 1/128 second and read back flags,
 * position and velocity, while the push-out cases call the correction directly. Positions and
 * velocities are in centimetres; the Metres fields hold the same quantities divided by 100, so the
 * two have to stay in step. The baskets mirror each other at z = 1272.54 and -1272.54, which is
 * why several cases repeat with the side's sign.
 */
#include "basketball/code/ai/basket.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/gamestate.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

constexpr float kStep = 1.0f / 128.0f;
// The ball's radius in centimetres. The expected contact distances below are measured to the
// ball's centre, so they add this to the surface's own position.
constexpr float kR = 11.811f;

float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A ball flying free step by step with the basket's contacts, as the flight's steps test them.
struct FLYING_BALL {
    alignas(16) BALL_BODY body{};
    FLYING_BALL(VECTOR4 at, VECTOR4 velocity) { BallBodyFixture_Place(&body, at, velocity); }
    // One step: rim flags in the low half, board flags shifted up by 16.
    uint32_t Step(int32_t side = 1)
    {
        // The contacts compare the old body with the integrated one, so the new state is built
        // apart and copied over the old one after both tests have run.
        alignas(16) BALL_BODY next{};
        // The contact functions take the step by pointer, so they get a local copy and kStep stays
        // the length for the next call.
        float step = kStep;
        BallBody_IntegrateGravity(&next, &body, step, 0);
        const uint32_t board = Ball_BoardContact(&step, &next, &body, side);
        const uint32_t rim = Ball_RimContact(&step, &next, &body, side);
        body = next;
        return rim | board << 16;
    }
};

TEST(Basket, ABallDownTheAxisGoesThroughWithoutAContactInTheStepPast30099)
{
    for (int32_t side : {1, -1}) {
        FLYING_BALL b({0.0f, 350.0f, side * 1272.54f, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f});
        int32_t through = 0;
        // Two bounds end the fall: 64 steps are half a second, and 250 lies well below the 300.99
        // plane, so the crossing happens before the loop stops.
        for (int32_t i = 0; i < 64 && b.body.position.y > 250.0f; ++i) {
            const float before = b.body.position.y;
            const uint32_t flags = b.Step(side);
            EXPECT_EQ(flags & ~static_cast<uint32_t>(RIM_FLAG_THROUGH), 0u) << "no contact at " << before;
            // The height before the step counts as above when it equals 300.99, and the height
            // after must be strictly below, so one step alone can qualify as the crossing.
            const bool crossed = before >= 300.99f && b.body.position.y < 300.99f;
            EXPECT_EQ((flags & RIM_FLAG_THROUGH) != 0, crossed) << before;
            through += (flags & RIM_FLAG_THROUGH) != 0;
        }
        EXPECT_EQ(through, 1) << side;
    }
}

TEST(Basket, TheRingsTopThrowsBackSixTenthsAndSpinsTheBall)
{
    // Onto the top of the tube on the near side, falling and drifting across it.
    const float top = BASKET_RING_Y + 0.6350002f + kR;
    FLYING_BALL b({0.0f, top + 1.0f, 1272.54f - 23.495f, 1.0f}, {100.0f, -300.0f, 0.0f, 0.0f});
    uint32_t flags = 0;
    float arriving = 0.0f;
    for (int32_t i = 0; i < 4 && (flags & RIM_FLAG_TOUCHED) == 0; ++i) {
        // Taken before the step, so it lacks that step's gravity. At 9.7536 m/s² this is 0.076
        // m/s, or 0.046 after the factor 0.6, which the tolerance of 0.05 still covers.
        arriving = b.body.velocityMetres.y;
        flags = b.Step();
    }
    ASSERT_NE(flags & RIM_FLAG_TOUCHED, 0u);
    EXPECT_NEAR(b.body.velocityMetres.y, -0.6f * arriving, 0.05f) << "e = 0.6 off the top";
    EXPECT_GT(Length(b.body.spinRadians), 1.0f) << "friction turns the drift into spin";
}

TEST(Basket, WhereTheBoardIsStruckDecidesItsFlags)
{
    struct CASE {
        const char* what;
        VECTOR4 at, velocity;
        uint32_t want, mask;
    } cases[] = {
        {"the front face", {0.0f, 340.0f, 1295.0f, 1.0f}, {0.0f, 0.0f, 500.0f, 0.0f}, BOARD_FLAG_TOUCHED, 0xFF},
        {"a side face", {108.0f, 340.0f, 1313.0f, 1.0f}, {-500.0f, 0.0f, 0.0f, 0.0f}, 0x5, 0xFF},
        {"the back face", {0.0f, 340.0f, 1331.0f, 1.0f}, {0.0f, 0.0f, -500.0f, 0.0f}, 0x31, 0xFF},
        {"the top back edge", {0.0f, 401.16f, 1325.72f, 1.0f}, {0.0f, -400.0f, -400.0f, 0.0f}, 0x21, 0xFF},
    };
    for (const CASE& c : cases) {
        FLYING_BALL b(c.at, c.velocity);
        uint32_t flags = 0;
        // The shift drops the rim's half, so a rim contact cannot end the loop. Eight steps are
        // enough for the widest gap, the side face's 4.75 at 3.9 a step.
        for (int32_t i = 0; i < 8 && flags == 0; ++i) flags = b.Step() >> 16;
        EXPECT_EQ(flags & c.mask, c.want) << c.what;
        // The box is the glass itself, 182.88 wide, 5.08 thick and 106.68 high. It is tested
        // against the ball's centre after the contact step.
        EXPECT_FALSE(Ball_NearBoard(&b.body.position) && std::fabs(b.body.position.x) < 91.44f &&
                     std::fabs(b.body.position.z) > 1310.64f && std::fabs(b.body.position.z) < 1315.72f &&
                     b.body.position.y > 284.48f && b.body.position.y < 391.16f)
            << "never inside the glass: " << c.what;
    }
}

TEST(Basket, ABallRestingOnTheSupportPlateStaysAboveIt)
{
    // The plate's centre, lifted by the ball's radius along its tilted normal.
    const float ny = 0.99939084f, nz = -0.034899496f;
    FLYING_BALL b({0.0f, 305.055f + kR * ny + 0.01f, 1303.3375f + kR * nz, 1.0f}, {});
    // Half a second: the tilt slides it slowly toward the plate's court end, but it never sinks in.
    for (int32_t i = 0; i < 64; ++i) {
        b.Step();
        // The offset from the plate's centre projected on the normal gives the centre's distance
        // from the plate, however far the ball has slid along it.
        const float above = (b.body.position.y - 305.055f) * ny + (b.body.position.z - 1303.3375f) * nz;
        ASSERT_GT(above, kR - 0.01f) << "step " << i;
    }
}

TEST(Basket, ABallInsideTheRingsTubeIsPushedOutOfIt)
{
    alignas(16) BALL_BODY b{};
    const float tube = kR + 0.6350002f;
    for (int32_t side : {1, -1}) {
        // Just inside the tube, above and inside the ring's circle.
        BallBodyFixture_Place(&b, {0.0f, BASKET_RING_Y + 8.0f, side * (1272.54f - 23.495f + 5.0f), 1.0f});
        ASSERT_TRUE(Ball_InsideRimTube(&b.position));
        Ball_PushOutOfRim(&b);
        const float dz = std::fabs(b.position.z) - (1272.54f - 23.495f);
        const float dy = b.position.y - BASKET_RING_Y;
        // The push goes 0.001 beyond touching, so the inside test that follows answers no instead
        // of sitting on the limit.
        EXPECT_NEAR(std::sqrt(dz * dz + dy * dy), tube + 0.001f, 1e-3f) << side;
        EXPECT_FLOAT_EQ(b.positionMetres.z, b.position.z / 100.0f);
        EXPECT_FALSE(Ball_InsideRimTube(&b.position));
    }
    // A ball outside is left where it is.
    BallBodyFixture_Place(&b, {0.0f, BASKET_RING_Y + 20.0f, 1272.54f, 1.0f});
    Ball_PushOutOfRim(&b);
    EXPECT_FLOAT_EQ(b.position.y, BASKET_RING_Y + 20.0f);
}

TEST(Basket, APointInsideTheBoardGoesToTheNearerFace)
{
    alignas(16) BALL_BODY b{};
    // 1312 is 1.36 behind the front face and 3.72 before the back one, so the ball leaves by the
    // front, with its centre a radius and 0.001 away.
    BallBodyFixture_Place(&b, {10.0f, 340.0f, 1312.0f, 1.0f});
    Ball_PushOutOfBoard(&b);
    EXPECT_NEAR(b.position.z, 1310.64f - kR - 0.001f, 1e-3f) << "the front is nearer";
    BallBodyFixture_Place(&b, {10.0f, 340.0f, -1320.0f, 1.0f});
    Ball_PushOutOfBoard(&b);
    EXPECT_NEAR(b.position.z, -(1315.72f + kR + 0.001f), 1e-3f) << "the back is nearer, on the far basket";
    EXPECT_FLOAT_EQ(b.positionMetres.z, b.position.z / 100.0f);
}

TEST(Basket, TheNetHoldsTheFallAndTheSwingAndCopesWithTheAxis)
{
    alignas(16) BALL_BODY old{}, next{};
    // Both limits are exceeded on entry: the fall is 8 m/s, and the sideways speed is hypot(5, 3)
    // = 5.83 m/s.
    BallBodyFixture_Place(&old, {10.0f, 294.8f, 1280.0f, 1.0f}, {500.0f, -800.0f, 300.0f, 0.0f});
    float step = kStep;
    Ball_NetStep(&next, &old, &step);
    // The bound allows one step of gravity on top of the 5 m/s limit.
    EXPECT_GE(next.velocityMetres.y, -5.0f - 9.7536f * kStep - 1e-4f) << "at most 5 m/s of fall";
    EXPECT_LE(std::hypot(next.velocityMetres.x, next.velocityMetres.z), 3.7f + 1e-4f);
    // Straight down the axis there is no radial direction: the net still gives a sound body.
    BallBodyFixture_Place(&old, {0.0f, 290.0f, 1272.54f, 1.0f}, {0.0f, -300.0f, 0.0f, 0.0f});
    // The net takes the step by pointer as well, so it is set again before the second call.
    step = kStep;
    Ball_NetStep(&next, &old, &step);
    EXPECT_TRUE(std::isfinite(next.position.x) && std::isfinite(next.position.z) && std::isfinite(next.velocity.x));
    EXPECT_EQ(next.position.x, 0.0f);
    EXPECT_LT(next.position.y, 290.0f);
}

TEST(Basket, OverTheBasketAndTheInterferenceZone)
{
    StandIn_Reset();
    // The basket under test follows the current offence direction, so the cases below take their z
    // from it and don't assume a sign.
    const VECTOR4 basket{0.0f, 0.0f, 1272.54f * Game_GetOffenseDirection(), 1.0f};
    struct CASE {
        VECTOR4 p;
        bool over;
    } cases[] = {
        {{0.0f, 310.0f, basket.z, 1.0f}, true},
        {{0.0f, 300.0f, basket.z, 1.0f}, false},  // below the ring's top
        {{31.0f, 310.0f, basket.z, 1.0f}, false},  // beyond R + 24.13 - 5
        {{0.0f, 200.0f, basket.z + (basket.z > 0 ? 30.0f : -30.0f), 1.0f}, true},  // by the support
    };
    for (const CASE& c : cases) EXPECT_EQ(Ball_IsOverBasket(&basket, &c.p) != 0, c.over) << c.p.x << " " << c.p.y;

    Ball_CreatePool(1);
    BALL_RECORD* ball = Ball_GetGameBall();
    alignas(16) BALL_BODY body{};
    // The ball borrows a body from this test's stack, so the pointer has to be cleared before the
    // pool is released and the body goes out of scope.
    ball->physics = &body;
    BallBodyFixture_Place(&body, {0.0f, 320.0f, basket.z, 1.0f}, {0.0f, -100.0f, 0.0f, 0.0f});
    ball->state = BALL_STATE_SHOT;
    EXPECT_EQ(Ball_IsInInterferenceZone(ball), 1) << "coming down over the ring";
    ball->flags |= BALL_FLAG_RISING;
    EXPECT_EQ(Ball_IsInInterferenceZone(ball), 0) << "still rising off the release, the board untouched";
    ball->flags |= BALL_FLAG_BOARD_TOUCHED;
    EXPECT_EQ(Ball_IsInInterferenceZone(ball), 1);
    ball->flags = 0;
    // With the flags cleared, the height alone decides: the same shot at 290 is out of the zone
    // until plannedMake is set.
    body.position.y = 290.0f;
    EXPECT_EQ(Ball_IsInInterferenceZone(ball), 0) << "below it, not live";
    ball->plannedMake = 1;
    EXPECT_EQ(Ball_IsInInterferenceZone(ball), 1) << "a live make";
    ball->physics = nullptr;
    Ball_ReleasePool();
    StandIn_Reset();
}

}  // namespace
