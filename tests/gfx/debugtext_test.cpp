// Debug text: glyph arithmetic, the font bitmap, text as quads on the device and blits into
// texture pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/debugfont.h"
#include "gfx/debugtext.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "prim_fixture.h"

namespace {

// The glyph's pixels as the font holds them (set 1, clear 0), row by row from the top.
std::vector<uint32_t> Glyph(uint32_t character) {
  std::vector<uint32_t> cell(8 * 16);
  int32_t g = DebugText_GlyphIndex(character);
  DebugText_ExpandFont(16, (g % 16) * 8, (g / 16) * 16, 8, cell.data(), 32, 1, 0);
  return cell;
}

}  // namespace

TEST(DebugText, GlyphCoordinatesOfA) {
  float l, t, r, b;
  EXPECT_EQ(DebugText_GlyphCoords('A', &l, &t, &r, &b), 3) << "glyph 33 sits in glyph row 2";
  EXPECT_EQ(DebugText_GlyphIndex('A'), 33);
  EXPECT_FLOAT_EQ(l, 8 / 128.0f);
  EXPECT_FLOAT_EQ(r, 16 / 128.0f);
  EXPECT_FLOAT_EQ(t, 32 / 128.0f);
  EXPECT_FLOAT_EQ(b, 48 / 128.0f);
}

TEST(DebugText, CharactersTheFontLacksUseTheSolidGlyph) {
  const uint32_t lacking[] = {128, 200, 0xE9, 1, 13, 31, 0x263A};
  for (uint32_t c : lacking) EXPECT_EQ(DebugText_GlyphIndex(c), DEBUG_GLYPH_SOLID) << "character " << c;
  EXPECT_EQ(DebugText_GlyphIndex('!'), 1);
  EXPECT_EQ(DebugText_GlyphIndex(127), 95);
  for (uint32_t pixel : Glyph(128)) EXPECT_EQ(pixel, 1u) << "glyph 95 is a solid block";
}

TEST(DebugText, TabsMoveToTheNextMultipleOf64) {
  struct Case {
    float pen, lineX, expected;
  } cases[] = {{10, 0, 64}, {60, 0, 128}, {0, 0, 64}, {110, 100, 164}, {56, 0, 64}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(DebugText_TabStop(c.pen, c.lineX), c.expected) << "pen " << c.pen;
}

TEST(DebugText, TheBitmapIsStoredBottomUpWithTheLeftmostPixelInTheTopBit) {
  const uint8_t* font = DebugText_GetFontBitmap();
  // Glyph 95 (column 15, glyph row 5): top-down rows 80-95 are stored rows 15 to 0, byte 15.
  for (int32_t stored = 0; stored < 16; ++stored) EXPECT_EQ(font[stored * 16 + 15], 0xFF);
  EXPECT_EQ(font[16 * 16 + 15], 0x00) << "the row above glyph 95 belongs to glyph 79 ('o'), whose bottom row is clear";
  // "A": its top rows hold the apex, a pixel set in the expanded cell is a set bit in the bytes.
  std::vector<uint32_t> a = Glyph('A');
  for (int32_t y = 0; y < 16; ++y) {
    uint8_t byte = font[(95 - (32 + y)) * 16 + 1];
    for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(a[y * 8 + x], static_cast<uint32_t>((byte >> (7 - x)) & 1));
  }
  int32_t set = 0;
  for (uint32_t p : a) set += static_cast<int32_t>(p);
  EXPECT_GT(set, 20) << "A has a shape";
  for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(a[x], 0u) << "a clear row above every glyph";
}

TEST(DebugText, BlitWritesGlyphsAndLeavesOutCellsCrossingTheEdge) {
  std::vector<uint32_t> memory(20 * 20);
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_A8R8G8B8, 20, 20, 1, 1, 1, memory.data(), 0, 0, nullptr, 0);
  for (uint32_t y = 0; y < 20; ++y)
    for (uint32_t x = 0; x < 20; ++x) Texture_WriteTexelRaw(&t, 0x12345678u, x, y, 0, 0, 0);
  // "AB" at (2, 2): A fits, B (10 to 18) fits, a third cell (18 to 26) would cross the edge.
  DebugText_Blit(&t, "ABC", 2, 2, 0xFFFFFFFFu, 0xFF000000u);
  std::vector<uint32_t> a = Glyph('A');
  std::vector<uint32_t> b = Glyph('B');
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(Texture_ReadTexelRaw(&t, 2 + x, 2 + y, 0, 0, 0), a[y * 8 + x] ? 0xFFFFFFFFu : 0xFF000000u);
      EXPECT_EQ(Texture_ReadTexelRaw(&t, 10 + x, 2 + y, 0, 0, 0), b[y * 8 + x] ? 0xFFFFFFFFu : 0xFF000000u);
    }
  }
  EXPECT_EQ(Texture_ReadTexelRaw(&t, 18, 2, 0, 0, 0), 0x12345678u) << "C would cross the edge";
  // A line feed goes back to x, 16 down; negative positions are left out but advance.
  DebugText_BlitWide(&t, u"\nA", -6, 2, 0xFFFFFFFFu, 0xFF000000u);
  EXPECT_EQ(Texture_ReadTexelRaw(&t, 0, 19, 0, 0, 0), 0x12345678u) << "the second line's cell crosses the bottom";
  Texture_Release(&t);
}

