// Immediate-mode primitives: a caller describes the look of what it draws in a PRIM_DESC, gets a
// built-in primitive material configured from it, opens a batch, writes vertices straight into
// command-list memory and closes the batch. One batch is open at a time, on the recording thread,
// between Gfx_BeginFrame and Gfx_EndFrame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/cmdlist.h"

struct TEXTURE_RECORD;
struct MATRIX_FORMAT;
struct DRAW_RECORD;
struct LEGACY_MATERIAL;
struct MATERIAL;
struct ELEMENT_FORMAT;
struct EFFECT;
struct EFFECT_PARAM;
struct TECHNIQUE;
struct PASS;
struct SHADER_STAGE;
struct TEXTURE_SLOT;

enum PRIM_TYPE : uint32_t {
    PRIM_NONE = 0,
    PRIM_POINT_LIST = 1,
    PRIM_LINE_LIST = 2,
    PRIM_LINE_STRIP = 3,
    PRIM_TRIANGLE_LIST = 4,
    PRIM_TRIANGLE_STRIP = 5,
    PRIM_TRIANGLE_FAN = 6,
    PRIM_QUAD_LIST = 7,
};

// Engine render states a primitive material sets (see RenderState_ToDevice): cull mode, depth
// writes, depth function, colour writes, alpha test, blending, alpha function, alpha reference,
// blend operation, source and destination blend.
enum : uint32_t {
    PRIM_RS_ZWRITE = 3,
    PRIM_RS_ALPHATEST = 4,
    PRIM_RS_SRCBLEND = 6,
    PRIM_RS_DESTBLEND = 7,
    PRIM_RS_CULL = 8,
    PRIM_RS_ZFUNC = 9,
    PRIM_RS_ALPHAREF = 10,
    PRIM_RS_ALPHAFUNC = 11,
    PRIM_RS_BLEND = 13,
    PRIM_RS_COLORWRITE = 65,
    PRIM_RS_BLENDOP = 67,
    PRIM_RENDER_STATES = 11,
};
// The order in which a material keeps them.
inline constexpr uint32_t kPrimRenderStates[PRIM_RENDER_STATES] = {
    PRIM_RS_CULL,   PRIM_RS_ZWRITE,    PRIM_RS_ZFUNC,    PRIM_RS_COLORWRITE, PRIM_RS_ALPHATEST, PRIM_RS_BLEND,
    PRIM_RS_ALPHAFUNC, PRIM_RS_ALPHAREF, PRIM_RS_BLENDOP, PRIM_RS_SRCBLEND,   PRIM_RS_DESTBLEND,
};

// PRIM_DESC flags.
enum : uint32_t {
    PRIM_DESC_VISIBLE = 0x1,
    PRIM_DESC_WRITE_RED = 0x2,
    PRIM_DESC_WRITE_GREEN = 0x4,
    PRIM_DESC_WRITE_BLUE = 0x8,
    PRIM_DESC_WRITE_ALPHA = 0x10,
    PRIM_DESC_WRITE_RGBA = 0x1E,
    PRIM_DESC_DEPTH_WRITE = 0x20,
    PRIM_DESC_IGNORE_TEXTURE = 0x40,  // the plain material whatever the texture
    PRIM_DESC_MAX_MIP_SHIFT = 16,     // bits 16-19
    PRIM_DESC_SAMPLER_WORD0_SHIFT = 20,  // bits 20-23
    PRIM_DESC_ALPHA_REF_SHIFT = 24,   // bits 24-31
};

struct PRIM_DESC {
    TEXTURE_RECORD* texture;  // may be null
    uint32_t listId;          // 0: the default list
    uint32_t flags;
    uint32_t mipLodBias;      // sampler state, raw bits
    uint32_t colour;          // A8R8G8B8
    uint32_t compareFunction; // alpha function; 8 (always) turns the alpha test off
    uint32_t blendOperation;
    uint32_t sourceBlend;
    uint32_t destinationBlend;
    uint32_t renderState8;    // cull mode
    uint32_t renderState9;    // depth function
    uint32_t minFilter, magFilter, mipFilter;
    uint32_t addressU, addressV;
};
static_assert(sizeof(PRIM_DESC) == 64, "a primitive description is sixteen words");
static_assert(offsetof(PRIM_DESC, colour) == 16);
static_assert(offsetof(PRIM_DESC, addressV) == 60);

