// Formats and pixels: sizes, colour and depth conversion, fills.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/gfx/gfx_local.h"

// Bits per pixel (per block for compressed formats divided by the block's pixels).
static const GfxFormatInfo kFormats[] = {
    // code                        bits bw bh kind
    {HOSTGFX_FMT_R8G8B8, 24, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8R8G8B8, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_X8R8G8B8, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_R5G6B5, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_X1R5G5B5, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A1R5G5B5, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A4R4G4B4, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_R3G3B2, 8, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8, 8, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8R3G3B2, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_X4R4G4B4, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A2B10G10R10, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8B8G8R8, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_X8B8G8R8, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_G16R16, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A2R10G10B10, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A16B16G16R16, 64, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8P8, 16, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_P8, 8, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_L8, 8, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A8L8, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A4L4, 8, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_V8U8, 16, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_L6V5U5, 16, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_X8L8V8U8, 32, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_Q8W8V8U8, 32, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_V16U16, 32, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_A2W10V10U10, 32, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_D16_LOCKABLE, 16, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D32, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D15S1, 16, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D24S8, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D24X8, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D24X4S4, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D16, 16, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_L16, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_D32F_LOCKABLE, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_D24FS8, 32, 1, 1, GFX_FK_DEPTH},
    {HOSTGFX_FMT_VERTEXDATA, 0, 1, 1, GFX_FK_BUFFER},
    {HOSTGFX_FMT_INDEX16, 16, 1, 1, GFX_FK_BUFFER},
    {HOSTGFX_FMT_INDEX32, 32, 1, 1, GFX_FK_BUFFER},
    {HOSTGFX_FMT_Q16W16V16U16, 64, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_R16F, 16, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_G16R16F, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A16B16G16R16F, 64, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_R32F, 32, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_G32R32F, 64, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_A32B32G32R32F, 128, 1, 1, GFX_FK_COLOR},
    {HOSTGFX_FMT_CXV8U8, 16, 1, 1, GFX_FK_OTHER},
    {HOSTGFX_FMT_DXT1, 4, 4, 4, GFX_FK_COMPRESSED},
    {HOSTGFX_FMT_DXT2, 8, 4, 4, GFX_FK_COMPRESSED},
    {HOSTGFX_FMT_DXT3, 8, 4, 4, GFX_FK_COMPRESSED},
    {HOSTGFX_FMT_DXT4, 8, 4, 4, GFX_FK_COMPRESSED},
    {HOSTGFX_FMT_DXT5, 8, 4, 4, GFX_FK_COMPRESSED},
    {HOSTGFX_FMT_UYVY, 16, 2, 1, GFX_FK_YUV},
    {HOSTGFX_FMT_YUY2, 16, 2, 1, GFX_FK_YUV},
    {HOSTGFX_FMT_R8G8_B8G8, 16, 2, 1, GFX_FK_YUV},
    {HOSTGFX_FMT_G8R8_G8B8, 16, 2, 1, GFX_FK_YUV},
};

// Linear scan of kFormats. The result points into that static table, so it stays valid for the
// whole run and nobody frees it. A code without a row gives nullptr, and each caller in this file
// picks its own fallback for that.
const GfxFormatInfo* Gfx_FormatInfo(uint32_t format) {
  for (const GfxFormatInfo& f : kFormats)
    if (f.code == format) return &f;
  return nullptr;
}

// Zero means either an unknown code or HOSTGFX_FMT_VERTEXDATA, whose row holds 0 bits. For
// compressed formats the figure is an average per pixel, 4 for DXT1 and 8 for DXT5, not the size
// of a block.
uint32_t HostGfx_FormatBits(uint32_t format) {
  const GfxFormatInfo* f = Gfx_FormatInfo(format);
  return f ? f->bits : 0;
}
// An unknown format counts as 1x1 blocks rather than 0, so the result can be used as a divisor
// without a check.
uint32_t HostGfx_FormatBlockWidth(uint32_t format) {
  const GfxFormatInfo* f = Gfx_FormatInfo(format);
  return f ? f->blockWidth : 1;
}
uint32_t HostGfx_FormatBlockHeight(uint32_t format) {
  const GfxFormatInfo* f = Gfx_FormatInfo(format);
  return f ? f->blockHeight : 1;
}
bool HostGfx_IsDepthFormat(uint32_t format) {
  const GfxFormatInfo* f = Gfx_FormatInfo(format);
  return f && f->kind == GFX_FK_DEPTH;
}

