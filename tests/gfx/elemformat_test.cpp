/*
 * Checks how packed pixels, vertex elements and engine formats convert to and from floats and ARGB
 * words. A typical test fills an ELEMENT_FORMAT, passes it to ElementFormat_Convert or one of the
 * Convert_ helpers, and compares the result with values worked out by hand; others inspect the
 * PIXEL_LAYOUT behind a format. Conversions can take an integer fast path or a generic route
 * through layouts, and two tests hold the routes against each other. A converter returns 1 on
 * success and 0 when it cannot serve a format. Strides of runs are given in bits, pitches of
 * rectangles in bytes.
 */
#include "gfx/elemformat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/hash.h"
#include "gfx/texformat.h"

namespace {

// Value initialisation leaves the flags at 0, so the code is taken as a TEXFMT code, with no sRGB
// encoding and no scale or bias. Tests that need either set it on the returned copy.
ELEMENT_FORMAT Pixel(uint32_t code)
{
  ELEMENT_FORMAT e{};
  e.code = code;
  return e;
}

// One stored element and the four floats it must read as. Channels that a format lacks still have
// an expected value, and it differs by format: R16F reads alpha 0 while R5G6B5 reads alpha 1.
struct ReadCase {
  uint32_t code;
  uint64_t raw;  // little-endian element bytes, low byte first
  float r, g, b, a;
  bool roundTrip;  // writing the floats back gives raw
};

// An unsigned 8-bit channel divides by 255, not 256, so 0x80 reads as about 0.50196 rather than
// one half.
constexpr float B128 = 128.0f / 255.0f;

// Example: A1R5G5B5 0xFC00 has bit 15 set (alpha 1) and bits 10 to 14 set (red 31/31 = 1). Rows
// marked false read correctly but cannot come back: padding bits such as the 0x12 in X8R8G8B8 are
// written as 0, and the lowest signed value reads as -1, which is written one step higher, so
// V16U16's 0x8000 would return as 0x8001.
const ReadCase kReadCases[] = {
    {TEXFMT_L8, 0x80, B128, B128, B128, 1, true},
    {TEXFMT_INDEX8, 0xFF, 1, 1, 1, 1, true},
    {TEXFMT_A1R5G5B5, 0xFC00, 1, 0, 0, 1, true},
    {TEXFMT_A1R5G5B5, 0x7C00, 1, 0, 0, 0, true},
    {TEXFMT_X1R5G5B5, 0x7C00, 1, 0, 0, 1, true},
    {TEXFMT_X1R5G5B5, 0xFC00, 1, 0, 0, 1, false},
    {TEXFMT_R5G6B5, 0xF81F, 1, 0, 1, 1, true},
    {TEXFMT_A8R8G8B8, 0x80FF0000, 1, 0, 0, B128, true},
    {TEXFMT_MULTI2_ARGB8, 0x8000FF00, 0, 1, 0, B128, true},
    {TEXFMT_X8R8G8B8, 0x00FF0000, 1, 0, 0, 1, true},
    {TEXFMT_X8R8G8B8, 0x120000FF, 0, 0, 1, 1, false},
    {TEXFMT_R8G8B8, 0xFF0000, 1, 0, 0, 1, true},
    {TEXFMT_A4R4G4B4, 0xF0F0, 0, 1, 0, 1, true},
    {TEXFMT_A4R4G4B4, 0x0F00, 1, 0, 0, 0, true},
    {TEXFMT_X4R4G4B4, 0x0F00, 1, 0, 0, 1, true},
    {TEXFMT_R3G3B2, 0xE0, 1, 0, 0, 1, true},
    {TEXFMT_A8R3G3B2, 0x80E0, 1, 0, 0, B128, true},
    {TEXFMT_A2B10G10R10, 0xC00003FF, 1, 0, 0, 1, true},
    {TEXFMT_A8B8G8R8, 0x800000FF, 1, 0, 0, B128, true},
    {TEXFMT_X8B8G8R8, 0x000000FF, 1, 0, 0, 1, true},
    {TEXFMT_A2R10G10B10, 0x3FF00000, 1, 0, 0, 0, true},
    {TEXFMT_G16R16, 0xFFFF0000, 0, 1, 0, 1, true},
    {TEXFMT_A16B16G16R16, 0xFFFF00000000FFFFull, 1, 0, 0, 1, true},
    {TEXFMT_A8P8, 0x80FF, 1, 1, 1, B128, true},
    {TEXFMT_A8L8, 0x80FF, 1, 1, 1, B128, true},
    {TEXFMT_A4L4, 0x0F, 1, 1, 1, 0, true},
    {TEXFMT_V8U8, 0x7F81, -1, 1, 0, 0, true},
    {TEXFMT_CxV8U8, 0x817F, 1, -1, 0, 0, true},
    {TEXFMT_L6V5U5, 0xFE0F, 1, -1, 1, 1, false},  // V = -16 clamps to -1
    {TEXFMT_X8L8V8U8, 0x00FF7F81, -1, 1, 1, 1, true},
    {TEXFMT_Q8W8V8U8, 0x7F7F7F7F, 1, 1, 1, 1, true},
    {TEXFMT_V16U16, 0x80007FFF, 1, -1, 0, 1, false},
    {TEXFMT_A2W10V10U10, 0xC00001FF, 1, 0, 0, 1, true},
    {TEXFMT_D16, 0xFFFF, 1, 0, 0, 1, true},
    {TEXFMT_D16_LOCKABLE, 0x0000, 0, 0, 0, 1, true},
    {TEXFMT_D32, 0xFFFFFFFF, 1, 0, 0, 1, true},
    {TEXFMT_D15S1, 0xFFFF, 1, 1, 0, 1, true},
    {TEXFMT_D24S8, 0xFFFFFF00, 0, 1, 0, 1, true},
    {TEXFMT_D24X8, 0x000000FF, 1, 0, 0, 1, true},
    {TEXFMT_D24X4S4, 0xFFFFFF0F, 1, 0, 1, 1, true},
    {TEXFMT_D32F_LOCKABLE, 0x3FC00000, 1.5f, 0, 0, 0, true},
    {TEXFMT_L16, 0xFFFF, 1, 1, 1, 1, true},
    {TEXFMT_INDEX16, 0x0000, 0, 0, 0, 1, true},
    {TEXFMT_INDEX32, 0xFFFFFFFF, 1, 1, 1, 1, true},
    {TEXFMT_Q16W16V16U16, 0x7FFF7FFF7FFF7FFFull, 1, 1, 1, 1, true},
    {TEXFMT_R16F, 0x3C00, 1, 0, 0, 0, true},
    {TEXFMT_G16R16F, 0xC0003C00, 1, -2, 0, 0, true},
    {TEXFMT_A16B16G16R16F, 0x3C00380034003C00ull, 1, 0.25f, 0.5f, 1, true},
    {TEXFMT_R32F, 0xBF800000, -1, 0, 0, 0, true},
    {TEXFMT_G32R32F, 0x400000003F800000ull, 1, 2, 0, 0, true},
    {TEXFMT_B16G16R16, 0x00000000FFFFull, 1, 0, 0, 1, true},
    {TEXFMT_W16V16U16, 0x80017FFFull, 1, -1, 0, 1, true},
    {TEXFMT_W8V8U8, 0x007F81, -1, 1, 0, 1, true},
    {TEXFMT_B16G16R16F, 0x3C00, 1, 0, 0, 1, true},
    {TEXFMT_YUY2, 0x0000FF00, 1, 0.5f, 0.5f, 1, true},
    {TEXFMT_UYVY, 0x000000FF, 1, 0.5f, 0.5f, 1, true},
    {TEXFMT_RGBG, 0x0000FF00, 1, 0, 0, 1, true},
    {TEXFMT_GRGB, 0x000000FF, 1, 0, 0, 1, true},
    {TEXFMT_G8R8, 0xFF00, 0, 1, 0, 1, true},
};

TEST(ElementFormat, EveryFormatReadsItsChannelsAndWritesThemBack)
{
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(Texture_FormatName(c.code));
    const ELEMENT_FORMAT e = Pixel(c.code);
    // The buffer is larger than the 64-bit table value and zeroed, so the bytes after a short
    // element are known. The copy relies on a little-endian host to put the low byte first.
    alignas(16) uint8_t raw[16] = {};
    std::memcpy(raw, &c.raw, 8);
    alignas(16) float f[4];
    // With a count of 1 no second element is reached, so the same source stride of 32 serves 8-bit
    // and 64-bit formats alike.
    ASSERT_EQ(ElementFormat_Convert(&e, &ELEMENT_FORMAT_FLOAT4, 1, raw, 0, 32, f, 0, 128), 1);
    EXPECT_FLOAT_EQ(f[0], c.r);
    EXPECT_FLOAT_EQ(f[1], c.g);
    EXPECT_FLOAT_EQ(f[2], c.b);
    EXPECT_FLOAT_EQ(f[3], c.a);
    if (!c.roundTrip) continue;
    alignas(16) uint8_t back[16] = {};
    ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &e, 1, f, 0, 128, back, 0, 32), 1);
    // Rounds the width up to whole bytes, for example 24 bits to (24 + 7) / 8 = 3, so the
    // comparison stops at the end of the element and ignores what follows it in the buffer.
    const uint32_t bytes = (ElementFormat_GetBits(&e) + 7) / 8;
    EXPECT_EQ(std::memcmp(back, raw, bytes), 0) << "written value differs from the stored one";
  }
}

