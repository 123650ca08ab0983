#include "gfx/elemformat.h"

#include <cstring>
#include <limits>

#include "core/color.h"
#include "core/hash.h"
#include "core/maths.h"
#include "gfx/texformat.h"

const ELEMENT_FORMAT ELEMENT_FORMAT_FLOAT4 = {0, 0, ELEMENT_KIND_FLOAT4, 0, {}, {1, 1, 1, 1}, {1, 1, 1, 1}};
const ELEMENT_FORMAT ELEMENT_FORMAT_ARGB32 = {0, 0, ELEMENT_KIND_ARGB32, 0, {}, {1, 1, 1, 1}, {1, 1, 1, 1}};
const ELEMENT_FORMAT ELEMENT_FORMAT_ARGB32_SRGB = {
    0, 0, ELEMENT_KIND_ARGB32 | ELEMENT_FLAG_SRGB, 0, {}, {1, 1, 1, 1}, {1, 1, 1, 1}};

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = 3.4028235e38f;
constexpr float kByte = 0.003921569f;  // 1/255

// ---- Layout descriptions: one row per format code or vertex type ----
// A component: c 'u' unsigned, 's' signed, 'h' small float, 'f' IEEE float, '1' the constant 1,
// '0' an empty channel; w width, p bit position from the element start, pair: read relative to
// the pixel pair (packed YUV chroma).
struct Comp {
  char c;
  uint8_t w;
  uint8_t p;
  uint8_t pair;
};
constexpr Comp U(int w, int p) { return {'u', uint8_t(w), uint8_t(p), 0}; }
constexpr Comp S(int w, int p) { return {'s', uint8_t(w), uint8_t(p), 0}; }
constexpr Comp H(int w, int p) { return {'h', uint8_t(w), uint8_t(p), 0}; }
constexpr Comp F(int p) { return {'f', 32, uint8_t(p), 0}; }
constexpr Comp UP(int w, int p) { return {'u', uint8_t(w), uint8_t(p), 1}; }
constexpr Comp ONE{'1', 0, 0, 0};
constexpr Comp NONE{'0', 0, 0, 0};

struct Row {
  uint32_t code;
  uint8_t bits;
  uint8_t wordBits;
  Comp comp[4];
  float scale[4];  // all 0: no normalising
  float offset[4];
  uint8_t clamp;
  float lo[4];
  float hi[4];
};

