// Texture arrays, size queries, shared lookups, last use, level surfaces and border colours.
#include <cstring>

#include "core/color.h"
#include "core/sysheap.h"
#include "gfx/device.h"
#include "gfx/elemformat.h"
#include "gfx/texture.h"
#include "gfx/texture_local.h"
#include "host/gfx/gfx.h"

// Places the records' texel data back to back in one block. The caller must supply a base with
// room for every record, each start rounded up to 16 bytes. A null base stays null for the whole
// loop, so every record is then created with a null data pointer.
void Texture_CreateArray(uint8_t* base, TEXTURE_RECORD* const* records, uint32_t n, uint32_t format,
                         uint32_t width, uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels,
                         uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params)
{
  uint8_t* p = base;
  for (uint32_t i = 0; i < n; ++i) {
    Texture_Create(records[i], format, width, height, depth, faces, levels, p, textureClass, usage, params, 0);
    // The size can be asked for only after the create call has filled the record. The step rounds
    // up to a multiple of 16: a texture of 100 bytes moves p by 112, one of 112 bytes also by 112.
    if (p) p += (Texture_GetDataSize(records[i]) + 15) & ~15u;
  }
}

// Same layout as Texture_CreateArray, but the caller gives a kind and an element format instead of
// a face count. The face count follows from the kind, 6 for a cube and 1 for all others.
void Texture_InitArray(uint8_t* base, TEXTURE_RECORD* const* records, uint32_t n, uint32_t kind,
                       const ELEMENT_FORMAT* element, uint32_t width, uint32_t height, uint32_t depth,
                       uint32_t levels, uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params)
{
  uint8_t* p = base;
  for (uint32_t i = 0; i < n; ++i) {
    Texture_Init(records[i], kind, element, width, height, depth, kind == TEXTURE_KIND_CUBE ? 6 : 1, levels, params, 0,
                 p, textureClass, usage, 0);
    if (p) p += (Texture_GetDataSize(records[i]) + 15) & ~15u;
  }
}

void Texture_ReleaseArray(TEXTURE_RECORD* const* records, uint32_t n)
{
  for (uint32_t i = 0; i < n; ++i) Texture_Release(records[i]);
}

namespace {
// Measures a texture by really making one: the callback fills a record on the stack, its data size
// is read, and the record is released again. Both out pointers may be null. The result is 1
// whatever the callback did.
template <typename Make>
int32_t ScratchSize(Make make, uint32_t* size, uint32_t* alignment)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  const uint32_t listed = g->listExists;
  // The flag is cleared only while the temporary record is made, then gets its saved value back
  // rather than a fixed 1, so a call made while it was zero leaves it zero.
  g->listExists = 0;
  TEXTURE_RECORD scratch;
  make(&scratch);
  g->listExists = listed;
  if (size) *size = Texture_GetDataSize(&scratch);
  if (alignment) *alignment = 16;
  // The record lives on this stack frame and was made with the list flag cleared, so its links are
  // nulled to keep Texture_Release from following stray neighbours.
  scratch.next = scratch.prev = nullptr;
  Texture_Release(&scratch);
  return 1;
}
}  // namespace

int32_t Texture_GetSizeWithKind(uint32_t kind, uint32_t format, uint32_t width, uint32_t height,
                                uint32_t depth, uint32_t levels, uint32_t* size, uint32_t* alignment,
                                uint32_t textureClass, const TEXTURE_PARAMS* params)
{
  return ScratchSize([&](TEXTURE_RECORD* t) {
    Texture_InitWithKind(t, kind, format, width, height, depth, levels, nullptr, textureClass, 0, params, 0);
  }, size, alignment);
}

int32_t Texture_GetSizeEx(const ELEMENT_FORMAT* element, uint32_t width, uint32_t height,
                          uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                          uint32_t* alignment, uint32_t textureClass, const TEXTURE_PARAMS* params)
{
  return ScratchSize([&](TEXTURE_RECORD* t) {
    Texture_CreateEx(t, element, width, height, depth, faces, levels, nullptr, textureClass, 0, params, 0);
  }, size, alignment);
}

int32_t Texture_GetRenderTargetSize(uint32_t format, uint32_t width, uint32_t height,
                                    uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                                    uint32_t* alignment, const TEXTURE_PARAMS* params)
{
  return ScratchSize([&](TEXTURE_RECORD* t) {
    Texture_CreateRenderTarget(t, format, width, height, depth, faces, levels, params, nullptr, 0);
  }, size, alignment);
}

int32_t Texture_GetSizeWithFormat(uint32_t format, uint32_t width, uint32_t height,
                                  uint32_t levels, uint32_t* size, uint32_t* alignment)
{
  return Texture_GetSize(format, width, height, 1, 1, levels, size, alignment, 0, nullptr);
}

