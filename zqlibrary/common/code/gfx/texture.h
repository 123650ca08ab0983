// Textures: the 240-byte TEXTURE_RECORD of every texture and surface, the size arithmetic of its
// levels and faces, creation, archive binding, palettes, sampler-state defaults and diagnostics.
//
// The record is also the stored form of a texture in a resource archive: pointer fields then hold
// offsets (plus one) and binding resolves them in place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/elemformat.h"
#include "gfx/texformat.h"

struct TEXTURE_BINDING;  // a material slot bound to a texture; owned by the material module
struct ZQSTRINGBUFFER;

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
  uint8_t reserved2[3];
  uint32_t* palette;  // 256 A8R8G8B8 entries for INDEX8
  uint8_t* pixels;    // with TEXFLAG_SHARED_DATA: another texture's name hash
  uint32_t deviceSlot[12];  // the device-object slot holding the Direct3D object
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
static_assert(offsetof(TEXTURE_RECORD, deviceSlot) == 120);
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
