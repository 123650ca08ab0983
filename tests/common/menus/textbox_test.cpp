/*
 * Checks the text boxes against a font built in the test, so that widths and heights can be worked
 * out by hand. The fixture loads that font and one glyph token, and its helper hands out boxes
 * that use the font. The tests follow a box from its defaults through the edges it is drawn
 * between to measuring, clipping and truncation. Text handles need the fixture's pool, so a test
 * releases its handles before it ends.
 */
#include "common/code/menus/textbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code/txt/gametext.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/layout_fixture.h"

namespace {

constexpr NAME_HASH kFontPackage = 0xE601E566u;  // the fonts' context

// A mesh font of ten pixels a character (ascent 16, descent 4: laid out in lines of 20, a table
// height of 12) loaded as the font of style 6 (scale 1), and the glyph token "A" forty pixels wide.
class TextBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        SCENE_FONT font;
        const float metrics[6] = {1.0f, 1.0f, 16.0f, -4.0f, 1.0f, 0.0f};
        for (int i = 0; i < 6; ++i) font.metrics[i] = metrics[i];
        for (uint16_t c = 32; c < 127; ++c) {
            SCENE_FONT_GLYPH g;
            g.character = c;
            g.advance = 10.0f;
            font.glyphs.push_back(g);
        }
        SCENE_DESC d;
        d.name = u"font";
        d.fonts.push_back(font);
        const FONT_STYLE* style = FontStyle_Get(6);
        ASSERT_TRUE(engine.Load(Scene_WriteArchive(d, style->resource, RESOURCE_TYPE_FONT2), kFontPackage))
            << engine.lastError;
        // The refresh comes after the load, and the id is read after the refresh, so that it
        // belongs to the font just loaded.
        FontStyle_Refresh();
        fontId = style->fontId;
        // GameGlyph_Push gets this member's address, so the glyph has to live until the reset in
        // TearDown. Its key is the hash of the name between the bars, and 40 is the width that |A|
        // adds to a line.
        glyph = GAME_GLYPH{Hash_Wide(u"A"), 0, 0, {0, 0, 1, 1}, 0.0f, 0.0f, 40.0f, 0, nullptr};
        GameGlyph_Reset();
        GameGlyph_Push(&glyph);
    }
    void TearDown() override
    {
        // The glyph table lets go of the member first. The styles are refreshed after the font's
        // context is dropped, so that they do not go on naming a font that is gone.
        GameGlyph_Reset();
        engine.contexts.clear();
        FontStyle_Refresh();
        TextPool_Shutdown();
    }
    TEXT_BOX Box(int32_t mode = TEXTBOX_TRUNCATE_NONE, float width = 0.0f) const
    {
        TEXT_BOX b;
        TextBox_Init(&b);
        TextBox_SetFont(&b, fontId);
        TextBox_SetTruncation(&b, mode, width);
        return b;
    }

    LAYOUT_TEST_ENGINE engine;
    uint32_t fontId = 0;
    GAME_GLYPH glyph;
};

TEST_F(TextBoxTest, InitGivesTheDefaults)
{
    TEXT_BOX b;
    // Filled with a non-zero pattern, so a field that TextBox_Init leaves unset cannot pass as a
    // default.
    std::memset(&b, 0x5A, sizeof b);
    TextBox_Init(&b);
    EXPECT_EQ(b.fontId, 0u);
    EXPECT_EQ(b.colour, 0xFFFFFFFFu);
    EXPECT_EQ(b.shadowColour, 0xFF000000u);
    EXPECT_EQ(b.outlineColour, 0xFF323232u);
    EXPECT_EQ(b.shadowOffset[0], 2.0f);
    EXPECT_EQ(b.shadowOffset[2], 1.0f);
    EXPECT_EQ(b.outlineOffset[1], -2.0f);
    EXPECT_EQ(b.aux, nullptr);
    EXPECT_EQ(b.clip[0], -32768);
    EXPECT_EQ(b.clip[1], 32767);
    EXPECT_EQ(b.clip[3], 32767);
    EXPECT_EQ(b.effect, 0u);
    EXPECT_EQ(b.style, 0u);
    EXPECT_EQ(b.truncateMode, 0);
    TextBox_SetFont(&b, fontId);
    EXPECT_EQ(b.lineHeight, 12.0f) << "the font table's height comes with the font";
    TextBox_SetVAlign(&b, TEXTBOX_VALIGN_BASELINE);
    // The baseline value is the font's ascent, so the y read back is 100 - 16 = 84.
    TextBox_SetPosition(&b, 10.0f, 100.0f, 1.0f);
    EXPECT_EQ(TextBox_GetY(&b), 84.0f) << "a baseline position is lowered by the baseline value";
    EXPECT_EQ(b.position[3], 0.0f);
}

