// Texture sampling for the rasterizer: texel decoding of the formats textures use (plain
// colour formats, palettes and the DXT block formats), addressing, point and linear filtering,
// mip selection from screen derivatives, cube and volume textures, sRGB reads.
#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "host/gfx/gfx_raster_local.h"

#include <atomic>

namespace {
std::atomic<bool> g_quadPoint{true};  // Raster_SetQuadPointSamples
std::atomic<bool> g_quadLinear{true};  // Raster_SetQuadLinearSamples
}  // namespace

// ---------------------------------------------------------------------------------------------
// sRGB

float Raster_SrgbToLinear(float c) {
  if (!(c > 0.0f)) return 0.0f;
  if (c >= 1.0f) return 1.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float Raster_LinearToSrgb(float c) {
  if (!(c > 0.0f)) return 0.0f;
  if (c >= 1.0f) return 1.0f;
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

namespace {

struct Tables {
  float unorm8[256];
  float srgb8[256];
  Tables() {
    for (int i = 0; i < 256; ++i) {
      unorm8[i] = (float)i / 255.0f;
      srgb8[i] = Raster_SrgbToLinear(unorm8[i]);
    }
  }
};
// Constant after start-up; read without a guard on every texel.
const Tables kTables;
inline const Tables& T() { return kTables; }

uint16_t Load16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}
uint32_t Load32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// 5:6:5 colour to floats.
void Color565(uint16_t c, float out[3]) {
  uint32_t r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31;
  out[0] = (float)((r << 3) | (r >> 2)) / 255.0f;
  out[1] = (float)((g << 2) | (g >> 4)) / 255.0f;
  out[2] = (float)((b << 3) | (b >> 2)) / 255.0f;
}

// Colour half of a DXT block: texel t (0-15) of the 8-byte block; threeColour allows the
// transparent-black mode (DXT1 only).
void BlockColor(const uint8_t* block, uint32_t t, bool threeColour, float out[4]) {
  uint16_t c0 = Load16(block), c1 = Load16(block + 2);
  uint32_t index = (Load32(block + 4) >> (2 * t)) & 3;
  float a[3], b[3];
  Color565(c0, a);
  Color565(c1, b);
  out[3] = 1.0f;
  bool four = !threeColour || c0 > c1;
  for (int i = 0; i < 3; ++i) {
    switch (index) {
      case 0: out[i] = a[i]; break;
      case 1: out[i] = b[i]; break;
      case 2: out[i] = four ? (2.0f * a[i] + b[i]) / 3.0f : (a[i] + b[i]) * 0.5f; break;
      default: out[i] = four ? (a[i] + 2.0f * b[i]) / 3.0f : 0.0f; break;
    }
  }
  if (!four && index == 3) out[3] = 0.0f;
}

// Interpolated alpha block (DXT4/5): 8 bytes, texel t.
float BlockAlpha(const uint8_t* block, uint32_t t) {
  uint32_t a0 = block[0], a1 = block[1];
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= (uint64_t)block[2 + i] << (8 * i);
  uint32_t index = (uint32_t)(bits >> (3 * t)) & 7;
  if (index == 0) return (float)a0 / 255.0f;
  if (index == 1) return (float)a1 / 255.0f;
  if (a0 > a1) return ((float)(8 - index) * (float)a0 + (float)(index - 1) * (float)a1) / (7.0f * 255.0f);
  if (index == 6) return 0.0f;
  if (index == 7) return 1.0f;
  return ((float)(6 - index) * (float)a0 + (float)(index - 1) * (float)a1) / (5.0f * 255.0f);
}

void PaletteEntry(const uint32_t* palette, uint32_t index, float out[4]) {
  if (!palette) {
    out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
    return;
  }
  // Entries are red, green, blue, flags (alpha) bytes in memory order.
  uint32_t e = palette[index & 255];
  const Tables& t = T();
  out[0] = t.unorm8[e & 255], out[1] = t.unorm8[(e >> 8) & 255], out[2] = t.unorm8[(e >> 16) & 255];
  out[3] = t.unorm8[e >> 24];
}

}  // namespace

void Raster_FetchTexel(uint32_t format, const RasterLevel& level, const uint32_t* palette, uint32_t x, uint32_t y,
                       uint32_t z, float out[4]) {
  const uint8_t* slice = level.bits + (size_t)z * level.slicePitch;
  const Tables& t = T();
  switch (format) {
    case HOSTGFX_FMT_A8R8G8B8:
    case HOSTGFX_FMT_X8R8G8B8: {
      uint32_t v = Load32(slice + (size_t)y * level.pitch + 4 * (size_t)x);
      out[0] = t.unorm8[(v >> 16) & 255], out[1] = t.unorm8[(v >> 8) & 255], out[2] = t.unorm8[v & 255];
      out[3] = format == HOSTGFX_FMT_A8R8G8B8 ? t.unorm8[v >> 24] : 1.0f;
      return;
    }
    case HOSTGFX_FMT_L8:
    case HOSTGFX_FMT_A8:
    case HOSTGFX_FMT_A8L8: {
      // Gfx_Unpack's i / 255 of the byte formats, from the table (the same division).
      const uint8_t* p = slice + (size_t)y * level.pitch + (format == HOSTGFX_FMT_A8L8 ? 2 : 1) * (size_t)x;
      const float l = format == HOSTGFX_FMT_A8 ? 0.0f : t.unorm8[p[0]];
      out[0] = out[1] = out[2] = l;
      out[3] = format == HOSTGFX_FMT_L8 ? 1.0f : t.unorm8[p[format == HOSTGFX_FMT_A8L8 ? 1 : 0]];
      return;
    }
    case HOSTGFX_FMT_P8:
      PaletteEntry(palette, slice[(size_t)y * level.pitch + x], out);
      return;
    case HOSTGFX_FMT_A8P8: {
      const uint8_t* p = slice + (size_t)y * level.pitch + 2 * (size_t)x;
      PaletteEntry(palette, p[0], out);
      out[3] = t.unorm8[p[1]];
      return;
    }
    case HOSTGFX_FMT_DXT1:
    case HOSTGFX_FMT_DXT2:
    case HOSTGFX_FMT_DXT3:
    case HOSTGFX_FMT_DXT4:
    case HOSTGFX_FMT_DXT5: {
      uint32_t blockBytes = format == HOSTGFX_FMT_DXT1 ? 8 : 16;
      const uint8_t* block = slice + (size_t)(y >> 2) * level.pitch + (size_t)(x >> 2) * blockBytes;
      uint32_t texel = (y & 3) * 4 + (x & 3);
      if (format == HOSTGFX_FMT_DXT1) {
        BlockColor(block, texel, true, out);
        return;
      }
      BlockColor(block + 8, texel, false, out);
      if (format == HOSTGFX_FMT_DXT2 || format == HOSTGFX_FMT_DXT3)
        out[3] = (float)((Load16(block + 2 * (texel >> 2)) >> (4 * (texel & 3))) & 15) / 15.0f;
      else
        out[3] = BlockAlpha(block, texel);
      return;
    }
    default: {
      uint32_t bytes = HostGfx_FormatBits(format) / 8;
      if (bytes == 0 || !Gfx_Unpack(format, slice + (size_t)y * level.pitch + (size_t)x * bytes, out))
        out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
      return;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Preparing a sampler


void Raster_PrepareSampler(RasterSampler* s, const GfxDevice* d, HostGfxBaseTexture* texture, const uint32_t* st) {
  s->kind = RASTER_TEX_NONE;
  s->levelCount = 0;
  s->needsLod = false;
  s->point = false;
  s->palette = nullptr;
  s->route = RASTER_ROUTE_GENERAL;
  GfxTexData* data = texture ? Gfx_TexData(texture) : nullptr;
  if (!data || data->levels == 0) return;
  uint32_t kind = HostGfx_GetObjectKind(texture);
  s->format = data->format;
  s->levelCount = data->levels < RASTER_MAX_LEVELS ? data->levels : RASTER_MAX_LEVELS;
  if (kind == HOSTGFX_OBJ_VOLUMETEXTURE) {
    s->kind = RASTER_TEX_VOLUME;
    for (uint32_t l = 0; l < s->levelCount; ++l) {
      const GfxVolume* v = data->volumes[l];
      RasterLevel& L = s->levels[0][l];
      L.bits = v->bits.data(), L.pitch = v->rowPitch, L.slicePitch = v->slicePitch;
      L.width = v->desc.width, L.height = v->desc.height, L.depth = v->desc.depth;
    }
  } else {
    s->kind = kind == HOSTGFX_OBJ_CUBETEXTURE ? RASTER_TEX_CUBE : RASTER_TEX_2D;
    uint32_t faces = s->kind == RASTER_TEX_CUBE ? 6 : 1;
    for (uint32_t f = 0; f < faces; ++f)
      for (uint32_t l = 0; l < s->levelCount; ++l) {
        const GfxSurface* surface = data->surfaces[f * data->levels + l];
        RasterLevel& L = s->levels[f][l];
        L.bits = surface->bits.data(), L.pitch = surface->pitch, L.slicePitch = 0;
        L.width = surface->desc.width, L.height = surface->desc.height, L.depth = 1;
      }
  }
  for (int i = 0; i < 3; ++i) s->address[i] = st[HOSTGFX_SAMP_ADDRESSU + i];
  Gfx_ColorToFloat(st[HOSTGFX_SAMP_BORDERCOLOR], s->border);
  s->magFilter = st[HOSTGFX_SAMP_MAGFILTER];
  s->minFilter = st[HOSTGFX_SAMP_MINFILTER];
  s->mipFilter = st[HOSTGFX_SAMP_MIPFILTER];
  std::memcpy(&s->lodBias, &st[HOSTGFX_SAMP_MIPMAPLODBIAS], 4);
  if (!std::isfinite(s->lodBias)) s->lodBias = 0.0f;
  s->baseLevel = st[HOSTGFX_SAMP_MAXMIPLEVEL] < s->levelCount ? st[HOSTGFX_SAMP_MAXMIPLEVEL] : s->levelCount - 1;
  s->srgb = st[HOSTGFX_SAMP_SRGBTEXTURE] != 0;
  s->needsLod = s->minFilter != s->magFilter || (s->mipFilter != HOSTGFX_TEXF_NONE && s->levelCount > s->baseLevel + 1);
  // Point filters both ways over one level: the level of detail cannot change the texel, so it is
  // not worked out for each sample.
  s->point = s->kind == RASTER_TEX_2D && s->magFilter <= HOSTGFX_TEXF_POINT && s->minFilter <= HOSTGFX_TEXF_POINT &&
             (s->mipFilter == HOSTGFX_TEXF_NONE || s->levelCount == s->baseLevel + 1);
  if (s->format == HOSTGFX_FMT_P8 || s->format == HOSTGFX_FMT_A8P8) {
    auto it = d->palettes.find(d->state.currentPalette);
    if (it != d->palettes.end() && it->second.size() >= 256) s->palette = it->second.data();
  }
  Raster_ChooseRoute(s);
}

// ---------------------------------------------------------------------------------------------
// Sampling

namespace {

enum : uint32_t { ADDR_WRAP = 1, ADDR_MIRROR = 2, ADDR_CLAMP = 3, ADDR_BORDER = 4, ADDR_MIRRORONCE = 5 };

// Texel index i of a row of n under an address mode; -1 for the border.
int32_t Address(int32_t i, int32_t n, uint32_t mode) {
  switch (mode) {
    case ADDR_MIRROR: {
      int32_t period = 2 * n;
      int32_t m = i % period;
      if (m < 0) m += period;
      return m < n ? m : period - 1 - m;
    }
    case ADDR_CLAMP: return i < 0 ? 0 : i >= n ? n - 1 : i;
    case ADDR_BORDER: return i < 0 || i >= n ? -1 : i;
    case ADDR_MIRRORONCE: {
      int32_t m = i < 0 ? -1 - i : i;
      return m >= n ? n - 1 : m;
    }
    default: {
      int32_t m = i % n;
      return m < 0 ? m + n : m;
    }
  }
}

// Whole-texel coordinate as an integer, safe for huge or invalid values.
int32_t FloorInt(float f) {
  if (!(f > -1.0e9f)) return -1000000000;
  if (f > 1.0e9f) return 1000000000;
  // floor without the library call: truncation, one down for negative fractions.
  int32_t t = (int32_t)f;
  return (float)t > f ? t - 1 : t;
}

inline int32_t AddressAxis(int32_t i, int32_t n, uint32_t mode) {
  if (mode == ADDR_WRAP && (n & (n - 1)) == 0) return i & (n - 1);
  if (mode == ADDR_CLAMP) return i < 0 ? 0 : i >= n ? n - 1 : i;
  return Address(i, n, mode);
}

struct Lookup {
  const RasterSampler* s;
  const RasterLevel* level;
  bool fast;  // 32-bit A8R8G8B8 or X8R8G8B8 texels
  // x, y, z already addressed; negative: the border.
  void Texel(int32_t x, int32_t y, int32_t z, float out[4]) const {
    if (x < 0 || y < 0 || z < 0) {
      std::memcpy(out, s->border, sizeof(float) * 4);
      return;
    }
    if (fast) {
      uint32_t v = Load32(level->bits + (size_t)z * level->slicePitch + (size_t)y * level->pitch + 4 * (size_t)x);
      const float* table = s->srgb ? kTables.srgb8 : kTables.unorm8;
      out[0] = table[(v >> 16) & 255], out[1] = table[(v >> 8) & 255], out[2] = table[v & 255];
      out[3] = s->format == HOSTGFX_FMT_A8R8G8B8 ? kTables.unorm8[v >> 24] : 1.0f;
      return;
    }
    Raster_FetchTexel(s->format, *level, s->palette, (uint32_t)x, (uint32_t)y, (uint32_t)z, out);
    if (s->srgb)
      for (int i = 0; i < 3; ++i) out[i] = Raster_SrgbToLinear(out[i]);
  }
  // A texel of a fast, linear 2D level as rgba; x, y already addressed, negative: the border.
  __m128 Vec(int32_t x, int32_t y) const {
    if (x < 0 || y < 0) return _mm_loadu_ps(s->border);
    uint32_t v = Load32(level->bits + (size_t)y * level->pitch + 4 * (size_t)x);
    const __m128i zero = _mm_setzero_si128();
    __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int32_t)v), zero), zero);  // b g r a
    c = _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 0, 1, 2));
    // Division as the table does it: i / 255 rounded once.
    __m128 f = _mm_div_ps(_mm_cvtepi32_ps(c), _mm_set1_ps(255.0f));
    if (s->format != HOSTGFX_FMT_A8R8G8B8) {
      const __m128 rgb = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
      f = _mm_or_ps(_mm_and_ps(rgb, f), _mm_andnot_ps(rgb, _mm_set1_ps(1.0f)));
    }
    return f;
  }
};

