// Textures: the 240-byte TEXTURE_RECORD of every texture and surface, the size arithmetic of its
// levels and faces, creation, archive binding, palettes, sampler-state defaults and diagnostics.
//
// The record is also the stored form of a texture in a resource archive: pointer fields then hold
// offsets (plus one) and binding resolves them in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/devobj.h"
#include "gfx/elemformat.h"
#include "gfx/texformat.h"

struct TEXTURE_BINDING;  // a material slot bound to a texture; owned by the material module
class ZQSTRINGBUFFER;

enum : uint32_t {
  TEXTURE_KIND_NONE = 0,           // memory only
  TEXTURE_KIND_SURFACE = 1,        // off-screen plain surface
  TEXTURE_KIND_2D = 2,
  TEXTURE_KIND_CUBE = 3,           // six faces
  TEXTURE_KIND_VOLUME = 4,
  TEXTURE_KIND_2D_ALT = 5,         // made and used like 2
  TEXTURE_KIND_RENDER_SURFACE = 6,
  TEXTURE_KIND_DEPTH_SURFACE = 7,

  TEXFLAG_KIND_MASK = 0xFu,
  TEXFLAG_CLASS_SHIFT = 4,
  TEXFLAG_CLASS_MASK = 0x7u << 4,
  TEXFLAG_EXTRA = 1u << 7,
  TEXFLAG_OWNS_COPY = 1u << 8,      // pixel data is a system-heap copy owned by the record
  TEXFLAG_DEFAULT_POOL = 1u << 9,   // no memory copy to restore the device object from
  TEXFLAG_AUTOGEN_MIPS = 1u << 10,
  TEXFLAG_GAMMA = 1u << 11,         // channels of at most 8 bits: sRGB reads allowed
  TEXFLAG_UNBOUND = 1u << 12,       // stored form: offsets in place of pointers
  TEXFLAG_ARGB_OBJECT = 1u << 13,   // the device object is A8R8G8B8
  TEXFLAG_RENDER_TARGET = 1u << 14,
  TEXFLAG_SHARED_DATA = 1u << 15,   // pixel-data word holds another texture's name hash
  TEXFLAG_MS_TYPE_SHIFT = 16,
  TEXFLAG_MS_TYPE_MASK = 0xFu << 16,
  TEXFLAG_MS_QUALITY_SHIFT = 20,
  TEXFLAG_MS_QUALITY_MASK = 0x7u << 20,
  TEXFLAG_LEVELS_SHIFT = 23,
  TEXFLAG_LEVELS_MASK = 0xFu << 23,
  TEXFLAG_SKIPPED_SHIFT = 27,
  TEXFLAG_SKIPPED_MASK = 0x7u << 27,
  TEXFLAG_SELF_RELATIVE = 1u << 30,
  TEXFLAG_NO_SIZE_LIMIT = 1u << 31,

  TEXTURE_MAX_LEVELS = 15,
  TEXTURE_SAMPLER_WORDS = 15,
};

// Sampler-state words (word n = sampler state n; 0 and 14 are engine words).
enum : uint32_t {
  TEXSAMP_ADDRESSU = 1, TEXSAMP_ADDRESSV, TEXSAMP_ADDRESSW, TEXSAMP_BORDERCOLOR, TEXSAMP_MAGFILTER,
  TEXSAMP_MINFILTER, TEXSAMP_MIPFILTER, TEXSAMP_MIPMAPLODBIAS, TEXSAMP_MAXMIPLEVEL,
  TEXSAMP_MAXANISOTROPY, TEXSAMP_SRGBTEXTURE, TEXSAMP_ELEMENTINDEX, TEXSAMP_DMAPOFFSET,
};