// D24X8 is left out on purpose of the layout: it has eight low bits beside the depth, but
// Gfx_WriteDepth never changes them and Gfx_ReadDepth reports them as 0.
bool Gfx_FormatHasStencil(uint32_t format) {
  return format == HOSTGFX_FMT_D15S1 || format == HOSTGFX_FMT_D24S8 || format == HOSTGFX_FMT_D24X4S4 ||
         format == HOSTGFX_FMT_D24FS8;
}

// Maps a back buffer format to its counterpart without alpha, for example A1R5G5B5 to X1R5G5B5.
// A2R10G10B10 maps to itself although it carries alpha. Any other format gives
// HOSTGFX_FMT_UNKNOWN.
uint32_t Gfx_DisplayFormatOf(uint32_t backBufferFormat) {
  switch (backBufferFormat) {
    case HOSTGFX_FMT_A8R8G8B8:
    case HOSTGFX_FMT_X8R8G8B8: return HOSTGFX_FMT_X8R8G8B8;
    case HOSTGFX_FMT_A1R5G5B5:
    case HOSTGFX_FMT_X1R5G5B5: return HOSTGFX_FMT_X1R5G5B5;
    case HOSTGFX_FMT_R5G6B5: return HOSTGFX_FMT_R5G6B5;
    case HOSTGFX_FMT_A2R10G10B10: return HOSTGFX_FMT_A2R10G10B10;
  }
  return HOSTGFX_FMT_UNKNOWN;
}

// pitch is the byte length of one row of blocks and rows counts rows of blocks, not of pixels. A
// 5x5 DXT1 surface has 2x2 blocks, so pitch is (2 * 4 * 4 * 4 + 7) / 8 = 16 and rows is 2. Rows
// get no padding beyond whole bytes: R8G8B8 at width 3 has a pitch of 9. Unknown formats are sized
// as 32 bits per pixel.
void Gfx_SurfaceGeometry(uint32_t format, uint32_t width, uint32_t height, uint32_t* pitch, uint32_t* rows) {
  const GfxFormatInfo* f = Gfx_FormatInfo(format);
  uint32_t bw = f ? f->blockWidth : 1, bh = f ? f->blockHeight : 1, bits = f ? f->bits : 32;
  // Rounds up, so a partly covered block at the right or bottom edge still gets its full storage.
  uint32_t blocksWide = (width + bw - 1) / bw;
  uint32_t blocksHigh = (height + bh - 1) / bh;
  *pitch = (blocksWide * bw * bh * bits + 7) / 8;
  *rows = blocksHigh;
}

// ---------------------------------------------------------------------------------------------
// Colour conversion. Channels missing from a format read as 1.

static float Unorm(uint32_t v, uint32_t bits) { return (float)v / (float)((1u << bits) - 1u); }
// Clamps to 0..1 and rounds to the nearest step: 0.5 at 8 bits is 127.5 + 0.5, stored as 128. bits
// must stay below 32 here, in Unorm and in Field, because 1u << 32 is undefined; 32-bit depth
// therefore has its own arithmetic in Gfx_WriteDepth and Gfx_ReadDepth.
static uint32_t ToUnorm(float f, uint32_t bits) {
  if (!(f > 0.0f)) return 0;  // also NaN
  if (f >= 1.0f) return (1u << bits) - 1u;
  return (uint32_t)(f * (float)((1u << bits) - 1u) + 0.5f);
}
static uint32_t Field(uint32_t v, uint32_t shift, uint32_t bits) { return (v >> shift) & ((1u << bits) - 1u); }