// Filters one level at (u, v, w) in texture space (0..1).
void FilterLevel(const RasterSampler* s, const RasterLevel& level, uint32_t filter, float u, float v, float w,
                 float out[4]) {
  Lookup look{s, &level, s->format == HOSTGFX_FMT_A8R8G8B8 || s->format == HOSTGFX_FMT_X8R8G8B8};
  bool volume = s->kind == RASTER_TEX_VOLUME;
  int32_t W = (int32_t)level.width, H = (int32_t)level.height, D = (int32_t)level.depth;
  float fu = u * (float)W, fv = v * (float)H, fw = w * (float)D;
  if (filter != HOSTGFX_TEXF_LINEAR && filter != HOSTGFX_TEXF_ANISOTROPIC && filter < 4) {
    look.Texel(AddressAxis(FloorInt(fu), W, s->address[0]), AddressAxis(FloorInt(fv), H, s->address[1]),
               volume ? AddressAxis(FloorInt(fw), D, s->address[2]) : 0, out);
    return;
  }
  fu -= 0.5f, fv -= 0.5f, fw -= 0.5f;
  int32_t x0 = FloorInt(fu), y0 = FloorInt(fv), z0 = volume ? FloorInt(fw) : 0;
  float au = fu - (float)x0, av = fv - (float)y0, aw = volume ? fw - (float)z0 : 0.0f;
  if (!(au >= 0.0f && au <= 1.0f)) au = 0.0f;
  if (!(av >= 0.0f && av <= 1.0f)) av = 0.0f;
  if (!(aw >= 0.0f && aw <= 1.0f)) aw = 0.0f;
  int32_t xs[2] = {AddressAxis(x0, W, s->address[0]), AddressAxis(x0 + 1, W, s->address[0])};
  int32_t ys[2] = {AddressAxis(y0, H, s->address[1]), AddressAxis(y0 + 1, H, s->address[1])};
  if (look.fast && !volume && !s->srgb) {
    // The same lerps as below, the four channels at once.
    const __m128 a = _mm_set1_ps(au), b = _mm_set1_ps(av);
    __m128 t00 = look.Vec(xs[0], ys[0]), t10 = look.Vec(xs[1], ys[0]);
    __m128 t01 = look.Vec(xs[0], ys[1]), t11 = look.Vec(xs[1], ys[1]);
    __m128 top = _mm_add_ps(t00, _mm_mul_ps(_mm_sub_ps(t10, t00), a));
    __m128 bottom = _mm_add_ps(t01, _mm_mul_ps(_mm_sub_ps(t11, t01), a));
    __m128 r = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), b));
    _mm_storeu_ps(out, _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(r, _mm_set1_ps(1.0f))));
    return;
  }
  if (s->format == HOSTGFX_FMT_L8 && !volume && !s->srgb && xs[0] >= 0 && xs[1] >= 0 && ys[0] >= 0 && ys[1] >= 0) {
    // Luminance: the three colour channels lerp the same bytes, and alpha is 1 throughout; the
    // lerps below of one channel, in the same order.
    const uint8_t* r0 = level.bits + (size_t)ys[0] * level.pitch;
    const uint8_t* r1 = level.bits + (size_t)ys[1] * level.pitch;
    const float* unorm = kTables.unorm8;
    const float t00 = unorm[r0[xs[0]]], t10 = unorm[r0[xs[1]]], t01 = unorm[r1[xs[0]]], t11 = unorm[r1[xs[1]]];
    const float top = t00 + (t10 - t00) * au;
    const float bottom = t01 + (t11 - t01) * au;
    const float l = 0.0f + (top + (bottom - top) * av) * 1.0f;
    out[0] = out[1] = out[2] = l;
    out[3] = 1.0f;
    return;
  }
  int32_t zs[2] = {0, 0};
  if (volume) zs[0] = AddressAxis(z0, D, s->address[2]), zs[1] = AddressAxis(z0 + 1, D, s->address[2]);
  float acc[4] = {0, 0, 0, 0};
  int slices = volume ? 2 : 1;
  for (int k = 0; k < slices; ++k) {
    float wk = volume ? (k ? aw : 1.0f - aw) : 1.0f;
    float t00[4], t10[4], t01[4], t11[4];
    look.Texel(xs[0], ys[0], zs[k], t00);
    look.Texel(xs[1], ys[0], zs[k], t10);
    look.Texel(xs[0], ys[1], zs[k], t01);
    look.Texel(xs[1], ys[1], zs[k], t11);
    for (int i = 0; i < 4; ++i) {
      float top = t00[i] + (t10[i] - t00[i]) * au;
      float bottom = t01[i] + (t11[i] - t01[i]) * au;
      acc[i] += (top + (bottom - top) * av) * wk;
    }
  }
  std::memcpy(out, acc, sizeof(acc));
}

