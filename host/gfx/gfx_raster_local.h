// Records shared by the rasterizer's files: texture views for sampling, the built-in shaders'
// quad colours, parallel clears and the worker pool.
#pragma once

#include <emmintrin.h>

#include <cstdint>

#include "host/gfx/gfx_local.h"

// One mip level (or cube face level) as the sampler reads it.
struct RasterLevel {
  const uint8_t* bits = nullptr;
  uint32_t pitch = 0;       // bytes per row of blocks
  uint32_t slicePitch = 0;  // volumes
  uint32_t width = 0, height = 0, depth = 1;
};

enum : uint32_t { RASTER_MAX_LEVELS = 16 };
enum : uint8_t { RASTER_TEX_NONE, RASTER_TEX_2D, RASTER_TEX_CUBE, RASTER_TEX_VOLUME };

// A bound texture with its sampler states, prepared once per draw.
struct RasterSampler {
  uint8_t kind = RASTER_TEX_NONE;
  uint32_t format = 0;
  uint32_t levelCount = 0;
  RasterLevel levels[6][RASTER_MAX_LEVELS];  // [face][level]; faces beyond 0 only for cubes
  uint32_t address[3] = {1, 1, 1};           // HOSTGFX address modes U, V, W
  float border[4] = {0, 0, 0, 0};
  uint32_t magFilter = 1, minFilter = 1, mipFilter = 0;
  float lodBias = 0.0f;
  uint32_t baseLevel = 0;  // the most detailed level used (MAXMIPLEVEL)
  bool srgb = false;
  bool needsLod = false;   // minification or mips may apply: derivatives are wanted
  bool point = false;      // a 2D texture read one texel of its base level whatever the footprint
  const uint32_t* palette = nullptr;  // 256 entries for palettized formats
  // How Raster_SampleFixed reads it, chosen once per draw: where no level of detail can change
  // the answer, a 2D level of 32-bit texels without sRGB or border is read one texel or four
  // straight from the base level.
  uint8_t route = 0;       // RASTER_ROUTE_*
  float routeW = 0.0f, routeH = 0.0f;    // the base level's size
  int32_t wrapMaskU = -1, wrapMaskV = -1;  // power-of-two wraps: the index mask; else -1
  // A 2D texture of the general route that no level of detail can change either: its base level
  // and magnification filter answer every sample, without the footprint worked out.
  bool fixedLevel = false;
};
enum : uint8_t { RASTER_ROUTE_GENERAL, RASTER_ROUTE_POINT32, RASTER_ROUTE_LINEAR32 };

// Binds a texture and the sampler states of one slot; the texture may be null.
void Raster_PrepareSampler(RasterSampler* sampler, const GfxDevice* device, HostGfxBaseTexture* texture,
                           const uint32_t* states);
// Samples at coord; ddx and ddy are the coordinate's screen derivatives (null: the most
// detailed level). Returns rgba in out.
void Raster_Sample(const RasterSampler* sampler, const HostGfxFloat4& coord, const HostGfxFloat4* ddx,
                   const HostGfxFloat4* ddy, HostGfxFloat4* out);
// Sets the sampler's route from its other fields (Raster_PrepareSampler does, last).
void Raster_ChooseRoute(RasterSampler* sampler);
// Raster_Sample without derivatives, through the sampler's route.
void Raster_SampleFixed(const RasterSampler* sampler, const HostGfxFloat4& coord, HostGfxFloat4* out);
// Raster_SampleFixed of the lanes in mask of a quad, coords[l] to out[l].
void Raster_SampleFixedQuad(const RasterSampler* sampler, const HostGfxFloat4* coords, uint32_t mask,
                            HostGfxFloat4* out);
// The levels the last quad's derivatives chose, for the next quad of the same sampler and draw
// (a fresh memo, valid false, for each primitive).
struct RasterLodMemo {
  bool valid = false;
  float key[6];
  const void* a;
  const void* b;
  float f;
  uint32_t filter;
};
// Samples the lanes in mask of a quad whose lanes share the derivatives ddx and ddy: as
// Raster_Sample on each, with the level of detail worked out once where the lanes share it (and
// taken from memo, when given, where the last quad's derivatives were the same).
void Raster_SampleQuad(const RasterSampler* sampler, const HostGfxFloat4* coords, const HostGfxFloat4& ddx,
                       const HostGfxFloat4& ddy, uint32_t mask, HostGfxFloat4* out, RasterLodMemo* memo = nullptr);
// The alpha Raster_SampleQuad gives the lanes of a quad of a 2D texture of 32-bit texels without
// sRGB or border whose chosen levels filter linearly, at coordinates (u, v), in the same
// arithmetic: false (nothing sampled) for any other texture or filter.
bool Raster_SampleQuadAlpha(const RasterSampler* sampler, __m128 u, __m128 v, const HostGfxFloat4& ddx,
                            const HostGfxFloat4& ddy, RasterLodMemo* memo, __m128* alpha);