enum PRIM_MATERIAL_KIND : int32_t {
    PRIM_MATERIAL_PLAIN = 0,
    PRIM_MATERIAL_PLAIN_XFORM,
    PRIM_MATERIAL_SKINNED,
    PRIM_MATERIAL_CUBE,
    PRIM_MATERIAL_CUBE_XFORM,
    PRIM_MATERIAL_VOLUME,
    PRIM_MATERIAL_VOLUME_XFORM,
    PRIM_MATERIAL_COUNT,
};

// Names inside the built-in primitive materials' effects.
enum : uint32_t {
    PRIM_TECHNIQUE_HASH = 0x55CA1AE2u,
    PRIM_PASS_HASH = 0x6E427B1Au,
    PRIM_TEXTURE_SLOT_HASH = 0x4DDB34EEu,
    PRIM_DIFFUSE_HASH = 0x611CEFEDu,
    PRIM_TEXTURE_ROW0_HASH = 0xD36FF841u,
    PRIM_TEXTURE_ROW1_HASH = 0xD967C1D6u,
    PRIM_TEXTURE_ROW2_HASH = 0x9CE51623u,
    PRIM_TEXTURE_ROW3_HASH = 0x14A1C428u,
    PRIM_TEXTURE_VECTOR_HASH = 0x23CEFE1Fu,
};

// The primitive vertex format (24 bytes).
struct PRIM_VERTEX {
    float x, y, z;
    uint32_t colour;  // A8R8G8B8
    float u, v;
};
static_assert(sizeof(PRIM_VERTEX) == 24);

// A built-in vertex layout: the primitive format or the normal format (position, normal, uv).
// Its elements carry their usage hash (usage name and index, "COLOR0") and byte offset. The
// layout comes first so that a declaration is a program the draw context can bind.
struct PRIM_DECLARATION {
    VERTEX_LAYOUT layout;
    uint32_t index;   // 0 primitive, 1 normal
    uint32_t stride;
    uint32_t elementCount;
    const ELEMENT_FORMAT* elements;
};

// What a per-pass draw reads.
struct PRIM_DRAW {
    uint32_t type;
    const void* vertices;
    const void* indices;
    uint32_t indexBits;   // 16 or 32; 8 is not drawn
    int32_t indexCount;
    int32_t vertexCount;
    int32_t stride;
    uint32_t word0, word1;  // passed on to the list's draw calls
    const DRAW_RECORD* prepared;  // drawn instead when present
};

// A caller's running batch.
enum : uint32_t { PRIM_BATCH_CLOSED = 0x5, PRIM_BATCH_OPEN = 0x8 };
struct PRIM_BATCH {
    MATERIAL* material;
    const PRIM_DECLARATION* declaration;  // null: the primitive format
    const MATRIX_FORMAT* matrices;        // null: the batch's own matrix
    float matrix[16];
    uint32_t flags;
    int32_t pending;
    void* write;
};

// The "Prim" graph's tick totals of the frame.
struct PRIM_TIMERS {
    int64_t total;
    int64_t materialApply;
    int64_t vertexWriting;
    int64_t drawWithMaterial;
    uint32_t bytes;
    uint32_t batches;
};

// Mip generation's draw of one level (a command-list view hook): a screen quad over the level
// through the material (its parameters 9 and 0 set to the level it reads), or, without one,
// through the built-in textured material over the texture.
void Prim_DrawMipLevel(COMMAND_LIST* list, void* material, void* record, uint32_t face, uint32_t level, float texelX,
                       float texelY);

// Counted module start and stop (the engine library's primitives slot); the start installs the
// command lists' mip-generation hooks.
void Prim_Init();
void Prim_Shutdown();
void Prim_InstallModule();

