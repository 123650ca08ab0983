/*
 * Plays recorded command streams on the device and keeps the state cache that playing relies on.
 * CmdList_Play closes a list with an end mark and walks it command by command; each command
 * becomes a device call, a callback, a nested stream or a state block. Blocks are split into
 * chunks, and each chunk goes to its group's handler, which sends the values and, for the cached
 * kind, remembers them. Valid bits say which entries the cache holds, dirty bits which of them the
 * device may no longer have, and a flush sends the entries with both. The device comes from the
 * installed link, and without one the device calls are skipped while cache updates and callbacks
 * still run.
 */
#include "gfx/cmdplay.h"

#include <cstring>

#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/devobj.h"
#include "host/gfx/gfx.h"

namespace {

constexpr uint32_t STATE_CACHE_KEY = 0xDA94A292u;

// Every device render state in ascending order of its number.
constexpr uint32_t kRenderStateMap[RS_COUNT] = {
    7,   8,   9,   14,  15,  16,  19,  20,  22,  23,  24,  25,  26,  27,  28,  29,  34,  35,  36,  37,  38,
    48,  52,  53,  54,  55,  56,  57,  58,  59,  60,  128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 139,
    140, 141, 142, 143, 145, 146, 147, 148, 151, 152, 154, 155, 156, 157, 158, 159, 160, 161, 162, 163, 165,
    166, 167, 168, 170, 171, 172, 173, 174, 175, 176, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188,
    189, 190, 191, 192, 193, 194, 195, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
};
static_assert(kRenderStateMap[RS_COLORWRITEENABLE] == HOSTGFX_RS_COLORWRITEENABLE);
static_assert(kRenderStateMap[RS_SRGBWRITEENABLE] == HOSTGFX_RS_SRGBWRITEENABLE);
static_assert(kRenderStateMap[RS_COUNT - 1] == HOSTGFX_RS_BLENDOPALPHA);

// Defaults for a list's first draw: depth on, solid, Gouraud, depth writes, no alpha test, last
// pixel, one / zero blend, clockwise culling, less-equal, reference 0, always. Every colour target
// keeps all four channels writable: a mask of 0 would leave every draw invisible.
struct RenderStateDefaults {
  uint32_t values[RS_COUNT];
  constexpr RenderStateDefaults() : values() {
    // These fill entries 0 to 11, which the map above ties to device states 7, 8, 9, 14, 15, 16,
    // 19, 20 and 22 to 25. Entries not named in this constructor stay 0.
    const uint32_t first[12] = {1, 3, 2, 1, 0, 1, 2, 1, 1, 4, 0, 8};
    for (uint32_t i = 0; i < 12; ++i) values[i] = first[i];
    values[RS_COLORWRITEENABLE] = 0xF;
    values[RS_SRGBWRITEENABLE - 4] = 0xF;  // COLORWRITEENABLE1
    values[RS_SRGBWRITEENABLE - 3] = 0xF;  // COLORWRITEENABLE2
    values[RS_SRGBWRITEENABLE - 2] = 0xF;  // COLORWRITEENABLE3
  }
};
constexpr RenderStateDefaults kDefaults;
// The defaults reach the extra colour masks by their distance from RS_SRGBWRITEENABLE; these
// checks fail the build if the map's order shifts.
static_assert(kRenderStateMap[RS_SRGBWRITEENABLE - 4] == HOSTGFX_RS_COLORWRITEENABLE1);
static_assert(kRenderStateMap[RS_SRGBWRITEENABLE - 2] == HOSTGFX_RS_COLORWRITEENABLE3);

// Indexed by command kind, like kFixedWords. An entry left out at the end would read as null here
// and as zero words there, so both tables must grow with CMD_KIND_COUNT.
const char* const kKindNames[CMD_KIND_COUNT] = {
    "end", "no-op", "end", "uncached state block", "call", "jump", "end of list", "no-op", "cached state block",
    "D3DDEVICE_EVICTMANAGEDRESOURCES_1", "D3DDEVICE_SETCURSORPROPERTIES_2", "D3DDEVICE_RESET_3",
    "D3DDEVICE_STRETCHRECT_4", "D3DDEVICE_SETRENDERTARGET_5", "D3DDEVICE_SETDEPTHSTENCILSURFACE_6",
    "D3DDEVICE_CLEAR_7", "D3DDEVICE_SETTRANSFORM_8", "D3DDEVICE_SETVIEWPORT_9", "D3DDEVICE_SETRENDERSTATE_10",
    "D3DDEVICE_SETTEXTURE_11", "D3DDEVICE_SETSAMPLERSTATE_12", "D3DDEVICE_SETCURRENTTEXTUREPALETTE_13",
    "D3DDEVICE_DRAWPRIMITIVE_14", "D3DDEVICE_DRAWINDEXEDPRIMITIVE_15", "D3DDEVICE_DRAWPRIMITIVEUP_16",
    "D3DDEVICE_DRAWINDEXEDPRIMITIVEUP_17", "D3DDEVICE_SETVERTEXDECLARATION_18", "D3DDEVICE_SETVERTEXSHADER_19",
    "D3DDEVICE_SETVERTEXSHADERCONSTANTF_20", "D3DDEVICE_SETVERTEXSHADERCONSTANTI_21",
    "D3DDEVICE_SETVERTEXSHADERCONSTANTB_22", "D3DDEVICE_SETSTREAMSOURCE_23", "D3DDEVICE_SETSTREAMSOURCEFREQ_24",
    "D3DDEVICE_SETINDICES_25", "D3DDEVICE_SETPIXELSHADER_26", "D3DDEVICE_SETPIXELSHADERCONSTANTF_27",
    "D3DDEVICE_SETPIXELSHADERCONSTANTI_28", "D3DDEVICE_SETPIXELSHADERCONSTANTB_29", "CALLBACK_ENQUEUECALLBACK_1",
    "CALLBACK_ENQUEUECALLBACK_2", "CALLBACK_ENQUEUECALLBACK_3", "CALLBACK_ENQUEUELOSTDEVICEINVARIANTCALLBACK_4",
    "USER_SETRNDTGTINTCALLB_1", "USER_CPYRNDTGTINTCALLB_1",
};

// Payload words of the fixed kinds (-1: variable).
constexpr int8_t kFixedWords[CMD_KIND_COUNT] = {
    0, 0, 0, -1, 1, 1, 0, 0, -1, 0, 3, 1, 5, 2, 1, 6, 2, -1, 2, 2, 3, 1, 3, 6, 4, 8,
    1, 1, 3, 3, 3, 4, 2, 1, 1, 3, 3, 3, 5, 3, 2, 2, 5, 9,
};

struct CMDLIST_MODULE {
  CMDLIST_DEVICE_LINK link;
  CMDLIST_TEXTURE_OPS textures;
};
// Starts zeroed, so a hook not yet installed is null; the code below tests for that before it
// calls one.
CMDLIST_MODULE g_cmd;

STATE_CACHE g_cacheStorage;
STATE_CACHE* g_cache = nullptr;

template <typename T>
T* Ptr(uint32_t word) {
  return reinterpret_cast<T*>(static_cast<uintptr_t>(word));
}

float Bits_Float(uint32_t word) {
  float f;
  std::memcpy(&f, &word, 4);
  return f;
}

// Entry 37 is bit 5 of word 1.
bool Bit_Get(const uint32_t* mask, uint32_t i) { return (mask[i >> 5] >> (i & 31)) & 1; }
void Bit_Set(uint32_t* mask, uint32_t i) { mask[i >> 5] |= 1u << (i & 31); }
void Bit_Clear(uint32_t* mask, uint32_t i) { mask[i >> 5] &= ~(1u << (i & 31)); }

// Consumes nothing, so the walker takes the word after the chunk header as the next header.
const void* Handler_None(uint32_t, const void* values, uint32_t) { return values; }

// Integer and boolean constant groups keep no cache; their inline values are stepped over (four
// ints a register, one int a boolean) so that the chunk after them is read where it lies.
const void* Handler_SkipInts(uint32_t, const void* values, uint32_t count) {
  return static_cast<const uint8_t*>(values) + count * 16;
}
const void* Handler_SkipBools(uint32_t, const void* values, uint32_t count) {
  return static_cast<const uint8_t*>(values) + count * 4;
}

// Wipes everything, the use counts included, so StateCache_Reset has to save those. The groups
// hold pointers into the cache's own arrays, which is why a cache cannot be copied bytewise to
// another place.
void Cache_Build(STATE_CACHE* cache) {
  std::memset(cache, 0, sizeof(*cache));
  STATE_CACHE_GROUP* g = cache->groups;
  g[STATE_PIXEL_FLOAT] = {256, 16, cache->pixelValid, cache->pixelDirty, reinterpret_cast<uint8_t*>(cache->pixel),
                          StateCache_SetPixelConstants, StateCache_SetPixelConstantsUncached};
  // Groups with no valid array are passed over by flushing, dirty marking and
  // StateCache_ApplyBlock; just their handlers are used.
  g[STATE_PIXEL_INT] = {0, 0, nullptr, nullptr, nullptr, Handler_SkipInts, Handler_SkipInts};
  g[STATE_PIXEL_BOOL] = {0, 0, nullptr, nullptr, nullptr, Handler_SkipBools, Handler_SkipBools};
  g[STATE_PIXEL_SAMPLERS] = {0, SAMPLER_ITEM_WORDS * 4, nullptr, nullptr, nullptr, StateCache_SetSamplers,
                             StateCache_SetSamplers};
  g[STATE_VERTEX_FLOAT] = {256, 16, cache->vertexValid, cache->vertexDirty,
                           reinterpret_cast<uint8_t*>(cache->vertex), StateCache_SetVertexConstants,
                           StateCache_SetVertexConstantsUncached};
  g[STATE_VERTEX_INT] = g[STATE_PIXEL_INT];
  g[STATE_VERTEX_BOOL] = g[STATE_PIXEL_BOOL];
  g[STATE_VERTEX_SAMPLERS] = {0, SAMPLER_ITEM_WORDS * 4, nullptr, nullptr, nullptr, StateCache_SetVertexSamplers,
                              StateCache_SetVertexSamplers};
  g[STATE_RENDER] = {RS_COUNT, 4, cache->renderValid, cache->renderDirty, reinterpret_cast<uint8_t*>(cache->render),
                     StateCache_SetRenderStates, StateCache_SetRenderStatesUncached};
  // Bone 0 is a real bone, so an empty slot needs -1.
  for (int16_t& bone : cache->slotBone) bone = -1;
}

HostGfxDevice* Device() { return CmdList_DeviceForThread(); }

// Clamps a run to the group's entries so that a damaged descriptor cannot write past the cache.
bool Run_Fits(uint32_t first, uint32_t count, uint32_t entries) { return first <= entries && count <= entries - first; }

}  // namespace

