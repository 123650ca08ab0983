// Display-mode enumeration over the host's configurable machine, and the presentation
// parameters a mode turns into.
#include <gtest/gtest.h>

#include <cstring>

#include "core/gameheap.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/gputhread.h"

namespace {

// The mode lists outlive a single test, so they are freed on both sides of each one. Otherwise a
// test could see modes enumerated from another machine setup.
class DisplayModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostGfx_ResetMachine();
        Main_SetGameHeapSize(32u << 20);
        Gfx_FreeDisplayModes();
    }
    void TearDown() override {
        Gfx_FreeDisplayModes();
        HostGfx_ResetMachine();
    }
};

TEST_F(DisplayModeTest, WindowedEntriesOnlyForTheDesktopModeOnePerFormatPair) {
    ASSERT_EQ(Gfx_EnumerateAllAdapters(), 2);
    int32_t count = Gfx_GetModeCount(0);
    ASSERT_GT(count, 0);
    int32_t windowed = 0;
    int32_t fullScreen = 0;
    // These flags prove that the checks inside the two size branches ran at all; without them a
    // missing mode would pass unnoticed.
    bool sawWide = false, saw1280x1024 = false;
    for (int32_t i = 0; i < count; ++i) {
        DISPLAY_MODE m;
        ASSERT_EQ(Gfx_GetMode(0, i, &m), 1);
        EXPECT_EQ(m.kind, 2);
        EXPECT_EQ(m.backBufferCount, 1);
        EXPECT_EQ(m.formatColumn4, 1);
        EXPECT_EQ(m.outputWidth, m.backBufferWidth);
        if (m.windowed) {
            ++windowed;
            EXPECT_EQ(m.backBufferWidth, 1280) << "windowed only at the desktop's size";
            EXPECT_EQ(m.backBufferHeight, 720);
            EXPECT_EQ(m.refreshRate, 60);
            EXPECT_EQ(m.desktopMatch, 1);
        } else {
            ++fullScreen;
        }
        // 1920 / 1080 is about 1.78 and counts as wide, while 1280 / 1024 is 1.25 and does not.
        if (m.backBufferWidth == 1920 && m.backBufferHeight == 1080) {
            EXPECT_EQ(m.wide, 1);
            sawWide = true;
        }
        if (m.backBufferWidth == 1280 && m.backBufferHeight == 1024) {
            EXPECT_EQ(m.wide, 0);
            saw1280x1024 = true;
        }
    }
    EXPECT_GT(windowed, 0);
    // Windowed entries exist for one size and rate only, 1280x720 at 60, while full-screen entries
    // cover the other modes too, so they must outnumber them.
    EXPECT_GT(fullScreen, windowed);
    EXPECT_TRUE(sawWide);
    EXPECT_TRUE(saw1280x1024);
}

TEST_F(DisplayModeTest, GetModePastTheEndLeavesTheRecordUntouched) {
    int32_t count = Gfx_GetModeCount(0);
    DISPLAY_MODE out;
    // A known byte pattern makes any write to the record visible, even one that stores zeros.
    std::memset(&out, 0x5A, sizeof(out));
    DISPLAY_MODE copy = out;
    // Valid indices run from 0 to count - 1, so count itself is the first one to be refused.
    EXPECT_EQ(Gfx_GetMode(0, count, &out), 0);
    EXPECT_EQ(std::memcmp(&out, &copy, sizeof(out)), 0);
    EXPECT_EQ(Gfx_GetMode(2, 0, &out), 0) << "there is no third adapter with modes";
    EXPECT_EQ(Gfx_FindAdapter(2), nullptr);
}

TEST_F(DisplayModeTest, ARecordIsEnumeratedOnceEvenAfterAFailure) {
    HostGfx_GetMachineConfig()->failCreateSystem = 1;
    ADAPTER_MODES record{};
    EXPECT_EQ(Gfx_EnumerateDisplayModes(&record, 0), 0);
    // The mark is set although the call failed and returned 0.
    EXPECT_EQ(record.enumerated, 1);
    HostGfx_GetMachineConfig()->failCreateSystem = 0;
    // The machine works again, yet the marked record is not enumerated anew. The call returns 1
    // with a count of 0, so a result of 1 does not promise any modes.
    EXPECT_EQ(Gfx_EnumerateDisplayModes(&record, 0), 1);
    EXPECT_EQ(record.count, 0) << "the failed list stays empty";
}