TEST_F(TextBoxTest, AlignmentsResolveIntoAClipSpan)
{
    // A span of 0 leaves the open side at 8192 or -8192. With a span, left, right and centre
    // resolve to 4, 5 and 6: align 3 with 100 runs from 100 - 50 = 50 to 150. A box already at 4
    // keeps its clip, while 5 and 6 run from the position. The unknown 9 falls back to 1, and a
    // span of 20000 is held to 16383, so the right edge is 100 + 16383 = 16483.
    struct CASE {
        int32_t align;
        float span;
        int32_t left, right, top, bottom, resolved;
    } cases[] = {
        {1, 0.0f, 100, 8192, 50, 8192, 1},      {0, 200.0f, 100, 300, 50, 8192, 4},
        {2, 0.0f, -8192, 100, 50, 8192, 2},     {2, 50.0f, 50, 100, 50, 8192, 5},
        {3, 0.0f, -8192, 8192, 50, 8192, 3},    {3, 100.0f, 50, 150, 50, 8192, 6},
        {4, 30.0f, 10, 20, 30, 40, 4},          {5, 30.0f, 100, 130, 50, 8192, 5},
        {6, 30.0f, 100, 130, 50, 8192, 6},      {9, 30.0f, 100, 8192, 50, 8192, 1},
        {1, 20000.0f, 100, 16483, 50, 8192, 4},
    };
    for (const CASE& c : cases) {
        TEXT_BOX b = Box();
        b.clip[0] = 10;
        b.clip[1] = 20;
        b.clip[2] = 30;
        b.clip[3] = 40;
        // The fractions show that the edges are cut to whole numbers: 100.7 becomes 100 and 50.2
        // becomes 50.
        b.position[0] = 100.7f;
        b.position[1] = 50.2f;
        b.align = c.align;
        TEXT_RENDER_STATE s;
        TextBox_ToRenderState(&b, c.span, &s);
        EXPECT_EQ(s.left, c.left) << c.align << " " << c.span;
        EXPECT_EQ(s.right, c.right) << c.align << " " << c.span;
        EXPECT_EQ(s.top, c.top) << c.align << " " << c.span;
        EXPECT_EQ(s.bottom, c.bottom) << c.align << " " << c.span;
        EXPECT_EQ(s.align, c.resolved) << c.align << " " << c.span;
        EXPECT_EQ(s.fontId, fontId);
        EXPECT_EQ(s.outlineColour, 0xFF323232u);
    }
}

TEST_F(TextBoxTest, MeasuringWithAndWithoutAFont)
{
    TEXT_BOX none;
    TextBox_Init(&none);
    TEXT_BOX b = Box();
    // An alignment and a position that would shift the edges, to show that the measured width
    // depends on neither.
    b.align = TEXTBOX_ALIGN_CENTRE;
    b.position[0] = 300.0f;
    TEXT_HANDLE abc = 0;
    TextHandle_MakeFromString(&abc, u"abc", 3);
    struct CASE {
        const char* what;
        const TEXT_BOX* box;
        int32_t width;
        float height;
    } cases[] = {{"no font", &none, 0, 0.0f}, {"the font, whatever the alignment", &b, 30, 20.0f}};
    for (const CASE& c : cases) {
        EXPECT_EQ(TextBox_MeasureString(c.box, u"abc"), c.width) << c.what;
        EXPECT_EQ(TextBox_MeasureHandle(c.box, abc), c.width) << c.what;
        EXPECT_EQ(TextBox_MeasureStringHeight(c.box, u"abc"), c.height) << c.what;
        EXPECT_EQ(TextBox_MeasureHandleHeight(c.box, abc), c.height) << c.what;
    }
    EXPECT_EQ(b.align, TEXTBOX_ALIGN_CENTRE) << "the box is left as it was";
    // Two letters of 10 and the token's 40 make 60; the bars and the name between them add
    // nothing.
    EXPECT_EQ(TextBox_MeasureString(&b, u"ab|A|"), 60) << "a glyph token measures by what it draws";
    EXPECT_EQ(Text_MeasureStringWidth(u"abcd", fontId), 40.0f);
    EXPECT_EQ(Text_MeasureHandleWidth(abc, fontId), 30.0f);
    EXPECT_EQ(Text_MeasureHandleWidth(abc, 0), 0.0f);
    EXPECT_EQ(Text_GetFontHeight(fontId), 12.0f);
    EXPECT_EQ(Text_GetFontBaseline(fontId), 16.0f);
    EXPECT_EQ(Text_GetFontHeight(0x12345678u), 0.0f) << "a font that is not in the table";
    TextHandle_Release(&abc);
}

TEST_F(TextBoxTest, AClipMovesAnOutsidePositionOntoItsNearestEdge)
{
    struct CASE {
        float x, y, expectX, expectY;
    } cases[] = {{5, 50, 10, 50}, {500, 50, 200, 50}, {50, -3, 50, 20}, {50, 900, 50, 300}, {60, 70, 60, 70}};
    for (const CASE& c : cases) {
        TEXT_BOX b = Box();
        // The position is set while the clip is still wide open, and the later SetClip moves it.
        // The clip's order is left, right, top, bottom, so x = 500 goes to 200 and y = -3 to 20.
        TextBox_SetPositionVector(&b, c.x, c.y, 1.0f, 0.0f);
        TextBox_SetClip(&b, 10, 200, 20, 300);
        EXPECT_EQ(TextBox_GetX(&b), c.expectX) << c.x << "," << c.y;
        EXPECT_EQ(TextBox_GetY(&b), c.expectY) << c.x << "," << c.y;
        EXPECT_EQ(b.clip[1], 200);
    }
}