// Half the base-2 logarithm of a positive m (a squared length): exponent plus a cubic fit of
// the mantissa, exact at powers of two and within 0.01 elsewhere.
float HalfLog2(float m) {
  uint32_t bits;
  std::memcpy(&bits, &m, 4);
  int32_t exponent = (int32_t)((bits >> 23) & 255) - 127;
  bits = (bits & 0x007FFFFFu) | 0x3F800000u;
  float f;
  std::memcpy(&f, &bits, 4);
  f -= 1.0f;
  float l = f * (1.4425449f + f * (-0.7181452f + f * 0.2756002f));
  return 0.5f * ((float)exponent + l);
}

// Cube face and face coordinates of a direction.
uint32_t CubeFace(const HostGfxFloat4& d, float* u, float* v, float* major) {
  float ax = std::fabs(d.x), ay = std::fabs(d.y), az = std::fabs(d.z);
  uint32_t face;
  float sc, tc, ma;
  if (ax >= ay && ax >= az) {
    face = d.x >= 0.0f ? HOSTGFX_CUBE_POSITIVE_X : HOSTGFX_CUBE_NEGATIVE_X;
    sc = d.x >= 0.0f ? -d.z : d.z, tc = -d.y, ma = ax;
  } else if (ay >= az) {
    face = d.y >= 0.0f ? HOSTGFX_CUBE_POSITIVE_Y : HOSTGFX_CUBE_NEGATIVE_Y;
    sc = d.x, tc = d.y >= 0.0f ? d.z : -d.z, ma = ay;
  } else {
    face = d.z >= 0.0f ? HOSTGFX_CUBE_POSITIVE_Z : HOSTGFX_CUBE_NEGATIVE_Z;
    sc = d.z >= 0.0f ? d.x : -d.x, tc = -d.y, ma = az;
  }
  if (!(ma > 0.0f)) ma = 1.0f, sc = tc = 0.0f;
  *u = (sc / ma + 1.0f) * 0.5f;
  *v = (tc / ma + 1.0f) * 0.5f;
  *major = ma;
  return face;
}

}  // namespace

