// Command lists: one render layer of a frame. The recording thread writes device commands
// upward from the start of the list's memory and copies of caller data downward from its end;
// caches drop changes the device already has. The lists of a frame slot are stitched into one
// stream in play order at the end of the frame. A list of size 0 is immediate: every operation
// makes its device calls at once on the calling thread, which must hold the device.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "host/gfx/gfx.h"

struct COMMAND_LIST;
struct STREAM_SET;
struct INDEX_RECORD;
struct FRAME_SLOT;

enum : uint32_t {
  CMDLIST_ID_MAIN = 0xF873B100u,
  CMDLIST_ID_OVERLAY = 0x8CA7B8BCu,
  CMDLIST_MAX_PENDING = 16,
  CMDLIST_TARGET_SLOTS = 5,  // colour targets 0 to 3, depth 4
};

struct RENDER_TARGET_ENTRY {
  uint8_t dirty;
  uint8_t face;
  uint8_t spare;
  uint8_t level;
  void* record;  // TEXTURE_RECORD
};
static_assert(sizeof(RENDER_TARGET_ENTRY) == 8);

struct RENDER_TARGET_BLOCK {
  uint8_t flushPending;
  uint8_t viewportSet;
  uint16_t width;
  uint16_t height;
  uint16_t pad;
  HostGfxViewport viewport;
  RENDER_TARGET_ENTRY slot[CMDLIST_TARGET_SLOTS];
  uint32_t spare;
};
static_assert(sizeof(RENDER_TARGET_BLOCK) == 76, "the render-target block is nineteen words");

typedef void (*CMDLIST_PENDING_FN)(COMMAND_LIST* list, uint32_t argument);
struct CMDLIST_PENDING {
  CMDLIST_PENDING_FN function;
  uint32_t argument;
};

// Clears and copies. A clear description: word 0 (bits 4-8 colour targets, 9 depth, 10 stencil,
// 11-18 stencil value), word 1 depth, words 4-7 red, green, blue, alpha.
struct CLEAR_DESC {
  uint32_t flags;
  float depth;
  uint32_t spare[2];
  float red, green, blue, alpha;
};
static_assert(sizeof(CLEAR_DESC) == 32);

struct COMMAND_LIST {
  FRAME_SLOT* slot;
  COMMAND_LIST* next;
  uint32_t id;
  int32_t position;
  uint8_t* write;
  uint8_t* data;
  uint8_t* start;
  uint8_t* end;
  int32_t highWater;
  void* program;
  STREAM_SET* streams;
  INDEX_RECORD* indices;
  const MATRIX_FORMAT* format;
  const float* firstMatrix;
  float firstMatrixCopy[12];
  const uint16_t* boneRemap;
  uint32_t skinRegisterBase;
  uint32_t skinRegistersPerBone;
  uint32_t skinPaletteSize;
  RENDER_TARGET_BLOCK* targets;
  RENDER_TARGET_BLOCK ownTargets;
  uint8_t needsSync;
  uint8_t hasDraws;
  uint8_t full;      // recording stopped: the frame's commands no longer fit
  uint8_t spare;
  int32_t pendingCount;
  CMDLIST_PENDING pending[CMDLIST_MAX_PENDING];
  uint8_t* linkMark;
  uint8_t* reserveEnd;
  uint32_t batchData, batchType, batchStride, batchSpare;
  uint32_t lastData, lastBytes, lastCount;
  uint32_t constant31Set;
  float constant31[4];
  uint32_t pixelConstValid[8];
  float pixelConst[256][4];
  uint32_t vertexConstValid[8];
  float vertexConst[256][4];
  uint32_t renderStateValid[4];
  uint32_t renderState[RS_COUNT];
  uint32_t droppedCommands;  // commands refused since the last restart
  uint32_t stageSignature;   // masked flags of the last material vertex stage
  uint8_t drawnByMaterial;
  uint8_t stagePad[3];
  uint32_t immediate[16];    // an immediate list's command, built and played at once
  CLEAR_DESC clear;          // the clear the list makes before its next draw, while clearPending
  uint8_t clearPending;
  uint8_t clearPad[3];
};