// Gives the room needed for n equal textures laid out with the 16-byte step of
// Texture_CreateArray. On failure, which includes n of 0, size is set to 0 and alignment is left
// untouched.
int32_t Texture_GetArraySizeWithFormat(uint32_t n, uint32_t format, uint32_t width,
                                       uint32_t height, uint32_t levels, uint32_t* size,
                                       uint32_t* alignment)
{
  uint32_t s = 0;
  if (n < 1 || !Texture_GetSizeWithFormat(format, width, height, levels, &s, nullptr)) {
    if (size) *size = 0;
    return 0;
  }
  // Only the gaps between textures are padded, not the end. With n = 3 and s = 100 this is 2 * 112
  // + 100 = 324.
  if (size) *size = (n - 1) * ((s + 15) & ~15u) + s;
  if (alignment) *alignment = 16;
  return 1;
}

// Makes t use the other record's lookup and returns 1 if something changed hands, else 0. An
// INDEX8 source shares its palette pointer, so the other record must keep that palette alive as
// long as t uses it. An L8 source only switches t to L8; no texel data is copied.
int32_t Texture_ShareLookup(TEXTURE_RECORD* t, const TEXTURE_RECORD* other)
{
  if (other->format == TEXFMT_INDEX8) {
    // A palette copy of the record's own goes now: the shared one stays the other's to free.
    if (t->reserved3[0] == TEXTURE_OWNS_PALETTE) {
      if (t->palette != other->palette) Heap_GetSystemHeap()->Free(t->palette, u"texextra.cpp", __LINE__);
      // Cleared even when both pointers were already equal, so t no longer counts as owner of a
      // palette it shares.
      t->reserved3[0] = 0;
    }
    t->palette = other->palette;
    Texture_RequestUpload(t);
    return 1;
  }
  if (other->format == TEXFMT_L8 && t->format != TEXFMT_L8) {
    t->format = TEXFMT_L8;
    t->element.code = TEXFMT_L8;
    // The device object was built for the old format, so it is dropped and made anew. The format
    // fields must be set first, because the new object is initialised from the record.
    DeviceObject_Release(&t->slot);
    DeviceObject_InitTexture(&t->slot, t, Texture_GetKind(t));
    return 1;
  }
  return 0;
}

void Texture_EndEdit(TEXTURE_RECORD*) {}
void Texture_EndRawEdit(TEXTURE_RECORD*) {}

// Blocks until the slot's transfers are done, unlike a bare Texture_RequestUpload, which
// Texture_ShareLookup uses without waiting.
void Texture_Upload(TEXTURE_RECORD* t)
{
  Texture_RequestUpload(t);
  DeviceObject_WaitTransfers(&t->slot);
}

void Texture_ReadBack(TEXTURE_RECORD* t)
{
  DeviceObject_RequestTransfer(&t->slot, 1);
  DeviceObject_WaitTransfers(&t->slot);
}

// Returns the frame stamp of the last use, where 0 means none to the three queries below. The
// record's own stamp is enough unless it has bindings and a hook is installed; the hook then gets
// that stamp as its starting value and its answer is returned.
int32_t Texture_GetLastUse(const TEXTURE_RECORD* t)
{
  const int32_t stamp = static_cast<int32_t>(t->lastUse);
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (g->bindingsLastUse == nullptr || !Texture_HasBindings(t)) return stamp;
  // The list lock is held only around the hook, and the result is kept in a local so that the lock
  // is released before returning.
  Texture_LockList();
  const int32_t last = g->bindingsLastUse(t, stamp);
  Texture_UnlockList();
  return last;
}

int32_t Texture_IsInUse(const TEXTURE_RECORD* t)
{
  const int32_t stamp = Texture_GetLastUse(t);
  return stamp != 0 ? Gfx_IsFrameInUse(stamp) : 0;
}

void Texture_WaitUntilUnused(const TEXTURE_RECORD* t)
{
  const int32_t stamp = Texture_GetLastUse(t);
  if (stamp != 0) Gfx_WaitForFrame(stamp);
}

int32_t Texture_IsUsedThisFrame(const TEXTURE_RECORD* t)
{
  const int32_t stamp = Texture_GetLastUse(t);
  return stamp != 0 ? Gfx_IsFrameRecording(stamp) : 0;
}