const char* Cmd_KindName(int32_t kind) { return kind >= 0 && kind < CMD_KIND_COUNT ? kKindNames[kind] : nullptr; }

// A clear has six payload words and gives 24. The result is -1 both for kinds of variable length
// and for numbers outside the table.
int32_t Cmd_FixedPayloadBytes(int32_t kind) {
  if (kind < 0 || kind >= CMD_KIND_COUNT || kFixedWords[kind] < 0) return -1;
  return kFixedWords[kind] * 4;
}

uint32_t RenderState_ToDevice(uint32_t engineState) {
  return engineState < RS_COUNT ? kRenderStateMap[engineState] : 0;
}

// Linear search, the reverse of RenderState_ToDevice. Here an unknown state gives -1, while the
// other direction gives 0.
int32_t RenderState_FromDevice(uint32_t deviceState) {
  for (uint32_t i = 0; i < RS_COUNT; ++i) {
    if (kRenderStateMap[i] == deviceState) return static_cast<int32_t>(i);
  }
  return -1;
}

const uint32_t* RenderState_Defaults() { return kDefaults.values; }

// Copies the struct, so the caller's may be a local. Null clears the link and with it the hooks.
void CmdList_SetDeviceLink(const CMDLIST_DEVICE_LINK* link) {
  if (link) {
    g_cmd.link = *link;
  } else {
    std::memset(&g_cmd.link, 0, sizeof(g_cmd.link));
  }
}
const CMDLIST_DEVICE_LINK* CmdList_GetDeviceLink() { return &g_cmd.link; }
CMDLIST_DEVICE_LINK* CmdList_GetDeviceLinkForUpdate() { return &g_cmd.link; }

void CmdList_SetTextureOps(const CMDLIST_TEXTURE_OPS* ops) {
  if (ops) {
    g_cmd.textures = *ops;
  } else {
    std::memset(&g_cmd.textures, 0, sizeof(g_cmd.textures));
  }
}
const CMDLIST_TEXTURE_OPS* CmdList_GetTextureOps() { return &g_cmd.textures; }

HostGfxDevice* CmdList_DeviceForThread() {
  return g_cmd.link.deviceForThread ? g_cmd.link.deviceForThread(g_cmd.link.user) : nullptr;
}

