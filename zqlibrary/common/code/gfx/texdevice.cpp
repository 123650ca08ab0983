// The texture's device object: creation, upload and read-back, release; sampler states.
#include <algorithm>
#include <cstring>

#include "core/sysheap.h"
#include "gfx/cmdplay.h"
#include "gfx/device.h"
#include "gfx/texdecode.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "gfx/texture_local.h"
#include "host/gfx/gfx.h"

namespace {

TEXTURE_RECORD* Rec(void* owner) { return static_cast<TEXTURE_RECORD*>(owner); }

// Number of the record's largest levels that the device object leaves out, as CreateObject stored
// it in the flags. Record level n is object level n minus this count.
uint32_t SkippedLevels(const TEXTURE_RECORD* t) { return (t->flags & TEXFLAG_SKIPPED_MASK) >> TEXFLAG_SKIPPED_SHIFT; }

// The limits stay 0 when there is no device or its capabilities cannot be read.
void DeviceLimits(HostGfxDevice* device, uint32_t* w, uint32_t* h, uint32_t* d)
{
  HostGfxCaps caps{};
  *w = *h = *d = 0;
  if (device && HostGfx_Succeeded(HostGfx_GetDeviceCapsOf(device, &caps))) {
    *w = caps.maxTextureWidth;
    *h = caps.maxTextureHeight;
    *d = caps.maxVolumeExtent;
  }
}

// Makes the object in the given format, which differs from t->format when the caller falls back to
// A8R8G8B8. It also changes the record: the skipped-level count is stored in the flags, and the
// mipmap generation flag may be cleared. The sync code relies on that count to match levels.
HostGfxResult CreateObject(TEXTURE_RECORD* t, HostGfxDevice* device, uint32_t format, void** out)
{
  *out = nullptr;
  uint32_t usage = Format_IsDepthStencil(format) ? static_cast<uint32_t>(HOSTGFX_USAGE_DEPTHSTENCIL) : 0u;
  if (t->flags & TEXFLAG_RENDER_TARGET) usage |= HOSTGFX_USAGE_RENDERTARGET;
  const uint32_t kind = Texture_GetKind(t);
  uint32_t w, h, d, levels, skipped;
  uint32_t mw, mh, md;
  DeviceLimits(device, &mw, &mh, &md);
  Texture_LimitLevels(t, mw, mh, md, &w, &h, &d, &levels, &skipped);
  const bool renderTexture = (t->flags & TEXFLAG_RENDER_TARGET) && (kind == TEXTURE_KIND_2D || kind == TEXTURE_KIND_CUBE);
  if ((kind == TEXTURE_KIND_NONE || kind >= TEXTURE_KIND_RENDER_SURFACE || renderTexture) &&
      (t->flags & TEXFLAG_AUTOGEN_MIPS)) {
    // Generation is asked for only when a single level is wanted and the format allows it.
    // Otherwise the flag is dropped, so the record does not claim mipmaps that the object will not
    // generate.
    if (levels <= 1 && Format_CanGenerateMipmaps(format))
      usage |= HOSTGFX_USAGE_AUTOGENMIPMAP;
    else
      t->flags &= ~TEXFLAG_AUTOGEN_MIPS;
  }
  t->flags = (t->flags & ~TEXFLAG_SKIPPED_MASK) | skipped << TEXFLAG_SKIPPED_SHIFT;
  // The object is sized in whole blocks, so a width of 5 becomes 8. An A8R8G8B8 object holds
  // decoded texels and keeps the true size.
  if (!(t->flags & TEXFLAG_ARGB_OBJECT) && Format_IsBlockCompressed(format)) {
    w = (w + 3) & ~3u;
    h = (h + 3) & ~3u;
  }
  const uint32_t pool = (t->flags & TEXFLAG_DEFAULT_POOL) ? HOSTGFX_POOL_DEFAULT : HOSTGFX_POOL_MANAGED;
  const uint32_t ms = (t->flags & TEXFLAG_MS_TYPE_MASK) >> TEXFLAG_MS_TYPE_SHIFT;
  const uint32_t quality = (t->flags & TEXFLAG_MS_QUALITY_MASK) >> TEXFLAG_MS_QUALITY_SHIFT;
  // The record's chain counts a level more for sizes that are not powers of two (5 gives 5, 2, 1
  // and a second 1); the device makes no more levels than its halvings reach.
  uint32_t largest = w > h ? w : h;
  if (kind == TEXTURE_KIND_VOLUME && d > largest) largest = d;
  uint32_t chain = 1;
  // Halves the largest side down to 1: 5 gives 5, 2, 1 and so three levels. This runs after the
  // rounding to blocks, so a block-compressed 5 x 5 texture counts from 8 and gets four.
  for (uint32_t m = largest; m > 1; m >>= 1) ++chain;
  const uint32_t count = levels < chain ? levels : chain;
  switch (kind) {
    case TEXTURE_KIND_SURFACE:
      return HostGfx_CreateOffscreenPlainSurface(device, w, h, format, pool, reinterpret_cast<HostGfxSurface**>(out));
    case TEXTURE_KIND_2D: case TEXTURE_KIND_2D_ALT:
      return HostGfx_CreateTexture(device, w, h, count, usage, format, pool, reinterpret_cast<HostGfxTexture**>(out));
    case TEXTURE_KIND_CUBE:
      return HostGfx_CreateCubeTexture(device, w, count, usage, format, pool, reinterpret_cast<HostGfxCubeTexture**>(out));
    case TEXTURE_KIND_VOLUME:
      return HostGfx_CreateVolumeTexture(device, w, h, d, count, usage, format, pool,
                                         reinterpret_cast<HostGfxVolumeTexture**>(out));
    case TEXTURE_KIND_RENDER_SURFACE: case TEXTURE_KIND_DEPTH_SURFACE: {
      // Failed attempts step down through the multisample types, for example 4, 3, 2 and then 0,
      // passing over 1. The quality value stays the same throughout, and the result of the last
      // attempt is returned.
      uint32_t type = ms;
      for (;;) {
        // A render surface is made lockable only when the record has pixel memory; a depth surface
        // passes 0.
        const HostGfxResult r =
            kind == TEXTURE_KIND_RENDER_SURFACE
                ? HostGfx_CreateRenderTarget(device, w, h, format, type, quality, t->pixels != nullptr,
                                             reinterpret_cast<HostGfxSurface**>(out))
                : HostGfx_CreateDepthStencilSurface(device, w, h, format, type, quality, 0,
                                                    reinterpret_cast<HostGfxSurface**>(out));
        if (HostGfx_Succeeded(r) || type < 2) return r;
        type = type == 2 ? 0 : type - 1;
      }
    }
    default:
      return HOSTGFX_ERR_INVALIDCALL;
  }
}

// Rows of one level between memory and a locked area; with an A8R8G8B8 object every pixel is
// converted (palette entries, decoded blocks, or the element conversion).
int32_t CopyLevel(TEXTURE_RECORD* t, uint32_t face, uint32_t level, uint8_t* locked, uint32_t lockedPitch,
                  uint32_t slice, int32_t direction)
{
  // Direction 0 copies memory to the locked area, anything else copies back. Returns 0 when the
  // level has no memory or the conversion cannot be done, and rows already written before a
  // failure stay written.
  const uint32_t pitch = Texture_GetLevelPitch(t, level);
  uint8_t* mem = Texture_GetLevelPointer(t, face, level);
  if (mem == nullptr) return 0;
  mem += slice * Texture_GetLevelSliceSize(t, level);
  if (!(t->flags & TEXFLAG_ARGB_OBJECT)) {
    const uint32_t rows = Texture_GetLevelBlocksHigh(t, level);
    // The two pitches may differ through padding, so the shorter one bounds the copy and neither
    // row is overrun. Rows are counted in blocks, as a block-compressed row covers four texel
    // lines.
    const uint32_t n = pitch < lockedPitch ? pitch : lockedPitch;
    for (uint32_t r = 0; r < rows; ++r) {
      if (direction == 0)
        std::memcpy(locked + r * lockedPitch, mem + r * pitch, n);
      else
        std::memcpy(mem + r * pitch, locked + r * lockedPitch, n);
    }
    return 1;
  }
  const uint32_t w = Texture_GetLevelWidth(t, level), h = Texture_GetLevelHeight(t, level);
  if (Format_IsBlockCompressed(t->format)) {
    if (direction != 0) return 0;  // blocks are not re-encoded
    // Decoded, never pushed through the per-pixel converter, which has no block layouts.
    return Texture_ReadCompressedRect(t, face, level, 0, 0, slice, w, h, 1, locked, lockedPitch, 0, 0, nullptr);
  }
  if (t->format == TEXFMT_INDEX8) {
    // Without a palette the indices cannot be turned into colours, so another upload is requested
    // and this one reports failure.
    if (t->palette == nullptr) {
      Texture_RequestUpload(t);
      return 0;
    }
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w && x * 4 + 4 <= lockedPitch; ++x) {
        uint32_t* px = reinterpret_cast<uint32_t*>(locked + y * lockedPitch) + x;
        if (direction == 0)
          *px = t->palette[mem[y * pitch + x]];
        else
          mem[y * pitch + x] = static_cast<uint8_t>(Texture_FindPaletteIndex(t, *px));
      }
    return 1;
  }
  const uint32_t bits = Texture_GetFormatBits(t);
  // Caps the pixel count at what a locked row can hold, 4 bytes a pixel.
  const uint32_t perRow = w < lockedPitch / 4 ? w : lockedPitch / 4;
  for (uint32_t y = 0; y < h; ++y) {
    uint8_t* row = locked + y * lockedPitch;
    // The same converter serves both directions with source and destination swapped; the record's
    // side uses its own bits per pixel and the locked side 32.
    const int32_t ok = direction == 0
        ? ElementFormat_Convert(&t->element, &ELEMENT_FORMAT_ARGB32, perRow, mem + y * pitch, 0, bits, row, 0, 32)
        : ElementFormat_Convert(&ELEMENT_FORMAT_ARGB32, &t->element, perRow, row, 0, 32, mem + y * pitch, 0, bits);
    if (!ok) return 0;
  }
  return 1;
}

