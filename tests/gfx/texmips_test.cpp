// Rectangle copies across mip levels, clipped at every edge, and the 2 x 2 rebuild of the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/elemformat.h"
#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tests/support/memory_texture.h"

namespace {

using TEXTURE = MEMORY_TEXTURE;

TEST(TexMipsTest, ARectangleIsCopiedAtEverySharedLevelAndClippedAtTheEdges)
{
  TEXTURE dst(16, 16, 3, 0xFF000000u);
  TEXTURE src(8, 8, 2, 0xFFFFFFFFu);
  // From left of and above the destination: only the part inside is written, at both levels
  // the two share (the destination's third is left alone).
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, -4, -2, &src.t, 0, 0, 8, 8, 0, 0), 2);
  EXPECT_EQ(dst.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(3, 5), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(4, 0), 0xFF000000u) << "the source's right edge";
  EXPECT_EQ(dst.At(0, 6), 0xFF000000u) << "the source's bottom edge";
  EXPECT_EQ(dst.At(1, 2, 1), 0xFFFFFFFFu) << "the half-size level, at half the position";
  EXPECT_EQ(dst.At(2, 0, 1), 0xFF000000u);
  EXPECT_EQ(dst.At(0, 0, 2), 0xFF000000u);
  // One level asked for: one copied. Past the right edge: nothing.
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, 12, 12, &src.t, 0, 0, 8, 8, 0, 1), 1);
  EXPECT_EQ(dst.At(15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, 16, 0, &src.t, 0, 0, 8, 8, 0, 0), 0);
  // The shared copy takes the smaller size: the whole source at the origin.
  TEXTURE other(16, 16, 1, 0xFF000000u);
  EXPECT_EQ(Texture_CopyRect(&other.t, 0, 0, &src.t, 0, 0, 0), 1);
  EXPECT_EQ(other.At(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(other.At(8, 7), 0xFF000000u);
}

TEST(TexMipsTest, BlendOneCompositesBySourceAlpha)
{
  TEXTURE dst(4, 4, 1, 0xFF0000FFu);
  TEXTURE src(4, 4, 1, 0x00FF0000u);
  Texture_WriteTexelRaw(&src.t, 0xFFFF0000u, 1, 1, 0, 0, 0);
  Texture_CopyRectMips(&dst.t, 0, 0, &src.t, 0, 0, 4, 4, 1, 1);
  // The blend's own rounding may take one step off a channel.
  EXPECT_NEAR(static_cast<int>(dst.At(0, 0) & 0xFF), 0xFF, 1) << "a transparent texel leaves the destination";
  EXPECT_EQ(dst.At(0, 0) & 0x00FF0000u, 0u);
  EXPECT_NEAR(static_cast<int>(dst.At(1, 1) >> 16 & 0xFF), 0xFF, 1) << "an opaque one replaces it";
  EXPECT_LE(dst.At(1, 1) & 0xFF, 1u);
}

TEST(TexMipsTest, TheLowerLevelsAreRebuiltFromTwoByTwoAverages)
{
  TEXTURE t(4, 2, 3, 0);
  const uint32_t top[2][4] = {{0xFF000000u, 0xFF0000FFu, 0xFF101010u, 0xFF101010u},
                              {0xFF000000u, 0xFF0000FFu, 0xFF303030u, 0xFF303030u}};
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 4; ++x) Texture_WriteTexelRaw(&t.t, top[y][x], x, y, 0, 0, 0);
  Texture_BuildMips(&t.t);
  EXPECT_EQ(t.At(0, 0, 1), 0xFF000080u) << "(0 + 255 + 0 + 255) / 4, rounded";
  EXPECT_EQ(t.At(1, 0, 1), 0xFF202020u);
  // The one-row level below repeats its edge: the average of the two above.
  EXPECT_EQ(t.At(0, 0, 2), 0xFF101050u);
}

// A texture of any format over zeroed memory of its own, 16-byte aligned.
struct FORMAT_TEXTURE {
  FORMAT_TEXTURE(uint32_t format, uint32_t w, uint32_t h, uint32_t levels)
  {
    uint32_t size = 0;
    Texture_GetSize(format, w, h, 1, 1, levels, &size, nullptr, 0, nullptr);
    memory.assign(size + 16, 0);
    uint8_t* p = memory.data() + (16 - reinterpret_cast<uintptr_t>(memory.data()) % 16) % 16;
    Texture_Create(&t, format, w, h, 1, 1, levels, p, 0, 0, nullptr, 0);
  }
  ~FORMAT_TEXTURE() { Texture_Release(&t); }
  FORMAT_TEXTURE(const FORMAT_TEXTURE&) = delete;
  FORMAT_TEXTURE& operator=(const FORMAT_TEXTURE&) = delete;
  std::vector<uint8_t> memory;
  TEXTURE_RECORD t{};
};