// Widens a half to single precision by rebuilding the bit pattern. Every half value fits exactly,
// so no rounding is needed.
float Gfx_HalfToFloat(uint16_t h) {
  uint32_t sign = (uint32_t)(h >> 15) << 31, exp = (h >> 10) & 31, man = h & 1023, bits;
  if (exp == 0) {
    if (man == 0) {
      bits = sign;
    } else {
      // Subnormal half: there is no implicit leading one, so the value is man * 2^-24. As a float
      // it is a normal number, which is why the exponent cannot simply be shifted across.
      float f = std::ldexp((float)man, -24);
      return sign ? -f : f;
    }
  } else if (exp == 31) {
    // Infinity when man is 0, otherwise NaN with its payload moved to the top of the wider
    // mantissa.
    bits = sign | 0x7F800000u | (man << 13);
  } else {
    // 112 is the difference between the exponent biases, 127 - 15. For 0x3C00 the exponent 15
    // becomes 127, which is 1.0f.
    bits = sign | ((exp + 112) << 23) | (man << 13);
  }
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
// Narrows with round-to-nearest, ties to even. Values too large become infinity, values too small
// become a signed zero, and the sign is kept throughout.
static uint16_t FloatToHalf(float f) {
  uint32_t x;
  std::memcpy(&x, &f, 4);
  uint32_t sign = (x >> 16) & 0x8000u;
  // Already rebased to the half exponent: 1.0f has 127, giving 15. Results of 31 and above do not
  // fit, and 0 or below needs a subnormal half.
  int32_t exp = (int32_t)((x >> 23) & 255) - 112;
  uint32_t man = x & 0x7FFFFFu;
  // Has to come before the overflow test, which would turn NaN into infinity. Any NaN becomes one
  // quiet NaN pattern; its payload is dropped.
  if (((x >> 23) & 255) == 255) return (uint16_t)(sign | 0x7C00u | (man ? 0x200u : 0));
  if (exp >= 31) return (uint16_t)(sign | 0x7C00u);
  if (exp <= 0) {
    // Below 2^-25 even rounding up cannot reach the smallest half, 2^-24. Exactly 2^-25 goes on to
    // the code below, where it is a tie and rounds to the even value 0.
    if (exp < -10) return (uint16_t)sign;
    // Makes the implicit leading one explicit, since a subnormal half has to store it. For 2^-24
    // exp is -9, shift is 23, and 0x800000 >> 23 gives the half value 1.
    man |= 0x800000u;
    uint32_t shift = (uint32_t)(14 - exp);
    uint32_t half = man >> shift;
    uint32_t rest = man & ((1u << shift) - 1u), mid = 1u << (shift - 1);
    // Rounding up from 0x3FF yields 0x400, which is the encoding of the smallest normal half, so
    // the carry needs no special case.
    if (rest > mid || (rest == mid && (half & 1))) ++half;
    return (uint16_t)(sign | half);
  }
  uint32_t half = sign | ((uint32_t)exp << 10) | (man >> 13);
  uint32_t rest = man & 0x1FFFu;
  // A carry out of the mantissa runs into the exponent and still gives the right number. 65520
  // sits halfway above the largest half, 0x7BFF; that is odd, so it rounds up to 0x7C00, infinity.
  if (rest > 0x1000u || (rest == 0x1000u && (half & 1))) ++half;
  return (uint16_t)half;
}

// Copies instead of casting because pixel addresses need not be aligned, for example behind an odd
// pitch. The value is in host byte order, and the shifts used by Gfx_Unpack and Gfx_Pack match the
// byte-wise formats only on a little-endian host.
static uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
static uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
static void Store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
// Keeps the low 16 bits of v; anything above is cut off silently.
static void Store16(uint8_t* p, uint32_t v) {
  uint16_t w = (uint16_t)v;
  std::memcpy(p, &w, 2);
}

// Decodes one pixel to c in the order red, green, blue, alpha, whatever the order in memory.
// Formats without a case, among them depth, compressed and YUV ones, return false and leave c
// untouched. Fixed-point channels land in 0..1, while float formats pass through unclamped.
bool Gfx_Unpack(uint32_t format, const uint8_t* p, float c[4]) {
  uint32_t v;
  switch (format) {
    case HOSTGFX_FMT_A8R8G8B8:
    case HOSTGFX_FMT_X8R8G8B8:
      v = Load32(p);
      c[0] = Unorm(Field(v, 16, 8), 8), c[1] = Unorm(Field(v, 8, 8), 8), c[2] = Unorm(Field(v, 0, 8), 8);
      // The top byte of an X format can hold anything, so it is ignored and alpha reads as opaque.
      c[3] = format == HOSTGFX_FMT_A8R8G8B8 ? Unorm(v >> 24, 8) : 1.0f;
      return true;
    case HOSTGFX_FMT_A8B8G8R8:
    case HOSTGFX_FMT_X8B8G8R8:
      v = Load32(p);
      c[0] = Unorm(Field(v, 0, 8), 8), c[1] = Unorm(Field(v, 8, 8), 8), c[2] = Unorm(Field(v, 16, 8), 8);
      c[3] = format == HOSTGFX_FMT_A8B8G8R8 ? Unorm(v >> 24, 8) : 1.0f;
      return true;
    case HOSTGFX_FMT_R8G8B8:
      // Blue is the lowest byte in memory, the same order as the low three bytes of X8R8G8B8.
      c[0] = Unorm(p[2], 8), c[1] = Unorm(p[1], 8), c[2] = Unorm(p[0], 8), c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_R5G6B5:
      v = Load16(p);
      c[0] = Unorm(Field(v, 11, 5), 5), c[1] = Unorm(Field(v, 5, 6), 6), c[2] = Unorm(Field(v, 0, 5), 5), c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_X1R5G5B5:
    case HOSTGFX_FMT_A1R5G5B5:
      v = Load16(p);
      c[0] = Unorm(Field(v, 10, 5), 5), c[1] = Unorm(Field(v, 5, 5), 5), c[2] = Unorm(Field(v, 0, 5), 5);
      c[3] = format == HOSTGFX_FMT_A1R5G5B5 ? (float)(v >> 15) : 1.0f;
      return true;
    case HOSTGFX_FMT_A4R4G4B4:
    case HOSTGFX_FMT_X4R4G4B4:
      v = Load16(p);
      c[0] = Unorm(Field(v, 8, 4), 4), c[1] = Unorm(Field(v, 4, 4), 4), c[2] = Unorm(Field(v, 0, 4), 4);
      c[3] = format == HOSTGFX_FMT_A4R4G4B4 ? Unorm(Field(v, 12, 4), 4) : 1.0f;
      return true;
    case HOSTGFX_FMT_R3G3B2:
    case HOSTGFX_FMT_A8R3G3B2:
      // Both formats keep the colour in the low byte, so the same shifts serve them; only A8R3G3B2
      // has a second byte, which holds alpha. Reading 16 bits for R3G3B2 would run past the last
      // pixel of a buffer.
      v = format == HOSTGFX_FMT_R3G3B2 ? p[0] : Load16(p);
      c[0] = Unorm(Field(v, 5, 3), 3), c[1] = Unorm(Field(v, 2, 3), 3), c[2] = Unorm(Field(v, 0, 2), 2);
      c[3] = format == HOSTGFX_FMT_A8R3G3B2 ? Unorm(Field(v, 8, 8), 8) : 1.0f;
      return true;
    case HOSTGFX_FMT_A8:
      // The exception to missing channels reading as 1: an alpha-only pixel has black colour.
      c[0] = c[1] = c[2] = 0.0f, c[3] = Unorm(p[0], 8);
      return true;
    case HOSTGFX_FMT_L8:
      c[0] = c[1] = c[2] = Unorm(p[0], 8), c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_A8L8:
      c[0] = c[1] = c[2] = Unorm(p[0], 8), c[3] = Unorm(p[1], 8);
      return true;
    case HOSTGFX_FMT_A4L4:
      c[0] = c[1] = c[2] = Unorm(p[0] & 15, 4), c[3] = Unorm(p[0] >> 4, 4);
      return true;
    case HOSTGFX_FMT_L16:
      c[0] = c[1] = c[2] = Unorm(Load16(p), 16), c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_A2R10G10B10:
      v = Load32(p);
      c[0] = Unorm(Field(v, 20, 10), 10), c[1] = Unorm(Field(v, 10, 10), 10), c[2] = Unorm(Field(v, 0, 10), 10);
      c[3] = Unorm(v >> 30, 2);
      return true;
    case HOSTGFX_FMT_A2B10G10R10:
      v = Load32(p);
      c[0] = Unorm(Field(v, 0, 10), 10), c[1] = Unorm(Field(v, 10, 10), 10), c[2] = Unorm(Field(v, 20, 10), 10);
      c[3] = Unorm(v >> 30, 2);
      return true;
    case HOSTGFX_FMT_G16R16:
      v = Load32(p);
      c[0] = Unorm(v & 0xFFFF, 16), c[1] = Unorm(v >> 16, 16), c[2] = 1.0f, c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_A16B16G16R16:
      for (int i = 0; i < 4; ++i) c[i] = Unorm(Load16(p + 2 * i), 16);
      return true;
    case HOSTGFX_FMT_R16F:
      c[0] = Gfx_HalfToFloat(Load16(p)), c[1] = c[2] = c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_G16R16F:
      c[0] = Gfx_HalfToFloat(Load16(p)), c[1] = Gfx_HalfToFloat(Load16(p + 2)), c[2] = c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_A16B16G16R16F:
      for (int i = 0; i < 4; ++i) c[i] = Gfx_HalfToFloat(Load16(p + 2 * i));
      return true;
    case HOSTGFX_FMT_R32F:
      // The copy fills only c[0]; the other channels are then set to 1.
      std::memcpy(c, p, 4), c[1] = c[2] = c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_G32R32F:
      std::memcpy(c, p, 8), c[2] = c[3] = 1.0f;
      return true;
    case HOSTGFX_FMT_A32B32G32R32F:
      std::memcpy(c, p, 16);
      return true;
  }
  return false;
}

// Inverse of Gfx_Unpack, covering the same formats and taking c as red, green, blue, alpha.
// Fixed-point channels are clamped and rounded by ToUnorm; float channels are stored without
// clamping. An unsupported format returns false and writes nothing to p.
bool Gfx_Pack(uint32_t format, const float c[4], uint8_t* p) {
  switch (format) {
    case HOSTGFX_FMT_A8R8G8B8:
    case HOSTGFX_FMT_X8R8G8B8:
      // Unused X bits are written as ones, so the same bytes read as the alpha format are opaque.
      // With c = {1, 0.5, 0, 1} the word is 0xFFFF8000.
      Store32(p, (ToUnorm(format == HOSTGFX_FMT_A8R8G8B8 ? c[3] : 1.0f, 8) << 24) | (ToUnorm(c[0], 8) << 16) |
                     (ToUnorm(c[1], 8) << 8) | ToUnorm(c[2], 8));
      return true;
    case HOSTGFX_FMT_A8B8G8R8:
    case HOSTGFX_FMT_X8B8G8R8:
      Store32(p, (ToUnorm(format == HOSTGFX_FMT_A8B8G8R8 ? c[3] : 1.0f, 8) << 24) | (ToUnorm(c[2], 8) << 16) |
                     (ToUnorm(c[1], 8) << 8) | ToUnorm(c[0], 8));
      return true;
    case HOSTGFX_FMT_R8G8B8:
      p[0] = (uint8_t)ToUnorm(c[2], 8), p[1] = (uint8_t)ToUnorm(c[1], 8), p[2] = (uint8_t)ToUnorm(c[0], 8);
      return true;
    case HOSTGFX_FMT_R5G6B5:
      Store16(p, (ToUnorm(c[0], 5) << 11) | (ToUnorm(c[1], 6) << 5) | ToUnorm(c[2], 5));
      return true;
    case HOSTGFX_FMT_X1R5G5B5:
    case HOSTGFX_FMT_A1R5G5B5:
      Store16(p, ((format == HOSTGFX_FMT_A1R5G5B5 ? ToUnorm(c[3], 1) : 1u) << 15) | (ToUnorm(c[0], 5) << 10) |
                     (ToUnorm(c[1], 5) << 5) | ToUnorm(c[2], 5));
      return true;
    case HOSTGFX_FMT_A4R4G4B4:
    case HOSTGFX_FMT_X4R4G4B4:
      Store16(p, ((format == HOSTGFX_FMT_A4R4G4B4 ? ToUnorm(c[3], 4) : 15u) << 12) | (ToUnorm(c[0], 4) << 8) |
                     (ToUnorm(c[1], 4) << 4) | ToUnorm(c[2], 4));
      return true;
    case HOSTGFX_FMT_R3G3B2:
      p[0] = (uint8_t)((ToUnorm(c[0], 3) << 5) | (ToUnorm(c[1], 3) << 2) | ToUnorm(c[2], 2));
      return true;
    case HOSTGFX_FMT_A8R3G3B2:
      Store16(p, (ToUnorm(c[3], 8) << 8) | (ToUnorm(c[0], 3) << 5) | (ToUnorm(c[1], 3) << 2) | ToUnorm(c[2], 2));
      return true;
    case HOSTGFX_FMT_A8: p[0] = (uint8_t)ToUnorm(c[3], 8); return true;
    // Luminance formats store red alone; green and blue are not weighed in. Colours that came from
    // Gfx_Unpack of such a format have three equal channels and so survive the trip.
    case HOSTGFX_FMT_L8: p[0] = (uint8_t)ToUnorm(c[0], 8); return true;
    case HOSTGFX_FMT_A8L8:
      p[0] = (uint8_t)ToUnorm(c[0], 8), p[1] = (uint8_t)ToUnorm(c[3], 8);
      return true;
    case HOSTGFX_FMT_A4L4: p[0] = (uint8_t)((ToUnorm(c[3], 4) << 4) | ToUnorm(c[0], 4)); return true;
    case HOSTGFX_FMT_L16: Store16(p, ToUnorm(c[0], 16)); return true;
    case HOSTGFX_FMT_A2R10G10B10:
      Store32(p, (ToUnorm(c[3], 2) << 30) | (ToUnorm(c[0], 10) << 20) | (ToUnorm(c[1], 10) << 10) | ToUnorm(c[2], 10));
      return true;
    case HOSTGFX_FMT_A2B10G10R10:
      Store32(p, (ToUnorm(c[3], 2) << 30) | (ToUnorm(c[2], 10) << 20) | (ToUnorm(c[1], 10) << 10) | ToUnorm(c[0], 10));
      return true;
    case HOSTGFX_FMT_G16R16: Store32(p, (ToUnorm(c[1], 16) << 16) | ToUnorm(c[0], 16)); return true;
    case HOSTGFX_FMT_A16B16G16R16:
      for (int i = 0; i < 4; ++i) Store16(p + 2 * i, ToUnorm(c[i], 16));
      return true;
    case HOSTGFX_FMT_R16F: Store16(p, FloatToHalf(c[0])); return true;
    case HOSTGFX_FMT_G16R16F:
      Store16(p, FloatToHalf(c[0])), Store16(p + 2, FloatToHalf(c[1]));
      return true;
    case HOSTGFX_FMT_A16B16G16R16F:
      for (int i = 0; i < 4; ++i) Store16(p + 2 * i, FloatToHalf(c[i]));
      return true;
    case HOSTGFX_FMT_R32F: std::memcpy(p, c, 4); return true;
    case HOSTGFX_FMT_G32R32F: std::memcpy(p, c, 8); return true;
    case HOSTGFX_FMT_A32B32G32R32F: std::memcpy(p, c, 16); return true;
  }
  return false;
}

// The packed word has alpha on top, but c is ordered red, green, blue, alpha. Gfx_FloatToColor
// reverses this, and each 8-bit value comes back unchanged.
void Gfx_ColorToFloat(uint32_t argb, float c[4]) {
  c[0] = Unorm((argb >> 16) & 255, 8), c[1] = Unorm((argb >> 8) & 255, 8), c[2] = Unorm(argb & 255, 8);
  c[3] = Unorm(argb >> 24, 8);
}
uint32_t Gfx_FloatToColor(const float c[4]) {
  return (ToUnorm(c[3], 8) << 24) | (ToUnorm(c[0], 8) << 16) | (ToUnorm(c[1], 8) << 8) | ToUnorm(c[2], 8);
}

// ---------------------------------------------------------------------------------------------
// Depth: depth in the high bits, stencil in the low bits; floating-point depth keeps the top
// 24 bits of the single-precision value.

void Gfx_WriteDepth(uint32_t format, uint8_t* p, bool writeDepth, float z, bool writeStencil, uint32_t s) {
  // Writes only the parts asked for and keeps the other bits of the pixel. A format that is not
  // listed leaves p as it was.
  switch (format) {
    case HOSTGFX_FMT_D16:
    case HOSTGFX_FMT_D16_LOCKABLE:
      if (writeDepth) Store16(p, ToUnorm(z, 16));
      return;
    case HOSTGFX_FMT_D15S1: {
      // Read first, because depth and stencil share the word and either may be written alone.
      uint32_t v = Load16(p);
      // Depth 1.0 becomes 32767 << 1 = 0xFFFE, with the stencil bit below it preserved.
      if (writeDepth) v = (v & 1u) | (ToUnorm(z, 15) << 1);
      if (writeStencil) v = (v & ~1u) | (s & 1u);
      Store16(p, v);
      return;
    }
    case HOSTGFX_FMT_D32: {
      if (!writeDepth) return;
      // Uses double because a float has only 24 significant bits and cannot hold 4294967295. At
      // 1.0 the sum is 4294967295.5, which truncates to 0xFFFFFFFF without overflowing.
      double d = z <= 0.0f ? 0.0 : z >= 1.0f ? 1.0 : (double)z;
      Store32(p, (uint32_t)(d * 4294967295.0 + 0.5));
      return;
    }
    case HOSTGFX_FMT_D32F_LOCKABLE:
      if (writeDepth) std::memcpy(p, &z, 4);
      return;
    case HOSTGFX_FMT_D24S8:
    case HOSTGFX_FMT_D24X8:
    case HOSTGFX_FMT_D24X4S4:
    case HOSTGFX_FMT_D24FS8: {
      uint32_t v = Load32(p);
      if (writeDepth) {
        uint32_t d;
        if (format == HOSTGFX_FMT_D24FS8) {
          // Only the lower end is clamped; depth above 1 is kept. Dropping the low 8 bits
          // truncates rather than rounds: 1.0f, 0x3F800000, becomes 0x3F8000 and is restored
          // exactly when read.
          float f = z < 0.0f ? 0.0f : z;
          std::memcpy(&d, &f, 4);
          d >>= 8;
        } else {
          d = ToUnorm(z, 24);
        }
        v = (v & 0xFFu) | (d << 8);
      }
      if (writeStencil && format != HOSTGFX_FMT_D24X8) {
        // For D24X4S4 only four bits are stencil; the four unused bits above them keep their
        // contents.
        uint32_t mask = format == HOSTGFX_FMT_D24X4S4 ? 0x0Fu : 0xFFu;
        v = (v & ~mask) | (s & mask);
      }
      Store32(p, v);
      return;
    }
  }
}

// Counterpart of Gfx_WriteDepth. Either output pointer may be null. Formats without stencil report
// 0 for it, and a format that is not listed reports 0 for both.
void Gfx_ReadDepth(uint32_t format, const uint8_t* p, float* z, uint32_t* s) {
  float depth = 0.0f;
  uint32_t stencil = 0, v;
  switch (format) {
    case HOSTGFX_FMT_D16:
    case HOSTGFX_FMT_D16_LOCKABLE: depth = Unorm(Load16(p), 16); break;
    case HOSTGFX_FMT_D15S1:
      v = Load16(p);
      depth = Unorm(v >> 1, 15), stencil = v & 1u;
      break;
    case HOSTGFX_FMT_D32: depth = (float)((double)Load32(p) / 4294967295.0); break;
    case HOSTGFX_FMT_D32F_LOCKABLE: std::memcpy(&depth, p, 4); break;
    case HOSTGFX_FMT_D24S8:
    case HOSTGFX_FMT_D24X8:
    case HOSTGFX_FMT_D24X4S4:
    case HOSTGFX_FMT_D24FS8:
      v = Load32(p);
      if (format == HOSTGFX_FMT_D24FS8) {
        // Clears the stencil byte so that it does not leak into the low mantissa bits of the
        // depth.
        uint32_t bits = (v >> 8) << 8;
        std::memcpy(&depth, &bits, 4);
      } else {
        depth = Unorm(v >> 8, 24);
      }
      stencil = format == HOSTGFX_FMT_D24X8 ? 0 : format == HOSTGFX_FMT_D24X4S4 ? (v & 15u) : (v & 255u);
      break;
  }
  if (z) *z = depth;
  if (s) *s = stencil;
}

// ---------------------------------------------------------------------------------------------
// Surfaces

GfxSurface* Gfx_NewSurface(GfxDevice*, uint32_t format, uint32_t width, uint32_t height, uint32_t usage,
                           uint32_t pool) {
  // The caller receives a raw owning pointer. The device argument is unnamed and is not recorded
  // in the surface here.
  GfxSurface* s = new GfxSurface;
  s->desc.format = format;
  s->desc.type = HOSTGFX_RTYPE_SURFACE;
  s->desc.usage = usage;
  s->desc.pool = pool;
  s->desc.width = width;
  s->desc.height = height;
  // The pool is stored twice, in the description and in the common part c; code that changes one
  // must keep the other in step.
  s->c.pool = pool;
  Gfx_SurfaceGeometry(format, width, height, &s->pitch, &s->rows);
  // Storage starts zeroed. The cast widens before the multiplication, so the product is not cut to
  // 32 bits.
  s->bits.assign((size_t)s->pitch * s->rows, 0);
  return s;
}

// Whole bytes per pixel, meaningful only for formats with 1x1 blocks. DXT1 gives 4 / 8 = 0 and so
// do unknown formats, which is why callers test for 0.
static uint32_t PixelBytes(uint32_t format) { return HostGfx_FormatBits(format) / 8; }

// Fills r, with right and bottom exclusive. Nothing is clipped here: the caller must pass a
// rectangle inside the surface with left not beyond right, or the writes leave bits.
void Gfx_FillRect(GfxSurface* s, const HostGfxRect& r, uint32_t argb) {
  uint32_t size = PixelBytes(s->desc.format);
  // 16 is the size of the pixel buffer below, exactly one A32B32G32R32F pixel.
  if (size == 0 || size > 16) return;
  uint8_t pixel[16] = {};
  float c[4];
  Gfx_ColorToFloat(argb, c);
  // argb already has this layout, so the trip through floats is skipped. For other formats the
  // colour is encoded once and then copied to each pixel; one that Gfx_Pack rejects leaves the
  // surface unchanged.
  if (s->desc.format == HOSTGFX_FMT_A8R8G8B8)
    Store32(pixel, argb);
  else if (!Gfx_Pack(s->desc.format, c, pixel))
    return;
  // 32-bit pixels are filled as whole words, which relies on pitch being a multiple of 4, as
  // Gfx_SurfaceGeometry gives for these formats.
  if (size == 4) {
    uint32_t v = Load32(pixel);
    for (int32_t y = r.top; y < r.bottom; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(s->bits.data() + (size_t)y * s->pitch) + r.left;
      std::fill(row, row + (r.right - r.left), v);
    }
    return;
  }
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* row = s->bits.data() + (size_t)y * s->pitch + (size_t)r.left * size;
    for (int32_t x = r.left; x < r.right; ++x, row += size) std::memcpy(row, pixel, size);
  }
}