namespace {

// Level of detail from the footprint of a sample in base-level texels; <= 0 magnifies.
float SampleLod(const RasterSampler* s, const RasterLevel& base, bool derivatives, float dux, float dvx, float dwx,
                float duy, float dvy, float dwy) {
  float lod = -1.0f;
  if (derivatives && s->needsLod) {
    float W = (float)base.width, H = (float)base.height, D = (float)base.depth;
    float lx = (dux * W) * (dux * W) + (dvx * H) * (dvx * H) + (dwx * D) * (dwx * D);
    float ly = (duy * W) * (duy * W) + (dvy * H) * (dvy * H) + (dwy * D) * (dwy * D);
    float m = lx > ly ? lx : ly;
    lod = m > 1.0e-30f && m < 1.0e30f ? HalfLog2(m) : (m >= 1.0e30f ? 50.0f : -100.0f);
    lod += s->lodBias;
  } else if (s->lodBias > 0.0f) {
    lod = s->lodBias;
  }
  return lod;
}

// Texels that may hold infinities or NaNs, which even a weight of nothing carries into a blend.
bool FloatTexels(uint32_t format) { return format >= HOSTGFX_FMT_R16F && format <= HOSTGFX_FMT_A32B32G32R32F; }

// The level (or two, blended by f) and filter a level of detail selects.
struct LevelChoice {
  const RasterLevel* a;
  const RasterLevel* b;  // null: a alone
  float f;
  uint32_t filter;
};

LevelChoice ChooseLevels(const RasterSampler* s, uint32_t face, float lod) {
  const RasterLevel& base = s->levels[face][s->baseLevel];
  if (lod <= 0.0f) return LevelChoice{&base, nullptr, 0.0f, s->magFilter};
  if (s->mipFilter == HOSTGFX_TEXF_NONE || s->levelCount == s->baseLevel + 1)
    return LevelChoice{&base, nullptr, 0.0f, s->minFilter};
  uint32_t last = s->levelCount - 1;
  if (s->mipFilter == HOSTGFX_TEXF_POINT) {
    float nearest = std::floor(lod + 0.5f);
    uint32_t l = s->baseLevel + (nearest > (float)last ? last : (uint32_t)nearest);
    if (l > last) l = last;
    return LevelChoice{&s->levels[face][l], nullptr, 0.0f, s->minFilter};
  }
  float whole = std::floor(lod);
  uint32_t l0 = s->baseLevel + (whole > (float)last ? last : (uint32_t)whole);
  if (l0 >= last) return LevelChoice{&s->levels[face][last], nullptr, 0.0f, s->minFilter};
  // A whole level of detail (a footprint of exactly 2, 4, ... texels) weighs the next level by
  // nothing: the level alone gives the same texel.
  if (lod == whole && !FloatTexels(s->format)) return LevelChoice{&s->levels[face][l0], nullptr, 0.0f, s->minFilter};
  return LevelChoice{&s->levels[face][l0], &s->levels[face][l0 + 1], lod - whole, s->minFilter};
}

// FloorInt of four floats.
__m128i FloorInt4(__m128 f) {
  __m128i t = _mm_cvttps_epi32(f);
  t = _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), f)));  // one down below a fraction
  const __m128i low = _mm_castps_si128(_mm_cmpngt_ps(f, _mm_set1_ps(-1.0e9f)));  // NaN too
  const __m128i high = _mm_castps_si128(_mm_cmpgt_ps(f, _mm_set1_ps(1.0e9f)));
  t = _mm_or_si128(_mm_andnot_si128(low, t), _mm_and_si128(low, _mm_set1_epi32(-1000000000)));
  return _mm_or_si128(_mm_andnot_si128(high, t), _mm_and_si128(high, _mm_set1_epi32(1000000000)));
}

// AddressAxis of both neighbours of four lanes along one axis: a power-of-two wrap stays in
// vector form, the other modes go lane by lane.
inline void AddressAxis4(__m128i i0, __m128i i1, int32_t n, uint32_t mode, int32_t (&out)[2][4]) {
  if (mode == ADDR_WRAP && (n & (n - 1)) == 0) {
    const __m128i m = _mm_set1_epi32(n - 1);
    _mm_store_si128(reinterpret_cast<__m128i*>(out[0]), _mm_and_si128(i0, m));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[1]), _mm_and_si128(i1, m));
  } else if (mode == ADDR_CLAMP) {
    // Address's clamp to [0, n - 1], four lanes at once.
    const __m128i zero = _mm_setzero_si128(), last = _mm_set1_epi32(n - 1);
    auto clamp = [&](__m128i i) {
      i = _mm_andnot_si128(_mm_cmplt_epi32(i, zero), i);
      const __m128i over = _mm_cmpgt_epi32(i, last);
      return _mm_or_si128(_mm_andnot_si128(over, i), _mm_and_si128(over, last));
    };
    _mm_store_si128(reinterpret_cast<__m128i*>(out[0]), clamp(i0));
    _mm_store_si128(reinterpret_cast<__m128i*>(out[1]), clamp(i1));
  } else {
    _mm_store_si128(reinterpret_cast<__m128i*>(out[0]), i0);
    _mm_store_si128(reinterpret_cast<__m128i*>(out[1]), i1);
    for (int l = 0; l < 4; ++l)
      for (int k = 0; k < 2; ++k) out[k][l] = Address(out[k][l], n, mode);
  }
}

