// The sample font on the software device: a string's glyphs, drawn through one palette with a
// first matrix for each glyph, put the same pixels on the screen as the same glyphs drawn one at a
// time, each through a palette of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/code/txt/gametext.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/font2.h"
#include "gfx/skeleton.h"
#include "host/gfx/gfx.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tests/support/text_reference.h"
#include "tools/text/fontwriter.h"
#include "tools/text/textwriter.h"
#include "gfx/view.h"
#include "zqresource/context.h"

namespace {

class FontDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HeadlessGfx_PrepareMachine();
        Lib_RunInitFunctions(Lib_GetState());
        ASSERT_EQ(Gfx_Init(), 1);
        DrawModules_Start();
        ASSERT_TRUE(Archive_SaveFile(tmp / "fonts.iff", TextSample_FontsArchive()));
        const std::string path = tmp / "fonts.iff";
        const std::u16string wide(path.begin(), path.end());
        ASSERT_EQ(Resource_LoadContext(Resource_GetGlobal(), &fonts, FONT_PACKAGE, wide.c_str(), 0, nullptr, nullptr,
                                       nullptr, 0, u"font device test", 1),
                  1)
            << fonts.errorText;
        FontStyle_Refresh();
        // The device presents from its first frames on only once it is under way.
        for (int32_t i = 0; i < 8; ++i) Frame([] {});
    }
    void TearDown() override
    {
        Gfx_WaitForPusher();
        fonts.Unload();
        FontStyle_Refresh();
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
    }

    // One frame of `draw` on black; the presented pixels.
    template <typename F>
    std::vector<uint32_t> Frame(F draw)
    {
        Gfx_BeginFrame();
        Gfx_Clear(0xFF000000u, 0, 1.0f);
        draw();
        Gfx_EndFrame();
        Gfx_WaitForPusher();
        GFX_DEVICE* d = Gfx_GetDevice();
        for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
        const HostGfxFrame* f = HostGfx_GetFrame(d->device);
        if (f == nullptr || f->pixels == nullptr) return {};
        return std::vector<uint32_t>(f->pixels, f->pixels + f->width * f->height);
    }

    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT fonts;
};

size_t Lit(const std::vector<uint32_t>& pixels)
{
    size_t n = 0;
    for (uint32_t p : pixels) n += p != 0xFF000000u;
    return n;
}

TEST_F(FontDeviceTest, AStringDrawsTheSamePixelsAsItsGlyphsDrawnOneByOne)
{
    FONT2* font = FontStyle_Get(0) != nullptr ? FontStyle_Get(0)->font : nullptr;
    ASSERT_NE(font, nullptr) << "the sample folder's first font style";
    ASSERT_NE(font->glyphMesh, nullptr);
    const float scale = font->scale;
    Font2_SetScale(font, 0.5f);
    // Under the screen view, kerned and spaced, with a sub-unit start so the sums round as they go.
    const MATRIX4 transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {40.25f, 100.5f, 10.0f, 1}}};
    const std::u16string text = u"Box 12, zone.";
    const float start[4] = {0, 0, 0, 1};
    float whole = 0.0f;
    // The string in one draw of its placed glyphs; then part by part, as a string and one by one.
    const std::vector<uint32_t> merged = Frame([&] {
        whole = Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), start, &transform, 1.5f, 3.0f, 0);
    });
    Skeleton_SetPlacedPartsMerged(0);
    const std::vector<uint32_t> together = Frame([&] {
        Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), start, &transform, 1.5f, 3.0f, 0);
    });
    float pen = 0.0f;
    const std::vector<uint32_t> apart = Frame([&] {
        for (size_t i = 0; i < text.size(); ++i) {
            const float at[4] = {pen, 0, 0, 1};
            // A glyph drawn alone has no next character: its pair's kerning is added here.
            pen += Font2_Draw(font, &text[i], 1, at, &transform, 1.5f, 3.0f, 0) +
                   Font2_MeasureChar(font, text[i], i + 1 < text.size() ? text[i + 1] : 0);
        }
    });
    Skeleton_SetPlacedPartsMerged(1);
    Font2_SetScale(font, scale);
    ASSERT_FALSE(together.empty());
    EXPECT_GT(Lit(together), 0u) << "the glyphs reach the device";
    EXPECT_EQ(whole, pen);
    EXPECT_TRUE(together == apart) << "every glyph lands where it lands drawn alone (" << Lit(together) << " against "
                                   << Lit(apart) << " lit pixels)";
    EXPECT_TRUE(merged == apart) << "the string's glyphs drawn as one draw put the pixels they put one by one ("
                                 << Lit(merged) << " against " << Lit(apart) << " lit pixels)";
}

