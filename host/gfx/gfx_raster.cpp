// The software rasterizer behind every draw: vertex processing through the bound vertex
// shader (or the fixed transform), clipping in homogeneous space, triangle, line and point
// set-up, then pixels in bands of rows spread over worker threads. Within a band primitives
// are drawn in order, and a pixel's arithmetic does not depend on which thread runs it, so a
// frame is the same for any thread count.
#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "host/gfx/gfx_raster_local.h"

namespace {

enum : uint32_t {
  MAX_VARY = HOSTGFX_SHADER_REGISTERS,
  BAND_ROWS = 8,          // rows per band (even: quads never straddle bands)
  MAX_SAMPLES = 16,       // sample calls per pixel whose derivatives are kept
  PARALLEL_PIXELS = 8192, // box pixels of draws a thread takes at the least: fewer stay on the caller
  SPAN_WALK_COLUMNS = 12,  // narrower triangles walk their whole box rather than their rows' spans
  SUBPIXEL_BITS = 8,
  CLIP_PLANES = 7 + GFX_MAX_CLIP_PLANES,  // near, far, guard band, eye, then the user's planes
  CLIP_POLYGON = 3 + CLIP_PLANES + 1,     // vertices a clipped triangle can have
};
constexpr float kSubpixel = 256.0f;
std::atomic<bool> g_directDepth{true};  // Raster_SetDirectDepthPaths
std::atomic<bool> g_directColour{true};  // Raster_SetDirectColourPaths
std::atomic<bool> g_heldDraws{true};     // Raster_SetHeldDraws
std::atomic<bool> g_vectorBlend{true};   // Raster_SetVectorBlend
std::atomic<bool> g_textQuads{true};     // Raster_SetTextQuads
std::atomic<bool> g_quadShaders{true};   // Raster_SetQuadShaders

// Lanes set in a quad's mask.
constexpr uint8_t kLanes[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

enum : uint8_t { PRIM_TRIANGLE, PRIM_LINE, PRIM_POINT };

// A vertex in screen space.
struct SVert {
  float x, y, z, rhw;
  const HostGfxFloat4* vary;
};

// A vertex after vertex processing: clip position (or screen position when pre-transformed)
// and the varyings. A processed vertex of a draw that is not pre-transformed also keeps what
// every triangle through it asks of it (an indexed mesh's vertex serves some six): whether its
// position is finite, its clip outcode and its screen position. Vertices made by clipping do not.
struct RVert {
  float pos[4];
  HostGfxFloat4 vary[MAX_VARY];
  SVert screen;
  uint32_t code;
  bool finite, screenOk;
};

struct Plane {
  float a, b, c;  // value at (x0 + dx, y0 + dy) is c + a dx + b dy
};

struct Prim {
  uint8_t kind;
  bool front;
  int32_t minX, minY, maxX, maxY;  // inclusive pixel bounds, already clipped
  // Triangles: edge functions at pixel (px, py): ex[i] px + ey[i] py + ec[i] >= 0 inside.
  int64_t ex[3], ey[3], ec[3];
  float x0, y0;        // origin of the planes
  Plane z, rhw;
  uint32_t planes;     // first plane of the varyings (four per varying) in DrawCtx::planes
  // Lines and points: the end points (points use the first) in DrawCtx::ends.
  uint32_t ends;
  float size;          // points
};

// The primitives set up from one run of a draw's primitives, with what they refer to. A draw's
// bins, in order, hold its primitives in order.
struct PrimBin {
  std::vector<Prim> prims;
  std::vector<Plane> planes;
  std::vector<float> ends;  // x, y, z, rhw, then 4 floats per varying (times rhw)
  int32_t x0 = 0, x1 = -1;  // columns reached
  int32_t y0 = 0, y1 = -1;  // rows reached
  uint64_t area = 0;        // bounding-box pixels
};

struct DrawCtx;

struct QuadRecord {
  uint32_t counts[4];
  HostGfxFloat4 coords[4][MAX_SAMPLES];
};

// What a shader's sample callback sees.
struct Lane {
  DrawCtx* dc;
  QuadRecord* quad;  // null: no derivatives
  uint32_t lane;
  uint32_t calls;
  bool recording;
  bool vertexStage;
  // A built-in's one sample, taken for the whole quad beforehand: what sampler 0 returns at
  // *preCoord on the first call.
  const HostGfxFloat4* preCoord = nullptr;
  const HostGfxFloat4* preTexel = nullptr;
  // A quad function's levels of detail, one memo a pixel sampler (null: none kept).
  RasterLodMemo* memos = nullptr;
};

// DepthView::kind: the formats with a direct path. DEPTH_24F keeps the top 24 bits of a float
// above the stencil byte, as DEPTH_24 keeps its integer.
enum : uint8_t { DEPTH_OTHER, DEPTH_24, DEPTH_16, DEPTH_24F };

// The stored 24 bits of a depth in the float format. Up to FLOAT24_ORDERED (infinity) they are
// the bits of a float of 0 or more, which order as the floats do; beyond lie -0 and NaN, left
// to the format's own reading.
inline uint32_t Float24(float z) {
  const float f = z < 0.0f ? 0.0f : z;
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  return bits >> 8;
}
enum : uint32_t { FLOAT24_ORDERED = 0x7F8000u };

struct DepthView {
  uint8_t* bits = nullptr;
  uint32_t pitch = 0, format = 0, bytes = 0;
  int32_t width = 0, height = 0;
  uint8_t kind = DEPTH_OTHER;
};

struct TargetView {
  uint8_t* bits = nullptr;
  uint32_t pitch = 0, format = 0, bytes = 0;
  uint32_t mask = 0xF;
  uint32_t keep = 0;   // fast targets: the bits of the channels mask leaves as they are
  bool fast = false;   // A8R8G8B8 or X8R8G8B8
  bool unorm = true;   // colours clamp to 0..1
  uint32_t width = 0, height = 0;
};

// A stage's constants as a draw found them: its vertices and pixels may come later.
struct ShaderConstants {
  std::vector<HostGfxFloat4> f;
  int32_t i[16][4];
  int32_t b[16];
  // Copies the device's and points the shader context at the copies.
  void Take(const std::vector<HostGfxFloat4>& fromF, const int32_t (&fromI)[16][4], const int32_t (&fromB)[16],
            HostGfxShaderContext* context) {
    f = fromF;
    std::memcpy(i, fromI, sizeof(i));
    std::memcpy(b, fromB, sizeof(b));
    context->constF = f.data();
    context->constFCount = (uint32_t)f.size();
    context->constI = &i[0][0];
    context->constB = b;
  }
};

struct DrawCtx {
  GfxDevice* d = nullptr;
  const HostGfxDrawRecord* draw = nullptr;
  // Output.
  TargetView targets[GFX_MAX_TARGETS];
  uint32_t targetCount = 0;
  DepthView depth;
  bool zTest = false, zWrite = false;
  uint32_t zFunc = 4;
  bool alphaTest = false;
  uint32_t alphaFunc = 8, alphaRef = 0;
  bool blend = false, separateAlpha = false;
  bool vectorBlend = false;  // blends into A8R8G8B8 and X8R8G8B8 work out the four channels at once
  bool clearKeeps = false;   // the blend leaves the target as it was where the source alpha is 0
  bool textQuads = false;    // ps.text over a 2D page of 32-bit texels, blended by source alpha: TextQuad
  uint32_t src = 2, dst = 1, op = 1, srcA = 2, dstA = 1, opA = 1;
  float blendFactor[4] = {1, 1, 1, 1};
  bool srgbWrite = false;
  uint32_t cull = 3, fill = 3;
  bool flat = false;
  bool lastPixel = true;
  float depthBias = 0.0f, slopeBias = 0.0f;
  int32_t clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // exclusive ends
  HostGfxViewport viewport{};
  float guard = 1.0f;
  bool depthClip = true;  // off: no near and far planes, depth held to the viewport's range
  uint32_t userPlanes = 0;  // enabled user clip planes, packed in order
  float userPlane[GFX_MAX_CLIP_PLANES][4];
  // Vertex stage.
  const HostGfxShaderEntry* vs = nullptr;
  HostGfxShaderContext vsContext{};
  bool pretransformed = false;
  bool hasColor[2] = {false, false};
  HostGfxMatrix transform{};  // world, view and projection (fixed transform)
  uint32_t varyCount = 0;
  HostGfxShaderSemantic varySem[MAX_VARY];
  // Pixel stage.
  const HostGfxShaderEntry* ps = nullptr;
  HostGfxPixelFn pixelFn = nullptr;
  HostGfxQuadPixelFn quadPixel = nullptr;  // the shader's quad function, when the draw may use it
  HostGfxShaderContext psContext{};
  int8_t inputVary[MAX_VARY];  // varying of each pixel input, -1: none
  bool varyUsed[MAX_VARY];
  bool varyFlat[MAX_VARY];
  bool earlyZ = false;
  bool needLod = false;
  // Stencil: [0] clockwise (front) faces, [1] the other side when two-sided.
  bool stencil = false;
  uint32_t stencilRef = 0, stencilMask = 0, stencilWriteMask = 0, stencilMax = 0;
  uint32_t stencilFunc[2] = {8, 8}, stencilFail[2] = {1, 1}, stencilZFail[2] = {1, 1}, stencilPass[2] = {1, 1};
  bool readsTarget = false;  // a bound texture is a target of the draw: one thread keeps the order
  bool plainOutput = false;  // no alpha or stencil test, one opaque A8R8G8B8 or X8R8G8B8 target, some channels
  bool blendOutput = false;  // as plainOutput, but blended four channels at once
  int32_t sampleInput = -1;  // the input a built-in samples at: no recording pass
  uint32_t combine = RASTER_COMBINE_NONE;  // what that built-in does with its texel
  uint32_t direct = RASTER_DIRECT_NONE;    // a built-in whose quads the rasterizer colours itself
  bool pointSprite = false;
  int32_t psizeVary = -1;
  float pointSize = 1.0f, pointMin = 1.0f, pointMax = 64.0f;
  RasterSampler samplers[HOSTGFX_SAMPLER_SLOTS];
  // Fixed pixel stage.
  uint32_t stage0[GFX_TSS_TYPES];
  float textureFactor[4];
  // Geometry.
  std::vector<RVert> verts;
  std::vector<RVert> clipped;
  std::vector<int32_t> slotOf;  // cache of processed vertices by vertex number
  std::vector<uint32_t> numbers;
  std::vector<uint32_t> order;  // scratch of indexed draws
  std::vector<int32_t> seen;
  std::vector<HostGfxFloat4> inputs;  // the vertex stage's inputs of each vertex in numbers
  uint32_t inputStride = 0;
  GfxFetchPlan plan;
  bool white[MAX_VARY];
  // A draw from buffers reads its indices and vertices when it is finished (the buffers cannot
  // change or go before then); a draw from the caller's memory reads them at the call.
  bool deferred = false;
  HostGfxDrawRecord record{};
  const uint8_t* indexBytes = nullptr;
  uint32_t indexFormat = 0;
  uint32_t type = 0, primitiveCount = 0, vertexCount = 0;
  uint32_t ownVertices = 0;  // non-zero: each primitive has this many vertices of its own
  ShaderConstants vertexConstants;
  std::vector<PrimBin> bins;  // kept between draws for their capacity
  uint32_t binCount = 0;
  uint32_t endStride = 0;
  ShaderConstants pixelConstants;
  // Pixels reached by the set-up primitives (inclusive), and their bounding boxes' area.
  int32_t boundsX0 = 0, boundsY0 = 0, boundsX1 = -1, boundsY1 = -1;
  uint64_t area = 0;
  // The frame profile's pixel counts of the draw, summed over its tiles, and its rows.
  bool profiling = false;  // read once a draw: the profile may start meanwhile
  std::atomic<uint64_t> covered{0}, shaded{0};
  std::atomic<int64_t> workNanoseconds{0};  // vertices, set-up and pixels, summed over the threads
  int64_t setupNanoseconds = 0;
  uint64_t primitives = 0;
  bool fullTarget = false;
  HostGfxPassProfile* passRow = nullptr;
  HostGfxDrawKindProfile* kindRow = nullptr;
};

// A tile's pixel counts of one draw, added to the draw's once the tile is done with it.
struct BandCounts {
  uint64_t covered = 0, shaded = 0;
};

// The pixels one job draws: columns [x0, x1) of rows [y0, y1), even ends (quads never straddle
// two tiles).
struct Tile {
  int32_t x0, x1, y0, y1;
};

// ---------------------------------------------------------------------------------------------
// Small helpers

float Clamp01(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }
float BitsFloat(uint32_t v) {
  float f;
  std::memcpy(&f, &v, 4);
  return f;
}
uint32_t ToUnorm(float f, uint32_t bits) {
  if (!(f > 0.0f)) return 0;
  if (f >= 1.0f) return (1u << bits) - 1u;
  return (uint32_t)(f * (float)((1u << bits) - 1u) + 0.5f);
}
template <class T>
bool Compare(uint32_t func, T a, T b) {  // a FUNC b
  switch (func) {
    case 1: return false;
    case 2: return a < b;
    case 3: return a == b;
    case 4: return a <= b;
    case 5: return a > b;
    case 6: return a != b;
    case 7: return a >= b;
    default: return true;
  }
}

const HostGfxShaderEntry* EntryOf(const GfxShaderData& s) { return &s.entry; }

// ---------------------------------------------------------------------------------------------
// Sampling callbacks

void SampleCallback(void* rasterizer, uint32_t sampler, const HostGfxFloat4* coord, HostGfxFloat4* out) {
  Lane* L = static_cast<Lane*>(rasterizer);
  uint32_t slot;
  if (L->vertexStage) {
    slot = sampler < HOSTGFX_VERTEX_SAMPLERS ? HOSTGFX_PIXEL_SAMPLERS + 1 + sampler : Gfx_SamplerSlot(sampler);
  } else {
    slot = sampler < HOSTGFX_PIXEL_SAMPLERS ? sampler : Gfx_SamplerSlot(sampler);
  }
  if (slot >= HOSTGFX_SAMPLER_SLOTS) {
    *out = HostGfxFloat4{0, 0, 0, 1};
    return;
  }
  const RasterSampler& s = L->dc->samplers[slot];
  uint32_t call = L->calls++;
  if (call == 0 && L->preTexel && slot == 0 &&
      _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(coord)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(L->preCoord)))) == 0xFFFF) {
    *out = *L->preTexel;
    return;
  }
  if ((s.route != RASTER_ROUTE_GENERAL || s.fixedLevel) && !L->recording) {
    // The footprint cannot change this sampler's answer: no derivatives.
    Raster_SampleFixed(&s, *coord, out);
    return;
  }
  if (L->quad && call < MAX_SAMPLES) {
    if (L->recording) {
      L->quad->coords[L->lane][call] = *coord;
      L->quad->counts[L->lane] = call + 1;
      *out = HostGfxFloat4{0, 0, 0, 0};
      return;
    }
    const QuadRecord& q = *L->quad;
    if (q.counts[0] > call && q.counts[1] > call && q.counts[2] > call) {
      const HostGfxFloat4& c0 = q.coords[0][call];
      const HostGfxFloat4& c1 = q.coords[1][call];
      const HostGfxFloat4& c2 = q.coords[2][call];
      HostGfxFloat4 ddx{c1.x - c0.x, c1.y - c0.y, c1.z - c0.z, c1.w - c0.w};
      HostGfxFloat4 ddy{c2.x - c0.x, c2.y - c0.y, c2.z - c0.z, c2.w - c0.w};
      Raster_Sample(&s, *coord, &ddx, &ddy, out);
      return;
    }
  }
  if (L->recording) {
    *out = HostGfxFloat4{0, 0, 0, 0};
    return;
  }
  Raster_Sample(&s, *coord, nullptr, nullptr, out);
}

// SampleCallback of a quad function's lanes: a pixel lane without derivatives, sample by sample.
void SampleQuadCallback(void* rasterizer, uint32_t sampler, const HostGfxFloat4* coords, uint32_t mask,
                        HostGfxFloat4* out) {
  const Lane* L = static_cast<const Lane*>(rasterizer);
  const uint32_t slot = sampler < HOSTGFX_PIXEL_SAMPLERS ? sampler : Gfx_SamplerSlot(sampler);
  if (slot >= HOSTGFX_SAMPLER_SLOTS) {
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) out[l] = HostGfxFloat4{0, 0, 0, 1};
    return;
  }
  const RasterSampler& s = L->dc->samplers[slot];
  if (s.route != RASTER_ROUTE_GENERAL || s.fixedLevel) {
    Raster_SampleFixedQuad(&s, coords, mask, out);
    return;
  }
  // The footprint the pixel function's sample takes from the quad's lanes.
  const HostGfxFloat4 &c0 = coords[0], &c1 = coords[1], &c2 = coords[2];
  const HostGfxFloat4 ddx{c1.x - c0.x, c1.y - c0.y, c1.z - c0.z, c1.w - c0.w};
  const HostGfxFloat4 ddy{c2.x - c0.x, c2.y - c0.y, c2.z - c0.z, c2.w - c0.w};
  Raster_SampleQuad(&s, coords, ddx, ddy, mask, out,
                    L->memos != nullptr && slot < HOSTGFX_PIXEL_SAMPLERS ? &L->memos[slot] : nullptr);
}

// ---------------------------------------------------------------------------------------------
// The fixed stages: the transform of the world, view and projection matrices, and texture
// stage 0 (modulate, select and add of texture, diffuse, factor).

const HostGfxShaderEntry& FixedVertexEntry() {
  static const HostGfxShaderEntry entry = [] {
    HostGfxShaderEntry e{};
    std::strcpy(e.name, "fixed");
    e.stage = HOSTGFX_SHADER_VERTEX;
    e.inputCount = 11;
    e.inputs[0] = {HOSTGFX_DECLUSAGE_POSITION, 0};
    e.inputs[1] = {HOSTGFX_DECLUSAGE_COLOR, 0};
    e.inputs[2] = {HOSTGFX_DECLUSAGE_COLOR, 1};
    for (uint8_t i = 0; i < 8; ++i) e.inputs[3 + i] = {HOSTGFX_DECLUSAGE_TEXCOORD, i};
    e.outputCount = 10;
    for (uint32_t i = 0; i < 10; ++i) e.outputs[i] = e.inputs[i + 1];
    return e;
  }();
  return entry;
}

void FixedVertex(const DrawCtx& dc, const HostGfxFloat4* in, HostGfxFloat4* out) {
  const float p[4] = {in[0].x, in[0].y, in[0].z, 1.0f};
  float r[4];
  for (int c = 0; c < 4; ++c) {
    r[c] = 0.0f;
    for (int k = 0; k < 4; ++k) r[c] += p[k] * dc.transform.m[k][c];
  }
  out[0] = HostGfxFloat4{r[0], r[1], r[2], r[3]};
  for (uint32_t i = 0; i < 10; ++i) out[1 + i] = in[1 + i];
}

