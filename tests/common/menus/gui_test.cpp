// The GUI's screen view, pixel-aspect factor, colour words, team colours and texture lookups.
#include "common/code/menus/gui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/display/display.h"
#include "common/code/menus/displayevents.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/device.h"
#include "gfx/view.h"
#include "tests/gfx/prim_fixture.h"

namespace {

TEST(GuiAspect, TheFactorForWideAndNarrowBackBuffers)
{
    struct CASE {
        int32_t wide;
        uint32_t width, height;
        float factor;
    } cases[] = {
        {1, 1280, 720, 1.0712f},  // 1.9042857 / 1.7777778
        {0, 640, 480, 1.0714f},   // 1.4285715 / 1.3333334
        {0, 1280, 720, 0.8036f},
        {1, 0, 0, 1.0f},  // no back buffer yet
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + (c.wide ? " wide" : " narrow"));
        // The table is rounded to four decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(Gui_PixelAspectFor(c.wide, c.width, c.height), c.factor, 5e-5f);
    }
}

// A colour word holds alpha, red, green and blue from the highest byte down. The contrast turns
// near black when the mean of the three channels passes 112 or the largest passes 192: 0xFF0000C1
// has a mean of only 64, but its blue of 193 is enough.
TEST(GuiColour, ChannelsFloatsAndTheContrastColour)
{
    EXPECT_EQ(Colour_GetAlpha(0x80112233u), 0x80u);
    EXPECT_EQ(Colour_GetRed(0x80112233u), 0x11u);
    EXPECT_EQ(Colour_GetGreen(0x80112233u), 0x22u);
    EXPECT_EQ(Colour_GetBlue(0x80112233u), 0x33u);
    EXPECT_FLOAT_EQ(Colour_GetRedFloat(0xFFFF0000u), 1.0f);
    EXPECT_FLOAT_EQ(Colour_GetGreenFloat(0xFF008000u), 128.0f / 255.0f);
    float f[4];
    Colour_ToFloats(0x40FF0080u, f);
    EXPECT_FLOAT_EQ(f[0], 1.0f);
    EXPECT_FLOAT_EQ(f[1], 0.0f);
    EXPECT_FLOAT_EQ(f[2], 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(f[3], 64.0f / 255.0f) << "alpha comes last";
    struct CASE {
        uint32_t colour, contrast;
    } cases[] = {
        {0xFF707070u, 0xFFC0C0C0u},  // mean 112: light grey
        {0xFF717171u, 0xFF101010u},  // mean 113: near black
        {0xFF0000C1u, 0xFF101010u},  // largest 193
        {0xFF0000C0u, 0xFFC0C0C0u},  // largest 192, mean 64
        {0x00FFFFFFu, 0xFF101010u},  // alpha plays no part
    };
    for (const CASE& c : cases) EXPECT_EQ(Colour_Contrast(c.colour), c.contrast) << std::hex << c.colour;
}

// The three bytes become red, green and blue under a full alpha. The linear values fit a power of
// 2.2 with the fraction dropped: 255 * (128 / 255)^2.2 is about 55.98 and gives 55, while 0x10
// comes to about 0.58 and gives 0. Rounding to nearest would break these expectations.
TEST(GuiColour, TeamColoursFromTheRecordsBytes)
{
    TEAM_RECORD team{};
    team.colour[0] = 255;
    team.colour[1] = 128;
    team.colour[2] = 0;
    team.bytes183[0] = 0x10;
    team.bytes183[1] = 0x20;
    team.bytes183[2] = 0xFF;
    EXPECT_EQ(TeamColour_Primary(&team), 0xFFFF8000u);
    EXPECT_EQ(TeamColour_Secondary(&team), 0xFF1020FFu);
    EXPECT_EQ(TeamColour_PrimaryLinear(&team), 0xFFFF3700u) << "128 becomes 55";
    EXPECT_EQ(TeamColour_SecondaryLinear(&team), 0xFF0002FFu) << "0x10 becomes 0, 0x20 becomes 2";
    // Without a team the fallback is opaque blue, except for the linear secondary colour, which
    // has a fallback of its own.
    EXPECT_EQ(TeamColour_Primary(nullptr), 0xFF0000FFu);
    EXPECT_EQ(TeamColour_Secondary(nullptr), 0xFF0000FFu);
    EXPECT_EQ(TeamColour_PrimaryLinear(nullptr), 0xFF0000FFu);
    EXPECT_EQ(TeamColour_SecondaryLinear(nullptr), 0xFF808020u);
}

TEST(GuiLookups, PhotoNamesIconKindsAndPoints)
{
    // Names start at index 3 and end at 16. Indices outside that range give null, so a caller has
    // to check before building a string from the result.
    EXPECT_EQ(Gui_GetPhotoName(0), nullptr);
    EXPECT_EQ(Gui_GetPhotoName(2), nullptr);
    EXPECT_EQ(std::u16string(Gui_GetPhotoName(3)), u"nophoto");
    EXPECT_EQ(std::u16string(Gui_GetPhotoName(10)), u"position_photos_c");
    EXPECT_EQ(std::u16string(Gui_GetPhotoName(16)), u"trade_2nd");
    EXPECT_EQ(Gui_GetPhotoName(17), nullptr);
    EXPECT_EQ(Gui_GetPhotoName(static_cast<uint32_t>(-1)), nullptr) << "a negative index is a large unsigned one";
    struct CASE {
        int32_t kind;
        NAME_HASH texture;
    } kinds[] = {{21, 0x290925B9u}, {12, 0x28DCA325u}, {-1, 0x28DCA325u}, {2, 0xC0F55E45u},
                 {33, 0xA96E7DDFu}, {11, 0x28DCA325u}, {1, 0x290925B9u}, {7, 0x28DCA325u}};
    for (const CASE& c : kinds) EXPECT_EQ(Gui_GetIconTexture(c.kind), c.texture) << c.kind;
    CAMERA_VIEW view{};
    // The volume spans 640 by 448 units, the screen's own size, so x and y come through unchanged.
    // Only w differs: it goes in as 0 and comes out as 1, which lets a later matrix translate the
    // point.
    const float volume[8] = {-320, 224, -1, 0, 320, -224, -1000, 0};
    std::memcpy(view.volume, volume, sizeof volume);
    const VECTOR4 p = {64.0f, 112.0f, 3.0f, 0.0f};
    const VECTOR4 u = Gui_ToViewUnits(&view, &p);
    EXPECT_FLOAT_EQ(u.x, 64.0f);
    EXPECT_FLOAT_EQ(u.y, 112.0f);
    EXPECT_FLOAT_EQ(u.z, 3.0f);
    EXPECT_FLOAT_EQ(u.w, 1.0f);
    float x = 1.0f, y = 2.0f;
    const VECTOR4 offset = {10.0f, 20.0f, 0.0f, 0.0f};
    // The point is changed in place, and by more than the offset: the plain sums would be 11 and
    // 22, and the results lie 128 and 256 beyond them.
    Gui_OffsetPoint(&offset, &x, &y);
    EXPECT_FLOAT_EQ(x, 139.0f);
    EXPECT_FLOAT_EQ(y, 278.0f);
}

// The view on the running device: a 640 x 448 screen whose centre stays put on a wide display,
// rebuilt by the display-event handler when the device resets.
class GuiViewTest : public PrimDeviceTest {
protected:
    // The GUI and the widescreen flag outlive a single test, so both are put back before the base
    // class takes its own set-up down.
    void TearDown() override
    {
        Gui_Shutdown();
        Display_GetAspect()->widescreen = 0;
        PrimDeviceTest::TearDown();
    }
    // Within half a pixel of the back buffer (the pixel centres' offset).
    static constexpr float kNear = 2e-3f;
    // Takes a screen point through the view's combined matrix and divides by w, giving clip space:
    // -1 to 1 from left to right and 1 to -1 from top to bottom.
    static VECTOR4 Project(float x, float y)
    {
        alignas(16) const VECTOR4 p = {x, y, 10.0f, 1.0f};
        alignas(16) VECTOR4 clip;
        Math_Vec4MulMatrix(View_GetViewProjection(Gui_GetScreenView()), &p, &clip);
        return VECTOR4{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w, 1.0f};
    }
};

TEST_F(GuiViewTest, TheScreenRunsFromTheTopLeftAndIsWidenedOnBothSides)
{
    // The flag has to be set before Gui_Init, because the view is built there from its current
    // value.
    Display_GetAspect()->widescreen = 0;
    Gui_Init();
    EXPECT_NEAR(Project(0, 0).x, -1.0f, kNear);
    EXPECT_NEAR(Project(0, 0).y, 1.0f, kNear) << "y runs downwards";
    EXPECT_NEAR(Project(640, 448).x, 1.0f, kNear);
    EXPECT_NEAR(Project(640, 448).y, -1.0f, kNear);
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    EXPECT_FLOAT_EQ(Gui_GetPixelAspect(), Gui_PixelAspectFor(0, back->width, back->height));

    // A reset on a wide display: the next poll rebuilds the view before the frame is recorded.
    Display_GetAspect()->widescreen = 1;
    EXPECT_NEAR(Project(640, 448).x, 1.0f, kNear) << "nothing changes before the event";
    // Changing the flag does nothing by itself. The reset count has to move first, and the poll
    // then runs the handler that rebuilds the view.
    Gfx_BumpResetCount();
    DisplayEvents_Poll();
    EXPECT_NEAR(Project(320, 224).x, 0.0f, kNear) << "the centre keeps its place";
    // The wide screen gains 78.22222 units on each side: 640 + 2 * 78.22222 = 796.44444, which
    // over a height of 448 is 16 to 9.
    EXPECT_NEAR(Project(-78.22222f, 0).x, -1.0f, kNear);
    EXPECT_NEAR(Project(718.22222f, 0).x, 1.0f, kNear);
    EXPECT_FLOAT_EQ(Gui_GetPixelAspect(), Gui_PixelAspectFor(1, back->width, back->height));
}

TEST_F(GuiViewTest, GlyphTexturesPreferTheKeyboardGlyphOnlyWhenItIsLoaded)
{
    EXPECT_EQ(Gui_GetGlyphTexture(0, 0), nullptr) << "nothing loaded";
    EXPECT_EQ(Gui_GetGlyphTexture(3, 1), nullptr) << "past the table";
    EXPECT_EQ(Gui_GetGlyphTexture(-1, 0), nullptr);
    EXPECT_EQ(Gui_SlotIsKeyboard(-1), 0);
    EXPECT_EQ(Gui_GetSlotGlyphTexture(1, -1), nullptr);
}

}  // namespace

