#include "common/code/content/spring.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A vector spring's step worked out one component at a time by the sub-step rule: the sub-step
// from the lengths of the distance and the speed, then each component alone.
void StepEachComponentByTheRule(const VECTOR_SPRING& s, float dt, float* p, float* v)
{
    float distSq = 0.0f, speedSq = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        const float d = s.position[i] - s.target[i];
        distSq += d * d;
        speedSq += s.velocity[i] * s.velocity[i];
    }
    const float h = Spring_SubStep(dt, std::sqrt(distSq), std::sqrt(speedSq));
    for (int32_t i = 0; i < 4; ++i) {
        p[i] = s.position[i];
        v[i] = s.velocity[i];
        float remaining = dt;
        do {
            const float step = remaining > h ? h : remaining;
            const float v1 = v[i] + (s.stiffness * (s.target[i] - p[i]) - s.damping * v[i]) * step;
            p[i] = p[i] + (v[i] + v1) * step / 2.0f;
            v[i] = v1;
            remaining = remaining - h;
        } while (remaining > 0.0001f);
    }
}

TEST(Spring, SubStepFollowsDistanceOverSpeedWithinTenthAndWholeOfDt)
{
    struct Case {
        float dt, distance, speed, expected;
    };
    const Case cases[] = {
        {kDt, 0.4f, 0.0f, kDt},          // at rest: the whole dt
        {kDt, 0.4f, 1.0f, kDt},          // 0.1 is longer than dt
        {kDt, 1.0f, 1000.0f, kDt / 10},  // very fast: a tenth of dt
        {0.1f, 1.0f, -10.0f, 0.025f},    // the sign of the speed does not matter
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Spring_SubStep(c.dt, c.distance, c.speed), c.expected)
            << "distance " << c.distance << " speed " << c.speed;
}

TEST(Spring, FloatSpringAtRestOnItsTargetStaysPut)
{
    FLOAT_SPRING s;
    Spring1D_InitFloat(&s, 3.0f, 50.0f, 10.0f);
    Spring1D_StepFloat(&s, kDt);
    EXPECT_EQ(s.position, 3.0f);
    EXPECT_EQ(s.velocity, 0.0f);
}

TEST(Spring, TrackFloatMakesOneSubStepFromRest)
{
    FLOAT_SPRING s;
    Spring1D_InitFloat(&s, 0.0f, 32.0f, 14.0f);
    const float p = Spring1D_TrackFloat(&s, 1.0f, kDt);
    EXPECT_NEAR(p, 32.0f * kDt * kDt / 2.0f, 1e-6f);
    EXPECT_NEAR(s.velocity, 32.0f * kDt, 1e-5f);
    EXPECT_EQ(s.target, 1.0f);
}

TEST(Spring, TinyStepStillMakesOneSubStep)
{
    FLOAT_SPRING s;
    Spring1D_InitFloat(&s, 0.0f, 100.0f, 0.0f);
    s.target = 1.0f;
    Spring1D_StepFloat(&s, 0.00005f);
    EXPECT_GT(s.velocity, 0.0f);
}

// The same float spring stepped by hand in ten sub-steps of dt / 10.
TEST(Spring, FastSpringTakesTenSubSteps)
{
    FLOAT_SPRING s;
    Spring1D_InitFloat(&s, 0.0f, 400.0f, 20.0f);
    s.target = 1.0f;
    s.velocity = 1000.0f;
    FLOAT_SPRING ref = s;
    Spring1D_StepFloat(&s, kDt);
    const float h = kDt / 10.0f;
    float remaining = kDt;
    int32_t steps = 0;
    do {
        const float step = remaining > h ? h : remaining;
        const float v = ref.velocity;
        const float v1 = v + (ref.stiffness * (ref.target - ref.position) - ref.damping * v) * step;
        ref.position = ref.position + (v + v1) * step / 2.0f;
        ref.velocity = v1;
        remaining -= h;
        ++steps;
    } while (remaining > 0.0001f);
    EXPECT_GE(steps, 10);
    EXPECT_LE(steps, 11);
    EXPECT_EQ(s.position, ref.position);
    EXPECT_EQ(s.velocity, ref.velocity);
}

TEST(Spring, AngleSpringTurnsTheShortWayThroughZero)
{
    ANGLE_SPRING s;
    Spring1D_Init(&s, 500, 100.0f, 20.0f);
    s.target = 65000;  // 16-bit difference -1036
    for (int32_t i = 0; i < 5; ++i) Spring1D_Step(&s, kDt);
    EXPECT_LT(s.position, 500);
    EXPECT_LT(s.velocity, 0);
    for (int32_t i = 0; i < 600; ++i) Spring1D_Step(&s, kDt);
    // Truncated integer steps leave a small dead zone around the target.
    EXPECT_NEAR(static_cast<int16_t>(s.position - 65000), 0, 30) << "settles on the target modulo a turn";
    EXPECT_LT(s.position, 0) << "reached by turning down through 0";
}