HostGfxMatrix Multiply(const HostGfxMatrix& a, const HostGfxMatrix& b) {
  HostGfxMatrix r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[i][k] * b.m[k][j];
      r.m[i][j] = s;
    }
  return r;
}
HostGfxMatrix TransformOf(const GfxDevice* d, uint32_t state) {
  auto it = d->state.transforms.find(state);
  if (it != d->state.transforms.end()) return it->second;
  HostGfxMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

const HostGfxShaderEntry& FixedPixelEntry(uint32_t texIndex) {
  static HostGfxShaderEntry entries[8];
  static const bool made = [] {
    for (uint8_t t = 0; t < 8; ++t) {
      HostGfxShaderEntry& e = entries[t];
      std::strcpy(e.name, "fixed");
      e.stage = HOSTGFX_SHADER_PIXEL;
      e.inputCount = 3;
      e.inputs[0] = {HOSTGFX_DECLUSAGE_COLOR, 0};
      e.inputs[1] = {HOSTGFX_DECLUSAGE_COLOR, 1};
      e.inputs[2] = {HOSTGFX_DECLUSAGE_TEXCOORD, t};
    }
    return true;
  }();
  (void)made;
  return entries[texIndex & 7];
}

void StageArg(uint32_t arg, const float* diffuse, const float* specular, const float* texel, const float* factor,
              float out[4]) {
  const float* src;
  switch (arg & 0xF) {
    case 0: src = diffuse; break;
    case 2: src = texel; break;
    case 3: src = factor; break;
    case 4: src = specular; break;
    default: src = diffuse; break;  // current is the diffuse colour on stage 0
  }
  bool complement = (arg & 0x10) != 0, replicate = (arg & 0x20) != 0;
  for (int i = 0; i < 4; ++i) {
    float v = replicate ? src[3] : src[i];
    out[i] = complement ? 1.0f - v : v;
  }
}
float StageOp(uint32_t op, float a, float b) {
  switch (op) {
    case 2: return a;
    case 3: return b;
    case 4: return a * b;
    case 5: return Clamp01(a * b * 2.0f);
    case 6: return Clamp01(a * b * 4.0f);
    case 7: return Clamp01(a + b);
    case 8: return Clamp01(a + b - 0.5f);
    case 10: return Clamp01(a - b);
    default: return a;
  }
}

bool FixedPixel(const HostGfxShaderContext* context, const HostGfxFloat4* in, HostGfxFloat4* colours, float*) {
  Lane* L = static_cast<Lane*>(context->rasterizer);
  const DrawCtx& dc = *L->dc;
  const uint32_t* s = dc.stage0;
  float diffuse[4] = {in[0].x, in[0].y, in[0].z, in[0].w};
  float specular[4] = {in[1].x, in[1].y, in[1].z, in[1].w};
  float texel[4] = {1, 1, 1, 1};
  if (dc.samplers[0].kind != RASTER_TEX_NONE) {
    HostGfxFloat4 t;
    context->sample(context->rasterizer, 0, &in[2], &t);
    texel[0] = t.x, texel[1] = t.y, texel[2] = t.z, texel[3] = t.w;
  }
  float a1[4], a2[4], r[4];
  if (s[1] == 1) {  // disabled: the diffuse colour
    std::memcpy(r, diffuse, sizeof(r));
  } else {
    StageArg(s[2], diffuse, specular, texel, dc.textureFactor, a1);
    StageArg(s[3], diffuse, specular, texel, dc.textureFactor, a2);
    for (int i = 0; i < 3; ++i) r[i] = StageOp(s[1], a1[i], a2[i]);
    StageArg(s[5], diffuse, specular, texel, dc.textureFactor, a1);
    StageArg(s[6], diffuse, specular, texel, dc.textureFactor, a2);
    r[3] = s[4] == 1 ? diffuse[3] : StageOp(s[4], a1[3], a2[3]);
  }
  colours[0] = HostGfxFloat4{r[0], r[1], r[2], r[3]};
  return true;
}

// Pixel functions known not to change the depth they are given: depth is tested before them.
bool KeepsDepth(const HostGfxShaderEntry* entry, HostGfxPixelFn fn) {
  if (fn == FixedPixel || (entry->flags & HOSTGFX_SHADERF_KEEPS_DEPTH)) return true;
  for (uint32_t i = 0, n = HostGfx_GetBuiltinShaderCount(); i < n; ++i)
    if (HostGfx_GetBuiltinShader(i)->pixel == fn) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Draw preparation

bool LayoutHas(const GfxDevice* d, uint8_t usage, uint8_t index) {
  HostGfxVertexElement fvf[16];
  const HostGfxVertexElement* e;
  uint32_t n;
  if (d->state.declaration) {
    e = d->state.declaration->elements.data();
    n = (uint32_t)d->state.declaration->elements.size() - 1;
  } else {
    e = fvf;
    n = Gfx_FvfLayout(d->state.fvf, fvf);
  }
  for (uint32_t i = 0; i < n; ++i)
    if (e[i].usage == usage && e[i].usageIndex == index) return true;
  return false;
}

bool FloatFormat(uint32_t format) {
  return format == HOSTGFX_FMT_R16F || format == HOSTGFX_FMT_G16R16F || format == HOSTGFX_FMT_A16B16G16R16F ||
         format == HOSTGFX_FMT_R32F || format == HOSTGFX_FMT_G32R32F || format == HOSTGFX_FMT_A32B32G32R32F;
}

// False when nothing can be drawn.
bool Prepare(DrawCtx& dc, GfxDevice* d, const HostGfxDrawRecord* draw) {
  const GfxState& st = d->state;
  const uint32_t* rs = st.renderStates;
  dc.d = d;
  dc.draw = draw;
  // Targets.
  dc.targetCount = 0;
  static const uint32_t kMaskStates[GFX_MAX_TARGETS] = {HOSTGFX_RS_COLORWRITEENABLE, HOSTGFX_RS_COLORWRITEENABLE1,
                                                        HOSTGFX_RS_COLORWRITEENABLE2, HOSTGFX_RS_COLORWRITEENABLE3};
  GfxSurface* first = st.targets[0];
  if (!first) return false;
  for (uint32_t i = 0; i < GFX_MAX_TARGETS; ++i) {
    TargetView& t = dc.targets[i];
    t = TargetView{};
    GfxSurface* s = st.targets[i];
    if (!s) continue;
    const GfxFormatInfo* info = Gfx_FormatInfo(s->desc.format);
    if (!info || info->kind != GFX_FK_COLOR || info->bits % 8 != 0) continue;
    t.bits = s->bits.data();
    t.pitch = s->pitch;
    t.format = s->desc.format;
    t.bytes = info->bits / 8;
    t.mask = rs[kMaskStates[i]] & 0xF;
    t.keep = (t.mask & 1 ? 0u : 0x00FF0000u) | (t.mask & 2 ? 0u : 0x0000FF00u) | (t.mask & 4 ? 0u : 0x000000FFu) |
             (t.mask & 8 ? 0u : 0xFF000000u);
    t.fast = t.format == HOSTGFX_FMT_A8R8G8B8 || t.format == HOSTGFX_FMT_X8R8G8B8;
    t.unorm = !FloatFormat(t.format);
    t.width = s->desc.width;
    t.height = s->desc.height;
    dc.targetCount = i + 1;
  }
  // Depth.
  dc.depth = DepthView{};
  dc.zTest = dc.zWrite = false;
  if (st.depth && st.depth->desc.width >= first->desc.width && st.depth->desc.height >= first->desc.height) {
    dc.depth.bits = st.depth->bits.data();
    dc.depth.pitch = st.depth->pitch;
    dc.depth.format = st.depth->desc.format;
    dc.depth.bytes = HostGfx_FormatBits(dc.depth.format) / 8;
    dc.depth.width = (int32_t)st.depth->desc.width, dc.depth.height = (int32_t)st.depth->desc.height;
    uint32_t f = dc.depth.format;
    if (f == HOSTGFX_FMT_D24S8 || f == HOSTGFX_FMT_D24X8 || f == HOSTGFX_FMT_D24X4S4) dc.depth.kind = DEPTH_24;
    if (f == HOSTGFX_FMT_D16 || f == HOSTGFX_FMT_D16_LOCKABLE) dc.depth.kind = DEPTH_16;
    if (f == HOSTGFX_FMT_D24FS8) dc.depth.kind = DEPTH_24F;
    if (!g_directDepth.load(std::memory_order_relaxed)) dc.depth.kind = DEPTH_OTHER;
    dc.zTest = rs[HOSTGFX_RS_ZENABLE] != 0;
    dc.zWrite = dc.zTest && rs[HOSTGFX_RS_ZWRITEENABLE] != 0;
  }
  dc.zFunc = rs[HOSTGFX_RS_ZFUNC];
  dc.alphaTest = rs[HOSTGFX_RS_ALPHATESTENABLE] != 0;
  dc.alphaFunc = rs[HOSTGFX_RS_ALPHAFUNC];
  dc.alphaRef = rs[HOSTGFX_RS_ALPHAREF] & 0xFF;
  dc.blend = rs[HOSTGFX_RS_ALPHABLENDENABLE] != 0;
  dc.separateAlpha = rs[HOSTGFX_RS_SEPARATEALPHABLENDENABLE] != 0;
  dc.src = rs[HOSTGFX_RS_SRCBLEND], dc.dst = rs[HOSTGFX_RS_DESTBLEND], dc.op = rs[HOSTGFX_RS_BLENDOP];
  dc.srcA = rs[HOSTGFX_RS_SRCBLENDALPHA], dc.dstA = rs[HOSTGFX_RS_DESTBLENDALPHA], dc.opA = rs[HOSTGFX_RS_BLENDOPALPHA];
  Gfx_ColorToFloat(rs[HOSTGFX_RS_BLENDFACTOR], dc.blendFactor);
  Gfx_ColorToFloat(rs[HOSTGFX_RS_TEXTUREFACTOR], dc.textureFactor);
  dc.srgbWrite = rs[HOSTGFX_RS_SRGBWRITEENABLE] != 0;
  dc.vectorBlend = dc.blend && !dc.srgbWrite && g_vectorBlend.load(std::memory_order_relaxed);
  dc.cull = rs[HOSTGFX_RS_CULLMODE];
  dc.fill = rs[HOSTGFX_RS_FILLMODE];
  dc.flat = rs[HOSTGFX_RS_SHADEMODE] == 1;
  dc.lastPixel = rs[HOSTGFX_RS_LASTPIXEL] != 0;
  dc.depthBias = BitsFloat(rs[HOSTGFX_RS_DEPTHBIAS]);
  dc.slopeBias = BitsFloat(rs[HOSTGFX_RS_SLOPESCALEDEPTHBIAS]);
  if (!std::isfinite(dc.depthBias)) dc.depthBias = 0.0f;
  if (!std::isfinite(dc.slopeBias)) dc.slopeBias = 0.0f;
  dc.pointSize = BitsFloat(rs[HOSTGFX_RS_POINTSIZE]);
  dc.pointMin = BitsFloat(rs[HOSTGFX_RS_POINTSIZE_MIN]);
  dc.pointMax = BitsFloat(rs[HOSTGFX_RS_POINTSIZE_MAX]);
  dc.pointSprite = rs[HOSTGFX_RS_POINTSPRITEENABLE] != 0;
  // Pixels reachable: the viewport inside the first target, and the scissor rectangle.
  dc.viewport = st.viewport;
  int64_t x0 = st.viewport.x, y0 = st.viewport.y;
  int64_t x1 = x0 + st.viewport.width, y1 = y0 + st.viewport.height;
  x1 = std::min<int64_t>(x1, first->desc.width);
  y1 = std::min<int64_t>(y1, first->desc.height);
  for (uint32_t i = 1; i < dc.targetCount; ++i)
    if (dc.targets[i].bits) {
      x1 = std::min<int64_t>(x1, dc.targets[i].width);
      y1 = std::min<int64_t>(y1, dc.targets[i].height);
    }
  if (rs[HOSTGFX_RS_SCISSORTESTENABLE]) {
    x0 = std::max<int64_t>(x0, st.scissor.left), y0 = std::max<int64_t>(y0, st.scissor.top);
    x1 = std::min<int64_t>(x1, st.scissor.right), y1 = std::min<int64_t>(y1, st.scissor.bottom);
  }
  if (x0 >= x1 || y0 >= y1) return false;
  dc.clipX0 = (int32_t)x0, dc.clipY0 = (int32_t)y0, dc.clipX1 = (int32_t)x1, dc.clipY1 = (int32_t)y1;
  // User clip planes act in clip space.
  dc.userPlanes = 0;
  for (uint32_t i = 0; i < GFX_MAX_CLIP_PLANES; ++i)
    if (rs[HOSTGFX_RS_CLIPPLANEENABLE] & (1u << i)) std::memcpy(dc.userPlane[dc.userPlanes++], st.clipPlanes[i], 16);
  uint32_t extent = std::max(st.viewport.width, st.viewport.height);
  dc.guard = extent > 0 ? std::max(1.0f, 8192.0f / (float)extent) : 1.0f;
  dc.depthClip = rs[HOSTGFX_RS_CLIPPING] != 0;

  // Vertex stage.
  dc.pretransformed = LayoutHas(d, HOSTGFX_DECLUSAGE_POSITIONT, 0);
  dc.hasColor[0] = LayoutHas(d, HOSTGFX_DECLUSAGE_COLOR, 0);
  dc.hasColor[1] = LayoutHas(d, HOSTGFX_DECLUSAGE_COLOR, 1);
  dc.vs = nullptr;
  if (st.vertexShader && !dc.pretransformed) {
    dc.vs = EntryOf(st.vertexShader->s);
    if (!dc.vs->vertex) return false;
    dc.vsContext = HostGfxShaderContext{};
    dc.vsContext.entry = dc.vs;
    const GfxShaderData& s = st.vertexShader->s;
    dc.vsContext.params = s.code.data() + s.paramsOffset;
    dc.vsContext.paramsSize = (uint32_t)s.code.size() - s.paramsOffset;
    dc.vertexConstants.Take(st.vertexF, st.vertexI, st.vertexB, &dc.vsContext);
    dc.vsContext.sample = SampleCallback;
    dc.varyCount = dc.vs->outputCount;
    for (uint32_t i = 0; i < dc.varyCount; ++i) dc.varySem[i] = dc.vs->outputs[i];
  } else {
    const HostGfxShaderEntry& e = FixedVertexEntry();
    dc.varyCount = e.outputCount;
    for (uint32_t i = 0; i < dc.varyCount; ++i) dc.varySem[i] = e.outputs[i];
    dc.transform = Multiply(Multiply(TransformOf(d, HOSTGFX_TS_WORLD), TransformOf(d, HOSTGFX_TS_VIEW)),
                            TransformOf(d, HOSTGFX_TS_PROJECTION));
  }
  // Pixel stage.
  HostGfxPixelFn pixelFn;
  if (st.pixelShader) {
    dc.ps = EntryOf(st.pixelShader->s);
    pixelFn = dc.ps->pixel;
    if (!pixelFn) return false;
    const GfxShaderData& s = st.pixelShader->s;
    dc.psContext = HostGfxShaderContext{};
    dc.psContext.params = s.code.data() + s.paramsOffset;
    dc.psContext.paramsSize = (uint32_t)s.code.size() - s.paramsOffset;
  } else {
    std::memcpy(dc.stage0, st.stageStates[0], sizeof(dc.stage0));
    dc.ps = &FixedPixelEntry(dc.stage0[11] & 0xFFFF);
    pixelFn = FixedPixel;
    dc.psContext = HostGfxShaderContext{};
  }
  dc.psContext.entry = dc.ps;
  dc.pixelConstants.Take(st.pixelF, st.pixelI, st.pixelB, &dc.psContext);
  dc.psContext.sample = SampleCallback;
  for (uint32_t i = 0; i < MAX_VARY; ++i) dc.varyUsed[i] = false, dc.varyFlat[i] = false, dc.inputVary[i] = -1;
  for (uint32_t i = 0; i < dc.ps->inputCount && i < MAX_VARY; ++i)
    for (uint32_t v = 0; v < dc.varyCount; ++v)
      if (dc.varySem[v].usage == dc.ps->inputs[i].usage && dc.varySem[v].usageIndex == dc.ps->inputs[i].usageIndex) {
        dc.inputVary[i] = (int8_t)v;
        dc.varyUsed[v] = true;
        break;
      }
  dc.psizeVary = -1;
  for (uint32_t v = 0; v < dc.varyCount; ++v) {
    if (dc.flat && dc.varySem[v].usage == HOSTGFX_DECLUSAGE_COLOR) dc.varyFlat[v] = true;
    if (dc.varySem[v].usage == HOSTGFX_DECLUSAGE_PSIZE) dc.psizeVary = (int32_t)v;
  }
  dc.pixelFn = pixelFn;
  dc.sampleInput = pixelFn == FixedPixel ? 2 : Gfx_BuiltinSampleInput(pixelFn);
  dc.combine = dc.sampleInput >= 0 ? Raster_BuiltinCombine(pixelFn) : RASTER_COMBINE_NONE;
  dc.stencil = rs[HOSTGFX_RS_STENCILENABLE] != 0 && st.depth && dc.depth.bits && Gfx_FormatHasStencil(dc.depth.format);
  if (dc.stencil) {
    uint32_t format = dc.depth.format;
    dc.stencilMax = format == HOSTGFX_FMT_D15S1 ? 1u : format == HOSTGFX_FMT_D24X4S4 ? 15u : 255u;
    dc.stencilRef = rs[HOSTGFX_RS_STENCILREF] & dc.stencilMax;
    dc.stencilMask = rs[HOSTGFX_RS_STENCILMASK] & dc.stencilMax;
    dc.stencilWriteMask = rs[HOSTGFX_RS_STENCILWRITEMASK] & dc.stencilMax;
    bool twoSided = rs[HOSTGFX_RS_TWOSIDEDSTENCILMODE] != 0;
    const uint32_t cw[4] = {rs[HOSTGFX_RS_STENCILFUNC], rs[HOSTGFX_RS_STENCILFAIL], rs[HOSTGFX_RS_STENCILZFAIL],
                            rs[HOSTGFX_RS_STENCILPASS]};
    const uint32_t ccw[4] = {rs[HOSTGFX_RS_CCW_STENCILFUNC], rs[HOSTGFX_RS_CCW_STENCILFAIL],
                             rs[HOSTGFX_RS_CCW_STENCILZFAIL], rs[HOSTGFX_RS_CCW_STENCILPASS]};
    for (int side = 0; side < 2; ++side) {
      const uint32_t* o = side == 1 && twoSided ? ccw : cw;
      dc.stencilFunc[side] = o[0], dc.stencilFail[side] = o[1], dc.stencilZFail[side] = o[2];
      dc.stencilPass[side] = o[3];
    }
  }
  // Depth goes before the shader when the shader keeps it and no stencil operation depends on it.
  dc.earlyZ = KeepsDepth(dc.ps, pixelFn) && !dc.stencil;
  // Samplers.
  dc.needLod = false;
  for (uint32_t i = 0; i < HOSTGFX_SAMPLER_SLOTS; ++i) {
    Raster_PrepareSampler(&dc.samplers[i], d, st.textures[i], st.samplerStates[i]);
    if (i < HOSTGFX_PIXEL_SAMPLERS && dc.samplers[i].needsLod) dc.needLod = true;
  }
  // A quad function's samples have a footprint only where it gives every lane's coordinates.
  dc.psContext.sampleQuad = SampleQuadCallback;
  dc.quadPixel = st.pixelShader && dc.ps->quadPixel && (!dc.needLod || (dc.ps->flags & HOSTGFX_SHADERF_QUAD_FOOTPRINT)) &&
                         (dc.ps->flags & HOSTGFX_SHADERF_KEEPS_DEPTH) &&
                         g_quadShaders.load(std::memory_order_relaxed)
                     ? dc.ps->quadPixel
                     : nullptr;
  const TargetView& t0 = dc.targets[0];
  dc.plainOutput = !dc.alphaTest && !dc.stencil && dc.targetCount == 1 && t0.bits && t0.fast && t0.mask != 0 &&
                   !dc.blend && !dc.srgbWrite;
  dc.blendOutput = !dc.alphaTest && !dc.stencil && dc.targetCount == 1 && t0.bits && t0.fast && t0.mask != 0 &&
                   dc.vectorBlend;
  // Source times its alpha added to the target times one or one less the source alpha: a
  // clamped alpha of 0 gives the target's own value, which its 8 bits hold exactly.
  dc.clearKeeps = dc.blendOutput && t0.format == HOSTGFX_FMT_A8R8G8B8 && !dc.separateAlpha && dc.op == 1 &&
                  ((dc.src == 5 && (dc.dst == 2 || dc.dst == 6)) || dc.src == 12);
  // Glyphs and glows: ps.text sampling a 2D page of 32-bit texels linearly, or ps.plain under
  // any filter (its levels chosen by the quad's derivatives), blended over one 32-bit target by
  // source alpha (over the target, or added to it), depth tested (if at all) before the shader
  // and not written.
  const RasterSampler& s0 = dc.samplers[0];
  const bool glyphs = dc.combine == RASTER_COMBINE_TEXT && ((dc.src == 5 && dc.dst == 6) || dc.src == 12) &&
                      s0.minFilter == HOSTGFX_TEXF_LINEAR && s0.magFilter == HOSTGFX_TEXF_LINEAR;
  const bool glows = dc.combine == RASTER_COMBINE_MODULATE && ((dc.src == 5 && (dc.dst == 2 || dc.dst == 6)) || dc.src == 12);
  dc.textQuads = g_textQuads.load(std::memory_order_relaxed) && ((glyphs && dc.needLod) || glows) && dc.sampleInput >= 0 &&
                 dc.blendOutput && t0.mask == 0xF && !dc.separateAlpha && dc.op == 1 &&
                 (!dc.zTest || (dc.earlyZ && !dc.zWrite)) && s0.kind == RASTER_TEX_2D && !s0.srgb &&
                 s0.address[0] != 4 && s0.address[1] != 4 &&
                 (s0.format == HOSTGFX_FMT_A8R8G8B8 || s0.format == HOSTGFX_FMT_X8R8G8B8);
  // Direct colour quads test depth before anything else, in the formats with a direct path.
  dc.direct = RASTER_DIRECT_NONE;
  if (dc.plainOutput && g_directColour.load(std::memory_order_relaxed) &&
      (!dc.zTest || (dc.earlyZ && dc.depth.kind != DEPTH_OTHER)))
    dc.direct = Raster_BuiltinDirect(pixelFn);
  dc.readsTarget = false;
  for (uint32_t i = 0; i < HOSTGFX_SAMPLER_SLOTS && !dc.readsTarget; ++i) {
    const RasterSampler& s = dc.samplers[i];
    uint32_t faces = s.kind == RASTER_TEX_CUBE ? 6 : 1;
    for (uint32_t f = 0; f < faces; ++f)
      for (uint32_t l = 0; l < s.levelCount; ++l) {
        const uint8_t* bits = s.levels[f][l].bits;
        for (uint32_t t = 0; t < dc.targetCount; ++t)
          if (bits && bits == dc.targets[t].bits) dc.readsTarget = true;
        if (bits && bits == dc.depth.bits && (dc.zWrite || dc.stencil)) dc.readsTarget = true;
      }
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Vertex processing

enum : uint32_t { VERTEX_CHUNK = 256 };

// Works out how the draw's vertex inputs are read, while the draw's state is there to read.
void PlanInputs(DrawCtx& dc) {
  const HostGfxShaderEntry* entry = dc.vs ? dc.vs : &FixedVertexEntry();
  HostGfxShaderSemantic sem[MAX_VARY];
  for (uint32_t i = 0; i < entry->inputCount; ++i) sem[i] = entry->inputs[i];
  if (dc.pretransformed) sem[0] = {HOSTGFX_DECLUSAGE_POSITIONT, 0};
  Gfx_PlanFetch(dc.d, dc.draw, entry->inputCount, sem, &dc.plan);
  // Colours the layout lacks read as white.
  for (uint32_t i = 0; i < entry->inputCount; ++i)
    dc.white[i] = entry->inputs[i].usage == HOSTGFX_DECLUSAGE_COLOR && entry->inputs[i].usageIndex < 2 &&
                  !dc.hasColor[entry->inputs[i].usageIndex];
  dc.inputStride = entry->inputCount;
}

// Reads the inputs of the draw's vertices, in the order of dc.numbers, through the plan.
void FetchInputs(DrawCtx& dc) {
  const uint32_t n = (uint32_t)dc.numbers.size();
  if (dc.inputs.size() < (size_t)n * dc.inputStride) dc.inputs.resize((size_t)n * dc.inputStride);
  for (uint32_t v = 0; v < n; ++v) {
    HostGfxFloat4* in = dc.inputs.data() + (size_t)v * dc.inputStride;
    Gfx_FetchPlanned(dc.plan, dc.numbers[v], in);
    for (uint32_t i = 0; i < dc.inputStride; ++i)
      if (dc.white[i]) in[i] = HostGfxFloat4{1.0f, 1.0f, 1.0f, 1.0f};
  }
}

uint32_t Outcode(const DrawCtx& dc, const float* p);
bool Finite(const float* p);
bool ToScreen(const DrawCtx& dc, const RVert& v, SVert* out);

// Runs the vertex stage on vertex slot v of the draw.
void ProcessVertex(DrawCtx& dc, uint32_t v) {
  HostGfxFloat4 in[MAX_VARY];
  std::memcpy(in, dc.inputs.data() + (size_t)v * dc.inputStride, sizeof(HostGfxFloat4) * dc.inputStride);
  HostGfxFloat4 outRegs[1 + MAX_VARY];
  for (HostGfxFloat4& r : outRegs) r = HostGfxFloat4{0, 0, 0, 1};
  if (dc.pretransformed) {
    outRegs[0] = in[0];
    for (uint32_t i = 0; i < 10; ++i) outRegs[1 + i] = in[1 + i];
  } else if (dc.vs) {
    Lane lane{&dc, nullptr, 0, 0, false, true};
    HostGfxShaderContext context = dc.vsContext;
    context.rasterizer = &lane;
    dc.vs->vertex(&context, in, outRegs);
  } else {
    FixedVertex(dc, in, outRegs);
  }
  RVert* out = &dc.verts[v];
  out->pos[0] = outRegs[0].x, out->pos[1] = outRegs[0].y, out->pos[2] = outRegs[0].z, out->pos[3] = outRegs[0].w;
  for (uint32_t k = 0; k < dc.varyCount; ++k) out->vary[k] = outRegs[1 + k];
  if (dc.pretransformed) return;
  out->finite = Finite(out->pos);
  if (!out->finite) return;
  out->code = Outcode(dc, out->pos);
  out->screenOk = ToScreen(dc, *out, &out->screen);
}

// ---------------------------------------------------------------------------------------------
// Clipping and set-up

// Plane distances of a clip-space vertex: >= 0 inside.
void PlaneDistances(const DrawCtx& dc, const float* p, float out[CLIP_PLANES]) {
  float g = dc.guard;
  out[0] = dc.depthClip ? p[2] : 1.0f;         // near: z >= 0
  out[1] = dc.depthClip ? p[3] - p[2] : 1.0f;  // far: z <= w
  out[2] = p[0] + g * p[3];   // guard band
  out[3] = g * p[3] - p[0];
  out[4] = p[1] + g * p[3];
  out[5] = g * p[3] - p[1];
  out[6] = p[3] - 1.0e-6f;    // in front of the eye
  for (uint32_t i = 0; i < dc.userPlanes; ++i) {
    const float* q = dc.userPlane[i];
    out[7 + i] = q[0] * p[0] + q[1] * p[1] + q[2] * p[2] + q[3] * p[3];
  }
}
uint32_t Outcode(const DrawCtx& dc, const float* p) {
  float dist[CLIP_PLANES];
  PlaneDistances(dc, p, dist);
  uint32_t code = 0;
  for (uint32_t i = 0; i < 7 + dc.userPlanes; ++i)
    if (!(dist[i] >= 0.0f)) code |= 1u << i;
  return code;
}

void Lerp(const DrawCtx& dc, const RVert& a, const RVert& b, float t, RVert* out) {
  for (int i = 0; i < 4; ++i) out->pos[i] = a.pos[i] + (b.pos[i] - a.pos[i]) * t;
  for (uint32_t v = 0; v < dc.varyCount; ++v) {
    const HostGfxFloat4 &p = a.vary[v], &q = b.vary[v];
    out->vary[v] = HostGfxFloat4{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                                 p.w + (q.w - p.w) * t};
  }
}

bool Finite(const float* p) {
  return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]) && std::isfinite(p[3]);
}

// Screen position of a processed vertex.
bool ToScreen(const DrawCtx& dc, const RVert& v, SVert* out) {
  out->vary = v.vary;
  if (dc.pretransformed) {
    out->x = v.pos[0], out->y = v.pos[1], out->z = v.pos[2];
    out->rhw = v.pos[3];
    if (!(out->rhw > 0.0f) || !std::isfinite(out->rhw)) out->rhw = 1.0f;
  } else {
    float rhw = 1.0f / v.pos[3];
    const HostGfxViewport& vp = dc.viewport;
    out->x = (float)vp.x + (v.pos[0] * rhw + 1.0f) * 0.5f * (float)vp.width;
    out->y = (float)vp.y + (1.0f - v.pos[1] * rhw) * 0.5f * (float)vp.height;
    out->z = vp.minZ + v.pos[2] * rhw * (vp.maxZ - vp.minZ);
    if (!dc.depthClip) out->z = std::clamp(out->z, std::min(vp.minZ, vp.maxZ), std::max(vp.minZ, vp.maxZ));
    out->rhw = rhw;
  }
  const float limit = 32768.0f;
  return std::isfinite(out->x) && std::isfinite(out->y) && std::isfinite(out->z) && out->x > -limit &&
         out->x < limit && out->y > -limit && out->y < limit;
}

// floor(f * kSubpixel + 0.5) of a screen position (inside +-32768, so well inside the int32
// range), by SSE2 truncation: a 32-bit build's std::floor is a library call.
int32_t Snap(float f) {
  const float v = f * kSubpixel + 0.5f;
  const int32_t t = _mm_cvttss_si32(_mm_set_ss(v));
  return (float)t > v ? t - 1 : t;
}

// The product of two values that fit 32 bits, as one 32 x 32 -> 64-bit multiply: a snapped
// position (under 2^23 either way), a difference of two, a pixel position or an edge slope.
inline int64_t Mul32(int64_t a, int64_t b) { return (int64_t)(int32_t)a * (int32_t)b; }

void NoteBounds(PrimBin& bin, const Prim& p) {
  bin.x0 = std::min(bin.x0, p.minX);
  bin.x1 = std::max(bin.x1, p.maxX);
  bin.y0 = std::min(bin.y0, p.minY);
  bin.y1 = std::max(bin.y1, p.maxY);
  bin.area += (uint64_t)(p.maxX - p.minX + 1) * (uint64_t)(p.maxY - p.minY + 1);
}

void SetupTriangle(const DrawCtx& dc, PrimBin& bin, const SVert* a, const SVert* b, const SVert* c, const SVert* provoking) {
  int64_t X[3] = {Snap(a->x), Snap(b->x), Snap(c->x)};
  int64_t Y[3] = {Snap(a->y), Snap(b->y), Snap(c->y)};
  int64_t area = Mul32(X[1] - X[0], Y[2] - Y[0]) - Mul32(X[2] - X[0], Y[1] - Y[0]);
  if (area == 0) return;
  bool front = area > 0;  // clockwise on screen
  if ((dc.cull == 2 && front) || (dc.cull == 3 && !front)) return;
  const SVert* v[3] = {a, b, c};
  if (!front) {
    std::swap(v[1], v[2]);
    std::swap(X[1], X[2]);
    std::swap(Y[1], Y[2]);
    area = -area;
  }
  Prim p{};
  p.kind = PRIM_TRIANGLE;
  p.front = front;
  int64_t minX = std::min({X[0], X[1], X[2]}), maxX = std::max({X[0], X[1], X[2]});
  int64_t minY = std::min({Y[0], Y[1], Y[2]}), maxY = std::max({Y[0], Y[1], Y[2]});
  // Pixel centres on integer positions: the first centre at or after the minimum.
  p.minX = (int32_t)std::max<int64_t>((minX + 255) >> SUBPIXEL_BITS, dc.clipX0);
  p.maxX = (int32_t)std::min<int64_t>(maxX >> SUBPIXEL_BITS, dc.clipX1 - 1);
  p.minY = (int32_t)std::max<int64_t>((minY + 255) >> SUBPIXEL_BITS, dc.clipY0);
  p.maxY = (int32_t)std::min<int64_t>(maxY >> SUBPIXEL_BITS, dc.clipY1 - 1);
  if (p.minX > p.maxX || p.minY > p.maxY) return;
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
    int64_t A = -dy, B = dx;
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    p.ex[i] = A * (int64_t)kSubpixel;
    p.ey[i] = B * (int64_t)kSubpixel;
    p.ec[i] = -Mul32(A, X[i]) - Mul32(B, Y[i]) - (topLeft ? 0 : 1);
  }
  // Planes over the snapped positions, relative to the first vertex.
  double x0 = (double)X[0] / kSubpixel, y0 = (double)Y[0] / kSubpixel;
  double x1 = (double)X[1] / kSubpixel - x0, y1 = (double)Y[1] / kSubpixel - y0;
  double x2 = (double)X[2] / kSubpixel - x0, y2 = (double)Y[2] / kSubpixel - y0;
  double det = x1 * y2 - x2 * y1;
  // Both slopes of a plane divided at once: the same double arithmetic, lane by lane.
  const __m128d dets = _mm_set1_pd(det);
  auto plane = [&](double f0, double f1, double f2) {
    const double d1 = f1 - f0, d2 = f2 - f0;
    // a = (d1 y2 - d2 y1) / det, b = (x1 d2 - x2 d1) / det
    const __m128d first = _mm_mul_pd(_mm_setr_pd(d1, x1), _mm_setr_pd(y2, d2));
    const __m128d second = _mm_mul_pd(_mm_setr_pd(d2, x2), _mm_setr_pd(y1, d1));
    const __m128 slopes = _mm_cvtpd_ps(_mm_div_pd(_mm_sub_pd(first, second), dets));
    alignas(16) float out[4];
    _mm_store_ps(out, slopes);
    return Plane{out[0], out[1], (float)f0};
  };
  p.x0 = (float)x0, p.y0 = (float)y0;
  p.z = plane(v[0]->z, v[1]->z, v[2]->z);
  float slope = std::max(std::fabs(p.z.a), std::fabs(p.z.b));
  p.z.c += dc.depthBias + dc.slopeBias * slope;
  p.rhw = plane(v[0]->rhw, v[1]->rhw, v[2]->rhw);
  p.planes = (uint32_t)bin.planes.size();
  // Planes of unused varyings stay zero.
  bin.planes.resize(bin.planes.size() + 4 * (size_t)dc.varyCount);
  Plane* out = bin.planes.data() + p.planes;
  for (uint32_t k = 0; k < dc.varyCount; ++k, out += 4) {
    if (!dc.varyUsed[k]) continue;
    const float* f[3] = {&v[0]->vary[k].x, &v[1]->vary[k].x, &v[2]->vary[k].x};
    for (int n = 0; n < 4; ++n) {
      if (dc.varyFlat[k]) {
        out[n] = Plane{0, 0, (&provoking->vary[k].x)[n]};
      } else {
        out[n] = plane((double)f[0][n] * v[0]->rhw, (double)f[1][n] * v[1]->rhw, (double)f[2][n] * v[2]->rhw);
      }
    }
  }
  bin.prims.push_back(p);
  NoteBounds(bin, p);
}

uint32_t PushEnd(const DrawCtx& dc, PrimBin& bin, const SVert& v) {
  uint32_t at = (uint32_t)bin.ends.size();
  bin.ends.push_back(v.x), bin.ends.push_back(v.y), bin.ends.push_back(v.z), bin.ends.push_back(v.rhw);
  for (uint32_t k = 0; k < dc.varyCount; ++k) {
    const float* f = &v.vary[k].x;
    for (int n = 0; n < 4; ++n) bin.ends.push_back(dc.varyFlat[k] ? f[n] : f[n] * v.rhw);
  }
  return at;
}

void SetupLine(const DrawCtx& dc, PrimBin& bin, const SVert& a, const SVert& b) {
  Prim p{};
  p.kind = PRIM_LINE;
  p.front = true;
  p.minX = (int32_t)std::floor(std::min(a.x, b.x) - 1.0f), p.maxX = (int32_t)std::ceil(std::max(a.x, b.x) + 1.0f);
  p.minY = (int32_t)std::floor(std::min(a.y, b.y) - 1.0f), p.maxY = (int32_t)std::ceil(std::max(a.y, b.y) + 1.0f);
  p.minX = std::max(p.minX, dc.clipX0), p.maxX = std::min(p.maxX, dc.clipX1 - 1);
  p.minY = std::max(p.minY, dc.clipY0), p.maxY = std::min(p.maxY, dc.clipY1 - 1);
  if (p.minX > p.maxX || p.minY > p.maxY) return;
  p.ends = PushEnd(dc, bin, a);
  PushEnd(dc, bin, b);
  bin.prims.push_back(p);
  NoteBounds(bin, p);
}

void SetupPoint(const DrawCtx& dc, PrimBin& bin, const SVert& a) {
  float size = dc.psizeVary >= 0 ? a.vary[dc.psizeVary].x : dc.pointSize;
  if (!(size >= dc.pointMin)) size = dc.pointMin;
  if (size > dc.pointMax) size = dc.pointMax;
  if (!(size > 0.0f) || size > 4096.0f) size = 1.0f;
  Prim p{};
  p.kind = PRIM_POINT;
  p.front = true;
  p.size = size;
  p.minX = (int32_t)std::ceil(a.x - size * 0.5f), p.maxX = (int32_t)std::ceil(a.x + size * 0.5f) - 1;
  p.minY = (int32_t)std::ceil(a.y - size * 0.5f), p.maxY = (int32_t)std::ceil(a.y + size * 0.5f) - 1;
  p.minX = std::max(p.minX, dc.clipX0), p.maxX = std::min(p.maxX, dc.clipX1 - 1);
  p.minY = std::max(p.minY, dc.clipY0), p.maxY = std::min(p.maxY, dc.clipY1 - 1);
  if (p.minX > p.maxX || p.minY > p.maxY) return;
  p.ends = PushEnd(dc, bin, a);
  bin.prims.push_back(p);
  NoteBounds(bin, p);
}

// Clips a polygon (clip space) against every plane; returns the vertex count left.
uint32_t ClipPolygon(const DrawCtx& dc, const RVert** in, uint32_t n, uint32_t planesMask, const RVert** out,
                     RVert* scratch, uint32_t* scratchUsed) {
  const RVert* bufA[CLIP_POLYGON];
  const RVert* bufB[CLIP_POLYGON];
  const RVert** cur = bufA;
  const RVert** next = bufB;
  for (uint32_t i = 0; i < n; ++i) cur[i] = in[i];
  for (uint32_t plane = 0; plane < 7 + dc.userPlanes; ++plane) {
    if (!(planesMask & (1u << plane))) continue;
    uint32_t m = 0;
    for (uint32_t i = 0; i < n && m + 2 <= CLIP_POLYGON; ++i) {
      const RVert* a = cur[i];
      const RVert* b = cur[(i + 1) % n];
      float da[CLIP_PLANES], db[CLIP_PLANES];
      PlaneDistances(dc, a->pos, da);
      PlaneDistances(dc, b->pos, db);
      bool ina = da[plane] >= 0.0f, inb = db[plane] >= 0.0f;
      if (ina) next[m++] = a;
      if (ina != inb && *scratchUsed < 32) {
        float t = da[plane] / (da[plane] - db[plane]);
        RVert* v = &scratch[(*scratchUsed)++];
        // Interpolate from the inside vertex so shared edges clip alike.
        if (ina)
          Lerp(dc, *a, *b, t, v);
        else
          Lerp(dc, *b, *a, 1.0f - t, v);
        next[m++] = v;
      }
    }
    std::swap(cur, next);
    n = m;
    if (n < 2) return 0;
  }
  for (uint32_t i = 0; i < n; ++i) out[i] = cur[i];
  return n;
}

void AssembleTriangle(const DrawCtx& dc, PrimBin& bin, const RVert* a, const RVert* b, const RVert* c, const RVert* provoking) {
  const RVert* in[3] = {a, b, c};
  SVert s[CLIP_POLYGON];
  if (dc.pretransformed) {
    for (int i = 0; i < 3; ++i)
      if (!ToScreen(dc, *in[i], &s[i])) return;
    SVert prov;
    ToScreen(dc, *provoking, &prov);
    if (dc.fill == 1) {
      for (int i = 0; i < 3; ++i) SetupPoint(dc, bin, s[i]);
    } else if (dc.fill == 2) {
      for (int i = 0; i < 3; ++i) SetupLine(dc, bin, s[i], s[(i + 1) % 3]);
    } else {
      SetupTriangle(dc, bin, &s[0], &s[1], &s[2], &prov);
    }
    return;
  }
  // The corners are processed vertices: their finiteness, outcodes and screen positions were
  // worked out once, with the vertex.
  for (int i = 0; i < 3; ++i)
    if (!in[i]->finite) return;
  uint32_t codes[3] = {a->code, b->code, c->code};
  if (codes[0] & codes[1] & codes[2]) return;
  const RVert* poly[CLIP_POLYGON];
  uint32_t n = 3;
  RVert scratch[32];
  uint32_t used = 0;
  if (codes[0] | codes[1] | codes[2]) {
    n = ClipPolygon(dc, in, 3, codes[0] | codes[1] | codes[2], poly, scratch, &used);
    if (n < 3) return;
    for (uint32_t i = 0; i < n; ++i)
      if (!ToScreen(dc, *poly[i], &s[i])) return;
  } else {
    for (int i = 0; i < 3; ++i) {
      if (!in[i]->screenOk) return;
      s[i] = in[i]->screen;
    }
  }
  SVert prov = s[0];
  if (provoking->pos[3] > 0.0f && provoking->screenOk) prov = provoking->screen;
  prov.vary = provoking->vary;
  if (dc.fill == 1) {
    for (uint32_t i = 0; i < n; ++i) SetupPoint(dc, bin, s[i]);
  } else if (dc.fill == 2) {
    for (uint32_t i = 0; i < n; ++i) SetupLine(dc, bin, s[i], s[(i + 1) % n]);
  } else {
    for (uint32_t i = 1; i + 1 < n; ++i) SetupTriangle(dc, bin, &s[0], &s[i], &s[i + 1], &prov);
  }
}

void AssembleLine(const DrawCtx& dc, PrimBin& bin, const RVert* a, const RVert* b) {
  SVert s[2];
  if (dc.pretransformed) {
    if (ToScreen(dc, *a, &s[0]) && ToScreen(dc, *b, &s[1])) SetupLine(dc, bin, s[0], s[1]);
    return;
  }
  if (!Finite(a->pos) || !Finite(b->pos)) return;
  uint32_t ca = Outcode(dc, a->pos), cb = Outcode(dc, b->pos);
  if (ca & cb) return;
  RVert ra = *a, rb = *b;
  if (ca | cb) {
    float t0 = 0.0f, t1 = 1.0f;
    float da[CLIP_PLANES], db[CLIP_PLANES];
    PlaneDistances(dc, a->pos, da);
    PlaneDistances(dc, b->pos, db);
    for (uint32_t i = 0; i < 7 + dc.userPlanes; ++i) {
      if (da[i] < 0.0f && db[i] < 0.0f) return;
      float t = da[i] / (da[i] - db[i]);
      if (da[i] < 0.0f) t0 = std::max(t0, t);
      if (db[i] < 0.0f) t1 = std::min(t1, t);
    }
    if (t0 >= t1) return;
    Lerp(dc, *a, *b, t0, &ra);
    Lerp(dc, *a, *b, t1, &rb);
  }
  if (ToScreen(dc, ra, &s[0]) && ToScreen(dc, rb, &s[1])) {
    // Varyings must outlive the locals: copy them into the end points now.
    SetupLine(dc, bin, s[0], s[1]);
  }
}

void AssemblePoint(const DrawCtx& dc, PrimBin& bin, const RVert* a) {
  SVert s;
  if (!dc.pretransformed && (!Finite(a->pos) || Outcode(dc, a->pos))) return;
  if (ToScreen(dc, *a, &s)) SetupPoint(dc, bin, s);
}

// ---------------------------------------------------------------------------------------------
// Pixels

struct PixelIn {
  float z;
  HostGfxFloat4 inputs[MAX_VARY];
};

void BlendFactor(uint32_t f, const float* s, const float* s2, const float* d, const float* k, float out[4]) {
  for (int i = 0; i < 4; ++i) {
    float v;
    switch (f) {
      case 1: v = 0.0f; break;
      case 3: v = s[i]; break;
      case 4: v = 1.0f - s[i]; break;
      case 5: v = s[3]; break;
      case 6: v = 1.0f - s[3]; break;
      case 7: v = d[3]; break;
      case 8: v = 1.0f - d[3]; break;
      case 9: v = d[i]; break;
      case 10: v = 1.0f - d[i]; break;
      case 11: v = i == 3 ? 1.0f : std::min(s[3], 1.0f - d[3]); break;
      case 12: v = s[3]; break;
      case 13: v = 1.0f - s[3]; break;
      case 14: v = k[i]; break;
      case 15: v = 1.0f - k[i]; break;
      case 16: v = s2[i]; break;
      case 17: v = 1.0f - s2[i]; break;
      default: v = 1.0f; break;
    }
    out[i] = v;
  }
}
float BlendOp(uint32_t op, float s, float fs, float d, float fd) {
  switch (op) {
    case 2: return s * fs - d * fd;
    case 3: return d * fd - s * fs;
    case 4: return std::min(s, d);
    case 5: return std::max(s, d);
    default: return s * fs + d * fd;
  }
}

void ReadTarget(const TargetView& t, const uint8_t* p, float c[4]) {
  if (t.fast) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    c[0] = (float)((v >> 16) & 255) / 255.0f, c[1] = (float)((v >> 8) & 255) / 255.0f;
    c[2] = (float)(v & 255) / 255.0f;
    c[3] = t.format == HOSTGFX_FMT_A8R8G8B8 ? (float)(v >> 24) / 255.0f : 1.0f;
    return;
  }
  if (!Gfx_Unpack(t.format, p, c)) c[0] = c[1] = c[2] = 0.0f, c[3] = 1.0f;
}