struct TEXTURE_RECORD {
  uint32_t nameHash;
  uint32_t reserved0;
  uint32_t format;
  uint32_t reserved1;
  ELEMENT_FORMAT element;
  TEXTURE_BINDING* bindingFirst;  // binding list head; points at itself when empty
  TEXTURE_BINDING* bindingLast;
  TEXTURE_RECORD* next;  // list of live textures
  TEXTURE_RECORD* prev;
  uint32_t lastUse;  // frame stamp, 0 none
  uint32_t flags;    // TEXFLAG_*
  uint16_t width;
  uint16_t height;
  uint8_t depth;
  uint8_t reserved2[3];  // [1]: keep the memory copy through uploads (set at run time)
  uint32_t* palette;  // 256 A8R8G8B8 entries for INDEX8
  uint8_t* pixels;    // with TEXFLAG_SHARED_DATA: another texture's name hash
  DEVICE_OBJECT_SLOT slot;  // holds the device object
  uint32_t slotSpare[2];
  uint32_t sampler[TEXTURE_SAMPLER_WORDS];
  uint32_t reserved3[3];
};
static_assert(sizeof(void*) == 4, "stored texture records hold 4-byte pointers");
static_assert(sizeof(TEXTURE_RECORD) == 240);
static_assert(offsetof(TEXTURE_RECORD, format) == 8);
static_assert(offsetof(TEXTURE_RECORD, element) == 16);
static_assert(offsetof(TEXTURE_RECORD, bindingFirst) == 80);
static_assert(offsetof(TEXTURE_RECORD, next) == 88);
static_assert(offsetof(TEXTURE_RECORD, lastUse) == 96);
static_assert(offsetof(TEXTURE_RECORD, flags) == 100);
static_assert(offsetof(TEXTURE_RECORD, width) == 104);
static_assert(offsetof(TEXTURE_RECORD, depth) == 108);
static_assert(offsetof(TEXTURE_RECORD, palette) == 112);
static_assert(offsetof(TEXTURE_RECORD, pixels) == 116);
static_assert(offsetof(TEXTURE_RECORD, slot) == 120);
static_assert(offsetof(TEXTURE_RECORD, sampler) == 168);

// Creation parameters, all 32-bit words in this order.
struct TEXTURE_PARAMS {
  uint32_t reserved[3];
  uint32_t multisampleFallback;  // used when multisampleType is 0: 1-15, 16 and more mean 15
  uint32_t multisampleType;
  uint32_t multisampleQuality;
  uint32_t renderTarget;    // non-zero: render target
  uint32_t autoGenMips;     // device-generated mipmaps
  uint32_t sizeLimited;     // 0: exempt from the configured size limits
  uint32_t skippedLevels;
  uint32_t selfRelative;
  uint32_t extra;
};
static_assert(sizeof(TEXTURE_PARAMS) == 48);

const TEXTURE_PARAMS* Texture_GetDefaultParams();

// ---- Field access ----
inline uint32_t Texture_GetKind(const TEXTURE_RECORD* t) { return t->flags & TEXFLAG_KIND_MASK; }
inline uint32_t Texture_GetLevels(const TEXTURE_RECORD* t)
{
  return (t->flags & TEXFLAG_LEVELS_MASK) >> TEXFLAG_LEVELS_SHIFT;
}
inline uint32_t Texture_GetFaces(const TEXTURE_RECORD* t)
{
  return Texture_GetKind(t) == TEXTURE_KIND_CUBE ? 6 : 1;
}
const ELEMENT_FORMAT* Texture_GetElementFormat(const TEXTURE_RECORD* t);
void Texture_CopyElementFormat(const TEXTURE_RECORD* t, ELEMENT_FORMAT* out);

