/*
 * Decodes small hand-built compressed blocks and compares the texels with values worked out by
 * hand, then checks the size and address arithmetic of texture levels. ColourBlock packs a block,
 * the decoder under test fills a byte buffer, and At reads a texel back as a 0xAARRGGBB word. The
 * rectangle and texel readers run on a shared four-block texture in which the colour tells which
 * block was read. Records are filled in directly over caller memory, so nothing here needs a
 * device or a release.
 */
#include "gfx/texdecode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/texture.h"

namespace {

// A bare record over caller memory, as the geometry and readers see it.
void Record(TEXTURE_RECORD& t, uint32_t format, uint32_t w, uint32_t h, uint32_t levels, uint8_t* pixels,
            uint32_t kind = TEXTURE_KIND_2D)
{
  // The format code goes in twice because a record carries it both directly and in its element
  // description; the two must agree.
  t.format = format;
  t.element.code = format;
  t.width = static_cast<uint16_t>(w);
  t.height = static_cast<uint16_t>(h);
  t.depth = 1;
  t.flags = kind | levels << TEXFLAG_LEVELS_SHIFT;
  t.pixels = pixels;
}

// Packs two 565 endpoints, then sixteen 2-bit indices with texel (0, 0) in the lowest bits. The
// copies use host byte order, so the tests assume a little-endian machine.
void ColourBlock(uint8_t* b, uint16_t c0, uint16_t c1, uint32_t indices)
{
  std::memcpy(b, &c0, 2);
  std::memcpy(b + 2, &c1, 2);
  std::memcpy(b + 4, &indices, 4);
}

uint32_t At(const uint8_t* pixels, uint32_t pitch, uint32_t r, uint32_t c)
{
  uint32_t v;
  std::memcpy(&v, pixels + r * pitch + c * 4, 4);
  return v;
}

TEST(Dxt, FourColourModeThirds)
{
  uint8_t block[8], out[64];
  // 0xFFFF is greater than 0x0000, which selects the four-colour mode. Index 2 is two thirds of
  // the first endpoint: 255 * 2 / 3 = 170 = 0xAA.
  ColourBlock(block, 0xFFFF, 0x0000, 0xAAAAAAAA);  // every index 2
  Dxt_DecodeColorBlock(block, out, 16);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(At(out, 16, i / 4, i % 4), 0xFFAAAAAAu);
  ColourBlock(block, 0xFFFF, 0x0000, 0xFFFFFFFF);  // index 3: one third of the way
  Dxt_DecodeColorBlock(block, out, 16);
  EXPECT_EQ(At(out, 16, 0, 0), 0xFF555555u);
}

TEST(Dxt, EqualEndpointsUseThreeColourMode)
{
  uint8_t block[8], out[64];
  // Index 2 in row 0, index 3 in row 1.
  ColourBlock(block, 0xF800, 0xF800, 0x0000FFAA);
  // The lowest index byte, 0xAA, is row 0 and 0xFF is row 1. Rows 2 and 3 have index 0, the first
  // endpoint itself.
  Dxt_DecodeColorBlock(block, out, 16);
  EXPECT_EQ(At(out, 16, 0, 0), 0xFFFF0000u) << "the midpoint of equal colours is the colour";
  EXPECT_EQ(At(out, 16, 1, 0), 0x00000000u) << "index 3 is transparent black";
  EXPECT_EQ(At(out, 16, 2, 0), 0xFFFF0000u);
}

TEST(Dxt, EndpointExpansionIsRoundedNotReplicated)
{
  // Red 3 * 255 / 31 = 24.7 rounds to 25 and green 11 * 255 / 63 = 44.5 to 45. Repeating the high
  // bits would give 24 and 44, so these inputs tell the two methods apart.
  EXPECT_EQ(Dxt_ExpandColor565(3u << 11 | 11u << 5 | 31), 0xFF192DFFu);  // 25, 45, 255
  EXPECT_EQ(Dxt_ExpandColor565(0), 0xFF000000u);
}

TEST(Dxt, InterpolatedAlphaTables)
{
  // The order of the endpoints picks the table. With a0 > a1 six values lie between them;
  // otherwise only four do, and indices 6 and 7 are fixed at 0 and 255. Equal endpoints take the
  // second form.
  struct Case {
    uint8_t a0, a1;
    uint8_t values[8];
  } cases[] = {
      {255, 0, {255, 0, 218, 182, 146, 109, 73, 36}},
      {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
      {100, 100, {100, 100, 100, 100, 100, 100, 0, 255}},
  };
  for (const Case& c : cases) {
    for (uint32_t index = 0; index < 8; ++index) {
      // Every texel takes the same index.
      uint8_t block[8] = {c.a0, c.a1};
      uint32_t bits = 0;
      // Eight 3-bit indices fill 24 bits, the three bytes for two rows of texels. Index 1 gives
      // 0x249249, stored as 49 92 24.
      for (uint32_t k = 0; k < 8; ++k) bits |= index << (3 * k);
      for (int g = 0; g < 2; ++g)
        for (int b = 0; b < 3; ++b) block[2 + g * 3 + b] = static_cast<uint8_t>(bits >> (8 * b));
      uint8_t out[64] = {};
      // Starting at out + 3 aims at the alpha byte of the first texel. The pitch comes before the
      // block here, the reverse of the explicit alpha decoder.
      Dxt_DecodeInterpolatedAlpha(out + 3, 16, block);
      for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(out[(k / 4) * 16 + (k % 4) * 4 + 3], c.values[index]);
    }
  }
}

TEST(Dxt, ExplicitAlphaRepeatsTheNibble)
{
  // The low nibble of a byte is the earlier texel, and a nibble n widens to n * 17: 0x8 becomes
  // 136.
  uint8_t block[8] = {0x8F, 0, 0, 0, 0, 0, 0, 0x10};
  uint8_t out[64] = {};
  Dxt_DecodeExplicitAlpha(out + 3, block, 16);
  EXPECT_EQ(out[3], 255);           // texel (0, 0): 0xF
  EXPECT_EQ(out[4 + 3], 136);       // texel (0, 1): 0x8
  EXPECT_EQ(out[3 * 16 + 12 + 3], 17);  // texel (3, 3): 0x1
}

TEST(Dxt, FormatVariants)
{
  uint8_t block[16];
  // Uneven but repeatable bytes, so a channel that should be constant cannot pass just because the
  // input was.
  for (int i = 0; i < 16; ++i) block[i] = static_cast<uint8_t>(0x37 * i + 5);
  struct Case {
    uint32_t format;
    uint32_t mask;    // bits that must hold `fixed`
    uint32_t fixed;
  } cases[] = {
      {TEXFMT_DXN, 0xFF0000FF, 0xFF000000},
      {TEXFMT_CTX1, 0xFF0000FF, 0xFF000000},
      {TEXFMT_DX3A, 0x00FFFFFF, 0x00FFFFFF},
      {TEXFMT_DX5A, 0x00FFFFFF, 0x00FFFFFF},
      {TEXFMT_DX3L, 0xFF000000, 0xFF000000},
      {TEXFMT_DX5L, 0xFF000000, 0xFF000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Texture_FormatName(c.format));
    uint8_t out[64];
    Dxt_DecodeBlocks(c.format, 16, block, out, 1);
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t v = At(out, 16, i / 4, i % 4);
      EXPECT_EQ(v & c.mask, c.fixed);
      // Luminance formats must come out grey, with blue, green and red equal.
      if (c.format == TEXFMT_DX3L || c.format == TEXFMT_DX5L) {
        EXPECT_EQ(v & 0xFF, (v >> 8) & 0xFF);
        EXPECT_EQ(v & 0xFF, (v >> 16) & 0xFF);
      }
    }
  }
  // CTX1: the second byte of an endpoint is X (red), the first Y (green); index 0 everywhere.
  uint8_t ctx[8] = {0x10, 0x20, 0x30, 0x40, 0, 0, 0, 0};
  uint8_t out[64];
  Dxt_DecodeCtx1Block(ctx, out, 16);
  EXPECT_EQ(At(out, 16, 3, 3), 0xFF201000u);
  // DXT3 keeps the colours as stored and takes alpha from the first half.
  uint8_t dxt3[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  ColourBlock(dxt3 + 8, 0xF800, 0x0000, 0);
  Dxt_DecodeBlocks(TEXFMT_DXT3, 16, dxt3, out, 1);
  EXPECT_EQ(At(out, 16, 2, 2), 0xFFFF0000u);
  // The return value is the source just past the blocks consumed, so a count of zero gives the
  // pointer back unchanged.
  EXPECT_EQ(Dxt_DecodeBlocks(TEXFMT_DXT3, 16, dxt3, out, 0), dxt3);
  uint8_t two[2 * 64];  // two blocks side by side: a 32-byte row pitch
  EXPECT_EQ(Dxt_DecodeBlocks(TEXFMT_DXT1, 32, dxt3, two, 2), dxt3 + 16);
  EXPECT_EQ(Dxt_GetBlockBytes(TEXFMT_DX5L), 16u);
  EXPECT_EQ(Dxt_GetBlockBytes(TEXFMT_DX5A), 8u);
}

TEST(Dxt, DecodeToFloats)
{
  uint8_t block[8];
  ColourBlock(block, 0xF800, 0xF800, 0);
  float out[2 * 16 * 4];
  // The pitch is in bytes: 128 bytes are 32 floats, room for two blocks of four RGBA texels,
  // though only one is decoded. Floats run red first.
  Dxt_DecodeBlocksToFloat(1, TEXFMT_DXT1, block, out, 2 * 64);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(out[3], 1.0f);
  EXPECT_EQ(out[32 + 0], 1.0f) << "row 1 starts one destination pitch on";
}

// An 8 x 8 DXT1 texture whose block (bx, by) holds the solid colour 0x0841 * (1 + bx + 2 by).
struct SolidBlocks : ::testing::Test {
  uint8_t data[4 * 8];
  TEXTURE_RECORD t{};
  void SetUp() override
  {
    // 0x0841 is 1 in red, 2 in green and 1 in blue, so multiples up to 4 never carry between
    // fields and each block has its own colour.
    for (uint32_t b = 0; b < 4; ++b) ColourBlock(data + b * 8, static_cast<uint16_t>(0x0841 * (b + 1)), 0, 0);
    Record(t, TEXFMT_DXT1, 8, 8, 1, data);
  }
  uint32_t Expected(uint32_t x, uint32_t y) const { return Dxt_ExpandColor565(0x0841 * (1 + (x >> 2) + 2 * (y >> 2))); }
};

TEST_F(SolidBlocks, TexelReadsTheBlockThatHoldsIt)
{
  // (5, 6) is in block column 1, block row 1.
  EXPECT_EQ(Texture_ReadCompressedTexel(&t, 0, 0, 5, 6, 0), Expected(5, 6));
  EXPECT_EQ(Texture_ReadCompressedTexel(&t, 0, 0, 0, 0, 0), Expected(0, 0));
  // Texel (1, 2) of a block with distinct indices.
  uint8_t one[8];
  // Eight index bits per row and two per column put index 1, black, at x = 1, y = 2. The mirrored
  // texel (2, 1) stays white, which exposes swapped coordinates.
  ColourBlock(one, 0xFFFF, 0x0000, 1u << (8 * 2 + 2 * 1));
  TEXTURE_RECORD r{};
  Record(r, TEXFMT_DXT1, 4, 4, 1, one);
  EXPECT_EQ(Texture_ReadCompressedTexel(&r, 0, 0, 1, 2, 0), 0xFF000000u);
  EXPECT_EQ(Texture_ReadCompressedTexel(&r, 0, 0, 2, 1, 0), 0xFFFFFFFFu);
}

TEST_F(SolidBlocks, RectanglesAcrossPartialBlocks)
{
  // The first case touches all four blocks but takes a single texel from block (0, 0); the fourth
  // is exactly one whole block.
  struct Case {
    uint32_t x, y, w, h;
  } cases[] = {{3, 3, 5, 5}, {0, 0, 8, 8}, {1, 0, 7, 8}, {4, 4, 4, 4}, {2, 5, 1, 1}};
  for (const Case& c : cases) {
    // The extra word at the end is a guard that must keep its value.
    std::vector<uint32_t> out(c.w * c.h + 1, 0x12345678);
    ASSERT_EQ(Texture_ReadCompressedRect(&t, 0, 0, c.x, c.y, 0, c.w, c.h, 1, out.data(), c.w * 4, 0, 0, nullptr), 1);
    for (uint32_t r = 0; r < c.h; ++r)
      for (uint32_t k = 0; k < c.w; ++k) EXPECT_EQ(out[r * c.w + k], Expected(c.x + k, c.y + r));
    EXPECT_EQ(out.back(), 0x12345678u) << "wrote past the rectangle";
    std::vector<float> f(c.w * c.h * 4);
    ASSERT_EQ(Texture_ReadCompressedRectFloat(&t, 0, 0, c.x, c.y, 0, c.w, c.h, 1, f.data(), c.w * 16, 0, 0, nullptr), 1);
    EXPECT_FLOAT_EQ(f[0], ((Expected(c.x, c.y) >> 16) & 0xFF) * 0.003921569f);
  }
}

TEST(TextureLevels, BlockGeometry)
{
  TEXTURE_RECORD t{};
  Record(t, TEXFMT_DXT1, 256, 256, 9, nullptr);
  EXPECT_EQ(Texture_GetLevelBlocksWide(&t, 0), 64u);
  EXPECT_EQ(Texture_GetLevelPitch(&t, 0), 512u);
  EXPECT_EQ(Texture_GetLevelSize(&t, 0), 32768u);
  // Level 7 is 2 x 2 and level 8 is 1 x 1, yet each still occupies a whole 8-byte block.
  EXPECT_EQ(Texture_GetLevelSize(&t, 7), 8u);
  EXPECT_EQ(Texture_GetLevelSize(&t, 8), 8u);
  EXPECT_EQ(Texture_GetLevelBytes(&t, 8), 8u);
  TEXTURE_RECORD y{};
  Record(y, TEXFMT_YUY2, 3, 1, 1, nullptr);
  // YUY2 stores texels in pairs, so a width of 3 rounds up to two 4-byte blocks.
  EXPECT_EQ(Texture_GetLevelBlocksWide(&y, 0), 2u);
  EXPECT_EQ(Texture_GetLevelPitch(&y, 0), 8u);
  TEXTURE_RECORD c{};
  Record(c, TEXFMT_A8R8G8B8, 4, 4, 3, nullptr, TEXTURE_KIND_CUBE);
  EXPECT_EQ(Texture_GetDataSize(&c), 6u * (64 + 16 + 4));
  EXPECT_EQ(Texture_GetFaceLevelOffset(&c, 2, 1), 2u * 84 + 64);
  EXPECT_EQ(Texture_GetLevelSize(&c, 2), 4u) << "a cube's last level is one face's, not the rest of the data";
  TEXTURE_RECORD rt{};
  Record(rt, TEXFMT_A8R8G8B8, 4, 4, 1, nullptr, TEXTURE_KIND_RENDER_SURFACE);
  EXPECT_EQ(Texture_GetDataSize(&rt), 0u);
  EXPECT_EQ(Texture_GetWidthLevels(1), 1u);
  EXPECT_EQ(Texture_GetWidthLevels(4), 3u);
  // A width that is not a power of two counts as the next one up: 5 is treated as 8, giving 4
  // levels.
  EXPECT_EQ(Texture_GetWidthLevels(5), 4u);
  uint8_t mem[64 * 4];
  TEXTURE_RECORD p{};
  Record(p, TEXFMT_R3G3B2, 16, 4, 1, mem);
  uint32_t bit, pitch, slice;
  // One byte per texel: 2 rows * 16 + 3 = 35. Only the address is computed, so the memory can stay
  // uninitialised.
  EXPECT_EQ(Texture_GetTexelAddress(&p, 0, 0, 3, 2, 0, &bit, &pitch, &slice), mem + 35);
  EXPECT_EQ(pitch, 16u);
  EXPECT_EQ(slice, 64u);
  EXPECT_EQ(bit, 0u);
}

}  // namespace
