/*
 * Checks depth-of-field limits, extents, the on/off switch and the default settings through
 * functions that take no handle and so share one module state. The fixture initialises that state
 * before a test body runs, so a body starts from known values whatever ran earlier. The expected
 * limits rest on an f-number of 2.8, which no call passes in.
 */
#include "common/code/content/lens.h"

#include <gtest/gtest.h>

namespace {

class Lens : public ::testing::Test {
protected:
    void SetUp() override { Lens_InitModule(); }
};

TEST_F(Lens, LimitsFollowTheThinLensFormulaTruncatedAndBounded)
{
    struct Case {
        float s, f, c, d, expected;
        const char* what;
    };
    // The limits fit s f² / (f² + d e) with e = 2.8 c (s - f). For s = 1300 and f = 50, e is 10.5,
    // so near is 3250000 / 2510.5 = 1294.56 and far is 3250000 / 2489.5 = 1305.48. With f = 10 and
    // s = 100000, e is about 840 against f² = 100, the divisor turns negative and the far limit
    // becomes 100000.
    const Case cases[] = {
        {1300, 50, 0.003f, 1, 1294, "near limit 1294.56 truncates to 1294"},
        {1300, 50, 0.003f, -1, 1305, "far limit 1305.48 truncates to 1305"},
        {200, 200, 0.003f, 1, 200, "focus at the focal length: both limits are the focus"},
        {200, 200, 0.003f, -1, 200, "focus at the focal length: both limits are the focus"},
        {100000, 10, 0.003f, -1, 100000, "beyond the hyperfocal distance the far limit is infinity"},
        {1e9f, 1, 1.0f, 1, 0.00001f, "a huge e gives the nearest distance"},
        {5e9f, 50, 0.0f, 1, 100000, "a quotient past infinity stays infinity"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Lens_GetLimit(c.s, c.f, c.c, c.d), c.expected) << c.what;
}

TEST_F(Lens, ExtentsNeverFallBelowTheirFloors)
{
    // The extents are distances from the focus to the truncated limits: 1300 - 1294 = 6 and 1305 -
    // 1300 = 5.
    EXPECT_FLOAT_EQ(Lens_NearSharpFromFocus(1300, 50), 6.0f);
    EXPECT_FLOAT_EQ(Lens_FarSharpFromFocus(1300, 50), 5.0f);
    // Focus nearer than the focal length: the sharp ranges would be negative.
    EXPECT_GE(Lens_NearSharpFromFocus(10, 50), 0.0f);
    EXPECT_GE(Lens_FarSharpFromFocus(10, 50), 0.0f);
    EXPECT_GE(Lens_NearBlurFromFocus(10, 50), 0.000001f);
    EXPECT_GE(Lens_FarBlurFromFocus(10, 50), 0.000001f);
    // Far blur past the hyperfocal distance reaches infinity.
    EXPECT_FLOAT_EQ(Lens_FarBlurFromFocus(50000, 10), 100000.0f - 50000.0f + 0.000001f);
}

TEST_F(Lens, EnabledOnlyInsideAGame)
{
    DepthOfField_Enable();
    EXPECT_EQ(DepthOfField_IsEnabled(), 0) << "not allowed before a game's init";
    DepthOfField_InitForGame();
    EXPECT_EQ(DepthOfField_IsEnabled(), 0) << "init for a game switches it off";
    // The earlier Enable was dropped, not remembered, so a second one is needed once the game's
    // init has run.
    DepthOfField_Enable();
    EXPECT_EQ(DepthOfField_IsEnabled(), 1);
    DepthOfField_Disallow();
    EXPECT_EQ(DepthOfField_IsEnabled(), 0) << "game unloaded";
}

TEST_F(Lens, ResetPutsBackTheDefaults)
{
    // Module init leaves focus and strength at 0, which differs from the defaults Reset installs
    // below.
    EXPECT_FLOAT_EQ(Lens_GetFocusDistance(), 0.0f);
    EXPECT_FLOAT_EQ(Lens_GetStrength(), 0.0f);
    DepthOfField_InitForGame();
    DepthOfField_Enable();
    // These values all differ from the defaults, so a field that Reset missed would show.
    Lens_SetFNumber(8.0f);
    Lens_SetStrength(0.1f);
    Lens_SetFocusDistance(7.0f);
    Lens_SetNearSharpExtent(1.0f);
    Lens_SetFarSharpExtent(2.0f);
    Lens_SetNearBlurExtent(3.0f);
    Lens_SetFarBlurExtent(4.0f);
    DepthOfField_Reset();
    EXPECT_EQ(DepthOfField_IsEnabled(), 0);
    EXPECT_FLOAT_EQ(Lens_GetSettings()->fNumber, 2.8f);
    EXPECT_FLOAT_EQ(Lens_GetStrength(), 0.8f);
    EXPECT_FLOAT_EQ(Lens_GetFocusDistance(), 1300.0f);
    EXPECT_FLOAT_EQ(Lens_GetNearSharpExtent(), 250.0f);
    EXPECT_FLOAT_EQ(Lens_GetFarSharpExtent(), 250.0f);
    EXPECT_FLOAT_EQ(Lens_GetNearBlurExtent(), 500.0f);
    EXPECT_FLOAT_EQ(Lens_GetFarBlurExtent(), 500.0f);
}

TEST_F(Lens, FocusPullAtBlendZeroWithDirectionZeroStaysPut)
{
    // A last argument of 0 leaves the focus at 900. With 1 it becomes 2250007.56 / 2507.56, about
    // 897.29.
    EXPECT_FLOAT_EQ(Lens_FocusForBlend(900.0f, 50.0f, 0.5f, 0.0f), 900.0f);
    // (a g + h) / (g + h) with g = 2500, h = 2.8 x 900 x 0.003 = 7.56.
    EXPECT_NEAR(Lens_FocusForBlend(900.0f, 50.0f, 0.0f, 1.0f), (900.0 * 2500 + 7.56) / 2507.56, 0.01);
}

}  // namespace
