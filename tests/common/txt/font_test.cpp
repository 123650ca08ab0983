#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "gfx/debugtext.h"
#include "gfx/texture.h"
#include "tools/text/fontwriter.h"

#include "tests/common/txt/font_fixture.h"

namespace {

constexpr NAME_HASH kFontName = Hash_NarrowConst("font_0");

TEST_F(FontTest, GlyphsKerningAndMeasuring)
{
    FONT2* f = LoadFont(kFontName);
    ASSERT_NE(f, nullptr) << lastError;
    EXPECT_EQ(f->rangeCount, 7) << "runs 0, 32, 46, 48-57, 65-90, 97-122, 124";
    ASSERT_NE(Font2_FindGlyph(f, u'x'), nullptr);
    EXPECT_EQ(Font2_FindGlyph(f, u'x')->advance, 10.0f);
    EXPECT_EQ(Font2_FindGlyph(f, 0x4E2D), Font2_FindGlyph(f, 0)) << "outside every range: the fallback glyph";
    EXPECT_EQ(Font2_MeasureChar(f, u'A', u'V'), -2.0f);
    EXPECT_EQ(Font2_MeasureChar(f, u'A', u'W'), -1.0f);
    EXPECT_EQ(Font2_MeasureChar(f, u'V', u'A'), 0.0f) << "pairs are ordered";
    EXPECT_EQ(Font2_MeasureString(f, u"AV", 2), 18.0f);
    EXPECT_EQ(Font2_MeasureString(f, u"AV", 1), 10.0f) << "the last character counted gets no kerning";
    EXPECT_EQ(Font2_MeasureString(f, u"a b", -1), 0.0f);
    EXPECT_EQ(Font2_MeasureString(f, u"a b", 99), 25.0f);
    Font2_SetScale(f, 0.5f);
    EXPECT_EQ(Font2_MeasureString(f, u"ab", 2), 10.0f);
    EXPECT_EQ(Font2_GetMetric2(f), 1.0f);
    Font2_SetScaleForSize1(f, 3.0f);
    EXPECT_EQ(f->scale, 3.0f);
    Font2_SetScale(f, 1.0f);

    // Drawing without a glyph mesh moves the pen only; spacing is added per letter and per space.
    const float at[4] = {0, 0, 0, 1};
    const MATRIX4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(Font2_Draw(f, u"ab c", 4, at, &identity, 1.0f, 3.0f, 0), 10 + 1 + 10 + 1 + 5 + 1 + 3 + 10 + 1);
    f->pixelSnap = 1;
    const FONT2_GLYPH* a = Font2_FindGlyph(f, u'a');
    const_cast<FONT2_GLYPH*>(a)->advance = 10.5f;
    EXPECT_EQ(Font2_Draw(f, u"aa", 2, at, &identity, 0.0f, 0.0f, 0), 20.5f)
        << "snapping moves glyphs to whole units, the advances still add up";
    const_cast<FONT2_GLYPH*>(a)->advance = 10.0f;
    f->pixelSnap = 0;
}

TEST_F(FontTest, FontWithoutFallbackSkipsUnknownCharacters)
{
    SCENE_FONT desc = TextTest_FontDesc();
    desc.glyphs.erase(desc.glyphs.begin());  // no glyph 0
    FONT2* f = LoadFont(kFontName, desc);
    ASSERT_NE(f, nullptr) << lastError;
    EXPECT_EQ(Font2_FindGlyph(f, 0x4E2D), nullptr);
    const float at[4] = {0, 0, 0, 1};
    const MATRIX4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    EXPECT_EQ(Font2_Draw(f, u"a\u4E2Db", 3, at, &identity, 1.0f, 0.0f, 0), 22.0f)
        << "no advance and no letter spacing for a character without a glyph";
}

// Measuring and drawing a character give its glyph's advance as the range search finds the glyph:
// in a range, in a gap between ranges or past the font's characters (the fallback glyph).
TEST_F(FontTest, EveryCharacterMeasuresByTheGlyphTheSearchFinds)
{
    for (const bool fallback : {true, false}) {
        SCENE_FONT desc = TextTest_FontDesc();
        if (!fallback) desc.glyphs.erase(desc.glyphs.begin());
        for (SCENE_FONT_GLYPH& g : desc.glyphs) {
            if (g.character == u'1') g.advance = 3.0f;
        }
        FONT2* f = LoadFont(kFontName, desc);
        ASSERT_NE(f, nullptr) << lastError;
        const float at[4] = {0, 0, 0, 1};
        const MATRIX4 identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
        for (const char16_t c : {u' ', u'.', u'/', u'0', u'1', u'Z', u'[', u'a', u'z', u'{', u'|', u'~', char16_t(0x7F),
                                 char16_t(0xE9), char16_t(0x4E2D), char16_t(0xFFFF)}) {
            const FONT2_GLYPH* g = Font2_FindGlyph(f, c);
            const float advance = g != nullptr ? g->advance : 0.0f;
            EXPECT_EQ(Font2_MeasureString(f, &c, 1), advance) << "character " << int(c) << (fallback ? "" : " without a fallback");
            EXPECT_EQ(Font2_Draw(f, &c, 1, at, &identity, 0.0f, 0.0f, 0), advance) << "character " << int(c);
        }
        context.Unload();
    }
}

// Stored font records whose references leave the model are refused before anything changes.
TEST_F(FontTest, DamagedFontRecordsAreRefused)
{
    SCENE_DESC d;
    d.name = u"font";
    d.fonts.push_back(TextTest_FontDesc());
    std::vector<uint8_t> main, graphics;
    SCENE_LAYOUT layout;
    Scene_Write(d, &main, &graphics, &layout);
    const uint32_t F = layout.controllers;
    uint32_t ranges;
    std::memcpy(&ranges, &main[F + 8], 4);
    ranges += F + 8 - 1;
    struct CASE {
        const char* what;
        uint32_t at, value;
        const char* error;
    } cases[] = {
        {"negative range count", F + 4, 0xFFFFFFFFu, "font: negative range count"},
        {"ranges outside", F + 8, 0x100000, "font: the ranges lie outside the block"},
        {"too many ranges", F + 4, 100000, "font: the ranges lie outside the block"},
        {"glyphs outside", ranges, 0x100000, "font: a range's glyphs lie outside the block"},
        {"range reversed", ranges + 4, 0x00010002u, "font: a range ends before it starts"},
        {"range too long", ranges + 4, 0xFFFF0000u, "font: a range's glyphs lie outside the block"},
        // The second range (the space) moved before the first (the fallback glyph's).
        {"ranges out of order", ranges + 12, 0x00000000u, "font: the character ranges are out of order"},
    };
    for (const CASE& k : cases) {
        std::vector<uint8_t> bad = main;
        std::memcpy(&bad[k.at], &k.value, 4);
        const char* error = nullptr;
        const FONT2* font = reinterpret_cast<const FONT2*>(bad.data() + F);
        EXPECT_FALSE(Font2_Check(font, bad.data(), static_cast<uint32_t>(bad.size()), &error)) << k.what;
        EXPECT_STREQ(error, k.error) << k.what;
    }
    const FONT2* font = reinterpret_cast<const FONT2*>(main.data() + F);
    EXPECT_TRUE(Font2_Check(font, main.data(), static_cast<uint32_t>(main.size()), nullptr));
    // Arrays the binding rewrites may not lie on one another: the first range's glyphs over the
    // range array itself would be relocated twice.
    std::vector<uint8_t> overlap = main;
    const uint32_t self = 1;
    std::memcpy(&overlap[ranges], &self, 4);
    const char* error = nullptr;
    EXPECT_FALSE(Font2_Check(reinterpret_cast<const FONT2*>(overlap.data() + F), overlap.data(),
                             static_cast<uint32_t>(overlap.size()), &error));
    EXPECT_NE(error, nullptr);
}

// Binding a font rewrites its record, ranges and glyph arrays in place, and its lookups read the
// kerning runs: a model whose font tables lie on the scene's own records (or on another font's)
// would have one rewritten under the other, and fault when it unbinds. Such a model is refused
// whole and left as stored; the same model undamaged binds.
TEST_F(FontTest, FontTablesLyingOnTheScenesRecordsOrOnEachOtherAreRefused)
{
    SCENE_DESC d;
    d.name = u"font";
    d.fonts = {TextTest_FontDesc(), TextTest_FontDesc()};
    std::vector<uint8_t> main, graphics;
    SCENE_LAYOUT layout;
    Scene_Write(d, &main, &graphics, &layout);
    const uint32_t F0 = layout.controllers, F1 = F0 + sizeof(FONT2);
    auto target = [&](uint32_t field) {
        uint32_t v;
        std::memcpy(&v, &main[field], 4);
        return field + v - 1;
    };
    auto refer = [](std::vector<uint8_t>& bytes, uint32_t field, uint32_t to) {
        const uint32_t v = to - field + 1;
        std::memcpy(&bytes[field], &v, 4);
    };
    const uint32_t ranges0 = target(F0 + offsetof(FONT2, ranges));
    const uint32_t glyphs0 = target(ranges0);
    std::vector<uint8_t> kerning = main;  // the fallback glyph's kerning run read from the scene header
    refer(kerning, glyphs0 + offsetof(FONT2_GLYPH, kerning), 0);
    std::vector<uint8_t> shared = main;  // the second font's ranges are the first's
    refer(shared, F1 + offsetof(FONT2, ranges), ranges0);
    const struct {
        const char* what;
        std::vector<uint8_t>* bytes;
        const char* error;
    } kCases[] = {
        {"a kerning run on the scene header", &kerning, "a table read with the scene lies on a record that binding writes"},
        {"two fonts sharing their ranges", &shared, "the records bound with the scene overlap one another"},
    };
    for (const auto& k : kCases) {
        std::vector<uint8_t> bytes = *k.bytes, gfx = graphics;
        for (const uint32_t font : {F0, F1})
            ASSERT_TRUE(Font2_Check(reinterpret_cast<const FONT2*>(bytes.data() + font), bytes.data(),
                                    static_cast<uint32_t>(bytes.size()), nullptr))
                << k.what << ": each font alone is sound";
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(Font2_BindModel(reinterpret_cast<MODEL_INSTANCE*>(bytes.data()), static_cast<uint32_t>(bytes.size()),
                                  gfx.data(), static_cast<uint32_t>(gfx.size())),
                  0)
            << k.what;
        const std::string said = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find(k.error), std::string::npos) << k.what << ": " << said;
        EXPECT_EQ(bytes, *k.bytes) << k.what << ": a refused model stays as stored";
    }
    ASSERT_EQ(Font2_BindModel(reinterpret_cast<MODEL_INSTANCE*>(main.data()), static_cast<uint32_t>(main.size()),
                              graphics.data(), static_cast<uint32_t>(graphics.size())),
              1);
    EXPECT_EQ(Font2_MeasureChar(FontGlyph_Get(main.data(), 1), u'A', u'V'), -2.0f);
    Font2_UnbindModel(reinterpret_cast<MODEL_INSTANCE*>(main.data()), graphics.data());
}