// Clears depth, stencil or both inside r, which has to lie within the surface just as for
// Gfx_FillRect.
void Gfx_FillDepthRect(GfxSurface* s, const HostGfxRect& r, bool depth, float z, bool stencil, uint32_t sv) {
  uint32_t size = PixelBytes(s->desc.format);
  if (size == 0) return;
  if (size == 4) {
    // A depth write keeps or sets each bit on its own, so two probes give it as (v & keep) | set,
    // one pass per row instead of a format switch per pixel.
    uint8_t probe[4] = {0, 0, 0, 0};
    // Over zero bits the write shows exactly the ones it sets.
    Gfx_WriteDepth(s->desc.format, probe, depth, z, stencil, sv);
    uint32_t set = Load32(probe);
    // Over one bits the result holds both the ones it sets and the bits it leaves alone; removing
    // set leaves keep. For D24S8 with depth 1.0 and no stencil, set is 0xFFFFFF00, the second
    // probe is 0xFFFFFFFF and keep is 0xFF. With neither part requested, set is 0 and keep is all
    // ones, so pixels stay as they are.
    std::memset(probe, 0xFF, 4);
    Gfx_WriteDepth(s->desc.format, probe, depth, z, stencil, sv);
    uint32_t keep = Load32(probe) & ~set;
    for (int32_t y = r.top; y < r.bottom; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(s->bits.data() + (size_t)y * s->pitch) + r.left;
      // A clear of every bit (depth and stencil together) need not read what it replaces.
      if (keep == 0)
        std::fill(row, row + (r.right - r.left), set);
      else
        for (int32_t x = 0; x < r.right - r.left; ++x) row[x] = (row[x] & keep) | set;
    }
    return;
  }
  // Other sizes, such as the 16-bit depth formats, go through Gfx_WriteDepth pixel by pixel.
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* row = s->bits.data() + (size_t)y * s->pitch + (size_t)r.left * size;
    for (int32_t x = r.left; x < r.right; ++x, row += size) Gfx_WriteDepth(s->desc.format, row, depth, z, stencil, sv);
  }
}

