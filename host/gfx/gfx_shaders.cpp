// The built-in native shaders: flat and vertex colour, textured (plain, cube, volume, with and
// without a texture transform, skinned), the glyph mask of debug text, the copy of a texture and
// the mesh vertex-sharing overlay. Their register use is listed with HostGfx_BuiltinShaderCode in gfx.h.
#include <cmath>
#include <cstring>

#include "host/gfx/gfx_local.h"
#include "host/gfx/gfx_raster_local.h"

namespace {

using F4 = HostGfxFloat4;

// Const returns this by reference, so it needs static storage; a temporary would leave callers
// such as TexTransform holding a dangling reference.
const F4 kZero{0, 0, 0, 0};

// A register at or past constFCount reads as zero instead of running off the array. The shaders
// below therefore index registers without checking the count themselves.
const F4& Const(const HostGfxShaderContext* c, uint32_t r) { return r < c->constFCount ? c->constF[r] : kZero; }
float Dot(const F4& a, const F4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
F4 Mul(const F4& a, const F4& b) { return F4{a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }

// clip = rows c0..c3 applied to (x, y, z, 1).
F4 Clip(const HostGfxShaderContext* c, const F4& position) {
  // The input's own w is ignored. Forcing 1 makes the w component of each row act as a
  // translation: row (1, 0, 0, 5) turns x = 2 into 7.
  F4 p{position.x, position.y, position.z, 1.0f};
  return F4{Dot(Const(c, 0), p), Dot(Const(c, 1), p), Dot(Const(c, 2), p), Dot(Const(c, 3), p)};
}
// Texture transform: rows c4..c7 applied to (u, v, w, 1), then c8 added.
F4 TexTransform(const HostGfxShaderContext* c, const F4& t) {
  F4 p{t.x, t.y, t.z, 1.0f};
  // The offset is added after the rows, so they don't scale it: with identity rows and c8 = (0.5,
  // 0, 0, 0), u = 0.25 becomes 0.75. If c8 is past the constant count, it reads as zero and adds
  // nothing.
  const F4& k = Const(c, 8);
  return F4{Dot(Const(c, 4), p) + k.x, Dot(Const(c, 5), p) + k.y, Dot(Const(c, 6), p) + k.z,
            Dot(Const(c, 7), p) + k.w};
}

// Vertex shaders. Inputs follow each entry's input list; outputs[0] is the clip position.
void VsFlat(const HostGfxShaderContext* c, const F4* in, F4* out) { out[0] = Clip(c, in[0]); }
void VsColour(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, in[0]);
  out[1] = in[1];
}
void VsPlain(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, in[0]);
  // out[1] and out[2] must follow the order of the outputs list in the kBuiltins row, which starts
  // one slot later because the clip position isn't listed there.
  out[1] = in[1];
  out[2] = in[2];
}
void VsPlainXform(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, in[0]);
  out[1] = in[1];
  out[2] = TexTransform(c, in[2]);
}
void VsCube(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, in[0]);
  out[1] = in[1];
  // The untransformed position doubles as the texture coordinate, which is why the cube rows in
  // kBuiltins ask for no TEXCOORD input.
  out[2] = F4{in[0].x, in[0].y, in[0].z, 1.0f};
}
void VsCubeXform(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, in[0]);
  out[1] = in[1];
  out[2] = TexTransform(c, in[0]);
}
// Skinned: up to four bones of three rows each from HOSTGFX_SKIN_FIRST_REGISTER, world position into c0..c3.
void VsSkinned(const HostGfxShaderContext* c, const F4* in, F4* out) {
  const F4& p = in[0];
  F4 pos{p.x, p.y, p.z, 1.0f};
  // Only three weights are read; the fourth is what remains to make the sum 1. Weights 0.5, 0.25
  // and 0 leave 0.25 for the fourth bone.
  float weights[4] = {in[1].x, in[1].y, in[1].z, 1.0f - in[1].x - in[1].y - in[1].z};
  float indices[4] = {in[2].x, in[2].y, in[2].z, in[2].w};
  F4 world{0, 0, 0, 1};
  for (int b = 0; b < 4; ++b) {
    // A bone with no weight adds nothing, so its index is never looked at and may hold anything.
    // The test is exact: a tiny rounding remainder in the fourth weight still uses the fourth
    // index.
    if (weights[b] == 0.0f) continue;
    // Rounds to the nearest whole index, so 2.9999 selects bone 3 rather than 2.
    float f = std::floor(indices[b] + 0.5f);
    // The range is tested before the cast because converting a negative, huge or NaN float to
    // uint32_t is undefined. Such values fail the comparisons and select bone 0.
    uint32_t bone = f > 0.0f && f < 1024.0f ? (uint32_t)f : 0;
    // Three registers per bone, so bone 2 starts 6 past the first. Rows beyond the constant count
    // read as zero, which pulls the vertex towards the origin by that bone's weight.
    uint32_t r = HOSTGFX_SKIN_FIRST_REGISTER + 3 * bone;
    world.x += weights[b] * Dot(Const(c, r), pos);
    world.y += weights[b] * Dot(Const(c, r + 1), pos);
    world.z += weights[b] * Dot(Const(c, r + 2), pos);
  }
  out[0] = Clip(c, world);
  out[1] = in[3];
  out[2] = in[4];
}
// The vertex-sharing overlay: the world position from bone rows as vs.skinned places them, the
// colour from the vertex's count of vertices at its position (TEXCOORD7 x).
F4 BoneRows(const HostGfxShaderContext* c, float index, const F4& pos) {
  // Same rounding and range rule as in VsSkinned; the two must stay in step, or the overlay would
  // pick other bones than the mesh it covers.
  float f = std::floor(index + 0.5f);
  uint32_t r = HOSTGFX_SKIN_FIRST_REGISTER + 3 * (f > 0.0f && f < 1024.0f ? (uint32_t)f : 0);
  return F4{Dot(Const(c, r), pos), Dot(Const(c, r + 1), pos), Dot(Const(c, r + 2), pos), 1.0f};
}
// The thresholds lie halfway between whole counts, so the float compares don't depend on exact
// values: 1 is green, 2 yellow, 3 red, 4 and above magenta.
F4 SharingColour(float count) {
  if (count < 1.5f) return F4{0, 1, 0, 1};
  if (count < 2.5f) return F4{1, 1, 0, 1};
  if (count < 3.5f) return F4{1, 0, 0, 1};
  return F4{1, 0, 1, 1};
}
void VsSharing(const HostGfxShaderContext* c, const F4* in, F4* out) {
  // With no index input, the world rows are taken from bone 0, so they must be set there even for
  // a mesh that isn't skinned.
  out[0] = Clip(c, BoneRows(c, 0.0f, F4{in[0].x, in[0].y, in[0].z, 1.0f}));
  out[1] = SharingColour(in[1].x);
}
void VsSharingIndexed(const HostGfxShaderContext* c, const F4* in, F4* out) {
  out[0] = Clip(c, BoneRows(c, in[1].x, F4{in[0].x, in[0].y, in[0].z, 1.0f}));
  out[1] = SharingColour(in[2].x);
}
void VsSharingWeighted(const HostGfxShaderContext* c, const F4* in, F4* out) {
  const F4 pos{in[0].x, in[0].y, in[0].z, 1.0f};
  // The remainder rule of VsSkinned again, so that both blend to the same world position.
  float weights[4] = {in[1].x, in[1].y, in[1].z, 1.0f - in[1].x - in[1].y - in[1].z};
  float indices[4] = {in[2].x, in[2].y, in[2].z, in[2].w};
  F4 world{0, 0, 0, 1};
  for (int b = 0; b < 4; ++b) {
    if (weights[b] == 0.0f) continue;
    F4 p = BoneRows(c, indices[b], pos);
    world.x += weights[b] * p.x;
    world.y += weights[b] * p.y;
    world.z += weights[b] * p.z;
  }
  out[0] = Clip(c, world);
  out[1] = SharingColour(in[3].x);
}
// Reads no constants: the position must already be in clip space, and w = 1 keeps a perspective
// divide from changing it.
void VsCopy(const HostGfxShaderContext*, const F4* in, F4* out) {
  out[0] = F4{in[0].x, in[0].y, in[0].z, 1.0f};
  out[1] = in[1];
}