// Truncation through the shared buffer: the cut steps back over whole glyph tokens.
TEST_F(TextBoxTest, TruncationNeverCutsAGlyphToken)
{
    // Three dots take 30. In 55 they leave 25, room for two letters; in 95 they leave 65, which
    // holds ab and the token (60) but not the c after it. A suffix wider than the box is still
    // written, as the ellipsis case in 5 shows.
    struct CASE {
        const char16_t* text;
        int32_t mode;
        float width;
        const char16_t* expected;
    } cases[] = {
        {u"abcdef", TEXTBOX_TRUNCATE_ELLIPSIS, 100.0f, u"abcdef"},
        {u"abcdef", TEXTBOX_TRUNCATE_ELLIPSIS, 55.0f, u"ab..."},
        {u"abcdef", TEXTBOX_TRUNCATE_CUT, 35.0f, u"abc"},
        {u"abcdef", TEXTBOX_TRUNCATE_NONE, 5.0f, u"abcdef"},
        // A cut inside "|A|" takes the whole token away (not "xyz|").
        {u"xyz|A|", TEXTBOX_TRUNCATE_CUT, 45.0f, u"xyz"},
        {u"xy|A|", TEXTBOX_TRUNCATE_ELLIPSIS, 55.0f, u"xy..."},
        {u"ab|A|cdef", TEXTBOX_TRUNCATE_ELLIPSIS, 95.0f, u"ab|A|..."},
        // A lone bar opens nothing: the steps never run below the start.
        {u"a|", TEXTBOX_TRUNCATE_ELLIPSIS, 5.0f, u"..."},
        {u"|", TEXTBOX_TRUNCATE_CUT, 1.0f, u""},
        {u"||x", TEXTBOX_TRUNCATE_CUT, 15.0f, u""},
    };
    for (const CASE& c : cases) {
        TEXT_HANDLE h = 0;
        TextHandle_MakeFromString(&h, c.text, -1);
        const TEXT_BOX b = Box(c.mode, c.width);
        EXPECT_EQ(std::u16string(Text_Resolve(&b, h)), std::u16string(c.expected))
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)) << " in " << c.width;
        TextHandle_Release(&h);
    }
}

TEST_F(TextBoxTest, ATruncatedStringNeverGrowsPastItsOwnLength)
{
    char16_t text[8] = u"abcde";
    const TEXT_BOX b = Box(TEXTBOX_TRUNCATE_ELLIPSIS, 5.0f);
    // A width of 5 holds no letter, so the whole text goes and the count alone bounds the suffix.
    TextBox_TruncateString(&b, text, 2, u"...");
    EXPECT_EQ(std::u16string(text), u"..") << "two characters and a terminator were given";
    EXPECT_EQ(text[3], u'd') << "nothing past them is written";
    char16_t fits[] = u"abc";
    TextBox_TruncateString(&b, fits, 3, nullptr);
    EXPECT_EQ(std::u16string(fits), u"") << "no suffix: cut to nothing";
}

TEST_F(TextBoxTest, AHandleLongerThanTheSharedBufferIsCutThere)
{
    // Longer than a literal's count can say: it is used to its terminator, not through a scratch slot.
    const std::u16string longText(40000, u'x');
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, longText.c_str(), -1);  // to its terminator
    // With no box there is no width to cut to, and the buffer's size is the one limit.
    const std::u16string resolved = Text_Resolve(nullptr, h);
    EXPECT_EQ(resolved.size(), static_cast<size_t>(TEXT_SHARED_BUFFER_CHARS - 1))
        << "the 2048-character buffer holds 2047 and its terminator";
    TEXT_HANDLE empty = 0;
    EXPECT_EQ(std::u16string(Text_Resolve(nullptr, empty)), u"");
    TextHandle_Release(&h);
}

TEST_F(TextBoxTest, DrawingWithoutAFontOrTextDoesNothing)
{
    // A box fresh from Init has font id 0. The draw calls give nothing to compare: the test passes
    // when they return, also for a null box and a null text.
    TEXT_BOX none;
    TextBox_Init(&none);
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, u"abc", 3);
    TextBox_DrawString(&none, u"abc");
    TextBox_DrawHandle(&none, h);
    TextBox_DrawStringWrapped(&none, u"abc", 100.0f);
    TextBox_DrawHandleAltWrapped(&none, h, 100.0f);
    TextBox_DrawTextId(&none, 0x1234567u);
    TextBox_DrawString(nullptr, u"abc");
    TextBox_DrawString(&none, nullptr);
    TextHandle_Release(&h);
    EXPECT_EQ(Menu_GetSharedTextBox(), Menu_GetSharedTextBox());
}

}  // namespace