// This format is 96 bits wide and does not fit the 64-bit raw field of ReadCase, hence a test of
// its own. Exact comparison is right here because floats pass through unscaled, and 1e20 shows
// that they are not clamped to 1.
TEST(ElementFormat, ThreeChannelFloatFormatsReadAlphaOne)
{
  const ELEMENT_FORMAT e = Pixel(TEXFMT_B32G32R32F);
  const float in[3] = {1.5f, -2.0f, 1e20f};
  float f[4];
  ASSERT_EQ(Convert_ToFloat4(&e, 1, in, 0, f), 1);
  EXPECT_EQ(f[0], 1.5f);
  EXPECT_EQ(f[1], -2.0f);
  EXPECT_EQ(f[2], 1e20f);
  EXPECT_EQ(f[3], 1.0f);
}

// The A variants keep their alpha through the generic path; the X variants never read their
// padding bits as alpha, on the generic path or the fast one.
TEST(ElementFormat, AlphaAndPaddingVariants)
{
  // Narrow channels widen by repeating their bits: A4R4G4B4 0x1234 splits into 1, 2, 3, 4 and
  // becomes 0x11223344. The B8G8R8 rows swap red and blue, so 0x40302010 becomes 0x40102030.
  struct Case {
    uint32_t code;
    uint32_t stored;
    uint32_t argb;
  } cases[] = {
      {TEXFMT_A8R8G8B8, 0x40102030, 0x40102030},
      {TEXFMT_X8R8G8B8, 0x40102030, 0xFF102030},
      {TEXFMT_A1R5G5B5, 0x7FFF, 0x00FFFFFF},
      {TEXFMT_X1R5G5B5, 0x7FFF, 0xFFFFFFFF},
      {TEXFMT_A4R4G4B4, 0x1234, 0x11223344},
      {TEXFMT_X4R4G4B4, 0x1234, 0xFF223344},
      {TEXFMT_A8B8G8R8, 0x40302010, 0x40102030},
      {TEXFMT_X8B8G8R8, 0x40302010, 0xFF102030},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Texture_FormatName(c.code));
    EXPECT_EQ(Format_UnpackPixel(c.code, c.stored), c.argb);
    // The generic reader (through floats) agrees with the fast path.
    ELEMENT_FORMAT e = Pixel(c.code);
    e.flags = ELEMENT_FLAG_SCALE_BIAS;  // keeps the fast path out
    // Null scale and bias must leave the values as they are, since the words expected below are
    // the same as those of the fast path.
    ElementFormat_SetScaleBias(nullptr, &e, nullptr);
    uint32_t out = 0;
    ASSERT_EQ(Convert_ToArgb32Run(&e, 1, &c.stored, 0, &out, 0), 1);
    EXPECT_EQ(out, c.argb);
  }
}