// The linear FilterLevel of a fast 2D level for the lanes in mask of a quad, the coordinate
// arithmetic of the four lanes side by side.
void FilterQuadLinear(const RasterSampler* s, const RasterLevel& level, const HostGfxFloat4* coords, uint32_t mask,
                      __m128* out) {
  const Lookup look{s, &level, true};
  const int32_t W = (int32_t)level.width, H = (int32_t)level.height;
  __m128 fu = _mm_mul_ps(_mm_setr_ps(coords[0].x, coords[1].x, coords[2].x, coords[3].x), _mm_set1_ps((float)W));
  __m128 fv = _mm_mul_ps(_mm_setr_ps(coords[0].y, coords[1].y, coords[2].y, coords[3].y), _mm_set1_ps((float)H));
  fu = _mm_sub_ps(fu, _mm_set1_ps(0.5f));
  fv = _mm_sub_ps(fv, _mm_set1_ps(0.5f));
  const __m128i x0 = FloorInt4(fu), y0 = FloorInt4(fv);
  __m128 au = _mm_sub_ps(fu, _mm_cvtepi32_ps(x0)), av = _mm_sub_ps(fv, _mm_cvtepi32_ps(y0));
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  au = _mm_and_ps(au, _mm_and_ps(_mm_cmpge_ps(au, zero), _mm_cmple_ps(au, one)));
  av = _mm_and_ps(av, _mm_and_ps(_mm_cmpge_ps(av, zero), _mm_cmple_ps(av, one)));
  if (_mm_movemask_ps(_mm_cmpeq_ps(_mm_or_ps(au, av), zero)) == 0xF && s->address[0] != ADDR_BORDER &&
      s->address[1] != ADDR_BORDER) {
    // Every lane on a texel's centre (a texture drawn texel for pixel): the neighbours weigh
    // nothing, and the texel alone is the filtered value.
    alignas(16) int32_t xs[4], ys[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(xs), x0);
    _mm_store_si128(reinterpret_cast<__m128i*>(ys), y0);
    for (int l = 0; l < 4; ++l) {
      if (!(mask & (1u << l))) continue;
      const int32_t x = s->address[0] == ADDR_WRAP && (W & (W - 1)) == 0 ? xs[l] & (W - 1) : Address(xs[l], W, s->address[0]);
      const int32_t y = s->address[1] == ADDR_WRAP && (H & (H - 1)) == 0 ? ys[l] & (H - 1) : Address(ys[l], H, s->address[1]);
      out[l] = look.Vec(x, y);
    }
    return;
  }
  alignas(16) int32_t xs[2][4], ys[2][4];
  alignas(16) float aus[4], avs[4];
  const __m128i x1 = _mm_add_epi32(x0, _mm_set1_epi32(1)), y1 = _mm_add_epi32(y0, _mm_set1_epi32(1));
  AddressAxis4(x0, x1, W, s->address[0], xs);
  AddressAxis4(y0, y1, H, s->address[1], ys);
  if (s->address[0] != ADDR_BORDER && s->address[1] != ADDR_BORDER) {
    // No border texels: the four lanes' texels side by side too, channel by channel. Addressed
    // indices are inside the level whatever the coordinate, so lanes outside mask load too.
    size_t rows[2][4];
    for (int j = 0; j < 2; ++j)
      for (int l = 0; l < 4; ++l) rows[j][l] = (size_t)ys[j][l] * level.pitch;
    auto gather = [&](int k, int j) {
      uint32_t t[4];
      for (int l = 0; l < 4; ++l) t[l] = Load32(level.bits + rows[j][l] + 4 * (size_t)xs[k][l]);
      return _mm_setr_epi32((int32_t)t[0], (int32_t)t[1], (int32_t)t[2], (int32_t)t[3]);
    };
    const __m128i t00 = gather(0, 0), t10 = gather(1, 0), t01 = gather(0, 1), t11 = gather(1, 1);
    const __m128i byte = _mm_set1_epi32(255);
    const __m128 scale = _mm_set1_ps(255.0f);
    __m128 c[4];
    for (int ch = 0; ch < 4; ++ch) {
      if (ch == 3 && s->format != HOSTGFX_FMT_A8R8G8B8) {
        c[3] = one;  // lerps of 1 stay 1; 0 + 1 * 1 too
        continue;
      }
      const int shift = ch == 3 ? 24 : 16 - 8 * ch;  // r, g, b, a
      auto channel = [&](__m128i t) {
        return _mm_div_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(t, shift), byte)), scale);
      };
      __m128 a00 = channel(t00), a10 = channel(t10), a01 = channel(t01), a11 = channel(t11);
      __m128 top = _mm_add_ps(a00, _mm_mul_ps(_mm_sub_ps(a10, a00), au));
      __m128 bottom = _mm_add_ps(a01, _mm_mul_ps(_mm_sub_ps(a11, a01), au));
      __m128 r = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), av));
      c[ch] = _mm_add_ps(zero, _mm_mul_ps(r, one));
    }
    _MM_TRANSPOSE4_PS(c[0], c[1], c[2], c[3]);
    for (int l = 0; l < 4; ++l) out[l] = c[l];
    return;
  }
  _mm_store_ps(aus, au);
  _mm_store_ps(avs, av);
  for (int l = 0; l < 4; ++l) {
    if (!(mask & (1u << l))) continue;
    const __m128 a = _mm_set1_ps(aus[l]), b = _mm_set1_ps(avs[l]);
    __m128 t00 = look.Vec(xs[0][l], ys[0][l]), t10 = look.Vec(xs[1][l], ys[0][l]);
    __m128 t01 = look.Vec(xs[0][l], ys[1][l]), t11 = look.Vec(xs[1][l], ys[1][l]);
    __m128 top = _mm_add_ps(t00, _mm_mul_ps(_mm_sub_ps(t10, t00), a));
    __m128 bottom = _mm_add_ps(t01, _mm_mul_ps(_mm_sub_ps(t11, t01), a));
    __m128 r = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), b));
    out[l] = _mm_add_ps(zero, _mm_mul_ps(r, one));
  }
}

// b / 255 of every byte b, divided once: the same floats the division gives, read in place of
// four divisions a quad.
struct UnitBytes {
  float value[256];
  UnitBytes() {
    for (uint32_t b = 0; b < 256; ++b) value[b] = (float)b / 255.0f;
  }
};
const UnitBytes g_unitBytes;

// A 32-bit texel as rgba of 0..1, as the division of its channels gives it.
inline __m128 UnitTexel(uint32_t t, bool alpha) {
  const float* u = g_unitBytes.value;
  return _mm_setr_ps(u[(t >> 16) & 255], u[(t >> 8) & 255], u[t & 255], alpha ? u[t >> 24] : 1.0f);
}