// Pixel shaders. Raster_Combine (gfx_raster_local.h) does what the sampling ones do with their
// texel, and the rasterizer's direct colour quads what ps.flat and ps.colour do, for the
// rasterizer's quads: a change here goes there too.
bool PsFlat(const HostGfxShaderContext* c, const F4*, F4* colours, float*) {
  colours[0] = Const(c, 0);
  return true;
}
bool PsColour(const HostGfxShaderContext*, const F4* in, F4* colours, float*) {
  colours[0] = in[0];
  return true;
}
bool PsTextured(const HostGfxShaderContext* c, const F4* in, F4* colours, float*) {
  F4 texel;
  // in[1] is the kTex entry of the input lists. Nothing here depends on the kind of texture, so
  // the plain, cube and volume rows share this function.
  c->sample(c->rasterizer, 0, &in[1], &texel);
  colours[0] = Mul(Mul(texel, in[0]), Const(c, 0));
  return true;
}
bool PsText(const HostGfxShaderContext* c, const F4* in, F4* colours, float*) {
  F4 texel;
  c->sample(c->rasterizer, 0, &in[1], &texel);
  F4 colour = Mul(in[0], Const(c, 0));
  // Only the texel's alpha counts. The glyph masks the colour's alpha, and its red, green and blue
  // are ignored.
  colour.w *= texel.w;
  colours[0] = colour;
  return true;
}
bool PsCopy(const HostGfxShaderContext* c, const F4* in, F4* colours, float*) {
  c->sample(c->rasterizer, 0, &in[0], &colours[0]);
  return true;
}