// True for any failure, not just a lost device. The flag is raised only for the lost state and
// never cleared here, so one variable can collect the outcome of several calls.
bool Lost(HostGfxResult r, int32_t* deviceLost)
{
  if (r == HOSTGFX_ERR_DEVICELOST && deviceLost) *deviceLost = 1;
  return !HostGfx_Succeeded(r);
}

// The device of the thread that makes and fills objects, as the GPU thread's hooks name it.
HostGfxDevice* ThreadDevice()
{
  const DEVICE_OBJECT_PUSHER* pusher = DeviceObject_GetPusher();
  // A hook that is absent or names no device falls back to the graphics layer's own device for
  // this thread.
  HostGfxDevice* device = pusher && pusher->deviceForThread ? pusher->deviceForThread(pusher->user) : nullptr;
  return device ? device : Gfx_GetDeviceForThread();
}

// A level the device does not lock (a render target of the default pool) is copied through a
// temporary surface of its size and format, made in the default pool, else in system memory, else
// as a lockable render target. A system-memory surface is the one that the read-back and update
// copies take; the others go by StretchRect.
int32_t CopyThroughSurface(TEXTURE_RECORD* t, HostGfxSurface* level, uint32_t face, uint32_t memLevel,
                           int32_t direction, int32_t* deviceLost)
{
  HostGfxDevice* device = ThreadDevice();
  HostGfxSurfaceDesc desc{};
  if (device == nullptr || Lost(HostGfx_SurfaceGetDesc(level, &desc), deviceLost)) return 0;
  HostGfxSurface* temp = nullptr;
  uint32_t pool = HOSTGFX_POOL_DEFAULT;
  // Failures of the first two attempts are not passed to Lost, since another kind of surface is
  // still to be tried. Only the last one can report a lost device.
  if (!HostGfx_Succeeded(HostGfx_CreateOffscreenPlainSurface(device, desc.width, desc.height, desc.format, pool, &temp))) {
    temp = nullptr;
    pool = HOSTGFX_POOL_SYSTEMMEM;
    if (!HostGfx_Succeeded(HostGfx_CreateOffscreenPlainSurface(device, desc.width, desc.height, desc.format, pool, &temp))) {
      temp = nullptr;
      // The render target is not a system-memory surface, so pool is set back to make the two
      // lambdas below choose StretchRect for it.
      pool = HOSTGFX_POOL_DEFAULT;
      if (Lost(HostGfx_CreateRenderTarget(device, desc.width, desc.height, desc.format, 0, 0, 1, &temp), deviceLost))
        return 0;
    }
  }
  const auto toTemp = [&] {
    return pool == HOSTGFX_POOL_SYSTEMMEM ? HostGfx_GetRenderTargetData(device, level, temp)
                                          : HostGfx_StretchRect(device, level, nullptr, temp, nullptr, HOSTGFX_TEXF_NONE);
  };
  const auto fromTemp = [&] {
    return pool == HOSTGFX_POOL_SYSTEMMEM ? HostGfx_UpdateSurface(device, temp, nullptr, level, nullptr)
                                          : HostGfx_StretchRect(device, temp, nullptr, level, nullptr, HOSTGFX_TEXF_NONE);
  };
  // Only a read-back has to fetch the device's pixels first; an upload writes the temporary
  // surface from memory.
  int32_t ok = direction == 0 || !Lost(toTemp(), deviceLost);
  HostGfxLockedRect rect{};
  if (ok && !Lost(HostGfx_SurfaceLockRect(temp, &rect, nullptr, 0), deviceLost)) {
    // The surface is unlocked before the upload copies from it. Slice 0 is enough because volumes
    // do not come this way.
    ok = CopyLevel(t, face, memLevel, static_cast<uint8_t*>(rect.bits), static_cast<uint32_t>(rect.pitch), 0, direction);
    HostGfx_SurfaceUnlockRect(temp);
  } else {
    ok = 0;
  }
  // The device level is touched only after its memory rows were copied successfully, so a failed
  // conversion leaves it as it was.
  if (ok && direction == 0 && Lost(fromTemp(), deviceLost)) ok = 0;
  HostGfx_Release(temp);
  return ok;
}