// Returns the surface for one level, or null for a null object or a kind without surfaces, such as
// a volume. The face matters only for cubes, and the level is ignored for the three plain surface
// kinds.
HostGfxSurface* Texture_GetLevelSurface(const TEXTURE_RECORD* t, void* object, uint32_t face, uint32_t level)
{
  if (object == nullptr) return nullptr;
  const uint32_t skipped = (t->flags & TEXFLAG_SKIPPED_MASK) >> TEXFLAG_SKIPPED_SHIFT;
  // Levels are counted from the full texture, while the device object lacks the skipped top ones.
  // With 2 skipped, level 5 becomes 3, and levels 0 to 2 all become 0 instead of wrapping below
  // zero.
  const uint32_t l = level > skipped ? level - skipped : 0;
  HostGfxSurface* s = nullptr;
  switch (Texture_GetKind(t)) {
    case TEXTURE_KIND_SURFACE: case TEXTURE_KIND_RENDER_SURFACE: case TEXTURE_KIND_DEPTH_SURFACE:
      s = static_cast<HostGfxSurface*>(object);
      // A plain surface is the object itself, so it gets a reference of its own for the caller to
      // give back, for instance through Surface_Release.
      HostGfx_AddRef(s);
      break;
    case TEXTURE_KIND_2D: case TEXTURE_KIND_2D_ALT:
      HostGfx_TextureGetSurfaceLevel(static_cast<HostGfxTexture*>(object), l, &s);
      break;
    case TEXTURE_KIND_CUBE:
      HostGfx_CubeGetCubeMapSurface(static_cast<HostGfxCubeTexture*>(object), face, l, &s);
      break;
    default:
      break;
  }
  return s;
}

HostGfxVolume* Texture_GetVolumeLevel(const TEXTURE_RECORD* t, void* object, uint32_t level)
{
  if (object == nullptr || Texture_GetKind(t) != TEXTURE_KIND_VOLUME) return nullptr;
  const uint32_t skipped = (t->flags & TEXFLAG_SKIPPED_MASK) >> TEXFLAG_SKIPPED_SHIFT;
  HostGfxVolume* v = nullptr;
  HostGfx_VolumeTextureGetVolumeLevel(static_cast<HostGfxVolumeTexture*>(object), level > skipped ? level - skipped : 0, &v);
  return v;
}

// Accepts the null that Texture_GetLevelSurface may return: fallback then stands in for the
// reference count.
uint32_t Surface_Release(uint32_t fallback, HostGfxSurface* surface)
{
  return surface ? HostGfx_Release(surface) : fallback;
}

uint32_t Texture_GetBorderColor(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_BORDERCOLOR]; }

// Writes four floats in the order red, green, blue, alpha from a colour packed with alpha in the
// top byte. Textures read with gamma go through the sRGB unpacking instead of the plain scaling.
void Texture_GetBorderColorFloat(const TEXTURE_RECORD* t, float* out)
{
  const uint32_t c = t->sampler[TEXSAMP_BORDERCOLOR];
  if (Texture_IsGammaRead(t)) {
    Color_UnpackSrgb(out, c);
    return;
  }
  // The factor is 1/255, so 0x80FF0000 gives 1.0, 0, 0 and about 0.502.
  out[0] = ((c >> 16) & 0xFF) * 0.003921569f;
  out[1] = ((c >> 8) & 0xFF) * 0.003921569f;
  out[2] = (c & 0xFF) * 0.003921569f;
  out[3] = (c >> 24) * 0.003921569f;
}

void Texture_SetBorderColor(TEXTURE_RECORD* t, uint32_t colour) { Texture_SetSamplerState(t, TEXSAMP_BORDERCOLOR, colour); }

// Takes floats in the order Texture_GetBorderColorFloat writes them and picks the packing by the
// same gamma test. A later change of the gamma setting therefore alters how the stored colour
// reads back.
void Texture_SetBorderColorFloat(TEXTURE_RECORD* t, const float* c)
{
  Texture_SetBorderColor(t, Texture_IsGammaRead(t) ? Color_PackSrgbVector(c) : Color_PackRGBA(c[3], c[0], c[1], c[2]));
}

uint32_t Texture_GetMaxMipLevel(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_MAXMIPLEVEL]; }
uint32_t Texture_GetMaxAnisotropy(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_MAXANISOTROPY]; }
uint32_t Texture_GetMagFilter(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_MAGFILTER]; }
uint32_t Texture_GetMinFilter(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_MINFILTER]; }
uint32_t Texture_GetMipFilter(const TEXTURE_RECORD* t) { return t->sampler[TEXSAMP_MIPFILTER]; }

void Texture_SetMaxMipLevel(TEXTURE_RECORD* t, uint32_t level) { Texture_SetSamplerState(t, TEXSAMP_MAXMIPLEVEL, level); }
void Texture_SetMaxAnisotropy(TEXTURE_RECORD* t, uint32_t value) { Texture_SetSamplerState(t, TEXSAMP_MAXANISOTROPY, value); }