// Bytes a recording list keeps free for its end marker and the links of a frame's lists.
enum : uint32_t { CMDLIST_TAIL_BYTES = 128 };

// Lists and slots.
void CmdList_Init(COMMAND_LIST* list, void* memory, uint32_t id, uint32_t size);
void CmdList_Reset(COMMAND_LIST* list);
void CmdList_Restart(COMMAND_LIST* list);
void CmdList_ClearBindings(COMMAND_LIST* list);
void CmdList_ReemitState(COMMAND_LIST* list);
int32_t CmdList_Link(COMMAND_LIST* list, COMMAND_LIST* other);
COMMAND_LIST* CmdList_FindById(FRAME_SLOT* slot, uint32_t id);
bool CmdList_IsImmediate(const COMMAND_LIST* list);
void CmdList_UpdateHighWater(COMMAND_LIST* list);
void CmdList_Rewind(COMMAND_LIST* list);  // write to start, data to end, link mark to start
int32_t CmdList_RegisterPending(COMMAND_LIST* list, CMDLIST_PENDING_FN function, uint32_t argument);
// A one-argument callback the player runs (at once on an immediate list).
void CmdList_RecordCallback(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument);
// A one-argument callback that also runs while the device is lost.
void CmdList_RecordLostDeviceCallback(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument);
// Before a material pass: a new vertex-stage signature whose skinning fields (register base bits
// 14-21, palette size 22-28, registers per bone 29-31) differ replaces the list's and drops the
// format binding, so the next draw binds the format again with them; then marks the list as
// drawn by a material and runs its pending state when it needs a sync.
void CmdList_BeginMaterialPass(COMMAND_LIST* list, uint32_t signature);

void FrameSlot_Init(FRAME_SLOT* slot);
void FrameSlot_Clear(FRAME_SLOT* slot);
// Chains lists into the slot in play order (sorted by order, stable).
void FrameSlot_SetLists(FRAME_SLOT* slot, COMMAND_LIST* const* lists, const int32_t* order, int32_t count);
void FrameSlot_Begin(FRAME_SLOT* slot, int32_t frame);
void FrameSlot_FinishLists(FRAME_SLOT* slot);
void FrameSlot_LinkLists(FRAME_SLOT* slot);
// Stores the slot's geometry bindings; every list of the slot syncs before its next draw when
// any of them changed.
void DrawContext_SetVertexSource(FRAME_SLOT* slot, void* program, STREAM_SET* streams, INDEX_RECORD* indices,
                                 const MATRIX_FORMAT* format);
void FrameSlot_SetMatrixPalette(FRAME_SLOT* slot, const float* matrices, uint32_t count);
// Plays the stitched frame: the first list, which jumps through the others.
void FrameSlot_Play(FRAME_SLOT* slot);
// The same for a frame that cannot be drawn: only the callbacks that must run every frame.
void FrameSlot_PlayLostDevice(FRAME_SLOT* slot);

// State recording; use cache 1: nothing happens when the cached value is the same.
void CmdList_SetRenderState(COMMAND_LIST* list, uint32_t state, uint32_t value, int32_t useCache);
void CmdList_SetRenderStates(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                             int32_t byPointer);
// Records a run of render states through the cache's run handler, leaving the list's cache as
// it is; by pointer 0 copies the values into the list, else they must live until played.
void CmdList_RecordRenderStates(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                                int32_t byPointer);
void CmdList_SetRenderStatesUncached(COMMAND_LIST* list, uint32_t first, const uint32_t* values, uint32_t count,
                                     int32_t byPointer);
void CmdList_SetRenderStateUncached(COMMAND_LIST* list, uint32_t state, uint32_t value);
void CmdList_SetDefaultRenderStates(COMMAND_LIST* list);
void CmdList_ApplyDefaultRenderStates(COMMAND_LIST* list, uint32_t unused);
void CmdList_SetShaderConstant(COMMAND_LIST* list, uint32_t reg, const float* four, int32_t useCache);
void CmdList_SetVertexConstants(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                int32_t byPointer);
void CmdList_SetPixelConstant(COMMAND_LIST* list, uint32_t reg, const float* four, int32_t useCache);
void CmdList_SetPixelConstants(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                               int32_t byPointer);
void CmdList_SetVertexConstantsUncached(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                        int32_t byPointer);
void CmdList_SetPixelConstantsUncached(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count,
                                       int32_t byPointer);
