/*
 * Checks stored capsule sets, binds them to a skeleton and draws their floor shadows with a
 * material, shader pair and two textures built in code. Init makes all of these; a pass then runs
 * BeginFrame, any number of DrawCapsule or DrawSet calls, and EndFrame. BeginFrame stores the
 * light in g_shadow and finds the command list, BuildStrip projects each capsule with that stored
 * light, and the strips gather in g_batch until FlushBatch copies them into the list. Both the
 * light and the list must therefore be in place before the first capsule is drawn.
 */
#include "common/code/content/capsule.h"

#include <cmath>
#include <cstring>

#include "common/code/content/contentutil.h"
#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "gfx/codematerial.h"
#include "gfx/effect.h"
#include "gfx/elemformat.h"
#include "gfx/material.h"
#include "gfx/prim.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "host/gfx/gfx.h"

namespace {

SCOCSRESOURCE_HANDLER g_handler;
CAPSULE_SHADOW_STATE g_shadow;

// In field order: maxHeight, occlusionScale, occlusionBias, darknessSlope, darknessBase.
constexpr CAPSULE_SHADOW_PARAMS kDefaults = {275.0f, 5.0f, -2.2f, 0.25f, 0.5f};
constexpr uint32_t kTriangleStrip = 5;
constexpr float kShortestAxisSquared = 0.000001f;

// The strip's order of the 13 vertices: two strips joined by repeated vertices.
constexpr uint8_t kStripOrder[CAPSULE_STRIP_VERTICES] = {1,  0,  4, 3, 12, 3, 12, 6, 7, 9,  10, 10,
                                                         1,  1,  2, 4, 5,  12, 5, 12, 8, 7, 11, 10};
static_assert(sizeof(kStripOrder) == CAPSULE_STRIP_VERTICES);

// The capsules of a light go down as one strip, joined by repeated vertices (two a join, so each
// capsule keeps its winding's parity): a draw a capsule cost far more than the few pixels each
// covers. Flushed when full, when the context changes and at the end of the light.
constexpr uint32_t kBatchCapsules = 256;
constexpr uint32_t kJoinVertices = 2;
static_assert(CAPSULE_STRIP_VERTICES % 2 == 0, "a join of two keeps the next capsule's parity");
SHADOW_VERTEX g_batch[kBatchCapsules * (CAPSULE_STRIP_VERTICES + kJoinVertices)];
uint32_t g_batchVertices = 0;

// Hands the gathered strips to the current context. The count is zeroed before the early returns,
// so with no context the batch is dropped, not kept for a later list.
void FlushBatch()
{
    COMMAND_LIST* list = g_shadow.context;
    const uint32_t n = g_batchVertices;
    g_batchVertices = 0;
    if (list == nullptr || n == 0) return;
    void* at = CmdList_BeginBatch(list, kTriangleStrip, sizeof(SHADOW_VERTEX), 0);
    if (at == nullptr || CmdList_BatchRoom(list) < n * sizeof(SHADOW_VERTEX)) return;
    std::memcpy(at, g_batch, n * sizeof(SHADOW_VERTEX));
    CmdList_EndBatch(list, static_cast<int32_t>(n));
}

struct V3 {
    float x, y, z;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The shader pair. Vertex inputs: position 0 = the packed floor x and z (times 10), texture
// coordinate 0 = vertex number and height value.
using F4 = HostGfxFloat4;
const F4 kNoConstant{0.0f, 0.0f, 0.0f, 0.0f};
// A register past the constants supplied reads as zeros instead of running off the array.
const F4& Constant(const HostGfxShaderContext* c, uint32_t r) { return r < c->constFCount ? c->constF[r] : kNoConstant; }
float Dot4(const F4& a, const F4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Undoes the packing of SHADOW_VERTEX: x and z come back from tenths (123 becomes 12.3) on the
// plane y = 0, and the height byte is scaled to 0 to 1, the row coordinate of the darkness table.
void CapsuleVertex(const HostGfxShaderContext* c, const F4* in, F4* out)
{
    const F4& scale = Constant(c, CAPSULE_SCALE_REGISTER);
    const F4 floor{in[0].x * scale.x, 0.0f, in[0].y * scale.x, 1.0f};
    out[0] = F4{Dot4(Constant(c, 0), floor), Dot4(Constant(c, 1), floor), Dot4(Constant(c, 2), floor),
                Dot4(Constant(c, 3), floor)};
    int32_t number = static_cast<int32_t>(in[1].x);
    // The number picks a constant register, so it is held to 0 to 12; 13 would read the scale
    // constant as a texture coordinate.
    number = number < 0 ? 0 : (number >= static_cast<int32_t>(CAPSULE_UV_COUNT) ? CAPSULE_UV_COUNT - 1 : number);
    const F4& uv = Constant(c, CAPSULE_UVS_REGISTER + static_cast<uint32_t>(number));
    out[1] = F4{uv.x, uv.y, in[1].y * scale.w, 0.0f};
}

// The falloff's coordinates come from the inputs alone; the darkness row's from the falloff, read
// from the one-level occlusion map, which needs no footprint.
F4 FalloffAt(const F4& in) { return F4{in.x, in.y, 0.0f, 0.0f}; }
// 1/512 is half a texel of the 256-wide table, so a falloff of 0 reads the centre of column 0 and
// not its edge.
F4 DarknessAt(const F4& falloff, const F4& in) { return F4{falloff.x + 1.0f / 512.0f, in.z, 0.0f, 0.0f}; }

bool CapsulePixel(const HostGfxShaderContext* c, const F4* in, F4* colours, float*)
{
    F4 falloff, dark;
    const F4 at = FalloffAt(in[0]);
    c->sample(c->rasterizer, 0, &at, &falloff);
    const F4 row = DarknessAt(falloff, in[0]);
    c->sample(c->rasterizer, 1, &row, &dark);
    // The blend multiplies the floor by one minus this value: a darkness texel of 127 gives about
    // 0.498 and leaves roughly half of the floor's colour.
    colours[0] = F4{dark.x, dark.x, dark.x, dark.x};
    return true;
}

// CapsulePixel of four pixels at once: a shadow is thousands of small triangles a frame.
void CapsulePixelQuad(const HostGfxShaderContext* c, const F4* const* in, uint32_t mask, F4* colours)
{
    // Must give the same result as CapsulePixel; sharing FalloffAt and DarknessAt keeps the two in
    // step.
    F4 at[4], falloff[4], rows[4], dark[4];
    for (uint32_t l = 0; l < 4; ++l) at[l] = FalloffAt(in[l][0]);
    c->sampleQuad(c->rasterizer, 0, at, mask, falloff);
    // A pixel outside the mask looks up with a zero falloff instead of whatever its array slot
    // holds, and its colour is left unwritten.
    for (uint32_t l = 0; l < 4; ++l) rows[l] = DarknessAt(mask & (1u << l) ? falloff[l] : F4{}, in[l][0]);
    c->sampleQuad(c->rasterizer, 1, rows, mask, dark);
    for (uint32_t l = 0; l < 4; ++l)
        if (mask & (1u << l)) colours[l] = F4{dark[l].x, dark[l].x, dark[l].x, dark[l].x};
}

// The shadow material: one technique of one pass over the shader pair, its two samplers taking
// the capsule and occlusion textures and its vertex constants the Uvs (27 to 39) and the scale
// constant (40).
constexpr uint32_t kShadowDataBytes = 512;
// The coordinates and the scale are set as one run of 14 registers from 27, so the scale has to
// follow the last coordinate directly.
static_assert(CAPSULE_SCALE_REGISTER == CAPSULE_UVS_REGISTER + CAPSULE_UV_COUNT);

// The floor takes dest x (1 - colour): no writes of depth, no culling (the strip's winding
// follows the light), no alpha test; the order is kPrimRenderStates'.
constexpr uint32_t kShadowStates[PRIM_RENDER_STATES] = {
    1,  // cull none
    0,  // no depth writes
    4,  // depth less or equal
    7,  // red, green and blue
    0,  // no alpha test
    1,  // blending on
    8,  // alpha function always
    0,  // alpha reference
    1,  // add
    1,  // source x zero
    4,  // destination x (1 - source colour)
};

// Storage for the one shadow material. BeginFrame gives the draw context a pointer to the layout,
// and EndFrame takes it away again.
struct CAPSULE_EFFECT {
    CODE_MATERIAL record;
    // The shadow vertex as the pass binds it: floor x and z (two int16), number and height (bytes).
    ELEMENT_FORMAT elements[2];
    VERTEX_LAYOUT layout;
};
CAPSULE_EFFECT g_effect;

// Describes one vertex input. The index hash continues the usage hash with "0", so "POSITION"
// yields the hash of "POSITION0". All scales are 1 because CapsuleVertex does its own scaling.
void MakeElement(ELEMENT_FORMAT* e, const char* usage, uint32_t type, uint32_t offset)
{
    std::memset(static_cast<void*>(e), 0, sizeof *e);
    e->usageHash = Hash_Narrow(usage);
    e->usageIndexHash = Hash_NarrowAppend(e->usageHash, "0");
    e->flags = ELEMENT_KIND_VERTEX | (offset << ELEMENT_FLAG_OFFSET_SHIFT);
    e->code = type;
    for (int32_t i = 0; i < 4; ++i) e->scale[i] = e->recipScale[i] = 1.0f;
}

void ReleaseShadowMaterial() { CodeMaterial_Release(&g_effect.record); }

MATERIAL* BuildShadowMaterial()
{
    // g_effect is reused, so what an earlier build left in it goes first.
    ReleaseShadowMaterial();
    CAPSULE_EFFECT* e = &g_effect;
    const SAMPLER_BLOCK samplers[2] = {CodeMaterial_ClampedSampler(2, 2), CodeMaterial_ClampedSampler(2, 0)};  // levels blend; one level
    const NAME_HASH slots[2] = {CAPSULE_TEXTURE_SLOT, AO_TEXTURE_SLOT};
    float constants[4 * (CAPSULE_UV_COUNT + 1)] = {};
    for (uint32_t i = 0; i < CAPSULE_UV_COUNT; ++i) {
        constants[4 * i] = CAPSULE_UVS[i][0];
        constants[4 * i + 1] = CAPSULE_UVS[i][1];
    }
    const float scale[4] = {0.1f, 0.0f, 1.0f, 1.0f / 255.0f};
    // Lands at float 52, the fourteenth register of the run, which is register 40. Its x is the
    // 0.1 that undoes FloorCoordinate and its w the 1/255 for the height byte.
    std::memcpy(constants + 4 * CAPSULE_UV_COUNT, scale, sizeof scale);
    const CODE_MATERIAL_PARAM uvs{CAPSULE_UVS_PARAM, CODE_PARAM_CONSTANTS, 0, CAPSULE_UV_COUNT, 4, 0};
    // The description points at the local arrays above, so it is good for this call alone.
    CODE_MATERIAL_DESC d{};
    d.name = CAPSULE_SHADOW_MATERIAL;
    d.technique = CAPSULE_SHADOW_TECHNIQUE;
    d.passCount = 1;
    d.passes[0] = CAPSULE_SHADOW_PASS;
    d.vertexShader = CAPSULE_VERTEX_SHADER;
    d.pixelShader = CAPSULE_PIXEL_SHADER;
    d.states = kShadowStates;
    d.samplerCount = d.slotCount = 2;
    d.samplers = samplers;
    d.slots = slots;
    d.givenSamplerStates = CODE_MATERIAL_GIVEN_SAMPLER_STATES;
    d.constantGroup = STATE_VERTEX_FLOAT;
    d.constantRegister = CAPSULE_UVS_REGISTER;
    d.constantCount = CAPSULE_UV_COUNT + 1;
    d.constants = constants;
    d.paramCount = 1;
    d.params = &uvs;
    d.dataBytes = kShadowDataBytes;
    MATERIAL* m = CodeMaterial_Build(&e->record, &d);

    MakeElement(&e->elements[0], "POSITION", VERTEX_SHORT2, offsetof(SHADOW_VERTEX, x));
    MakeElement(&e->elements[1], "TEXCOORD", VERTEX_UBYTE4, offsetof(SHADOW_VERTEX, number));
    VertexLayout_Init(&e->layout, e->elements, 2, 0);
    return m;
}

// Needs both the material and the textures, and does nothing until both exist. It is called after
// either one changes, so they may arrive in any order.
void BindShadowTextures()
{
    if (g_shadow.material == nullptr || !g_shadow.texturesMade) return;
    Material_BindTexture(g_shadow.material, &g_shadow.capsuleTexture, CAPSULE_TEXTURE_SLOT);
    Material_BindTexture(g_shadow.material, &g_shadow.aoTexture, AO_TEXTURE_SLOT);
}

// The pass's command context is the list the shadow material's pass records into.
void StorePassContext(COMMAND_LIST* list, uint32_t, uint32_t, void*) { g_shadow.context = list; }

void MakeTextures()
{
    if (g_shadow.texturesMade) return;
    Texture_CreatePlain(&g_shadow.capsuleTexture, TEXFMT_L8, CAPSULE_TEXTURE_WIDTH, CAPSULE_TEXTURE_HEIGHT, 1, 1,
                        CAPSULE_TEXTURE_LEVELS, g_shadow.capsuleTexels, 0, 0, nullptr);
    Texture_CreatePlain(&g_shadow.aoTexture, TEXFMT_L8, AO_TEXTURE_SIZE, AO_TEXTURE_SIZE, 1, 1, 1, g_shadow.aoTexels, 0,
                        0, nullptr);
    g_shadow.texturesMade = 1;
    BindShadowTextures();
}

void ReleaseTextures()
{
    if (!g_shadow.texturesMade) return;
    // The render thread may still read them from frames already handed over.
    Texture_WaitUntilUnused(&g_shadow.capsuleTexture);
    Texture_WaitUntilUnused(&g_shadow.aoTexture);
    Texture_Release(&g_shadow.capsuleTexture);
    Texture_Release(&g_shadow.aoTexture);
    g_shadow.texturesMade = 0;
}

// Walks the bones in order and takes the first whose name hash matches. With no skeleton the
// answer is 0 as well, so callers cannot tell a miss from the first bone.
int32_t BoneIndexOf(const SKELETON* skeleton, NAME_HASH hash)
{
    if (skeleton == nullptr) return 0;
    for (const BONE* b = Skeleton_GetFirstBone(skeleton); b != nullptr; b = Skeleton_NextBone(skeleton, b))
        if (b->nameHash == hash) return Skeleton_GetBoneIndex(skeleton, b);
    return 0;
}

// Packs a floor coordinate in tenths: 12.34 becomes 123. Values beyond about 3276 units either way
// stick at the int16 limits, since casting an out-of-range float is undefined. The negated tests
// also catch NaN, which becomes -32768.
int16_t FloorCoordinate(float v)
{
    const float scaled = v * 10.0f;
    if (!(scaled > -32768.0f)) return -32768;
    if (!(scaled < 32767.0f)) return 32767;
    return static_cast<int16_t>(scaled);
}

// Maps a height to a byte. With the default maxHeight of 275 the scale is about 0.927, so a height
// of 100 gives 92 and one of 300 stops at 255. Heights below the floor, and NaN, give 0.
uint8_t HeightValue(float height, float scale)
{
    const float h = height * scale;
    if (!(h > 0.0f)) return 0;
    return h < 255.0f ? static_cast<uint8_t>(h) : 255;
}

void RefillAo()
{
    // The struct is five floats without padding, so comparing bytes is sound. Init zeroes
    // builtFrom and then sets non-zero defaults, which makes the first call always fill the table.
    if (std::memcmp(&g_shadow.params, &g_shadow.builtFrom, sizeof g_shadow.params) == 0) return;
    g_shadow.builtFrom = g_shadow.params;
    AoTexture_Fill(&g_shadow.params, g_shadow.aoTexels);
    // Level 0 goes to the device again; the first fill is taken when the texture is made.
    if (g_shadow.texturesMade) Texture_RequestUpload(&g_shadow.aoTexture);
}

}  // namespace

uint32_t CapsuleSet_SphereOffset(int32_t capsuleCount)
{
    // For example, 2 capsules end at byte 24 and the spheres start at 32; with 3 capsules both are
    // 32; with none the spheres start at 16.
    return (8u + 8u * static_cast<uint32_t>(capsuleCount) + 15u) & ~15u;
}

int32_t CapsuleSet_Check(const uint8_t* data, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (data == nullptr || size < 8) {
        *error = "capsule set: the block is smaller than its counts";
        return 0;
    }
    int32_t capsules, spheres;
    // Copied out bytewise, so the block needs no particular alignment.
    std::memcpy(&capsules, data, 4);
    std::memcpy(&spheres, data + 4, 4);
    if (capsules < 0 || spheres < 0) {
        *error = "capsule set: a negative count";
        return 0;
    }
    // Worked out in 64 bits because a huge stored count would wrap in 32 and pass the size test.
    // An empty set still has to hold 16 bytes, as its sphere offset is already 16.
    const uint64_t sphereAt = (8ull + 8ull * static_cast<uint32_t>(capsules) + 15ull) & ~15ull;
    if (8ull + 8ull * static_cast<uint32_t>(capsules) > size || sphereAt + 80ull * static_cast<uint32_t>(spheres) > size) {
        *error = "capsule set: the capsules or spheres run past the block";
        return 0;
    }
    for (int32_t i = 0; i < capsules; ++i) {
        CAPSULE_PAIR p;
        std::memcpy(&p, data + 8 + 8 * i, 8);
        // CapsuleShadow_DrawSet indexes its spheres with these numbers and does no test of its
        // own, so this is where they are held in range.
        if (p.first < 0 || p.first >= spheres || p.second < 0 || p.second >= spheres) {
            *error = "capsule set: a capsule names a sphere the set does not have";
            return 0;
        }
    }
    return 1;
}

int32_t SCOCSRESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    // Stands when there is no block, as the check is then not run; otherwise CapsuleSet_Check
    // replaces it with its own reason.
    const char* error = "capsule set refused: the resource has no main block";
    if (block == nullptr || !CapsuleSet_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    return 1;
}

int32_t ScocsRes_RegisterHandler()
{
    // An unlinked handler points at itself. Anything else means it is in a list already, and a
    // second registration leaves it there.
    if (g_handler.next != &g_handler) return 1;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t ScocsRes_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

int32_t CapsuleSet_GetCapsuleCount(const void* data)
{
    int32_t n;
    std::memcpy(&n, data, 4);
    return n;
}

int32_t CapsuleSet_GetSphereCount(const void* data)
{
    int32_t n;
    std::memcpy(&n, static_cast<const uint8_t*>(data) + 4, 4);
    return n;
}

// The data must have passed CapsuleSet_Check, since the counts and offsets are used here as they
// stand. The arrays need room for the stored counts, and the set keeps pointers to them, so they
// must outlive it.
void CapsuleSet_Build(CAPSULE_SET* set, CAPSULE_SPHERE* spheres, CAPSULE_PAIR* capsules, const SKELETON* skeleton,
                      const void* data)
{
    const uint8_t* d = static_cast<const uint8_t*>(data);
    const int32_t capsuleCount = CapsuleSet_GetCapsuleCount(data), sphereCount = CapsuleSet_GetSphereCount(data);
    // A set of no capsules may come with no capsule array.
    if (capsuleCount > 0) std::memcpy(capsules, d + 8, 8u * static_cast<uint32_t>(capsuleCount));
    const uint8_t* records = d + CapsuleSet_SphereOffset(capsuleCount);
    for (int32_t i = 0; i < sphereCount; ++i) {
        SCOCS_SPHERE r;
        std::memcpy(&r, records + 80 * i, sizeof r);
        CAPSULE_SPHERE* s = &spheres[i];
        std::memcpy(s->offsetA, r.offsetA, sizeof s->offsetA);
        std::memcpy(s->offsetB, r.offsetB, sizeof s->offsetB);
        s->boneA = BoneIndexOf(skeleton, r.boneA);
        s->boneB = BoneIndexOf(skeleton, r.boneB);
        // The stored record has valueB ahead of valueA while CAPSULE_SPHERE has them the other way
        // round, so they are copied by name.
        s->valueA = r.valueA;
        s->valueB = r.valueB;
    }
    set->sphereCount = sphereCount;
    set->capsuleCount = capsuleCount;
    set->spheres = spheres;
    set->capsules = capsules;
}

void CapsuleTexture_Fill(uint8_t* texels)
{
    uint8_t* level = texels;
    for (uint32_t i = 0; i < CAPSULE_TEXTURE_LEVELS; ++i) {
        const uint32_t w = CAPSULE_TEXTURE_WIDTH >> i, h = CAPSULE_TEXTURE_HEIGHT >> i;
        const float step = 2.0f / static_cast<float>(w);
        for (uint32_t r = 0; r < h / 4; ++r) {
            const float v = (static_cast<float>(r) + 0.5f) * step - 1.0f;
            for (uint32_t c = 0; c < w; ++c) {
                const float u = (static_cast<float>(c) + 0.5f) * step - 1.0f;
                // Falls linearly from the centre to 0 at distance 1. On level 0 the texel at row
                // 31, column 31 has u = v = -1/64, a distance of 0.022, and stores 249; corners
                // lie beyond 1 and are clamped to 0 before the cast.
                float t = (1.0f - std::sqrt(u * u + v * v)) * 255.0f;
                t = t < 0.0f ? 0.0f : (t > 255.0f ? 255.0f : t);
                level[r * w + c] = static_cast<uint8_t>(t);
            }
        }
        const uint8_t* edge = level + (h / 4 - 1) * w;
        for (uint32_t r = h / 4; r < 3 * h / 4; ++r) std::memcpy(level + r * w, edge, w);
        for (uint32_t k = 0; k < h / 4; ++k) std::memcpy(level + (3 * h / 4 + k) * w, level + (h / 4 - 1 - k) * w, w);
        // Levels lie back to back, largest first: 8192, 2048, 512, 128 and 32 bytes.
        level += w * h;
    }
}

// Columns are the falloff and rows the height value, with row 0 at the floor. C is the gain on the
// falloff and D the greatest darkness, and both shrink with height when their scales are positive.
// With the defaults, row 0 has C = 2.8 and D = 0.5, so column 255 stores 127; from row 143 on C is
// negative and the whole row is 0.
void AoTexture_Fill(const CAPSULE_SHADOW_PARAMS* p, uint8_t* texels)
{
    for (uint32_t r = 0; r < AO_TEXTURE_SIZE; ++r) {
        const float t = static_cast<float>(255 - r);
        const float C = p->occlusionBias + t * p->occlusionScale / 255.0f;
        const float D = (p->darknessBase - p->darknessSlope) + t * p->darknessSlope / 255.0f;
        for (uint32_t c = 0; c < AO_TEXTURE_SIZE; ++c) {
            float k = static_cast<float>(c) / 255.0f * C;
            k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
            float v = 255.0f * D * k;
            v = v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v);
            texels[r * AO_TEXTURE_SIZE + c] = static_cast<uint8_t>(v);
        }
    }
}

// The state is handed out writable: a change to params takes effect at the next BeginFrame, which
// compares it with builtFrom.
CAPSULE_SHADOW_STATE* CapsuleShadow_GetState() { return &g_shadow; }

int32_t CapsuleShadow_Init()
{
    if (g_shadow.initialised & 0xFF) return 0;
    std::memset(static_cast<void*>(&g_shadow), 0, sizeof g_shadow);
    g_batchVertices = 0;
    g_shadow.params = kDefaults;
    g_shadow.initialised = 1;
    // The texels are filled before MakeTextures creates textures over them, and the shaders are
    // registered before the material that names them is built.
    CapsuleTexture_Fill(g_shadow.capsuleTexels);
    RefillAo();
    CapsuleShadow_RegisterShaders();
    MakeTextures();
    g_shadow.material = BuildShadowMaterial();
    // The bind inside MakeTextures did nothing, as there was no material yet; this one joins the
    // two.
    BindShadowTextures();
    return 1;
}

void CapsuleShadow_Shutdown()
{
    if (!(g_shadow.initialised & 0xFF)) return;
    if (g_shadow.material != nullptr) {
        // Unbound first, so the material does not go on naming texture records that are about to
        // be released. A material set from outside is only unbound here; the release below is for
        // the one built in g_effect.
        Material_BindTexture(g_shadow.material, nullptr, CAPSULE_TEXTURE_SLOT);
        Material_BindTexture(g_shadow.material, nullptr, AO_TEXTURE_SLOT);
    }
    ReleaseTextures();
    ReleaseShadowMaterial();
    // Also clears the initialised mark, so Init can run again.
    std::memset(static_cast<void*>(&g_shadow), 0, sizeof g_shadow);
}

int32_t CapsuleShadow_RegisterShaders()
{
    return CodeMaterial_RegisterShader(CAPSULE_VERTEX_SHADER, CapsuleVertex, nullptr, 2) &&
                   CodeMaterial_RegisterShader(CAPSULE_PIXEL_SHADER, nullptr, CapsulePixel, 0) &&
                   CodeMaterial_AddQuadFunction(CAPSULE_PIXEL_SHADER, CapsulePixelQuad, HOSTGFX_SHADERF_QUAD_FOOTPRINT)
               ? 1
               : 0;
}

uint32_t CapsuleShadow_MakeShaderCode(int32_t pixel, void* out, uint32_t capacity)
{
    return pixel ? HostGfx_MakeShaderCode(CAPSULE_PIXEL_SHADER, HOSTGFX_SHADER_PIXEL | 0x0300u, nullptr, 0, out, capacity)
                 : HostGfx_MakeShaderCode(CAPSULE_VERTEX_SHADER, HOSTGFX_SHADER_VERTEX | 0x0300u, nullptr, 0, out,
                                          capacity);
}

void CapsuleShadow_BeginFrame(const CAPSULE_LIGHT* light)
{
    RefillAo();
    // Taken anew each pass because maxHeight may have been tuned since the last one.
    g_shadow.heightScale = 255.0f / g_shadow.params.maxHeight;
    const float dx = light->direction[0], dy = light->direction[1], dz = light->direction[2], s = light->projection;
    const float direction[4] = {dx, dz, dy, 0.0f};
    // Stored as x, z, height. The height part is 1, so stepping back by a point's height brings it
    // exactly to y = 0.
    const float step[4] = {s * dx, s * dz, 1.0f, 0.0f};
    const float params[4] = {light->p1, light->p3, light->p1 * s, light->p2};
    std::memcpy(g_shadow.direction, direction, sizeof direction);
    std::memcpy(g_shadow.step, step, sizeof step);
    std::memcpy(g_shadow.light, params, sizeof params);
    // Anything still gathered belongs to the old context, so it goes out before Material_Apply's
    // callback replaces that context.
    FlushBatch();
    FRAME_SLOT* slot = Mesh_GetDrawContext();
    if (slot == nullptr) return;
    // The pass draws shadow vertices, plain floor points through one identity world matrix.
    CmdCtx_SetSkinState(slot, g_shadow.material != nullptr ? &g_effect.layout : nullptr, nullptr, nullptr,
                        CmdCtx_IdentityMatrixState());
    if (g_shadow.material != nullptr)
        Material_Apply(g_shadow.material, slot, StorePassContext, nullptr);
    else
        g_shadow.context = slot->defaultList;
    if (g_shadow.context != nullptr && g_shadow.context->needsSync) CmdList_Sync(g_shadow.context, 1);
}

void CapsuleShadow_SetContext(COMMAND_LIST* list)
{
    // The flush has to come before the assignment, or strips gathered for the old list would be
    // recorded into the new one.
    if (list != g_shadow.context) FlushBatch();
    g_shadow.context = list;
}

void CapsuleShadow_SetMaterial(MATERIAL* material)
{
    g_shadow.material = material;
    BindShadowTextures();
}

// Projects both spheres to the floor along the light and lays four rows of three points around
// them: beyond A, through A, through B and beyond B, plus the midpoint. The light comes from
// g_shadow, so BeginFrame must have run.
void CapsuleShadow_BuildStrip(const WORLD_SPHERE* a, const WORLD_SPHERE* b, SHADOW_VERTEX* out)
{
    // The state keeps vectors as (x, z, height); the geometry works in world order.
    const V3 L = {g_shadow.direction[0], g_shadow.direction[2], g_shadow.direction[1]};
    const V3 q = {g_shadow.step[0], g_shadow.step[2], g_shadow.step[1]};
    const float k1 = g_shadow.light[2], k2 = g_shadow.light[3];
    const V3 A = {a->x, a->y, a->z}, B = {b->x, b->y, b->z};

    const V3 axis = B - A;
    // The part of the axis square to the light; this holds for a light direction of length 1.
    const V3 f = axis - L * Dot(L, axis);
    const float lengthSquared = Dot(f, f);
    // An axis along the light has no width across it: M shrinks instead of dividing by zero.
    const float len = std::sqrt(lengthSquared > kShortestAxisSquared ? lengthSquared : kShortestAxisSquared);
    // M runs along the capsule as the light sees it and X across it. If A and B coincide both are
    // zero, all points fall together and the strip covers no area.
    const V3 M = f * (1.0f / len);
    const float N = M.y;
    const V3 X = Cross(M, L);
    const float U = X.y;
    // With q = (0.5, 1, 0), a sphere at (0, 100, 0) lands at (-50, 0, 0).
    const V3 PA = A - q * A.y, PB = B - q * B.y;
    // Half-width of the shadow at each end: the scaled radius plus an amount that grows with
    // height, so a raised end spreads wider.
    const float KA = a->radius * k2 + k1 * a->y, KB = b->radius * k2 + k1 * b->y;
    // Stretch factors for the length and the width. They are 1 when M or X is level and change as
    // that direction tilts out of the floor plane.
    const float O = 1.0f / (1.0f - N * k1), V = 1.0f / (1.0f - k1 * U);
    const V3 Mp = M - q * N, Xp = X - q * U;

    const V3 points[13] = {
        PA - Xp * (KA * V) - Mp * (KA * O), PA - Mp * (KA * O), PA + Xp * (KA * V) - Mp * (KA * O),
        PA - Xp * (KA * V),                 PA,                 PA + Xp * (KA * V),
        PB - Xp * (KB * V),                 PB,                 PB + Xp * (KB * V),
        PB - Xp * (KB * V) + Mp * (KB * O), PB + Mp * (KB * O), PB + Xp * (KB * V) + Mp * (KB * O),
        (PA + PB) * 0.5f,
    };
    const float hA = HeightValue(a->y, g_shadow.heightScale), hB = HeightValue(b->y, g_shadow.heightScale);
    SHADOW_VERTEX packed[13];
    for (uint32_t i = 0; i < 13; ++i) {
        packed[i].x = FloorCoordinate(points[i].x);
        packed[i].z = FloorCoordinate(points[i].z);
        packed[i].number = static_cast<uint8_t>(i);
        // Numbers 0 to 5 belong to A's end and 6 to 11 to B's; the centre takes the mean, so the
        // height runs smoothly along a sloping capsule.
        packed[i].height = static_cast<uint8_t>(i < 6 ? hA : (i < 12 ? hB : (hA + hB) * 0.5f));
        packed[i].spare[0] = packed[i].spare[1] = 0;
    }
    for (uint32_t i = 0; i < CAPSULE_STRIP_VERTICES; ++i) out[i] = packed[kStripOrder[i]];
}

void CapsuleShadow_DrawCapsule(const WORLD_SPHERE* a, const WORLD_SPHERE* b)
{
    SHADOW_VERTEX strip[CAPSULE_STRIP_VERTICES];
    CapsuleShadow_BuildStrip(a, b, strip);
    if (g_shadow.context == nullptr) return;
    // Room for a join is counted even when the batch is empty. A full batch is 24 + 255 x 26 =
    // 6654 of 6656 vertices, so the 257th capsule causes the flush.
    if (g_batchVertices + kJoinVertices + CAPSULE_STRIP_VERTICES > sizeof g_batch / sizeof g_batch[0]) FlushBatch();
    if (g_batchVertices > 0) {
        // Repeating the last vertex and the next strip's first makes triangles of no area between
        // the capsules. An empty batch has no last vertex to repeat, hence the test.
        g_batch[g_batchVertices] = g_batch[g_batchVertices - 1];
        g_batch[g_batchVertices + 1] = strip[0];
        g_batchVertices += kJoinVertices;
    }
    std::memcpy(&g_batch[g_batchVertices], strip, sizeof strip);
    g_batchVertices += CAPSULE_STRIP_VERTICES;
}

// worldSpheres must be in the order of the set's spheres and hold one for each, as the pairs index
// it directly.
void CapsuleShadow_DrawSet(const CAPSULE_SET* set, const WORLD_SPHERE* worldSpheres)
{
    for (int32_t i = 0; i < set->capsuleCount; ++i) {
        const CAPSULE_PAIR& p = set->capsules[i];
        CapsuleShadow_DrawCapsule(&worldSpheres[p.first], &worldSpheres[p.second]);
    }
}

void CapsuleShadow_EndFrame()
{
    // The pass's states (its blend darkens what it covers) stay on the device after it: what draws
    // next on the list and sets no blend of its own would be darkened to black.
    FlushBatch();
    if (g_shadow.context != nullptr) {
        for (uint32_t state : kPrimRenderStates) CmdList_SetRenderStateUncached(g_shadow.context, state, RenderState_Defaults()[state]);
    }
    // Cleared only after the flush and the state resets, which both need the list. Capsules drawn
    // from here until the next BeginFrame or SetContext are dropped.
    g_shadow.context = nullptr;
    CmdCtx_SetSkinState(Mesh_GetDrawContext(), nullptr, nullptr, nullptr, nullptr);
}