// The link's back and depth buffers are matched by address before the texture hooks are asked. For
// other records the low four flag bits are replaced by the kind: flags 0x125 with kind 2 are
// classified as 0x122.
int32_t Texture_GetStorageClass(const void* record) {
  if (record && (record == g_cmd.link.backBuffer || record == g_cmd.link.depthBuffer)) return 1;
  if (!record || !g_cmd.textures.kind) return 3;
  uint32_t flags = g_cmd.textures.flags ? g_cmd.textures.flags(record) : 0;
  return Texture_GetStorageClass((flags & ~0xFu) | (g_cmd.textures.kind(record) & 0xFu));
}

// ---------------------------------------------------------------------------------------------
// State cache

STATE_CACHE* StateCache_Get() {
  // Looks for a cache registered under the key before using the local storage, so code that shares
  // the registry works on one cache. Every call raises getCount.
  if (!g_cache) {
    STATE_CACHE* found = static_cast<STATE_CACHE*>(Lib_FindNamedObject(STATE_CACHE_KEY));
    if (!found) {
      found = &g_cacheStorage;
      Cache_Build(found);
      Lib_SetNamedObject(found, STATE_CACHE_KEY);
    }
    g_cache = found;
  }
  ++g_cache->getCount;
  return g_cache;
}

void StateCache_Acquire() {
  STATE_CACHE* cache = g_cache ? g_cache : StateCache_Get();
  // Only the step from 0 to 1 takes the extra get, which the last StateCache_Release gives back.
  if (cache->acquireCount++ == 0) StateCache_Get();
}

void StateCache_Release() {
  STATE_CACHE* cache = StateCache_Get();
  // Takes back the get that the line above has just added in order to find the cache.
  --cache->getCount;
  if (cache->acquireCount > 0 && --cache->acquireCount == 0) --cache->getCount;
}

void StateCache_Reset() {
  STATE_CACHE* cache = StateCache_Get();
  int32_t gets = cache->getCount, acquires = cache->acquireCount;
  Cache_Build(cache);
  cache->getCount = gets;
  cache->acquireCount = acquires;
}

namespace {

// Reaches the cache without raising getCount once the pointer is known.
STATE_CACHE* Cache() { return g_cache ? g_cache : StateCache_Get(); }

// Stores the values and sends them to the device in one call. The entries become valid and not
// dirty, even when no device is there to receive them. The returned end lets Block_Walk go on to
// the next chunk, so it must be right for a refused run too.
const void* Constants_Cached(uint32_t first, const void* values, uint32_t count, uint32_t* valid, uint32_t* dirty,
                             float (*store)[4], bool vertex) {
  const uint8_t* end = static_cast<const uint8_t*>(values) + count * 16;
  if (!Run_Fits(first, count, 256)) return end;
  for (uint32_t i = 0; i < count; ++i) {
    Bit_Set(valid, first + i);
    Bit_Clear(dirty, first + i);
    std::memcpy(store[first + i], static_cast<const uint8_t*>(values) + i * 16, 16);
  }
  HostGfxDevice* device = Device();
  if (vertex) {
    // All ones matches no real shader object, so a comparison with the remembered vertex shader
    // fails after constants have been written here.
    if (g_cmd.link.cachedVertexShader) *g_cmd.link.cachedVertexShader = reinterpret_cast<void*>(~uintptr_t(0));
    if (device && count) HostGfx_SetVertexShaderConstantF(device, first, static_cast<const float*>(values), count);
  } else if (device && count) {
    HostGfx_SetPixelShaderConstantF(device, first, static_cast<const float*>(values), count);
  }
  return end;
}

}  // namespace

// Entries are engine indices: entry 3 is sent as device state 14. The cache is updated even
// without a device.
const void* StateCache_SetRenderStates(uint32_t first, const void* values, uint32_t count) {
  STATE_CACHE* cache = Cache();
  const uint32_t* v = static_cast<const uint32_t*>(values);
  if (!Run_Fits(first, count, RS_COUNT)) return v + count;
  HostGfxDevice* device = Device();
  for (uint32_t i = 0; i < count; ++i) {
    Bit_Set(cache->renderValid, first + i);
    Bit_Clear(cache->renderDirty, first + i);
    cache->render[first + i] = v[i];
    if (device) HostGfx_SetRenderState(device, kRenderStateMap[first + i], v[i]);
  }
  return v + count;
}

// Leaves value, valid and dirty bits alone. If the entry is valid and dirty, the next flush puts
// the cached value back over this one.
const void* StateCache_SetRenderStatesUncached(uint32_t first, const void* values, uint32_t count) {
  const uint32_t* v = static_cast<const uint32_t*>(values);
  if (!Run_Fits(first, count, RS_COUNT)) return v + count;
  HostGfxDevice* device = Device();
  for (uint32_t i = 0; device && i < count; ++i) HostGfx_SetRenderState(device, kRenderStateMap[first + i], v[i]);
  return v + count;
}

const void* StateCache_SetVertexConstants(uint32_t first, const void* values, uint32_t count) {
  STATE_CACHE* cache = Cache();
  return Constants_Cached(first, values, count, cache->vertexValid, cache->vertexDirty, cache->vertex, true);
}

const void* StateCache_SetVertexConstantsUncached(uint32_t first, const void* values, uint32_t count) {
  HostGfxDevice* device = Device();
  if (device && count && Run_Fits(first, count, 256)) {
    HostGfx_SetVertexShaderConstantF(device, first, static_cast<const float*>(values), count);
  }
  return static_cast<const uint8_t*>(values) + count * 16;
}

const void* StateCache_SetPixelConstants(uint32_t first, const void* values, uint32_t count) {
  STATE_CACHE* cache = Cache();
  return Constants_Cached(first, values, count, cache->pixelValid, cache->pixelDirty, cache->pixel, false);
}

const void* StateCache_SetPixelConstantsUncached(uint32_t first, const void* values, uint32_t count) {
  HostGfxDevice* device = Device();
  if (device && count && Run_Fits(first, count, 256)) {
    HostGfx_SetPixelShaderConstantF(device, first, static_cast<const float*>(values), count);
  }
  return static_cast<const uint8_t*>(values) + count * 16;
}

