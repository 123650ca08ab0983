/*
 * Checks the camera's pure maths against values worked out by hand: the three-point curve, the
 * blend curves, the ramp, lens widths, angles and camera axes, and then the random draws. The
 * maths functions take their inputs as arguments and need no set-up, so those tests can run in any
 * order. The random tests work on the one shared generator, so they seed it first and put seed 1
 * back at the end. Degenerate input such as NaN, zero lengths and unknown numbers has a fixed
 * expected result throughout.
 */
#include "common/code/camera/cameracurve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"

namespace {

// The slope of the curve at t, from a small central difference.
float Slope(float y0, float y1, float y2, float t)
{
    const float h = 1.0f / 1024.0f;
    return (CameraCurve_Evaluate3(y0, y1, y2, t + h) - CameraCurve_Evaluate3(y0, y1, y2, t - h)) / (2.0f * h);
}

TEST(CameraCurve, EvenlySpacedValuesGiveTheStraightLine)
{
    for (int32_t i = 0; i <= 64; ++i) {
        const float t = static_cast<float>(i) / 64.0f;
        // The three values sit at t = 0, 0.5 and 1, so both halves have the secant slope 1 / 0.5 =
        // 2 and the curve must reduce to 2t.
        EXPECT_NEAR(CameraCurve_Evaluate3(0.0f, 1.0f, 2.0f, t), 2.0f * t, 1e-5f) << "t " << t;
    }
}

TEST(CameraCurve, APeakInTheMiddleIsFlatThereAndNeverOvershoots)
{
    EXPECT_FLOAT_EQ(CameraCurve_Evaluate3(0.0f, 400.0f, 300.0f, 0.5f), 400.0f);
    // The secants are 400 / 0.5 = 800 and -100 / 0.5 = -200. The two halves bend by different
    // amounts, so the central difference is not exactly 0, which is why the tolerance is as wide
    // as 2.
    EXPECT_NEAR(Slope(0.0f, 400.0f, 300.0f, 0.5f), 0.0f, 2.0f) << "the secants lean opposite ways";
    for (int32_t i = 0; i <= 64; ++i) {
        const float t = static_cast<float>(i) / 64.0f;
        const float v = CameraCurve_Evaluate3(0.0f, 400.0f, 300.0f, t);
        EXPECT_GE(v, -1e-3f);
        EXPECT_LE(v, 400.0f + 1e-3f) << "shape preserving: no overshoot at t " << t;
    }
}

TEST(CameraCurve, AFlatHalfStaysFlatAndAZeroSecantCountsAsRising)
{
    for (int32_t i = 0; i < 32; ++i) {
        const float t = static_cast<float>(i) / 64.0f;  // below 0.5
        EXPECT_EQ(CameraCurve_Evaluate3(5.0f, 5.0f, 6.0f, t), 5.0f) << "t " << t;
    }
    // Leaving the middle the second half starts with twice its secant slope (2 x 2).
    const float h = 1.0f / 4096.0f;
    // The slope jumps from 0 to 4 at the middle, so the difference is taken on one side. A central
    // one would average the two and give about 2.
    const float rightSlope = (CameraCurve_Evaluate3(5.0f, 5.0f, 6.0f, 0.5f + h) - 5.0f) / h;
    EXPECT_NEAR(rightSlope, 4.0f, 0.01f);
    const float fallingSlope = (CameraCurve_Evaluate3(6.0f, 5.0f, 5.0f, 0.5f) - CameraCurve_Evaluate3(6.0f, 5.0f, 5.0f, 0.5f - h)) / h;
    EXPECT_NEAR(fallingSlope, 0.0f, 0.01f) << "a falling secant beside a flat one gives slope 0";
    EXPECT_EQ(CameraCurve_Evaluate3(3.0f, 3.0f, 3.0f, 0.7f), 3.0f);
}

TEST(CameraCurve, TimesOutsideTheCurveAreHeldAtItsEnds)
{
    EXPECT_FLOAT_EQ(CameraCurve_Evaluate3(1.0f, 2.0f, 4.0f, -3.0f), 1.0f);
    EXPECT_FLOAT_EQ(CameraCurve_Evaluate3(1.0f, 2.0f, 4.0f, 7.0f), 4.0f);
    // NaN fails every ordered comparison, so the clamp has to be arranged so that a failed test
    // ends at the start of the curve.
    EXPECT_FLOAT_EQ(CameraCurve_Evaluate3(1.0f, 2.0f, 4.0f, NAN), 1.0f);
}

TEST(CameraCurve, BlendCurvesByNumber)
{
    // At t = 0.25 curve 1 gives t² = 0.0625, curve 2 gives 1 - 0.75² = 0.4375 and curve 3 gives
    // 3t² - 2t³ = 0.15625. Curve 4 is 2t² up to the middle and 1 - 2(1 - t)² after it, so 0.75
    // gives 0.875. The unknown numbers 9 and -1 return t unchanged.
    const struct {
        int32_t curve;
        float t, expected;
    } cases[] = {
        {0, 0.25f, 0.25f},   {1, 0.25f, 0.0625f}, {2, 0.25f, 0.4375f}, {3, 0.25f, 0.15625f},
        {4, 0.25f, 0.125f},  {4, 0.5f, 0.5f},     {4, 0.75f, 0.875f},  {9, 0.3f, 0.3f},
        {-1, 0.8f, 0.8f},    {3, 1.0f, 1.0f},     {2, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Camera_BlendCurve(c.curve, c.t), c.expected) << "curve " << c.curve << " at " << c.t;
    }
    EXPECT_FLOAT_EQ(Ease_InOut(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Ease_Out(0.5f), 0.75f);
}

TEST(CameraCurve, TheRampMapsLowToZeroAndHighToOne)
{
    const VECTOR4 p = {100.5f, 30.0f, -10.0f, 1.0f};
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 1, 100.0f, 100.0f), 0.5f) << "equal bounds widen by one";
    // Component 0 bypasses the ramp: an input of 1 sent through the bounds 5 to 9 would clamp to
    // 0.
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 0, 5.0f, 9.0f), 1.0f) << "component 0 is the constant 1";
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 3, 20.0f, 40.0f), 0.5f);
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 4, 0.0f, 10.0f), 0.0f) << "clamped below";
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 3, 40.0f, 20.0f), 0.5f) << "reversed bounds";
    // The bounds may run downwards: (30 - 40) / (0 - 40) = 0.25.
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 3, 40.0f, 0.0f), 0.25f);
    EXPECT_FLOAT_EQ(Curve_Ramp(&p, 7, -1.0f, 1.0f), 0.5f) << "an unknown component reads 0";
}

