/*
 * Solves throws that touch the floor once and checks them by flying the result through the ball's
 * own contact model. The solvers write the throw into a BALL_BODY; BallBody_BounceOnFloor then
 * gives the body after the bounce and the time it took, and the rest of the flight is followed
 * from there. Points go in as metres while the body's position is in centimetres, so 1.2 in start
 * matches 120 in the body. The spin solver and the spin comparison are also tried on their own.
 */
#include "basketball/code/ai/bouncethrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballcontact.h"
#include "basketball/code/ai/ballquery.h"
#include "tests/basketball/ai/ball_body_fixture.h"

namespace {

// A level floor for calling the spin solver directly, without a throw around it.
BOUNCE_SURFACE Floor()
{
    return BOUNCE_SURFACE{&BallMaterial_Floor, {0.0f, 0.0f, 2.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {}};
}

TEST(BounceThrow, ASolvedFloorBounceReachesItsTargetThroughTheContactModel)
{
    alignas(16) BALL_BODY body{};
    BallBodyFixture_Place(&body, {0.0f, 120.0f, 0.0f, 1.0f});
    const VECTOR4 start{0.0f, 1.2f, 0.0f, 1.0f}, target{0.0f, 1.0f, 3.0f, 1.0f}, bounce{0.0f, 0.0f, 1.5f, 1.0f};
    float total = 1.5f;
    ASSERT_TRUE(Pass_FloorBounceThrow(&body, &total, 0, &start, &target, &bounce));
    EXPECT_EQ(total, 1.5f);
    EXPECT_FLOAT_EQ(body.position.y, 120.0f) << "thrown from the start";
    // Flown by the contact model itself: the bounce at the point, then the target on time.
    alignas(16) BALL_BODY after{};
    float tb = 0.0f;
    ASSERT_TRUE(BallBody_BounceOnFloor(&after, &body, &tb));
    // Gravity is taken off for the time to the floor, so arriving comes out negative; the factor
    // -0.7 turns -4 into a rise of 2.8, for example.
    const float arriving = body.velocityMetres.y - 9.7536f * tb;
    EXPECT_NEAR(after.velocityMetres.y, -0.7f * arriving, 1e-3f) << "seven tenths of the arriving vertical speed";
    EXPECT_NEAR(after.position.z, 150.0f, 0.5f);
    // Only the time left after the bounce is flown, so a wrong bounce time would miss the target
    // as well.
    const VECTOR4 end = BallBody_BallisticPositionAt(&after, total - tb);
    EXPECT_NEAR(end.z, 300.0f, 1.0f);
    EXPECT_NEAR(end.y, 100.0f, 1.0f);
    // Asked only, the body is left alone.
    alignas(16) BALL_BODY untouched = body;
    // Zeroed first, so that a throw written in spite of the asking flag 1 would be seen.
    untouched.velocity = VECTOR4{};
    float again = 1.5f;
    EXPECT_TRUE(Pass_FloorBounceThrow(&untouched, &again, 1, &start, &target, &bounce));
    EXPECT_EQ(untouched.velocity.z, 0.0f);
}

TEST(BounceThrow, TheSpinRulesRefuseWhatFrictionCannotDo)
{
    alignas(16) BALL_BODY body{};
    BallBodyFixture_Place(&body, {0.0f, 120.0f, 0.0f, 1.0f});
    const BOUNCE_SURFACE floor = Floor();
    const VECTOR4 start{0.0f, 1.2f, 0.0f, 1.0f};
    struct CASE {
        const char* what;
        VECTOR4 before, after;
        bool solved;
    } cases[] = {
        {"rolling through unchanged", {0.0f, -4.0f, 4.0f, 0.0f}, {0.0f, 2.8f, 4.0f, 0.0f}, true},
        {"slowing hard needs backspin", {0.0f, -4.0f, 4.0f, 0.0f}, {0.0f, 2.8f, 1.0f, 0.0f}, false},
        {"too fast: more than 8 turns a second", {0.0f, -4.0f, 7.0f, 0.0f}, {0.0f, 2.8f, 7.0f, 0.0f}, false},
        {"a grazing bounce cannot change the speed that much", {0.0f, -0.2f, 1.0f, 0.0f}, {0.0f, 0.14f, 1.5f, 0.0f}, false},
        {"a firmer bounce can", {0.0f, -0.5f, 1.0f, 0.0f}, {0.0f, 0.35f, 1.5f, 0.0f}, true},
    };
    // The vertical speed after is 0.7 of that before in every row, so the forward speed decides.
    // With a radius of 0.11811 m, rolling at 7 m/s takes 59.3 rad/s or 9.4 turns a second, over
    // the limit of 8, while 4 m/s takes 5.4. Both bounce rows want 0.5 m/s more, but the grazing
    // one has a vertical change of only 0.34 to draw it from, the firmer one 0.85.
    for (const CASE& c : cases) {
        VECTOR4 spinAfter{};
        EXPECT_EQ(Bounce_SolveSpin(&c.after, &spinAfter, &body, 1, &start, &c.before, &c.before, &floor) != 0, c.solved)
            << c.what;
    }
    // The rolling pass leaves the floor still rolling: spin after = speed / R about +x.
    VECTOR4 spinAfter{};
    ASSERT_TRUE(Bounce_SolveSpin(&cases[0].after, &spinAfter, &body, 1, &start, &cases[0].before, &cases[0].before, &floor));
    EXPECT_NEAR(spinAfter.x, 4.0f / 0.11811f, 0.05f);
}

TEST(BounceThrow, ABouncePassFromItsReboundAndImpossibleOnes)
{
    alignas(16) BALL_BODY body{};
    BallBodyFixture_Place(&body, {0.0f, 100.0f, 0.0f, 1.0f});
    const VECTOR4 start{0.0f, 1.0f, 0.0f, 1.0f}, bounce{0.0f, 0.0f, 2.0f, 1.0f};
    // Rising at 3 m/s takes an arrival at 3 / 0.7 = 4.29. A ball dropped from 1 m does only about
    // 4.15 when its underside touches, so it has to be thrown down.
    const VECTOR4 rebound{0.0f, 3.0f, 4.0f, 0.0f};
    VECTOR4 spinAfter{};
    ASSERT_TRUE(Pass_BouncePassThrow(&body, &start, &bounce, &rebound, &spinAfter));
    EXPECT_LT(body.velocity.y, 0.0f) << "thrown down at the floor";
    alignas(16) BALL_BODY after{};
    float tb = 0.0f;
    ASSERT_TRUE(BallBody_BounceOnFloor(&after, &body, &tb));
    EXPECT_NEAR(after.position.z, 200.0f, 0.5f);
    EXPECT_NEAR(after.velocityMetres.z, 4.0f, 0.01f);
    EXPECT_NEAR(after.velocityMetres.y, 3.0f, 0.01f);
    // A rebound up that the floor cannot give from here, and a flight of no time.
    const VECTOR4 weak{0.0f, 0.2f, 1.0f, 0.0f};
    // Leaving at 0.2 means arriving at 0.29 m/s, slower than the plain fall from this height.
    EXPECT_FALSE(Pass_BouncePassThrow(&body, &start, &bounce, &weak, &spinAfter));
    float none = 0.0f;
    const VECTOR4 target{0.0f, 1.0f, 4.0f, 1.0f};
    EXPECT_FALSE(Pass_FloorBounceThrow(&body, &none, 0, &start, &target, &bounce));
    float nan = std::nanf("");
    EXPECT_FALSE(Pass_FloorBounceThrow(&body, &nan, 0, &start, &target, &bounce));
    // The refusals must not leave infinities or NaN in the body.
    EXPECT_TRUE(std::isfinite(body.velocity.x) && std::isfinite(body.velocity.y));
}

TEST(BounceThrow, SpinMatching)
{
    // Spin crossed with the arm gives the speed at the contact: 10 x -0.11811 = -1.1811 along z. A
    // miss of 0.009 passes, one of 0.12 does not.
    const VECTOR4 arm{0.0f, -0.11811f, 0.0f, 0.0f}, spin{10.0f, 0.0f, 0.0f, 0.0f};
    const VECTOR4 exact{0.0f, 0.0f, -1.1811f, 0.0f}, near{0.0f, 0.0f, -1.19f, 0.0f}, off{0.0f, 0.0f, -1.3f, 0.0f};
    EXPECT_TRUE(Bounce_SpinMatches(&arm, &spin, &exact));
    EXPECT_TRUE(Bounce_SpinMatches(&arm, &spin, &near));
    EXPECT_FALSE(Bounce_SpinMatches(&arm, &spin, &off));
}

}  // namespace