// A page's own view, as a page lays itself out on 480 lines: the screen view's volume scaled to
// them and its camera at the middle looking down +z with y down. A string drawn in it after a
// string in the screen's view puts the same pixels merged as part by part (the eye register the
// view loads once overwrote the merged draw's bone, so the string fell behind the far plane).
TEST_F(FontDeviceTest, AStringInAPagesOwnViewDrawsTheSamePixelsMergedAsPartByPart)
{
    FONT2* font = FontStyle_Get(0) != nullptr ? FontStyle_Get(0)->font : nullptr;
    ASSERT_NE(font, nullptr);
    const MATRIX4 transform{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {200.0f, 390.0f, 20.0f, 1}}};
    const std::u16string text = u"Press Enter to start";
    const float start[4] = {0, 0, 0, 1};
    alignas(16) CAMERA_VIEW page;
    const MATRIX4 above{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {40.0f, 60.0f, 10.0f, 1}}};
    const std::u16string heading = u"Title";
    const auto draw = [&] {
        // A string in the screen's view first: the list's skinning is set up by then.
        Font2_Draw(font, heading.c_str(), static_cast<int32_t>(heading.size()), start, &above, 0.0f, 0.0f, 0);
        alignas(16) CAMERA_VIEW saved;
        View_GetCurrent(&saved);
        View_GetCurrent(&page);
        const float lines = std::abs(page.volume[5] - page.volume[1]);
        float volume[8];
        for (int32_t i = 0; i < 8; ++i) volume[i] = page.volume[i];
        for (int32_t i : {0, 1, 4, 5}) volume[i] *= 480.0f / lines;
        View_SetVolume(&page, volume);
        const VECTOR4 eye = {std::abs(volume[4] - volume[0]) * 0.5f, 240.0f, 0.0f, 1.0f};
        const VECTOR4 forward = {0, 0, 1, 0}, up = {0, -1, 0, 0}, right = {1, 0, 0, 0};
        View_SetCameraAxes(&page, &eye, &forward, &up, &right);
        View_Apply(&page);
        Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), start, &transform, 0.0f, 0.0f, 0);
        View_Apply(&saved);
    };
    // Each twice: the second frame draws with what the first left in the lists and the device.
    Frame(draw);
    const std::vector<uint32_t> merged = Frame(draw);
    // The merged draw's bone is the identity, and it is still in the registers the skinned shader
    // reads after the page's view was loaded and the palette bound: neither overwrote the other.
    float bone[12] = {};
    const int32_t taken = Gfx_AcquireDevice();
    HostGfx_GetVertexShaderConstantF(Gfx_GetDevice()->device, HOSTGFX_SKIN_FIRST_REGISTER, bone, 3);
    if (taken == 0) Gfx_ReleaseDevice();
    const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    EXPECT_EQ(std::vector<float>(bone, bone + 12), identity);
    Skeleton_SetPlacedPartsMerged(0);
    Frame(draw);
    const std::vector<uint32_t> apart = Frame(draw);
    Skeleton_SetPlacedPartsMerged(1);
    ASSERT_FALSE(apart.empty());
    // The prompt's band: 390 to 400 of the page's 480 lines on the frame's 720.
    const auto band = [](const std::vector<uint32_t>& pixels) {
        const size_t width = pixels.size() / 720;
        return Lit(std::vector<uint32_t>(pixels.begin() + 570 * width, pixels.begin() + 615 * width));
    };
    EXPECT_GT(band(apart), 0u) << "the prompt is drawn part by part";
    EXPECT_GT(band(merged), 0u) << "the prompt is drawn merged";
    EXPECT_TRUE(merged == apart) << "merged in the page's view (" << Lit(merged) << " against " << Lit(apart)
                                 << " lit pixels)";
}