// ---- Level geometry ----
uint32_t Texture_GetWidthLevels(uint32_t width);  // levels a dimension allows
uint32_t Texture_GetHeightLevels(uint32_t height);
uint32_t Texture_GetDepthLevels(uint32_t depth);
uint32_t Texture_GetBlockWidth(const TEXTURE_RECORD* t);
uint32_t Texture_GetBlockHeight(const TEXTURE_RECORD* t);
uint32_t Texture_GetFormatBits(const TEXTURE_RECORD* t);
uint32_t Texture_GetBlockBits(const TEXTURE_RECORD* t);  // block width x bits x block height
uint32_t Texture_GetLevelWidth(const TEXTURE_RECORD* t, uint32_t level);   // in pixels, >= 1
uint32_t Texture_GetLevelHeight(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelDepth(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelBlocksWide(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelBlocksHigh(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelPitch(const TEXTURE_RECORD* t, uint32_t level);  // one row of blocks
uint32_t Texture_GetLevelSliceSize(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelSize(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelBytes(const TEXTURE_RECORD* t, uint32_t level);
uint32_t Texture_GetLevelOffset(uint32_t alignment, const TEXTURE_RECORD* t, uint32_t face,
                                uint32_t level, uint32_t faceAlignment, uint32_t levels);
uint32_t Texture_GetFaceLevelOffset(const TEXTURE_RECORD* t, uint32_t face, uint32_t level);
uint32_t Texture_GetDataSize(const TEXTURE_RECORD* t);  // 0 for render and depth surfaces
uint8_t* Texture_GetLevelPointer(const TEXTURE_RECORD* t, uint32_t face, uint32_t level);
// x and y in blocks; null without pixel data.
uint8_t* Texture_GetTexelAddress(const TEXTURE_RECORD* t, uint32_t face, uint32_t level,
                                 uint32_t x, uint32_t y, uint32_t z, uint32_t* bitOffset,
                                 uint32_t* rowPitch, uint32_t* sliceSize);

// ---- Pixel memory and palette ----
// Null without pixel data or when the pixel-data word holds another texture's name hash.
uint8_t* Texture_GetPixelData(const TEXTURE_RECORD* t);
uint32_t* Texture_GetPalette(const TEXTURE_RECORD* t);
uint32_t Texture_GetPaletteSize(const TEXTURE_RECORD* t);  // 256 for INDEX8, else 0
uint32_t Texture_GetPaletteEntry(const TEXTURE_RECORD* t, uint32_t n);  // 0 past the palette
void Texture_SetPaletteEntry(TEXTURE_RECORD* t, uint32_t n, uint32_t colour);
uint32_t Texture_GetPaletteEntries(const TEXTURE_RECORD* t, uint32_t first, uint32_t n, uint32_t* out);
uint32_t Texture_SetPaletteEntries(TEXTURE_RECORD* t, uint32_t first, uint32_t n, const uint32_t* in);
uint32_t Texture_CopyPaletteEntries(TEXTURE_RECORD* dst, uint32_t dstFirst, const TEXTURE_RECORD* src,
                                    uint32_t srcFirst, uint32_t n);
uint32_t Texture_CopyPalette(TEXTURE_RECORD* dst, const TEXTURE_RECORD* src);
// Nearest palette entry (first of equals); 0 for records that are not INDEX8.
uint32_t Texture_FindPaletteIndex(const TEXTURE_RECORD* t, uint32_t colour);

// ---- Uploads ----
// Pixel edits by software end with an upload request, which the device-object slot carries to the
// device object on the GPU thread.
void Texture_RequestUpload(TEXTURE_RECORD* t);
// A texture that software edits again after it is drawn keeps its memory copy through uploads
// (others give it up to the managed pool at the first).
void Texture_KeepMemoryCopy(TEXTURE_RECORD* t);
int32_t Texture_KeepsMemoryCopy(const TEXTURE_RECORD* t);

// ---- Creation and release (a record is caller-owned storage of 240 bytes) ----
// Returns whether the record keeps its memory copy (TEXFLAG_DEFAULT_POOL clear). Levels 0 asks
// for the full chain; levels are capped at the full chain.
int32_t Texture_Init(TEXTURE_RECORD* t, uint32_t kind, const ELEMENT_FORMAT* element,
                     uint32_t width, uint32_t height, uint32_t depth, uint32_t faces,
                     uint32_t levels, const TEXTURE_PARAMS* params, uint32_t reserved,
                     void* pixels, uint32_t textureClass, uint32_t usage, uint32_t nameHash);
int32_t Texture_InitWithKind(TEXTURE_RECORD* t, uint32_t kind, uint32_t format, uint32_t width,
                             uint32_t height, uint32_t depth, uint32_t levels, void* pixels,
                             uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params,
                             uint32_t nameHash);
// Kind: cube for 6 faces, else 2-D for depth < 2, else volume.
int32_t Texture_Create(TEXTURE_RECORD* t, uint32_t format, uint32_t width, uint32_t height,
                       uint32_t depth, uint32_t faces, uint32_t levels, void* pixels,
                       uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params,
                       uint32_t nameHash);
int32_t Texture_CreateEx(TEXTURE_RECORD* t, const ELEMENT_FORMAT* element, uint32_t width,
                         uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels,
                         void* pixels, uint32_t textureClass, uint32_t usage,
                         const TEXTURE_PARAMS* params, uint32_t nameHash);
int32_t Texture_CreateRenderTarget(TEXTURE_RECORD* t, uint32_t format, uint32_t width,
                                   uint32_t height, uint32_t depth, uint32_t faces,
                                   uint32_t levels, const TEXTURE_PARAMS* params, void* pixels,
                                   uint32_t textureClass);
void Texture_Release(TEXTURE_RECORD* t);
// n 2-D textures of one format and size with one level each, into caller-owned records (each
// 16-byte aligned); usage as Texture_Create's (2: render targets).
void Texture_CreateBatch(TEXTURE_RECORD* const* records, uint32_t n, uint32_t format, uint32_t width, uint32_t height,
                         uint32_t usage);
// Size of the pixel data such a record would have (alignment 16); 0 when it would have none.
int32_t Texture_GetSize(uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                        uint32_t faces, uint32_t levels, uint32_t* size, uint32_t* alignment,
                        uint32_t textureClass, const TEXTURE_PARAMS* params);
// n textures of size s laid out 16-aligned one after the other: (n - 1) x round16(s) + s.
int32_t Texture_GetArraySize(uint32_t n, uint32_t format, uint32_t width, uint32_t height,
                             uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                             uint32_t* alignment, uint32_t textureClass,
                             const TEXTURE_PARAMS* params);
void Texture_Duplicate(TEXTURE_RECORD* dst, const TEXTURE_RECORD* src);
// Drops a shared-data reference; when the pointer changes the device object is asked to upload.
int32_t Texture_SetPixelData(TEXTURE_RECORD* t, void* data);

// ---- Archives ----
// Binds a stored record in place. The checked form first verifies the record against the sizes
// of its main and data areas (dataSize bytes after data); on a mismatch it writes the reason
// into message (may be null), changes nothing and returns 0.
int32_t Texture_BindChecked(TEXTURE_RECORD* t, uint32_t recordSize, uint8_t* data,
                            uint32_t dataSize, char* message, uint32_t messageSize);
// The checked form's verification alone (recordSize: the bytes from the record to the end of
// its block, which self-relative pixels must lie in). 1 when the record may be bound.
int32_t Texture_Check(const TEXTURE_RECORD* t, uint32_t recordSize, const uint8_t* data, uint32_t dataSize,
                      char* message, uint32_t messageSize);
int32_t Texture_Bind(TEXTURE_RECORD* t, uint8_t* data);
void Texture_Unbind(TEXTURE_RECORD* t, uint8_t* data);
// A reference texture (its stored data names another texture) is pointed at the pixels of the
// first of the records with that name, unless that one is a reference itself. The name is kept:
// resolving again points it elsewhere, and unbinding stores the reference again. 1 when a record
// of that name was among them.
int32_t Texture_ResolveReference(TEXTURE_RECORD* t, uint32_t n, TEXTURE_RECORD* const* records);
// On binding (a device up, the record not exempt): drops the top levels that exceed the limits,
// moving the pixel pointer to the first kept level and packing the kept levels of cube faces.
void Texture_ApplySizeLimits(TEXTURE_RECORD* t);
// Registers the engine's TXTR handler with a registry (null: the program's); the newest handler
// of a type wins lookups.
class ZQRESOURCE_GLOBAL;
void Texture_RegisterResourceHandler(ZQRESOURCE_GLOBAL* global);
void Texture_UnregisterResourceHandler();

// ---- Sampler states, colour scale and bias ----
uint32_t Texture_GetSamplerState(const TEXTURE_RECORD* t, uint32_t n);
void Texture_SetSamplerState(TEXTURE_RECORD* t, uint32_t n, uint32_t value);
uint32_t Texture_GetAddressMode(const TEXTURE_RECORD* t, uint32_t axis);  // 0 U, 1 V, 2 W
void Texture_SetAddressMode(TEXTURE_RECORD* t, uint32_t axis, uint32_t mode);
void Texture_SetFilters(TEXTURE_RECORD* t, uint32_t mag, uint32_t min, uint32_t mip);
float Texture_GetMipLodBias(const TEXTURE_RECORD* t);
void Texture_SetMipLodBias(TEXTURE_RECORD* t, float bias);
int32_t Texture_IsGammaRead(const TEXTURE_RECORD* t);
void Texture_SetColorScale(TEXTURE_RECORD* t, const float* scale);
void Texture_SetColorBias(TEXTURE_RECORD* t, const float* bias);
// Called after a sampler state, colour scale or bias changed; refills the bound material slots.
void Texture_NotifyBindings(TEXTURE_RECORD* t);
// The material module's hooks, run under the device lock: detach every binding of a texture
// that goes away; refill the bindings after a sampler state changed. Null: none.
void Texture_SetBindingHooks(void (*detach)(TEXTURE_RECORD* t), void (*notify)(TEXTURE_RECORD* t));

// ---- Device objects ----
struct HostGfxDevice;
// Creates the record's device object on the given device (the record's format, else A8R8G8B8
// with TEXFLAG_ARGB_OBJECT); null when neither can be made or the record has no kind.
void* Texture_CreateDeviceObjectOn(TEXTURE_RECORD* t, HostGfxDevice* device);
// direction 0 uploads the pixel data into object, 1 reads it back; *deviceLost on a lost device.
int32_t Texture_SyncObject(TEXTURE_RECORD* t, void* object, int32_t direction, int32_t* deviceLost);
void* Texture_GetBaseTexture(const TEXTURE_RECORD* t);
// Records into the list the stage's sRGB read (Texture_IsGammaRead) and its texture: the record's
// object as the GPU thread has it when the frame plays, for 2-D, cube and volume kinds (others,
// and a null record, bind none and read linear). Stamps the record with the list's frame.
struct COMMAND_LIST;
void Texture_SetOnStage(COMMAND_LIST* list, uint32_t stage, TEXTURE_RECORD* t);

// ---- Module ----
// Counted. The first start also has the device recycle default-pool objects before a reset.
void Texture_InitModule();
void Texture_ShutdownModule();
// Fills the engine library's textures slot; its stop first releases the device's own targets.
void Texture_InstallModule();
TEXTURE_RECORD* Texture_GetFallback2D();
TEXTURE_RECORD* Texture_GetFallbackCube();
uint32_t Texture_GetMaxWidth();
uint32_t Texture_GetMaxHeight();
uint32_t Texture_GetMaxDepth();
void Texture_SetMaxWidth(uint32_t value);
void Texture_SetMaxHeight(uint32_t value);
void Texture_SetMaxDepth(uint32_t value);
// Size and skipped levels that fit the limits (device limits: 0 means none).
void Texture_LimitLevels(const TEXTURE_RECORD* t, uint32_t deviceMaxWidth, uint32_t deviceMaxHeight,
                         uint32_t deviceMaxDepth, uint32_t* width, uint32_t* height, uint32_t* depth,
                         uint32_t* levels, uint32_t* skipped);

// ---- Diagnostics ----
// Appends "\n,,size,name,format,width,height,depth,faces,levels,BOUND|UNBOUND".
void Texture_DumpCsv(const TEXTURE_RECORD* t, ZQSTRINGBUFFER* buffer);
// The same row as narrow text (for tests and logs); returns the characters written.
uint32_t Texture_FormatCsvRow(const TEXTURE_RECORD* t, char* out, uint32_t size);
// Resolves name hashes for the dump (the debug link's name cache); null or no answer: "(null)".
typedef const char16_t* (*TEXTURE_NAME_LOOKUP)(uint32_t nameHash);
void Texture_SetNameLookup(TEXTURE_NAME_LOOKUP lookup);

// ---- More creation and size queries ----
// n records of one description; with a base, record i's pixels start where record i - 1's end,
// rounded up to 16.
void Texture_CreateArray(uint8_t* base, TEXTURE_RECORD* const* records, uint32_t n, uint32_t format,
                         uint32_t width, uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels,
                         uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params);
void Texture_InitArray(uint8_t* base, TEXTURE_RECORD* const* records, uint32_t n, uint32_t kind,
                       const ELEMENT_FORMAT* element, uint32_t width, uint32_t height, uint32_t depth,
                       uint32_t levels, uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params);
void Texture_ReleaseArray(TEXTURE_RECORD* const* records, uint32_t n);
int32_t Texture_GetSizeWithKind(uint32_t kind, uint32_t format, uint32_t width, uint32_t height,
                                uint32_t depth, uint32_t levels, uint32_t* size, uint32_t* alignment,
                                uint32_t textureClass, const TEXTURE_PARAMS* params);
int32_t Texture_GetSizeEx(const ELEMENT_FORMAT* element, uint32_t width, uint32_t height,
                          uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                          uint32_t* alignment, uint32_t textureClass, const TEXTURE_PARAMS* params);
int32_t Texture_GetRenderTargetSize(uint32_t format, uint32_t width, uint32_t height,
                                    uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                                    uint32_t* alignment, const TEXTURE_PARAMS* params);
int32_t Texture_GetSizeWithFormat(uint32_t format, uint32_t width, uint32_t height,
                                  uint32_t levels, uint32_t* size, uint32_t* alignment);
int32_t Texture_GetArraySizeWithFormat(uint32_t n, uint32_t format, uint32_t width,
                                       uint32_t height, uint32_t levels, uint32_t* size,
                                       uint32_t* alignment);
// other INDEX8: take its palette; other L8: become L8 (new device object). Else 0.
int32_t Texture_ShareLookup(TEXTURE_RECORD* t, const TEXTURE_RECORD* other);
void Texture_EndEdit(TEXTURE_RECORD* t);
void Texture_EndRawEdit(TEXTURE_RECORD* t);
// Upload now and wait until the device object holds the pixels; read a render target back.
void Texture_Upload(TEXTURE_RECORD* t);
void Texture_ReadBack(TEXTURE_RECORD* t);

// ---- Last use ----
int32_t Texture_GetLastUse(const TEXTURE_RECORD* t);
int32_t Texture_IsInUse(const TEXTURE_RECORD* t);
void Texture_WaitUntilUnused(const TEXTURE_RECORD* t);
int32_t Texture_IsUsedThisFrame(const TEXTURE_RECORD* t);

// ---- Device-object surfaces ----
struct HostGfxSurface;
struct HostGfxVolume;
// A reference on a face and level of the object (release it with Surface_Release); null if none.
HostGfxSurface* Texture_GetLevelSurface(const TEXTURE_RECORD* t, void* object, uint32_t face, uint32_t level);
HostGfxVolume* Texture_GetVolumeLevel(const TEXTURE_RECORD* t, void* object, uint32_t level);
uint32_t Surface_Release(uint32_t fallback, HostGfxSurface* surface);

// ---- More sampler states ----
uint32_t Texture_GetBorderColor(const TEXTURE_RECORD* t);
void Texture_GetBorderColorFloat(const TEXTURE_RECORD* t, float* out);
void Texture_SetBorderColor(TEXTURE_RECORD* t, uint32_t colour);
void Texture_SetBorderColorFloat(TEXTURE_RECORD* t, const float* colour);
uint32_t Texture_GetMaxMipLevel(const TEXTURE_RECORD* t);
uint32_t Texture_GetMaxAnisotropy(const TEXTURE_RECORD* t);
uint32_t Texture_GetMagFilter(const TEXTURE_RECORD* t);
uint32_t Texture_GetMinFilter(const TEXTURE_RECORD* t);
uint32_t Texture_GetMipFilter(const TEXTURE_RECORD* t);
void Texture_SetMaxMipLevel(TEXTURE_RECORD* t, uint32_t level);
void Texture_SetMaxAnisotropy(TEXTURE_RECORD* t, uint32_t value);

// ---- What the material module supplies for the bindings it owns (null: none) ----
struct TEXTURE_BINDING_HOOKS {
  // Unbinds every binding of the texture, leaving its name hash in each (device lock held).
  void (*detach)(TEXTURE_RECORD* t);
  // Refills each binding's sampler block from the texture's states (device lock held).
  void (*notify)(TEXTURE_RECORD* t);
  // The later of stamp and the stamps of the effects bound to the texture (device lock held).
  int32_t (*lastUse)(const TEXTURE_RECORD* t, int32_t stamp);
};
void Texture_SetBindingHooks(const TEXTURE_BINDING_HOOKS* hooks);