// An opaque write of every channel to A8R8G8B8 or X8R8G8B8: Clamp01 and ToUnorm of the four
// channels at once. max and min return their second operand for NaN, so NaN clamps to 0 as the
// scalar form does.
inline void WriteOpaque(uint8_t* p, const HostGfxFloat4& colour) {
  __m128 c = _mm_loadu_ps(&colour.x);
  c = _mm_min_ps(_mm_max_ps(c, _mm_setzero_ps()), _mm_set1_ps(1.0f));
  c = _mm_shuffle_ps(c, c, _MM_SHUFFLE(3, 0, 1, 2));  // b g r a: the bytes in memory order
  __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  q = _mm_packus_epi16(_mm_packs_epi32(q, q), q);
  uint32_t v = (uint32_t)_mm_cvtsi128_si32(q);
  std::memcpy(p, &v, 4);
}

// An unblended write to A8R8G8B8 or X8R8G8B8: the written channels as an opaque write makes
// them, the others as they were.
inline void WriteDirect(const TargetView& t, uint8_t* p, const HostGfxFloat4& colour) {
  if (t.mask == 0xF) {
    WriteOpaque(p, colour);
    return;
  }
  uint32_t old, v;
  std::memcpy(&old, p, 4);
  WriteOpaque(reinterpret_cast<uint8_t*>(&v), colour);
  v = (v & ~t.keep) | (old & t.keep);
  std::memcpy(p, &v, 4);
}