constexpr HostGfxShaderSemantic kPos{HOSTGFX_DECLUSAGE_POSITION, 0};
constexpr HostGfxShaderSemantic kColour{HOSTGFX_DECLUSAGE_COLOR, 0};
constexpr HostGfxShaderSemantic kTex{HOSTGFX_DECLUSAGE_TEXCOORD, 0};
constexpr HostGfxShaderSemantic kWeight{HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0};
constexpr HostGfxShaderSemantic kIndices{HOSTGFX_DECLUSAGE_BLENDINDICES, 0};
constexpr HostGfxShaderSemantic kCount{HOSTGFX_DECLUSAGE_TEXCOORD, 7};

// Each row sets exactly one of vertex and pixel, and BuiltinTable derives the stage from that.
struct BuiltinRow {
  const char* name;
  HostGfxVertexFn vertex;
  HostGfxPixelFn pixel;
  uint32_t inputCount;
  // Sized for the widest row, vs.skinned with five inputs; a row with more needs a larger array.
  HostGfxShaderSemantic inputs[5];
  uint32_t outputCount;
  HostGfxShaderSemantic outputs[2];
};

// name               vertex        pixel       inputs                                           outputs
const BuiltinRow kBuiltins[] = {
    {"vs.flat", VsFlat, nullptr, 1, {kPos}, 0, {}},
    {"vs.colour", VsColour, nullptr, 2, {kPos, kColour}, 1, {kColour}},
    {"vs.plain", VsPlain, nullptr, 3, {kPos, kColour, kTex}, 2, {kColour, kTex}},
    {"vs.plain.xform", VsPlainXform, nullptr, 3, {kPos, kColour, kTex}, 2, {kColour, kTex}},
    {"vs.skinned", VsSkinned, nullptr, 5, {kPos, kWeight, kIndices, kColour, kTex}, 2, {kColour, kTex}},
    {"vs.cube", VsCube, nullptr, 2, {kPos, kColour}, 2, {kColour, kTex}},
    {"vs.cube.xform", VsCubeXform, nullptr, 2, {kPos, kColour}, 2, {kColour, kTex}},
    {"vs.volume", VsPlain, nullptr, 3, {kPos, kColour, kTex}, 2, {kColour, kTex}},
    {"vs.volume.xform", VsPlainXform, nullptr, 3, {kPos, kColour, kTex}, 2, {kColour, kTex}},
    {"vs.copy", VsCopy, nullptr, 2, {kPos, kTex}, 1, {kTex}},
    {"vs.sharing", VsSharing, nullptr, 2, {kPos, kCount}, 1, {kColour}},
    {"vs.sharing.indexed", VsSharingIndexed, nullptr, 3, {kPos, kIndices, kCount}, 1, {kColour}},
    {"vs.sharing.weighted", VsSharingWeighted, nullptr, 4, {kPos, kWeight, kIndices, kCount}, 1, {kColour}},
    {"ps.flat", nullptr, PsFlat, 0, {}, 0, {}},
    {"ps.colour", nullptr, PsColour, 1, {kColour}, 0, {}},
    {"ps.plain", nullptr, PsTextured, 2, {kColour, kTex}, 0, {}},
    {"ps.cube", nullptr, PsTextured, 2, {kColour, kTex}, 0, {}},
    {"ps.volume", nullptr, PsTextured, 2, {kColour, kTex}, 0, {}},
    {"ps.text", nullptr, PsText, 2, {kColour, kTex}, 0, {}},
    {"ps.copy", nullptr, PsCopy, 1, {kTex}, 0, {}},
};
constexpr uint32_t kBuiltinCount = sizeof(kBuiltins) / sizeof(kBuiltins[0]);