int32_t CmdList_GetRenderStates(const COMMAND_LIST* list, uint32_t first, uint32_t* out, uint32_t count);
uint32_t CmdList_GetRenderState(const COMMAND_LIST* list, uint32_t state);
int32_t CmdList_GetVertexConstants(const COMMAND_LIST* list, uint32_t first, float* out, uint32_t count);
int32_t CmdList_GetPixelConstants(const COMMAND_LIST* list, uint32_t first, float* out, uint32_t count);
void CmdList_MarkStateDirty(COMMAND_LIST* list, uint32_t group, uint32_t first, uint32_t count);
void CmdList_InvalidateStateCache(COMMAND_LIST* list);
void CmdList_SetStateBlock(COMMAND_LIST* list, uint32_t group, uint32_t first, const void* values, uint32_t count,
                           int32_t byPointer);
void CmdList_SetStateBlockUncached(COMMAND_LIST* list, uint32_t group, uint32_t first, const void* values,
                                   uint32_t count, int32_t byPointer);
// A 15-word sampler item (mip-level count, sampler states 1-13, texture record); word 14's
// record is stamped with the list's frame.
void CmdList_SetPixelSampler(COMMAND_LIST* list, uint32_t sampler, uint32_t* binding);
void CmdList_SetVertexSampler(COMMAND_LIST* list, uint32_t sampler, uint32_t* binding);
// One sampler state and one stage's texture, for callers that bind a texture without a material
// sampler item (those states stay as the device has them). The texture is the object of a
// device-object slot, filled in by the GPU thread before the frame plays; a null slot unbinds.
void CmdList_SetSamplerState(COMMAND_LIST* list, uint32_t sampler, uint32_t state, uint32_t value);
void CmdList_SetTexture(COMMAND_LIST* list, uint32_t stage, DEVICE_OBJECT_SLOT* slot);

// Render targets and viewport.
void CmdList_SetRenderSurface(COMMAND_LIST* list, uint32_t slot, void* record, uint32_t face, uint32_t spare,
                              uint32_t level);
void CmdList_SetRenderTarget(COMMAND_LIST* list, void* record, uint32_t slot, uint32_t face, uint32_t level);
void CmdList_SetDepthTarget(COMMAND_LIST* list, void* record, uint32_t level);
void CmdList_SetDefaultTargets(COMMAND_LIST* list);
void CmdList_SetBackBufferTarget(COMMAND_LIST* list);
void CmdList_SetDepthBufferTarget(COMMAND_LIST* list);
void CmdList_SetViewport(COMMAND_LIST* list, const HostGfxViewport* viewport);
void CmdList_UseTargetBlock(COMMAND_LIST* list, RENDER_TARGET_BLOCK* block, int32_t keep);
void CmdList_FlushTargets(COMMAND_LIST* list, uint32_t unused);

// Geometry and draws.
struct DRAW_RECORD {
  uint32_t type;
  uint32_t startIndex;
  uint32_t unused;
  uint32_t primitiveCount;
  int32_t baseVertexIndex;
  uint32_t minIndex;
  uint32_t vertexCount;
  const uint16_t* boneRemap;
};
static_assert(sizeof(DRAW_RECORD) == 32, "a draw record is eight words");

enum : uint32_t { PRIM_QUADLIST = 7 };
uint32_t Prim_VertexCount(uint32_t type, uint32_t primitives);
uint32_t Prim_PrimitiveCount(uint32_t type, uint32_t vertices);

