// Device commands and their player. Every device call the recording thread makes during a frame
// becomes a command in a command list, played later on the GPU thread through the state cache:
// nine state groups with a cached value, a valid bit and a dirty bit per entry.
//
// Command: a header word (bits 0-6 kind, bit 7 indirect, byte 1 reserved, bits 16-31 payload
// length in bytes) and the payload, each command aligned to 4 bytes.
#pragma once

#include <cstdint>

struct HostGfxDevice;
struct HostGfxSurface;
struct HostGfxRect;
struct DEVICE_OBJECT_SLOT;

enum : int32_t {
  CMD_END = 0,
  CMD_NOP = 1,
  CMD_STOP = 2,
  CMD_STATE_BLOCK_UNCACHED = 3,
  CMD_CALL = 4,
  CMD_JUMP = 5,
  CMD_END_OF_LIST = 6,
  CMD_NOP2 = 7,
  CMD_STATE_BLOCK = 8,
  CMD_EVICT_MANAGED = 9,
  CMD_SET_CURSOR_PROPERTIES = 10,
  CMD_RESET = 11,
  CMD_STRETCH_RECT = 12,
  CMD_SET_RENDER_TARGET = 13,
  CMD_SET_DEPTH_STENCIL = 14,
  CMD_CLEAR = 15,
  CMD_SET_TRANSFORM = 16,
  CMD_SET_VIEWPORT = 17,
  CMD_SET_RENDER_STATE = 18,
  CMD_SET_TEXTURE = 19,
  CMD_SET_SAMPLER_STATE = 20,
  CMD_SET_TEXTURE_PALETTE = 21,
  CMD_DRAW_PRIMITIVE = 22,
  CMD_DRAW_INDEXED_PRIMITIVE = 23,
  CMD_DRAW_PRIMITIVE_UP = 24,
  CMD_DRAW_INDEXED_PRIMITIVE_UP = 25,
  CMD_SET_VERTEX_DECLARATION = 26,
  CMD_SET_VERTEX_SHADER = 27,
  CMD_SET_VERTEX_CONSTANT_F = 28,
  CMD_SET_VERTEX_CONSTANT_I = 29,
  CMD_SET_VERTEX_CONSTANT_B = 30,
  CMD_SET_STREAM_SOURCE = 31,
  CMD_SET_STREAM_SOURCE_FREQ = 32,
  CMD_SET_INDICES = 33,
  CMD_SET_PIXEL_SHADER = 34,
  CMD_SET_PIXEL_CONSTANT_F = 35,
  CMD_SET_PIXEL_CONSTANT_I = 36,
  CMD_SET_PIXEL_CONSTANT_B = 37,
  CMD_CALLBACK4 = 38,
  CMD_CALLBACK2 = 39,
  CMD_CALLBACK1 = 40,
  CMD_CALLBACK_LOST_DEVICE = 41,  // also run while the device is lost
  CMD_BIND_TARGET = 42,
  CMD_COPY_TARGET = 43,
  CMD_KIND_COUNT = 44,
};

enum : uint32_t {
  CMD_INDIRECT = 0x80,
  CMD_HEADER_BYTES = 4,
  CMD_MAX_PAYLOAD = 0xFFFF,
};

// The system's own names of the kinds ("D3DDEVICE_CLEAR_7", ...); null for a kind outside 0-43.
const char* Cmd_KindName(int32_t kind);
// Payload length of a fixed kind in bytes; -1 for kinds whose payload varies.
int32_t Cmd_FixedPayloadBytes(int32_t kind);
inline uint32_t Cmd_Header(int32_t kind, uint32_t length, bool indirect = false) {
  return (static_cast<uint32_t>(kind) & 0x7F) | (indirect ? uint32_t(CMD_INDIRECT) : 0u) | (length << 16);
}
inline int32_t Cmd_Kind(uint32_t header) {
  // Signed 7-bit: a kind above 63 reads as negative and is refused by the player.
  return static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(header << 1))) >> 1;
}
inline uint32_t Cmd_Length(uint32_t header) { return header >> 16; }

// State-block chunks: bits 0-4 group, bit 5 by pointer, 6-10 short first, 11-15 short count,
// 16-23 first, 24-31 count.
enum : uint32_t { CHUNK_BY_POINTER = 0x20 };
inline uint32_t Chunk_Header(uint32_t group, uint32_t first, uint32_t count, bool byPointer) {
  return (group & 0x1F) | (byPointer ? uint32_t(CHUNK_BY_POINTER) : 0u) | ((first & 0xFF) << 16) | ((count & 0xFF) << 24);
}