struct BuiltinTable {
  HostGfxShaderEntry entries[kBuiltinCount];
  BuiltinTable() {
    for (uint32_t i = 0; i < kBuiltinCount; ++i) {
      const BuiltinRow& r = kBuiltins[i];
      HostGfxShaderEntry& e = entries[i];
      e = HostGfxShaderEntry{};
      // Copies at most one byte less than the limit, leaving the last byte as the reset above set
      // it. A name cut short here would no longer match its full spelling in
      // Gfx_FindBuiltinShader.
      std::strncpy(e.name, r.name, HOSTGFX_SHADER_NAME_MAX - 1);
      e.stage = r.vertex ? HOSTGFX_SHADER_VERTEX : HOSTGFX_SHADER_PIXEL;
      e.vertex = r.vertex;
      e.pixel = r.pixel;
      e.inputCount = r.inputCount;
      for (uint32_t k = 0; k < r.inputCount; ++k) e.inputs[k] = r.inputs[k];
      e.outputCount = r.outputCount;
      for (uint32_t k = 0; k < r.outputCount; ++k) e.outputs[k] = r.outputs[k];
    }
  }
};
// Built once, on the first call, and kept until the program ends, so entry pointers handed out
// stay valid and can be compared.
const BuiltinTable& Table() {
  static const BuiltinTable table;
  return table;
}

}  // namespace

// The match is exact and case-sensitive; a null or unknown name gives null.
const HostGfxShaderEntry* Gfx_FindBuiltinShader(const char* name) {
  if (!name) return nullptr;
  const BuiltinTable& t = Table();
  for (const HostGfxShaderEntry& e : t.entries)
    if (std::strcmp(e.name, name) == 0) return &e;
  return nullptr;
}

// Gives the slot of the pixel inputs that holds the texture coordinate, or -1 for any other
// function. It must agree with the in[] index each shader passes to sample.
int32_t Gfx_BuiltinSampleInput(HostGfxPixelFn pixel) {
  if (pixel == PsTextured || pixel == PsText) return 1;
  if (pixel == PsCopy) return 0;
  return -1;
}

// Keyed on the function, not the name, so ps.plain, ps.cube and ps.volume get the same answer. A
// new sampling shader needs a case here and in Gfx_BuiltinSampleInput.
uint32_t Raster_BuiltinCombine(HostGfxPixelFn pixel) {
  if (pixel == PsTextured) return RASTER_COMBINE_MODULATE;
  if (pixel == PsText) return RASTER_COMBINE_TEXT;
  if (pixel == PsCopy) return RASTER_COMBINE_COPY;
  return RASTER_COMBINE_NONE;
}

uint32_t Raster_BuiltinDirect(HostGfxPixelFn pixel) {
  if (pixel == PsColour) return RASTER_DIRECT_INPUT;
  if (pixel == PsFlat) return RASTER_DIRECT_CONSTANT;
  return RASTER_DIRECT_NONE;
}

uint32_t HostGfx_GetBuiltinShaderCount() { return kBuiltinCount; }

// Indices follow the order of kBuiltins, so inserting a row shifts those after it. An index past
// the end gives null.
const HostGfxShaderEntry* HostGfx_GetBuiltinShader(uint32_t index) {
  return index < kBuiltinCount ? &Table().entries[index] : nullptr;
}

uint32_t HostGfx_BuiltinShaderCode(const char* name, void* out, uint32_t capacity) {
  const HostGfxShaderEntry* e = Gfx_FindBuiltinShader(name);
  // A null or unknown name returns 0 without touching out.
  if (!e) return 0;
  return HostGfx_MakeShaderCode(e->name, e->stage | 0x0300u, nullptr, 0, out, capacity);
}
