// Throw searches: the flight-time curve, the throw that arrives in time, the bounce pass that
// bounces on the way and falls back to a straight throw, and the bank searches, flown through
// the ball's own flight.
#include "basketball/code/ai/throwsearch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

constexpr float kRingZ = 1272.54f;

TEST(ThrowFlightTime, TheCurveIsFlatOutsideItsKeys)
{
    struct CASE {
        float metres, seconds;
    };
    for (const CASE& k : {CASE{1.0f, 0.7f}, CASE{10.0f, 0.7f}, CASE{2.44f, 0.67f}, CASE{1.82f, 0.7f}, CASE{3.72f, 0.685f}}) {
        const VECTOR4 a{0.0f, 1.0f, 0.0f, 1.0f}, b{0.0f, 3.0f, k.metres, 1.0f};
        EXPECT_NEAR(Throw_GetFlightTime(&b, &a), k.seconds, 1e-5f) << k.metres;
    }
    VECTOR4 v{1.0f, 2.0f, 3.0f, 7.0f}, out;
    Throw_ScaleVector(&out, &v, 2.0f, -1.0f, 0.5f);
    EXPECT_EQ(out.x, 2.0f);
    EXPECT_EQ(out.y, -2.0f);
    EXPECT_EQ(out.z, 1.5f);
}

class Throws : public BALL_POOL_TEST {
protected:
    // The ball flown by the game's flight steps for t seconds from its launch.
    VECTOR4 FlyFor(float t)
    {
        ball->state = BALL_STATE_LOOSE;
        ball->unspentStepTime = 0.0f;
        const int32_t steps = static_cast<int32_t>(std::lround(t * 128.0f));
        for (int32_t i = 0; i < steps; ++i) Ball_SimulateStep(ball, 1);
        return body->position;
    }
};

TEST_F(Throws, AThrowInTimeArrivesThenWithBackspinAndNoTimeIsAFrame)
{
    BallBodyFixture_Place(body, {100.0f, 150.0f, 200.0f, 1.0f});
    const VECTOR4 target{-200.0f, 120.0f, 700.0f, 1.0f};
    EXPECT_FLOAT_EQ(Throw_LaunchInTime(body, &target, 0.75f, 1), 0.75f);
    EXPECT_LT(body->spinRadians.x, 0.0f) << "backspin on a throw up the court";
    EXPECT_NEAR(std::hypot(body->spinRadians.x, body->spinRadians.z), 6.2831855f, 1e-3f);
    const VECTOR4 free = BallBody_BallisticPositionAt(body, 0.75f);
    EXPECT_NEAR(free.x, target.x, 0.01f);
    EXPECT_NEAR(free.y, target.y, 0.01f);
    EXPECT_NEAR(free.z, target.z, 0.01f);
    for (float t : {0.0f, -1.0f, NAN}) {
        BallBodyFixture_Place(body, {100.0f, 150.0f, 200.0f, 1.0f});
        EXPECT_FLOAT_EQ(Throw_LaunchInTime(body, &target, t, 0), THROW_SHORTEST) << t;
        EXPECT_TRUE(std::isfinite(body->velocity.x)) << t;
        EXPECT_EQ(body->spinRadians.x, 0.0f);
    }
}

TEST_F(Throws, ABouncePassBouncesOnTheWayAndArrivesInTime)
{
    BallBodyFixture_Place(body, {0.0f, 110.0f, 0.0f, 1.0f});
    const VECTOR4 target{0.0f, 100.0f, 600.0f, 1.0f};
    const float t = Throw_BouncePassTo(body, &target, 0.9f);
    EXPECT_NEAR(t, 0.9f, 1e-3f);
    EXPECT_LT(body->velocity.y, 0.0f) << "thrown down at the floor";
    ball->floorBounces = 0;
    const VECTOR4 at = FlyFor(t);
    EXPECT_EQ(ball->floorBounces, 1);
    EXPECT_NEAR(at.x, target.x, 3.0f);
    EXPECT_NEAR(at.y, target.y, 3.0f);
    EXPECT_NEAR(at.z, target.z, 3.0f);

    // Far too little time for any bounce: the straight throw.
    BallBodyFixture_Place(body, {0.0f, 110.0f, 0.0f, 1.0f});
    const float quick = Throw_BouncePassTo(body, &target, 0.05f);
    EXPECT_FLOAT_EQ(quick, 0.05f);
    const VECTOR4 free = BallBody_BallisticPositionAt(body, quick);
    EXPECT_NEAR(free.z, target.z, 0.01f);
}