namespace {

// Words 1 to 13 of an item are sampler states under their device numbers and word 14 is the
// address of the texture record. A back or depth buffer record, or one without a slot, binds no
// texture, but the sampler states are still sent.
void Sampler_Apply(HostGfxDevice* device, uint32_t sampler, const uint32_t* item) {
  void* record = Ptr<void>(item[14]);
  HostGfxBaseTexture* texture = nullptr;
  int32_t gamma = 0;
  if (record && g_cmd.textures.slot && record != g_cmd.link.backBuffer && record != g_cmd.link.depthBuffer) {
    DEVICE_OBJECT_SLOT* slot = g_cmd.textures.slot(record);
    if (slot) texture = static_cast<HostGfxBaseTexture*>(DeviceObject_GetNow(slot));
    if (g_cmd.textures.gammaCorrected) gamma = g_cmd.textures.gammaCorrected(record) ? 1 : 0;
  }
  if (!device) return;
  HostGfx_SetTexture(device, sampler, texture);
  for (uint32_t state = 1; state <= 13; ++state) {
    uint32_t value = item[state];
    // 2 means "as the texture": resolved for this call only, the item keeps its 2.
    if (state == HOSTGFX_SAMP_SRGBTEXTURE && value == 2) value = static_cast<uint32_t>(gamma);
    HostGfx_SetSamplerState(device, sampler, state, value);
  }
  // Has to follow the loop, which has just written the item's own mip filter and bias. With word 0
  // at 2 and a maximum mip level of 3 the bias becomes -15; with word 0 at 4 and a maximum level
  // of 0 the item's states stand.
  if (item[0] == 0) {
    HostGfx_SetSamplerState(device, sampler, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_NONE);
  } else if (item[0] <= item[HOSTGFX_SAMP_MAXMIPLEVEL]) {
    float bias = -15.0f;
    uint32_t bits;
    std::memcpy(&bits, &bias, 4);
    HostGfx_SetSamplerState(device, sampler, HOSTGFX_SAMP_MIPMAPLODBIAS, bits);
  }
}

}  // namespace

const void* StateCache_SetSamplers(uint32_t first, const void* values, uint32_t count) {
  const uint32_t* items = static_cast<const uint32_t*>(values);
  HostGfxDevice* device = Device();
  for (uint32_t i = 0; i < count; ++i) Sampler_Apply(device, first + i, items + i * SAMPLER_ITEM_WORDS);
  return items + count * SAMPLER_ITEM_WORDS;
}

const void* StateCache_SetVertexSamplers(uint32_t first, const void* values, uint32_t count) {
  const uint32_t* items = static_cast<const uint32_t*>(values);
  HostGfxDevice* device = Device();
  uint32_t samplers = g_cmd.link.vertexSamplerCount;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t entry = first + i;
    // With five vertex samplers, entries 0 to 3 go to the vertex samplers and entry 4 to the
    // displacement map sampler. With a count of 0 no entry is treated as the last.
    uint32_t sampler = (samplers > 0 && entry == samplers - 1) ? HOSTGFX_DMAP_SAMPLER : HOSTGFX_VERTEX_SAMPLER0 + entry;
    Sampler_Apply(device, sampler, items + i * SAMPLER_ITEM_WORDS);
  }
  return items + count * SAMPLER_ITEM_WORDS;
}

// This function and the five after it take the address of a STATE_RUN as one word, which is the
// shape of a one-word callback. A recorded run must therefore stay in place, values included,
// until its list has been played.
void StateCache_RunRenderStates(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetRenderStates(r->first, r->values, r->count);
}
void StateCache_RunRenderStatesUncached(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetRenderStatesUncached(r->first, r->values, r->count);
}
void StateCache_RunVertexConstants(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetVertexConstants(r->first, r->values, r->count);
}
void StateCache_RunVertexConstantsUncached(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetVertexConstantsUncached(r->first, r->values, r->count);
}
void StateCache_RunPixelConstants(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetPixelConstants(r->first, r->values, r->count);
}
void StateCache_RunPixelConstantsUncached(uint32_t run) {
  const STATE_RUN* r = Ptr<const STATE_RUN>(run);
  StateCache_SetPixelConstantsUncached(r->first, r->values, r->count);
}

// The word is the address of group, first entry and count. Valid bits stay as they are, so an
// entry never set is not sent by a later flush.
void StateCache_MarkDirty(uint32_t triple) {
  const uint32_t* t = Ptr<const uint32_t>(triple);
  if (t[0] >= STATE_GROUP_COUNT) return;
  STATE_CACHE_GROUP& group = Cache()->groups[t[0]];
  if (!group.dirty || !Run_Fits(t[1], t[2], group.entries)) return;
  for (uint32_t i = 0; i < t[2]; ++i) Bit_Set(group.dirty, t[1] + i);
}

void StateCache_InvalidateAll(uint32_t) {
  STATE_CACHE* cache = Cache();
  std::memset(cache->pixelDirty, 0xFF, sizeof(cache->pixelDirty));
  std::memset(cache->vertexDirty, 0xFF, sizeof(cache->vertexDirty));
  cache->renderDirty[0] = cache->renderDirty[1] = cache->renderDirty[2] = 0xFFFFFFFFu;
  // RS_COUNT is 103, so the last word has 7 real bits and becomes 0x7F; bits past the final entry
  // stay clear.
  cache->renderDirty[3] = (1u << (RS_COUNT - 96)) - 1;
}

// Joins neighbouring entries into as few handler calls as it can: with 3, 4, 5 and 8 valid and
// dirty it sends a run of three from 3 and a run of one from 8. The end is cut to the group's
// size.
void StateCache_FlushRange(int32_t groupId, uint32_t first, uint32_t count) {
  if (groupId < 0 || groupId >= STATE_GROUP_COUNT) return;
  STATE_CACHE_GROUP& group = Cache()->groups[groupId];
  if (!group.valid || first >= group.entries) return;
  uint32_t end = first + count > group.entries ? group.entries : first + count;
  uint32_t i = first;
  while (i < end) {
    if (!(Bit_Get(group.valid, i) && Bit_Get(group.dirty, i))) {
      ++i;
      continue;
    }
    uint32_t runStart = i;
    while (i < end && Bit_Get(group.valid, i) && Bit_Get(group.dirty, i)) {
      Bit_Clear(group.dirty, i);
      ++i;
    }
    // The source is the cache's own array, so the handler sends what is stored without changing
    // it.
    group.cached(runStart, group.values + runStart * group.itemBytes, i - runStart);
  }
}

void StateCache_FlushGroup(int32_t group) {
  if (group < 0 || group >= STATE_GROUP_COUNT) return;
  StateCache_FlushRange(group, 0, Cache()->groups[group].entries);
}