// BlendFactor of the four channels at once (s and s2 held to 0..1, d as read): the same
// arithmetic in the same order, lane by lane.
inline __m128 BlendFactorVector(uint32_t f, __m128 s, __m128 s2, __m128 d, __m128 k) {
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 sa = _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3));
  const __m128 da = _mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 3, 3, 3));
  switch (f) {
    case 1: return _mm_setzero_ps();
    case 3: return s;
    case 4: return _mm_sub_ps(one, s);
    case 5:
    case 12: return sa;
    case 6:
    case 13: return _mm_sub_ps(one, sa);
    case 7: return da;
    case 8: return _mm_sub_ps(one, da);
    case 9: return d;
    case 10: return _mm_sub_ps(one, d);
    case 11: {
      // std::min(a, b) is b < a ? b : a, as _mm_min_ps(b, a); alpha 1.
      const __m128 m = _mm_min_ps(_mm_sub_ps(one, da), sa);
      const __m128 alpha = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
      return _mm_or_ps(_mm_andnot_ps(alpha, m), _mm_and_ps(alpha, one));
    }
    case 14: return k;
    case 15: return _mm_sub_ps(one, k);
    case 16: return s2;
    case 17: return _mm_sub_ps(one, s2);
    default: return one;
  }
}
// BlendOp of the four channels at once; std::min(s, d) and std::max(s, d) as _mm_min_ps(d, s)
// and _mm_max_ps(d, s).
inline __m128 BlendOpVector(uint32_t op, __m128 s, __m128 fs, __m128 d, __m128 fd) {
  switch (op) {
    case 2: return _mm_sub_ps(_mm_mul_ps(s, fs), _mm_mul_ps(d, fd));
    case 3: return _mm_sub_ps(_mm_mul_ps(d, fd), _mm_mul_ps(s, fs));
    case 4: return _mm_min_ps(d, s);
    case 5: return _mm_max_ps(d, s);
    default: return _mm_add_ps(_mm_mul_ps(s, fs), _mm_mul_ps(d, fd));
  }
}

// A blended write to A8R8G8B8 or X8R8G8B8 without sRGB: WriteTarget's blend with the channels
// side by side, which rounds as the channel-by-channel form does.
inline void WriteBlendedFast(const DrawCtx& dc, const TargetView& t, uint8_t* p, const HostGfxFloat4& colour,
                             const HostGfxFloat4& colour2) {
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  const __m128 s = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&colour.x), zero), one);
  if (dc.clearKeeps && _mm_cvtss_f32(_mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 3))) == 0.0f) return;
  const __m128 s2 = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(&colour2.x), zero), one);
  uint32_t old;
  std::memcpy(&old, p, 4);
  __m128i bytes = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128((int32_t)old), _mm_setzero_si128()),
                                     _mm_setzero_si128());
  bytes = _mm_shuffle_epi32(bytes, _MM_SHUFFLE(3, 0, 1, 2));  // r g b a
  __m128 d = _mm_div_ps(_mm_cvtepi32_ps(bytes), _mm_set1_ps(255.0f));
  if (t.format != HOSTGFX_FMT_A8R8G8B8) {
    const __m128 alpha = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    d = _mm_or_ps(_mm_andnot_ps(alpha, d), _mm_and_ps(alpha, one));
  }
  const __m128 k = _mm_loadu_ps(dc.blendFactor);
  uint32_t src = dc.src, dst = dc.dst;
  if (src == 12) dst = 6;
  if (src == 13) dst = 5;
  __m128 r = BlendOpVector(dc.op, s, BlendFactorVector(src, s, s2, d, k), d, BlendFactorVector(dst, s, s2, d, k));
  if (dc.separateAlpha) {
    uint32_t sa = dc.srcA, da = dc.dstA;
    if (sa == 12) da = 6;
    if (sa == 13) da = 5;
    const __m128 a = BlendOpVector(dc.opA, s, BlendFactorVector(sa, s, s2, d, k), d, BlendFactorVector(da, s, s2, d, k));
    const __m128 alpha = _mm_castsi128_ps(_mm_setr_epi32(0, 0, 0, -1));
    r = _mm_or_ps(_mm_andnot_ps(alpha, r), _mm_and_ps(alpha, a));
  }
  HostGfxFloat4 out;
  _mm_storeu_ps(&out.x, r);
  uint32_t v;
  WriteOpaque(reinterpret_cast<uint8_t*>(&v), out);
  if (t.mask != 0xF) v = (v & ~t.keep) | (old & t.keep);
  std::memcpy(p, &v, 4);
}

void WriteTarget(const DrawCtx& dc, const TargetView& t, int32_t x, int32_t y, const HostGfxFloat4& colour,
                 const HostGfxFloat4& colour2) {
  uint8_t* p = t.bits + (size_t)y * t.pitch + (size_t)x * t.bytes;
  if (t.fast && !dc.blend && !dc.srgbWrite) {
    WriteDirect(t, p, colour);
    return;
  }
  if (t.fast && dc.vectorBlend) {
    WriteBlendedFast(dc, t, p, colour, colour2);
    return;
  }
  float s[4] = {colour.x, colour.y, colour.z, colour.w};
  float s2[4] = {colour2.x, colour2.y, colour2.z, colour2.w};
  if (t.unorm)
    for (int i = 0; i < 4; ++i) s[i] = Clamp01(s[i]), s2[i] = Clamp01(s2[i]);
  bool needDest = dc.blend || t.mask != 0xF;
  float d[4] = {0, 0, 0, 1};
  if (needDest) {
    ReadTarget(t, p, d);
    if (dc.srgbWrite)
      for (int i = 0; i < 3; ++i) d[i] = Raster_SrgbToLinear(d[i]);
  }
  float r[4];
  if (dc.blend) {
    float fs[4], fd[4];
    uint32_t src = dc.src, dst = dc.dst;
    if (src == 12) dst = 6;  // both source alpha
    if (src == 13) dst = 5;  // both inverse source alpha
    BlendFactor(src, s, s2, d, dc.blendFactor, fs);
    BlendFactor(dst, s, s2, d, dc.blendFactor, fd);
    for (int i = 0; i < 3; ++i) r[i] = BlendOp(dc.op, s[i], fs[i], d[i], fd[i]);
    if (dc.separateAlpha) {
      uint32_t sa = dc.srcA, da = dc.dstA;
      if (sa == 12) da = 6;
      if (sa == 13) da = 5;
      BlendFactor(sa, s, s2, d, dc.blendFactor, fs);
      BlendFactor(da, s, s2, d, dc.blendFactor, fd);
      r[3] = BlendOp(dc.opA, s[3], fs[3], d[3], fd[3]);
    } else {
      r[3] = BlendOp(dc.op, s[3], fs[3], d[3], fd[3]);
    }
  } else {
    std::memcpy(r, s, sizeof(r));
  }
  if (dc.srgbWrite)
    for (int i = 0; i < 3; ++i) r[i] = Raster_LinearToSrgb(r[i]);
  for (int i = 0; i < 4; ++i)
    if (!(t.mask & (1u << i))) r[i] = needDest ? d[i] : 0.0f;
  if (t.fast) {
    uint32_t v = (ToUnorm(r[3], 8) << 24) | (ToUnorm(r[0], 8) << 16) | (ToUnorm(r[1], 8) << 8) | ToUnorm(r[2], 8);
    if (t.mask != 0xF) {
      uint32_t old;
      std::memcpy(&old, p, 4);
      uint32_t keep = 0;
      if (!(t.mask & 1)) keep |= 0x00FF0000u;
      if (!(t.mask & 2)) keep |= 0x0000FF00u;
      if (!(t.mask & 4)) keep |= 0x000000FFu;
      if (!(t.mask & 8)) keep |= 0xFF000000u;
      v = (v & ~keep) | (old & keep);
    }
    std::memcpy(p, &v, 4);
    return;
  }
  if (dc.srgbWrite && t.mask != 0xF) {
    // Re-read so that masked channels keep their stored bits exactly.
    float raw[4];
    ReadTarget(t, p, raw);
    for (int i = 0; i < 4; ++i)
      if (!(t.mask & (1u << i))) r[i] = raw[i];
  }
  Gfx_Pack(t.format, r, p);
}