inline int32_t RouteAxis(int32_t i, int32_t mask, int32_t n, uint32_t mode) {
  return mask >= 0 ? i & mask : AddressAxis(i, n, mode);
}

// RouteAxis of four lanes into out: a power-of-two wrap and a clamp in vector form, the other
// modes lane by lane.
inline void RouteAxis4(__m128i i, int32_t mask, int32_t n, uint32_t mode, int32_t (&out)[4]) {
  if (mask >= 0) {
    _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm_and_si128(i, _mm_set1_epi32(mask)));
    return;
  }
  alignas(16) int32_t pair[2][4];
  AddressAxis4(i, i, n, mode, pair);
  for (int l = 0; l < 4; ++l) out[l] = pair[0][l];
}

// A 32-bit texel as Lookup::Vec reads it (no border: the route has none).
inline __m128 Texel32(const RasterSampler* s, const RasterLevel& level, int32_t x, int32_t y) {
  uint32_t v = Load32(level.bits + (size_t)y * level.pitch + 4 * (size_t)x);
  const __m128i zero = _mm_setzero_si128();
  __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int32_t)v), zero), zero);  // b g r a
  c = _mm_shuffle_epi32(c, _MM_SHUFFLE(3, 0, 1, 2));
  __m128 f = _mm_div_ps(_mm_cvtepi32_ps(c), _mm_set1_ps(255.0f));
  if (s->format != HOSTGFX_FMT_A8R8G8B8) {
    const __m128 rgb = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    f = _mm_or_ps(_mm_and_ps(rgb, f), _mm_andnot_ps(rgb, _mm_set1_ps(1.0f)));
  }
  return f;
}

// FilterLevel's point and linear forms for the routes, in the same arithmetic.
void SamplePoint32(const RasterSampler* s, const HostGfxFloat4& coord, HostGfxFloat4* out) {
  const RasterLevel& level = s->levels[0][s->baseLevel];
  const int32_t x = RouteAxis(FloorInt(coord.x * s->routeW), s->wrapMaskU, (int32_t)level.width, s->address[0]);
  const int32_t y = RouteAxis(FloorInt(coord.y * s->routeH), s->wrapMaskV, (int32_t)level.height, s->address[1]);
  _mm_storeu_ps(&out->x, Texel32(s, level, x, y));
}

void SampleLinear32(const RasterSampler* s, const HostGfxFloat4& coord, HostGfxFloat4* out) {
  const RasterLevel& level = s->levels[0][s->baseLevel];
  const int32_t W = (int32_t)level.width, H = (int32_t)level.height;
  const float fu = coord.x * s->routeW - 0.5f, fv = coord.y * s->routeH - 0.5f;
  const int32_t x0 = FloorInt(fu), y0 = FloorInt(fv);
  float au = fu - (float)x0, av = fv - (float)y0;
  if (!(au >= 0.0f && au <= 1.0f)) au = 0.0f;
  if (!(av >= 0.0f && av <= 1.0f)) av = 0.0f;
  const int32_t xa = RouteAxis(x0, s->wrapMaskU, W, s->address[0]), xb = RouteAxis(x0 + 1, s->wrapMaskU, W, s->address[0]);
  const int32_t ya = RouteAxis(y0, s->wrapMaskV, H, s->address[1]), yb = RouteAxis(y0 + 1, s->wrapMaskV, H, s->address[1]);
  const __m128 a = _mm_set1_ps(au), b = _mm_set1_ps(av);
  const __m128 t00 = Texel32(s, level, xa, ya), t10 = Texel32(s, level, xb, ya);
  const __m128 t01 = Texel32(s, level, xa, yb), t11 = Texel32(s, level, xb, yb);
  const __m128 top = _mm_add_ps(t00, _mm_mul_ps(_mm_sub_ps(t10, t00), a));
  const __m128 bottom = _mm_add_ps(t01, _mm_mul_ps(_mm_sub_ps(t11, t01), a));
  const __m128 r = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), b));
  _mm_storeu_ps(&out->x, _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(r, _mm_set1_ps(1.0f))));
}

void FilterChoice(const RasterSampler* s, const LevelChoice& k, float u, float v, float w, HostGfxFloat4* out) {
  float c[4];
  FilterLevel(s, *k.a, k.filter, u, v, w, c);
  if (k.b) {
    float c1[4];
    FilterLevel(s, *k.b, k.filter, u, v, w, c1);
    for (int i = 0; i < 4; ++i) c[i] += (c1[i] - c[i]) * k.f;
  }
  *out = HostGfxFloat4{c[0], c[1], c[2], c[3]};
}

}  // namespace

// Without a level of detail to work out, the base level and the magnification filter answer
// every sample (ChooseLevels gives them for any footprint): a 2D level of 32-bit texels without
// sRGB or border is then read directly.
void Raster_ChooseRoute(RasterSampler* s) {
  s->route = RASTER_ROUTE_GENERAL;
  const bool fixed = !s->needsLod || s->point;
  const bool fast = s->format == HOSTGFX_FMT_A8R8G8B8 || s->format == HOSTGFX_FMT_X8R8G8B8;
  s->fixedLevel = false;
  if (s->kind != RASTER_TEX_2D || !fixed) return;
  const RasterLevel& base = s->levels[0][s->baseLevel];
  if (!fast || s->srgb || s->address[0] == ADDR_BORDER || s->address[1] == ADDR_BORDER || base.width == 0 ||
      base.height == 0 || base.width > 0x40000000u || base.height > 0x40000000u) {
    // Whatever the footprint, ChooseLevels gives the base level and the magnification filter.
    s->fixedLevel = true;
    return;
  }
  const uint32_t f = s->magFilter;
  const bool linear = !s->point && (f == HOSTGFX_TEXF_LINEAR || f == HOSTGFX_TEXF_ANISOTROPIC || f >= 4);
  s->route = linear ? RASTER_ROUTE_LINEAR32 : RASTER_ROUTE_POINT32;
  s->routeW = (float)base.width, s->routeH = (float)base.height;
  const bool pow2U = (base.width & (base.width - 1)) == 0, pow2V = (base.height & (base.height - 1)) == 0;
  s->wrapMaskU = s->address[0] == ADDR_WRAP && pow2U ? (int32_t)base.width - 1 : -1;
  s->wrapMaskV = s->address[1] == ADDR_WRAP && pow2V ? (int32_t)base.height - 1 : -1;
}

void Raster_SampleFixed(const RasterSampler* s, const HostGfxFloat4& coord, HostGfxFloat4* out) {
  switch (s->route) {
    case RASTER_ROUTE_POINT32: SamplePoint32(s, coord, out); return;
    case RASTER_ROUTE_LINEAR32: SampleLinear32(s, coord, out); return;
    default: Raster_Sample(s, coord, nullptr, nullptr, out); return;
  }
}