// The stored texel as a colour through the layouts the generic conversion builds.
uint32_t ColourThroughLayouts(const TEXTURE_RECORD* t, uint32_t raw)
{
  PIXEL_LAYOUT own, argb;
  uint32_t out = 0;
  Convert_Run(&t->element, ElementFormat_GetLayout(&t->element, &own), &ELEMENT_FORMAT_ARGB32,
              ElementFormat_GetLayout(&ELEMENT_FORMAT_ARGB32, &argb), 1, &raw, 0, 32, &out, 0, 32);
  return out;
}

uint32_t StoredThroughLayouts(const TEXTURE_RECORD* t, uint32_t colour)
{
  PIXEL_LAYOUT own, argb;
  uint32_t out = 0;
  Convert_Run(&ELEMENT_FORMAT_ARGB32, ElementFormat_GetLayout(&ELEMENT_FORMAT_ARGB32, &argb), &t->element,
              ElementFormat_GetLayout(&t->element, &own), 1, &colour, 0, 32, &out, 0, Texture_GetFormatBits(t));
  return out;
}

uint32_t RoundedAverage(const uint32_t c[4])
{
  uint32_t out = 0;
  for (uint32_t shift = 0; shift < 32; shift += 8) {
    uint32_t sum = 2;
    for (int i = 0; i < 4; ++i) sum += (c[i] >> shift) & 0xFF;
    out |= (sum / 4) << shift;
  }
  return out;
}

// Every format's rebuilt levels equal the texel-by-texel rule: read four colours, average each
// channel, store the colour back. The stored 32-bit formats take a shortcut over the words; the
// sRGB-flagged and 16-bit ones keep the conversion and stand beside them as the control.
TEST(TexMipsTest, TheRebuiltLevelsMatchTheTexelRuleInEveryFormat)
{
  struct CASE {
    uint32_t format;
    bool srgb;
  } const cases[] = {{TEXFMT_A8R8G8B8, false}, {TEXFMT_X8R8G8B8, false}, {TEXFMT_A8B8G8R8, false},
                     {TEXFMT_X8B8G8R8, false}, {TEXFMT_A8R8G8B8, true},  {TEXFMT_R5G6B5, false},
                     {TEXFMT_A4R4G4B4, false}};
  for (const CASE& c : cases) {
    // Odd sizes, so every level repeats an edge; levels down to one texel.
    FORMAT_TEXTURE built(c.format, 13, 7, 4), expected(c.format, 13, 7, 4);
    for (TEXTURE_RECORD* t : {&built.t, &expected.t})
      if (c.srgb) t->element.flags |= ELEMENT_FLAG_SRGB;
    uint32_t seed = 0x2545F491u;
    for (uint32_t y = 0; y < 7; ++y)
      for (uint32_t x = 0; x < 13; ++x) {
        seed = seed * 1664525u + 1013904223u;  // padding bytes of the X formats too
        Texture_WriteTexelRaw(&built.t, seed, x, y, 0, 0, 0);
        Texture_WriteTexelRaw(&expected.t, seed, x, y, 0, 0, 0);
      }
    Texture_BuildMips(&built.t);
    const TEXTURE_RECORD* e = &expected.t;
    for (uint32_t level = 1; level < 4; ++level) {
      const uint32_t pw = Texture_GetLevelWidth(e, level - 1), ph = Texture_GetLevelHeight(e, level - 1);
      for (uint32_t y = 0; y < Texture_GetLevelHeight(e, level); ++y)
        for (uint32_t x = 0; x < Texture_GetLevelWidth(e, level); ++x) {
          const uint32_t xs[2] = {std::min(2 * x, pw - 1), std::min(2 * x + 1, pw - 1)};
          const uint32_t ys[2] = {std::min(2 * y, ph - 1), std::min(2 * y + 1, ph - 1)};
          uint32_t four[4];
          for (int i = 0; i < 4; ++i)
            four[i] = ColourThroughLayouts(e, Texture_ReadTexelRaw(e, xs[i & 1], ys[i >> 1], 0, 0, level - 1));
          Texture_WriteTexelRaw(&expected.t, StoredThroughLayouts(e, RoundedAverage(four)), x, y, 0, 0, level);
        }
      for (uint32_t y = 0; y < Texture_GetLevelHeight(e, level); ++y)
        for (uint32_t x = 0; x < Texture_GetLevelWidth(e, level); ++x)
          ASSERT_EQ(Texture_ReadTexelRaw(&built.t, x, y, 0, 0, level), Texture_ReadTexelRaw(e, x, y, 0, 0, level))
              << "format " << c.format << (c.srgb ? " (sRGB)" : "") << ", level " << level << " at " << x << ", " << y;
    }
  }
}

}  // namespace