// Writes each run of non-zero mask words as a header followed by the masks, then a closing 0.
// Masks {0, 6, 1, 0} for group 8 give 0x00020108, 6, 1, 0 and a result of 4. Out needs room for
// wordCount + 2 words at most.
uint32_t StateCache_BuildChunks(uint32_t* out, int32_t group, const uint32_t* masks, uint32_t wordCount) {
  uint32_t n = 0;
  uint32_t i = 0;
  while (i < wordCount) {
    if (masks[i] == 0) {
      ++i;
      continue;
    }
    uint32_t start = i;
    while (i < wordCount && masks[i] != 0) ++i;
    uint32_t words = i - start;
    // The word count is at least 1, so a header is never 0 and cannot be taken for the end mark.
    out[n++] = (static_cast<uint32_t>(group) & 0xFF) | (start & 0xFF) << 8 | (words & 0xFF) << 16;
    for (uint32_t w = 0; w < words; ++w) out[n++] = masks[start + w];
  }
  out[n++] = 0;
  return n;
}

// Without indices the entries are consecutive: offset 4 and count 3 set bits 4, 5 and 6, a mask of
// 0x70. Entries from 256 up are dropped. Duplicates merge, as they set the same bit.
uint32_t StateCache_BuildChunksFromIndices(uint32_t* out, int32_t group, const uint32_t* indices, uint32_t count,
                                           uint32_t offset) {
  uint32_t mask[8] = {};
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t bit = offset + (indices ? indices[i] : i);
    if (bit < 256) Bit_Set(mask, bit);
  }
  return StateCache_BuildChunks(out, group, mask, 8);
}

// Named entries become dirty, so a later block that does not name them sends their cached values
// again. Entries not named are flushed now if they are valid and dirty. Chunks of one group must
// ascend without overlap, as StateCache_BuildChunks writes them; otherwise a later chunk could
// flush what an earlier one marked. A null or empty list flushes every cached group.
void StateCache_ApplyBlock(const uint32_t* chunks) {
  STATE_CACHE* cache = Cache();
  bool named[STATE_GROUP_COUNT] = {};
  // Per group: the next entry not yet flushed.
  uint32_t flushedTo[STATE_GROUP_COUNT] = {};
  for (const uint32_t* c = chunks; c && *c; ) {
    uint32_t group = *c & 0xFF, firstWord = (*c >> 8) & 0xFF, words = (*c >> 16) & 0xFF;
    ++c;
    if (group >= STATE_GROUP_COUNT || !cache->groups[group].valid) {
      // The masks of a group without a cache are stepped over so that the next header is read in
      // the right place.
      c += words;
      continue;
    }
    STATE_CACHE_GROUP& g = cache->groups[group];
    named[group] = true;
    uint32_t firstEntry = firstWord * 32;
    // Covers the gap before the chunk. A first chunk at word 1 flushes entries 0 to 31 here; if it
    // has one word, the loop at the end takes over from entry 64.
    if (firstEntry > flushedTo[group]) StateCache_FlushRange(group, flushedTo[group], firstEntry - flushedTo[group]);
    for (uint32_t w = 0; w < words; ++w) {
      uint32_t base = (firstWord + w) * 32;
      for (uint32_t b = 0; b < 32 && base + b < g.entries; ++b) {
        uint32_t e = base + b;
        if ((c[w] >> b) & 1) {
          Bit_Set(g.dirty, e);
        } else if (Bit_Get(g.valid, e) && Bit_Get(g.dirty, e)) {
          StateCache_FlushRange(group, e, 1);
        }
      }
    }
    flushedTo[group] = (firstWord + words) * 32;
    c += words;
  }
  // Finishes each group behind its last chunk, or flushes it whole if no chunk named it.
  for (int32_t group = 0; group < STATE_GROUP_COUNT; ++group) {
    if (!cache->groups[group].valid) continue;
    if (!named[group]) {
      StateCache_FlushGroup(group);
    } else if (flushedTo[group] < cache->groups[group].entries) {
      StateCache_FlushRange(group, flushedTo[group], cache->groups[group].entries - flushedTo[group]);
    }
  }
}

// Remembers where the matrices lie and which registers hold them. Without flag 0x100 the whole
// palette goes up at once; with it the slots are emptied and StateCache_ApplyBoneRemap loads bones
// as they are needed.
void StateCache_SetSkinning(uint32_t formatWord, uint32_t registerBase, uint32_t paletteSize,
                            uint32_t registersPerBone) {
  STATE_CACHE* cache = Cache();
  const MATRIX_FORMAT* format = Ptr<const MATRIX_FORMAT>(formatWord);
  cache->format = format;
  cache->registerBase = registerBase;
  cache->paletteSize = paletteSize;
  cache->registersPerBone = registersPerBone;
  cache->remap = nullptr;
  if (!format) return;
  cache->skinData = format->data;
  cache->skinStride = format->stride;
  cache->skinLength = (format->flags >> 18) * format->stride;
  if (!(format->flags & 0x100)) {
    HostGfxDevice* device = Device();
    // The bone count is in the flags from bit 18 up: 20 bones of 3 registers make 60. This upload
    // reads the data as one packed run, so the stride plays no part in it.
    uint32_t registers = registersPerBone * (format->flags >> 18);
    if (device && registers && format->data && Run_Fits(registerBase, registers, 256)) {
      HostGfx_SetVertexShaderConstantF(device, registerBase, format->data, registers);
    }
  } else {
    for (int16_t& bone : cache->slotBone) bone = -1;
  }
}