// A program's own binding step (vertex layout and its special registers), set by the module
// that owns programs; without one a program binding only resets the streams and indices.
void CmdList_SetProgramHook(void (*apply)(COMMAND_LIST* list, void* program));
void CmdList_Sync(COMMAND_LIST* list, int32_t geometry);
void CmdList_SetProgram(COMMAND_LIST* list, void* program);
void CmdList_SetStreams(COMMAND_LIST* list, STREAM_SET* streams);
void CmdList_SetIndices(COMMAND_LIST* list, INDEX_RECORD* indices);
void CmdList_SetVertexFormat(COMMAND_LIST* list, const MATRIX_FORMAT* format);
void CmdList_SetFirstMatrix(COMMAND_LIST* list, const float* matrix, int32_t byPointer);
const MATRIX_FORMAT* CmdList_PackMatrices(COMMAND_LIST* list, const MATRIX_FORMAT* format);
void CmdList_Draw(COMMAND_LIST* list, const DRAW_RECORD* draw);
void CmdList_DrawPrimitives(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* data,
                            uint32_t stride, int32_t keepData);
void CmdList_DrawIndexedUser16(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* vertices,
                               uint32_t stride, int32_t keepVertices, const uint16_t* indices, uint32_t indexCount,
                               int32_t keepIndices);
void CmdList_DrawIndexedUser32(COMMAND_LIST* list, uint32_t type, uint32_t vertexCount, const void* vertices,
                               uint32_t stride, int32_t keepVertices, const uint32_t* indices, uint32_t indexCount,
                               int32_t keepIndices);
// The vertices of a batch go straight into the command stream at the address returned (null
// when the list cannot take one); no more than CmdList_BatchRoom bytes may be written there.
void* CmdList_BeginBatch(COMMAND_LIST* list, uint32_t type, uint32_t stride, uint32_t spare);
uint32_t CmdList_BatchRoom(const COMMAND_LIST* list);
void CmdList_EndBatch(COMMAND_LIST* list, int32_t vertexCount);
void CmdList_RedrawBatch(COMMAND_LIST* list);
// Moves the write position to the aligned address (past vertices written there) with a jump,
// unless the reserved region already covers it; AlignReserve reserves up to the write position
// plus the alignment.
void CmdList_Reserve(COMMAND_LIST* list, void* address);
void CmdList_AlignReserve(COMMAND_LIST* list, uint32_t alignment);

void CmdList_ClearTargets(COMMAND_LIST* list, const CLEAR_DESC* desc);
// The list's clear settings: it clears with them once, after the state pending now (a target
// bound just before, first) and before its next draw; null is the default clear (colour target
// 0, depth and stencil). A second call before that draw replaces the first; a restart drops it.
void CmdList_SetClear(COMMAND_LIST* list, const CLEAR_DESC* clear);
void CmdList_Clear(COMMAND_LIST* list, uint32_t colourTargets, float depth, int32_t depthFlag, int32_t stencilFlag,
                   uint32_t stencil, const float* colours, uint32_t colourCount);
void CmdList_ClearColour(COMMAND_LIST* list, int32_t depthFlag, float depth, uint32_t stencil, int32_t stencilFlag,
                         uint32_t argb, int32_t colourFlag);
// What frames and mip generation need of the view and primitive modules; a null entry does nothing.
struct CMDLIST_VIEW_HOOKS {
  void (*frameBegin)(FRAME_SLOT* slot);  // makes the screen view current
  void* (*saveView)(COMMAND_LIST* list);
  void (*restoreView)(COMMAND_LIST* list, void* saved);
  void (*applyScreenView)(COMMAND_LIST* list);
  // Draws the screen quad that renders `level` of a face from the level above it with the
  // material (its parameters 9 and 0 set to level - 1); texel offsets -1/width and 1/height.
  void (*drawMipLevel)(COMMAND_LIST* list, void* material, void* record, uint32_t face, uint32_t level,
                       float texelX, float texelY);
  // The flags word of a texture's element format: its bit 3 is cleared while mips are rendered.
  uint32_t* (*elementFlags)(void* record);
};
void CmdList_SetViewHooks(const CMDLIST_VIEW_HOOKS* hooks);
void CmdList_GenerateMipLevels(COMMAND_LIST* list, void* record, void* material, uint32_t firstFace,
                               uint32_t lastFace, uint32_t firstLevel, uint32_t lastLevel, int32_t keepView,
                               int32_t keepTargets);