TEST(ElementFormat, FastPathWorkedExamples)
{
  EXPECT_EQ(Format_UnpackPixel(TEXFMT_R5G6B5, 0xF81F), 0xFFFF00FFu);
  // Red and blue hold 1 of 31 and green holds 2 of 63. Shifted up to 8 bits, with their top bits
  // copied into the gap, each becomes 8.
  EXPECT_EQ(Format_UnpackPixel(TEXFMT_R5G6B5, 0x0841), 0xFF080808u);
  // Packing drops low bits instead of rounding: FF, 7F and 3F shift right by 3 to 31, 15 and 7,
  // which gives 0x7DE7. Bit 15 is set as well, making 0xFDE7, whereas the generic path writes that
  // padding bit as 0.
  EXPECT_EQ(Format_PackPixel(TEXFMT_X1R5G5B5, 0x80FF7F3F), 0xFDE7u);
  // Luminance is taken from red alone, with no weighting of green and blue.
  EXPECT_EQ(Format_PackPixel(TEXFMT_L8, 0xFF102030), 0x10u);
  EXPECT_EQ(Format_UnpackPixel(TEXFMT_L8, 0x10), 0xFF101010u);
  EXPECT_EQ(Format_UnpackPixel(TEXFMT_A8L8, 0x8010), 0x80101010u);
  EXPECT_EQ(Format_PackPixel(TEXFMT_A8L8, 0x80102030), 0x8010u);
  EXPECT_EQ(Format_PackPixel(TEXFMT_A4R4G4B4, 0xF0E0D0C0), 0xFEDCu);
  EXPECT_EQ(Format_PackPixel(TEXFMT_A8B8G8R8, 0x11223344), 0x11443322u);
  EXPECT_EQ(Format_UnpackPixel(TEXFMT_G16R16, 0x1234), 0u) << "formats without a fast path give 0";
  uint32_t out = 0;
  // The run version reports an unserved format through its return value. Format_UnpackPixel has no
  // such signal, as its 0 is also a valid transparent black.
  EXPECT_EQ(Argb32_UnpackFast(TEXFMT_G16R16, 1, &out, 0, 32, &out, 32), 0);
}

