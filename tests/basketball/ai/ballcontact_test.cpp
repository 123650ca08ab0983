/*
 * Puts hand-placed ball bodies through the contact, rolling and crossing-time routines and checks
 * the velocity, spin, position and step that come back. Positions and speeds go in as centimetres
 * and are mostly read back in metres, the unit of the checks. A contact test needs the body at the
 * start of a step and the integrated body at its end; the routine then rewrites the end body and
 * shortens the step through its pointer. The matrix inverse and the sticking impulse are checked
 * by multiplying out their results here.
 */
#include "basketball/code/ai/ballcontact.h"

#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/ballbody.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"

namespace {

// Radius of the ball, so a ball resting on the floor has its centre at y = kR; the volume tests
// write the same length as 11.811 cm.
constexpr float kR = 0.11811f;  // m
const VECTOR4 kUp{0.0f, 1.0f, 0.0f, 0.0f};

float Length(const VECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The step that takes a ball falling at vy (m/s) from h (m) above the floor across it.
struct FLOOR_STEP {
    alignas(16) BALL_BODY old{};
    alignas(16) BALL_BODY next{};
    float step = 1.0f / 128.0f;
    FLOOR_STEP(float h, float vx, float vy)
    {
        // The fixture takes centimetres, hence the factor 100: with h = 0.01 the centre starts at
        // (0.11811 + 0.01) * 100 = 12.811 cm.
        BallBodyFixture_Place(&old, {0.0f, (kR + h) * 100.0f, 0.0f, 1.0f}, {vx * 100.0f, vy * 100.0f, 0.0f, 0.0f});
        BallBody_IntegrateGravity(&next, &old, step, 0);
    }
    // The speed it meets the floor with.
    float Impact() const
    {
        // Energy gives the impact speed without solving for the time of contact: for vy = -4 and h
        // = 0.01 it is sqrt(16 + 0.195) = 4.024 m/s, so a rebound of seven tenths is 2.817 m/s.
        const float v = old.velocityMetres.y;
        const float h = old.positionMetres.y - kR;
        return std::sqrt(v * v + 2.0f * 9.7536f * h);
    }
};

TEST(BallContact, ADropWithoutSpinReboundsWithSevenTenthsOfItsSpeed)
{
    FLOOR_STEP s(0.01f, 0.0f, -4.0f);
    const float impact = s.Impact();
    ASSERT_TRUE(Ball_FloorContact(&s.step, &s.next, &s.old));
    // The ball would fall about 3.1 cm in the whole step but has a gap of 1 cm, so the contact
    // comes after roughly 0.0025 s of the 0.0078 s.
    EXPECT_LT(s.step, 1.0f / 128.0f) << "the step ends at the contact";
    EXPECT_NEAR(s.next.velocityMetres.y, 0.7f * impact, 1e-3f);
    EXPECT_EQ(s.next.velocityMetres.x, 0.0f);
    EXPECT_EQ(s.next.velocityMetres.z, 0.0f);
    EXPECT_EQ(Length(s.next.spinRadians), 0.0f) << "no spin from a straight drop";
    EXPECT_GE(s.next.positionMetres.y, kR);
}

TEST(BallContact, ASidewaysArrivalTurnsSlidingIntoForwardSpin)
{
    FLOOR_STEP s(0.01f, 2.0f, -3.0f);
    ASSERT_TRUE(Ball_FloorContact(&s.step, &s.next, &s.old));
    EXPECT_LT(s.next.velocityMetres.x, 2.0f);
    EXPECT_LT(s.next.spinRadians.z, 0.0f) << "rolling toward +x turns about -z";
    // Friction had enough: the contact point no longer slides (v + w x arm = 0 along the floor).
    const float slide = s.next.velocityMetres.x + s.next.spinRadians.z * kR;
    // With the arm (0, -kR, 0) the x part of spin x arm is spin.z * kR, so negative spin cancels
    // forward speed: 1.2 m/s is matched by about -10.2 rad/s.
    EXPECT_NEAR(slide, 0.0f, 1e-3f);

    // A grazing arrival gives friction little to work with: the ball still slides after it.
    FLOOR_STEP g(0.0005f, 4.0f, -0.2f);
    // The gap of 0.5 mm is less than the 1.6 mm the ball falls in a step, so it does reach the
    // floor, but at only about 0.22 m/s against 4 m/s of sliding.
    ASSERT_TRUE(Ball_FloorContact(&g.step, &g.next, &g.old));
    const float grazingSlide = g.next.velocityMetres.x + g.next.spinRadians.z * kR;
    EXPECT_GT(grazingSlide, 1.0f) << "the spin change is held to mu x j";
}

TEST(BallContact, TheRimHandsBackAtLeastItsMinimumRebound)
{
    // Touching the ring's top at 0.001 m/s counts as 0.025 m/s: it leaves at 0.039 m/s.
    alignas(16) BALL_BODY old{}, next{};
    BallBodyFixture_Place(&old, {0.0f, 320.0f, 0.0f, 1.0f}, {0.0f, -0.1f, 0.0f, 0.0f});
    // No gravity step here: the contact has to see exactly the 0.001 m/s placed above, which one
    // step of gravity would swamp.
    next = old;
    BallContact_Resolve(&old, &next, 0.0f, 0.0f, BALL_MIN_REBOUND_RIM, &kUp, &BallMaterial_Rim);
    EXPECT_NEAR(next.velocityMetres.y, 0.039f, 1e-5f);
    EXPECT_GT(next.velocityMetres.y, BALL_MIN_REBOUND_RIM);
}

TEST(BallContact, AContactAtTheStepsStartOrAlreadySeparatingOnlyPlacesTheBall)
{
    alignas(16) BALL_BODY old{}, next{};
    // The ball moves up at 0.5 m/s, along the contact normal, so it is already leaving the
    // surface.
    BallBodyFixture_Place(&old, {0.0f, 100.0f, 0.0f, 1.0f}, {30.0f, 50.0f, 0.0f, 0.0f});
    BallBody_IntegrateGravity(&next, &old, 1.0f / 128.0f, 0);
    BallContact_Resolve(&old, &next, 0.0f, 0.0f, 0.0f, &kUp, &BallMaterial_Floor);
    // Integration had lifted the ball by nearly 4 mm; the expected height is the starting 1 m plus
    // a push of 0.05 mm, so the contact replaces the integrated position.
    EXPECT_NEAR(next.positionMetres.y, 1.0f + 0.00005f, 1e-6f) << "at the start, pushed out";
    EXPECT_FLOAT_EQ(next.position.y, next.positionMetres.y * 100.0f);
    // A whole step of gravity would have taken about 0.076 m/s off, so 0.5 also shows that the
    // velocity is the one from the start of the step.
    EXPECT_NEAR(next.velocityMetres.y, 0.5f, 1e-6f) << "separating: no impulse";
    EXPECT_NEAR(next.velocityMetres.x, 0.3f, 1e-6f);
}

TEST(BallContact, ARollingBallSlowsSteadilyAndStops)
{
    alignas(16) BALL_BODY b{};
    BallBodyFixture_Place(&b, {0.0f, kR * 100.0f, 0.0f, 1.0f}, {150.0f, 0.0f, 0.0f, 0.0f});
    float last = 1.5f;
    int32_t steps = 0;
    // The limit is about 39 s of rolling; a ball that does not come to rest fails the check after
    // the loop instead of hanging the test.
    for (; steps < 5000; ++steps) {
        alignas(16) BALL_BODY next{};
        float step = 1.0f / 128.0f;
        const int32_t stopped = Ball_RollStep(&next, &b, &step);
        const float speed = Length(next.velocityMetres);
        ASSERT_LE(speed, last + 1e-6f) << "never speeds up";
        EXPECT_NEAR(next.positionMetres.y, kR, 1e-6f) << "on the floor";
        last = speed;
        // Copied before the break, so the checks after the loop see the body of the step that
        // reported the stop.
        b = next;
        if (stopped) break;
    }
    ASSERT_LT(steps, 5000);
    EXPECT_LT(Length(b.velocityMetres), 0.05f);
    EXPECT_LT(Length(b.spinRadians), 0.2f);
    // More than a metre covered rules out a ball that passes the other checks by stopping at once.
    EXPECT_GT(b.position.x, 100.0f);
}

TEST(BallContact, CrossTimes)
{
    // The fraction is how far along the path the level is met: from 1 to 0 with level 0.25 it is
    // 0.75, and the step of 0.5 shrinks to 0.375. A path from 1 to 0.5 stays above 0.25 and does
    // not cross.
    struct CASE {
        float from, to, level;
        int32_t crosses;
        float fraction;
    } cases[] = {
        {1.0f, 0.0f, 0.25f, 1, 0.75f}, {0.0f, 1.0f, 0.25f, 1, 0.25f}, {1.0f, 0.5f, 0.25f, 0, 0.0f},
        {0.5f, 0.5f, 0.5f, 1, 0.0f},  // a path resting on the level meets it at once, never 0/0
        {0.0f, 1.0f, 1.0f, 1, 1.0f},
    };
    for (const CASE& c : cases) {
        float step = 0.5f, out = -1.0f;
        EXPECT_EQ(Ball_CrossTime(&step, &out, c.from, c.to, c.level), c.crosses) << c.from << " " << c.to;
        if (!c.crosses) continue;
        EXPECT_FLOAT_EQ(out, c.fraction);
        EXPECT_FLOAT_EQ(step, 0.5f * c.fraction);
    }
}

TEST(BallContact, MatricesInvertAndTheStickingImpulseStopsTheContactPoint)
{
    // Row-major, determinant 25, and not symmetric, so an inverse returned transposed would fail
    // the product below.
    const float m[9] = {2.0f, 1.0f, 0.0f, 0.0f, 3.0f, 1.0f, 1.0f, 0.0f, 4.0f};
    float inv[9];
    ASSERT_TRUE(Mat3_Invert(m, inv));
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            float sum = 0.0f;
            for (int32_t k = 0; k < 3; ++k) sum += m[3 * i + k] * inv[3 * k + j];
            EXPECT_NEAR(sum, i == j ? 1.0f : 0.0f, 1e-6f);
        }
    // The second row is twice the first, so the determinant is zero and there is no inverse to
    // return.
    const float singular[9] = {1.0f, 2.0f, 3.0f, 2.0f, 4.0f, 6.0f, 0.0f, 1.0f, 1.0f};
    EXPECT_FALSE(Mat3_Invert(singular, inv));

    // An arm off the vertical and any motion: after the sticking impulse the contact point moves
    // only along the normal.
    VECTOR4 n{0.6f, 0.8f, 0.0f, 0.0f};
    // The arm runs from the centre to the contact point, against the normal, which has unit length
    // (0.36 + 0.64 = 1).
    const VECTOR4 arm{-kR * n.x, -kR * n.y, 0.0f, 0.0f};
    const VECTOR4 v{1.0f, -0.5f, 0.7f, 0.0f}, w{3.0f, -2.0f, 5.0f, 0.0f};
    alignas(16) BALL_BODY b{};
    BallBody_InitMass(&b);
    VECTOR4 s;
    BallContact_StickingImpulse(&w, &arm, &n, &s, b.invInertia, b.invMass, &v);
    EXPECT_NEAR(s.x * n.x + s.y * n.y + s.z * n.z, 0.0f, 1e-6f) << "no normal part";
    const VECTOR4 v2{v.x + s.x * b.invMass, v.y + s.y * b.invMass, v.z + s.z * b.invMass, 0.0f};
    // The impulse is applied by hand: it changes the velocity by s * invMass and the spin by (arm
    // x s) * invInertia.
    const VECTOR4 turn{arm.y * s.z - arm.z * s.y, arm.z * s.x - arm.x * s.z, arm.x * s.y - arm.y * s.x, 0.0f};
    const VECTOR4 w2{w.x + turn.x * b.invInertia, w.y + turn.y * b.invInertia, w.z + turn.z * b.invInertia, 0.0f};
    // Velocity of the contact point, v + w x arm; once its normal part is taken off below, what
    // remains is sliding and has to vanish.
    const VECTOR4 u{v2.x + (w2.y * arm.z - w2.z * arm.y), v2.y + (w2.z * arm.x - w2.x * arm.z),
                    v2.z + (w2.x * arm.y - w2.y * arm.x), 0.0f};
    const float un = u.x * n.x + u.y * n.y + u.z * n.z;
    EXPECT_NEAR(u.x - un * n.x, 0.0f, 1e-4f);
    EXPECT_NEAR(u.y - un * n.y, 0.0f, 1e-4f);
    EXPECT_NEAR(u.z - un * n.z, 0.0f, 1e-4f);
}

// The ball flies 3.9 cm along +z in its step; a wall 13.764 cm ahead meets its front half way.
TEST(BallContact, AVolumeOfTheBallsTypesEndsTheStepAtTheContactAndNamesNoOne)
{
    struct CASE {
        int32_t type;
        bool met;
    } cases[] = {{0, false}, {1, true}, {3, true}, {7, true}, {8, false}};
    for (const CASE& c : cases) {
        alignas(16) BALL_BODY old{}, next{};
        BallBodyFixture_Place(&old, {0.0f, 150.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 500.0f, 0.0f});
        BallBody_IntegrateGravity(&next, &old, 1.0f / 128.0f, 0);
        float step = 1.0f / 128.0f;
        // Starts as a non-null address that is not an actor, so the null check below proves that
        // the contact wrote the pointer. It must not be dereferenced.
        COURT_ACTOR* actor = reinterpret_cast<COURT_ACTOR*>(&step);
        {
            // The inner block ends the wall's life before the next case builds one of another
            // type.
            STATIC_VOLUMES wall({VolumeWriter_Box(c.type, VECTOR4{-100.0f, 0.0f, 13.764f, 1.0f}, VECTOR4{100.0f, 300.0f, 40.0f, 1.0f})});
            ASSERT_NE(wall.set, nullptr);
            ASSERT_EQ(Ball_PlayerContact(&step, &actor, &next, &old), c.met ? 1 : 0) << c.type;
        }
        if (!c.met) {
            EXPECT_EQ(step, 1.0f / 128.0f) << c.type;
            continue;
        }
        EXPECT_EQ(actor, nullptr) << "the arena's volumes belong to no one";
        EXPECT_NEAR(step * 128.0f, 0.5f, 1e-3f) << c.type;
        EXPECT_NEAR(next.velocityMetres.z, -0.5f * 5.0f, 1e-2f) << "the volume gives back half";
    }
}

TEST(BallContact, ARollingBallSlidesAlongAVolumeItRollsInto)
{
    STATIC_VOLUMES post({VolumeWriter_Box(3, VECTOR4{-100.0f, 0.0f, 20.0f, 1.0f}, VECTOR4{100.0f, 300.0f, 60.0f, 1.0f})});
    alignas(16) BALL_BODY old{}, next{};
    // Rolling up to the post's face and along it.
    BallBodyFixture_Place(&old, {0.0f, kR * 100.0f, 20.0f - 11.811f - 1.0f, 1.0f}, {300.0f, 0.0f, 300.0f, 0.0f});
    // At 3 m/s the ball would roll 5 cm toward the face in this step, but the gap is 1 cm.
    float step = 1.0f / 60.0f;
    Ball_RollStep(&next, &old, &step);
    EXPECT_LT(next.position.z, 20.0f - 11.811f + 0.05f) << "stopped at the face";
    // Unhindered it would cover 5 cm along x, so more than 3 shows that meeting the face did not
    // stop the whole motion.
    EXPECT_GT(next.position.x, 3.0f) << "the part along the face is kept";
    EXPECT_NEAR(next.positionMetres.x * 100.0f, next.position.x, 1e-3f);
}

}  // namespace
