// The sample font on the software device: a string's glyphs, drawn through one palette with a
// first matrix for each glyph, put the same pixels on the screen as the same glyphs drawn one at a
// time, each through a palette of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/txt/gametext.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/font2.h"
#include "host/gfx/gfx.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/text/textwriter.h"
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
    const std::vector<uint32_t> together = Frame([&] {
        whole = Font2_Draw(font, text.c_str(), static_cast<int32_t>(text.size()), start, &transform, 1.5f, 3.0f, 0);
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
    Font2_SetScale(font, scale);
    ASSERT_FALSE(together.empty());
    EXPECT_GT(Lit(together), 0u) << "the glyphs reach the device";
    EXPECT_EQ(whole, pen);
    EXPECT_TRUE(together == apart) << "every glyph lands where it lands drawn alone (" << Lit(together) << " against "
                                   << Lit(apart) << " lit pixels)";
}

}  // namespace