// Loads only the slots whose bone changes. Remap {8, 6, 12, 7} starts at slot 8 >> 1 = 4 and ends
// before 6, so slot 4 gets bone 12 and slot 5 gets bone 7. With register base 10 and 3 registers a
// bone, slot 4 starts at register 22.
void StateCache_ApplyBoneRemap(uint32_t remapWord) {
  STATE_CACHE* cache = Cache();
  const uint16_t* remap = Ptr<const uint16_t>(remapWord);
  cache->remap = remap;
  if (!remap || !cache->format || !cache->skinData) return;
  HostGfxDevice* device = Device();
  uint32_t firstSlot = (remap[0] >> 1) & 0x7FFF;
  uint32_t endSlot = remap[1];
  uint32_t bytesPerBone = cache->skinStride;
  uint32_t bones = cache->format->flags >> 18;
  const int16_t* entries = reinterpret_cast<const int16_t*>(remap + 2);
  for (uint32_t i = firstSlot; i < endSlot && i < 256; ++i) {
    int16_t bone = entries[i - firstSlot];
    // A negative or too large bone leaves the slot as it was, and a slot that already holds the
    // bone needs no upload.
    if (bone < 0 || static_cast<uint32_t>(bone) >= bones || cache->slotBone[i] == bone) continue;
    cache->slotBone[i] = bone;
    uint32_t reg = cache->registerBase + cache->registersPerBone * i;
    const float* data = reinterpret_cast<const float*>(reinterpret_cast<const uint8_t*>(cache->skinData) +
                                                       bytesPerBone * static_cast<uint32_t>(bone));
    if (device && Run_Fits(reg, cache->registersPerBone, 256)) {
      HostGfx_SetVertexShaderConstantF(device, reg, data, cache->registersPerBone);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Render targets

namespace {

// A surface reference for a record's face and level; for the back buffer the played frame's.
HostGfxSurface* Record_Surface(void* record, uint32_t face, uint32_t level) {
  if (!record) return nullptr;
  if (record == g_cmd.link.backBuffer || record == g_cmd.link.depthBuffer) {
    HostGfxSurface* (*hook)(void*) =
        record == g_cmd.link.backBuffer ? g_cmd.link.playedBackBuffer : g_cmd.link.depthSurface;
    HostGfxSurface* surface = hook ? hook(g_cmd.link.user) : nullptr;
    // The callers release what they get, so borrowed surfaces need a reference of their own here.
    // The levelSurface hook must likewise return one the caller may release.
    if (surface) HostGfx_AddRef(surface);
    return surface;
  }
  const CMDLIST_TEXTURE_OPS& t = g_cmd.textures;
  DEVICE_OBJECT_SLOT* slot = t.slot ? t.slot(record) : nullptr;
  if (slot && slot->classId == DEVOBJ_CLASS_BACK_BUFFER) {
    HostGfxSurface* surface = g_cmd.link.playedBackBuffer ? g_cmd.link.playedBackBuffer(g_cmd.link.user)
                                                          : static_cast<HostGfxSurface*>(DeviceObject_Get(slot));
    if (surface) HostGfx_AddRef(surface);
    return surface;
  }
  void* object = slot ? DeviceObject_GetNow(slot) : nullptr;
  if (!object) return nullptr;
  uint32_t kind = t.kind ? t.kind(record) & 0xF : 0;
  // These kinds have faces and levels to pick from; for kinds 6 and 7 the object is itself the
  // surface, and face and level are ignored.
  if (kind >= 2 && kind <= 4) return t.levelSurface ? t.levelSurface(record, object, face, level) : nullptr;
  if (kind == 6 || kind == 7) {
    HostGfxSurface* surface = static_cast<HostGfxSurface*>(object);
    HostGfx_AddRef(surface);
    return surface;
  }
  return nullptr;
}

}  // namespace

// Slot 4 stands for depth-stencil, 0 to 3 for the colour targets. The last parameter is ignored.
void CmdList_BindTargetNow(uint32_t slot, void* record, uint32_t face, uint32_t level, uint32_t) {
  HostGfxDevice* device = Device();
  HostGfxSurface* surface = Record_Surface(record, face, level);
  if (device) {
    if (slot == 4) {
      // A null surface unbinds depth here, and likewise targets 1 to 3 below. Target 0 is left as
      // it is, because Direct3D 9 does not accept a null there.
      HostGfx_SetDepthStencilSurface(device, surface);
    } else if (slot < 4 && !(slot == 0 && !surface)) {
      HostGfx_SetRenderTarget(device, slot, surface);
    }
  }
  // Gives back the reference from Record_Surface; the device holds its own on what is bound.
  if (surface) HostGfx_Release(surface);
}

// Storage classes 1 and 2 are copied on the device, the others through memory, where the filter is
// not passed on. The source entry supplies the face in byte 1 and the level in byte 3; with no
// entry both are 0.
void CmdList_CopyTargetNow(void* source, const uint8_t* sourceEntry, const HostGfxRect* sourceRect, void* dest,
                           uint32_t face, uint32_t, uint32_t level, const HostGfxRect* destRect, uint32_t filter) {
  int32_t storage = Texture_GetStorageClass(dest);
  if (storage == 1 || storage == 2) {
    HostGfxDevice* device = Device();
    uint32_t sourceFace = sourceEntry ? sourceEntry[1] : 0;
    uint32_t sourceLevel = sourceEntry ? sourceEntry[3] : 0;
    HostGfxSurface* from = Record_Surface(source, sourceFace, sourceLevel);
    HostGfxSurface* to = Record_Surface(dest, face, level);
    if (device && from && to) HostGfx_StretchRect(device, from, sourceRect, to, destRect, filter);
    // Each surface is released separately, as one may have been found when the other was not.
    if (from) HostGfx_Release(from);
    if (to) HostGfx_Release(to);
    return;
  }
  // Through memory: the texture module reads back, converts and uploads.
  if (g_cmd.textures.copyThroughMemory) {
    const uint32_t sourceFace = sourceEntry ? sourceEntry[1] : 0;
    const uint32_t sourceLevel = sourceEntry ? sourceEntry[3] : 0;
    g_cmd.textures.copyThroughMemory(source, sourceFace, sourceLevel, sourceRect, dest, face, level, destRect);
  }
}

// ---------------------------------------------------------------------------------------------
// Player

namespace {

typedef void (*CALLBACK1)(uint32_t);
typedef void (*CALLBACK2)(uint32_t, uint32_t);
typedef void (*CALLBACK4)(uint32_t, uint32_t, uint32_t, uint32_t);

// Reads chunks until fewer than four bytes remain. Moving on after inline values depends on the
// handler's return value, so every handler must return the end of its values even when it rejects
// them.
void Block_Walk(const uint8_t* at, const uint8_t* end, bool cached) {
  STATE_CACHE* cache = Cache();
  while (at + 4 <= end) {
    uint32_t word;
    std::memcpy(&word, at, 4);
    // Sign-extends the low five bits, so such a group can be negative; that ends the walk below.
    int32_t group = static_cast<int32_t>(word << 27) >> 27;
    // First and count each have a five-bit and an eight-bit field, and the larger one counts, so a
    // chunk may fill either and leave the other 0. Word 0x03040008 means group 8, first entry 4,
    // count 3.
    uint32_t first = ((word >> 6) & 0x1F) > ((word >> 16) & 0xFF) ? ((word >> 6) & 0x1F) : ((word >> 16) & 0xFF);
    uint32_t count = ((word >> 11) & 0x1F) > (word >> 24) ? ((word >> 11) & 0x1F) : (word >> 24);
    if (group < 0 || group >= STATE_GROUP_COUNT) return;  // not a chunk: the rest cannot be read
    const STATE_CACHE_GROUP& g = cache->groups[group];
    STATE_HANDLER handler = cached ? g.cached : g.uncached;
    if (!handler) handler = Handler_None;
    if (word & CHUNK_BY_POINTER) {
      uint32_t values;
      std::memcpy(&values, at + 4, 4);
      handler(first, Ptr<const void>(values), count);
      // A chunk by pointer is always two words, header and address, whatever its count.
      at += 8;
    } else {
      const uint8_t* after = static_cast<const uint8_t*>(handler(first, at + 4, count));
      // Rounds up to the next word, where the following header begins.
      at = reinterpret_cast<const uint8_t*>((reinterpret_cast<uintptr_t>(after) + 3) & ~uintptr_t(3));
    }
  }
}

// Plays one command; returns false when the stream ends here. *next is where it continues.
bool Command_Play(CMDLIST_PLAY_CONTEXT* context, const uint8_t* at, const uint8_t** next) {
  uint32_t header;
  std::memcpy(&header, at, 4);
  // The next address was to be the one after the padded payload: a length of 6 is padded to 8, so
  // it lies 12 bytes on. Only a jump replaces it.
  int32_t kind = Cmd_Kind(header);
  uint32_t length = Cmd_Length(header);
  *next = at + 4 + ((length + 3) & ~3u);
  const uint32_t* p = reinterpret_cast<const uint32_t*>(at + 4);
  // For the two state blocks, call and jump the first payload word can be the address of the real
  // payload; p then reads from there.
  if ((header & CMD_INDIRECT) && (kind == 3 || kind == 4 || kind == 5 || kind == 8)) {
    p = Ptr<const uint32_t>(p[0]);
  }
  HostGfxDevice* d = context->device;
  ++context->played;
  switch (kind) {
    case CMD_END:
    case CMD_STOP:
    case CMD_END_OF_LIST:
      return false;
    case CMD_NOP:
    case CMD_NOP2:
      return true;
    case CMD_STATE_BLOCK_UNCACHED:
    case CMD_STATE_BLOCK: {
      // Indirect blocks carry {address, byte length} of chunks that live elsewhere.
      const uint8_t* begin = reinterpret_cast<const uint8_t*>(p);
      const uint8_t* end = *next;
      // The byte length is taken from the command itself, because p has already been moved to the
      // chunks. A payload too short to hold a length gives an empty walk.
      if (header & CMD_INDIRECT) end = length >= 8 ? begin + reinterpret_cast<const uint32_t*>(at + 4)[1] : begin;
      Block_Walk(begin, end, kind == CMD_STATE_BLOCK);
      return true;
    }
    case CMD_CALL:
      // Recursion returns here when the called stream meets its own end; a jump does not come
      // back.
      CmdList_PlayStream(context, Ptr<const void>(p[0]));
      return true;
    case CMD_JUMP:
      *next = Ptr<const uint8_t>(p[0]);
      return true;
    case CMD_CALLBACK4:
      // Callbacks carry the function's address in word 0 and their arguments after it. They run
      // before the device check below, so they are called even when there is no device.
      reinterpret_cast<CALLBACK4>(static_cast<uintptr_t>(p[0]))(p[1], p[2], p[3], p[4]);
      return true;
    case CMD_CALLBACK2:
      reinterpret_cast<CALLBACK2>(static_cast<uintptr_t>(p[0]))(p[1], p[2]);
      return true;
    case CMD_CALLBACK1:
    case CMD_CALLBACK_LOST_DEVICE:
      reinterpret_cast<CALLBACK1>(static_cast<uintptr_t>(p[0]))(p[1]);
      return true;
    case CMD_BIND_TARGET:
      CmdList_BindTargetNow(p[0], Ptr<void>(p[1]), p[2], p[3], p[4]);
      return true;
    case CMD_COPY_TARGET:
      CmdList_CopyTargetNow(Ptr<void>(p[0]), Ptr<const uint8_t>(p[1]), Ptr<const HostGfxRect>(p[2]), Ptr<void>(p[3]),
                            p[4], p[5], p[6], Ptr<const HostGfxRect>(p[7]), p[8]);
      return true;
    default:
      break;
  }
  if (kind < CMD_EVICT_MANAGED || kind >= CMD_KIND_COUNT) return false;  // invalid: stop rather than guess
  // Tested after the kind check, so an invalid command stops the stream with or without a device,
  // while a valid one is merely skipped.
  if (!d) return true;
  switch (kind) {
    case CMD_EVICT_MANAGED: HostGfx_EvictManagedResources(d); break;
    case CMD_SET_CURSOR_PROPERTIES: HostGfx_SetCursorProperties(d, p[0], p[1], Ptr<HostGfxSurface>(p[2])); break;
    case CMD_RESET: HostGfx_Reset(d, Ptr<HostGfxPresentParams>(p[0])); break;
    case CMD_STRETCH_RECT:
      HostGfx_StretchRect(d, Ptr<HostGfxSurface>(p[0]), Ptr<const HostGfxRect>(p[1]), Ptr<HostGfxSurface>(p[2]),
                          Ptr<const HostGfxRect>(p[3]), p[4]);
      break;
    case CMD_SET_RENDER_TARGET: HostGfx_SetRenderTarget(d, p[0], Ptr<HostGfxSurface>(p[1])); break;
    case CMD_SET_DEPTH_STENCIL: HostGfx_SetDepthStencilSurface(d, Ptr<HostGfxSurface>(p[0])); break;
    // The depth travels as raw float bits in a word; converting the integer by value would give a
    // different number.
    case CMD_CLEAR: HostGfx_Clear(d, p[0], Ptr<const HostGfxRect>(p[1]), p[2], p[3], Bits_Float(p[4]), p[5]); break;
    case CMD_SET_TRANSFORM: HostGfx_SetTransform(d, p[0], Ptr<const HostGfxMatrix>(p[1])); break;
    case CMD_SET_VIEWPORT: HostGfx_SetViewport(d, Ptr<const HostGfxViewport>(p[0])); break;
    case CMD_SET_RENDER_STATE: HostGfx_SetRenderState(d, p[0], p[1]); break;
    case CMD_SET_TEXTURE: HostGfx_SetTexture(d, p[0], Ptr<HostGfxBaseTexture>(p[1])); break;
    case CMD_SET_SAMPLER_STATE: HostGfx_SetSamplerState(d, p[0], p[1], p[2]); break;
    case CMD_SET_TEXTURE_PALETTE: HostGfx_SetCurrentTexturePalette(d, p[0]); break;
    case CMD_DRAW_PRIMITIVE: HostGfx_DrawPrimitive(d, p[0], p[1], p[2]); break;
    case CMD_DRAW_INDEXED_PRIMITIVE:
      HostGfx_DrawIndexedPrimitive(d, p[0], static_cast<int32_t>(p[1]), p[2], p[3], p[4], p[5]);
      break;
    case CMD_DRAW_PRIMITIVE_UP: HostGfx_DrawPrimitiveUP(d, p[0], p[1], Ptr<const void>(p[2]), p[3]); break;
    case CMD_DRAW_INDEXED_PRIMITIVE_UP:
      HostGfx_DrawIndexedPrimitiveUP(d, p[0], p[1], p[2], p[3], Ptr<const void>(p[4]), p[5], Ptr<const void>(p[6]),
                                     p[7]);
      break;
    case CMD_SET_VERTEX_DECLARATION:
      HostGfx_SetVertexDeclaration(d, Ptr<HostGfxVertexDeclaration>(p[0]));
      // Layouts skip a declaration the cache names: the cache must follow this one too.
      if (g_cmd.link.cachedDeclaration) *g_cmd.link.cachedDeclaration = Ptr<HostGfxVertexDeclaration>(p[0]);
      break;
    case CMD_SET_VERTEX_SHADER: HostGfx_SetVertexShader(d, Ptr<HostGfxVertexShader>(p[0])); break;
    case CMD_SET_VERTEX_CONSTANT_F: HostGfx_SetVertexShaderConstantF(d, p[0], Ptr<const float>(p[1]), p[2]); break;
    case CMD_SET_VERTEX_CONSTANT_I: HostGfx_SetVertexShaderConstantI(d, p[0], Ptr<const int32_t>(p[1]), p[2]); break;
    case CMD_SET_VERTEX_CONSTANT_B: HostGfx_SetVertexShaderConstantB(d, p[0], Ptr<const int32_t>(p[1]), p[2]); break;
    case CMD_SET_STREAM_SOURCE: HostGfx_SetStreamSource(d, p[0], Ptr<HostGfxVertexBuffer>(p[1]), p[2], p[3]); break;
    case CMD_SET_STREAM_SOURCE_FREQ: HostGfx_SetStreamSourceFreq(d, p[0], p[1]); break;
    case CMD_SET_INDICES: HostGfx_SetIndices(d, Ptr<HostGfxIndexBuffer>(p[0])); break;
    case CMD_SET_PIXEL_SHADER: HostGfx_SetPixelShader(d, Ptr<HostGfxPixelShader>(p[0])); break;
    case CMD_SET_PIXEL_CONSTANT_F: HostGfx_SetPixelShaderConstantF(d, p[0], Ptr<const float>(p[1]), p[2]); break;
    case CMD_SET_PIXEL_CONSTANT_I: HostGfx_SetPixelShaderConstantI(d, p[0], Ptr<const int32_t>(p[1]), p[2]); break;
    case CMD_SET_PIXEL_CONSTANT_B: HostGfx_SetPixelShaderConstantB(d, p[0], Ptr<const int32_t>(p[1]), p[2]); break;
    default: break;
  }
  return true;
}

}  // namespace

// Calls come back in here with the same context, so the device is looked up once and the played
// count runs on through nested streams. A null start or a jump to null ends the stream.
void CmdList_PlayStream(CMDLIST_PLAY_CONTEXT* context, const void* start) {
  if (!context->device) context->device = Device();
  const uint8_t* at = static_cast<const uint8_t*>(start);
  while (at) {
    const uint8_t* next = nullptr;
    if (!Command_Play(context, at, &next)) return;
    at = next;
  }
}

void CmdList_PlayOne(const void* command) {
  CMDLIST_PLAY_CONTEXT context = {Device(), 0};
  const uint8_t* next = nullptr;
  uint32_t header;
  std::memcpy(&header, command, 4);
  // Flow kinds have no meaning for a single command.
  int32_t kind = Cmd_Kind(header);
  // Returning for these two keeps a lone command from starting a whole stream. For the other kinds
  // the next address is computed but not used.
  if (kind == CMD_CALL || kind == CMD_JUMP) return;
  Command_Play(&context, static_cast<const uint8_t*>(command), &next);
}

// Follows the same calls and jumps as the player but runs just the callbacks marked for a lost
// device. Other commands are stepped over by length, without a device call, so those callbacks
// still happen when the frame cannot be drawn.
void CmdList_WalkLostDevice(const void* start) {
  const uint8_t* at = static_cast<const uint8_t*>(start);
  while (at) {
    uint32_t header;
    std::memcpy(&header, at, 4);
    int32_t kind = Cmd_Kind(header);
    uint32_t length = Cmd_Length(header);
    const uint8_t* next = at + 4 + ((length + 3) & ~3u);
    const uint32_t* p = reinterpret_cast<const uint32_t*>(at + 4);
    // Calls and jumps are the only kinds followed here, so indirect state blocks need no
    // redirection.
    if ((header & CMD_INDIRECT) && (kind == CMD_CALL || kind == CMD_JUMP)) p = Ptr<const uint32_t>(p[0]);
    switch (kind) {
      case CMD_END:
      case CMD_STOP:
      case CMD_END_OF_LIST:
        return;
      case CMD_CALL:
        CmdList_WalkLostDevice(Ptr<const void>(p[0]));
        break;
      case CMD_JUMP:
        next = Ptr<const uint8_t>(p[0]);
        break;
      case CMD_CALLBACK_LOST_DEVICE:
        reinterpret_cast<CALLBACK1>(static_cast<uintptr_t>(p[0]))(p[1]);
        break;
      default:
        // The length of an unknown kind says nothing reliable about where the next command starts,
        // so the walk stops.
        if (kind < 0 || kind >= CMD_KIND_COUNT) return;
        break;
    }
    at = next;
  }
}

namespace {

// A list whose start equals its end is left untouched: no mark is written and CmdList_Rewind is
// not called.
void List_PlayWith(COMMAND_LIST* list, bool lost) {
  if (!list || list->start == list->end) return;
  // The end-of-list command has room of its own: recording always keeps CMDLIST_TAIL_BYTES free.
  uint32_t header = Cmd_Header(CMD_END_OF_LIST, 0);
  std::memcpy(list->write, &header, 4);
  list->write += 4;
  // Comes after the end mark, so that the mark counts towards the high-water value, and before the
  // rewind.
  CmdList_UpdateHighWater(list);
  if (lost) {
    CmdList_WalkLostDevice(list->start);
  } else {
    CMDLIST_PLAY_CONTEXT context = {Device(), 0};
    CmdList_PlayStream(&context, list->start);
  }
  // Both ways of playing end here, so commands skipped because of a lost device are not kept for a
  // later try.
  CmdList_Rewind(list);
}

}  // namespace

void CmdList_Play(COMMAND_LIST* list) { List_PlayWith(list, false); }
void CmdList_PlayLostDeviceInvariant(COMMAND_LIST* list) { List_PlayWith(list, true); }
