// The editor's animated layouts as the state sets them: the speed gauge's time for the scrub
// speed, the panel's icon animation frames, which button icons are lit, and the main pass drawing
// the overlays (the reel's wipes) except while trimming or in the intro.
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/code/menus/highlightcreate/highlightcreatedraw.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/overlay2/overlaymanager.h"
#include "tests/common/shell/shell_fixture.h"

namespace {

// Runs the editor's layout calculations and its draw pass on hand-set state, without going through
// the menus or a loaded reel. The fixture gives each test a running timeline editor with a 640 by
// 480 screen and an empty record. A test then walks a table, writes the row's values to the shared
// state or passes them as arguments, and compares the result. The state persists from one row to
// the next, so a row has to set every field its result depends on.
class EditorLayoutTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        HighlightCreate_Reset();
        std::memset(HighlightCreate_GetRecord(), 0, sizeof(REEL_RECORD));
        S().editorState = HC_STATE_RUNNING;
        S().editMode = HC_MODE_TIMELINE;
        S().screenWidth = 640;
        S().screenHeight = 480;
    }
    void TearDown() override
    {
        // The editor is reset before the base fixture comes down, the reverse of the order in
        // SetUp.
        HighlightCreate_Reset();
        ShellTest::TearDown();
    }
    HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
};

// The gauge time is a tenth of the speed, held at 0.25 from speed 2.5 up. Backwards it counts down
// from 1, so -0.25 gives 1 - 0.025 = 0.975. The palette row shows that the mode overrides the
// speed: 2.0 would be 0.2 in the timeline but reads 0 there.
TEST_F(EditorLayoutTest, TheSpeedGaugeShowsForwardsInItsFirstQuarterAndBackwardsInItsLast)
{
    const struct {
        int32_t mode;
        float speed, time;
    } kCases[] = {
        {HC_MODE_TIMELINE, 0.0f, 0.0f},    {HC_MODE_TIMELINE, 2.5f, 0.25f},   {HC_MODE_TIMELINE, 1.25f, 0.125f},
        {HC_MODE_TIMELINE, -2.5f, 0.75f},  {HC_MODE_TIMELINE, -0.25f, 0.975f}, {HC_MODE_TIMELINE, 9.0f, 0.25f},
        {HC_MODE_PALETTE, 2.0f, 0.0f},
    };
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(HighlightCreate_GaugeTime(c.mode, c.speed), c.time) << "mode " << c.mode << " speed " << c.speed;
}

// Icons 1 and 2 are crossed against frame order: icon 1 starts at frame 120 and icon 2 at 60. An
// icon with no animation, such as 9, falls back to frame 0. The 0.1 passed in is added after the
// frame is turned into time.
TEST_F(EditorLayoutTest, EachIconAnimationStartsAtItsFrameOfThePanelsLength)
{
    const struct {
        int32_t icon;
        int32_t frame;
    } kCases[] = {{0, 0}, {1, 120}, {2, 60}, {3, 180}, {4, 240}, {5, 300}, {9, 0}};
    for (const auto& c : kCases)
        EXPECT_FLOAT_EQ(HighlightCreate_PanelTime(c.icon, 0.1f), static_cast<float>(c.frame) / 315.0f * HC_PANEL_LENGTH + 0.1f)
            << "icon " << c.icon;
}