const PRIM_DECLARATION* Prim_GetVertexDeclaration();  // the primitive format
const PRIM_DECLARATION* Prim_GetNormalDeclaration();
MATERIAL* Prim_GetBuiltinMaterial(int32_t kind);  // null outside 0-6
int32_t Prim_GetMaterialKind(const MATERIAL* material);  // -1: not a built-in one

// Configure and return a built-in material (null before the module's start).
MATERIAL* Prim_GetMaterial(const PRIM_DESC* desc, int32_t skinnedCount);
MATERIAL* Prim_GetMaterialTransformed(const PRIM_DESC* desc, const float rows[4][4], const float vector[4]);
// From a legacy material (gfx/legacymaterial.h): list id, colour, flags, blend byte, alpha
// reference, first stage's texture, mip bias x 256 (less the legacy materials' global mip bias)
// and sampler word.
MATERIAL* Prim_GetLegacyMaterial(const LEGACY_MATERIAL* legacy, int32_t skinnedCount);
MATERIAL* Prim_GetLegacyMaterialTransformed(const LEGACY_MATERIAL* legacy, const float rows[4][4],
                                                 const float vector[4]);
// Colour channel of an A8R8G8B8 value as the Diffuse parameter holds it.
float Prim_ColourChannel(uint32_t byteValue, int32_t gammaCorrected);

// Batches. Prim_Begin returns where the vertices go; no more than Prim_GetRoom bytes may be
// written there (outside a frame, or when the list is full, the vertices go to a scratch area
// and nothing draws). Prim_End returns the number of vertices drawn.
void* Prim_Begin(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                 const MATRIX_FORMAT* matrices);
void* Prim_BeginWithDesc(uint32_t type, const PRIM_DESC* desc, const float* block64);
int32_t Prim_End(int32_t vertexCount);
// An immediate-mode draw of count primitives (a point, line or triangle list) that carry no data of
// their own: each vertex holds only its number, 0 up, in its texture coordinate's u, and the
// material's shaders build the rest from its parameters. The vertices drawn.
int32_t Prim_DrawInstances(MATERIAL* material, uint32_t type, int32_t count);
void* Prim_Restart(int32_t vertexCount, uint32_t type);
uint32_t Prim_GetRoom();
int32_t Prim_IsOpen();

void* PrimBatch_Begin(PRIM_BATCH* batch, uint32_t type, int32_t vertexCount);
void* PrimBatch_Flush(PRIM_BATCH* batch, int32_t keepOpen, uint32_t type);
void PrimBatch_End(PRIM_BATCH* batch);
int32_t PrimBatch_EndIfOpen(PRIM_BATCH* batch);  // 0 when it was not open
// Converts count source values, one per vertex, into the element whose usage hash is
// usageIndexHash of vertices first, first + 1, ... of the open batch. The sources are four-float
// vectors, or with packedColours 0xAARRGGBB words, sourceStep of them apart (0: one value for
// every vertex). Only vertices inside
// the memory the batch handed out are written; returns how many were. Nothing (0) for a count
// of 0, a batch that is not the open one, or a declaration without that element.
int32_t PrimBatch_WriteAttribute(PRIM_BATCH* batch, int32_t first, uint32_t usageIndexHash, const float* values,
                                 int32_t count, uint32_t sourceStep);
int32_t PrimBatch_WriteAttributeFrom(PRIM_BATCH* batch, int32_t first, uint32_t usageIndexHash, const void* values,
                                     int32_t count, uint32_t sourceStep, int32_t packedColours);

// One four-float element (by its usage hash) of one vertex of the open batch: 1 when written.
int32_t Prim_SetVertexParam(PRIM_BATCH* batch, int32_t vertex, uint32_t usageIndexHash, const float value[4]);

// Caller-owned vertices (and indices) through every pass of the material.
void Prim_DrawWithMaterial(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                           const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount, uint32_t word0,
                           const void* indices, int32_t indexCount, uint32_t word1, uint32_t indexBits);