// A font model of the writer with one thing damaged after it was written: a page of a size no
// glyph page has, a glyph whose part lies past the glyph mesh, or a glyph whose cell lies past its
// page. The font is refused whole and a
// text object without its font shows its text in the debug font.
TEST_F(FontTest, WrittenFontsWithImpossiblePagesOrPartsAreRefused)
{
    FONT_WRITER_FACE face;
    face.typeface = FontWriter_TypefacePath(false);
    std::vector<uint8_t> main, graphics;
    std::string error;
    ASSERT_TRUE(FontWriter_Write(face, {u'A', u'b', u' '}, &main, &graphics, &error)) << error;
    auto load = [&](const std::vector<uint8_t>& bytes) {
        context.Unload();
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        const uint32_t r = w.AddResource(kFontName, RESOURCE_TYPE_FONT2);
        w.SetData(r, dram, bytes);
        w.SetData(r, vram, graphics);
        EXPECT_TRUE(Archive_SaveFile(tmp / "fonts.iff", w.WriteStatic()));
        const std::u16string path = TextTest_Widen(tmp / "fonts.iff");
        return Resource_LoadContext(Resource_GetGlobal(), &context, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                    nullptr, 0, u"t", 1);
    };
    ASSERT_TRUE(load(main)) << context.errorText;
    context.Unload();
    // The model header's texture table (word 0x24) and its font records (the controllers).
    uint32_t textures, fonts;
    std::memcpy(&textures, &main[0x24], 4);
    textures += 0x24 - 1;
    const uint32_t controllersField = static_cast<uint32_t>(offsetof(MODEL_INSTANCE, controllers));
    std::memcpy(&fonts, &main[controllersField], 4);
    fonts += controllersField - 1;
    uint32_t ranges;
    std::memcpy(&ranges, &main[fonts + 8], 4);
    ranges += fonts + 8 - 1;
    uint32_t glyphs;
    std::memcpy(&glyphs, &main[ranges], 4);
    glyphs += ranges - 1;

    std::vector<uint8_t> page = main;
    uint16_t width;
    std::memcpy(&width, &page[textures + offsetof(TEXTURE_RECORD, width)], 2);
    const uint16_t odd = static_cast<uint16_t>(width / 4 * 3);  // fewer texels, so its pixels still lie inside
    std::memcpy(&page[textures + offsetof(TEXTURE_RECORD, width)], &odd, 2);
    EXPECT_FALSE(load(page)) << "a page " << odd << " texels wide";
    std::vector<uint8_t> part = main;
    const int32_t past = 9999;
    std::memcpy(&part[glyphs], &past, 4);
    EXPECT_FALSE(load(part)) << "a glyph's part past the mesh";
    // The first glyph vertex's page coordinates (after its weight of 1, bone bytes 0 and white)
    // moved half a page past the page's edge.
    std::vector<uint8_t> cell = main;
    const uint8_t marker[12] = {0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    const auto at = std::search(cell.begin(), cell.end(), marker, marker + 12);
    ASSERT_NE(at, cell.end()) << "the glyph mesh's vertices";
    const float offPage = 1.5f;
    std::memcpy(&*at + 12, &offPage, 4);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load(cell)) << "a glyph's cell past its page";
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("font: a glyph's cell lies past its glyph page"), std::string::npos) << said;
    ASSERT_TRUE(load(main)) << "the undamaged font loads again: " << context.errorText;
    context.Unload();

    // Text whose font was refused falls back to the debug font: one line, a debug glyph a character.
    FontStyle_Refresh();
    GAMETEXT t;
    GameText_SetFontStyle(&t, FontStyle_Get(0)->fontId);
    EXPECT_EQ(t.font, nullptr);
    t.measureOnly = 1;
    char16_t area[64];
    {
        ZQTEXT_STRINGBUFFER buffer(&t, area, 64);
        buffer.AppendWideString(u"Refused");
    }
    EXPECT_EQ(t.pen[0], static_cast<float>(7 * DEBUG_GLYPH_WIDTH));
}