// Depth test against the stored value; writes it when asked and the test passes.
bool DepthTest(const DrawCtx& dc, int32_t x, int32_t y, float z, bool write) {
  uint8_t* p = dc.depth.bits + (size_t)y * dc.depth.pitch + (size_t)x * dc.depth.bytes;
  switch (dc.depth.kind == DEPTH_OTHER ? 0u : dc.depth.format) {
    case HOSTGFX_FMT_D24S8:
    case HOSTGFX_FMT_D24X8:
    case HOSTGFX_FMT_D24X4S4: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      uint32_t q = ToUnorm(z, 24);
      if (!Compare(dc.zFunc, q, v >> 8)) return false;
      if (write) {
        v = (v & 0xFFu) | (q << 8);
        std::memcpy(p, &v, 4);
      }
      return true;
    }
    case HOSTGFX_FMT_D16:
    case HOSTGFX_FMT_D16_LOCKABLE: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      uint16_t q = (uint16_t)ToUnorm(z, 16);
      if (!Compare(dc.zFunc, q, v)) return false;
      if (write) std::memcpy(p, &q, 2);
      return true;
    }
    case HOSTGFX_FMT_D24FS8: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      const uint32_t q = Float24(z);
      if (q <= FLOAT24_ORDERED && (v >> 8) <= FLOAT24_ORDERED) {
        if (!Compare(dc.zFunc, q, v >> 8)) return false;
        if (write) {
          v = (v & 0xFFu) | (q << 8);
          std::memcpy(p, &v, 4);
        }
        return true;
      }
    }
      [[fallthrough]];
    default: {
      // Compare at the stored precision: the new depth goes through the format first.
      uint8_t probe[8];
      std::memcpy(probe, p, dc.depth.bytes <= 8 ? dc.depth.bytes : 8);
      Gfx_WriteDepth(dc.depth.format, probe, true, z, false, 0);
      float stored = 0.0f, incoming = 0.0f;
      Gfx_ReadDepth(dc.depth.format, p, &stored, nullptr);
      Gfx_ReadDepth(dc.depth.format, probe, &incoming, nullptr);
      if (!Compare(dc.zFunc, incoming, stored)) return false;
      if (write) Gfx_WriteDepth(dc.depth.format, p, true, z, false, 0);
      return true;
    }
  }
}

// The write of DepthTest(write) for a pixel whose test has just passed.
void DepthWrite(const DrawCtx& dc, int32_t x, int32_t y, float z) {
  uint8_t* p = dc.depth.bits + (size_t)y * dc.depth.pitch + (size_t)x * dc.depth.bytes;
  if (dc.depth.kind == DEPTH_24 || dc.depth.kind == DEPTH_24F) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    v = (v & 0xFFu) | ((dc.depth.kind == DEPTH_24 ? ToUnorm(z, 24) : Float24(z)) << 8);
    std::memcpy(p, &v, 4);
  } else if (dc.depth.kind == DEPTH_16) {
    uint16_t q = (uint16_t)ToUnorm(z, 16);
    std::memcpy(p, &q, 2);
  } else {
    DepthTest(dc, x, y, z, true);
  }
}

// The stored 24-bit depths of the quad at (qx, qy), every lane inside the surface, as two pairs
// of neighbours read at once.
inline __m128i StoredQuad24(const DrawCtx& dc, int32_t qx, int32_t qy) {
  const uint8_t* row = dc.depth.bits + (size_t)qy * dc.depth.pitch + (size_t)qx * 4;
  const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row));
  const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + dc.depth.pitch));
  return _mm_srli_epi32(_mm_unpacklo_epi64(top, bottom), 8);
}

// The lanes where q FUNC stored, for values of 24 bits (the signed compares order them as
// unsigned).
inline uint32_t PassingLanes(uint32_t func, __m128i q, __m128i stored) {
  const __m128i less = _mm_cmplt_epi32(q, stored), equal = _mm_cmpeq_epi32(q, stored), all = _mm_set1_epi32(-1);
  __m128i pass;
  switch (func) {
    case 1: pass = _mm_setzero_si128(); break;
    case 2: pass = less; break;
    case 3: pass = equal; break;
    case 4: pass = _mm_or_si128(less, equal); break;
    case 5: pass = _mm_andnot_si128(_mm_or_si128(less, equal), all); break;
    case 6: pass = _mm_andnot_si128(equal, all); break;
    case 7: pass = _mm_andnot_si128(less, all); break;
    default: pass = all; break;
  }
  return (uint32_t)_mm_movemask_ps(_mm_castsi128_ps(pass));
}

// DepthTest without writing for the lanes in mask of the quad at (qx, qy); returns the lanes that
// pass. The stored formats with a direct path quantize the four depths at once, into quantized.
uint32_t DepthTestQuad(const DrawCtx& dc, int32_t qx, int32_t qy, const float* z, uint32_t mask,
                       uint32_t* quantized) {
  if (dc.depth.kind == DEPTH_OTHER) {
    for (uint32_t l = 0; l < 4; ++l)
      if ((mask & (1u << l)) && !DepthTest(dc, qx + (int32_t)(l & 1), qy + (int32_t)(l >> 1), z[l], false))
        mask &= ~(1u << l);
    return mask;
  }
  // Every lane inside the surface: the stored depths read as two pairs of neighbours.
  const bool whole = mask == 0xF || (qx + 1 < dc.depth.width && qy + 1 < dc.depth.height);
  if (dc.depth.kind == DEPTH_24F) {
    // Float24 of the four depths at once: below 0 counts as 0, and -0 and NaN keep their bits.
    const __m128 zv = _mm_loadu_ps(z);
    const __m128i q = _mm_srli_epi32(_mm_castps_si128(_mm_andnot_ps(_mm_cmplt_ps(zv, _mm_setzero_ps()), zv)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(quantized), q);
    if (whole) {
      const __m128i stored = StoredQuad24(dc, qx, qy);
      // Lanes beyond the ordered floats (either side) go to the format's own reading below.
      const __m128i ordered = _mm_set1_epi32((int32_t)FLOAT24_ORDERED);
      const __m128i beyond = _mm_or_si128(_mm_cmpgt_epi32(q, ordered), _mm_cmpgt_epi32(stored, ordered));
      if (((uint32_t)_mm_movemask_ps(_mm_castsi128_ps(beyond)) & mask) == 0)
        return PassingLanes(dc.zFunc, q, stored) & mask;
    }
    for (uint32_t l = 0; l < 4; ++l) {
      if (!(mask & (1u << l))) continue;
      const int32_t x = qx + (int32_t)(l & 1), y = qy + (int32_t)(l >> 1);
      uint32_t stored;
      std::memcpy(&stored, dc.depth.bits + (size_t)y * dc.depth.pitch + (size_t)x * 4, 4);
      stored >>= 8;
      const bool pass = quantized[l] <= FLOAT24_ORDERED && stored <= FLOAT24_ORDERED
                            ? Compare(dc.zFunc, quantized[l], stored)
                            : DepthTest(dc, x, y, z[l], false);
      if (!pass) mask &= ~(1u << l);
    }
    return mask;
  }
  // ToUnorm of depths already in 0..1: f * max + 0.5 truncated, and max itself from 1 up.
  const bool d24 = dc.depth.kind == DEPTH_24;
  const float most = d24 ? 16777215.0f : 65535.0f;
  const __m128 zv = _mm_loadu_ps(z);
  __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(zv, _mm_set1_ps(most)), _mm_set1_ps(0.5f)));
  const __m128i full = _mm_castps_si128(_mm_cmpge_ps(zv, _mm_set1_ps(1.0f)));
  q = _mm_or_si128(_mm_andnot_si128(full, q), _mm_and_si128(full, _mm_set1_epi32(d24 ? 0xFFFFFF : 0xFFFF)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(quantized), q);
  if (d24 && whole) return PassingLanes(dc.zFunc, q, StoredQuad24(dc, qx, qy)) & mask;
  for (uint32_t l = 0; l < 4; ++l) {
    if (!(mask & (1u << l))) continue;
    const uint8_t* p = dc.depth.bits + (size_t)(qy + (int32_t)(l >> 1)) * dc.depth.pitch +
                       (size_t)(qx + (int32_t)(l & 1)) * dc.depth.bytes;
    uint32_t stored;
    if (d24) {
      std::memcpy(&stored, p, 4);
      stored >>= 8;
    } else {
      uint16_t v;
      std::memcpy(&v, p, 2);
      stored = v;
    }
    if (!Compare(dc.zFunc, quantized[l], stored)) mask &= ~(1u << l);
  }
  return mask;
}

uint32_t StencilOp(uint32_t op, uint32_t value, uint32_t ref, uint32_t max) {
  switch (op) {
    case 2: return 0;
    case 3: return ref;
    case 4: return value < max ? value + 1 : max;
    case 5: return value > 0 ? value - 1 : 0;
    case 6: return ~value & max;
    case 7: return (value + 1) & max;
    case 8: return (value - 1) & max;
    default: return value;
  }
}

// Stencil and depth together; false when the pixel goes no further.
bool StencilDepth(const DrawCtx& dc, int32_t x, int32_t y, float z, bool front) {
  uint8_t* p = dc.depth.bits + (size_t)y * dc.depth.pitch + (size_t)x * dc.depth.bytes;
  uint32_t value = 0;
  Gfx_ReadDepth(dc.depth.format, p, nullptr, &value);
  int side = front ? 0 : 1;
  uint32_t op;
  bool passed = false;
  if (!Compare(dc.stencilFunc[side], dc.stencilRef & dc.stencilMask, value & dc.stencilMask)) {
    op = dc.stencilFail[side];
  } else if (dc.zTest && !DepthTest(dc, x, y, z, false)) {
    op = dc.stencilZFail[side];
  } else {
    op = dc.stencilPass[side];
    passed = true;
    if (dc.zTest && dc.zWrite) DepthTest(dc, x, y, z, true);
  }
  uint32_t next = StencilOp(op, value, dc.stencilRef, dc.stencilMax);
  next = (value & ~dc.stencilWriteMask) | (next & dc.stencilWriteMask);
  if (next != value) Gfx_WriteDepth(dc.depth.format, p, false, 0.0f, true, next);
  return passed;
}

// The tail of the pipeline for one shaded pixel: alpha test, late stencil and depth, targets.
void Output(const DrawCtx& dc, int32_t x, int32_t y, float z, const HostGfxFloat4* colours, bool depthTested,
            bool front) {
  if (dc.plainOutput) {
    if (dc.zTest) {
      if (depthTested) {
        if (dc.zWrite) DepthWrite(dc, x, y, z);
      } else if (!DepthTest(dc, x, y, z, dc.zWrite)) {
        return;
      }
    }
    const TargetView& t = dc.targets[0];
    WriteDirect(t, t.bits + (size_t)y * t.pitch + (size_t)x * 4, colours[0]);
    return;
  }
  if (dc.alphaTest) {
    uint32_t a = ToUnorm(colours[0].w, 8);
    if (!Compare(dc.alphaFunc, a, dc.alphaRef)) return;
  }
  if (dc.stencil) {
    if (!StencilDepth(dc, x, y, z, front)) return;
  } else if (dc.zTest) {
    if (depthTested) {
      if (dc.zWrite) DepthWrite(dc, x, y, z);
    } else if (!DepthTest(dc, x, y, z, dc.zWrite)) {
      return;
    }
  }
  for (uint32_t i = 0; i < dc.targetCount; ++i) {
    const TargetView& t = dc.targets[i];
    if (!t.bits || t.mask == 0) continue;
    WriteTarget(dc, t, x, y, colours[i], colours[1]);
  }
}

// Runs the pixel shader; false when it discards.
bool Shade(const DrawCtx& dc, Lane* lane, const PixelIn& in, HostGfxFloat4* colours, float* z) {
  for (int i = 0; i < 4; ++i) colours[i] = HostGfxFloat4{0, 0, 0, 1};
  HostGfxShaderContext context = dc.psContext;
  context.rasterizer = lane;
  lane->calls = 0;
  return dc.pixelFn(&context, in.inputs, colours, z);
}

// Inputs of a line or point end-point blend: t along the line (points: 0).
void EndInputs(const DrawCtx& dc, const PrimBin& bin, const Prim& p, float t, PixelIn* out) {
  const float* a = bin.ends.data() + p.ends;
  const float* b = p.kind == PRIM_LINE ? a + dc.endStride : a;
  out->z = Clamp01(a[2] + (b[2] - a[2]) * t);
  float rhw = a[3] + (b[3] - a[3]) * t;
  float w = rhw != 0.0f ? 1.0f / rhw : 0.0f;
  for (uint32_t i = 0; i < dc.ps->inputCount && i < MAX_VARY; ++i) {
    int32_t v = dc.inputVary[i];
    if (v < 0) {
      out->inputs[i] = HostGfxFloat4{0, 0, 0, 1};
      continue;
    }
    float f[4];
    for (int n = 0; n < 4; ++n) {
      float value = a[4 + 4 * v + n] + (b[4 + 4 * v + n] - a[4 + 4 * v + n]) * t;
      f[n] = dc.varyFlat[v] ? value : value * w;
    }
    out->inputs[i] = HostGfxFloat4{f[0], f[1], f[2], f[3]};
  }
}

void ShadePixel(const DrawCtx& dc, int32_t x, int32_t y, PixelIn& in, bool front) {
  bool tested = false;
  if (dc.zTest && dc.earlyZ) {
    if (!DepthTest(dc, x, y, in.z, false)) return;
    tested = true;
  }
  Lane lane{const_cast<DrawCtx*>(&dc), nullptr, 0, 0, false, false};
  HostGfxFloat4 colours[4];
  float z = in.z;
  if (!Shade(dc, &lane, in, colours, &z)) return;
  if (!tested) z = Clamp01(z);
  Output(dc, x, y, z, colours, tested, front);
}

// A triangle's planes for QuadInputs, each coefficient spread over four lanes.
struct PlaneVec {
  __m128 a, b, c;
};
struct QuadPlanes {
  __m128 x0, y0;
  PlaneVec z, rhw;
  PlaneVec inputs[MAX_VARY][4];  // pixel inputs with a varying
};

PlaneVec Spread(const Plane& q) { return PlaneVec{_mm_set1_ps(q.a), _mm_set1_ps(q.b), _mm_set1_ps(q.c)}; }

// A plane at the lanes' offsets from its origin: c + a dx + b dy, in that order.
inline __m128 EvalPlane(const PlaneVec& q, __m128 dx, __m128 dy) {
  return _mm_add_ps(_mm_add_ps(q.c, _mm_mul_ps(q.a, dx)), _mm_mul_ps(q.b, dy));
}
// The lanes' depths, held to 0..1.
inline __m128 QuadDepth(const PlaneVec& z, __m128 dx, __m128 dy) {
  return _mm_min_ps(_mm_max_ps(EvalPlane(z, dx, dy), _mm_setzero_ps()), _mm_set1_ps(1.0f));
}
// 1 / rhw, or 0 where rhw is 0.
inline __m128 QuadW(const PlaneVec& rhw, __m128 dx, __m128 dy) {
  const __m128 r = EvalPlane(rhw, dx, dy);
  return _mm_and_ps(_mm_div_ps(_mm_set1_ps(1.0f), r), _mm_cmpneq_ps(r, _mm_setzero_ps()));
}

void PrepareQuadPlanes(const DrawCtx& dc, const PrimBin& bin, const Prim& p, QuadPlanes* out) {
  out->x0 = _mm_set1_ps(p.x0), out->y0 = _mm_set1_ps(p.y0);
  out->z = Spread(p.z), out->rhw = Spread(p.rhw);
  const Plane* planes = bin.planes.data() + p.planes;
  for (uint32_t i = 0; i < dc.ps->inputCount && i < MAX_VARY; ++i)
    if (dc.inputVary[i] >= 0)
      for (int n = 0; n < 4; ++n) out->inputs[i][n] = Spread(planes[4 * dc.inputVary[i] + n]);
}

// Pixel inputs of the four lanes of the quad at (qx, qy), side by side: per lane the planes
// evaluate as c + a dx + b dy in that order, so no lane depends on its neighbours.
void QuadInputs(const DrawCtx& dc, const QuadPlanes& planes, int32_t qx, int32_t qy, PixelIn* out) {
  const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qx, qx + 1, qx, qx + 1)), planes.x0);
  const __m128 dy = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qy, qy, qy + 1, qy + 1)), planes.y0);
  auto eval = [&](const PlaneVec& q) { return EvalPlane(q, dx, dy); };
  alignas(16) float z[4];
  _mm_store_ps(z, QuadDepth(planes.z, dx, dy));
  for (int l = 0; l < 4; ++l) out[l].z = z[l];
  const __m128 w = QuadW(planes.rhw, dx, dy);
  for (uint32_t i = 0; i < dc.ps->inputCount && i < MAX_VARY; ++i) {
    int32_t v = dc.inputVary[i];
    if (v < 0) {
      for (int l = 0; l < 4; ++l) out[l].inputs[i] = HostGfxFloat4{0, 0, 0, 1};
      continue;
    }
    const PlaneVec* q = planes.inputs[i];
    __m128 f[4];
    for (int n = 0; n < 4; ++n) f[n] = dc.varyFlat[v] ? eval(q[n]) : _mm_mul_ps(eval(q[n]), w);
    _MM_TRANSPOSE4_PS(f[0], f[1], f[2], f[3]);
    for (int l = 0; l < 4; ++l) _mm_storeu_ps(&out[l].inputs[i].x, f[l]);
  }
}