void Prim_DrawWithMaterial8(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                            const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                            uint32_t word0, const uint8_t* indices, int32_t indexCount, uint32_t word1);
void Prim_DrawWithMaterial16(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                             const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                             uint32_t word0, const uint16_t* indices, int32_t indexCount, uint32_t word1);
void Prim_DrawWithMaterial32(uint32_t type, const PRIM_DECLARATION* declaration, MATERIAL* material,
                             const MATRIX_FORMAT* matrices, const void* vertices, int32_t vertexCount,
                             uint32_t word0, const uint32_t* indices, int32_t indexCount, uint32_t word1);
void Prim_DrawPrepared(const DRAW_RECORD* prepared, MATERIAL* material);
// Applies a material (a built-in one configured by the caller) in the draw context with an empty
// callback, keeping the geometry and view constants the caller set, then runs the caller's draws
// on the context's default list: meshes of older content draw their own subsets this way. The
// built-in materials that do not read bone rows take the first matrix of the context's current
// block into the view rows for those draws, and the view rows are put back after them. An open
// batch is closed first.
typedef void (*PRIM_DRAWS_FN)(COMMAND_LIST* list, void* user);
void Prim_ApplyMaterial(MATERIAL* material, FRAME_SLOT* context, PRIM_DRAWS_FN draws, void* user);

// Passes of the material that draw in the open frame (its layer, technique and pass masks).
int32_t Prim_CountPasses(const MATERIAL* material, const int32_t userWord[3]);

// Batches draw through the current view: their clip rows are the view-projection the list holds
// (vertex constants 0-3, loaded by View_Apply) times the batch's world matrix. A list that holds
// none draws in screen pixels of the back buffer, y down, pixel centres on integer coordinates;
// this is that screen's extent.
void Prim_GetScreenSize(float* width, float* height);

// Quads through a quad-list batch that restarts itself when the list's room runs out.
struct PRIM_QUADS {
    PRIM_VERTEX* write;
    int32_t count;  // vertices written into the open batch
    int32_t drawn;  // vertices the closed batches drew
};
void PrimQuads_Begin(PRIM_QUADS* quads, MATERIAL* material, const MATRIX_FORMAT* matrices);
// Four vertices to fill (top left, top right, bottom right, bottom left), or null when nothing fits.
PRIM_VERTEX* PrimQuads_Next(PRIM_QUADS* quads);
int32_t PrimQuads_End(PRIM_QUADS* quads);  // vertices drawn
// A rectangle of one colour with one texture rectangle.
void PrimQuads_Add(PRIM_QUADS* quads, float x0, float y0, float x1, float y1, float z, uint32_t colour, float u0,
                   float v0, float u1, float v1);
// The description of untextured, alpha-blended screen drawing without depth test.
PRIM_DESC Prim_OverlayDesc(TEXTURE_RECORD* texture);

const PRIM_TIMERS* Prim_GetTimers();

// ---------------------------------------------------------------------------------------------
// Effects made in code with one technique of one pass (the built-in primitive materials and
// others like them).

// A state-block chunk header at byte `at` of a pass's data.
void CodeEffect_PutChunk(uint8_t* data, uint32_t at, uint32_t group, uint32_t first, uint32_t count);
// The eleven render states of kPrimRenderStates as pass bindings: one-state chunks of 8 bytes
// from byte `at`, each binding's register the engine state id, its value from `values`.
void CodeEffect_PutRenderStates(uint8_t* data, uint32_t at, EFFECT_PARAM* bindings, const uint32_t* values,
                                EFFECT* effect);
// What links the effect's records once its stages, bindings, params and slots are filled.
struct CODE_EFFECT_LAYOUT {
    uint32_t techniqueHash, passHash;
    EFFECT_PARAM* states;  // PRIM_RENDER_STATES bindings
    EFFECT_PARAM* params;
    uint32_t paramCount;
    TEXTURE_SLOT* slots;
    uint32_t slotCount;
    uint32_t enableOffset, instanceOffset, dynamicOffset, dynamicEnd, dataSize;
};
void CodeEffect_Link(EFFECT* effect, TECHNIQUE* technique, PASS* pass, SHADER_STAGE* stages,
                     const CODE_EFFECT_LAYOUT* layout);