// A face and level that does not lock goes through a surface of it.
int32_t CopyLevelThrough(TEXTURE_RECORD* t, void* object, uint32_t face, uint32_t level, int32_t direction,
                         int32_t* deviceLost)
{
  // The level surface is fetched just for this copy and given back whether or not the copy
  // succeeded.
  HostGfxSurface* surface = Texture_GetLevelSurface(t, object, face, level);
  if (surface == nullptr) return 0;
  const int32_t ok = CopyThroughSurface(t, surface, face, level, direction, deviceLost);
  Surface_Release(0, surface);
  return ok;
}

// Creation callback of the texture class. It asks for a fill only when an object was made and the
// record has pixel data to put into it.
void* SlotCreate(void* owner, int32_t* fillAfter)
{
  TEXTURE_RECORD* t = Rec(owner);
  void* object = Texture_CreateDeviceObjectOn(t, ThreadDevice());
  if (fillAfter) *fillAfter = (object && Texture_GetPixelData(t)) ? 1 : 0;
  return object;
}

// Sync callback of the texture class. A retry is requested for a lost device alone; other failures
// show up as a 0 result with retry left at 0.
int32_t SlotSync(void* owner, int32_t direction, int32_t* retry)
{
  TEXTURE_RECORD* t = Rec(owner);
  int32_t lost = 0;
  const int32_t ok = Texture_SyncObject(t, DeviceObject_Get(&t->slot), direction, &lost);
  if (retry) *retry = lost;
  return ok;
}