// Where a point of the current view lands on the frame, in pixels (y down).
void Project(float x, float y, float z, float* px, float* py)
{
    CAMERA_VIEW* view = View_Current();
    const MATRIX4* vp = View_GetViewProjection(view);
    VECTOR4 point{x, y, z, 1.0f}, out;
    Math_Vec4MulMatrix(vp, &point, &out);
    const float halfW = view->viewportRect[2] * 0.5f, halfH = view->viewportRect[3] * 0.5f;
    *px = view->viewportRect[0] + halfW + out.x / out.w * halfW;
    *py = view->viewportRect[1] + halfH - out.y / out.w * halfH;
}

// One string drawn in white by a sample font at a scale, against the same string set by the
// typeface at the size it shows on the frame.
struct DRAWN_TEXT {
    TEXT_IMAGE drawn;
    TEXT_REFERENCE reference;
    float measured = 0.0f;  // the font's measure of the string, in pixels
    float x = 0.0f, y = 0.0f;  // the baseline's start on the frame
    float ascent = 0.0f, descent = 0.0f;  // pixels
    std::string typeface;
    float em = 0.0f;  // pixels
    std::u16string text;

    // The drawn text's best correlation with the typeface's setting of it moved by up to half a
    // pixel each way (where the device and the rasteriser put pixel centres differ by that) and
    // then by up to a whole pixel.
    float Correlation(const TEXT_RECT& rect) const
    {
        float best = -1.0f;
        for (float dy : {-0.5f, 0.0f, 0.5f})
            for (float dx : {-0.5f, 0.0f, 0.5f}) {
                TEXT_REFERENCE moved;
                if (!TextReference_Render(typeface, em, 1.0f, text, x + dx, y + dy, drawn.width, drawn.height, &moved))
                    return 0.0f;
                best = std::max(best, TextReference_BestCorrelation(drawn, moved.image, rect, 0.5f));
            }
        return best;
    }
};

class SampleTextTest : public FontDeviceTest {
protected:
    // The style's font at its scale; its typeface and horizontal scale as the sample folder made it.
    DRAWN_TEXT Draw(int32_t style, const std::u16string& text, float x = 40.0f, float y = 120.0f)
    {
        DRAWN_TEXT out;
        const FONT_STYLE* s = FontStyle_Get(style);
        FONT2* font = s != nullptr ? s->font : nullptr;
        EXPECT_NE(font, nullptr) << "style " << style;
        if (font == nullptr) return out;
        const float kept = font->scale;
        Font2_SetScale(font, s->scale);
        // The menus' screen: 480 units high on the 720 lines of the frame.
        const float k = 1.5f;
        const MATRIX4 transform{{{k, 0, 0, 0}, {0, k, 0, 0}, {0, 0, 1, 0}, {x, y, 10.0f, 1}}};
        const float at[4] = {0, 0, 0, 1};
        float ppu = 0.0f;
        std::vector<uint32_t> pixels = Frame([&] {
            float x0, y0, x1, y1;
            Project(x, y + k * Font2_GetMetric4(font), 10.0f, &out.x, &out.y);
            Project(0.0f, 0.0f, 10.0f, &x0, &y0);
            Project(k, 0.0f, 10.0f, &x1, &y1);
            ppu = x1 - x0;
            Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), at, &transform, 0.0f, 0.0f, 2);
        });
        out.measured = Font2_MeasureString(font, text.c_str(), static_cast<int32_t>(text.size())) * ppu;
        out.ascent = Font2_GetMetric2(font) * ppu;
        out.descent = -Font2_GetMetric3(font) * ppu;
        const float em = Font2_GetMetric1(font) * ppu;
        Font2_SetScale(font, kept);
        const HostGfxFrame* f = HostGfx_GetFrame(Gfx_GetDevice()->device);
        out.drawn = TEXT_IMAGE(static_cast<int32_t>(f->width), static_cast<int32_t>(f->height));
        for (size_t i = 0; i < pixels.size() && i < out.drawn.ink.size(); ++i) out.drawn.ink[i] = ((pixels[i] >> 16) & 0xFF) / 255.0f;
        const bool bold = (style / 7) % 2 == 1;
        out.typeface = FontWriter_TypefacePath(bold);
        out.em = em;
        out.text = text;
        EXPECT_TRUE(TextReference_Render(out.typeface, em, 1.0f, text, out.x, out.y, out.drawn.width, out.drawn.height,
                                         &out.reference));
        return out;
    }
};