TEST_F(PrimDeviceTest, DebugTextAGivesTheGlyphsPixels) {
  BeginFrame(0xFF000000u);
  EXPECT_EQ(DebugText_Draw("A", 0xFFFFFFFFu, 40, 24, 0, 0, nullptr, nullptr, 0), 4);
  ASSERT_EQ(EndFrame(), 1);
  std::vector<uint32_t> a = Glyph('A');
  for (uint32_t y = 0; y < 16; ++y) {
    for (uint32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(Pixel(40 + x, 24 + y), a[y * 8 + x] ? 0xFFFFFFFFu : 0xFF000000u) << "pixel " << x << ", " << y;
    }
  }
  EXPECT_EQ(Pixel(48, 30), 0xFF000000u) << "nothing right of the cell";
}

TEST_F(PrimDeviceTest, EachLineWithABackgroundGetsOneBox) {
  BeginFrame(0xFF000000u);
  // Two lines: two boxes and four glyphs (the space draws nothing) = 6 quads.
  int32_t vertices = DebugText_Draw("a b\ncd", 0xFFFFFFFFu, 100, 100, 0, 0xFF0000FFu, nullptr, nullptr,
                                    DEBUG_TEXT_BACK_MARGIN);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(vertices, 6 * 4);
  EXPECT_EQ(Pixel(93, 101), 0xFF0000FFu) << "the margin reaches 8 pixels left of the line";
  EXPECT_EQ(Pixel(131, 101), 0xFF0000FFu) << "and 8 right of its 3 characters";
  EXPECT_EQ(Pixel(132, 101), 0xFF000000u);
  EXPECT_EQ(Pixel(123, 117), 0xFF0000FFu) << "the second line's box is 2 characters + margin wide";
  EXPECT_EQ(Pixel(124, 117), 0xFF000000u);
}

TEST_F(PrimDeviceTest, TheFontTextureHoldsTheExpandedBitmap) {
  TEXTURE_RECORD* font = DebugFont_GetTexture();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width, 128);
  EXPECT_EQ(font->height, 128);
}

TEST_F(PrimDeviceTest, TextInAScreenViewLandsWhereTheViewProjectsIt) {
  CAMERA_VIEW view;
  View_InitScreen(&view, nullptr);
  const float depth = 100.0f;  // inside the screen view's depth range
  VECTOR4 corner = {100, 100, depth, 1}, projected;
  View_ProjectPoint(&view, &corner, &projected);
  BeginFrame(0xFF000000u);
  // The slot's view, unlike the text's, applied up to date: without it the slot holds whatever an
  // earlier test left, perhaps a view not brought up to date, which the restore would update.
  alignas(16) CAMERA_VIEW slotView;
  View_InitPerspective(&slotView, nullptr);
  View_Apply(&slotView);
  alignas(16) CAMERA_VIEW before;
  View_GetCurrent(&before);
  EXPECT_EQ(DebugText_DrawInView(&view, "  ", 100, 100, depth, 0xFFFFFFFFu, 0xFFFF0000u, nullptr), 4);
  ASSERT_EQ(EndFrame(), 1);
  uint32_t x = static_cast<uint32_t>(projected.x), y = static_cast<uint32_t>(projected.y);
  EXPECT_EQ(Pixel(x + 8, y + 8), 0xFFFF0000u) << "the line's box where the view puts " << projected.x << ", " << projected.y;
  EXPECT_EQ(Pixel(x - 20, y + 8), 0xFF000000u) << "left of the box and its margin";
  EXPECT_EQ(std::memcmp(View_Current(), &before, sizeof(before)), 0) << "the slot's view is current again";
}

TEST_F(PrimDeviceTest, ALongTextKeepsDrawingWhenTheBatchRunsOutOfRoom) {
  std::string text;
  for (int32_t line = 0; line < 40; ++line) text += std::string(150, 'x') + "\n";
  BeginFrame(0xFF000000u);
  int32_t vertices = DebugText_Draw(text.c_str(), 0xFFFFFFFFu, 0, 0, 0, 0, nullptr, nullptr, 0);
  ASSERT_EQ(EndFrame(), 1);
  EXPECT_EQ(vertices, 40 * 150 * 4) << "every glyph drawn, over as many batches as the list needed";
  EXPECT_FALSE(Prim_IsOpen());
}
