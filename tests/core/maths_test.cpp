/*
 * Pins down the results of the maths library: scalar helpers, angle conversions, exponentials,
 * quaternions, matrices and a Hermite step. Angles are integers with 65536 units to a turn, and
 * vectors are rows multiplied from the left of a matrix. Where callers may rely on exact results
 * the tests compare bits or use plain equality, and elsewhere they allow a tolerance. The scalar
 * functions serve as the reference for the four-wide, paired and batch ones, so a change to a
 * scalar result must be matched in its wide forms. Random inputs come from fixed seeds, so a
 * failing case comes back on the next run.
 */
#include "core/maths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Comparing bits tells -0 from 0 and lets a NaN match itself, neither of which float equality
// does. The copy through memcpy reads the representation without breaking the aliasing rules.
uint32_t Bits(float f)
{
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// The inverse of Bits, for values that are awkward to write as decimals, such as denormals and the
// exact singularity threshold.
float FromBits(uint32_t u)
{
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// A tolerance of 0 demands equal values, though -0 still passes for 0; a NaN in either matrix
// fails at any tolerance.
void ExpectMatrixNear(const MATRIX4& a, const MATRIX4& b, float tol, const char* what)
{
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << what << " at [" << r << "][" << c << "]";
}

MATRIX4 Identity()
{
  // The empty braces zero all sixteen elements first; only the diagonal is then written.
  MATRIX4 m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// ---- Program-wide helpers ----

TEST(MathsScalar, FloatToIntTruncatesAndFlagsOutOfRange)
{
  // INT32_MIN does double duty: it is the true result for -2147483648.0f and also the answer for
  // NaN, the infinities and values out of range on either side. A caller can't tell the two apart
  // from the result alone. A plain C++ cast would be undefined for those out-of-range inputs.
  struct Case {
    float x;
    int32_t expected;
  } cases[] = {
      {2.9f, 2},
      {-2.9f, -2},
      {0.999f, 0},
      {-0.0f, 0},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {-2147483648.0f, INT32_MIN},  // exactly representable: a real result
      {2147483648.0f, INT32_MIN},
      {3e9f, INT32_MIN},
      {-3e9f, INT32_MIN},
      {kInf, INT32_MIN},
      {-kInf, INT32_MIN},
      {kNaN, INT32_MIN},
      {-kNaN, INT32_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(Math_FloatToInt(c.x), c.expected) << "x = " << c.x;
}

TEST(MathsScalar, RoundToIntGoesHalvesAwayFromZeroInSinglePrecision)
{
  // These results fit adding a half with the sign of x and then truncating: 2.5 becomes 3.0 and
  // gives 3, -2.5 becomes -3.0 and gives -3, and -0.4 becomes -0.9 and gives 0. Adding +0.5 to
  // negatives as well would turn -2.5 into -2.
  EXPECT_EQ(Math_RoundToInt(2.5f), 3);
  EXPECT_EQ(Math_RoundToInt(-2.5f), -3);
  EXPECT_EQ(Math_RoundToInt(2.49f), 2);
  EXPECT_EQ(Math_RoundToInt(-0.4f), 0);
  // x + 0.5 rounds to 1.0 in single precision before the truncation.
  EXPECT_EQ(Math_RoundToInt(0.49999997f), 1);
  EXPECT_EQ(Math_RoundToInt(kNaN), INT32_MIN);
}

TEST(MathsScalar, MinMaxKeepTheirNaNRules)
{
  // When either operand is NaN the second one comes back, as in a > b ? a : b, so the argument
  // order matters. std::max can't replace it: std::max(NaN, 1) returns its first argument, the
  // NaN, where 1 is expected here.
  EXPECT_EQ(Math_MaxFloat(1.0f, 2.0f), 2.0f);
  EXPECT_EQ(Math_MaxFloat(kNaN, 1.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Math_MaxFloat(1.0f, kNaN)));
  EXPECT_EQ(Math_MinFloat(1.0f, 2.0f), 1.0f);
  EXPECT_EQ(Math_MinFloat(kNaN, 1.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Math_MinFloat(1.0f, kNaN)));
  EXPECT_EQ(Math_Max3(1.0f, 7.0f, -3.0f), 7.0f);
  EXPECT_EQ(Math_Max3(9.0f, 7.0f, -3.0f), 9.0f);
  EXPECT_EQ(Math_Max3(1.0f, 7.0f, 8.0f), 8.0f);
}

TEST(MathsScalar, SqrtIsTheCorrectlyRoundedSingleRoot)
{
  EXPECT_EQ(Math_Sqrt(4.0f), 2.0f);
  // Exact equality with std::sqrt leaves no room for an estimate that is off in the last bit.
  EXPECT_EQ(Math_Sqrt(2.0f), std::sqrt(2.0f));
  EXPECT_EQ(Math_Sqrt(0.0f), 0.0f);
  EXPECT_TRUE(std::isnan(Math_Sqrt(-1.0f)));
}

TEST(MathsScalar, DegreesToAngle)
{
  // One degree is 65536 / 360 = 182.04 units, so 1 degree gives 182 and 60 degrees, 10922.67
  // units, rounds up to 10923. 180 degrees stays 32768 and doesn't wrap to -32768, so the result
  // must not be stored in a signed 16-bit type.
  EXPECT_EQ(Math_DegreesToAngle(90.0f), 16384);
  EXPECT_EQ(Math_DegreesToAngle(60.0f), 10923);
  EXPECT_EQ(Math_DegreesToAngle(-45.0f), -8192);
  EXPECT_EQ(Math_DegreesToAngle(180.0f), 32768);
  EXPECT_EQ(Math_DegreesToAngle(1.0f), 182);
}

TEST(MathsScalar, RadiansToAngle16RoundsToTheNearestUnitWithoutReducing)
{
  // One radian is 65536 / (2 pi) = 10430.38 units, hence 10430. A whole turn gives 65536 and not
  // 0, since nothing is reduced. The 0.7 unit cases tell rounding from truncation: they must give
  // 1 and -1, where truncation would give 0.
  const struct {
    float radians;
    int32_t angle;
  } cases[] = {
      {MATH_HALF_PI, 16384}, {-MATH_PI / 4.0f, -8192}, {MATH_PI, 32768}, {2.0f * MATH_PI, 65536},
      {1.0f, 10430},         {-1.0f, -10430},          {0.0f, 0},        {0.7f * MATH_ANGLE_TO_RADIANS, 1},
      {-0.7f * MATH_ANGLE_TO_RADIANS, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Math_RadiansToAngle16(c.radians), c.angle) << c.radians << " radians";
}

TEST(MathsScalar, AngleToRadiansConstant)
{
  EXPECT_EQ(MATH_ANGLE_TO_RADIANS, 9.5873802e-5f);
  // Multiplying by 32768, a power of two, changes only the exponent, so the equality is exact: the
  // constant has the same mantissa as the single-precision pi.
  EXPECT_EQ(32768.0f * MATH_ANGLE_TO_RADIANS, MATH_PI);
  EXPECT_EQ(MATH_HALF_PI + MATH_HALF_PI, MATH_PI);
  EXPECT_EQ(MATH_HALF_PI, 1.5707964f);
}

TEST(MathsScalar, FloatExponent)
{
  // The result is the power of two in the number's binary form, whatever the sign: 8.5 is 1.0625 *
  // 2^3 and gives 3. Zero has a stored exponent of 0, which less the bias of 127 gives -127.
  EXPECT_EQ(Math_FloatExponent(1.0f), 0);
  EXPECT_EQ(Math_FloatExponent(8.5f), 3);
  EXPECT_EQ(Math_FloatExponent(-0.25f), -2);
  EXPECT_EQ(Math_FloatExponent(0.0f), -127);
}

TEST(MathsScalar, NextFloat)
{
  EXPECT_EQ(Bits(Math_NextFloatUp(-0.0f)), 0x00000001u) << "smallest positive denormal";
  EXPECT_EQ(Bits(Math_NextFloatUp(0.0f)), 0x00000001u);
  EXPECT_EQ(Bits(Math_NextFloatDown(0.0f)), 0x80000001u) << "smallest negative denormal";
  EXPECT_EQ(Bits(Math_NextFloatDown(-0.0f)), 0x80000001u);
  // The spacing of floats halves below a power of two: the step up from 1 is 2^-23 but the step
  // down is only 2^-24. For -1 the two swap over, because moving up there means moving towards
  // zero.
  EXPECT_EQ(Math_NextFloatUp(1.0f), 1.0f + 1.0f / 8388608.0f);
  EXPECT_EQ(Math_NextFloatDown(1.0f), 1.0f - 1.0f / 16777216.0f);
  EXPECT_EQ(Math_NextFloatUp(-1.0f), -(1.0f - 1.0f / 16777216.0f));
  EXPECT_EQ(Math_NextFloatDown(-1.0f), -(1.0f + 1.0f / 8388608.0f));
  EXPECT_EQ(Math_NextFloatUp(kInf), kInf);
  // Infinities stay put in both directions. std::nextafter would step from -infinity to the lowest
  // finite float, so it is no drop-in replacement.
  EXPECT_EQ(Math_NextFloatUp(-kInf), -kInf);
  EXPECT_EQ(Math_NextFloatDown(-kInf), -kInf);
  EXPECT_EQ(Math_NextFloatUp(std::numeric_limits<float>::max()), kInf);
  EXPECT_TRUE(std::isnan(Math_NextFloatUp(kNaN)));
  EXPECT_TRUE(std::isnan(Math_NextFloatDown(kNaN)));
}

TEST(MathsScalar, GcdAndLcm)
{
  // The divisor is never negative, and even for (0, 0) it is 1, so dividing by it is defined. The
  // multiple is 0 as soon as one input is 0, and signs are dropped: for (-12, 18) the divisor is 6
  // and the multiple 12 * 18 / 6 = 36.
  struct Case {
    int32_t a, b, gcd, lcm;
  } cases[] = {
      {0, 0, 1, 0}, {-12, 18, 6, 36}, {4, 6, 2, 12}, {0, -5, 5, 0}, {7, 0, 7, 0}, {-4, 6, 2, 12}, {13, 17, 1, 221},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Math_Gcd(c.a, c.b), c.gcd) << c.a << ", " << c.b;
    EXPECT_EQ(Math_Lcm(c.a, c.b), c.lcm) << c.a << ", " << c.b;
  }
}

// ---- Inverse trigonometric functions ----

TEST(MathsAngles, Atan2ToAngleWorkedValuesAndQuadrantEdges)
{
  // A zero y counts as positive whatever its sign, so (-0, -1) gives 32768, where std::atan2 would
  // give -pi; only a truly negative y such as -1e-30 gives -32768. The other quadrants are built
  // from the first: atan(0.5) is 4836 units, so (0.5, -1) is 32768 - 4836 = 27932 and (1, 0.5) is
  // 16384 - 4836 = 11548.
  struct Case {
    float y, x;
    ANGLE16 expected;
  } cases[] = {
      {0.0f, 0.0f, 0},        {-0.0f, -0.0f, 0},     {1.0f, 0.0f, 16384},     {0.0f, 1.0f, 0},
      {0.0f, -1.0f, 32768},   {-0.0f, -1.0f, 32768}, {-1.0f, 0.0f, -16384},   {-1.0f, -0.0f, -16384},
      {1.0f, -0.0f, 16384},   {1.0f, 1.0f, 8192},    {-1.0f, -1.0f, -24576},  {1.0f, -1.0f, 24576},
      {-1.0f, 1.0f, -8192},   {0.5f, 1.0f, 4836},    {-0.5f, 1.0f, -4836},    {0.5f, -1.0f, 32768 - 4836},
      {-0.5f, -1.0f, -32768 + 4836}, {1.0f, 0.5f, 16384 - 4836}, {-1.0f, -0.5f, -16384 - 4836},
      {1e-30f, -1.0f, 32768}, {-1e-30f, -1.0f, -32768},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Math_Atan2ToAngle(c.y, c.x), c.expected) << "(y, x) = (" << c.y << ", " << c.x << ")";
  EXPECT_EQ(Math_AtanToAngle(1.0f), 8192);
  EXPECT_EQ(Math_AtanToAngle(-0.5f), -4836);
  EXPECT_EQ(Math_AtanToAngle(0.0f), 0);
}

TEST(MathsAngles, Atan2ToAngleTracksTheTrueAngle)
{
  // Steps of 7 from -179 end at 178, so the half turn itself, where the sign could go either way,
  // is left to the table of edges. The allowance of 3 units is about 0.016 degrees.
  for (int deg = -179; deg <= 180; deg += 7) {
    const double rad = deg * 3.14159265358979 / 180.0;
    const ANGLE16 a = Math_Atan2ToAngle(static_cast<float>(std::sin(rad)), static_cast<float>(std::cos(rad)));
    EXPECT_NEAR(a, deg * 65536.0 / 360.0, 3.0) << deg << " degrees";
  }
}

// The four-wide arc tangent gives each lane the single one's bits: the quadrant edges, signed
// zeros, values that are not numbers or infinite, tiny and huge ratios, and a sweep of pairs.
TEST(MathsAngles, Atan2ToAngleFourWideMatchesTheSingleOneLaneByLane)
{
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1e-30f, -1e-30f, 1e30f, -1e30f,
                               1e-45f, -1e-45f, kInf, -kInf, kNaN, 3.4028235e38f, 0.70710677f, 1.0000001f};
  uint32_t r = 12345u;
  for (int32_t i = 0; i < 2000; ++i) {
    r = r * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so unit lies in [-0.5, 0.5).
    // The next line spreads it over three sizes: up to 1500, up to 0.5 and up to 0.0005 in
    // magnitude.
    const float unit = static_cast<float>(r >> 8) / 16777216.0f - 0.5f;
    values.push_back(unit * (i % 3 == 0 ? 3000.0f : (i % 3 == 1 ? 1.0f : 1e-3f)));
  }
  std::vector<float> ys, xs;
  for (float y : values)
    for (int32_t j = 0; j < 16; ++j) {
      ys.push_back(y);
      xs.push_back(values[(static_cast<size_t>(j) * 131u + static_cast<size_t>(std::fabs(y) * 7.0f)) % values.size()]);
    }
  // Crosses eight edge values with each other, 64 pairs, so that zeros, infinities and NaN meet in
  // both positions rather than by the luck of the sweep.
  for (float a : {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf, kNaN, 1e-30f})
    for (float b : {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf, kNaN, 1e-30f}) {
      ys.push_back(a);
      xs.push_back(b);
    }
  // The loop below loads four pairs at a time, so the length must be a multiple of four or the
  // last load would read past the end. The 2018 * 16 + 64 = 32352 pairs already fit; this keeps it
  // so if the lists change.
  while (ys.size() % 4 != 0) {
    ys.push_back(1.0f);
    xs.push_back(1.0f);
  }
  for (size_t i = 0; i < ys.size(); i += 4) {
    // _mm_store_si128 needs a 16-byte aligned target, while the inputs sit in vectors at arbitrary
    // floats and so use the unaligned load.
    alignas(16) int32_t got[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(got), Math_Atan2ToAngle4(_mm_loadu_ps(&ys[i]), _mm_loadu_ps(&xs[i])));
    for (size_t l = 0; l < 4; ++l)
      ASSERT_EQ(got[l], Math_Atan2ToAngle(ys[i + l], xs[i + l])) << "(y, x) = (" << ys[i + l] << ", " << xs[i + l] << ")";
  }
}

// The single one keeps answers by the pair's bits: pairs asked again, after thousands of others
// have taken their slots or while their own slot still holds them, in either order and with
// either zero, give each time the angle the four-wide one works out afresh.
TEST(MathsAngles, Atan2ToAngleAskedAgainGivesTheFreshAngle)
{
  std::vector<float> ys, xs;
  uint32_t r = 777u;
  auto draw = [&r]() {
    r = r * 1664525u + 1013904223u;
    return (static_cast<float>(r >> 8) / 16777216.0f - 0.5f) * 900.0f;
  };
  // Sixteen pairs share each y, and sixteen each x, so pairs that differ in one half only meet
  // in a slot.
  for (int32_t i = 0; i < 250; ++i) {
    // For each i the pairs share y in one half and x in the other. At j = 0 the varying half is a
    // zero of either sign, so a key that confuses -0 with 0, or y with x, would hand back a wrong
    // kept angle.
    const float y = draw(), x = draw();
    for (int32_t j = 0; j < 16; ++j) {
      ys.push_back(y);
      xs.push_back(j == 0 ? 0.0f : draw());
      ys.push_back(j == 0 ? -0.0f : draw());
      xs.push_back(x);
    }
  }
  for (float a : {0.0f, -0.0f, 1e-30f, -1e-30f, kInf, -kInf, kNaN})
    for (float b : {0.0f, -0.0f, -1.0f, 1.0f, kInf, kNaN}) {
      ys.push_back(a);
      xs.push_back(b);
    }
  // 250 * 32 pairs plus 42 edge pairs make 8042, so two fillers are added to reach 8044, a
  // multiple of four.
  while (ys.size() % 4 != 0) {
    ys.push_back(-2.0f);
    xs.push_back(3.0f);
  }
  // The reference angles come from the four-wide function before the single one is asked at all,
  // so they can't depend on what it has kept.
  std::vector<int32_t> fresh(ys.size());
  for (size_t i = 0; i < ys.size(); i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&fresh[i]), Math_Atan2ToAngle4(_mm_loadu_ps(&ys[i]), _mm_loadu_ps(&xs[i])));
  for (int32_t pass = 0; pass < 3; ++pass)
    for (size_t k = 0; k < ys.size(); ++k) {
      // Forward, backward, then each pair straight after its neighbour.
      const size_t i = pass == 1 ? ys.size() - 1 - k : (pass == 2 ? (k ^ 1u) % ys.size() : k);
      ASSERT_EQ(Math_Atan2ToAngle(ys[i], xs[i]), fresh[i]) << "pass " << pass << " (y, x) = (" << ys[i] << ", " << xs[i] << ")";
      // The same pair is asked twice in a row so that the second answer can come from the slot
      // just filled. With three passes, each pair is asked six times in all.
      ASSERT_EQ(Math_Atan2ToAngle(ys[i], xs[i]), fresh[i]) << "at once again: (" << ys[i] << ", " << xs[i] << ")";
    }
}

// Two at once, each as it comes alone, whatever the other lane holds.
TEST(MathsAngles, Atan2ToAnglePairMatchesTheSingleOneForBoth)
{
  const float values[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -3.0f, 1e-30f, -1e30f, 1e-45f, kInf, -kInf, kNaN, 3.4028235e38f,
                          0.70710677f, 1.0000001f, 457.2f, -1272.54f};
  for (float y0 : values)
    for (float x0 : values)
      for (size_t k = 0; k < 4; ++k) {
        // The second pair reuses a coordinate of the first on purpose: x1 is y0 for even k and -x0
        // for odd k. The y1 values picked are entries 3, 8, 13 and 1, that is -1, 1e-45,
        // 0.70710677 and -0, so an ordinary lane is often paired with an extreme one.
        const float y1 = values[(k * 5 + 3) % (sizeof values / sizeof values[0])], x1 = k % 2 == 0 ? y0 : -x0;
        // 99999 lies outside the range of the angles, so an output that is never written can't
        // pass.
        ANGLE16 a0 = 99999, a1 = 99999;
        Math_Atan2ToAnglePair(y0, x0, y1, x1, &a0, &a1);
        ASSERT_EQ(a0, Math_Atan2ToAngle(y0, x0)) << "(" << y0 << ", " << x0 << ")";
        ASSERT_EQ(a1, Math_Atan2ToAngle(y1, x1)) << "(" << y1 << ", " << x1 << ")";
      }
}

TEST(MathsAngles, Atan2RadiansQuadrantEdges)
{
  // f0 is what the approximation gives for a ratio of 0, and it runs through each quadrant: pi/2 -
  // f0 for (1, 0), pi - f0 for (0, -1), and the negated forms for negative y. Only (0, 0) is an
  // exact 0. The sums are compared exactly, so even a reordering of the final additions may show
  // up here.
  const float f0 = 8.6611872e-6f;
  EXPECT_EQ(Math_Atan2(0.0f, 1.0f), f0) << "the approximation's constant term, not 0";
  EXPECT_EQ(Math_Atan(0.0f), f0);
  EXPECT_EQ(Math_Atan2(0.0f, 0.0f), 0.0f);
  EXPECT_EQ(Math_Atan2(1.0f, 0.0f), MATH_HALF_PI - f0);
  EXPECT_EQ(Math_Atan2(0.0f, -1.0f), MATH_PI - f0);
  EXPECT_EQ(Math_Atan2(-0.0f, -1.0f), MATH_PI - f0) << "-0 counts as non-negative";
  EXPECT_EQ(Math_Atan2(-1.0f, 0.0f), -MATH_HALF_PI + f0);
  EXPECT_EQ(Math_Atan2(-1e-30f, 1.0f), -f0);
  EXPECT_EQ(Math_Atan2(-1e-30f, -1.0f), -MATH_PI + f0);
  EXPECT_NEAR(Math_Atan2(1.0f, 1.0f), 0.78539816f, 2e-5f);
  EXPECT_NEAR(Math_Atan2(-1.0f, -1.0f), -2.3561945f, 2e-5f);
  EXPECT_NEAR(Math_Atan(0.5f), 0.46364761f, 2e-5f);
}

TEST(MathsAngles, AsinAcosToAngleWorkedValuesAndEdges)
{
  // In each row the two angles add up to 16384, a quarter turn, even after rounding: for 0.5 it is
  // 5461 + 10923 and for -0.5 it is -5461 + 21845. Inputs beyond 1 in magnitude are clamped, so 2
  // gives the same as 1.
  struct Case {
    float v;
    ANGLE16 asinA, acosA;
  } cases[] = {
      {1.0f, 16384, 0},  {0.0f, 0, 16384}, {-0.0f, 0, 16384}, {-1.0f, -16384, 32768},
      {2.0f, 16384, 0},  {-2.0f, -16384, 32768}, {0.5f, 5461, 10923}, {-0.5f, -5461, 21845},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Math_AsinToAngle(c.v), c.asinA) << "asin " << c.v;
    EXPECT_EQ(Math_AcosToAngle(c.v), c.acosA) << "acos " << c.v;
  }
  // Either side of the switch to the half-angle form at 0.5 the results stay continuous.
  const float above = Math_NextFloatUp(0.5f);
  EXPECT_NEAR(Math_AsinToAngle(above), 5461, 1);
  EXPECT_NEAR(Math_AcosToAngle(above), 10923, 1);
  EXPECT_NEAR(Math_AcosToAngle(-above), 21845, 1);
}

// Callers index and compare the integer angles; an input that is not a number or is infinite on
// both axes must still give an angle within the documented range.
TEST(MathsAngles, NonFiniteInputsKeepAnglesInRange)
{
  // A NaN on either axis gives 0. Two infinities count as equal sizes, so their signs choose a
  // diagonal: (inf, inf) gives 8192, just as (1, 1) does. With a single infinity the other axis no
  // longer matters.
  struct Case {
    float y, x;
    ANGLE16 expected;
  } atan[] = {
      {kNaN, 1.0f, 0},        {1.0f, kNaN, 0},         {kNaN, kNaN, 0},
      {kInf, kInf, 8192},     {-kInf, -kInf, -24576},  {kInf, -kInf, 24576},
      {kInf, 1.0f, 16384},    {1.0f, -kInf, 32768},
  };
  for (const Case& c : atan)
    EXPECT_EQ(Math_Atan2ToAngle(c.y, c.x), c.expected) << "(y, x) = (" << c.y << ", " << c.x << ")";
  EXPECT_EQ(Math_AtanToAngle(kNaN), 0);
  EXPECT_EQ(Math_AsinToAngle(kNaN), 0) << "not a number counts as 0";
  // Follows from treating NaN as 0: the arc cosine of 0 is a quarter turn, 16384.
  EXPECT_EQ(Math_AcosToAngle(kNaN), 16384);
  EXPECT_EQ(Math_AsinToAngle(kInf), 16384);
  EXPECT_EQ(Math_AcosToAngle(-kInf), 32768);
}

TEST(MathsAngles, AsinAcosRadians)
{
  EXPECT_LT(Math_Asin(1.0f), 1.5707964f) << "asin(1) lies just below single-precision pi/2";
  EXPECT_GT(Math_Asin(1.0f), 1.57079f);
  EXPECT_EQ(Math_Asin(-1.0f), -Math_Asin(1.0f));
  // 3.0612955e-7, the value at 0, also explains the exact arc cosines below. Near 1 the half-angle
  // identity acos(v) = 2 asin(sqrt((1 - v) / 2)) applies, so v = 1 gives twice that constant, v =
  // -1 gives pi less twice it, and v = 0 gives pi/2 less it once.
  EXPECT_EQ(Math_Asin(0.0f), 3.0612955e-7f);
  EXPECT_EQ(Math_Asin(5.0f), Math_Asin(1.0f)) << "clamped";
  EXPECT_EQ(Math_Acos(1.0f), 2.0f * 3.0612955e-7f);
  EXPECT_EQ(Math_Acos(-1.0f), MATH_PI - 2.0f * 3.0612955e-7f);
  EXPECT_EQ(Math_Acos(0.0f), MATH_HALF_PI - 3.0612955e-7f);
  // 0.0625 is a power of two, so v stays exact and the loop reaches 1.0 itself: 33 values with
  // both ends included.
  for (float v = -1.0f; v <= 1.0f; v += 0.0625f) {
    EXPECT_NEAR(Math_Asin(v), std::asin(v), 1e-4f) << v;
    EXPECT_NEAR(Math_Acos(v), std::acos(v), 1e-4f) << v;
  }
}

// ---- Exponentials and logarithms ----

TEST(MathsExpLog, WorkedValuesAndLimits)
{
  // The range is cut at both ends: 127 already gives infinity although 2^127 fits in a float, and
  // -127 gives 0 although 2^-127 exists as a denormal.
  EXPECT_EQ(Math_Exp2(-200.0f), 0.0f);
  EXPECT_EQ(Math_Exp2(-127.0f), 0.0f);
  EXPECT_EQ(Math_Exp2(127.0f), kInf);
  EXPECT_EQ(Math_Exp2(0.0f), 1.0f);
  EXPECT_EQ(Math_Exp2(3.0f), 8.0f) << "whole powers go straight into the exponent";
  EXPECT_EQ(Math_Exp2(-3.0f), 0.125f);
  EXPECT_NEAR(Math_Exp2(0.5f), 1.4142135f, 1e-4f);
  EXPECT_NEAR(Math_Exp2(-2.25f), 0.21022410f, 1e-5f);
  // The logarithm of 0 is this particular NaN with its sign bit set, the same as for a negative
  // input, and not -infinity. Float equality always fails on a NaN, so the bits are compared.
  EXPECT_EQ(Bits(Math_Log2(0.0f)), 0xFFC00000u);
  EXPECT_EQ(Bits(Math_Log2(-1.0f)), 0xFFC00000u);
  EXPECT_NEAR(Math_Log2(1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(Math_Log2(8.0f), 3.0f, 1e-5f);
  EXPECT_NEAR(Math_Log2(0.75f), -0.4150375f, 1e-4f);
  EXPECT_NEAR(Math_Exp(1.0f), 2.7182818f, 1e-3f);
  EXPECT_NEAR(Math_Exp10(2.0f), 100.0f, 0.02f);
  EXPECT_NEAR(Math_Ln(2.7182818f), 1.0f, 1e-4f);
  EXPECT_NEAR(Math_Log10(1000.0f), 3.0f, 1e-4f);
}

TEST(MathsExpLog, LogarithmOfNonFiniteAndDenormalValues)
{
  EXPECT_TRUE(std::isnan(Math_Log2(kNaN))) << "a NaN is no number to take the logarithm of";
  EXPECT_EQ(Math_Log2(kInf), kInf);
  EXPECT_TRUE(std::isnan(Math_Pow(kNaN, 2.0f)));
  // Denormals carry no leading one; their logarithm continues below that of the smallest normal.
  struct Case {
    uint32_t bits;
    float expected;
  } cases[] = {
      {0x00000001u, -149.0f}, {0x00400000u, -127.0f}, {0x00200000u, -128.0f}, {0x00600000u, -126.4150375f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Math_Log2(FromBits(c.bits)), c.expected, 1e-4f) << std::hex << c.bits;
  EXPECT_NEAR(Math_Log2(FromBits(0x00800000u)), -126.0f, 1e-4f);
  EXPECT_NEAR(Math_Ln(1e-40f), std::log(1e-40), 1e-3);
}

TEST(MathsExpLog, PowEdgeOrder)
{
  // Three rules depend on their order: the negative base comes first, so (-2, 0) is NaN where
  // std::pow gives 1; the zero exponent comes next, so (0, 0) is 1; only then does a zero base
  // give 0.
  EXPECT_TRUE(std::isnan(Math_Pow(-2.0f, 0.0f))) << "a negative base is checked first";
  EXPECT_EQ(Math_Pow(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(Math_Pow(0.0f, 3.0f), 0.0f);
  EXPECT_EQ(Math_Pow(5.0f, 0.0f), 1.0f);
  EXPECT_NEAR(Math_Pow(2.0f, 10.0f), 1024.0f, 0.2f);
  EXPECT_NEAR(Math_Pow(0.5f, 2.4f), 0.18946457f, 1e-4f);
}

// ---- Quaternions ----

TEST(MathsQuat, MultiplyIsTheHamiltonProduct)
{
  const QUATERNION i = {0, 1, 0, 0}, j = {0, 0, 1, 0}, k = {0, 0, 0, 1};
  QUATERNION r;
  Math_QuatMultiply(&r, &i, &j);
  EXPECT_EQ(r.w, 0.0f);
  EXPECT_EQ(r.z, 1.0f) << "i.j = k";
  Math_QuatMultiply(&r, &j, &i);
  EXPECT_EQ(r.z, -1.0f) << "j.i = -k";
  QUATERNION a = {1, 2, 3, 4};
  const QUATERNION b = {5, 6, 7, 8};
  // The output is also the first operand, so all four parts must be read before one is written.
  // Here w = 5 - 12 - 21 - 32 = -60; if that were stored first, the x sum would use -60 in place
  // of 1 and miss 12.
  Math_QuatMultiply(&a, &a, &b);  // in place
  EXPECT_EQ(a.w, -60.0f);
  EXPECT_EQ(a.x, 12.0f);
  EXPECT_EQ(a.y, 30.0f);
  EXPECT_EQ(a.z, 24.0f);
  Math_QuatMultiply(&r, &k, &k);
  EXPECT_EQ(r.w, -1.0f);
}

// The lane product gives Math_QuatMultiply's bits in every lane: products of ordinary turns, of
// vectors with signed zeros, tiny and huge parts and infinities (a NaN for a NaN: which of two
// a sum passes on follows the operand order the compiler picks).
TEST(MathsQuat, LaneProductIsTheProductToTheBit)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float parts[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-30f, -3e38f, inf, -inf, 0.70710677f};
  uint32_t seed = 99u;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  auto part = [&]() {
    // A quarter of the draws come from the list of special values, the rest are spread evenly over
    // -1 to 1 in steps of 0.00001. The generator's low bits repeat quickly, which is why next
    // drops eight of them.
    const uint32_t r = next();
    if (r % 4 == 0) return parts[(r >> 2) % (sizeof(parts) / sizeof(parts[0]))];
    return static_cast<float>(r % 200001) / 100000.0f - 1.0f;
  };
  auto bits = [](float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
  };
  for (int32_t i = 0; i < 20000; ++i) {
    const QUATERNION a = {part(), part(), part(), part()}, b = {part(), part(), part(), part()};
    QUATERNION want, got;
    Math_QuatMultiply(&want, &a, &b);
    // Loads four floats starting at w, so the lanes run w, x, y, z. This depends on the members
    // lying next to each other in that order, w first.
    _mm_storeu_ps(&got.w, Math_QuatMultiplyLanes(_mm_loadu_ps(&a.w), _mm_loadu_ps(&b.w)));
    const float w[4] = {want.w, want.x, want.y, want.z}, g[4] = {got.w, got.x, got.y, got.z};
    for (int32_t k = 0; k < 4; ++k) {
      if (std::isnan(w[k]) && std::isnan(g[k])) continue;
      ASSERT_EQ(bits(g[k]), bits(w[k])) << "case " << i << " lane " << k;
    }
  }
}

TEST(MathsQuat, NormalizeAndZero)
{
  alignas(16) QUATERNION q = {0, 3, 0, 4};
  Math_QuatNormalize(&q, &q);
  EXPECT_FLOAT_EQ(q.x, 0.6f);
  EXPECT_FLOAT_EQ(q.z, 0.8f);
  // A zero quaternion has no direction; it must come back as zeros rather than as the NaN that 0 /
  // 0 would give.
  alignas(16) QUATERNION z = {0, 0, 0, 0};
  Math_QuatNormalize(&z, &z);
  EXPECT_EQ(z.w, 0.0f);
  EXPECT_FALSE(std::isnan(z.x));
}

TEST(MathsQuat, AxisTurnsAndHalfAngles)
{
  QUATERNION q;
  // The setters return the half angle they used: 16384 / 2 = 8192, an eighth of a turn, whose sine
  // and cosine are both 0.70710677.
  EXPECT_EQ(Math_QuatRotationY(&q, 16384), 8192);
  EXPECT_FLOAT_EQ(q.w, 0.70710677f);
  EXPECT_FLOAT_EQ(q.y, 0.70710677f);
  EXPECT_EQ(q.x, 0.0f);
  // An arithmetic shift would give -2 for -3, so the halving must stay a division.
  EXPECT_EQ(Math_QuatRotationX(&q, -3), -1) << "integer division towards zero";
  const VECTOR4 axis = {0, 1, 0, 0};
  QUATERNION viaAxis;
  EXPECT_EQ(Math_QuatFromAxisAngle(&viaAxis, &axis, 16384), 8192);
  Math_QuatRotationY(&q, 16384);
  // memcmp also compares the signs of zeros, so the general axis form must leave the same zeros in
  // x and z as the direct y turn.
  EXPECT_EQ(std::memcmp(&q, &viaAxis, sizeof q), 0);
}

TEST(MathsQuat, RotateByAZeroHalfAngleLeavesTheQuaternion)
{
  const QUATERNION start = {0.5f, 0.5f, -0.5f, 0.5f};
  // All four halve to nothing: 1 / 2 and -1 / 2 truncate to 0, and 131072 / 2 = 65536 is a whole
  // turn of the half angle. The quaternion must then keep its exact bits, which a multiplication
  // by a near-identity might not guarantee.
  for (ANGLE16 angle : {0, 1, -1, 131072}) {
    QUATERNION q = start;
    EXPECT_EQ(Math_QuatRotateY(&q, angle), 0) << angle;
    EXPECT_EQ(std::memcmp(&q, &start, sizeof q), 0) << angle;
  }
  QUATERNION q = start;
  // -2 halves to -1, returned as 65535. The setters differ: Math_QuatRotationX above returns -1
  // unreduced for -3.
  EXPECT_EQ(Math_QuatRotateZ(&q, -2), 0xFFFF) << "the half angle is taken modulo 65536";
}

TEST(MathsQuat, RotateIsAPreMultiply)
{
  QUATERNION q, r, expected;
  Math_QuatRotationX(&q, 5000);
  Math_QuatRotationY(&r, 12000);
  // The new turn goes on the left, r.q. With this product the right-hand factor acts on a vector
  // first, so the turn already in q is applied before the new one.
  Math_QuatMultiply(&expected, &r, &q);
  Math_QuatRotateY(&q, 12000);
  EXPECT_EQ(std::memcmp(&q, &expected, sizeof q), 0);
}

TEST(MathsQuat, AngleCodeSteps)
{
  QUATERNION q = {0.3f, 0.1f, 0.2f, 0.9f};
  // Code 1 alone discards the old q and ignores the three angles, leaving w = 1 and x = 0.
  Math_QuatFromAngleCode(&q, 1, 100, 200, 300);
  EXPECT_EQ(q.w, 1.0f);
  EXPECT_EQ(q.x, 0.0f);

  // Set the x turn, then turn about y, then about z.
  Math_QuatFromAngleCode(&q, MATH_ANGLE_CODE_XYZ, 4000, 8000, 12000);
  QUATERNION e;
  Math_QuatRotationX(&e, 4000);
  Math_QuatRotateY(&e, 8000);
  Math_QuatRotateZ(&e, 12000);
  EXPECT_EQ(std::memcmp(&q, &e, sizeof q), 0);

  const QUATERNION keep = q;
  Math_QuatFromAngleCode(&q, 0, 4000, 8000, 12000);
  EXPECT_EQ(std::memcmp(&q, &keep, sizeof q), 0) << "code 0 leaves q";
  // Without a code that sets q, the steps build on what it held: the expected result is a turn
  // about z and then one about x, both applied to keep. The same 1 that resets q when it stands
  // alone takes part in a turn here, shifted up by three bits, so its place in the code matters.
  Math_QuatFromAngleCode(&q, 6 | (1 << 3), 4000, 8000, 12000);
  e = keep;
  Math_QuatRotateZ(&e, 12000);
  Math_QuatRotateX(&e, 4000);
  EXPECT_EQ(std::memcmp(&q, &e, sizeof q), 0);
}

TEST(MathsQuat, RotateVectorAgreesWithTheMatrix)
{
  alignas(16) QUATERNION q;
  Math_QuatRotationY(&q, 16384);
  alignas(16) VECTOR4 v = {1, 0, 0, 1}, out;
  Math_QuatRotateVector(&q, &v, &out);
  EXPECT_NEAR(out.x, 0.0f, 1e-6f);
  EXPECT_NEAR(out.z, -1.0f, 1e-6f) << "a positive turn about y takes x towards -z";
  // The input had w = 1; the rotated vector always comes back with w = 0 here, so a caller that
  // needs a point must set w again.
  EXPECT_EQ(out.w, 0.0f);

  alignas(16) QUATERNION r = {0.8f, 0.2f, -0.4f, 0.4f};
  Math_QuatNormalize(&r, &r);
  alignas(16) MATRIX4 m;
  Math_QuatsToMatrices(&r, 1, &m);
  // With w = 0 the matrix's translation row plays no part, and only the turn is compared.
  alignas(16) VECTOR4 p = {0.3f, -1.2f, 2.5f, 0.0f}, viaQ, viaM;
  Math_QuatRotateVector(&r, &p, &viaQ);
  Math_Vec4MulMatrix(&m, &p, &viaM);
  EXPECT_NEAR(viaQ.x, viaM.x, 1e-5f);
  EXPECT_NEAR(viaQ.y, viaM.y, 1e-5f);
  EXPECT_NEAR(viaQ.z, viaM.z, 1e-5f);
}

TEST(MathsQuat, MatricesMatchTheAxisRotations)
{
  const ANGLE16 angle = 7000;
  QUATERNION q[3];
  Math_QuatRotationX(&q[0], angle);
  Math_QuatRotationY(&q[1], angle);
  Math_QuatRotationZ(&q[2], angle);
  MATRIX4 fromQ[3], direct[3];
  Math_QuatsToMatrices(q, 3, fromQ);
  Math_MatRotationX(&direct[0], angle);
  Math_MatRotationY(&direct[1], angle);
  Math_MatRotationZ(&direct[2], angle);
  for (int i = 0; i < 3; ++i) ExpectMatrixNear(fromQ[i], direct[i], 1e-6f, "axis matrix");
  EXPECT_EQ(fromQ[0].m[3][3], 1.0f);

  // M(a.b) = M(b).M(a): the product applies b first.
  QUATERNION ab;
  // Row vectors reverse the order: v.M(b).M(a) applies b first, just as the quaternion product a.b
  // does. Swapping the factors in the matrix product below would fail, since turns about x and y
  // don't commute.
  Math_QuatMultiply(&ab, &q[0], &q[1]);
  MATRIX4 mab, expected;
  Math_QuatsToMatrices(&ab, 1, &mab);
  Math_MatMultiply(&expected, &fromQ[1], &fromQ[0]);
  ExpectMatrixNear(mab, expected, 1e-6f, "composed");

  MATRIX4 turned[2] = {Identity(), Identity()};
  // A translation of (5, 0, 0) picks out row 0 of the rotation, so after M.R it must read 5 times
  // that row.
  turned[1].m[3][0] = 5.0f;
  Math_QuatsRotateMatrices(q, 2, turned);
  ExpectMatrixNear(turned[0], fromQ[0], 0.0f, "identity times R");
  EXPECT_NEAR(turned[1].m[3][0], 5.0f * direct[1].m[0][0], 1e-6f) << "M.R turns the translation too";
  EXPECT_NEAR(turned[1].m[3][2], 5.0f * direct[1].m[0][2], 1e-6f);
}

TEST(MathsQuat, FromVectors)
{
  const VECTOR4 x = {1, 0, 0, 0}, y = {0, 1, 0, 0}, nx = {-1, 0, 0, 0}, ny = {0, -1, 0, 0};
  alignas(16) QUATERNION q;
  Math_QuatFromVectors(&q, &x, &y);
  alignas(16) VECTOR4 out;
  Math_QuatRotateVector(&q, &x, &out);
  EXPECT_NEAR(out.x, 0.0f, 1e-6f);
  EXPECT_NEAR(out.y, 1.0f, 1e-6f);
  // Opposite vectors don't fix an axis, so one is chosen. For u = x the formula (u.z, 0, -u.x)
  // gives (0, 0, -1). For u = y it gives the zero vector, which would leave no axis at all, hence
  // the fallback.
  Math_QuatFromVectors(&q, &x, &nx);
  EXPECT_EQ(q.w, 0.0f);
  EXPECT_EQ(q.x, 0.0f);
  EXPECT_EQ(q.z, -1.0f) << "opposite: half turn about (u.z, 0, -u.x)";
  Math_QuatFromVectors(&q, &y, &ny);
  EXPECT_EQ(q.w, 0.0f);
  EXPECT_EQ(q.x, 1.0f) << "u along y: the axis falls back to x";
}

TEST(MathsQuat, HalveHalvesTheTurn)
{
  QUATERNION q, half, expected;
  Math_QuatRotationY(&q, 16384);
  // A quarter turn becomes an eighth, so w goes from cos 45 degrees = 0.7071 to cos 22.5 degrees =
  // 0.9239.
  Math_QuatHalve(&half, &q);
  Math_QuatRotationY(&expected, 8192);
  EXPECT_NEAR(half.w, expected.w, 1e-6f);
  EXPECT_NEAR(half.y, expected.y, 1e-6f);
}

TEST(MathsQuat, SlerpBranchesAtTheThreshold)
{
  const QUATERNION a = {1, 0, 0, 0};
  const float t = 0.001f;
  // Exactly 0.9998: the spherical branch; r = round(omega * t) = 0, so the result is a itself.
  const QUATERNION b = {0.9998f, std::sqrt(1.0f - 0.9998f * 0.9998f), 0, 0};
  QUATERNION out;
  Math_QuatSlerp(&out, &a, &b, t);
  EXPECT_EQ(out.w, 1.0f);
  EXPECT_EQ(out.x, 0.0f);
  // 0.99981: linear weights.
  const QUATERNION c = {0.99981f, std::sqrt(1.0f - 0.99981f * 0.99981f), 0, 0};
  Math_QuatSlerp(&out, &a, &c, t);
  EXPECT_EQ(out.w, (1.0f - t) * 1.0f + t * c.w);
  EXPECT_EQ(out.x, t * c.x);
}

// Every angle's sine and cosine are the library's double-precision ones of the angle in
// single-precision radians, rounded to single, both ways round and past a whole turn.
TEST(MathsAngle, SinAndCosHaveTheLibraryBitsForEveryAngle)
{
  int32_t wrong = 0, first = 0;
  // 140000 units is a little over two turns each way. Angles are not folded into one turn first:
  // the single-precision pi is about 8.7e-8 above the true one, so the sine at 32768 is about
  // -8.7e-8 and not 0, and that error grows with each turn.
  for (ANGLE16 a = -140000; a <= 140000; ++a) {
    const double r = static_cast<double>(static_cast<float>(a) * MATH_ANGLE_TO_RADIANS);
    const bool same = Bits(Math_SinAngle(a)) == Bits(static_cast<float>(std::sin(r))) &&
                      Bits(Math_CosAngle(a)) == Bits(static_cast<float>(std::cos(r)));
    // Counts failures instead of asserting on each, so a broken table reports one line with the
    // first bad angle rather than up to 280001 of them.
    if (!same && wrong++ == 0) first = a;
  }
  EXPECT_EQ(wrong, 0) << "first at angle " << first;
  // INT32_MAX isn't representable as a float and rounds to 2^31 before the scaling. Reducing the
  // integer modulo 65536 would give a different angle and different bits, so big inputs need the
  // same conversion as the reference.
  for (ANGLE16 a : {INT32_MIN, INT32_MAX, 1 << 20}) {
    const double r = static_cast<double>(static_cast<float>(a) * MATH_ANGLE_TO_RADIANS);
    EXPECT_EQ(Bits(Math_SinAngle(a)), Bits(static_cast<float>(std::sin(r)))) << a;
    EXPECT_EQ(Bits(Math_CosAngle(a)), Bits(static_cast<float>(std::cos(r)))) << a;
  }
}

// The slerp's weights are sines of whole angle units taken in double precision from the angle in
// single-precision radians; a table standing in for the sine must give the same bits.
TEST(MathsQuat, SlerpWeightsAreTheSinesOfWholeUnits)
{
  auto sine = [](ANGLE16 a) {
    return static_cast<float>(std::sin(static_cast<double>(static_cast<float>(a) * MATH_ANGLE_TO_RADIANS)));
  };
  const float weights[] = {0.0f, 0.1f, 0.37f, 0.5f, 0.999f, 1.0f, -0.25f, 1.75f, 3.0f};
  // The first step, 150 units, has a cosine of about 0.9999 and takes the linear weights; from 247
  // units on the cosine is below the threshold and the sines are used.
  for (int32_t half = 150; half <= 16384; half += 97) {
    const QUATERNION a = {1, 0, 0, 0};
    const float c = std::cos(static_cast<float>(half) * MATH_ANGLE_TO_RADIANS);
    const QUATERNION b = {c, std::sqrt(1.0f - c * c), 0, 0};
    for (float t : weights) {
      QUATERNION out;
      Math_QuatSlerp(&out, &a, &b, t);
      const float d = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
      float wa = 1.0f - t, wb = t;
      // Rebuilds the weights independently. The portion of the angle is rounded to whole units:
      // with omega = 1000 and t = 0.37, r = 370 and the weights are sin(630) / sin(1000) and
      // sin(370) / sin(1000). Weights beyond 1 work too: t = 3 makes omega - r negative. The
      // threshold must match the library's own or pairs near it would compare different branches.
      if (std::fabs(d) <= 0.99980003f) {
        const ANGLE16 omega = Math_AcosToAngle(std::fabs(d));
        const ANGLE16 r = Math_RoundToInt(static_cast<float>(omega) * t);
        wa = sine(omega - r) / sine(omega);
        wb = sine(r) / sine(omega);
      }
      ASSERT_EQ(Bits(out.w), Bits(wa * a.w + wb * b.w)) << "half " << half << " t " << t;
      ASSERT_EQ(Bits(out.x), Bits(wa * a.x + wb * b.x)) << "half " << half << " t " << t;
    }
  }
}

// Pairs for the batch slerps: spherical and linear branches, opposite signs, zero and non-finite
// inputs.
void SlerpPairs(QUATERNION (&a)[40], QUATERNION (&b)[40])
{
  uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
  };
  for (int i = 0; i < 40; ++i) {
    // Braced initialisers are evaluated left to right, so the draws land in the same members with
    // every compiler.
    QUATERNION p = {next(), next(), next(), next()}, q;
    Math_QuatNormalize(&p, &p);
    // A nudge of up to 0.3 in each part keeps q near p but usually apart enough for the spherical
    // branch.
    q = QUATERNION{p.w + 0.3f * next(), p.x + 0.3f * next(), p.y + 0.3f * next(), p.z + 0.3f * next()};
    Math_QuatNormalize(&q, &q);
    // The three overrides run in this order and the last one wins: pair 16 meets the first two and
    // ends on the linear branch, pair 21 meets the first and third and ends as a plain copy.
    if (i % 5 == 1) q = QUATERNION{-q.w, -q.x, -q.y, -q.z};      // the shorter arc through -b
    if (i % 7 == 2) q = QUATERNION{p.w, p.x, p.y + 1e-4f, p.z};  // the linear branch
    if (i % 9 == 3) q = p;
    a[i] = p;
    b[i] = q;
  }
  // Fixed slots come after the loop so that it can't overwrite them. The pairs with special values
  // lie in 10 to 14, which leaves the others as ordinary unit quaternions.
  a[10] = QUATERNION{0, 0, 0, 0};
  b[10] = QUATERNION{0, 0, 0, 0};  // a zero result stays zero
  a[11] = QUATERNION{1, 0, 0, 0};
  b[11] = QUATERNION{0, 1, 0, 0};  // a quarter turn: dot 0
  a[12] = QUATERNION{kNaN, 0, 0, 0};
  b[13] = QUATERNION{kInf, 0, 0, 0};
  a[14] = QUATERNION{2, 0, 0, 0};  // dot above 1
}

// The whole way (t = 1) the slerp gives what its angle weights give, bit for bit: signed zeros,
// opposite signs, a dot that is not a number, non-finite and zero inputs.
TEST(MathsQuat, SlerpTheWholeWayHasTheAngleWeightsBits)
{
  QUATERNION pairedA[40], pairedB[40], a[48], b[48];
  SlerpPairs(pairedA, pairedB);
  std::memcpy(a, pairedA, sizeof pairedA);
  std::memcpy(b, pairedB, sizeof pairedB);
  // Aimed at shortcuts that would just return b. In the first pair x is 0 in a and -0 in b: 0 * 0
  // + 1 * -0 is +0, so copying b would get the sign wrong. Likewise 0 times a NaN or an infinity
  // in a must still come out as NaN.
  const QUATERNION extra[8][2] = {
      {{1, 0, 0, 0}, {0, -0.0f, 0, 1}},          {{-1, 0, 0, 0}, {0, -0.0f, -0.0f, 1}},
      {{0.6f, -0.8f, 0, 0}, {-0.0f, 0.0f, 1, 0}}, {{kNaN, 0, 0, 0}, {-0.0f, 1, 0, 0}},
      {{0, kInf, 0, 0}, {0, -0.0f, 1, 0}},        {{0.5f, 0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f, 0.5f}},
      {{0, 0, 0, 0}, {-0.0f, -0.0f, 0.0f, 1}},    {{0.7071068f, 0, 0.7071068f, 0}, {0.7071068f, 0, 0.7071069f, 0}},
  };
  for (int i = 0; i < 8; ++i) {
    a[40 + i] = extra[i][0];
    b[40 + i] = extra[i][1];
  }
  auto same = [](float x, float y) { return (x != x && y != y) || Bits(x) == Bits(y); };
  const float t = 1.0f;
  for (int i = 0; i < 48; ++i) {
    // The weights as the angle branch makes them, wherever the dot is not past the threshold.
    const float d = a[i].w * b[i].w + a[i].x * b[i].x + a[i].y * b[i].y + a[i].z * b[i].z;
    float wa = 1.0f - t, wb = t;
    // Written as a negated comparison so that a NaN dot goes the angle way. There the arc cosine
    // of NaN is 16384, so at t = 1 both omega and r are 16384 and the weights are 0 and 1. A plain
    // <= would choose the linear weights.
    if (!(std::fabs(d) > 0.99980003f)) {
      const ANGLE16 omega = Math_AcosToAngle(std::fabs(d));
      const ANGLE16 r = Math_RoundToInt(static_cast<float>(omega) * t);
      wa = Math_SinAngle(omega - r) / Math_SinAngle(omega);
      wb = Math_SinAngle(r) / Math_SinAngle(omega);
    }
    // A negative dot means b lies on the longer arc; negating its weight uses -b, which is the
    // same rotation.
    if (d < 0.0f) wb = -wb;
    QUATERNION out;
    Math_QuatSlerp(&out, &a[i], &b[i], t);
    EXPECT_TRUE(same(out.w, wa * a[i].w + wb * b[i].w) && same(out.x, wa * a[i].x + wb * b[i].x) &&
                same(out.y, wa * a[i].y + wb * b[i].y) && same(out.z, wa * a[i].z + wb * b[i].z))
        << "pair " << i;
  }
}

// The batch gives each pair the scalar slerp and normalisation bit for bit: spherical and linear
// branches, opposite signs, zero and non-finite inputs, weights outside 0..1, every tail length.
TEST(MathsQuat, BatchSlerpGivesTheScalarBits)
{
  QUATERNION a[40], b[40];
  SlerpPairs(a, b);
  const float weights[] = {0.0f, 0.25f, 0.5f, 0.73f, 0.999f, 1.0f, -0.5f, 1.5f, 1e9f, kNaN};
  auto same = [](float x, float y) { return (x != x && y != y) || Bits(x) == Bits(y); };
  for (float t : weights) {
    // Counts 0 to 9 cover an empty batch, whole groups of four and each leftover of 1 to 3.
    // Starting points move by 9, so the special pairs 10 to 14 fall into the run that begins at 9.
    for (int count = 0; count <= 9; ++count) {
      for (int first = 0; first + count <= 40; first += 9) {
        QUATERNION out[9];
        Math_QuatsSlerpNormalize(out, a + first, b + first, count, t);
        for (int k = 0; k < count; ++k) {
          QUATERNION e;
          Math_QuatSlerp(&e, &a[first + k], &b[first + k], t);
          Math_QuatNormalize(&e, &e);
          ASSERT_TRUE(same(out[k].w, e.w) && same(out[k].x, e.x) && same(out[k].y, e.y) && same(out[k].z, e.z))
              << "pair " << first + k << " t " << t << ": (" << out[k].w << ", " << out[k].x << ") against ("
              << e.w << ", " << e.x << ")";
        }
      }
    }
  }
  // The first six pairs hold no NaN, so a plain memcmp is enough here.
  QUATERNION inPlace[6], expected[6];
  std::memcpy(inPlace, a, sizeof inPlace);
  for (int k = 0; k < 6; ++k) {
    Math_QuatSlerp(&expected[k], &a[k], &b[k], 0.3f);
    Math_QuatNormalize(&expected[k], &expected[k]);
  }
  Math_QuatsSlerpNormalize(inPlace, inPlace, b, 6, 0.3f);
  EXPECT_EQ(std::memcmp(inPlace, expected, sizeof inPlace), 0) << "out may be a";
}

// Blocks of four lanes give each lane the scalar bits too, a block or two at a time, in place.
TEST(MathsQuat, LaneBlocksSlerpGivesTheScalarBits)
{
  QUATERNION a[40], b[40];
  SlerpPairs(a, b);
  QUAT_LANES4 la[10], lb[10];
  for (int i = 0; i < 40; ++i) {
    QUAT_LANES4* pa = &la[i / 4];
    QUAT_LANES4* pb = &lb[i / 4];
    const int k = i % 4;
    // Quaternion i goes to block i / 4, lane i % 4, with each component in an array of its own:
    // number 6 is lane 2 of block 1.
    pa->w[k] = a[i].w, pa->x[k] = a[i].x, pa->y[k] = a[i].y, pa->z[k] = a[i].z;
    pb->w[k] = b[i].w, pb->x[k] = b[i].x, pb->y[k] = b[i].y, pb->z[k] = b[i].z;
  }
  auto same = [](float x, float y) { return (x != x && y != y) || Bits(x) == Bits(y); };
  for (float t : {0.0f, 0.37f, 0.999f, 1.0f, -0.5f, 1e9f, kNaN}) {
    for (int blocks : {1, 2, 3, 10}) {
      QUAT_LANES4 out[10];
      // out starts as a copy of la and is then both input and output. Blocks beyond the count keep
      // the copied values, which the check below relies on.
      std::memcpy(out, la, sizeof out);
      Math_QuatLanesSlerpNormalize(out, out, lb, blocks, t);
      for (int i = 0; i < 40; ++i) {
        // Lanes outside the requested blocks must still hold their input: with 2 blocks, lanes 8
        // to 39 stay as they were.
        QUATERNION e = a[i];
        if (i < 4 * blocks) {
          Math_QuatSlerp(&e, &a[i], &b[i], t);
          Math_QuatNormalize(&e, &e);
        }
        const QUAT_LANES4& o = out[i / 4];
        const int k = i % 4;
        ASSERT_TRUE(same(o.w[k], e.w) && same(o.x[k], e.x) && same(o.y[k], e.y) && same(o.z[k], e.z))
            << "lane " << i << " of " << blocks << " blocks, t " << t;
      }
    }
  }
  // Whole blocks on the linear weights (the pair itself and its negation, nearly the pair).
  QUAT_LANES4 near[10], neg[10];
  for (int g = 0; g < 10; ++g)
    for (int k = 0; k < 4; ++k) {
      // An offset of 1e-5 leaves the dot of a unit quaternion very close to 1, and the negated
      // copy gives about -1; both are past the threshold in magnitude. Blocks 2 and 3 contain the
      // special pairs, so they still mix the cases.
      near[g].w[k] = la[g].w[k], near[g].x[k] = la[g].x[k], near[g].y[k] = la[g].y[k] + 1e-5f, near[g].z[k] = la[g].z[k];
      neg[g].w[k] = -la[g].w[k], neg[g].x[k] = -la[g].x[k], neg[g].y[k] = -la[g].y[k], neg[g].z[k] = -la[g].z[k];
    }
  for (const QUAT_LANES4* other : {near, neg, la}) {
    QUAT_LANES4 out[10];
    Math_QuatLanesSlerpNormalize(out, la, other, 10, 0.3f);
    for (int i = 0; i < 40; ++i) {
      const QUAT_LANES4& p = other[i / 4];
      const int k = i % 4;
      const QUATERNION q = {p.w[k], p.x[k], p.y[k], p.z[k]};
      QUATERNION e;
      Math_QuatSlerp(&e, &a[i], &q, 0.3f);
      Math_QuatNormalize(&e, &e);
      const QUAT_LANES4& o = out[i / 4];
      ASSERT_TRUE(same(o.w[k], e.w) && same(o.x[k], e.x) && same(o.y[k], e.y) && same(o.z[k], e.z))
          << "linear lane " << i;
    }
  }
}

TEST(MathsQuat, SlerpTakesTheShorterArc)
{
  const QUATERNION a = {1, 0, 0, 0}, b = {-0.6f, -0.8f, 0, 0};
  QUATERNION out;
  // The dot is -0.6, so b is negated and the end point is (0.6, 0.8), the same rotation by the
  // shorter way.
  Math_QuatSlerp(&out, &a, &b, 1.0f);
  EXPECT_EQ(out.w, 0.6f) << "interpolates towards -b";
  EXPECT_EQ(out.x, 0.8f);
  Math_QuatSlerp(&out, &a, &b, 0.0f);
  EXPECT_EQ(out.w, 1.0f);
  EXPECT_EQ(out.x, 0.0f);
  Math_QuatSlerp(&out, &a, &b, 0.5f);
  // Only near 1, because the angle is rounded to whole units and this function doesn't normalise
  // the result.
  EXPECT_NEAR(out.w * out.w + out.x * out.x, 1.0f, 1e-3f);
  EXPECT_GT(out.x, 0.0f);
}

// ---- Matrices ----

MATRIX4 SampleMatrix()
{
  MATRIX4 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = static_cast<float>((r * 4 + c) % 7) - 2.5f + 0.25f * r;
  return m;
}

TEST(MathsMatrix, MultiplyRowVectorsAndAliasing)
{
  alignas(16) MATRIX4 a = SampleMatrix(), b, out;
  Math_MatRotationZ(&b, 3000);
  b.m[3][0] = 4.0f;
  alignas(16) MATRIX4 expected;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      expected.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
  EXPECT_EQ(Math_MatMultiply(&out, &a, &b), &out);
  EXPECT_EQ(std::memcmp(&out, &expected, sizeof out), 0);
  alignas(16) MATRIX4 inA = a;
  Math_MatMultiply(&inA, &inA, &b);
  EXPECT_EQ(std::memcmp(&inA, &expected, sizeof out), 0) << "out = a";
  alignas(16) MATRIX4 inB = b;
  // When the output is the right operand, each result row still needs all of b, so b has to be
  // read in full before the first row is stored.
  Math_MatMultiply(&inB, &a, &inB);
  EXPECT_EQ(std::memcmp(&inB, &expected, sizeof out), 0) << "out = b";
}

TEST(MathsMatrix, VectorTimesMatrix)
{
  alignas(16) MATRIX4 m = SampleMatrix();
  alignas(16) VECTOR4 v = {1.5f, -2.0f, 0.5f, 1.0f};
  // This is the second column's sum, compared with v.y: -2.25 - 5.5 + 0 + 4.25 = -3.5. It is
  // written with constants, as the call overwrites v.
  const float x = 1.5f * m.m[0][1] + -2.0f * m.m[1][1] + 0.5f * m.m[2][1] + 1.0f * m.m[3][1];
  EXPECT_EQ(Math_Vec4MulMatrix(&m, &v, &v), &v);
  EXPECT_EQ(v.y, x) << "out may be the vector";
  VECTOR4 len = {2, 3, 6, 0};
  EXPECT_EQ(Math_Vec4Length(&len), 7.0f);
  Math_Vec4Normalize(&len, &len);
  EXPECT_FLOAT_EQ(len.z, 6.0f / 7.0f);
  VECTOR4 zero = {0, 0, 0, 0};
  Math_Vec4Normalize(&zero, &zero);
  EXPECT_EQ(zero.x, 0.0f);
  EXPECT_FALSE(std::isnan(zero.y));
}

TEST(MathsMatrix, RotationConventions)
{
  alignas(16) MATRIX4 ry;
  // Each turn takes one axis to the next: z takes x to y, x takes y to z, and y takes z to x,
  // which is why x goes to -z here.
  Math_MatRotationY(&ry, 16384);
  alignas(16) VECTOR4 x = {1, 0, 0, 0}, out;
  Math_Vec4MulMatrix(&ry, &x, &out);
  EXPECT_NEAR(out.z, -1.0f, 1e-6f) << "positive y turn takes x towards -z";
  alignas(16) MATRIX4 rz;
  Math_MatRotationZ(&rz, 16384);
  Math_Vec4MulMatrix(&rz, &x, &out);
  EXPECT_NEAR(out.y, 1.0f, 1e-6f);
  alignas(16) MATRIX4 rx;
  Math_MatRotationX(&rx, 16384);
  alignas(16) VECTOR4 y = {0, 1, 0, 0};
  Math_Vec4MulMatrix(&rx, &y, &out);
  EXPECT_NEAR(out.z, 1.0f, 1e-6f);
}

TEST(MathsMatrix, RotateAndPreRotateMatchTheProducts)
{
  // The three tables share one index, so entry n must be the same axis in each of them.
  void (*rotation[3])(MATRIX4*, ANGLE16) = {Math_MatRotationX, Math_MatRotationY, Math_MatRotationZ};
  void (*post[3])(MATRIX4*, ANGLE16) = {Math_MatRotateX, Math_MatRotateY, Math_MatRotateZ};
  void (*pre[3])(MATRIX4*, ANGLE16) = {Math_MatPreRotateX, Math_MatPreRotateY, Math_MatPreRotateZ};
  for (int axis = 0; axis < 3; ++axis) {
    alignas(16) MATRIX4 m = SampleMatrix(), r, expected, got = m;
    rotation[axis](&r, 9000);
    Math_MatMultiply(&expected, &m, &r);
    post[axis](&got, 9000);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_FLOAT_EQ(got.m[i][j], expected.m[i][j]) << "m.R axis " << axis;
    got = m;
    Math_MatMultiply(&expected, &r, &m);
    pre[axis](&got, 9000);
    // Only the upper 3x3 is compared with the full product. The true R.m would also mix the fourth
    // column, which pre-rotation leaves alone, as the next two loops check.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(got.m[i][j], expected.m[i][j]) << "R.m axis " << axis;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got.m[i][3], m.m[i][3]) << "R.m leaves the fourth column";
    for (int j = 0; j < 4; ++j) EXPECT_EQ(got.m[3][j], m.m[3][j]) << "R.m leaves the translation";
  }
}

TEST(MathsMatrix, CompositeRotations)
{
  const ANGLE16 ax = 3000, ay = -7000, az = 11000;
  alignas(16) MATRIX4 rx, ry, rz, t;
  Math_MatRotationX(&rx, ax);
  Math_MatRotationY(&ry, ay);
  Math_MatRotationZ(&rz, az);

  alignas(16) MATRIX4 m = SampleMatrix(), expected;
  // The factors follow the letters of the name from left to right, and the leftmost acts first on
  // a row vector. The angles are passed as ax, ay, az whatever that order is.
  Math_MatMultiply(&expected, &m, &rx);
  Math_MatMultiply(&expected, &expected, &ry);
  Math_MatMultiply(&expected, &expected, &rz);
  Math_MatRotateXYZ(&m, ax, ay, az);
  ExpectMatrixNear(m, expected, 1e-5f, "RotateXYZ");

  m = SampleMatrix();
  Math_MatMultiply(&expected, &m, &rz);
  Math_MatMultiply(&expected, &expected, &ry);
  Math_MatMultiply(&expected, &expected, &rx);
  Math_MatRotateZYX(&m, ax, ay, az);
  ExpectMatrixNear(m, expected, 1e-5f, "RotateZYX");

  Math_MatMultiply(&t, &rz, &ry);
  Math_MatMultiply(&expected, &t, &rx);
  // The Rotation forms replace m entirely, unlike the Rotate forms above, which multiply onto what
  // it holds.
  Math_MatRotationZYX(&m, ax, ay, az);
  ExpectMatrixNear(m, expected, 1e-6f, "RotationZYX");

  Math_MatMultiply(&t, &rx, &ry);
  Math_MatMultiply(&expected, &t, &rz);
  EXPECT_EQ(Math_RotationFromAngles(&m, ax, ay, az), &m);
  ExpectMatrixNear(m, expected, 1e-6f, "RotationFromAngles = X.Y.Z");
}

TEST(MathsMatrix, AxisRotationAndScales)
{
  const VECTOR4 yAxis = {0, 1, 0, 0};
  alignas(16) MATRIX4 m, ry;
  Math_MatRotationAxis(&m, &yAxis, 5000);
  Math_MatRotationY(&ry, 5000);
  ExpectMatrixNear(m, ry, 1e-6f, "axis y");

  const VECTOR4 xAxis = {1, 0, 0, 0};
  MATRIX4 expected = Identity();
  // Scaling by 3 along x is diag(3, 1, 1), by 2 across it diag(1, 2, 2), and the axial form does
  // both at once, diag(3, 2, 2). The last case reuses the second's expected matrix and changes one
  // element.
  expected.m[0][0] = 3.0f;
  Math_MatScaleAlongAxis(&m, &xAxis, 3.0f);
  ExpectMatrixNear(m, expected, 0.0f, "along");
  expected = Identity();
  expected.m[1][1] = expected.m[2][2] = 2.0f;
  Math_MatScaleAcrossAxis(&m, &xAxis, 2.0f);
  ExpectMatrixNear(m, expected, 0.0f, "across");
  expected.m[0][0] = 3.0f;
  Math_MatScaleAxial(&m, &xAxis, 3.0f, 2.0f);
  ExpectMatrixNear(m, expected, 0.0f, "axial");

  m = SampleMatrix();
  const MATRIX4 before = m;
  // Each factor belongs to a row, so this scales before m is applied, not after.
  EXPECT_EQ(Math_ScaleMatrixRows(&m, 2.0f, 3.0f, 4.0f), &m);
  EXPECT_EQ(m.m[1][2], before.m[1][2] * 3.0f);
  EXPECT_EQ(m.m[2][0], before.m[2][0] * 4.0f);
  EXPECT_EQ(m.m[0][3], before.m[0][3]) << "fourth column untouched";
  EXPECT_EQ(m.m[3][1], before.m[3][1]) << "translation untouched";

  MATRIX4 tr;
  EXPECT_EQ(Math_MatTranspose(&tr, &before), &tr);
  EXPECT_EQ(tr.m[1][3], before.m[3][1]);
  EXPECT_EQ(tr.m[3][0], before.m[0][3]);
}

TEST(MathsMatrix, RigidAndAffineInverses)
{
  alignas(16) MATRIX4 m, inv, product;
  Math_MatRotationZYX(&m, 2000, -9000, 14000);
  m.m[3][0] = 3.0f;
  m.m[3][1] = -1.0f;
  m.m[3][2] = 7.5f;
  Math_MatInvertRigid(&inv, &m);
  Math_MatMultiply(&product, &m, &inv);
  ExpectMatrixNear(product, Identity(), 1e-5f, "rigid");
  alignas(16) MATRIX4 inPlace = m;
  Math_MatInvertRigid(&inPlace, &inPlace);
  EXPECT_EQ(std::memcmp(&inPlace, &inv, sizeof inv), 0);

  // The scaled rows are no longer of unit length, so the rigid inverse, which holds only for a
  // rotation with a translation, would be wrong from here on and the general one is needed.
  Math_ScaleMatrixRows(&m, 2.0f, 0.5f, 3.0f);
  EXPECT_EQ(Math_MatInvertAffine(&inv, &m), 1);
  Math_MatMultiply(&product, &m, &inv);
  ExpectMatrixNear(product, Identity(), 1e-5f, "affine");
  // The copied translation is not turned or negated, so this output isn't the inverse of the whole
  // transform unless the translation is zero.
  EXPECT_EQ(Math_MatInvert3x3(&inv, &m), 1);
  for (int j = 0; j < 4; ++j) EXPECT_EQ(inv.m[3][j], m.m[3][j]) << "3x3 inverse copies the translation";
}

TEST(MathsMatrix, SingularInversesGiveIdentity)
{
  MATRIX4 m = SampleMatrix();
  m.m[1][0] = m.m[1][1] = m.m[1][2] = 0.0f;  // a zero row
  MATRIX4 out;
  // A return of 0 reports a singular matrix. The output is still filled in with an identity 3x3
  // part, so a caller that ignores the result gets finite numbers.
  EXPECT_EQ(Math_MatInvert3x3(&out, &m), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(out.m[r][c], r == c ? 1.0f : 0.0f);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(out.m[r][3], m.m[r][3]) << "fourth column copied";
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out.m[3][c], m.m[3][c]) << "translation copied";
  EXPECT_EQ(Math_MatInvertAffine(&out, &m), 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out.m[3][c], m.m[3][c]) << "translation kept when singular";
  EXPECT_EQ(out.m[1][1], 1.0f);

  // The threshold is |det| <= 1e-23 (bits 0x19416D9A).
  EXPECT_EQ(Bits(1e-23f), 0x19416D9Au);
  MATRIX4 tiny = Identity();
  // With ones in the other diagonal places the determinant equals this element, so the limit can
  // be probed exactly: at the threshold the matrix counts as singular, one float above it doesn't.
  tiny.m[0][0] = FromBits(0x19416D9Au);
  EXPECT_EQ(Math_MatInvert3x3(&out, &tiny), 0);
  tiny.m[0][0] = Math_NextFloatUp(tiny.m[0][0]);
  EXPECT_EQ(Math_MatInvert3x3(&out, &tiny), 1);
}

TEST(MathsMatrix, PreTranslate)
{
  alignas(16) MATRIX4 m;
  Math_MatRotationY(&m, 16384);
  m.m[3][0] = 10.0f;
  // The offset (1, 0, 0) turns into (0, 0, -1) and is added to the old translation, giving (10, 0,
  // -1).
  Math_MatPreTranslate(&m, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(m.m[3][0], 10.0f, 1e-6f);
  EXPECT_NEAR(m.m[3][2], -1.0f, 1e-6f) << "the offset is turned by the matrix first";
  EXPECT_EQ(m.m[3][3], 1.0f);

  alignas(16) MATRIX4 n = SampleMatrix();
  const MATRIX4 before = n;
  alignas(16) const VECTOR4 v = {1.0f, 2.0f, -1.0f, 0.5f};
  alignas(16) VECTOR4 vm;
  Math_Vec4MulMatrix(&before, &v, &vm);
  Math_MatPreTranslate4(&n, &v);
  // The whole four-part product is added, v.w included: column 0 gives -2.5 + 3.5 + 1 + 1.625 =
  // 3.625, and with the old 3.25 the element becomes 6.875.
  EXPECT_EQ(n.m[3][0], before.m[3][0] + vm.x);
  EXPECT_EQ(n.m[3][3], before.m[3][3] + vm.w) << "all four columns";
  EXPECT_EQ(n.m[0][0], before.m[0][0]);
}

// ---- Other helpers ----

TEST(MathsHermite, ReachesTheTargetAtRest)
{
  // The value and rate follow a cubic that starts with the given pair and arrives at target with
  // rate 0 at t = 1. From 0 at rest to 1, half way gives 3 * 0.25 - 2 * 0.125 = 0.5 and a rate of
  // 6 * 0.5 - 6 * 0.25 = 1.5. At t = 0 nothing changes.
  struct Case {
    float value, rate, target, t, value1, rate1;
  } cases[] = {
      {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {0.0f, 0.0f, 1.0f, 0.5f, 0.5f, 1.5f},
      {0.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f},
      {5.0f, -1.0f, 5.0f, 0.0f, 5.0f, -1.0f},
  };
  for (const Case& c : cases) {
    float v = c.value, r = c.rate;
    Math_HermiteApproach(&v, &r, c.target, c.t);
    EXPECT_EQ(v, c.value1);
    EXPECT_EQ(r, c.rate1);
  }
}

}  // namespace