TEST_F(SampleTextTest, TextMatchesTheTypefaceAtTheStylesSizesAndIsNoRowOfBlocks)
{
    // The title's prompt (font 0 at 0.375: 12-pixel lines), the menus' (font 2 at 0.625), bold
    // headings.
    const struct {
        int32_t style;
        const char16_t* text;
    } cases[] = {
        {1, u"Press START to play"}, {1, u"A simulated league. Every name is made up."},
        {17, u"Exhibition Season Options"}, {17, u"Quick Game 98-97"},
        {12, u"Credits"}, {20, u"Franchise Mode"}, {3, u"Loading, please wait"},
    };
    for (const auto& c : cases) {
        const std::u16string text = c.text;
        const DRAWN_TEXT d = Draw(c.style, text);
        const TEXT_RECT all{0, 0, d.drawn.width - 1, d.drawn.height - 1};
        const TEXT_RECT drawnBox = TextReference_InkBox(d.drawn, all, 0.5f);
        const TEXT_RECT refBox = TextReference_InkBox(d.reference.image, all, 0.5f);
        ASSERT_FALSE(drawnBox.Empty()) << "style " << c.style << " draws ink";
        ASSERT_FALSE(refBox.Empty());
        TEXT_RECT rect{std::min(drawnBox.left, refBox.left) - 2, std::min(drawnBox.top, refBox.top) - 2,
                       std::max(drawnBox.right, refBox.right) + 2, std::max(drawnBox.bottom, refBox.bottom) + 2};
        EXPECT_GE(d.Correlation(rect), 0.9f) << "style " << c.style << " reads as the typeface";
        // Minified pages soften the outermost edges by up to a pixel more.
        EXPECT_NEAR(drawnBox.left, refBox.left, 2) << "style " << c.style;
        EXPECT_NEAR(drawnBox.right, refBox.right, 2) << "style " << c.style;
        // Each letter's ink covers part of its cell (its advance by the line), as a letter does and
        // a block does not.
        for (size_t i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i];
            if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))) continue;
            const TEXT_RECT cell{static_cast<int32_t>(std::lround(d.x + d.reference.pens[i])),
                                 static_cast<int32_t>(std::lround(d.y - d.ascent)),
                                 static_cast<int32_t>(std::lround(d.x + d.reference.pens[i + 1])) - 1,
                                 static_cast<int32_t>(std::lround(d.y + d.descent)) - 1};
            const float coverage = TextReference_Coverage(d.drawn, cell);
            EXPECT_GE(coverage, 0.10f) << "style " << c.style << " character " << static_cast<char>(ch);
            EXPECT_LE(coverage, 0.70f) << "style " << c.style << " character " << static_cast<char>(ch);
        }
    }
}