// The conversion between a stored colour and ARGB words skips building layouts when an integer
// path serves the pair; the answer is the one the route through both layouts gives, and elements
// the integer paths do not serve (sRGB against linear, scale and bias) still take that route.
TEST(ElementFormat, ColourConversionsWithoutLayoutsMatchTheLayoutRoute)
{
  std::vector<ELEMENT_FORMAT> elements;
  for (uint32_t code : {TEXFMT_A8R8G8B8, TEXFMT_X8R8G8B8, TEXFMT_A8B8G8R8, TEXFMT_X8B8G8R8, TEXFMT_R5G6B5,
                        TEXFMT_A1R5G5B5, TEXFMT_A4R4G4B4, TEXFMT_L8, TEXFMT_A8L8, TEXFMT_G16R16})
    elements.push_back(Pixel(code));
  // Against linear ARGB words this element needs its curve applied, and against sRGB words it does
  // not, so the inner loop over both word formats covers the two situations.
  ELEMENT_FORMAT srgb = Pixel(TEXFMT_A8R8G8B8);
  srgb.flags = ELEMENT_FLAG_SRGB;
  elements.push_back(srgb);
  // A scale and bias of its own makes this element differ from plain A8R8G8B8 although the code is
  // the same. It catches a shortcut that looks at the code and forgets the flags.
  ELEMENT_FORMAT scaled = Pixel(TEXFMT_A8R8G8B8);
  const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  ElementFormat_SetScaleBias(half, &scaled, nullptr);
  elements.push_back(scaled);
  const uint32_t values[3] = {0x80FF7F3Fu, 0x12345678u, 0xFF000000u};
  for (const ELEMENT_FORMAT& e : elements)
    for (const ELEMENT_FORMAT* argb : {&ELEMENT_FORMAT_ARGB32, &ELEMENT_FORMAT_ARGB32_SRGB})
      for (uint32_t stride : {32u, 0u}) {
        PIXEL_LAYOUT a, b;
        const PIXEL_LAYOUT* own = ElementFormat_GetLayout(&e, &a);
        const PIXEL_LAYOUT* words = ElementFormat_GetLayout(argb, &b);
        const uint32_t bits = own != nullptr ? own->bits : 32;
        uint32_t fast[3] = {}, routed[3] = {};
        // The same three words serve as raw source data for each format. Narrower elements are
        // packed tightly by their own width, so a 16-bit format reads the first 6 of the 12 bytes.
        ASSERT_EQ(ElementFormat_Convert(&e, argb, 3, values, 0, stride == 0 ? 0 : bits, fast, 0, 32),
                  Convert_Run(&e, own, argb, words, 3, values, 0, stride == 0 ? 0 : bits, routed, 0, 32));
        EXPECT_EQ(std::memcmp(fast, routed, sizeof fast), 0) << "read of format " << e.code << " flags " << e.flags;
        // Both buffers must start equal again before the write direction. An 8-bit format writes 3
        // of the 12 bytes, and the comparison covers all 12, so leftovers from the reads would
        // otherwise take part in it.
        std::memset(fast, 0, sizeof fast);
        std::memset(routed, 0, sizeof routed);
        ASSERT_EQ(ElementFormat_Convert(argb, &e, 3, values, 0, stride, fast, 0, bits),
                  Convert_Run(argb, words, &e, own, 3, values, 0, stride, routed, 0, bits));
        EXPECT_EQ(std::memcmp(fast, routed, sizeof fast), 0) << "write of format " << e.code << " flags " << e.flags;
      }
}

TEST(ElementFormat, SmallFloats)
{
  EXPECT_EQ(SmallFloat_Pack(16, 10, 1.0f, 5, 15), 0x3C00u);
  EXPECT_EQ(SmallFloat_Unpack(0x3C00, 16, 10, 5, 15), 1.0f);
  EXPECT_EQ(SmallFloat_Pack(16, 10, -2.0f, 5, 15), 0xC000u);
  EXPECT_EQ(SmallFloat_Unpack(0xC000, 16, 10, 5, 15), -2.0f);
  EXPECT_EQ(SmallFloat_Pack(16, 10, 0.0f, 5, 15), 0u);
  // No room for a sign: negative values store 0.
  EXPECT_EQ(SmallFloat_Pack(24, 20, -1.0f, 4, 7), 0u);
  // 20 mantissa bits and 4 exponent bits fill the 24-bit width completely. 1.0 is stored as the
  // bias 7 in the exponent field with an empty mantissa.
  EXPECT_EQ(SmallFloat_Pack(24, 20, 1.0f, 4, 7), 7u << 20);
  EXPECT_EQ(SmallFloat_Unpack(7u << 20, 24, 20, 4, 7), 1.0f);
  // Exponents past the field are held to its top.
  EXPECT_EQ(SmallFloat_Pack(16, 10, 1e30f, 5, 15) >> 10 & 31, 31u);
}