// The lanes in mask of a quad of a direct colour draw, whose depths passed (and were quantized
// by) the test when the draw tests depth: the colour the built-in gives, written as WriteDirect
// writes it, the four lanes side by side; then the depths.
void DirectQuad(const DrawCtx& dc, const QuadPlanes& planes, __m128 dx, __m128 dy, int32_t qx, int32_t qy,
                uint32_t mask, const uint32_t* quantized) {
  __m128 c[4];
  const int32_t v = dc.inputVary[0];
  if (dc.direct == RASTER_DIRECT_INPUT && v >= 0) {
    const PlaneVec* q = planes.inputs[0];
    if (dc.varyFlat[v]) {
      for (int n = 0; n < 4; ++n) c[n] = EvalPlane(q[n], dx, dy);
    } else {
      const __m128 w = QuadW(planes.rhw, dx, dy);
      for (int n = 0; n < 4; ++n) c[n] = _mm_mul_ps(EvalPlane(q[n], dx, dy), w);
    }
  } else {
    HostGfxFloat4 k{0, 0, 0, 1};
    if (dc.direct == RASTER_DIRECT_CONSTANT)
      k = dc.psContext.constFCount > 0 ? dc.psContext.constF[0] : HostGfxFloat4{0, 0, 0, 0};
    c[0] = _mm_set1_ps(k.x), c[1] = _mm_set1_ps(k.y), c[2] = _mm_set1_ps(k.z), c[3] = _mm_set1_ps(k.w);
  }
  __m128i b[4];
  for (int n = 0; n < 4; ++n) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(c[n], _mm_setzero_ps()), _mm_set1_ps(1.0f));
    b[n] = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(clamped, _mm_set1_ps(255.0f)), _mm_set1_ps(0.5f)));
  }
  __m128i pixels = _mm_or_si128(_mm_or_si128(_mm_slli_epi32(b[3], 24), _mm_slli_epi32(b[0], 16)),
                                _mm_or_si128(_mm_slli_epi32(b[1], 8), b[2]));
  const TargetView& t = dc.targets[0];
  uint8_t* top = t.bits + (size_t)qy * t.pitch + (size_t)qx * 4;
  // Every lane inside the target and its depth surface: the quad's two rows are read and
  // written whole, the lanes outside mask as they were.
  const bool inside = qx + 1 < (int32_t)t.width && qy + 1 < (int32_t)t.height &&
                      (!dc.zWrite || (qx + 1 < dc.depth.width && qy + 1 < dc.depth.height));
  const __m128i lanes = _mm_setr_epi32(mask & 1 ? -1 : 0, mask & 2 ? -1 : 0, mask & 4 ? -1 : 0, mask & 8 ? -1 : 0);
  if (mask == 0xF && t.mask == 0xF) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top), pixels);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top + t.pitch), _mm_unpackhi_epi64(pixels, pixels));
  } else if (inside) {
    const __m128i old = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + t.pitch)));
    const __m128i keep = _mm_or_si128(_mm_andnot_si128(lanes, _mm_set1_epi32(-1)), _mm_set1_epi32((int32_t)t.keep));
    const __m128i value = _mm_or_si128(_mm_andnot_si128(keep, pixels), _mm_and_si128(keep, old));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top), value);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top + t.pitch), _mm_unpackhi_epi64(value, value));
  } else {
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), pixels);
    for (uint32_t l = 0; l < 4; ++l) {
      if (!(mask & (1u << l))) continue;
      uint8_t* p = top + (l >> 1) * t.pitch + (l & 1) * 4;
      uint32_t value = lanes[l];
      if (t.mask != 0xF) {
        uint32_t old;
        std::memcpy(&old, p, 4);
        value = (value & ~t.keep) | (old & t.keep);
      }
      std::memcpy(p, &value, 4);
    }
  }
  if (!dc.zWrite) return;
  uint8_t* d = dc.depth.bits + (size_t)qy * dc.depth.pitch + (size_t)qx * dc.depth.bytes;
  if (inside && dc.depth.bytes == 4) {
    const __m128i old = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)),
                                           _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + dc.depth.pitch)));
    const __m128i q = _mm_slli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(quantized)), 8);
    const __m128i keep = _mm_or_si128(_mm_andnot_si128(lanes, _mm_set1_epi32(-1)), _mm_set1_epi32(0xFF));
    const __m128i value = _mm_or_si128(_mm_andnot_si128(keep, q), _mm_and_si128(keep, old));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), value);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + dc.depth.pitch), _mm_unpackhi_epi64(value, value));
    return;
  }
  for (uint32_t l = 0; l < 4; ++l) {
    if (!(mask & (1u << l))) continue;
    uint8_t* p = d + (l >> 1) * dc.depth.pitch + (l & 1) * dc.depth.bytes;
    if (dc.depth.kind == DEPTH_16) {
      const uint16_t value = (uint16_t)quantized[l];
      std::memcpy(p, &value, 2);
    } else {
      uint32_t value;
      std::memcpy(&value, p, 4);
      value = (value & 0xFFu) | (quantized[l] << 8);
      std::memcpy(p, &value, 4);
    }
  }
}

// An input of the four lanes of the quad at offsets (dx, dy), channel by channel: QuadInputs'
// values, not transposed. w is QuadW's.
inline void QuadInput(const DrawCtx& dc, const QuadPlanes& planes, uint32_t input, __m128 dx, __m128 dy, __m128 w,
                      __m128* out) {
  const int32_t v = dc.inputVary[input];
  if (v < 0) {
    out[0] = out[1] = out[2] = _mm_setzero_ps(), out[3] = _mm_set1_ps(1.0f);
    return;
  }
  for (int n = 0; n < 4; ++n) {
    const __m128 f = EvalPlane(planes.inputs[input][n], dx, dy);
    out[n] = dc.varyFlat[v] ? f : _mm_mul_ps(f, w);
  }
}

// The lanes in mask of a quad of a textQuads draw (covered, inside the target): what the general
// walk gives them (inputs, the page's texel from the levels the quad's derivatives choose,
// Raster_Combine's text or plain product, WriteBlendedFast's blend), in the same arithmetic, the
// four lanes side by side (of a glyph page only the alpha sampled). Returns the lanes shaded.
uint32_t TextQuad(const DrawCtx& dc, const QuadPlanes& planes, int32_t qx, int32_t qy, uint32_t mask,
                  const HostGfxFloat4& k0, RasterLodMemo* memo) {
  const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qx, qx + 1, qx, qx + 1)), planes.x0);
  const __m128 dy = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qy, qy, qy + 1, qy + 1)), planes.y0);
  if (dc.zTest) {
    alignas(16) float z[4];
    uint32_t quantized[4];
    _mm_store_ps(z, QuadDepth(planes.z, dx, dy));
    mask = DepthTestQuad(dc, qx, qy, z, mask, quantized);
    if (!mask) return 0;
  }
  const uint32_t shaded = mask;
  const __m128 w = QuadW(planes.rhw, dx, dy);
  __m128 tex[4], colour[4];
  QuadInput(dc, planes, (uint32_t)dc.sampleInput, dx, dy, w, tex);
  alignas(16) float u[4], v[4];
  _mm_store_ps(u, tex[0]);
  _mm_store_ps(v, tex[1]);
  // Every lane's coordinates give the derivatives, covered or not. (z and w of the coordinates
  // play no part in a 2D texture's level.)
  const HostGfxFloat4 ddx{u[1] - u[0], v[1] - v[0], 0.0f, 0.0f}, ddy{u[2] - u[0], v[2] - v[0], 0.0f, 0.0f};
  __m128 alpha, texel[4];
  const bool modulate = dc.combine == RASTER_COMBINE_MODULATE;
  if (modulate) {
    // The whole texel: the general walk's sample, lanes side by side.
    HostGfxFloat4 coords[4], texels[4];
    _MM_TRANSPOSE4_PS(tex[0], tex[1], tex[2], tex[3]);
    for (int l = 0; l < 4; ++l) _mm_storeu_ps(&coords[l].x, tex[l]);
    const HostGfxFloat4 fullDdx{coords[1].x - coords[0].x, coords[1].y - coords[0].y, coords[1].z - coords[0].z,
                                coords[1].w - coords[0].w};
    const HostGfxFloat4 fullDdy{coords[2].x - coords[0].x, coords[2].y - coords[0].y, coords[2].z - coords[0].z,
                                coords[2].w - coords[0].w};
    for (int l = 0; l < 4; ++l) texels[l] = HostGfxFloat4{0, 0, 0, 0};
    if (dc.needLod) {
      Raster_SampleQuad(&dc.samplers[0], coords, fullDdx, fullDdy, mask, texels, memo);
    } else {
      Raster_SampleFixedQuad(&dc.samplers[0], coords, mask, texels);
    }
    for (int l = 0; l < 4; ++l) texel[l] = _mm_loadu_ps(&texels[l].x);
    _MM_TRANSPOSE4_PS(texel[0], texel[1], texel[2], texel[3]);
    alpha = texel[3];
  } else if (!Raster_SampleQuadAlpha(&dc.samplers[0], tex[0], tex[1], ddx, ddy, memo, &alpha)) {
    HostGfxFloat4 coords[4], texels[4];
    _MM_TRANSPOSE4_PS(tex[0], tex[1], tex[2], tex[3]);
    for (int l = 0; l < 4; ++l) _mm_storeu_ps(&coords[l].x, tex[l]);
    const HostGfxFloat4 fullDdx{coords[1].x - coords[0].x, coords[1].y - coords[0].y, coords[1].z - coords[0].z,
                                coords[1].w - coords[0].w};
    const HostGfxFloat4 fullDdy{coords[2].x - coords[0].x, coords[2].y - coords[0].y, coords[2].z - coords[0].z,
                                coords[2].w - coords[0].w};
    Raster_SampleQuad(&dc.samplers[0], coords, fullDdx, fullDdy, mask, texels, memo);
    alpha = _mm_setr_ps(texels[0].w, texels[1].w, texels[2].w, texels[3].w);
  }
  QuadInput(dc, planes, 0, dx, dy, w, colour);
  // The text product (colour times constant, alpha times the texel's) or the plain one (texel
  // times colour times constant), held to 0..1.
  const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1.0f);
  __m128 s[4];
  const float k[4] = {k0.x, k0.y, k0.z, k0.w};
  if (modulate) {
    for (int n = 0; n < 4; ++n) s[n] = _mm_mul_ps(_mm_mul_ps(texel[n], colour[n]), _mm_set1_ps(k[n]));
  } else {
    for (int n = 0; n < 4; ++n) s[n] = _mm_mul_ps(colour[n], _mm_set1_ps(k[n]));
    s[3] = _mm_mul_ps(s[3], alpha);
  }
  for (int n = 0; n < 4; ++n) s[n] = _mm_min_ps(_mm_max_ps(s[n], zero), one);
  if (dc.clearKeeps) mask &= (uint32_t)_mm_movemask_ps(_mm_cmpneq_ps(s[3], zero));
  if (!mask) return shaded;
  const TargetView& t = dc.targets[0];
  uint8_t* top = t.bits + (size_t)qy * t.pitch + (size_t)qx * 4;
  const bool inside = qx + 1 < (int32_t)t.width && qy + 1 < (int32_t)t.height;
  alignas(16) uint32_t old[4];
  if (inside) {
    _mm_store_si128(reinterpret_cast<__m128i*>(old),
                    _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                       _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top + t.pitch))));
  } else {
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) std::memcpy(&old[l], top + (l >> 1) * t.pitch + (l & 1) * 4, 4);
  }
  const __m128i pixels = _mm_load_si128(reinterpret_cast<const __m128i*>(old));
  const __m128i byte = _mm_set1_epi32(255);
  const __m128 scale = _mm_set1_ps(255.0f);
  // The target's channels r g b a, as WriteBlendedFast reads them.
  __m128 d[4];
  for (int n = 0; n < 4; ++n) {
    const int shift = n == 3 ? 24 : 16 - 8 * n;
    d[n] = _mm_div_ps(_mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(pixels, shift), byte)), scale);
  }
  if (t.format != HOSTGFX_FMT_A8R8G8B8) d[3] = one;
  // Source alpha and its inverse (or one, added): s fs + d fd, each channel, then WriteOpaque's
  // rounding.
  const __m128 fs = s[3], fd = dc.src == 5 && dc.dst == 2 ? one : _mm_sub_ps(one, s[3]);
  __m128i out = _mm_setzero_si128();
  for (int n = 0; n < 4; ++n) {
    __m128 r = _mm_add_ps(_mm_mul_ps(s[n], fs), _mm_mul_ps(d[n], fd));
    r = _mm_min_ps(_mm_max_ps(r, zero), one);
    const __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(r, scale), _mm_set1_ps(0.5f)));
    out = _mm_or_si128(out, _mm_slli_epi32(q, n == 3 ? 24 : 16 - 8 * n));
  }
  const __m128i lanes = _mm_setr_epi32(mask & 1 ? -1 : 0, mask & 2 ? -1 : 0, mask & 4 ? -1 : 0, mask & 8 ? -1 : 0);
  const __m128i value = _mm_or_si128(_mm_and_si128(lanes, out), _mm_andnot_si128(lanes, pixels));
  if (inside) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top), value);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(top + t.pitch), _mm_unpackhi_epi64(value, value));
  } else {
    alignas(16) uint32_t written[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(written), value);
    for (uint32_t l = 0; l < 4; ++l)
      if (mask & (1u << l)) std::memcpy(top + (l >> 1) * t.pitch + (l & 1) * 4, &written[l], 4);
  }
  return shaded;
}

// A triangle's edge functions as doubles for RowSpan, with the box its spans are held to: a pixel
// beyond the bounds each way. The values stay well inside a double's 53 bits, so they are exact.
struct SpanEdges {
  double a[3], b[3], c[3];
  double inverse[3];  // 1 / a, where a is not 0
  double lowest, highest;
};

SpanEdges SpanEdgesOf(const Prim& p) {
  SpanEdges s;
  for (int i = 0; i < 3; ++i) {
    s.a[i] = (double)p.ex[i], s.b[i] = (double)p.ey[i], s.c[i] = (double)p.ec[i];
    s.inverse[i] = p.ex[i] != 0 ? 1.0 / s.a[i] : 0.0;
  }
  s.lowest = (double)p.minX - 1.0, s.highest = (double)p.maxX + 1.0;
  return s;
}

// floor of a value inside the int32 range, by SSE2 truncation (no x87 control-word switch).
inline int32_t FloorToInt(double v) {
  int32_t t = _mm_cvttsd_si32(_mm_set_sd(v));
  return (double)t > v ? t - 1 : t;
}

// The pixels px of row py inside all three edges (ex px + ey py + ec >= 0), a pixel wider each
// way than the bounds where they meet, held to the triangle's box widened by a pixel each way:
// [*lo, *hi], empty when *lo > *hi. The caller walks the span within the box, so the holding
// changes no pixel it visits. The quotients are taken in double, by the reciprocal worked out
// once a triangle (the error is far below the pixel kept on each side), rather than by 64-bit
// division, which a 32-bit build does in a library call.
void RowSpan(const SpanEdges& s, int32_t py, int32_t* lo, int32_t* hi) {
  double l = s.lowest, h = s.highest;
  bool empty = false;
  for (int i = 0; i < 3; ++i) {
    const double k = s.b[i] * (double)py + s.c[i], a = s.a[i];
    if (a > 0.0)
      l = std::max(l, std::min(-k * s.inverse[i], s.highest + 1.0));
    else if (a < 0.0)
      h = std::min(h, std::max(-k * s.inverse[i], s.lowest - 1.0));
    else if (k < 0.0)
      empty = true;
  }
  if (empty) {
    *lo = 1, *hi = 0;
    return;
  }
  // floor(q) - 1 and floor(q) + 1 of the quotients kept, the box's ends as they were.
  *lo = l == s.lowest ? (int32_t)s.lowest : std::max((int32_t)s.lowest, FloorToInt(l) - 1);
  *hi = h == s.highest ? (int32_t)s.highest : std::min((int32_t)s.highest, FloorToInt(h) + 1);
}