// Engine render states 0-102 map to the device's render states in ascending order.
enum : uint32_t {
  RS_COUNT = 103,
  RS_ZENABLE = 0,
  RS_ZWRITEENABLE = 3,
  RS_COLORWRITEENABLE = 65,
  RS_SRGBWRITEENABLE = 89,
};
uint32_t RenderState_ToDevice(uint32_t engineState);  // 0 for a number outside 0-102
int32_t RenderState_FromDevice(uint32_t deviceState); // -1 when not a state
const uint32_t* RenderState_Defaults();               // 103 values

// State groups.
enum : int32_t {
  STATE_PIXEL_FLOAT = 0,
  STATE_PIXEL_INT = 1,
  STATE_PIXEL_BOOL = 2,
  STATE_PIXEL_SAMPLERS = 3,
  STATE_VERTEX_FLOAT = 4,
  STATE_VERTEX_INT = 5,
  STATE_VERTEX_BOOL = 6,
  STATE_VERTEX_SAMPLERS = 7,
  STATE_RENDER = 8,
  STATE_GROUP_COUNT = 9,
};
enum : uint32_t { SAMPLER_ITEM_WORDS = 15 };

// A state handler sends count entries from first and returns the address after the values.
typedef const void* (*STATE_HANDLER)(uint32_t first, const void* values, uint32_t count);

struct STATE_CACHE_GROUP {
  uint32_t entries;
  uint32_t itemBytes;  // 0: the group has no items
  uint32_t* valid;
  uint32_t* dirty;
  uint8_t* values;
  STATE_HANDLER cached;
  STATE_HANDLER uncached;
};

// A matrix-block descriptor (the skinning palette): flags (bits 18-31 matrix count, 5-7 rows,
// 2-4 columns, bit 0 row by row, bit 1 packed, 0x100 per-bone upload), the value for register
// 18, the stride in bytes and the data.
struct MATRIX_FORMAT {
  uint32_t flags;
  float registerValue;
  uint32_t stride;
  const float* data;
};
static_assert(sizeof(MATRIX_FORMAT) == 16);

struct STATE_CACHE {
  int32_t getCount;
  int32_t acquireCount;
  STATE_CACHE_GROUP groups[STATE_GROUP_COUNT];
  uint32_t pixelValid[8], pixelDirty[8];
  float pixel[256][4];
  uint32_t vertexValid[8], vertexDirty[8];
  float vertex[256][4];
  uint32_t renderValid[4], renderDirty[4];
  uint32_t render[RS_COUNT];
  // Skinning.
  const MATRIX_FORMAT* format;
  const uint16_t* remap;
  const float* skinData;
  uint32_t skinLength;
  uint32_t skinStride;
  uint32_t registerBase;
  uint32_t paletteSize;
  uint32_t registersPerBone;
  int16_t slotBone[256];
};

STATE_CACHE* StateCache_Get();
void StateCache_Acquire();
void StateCache_Release();
void StateCache_Reset();  // forget every cached value