TEST(ElementFormat, SrgbCurvesAndPacking)
{
  // Small values lie on the straight part of the curve, 0.001 * 12.92 = 0.01292; larger ones such
  // as 0.5 use the power part.
  EXPECT_FLOAT_EQ(Color_LinearToSrgb(0.001f), 0.01292f);
  EXPECT_NEAR(Color_LinearToSrgb(0.5f), 0.7353569f, 1e-5f);
  EXPECT_EQ(Color_EncodeSrgbByte(-1.0f), 0u);
  EXPECT_EQ(Color_EncodeSrgbByte(1.0f), 255u);
  // 0.7353569 * 255 is about 187.52 and rounds to 188, which is the BC seen in the packed words
  // below.
  EXPECT_EQ(Color_EncodeSrgbByte(0.5f), 188u);
  EXPECT_EQ(Color_EncodeSrgbByte(0.01f), 25u);
  // Alpha is the first argument and is not encoded: 0.5 becomes 0x80 in the top byte while the
  // same 0.5 in green becomes 0xBC. The vector form below takes red, green, blue, alpha instead.
  EXPECT_EQ(Color_PackSrgb(0.5f, 1.0f, 0.5f, 0.0f), 0x80FFBC00u);
  const float c[4] = {0.0f, 0.5f, 1.0f, 1.0f};
  EXPECT_EQ(Color_PackSrgbVector(c), 0xFF00BCFFu);
  // An sRGB element decodes on read and encodes on write; alpha stays linear.
  ELEMENT_FORMAT e = Pixel(TEXFMT_A8R8G8B8);
  e.flags = ELEMENT_FLAG_SRGB;
  const uint32_t stored = 0x80BC0000;
  float f[4];
  ASSERT_EQ(Convert_ToFloat4(&e, 1, &stored, 0, f), 1);
  // The tolerance covers the rounding of the stored byte: 188 / 255 = 0.7373 decodes to about
  // 0.503, not exactly 0.5.
  EXPECT_NEAR(f[0], 0.5f, 0.003f);
  EXPECT_FLOAT_EQ(f[3], B128);
  uint32_t back = 0;
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &e, 1, f, 0, 128, &back, 0, 32), 1);
  EXPECT_EQ(back, stored);
  // Same encoding on both sides: the bytes pass through unchanged.
  uint32_t argb = 0;
  ASSERT_EQ(Convert_ToArgb32Run(&e, 1, &stored, 0, &argb, 1), 1);
  EXPECT_EQ(argb, stored);
}

TEST(ElementFormat, ScaleAndBiasRoundTrip)
{
  ELEMENT_FORMAT e = Pixel(TEXFMT_R32F);
  const float two[4] = {2, 2, 2, 2};
  ElementFormat_SetScaleBias(two, &e, nullptr);
  const float stored = 0.25f;
  float f[4];
  ASSERT_EQ(Convert_ToFloat4(&e, 1, &stored, 0, f), 1);
  EXPECT_EQ(f[0], 0.5f);
  float back = 0;
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &e, 1, f, 0, 128, &back, 0, 32), 1);
  EXPECT_EQ(back, 0.25f);
  // With a bias the write is still the inverse of the read.
  const float bias[4] = {0.125f, 0, 0, 0};
  ElementFormat_SetScaleBias(two, &e, bias);
  ASSERT_EQ(Convert_ToFloat4(&e, 1, &stored, 0, f), 1);
  // The bias is subtracted before the scale is applied: (0.25 - 0.125) * 2 = 0.25. The write
  // reverses both steps, 0.25 / 2 + 0.125 = 0.25.
  EXPECT_EQ(f[0], 0.25f);
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &e, 1, f, 0, 128, &back, 0, 32), 1);
  EXPECT_EQ(back, 0.25f) << "a read and a write of the same value change the stored data";
}

// A source stride of 0 turns a conversion into a fill. It is tried once with a format that has a
// fast path and once with G16R16, which has none.
TEST(ElementFormat, ZeroSourceStrideFillsEveryElement)
{
  const ELEMENT_FORMAT e = Pixel(TEXFMT_R5G6B5);
  const uint32_t colour = 0xFFFF0000;
  uint16_t out[5] = {};
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_ARGB32, &e, 5, &colour, 0, 0, out, 0, 16), 1);
  for (uint16_t v : out) EXPECT_EQ(v, 0xF800);
  const ELEMENT_FORMAT g = Pixel(TEXFMT_G16R16);
  const float one[4] = {0.5f, 1.0f, 0, 0};
  uint32_t wide[3] = {};
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &g, 3, one, 0, 0, wide, 0, 32), 1);
  // 0.5 * 65535 = 32767.5 rounds up to 0x8000 in the low half, and 1.0 gives 0xFFFF in the high
  // half.
  for (uint32_t v : wide) EXPECT_EQ(v, 0xFFFF8000u);
}