TEST(PresentParams, FormatsFromTheModesBits) {
    struct Case {
        // Colour bits exclude alpha: 24 + 8 gives A8R8G8B8 and 15 + 1 gives A1R5G5B5. At 48 + 16
        // the sizes are equal, and only the floating flag picks between the two formats.
        int32_t colour, alpha, floating;
        uint32_t expected;
    } cases[] = {
        {15, 0, 0, HOSTGFX_FMT_X1R5G5B5},     {15, 1, 0, HOSTGFX_FMT_A1R5G5B5}, {16, 0, 0, HOSTGFX_FMT_R5G6B5},
        {24, 0, 0, HOSTGFX_FMT_X8R8G8B8},     {24, 8, 0, HOSTGFX_FMT_A8R8G8B8}, {30, 2, 0, HOSTGFX_FMT_A2R10G10B10},
        {48, 16, 1, HOSTGFX_FMT_A16B16G16R16F}, {48, 16, 0, HOSTGFX_FMT_A16B16G16R16},
        {96, 32, 1, HOSTGFX_FMT_A32B32G32R32F},
    };
    for (const Case& c : cases) {
        DISPLAY_MODE m;
        // Every case starts from the defaults, so only the fields set below can change the result.
        DisplayMode_SetDefault(&m);
        m.colourBits = c.colour;
        m.alphaBits = c.alpha;
        m.floatBackBuffer = c.floating;
        HostGfxPresentParams p;
        GpuThread_FillPresentParams(&p, &m, 1, nullptr);
        EXPECT_EQ(p.backBufferFormat, c.expected) << c.colour << "+" << c.alpha;
    }
    struct DepthCase {
        // Depth and stencil are chosen as a pair, and the floating flag separates equal pairs: 24
        // + 8 is D24S8 or D24FS8, 32 + 0 is D32 or D32F_LOCKABLE.
        int32_t depth, stencil, floating;
        uint32_t expected;
    } depths[] = {
        {16, 0, 0, HOSTGFX_FMT_D16},   {15, 1, 0, HOSTGFX_FMT_D15S1},         {24, 8, 0, HOSTGFX_FMT_D24S8},
        {24, 8, 1, HOSTGFX_FMT_D24FS8}, {28, 4, 0, HOSTGFX_FMT_D24X4S4},      {32, 0, 0, HOSTGFX_FMT_D32},
        {32, 0, 1, HOSTGFX_FMT_D32F_LOCKABLE}, {24, 0, 0, HOSTGFX_FMT_D24X8},
    };
    for (const DepthCase& c : depths) {
        DISPLAY_MODE m;
        DisplayMode_SetDefault(&m);
        m.depthBits = c.depth;
        m.stencilBits = c.stencil;
        m.floatDepth = c.floating;
        HostGfxPresentParams p;
        GpuThread_FillPresentParams(&p, &m, 1, nullptr);
        EXPECT_EQ(p.autoDepthStencilFormat, c.expected) << c.depth << "+" << c.stencil;
        EXPECT_EQ(p.enableAutoDepthStencil, 1);
        EXPECT_EQ(p.swapEffect, HOSTGFX_SWAPEFFECT_DISCARD);
    }
}

TEST(PresentParams, IntervalsClampAndWindowedUsesOneBlank) {
    struct Case {
        // Full screen, 9 is cut to four blanks and negative values become immediate. In a window 3
        // falls to one blank, but 0 and below stay immediate.
        int32_t interval, windowed;
        uint32_t expected;
    } cases[] = {
        {-1, 0, HOSTGFX_PRESENT_INTERVAL_IMMEDIATE}, {0, 0, HOSTGFX_PRESENT_INTERVAL_IMMEDIATE},
        {1, 0, HOSTGFX_PRESENT_INTERVAL_ONE},        {3, 0, HOSTGFX_PRESENT_INTERVAL_THREE},
        {9, 0, HOSTGFX_PRESENT_INTERVAL_FOUR},       {3, 1, HOSTGFX_PRESENT_INTERVAL_ONE},
        {0, 1, HOSTGFX_PRESENT_INTERVAL_IMMEDIATE},  {-5, 1, HOSTGFX_PRESENT_INTERVAL_IMMEDIATE},
    };
    for (const Case& c : cases) {
        DISPLAY_MODE m;
        DisplayMode_SetDefault(&m);
        m.windowed = c.windowed;
        m.refreshRate = 75;
        HostGfxPresentParams p;
        GpuThread_FillPresentParams(&p, &m, c.interval, nullptr);
        EXPECT_EQ(p.presentationInterval, c.expected) << "interval " << c.interval << " windowed " << c.windowed;
        // A window runs at the desktop's rate, so the mode's 75 must not be passed on;
        // Direct3D-style parameters need 0 there.
        EXPECT_EQ(p.fullScreenRefreshRate, c.windowed ? 0u : 75u);
    }
}

TEST(WindowClassName, FromTheCommandLine) {
    std::string longName(300, 'a');
    struct Case {
        // Quotes keep a path with spaces together, the directories are dropped, and only the last
        // extension goes, so hoop.game.exe gives hoop.game. An empty name, quoted or not, falls
        // back to "test".
        std::string line;
        std::string expected;
    } cases[] = {
        {"\"C:\\Program Files\\Hoop Game\\hoop.game.exe\" -w", "hoop.game"},
        {"prog", "prog"},
        {"/usr/bin/hoopgame_DEBUG_OPT.bin arg", "hoopgame_DEBUG_OPT"},
        {"", "test"},
        {"\"\"", "test"},
        {longName + ".exe", std::string(255, 'a')},
    };
    for (const Case& c : cases) {
        // Room for 255 characters and the terminator, which is why the name of 300 letters comes
        // back as 255.
        char out[256];
        App_ParseWindowClassName(c.line.c_str(), out, sizeof(out));
        EXPECT_EQ(std::string(out), c.expected) << c.line;
    }
}

}  // namespace