void CmdList_Resolve(COMMAND_LIST* list, uint32_t slot, void* record, uint32_t face, uint32_t spare, uint32_t level,
                     const HostGfxRect* sourceRect, const HostGfxRect* destRect, const CLEAR_DESC* options);
// Copies the target bound at `slot` into a level of `dest` (kind 43), the rectangles copied into
// the frame's default list; nothing when `dest` is the bound target itself. Filtered when the
// rectangles differ in size. Then clears with `options` when given.
void CmdList_RecordCopy(COMMAND_LIST* list, uint32_t slot, void* dest, uint32_t face, uint32_t spare, uint32_t level,
                        const HostGfxRect* sourceRect, const HostGfxRect* destRect, const CLEAR_DESC* options);

// ---------------------------------------------------------------------------------------------
// Vertex layouts: a layout's 64-byte element records (usage hash in word 1; in the flags word the
// offset in bits 7-15, the stream in bits 16-23 and the usage index in bits 24-31; vertex
// elements carry their declaration type as their code) become a device declaration. Identical
// element arrays share one record, found by their CRC-32 in a registry guarded by its own lock.

struct ELEMENT_FORMAT;
struct VERTEX_DECL_RECORD {
  HostGfxVertexDeclaration* declaration;  // made on first use, on a thread that holds the device
  uint32_t spare;
  VERTEX_DECL_RECORD* chain;  // records whose arrays share the hash
  uint32_t hash;
  HostGfxVertexElement* elements;  // ended by the end element
  uint32_t elementCount;           // with the end element
};
static_assert(sizeof(VERTEX_DECL_RECORD) == 24);

// The 20-byte declaration record that meshes, effects and overlays store (word 0 is 0 in the
// stored form, the count at +12 and the elements at +16), so any of them is a program.
struct VERTEX_LAYOUT {
  VERTEX_DECL_RECORD* shared;
  uint32_t streamCount;  // highest stream number + 1
  uint32_t maxSize;      // largest stream stride
  uint32_t count;
  ELEMENT_FORMAT* elements;
};
static_assert(sizeof(VERTEX_LAYOUT) == 20);
static_assert(offsetof(VERTEX_LAYOUT, count) == 12);
static_assert(offsetof(VERTEX_LAYOUT, elements) == 16);

// The device usage of a usage-name hash; -1 when the hash names none.
int32_t VertexLayout_UsageOf(uint32_t usageHash);
uint32_t VertexLayout_TypeSize(uint32_t declarationType);  // bytes; 0 for an unknown type
void VertexLayout_Init(VERTEX_LAYOUT* layout, ELEMENT_FORMAT* elements, uint32_t count, int32_t computeOffsets);
VERTEX_DECL_RECORD* VertexLayout_Build(VERTEX_LAYOUT* layout);
// On the GPU thread (a kind-40 callback with the layout) or directly for an immediate list.
void VertexLayout_Apply(uint32_t layout);
void CmdList_ApplyVertexLayout(COMMAND_LIST* list, VERTEX_LAYOUT* layout);
// A program's binding step over its layout: applies the layout, then sets vertex register 30
// from an element named 0x46E6CB71 (its bias x, y, z and scale x when it scales, else 0, 0, 0, 1)
// and register 31 from an element named 0xF51CD0CF (scale x, y and bias x, y, remembered as
// constant31; else 1, 1, 0, 0). Programs call it from their program hook.
enum : uint32_t { LAYOUT_HASH_REGISTER30 = 0x46E6CB71u, LAYOUT_HASH_REGISTER31 = 0xF51CD0CFu };
void CmdList_ApplyProgramLayout(COMMAND_LIST* list, VERTEX_LAYOUT* layout);
// The program hook of the graphics start: a program is a VERTEX_LAYOUT; one not built yet (its
// first word 0, as stored) is built here, then CmdList_ApplyProgramLayout.
void VertexLayout_ApplyProgram(COMMAND_LIST* list, void* program);
// Releases the device declarations of every shared record, which stays (made again on the next
// device's first use); the device teardown calls it while holding the device.
void VertexLayout_ReleaseDeclarations();
// Frees every shared record (releasing the declarations: call it while holding the device).
void VertexLayout_ResetRegistry();