// The pulse grows by 1.5 a second and starts again at 0 once past 1, never carrying the rest over.
TEST(GuiHighlight, ThePulseGrowsOneAndAHalfASecondAndStartsAgainPastOne)
{
    const struct {
        float start, dt, phase;
    } cases[] = {{0.0f, 0.1f, 0.15f}, {0.5f, 0.2f, 0.8f}, {0.9f, 0.1f, 0.0f}, {0.85f, 0.1f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    for (const auto& c : cases) {
        GuiHighlight_Reset();
        // An update of start / 1.5 seconds brings the phase to the starting value, since the phase
        // can't be set directly. From 0.85 a step of 0.1 s lands on 1.0 and stays there; from 0.9
        // it reaches 1.05 and restarts at 0.
        if (c.start > 0.0f) GuiHighlight_Update(c.start / 1.5f);
        GuiHighlight_Update(c.dt);
        EXPECT_NEAR(GuiHighlight_GetPhase(), c.phase, 1e-5f) << c.start << " + " << c.dt;
    }
    // The phase is shared state, so it is left at 0 for whatever runs next.
    GuiHighlight_Reset();
}

TEST(GuiUserText, PlayerEnteredTextKeepsEveryCharacter)
{
    char16_t text[] = u"O'Neal-\u00c9mile \u00fc/\u4e2d|";
    // The filter works on the buffer itself, so the copy has to be taken before the call.
    const std::u16string before(text);
    Text_FilterUserString(text);
    EXPECT_EQ(std::u16string(text), before);
    Text_FilterUserString(nullptr);  // a missing name is left alone
}