const void* StateCache_SetRenderStates(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetRenderStatesUncached(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetVertexConstants(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetVertexConstantsUncached(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetPixelConstants(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetPixelConstantsUncached(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetSamplers(uint32_t first, const void* values, uint32_t count);
const void* StateCache_SetVertexSamplers(uint32_t first, const void* values, uint32_t count);

// Run descriptor {16-bit first, 16-bit count, values address}, the argument of the run callbacks.
struct STATE_RUN {
  uint16_t first;
  uint16_t count;
  const void* values;
};
static_assert(sizeof(STATE_RUN) == 8);
void StateCache_RunRenderStates(uint32_t run);
void StateCache_RunRenderStatesUncached(uint32_t run);
void StateCache_RunVertexConstants(uint32_t run);
void StateCache_RunVertexConstantsUncached(uint32_t run);
void StateCache_RunPixelConstants(uint32_t run);
void StateCache_RunPixelConstantsUncached(uint32_t run);

void StateCache_MarkDirty(uint32_t triple);  // {group, first, count} words
void StateCache_InvalidateAll(uint32_t unused);
void StateCache_FlushRange(int32_t group, uint32_t first, uint32_t count);
void StateCache_FlushGroup(int32_t group);
// Chunk descriptors: {group, first word, word count, 0} bytes then the mask words; 0 ends them.
uint32_t StateCache_BuildChunks(uint32_t* out, int32_t group, const uint32_t* masks, uint32_t wordCount);
uint32_t StateCache_BuildChunksFromIndices(uint32_t* out, int32_t group, const uint32_t* indices, uint32_t count,
                                           uint32_t offset);
void StateCache_ApplyBlock(const uint32_t* chunks);

// Skinning state (callbacks played from lists, or called directly by immediate lists).
void StateCache_SetSkinning(uint32_t format, uint32_t registerBase, uint32_t paletteSize, uint32_t registersPerBone);
void StateCache_ApplyBoneRemap(uint32_t remap);

// ---------------------------------------------------------------------------------------------
// What commands need of the graphics device and of texture records. The device module fills the
// link when it starts; the texture module fills the texture operations.

struct CMDLIST_TEXTURE_OPS {
  DEVICE_OBJECT_SLOT* (*slot)(void* record);
  uint32_t (*kind)(const void* record);   // low 4 bits of the kind word
  uint32_t (*flags)(const void* record);  // 0x4000 render target, 0x40000000 busy
  void (*size)(const void* record, uint32_t* width, uint32_t* height);
  uint32_t (*levelCount)(const void* record);
  int32_t (*gammaCorrected)(const void* record);
  void (*stamp)(void* record, int32_t frame);  // the record's last-use frame
  // A surface reference of a face and level of the record's device object.
  HostGfxSurface* (*levelSurface)(void* record, void* object, uint32_t face, uint32_t level);
  // The copy through memory of a render target (a face and level of the source) into a texture
  // level: read backs, blit with conversion, upload. Non-zero when it copied.
  int32_t (*copyThroughMemory)(void* source, uint32_t sourceFace, uint32_t sourceLevel, const HostGfxRect* sourceRect,
                               void* dest, uint32_t face, uint32_t level, const HostGfxRect* destRect);
};

// The device's own targets are named by two opaque records of its own (never handed to the
// texture operations): their surfaces come from the hooks, their size from the link.
struct CMDLIST_DEVICE_LINK {
  void* user;
  HostGfxDevice* (*deviceForThread)(void* user);
  // The back-buffer surface of the frame being played, and the depth-stencil surface.
  HostGfxSurface* (*playedBackBuffer)(void* user);
  HostGfxSurface* (*depthSurface)(void* user);
  void* backBuffer;   // the record that stands for the back buffer
  void* depthBuffer;  // the record that stands for the depth buffer
  uint32_t targetWidth, targetHeight;  // of both
  const int32_t* frameDefault;  // three words
  int32_t gamma;      // 1 when the back buffer holds gamma-corrected colours
  int32_t stencilBits;
  uint32_t maxPrimitiveCount;
  uint32_t vertexSamplerCount;
  void** cachedVertexShader;  // set to "unknown" (all bits set) when vertex constants change
  const uint32_t* quadIndices;  // 32-bit quad indices in memory
  uint32_t quadCount;
  void* quadIndexBuffer;        // HostGfxIndexBuffer
  // When set, these give quad indices and buffers for at least `quads` quads instead.
  const uint32_t* (*quadIndicesFor)(void* user, uint32_t quads);
  void* (*quadIndexBufferFor)(void* user, uint32_t quads);
  void* (*indexStream)(void* user, uint32_t vertexCount);  // HostGfxVertexBuffer
  void* indexStreamDeclaration;
  void** cachedDeclaration;  // the vertex declaration last set on the device
};

void CmdList_SetDeviceLink(const CMDLIST_DEVICE_LINK* link);
const CMDLIST_DEVICE_LINK* CmdList_GetDeviceLink();
// For the recording thread's fields (sizes, limits, shared draw buffers) between frames.
CMDLIST_DEVICE_LINK* CmdList_GetDeviceLinkForUpdate();
void CmdList_SetTextureOps(const CMDLIST_TEXTURE_OPS* ops);
const CMDLIST_TEXTURE_OPS* CmdList_GetTextureOps();
HostGfxDevice* CmdList_DeviceForThread();

// The storage class of a record (the device's rule over its kind and flags; the device's own
// targets are surfaces): 3 no texture, 2 render-target texture, 1 surface, 0 any other.
int32_t Texture_GetStorageClass(const void* record);

// ---------------------------------------------------------------------------------------------
// Player.

struct COMMAND_LIST;
struct CMDLIST_PLAY_CONTEXT {
  HostGfxDevice* device;
  uint32_t played;  // commands played, for tests and the profiler
};

void CmdList_Play(COMMAND_LIST* list);
void CmdList_PlayLostDeviceInvariant(COMMAND_LIST* list);
void CmdList_PlayStream(CMDLIST_PLAY_CONTEXT* context, const void* start);
void CmdList_WalkLostDevice(const void* start);
// Plays one command at once (immediate lists).
void CmdList_PlayOne(const void* command);

void CmdList_BindTargetNow(uint32_t slot, void* record, uint32_t face, uint32_t level, uint32_t flags);
// source slot entry: its face, spare and level bytes at offsets 1, 2 and 3.
void CmdList_CopyTargetNow(void* source, const uint8_t* sourceEntry, const HostGfxRect* sourceRect, void* dest,
                           uint32_t face, uint32_t spare, uint32_t level, const HostGfxRect* destRect,
                           uint32_t filter);