TEST(Spring, AngleSpringAtRestDoesNotMove)
{
    ANGLE_SPRING s;
    Spring1D_Init(&s, 65536 + 100, 300.0f, 30.0f);
    s.target = 100;  // the same angle a turn earlier
    Spring1D_Step(&s, kDt);
    EXPECT_EQ(s.position, 65536 + 100);
    EXPECT_EQ(s.velocity, 0);
}

TEST(Spring, VectorSpringMovesEachComponentTowardsItsTarget)
{
    VECTOR_SPRING s;
    const float start[4] = {0.0f, 10.0f, -5.0f, 1.0f};
    Spring_Init(&s, start, 40.0f, 2.0f * std::sqrt(40.0f));
    EXPECT_EQ(s.velocity[0], 0.0f);
    s.target[0] = 1.0f;
    s.target[2] = -6.0f;
    for (int32_t i = 0; i < 600; ++i) Spring_Step(&s, kDt);
    EXPECT_NEAR(s.position[0], 1.0f, 1e-3f);
    EXPECT_EQ(s.position[1], 10.0f);
    EXPECT_NEAR(s.position[2], -6.0f, 1e-3f);
    EXPECT_EQ(s.position[3], 1.0f);
}

// A vector spring on its target with no speed: the numbers a step leaves, signs of zero and NaN
// included (a -0 comes back +0; an infinite position or stiffness turns the speed into NaN).
TEST(Spring, VectorSpringOnItsTargetKeepsItsNumbersAsTheStepMakesThem)
{
    const float inf = INFINITY;
    struct CASE {
        float position, target, velocity, stiffness;
        float wantPosition, wantVelocity;  // NaN: NaN wanted
    } cases[] = {
        {5.0f, 5.0f, 0.0f, 250.0f, 5.0f, 0.0f},  {0.0f, -0.0f, 0.0f, 250.0f, 0.0f, 0.0f},
        {-0.0f, -0.0f, 0.0f, 250.0f, 0.0f, 0.0f}, {3.0f, 3.0f, -0.0f, 250.0f, 3.0f, 0.0f},
        {-2.0f, -2.0f, 0.0f, -40.0f, -2.0f, 0.0f}, {5.0f, 5.0f, 0.0f, inf, NAN, NAN},
        {inf, inf, 0.0f, 250.0f, NAN, NAN},
    };
    for (const CASE& c : cases) {
        VECTOR_SPRING s;
        const float start[4] = {c.position, c.position, c.position, c.position};
        Spring_Init(&s, start, c.stiffness, 31.6f);
        for (int32_t i = 0; i < 4; ++i) {
            s.target[i] = c.target;
            s.velocity[i] = c.velocity;
        }
        Spring_Step(&s, kDt);
        for (int32_t i = 0; i < 4; ++i) {
            const float got[2] = {s.position[i], s.velocity[i]}, want[2] = {c.wantPosition, c.wantVelocity};
            for (int32_t w = 0; w < 2; ++w) {
                if (std::isnan(want[w])) {
                    EXPECT_TRUE(std::isnan(got[w])) << c.position << " component " << i;
                    continue;
                }
                EXPECT_EQ(got[w], want[w]) << c.position << " component " << i << " word " << w;
                EXPECT_EQ(std::signbit(got[w]), std::signbit(want[w])) << c.position << " component " << i << " word " << w;
            }
        }
    }
}