TEST(ElementFormat, SidesWithoutLayoutOrChannelsFailAndWriteNothing)
{
  const uint32_t codes[] = {TEXFMT_UNKNOWN, TEXFMT_VERTEXDATA, TEXFMT_DXT1, TEXFMT_DXT5, 12345};
  for (uint32_t code : codes) {
    const ELEMENT_FORMAT e = Pixel(code);
    // The destination starts with a recognisable pattern, so a failed conversion in either
    // direction that still touched it would show.
    uint32_t src = 0x12345678, dst = 0xAAAAAAAA;
    EXPECT_EQ(ElementFormat_Convert(&e, &ELEMENT_FORMAT_ARGB32, 1, &src, 0, 32, &dst, 0, 32), 0);
    EXPECT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_ARGB32, &e, 1, &src, 0, 32, &dst, 0, 32), 0);
    EXPECT_EQ(dst, 0xAAAAAAAAu);
  }
  ELEMENT_FORMAT none{};
  none.flags = ELEMENT_KIND_NONE;
  PIXEL_LAYOUT scratch;
  EXPECT_EQ(ElementFormat_GetLayout(&none, &scratch), nullptr);
  ELEMENT_FORMAT vertex{};
  vertex.flags = ELEMENT_KIND_VERTEX;
  vertex.code = 17;
  EXPECT_EQ(ElementFormat_GetLayout(&vertex, &scratch), nullptr);
  // The assignment runs before the call and replaces the earlier contents of none, so the two
  // checks after it also ask about DXT1. Its 4 bits are the average per pixel: a block of 8 bytes
  // covers 16 pixels.
  EXPECT_TRUE(ElementFormat_IsBlockCompressed(&(none = Pixel(TEXFMT_DXT1))));
  EXPECT_FALSE(ElementFormat_HasChannels(&none));
  EXPECT_EQ(ElementFormat_GetBits(&none), 4u);
}

TEST(ElementFormat, IntegerChannelsNeverWrap)
{
  const ELEMENT_FORMAT d32 = Pixel(TEXFMT_D32);
  const float one[4] = {1, 0, 0, 1};
  uint32_t out = 0;
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &d32, 1, one, 0, 128, &out, 0, 32), 1);
  // The top value 4294967295 has no exact float and rounds to 4294967296, which does not fit 32
  // bits. The result must be held at the maximum instead of wrapping to 0.
  EXPECT_EQ(out, 0xFFFFFFFFu);
  ELEMENT_FORMAT ub{};
  ub.flags = ELEMENT_KIND_VERTEX;
  ub.code = VERTEX_UBYTE4;
  const float big[4] = {300, -5, 255.4f, 7};
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &ub, 1, big, 0, 128, &out, 0, 32), 1);
  // Lowest byte first: 300 is held to 255, -5 to 0, 255.4 becomes 255 and 7 stays 7.
  EXPECT_EQ(out, 0x07FF00FFu);
}