void Raster_SampleFixedQuad(const RasterSampler* s, const HostGfxFloat4* coords, uint32_t mask, HostGfxFloat4* out) {
  if (s->route == RASTER_ROUTE_POINT32) {
    // SamplePoint32 of each lane, its channels read from the bytes divided once: the same quotients.
    const RasterLevel& level = s->levels[0][s->baseLevel];
    alignas(16) int32_t xs[4], ys[4];
    if (g_quadPoint.load(std::memory_order_relaxed)) {
      // The coordinates' products, floors and addressing of the four lanes side by side.
      const __m128 u = _mm_setr_ps(coords[0].x, coords[1].x, coords[2].x, coords[3].x);
      const __m128 v = _mm_setr_ps(coords[0].y, coords[1].y, coords[2].y, coords[3].y);
      RouteAxis4(FloorInt4(_mm_mul_ps(u, _mm_set1_ps(s->routeW))), s->wrapMaskU, (int32_t)level.width, s->address[0], xs);
      RouteAxis4(FloorInt4(_mm_mul_ps(v, _mm_set1_ps(s->routeH))), s->wrapMaskV, (int32_t)level.height, s->address[1], ys);
    } else {
      for (uint32_t l = 0; l < 4; ++l) {
        xs[l] = RouteAxis(FloorInt(coords[l].x * s->routeW), s->wrapMaskU, (int32_t)level.width, s->address[0]);
        ys[l] = RouteAxis(FloorInt(coords[l].y * s->routeH), s->wrapMaskV, (int32_t)level.height, s->address[1]);
      }
    }
    const bool alpha = s->format == HOSTGFX_FMT_A8R8G8B8;
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l))
        _mm_storeu_ps(&out[l].x, UnitTexel(Load32(level.bits + (size_t)ys[l] * level.pitch + 4 * (size_t)xs[l]), alpha));
    return;
  }
  if (s->route == RASTER_ROUTE_LINEAR32 && g_quadLinear.load(std::memory_order_relaxed)) {
    // SampleLinear32 is the linear FilterLevel of the base level: the four lanes side by side.
    __m128 c[4] = {};
    FilterQuadLinear(s, s->levels[0][s->baseLevel], coords, mask, c);
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) _mm_storeu_ps(&out[l].x, c[l]);
    return;
  }
  for (uint32_t l = 0; l < 4; ++l)
    if (mask & (1u << l)) Raster_SampleFixed(s, coords[l], &out[l]);
}

void Raster_Sample(const RasterSampler* s, const HostGfxFloat4& coord, const HostGfxFloat4* ddx,
                   const HostGfxFloat4* ddy, HostGfxFloat4* out) {
  if (s->route == RASTER_ROUTE_POINT32) return SamplePoint32(s, coord, out);
  if (s->route == RASTER_ROUTE_LINEAR32) return SampleLinear32(s, coord, out);
  if (s->fixedLevel) {
    FilterChoice(s, LevelChoice{&s->levels[0][s->baseLevel], nullptr, 0.0f, s->magFilter}, coord.x, coord.y, coord.z,
                 out);
    return;
  }
  if (s->kind == RASTER_TEX_NONE) {
    *out = HostGfxFloat4{1.0f, 1.0f, 1.0f, 1.0f};
    return;
  }
  if (s->point) {
    const RasterLevel& base = s->levels[0][s->baseLevel];
    const Lookup look{s, &base, s->format == HOSTGFX_FMT_A8R8G8B8 || s->format == HOSTGFX_FMT_X8R8G8B8};
    const int32_t W = (int32_t)base.width, H = (int32_t)base.height;
    float c[4];
    look.Texel(AddressAxis(FloorInt(coord.x * (float)W), W, s->address[0]),
               AddressAxis(FloorInt(coord.y * (float)H), H, s->address[1]), 0, c);
    *out = HostGfxFloat4{c[0], c[1], c[2], c[3]};
    return;
  }
  uint32_t face = 0;
  float u = coord.x, v = coord.y, w = coord.z;
  // Footprint in texels of the base level, from the derivatives.
  float dux = 0, dvx = 0, dwx = 0, duy = 0, dvy = 0, dwy = 0;
  if (s->kind == RASTER_TEX_CUBE) {
    float major;
    face = CubeFace(coord, &u, &v, &major);
    w = 0.0f;
    if (ddx && ddy) {
      // Derivatives of the face coordinates, approximated on the face of this sample.
      float scale = 0.5f / major;
      dux = (std::fabs(ddx->x) + std::fabs(ddx->y) + std::fabs(ddx->z)) * scale;
      duy = (std::fabs(ddy->x) + std::fabs(ddy->y) + std::fabs(ddy->z)) * scale;
      dvx = dvy = 0.0f;
    }
  } else if (ddx && ddy) {
    dux = ddx->x, dvx = ddx->y, duy = ddy->x, dvy = ddy->y;
    if (s->kind == RASTER_TEX_VOLUME) dwx = ddx->z, dwy = ddy->z;
  }
  float lod = SampleLod(s, s->levels[face][s->baseLevel], ddx && ddy, dux, dvx, dwx, duy, dvy, dwy);
  FilterChoice(s, ChooseLevels(s, face, lod), u, v, w, out);
}

namespace {

// The levels a quad's derivatives choose. Neighbouring quads of a primitive mostly share their
// derivatives bit for bit: the choice is then the one worked out last, kept in memo.
LevelChoice QuadLevels(const RasterSampler* s, const HostGfxFloat4& ddx, const HostGfxFloat4& ddy, bool volume,
                       RasterLodMemo* memo) {
  const float key[6] = {ddx.x, ddx.y, volume ? ddx.z : 0.0f, ddy.x, ddy.y, volume ? ddy.z : 0.0f};
  if (memo != nullptr && memo->valid && std::memcmp(memo->key, key, sizeof key) == 0)
    return LevelChoice{static_cast<const RasterLevel*>(memo->a), static_cast<const RasterLevel*>(memo->b), memo->f,
                       memo->filter};
  const float lod = SampleLod(s, s->levels[0][s->baseLevel], true, key[0], key[1], key[2], key[3], key[4], key[5]);
  const LevelChoice k = ChooseLevels(s, 0, lod);
  if (memo != nullptr) {
    std::memcpy(memo->key, key, sizeof key);
    memo->a = k.a, memo->b = k.b, memo->f = k.f, memo->filter = k.filter;
    memo->valid = true;
  }
  return k;
}

bool FiltersLinearly(const LevelChoice& k) {
  return k.filter == HOSTGFX_TEXF_LINEAR || k.filter == HOSTGFX_TEXF_ANISOTROPIC || k.filter >= 4;
}

}  // namespace