// Each coordinate is blended linearly between the resting corner and the full view, with the
// amount held to 0 to 1. At 0.25 the lower left x is -250 + 0.25 * (-320 + 250) = -267.5 and y is
// -90 + 0.25 * (-240 + 90) = -127.5. Full height stays 240 either side, and the aspect only
// changes the width.
TEST_F(EditorLayoutTest, TheWindowCornersGoFromTheRestingWindowToTheFullViewOfTheScreensShape)
{
    const struct {
        int32_t bone;
        float amount;
        float aspect;
        float x, y;
    } kCases[] = {
        {HC_WINDOW_UPPER_LEFT, 0.0f, 4.0f / 3.0f, -250.0f, 200.0f},
        {HC_WINDOW_LOWER_RIGHT, 0.0f, 4.0f / 3.0f, 250.0f, -90.0f},
        {HC_WINDOW_UPPER_RIGHT, 1.0f, 4.0f / 3.0f, 320.0f, 240.0f},
        {HC_WINDOW_LOWER_LEFT, 1.0f, 4.0f / 3.0f, -320.0f, -240.0f},
        {HC_WINDOW_LOWER_LEFT, 0.25f, 4.0f / 3.0f, -267.5f, -127.5f},
        {HC_WINDOW_UPPER_RIGHT, 1.0f, 16.0f / 9.0f, 240.0f * 16.0f / 9.0f, 240.0f},  // a wide view
        {HC_WINDOW_UPPER_LEFT, 1.0f, 0.0f, -320.0f, 240.0f},                       // no size known yet: 4:3
        {HC_WINDOW_LOWER_RIGHT, 3.0f, 4.0f / 3.0f, 320.0f, -240.0f},                  // held to the full view
        {HC_WINDOW_LOWER_RIGHT, -1.0f, 4.0f / 3.0f, 250.0f, -90.0f},
    };
    for (const auto& c : kCases) {
        const HC_POINT p = HighlightCreate_WindowCorner(c.bone, c.amount, -250.0f, 200.0f, 250.0f, -90.0f, c.aspect);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << HC_BONE_WINDOW[c.bone] << " at " << c.amount;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << HC_BONE_WINDOW[c.bone] << " at " << c.amount;
    }
}

// Bit i of the expected mask stands for icon i. Bit 5 is lit when the reel is neither playing nor
// scrubbed, and bit 4 while it plays. The step icons are crossed: state icon 2 lights bit 2, but
// state icon 1 lights bit 3.
TEST_F(EditorLayoutTest, TheButtonIconsLightForWhatThePadIsDoing)
{
    const struct {
        const char* when;
        float scrub;
        int32_t playing, icon;
        float iconTime;
        uint32_t lit;  // icons 0 to 7
    } kCases[] = {
        {"scrubbing back", -1.0f, 0, 0, 1.0f, 0x01u},
        {"scrubbing on", 1.0f, 0, 0, 1.0f, 0x02u},
        {"just stepped back", 0.0f, 0, 2, 0.1f, 0x04u | 0x20u},
        {"just stepped on", 0.0f, 0, 1, 0.1f, 0x08u | 0x20u},
        {"playing", 0.0f, 1, 0, 1.0f, 0x10u},
        {"full view animating", 0.0f, 1, 4, 0.1f, 0x10u | 0x40u},
        {"palette animating", 0.0f, 0, 5, 0.1f, 0x20u | 0x80u},
    };
    for (const auto& c : kCases) {
        S().scrubSpeed = c.scrub;
        S().playing = c.playing;
        S().icon = c.icon;
        S().iconTime = c.iconTime;
        uint32_t lit = 0;
        for (int32_t i = 0; i < HC_BUTTON_ICONS; ++i) lit |= HighlightCreate_IconLit(i) ? 1u << i : 0u;
        EXPECT_EQ(lit, c.lit) << c.when;
    }
}

TEST_F(EditorLayoutTest, TheMainPassDrawsTheOverlaysExceptWhileTrimmingOrInTheIntro)
{
    const struct {
        const char* when;
        int32_t mode;
        float reelTime;
        int32_t overlays;
    } kCases[] = {
        {"timeline", HC_MODE_TIMELINE, 1.0f, 1},
        {"palette", HC_MODE_PALETTE, 1.0f, 1},
        {"trimming", HC_MODE_TRIM, 1.0f, 0},
        {"intro", HC_MODE_TIMELINE, -0.5f, 0},
    };
    for (const auto& c : kCases) {
        // Clearing the counters first makes the pass count belong to this one draw and not to the
        // rows before it.
        HighlightCreate_ResetDrawInfo();
        S().editMode = c.mode;
        // A negative reel time is the intro, which is how the last row reaches it while still in
        // timeline mode.
        S().reelTime = c.reelTime;
        HighlightCreate_Draw();
        EXPECT_EQ(HighlightCreate_GetDrawInfo()->overlayPasses, c.overlays) << c.when;
    }
}

}  // namespace