// An unchecked downcast: the pointer must really refer to a GfxSurface. Null stays null, and the
// callers test for it afterwards.
static GfxSurface* SurfaceOf(HostGfxSurface* surface) { return static_cast<GfxSurface*>(surface); }

// Returns the pixel as ARGB with 8 bits per channel. Failure returns 0, which cannot be told apart
// from a transparent black pixel.
uint32_t HostGfx_ReadPixel(HostGfxSurface* surface, uint32_t x, uint32_t y) {
  GfxSurface* s = SurfaceOf(surface);
  if (!s || x >= s->desc.width || y >= s->desc.height) return 0;
  // Has to precede the access to bits below. It comes after the null and range checks, so a
  // rejected call does not reach the device.
  Gfx_Finish(s->c.device);
  uint32_t size = PixelBytes(s->desc.format);
  if (size == 0) return 0;
  const uint8_t* p = s->bits.data() + (size_t)y * s->pitch + (size_t)x * size;
  // Returned as stored, since the word already has the result's layout.
  if (s->desc.format == HOSTGFX_FMT_A8R8G8B8) return Load32(p);
  float c[4];
  if (!Gfx_Unpack(s->desc.format, p, c)) return 0;
  return Gfx_FloatToColor(c);
}

// Unlike HostGfx_ReadPixel, failure is reported separately: a null surface, a format that is not
// depth or a position out of range returns false and leaves both outputs untouched. Either output
// may be null, and stencil is 0 for formats that have none.
bool HostGfx_ReadDepthStencil(HostGfxSurface* surface, uint32_t x, uint32_t y, float* depth, uint32_t* stencil) {
  GfxSurface* s = SurfaceOf(surface);
  if (!s || !HostGfx_IsDepthFormat(s->desc.format) || x >= s->desc.width || y >= s->desc.height) return false;
  Gfx_Finish(s->c.device);
  const uint8_t* p = s->bits.data() + (size_t)y * s->pitch + (size_t)x * PixelBytes(s->desc.format);
  Gfx_ReadDepth(s->desc.format, p, depth, stencil);
  return true;
}