// A step of the vector spring matches each component stepped alone by the sub-step rule, to the
// bit: random springs near and far from their targets, fast and slow, with signed zeros, huge,
// subnormal and infinite values and a NaN among them, over one to ten sub-steps.
TEST(Spring, VectorSpringStepMatchesEachComponentAloneToTheBit)
{
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const float odd[] = {0.0f, -0.0f, INFINITY, -INFINITY, NAN, 1e30f, -1e-30f, 3.4028235e38f, 3e-39f, -1e-45f};
    constexpr int32_t kOdd = sizeof(odd) / sizeof(odd[0]);
    uint32_t r = 2024u;
    auto unit = [&r] {
        r = r * 1664525u + 1013904223u;
        return static_cast<float>(r >> 8) / 16777216.0f - 0.5f;
    };
    for (int32_t n = 0; n < 20000; ++n) {
        VECTOR_SPRING s;
        const float scale = n % 4 == 0 ? 1000.0f : (n % 4 == 1 ? 1.0f : (n % 4 == 2 ? 1e-3f : 50.0f));
        for (int32_t i = 0; i < 4; ++i) {
            s.target[i] = unit() * scale;
            s.position[i] = n % 5 == 0 && i == 1 ? s.target[i] : unit() * scale;
            s.velocity[i] = n % 7 == 0 ? 0.0f : unit() * scale * 20.0f;
        }
        s.stiffness = 1.0f + (unit() + 0.5f) * 400.0f;
        s.damping = 2.0f * std::sqrt(s.stiffness) * (n % 3 == 0 ? 0.5f : 1.0f);
        if (n % 11 == 0) {
            float* words = n % 2 == 0 ? s.position : (n % 3 == 0 ? s.velocity : s.target);
            words[(n / 11) % 4] = odd[(n / 11) % kOdd];
        }
        const float dt = n % 13 == 0 ? 0.1f : 1.0f / 60.0f;
        float p[4], v[4];
        StepEachComponentByTheRule(s, dt, p, v);
        const VECTOR_SPRING before = s;
        Spring_Step(&s, dt);
        for (int32_t i = 0; i < 4; ++i) {
            ASSERT_EQ(bits(s.position[i]), bits(p[i])) << "spring " << n << " component " << i;
            ASSERT_EQ(bits(s.velocity[i]), bits(v[i])) << "spring " << n << " component " << i;
            ASSERT_EQ(bits(s.target[i]), bits(before.target[i]));
        }
    }
}

// Springs whose distance over four times their speed lies within a few parts in 2^23 of the step
// (one sub-step or more), of where the test for a whole step draws its line, or of a tenth of the
// step (the shortest sub-step): each steps to the bit as the sub-step rule takes them, whatever way
// the roots and the quotient round. Tiny and huge speeds too, where the products of the test for a
// whole step leave the normal range.
TEST(Spring, VectorSpringOnTheEdgeOfOneSubStepMatchesTheRuleToTheBit)
{
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    const float dts[] = {1.0f / 60.0f, 0.1f, 1e-16f, 0.0001f};
    const float speeds[] = {1.0f, 37.5f, 1e-12f, 3e-20f, 1e15f, 6.0e18f};
    // The step itself, where the test for a whole step draws its line, and a tenth of the step.
    const double edges[] = {1.0, std::sqrt(1.001), 0.1};
    for (float dt : dts) {
        for (float speed : speeds) {
            for (double edge : edges) {
                for (int32_t k = -40; k <= 40; ++k) {
                    const double distance = 4.0 * static_cast<double>(dt) * edge * speed * (1.0 + k * 0x1p-23 * (k % 4 == 0 ? 1 : 0.25));
                    VECTOR_SPRING s;
                    const float start[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                    Spring_Init(&s, start, 250.0f, 31.6f);
                    // Spread over two components so both sums round.
                    s.target[0] = static_cast<float>(distance * 0.6);
                    s.target[2] = static_cast<float>(distance * -0.8);
                    s.velocity[1] = static_cast<float>(speed * 0.28);
                    s.velocity[3] = static_cast<float>(speed * 0.96);
                    float p[4], v[4];
                    StepEachComponentByTheRule(s, dt, p, v);
                    Spring_Step(&s, dt);
                    for (int32_t i = 0; i < 4; ++i) {
                        ASSERT_EQ(bits(s.position[i]), bits(p[i])) << "dt " << dt << " speed " << speed << " edge " << edge << " k " << k;
                        ASSERT_EQ(bits(s.velocity[i]), bits(v[i])) << "dt " << dt << " speed " << speed << " edge " << edge << " k " << k;
                    }
                }
            }
        }
    }
}

TEST(Spring, StepsThatAreNotForwardLeaveTheSpringAlone)
{
    FLOAT_SPRING f;
    Spring1D_InitFloat(&f, 0.0f, 32.0f, 14.0f);
    f.target = 1.0f;
    Spring1D_StepFloat(&f, NAN);
    Spring1D_StepFloat(&f, -kDt);
    EXPECT_EQ(f.position, 0.0f);
    EXPECT_EQ(f.velocity, 0.0f);
    VECTOR_SPRING v;
    const float start[4] = {};
    Spring_Init(&v, start, 40.0f, 12.0f);
    v.target[0] = 5.0f;
    Spring_Step(&v, NAN);
    EXPECT_EQ(v.position[0], 0.0f);
}

TEST(Spring, ScaleByFloatTruncatesTowardZero)
{
    int32_t v = 7;
    EXPECT_EQ(Int_ScaleByFloat(&v, 0.5f), 3);
    EXPECT_EQ(v, 3);
    v = -7;
    EXPECT_EQ(Int_ScaleByFloat(&v, 0.5f), -3);
}

}  // namespace