void SlotRelease(const DEVICE_OBJECT_SLOT* work, void* object)
{
  switch (work->classId) {
    case 0: case 8: case 9: case 10: return;
    default:
      if (object) HostGfx_Release(static_cast<HostGfxObject*>(object));
  }
}

// What the command lists need of a texture record.
DEVICE_OBJECT_SLOT* OpsSlot(void* r) { return &Rec(r)->slot; }
uint32_t OpsKind(const void* r) { return static_cast<const TEXTURE_RECORD*>(r)->flags & TEXFLAG_KIND_MASK; }
uint32_t OpsFlags(const void* r) { return static_cast<const TEXTURE_RECORD*>(r)->flags; }
void OpsSize(const void* r, uint32_t* w, uint32_t* h)
{
  *w = static_cast<const TEXTURE_RECORD*>(r)->width;
  *h = static_cast<const TEXTURE_RECORD*>(r)->height;
}
uint32_t OpsLevels(const void* r) { return Texture_GetLevels(static_cast<const TEXTURE_RECORD*>(r)); }
int32_t OpsGamma(const void* r) { return Texture_IsGammaRead(static_cast<const TEXTURE_RECORD*>(r)); }
void OpsStamp(void* r, int32_t frame) { Rec(r)->lastUse = static_cast<uint32_t>(frame); }
// The level is given in the record's numbering and shifted to the object's. With two levels
// skipped, level 5 becomes 3, and levels 0 to 2 all become 0, the largest one held. Kinds other
// than 2D and cube textures return null.
HostGfxSurface* OpsLevelSurface(void* r, void* object, uint32_t face, uint32_t level)
{
  const TEXTURE_RECORD* t = Rec(r);
  HostGfxSurface* s = nullptr;
  if (object == nullptr) return nullptr;
  const uint32_t skipped = SkippedLevels(t);
  const uint32_t l = level > skipped ? level - skipped : 0;
  switch (Texture_GetKind(t)) {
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

}  // namespace

// Tries the record's own format first and A8R8G8B8 second. A record that already carries the
// A8R8G8B8 flag goes straight to the second attempt, so a fallback, once taken, also holds for
// later creations.
void* Texture_CreateDeviceObjectOn(TEXTURE_RECORD* t, HostGfxDevice* device)
{
  if (device == nullptr || Texture_GetKind(t) == TEXTURE_KIND_NONE) return nullptr;
  void* object = nullptr;
  if (!(t->flags & TEXFLAG_ARGB_OBJECT) && HostGfx_Succeeded(CreateObject(t, device, t->format, &object)) && object)
    return object;
  const uint32_t had = t->flags & TEXFLAG_ARGB_OBJECT;
  // Set before the call because CreateObject reads the flag, and CopyLevel later relies on it to
  // convert pixels instead of copying rows.
  t->flags |= TEXFLAG_ARGB_OBJECT;
  if (HostGfx_Succeeded(CreateObject(t, device, TEXFMT_A8R8G8B8, &object)) && object) return object;
  // Both attempts failed, so the flag goes back to its earlier state and the next creation starts
  // from the same choice.
  t->flags = (t->flags & ~TEXFLAG_ARGB_OBJECT) | had;
  return nullptr;
}

// Direction 0 uploads the record's memory into the object, anything else reads the object back. A
// failed level or face clears the result but does not stop the remaining ones, so after a 0 some
// of them may still have been copied.
int32_t Texture_SyncObject(TEXTURE_RECORD* t, void* object, int32_t direction, int32_t* deviceLost)
{
  const uint32_t kind = Texture_GetKind(t);
  if (kind == TEXTURE_KIND_NONE || object == nullptr || Texture_GetPixelData(t) == nullptr) return 0;
  const uint32_t skipped = SkippedLevels(t);
  uint32_t levels = Texture_GetLevels(t);
  if (kind >= TEXTURE_KIND_2D && kind <= TEXTURE_KIND_2D_ALT) {
    // Only the levels the object holds (it may have fewer than the record's chain).
    const uint32_t held = HostGfx_GetLevelCount(static_cast<HostGfxBaseTexture*>(object));
    // With four record levels, one skipped and two held by the object, the loop covers record
    // levels 1 and 2, which are object levels 0 and 1.
    if (held + skipped < levels) levels = held + skipped;
  }
  int32_t ok = 1;
  for (uint32_t level = skipped; level < levels; ++level) {
    const uint32_t l = level - skipped;
    HostGfxLockedRect rect{};
    switch (kind) {
      case TEXTURE_KIND_2D: case TEXTURE_KIND_2D_ALT: {
        HostGfxTexture* tex = static_cast<HostGfxTexture*>(object);
        const HostGfxResult r = HostGfx_TextureLockRect(tex, l, &rect, nullptr, 0);
        // A lost device is reported at once, as going through a surface would need the same
        // device. Other lock failures take the detour through a temporary surface.
        if (r == HOSTGFX_ERR_DEVICELOST) { Lost(r, deviceLost); ok = 0; break; }
        if (!HostGfx_Succeeded(r)) { ok &= CopyLevelThrough(t, object, 0, level, direction, deviceLost); break; }
        ok &= CopyLevel(t, 0, level, static_cast<uint8_t*>(rect.bits), static_cast<uint32_t>(rect.pitch), 0, direction);
        HostGfx_TextureUnlockRect(tex, l);
        break;
      }
      case TEXTURE_KIND_CUBE:
        // Here continue moves on to the next face, so a failure on one face still lets the others
        // be copied.
        for (uint32_t face = 0; face < 6; ++face) {
          HostGfxCubeTexture* cube = static_cast<HostGfxCubeTexture*>(object);
          const HostGfxResult r = HostGfx_CubeLockRect(cube, face, l, &rect, nullptr, 0);
          if (r == HOSTGFX_ERR_DEVICELOST) { Lost(r, deviceLost); ok = 0; continue; }
          if (!HostGfx_Succeeded(r)) { ok &= CopyLevelThrough(t, object, face, level, direction, deviceLost); continue; }
          ok &= CopyLevel(t, face, level, static_cast<uint8_t*>(rect.bits), static_cast<uint32_t>(rect.pitch), 0, direction);
          HostGfx_CubeUnlockRect(cube, face, l);
        }
        break;
      case TEXTURE_KIND_VOLUME: {
        HostGfxVolumeTexture* vol = static_cast<HostGfxVolumeTexture*>(object);
        HostGfxLockedBox box{};
        // A volume has no detour through a surface: if its box cannot be locked, the level fails.
        if (Lost(HostGfx_VolumeTextureLockBox(vol, l, &box, nullptr, 0), deviceLost)) { ok = 0; break; }
        // Slices are copied one at a time, with the device's slice pitch on one side and the
        // record's own slice size, applied in CopyLevel, on the other.
        for (uint32_t s = 0; s < Texture_GetLevelDepth(t, level); ++s)
          ok &= CopyLevel(t, 0, level, static_cast<uint8_t*>(box.bits) + s * box.slicePitch,
                          static_cast<uint32_t>(box.rowPitch), s, direction);
        HostGfx_VolumeTextureUnlockBox(vol, l);
        break;
      }
      default: {
        HostGfxSurface* surface = static_cast<HostGfxSurface*>(object);
        // This ends the loop after the current pass. It also overwrites the level number, which is
        // why the calls below name the record's level as skipped.
        level = levels;  // a surface has one level
        const HostGfxResult r = HostGfx_SurfaceLockRect(surface, &rect, nullptr, 0);
        if (r == HOSTGFX_ERR_DEVICELOST) { Lost(r, deviceLost); ok = 0; break; }
        if (!HostGfx_Succeeded(r)) { ok &= CopyThroughSurface(t, surface, 0, skipped, direction, deviceLost); break; }
        ok &= CopyLevel(t, 0, skipped, static_cast<uint8_t*>(rect.bits), static_cast<uint32_t>(rect.pitch), 0, direction);
        HostGfx_SurfaceUnlockRect(surface);
        break;
      }
    }
  }
  // The memory is freed only after every level went up without failure; a partial upload keeps it
  // so that the data can be sent again. Memory that the record does not own is left alone.
  if (ok && direction == 0 && (t->flags & TEXFLAG_OWNS_COPY) && !Texture_KeepsMemoryCopy(t)) {
    // The managed pool keeps the data from now on.
    Heap_GetSystemHeap()->Free(t->pixels, u"texdevice.cpp", __LINE__);
    t->pixels = nullptr;
    t->flags &= ~TEXFLAG_OWNS_COPY;
  }
  return ok;
}

void* Texture_GetBaseTexture(const TEXTURE_RECORD* t) { return DeviceObject_Get(&t->slot); }

namespace {

// A system-heap copy of the pixel data for a record that keeps none; true when one was made.
bool GiveHeapCopy(TEXTURE_RECORD* t)
{
  // A true result obliges the caller to call DropHeapCopy later. False covers both a record that
  // already has pixel data and one for which none could be made, so callers check the pixel data
  // again.
  if (Texture_GetPixelData(t) != nullptr || Texture_GetKind(t) == TEXTURE_KIND_NONE) return false;
  const uint32_t size = Texture_GetDataSize(t);
  if (size == 0) return false;
  t->pixels = static_cast<uint8_t*>(Heap_GetSystemHeap()->Alloc(size, 16, HEAP_MODE_DEFAULT, u"texdevice.cpp", __LINE__));
  if (t->pixels == nullptr) return false;
  // Ownership is recorded only once the allocation has succeeded, so the flag never marks a null
  // pointer here.
  t->flags |= TEXFLAG_OWNS_COPY;
  return true;
}

void DropHeapCopy(TEXTURE_RECORD* t)
{
  // An upload into the managed pool may have given the copy back already.
  if ((t->flags & TEXFLAG_OWNS_COPY) && t->pixels) Heap_GetSystemHeap()->Free(t->pixels, u"texdevice.cpp", __LINE__);
  // The pointer is cleared together with the ownership flag, so nothing can free or read the
  // released memory through this record.
  if (t->flags & TEXFLAG_OWNS_COPY) t->pixels = nullptr;
  t->flags &= ~TEXFLAG_OWNS_COPY;
}

// A null rectangle stands for the whole level.
void RectOrWhole(const HostGfxRect* r, uint32_t width, uint32_t height, HostGfxRect* out)
{
  if (r != nullptr) {
    *out = *r;
  } else {
    *out = HostGfxRect{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  }
}

// Runs on the thread that plays the frame, which holds the device: the device objects are read
// and filled directly.
int32_t OpsCopyThroughMemory(void* source, uint32_t sourceFace, uint32_t sourceLevel, const HostGfxRect* sourceRect,
                             void* dest, uint32_t face, uint32_t level, const HostGfxRect* destRect)
{
  const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
  // The device's own targets are not texture records.
  if (source == nullptr || dest == nullptr || source == link->backBuffer || source == link->depthBuffer ||
      dest == link->backBuffer || dest == link->depthBuffer)
    return 0;
  TEXTURE_RECORD* s = Rec(source);
  TEXTURE_RECORD* d = Rec(dest);
  if (Texture_GetKind(d) == TEXTURE_KIND_NONE) return 0;
  // The two results are kept apart so that only copies made here are dropped at the end; a record
  // that had its own pixel data keeps it.
  const bool sourceCopy = GiveHeapCopy(s);
  const bool destCopy = GiveHeapCopy(d);
  int32_t copied = 0;
  if (Texture_GetPixelData(s) != nullptr && Texture_GetPixelData(d) != nullptr) {
    int32_t lost = 0;
    // Brings what the device has drawn into memory, since the blit below works on memory alone.
    // The result is not checked, so after a failed read-back the blit uses what the memory holds.
    if (Texture_GetKind(s) != TEXTURE_KIND_NONE) Texture_SyncObject(s, DeviceObject_GetNow(&s->slot), 1, &lost);
    const uint32_t sw = Texture_GetLevelWidth(s, sourceLevel), sh = Texture_GetLevelHeight(s, sourceLevel);
    const uint32_t dw = Texture_GetLevelWidth(d, level), dh = Texture_GetLevelHeight(d, level);
    HostGfxRect from, to;
    RectOrWhole(sourceRect, sw, sh, &from);
    RectOrWhole(destRect, dw, dh, &to);
    const bool whole = to.left <= 0 && to.top <= 0 && to.right >= static_cast<int32_t>(dw) &&
                       to.bottom >= static_cast<int32_t>(dh);
    void* destObject = DeviceObject_GetNow(&d->slot);
    // The upload at the end writes entire levels, not just the rectangle. When only part of the
    // level is replaced, the surrounding pixels must therefore be read from the device first, or
    // it would receive whatever the memory held.
    if (!whole) Texture_SyncObject(d, destObject, 1, &lost);
    // The copy does not scale: the smaller of the two sizes is taken on each axis, so a source 64
    // wide and a target 32 wide copy 32 pixels.
    const int32_t width = std::min(from.right - from.left, to.right - to.left);
    const int32_t height = std::min(from.bottom - from.top, to.bottom - to.top);
    // Empty, inverted and negative rectangles are refused here, because the values are cast to
    // unsigned for the blit.
    if (width > 0 && height > 0 && from.left >= 0 && from.top >= 0 && to.left >= 0 && to.top >= 0) {
      copied = Texture_Blit(d, face, level, static_cast<uint32_t>(to.left), static_cast<uint32_t>(to.top), 0, s,
                            sourceFace, sourceLevel, static_cast<uint32_t>(from.left), static_cast<uint32_t>(from.top),
                            0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, 0, 1.0f, 0, 32768,
                            nullptr);
      // Uploads only after a successful blit. This may already free the destination's temporary
      // copy, a case that DropHeapCopy accepts.
      if (copied) Texture_SyncObject(d, destObject, 0, &lost);
    }
  }
  if (sourceCopy) DropHeapCopy(s);
  if (destCopy) DropHeapCopy(d);
  return copied;
}

}  // namespace

void Texture_RegisterDeviceClass()
{
  // Static tables, so the pointers handed over stay valid for as long as the program runs.
  static const DEVICE_OBJECT_CLASS entry = {SlotCreate, SlotSync, SlotRelease};
  DeviceObject_RegisterClass(DEVOBJ_CLASS_TEXTURE, &entry);
  static const CMDLIST_TEXTURE_OPS ops = {OpsSlot, OpsKind, OpsFlags, OpsSize, OpsLevels, OpsGamma, OpsStamp,
                                          OpsLevelSurface, OpsCopyThroughMemory};
  CmdList_SetTextureOps(&ops);
}

void Texture_UnregisterDeviceClass()
{
  DeviceObject_UnregisterClass(DEVOBJ_CLASS_TEXTURE);
  // Installs a table of null callbacks in place of a null table pointer.
  static const CMDLIST_TEXTURE_OPS none = {};
  CmdList_SetTextureOps(&none);
}

// ---- Sampler states, colour scale and bias ----

uint32_t Texture_GetSamplerState(const TEXTURE_RECORD* t, uint32_t n)
{
  // An index outside the sampler words reads as 0 and, in the setter, is ignored.
  return n < TEXTURE_SAMPLER_WORDS ? t->sampler[n] : 0;
}

void Texture_SetSamplerState(TEXTURE_RECORD* t, uint32_t n, uint32_t value)
{
  // Setting the value already stored returns early, so bindings are notified only of real changes.
  // The notification comes after the store, when the new value can be read.
  if (n >= TEXTURE_SAMPLER_WORDS || t->sampler[n] == value) return;
  t->sampler[n] = value;
  Texture_NotifyBindings(t);
}

uint32_t Texture_GetAddressMode(const TEXTURE_RECORD* t, uint32_t axis)
{
  // Relies on the U, V and W address states having consecutive numbers; an axis of 3 or more reads
  // as 0.
  return axis < 3 ? t->sampler[TEXSAMP_ADDRESSU + axis] : 0;
}

void Texture_SetAddressMode(TEXTURE_RECORD* t, uint32_t axis, uint32_t mode)
{
  if (axis < 3) Texture_SetSamplerState(t, TEXSAMP_ADDRESSU + axis, mode);
}

void Texture_SetFilters(TEXTURE_RECORD* t, uint32_t mag, uint32_t min, uint32_t mip)
{
  Texture_SetSamplerState(t, TEXSAMP_MAGFILTER, mag);
  Texture_SetSamplerState(t, TEXSAMP_MINFILTER, min);
  Texture_SetSamplerState(t, TEXSAMP_MIPFILTER, mip);
}

float Texture_GetMipLodBias(const TEXTURE_RECORD* t)
{
  float f;
  // The bias is kept as the raw bits of a float in an integer word, so it is copied and not
  // converted: -1.0 is stored as 0xBF800000.
  std::memcpy(&f, &t->sampler[TEXSAMP_MIPMAPLODBIAS], 4);
  return f;
}

void Texture_SetMipLodBias(TEXTURE_RECORD* t, float bias)
{
  uint32_t v;
  std::memcpy(&v, &bias, 4);
  // Whether the bias changed is decided on the bits, so 0.0 and -0.0 count as different values.
  Texture_SetSamplerState(t, TEXSAMP_MIPMAPLODBIAS, v);
}

// Without the gamma flag the sampler state has no effect. With it, state 1 reads sRGB, state 2
// follows the device link, and other values read linearly. The answer for state 2 can change while
// the texture does not, so it should be asked for at each use and not stored.
int32_t Texture_IsGammaRead(const TEXTURE_RECORD* t)
{
  if (!(t->flags & TEXFLAG_GAMMA)) return 0;
  const uint32_t srgb = t->sampler[TEXSAMP_SRGBTEXTURE];
  if (srgb == 2) {
    // Decided per use: a gamma-capable texture reads sRGB while the device renders gamma-corrected.
    const CMDLIST_DEVICE_LINK* link = CmdList_GetDeviceLink();
    return link && link->gamma ? 1 : 0;
  }
  return srgb == 1 ? 1 : 0;
}

namespace {
// Compares four components with an absolute tolerance of one float epsilon. A NaN fails both
// comparisons and therefore counts as near.
bool Near(const float* a, const float* b)
{
  for (int i = 0; i < 4; ++i) {
    const float d = a[i] - b[i];
    if (d > 1.1920929e-7f || d < -1.1920929e-7f) return false;
  }
  return true;
}

// The flag is cleared only for exactly scale 1 and bias 0, with no tolerance. Bindings are
// notified even if the flag stays the same, because the values themselves may have changed.
void UpdateScaleBiasFlag(TEXTURE_RECORD* t)
{
  const float one[4] = {1, 1, 1, 1}, zero[4] = {0, 0, 0, 0};
  bool identity = true;
  for (int i = 0; i < 4; ++i) identity = identity && t->element.scale[i] == one[i] && t->element.bias[i] == zero[i];
  if (identity)
    t->element.flags &= ~ELEMENT_FLAG_SCALE_BIAS;
  else
    t->element.flags |= ELEMENT_FLAG_SCALE_BIAS;
  Texture_NotifyBindings(t);
}

// While scale and bias are not in use their words mean nothing (a record made at run time holds
// zeros there): the one not being set starts from identity, so that a bias alone does not scale
// every colour to 0.
void StartFromIdentity(TEXTURE_RECORD* t)
{
  if (t->element.flags & ELEMENT_FLAG_SCALE_BIAS) return;
  for (int i = 0; i < 4; ++i) {
    t->element.scale[i] = t->element.recipScale[i] = 1.0f;
    t->element.bias[i] = 0.0f;
  }
}
}  // namespace

void Texture_SetColorScale(TEXTURE_RECORD* t, const float* scale)
{
  if (Near(scale, t->element.scale)) return;
  // Must run before the new scale is stored, or it would put the scale back to 1 while the flag is
  // still clear.
  StartFromIdentity(t);
  for (int i = 0; i < 4; ++i) {
    t->element.scale[i] = scale[i];
    const float m = scale[i] < 0 ? -scale[i] : scale[i];
    // A scale of practically zero gets a reciprocal of 1 to avoid dividing by zero; a scale of 2
    // gets 0.5 and -4 gets -0.25.
    t->element.recipScale[i] = m <= 1.1920929e-7f ? 1.0f : 1.0f / scale[i];
  }
  UpdateScaleBiasFlag(t);
}

void Texture_SetColorBias(TEXTURE_RECORD* t, const float* bias)
{
  if (Near(bias, t->element.bias)) return;
  // Gives the scale its neutral value of 1 before the first bias is stored. The bias itself needs
  // no reciprocal, so only one array is written afterwards.
  StartFromIdentity(t);
  for (int i = 0; i < 4; ++i) t->element.bias[i] = bias[i];
  UpdateScaleBiasFlag(t);
}