TEST(CameraCurve, FrameWidthsOfAThirtySixMillimetreFrame)
{
    // The width is 36 x distance / focal length, here 36 x 1000 / 50 = 720, and the next line
    // inverts it.
    EXPECT_FLOAT_EQ(Camera_FrameWidth(50.0f, 1000.0f), 720.0f);
    EXPECT_FLOAT_EQ(Camera_FocalForWidth(720.0f, 1000.0f), 50.0f);
    EXPECT_EQ(Camera_FrameWidth(0.0f, 1000.0f), 0.0f) << "no focal length covers nothing";
    EXPECT_EQ(Camera_FrameWidth(NAN, 1000.0f), 0.0f);
    EXPECT_GT(Camera_FocalForWidth(0.0f, 1000.0f), 1e30f) << "no width: the longest lens";
    EXPECT_EQ(Camera_FocalForWidth(10.0f, 0.0f), 0.0f);
}

TEST(CameraCurve, AnglesAndGroundGeometry)
{
    EXPECT_EQ(Math_DegreesToAngle(25.0f), 4551);
    EXPECT_EQ(Math_DegreesToAngle(-0.5f * 360.0f / 65536.0f), -1) << "halves round away from zero";
    EXPECT_FLOAT_EQ(Math_AngleToDegrees(16384), 90.0f);
    const VECTOR4 a = {0.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4 east = {100.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4 up = {0.0f, 100.0f, 100.0f, 1.0f};
    EXPECT_EQ(Math_AngleToPointXZ(&a, &east), 16384);
    EXPECT_FLOAT_EQ(Math_DistSqXZ(&a, &up), 10000.0f);
    EXPECT_NEAR(Math_AngleToDegrees(Math_Elevation(&a, &up)), 45.0f, 0.05f);
    const VECTOR4 b = {3.0f, 4.0f, 0.0f, 1.0f};
    EXPECT_FLOAT_EQ(Camera_Distance(&a, &b), 5.0f);
    EXPECT_EQ(Math_IsInsideRect(1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 0.0f), 1);
    EXPECT_EQ(Math_IsInsideRect(0.0f, 1.0f, 0.0f, 2.0f, 2.0f, 0.0f), 0) << "strictly inside";
}

TEST(CameraCurve, CameraAxesAreOrthonormalAndADegenerateLookIsRefused)
{
    const VECTOR4 target = {0.0f, 100.0f, 500.0f, 1.0f};
    const VECTOR4 eye = {0.0f, 100.0f, 0.0f, 1.0f};
    const VECTOR4 worldUp = {0.0f, 1.0f, 0.0f, 0.0f};
    VECTOR4 right, up, forward;
    ASSERT_EQ(Camera_GetAxes(&target, &eye, &worldUp, &right, &up, &forward), 1);
    EXPECT_FLOAT_EQ(forward.z, 1.0f);
    EXPECT_FLOAT_EQ(up.y, 1.0f);
    EXPECT_FLOAT_EQ(right.x, -1.0f) << "right = forward x up";
    EXPECT_EQ(Camera_GetAxes(&eye, &eye, &worldUp, &right, &up, &forward), 0) << "the target on the eye";
    EXPECT_EQ(forward.x, 0.0f);
    const VECTOR4 below = {0.0f, -100.0f, 0.0f, 1.0f};
    // Looking along the up vector makes the cross product zero, so there is no right axis to
    // normalise.
    EXPECT_EQ(Camera_GetAxes(&below, &eye, &worldUp, &right, &up, &forward), 0) << "looking along up";
}

TEST(CameraRandom, DrawsComeFromTheGamesSharedGenerator)
{
    Rand_GlobalSeed(77);
    // The copy replays the same sequence from the same state, so the comparisons hold only while
    // each helper draws exactly once. The coin is the low bit of a draw, and one in three tests
    // its low 32 bits modulo 3.
    RANDOM_GENERATOR copy = *Rand_GetGlobal();
    const int32_t coin = Rand_Bool();
    EXPECT_EQ(coin, static_cast<int32_t>(Rand_Next64(&copy) & 1u));
    const int32_t one = Rand_OneIn(3);
    EXPECT_EQ(one, static_cast<uint32_t>(Rand_Next64(&copy)) % 3u == 0 ? 1 : 0);
    EXPECT_EQ(Rand_OneIn(1), 1);
    EXPECT_EQ(Rand_OneIn(0), 1) << "no division by an empty count";
    Rand_GlobalSeed(1);
}

TEST(CameraRandom, TheBellDrawStaysWithinItsWidestLayerAndCentresOnTheMean)
{
    Rand_GlobalSeed(5);
    double sum = 0.0;
    int32_t atMean = 0;
    constexpr int32_t kDraws = 20000;
    for (int32_t i = 0; i < kDraws; ++i) {
        const float v = Rand_Bell(10.0f, 2.0f);
        ASSERT_LE(std::fabs(v - 10.0f), 2.34f * 2.0f + 1e-4f);
        sum += v;
        if (v == 10.0f) ++atMean;
    }
    EXPECT_NEAR(sum / kDraws, 10.0, 0.05);
    // A continuous draw would almost never equal 10 exactly, so more than 1000 exact hits out of
    // 20000 show the layer that returns the mean.
    EXPECT_GT(atMean, kDraws / 20) << "layer 0 returns the mean itself";
    Rand_GlobalSeed(1);
}

}  // namespace
