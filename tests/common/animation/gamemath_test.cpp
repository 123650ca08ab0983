/*
 * Pins down small numeric helpers: keyed curves, quadratics, interception, angles, vectors, random
 * ranges and bounded strings. The cases are independent apart from the global random generator,
 * which the tests that draw from it seed first. Beside ordinary values they fix what happens at
 * the edges, such as empty curves, a vanishing square term, zero-length vectors and empty ranges.
 */
#include "common/code/animation/gamemath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"

namespace {

TEST(Curve, InterpolatesBetweenKeysAndClampsAtBothEnds)
{
    // The spans differ in width, so the fraction has to be taken per span: x 2.5 is (2.5 - 1) / (3
    // - 1) = 0.75 of the way from 10 to 30, which gives 25.
    const CURVE curve = {3, {{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}}};
    const struct {
        float x, y;
    } cases[] = {{2.0f, 20.0f}, {1.0f, 10.0f}, {-5.0f, 0.0f}, {7.0f, 30.0f}, {0.5f, 5.0f}, {2.5f, 25.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Math_EvalCurve(&curve, c.x), c.y) << "x " << c.x;
}

TEST(Curve, OneKeyGivesItsValueEverywhereAndNoKeysGiveZero)
{
    const CURVE one = {1, {{2.0f, 7.0f}}};
    for (float x : {-100.0f, 2.0f, 100.0f}) EXPECT_EQ(Math_EvalCurve(&one, x), 7.0f);
    const CURVE none = {0, {}};
    EXPECT_EQ(Math_EvalCurve(&none, 1.0f), 0.0f);
    EXPECT_EQ(Math_InterpolateKeys(nullptr, 3, 1.0f), 0.0f);
}

TEST(Curve, ACountBeyondTheKeysReadsNoFurther)
{
    // The count claims 1000 keys, but keys has room for CURVE_MAX_KEYS; past the end the last real
    // key answers.
    CURVE big = {1000, {}};
    for (int32_t i = 0; i < CURVE_MAX_KEYS; ++i) big.keys[i] = {static_cast<float>(i), static_cast<float>(2 * i)};
    EXPECT_EQ(Math_EvalCurve(&big, 1e6f), 2.0f * (CURVE_MAX_KEYS - 1));
}

TEST(Curve, KeysOutOfOrderDivideByNothing)
{
    // The two keys at x 2 make a span of no width and the next one runs backwards; the value is
    // left open and only has to be finite.
    const CURVE_KEY keys[] = {{0.0f, 0.0f}, {2.0f, 5.0f}, {2.0f, 9.0f}, {1.0f, 4.0f}, {3.0f, 1.0f}};
    const float y = Math_InterpolateKeys(keys, 5, 1.5f);
    EXPECT_TRUE(std::isfinite(y));
}

TEST(Quadratic, RootsAsTheSolverOrdersThem)
{
    float r[2] = {};
    // x^2 - 3x + 2 has the roots 1 and 2; a discriminant of 0 gives one root and a negative one
    // gives none. With a and b both 0 the count is still 1, with a root of 0.
    ASSERT_EQ(Math_SolveQuadratic(r, 1.0f, -3.0f, 2.0f), 2);
    EXPECT_FLOAT_EQ(r[0], 2.0f) << "larger magnitude first for b < 0";
    EXPECT_FLOAT_EQ(r[1], 1.0f);
    ASSERT_EQ(Math_SolveQuadratic(r, 1.0f, 2.0f, 1.0f), 1);
    EXPECT_FLOAT_EQ(r[0], -1.0f);
    ASSERT_EQ(Math_SolveQuadratic(r, 0.0f, 0.0f, 5.0f), 1);
    EXPECT_EQ(r[0], 0.0f);
    EXPECT_EQ(Math_SolveQuadratic(r, 1.0f, 0.0f, 1.0f), 0);
}

TEST(Quadratic, WithoutTheSquareTermOnlyTheLinearRootIsGiven)
{
    float r[2] = {};
    // Dividing by 2a is impossible here, so the root is -c / b: 8 / 4 = 2 and 8 / -4 = -2.
    ASSERT_EQ(Math_SolveQuadratic(r, 0.0f, 4.0f, -8.0f), 1);
    EXPECT_EQ(r[0], 2.0f);
    ASSERT_EQ(Math_SolveQuadratic(r, 0.0f, -4.0f, -8.0f), 1);
    EXPECT_EQ(r[0], -2.0f);
}

TEST(Intercept, StationaryTargetIsMetAtDistanceOverSpeed)
{
    const VECTOR4 target = {300.0f, 0.0f, 400.0f, 0.0f}, still = {}, runner = {};
    ANGLE16 heading = 0;
    float t = 0.0f;
    ASSERT_EQ(Math_InterceptAngle(&target, &still, &runner, 100.0f, &heading, &t), 1);
    EXPECT_FLOAT_EQ(t, 5.0f);
    EXPECT_EQ(heading, Math_Atan2ToAngle(300.0f, 400.0f)) << "straight at the target";
}

TEST(Intercept, FasterTargetMovingAwayCannotBeMet)
{
    const VECTOR4 target = {0.0f, 0.0f, 0.0f, 0.0f}, v = {200.0f, 0.0f, 0.0f, 0.0f};
    const VECTOR4 runner = {-100.0f, 0.0f, 0.0f, 0.0f};
    ANGLE16 heading = 0;
    float t = 0.0f;
    EXPECT_EQ(Math_InterceptAngle(&target, &v, &runner, 100.0f, &heading, &t), 0);
}

// Equal speeds make the square term vanish: the meeting time is the finite linear root.
TEST(Intercept, EqualSpeedsGiveTheFiniteMeetingTime)
{
    const VECTOR4 target = {0.0f, 0.0f, 0.0f, 0.0f}, v = {100.0f, 0.0f, 0.0f, 0.0f};
    const VECTOR4 runner = {300.0f, 0.0f, 0.0f, 0.0f};  // straight ahead of the target
    ANGLE16 heading = 0;
    float t = 0.0f;
    ASSERT_EQ(Math_InterceptAngle(&target, &v, &runner, 100.0f, &heading, &t), 1);
    // The two close a gap of 300 at 100 + 100, so they meet after 1.5 at x 150, which is 150 back
    // along x for the runner.
    EXPECT_FLOAT_EQ(t, 1.5f);
    EXPECT_EQ(heading, Math_Atan2ToAngle(-150.0f, 0.0f));
}

// Every angle up to a turn and a half either way: the zero is the product with the sine (cosine)
// to the bit, past a turn too, where the library gives the sine.
TEST(Angles, ZeroTimesTheSineOrCosineIsTheProductToTheBit)
{
    int32_t wrong = 0;
    for (ANGLE16 a = -98304; a <= 98304; ++a) {
        const float s = Math_ZeroTimesSinAngle16(a), c = Math_ZeroTimesCosAngle16(a);
        // -0 equals 0 in a comparison, so the sign bit is tested apart. wrong goes up on each
        // mismatch, as it is reached only when the left side is true, but just the first 5 are
        // printed.
        if ((std::signbit(s) != std::signbit(0.0f * Math_SinAngle16(a)) || s != 0.0f) && wrong++ < 5)
            ADD_FAILURE() << "sine of " << a;
        if ((std::signbit(c) != std::signbit(0.0f * Math_CosAngle16(a)) || c != 0.0f) && wrong++ < 5)
            ADD_FAILURE() << "cosine of " << a;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(Vectors, RotateAboutYByAQuarterTurn)
{
    VECTOR4 out;
    const VECTOR4 x = {1.0f, 2.0f, 0.0f, 1.0f}, z = {0.0f, 0.0f, 1.0f, 0.0f};
    // 65536 units make a turn, so 16384 is a quarter: x goes to -z and z to x, with y and w
    // untouched.
    Math_RotateAboutY(&out, &x, 16384);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_EQ(out.y, 2.0f);
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);
    EXPECT_EQ(out.w, 1.0f);
    Math_RotateAboutY(&out, &z, 16384);
    EXPECT_NEAR(out.x, 1.0f, 1e-6f);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
}

TEST(Vectors, ScaleToLengthAndLengthSquared)
{
    const VECTOR4 v = {3.0f, 0.0f, 4.0f, 0.0f}, zero = {};
    VECTOR4 out;
    EXPECT_EQ(Math_Vec4LengthSq(&v), 25.0f);
    Math_Vec4ScaleToLength(&out, &v, 10.0f);
    EXPECT_FLOAT_EQ(out.x, 6.0f);
    EXPECT_FLOAT_EQ(out.z, 8.0f);
    Math_Vec4ScaleToLength(&out, &zero, 10.0f);
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(out.z, 0.0f);
}

TEST(Scalars, SmallHelpers)
{
    EXPECT_EQ(Math_MinInt(-3, 2), -3);
    EXPECT_EQ(Math_Min4(4.0f, 2.0f, 3.0f, -1.0f), -1.0f);
    EXPECT_EQ(Math_Pow2(3.0f), 8.0f);
    EXPECT_EQ(Math_Pow2(-200.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math_CosAngle16(32768), -1.0f);
    MATRIX4 m = {};
    m.m[3][0] = 1.0f;
    m.m[3][1] = 2.0f;
    m.m[3][2] = 3.0f;
    m.m[3][3] = 1.0f;
    VECTOR4 t;
    Math_MatrixGetTranslation(&m, &t);
    EXPECT_EQ(t.x, 1.0f);
    EXPECT_EQ(t.z, 3.0f);
    Rand_GlobalSeed(7);
    const float r = Rand_FloatRange(10.0f, 20.0f);
    EXPECT_GE(r, 10.0f);
    EXPECT_LT(r, 20.0f);
}

TEST(RandomRanges, AnIntegerRangeHoldsBothEndsAndAnEmptyRangeGivesItsLowEnd)
{
    Rand_GlobalSeed(11);
    bool low = false, high = false;
    for (int32_t i = 0; i < 400; ++i) {
        const int32_t v = Rand_IntRange(3, 5);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        low = low || v == 3;
        high = high || v == 5;
    }
    EXPECT_TRUE(low && high) << "both ends drawn";
    // The draw is the low 32 bits of the next value, unsigned, modulo the size.
    Rand_GlobalSeed(11);
    const uint64_t next = Rand_GlobalNext64();
    // Seeded again because reading next used up the draw that Rand_IntRange has to repeat; -2 to 7
    // holds 10 values.
    Rand_GlobalSeed(11);
    EXPECT_EQ(Rand_IntRange(-2, 7), -2 + static_cast<int32_t>(static_cast<uint32_t>(next) % 10u));
    EXPECT_EQ(Rand_IntRange(4, 4), 4);
    EXPECT_EQ(Rand_IntRange(0, -1), 0) << "no division by an empty range";
    EXPECT_EQ(Rand_IntRange(9, 2), 9);
}

TEST(Strings, BoundedCopyAlwaysTerminatesAndHashGoesIntoTheField)
{
    char16_t out[4] = {u'x', u'x', u'x', u'x'};
    // The 4 counts the terminator, leaving room for 3 characters; out starts without a zero, so
    // the one found was written by the copy.
    EXPECT_EQ(Str_CopyBoundedWide(out, u"abcdef", 4), 3);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(Str_CopyBoundedWide(out, u"ab", 4), 2);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(Str_CopyBoundedWide(out, u"ab", 0), 0);
    NAME_HASH h = 0;
    EXPECT_EQ(Hash_WideInto(&h, u"SAVES:"), &h);
    EXPECT_EQ(h, 0x91E66273u);
}

}  // namespace