void DrawTriangle(const DrawCtx& dc, const PrimBin& bin, const Prim& p, const Tile& tile, BandCounts& counts) {
  int32_t y0 = std::max(p.minY, tile.y0), y1 = std::min(p.maxY, tile.y1 - 1);
  if (y0 > y1) return;
  // The primitive's columns within the tile: a pixel's values do not depend on where the walk
  // starts, only on its own position.
  const int32_t minX = std::max(p.minX, tile.x0), maxX = std::min(p.maxX, tile.x1 - 1);
  if (minX > maxX) return;
  int32_t qx0 = minX & ~1;
  // Built-ins sample once, at one of their inputs: the quad's samples are taken together.
  const bool presample = dc.sampleInput >= 0 && dc.samplers[0].kind != RASTER_TEX_NONE;
  QuadRecord record;
  HostGfxFloat4 coords[4], texels[4];
  RasterLodMemo lodMemo;
  RasterLodMemo quadMemos[HOSTGFX_PIXEL_SAMPLERS];
  QuadPlanes planes;
  PrepareQuadPlanes(dc, bin, p, &planes);
  // The built-in's own work, when the rasterizer does it: the constant it reads.
  const uint32_t combine = presample ? dc.combine : RASTER_COMBINE_NONE;
  const HostGfxFloat4 k0 = dc.psContext.constFCount > 0 ? dc.psContext.constF[0] : HostGfxFloat4{0, 0, 0, 0};
  // An edge value is >= 0 exactly when its floor over 256 is, and that is a ex/256 + b ey/256 +
  // floor(c/256): 32 bits hold it across the box for all but huge triangles, four lanes at once.
  const int32_t qy0 = y0 & ~1;
  int64_t A[3], B[3], C[3];
  bool narrow = true;
  for (int i = 0; i < 3; ++i) {
    A[i] = p.ex[i] >> SUBPIXEL_BITS, B[i] = p.ey[i] >> SUBPIXEL_BITS, C[i] = p.ec[i] >> SUBPIXEL_BITS;
    int64_t corner = Mul32(A[i], qx0) + Mul32(B[i], qy0) + C[i];
    int64_t reach = (corner < 0 ? -corner : corner) + Mul32(A[i] < 0 ? -A[i] : A[i], maxX - qx0 + 4) +
                    Mul32(B[i] < 0 ? -B[i] : B[i], y1 - qy0 + 4);
    if (reach >= 0x7FFFFFFF) narrow = false;
  }
  // A triangle a few quads across walks its whole box: the spans that would narrow the walk cost
  // more than the quads they skip, and the edge test leaves quads outside it untouched either way.
  const bool spanWalk = maxX - minX >= (int32_t)SPAN_WALK_COLUMNS;
  SpanEdges spans{};
  if (spanWalk) spans = SpanEdgesOf(p);
  for (int32_t qy = qy0; qy <= y1; qy += 2) {
    const uint32_t rows = (qy >= y0 ? 3u : 0u) | (qy + 1 <= y1 ? 12u : 0u);
    // Quads outside both rows' spans cover nothing: the walk starts and ends at the spans.
    int32_t lo = minX, hi = maxX;
    if (spanWalk) {
      lo = INT32_MAX, hi = INT32_MIN;
      for (int r = 0; r < 2; ++r) {
        if (!(rows & (r ? 12u : 3u))) continue;
        int32_t l, h;
        RowSpan(spans, qy + r, &l, &h);
        if (l <= h) lo = std::min(lo, l), hi = std::max(hi, h);
      }
      if (lo > hi || lo > maxX || hi < minX) continue;
    }
    const int32_t qxBegin = std::max(qx0, std::max(lo, minX) & ~1);
    const int32_t qxEnd = std::min(hi, maxX);
    // Only one of the two forms is filled; zeroing both keeps the optimiser's flow check quiet.
    __m128i e[3] = {}, step[3] = {};
    int64_t row[2][3] = {};
    if (narrow) {
      for (int i = 0; i < 3; ++i) {
        int32_t base = (int32_t)(Mul32(A[i], qxBegin) + Mul32(B[i], qy) + C[i]), a = (int32_t)A[i], b = (int32_t)B[i];
        e[i] = _mm_setr_epi32(base, base + a, base + b, base + a + b);
        step[i] = _mm_set1_epi32(2 * a);
      }
    } else {
      for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 3; ++i) row[r][i] = p.ex[i] * qxBegin + p.ey[i] * (qy + r) + p.ec[i];
    }
    for (int32_t qx = qxBegin; qx <= qxEnd; qx += 2) {
      uint32_t mask = 0;
      if (narrow) {
        __m128i any = _mm_or_si128(_mm_or_si128(e[0], e[1]), e[2]);
        mask = ~(uint32_t)_mm_movemask_ps(_mm_castsi128_ps(any)) & rows;
        if (qx < minX) mask &= ~5u;
        if (qx + 1 > maxX) mask &= ~10u;
        for (int i = 0; i < 3; ++i) e[i] = _mm_add_epi32(e[i], step[i]);
      } else {
        for (uint32_t l = 0; l < 4; ++l) {
          int32_t px = qx + (int32_t)(l & 1), py = qy + (int32_t)(l >> 1);
          if (px < minX || px > maxX || py < y0 || py > y1) continue;
          const int64_t* r = row[l >> 1];
          int64_t s = (l & 1) ? 1 : 0;
          if (r[0] + p.ex[0] * s >= 0 && r[1] + p.ex[1] * s >= 0 && r[2] + p.ex[2] * s >= 0) mask |= 1u << l;
        }
        for (int r = 0; r < 2; ++r)
          for (int i = 0; i < 3; ++i) row[r][i] += 2 * p.ex[i];
      }
      if (!mask) continue;
      counts.covered += kLanes[mask];
      if (dc.textQuads) {
        counts.shaded += kLanes[TextQuad(dc, planes, qx, qy, mask, k0, &lodMemo)];
        continue;
      }
      if (dc.direct != RASTER_DIRECT_NONE) {
        const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qx, qx + 1, qx, qx + 1)), planes.x0);
        const __m128 dy = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qy, qy, qy + 1, qy + 1)), planes.y0);
        uint32_t quantized[4] = {};
        if (dc.zTest) {
          alignas(16) float z[4];
          _mm_store_ps(z, QuadDepth(planes.z, dx, dy));
          mask = DepthTestQuad(dc, qx, qy, z, mask, quantized);
          if (!mask) continue;
        }
        counts.shaded += kLanes[mask];
        DirectQuad(dc, planes, dx, dy, qx, qy, mask, quantized);
        continue;
      }
      uint32_t tested = 0;
      uint32_t quantized[4];
      if (dc.zTest && dc.earlyZ) {
        // The depths QuadInputs gives, tested before the inputs are worked out.
        const __m128 dx = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qx, qx + 1, qx, qx + 1)), planes.x0);
        const __m128 dy = _mm_sub_ps(_mm_cvtepi32_ps(_mm_setr_epi32(qy, qy, qy + 1, qy + 1)), planes.y0);
        alignas(16) float z[4];
        _mm_store_ps(z, QuadDepth(planes.z, dx, dy));
        mask = DepthTestQuad(dc, qx, qy, z, mask, quantized);
        if (!mask) continue;
        tested = mask;
      }
      PixelIn in[4];
      QuadInputs(dc, planes, qx, qy, in);
      counts.shaded += kLanes[mask];
      // Derivatives: every lane of the quad, covered or not, gives its sample coordinates.
      if (presample) {
        for (uint32_t l = 0; l < 4; ++l) {
          coords[l] = in[l].inputs[dc.sampleInput];
          record.coords[l][0] = coords[l];
          record.counts[l] = 1;
        }
        if (dc.needLod) {
          const HostGfxFloat4 &c0 = coords[0], &c1 = coords[1], &c2 = coords[2];
          HostGfxFloat4 ddx{c1.x - c0.x, c1.y - c0.y, c1.z - c0.z, c1.w - c0.w};
          HostGfxFloat4 ddy{c2.x - c0.x, c2.y - c0.y, c2.z - c0.z, c2.w - c0.w};
          Raster_SampleQuad(&dc.samplers[0], coords, ddx, ddy, mask, texels, &lodMemo);
        } else {
          Raster_SampleFixedQuad(&dc.samplers[0], coords, mask, texels);
        }
      } else if (dc.needLod && !dc.quadPixel) {
        for (uint32_t l = 0; l < 4; ++l) {
          record.counts[l] = 0;
          Lane lane{const_cast<DrawCtx*>(&dc), &record, l, 0, true, false};
          HostGfxFloat4 colours[4];
          float z = in[l].z;
          Shade(dc, &lane, in[l], colours, &z);
        }
      }
      // A shader's quad function colours the quad's lanes at once.
      HostGfxFloat4 quadColours[4];
      if (dc.quadPixel && !presample) {
        const HostGfxFloat4* inputs[4] = {in[0].inputs, in[1].inputs, in[2].inputs, in[3].inputs};
        Lane lane{const_cast<DrawCtx*>(&dc), nullptr, 0, 0, false, false};
        lane.memos = quadMemos;
        HostGfxShaderContext context = dc.psContext;
        context.rasterizer = &lane;
        dc.quadPixel(&context, inputs, mask, quadColours);
      }
      for (uint32_t l = 0; l < 4; ++l) {
        if (!(mask & (1u << l))) continue;
        int32_t px = qx + (int32_t)(l & 1), py = qy + (int32_t)(l >> 1);
        bool wasTested = (tested & (1u << l)) != 0;
        HostGfxFloat4 colours[4];
        float z = in[l].z;
        if (combine != RASTER_COMBINE_NONE) {
          for (int i = 1; i < 4; ++i) colours[i] = HostGfxFloat4{0, 0, 0, 1};
          colours[0] = Raster_Combine(combine, texels[l], in[l].inputs[0], k0);
        } else if (dc.quadPixel && !presample) {
          for (int i = 1; i < 4; ++i) colours[i] = HostGfxFloat4{0, 0, 0, 1};
          colours[0] = quadColours[l];
        } else {
          Lane lane{const_cast<DrawCtx*>(&dc), dc.needLod ? &record : nullptr, l, 0, false, false};
          if (presample) lane.preCoord = &coords[l], lane.preTexel = &texels[l];
          if (!Shade(dc, &lane, in[l], colours, &z)) continue;
        }
        if (wasTested && dc.plainOutput && dc.depth.kind != DEPTH_OTHER) {
          // Output, with the depth already quantized by the test.
          if (dc.zWrite) {
            uint8_t* d = dc.depth.bits + (size_t)py * dc.depth.pitch + (size_t)px * dc.depth.bytes;
            if (dc.depth.kind == DEPTH_24 || dc.depth.kind == DEPTH_24F) {
              uint32_t v;
              std::memcpy(&v, d, 4);
              v = (v & 0xFFu) | (quantized[l] << 8);
              std::memcpy(d, &v, 4);
            } else {
              uint16_t v = (uint16_t)quantized[l];
              std::memcpy(d, &v, 2);
            }
          }
          const TargetView& t = dc.targets[0];
          WriteDirect(t, t.bits + (size_t)py * t.pitch + (size_t)px * 4, colours[0]);
          continue;
        }
        if (dc.plainOutput && !dc.zTest) {
          // Output with nothing to test: the colour alone.
          const TargetView& t = dc.targets[0];
          WriteDirect(t, t.bits + (size_t)py * t.pitch + (size_t)px * 4, colours[0]);
          continue;
        }
        if (dc.blendOutput && (!dc.zTest || wasTested)) {
          // Output of a blend whose depth is tested (or not tested at all): the write, then the blend.
          if (wasTested && dc.zWrite) DepthWrite(dc, px, py, z);
          const TargetView& t = dc.targets[0];
          WriteBlendedFast(dc, t, t.bits + (size_t)py * t.pitch + (size_t)px * 4, colours[0], colours[1]);
          continue;
        }
        if (!wasTested) z = Clamp01(z);
        Output(dc, px, py, z, colours, wasTested, p.front);
      }
    }
  }
}

void DrawLine(const DrawCtx& dc, const PrimBin& bin, const Prim& p, const Tile& tile, BandCounts& counts) {
  const float* a = bin.ends.data() + p.ends;
  const float* b = a + dc.endStride;
  float dx = b[0] - a[0], dy = b[1] - a[1];
  bool xMajor = std::fabs(dx) >= std::fabs(dy);
  float start = xMajor ? a[0] : a[1], end = xMajor ? b[0] : b[1];
  float length = end - start;
  int32_t i0 = (int32_t)std::floor(start + 0.5f), i1 = (int32_t)std::floor(end + 0.5f);
  int32_t dir = i1 >= i0 ? 1 : -1;
  int32_t count = (i1 - i0) * dir + (dc.lastPixel ? 1 : 0);
  if (count <= 0) count = 1;  // a zero-length line still lights its pixel
  for (int32_t k = 0; k < count; ++k) {
    int32_t major = i0 + k * dir;
    float t = length != 0.0f ? ((float)major - start) / length : 0.0f;
    t = Clamp01(t);
    float minorF = xMajor ? a[1] + dy * t : a[0] + dx * t;
    int32_t minor = (int32_t)std::floor(minorF + 0.5f);
    int32_t x = xMajor ? major : minor, y = xMajor ? minor : major;
    if (x < p.minX || x > p.maxX || y < p.minY || y > p.maxY || y < tile.y0 || y >= tile.y1 || x < tile.x0 ||
        x >= tile.x1)
      continue;
    PixelIn in;
    EndInputs(dc, bin, p, t, &in);
    counts.covered++, counts.shaded++;
    ShadePixel(dc, x, y, in, true);
  }
}

void DrawPoint(const DrawCtx& dc, const PrimBin& bin, const Prim& p, const Tile& tile, BandCounts& counts) {
  const float* a = bin.ends.data() + p.ends;
  float left = a[0] - p.size * 0.5f, top = a[1] - p.size * 0.5f;
  int32_t y0 = std::max(p.minY, tile.y0), y1 = std::min(p.maxY, tile.y1 - 1);
  int32_t x0 = std::max(p.minX, tile.x0), x1 = std::min(p.maxX, tile.x1 - 1);
  if (y0 > y1 || x0 > x1) return;
  const uint64_t n = (uint64_t)(y1 - y0 + 1) * (uint64_t)(x1 - x0 + 1);
  counts.covered += n, counts.shaded += n;
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      PixelIn in;
      EndInputs(dc, bin, p, 0.0f, &in);
      if (dc.pointSprite) {
        float u = ((float)x - left) / p.size, v = ((float)y - top) / p.size;
        for (uint32_t i = 0; i < dc.ps->inputCount && i < MAX_VARY; ++i)
          if (dc.ps->inputs[i].usage == HOSTGFX_DECLUSAGE_TEXCOORD) in.inputs[i] = HostGfxFloat4{u, v, 0, 1};
      }
      ShadePixel(dc, x, y, in, true);
    }
}

// The primitives of draws[0, count), each draw's in order and the draws in order, within one tile.
void DrawTile(DrawCtx* const* draws, uint32_t count, const Tile& tile) {
  for (uint32_t d = 0; d < count; ++d) {
    DrawCtx& dc = *draws[d];
    if (dc.boundsX1 < tile.x0 || dc.boundsX0 >= tile.x1 || dc.boundsY1 < tile.y0 || dc.boundsY0 >= tile.y1) continue;
    const int64_t start = dc.profiling ? Gfx_ProfileNow() : 0;
    BandCounts counts;
    for (uint32_t b = 0; b < dc.binCount; ++b) {
      const PrimBin& bin = dc.bins[b];
      if (bin.y1 < tile.y0 || bin.y0 >= tile.y1 || bin.x1 < tile.x0 || bin.x0 >= tile.x1) continue;
      for (const Prim& p : bin.prims) {
        if (p.maxY < tile.y0 || p.minY >= tile.y1 || p.maxX < tile.x0 || p.minX >= tile.x1) continue;
        switch (p.kind) {
          case PRIM_TRIANGLE: DrawTriangle(dc, bin, p, tile, counts); break;
          case PRIM_LINE: DrawLine(dc, bin, p, tile, counts); break;
          default: DrawPoint(dc, bin, p, tile, counts); break;
        }
      }
    }
    if (dc.profiling) {
      dc.covered.fetch_add(counts.covered, std::memory_order_relaxed);
      dc.shaded.fetch_add(counts.shaded, std::memory_order_relaxed);
      dc.workNanoseconds.fetch_add(Gfx_ProfileNow() - start, std::memory_order_relaxed);
    }
  }
}

// Tiles over a rectangle of a target, numbered along rows.
struct TileJob {
  DrawCtx* const* draws;
  uint32_t count;
  int32_t x0, y0;            // the first tile's corner (even)
  int32_t width, height;     // a tile's size (even)
  int32_t x1, y1;            // the rectangle's exclusive ends
  uint32_t across;           // tiles in a row
};

void RunTile(void* context, uint32_t index) {
  const TileJob* job = static_cast<const TileJob*>(context);
  Tile tile;
  tile.x0 = job->x0 + (int32_t)(index % job->across) * job->width;
  tile.y0 = job->y0 + (int32_t)(index / job->across) * job->height;
  tile.x1 = std::min(tile.x0 + job->width, job->x1);
  tile.y1 = std::min(tile.y0 + job->height, job->y1);
  DrawTile(job->draws, job->count, tile);
}

// Sets up primitives [first, last) of the draw into bin.
void Assemble(const DrawCtx& dc, PrimBin& bin, uint32_t type, uint32_t first, uint32_t last, uint32_t count) {
  const RVert* v = dc.verts.data();
  auto at = [&](uint32_t n) -> const RVert* {
    if (dc.slotOf.empty()) return v + n;
    return v + dc.slotOf[n];
  };
  switch (type) {
    case HOSTGFX_PT_POINTLIST:
      for (uint32_t i = first; i < last && i < count; ++i) AssemblePoint(dc, bin, at(i));
      break;
    case HOSTGFX_PT_LINELIST:
      for (uint32_t i = first; i < last && 2 * i + 1 < count; ++i) AssembleLine(dc, bin, at(2 * i), at(2 * i + 1));
      break;
    case HOSTGFX_PT_LINESTRIP:
      for (uint32_t i = first; i < last && i + 1 < count; ++i) AssembleLine(dc, bin, at(i), at(i + 1));
      break;
    case HOSTGFX_PT_TRIANGLELIST:
      for (uint32_t i = first; i < last && 3 * i + 2 < count; ++i)
        AssembleTriangle(dc, bin, at(3 * i), at(3 * i + 1), at(3 * i + 2), at(3 * i));
      break;
    case HOSTGFX_PT_TRIANGLESTRIP:
      for (uint32_t i = first; i < last && i + 2 < count; ++i) {
        if (i & 1)
          AssembleTriangle(dc, bin, at(i + 1), at(i), at(i + 2), at(i));
        else
          AssembleTriangle(dc, bin, at(i), at(i + 1), at(i + 2), at(i));
      }
      break;
    case HOSTGFX_PT_TRIANGLEFAN:
      for (uint32_t i = first; i < last && i + 2 < count; ++i)
        AssembleTriangle(dc, bin, at(0), at(i + 1), at(i + 2), at(i + 1));
      break;
  }
}

enum : uint32_t { ASSEMBLE_CHUNK = 64, SMALL_DRAW_BINS = 4 };

void AssembleChunk(DrawCtx& dc, uint32_t chunk);

// A draw of one vertex chunk and a few primitive chunks sets up its primitives in the job that
// ran its vertices: the set-up reads them from that thread's cache, not another core's, and a
// crowd of such draws needs no second pass over the threads. The bins are the same.
bool SmallDraw(const DrawCtx& dc) {
  return !dc.ownVertices && dc.numbers.size() <= VERTEX_CHUNK && dc.binCount <= SMALL_DRAW_BINS;
}

// Runs the vertex stage on chunk of the draw's shared vertices (a small draw's set-up too).
void VertexChunk(DrawCtx& dc, uint32_t chunk) {
  const uint32_t end = std::min((uint32_t)dc.numbers.size(), (chunk + 1) * VERTEX_CHUNK);
  for (uint32_t i = chunk * VERTEX_CHUNK; i < end; ++i) ProcessVertex(dc, i);
  if (SmallDraw(dc))
    for (uint32_t b = 0; b < dc.binCount; ++b) AssembleChunk(dc, b);
}

// Sets up chunk of the draw's primitives into its bin, their own vertices first.
void AssembleChunk(DrawCtx& dc, uint32_t chunk) {
  PrimBin& bin = dc.bins[chunk];
  bin.prims.clear();
  bin.planes.clear();
  bin.ends.clear();
  bin.x0 = dc.clipX1;
  bin.x1 = -1;
  bin.y0 = dc.clipY1;
  bin.y1 = -1;
  bin.area = 0;
  uint32_t first = chunk * ASSEMBLE_CHUNK, last = std::min(dc.primitiveCount, first + ASSEMBLE_CHUNK);
  if (dc.ownVertices) {
    uint32_t end = std::min(dc.vertexCount, last * dc.ownVertices);
    for (uint32_t i = first * dc.ownVertices; i < end; ++i) ProcessVertex(dc, i);
  }
  Assemble(dc, bin, dc.type, first, last, dc.vertexCount);
}

uint32_t VerticesOf(uint32_t type, uint32_t primitives) {
  switch (type) {
    case HOSTGFX_PT_POINTLIST: return primitives;
    case HOSTGFX_PT_LINELIST: return primitives * 2;
    case HOSTGFX_PT_LINESTRIP: return primitives + 1;
    case HOSTGFX_PT_TRIANGLELIST: return primitives * 3;
    default: return primitives + 2;
  }
}

uint32_t ThreadsOf(const GfxDevice* d) {
  if (d->rasterThreads == 0) return Raster_DefaultThreads();
  uint32_t cores = Raster_CoreCount();
  return d->rasterThreads > cores ? cores : d->rasterThreads;
}

// The vertex number of index position n of the draw, as HostGfx_DrawVertexNumber gives it at the
// call.
uint32_t VertexNumber(const DrawCtx& dc, uint32_t n) {
  const HostGfxDrawRecord& r = dc.record;
  if (r.call != HOSTGFX_CALL_DrawIndexedPrimitive) return HostGfx_DrawVertexNumber(dc.d, &r, n);
  if (!dc.indexBytes || n >= r.indexCount) return 0;
  return (uint32_t)((int64_t)r.baseVertexIndex + Gfx_IndexAt(dc.indexBytes, dc.indexFormat, r.startIndex + n));
}