void Raster_SampleQuad(const RasterSampler* s, const HostGfxFloat4* coords, const HostGfxFloat4& ddx,
                       const HostGfxFloat4& ddy, uint32_t mask, HostGfxFloat4* out, RasterLodMemo* memo) {
  if (s->kind == RASTER_TEX_NONE || s->kind == RASTER_TEX_CUBE) {
    // Cube faces, and so footprints, differ from lane to lane.
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) Raster_Sample(s, coords[l], &ddx, &ddy, &out[l]);
    return;
  }
  bool volume = s->kind == RASTER_TEX_VOLUME;
  const LevelChoice k = QuadLevels(s, ddx, ddy, volume, memo);
  const bool fast = s->format == HOSTGFX_FMT_A8R8G8B8 || s->format == HOSTGFX_FMT_X8R8G8B8;
  const bool linear = FiltersLinearly(k);
  if (fast && linear && !volume && !s->srgb) {
    __m128 c[4] = {}, c1[4] = {};
    FilterQuadLinear(s, *k.a, coords, mask, c);
    if (k.b) {
      FilterQuadLinear(s, *k.b, coords, mask, c1);
      const __m128 f = _mm_set1_ps(k.f);
      for (uint32_t l = 0; l < 4; ++l) c[l] = _mm_add_ps(c[l], _mm_mul_ps(_mm_sub_ps(c1[l], c[l]), f));
    }
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) _mm_storeu_ps(&out[l].x, c[l]);
    return;
  }
  if (fast && !volume && !s->srgb && k.b == nullptr && g_quadPoint.load(std::memory_order_relaxed)) {
    // FilterChoice of one level, point filtered: FilterLevel's texel for each lane, straight.
    const RasterLevel& level = *k.a;
    const Lookup look{s, &level, true};
    const int32_t W = (int32_t)level.width, H = (int32_t)level.height;
    for (uint32_t l = 0; l < 4; ++l) {
      if (!(mask & (1u << l))) continue;
      float c[4];
      look.Texel(AddressAxis(FloorInt(coords[l].x * (float)W), W, s->address[0]),
                 AddressAxis(FloorInt(coords[l].y * (float)H), H, s->address[1]), 0, c);
      out[l] = HostGfxFloat4{c[0], c[1], c[2], c[3]};
    }
    return;
  }
  for (uint32_t l = 0; l < 4; ++l)
    if (mask & (1u << l)) FilterChoice(s, k, coords[l].x, coords[l].y, coords[l].z, &out[l]);
}

namespace {

// The alpha of FilterQuadLinear's lanes: the same arithmetic, the alpha channel alone.
__m128 FilterQuadLinearAlpha(const RasterSampler* s, const RasterLevel& level, __m128 u, __m128 v) {
  if (s->format != HOSTGFX_FMT_A8R8G8B8) return _mm_set1_ps(1.0f);
  const int32_t W = (int32_t)level.width, H = (int32_t)level.height;
  const __m128 fu = _mm_sub_ps(_mm_mul_ps(u, _mm_set1_ps((float)W)), _mm_set1_ps(0.5f));
  const __m128 fv = _mm_sub_ps(_mm_mul_ps(v, _mm_set1_ps((float)H)), _mm_set1_ps(0.5f));
  const __m128i x0 = FloorInt4(fu), y0 = FloorInt4(fv);
  __m128 au = _mm_sub_ps(fu, _mm_cvtepi32_ps(x0)), av = _mm_sub_ps(fv, _mm_cvtepi32_ps(y0));
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  au = _mm_and_ps(au, _mm_and_ps(_mm_cmpge_ps(au, zero), _mm_cmple_ps(au, one)));
  av = _mm_and_ps(av, _mm_and_ps(_mm_cmpge_ps(av, zero), _mm_cmple_ps(av, one)));
  alignas(16) int32_t xs[2][4], ys[2][4];
  AddressAxis4(x0, _mm_add_epi32(x0, _mm_set1_epi32(1)), W, s->address[0], xs);
  AddressAxis4(y0, _mm_add_epi32(y0, _mm_set1_epi32(1)), H, s->address[1], ys);
  // Addressed indices lie inside the level whatever the coordinate: every lane loads.
  uint8_t t[2][2][4];  // [row][column][lane]
  uint32_t any = 0;
  for (int l = 0; l < 4; ++l) {
    const uint8_t* rows[2] = {level.bits + (size_t)ys[0][l] * level.pitch + 3, level.bits + (size_t)ys[1][l] * level.pitch + 3};
    for (int j = 0; j < 2; ++j)
      for (int k = 0; k < 2; ++k) any |= t[j][k][l] = rows[j][4 * (size_t)xs[k][l]];
  }
  // No ink under any lane: every lerp of zeros is zero.
  if (any == 0) return zero;
  // i / 255 rounded once, as the channels' division gives it.
  const float* unorm = kTables.unorm8;
  auto texels = [&](int k, int j) {
    return _mm_setr_ps(unorm[t[j][k][0]], unorm[t[j][k][1]], unorm[t[j][k][2]], unorm[t[j][k][3]]);
  };
  const __m128 a00 = texels(0, 0), a10 = texels(1, 0), a01 = texels(0, 1), a11 = texels(1, 1);
  const __m128 top = _mm_add_ps(a00, _mm_mul_ps(_mm_sub_ps(a10, a00), au));
  const __m128 bottom = _mm_add_ps(a01, _mm_mul_ps(_mm_sub_ps(a11, a01), au));
  const __m128 r = _mm_add_ps(top, _mm_mul_ps(_mm_sub_ps(bottom, top), av));
  return _mm_add_ps(zero, _mm_mul_ps(r, one));
}

}  // namespace

bool Raster_SampleQuadAlpha(const RasterSampler* s, __m128 u, __m128 v, const HostGfxFloat4& ddx,
                            const HostGfxFloat4& ddy, RasterLodMemo* memo, __m128* alpha) {
  if (s->kind != RASTER_TEX_2D || s->srgb || s->address[0] == ADDR_BORDER || s->address[1] == ADDR_BORDER ||
      (s->format != HOSTGFX_FMT_A8R8G8B8 && s->format != HOSTGFX_FMT_X8R8G8B8))
    return false;
  const LevelChoice k = QuadLevels(s, ddx, ddy, false, memo);
  if (!FiltersLinearly(k)) return false;
  __m128 a = FilterQuadLinearAlpha(s, *k.a, u, v);
  if (k.b) {
    const __m128 b = FilterQuadLinearAlpha(s, *k.b, u, v);
    a = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), _mm_set1_ps(k.f)));
  }
  *alpha = a;
  return true;
}

void Raster_SetQuadPointSamples(bool on) { g_quadPoint.store(on); }
void Raster_SetQuadLinearSamples(bool on) { g_quadLinear.store(on); }