TEST_F(FontTest, StylesFindLoadedFonts)
{
    FONT2* f = LoadFont(kFontName);
    ASSERT_NE(f, nullptr) << lastError;
    FontStyle_Refresh();
    FONT_STYLE* s = FontStyle_Get(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->fontId, 0xF57C40A5u) << "the menu items' default font";
    EXPECT_EQ(s->font, f);
    EXPECT_EQ(FontStyle_GetLineHeight(s->fontId), (2.0f - 0.5f) * s->scale);
    EXPECT_EQ(FontStyle_GetGlyphHeight(s->fontId), 0.75f * s->scale);
    EXPECT_EQ(FontStyle_GetLineHeight(0x12345678), 0.0f);
    EXPECT_EQ(FontStyle_Find(0x12345678), nullptr);
    EXPECT_EQ(FontStyle_GetFont(FontStyle_Get(7)->fontId), nullptr) << "a style whose font is not loaded";
    GAMETEXT t;
    t.top = 10.0f;
    GameText_SetFontStyle(&t, 0x12345678);
    EXPECT_EQ(t.font, nullptr) << "an unknown id leaves the font as it was";
    GameText_SetFontStyle(&t, s->fontId);
    EXPECT_EQ(t.font, f);
    EXPECT_EQ(f->scale, s->scale);
    context.Unload();
    FontStyle_Refresh();
    EXPECT_EQ(FontStyle_GetFont(s->fontId), nullptr);
}

}  // namespace

namespace {

TEST_F(FontTest, SampleFontsServeEveryStyle)
{
    ASSERT_TRUE(Archive_SaveFile(tmp / "fonts.iff", TextSample_FontsArchive()));
    std::u16string path = TextTest_Widen(tmp / "fonts.iff");
    ASSERT_TRUE(Resource_LoadContext(Resource_GetGlobal(), &context, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                     nullptr, 0, u"t", 1))
        << context.errorText;
    FontStyle_Refresh();
    for (int32_t i = 0; i < static_cast<int32_t>(FONT_STYLE_COUNT); ++i) {
        EXPECT_NE(FontStyle_Get(i)->font, nullptr) << "style " << i;
        EXPECT_GT(FontStyle_Get(i)->lineHeight, 0.0f) << "style " << i;
    }
    // The styles must not keep the fonts of an archive that goes with the test.
    context.Unload();
    FontStyle_Refresh();
}

}  // namespace