TEST(ElementFormat, VertexTypes)
{
  // Types with N in their name divide by the channel maximum, the other integer types give plain
  // integers: the half-word 0xFFFF is -1 in SHORT2 but 1.0 in USHORT2N. A missing w reads 1,
  // except in FLOAT16_2, where it reads 0.
  struct Case {
    uint32_t type;
    uint64_t raw;
    float x, y, z, w;
  } cases[] = {
      {VERTEX_FLOAT1, 0x3F800000, 1, 0, 0, 1},
      {VERTEX_FLOAT2, 0x400000003F800000ull, 1, 2, 0, 1},
      {VERTEX_D3DCOLOR, 0xFF0000FF, 0, 0, 1, 1},
      {VERTEX_UBYTE4, 0x04030201, 1, 2, 3, 4},
      {VERTEX_SHORT2, 0x8000FFFF, -1, -32768, 0, 1},
      {VERTEX_UBYTE4N, 0x00FF00FF, 1, 0, 1, 0},
      {VERTEX_SHORT2N, 0x80017FFF, 1, -1, 0, 1},
      {VERTEX_USHORT2N, 0xFFFF0000, 0, 1, 0, 1},
      {VERTEX_UDEC3, 0x3FF00001, 1, 0, 1023, 1},
      {VERTEX_DEC3N, 0x000001FF, 1, 0, 0, 1},
      {VERTEX_FLOAT16_2, 0x3C00C000, -2, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ELEMENT_FORMAT e{};
    e.flags = ELEMENT_KIND_VERTEX;
    e.code = c.type;
    float f[4];
    ASSERT_EQ(Convert_ToFloat4(&e, 1, &c.raw, 0, f), 1);
    EXPECT_FLOAT_EQ(f[0], c.x);
    EXPECT_FLOAT_EQ(f[1], c.y);
    EXPECT_FLOAT_EQ(f[2], c.z);
    EXPECT_FLOAT_EQ(f[3], c.w);
  }
}

TEST(ElementFormat, PackedEngineLayouts)
{
  // 10:10:10:2 signed, normalised: a 10-bit channel scales by 511.
  const PIXEL_LAYOUT* l = EngineFormat_GetLayout(76, 1);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->bits, 32u);
  EXPECT_EQ(l->channels, 4u);
  EXPECT_EQ(l->channel[3].shift, 30u);
  EXPECT_FLOAT_EQ(l->toInt[0], 511.0f);
  // The range follows the stored integers, so the lowest value -512 lies slightly below -1.
  EXPECT_FLOAT_EQ(l->minimum[0], -512.0f / 511.0f);
  EXPECT_EQ(EngineFormat_GetLayout(4, 1)->bits, 32u) << "index 4 is an alias of 76";
  EXPECT_EQ(EngineFormat_GetLayout(0, 1), nullptr);
  EXPECT_EQ(EngineFormat_GetLayout(87, 1), nullptr);
  // Three unsigned bytes: 24 bits, missing alpha reads 1.
  ELEMENT_FORMAT e{};
  e.flags = ELEMENT_KIND_ENGINE;
  e.code = 7;
  // In memory order the bytes are 00, 80 and FF, giving 0, 128/255 and 1; the fourth byte is
  // outside the 24-bit element.
  const uint32_t raw = 0x00FF8000;
  float f[4];
  ASSERT_EQ(Convert_ToFloat4(&e, 1, &raw, 0, f), 1);
  EXPECT_FLOAT_EQ(f[0], 0);
  EXPECT_FLOAT_EQ(f[1], B128);
  EXPECT_FLOAT_EQ(f[2], 1);
  EXPECT_FLOAT_EQ(f[3], 1);
  // Not normalised: values as integers, held to the channel's range.
  e.code = 39 | ENGINE_FORMAT_NOT_NORMALISED;
  const float in[4] = {3, 20, 0, 0};
  uint8_t b = 0;
  ASSERT_EQ(ElementFormat_Convert(&ELEMENT_FORMAT_FLOAT4, &e, 1, in, 0, 128, &b, 0, 8), 1);
  // Two 4-bit channels share the byte: 3 goes to the low half, and 20 is held to 15, the high F.
  EXPECT_EQ(b, 0xF3);
  // 64-bit words: 21:21:21 unsigned.
  const PIXEL_LAYOUT* w = EngineFormat_GetLayout(50, 0);
  EXPECT_EQ(w->word, 3u);
  EXPECT_EQ(w->channel[2].shift, 42u);
  EXPECT_FLOAT_EQ(w->maximum[2], 2097151.0f);
  // Half floats clamp to the engine range.
  EXPECT_FLOAT_EQ(EngineFormat_GetLayout(32, 1)->maximum[0], 131008.0f);
}

TEST(ElementFormat, VertexElementsAndChoices)
{
  ELEMENT_FORMAT e;
  ElementFormat_MakeVertex(&e, 36, USAGE_POSITION, 0, 1, 3, 0);
  EXPECT_EQ(e.usageIndexHash, 0x46E6CB71u);
  EXPECT_EQ(e.usageHash, USAGE_POSITION);
  EXPECT_EQ(e.flags & ELEMENT_FLAG_KIND_MASK, ELEMENT_KIND_VERTEX);
  EXPECT_EQ(e.code, VERTEX_FLOAT4);
  ElementFormat_MakeVertex(&e, 1, USAGE_POSITION, 0, 1, 0, 0);
  EXPECT_EQ(e.code, VERTEX_FLOAT3) << "choice 1 for a position of 0 components: three floats";
  ElementFormat_MakeVertex(&e, 2, USAGE_TEXCOORD, 1, 1, 3, 0);
  EXPECT_EQ(e.code, VERTEX_FLOAT16_2);
  EXPECT_EQ(e.flags >> 24, 1u);
  EXPECT_EQ(e.usageIndexHash, Hash_Narrow("TEXCOORD1"));
  ElementFormat_MakeVertex(&e, 1, Hash_Narrow("NORMAL"), 0, 0, 3, 0);
  EXPECT_EQ(e.code, VERTEX_SHORT4N) << "normals pack to signed 10:10:10, held in SHORT4N";
  ElementFormat_MakeVertex(&e, 1, Hash_Narrow("BLENDINDICES"), 0, 1, 4, 0);
  EXPECT_EQ(e.code, VERTEX_UBYTE4);
  // With the last argument set the element keeps an engine format code instead of being turned
  // into a vertex type.
  ElementFormat_MakeVertex(&e, 1, USAGE_COLOR, 0, 0, 4, 1);
  EXPECT_EQ(e.flags & ELEMENT_FLAG_KIND_MASK, ELEMENT_KIND_ENGINE);
  EXPECT_EQ(e.code, 8u);
  int32_t norm = 1;
  EXPECT_EQ(ElementFormat_ChooseVertexFormat(0, &norm, 1, USAGE_TEXCOORD, 5), 34u);
  EXPECT_EQ(ElementFormat_ChooseVertexFormat(3, &norm, 1, USAGE_TEXCOORD, 2), 34u);
  EXPECT_EQ(ElementFormat_ChooseVertexFormat(0, &norm, 2, Hash_Narrow("FOG"), 0), 32u);
  EXPECT_TRUE(ElementFormat_IsValidVertexUsage(255, Hash_Narrow("SAMPLE")));
  EXPECT_FALSE(ElementFormat_IsValidVertexUsage(256, Hash_Narrow("SAMPLE")));
  EXPECT_FALSE(ElementFormat_IsValidVertexUsage(0, Hash_Narrow("COLOUR")));
  // Positions scale uniformly.
  ElementFormat_MakeVertex(&e, 36, USAGE_POSITION, 0, 1, 4, 0);
  const float s[4] = {2, 5, 3, 9}, b[4] = {1, 2, 3, 4};
  ElementFormat_SetVertexScaleBias(s, &e, b);
  // The largest of the x, y and z scales, 5, is used for the three of them. The 9 given for w does
  // not count, and w itself is fixed at scale 1 and bias 0.
  EXPECT_EQ(e.scale[0], 5.0f);
  EXPECT_EQ(e.scale[2], 5.0f);
  EXPECT_EQ(e.scale[3], 1.0f);
  EXPECT_EQ(e.bias[3], 0.0f);
  EXPECT_EQ(e.flags & ELEMENT_FLAG_SCALE_BIAS, ELEMENT_FLAG_SCALE_BIAS);
  EXPECT_EQ(ElementFormat_GetEngineFormat(&e), 36u);
  EXPECT_TRUE(ElementFormat_IsNormalized(&(e = {}, e.flags = 1, e.code = VERTEX_DEC3N, e)));
}