TEST_F(SampleTextTest, MeasuredWidthsAgreeWithTheDrawnTextWithinAPixel)
{
    // A hundred of the sample texts that are plain text on one line.
    std::vector<std::u16string> texts;
    for (const TEXT_TABLE_ROW& r : TextSample_Rows(false)) {
        if (texts.size() == 100) break;
        if (r.text.size() < 3 || r.text.size() > 40) continue;
        bool plain = true;
        for (char16_t c : r.text) plain = plain && c >= 0x20 && c != u'|' && c != u'{' && c != u'}';
        if (plain) texts.push_back(r.text);
    }
    ASSERT_EQ(texts.size(), 100u);
    for (const std::u16string& text : texts) {
        const DRAWN_TEXT d = Draw(17, text, 20.0f);
        const std::string narrow(text.begin(), text.end());
        EXPECT_NEAR(d.measured, d.reference.pens.back(), 1.0f) << narrow << ": measured as the typeface sets it";
        const TEXT_RECT all{0, 0, d.drawn.width - 1, d.drawn.height - 1};
        const TEXT_RECT drawnBox = TextReference_InkBox(d.drawn, all, 0.5f);
        const TEXT_RECT refBox = TextReference_InkBox(d.reference.image, all, 0.5f);
        if (refBox.Empty()) continue;
        EXPECT_NEAR(drawnBox.left, refBox.left, 1) << narrow;
        EXPECT_NEAR(drawnBox.right, refBox.right, 1) << narrow << ": drawn as wide as measured";
    }
}

TEST_F(SampleTextTest, AccentedLettersDrawTheirOwnGlyphsAndMissingOnesTheFallback)
{
    FONT2* font = FontStyle_Get(17)->font;
    ASSERT_NE(font, nullptr);
    const FONT2_GLYPH* fallback = Font2_FindGlyph(font, 0);
    ASSERT_NE(fallback, nullptr) << "the font has a fallback glyph";
    // German texts of loc.iff: every character has a glyph of its own.
    for (const TEXT_TABLE_ROW& r : TextSample_Rows(true)) {
        for (char16_t c : r.text) {
            if (c < 0x20) continue;
            EXPECT_NE(Font2_FindGlyph(font, c), fallback) << "character " << static_cast<uint32_t>(c);
        }
    }
    const std::u16string german = u"Pers\u00f6nliches Foul, Freiw\u00fcrfe";
    const DRAWN_TEXT d = Draw(17, german);
    const TEXT_RECT all{0, 0, d.drawn.width - 1, d.drawn.height - 1};
    const TEXT_RECT box = TextReference_InkBox(d.reference.image, all, 0.5f);
    ASSERT_FALSE(box.Empty());
    const TEXT_RECT rect{box.left - 2, box.top - 3, box.right + 2, box.bottom + 2};
    EXPECT_GE(d.Correlation(rect), 0.9f) << "the accents are drawn";
    // The umlaut's dots: ink above the x-height over the o, where a plain o has none.
    const DRAWN_TEXT plain = Draw(17, u"Personliches Foul, Freiwurfe");
    const TEXT_RECT dots{static_cast<int32_t>(d.x + d.reference.pens[4]), static_cast<int32_t>(d.y - d.ascent),
                         static_cast<int32_t>(d.x + d.reference.pens[5]), static_cast<int32_t>(d.y - 0.6f * d.ascent)};
    EXPECT_GT(TextReference_Coverage(d.drawn, dots), TextReference_Coverage(plain.drawn, dots) + 0.05f);

    // A character no font has draws the fallback glyph: an outlined box, not a block.
    const char16_t absent = 0x4E2D;
    EXPECT_EQ(Font2_FindGlyph(font, absent), fallback);
    const DRAWN_TEXT missing = Draw(17, std::u16string(1, absent));
    const float advance = fallback->advance * d.ascent / font->metrics[2];  // in pixels at the style's scale
    const TEXT_RECT cell{static_cast<int32_t>(missing.x), static_cast<int32_t>(missing.y - missing.ascent),
                         static_cast<int32_t>(missing.x + advance) - 1, static_cast<int32_t>(missing.y + missing.descent) - 1};
    const float coverage = TextReference_Coverage(missing.drawn, cell);
    EXPECT_GE(coverage, 0.10f) << "the fallback glyph is drawn";
    EXPECT_LE(coverage, 0.70f) << "the fallback glyph is not a block";
}

}  // namespace
