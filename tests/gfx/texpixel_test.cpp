/*
 * Checks how texels are read, written, filled, copied, blitted and sampled on the CPU, without a
 * device object. Tests build small textures, mostly through Tex, plant bytes in the pixel memory
 * or write texels, and compare returned colours or raw memory with values worked out beforehand.
 * Looking at raw memory on one side keeps matching mistakes in a read and a write from cancelling
 * out. Colours travel as 0xAARRGGBB words or as four floats in red, green, blue, alpha order.
 */
#include "gfx/texpixel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/texdecode.h"
#include "gfx/texture.h"

namespace {

// A texture record with its own zeroed pixel memory.
struct Tex {
  TEXTURE_RECORD t{};
  std::vector<uint8_t> memory;
  uint32_t palette[256] = {};
  // Asks Texture_GetSize for the byte count before creating the record over that memory. For
  // TEXFMT_INDEX8 the palette is the member array itself, so a test can fill entries after
  // construction and later reads see them.
  Tex(uint32_t format, uint32_t w, uint32_t h, uint32_t levels = 1, uint32_t faces = 1, uint32_t depth = 1)
  {
    uint32_t size = 0;
    Texture_GetSize(format, w, h, depth, faces, levels, &size, nullptr, 0, nullptr);
    memory.assign(size + 16, 0);
    uint8_t* p = memory.data();
    // An address ending in 8 moves up by 8, and an aligned one gives (16 - 0) % 16 = 0 and stays.
    // The 16 extra bytes allocated above leave room for the shift.
    p += (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
    Texture_Create(&t, format, w, h, depth, faces, levels, p, 0, 0, nullptr, 0);
    if (format == TEXFMT_INDEX8) t.palette = palette;
  }
  // Runs before the members are destroyed, so the record is released while its pixel memory and
  // palette still exist.
  ~Tex() { Texture_Release(&t); }
  uint8_t* Pixels() { return t.pixels; }
  uint32_t Word(uint32_t i) const
  {
    uint32_t v;
    std::memcpy(&v, t.pixels + i * 4, 4);
    return v;
  }
};

TEST(TexturePixels, CompressedTexelsReadDecodedAndAreNotWritten)
{
  Tex d(TEXFMT_DXT1, 8, 8);
  const uint16_t red = 0xF800;
  // An 8-byte DXT1 block is two 16-bit end colours followed by 2-bit indices. With the first
  // colour set and the rest zero, every index picks the first colour, so all 16 texels are opaque
  // red.
  for (int b = 0; b < 4; ++b) std::memcpy(d.Pixels() + b * 8, &red, 2);
  // Texel (5, 6) lies in block column 1, row 1, the last of the four blocks, so block addressing
  // is exercised along with decoding.
  EXPECT_EQ(Texture_ReadTexel(&d.t, 5, 6, 0, 0, 0, 0), 0xFFFF0000u);
  const std::vector<uint8_t> before(d.Pixels(), d.Pixels() + 32);
  Texture_WriteTexel(&d.t, 0xFF00FF00, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(std::vector<uint8_t>(d.Pixels(), d.Pixels() + 32), before);
  EXPECT_EQ(d.t.slot.transfer.load(), DEVOBJ_XFER_NONE) << "no upload asked for an unchanged texture";
  float f[4];
  Texture_ReadTexelFloat(&d.t, f, 0, 0, 0, 0, 0);
  EXPECT_EQ(f[0], 1.0f);
  EXPECT_EQ(f[3], 1.0f);
}

TEST(TexturePixels, Index8WritesTheNearestEntryAndReadsItsColour)
{
  Tex p(TEXFMT_INDEX8, 4, 4);
  p.palette[0] = 0xFF000000;
  p.palette[1] = 0xFF808080;
  p.palette[2] = 0xFF808080;  // equally near: the first wins
  p.palette[3] = 0xFFFFFFFF;
  for (uint32_t i = 4; i < 256; ++i) p.palette[i] = 0x00123456;
  // 0x7F is one step from 0x80 in each colour channel, so entries 1 and 2 tie and the lower index
  // must be stored. The texel sits at byte 1 * 4 + 2 = 6.
  Texture_WriteTexel(&p.t, 0xFF7F7F7F, 2, 1, 0, 0, 0, 0);
  EXPECT_EQ(p.Pixels()[1 * 4 + 2], 1);
  EXPECT_EQ(Texture_ReadTexel(&p.t, 2, 1, 0, 0, 0, 0), 0xFF808080u);
  EXPECT_EQ(p.t.slot.transfer.load(), DEVOBJ_XFER_UPLOAD) << "a written texel asks for an upload";
  // 0xF0 is 15 below 0xFF but 112 above 0x80, so the fill stores index 3 in all 16 bytes.
  Texture_FillArgb(&p.t, 0xFFF0F0F0, 0);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(p.Pixels()[i], 3);
}

// The flag of a single-texel read says how the colour comes back; a texture of the other encoding
// is converted on the fast formats too, not handed over in its own encoding.
TEST(TexturePixels, TexelColoursComeBackInTheEncodingTheFlagAsksFor)
{
  // A stored 0x80 is 128 / 255 = 0.502. Decoded from sRGB that is about 0.216, or 0x37; encoded to
  // sRGB it is about 0.735, or 0xBC.
  struct Case {
    const char* what;
    bool srgbTexture;
    int32_t srgbColour;
    uint32_t grey;  // of a stored 0x80
  } cases[] = {
      {"linear as linear", false, 0, 0x80},
      {"sRGB as sRGB", true, 1, 0x80},
      {"sRGB read as linear", true, 0, 0x37},
      {"linear read as sRGB", false, 1, 0xBC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tex x(TEXFMT_A8R8G8B8, 1, 1);
    if (c.srgbTexture) x.t.element.flags |= ELEMENT_FLAG_SRGB;
    const uint32_t stored = 0xFF808080u;
    std::memcpy(x.Pixels(), &stored, 4);
    const uint32_t got = Texture_ReadTexel(&x.t, 0, 0, 0, 0, 0, c.srgbColour);
    EXPECT_NEAR(static_cast<int>(got & 0xFF), static_cast<int>(c.grey), 1);
    EXPECT_EQ(got >> 24, 0xFFu) << "alpha is linear in both";
    // Writing with the same flag applies the opposite conversion, so the stored byte returns to
    // 0x80. Both directions round to 8 bits, hence the tolerance of one step.
    Texture_WriteTexel(&x.t, got, 0, 0, 0, 0, 0, c.srgbColour);
    EXPECT_NEAR(static_cast<int>(x.Word(0) & 0xFF), 0x80, 1) << "written back in the texture's encoding";
  }
}

// Three-byte texels are read and written as three bytes: the next texel, and whatever lies past
// the last one, are left alone.
TEST(TexturePixels, RawTexelsOfThreeBytesTouchNoNeighbour)
{
  // Two texels fill six bytes; the two 0x77 bytes behind them expose a four-byte access to the
  // last texel.
  alignas(16) uint8_t memory[6 + 2] = {1, 2, 3, 4, 5, 6, 0x77, 0x77};
  TEXTURE_RECORD t;
  Texture_Create(&t, TEXFMT_R8G8B8, 2, 1, 1, 1, 1, memory, 0, 0, nullptr, 0);
  EXPECT_EQ(Texture_ReadTexelRaw(&t, 1, 0, 0, 0, 0), 0x060504u) << "nothing of the byte past the level";
  // The low byte goes first, so 0xFFABCDEF is stored as EF CD AB and its top byte is dropped.
  // Writing texel 0 before texel 1 alone would hide a spill, so the final comparison covers all
  // eight bytes.
  Texture_WriteTexelRaw(&t, 0xFFABCDEFu, 0, 0, 0, 0, 0);
  Texture_WriteTexelRaw(&t, 0xFF123456u, 1, 0, 0, 0, 0);
  const uint8_t expected[8] = {0xEF, 0xCD, 0xAB, 0x56, 0x34, 0x12, 0x77, 0x77};
  EXPECT_EQ(std::memcmp(memory, expected, 8), 0);
  Texture_Release(&t);
}

TEST(TexturePixels, RectanglesRoundTripThroughEveryPath)
{
  struct Case {
    uint32_t format;
    uint32_t w, h;
  } cases[] = {
      {TEXFMT_A8R8G8B8, 7, 5}, {TEXFMT_X8R8G8B8, 7, 5}, {TEXFMT_R5G6B5, 9, 6}, {TEXFMT_A4R4G4B4, 3, 17},
      {TEXFMT_A1R5G5B5, 5, 5}, {TEXFMT_L8, 33, 3},      {TEXFMT_R8G8B8, 5, 7}, {TEXFMT_A16B16G16R16, 40, 9},
      {TEXFMT_A8B8G8R8, 4, 4}, {TEXFMT_YUY2, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Texture_FormatName(c.format));
    Tex t(c.format, c.w, c.h);
    // Colours every format holds exactly: each channel 0 or 255, opaque.
    std::vector<uint32_t> in(c.w * c.h), out(c.w * c.h, 0);
    for (uint32_t i = 0; i < in.size(); ++i) in[i] = 0xFF000000u | ((i * 0x9E3779B9u) & 0x00FF00FF) * 0xFF / 0xFF;
    // One bit decides each channel, because 0 and full scale survive conversion to 4, 5, 6, 8 or
    // 16 bits without loss.
    for (uint32_t& v : in) v = 0xFF000000u | ((v & 0x10000) ? 0xFF0000 : 0) | ((v & 0x100) ? 0xFF00 : 0) | ((v & 1) ? 0xFF : 0);
    // A luminance texel holds one value for all three channels, so the input must be black or
    // white to come back equal.
    if (c.format == TEXFMT_L8)
      for (uint32_t& v : in) v = (v & 0xFF0000) ? 0xFFFFFFFF : 0xFF000000;
    if (c.format == TEXFMT_YUY2) continue;  // colour meaning is not round-trip; covered below
    // The 40 x 9 case has 1440 bytes of ARGB output, more than this buffer, so its transfer has to
    // be split. The result must not depend on where the splits fall.
    uint8_t scratch[600];  // small: many chunks
    ASSERT_EQ(Texture_WriteRect(&t.t, 0, 0, 0, 0, 0, c.w, c.h, 1, in.data(), c.w * 4, 0, 0, sizeof(scratch), scratch), 1);
    ASSERT_EQ(Texture_ReadRect(&t.t, 0, 0, 0, 0, 0, c.w, c.h, 1, out.data(), c.w * 4, 0, 0, sizeof(scratch), scratch), 1);
    EXPECT_EQ(out, in);
    // A sub-rectangle agrees with single texels.
    std::vector<uint32_t> sub(4, 0);
    // The 2 x 2 rectangle starts at (1, 1), so its fourth entry is texel (2, 2). It fits every
    // case that gets this far, the smallest sides being 3.
    Texture_ReadRect(&t.t, 0, 0, 1, 1, 0, 2, 2, 1, sub.data(), 8, 0, 0, 0, nullptr);
    EXPECT_EQ(sub[3], Texture_ReadTexel(&t.t, 2, 2, 0, 0, 0, 0));
    std::vector<float> f(c.w * c.h * 4);
    ASSERT_EQ(Texture_ReadRectFloat(&t.t, 0, 0, 0, 0, 0, c.w, c.h, 1, f.data(), c.w * 16, 0, 0, 2048, nullptr), 1);
    EXPECT_EQ(f[4 * 1 + 0], ((in[1] >> 16) & 0xFF) / 255.0f);
  }
}

TEST(TexturePixels, PackedYuvRectanglesKeepTheOtherPixelOfAPair)
{
  Tex t(TEXFMT_UYVY, 4, 1);
  std::memcpy(t.Pixels(), "\x11\x22\x33\x44\x55\x66\x77\x88", 8);
  // Pixel 1 (odd x): its luminance is byte 2; the shared chroma bytes 1 and 3.
  const float f[4] = {1.0f, 0.5f, 0.5f, 1.0f};
  // Two neighbouring pixels share four bytes, so writing one of them has to merge with what is
  // stored. Bytes 4 to 7 belong to the next pair and must not change.
  Texture_WriteRectFloat(&t.t, 0, 0, 1, 0, 0, 1, 1, 1, f, 16, 0, 0, 0, nullptr);
  EXPECT_EQ(t.Pixels()[0], 0x11) << "pixel 0 of the pair is kept";
  EXPECT_EQ(t.Pixels()[2], 0xFF);
  EXPECT_EQ(std::memcmp(t.Pixels() + 4, "\x55\x66\x77\x88", 4), 0);
  float back[4];
  Texture_ReadTexelFloat(&t.t, back, 1, 0, 0, 0, 0);
  EXPECT_EQ(back[0], 1.0f);
}

TEST(TexturePixels, FillsRepeatTheFirstBlockEverywhere)
{
  Tex cube(TEXFMT_A8R8G8B8, 4, 4, 3, 6);
  Texture_FillArgb(&cube.t, 0x80402010, 0);
  const uint32_t words = Texture_GetDataSize(&cube.t) / 4;
  // Each face has levels of 4 x 4, 2 x 2 and 1 x 1, which is 21 words, and six faces make 126.
  EXPECT_EQ(words, 6u * (16 + 4 + 1));
  for (uint32_t i = 0; i < words; ++i) ASSERT_EQ(cube.Word(i), 0x80402010u);
  // Three-byte texels repeat their own bytes.
  Tex rgb(TEXFMT_R8G8B8, 5, 3);
  Texture_FillArgb(&rgb.t, 0xFF102030, 0);
  for (uint32_t y = 0; y < 3; ++y)
    for (uint32_t x = 0; x < 5; ++x) EXPECT_EQ(Texture_ReadTexel(&rgb.t, x, y, 0, 0, 0, 0), 0xFF102030u);
  Tex d(TEXFMT_DXT1, 8, 8, 2);
  const uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::memcpy(d.Pixels(), block, 8);
  // The colour is not encoded into blocks: the first block is repeated over the four blocks of
  // level 0 and the single block of level 1, whatever colour is passed.
  Texture_FillArgb(&d.t, 0xFFFFFFFF, 0);
  for (uint32_t b = 0; b < Texture_GetDataSize(&d.t) / 8; ++b) EXPECT_EQ(std::memcmp(d.Pixels() + b * 8, block, 8), 0);
  Tex small(TEXFMT_A4L4, 4, 4);
  Texture_FillRaw(&small.t, 0x3C);
  EXPECT_EQ(small.Pixels()[15], 0x3C);
}

TEST(TexturePixels, CopyLevelDataNeedsEqualLevelSizes)
{
  Tex big(TEXFMT_A8R8G8B8, 64, 64, 2), small(TEXFMT_A8R8G8B8, 32, 32, 1), same(TEXFMT_A8R8G8B8, 64, 64, 1);
  Texture_WriteTexel(&big.t, 0xFF112233, 31, 31, 0, 0, 1, 0);
  // Level 1 of the 64 x 64 texture is 32 x 32, the same size as level 0 of the destination. The 64
  // x 64 destination below does not match and gets 0.
  EXPECT_EQ(Texture_CopyLevelData(&small.t, 0, 0, &big.t, 0, 1), 1);
  EXPECT_EQ(Texture_ReadTexel(&small.t, 31, 31, 0, 0, 0, 0), 0xFF112233u);
  EXPECT_EQ(Texture_CopyLevelData(&same.t, 0, 0, &big.t, 0, 1), 0);
  Tex raw(TEXFMT_A8R8G8B8, 64, 64, 1);
  // The marked texel (31, 31) is at offset (1, 1) in the source rectangle starting at (30, 30), so
  // it lands at (1 + 1, 2 + 1) = (2, 3).
  EXPECT_EQ(Texture_CopyRectRaw(&raw.t, 0, 0, 1, 2, 0, &small.t, 0, 0, 30, 30, 0, 2, 2, 1, 0, nullptr), 1);
  EXPECT_EQ(Texture_ReadTexel(&raw.t, 2, 3, 0, 0, 0, 0), 0xFF112233u);
}

TEST(TextureBlits, CopiesBetweenArgbAndXrgbKeepTheWords)
{
  Tex a(TEXFMT_A8R8G8B8, 4, 4), x(TEXFMT_X8R8G8B8, 4, 4);
  // The top byte is 0x12 rather than 0xFF, so a copy that rewrote the unused byte of the XRGB
  // texture would be noticed.
  for (uint32_t i = 0; i < 16; ++i) std::memcpy(a.Pixels() + i * 4, &(const uint32_t&)(0x12345600u + i), 4);
  ASSERT_EQ(Texture_Blit(&x.t, 0, 0, 0, 0, 0, &a.t, 0, 0, 0, 0, 0, 4, 4, 1, BLIT_COPY, 0, 0, 0, nullptr), 1);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(x.Word(i), 0x12345600u + i);
}

TEST(TextureBlits, CompressedCopiesMoveWholeBlocks)
{
  Tex src(TEXFMT_DXT5, 16, 16), dst(TEXFMT_DXT5, 16, 16);
  // Each 16-byte DXT5 block is filled with its own index, four blocks to a row, so one byte
  // identifies the block it came from.
  for (uint32_t i = 0; i < Texture_GetDataSize(&src.t); ++i) src.Pixels()[i] = static_cast<uint8_t>(i / 16);
  ASSERT_EQ(Texture_Blit(&dst.t, 0, 0, 0, 0, 0, &src.t, 0, 0, 8, 4, 0, 8, 4, 1, BLIT_COPY, 0, 0, 0, nullptr), 1);
  // Source block (2, 1) is block 1 * 4 + 2 = 6; it lands at destination block 0.
  EXPECT_EQ(dst.Pixels()[0], 6);
  EXPECT_EQ(dst.Pixels()[16], 7);
  EXPECT_EQ(dst.Pixels()[32], 0) << "only two blocks were copied";
  // A level smaller than a block is still copied.
  Tex s2(TEXFMT_DXT1, 2, 2), d2(TEXFMT_DXT1, 2, 2);
  std::memset(s2.Pixels(), 0xAB, 8);
  Texture_Blit(&d2.t, 0, 0, 0, 0, 0, &s2.t, 0, 0, 0, 0, 0, 2, 2, 1, BLIT_COPY, 0, 0, 0, nullptr);
  EXPECT_EQ(d2.Pixels()[7], 0xAB);
}

TEST(TextureBlits, ArgbBlendRules)
{
  // Alpha blending keeps the destination's alpha, while adding sums alpha too. The integer blend
  // may lose a step: 0xFF becomes 0xFE at factor 0. The test threshold 0.5 falls between 0x7F
  // (0.498) and 0x80 (0.502), and 0xF0 + 0x20 = 0x110 clamps to 0xFF.
  struct Case {
    uint32_t op;
    float factor;
    uint32_t src, dst, expected;
  } cases[] = {
      {BLIT_ALPHA_BLEND, 1.0f, 0xFF102030, 0x40FFFFFF, 0x40102030},
      {BLIT_ALPHA_BLEND, 0.0f, 0xFF000000, 0x80FF0000, 0x80FE0000},
      {BLIT_ALPHA_TEST, 0.5f, 0x7F112233, 0x00445566, 0x00445566},
      {BLIT_ALPHA_TEST, 0.5f, 0x80112233, 0x00445566, 0x80112233},
      {BLIT_ADD, 1.0f, 0x01020304, 0x10203040, 0x11223344},
      {BLIT_ADD, 1.0f, 0x00F00000, 0x00200000, 0x00FF0000},  // saturates
  };
  for (const Case& c : cases) {
    Tex s(TEXFMT_A8R8G8B8, 1, 1), d(TEXFMT_A8R8G8B8, 1, 1);
    std::memcpy(s.Pixels(), &c.src, 4);
    std::memcpy(d.Pixels(), &c.dst, 4);
    Texture_Blit(&d.t, 0, 0, 0, 0, 0, &s.t, 0, 0, 0, 0, 0, 1, 1, 1, c.op, c.factor, 0, 0, nullptr);
    EXPECT_EQ(d.Word(0), c.expected) << "op " << c.op;
  }
}

TEST(TextureBlits, FloatPathsAndPaletteExpansion)
{
  Tex s(TEXFMT_A8R8G8B8, 2, 1), d(TEXFMT_A16B16G16R16, 2, 1);
  const uint32_t px[2] = {0xFFFF0000, 0x0000FF00};
  std::memcpy(s.Pixels(), px, 8);
  Texture_Blit(&d.t, 0, 0, 0, 0, 0, &s.t, 0, 0, 0, 0, 0, 2, 1, 1, BLIT_COPY, 0, 0, 0, nullptr);
  EXPECT_EQ(Texture_ReadTexel(&d.t, 0, 0, 0, 0, 0, 0), 0xFFFF0000u);
  // Blend over in floats: half the source's alpha-weighted colour.
  Texture_Blit(&d.t, 0, 0, 0, 0, 0, &s.t, 0, 0, 1, 0, 0, 1, 1, 1, BLIT_ALPHA_BLEND, 1.0f, 0, 0, nullptr);
  EXPECT_EQ(Texture_ReadTexel(&d.t, 0, 0, 0, 0, 0, 0), 0xFFFF0000u) << "a transparent source leaves the colour";
  Tex p(TEXFMT_INDEX8, 2, 2), a(TEXFMT_A8R8G8B8, 2, 2);
  p.palette[5] = 0x80ABCDEF;
  std::memset(p.Pixels(), 5, 4);
  Texture_Blit(&a.t, 0, 0, 0, 0, 0, &p.t, 0, 0, 0, 0, 0, 2, 2, 1, BLIT_COPY, 0, 0, 0, nullptr);
  EXPECT_EQ(a.Word(3), 0x80ABCDEFu);
}

// A 4 x 1 row: texel k has red 64 k.
struct RowFixture : ::testing::Test {
  Tex row{TEXFMT_A8R8G8B8, 4, 1, 1};
  void SetUp() override
  {
    for (uint32_t k = 0; k < 4; ++k) {
      const uint32_t c = 0xFF000000u | (64 * k) << 16;
      std::memcpy(row.Pixels() + k * 4, &c, 4);
    }
  }
};

TEST_F(RowFixture, BilinearAtCentresAndEdges)
{
  for (uint32_t k = 0; k < 4; ++k) {
    // Centre k is at (k + 0.5) / 4, where the whole weight falls on one texel and no neighbour
    // mixes in.
    const VECTOR4 uv = {(k + 0.5f) / 4, 0.5f, 0, 0};
    EXPECT_EQ(Texture_SampleBilinear(&row.t, &uv, 0, 0, 0, 0, 0), 0xFF000000u | (64 * k) << 16);
  }
  const VECTOR4 zero = {0, 0.5f, 0, 0};
  EXPECT_EQ(Texture_SampleBilinear(&row.t, &zero, 0, 0, 0, 0, 0), 0xFF000000u) << "clamped: texel 0";
  // u = 0 is position 0 * 4 - 0.5 = -0.5, halfway between the texel before the row and texel 0.
  // Wrapping makes the former texel 3, so red is (192 + 0) / 2 = 96 = 0x60.
  EXPECT_EQ(Texture_SampleBilinear(&row.t, &zero, 0, 0, 1, 0, 0), 0xFF600000u) << "wrapped: half of texels 3 and 0";
  float f[4];
  Texture_SampleBilinearFloat(&row.t, f, &zero, 0, 0, 1, 0, 0);
  EXPECT_FLOAT_EQ(f[0], 0.5f * 192.0f / 255.0f);
  const VECTOR4 mid = {0.25f, 0.5f, 0, 0};
  Texture_SampleBilinearFloat(&row.t, f, &mid, 0, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(f[0], 0.5f * 64.0f / 255.0f);
}

TEST(TextureSampling, TrilinearMixesLevels)
{
  Tex t(TEXFMT_A8R8G8B8, 2, 2, 2);
  Texture_FillArgb(&t.t, 0xFF000000, 0);
  Texture_WriteTexel(&t.t, 0xFFFF0000, 0, 0, 0, 0, 1, 0);  // level 1: one red texel
  const VECTOR4 uv = {0.25f, 0.25f, 0, 0};
  // Level 0 is black and level 1 red, so halfway is 127.5. The word result truncates it to 0x7F,
  // while the float result below keeps 0.5.
  EXPECT_EQ(Texture_SampleTrilinear(&t.t, &uv, 0, 0.5f, 0, 0, 0), 0xFF7F0000u);
  EXPECT_EQ(Texture_SampleTrilinear(&t.t, &uv, 0, 7.0f, 0, 0, 0), 0xFFFF0000u) << "past the last level";
  EXPECT_EQ(Texture_SampleTrilinear(&t.t, &uv, 0, 0.0f, 0, 0, 0), 0xFF000000u);
  float f[4];
  Texture_SampleTrilinearFloat(&t.t, f, &uv, 0, 0.5f, 0, 0, 0);
  EXPECT_FLOAT_EQ(f[0], 0.5f);
}

TEST(TextureSampling, CubeDirectionPicksTheFaceCentre)
{
  Tex c(TEXFMT_A8R8G8B8, 2, 2, 1, 6);
  // All four texels of a face share the colour face * 40, so the result identifies the face.
  // Direction -Z picks face 5, with blue 5 * 40 = 200 = 0xC8.
  for (uint32_t face = 0; face < 6; ++face)
    for (uint32_t i = 0; i < 4; ++i) Texture_WriteTexel(&c.t, 0xFF000000u | face * 40, i % 2, i / 2, 0, face, 0, 0);
  const VECTOR4 px = {1, 0, 0, 0};
  EXPECT_EQ(Texture_SampleCube(&c.t, &px, 0), 0xFF000000u);
  const VECTOR4 nz = {0, 0, -1, 0};
  EXPECT_EQ(Texture_SampleCube(&c.t, &nz, 0), 0xFF0000C8u);
  float f[4];
  Texture_SampleCubeFloat(&c.t, f, &nz, 0);
  EXPECT_FLOAT_EQ(f[2], 200.0f / 255.0f);
}

}  // namespace