TEST(ElementFormat, Queries)
{
  ELEMENT_FORMAT e = Pixel(TEXFMT_A16B16G16R16);
  EXPECT_TRUE(ElementFormat_HasWideChannel(&e));
  EXPECT_TRUE(ElementFormat_IsNonNegative(&e));
  EXPECT_FALSE(ElementFormat_IsUnbounded(&e));
  e = Pixel(TEXFMT_V8U8);
  EXPECT_FALSE(ElementFormat_IsNonNegative(&e));
  EXPECT_FALSE(ElementFormat_HasWideChannel(&e));
  e = Pixel(TEXFMT_R32F);
  EXPECT_TRUE(ElementFormat_IsUnbounded(&e));
  float lo[4], hi[4];
  EXPECT_TRUE(ElementFormat_GetRange(&e, lo, hi));
  // The upper bound of an unbounded format is the largest finite float, not infinity.
  EXPECT_EQ(hi[0], 3.4028235e38f);
  e = Pixel(TEXFMT_D24S8);
  EXPECT_TRUE(ElementFormat_IsDepthStencil(&e));
  EXPECT_EQ(ElementFormat_GetChannelCount(&e), 2u);
  e = Pixel(TEXFMT_L8);
  EXPECT_EQ(ElementFormat_GetChannelCount(&e), 1u) << "luminance feeds red, green and blue from one channel";
  EXPECT_TRUE(ElementFormat_IsIndex8(&(e = Pixel(TEXFMT_INDEX8))));
}

TEST(ElementFormat, RectanglesWithPitches)
{
  // 2 x 2 R5G6B5 pixels in rows of 3 (pitch 6) into ARGB32 rows of 4 (pitch 16).
  const uint16_t src[6] = {0xF800, 0x07E0, 0xDEAD, 0x001F, 0xFFFF, 0xBEEF};
  // Pixels lie at indices 0, 1, 4 and 5. Index 2 must remain 0, which shows that the padding value
  // 0xDEAD was not converted.
  uint32_t dst[8] = {};
  const ELEMENT_FORMAT e = Pixel(TEXFMT_R5G6B5);
  ASSERT_EQ(Convert_ToArgb32Rect(&e, 2, 2, src, 6, dst, 16, 0), 1);
  EXPECT_EQ(dst[0], 0xFFFF0000u);
  EXPECT_EQ(dst[1], 0xFF00FF00u);
  EXPECT_EQ(dst[2], 0u);
  EXPECT_EQ(dst[4], 0xFF0000FFu);
  EXPECT_EQ(dst[5], 0xFFFFFFFFu);
  uint16_t back[6] = {};
  ASSERT_EQ(Convert_FromArgb32Rect(&e, 2, 2, dst, 16, back, 6, 0), 1);
  EXPECT_EQ(back[0], 0xF800);
  EXPECT_EQ(back[4], 0xFFFF);
  EXPECT_EQ(back[2], 0);
  float f[16];
  ASSERT_EQ(Convert_ToFloat4Rect(&e, 2, 2, src, 6, f, 32), 1);
  // Rows of 32 bytes hold two pixels of four floats, so 4 + 1 is green of the second pixel in row
  // 0 and 8 + 2 is blue of the first pixel in row 1.
  EXPECT_EQ(f[4 + 1], 1.0f);
  EXPECT_EQ(f[8 + 2], 1.0f);
}

}  // namespace