class Banks : public Throws {
protected:
    void SetUp() override
    {
        Throws::SetUp();
        // Without an offence the board attacked is at +z.
        GAME_STATE* g = Game_GetState();
        keep = g->offence;
        g->offence = nullptr;
    }
    void TearDown() override
    {
        Game_GetState()->offence = keep;
        Throws::TearDown();
    }
    TEAM_AI_RECORD* keep = nullptr;
};

TEST_F(Banks, ABankSearchFindsAThrowOffTheBoardThatTheFlightCarriesIn)
{
    const VECTOR4 ring{0.0f, 304.16498f, kRingZ, 1.0f};
    for (const VECTOR4 from : {VECTOR4{-250.0f, 220.0f, kRingZ - 250.0f, 1.0f}, VECTOR4{300.0f, 230.0f, kRingZ - 150.0f, 1.0f}}) {
        BallBodyFixture_Place(body, from);
        float t = 0.0f;
        ASSERT_TRUE(Bank_SearchTime(&ring, 1, body, 0.0f, &t)) << from.x;
        EXPECT_GT(t, 0.0f);
        ASSERT_TRUE(std::isfinite(body->velocity.z));
        ball->boardContacts = 0;
        ball->shooter = nullptr;
        ball->state = BALL_STATE_SHOT;
        ball->unspentStepTime = 0.0f;
        bool in = false;
        for (int32_t i = 0; i < 400 && !in; ++i) {
            Ball_SimulateStep(ball, 1);
            in = ball->state == BALL_STATE_MADE;
        }
        EXPECT_GE(ball->boardContacts, 1) << from.x << ": off the board";
        EXPECT_TRUE(in) << from.x << ": and down through the ring";
    }
    // With the body's spin the search takes its measure; without spin it is the plain search.
    BallBodyFixture_Place(body, {-250.0f, 220.0f, kRingZ - 250.0f, 1.0f});
    float t = 0.0f;
    EXPECT_TRUE(Bank_SearchWithSpin(body, &ring, &t, 0));
    // Behind the board nothing banks.
    BallBodyFixture_Place(body, {0.0f, 220.0f, kRingZ + 80.0f, 1.0f});
    EXPECT_FALSE(Bank_SearchTime(&ring, 1, body, 0.0f, &t));
}

TEST_F(Banks, ABounceBankShotMeetsTheFloorFirstOrFindsNothing)
{
    const VECTOR4 ring{0.0f, 304.16498f, kRingZ, 1.0f};
    // From the free-throw line the floor cannot give the ball the climb the bank needs: nothing is
    // found and the body keeps its throw.
    BallBodyFixture_Place(body, {-150.0f, 150.0f, kRingZ - 400.0f, 1.0f}, {10.0f, 20.0f, 30.0f, 0.0f});
    float t = -1.0f;
    EXPECT_FALSE(Bank_SearchShot(body, &ring, &t));
    EXPECT_EQ(t, -1.0f);
    EXPECT_EQ(body->velocity.z, 30.0f);
    EXPECT_EQ(body->position.x, -150.0f);
    // A target level with the ball along the court crosses no board.
    const VECTOR4 level{0.0f, 304.16498f, kRingZ - 400.0f, 1.0f};
    EXPECT_FALSE(Bank_SearchShot(body, &level, &t));
}

}  // namespace