constexpr float M = kMax;
constexpr float I = kInf;
// X variants read alpha as the constant 1 (their top bits are padding); A variants read their
// alpha channel. Three-byte W8V8U8 uses byte words so that it never touches the next element.
// code, bits, word bits, components R G B A, scale to integer, offset, clamp, minimum, maximum
constexpr Row kFormatRows[] = {
    {TEXFMT_INDEX8, 8, 8, {U(8, 0), U(8, 0), U(8, 0), ONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_L8, 8, 8, {U(8, 0), U(8, 0), U(8, 0), ONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_A1R5G5B5, 16, 16, {U(5, 10), U(5, 5), U(5, 0), U(1, 15)}, {31, 31, 31, 1}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_X1R5G5B5, 16, 16, {U(5, 10), U(5, 5), U(5, 0), ONE}, {31, 31, 31, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_R5G6B5, 16, 16, {U(5, 11), U(6, 5), U(5, 0), ONE}, {31, 63, 31, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_A8R8G8B8, 32, 32, {U(8, 16), U(8, 8), U(8, 0), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_MULTI2_ARGB8, 32, 32, {U(8, 16), U(8, 8), U(8, 0), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_X8R8G8B8, 32, 32, {U(8, 16), U(8, 8), U(8, 0), ONE}, {255, 255, 255, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_R8G8B8, 24, 8, {U(8, 16), U(8, 8), U(8, 0), ONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_A4R4G4B4, 16, 16, {U(4, 8), U(4, 4), U(4, 0), U(4, 12)}, {15, 15, 15, 15}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_X4R4G4B4, 16, 16, {U(4, 8), U(4, 4), U(4, 0), ONE}, {15, 15, 15, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_R3G3B2, 8, 8, {U(3, 5), U(3, 2), U(2, 0), ONE}, {7, 7, 3, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_A8R3G3B2, 16, 16, {U(3, 5), U(3, 2), U(2, 0), U(8, 8)}, {7, 7, 3, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_A2B10G10R10, 32, 32, {U(10, 0), U(10, 10), U(10, 20), U(2, 30)}, {1023, 1023, 1023, 3}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_A8B8G8R8, 32, 32, {U(8, 0), U(8, 8), U(8, 16), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_X8B8G8R8, 32, 32, {U(8, 0), U(8, 8), U(8, 16), ONE}, {255, 255, 255, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_A2R10G10B10, 32, 32, {U(10, 20), U(10, 10), U(10, 0), U(2, 30)}, {1023, 1023, 1023, 3}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_G16R16, 32, 16, {U(16, 0), U(16, 16), NONE, NONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_A16B16G16R16, 64, 16, {U(16, 0), U(16, 16), U(16, 32), U(16, 48)}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_A8P8, 16, 16, {U(8, 0), U(8, 0), U(8, 0), U(8, 8)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_A8L8, 16, 16, {U(8, 0), U(8, 0), U(8, 0), U(8, 8)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_A4L4, 8, 8, {U(4, 0), U(4, 0), U(4, 0), U(4, 4)}, {15, 15, 15, 15}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {TEXFMT_V8U8, 16, 16, {S(8, 0), S(8, 8), NONE, NONE}, {127, 127, 127, 127}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {TEXFMT_CxV8U8, 16, 16, {S(8, 0), S(8, 8), NONE, NONE}, {127, 127, 127, 127}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {TEXFMT_L6V5U5, 16, 16, {S(5, 0), S(5, 5), U(6, 10), NONE}, {15, 15, 63, 0}, {}, 1, {-1, -1, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_X8L8V8U8, 32, 32, {S(8, 0), S(8, 8), U(8, 16), ONE}, {127, 127, 255, 0}, {}, 1, {-1, -1, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_Q8W8V8U8, 32, 32, {S(8, 0), S(8, 8), S(8, 16), S(8, 24)}, {127, 127, 127, 127}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {TEXFMT_V16U16, 32, 32, {S(16, 0), S(16, 16), NONE, NONE}, {32767, 32767, 32767, 32767}, {}, 1, {-1, -1, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_A2W10V10U10, 32, 32, {S(10, 0), S(10, 10), S(10, 20), U(2, 30)}, {511, 511, 511, 3}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {TEXFMT_D16_LOCKABLE, 16, 16, {U(16, 0), NONE, NONE, NONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 0, 0, 1}},
    {TEXFMT_D16, 16, 16, {U(16, 0), NONE, NONE, NONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 0, 0, 1}},
    {TEXFMT_D32, 32, 32, {U(32, 0), NONE, NONE, NONE}, {4294967296.0f, 4294967296.0f, 4294967296.0f, 4294967296.0f}, {}, 1, {0, 0, 0, 1}, {1, 0, 0, 1}},
    {TEXFMT_D15S1, 16, 16, {U(1, 0), U(15, 1), NONE, NONE}, {1, 32767, 0, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_D24S8, 32, 32, {U(8, 0), U(24, 8), NONE, NONE}, {255, 16777215, 0, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_D24X8, 32, 32, {U(8, 0), U(24, 8), NONE, NONE}, {255, 16777215, 0, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_D24X4S4, 32, 32, {U(4, 0), U(4, 4), U(24, 8), NONE}, {15, 15, 16777215, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_D32F_LOCKABLE, 32, 32, {F(0), NONE, NONE, NONE}, {}, {}, 0, {}, {}},
    {TEXFMT_D24FS8, 32, 32, {U(8, 0), H(24, 8), NONE, NONE}, {255, 16777215, 0, 0}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {TEXFMT_L16, 16, 16, {U(16, 0), U(16, 0), U(16, 0), ONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_INDEX16, 16, 16, {U(16, 0), U(16, 0), U(16, 0), ONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_INDEX32, 32, 32, {U(32, 0), U(32, 0), U(32, 0), ONE}, {4294967296.0f, 4294967296.0f, 4294967296.0f, 4294967296.0f}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_Q16W16V16U16, 64, 16, {S(16, 0), S(16, 16), S(16, 32), S(16, 48)}, {32767, 32767, 32767, 32767}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {TEXFMT_R16F, 16, 16, {H(16, 0), NONE, NONE, NONE}, {}, {}, 0, {}, {}},
    {TEXFMT_G16R16F, 32, 16, {H(16, 0), H(16, 16), NONE, NONE}, {}, {}, 0, {}, {}},
    {TEXFMT_A16B16G16R16F, 64, 16, {H(16, 0), H(16, 16), H(16, 32), H(16, 48)}, {}, {}, 0, {}, {}},
    {TEXFMT_R32F, 32, 32, {F(0), NONE, NONE, NONE}, {}, {}, 0, {}, {}},
    {TEXFMT_G32R32F, 64, 32, {F(0), F(32), NONE, NONE}, {}, {}, 0, {}, {}},
    {TEXFMT_A32B32G32R32F, 128, 32, {F(0), F(32), F(64), F(96)}, {}, {}, 0, {}, {}},
    {TEXFMT_B16G16R16, 48, 16, {U(16, 0), U(16, 16), U(16, 32), NONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_W16V16U16, 48, 16, {S(16, 0), S(16, 16), S(16, 32), NONE}, {32767, 32767, 32767, 32767}, {}, 1, {-1, -1, -1, 1}, {1, 1, 1, 1}},
    {TEXFMT_W8V8U8, 24, 8, {S(8, 0), S(8, 8), S(8, 16), NONE}, {127, 127, 127, 127}, {}, 1, {-1, -1, -1, 1}, {1, 1, 1, 1}},
    {TEXFMT_B16G16R16F, 48, 16, {H(16, 0), H(16, 16), H(16, 32), NONE}, {}, {}, 1, {-I, -I, -I, 1}, {I, I, I, 1}},
    {TEXFMT_B32G32R32F, 96, 32, {F(0), F(32), F(64), NONE}, {}, {}, 1, {-I, -I, -I, 1}, {I, I, I, 1}},
    {TEXFMT_YUY2, 16, 16, {U(8, 8), UP(8, 0), UP(8, 16), NONE}, {255, 127, 127, 0}, {0, 0.5f, 0.5f, 0}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_UYVY, 16, 16, {U(8, 0), UP(8, 8), UP(8, 24), NONE}, {255, 127, 127, 0}, {0, 0.5f, 0.5f, 0}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_RGBG, 16, 16, {UP(8, 8), U(8, 0), UP(8, 24), NONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_GRGB, 16, 16, {UP(8, 0), U(8, 8), UP(8, 16), NONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 1, 1}},
    {TEXFMT_G8R8, 16, 16, {U(8, 0), U(8, 8), NONE, NONE}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
};

// Vertex declaration types, indexed by type.
constexpr Row kVertexRows[VERTEX_TYPE_COUNT] = {
    {VERTEX_FLOAT1, 32, 32, {F(0), NONE, NONE, NONE}, {}, {}, 1, {-M, 0, 0, 1}, {M, 0, 0, 1}},
    {VERTEX_FLOAT2, 64, 32, {F(0), F(32), NONE, NONE}, {}, {}, 1, {-M, -M, 0, 1}, {M, M, 0, 1}},
    {VERTEX_FLOAT3, 96, 32, {F(0), F(32), F(64), NONE}, {}, {}, 1, {-M, -M, -M, 1}, {M, M, M, 1}},
    {VERTEX_FLOAT4, 128, 32, {F(0), F(32), F(64), F(96)}, {}, {}, 0, {}, {}},
    {VERTEX_D3DCOLOR, 32, 32, {U(8, 16), U(8, 8), U(8, 0), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {VERTEX_UBYTE4, 32, 8, {U(8, 0), U(8, 8), U(8, 16), U(8, 24)}, {}, {}, 1, {0, 0, 0, 0}, {255, 255, 255, 255}},
    {VERTEX_SHORT2, 32, 16, {S(16, 0), S(16, 16), NONE, NONE}, {}, {}, 1, {-32768, -32768, 0, 1}, {32767, 32767, 0, 1}},
    {VERTEX_SHORT4, 64, 16, {S(16, 0), S(16, 16), S(16, 32), S(16, 48)}, {}, {}, 1, {-32768, -32768, -32768, -32768}, {32767, 32767, 32767, 32767}},
    {VERTEX_UBYTE4N, 32, 8, {U(8, 0), U(8, 8), U(8, 16), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {VERTEX_SHORT2N, 32, 16, {S(16, 0), S(16, 16), NONE, NONE}, {32767, 32767, 32767, 32767}, {}, 1, {-1, -1, 0, 1}, {1, 1, 0, 1}},
    {VERTEX_SHORT4N, 64, 16, {S(16, 0), S(16, 16), S(16, 32), S(16, 48)}, {32767, 32767, 32767, 32767}, {}, 1, {-1, -1, -1, -1}, {1, 1, 1, 1}},
    {VERTEX_USHORT2N, 32, 16, {U(16, 0), U(16, 16), NONE, NONE}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 1}, {1, 1, 0, 1}},
    {VERTEX_USHORT4N, 64, 16, {U(16, 0), U(16, 16), U(16, 32), U(16, 48)}, {65535, 65535, 65535, 65535}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}},
    {VERTEX_UDEC3, 32, 32, {U(10, 0), U(10, 10), U(10, 20), NONE}, {}, {}, 1, {0, 0, 0, 1}, {1023, 1023, 1023, 1}},
    {VERTEX_DEC3N, 32, 32, {S(10, 0), S(10, 10), S(10, 20), NONE}, {511, 511, 511, 0}, {}, 1, {-1, -1, -1, 1}, {1, 1, 1, 1}},
    {VERTEX_FLOAT16_2, 32, 16, {H(16, 0), H(16, 16), NONE, NONE}, {}, {}, 0, {}, {}},
    {VERTEX_FLOAT16_4, 64, 16, {H(16, 0), H(16, 16), H(16, 32), H(16, 48)}, {}, {}, 0, {}, {}},
};

constexpr Row kArgb32Row = {0, 32, 32, {U(8, 16), U(8, 8), U(8, 0), U(8, 24)}, {255, 255, 255, 255}, {}, 1, {0, 0, 0, 0}, {1, 1, 1, 1}};
constexpr Row kFloat4Row = {0, 128, 32, {F(0), F(32), F(64), F(96)}, {}, {}, 0, {}, {}};

uint32_t WordIndex(uint32_t wordBits)
{
  switch (wordBits) {
    case 16: return 1;
    case 32: return 2;
    case 64: return 3;
    default: return 0;
  }
}

void BuildFromRow(const Row& row, PIXEL_LAYOUT* out)
{
  std::memset(out, 0, sizeof(*out));
  out->bits = row.bits;
  out->word = WordIndex(row.wordBits);
  const uint32_t wordBits = row.wordBits;
  bool normalise = false;
  for (int i = 0; i < 4; ++i) normalise = normalise || row.scale[i] != 0.0f;
  for (int i = 0; i < 4; ++i) {
    const Comp& c = row.comp[i];
    if (c.c == '1') {
      out->order[i] = LAYOUT_CONST_1;
      continue;
    }
    if (c.c == '0') {
      out->order[i] = LAYOUT_CONST_0;
      continue;
    }
    PIXEL_CHANNEL ch{};
    ch.type = c.c == 'h' ? CHANNEL_SMALL_FLOAT : c.c == 'f' ? CHANNEL_FLOAT : CHANNEL_INT;
    if (c.c == 's') ch.type |= CHANNEL_SIGNED;
    ch.width = c.w;
    ch.shift = static_cast<uint8_t>(c.p % wordBits);
    ch.offset = static_cast<uint8_t>(c.p / wordBits * (wordBits / 8));
    ch.alignment = c.pair ? 4 : 1;
    if (c.c == 'h') {
      // Half floats; the 24-bit depth float of D24FS8 has no sign.
      ch.exponent = c.w == 24 ? 4 : 5;
      ch.mantissa = c.w == 24 ? 20 : 10;
      ch.bias = c.w == 24 ? 7 : 15;
    }
    uint32_t k = 0;
    while (k < out->channels && std::memcmp(&out->channel[k], &ch, sizeof(ch)) != 0) ++k;
    if (k == out->channels) out->channel[out->channels++] = ch;
    out->order[i] = k;
  }
  out->clamp = row.clamp;
  out->normalise = normalise ? 1 : 0;
  for (int i = 0; i < 4; ++i) {
    out->offset[i] = row.offset[i];
    out->toInt[i] = normalise ? row.scale[i] : 0.0f;
    out->minimum[i] = row.lo[i];
    out->maximum[i] = row.hi[i];
  }
}

void FinishScales(PIXEL_LAYOUT* out)
{
  for (int i = 0; i < 4; ++i) out->toFloat[i] = out->toInt[i] != 0.0f ? 1.0f / out->toInt[i] : 0.0f;
}

struct ConstLayouts {
  PIXEL_LAYOUT argb32;
  PIXEL_LAYOUT float4;
  ConstLayouts()
  {
    BuildFromRow(kArgb32Row, &argb32);
    FinishScales(&argb32);
    BuildFromRow(kFloat4Row, &float4);
    FinishScales(&float4);
  }
};

const ConstLayouts& Consts()
{
  static const ConstLayouts layouts;
  return layouts;
}

// ---- Packed engine formats ----
struct EngineRow {
  uint8_t count;
  uint8_t type;  // 0 unsigned, 1 signed, 2 float
  uint8_t width[4];
  uint8_t word;  // 0-3, or 4 = from the first width
};

constexpr EngineRow kEngineRows[ENGINE_FORMAT_COUNT] = {
    {0, 0, {0, 0, 0, 0}, 0},                                                 // 0: none
    {0, 0, {0, 0, 0, 0}, 0}, {0, 0, {0, 0, 0, 0}, 0},                        // 1-4: aliases
    {0, 0, {0, 0, 0, 0}, 0}, {0, 0, {0, 0, 0, 0}, 0},
    {1, 0, {8}, 4}, {2, 0, {8}, 4}, {3, 0, {8}, 4}, {4, 0, {8}, 4},          // 5-8
    {1, 1, {8}, 4}, {2, 1, {8}, 4}, {3, 1, {8}, 4}, {4, 1, {8}, 4},          // 9-12
    {1, 0, {16}, 4}, {2, 0, {16}, 4}, {3, 0, {16}, 4}, {4, 0, {16}, 4},      // 13-16
    {1, 1, {16}, 4}, {2, 1, {16}, 4}, {3, 1, {16}, 4}, {4, 1, {16}, 4},      // 17-20
    {1, 0, {32}, 4}, {2, 0, {32}, 4}, {3, 0, {32}, 4}, {4, 0, {32}, 4},      // 21-24
    {1, 1, {32}, 4}, {2, 1, {32}, 4}, {3, 1, {32}, 4}, {4, 1, {32}, 4},      // 25-28
    {1, 2, {16}, 4}, {2, 2, {16}, 4}, {3, 2, {16}, 4}, {4, 2, {16}, 4},      // 29-32
    {1, 2, {32}, 4}, {2, 2, {32}, 4}, {3, 2, {32}, 4}, {4, 2, {32}, 4},      // 33-36
    {3, 0, {2, 2, 2}, 0}, {3, 1, {2, 2, 2}, 0},                              // 37-38
    {2, 0, {4, 4}, 0}, {2, 1, {4, 4}, 0},                                    // 39-40
    {4, 0, {4, 4, 4, 4}, 1}, {4, 1, {4, 4, 4, 4}, 1},                        // 41-42
    {3, 0, {5, 5, 5}, 1}, {3, 1, {5, 5, 5}, 1},                              // 43-44
    {4, 0, {6, 6, 6, 6}, 2}, {4, 1, {6, 6, 6, 6}, 2},                        // 45-46
    {3, 0, {10, 10, 10}, 2}, {3, 1, {10, 10, 10}, 2},                        // 47-48
    {3, 0, {20, 20, 20}, 3}, {3, 0, {21, 21, 21}, 3},                        // 49-50
    {3, 1, {20, 20, 20}, 3}, {3, 1, {21, 21, 21}, 3},                        // 51-52
    {3, 0, {3, 3, 2}, 0}, {3, 0, {3, 2, 3}, 0}, {3, 0, {2, 3, 3}, 0}, {4, 0, {2, 2, 2, 2}, 0},  // 53-56
    {3, 1, {3, 3, 2}, 0}, {3, 1, {3, 2, 3}, 0}, {3, 1, {2, 3, 3}, 0}, {4, 1, {2, 2, 2, 2}, 0},  // 57-60
    {3, 0, {5, 5, 6}, 1}, {3, 0, {5, 6, 5}, 1}, {3, 0, {6, 5, 5}, 1}, {4, 0, {5, 5, 5, 1}, 1},  // 61-64
    {3, 1, {5, 5, 6}, 1}, {3, 1, {5, 6, 5}, 1}, {3, 1, {6, 5, 5}, 1}, {4, 1, {5, 5, 5, 1}, 1},  // 65-68
    {3, 0, {10, 11, 11}, 2}, {3, 0, {11, 10, 11}, 2}, {3, 0, {11, 11, 10}, 2},               // 69-71
    {4, 0, {10, 10, 10, 2}, 2},                                                             // 72
    {3, 1, {10, 11, 11}, 2}, {3, 1, {11, 10, 11}, 2}, {3, 1, {11, 11, 10}, 2},               // 73-75
    {4, 1, {10, 10, 10, 2}, 2},                                                             // 76
    {3, 0, {21, 22, 22}, 3}, {3, 0, {22, 21, 22}, 3}, {3, 0, {22, 22, 21}, 3},               // 77-79
    {4, 0, {21, 21, 21, 1}, 3}, {4, 0, {20, 20, 20, 4}, 3},                                 // 80-81
    {3, 1, {21, 22, 22}, 3}, {3, 1, {22, 21, 22}, 3}, {3, 1, {22, 22, 21}, 3},               // 82-84
    {4, 1, {21, 21, 21, 1}, 3}, {4, 1, {20, 20, 20, 4}, 3},                                 // 85-86
};

uint32_t EngineAlias(uint32_t index)
{
  switch (index) {
    case 1: return 36;
    case 2: return 32;
    case 3: return 8;
    case 4: return 76;
    default: return index;
  }
}

struct EngineLayouts {
  PIXEL_LAYOUT layout[2][ENGINE_FORMAT_COUNT];  // [normalised][index]
  EngineLayouts()
  {
    for (uint32_t i = 0; i < ENGINE_FORMAT_COUNT; ++i) {
      EngineFormat_BuildLayout(i, 0, &layout[0][i]);
      EngineFormat_BuildLayout(i, 1, &layout[1][i]);
    }
  }
};

// ---- Raw channel access ----
uint64_t ReadWord(const uint8_t* p, uint32_t word)
{
  switch (word) {
    case 0: return *p;
    case 1: { uint16_t v; std::memcpy(&v, p, 2); return v; }
    case 2: { uint32_t v; std::memcpy(&v, p, 4); return v; }
    default: { uint64_t v; std::memcpy(&v, p, 8); return v; }
  }
}

void WriteWord(uint8_t* p, uint32_t word, uint64_t v)
{
  switch (word) {
    case 0: *p = static_cast<uint8_t>(v); break;
    case 1: { uint16_t w = static_cast<uint16_t>(v); std::memcpy(p, &w, 2); break; }
    case 2: { uint32_t w = static_cast<uint32_t>(v); std::memcpy(p, &w, 4); break; }
    default: std::memcpy(p, &v, 8); break;
  }
}

uint64_t WidthMask(uint32_t width) { return width >= 64 ? ~0ull : (1ull << width) - 1; }

const uint8_t* ChannelAddress(const uint8_t* element, const PIXEL_CHANNEL& ch)
{
  const uintptr_t a = reinterpret_cast<uintptr_t>(element);
  const uintptr_t align = ch.alignment ? ch.alignment : 1;
  return reinterpret_cast<const uint8_t*>(a - a % align) + ch.offset;
}

float ChannelToFloat(const PIXEL_CHANNEL& ch, uint64_t raw)
{
  switch (ch.type & CHANNEL_TYPE_MASK) {
    case CHANNEL_SMALL_FLOAT:
      return SmallFloat_Unpack(static_cast<uint32_t>(raw), ch.width, ch.mantissa, ch.exponent, ch.bias);
    case CHANNEL_FLOAT: {
      const uint32_t bits = static_cast<uint32_t>(raw) | ch.mask;
      float f;
      std::memcpy(&f, &bits, 4);
      return f;
    }
    default:
      if (ch.type & CHANNEL_SIGNED) {
        const uint32_t w = ch.width;
        int64_t v = static_cast<int64_t>(raw);
        if (w < 64 && ((raw >> (w - 1)) & 1)) v = static_cast<int64_t>(raw | ~WidthMask(w));
        return Float_FromInt(v);
      }
      return Float_FromUint(raw);
  }
}

uint64_t FloatToChannel(const PIXEL_CHANNEL& ch, float v)
{
  const uint32_t w = ch.width;
  switch (ch.type & CHANNEL_TYPE_MASK) {
    case CHANNEL_SMALL_FLOAT:
      return SmallFloat_Pack(w, ch.mantissa, v, ch.exponent, ch.bias);
    case CHANNEL_FLOAT: {
      uint32_t bits;
      std::memcpy(&bits, &v, 4);
      return bits & WidthMask(w);
    }
    default:
      // Held to the channel's range: a value past it never wraps into other bits (1.0 into a
      // 32-bit depth channel scaled by 2^32 stays all ones rather than becoming 0).
      if (ch.type & CHANNEL_SIGNED) {
        int64_t i = Float_RoundHalfAway(v);
        if (w < 64) {
          const int64_t hi = (int64_t(1) << (w - 1)) - 1;
          const int64_t lo = -hi - 1;
          i = i < lo ? lo : i > hi ? hi : i;
        }
        return static_cast<uint64_t>(i) & WidthMask(w);
      }
      int64_t i = Float_RoundToInt64(v);
      if (i < 0) i = 0;
      if (w < 63 && i > static_cast<int64_t>(WidthMask(w))) i = static_cast<int64_t>(WidthMask(w));
      return static_cast<uint64_t>(i) & WidthMask(w);
  }
}

uint32_t ElementByteOffset(const ELEMENT_FORMAT* element)
{
  return (element->flags & ELEMENT_FLAG_OFFSET_MASK) >> ELEMENT_FLAG_OFFSET_SHIFT;
}

bool IsSrgb(const ELEMENT_FORMAT* e) { return (e->flags & ELEMENT_FLAG_SRGB) != 0; }
bool IsArgb32Const(const ELEMENT_FORMAT* e)
{
  return e == &ELEMENT_FORMAT_ARGB32 || e == &ELEMENT_FORMAT_ARGB32_SRGB;
}
bool Usable(const PIXEL_LAYOUT* l) { return l != nullptr && l->channels != 0; }

constexpr uint32_t kChunk = 64;

uint32_t FastBits(uint32_t format);

// A texture format with an integer path to and from ARGB words in that encoding: no scale and
// bias, no other kind.
bool HasPlainFastPath(const ELEMENT_FORMAT* e, bool srgb)
{
  return (e->flags & 0x1F) == 0 && IsSrgb(e) == srgb && FastBits(e->code) != 0;
}

int32_t ToArgb32(const ELEMENT_FORMAT* srcElement, const PIXEL_LAYOUT* srcLayout, uint32_t count,
                 const void* src, uint32_t srcBitOffset, uint32_t srcStride, void* dst,
                 uint32_t dstBitOffset, uint32_t dstStride, bool srgb)
{
  uint8_t* out = static_cast<uint8_t*>(dst) + dstBitOffset / 8;
  if ((srcElement->flags & 0x1F) == 0 && IsSrgb(srcElement) == srgb &&
      Argb32_UnpackFast(srcElement->code, count, src, srcBitOffset, srcStride,
                        reinterpret_cast<uint32_t*>(out), dstStride))
    return 1;
  const uint32_t dstStep = dstStride / 32 * 4;
  float f[kChunk * 4];
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = count - done < kChunk ? count - done : kChunk;
    const uint32_t reads = srcStride == 0 ? 1 : n;
    ElementFormat_Unpack(reads, srcStride, srcElement, srcLayout, src,
                         srcBitOffset + done * srcStride, 1, f);
    for (uint32_t i = 0; i < n; ++i) {
      const float* c = f + (srcStride == 0 ? 0 : i) * 4;
      const uint32_t argb = srgb ? Color_PackSrgb(c[3], c[0], c[1], c[2]) : Color_PackRGBA(c[3], c[0], c[1], c[2]);
      std::memcpy(out + (done + i) * dstStep, &argb, 4);
    }
    done += n;
  }
  return 1;
}

void ArgbToFloats(uint32_t argb, bool srgb, float* f)
{
  if (srgb) {
    Color_UnpackSrgb(f, argb);
  } else {
    f[0] = static_cast<float>((argb >> 16) & 0xFF) * kByte;
    f[1] = static_cast<float>((argb >> 8) & 0xFF) * kByte;
    f[2] = static_cast<float>(argb & 0xFF) * kByte;
  }
  f[3] = static_cast<float>(argb >> 24) * kByte;
}

int32_t FromArgb32(bool srgb, uint32_t count, const void* src, uint32_t srcBitOffset,
                   uint32_t srcStride, const ELEMENT_FORMAT* dstElement,
                   const PIXEL_LAYOUT* dstLayout, void* dst, uint32_t dstBitOffset,
                   uint32_t dstStride)
{
  const uint8_t* in = static_cast<const uint8_t*>(src) + srcBitOffset / 8;
  if ((dstElement->flags & 0x1F) == 0 && IsSrgb(dstElement) == srgb &&
      Argb32_PackFast(dstElement->code, count, dst, dstBitOffset, dstStride,
                      reinterpret_cast<const uint32_t*>(in), srcStride))
    return 1;
  if (srcStride < 32) {
    uint32_t argb;
    std::memcpy(&argb, in, 4);
    float f[4];
    ArgbToFloats(argb, srgb, f);
    ElementFormat_Pack(count, dstStride, dstElement, dstLayout, dst, dstBitOffset, 0, f);
    return 1;
  }
  const uint32_t srcStep = srcStride / 32 * 4;
  float f[kChunk * 4];
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = count - done < kChunk ? count - done : kChunk;
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t argb;
      std::memcpy(&argb, in + (done + i) * srcStep, 4);
      ArgbToFloats(argb, srgb, f + i * 4);
    }
    ElementFormat_Pack(n, dstStride, dstElement, dstLayout, dst, dstBitOffset + done * dstStride, 1, f);
    done += n;
  }
  return 1;
}

// Fine and coarse sRGB encoding tables.
struct SrgbTables {
  uint8_t fine[9510];
  uint8_t coarse[2048];
  SrgbTables()
  {
    for (uint32_t i = 0; i < 9510; ++i)
      fine[i] = static_cast<uint8_t>(Math_FloatToInt(255.0f * Color_LinearToSrgb(static_cast<float>(i) / 65535.0f) + 0.5f));
    for (uint32_t i = 0; i < 2048; ++i)
      coarse[i] = static_cast<uint8_t>(Math_FloatToInt(255.0f * Color_LinearToSrgb(static_cast<float>(i) / 2047.0f) + 0.5f));
  }
};

const SrgbTables& Srgb()
{
  static const SrgbTables tables;
  return tables;
}

}  // namespace

// ---- Layouts ----

int32_t Format_GetLayout(uint32_t code, PIXEL_LAYOUT* out)
{
  if (Format_IsBlockCompressed(code)) {
    std::memset(out, 0, sizeof(*out));
    out->bits = Format_GetBits(code);
    for (uint32_t i = 0; i < 4; ++i) out->order[i] = i;
    return 1;
  }
  for (const Row& row : kFormatRows) {
    if (row.code == code) {
      BuildFromRow(row, out);
      FinishScales(out);
      return 1;
    }
  }
  return 0;
}

int32_t VertexType_GetLayout(uint32_t type, PIXEL_LAYOUT* out)
{
  if (type >= VERTEX_TYPE_COUNT) return 0;
  BuildFromRow(kVertexRows[type], out);
  FinishScales(out);
  return 1;
}

void EngineFormat_BuildLayout(uint32_t index, int32_t normalised, PIXEL_LAYOUT* out)
{
  std::memset(out, 0, sizeof(*out));
  for (uint32_t i = 0; i < 4; ++i) out->order[i] = i;
  index = EngineAlias(index);
  if (index >= ENGINE_FORMAT_COUNT) return;
  const EngineRow& row = kEngineRows[index];
  if (row.count == 0) return;
  uint32_t word = row.word;
  if (word == 4) word = row.width[0] == 16 ? 1 : row.width[0] == 32 ? 2 : row.width[0] == 64 ? 3 : 0;
  out->word = word;
  const uint32_t wordBits = 8u << word;
  uint32_t pos = 0;
  for (uint32_t i = 0; i < row.count; ++i) {
    const uint32_t w = row.width[i] ? row.width[i] : row.width[0];
    PIXEL_CHANNEL& ch = out->channel[i];
    ch.width = static_cast<uint8_t>(w);
    ch.shift = static_cast<uint8_t>(pos % wordBits);
    ch.offset = static_cast<uint8_t>(pos / wordBits * (wordBits / 8));
    ch.alignment = 1;
    ch.type = row.type == 2 ? (w == 16 ? CHANNEL_SMALL_FLOAT : CHANNEL_FLOAT) : CHANNEL_INT;
    if (row.type != 0) ch.type |= CHANNEL_SIGNED;
    if (row.type == 2 && w == 16) {
      ch.exponent = 5;
      ch.mantissa = 10;
      ch.bias = 15;
    }
    float lo = 0, hi = 0, toInt = 0;
    if (row.type == 0) {
      const float top = static_cast<float>(WidthMask(w));
      if (normalised) {
        toInt = top;
        hi = top * (1.0f / top);
      } else {
        hi = top;
      }
    } else if (row.type == 1) {
      const float half = static_cast<float>(1ull << (w - 1));
      const float r = half - 1.0f;
      if (normalised) {
        // A one-bit signed channel has no positive step to scale by: it reads 0.
        toInt = r;
        lo = r != 0.0f ? -half / r : 0.0f;
        hi = r != 0.0f ? r * (1.0f / r) : 0.0f;
      } else {
        lo = -half;
        hi = r;
      }
    } else if (w == 16) {
      lo = -131008.0f;
      hi = 131008.0f;
    } else {
      lo = -kInf;
      hi = kInf;
    }
    out->minimum[i] = lo;
    out->maximum[i] = hi;
    out->toInt[i] = toInt;
    pos += w;
  }
  out->bits = pos;
  out->channels = row.count;
  // Float rows are held to their own range too, so that missing components read 0 and alpha 1.
  out->clamp = 1;
  out->normalise = (row.type != 2 && normalised) ? 1 : 0;
  for (uint32_t i = row.count; i < 4; ++i) {
    out->minimum[i] = i == 3 ? 1.0f : 0.0f;
    out->maximum[i] = i == 3 ? 1.0f : 0.0f;
  }
  FinishScales(out);
}

const PIXEL_LAYOUT* EngineFormat_GetLayout(uint32_t index, int32_t normalised)
{
  static const EngineLayouts layouts;
  if (index >= ENGINE_FORMAT_COUNT) return nullptr;
  const PIXEL_LAYOUT* l = &layouts.layout[normalised ? 1 : 0][index];
  return l->channels ? l : nullptr;
}

const PIXEL_LAYOUT* ElementFormat_GetLayout(const ELEMENT_FORMAT* element, PIXEL_LAYOUT* scratch)
{
  switch (element->flags & ELEMENT_FLAG_KIND_MASK) {
    case ELEMENT_KIND_VERTEX:
      return VertexType_GetLayout(element->code, scratch) ? scratch : nullptr;
    case ELEMENT_KIND_ARGB32:
      return &Consts().argb32;
    case ELEMENT_KIND_FLOAT4:
      return &Consts().float4;
    case ELEMENT_KIND_NONE:
      return nullptr;
    case ELEMENT_KIND_ENGINE:
      return EngineFormat_GetLayout(element->code & ~ENGINE_FORMAT_NOT_NORMALISED,
                                    (element->code & ENGINE_FORMAT_NOT_NORMALISED) == 0);
    default:
      return Format_GetLayout(element->code, scratch) ? scratch : nullptr;
  }
}

// ---- Reading and writing ----

void Layout_FinishLoad(const ELEMENT_FORMAT* element, const PIXEL_LAYOUT* layout, float* v)
{
  if (layout->normalise)
    for (int i = 0; i < 4; ++i) v[i] = v[i] * layout->toFloat[i] + layout->offset[i];
  if (IsSrgb(element))
    for (int i = 0; i < 3; ++i) v[i] = Color_SrgbToLinear(v[i]);
  if (layout->clamp)
    for (int i = 0; i < 4; ++i) v[i] = Math_MaxFloat(Math_MinFloat(v[i], layout->maximum[i]), layout->minimum[i]);
  if (element->flags & ELEMENT_FLAG_SCALE_BIAS)
    for (int i = 0; i < 4; ++i) v[i] = (v[i] - element->bias[i]) * element->scale[i];
}

void Layout_PrepareStore(const ELEMENT_FORMAT* element, const PIXEL_LAYOUT* layout,
                         const float* value, float* s)
{
  for (int i = 0; i < 4; ++i) s[i] = value[i];
  // The exact inverse of the load's (stored - bias) x scale, so a read and write keep the data.
  if (element->flags & ELEMENT_FLAG_SCALE_BIAS)
    for (int i = 0; i < 4; ++i) s[i] = s[i] * element->recipScale[i] + element->bias[i];
  if (layout->clamp)
    for (int i = 0; i < 4; ++i) s[i] = Math_MaxFloat(Math_MinFloat(s[i], layout->maximum[i]), layout->minimum[i]);
  if (IsSrgb(element))
    for (int i = 0; i < 3; ++i) s[i] = Color_LinearToSrgb(s[i]);
  if (layout->normalise)
    for (int i = 0; i < 4; ++i) s[i] = (s[i] - layout->offset[i]) * layout->toInt[i];
}

void ElementFormat_Unpack(uint32_t count, uint32_t sourceStrideBits, const ELEMENT_FORMAT* element,
                          const PIXEL_LAYOUT* layout, const void* source, uint32_t sourceBitOffset,
                          uint32_t destStride, float* dest)
{
  const uint8_t* base = static_cast<const uint8_t*>(source);
  const uint32_t extra = ElementByteOffset(element);
  for (uint32_t n = 0; n < count; ++n) {
    const uint8_t* e = base + (sourceBitOffset + n * sourceStrideBits) / 8 + extra;
    float scratch[6] = {0, 0, 0, 0, 0, 1};
    float* out = dest + n * destStride * 4;
    for (int i = 0; i < 4; ++i) {
      const uint32_t k = layout->order[i];
      if (k >= 4) continue;
      const PIXEL_CHANNEL& ch = layout->channel[k];
      if (ch.width == 0) continue;
      const uint64_t raw = (ReadWord(ChannelAddress(e, ch), layout->word) >> ch.shift) & WidthMask(ch.width);
      scratch[k] = ChannelToFloat(ch, raw);
    }
    for (int i = 0; i < 4; ++i) out[i] = scratch[layout->order[i] < 6 ? layout->order[i] : 4];
    Layout_FinishLoad(element, layout, out);
  }
}

void ElementFormat_Pack(uint32_t count, uint32_t destStrideBits, const ELEMENT_FORMAT* element,
                        const PIXEL_LAYOUT* layout, void* dest, uint32_t destBitOffset,
                        uint32_t sourceStride, const float* source)
{
  uint8_t* base = static_cast<uint8_t*>(dest);
  const uint32_t extra = ElementByteOffset(element);
  for (uint32_t n = 0; n < count; ++n) {
    uint8_t* e = base + (destBitOffset + n * destStrideBits) / 8 + extra;
    float v[4];
    Layout_PrepareStore(element, layout, source + n * sourceStride * 4, v);
    for (int i = 0; i < 4; ++i) {
      const uint32_t k = layout->order[i];
      if (k >= 4) continue;
      if (i > 0 && k == layout->order[i - 1]) continue;
      const PIXEL_CHANNEL& ch = layout->channel[k];
      if (ch.width == 0) continue;
      uint8_t* p = const_cast<uint8_t*>(ChannelAddress(e, ch));
      const uint64_t mask = WidthMask(ch.width) << ch.shift;
      const uint64_t word = ReadWord(p, layout->word);
      WriteWord(p, layout->word, (word & ~mask) | ((FloatToChannel(ch, v[i]) << ch.shift) & mask));
    }
  }
}

// ---- Conversions ----

int32_t Convert_Run(const ELEMENT_FORMAT* srcElement, const PIXEL_LAYOUT* srcLayout,
                    const ELEMENT_FORMAT* dstElement, const PIXEL_LAYOUT* dstLayout, uint32_t count,
                    const void* src, uint32_t srcBitOffset, uint32_t srcStrideBits, void* dst,
                    uint32_t dstBitOffset, uint32_t dstStrideBits)
{
  if (!Usable(srcLayout) || !Usable(dstLayout)) return 0;
  if (srcElement == &ELEMENT_FORMAT_FLOAT4) {
    const float* f = reinterpret_cast<const float*>(static_cast<const uint8_t*>(src) + srcBitOffset / 8);
    ElementFormat_Pack(count, dstStrideBits, dstElement, dstLayout, dst, dstBitOffset, srcStrideBits / 128, f);
    return 1;
  }
  if (dstElement == &ELEMENT_FORMAT_FLOAT4) {
    float* f = reinterpret_cast<float*>(static_cast<uint8_t*>(dst) + dstBitOffset / 8);
    if (srcStrideBits == 0) {
      ElementFormat_Unpack(1, 0, srcElement, srcLayout, src, srcBitOffset, 0, f);
      for (uint32_t i = 1; i < count; ++i) std::memcpy(f + i * (dstStrideBits / 32), f, 16);
    } else {
      ElementFormat_Unpack(count, srcStrideBits, srcElement, srcLayout, src, srcBitOffset, dstStrideBits / 128, f);
    }
    return 1;
  }
  if (IsArgb32Const(srcElement))
    return FromArgb32(IsSrgb(srcElement), count, src, srcBitOffset, srcStrideBits, dstElement,
                      dstLayout, dst, dstBitOffset, dstStrideBits);
  if (IsArgb32Const(dstElement))
    return ToArgb32(srcElement, srcLayout, count, src, srcBitOffset, srcStrideBits, dst,
                    dstBitOffset, dstStrideBits, IsSrgb(dstElement));
  float f[kChunk * 4];
  if (srcStrideBits == 0) {
    ElementFormat_Unpack(1, 0, srcElement, srcLayout, src, srcBitOffset, 0, f);
    ElementFormat_Pack(count, dstStrideBits, dstElement, dstLayout, dst, dstBitOffset, 0, f);
    return 1;
  }
  for (uint32_t done = 0; done < count;) {
    const uint32_t n = count - done < kChunk ? count - done : kChunk;
    ElementFormat_Unpack(n, srcStrideBits, srcElement, srcLayout, src, srcBitOffset + done * srcStrideBits, 1, f);
    ElementFormat_Pack(n, dstStrideBits, dstElement, dstLayout, dst, dstBitOffset + done * dstStrideBits, 1, f);
    done += n;
  }
  return 1;
}

int32_t Convert_Rect(const ELEMENT_FORMAT* srcElement, const PIXEL_LAYOUT* srcLayout,
                     const ELEMENT_FORMAT* dstElement, const PIXEL_LAYOUT* dstLayout,
                     uint32_t columns, uint32_t rows, const void* src, uint32_t srcBitOffset,
                     uint32_t srcStrideBits, uint32_t srcPitch, void* dst, uint32_t dstBitOffset,
                     uint32_t dstStrideBits, uint32_t dstPitch)
{
  if (!Usable(srcLayout) || !Usable(dstLayout)) return 0;
  if (rows == 0 || columns == 0) return 1;
  if (srcStrideBits != 0 && uint64_t(srcPitch) * 8 == uint64_t(columns) * srcStrideBits &&
      uint64_t(dstPitch) * 8 == uint64_t(columns) * dstStrideBits)
    return Convert_Run(srcElement, srcLayout, dstElement, dstLayout, columns * rows, src,
                       srcBitOffset, srcStrideBits, dst, dstBitOffset, dstStrideBits);
  for (uint32_t r = 0; r < rows; ++r)
    Convert_Run(srcElement, srcLayout, dstElement, dstLayout, columns,
                static_cast<const uint8_t*>(src) + r * srcPitch, srcBitOffset, srcStrideBits,
                static_cast<uint8_t*>(dst) + r * dstPitch, dstBitOffset, dstStrideBits);
  return 1;
}

int32_t ElementFormat_Convert(const ELEMENT_FORMAT* srcElement, const ELEMENT_FORMAT* dstElement,
                              uint32_t count, const void* src, uint32_t srcBitOffset,
                              uint32_t srcStrideBits, void* dst, uint32_t dstBitOffset,
                              uint32_t dstStrideBits)
{
  // Single texels come through here one at a time: a pair the integer paths serve needs no
  // layouts, and building two per call costs more than the conversion itself.
  if (IsArgb32Const(srcElement) && HasPlainFastPath(dstElement, IsSrgb(srcElement)))
    return Argb32_PackFast(dstElement->code, count, dst, dstBitOffset, dstStrideBits,
                           reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src) + srcBitOffset / 8),
                           srcStrideBits);
  if (IsArgb32Const(dstElement) && HasPlainFastPath(srcElement, IsSrgb(dstElement)))
    return Argb32_UnpackFast(srcElement->code, count, src, srcBitOffset, srcStrideBits,
                             reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst) + dstBitOffset / 8), dstStrideBits);
  PIXEL_LAYOUT a, b;
  return Convert_Run(srcElement, ElementFormat_GetLayout(srcElement, &a), dstElement,
                     ElementFormat_GetLayout(dstElement, &b), count, src, srcBitOffset,
                     srcStrideBits, dst, dstBitOffset, dstStrideBits);
}

int32_t ElementFormat_ConvertRect(const ELEMENT_FORMAT* srcElement,
                                  const ELEMENT_FORMAT* dstElement, uint32_t columns, uint32_t rows,
                                  const void* src, uint32_t srcBitOffset, uint32_t srcStrideBits,
                                  uint32_t srcPitch, void* dst, uint32_t dstBitOffset,
                                  uint32_t dstStrideBits, uint32_t dstPitch)
{
  PIXEL_LAYOUT a, b;
  return Convert_Rect(srcElement, ElementFormat_GetLayout(srcElement, &a), dstElement,
                      ElementFormat_GetLayout(dstElement, &b), columns, rows, src, srcBitOffset,
                      srcStrideBits, srcPitch, dst, dstBitOffset, dstStrideBits, dstPitch);
}

int32_t Convert_ToFloat4(const ELEMENT_FORMAT* element, uint32_t count, const void* src,
                         uint32_t srcBitOffset, float* dst)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Run(element, l, &ELEMENT_FORMAT_FLOAT4, &Consts().float4, count, src,
                     srcBitOffset, l->bits, dst, 0, 128);
}

int32_t Convert_ToFloat4Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                             const void* src, uint32_t srcPitch, float* dst, uint32_t dstPitch)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Rect(element, l, &ELEMENT_FORMAT_FLOAT4, &Consts().float4, columns, rows, src, 0,
                      l->bits, srcPitch, dst, 0, 128, dstPitch);
}

int32_t Convert_FromFloat4Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                               const float* src, uint32_t srcPitch, void* dst, uint32_t dstPitch)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Rect(&ELEMENT_FORMAT_FLOAT4, &Consts().float4, element, l, columns, rows, src, 0,
                      128, srcPitch, dst, 0, l->bits, dstPitch);
}

int32_t Convert_ToArgb32Run(const ELEMENT_FORMAT* element, uint32_t count, const void* src,
                            uint32_t srcBitOffset, uint32_t* dst, int32_t srgb)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Run(element, l, srgb ? &ELEMENT_FORMAT_ARGB32_SRGB : &ELEMENT_FORMAT_ARGB32,
                     &Consts().argb32, count, src, srcBitOffset, l->bits, dst, 0, 32);
}

int32_t Convert_ToArgb32Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                             const void* src, uint32_t srcPitch, uint32_t* dst, uint32_t dstPitch,
                             int32_t srgb)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Rect(element, l, srgb ? &ELEMENT_FORMAT_ARGB32_SRGB : &ELEMENT_FORMAT_ARGB32,
                      &Consts().argb32, columns, rows, src, 0, l->bits, srcPitch, dst, 0, 32, dstPitch);
}

int32_t Convert_FromArgb32Rect(const ELEMENT_FORMAT* element, uint32_t columns, uint32_t rows,
                               const uint32_t* src, uint32_t srcPitch, void* dst,
                               uint32_t dstPitch, int32_t srgb)
{
  PIXEL_LAYOUT a;
  const PIXEL_LAYOUT* l = ElementFormat_GetLayout(element, &a);
  if (!Usable(l)) return 0;
  return Convert_Rect(srgb ? &ELEMENT_FORMAT_ARGB32_SRGB : &ELEMENT_FORMAT_ARGB32,
                      &Consts().argb32, element, l, columns, rows, src, 0, 32, srcPitch, dst, 0,
                      l->bits, dstPitch);
}

// ---- Fast paths ----

namespace {

uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16); }

// 0: not a fast format; else the stored bits per pixel.
uint32_t FastBits(uint32_t format)
{
  switch (format) {
    case TEXFMT_A8R8G8B8: case TEXFMT_X8R8G8B8: case TEXFMT_A8B8G8R8: case TEXFMT_X8B8G8R8:
      return 32;
    case TEXFMT_R5G6B5: case TEXFMT_X1R5G5B5: case TEXFMT_A1R5G5B5: case TEXFMT_A4R4G4B4:
    case TEXFMT_X4R4G4B4: case TEXFMT_A8L8:
      return 16;
    case TEXFMT_L8:
      return 8;
    default:
      return 0;
  }
}

// The X formats' top bits are padding: they read as opaque.
uint32_t UnpackOne(uint32_t format, uint32_t v)
{
  switch (format) {
    case TEXFMT_A8R8G8B8: return v;
    case TEXFMT_X8R8G8B8: return v | 0xFF000000u;
    case TEXFMT_R5G6B5:
      return 0xFF000000u | Expand5((v >> 11) & 31) << 16 | Expand6((v >> 5) & 63) << 8 | Expand5(v & 31);
    case TEXFMT_A1R5G5B5: case TEXFMT_X1R5G5B5: {
      const uint32_t a = (format == TEXFMT_X1R5G5B5 || (v & 0x8000)) ? 0xFF000000u : 0;
      return a | Expand5((v >> 10) & 31) << 16 | Expand5((v >> 5) & 31) << 8 | Expand5(v & 31);
    }
    case TEXFMT_A4R4G4B4: case TEXFMT_X4R4G4B4: {
      const uint32_t a = format == TEXFMT_X4R4G4B4 ? 0xFFu : ((v >> 12) & 15) * 17;
      return a << 24 | ((v >> 8) & 15) * 17 << 16 | ((v >> 4) & 15) * 17 << 8 | (v & 15) * 17;
    }
    case TEXFMT_A8B8G8R8: return SwapRedBlue(v);
    case TEXFMT_X8B8G8R8: return SwapRedBlue(v) | 0xFF000000u;
    case TEXFMT_L8: return 0xFF000000u | (v & 0xFF) * 0x010101u;
    case TEXFMT_A8L8: return ((v >> 8) & 0xFF) << 24 | (v & 0xFF) * 0x010101u;
    default: return 0;
  }
}

uint32_t PackOne(uint32_t format, uint32_t c)
{
  const uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  switch (format) {
    case TEXFMT_A8R8G8B8: case TEXFMT_X8R8G8B8: return c;
    case TEXFMT_R5G6B5: return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    case TEXFMT_X1R5G5B5: case TEXFMT_A1R5G5B5: return (a >> 7) << 15 | (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case TEXFMT_A4R4G4B4: case TEXFMT_X4R4G4B4: return (a >> 4) << 12 | (r >> 4) << 8 | (g >> 4) << 4 | b >> 4;
    case TEXFMT_A8B8G8R8: case TEXFMT_X8B8G8R8: return SwapRedBlue(c);
    case TEXFMT_L8: return r;
    case TEXFMT_A8L8: return a << 8 | r;
    default: return 0;
  }
}

uint32_t ReadBits(const uint8_t* p, uint32_t bits)
{
  if (bits == 8) return *p;
  if (bits == 16) { uint16_t v; std::memcpy(&v, p, 2); return v; }
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void WriteBits(uint8_t* p, uint32_t bits, uint32_t v)
{
  if (bits == 8) { *p = static_cast<uint8_t>(v); return; }
  if (bits == 16) { const uint16_t w = static_cast<uint16_t>(v); std::memcpy(p, &w, 2); return; }
  std::memcpy(p, &v, 4);
}

}  // namespace

int32_t Argb32_UnpackFast(uint32_t format, uint32_t count, const void* src, uint32_t srcBitOffset,
                          uint32_t srcStrideBits, uint32_t* dst, uint32_t dstStrideBits)
{
  const uint32_t bits = FastBits(format);
  if (bits == 0) return 0;
  const uint8_t* in = static_cast<const uint8_t*>(src);
  uint8_t* out = reinterpret_cast<uint8_t*>(dst);
  const uint32_t step = dstStrideBits / 32 * 4;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t c = UnpackOne(format, ReadBits(in + (srcBitOffset + i * srcStrideBits) / 8, bits));
    std::memcpy(out + i * step, &c, 4);
  }
  return 1;
}

int32_t Argb32_PackFast(uint32_t format, uint32_t count, void* dst, uint32_t dstBitOffset,
                        uint32_t dstStrideBits, const uint32_t* src, uint32_t srcStrideBits)
{
  const uint32_t bits = FastBits(format);
  if (bits == 0) return 0;
  uint8_t* out = static_cast<uint8_t*>(dst);
  const uint8_t* in = reinterpret_cast<const uint8_t*>(src);
  const uint32_t step = srcStrideBits / 32 * 4;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t c;
    std::memcpy(&c, in + i * step, 4);
    WriteBits(out + (dstBitOffset + i * dstStrideBits) / 8, bits, PackOne(format, c));
  }
  return 1;
}

uint32_t Format_UnpackPixel(uint32_t format, uint32_t stored)
{
  return FastBits(format) ? UnpackOne(format, stored) : 0;
}

uint32_t Format_PackPixel(uint32_t format, uint32_t colour)
{
  return FastBits(format) ? PackOne(format, colour) : 0;
}

// ---- Scalars ----

uint32_t SmallFloat_Pack(uint32_t total, uint32_t m, float value, uint32_t e, int32_t b)
{
  if (m + e >= total && value < 0.0f) return 0;
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  uint32_t result = (bits & 0x7FFFFFu) >> (23 - m);
  if (m + e < 32) result |= (bits >> 31) << (m + e);
  const int32_t ieeeExp = static_cast<int32_t>((bits >> 23) & 0xFF);
  if (ieeeExp != 0) {
    int32_t ex = ieeeExp - 127 + b;
    const int32_t top = (1 << e) - 1;
    if (ex <= 1) ex = 1;
    if (ex > top) ex = top;
    result |= static_cast<uint32_t>(ex) << m;
  }
  return total >= 32 ? result : result & ((1u << total) - 1);
}

float SmallFloat_Unpack(uint32_t raw, uint32_t total, uint32_t m, uint32_t e, int32_t b)
{
  if (total < 32) raw &= (1u << total) - 1;
  const uint32_t field = (raw >> m) & ((1u << e) - 1);
  uint32_t bits = (raw & ((1u << m) - 1)) << (23 - m);
  if (m + e < 32) bits |= ((raw >> (m + e)) & 1) << 31;
  if (field != 0) {
    int32_t ex = static_cast<int32_t>(field) + 127 - b;
    if (ex <= 1) ex = 1;
    bits |= static_cast<uint32_t>(ex) << 23;
  }
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

float Color_LinearToSrgb(float x)
{
  if (x <= 0.0031308f) return 12.92f * x;
  return 1.055f * Math_Pow(x, 0.41666666f) - 0.055f;
}

uint32_t Color_EncodeSrgbByte(float x)
{
  if (x < 0.0f) return 0;
  if (x >= 1.0f) return 255;
  if (!(x == x)) return 0;
  if (x < 0.14509805f) return Srgb().fine[Math_FloatToInt(x * 65535.0f + 0.5f)];
  return Srgb().coarse[Math_FloatToInt(x * 2047.0f + 0.5f)];
}

uint32_t Color_PackSrgb(float alpha, float red, float green, float blue)
{
  int32_t a = Math_FloatToInt(alpha * 255.0f + 0.5f);
  a = a < 0 ? 0 : a > 255 ? 255 : a;
  return static_cast<uint32_t>(a) << 24 | Color_EncodeSrgbByte(red) << 16 |
         Color_EncodeSrgbByte(green) << 8 | Color_EncodeSrgbByte(blue);
}

uint32_t Color_PackSrgbVector(const float* c) { return Color_PackSrgb(c[3], c[0], c[1], c[2]); }

namespace {
int64_t Truncate64(float x)
{
  if (!(x == x)) return 0;
  if (x >= 9.2e18f) return INT64_MAX;
  if (x <= -9.2e18f) return INT64_MIN;
  return static_cast<int64_t>(x);
}
}  // namespace

int64_t Float_RoundHalfAway(float x) { return Truncate64(x < 0.0f ? x - 0.5f : x + 0.5f); }
int64_t Float_RoundToInt64(float x) { return Truncate64(x + 0.5f); }
float Float_FromInt(int64_t i) { return static_cast<float>(i); }
float Float_FromUint(uint64_t u) { return static_cast<float>(u); }

// ---- Queries ----

namespace {
struct LayoutOf {
  PIXEL_LAYOUT scratch;
  const PIXEL_LAYOUT* l;
  explicit LayoutOf(const ELEMENT_FORMAT* e) : l(ElementFormat_GetLayout(e, &scratch)) {}
};
bool IsKind0(const ELEMENT_FORMAT* e)
{
  const uint32_t k = e->flags & ELEMENT_FLAG_KIND_MASK;
  return k == 0 || k == 6 || k == 7;
}
}  // namespace

uint32_t ElementFormat_GetChannelCount(const ELEMENT_FORMAT* e)
{
  LayoutOf lo(e);
  return lo.l ? lo.l->channels : 0;
}

uint32_t ElementFormat_GetBits(const ELEMENT_FORMAT* e)
{
  LayoutOf lo(e);
  return lo.l ? lo.l->bits : 0;
}

bool ElementFormat_HasChannels(const ELEMENT_FORMAT* e) { return ElementFormat_GetChannelCount(e) != 0; }
bool ElementFormat_IsBlockCompressed(const ELEMENT_FORMAT* e) { return IsKind0(e) && Format_IsBlockCompressed(e->code); }
bool ElementFormat_IsIndex8(const ELEMENT_FORMAT* e) { return IsKind0(e) && e->code == TEXFMT_INDEX8; }
bool ElementFormat_IsDepthStencil(const ELEMENT_FORMAT* e) { return IsKind0(e) && Format_IsDepthStencil(e->code); }

bool ElementFormat_IsNonNegative(const ELEMENT_FORMAT* e)
{
  LayoutOf lo(e);
  if (!Usable(lo.l) || !lo.l->clamp) return false;
  for (int i = 0; i < 4; ++i)
    if (lo.l->minimum[i] < 0.0f) return false;
  return true;
}

bool ElementFormat_HasWideChannel(const ELEMENT_FORMAT* e)
{
  LayoutOf lo(e);
  if (!lo.l) return false;
  for (uint32_t i = 0; i < lo.l->channels; ++i)
    if (lo.l->channel[i].width > 8) return true;
  return false;
}

bool ElementFormat_IsUnbounded(const ELEMENT_FORMAT* e)
{
  LayoutOf lo(e);
  return Usable(lo.l) && !lo.l->clamp;
}

bool ElementFormat_GetRange(const ELEMENT_FORMAT* e, float* minimums, float* maximums)
{
  LayoutOf lo(e);
  for (int i = 0; i < 4; ++i) {
    const bool clamped = lo.l && lo.l->clamp;
    minimums[i] = clamped ? lo.l->minimum[i] : -kMax;
    maximums[i] = clamped ? lo.l->maximum[i] : kMax;
  }
  return Usable(lo.l);
}

bool ElementFormat_IsNormalized(const ELEMENT_FORMAT* e)
{
  const uint32_t kind = e->flags & ELEMENT_FLAG_KIND_MASK;
  if (kind == ELEMENT_KIND_ENGINE) return (e->code & ENGINE_FORMAT_NOT_NORMALISED) == 0;
  if (kind != ELEMENT_KIND_VERTEX) return false;
  switch (e->code) {
    case VERTEX_D3DCOLOR: case VERTEX_UBYTE4N: case VERTEX_SHORT2N: case VERTEX_SHORT4N:
    case VERTEX_USHORT2N: case VERTEX_USHORT4N: case VERTEX_DEC3N:
      return true;
    default:
      return false;
  }
}