// Reads the draw's vertex numbers, each processed once, and their inputs.
void GatherVertices(DrawCtx& dc) {
  const uint32_t count = dc.vertexCount;
  const HostGfxDrawRecord& draw = dc.record;
  bool indexed = draw.call == HOSTGFX_CALL_DrawIndexedPrimitive || draw.call == HOSTGFX_CALL_DrawIndexedPrimitiveUP;
  dc.slotOf.clear();
  dc.numbers.clear();
  if (indexed) {
    // Distinct vertex numbers in first-use order; slotOf maps each index position to one.
    std::vector<uint32_t>& order = dc.order;
    order.resize(count);
    for (uint32_t n = 0; n < count; ++n) order[n] = VertexNumber(dc, n);
    uint32_t lowest = 0xFFFFFFFFu, highest = 0;
    for (uint32_t n : order) lowest = std::min(lowest, n), highest = std::max(highest, n);
    dc.slotOf.resize(count);
    if (count && (uint64_t)highest - lowest < 4ull * count + 1024) {
      std::vector<int32_t>& seen = dc.seen;
      seen.assign(highest - lowest + 1, -1);
      for (uint32_t n = 0; n < count; ++n) {
        int32_t& s = seen[order[n] - lowest];
        if (s < 0) {
          s = (int32_t)dc.numbers.size();
          dc.numbers.push_back(order[n]);
        }
        dc.slotOf[n] = s;
      }
    } else {
      for (uint32_t n = 0; n < count; ++n) dc.slotOf[n] = (int32_t)n;
      dc.numbers = order;
    }
  } else {
    dc.numbers.resize(count);
    for (uint32_t n = 0; n < count; ++n) dc.numbers[n] = VertexNumber(dc, n);
  }
  FetchInputs(dc);
  // Kept at its largest: a smaller draw before a larger one leaves nothing to set up again.
  if (dc.verts.size() < dc.numbers.size()) dc.verts.resize(dc.numbers.size());
}

// Prepares the draw and reads its vertex numbers and inputs, while its state and memory are
// there to read; false when it can draw nothing.
bool Capture(DrawCtx& dc, GfxDevice* d, const HostGfxDrawRecord* draw) {
  dc.primitives = 0;
  dc.fullTarget = false;
  dc.area = 0;
  dc.binCount = 0;
  dc.boundsX0 = 0, dc.boundsY0 = 0, dc.boundsX1 = -1, dc.boundsY1 = -1;
  if (!Prepare(dc, d, draw)) return false;

  uint32_t count = VerticesOf(draw->primitiveType, draw->primitiveCount);
  dc.record = *draw;
  dc.draw = &dc.record;
  PlanInputs(dc);
  dc.vertexCount = count;
  dc.deferred = draw->call == HOSTGFX_CALL_DrawPrimitive || draw->call == HOSTGFX_CALL_DrawIndexedPrimitive;
  const GfxIndexBuffer* ib = d->state.indices;
  dc.indexBytes = ib ? ib->b.bytes.data() : nullptr;
  dc.indexFormat = ib ? ib->b.desc.format : 0;
  if (!dc.deferred) GatherVertices(dc);
  // Lists that are not indexed share no vertices: a run of primitives processes its own, in the
  // same job as their set-up.
  const bool indexed = draw->call == HOSTGFX_CALL_DrawIndexedPrimitive || draw->call == HOSTGFX_CALL_DrawIndexedPrimitiveUP;
  dc.type = draw->primitiveType;
  dc.primitiveCount = draw->primitiveCount;
  dc.ownVertices = indexed ? 0
                   : dc.type == HOSTGFX_PT_TRIANGLELIST ? 3
                   : dc.type == HOSTGFX_PT_LINELIST     ? 2
                   : dc.type == HOSTGFX_PT_POINTLIST    ? 1
                                                        : 0;
  dc.endStride = 4 + 4 * dc.varyCount;
  dc.binCount = (draw->primitiveCount + ASSEMBLE_CHUNK - 1) / ASSEMBLE_CHUNK;
  if (dc.bins.size() < dc.binCount) dc.bins.resize(dc.binCount);
  return true;
}

// The bounds, area and counts of the draw's set-up primitives.
void NoteDrawBounds(DrawCtx& dc) {
  dc.boundsX0 = dc.clipX1, dc.boundsY0 = dc.clipY1, dc.boundsX1 = -1, dc.boundsY1 = -1;
  for (uint32_t b = 0; b < dc.binCount; ++b) {
    const PrimBin& bin = dc.bins[b];
    if (bin.prims.empty()) continue;
    dc.boundsX0 = std::min(dc.boundsX0, bin.x0);
    dc.boundsX1 = std::max(dc.boundsX1, bin.x1);
    dc.boundsY0 = std::min(dc.boundsY0, bin.y0);
    dc.boundsY1 = std::max(dc.boundsY1, bin.y1);
    dc.area += bin.area;
    dc.primitives += bin.prims.size();
    if (dc.profiling && !dc.fullTarget)
      for (const Prim& p : bin.prims)
        if (p.minX <= 0 && p.minY <= 0 && p.maxX + 1 >= (int32_t)dc.targets[0].width &&
            p.maxY + 1 >= (int32_t)dc.targets[0].height)
          dc.fullTarget = true;
  }
}

// Jobs of one kind over a run of draws: job j is chunk j - first[d] of draw d.
struct ChunkJob {
  DrawCtx* const* draws;
  std::vector<uint32_t> first;  // each draw's first job, then the job count
  void (*run)(DrawCtx& dc, uint32_t chunk);
};

void RunChunk(void* context, uint32_t j) {
  const ChunkJob* job = static_cast<const ChunkJob*>(context);
  const uint32_t d = (uint32_t)(std::upper_bound(job->first.begin(), job->first.end(), j) - job->first.begin()) - 1;
  DrawCtx& dc = *job->draws[d];
  const int64_t start = dc.profiling ? Gfx_ProfileNow() : 0;
  job->run(dc, j - job->first[d]);
  if (dc.profiling) dc.workNanoseconds.fetch_add(Gfx_ProfileNow() - start, std::memory_order_relaxed);
}

// Runs run over the chunks of draws[0, count), chunksOf giving each draw's.
void RunChunks(DrawCtx* const* draws, uint32_t count, uint32_t (*chunksOf)(const DrawCtx&),
               void (*run)(DrawCtx&, uint32_t), uint32_t threads) {
  ChunkJob job;
  job.draws = draws;
  job.run = run;
  job.first.resize(count + 1);
  uint32_t total = 0;
  for (uint32_t i = 0; i < count; ++i) job.first[i] = total, total += chunksOf(*draws[i]);
  job.first[count] = total;
  Raster_Parallel(total >= 4 ? threads : 1, total, RunChunk, &job);
}

uint32_t VertexChunks(const DrawCtx& dc) {
  if (SmallDraw(dc)) return 1;
  return dc.ownVertices ? 0 : ((uint32_t)dc.numbers.size() + VERTEX_CHUNK - 1) / VERTEX_CHUNK;
}
uint32_t AssembleChunks(const DrawCtx& dc) { return SmallDraw(dc) ? 0 : dc.binCount; }
uint32_t GatherChunks(const DrawCtx& dc) { return dc.deferred ? 1 : 0; }
void GatherChunk(DrawCtx& dc, uint32_t) { GatherVertices(dc); }

}  // namespace

// Draws whose pixels are still to come, all into the same targets. Their pixels are drawn in
// tiles spread over the threads, each tile taking every draw that reaches it in the order the
// draws came: every pixel sees the same draws in the same order whatever the thread count, so a
// frame is the same for any count, and hundreds of small draws share the threads as one large
// one does. Anything that reads or changes what the draws read or write finishes them first.
struct RasterQueue {
  std::mutex lock;
  std::vector<std::unique_ptr<DrawCtx>> pool;  // [0, count) queued, the rest kept for their capacity
  uint32_t count = 0;
  std::vector<DrawCtx*> order;
  // What the queued draws write.
  uint8_t* targets[GFX_MAX_TARGETS] = {};
  uint8_t* depth = nullptr;
};

namespace {

enum : uint32_t {
  QUEUE_DRAWS = 512,  // a longer run of draws is drawn in parts
  TILE_WIDTH = 64,
  TILE_HEIGHT = 32,
};

bool SameTargets(const RasterQueue& q, const DrawCtx& dc) {
  for (uint32_t i = 0; i < GFX_MAX_TARGETS; ++i)
    if (q.targets[i] != (i < dc.targetCount ? dc.targets[i].bits : nullptr)) return false;
  return q.depth == (dc.zTest || dc.stencil ? dc.depth.bits : nullptr);
}

// Whether the draw samples a surface the queued draws write.
bool ReadsQueued(const RasterQueue& q, const DrawCtx& dc) {
  for (uint32_t i = 0; i < HOSTGFX_SAMPLER_SLOTS; ++i) {
    const RasterSampler& s = dc.samplers[i];
    const uint32_t faces = s.kind == RASTER_TEX_CUBE ? 6 : 1;
    for (uint32_t f = 0; f < faces; ++f)
      for (uint32_t l = 0; l < s.levelCount; ++l) {
        const uint8_t* bits = s.levels[f][l].bits;
        if (!bits) continue;
        if (bits == q.depth) return true;
        for (const uint8_t* t : q.targets)
          if (bits == t) return true;
      }
  }
  return false;
}

// Adds a finished draw to the frame profile; share is its part of the wall time the draws it was
// finished with took.
void Account(GfxDevice* d, DrawCtx& dc, int64_t share) {
  std::lock_guard<std::mutex> guard(d->profileLock);
  const auto count = [&](auto* row) {
    if (row == nullptr) return;
    row->draws++;
    row->primitives += dc.primitives;
    row->covered += dc.covered.load();
    row->shaded += dc.shaded.load();
    row->fullTarget += dc.fullTarget ? 1 : 0;
    row->nanoseconds += dc.setupNanoseconds + share;
  };
  // A draw counts both in its pass and in its kind of draw.
  count(dc.passRow);
  count(dc.kindRow);
}

// Finishes draws[0, count), all into the same targets: their vertices, then their primitives,
// each spread over the threads, then their pixels in tiles (bands: one thread, in bands of rows
// across the target, as a draw that samples its own target needs); then counts them in the profile.
void Complete(GfxDevice* d, DrawCtx* const* draws, uint32_t count, bool bands) {
  if (count == 0) return;
  const bool profiling = draws[0]->profiling;
  const int64_t start = profiling ? Gfx_ProfileNow() : 0;
  const uint32_t threads = ThreadsOf(d);
  RunChunks(draws, count, GatherChunks, GatherChunk, threads);
  RunChunks(draws, count, VertexChunks, VertexChunk, threads);
  RunChunks(draws, count, AssembleChunks, AssembleChunk, threads);
  int32_t x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
  uint64_t area = 0;
  for (uint32_t i = 0; i < count; ++i) {
    DrawCtx& dc = *draws[i];
    NoteDrawBounds(dc);
    if (dc.boundsX1 < dc.boundsX0 || dc.boundsY1 < dc.boundsY0) continue;
    x0 = std::min(x0, dc.boundsX0), y0 = std::min(y0, dc.boundsY0);
    x1 = std::max(x1, dc.boundsX1), y1 = std::max(y1, dc.boundsY1);
    area += dc.area;
  }
  if (x1 >= x0 && y1 >= y0) {
    TileJob job;
    job.draws = draws;
    job.count = count;
    if (bands) {
      job.x0 = 0;
      job.width = (draws[0]->clipX1 + 1) & ~1;
      job.height = BAND_ROWS;
    } else {
      job.x0 = x0 & ~1;
      job.width = TILE_WIDTH;
      job.height = TILE_HEIGHT;
    }
    job.y0 = y0 & ~(job.height - 1);
    job.x1 = x1 + 1;
    job.y1 = y1 + 1;
    job.across = (uint32_t)((job.x1 - job.x0 + job.width - 1) / job.width);
    const uint32_t down = (uint32_t)((job.y1 - job.y0 + job.height - 1) / job.height);
    // A small run of draws (a sweat map, the far stands' strip) wakes only the workers its pixels
    // are worth: the tiles are the same whoever draws them.
    const uint64_t useful = std::max<uint64_t>(1, area / PARALLEL_PIXELS);
    Raster_Parallel(bands ? 1 : (uint32_t)std::min<uint64_t>(threads, useful), job.across * down, RunTile, &job);
  }
  if (!profiling) return;
  const int64_t wall = Gfx_ProfileNow() - start;
  int64_t cpu = 0;
  for (uint32_t i = 0; i < count; ++i) cpu += draws[i]->workNanoseconds.load();
  for (uint32_t i = 0; i < count; ++i) {
    const int64_t own = draws[i]->workNanoseconds.load();
    Account(d, *draws[i], cpu > 0 ? (int64_t)((double)wall * (double)own / (double)cpu) : wall / count);
  }
}

void Finish(GfxDevice* d, RasterQueue& q) {
  if (q.count > 0) {
    q.order.resize(q.count);
    for (uint32_t i = 0; i < q.count; ++i) q.order[i] = q.pool[i].get();
    Complete(d, q.order.data(), q.count, false);
  }
  q.count = 0;
  d->rasterPending.store(false, std::memory_order_release);
}

}  // namespace

void Gfx_FinishDraws(GfxDevice* d) {
  if (!d->rasterQueue) return;
  std::lock_guard<std::mutex> guard(d->rasterQueue->lock);
  Finish(d, *d->rasterQueue);
}

void Gfx_FreeRasterQueue(GfxDevice* d) {
  delete d->rasterQueue;
  d->rasterQueue = nullptr;
}

void Gfx_Rasterize(void*, HostGfxDevice* device, const HostGfxDrawRecord* draw) {
  GfxDevice* d = Gfx_Dev(device);
  if (!d->rasterQueue) d->rasterQueue = new RasterQueue;
  RasterQueue& q = *d->rasterQueue;
  std::lock_guard<std::mutex> guard(q.lock);
  if (q.count == q.pool.size()) q.pool.emplace_back(new DrawCtx);
  DrawCtx* dc = q.pool[q.count].get();
  dc->profiling = d->profiling;
  const int64_t start = dc->profiling ? Gfx_ProfileNow() : 0;
  dc->covered = 0;
  dc->shaded = 0;
  dc->workNanoseconds = 0;
  const bool draws = Capture(*dc, d, draw);
  if (dc->profiling) {
    std::lock_guard<std::mutex> profile(d->profileLock);
    dc->passRow = Gfx_ProfilePass(d, d->state.targets[0]);
    dc->kindRow = Gfx_ProfileKind(d, dc->blend, dc->zTest);
    dc->setupNanoseconds = Gfx_ProfileNow() - start;
  }
  if (!draws) {
    if (dc->profiling) Account(d, *dc, 0);
    return;
  }
  if (q.count > 0 && (dc->readsTarget || !SameTargets(q, *dc) || ReadsQueued(q, *dc))) {
    const uint32_t at = q.count;
    Finish(d, q);
    std::swap(q.pool[0], q.pool[at]);
  }
  if (dc->readsTarget) {
    Complete(d, &dc, 1, true);
    return;
  }
  if (q.count == 0) {
    for (uint32_t i = 0; i < GFX_MAX_TARGETS; ++i) q.targets[i] = i < dc->targetCount ? dc->targets[i].bits : nullptr;
    q.depth = dc->zTest || dc->stencil ? dc->depth.bits : nullptr;
  }
  q.count++;
  d->rasterPending.store(true, std::memory_order_release);
  if (q.count >= QUEUE_DRAWS || !g_heldDraws.load(std::memory_order_relaxed)) Finish(d, q);
}

namespace {

struct FillJob {
  GfxSurface* surface;
  HostGfxRect rect;
  bool depth;
  uint32_t argb;
  bool writeDepth, writeStencil;
  float z;
  uint32_t stencil;
};
enum : uint32_t { FILL_ROWS = 16, PARALLEL_FILL = 65536 };

void FillStrip(void* context, uint32_t strip) {
  const FillJob* job = static_cast<const FillJob*>(context);
  HostGfxRect r = job->rect;
  r.top += (int32_t)(strip * FILL_ROWS);
  r.bottom = std::min(r.bottom, r.top + (int32_t)FILL_ROWS);
  if (job->depth)
    Gfx_FillDepthRect(job->surface, r, job->writeDepth, job->z, job->writeStencil, job->stencil);
  else
    Gfx_FillRect(job->surface, r, job->argb);
}

// Each pixel of a fill is written alone, so strips on any threads give the same surface.
void Fill(const GfxDevice* d, const FillJob& job) {
  int64_t w = job.rect.right - job.rect.left, h = job.rect.bottom - job.rect.top;
  if (w <= 0 || h <= 0) return;
  uint32_t strips = (uint32_t)((h + FILL_ROWS - 1) / FILL_ROWS);
  Raster_Parallel(w * h >= PARALLEL_FILL ? ThreadsOf(d) : 1, strips, FillStrip, const_cast<FillJob*>(&job));
}

struct OpaqueCopyJob {
  const GfxSurface* from;
  uint32_t* to;
};

void CopyOpaqueStrip(void* context, uint32_t strip) {
  const OpaqueCopyJob* job = static_cast<const OpaqueCopyJob*>(context);
  const uint32_t w = job->from->desc.width, h = job->from->desc.height;
  const uint32_t end = std::min(h, (strip + 1) * FILL_ROWS);
  const __m128i alpha = _mm_set1_epi32((int32_t)0xFF000000u);
  for (uint32_t y = strip * FILL_ROWS; y < end; ++y) {
    const uint8_t* from = job->from->bits.data() + (size_t)y * job->from->pitch;
    uint32_t* to = job->to + (size_t)y * w;
    uint32_t x = 0;
    for (; x + 4 <= w; x += 4)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                       _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * x)), alpha));
    for (; x < w; ++x) {
      uint32_t v;
      std::memcpy(&v, from + 4 * x, 4);
      to[x] = v | 0xFF000000u;
    }
  }
}

}  // namespace

void Raster_CopyOpaque(const GfxDevice* device, const GfxSurface* from, uint32_t* to) {
  OpaqueCopyJob job{from, to};
  const uint32_t strips = (from->desc.height + FILL_ROWS - 1) / FILL_ROWS;
  const uint64_t pixels = (uint64_t)from->desc.width * from->desc.height;
  Raster_Parallel(pixels >= PARALLEL_FILL ? ThreadsOf(device) : 1, strips, CopyOpaqueStrip, &job);
}

void Raster_FillRect(const GfxDevice* device, GfxSurface* surface, const HostGfxRect& rect, uint32_t argb) {
  Fill(device, FillJob{surface, rect, false, argb, false, false, 0.0f, 0});
}

void Raster_FillDepthRect(const GfxDevice* device, GfxSurface* surface, const HostGfxRect& rect, bool depth, float z,
                          bool stencil, uint32_t s) {
  Fill(device, FillJob{surface, rect, true, 0, depth, stencil, z, s});
}

HostGfxRasterizeFn HostGfx_DefaultRasterizer() { return Gfx_Rasterize; }

void Raster_SetDirectDepthPaths(bool on) { g_directDepth.store(on); }
void Raster_SetDirectColourPaths(bool on) { g_directColour.store(on); }
void Raster_SetHeldDraws(bool on) { g_heldDraws.store(on); }
void Raster_SetVectorBlend(bool on) { g_vectorBlend.store(on); }
void Raster_SetTextQuads(bool on) { g_textQuads.store(on); }
void Raster_SetQuadShaders(bool on) { g_quadShaders.store(on); }

void HostGfx_SetRasterThreads(HostGfxDevice* device, uint32_t threads) { Gfx_Dev(device)->rasterThreads = threads; }

uint32_t HostGfx_GetRasterThreads(HostGfxDevice* device) { return ThreadsOf(Gfx_Dev(device)); }
