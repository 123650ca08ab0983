// The video screens' display-mode table: acceptable device modes by size, rate and depth within
// the table's limits, the nearest mode on another adapter, the rate and depth checks, and the
// multisample steps that skip 1 and the counts the adapter lacks.
#include "hpl/code/menus/videomodes.h"

#include <gtest/gtest.h>

#include "gfx/displaymode.h"

namespace {

// Starts from the default mode so that fields without an argument hold defined values. The table's
// depth is colour plus alpha bits: the default 24 + 8 is listed as 32, and 24 + 0 as 24.
DISPLAY_MODE Mode(int32_t width, int32_t height, int32_t rate, int32_t colour = 24, int32_t alpha = 8)
{
    DISPLAY_MODE m;
    DisplayMode_SetDefault(&m);
    m.backBufferWidth = width;
    m.backBufferHeight = height;
    m.refreshRate = rate;
    m.colourBits = colour;
    m.alphaBits = alpha;
    return m;
}

TEST(VideoModes, DeviceModesGroupBySizeRateAndDepthAndTheSurplusIsNotListed)
{
    DISPLAY_MODE_TABLE t;
    VideoModes_Clear(&t, 9);
    EXPECT_EQ(t.adapterCount, VIDEO_MAX_ADAPTERS) << "more than four adapters: four are listed";
    // The rows run in order against one table, so a result can depend on the rows before it: 30
    // bits is refused because 60 Hz already holds depths 32 and 24. The last row repeats the first
    // and still returns 1, but adds no second entry.
    const struct {
        DISPLAY_MODE mode;
        int32_t added;
    } cases[] = {
        {Mode(1280, 720, 60), 1},         {Mode(1280, 720, 75), 1},       {Mode(1280, 720, 60, 24, 0), 1},
        {Mode(1280, 720, 60, 16, 0), 0},  // below 8 bits a channel
        {Mode(1280, 720, 60, 30, 0), 0},  // a third depth for the rate
        {Mode(599, 800, 60), 0},          {Mode(800, 399, 60), 0},        {Mode(1280, 720, 60), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(VideoModes_Add(&t, 0, &c.mode), c.added) << c.mode.backBufferWidth;
    ASSERT_EQ(t.adapters[0].modeCount, 1);
    const VIDEO_MODE& m = t.adapters[0].modes[0];
    ASSERT_EQ(m.rateCount, 2);
    EXPECT_EQ(m.rates[0].depthCount, 2);
    EXPECT_EQ(m.rates[0].depths[0], 32);
    EXPECT_EQ(m.rates[0].depths[1], 24);
    // The mode already has 60 and 75, so rates 100 to 109 would make twelve; the list has to stop
    // at its limit.
    for (int32_t r = 0; r < 10; ++r) {
        const DISPLAY_MODE extra = Mode(1280, 720, 100 + r);
        VideoModes_Add(&t, 0, &extra);
    }
    EXPECT_EQ(t.adapters[0].modes[0].rateCount, VIDEO_MAX_RATES);
    // Widths 640 to 679 are forty separate sizes, offered to adapter 1 so that the modes of
    // adapter 0 take up none of its room.
    for (int32_t w = 0; w < 40; ++w) {
        const DISPLAY_MODE extra = Mode(640 + w, 480, 60);
        VideoModes_Add(&t, 1, &extra);
    }
    EXPECT_EQ(t.adapters[1].modeCount, VIDEO_MAX_MODES);
    const DISPLAY_MODE onFifth = Mode(1280, 720, 60);
    EXPECT_EQ(VideoModes_Add(&t, 4, &onFifth), 0);
}

TEST(VideoModes, TheNearestModeAndTheRateAndDepthChecks)
{
    DISPLAY_MODE_TABLE t;
    VideoModes_Clear(&t, 1);
    // The order fixes the indices used below: 0, 1 and 2 by size. The fourth entry shares the
    // third's size, so it becomes a second rate of mode 2, with depth 24 only.
    for (const DISPLAY_MODE& m : {Mode(640, 480, 60), Mode(1024, 768, 60), Mode(1280, 720, 60), Mode(1280, 720, 75, 24, 0)})
        VideoModes_Add(&t, 0, &m);
    EXPECT_EQ(VideoModes_Nearest(&t, 0, 1300, 700), 2);
    EXPECT_EQ(VideoModes_Nearest(&t, 0, 800, 600), 0) << "1024 x 768 is nearer in width but not in height";
    EXPECT_EQ(VideoModes_Find(&t, 0, 1024, 768), 1);
    EXPECT_EQ(VideoModes_Find(&t, 0, 1920, 1080), -1);
    const VIDEO_MODE* m = &t.adapters[0].modes[2];
    EXPECT_EQ(VideoModes_ValidRate(m, 75), 75);
    EXPECT_EQ(VideoModes_ValidRate(m, 85), 60) << "a rate the mode lacks becomes its first";
    EXPECT_EQ(VideoModes_ValidDepth(m, 75, 32), 24) << "a depth the rate lacks becomes its first";
    EXPECT_EQ(VideoModes_TextureIndex(512), 1);
    // 1000 is not a listed size and goes up to the last index, although 512 is closer.
    EXPECT_EQ(VideoModes_TextureIndex(1000), 2);
}

TEST(VideoModes, MultisampleStepsSkipOneAndUnsupportedCounts)
{
    VIDEO_ADAPTER a{};
    // Each count gets four full-screen quality levels and two windowed ones, so quality 3 holds in
    // full screen and falls to 0 in a window.
    for (int32_t n : {2, 4, 8, 16}) a.multisample[n] = {1, 1, 4, 2};
    a.multisample[4].windowed = 0;
    const struct {
        int32_t count, windowed, up, after;
    } cases[] = {
        {0, 0, 1, 2},  {16, 0, 1, 0}, {0, 0, 0, 16}, {2, 0, 0, 0}, {2, 1, 1, 8},  // windowed lacks 4
        {3, 0, 1, 4},  // a count stored outside the supported ones steps on from it
        {99, 0, 1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VideoModes_StepMultisample(&a, c.count, c.windowed, c.up), c.after)
            << "from " << c.count << (c.windowed ? " windowed" : "") << (c.up ? " up" : " down");
    // With every count unsupported the search for the next step must still end, and it ends on the
    // count it began with.
    VIDEO_ADAPTER none{};
    EXPECT_EQ(VideoModes_StepMultisample(&none, 0, 0, 1), 0) << "nothing supported: the count stays";
    EXPECT_EQ(VideoModes_ValidQuality(&a, 2, 0, 3), 3);
    EXPECT_EQ(VideoModes_ValidQuality(&a, 2, 1, 3), 0) << "past the windowed levels";
    EXPECT_EQ(VideoModes_ValidQuality(&a, 0, 0, 3), 0);
}

}  // namespace