// Reads one texel of a level as rgba (no filtering, no sRGB), for tests of the decoders.
void Raster_FetchTexel(uint32_t format, const RasterLevel& level, const uint32_t* palette, uint32_t x, uint32_t y,
                       uint32_t z, float out[4]);
float Raster_SrgbToLinear(float c);
float Raster_LinearToSrgb(float c);

// What a built-in pixel shader that samples once does with its texel t, its colour input c and
// constant k0, so that the rasterizer can do it for a whole quad: none (run the shader), t c k0
// (plain, cube, volume), c k0 with alpha times t's (text), t (copy). None of them discards.
enum : uint32_t { RASTER_COMBINE_NONE, RASTER_COMBINE_MODULATE, RASTER_COMBINE_TEXT, RASTER_COMBINE_COPY };
uint32_t Raster_BuiltinCombine(HostGfxPixelFn pixel);
// What a built-in pixel shader that samples nothing writes: none (not such a shader), its colour
// input (ps.colour), its constant 0 (ps.flat). The rasterizer then works out a quad's colours
// side by side without running it.
enum : uint32_t { RASTER_DIRECT_NONE, RASTER_DIRECT_INPUT, RASTER_DIRECT_CONSTANT };
uint32_t Raster_BuiltinDirect(HostGfxPixelFn pixel);
// colours[0] of that shader given its texel, colour input and constant 0: the shader's products
// in the shader's order.
inline HostGfxFloat4 Raster_Combine(uint32_t combine, const HostGfxFloat4& texel, const HostGfxFloat4& colour,
                                    const HostGfxFloat4& k0) {
  HostGfxFloat4 out;
  if (combine == RASTER_COMBINE_MODULATE) {
    _mm_storeu_ps(&out.x, _mm_mul_ps(_mm_mul_ps(_mm_loadu_ps(&texel.x), _mm_loadu_ps(&colour.x)), _mm_loadu_ps(&k0.x)));
  } else if (combine == RASTER_COMBINE_TEXT) {
    out = HostGfxFloat4{colour.x * k0.x, colour.y * k0.y, colour.z * k0.z, colour.w * k0.w};
    out.w *= texel.w;
  } else {
    out = texel;
  }
  return out;
}

// Gfx_FillRect and Gfx_FillDepthRect of a clear, in strips of rows over the draw threads of the
// device when the rectangle is large.
void Raster_FillRect(const GfxDevice* device, GfxSurface* surface, const HostGfxRect& rect, uint32_t argb);
void Raster_FillDepthRect(const GfxDevice* device, GfxSurface* surface, const HostGfxRect& rect, bool depth, float z,
                          bool stencil, uint32_t s);

// The pixels of a 32-bit surface as opaque A8R8G8B8 rows of its width (a present's frame), in
// strips over the draw threads of the device when the surface is large.
void Raster_CopyOpaque(const GfxDevice* device, const GfxSurface* from, uint32_t* to);

// Worker pool: runs job(context, i) for i in [0, count) over at most threads threads (the caller
// among them); returns when every job is done.
typedef void (*RasterJobFn)(void* context, uint32_t index);
void Raster_Parallel(uint32_t threads, uint32_t count, RasterJobFn job, void* context);
uint32_t Raster_CoreCount();
// The threads of a device left at "every core": the usable cores, or fewer by setting.
uint32_t Raster_DefaultThreads();

// Off: depth formats are tested and written through their general reading and writing only, as
// a check of the direct paths in tests (on by default).
void Raster_SetDirectDepthPaths(bool on);
// Off: ps.colour and ps.flat run as shaders pixel by pixel, as a check of the direct colour quads
// in tests (on by default).
void Raster_SetDirectColourPaths(bool on);
// Off: every draw's pixels are drawn before the draw call returns, as a check of the held-back
// draws in tests (on by default).
void Raster_SetHeldDraws(bool on);
// Off: blends into 32-bit targets work channel by channel, as a check of the four channels at
// once in tests (on by default).
void Raster_SetVectorBlend(bool on);
// Off: glyph draws (ps.text blended by source alpha) are drawn through the general walk, lane by
// lane, as a check of their quads drawn side by side in tests (on by default).
void Raster_SetTextQuads(bool on);
// Off: a quad's point samples of one level go through the general filter lane by lane, and the
// point samples of a level no level of detail can change are addressed lane by lane, as a check
// of the straight texel reads in tests (on by default).
void Raster_SetQuadPointSamples(bool on);
// Off: a quad's linear samples of a 32-bit level that no level of detail can change go lane by
// lane, as a check of the four lanes filtered side by side in tests (on by default).
void Raster_SetQuadLinearSamples(bool on);
// Off: pixel shaders with a quad function run pixel by pixel, as a check of the quad functions
// in tests (on by default).
void Raster_SetQuadShaders(bool on);
