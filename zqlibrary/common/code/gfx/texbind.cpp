// Stored texture records: binding in place from an archive, unbinding, and the TXTR handler.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/debugout.h"
#include "core/sysheap.h"
#include "gfx/device.h"
#include "gfx/texture.h"
#include "gfx/texture_local.h"
#include "host/gfx/gfx.h"
#include "zqresource/resource.h"

namespace {

uint8_t* Resolve(const void* field, uint32_t stored, uint8_t* data, bool selfRelative)
{
  if (stored == 0) return nullptr;
  const uint8_t* base = selfRelative ? static_cast<const uint8_t*>(field) : data;
  return const_cast<uint8_t*>(base) + stored - 1;
}

uint32_t Unresolve(const void* field, const void* pointer, const uint8_t* data, bool selfRelative)
{
  if (pointer == nullptr) return 0;
  const uint8_t* base = selfRelative ? static_cast<const uint8_t*>(field) : data;
  return static_cast<uint32_t>(static_cast<const uint8_t*>(pointer) - base) + 1;
}

uint32_t StoredWord(const void* field)
{
  uint32_t v;
  std::memcpy(&v, field, 4);
  return v;
}

// The address a stored word names, as a number: nothing is formed from it before it is found
// to lie inside an area.
uint64_t StoredTarget(const void* field, uint32_t stored, const uint8_t* data, bool selfRelative)
{
  const uintptr_t base = selfRelative ? reinterpret_cast<uintptr_t>(field) : reinterpret_cast<uintptr_t>(data);
  return uint64_t(base) + stored - 1u;
}

bool Inside(uint64_t at, uint64_t n, const uint8_t* start, uint32_t size)
{
  const uint64_t s = reinterpret_cast<uintptr_t>(start);
  return start != nullptr && at >= s && at - s <= size && n <= size - (at - s);
}

int32_t Fail(char* message, uint32_t size, uint32_t name, const char* what)
{
  char text[256];
  std::snprintf(text, sizeof(text), "texture 0x%08X: %s; not bound", name, what);
  if (message && size) {
    std::strncpy(message, text, size - 1);
    message[size - 1] = 0;
  }
  return 0;
}

// The pixel data's size in 64 bits: a record's sizes may ask for more than 32 bits can count,
// which must not wrap into a size that fits its block.
uint64_t DataSize64(const TEXTURE_RECORD* t)
{
  const uint64_t bits = Texture_GetBlockBits(t);
  uint64_t face = 0;
  for (uint32_t level = 0; level < Texture_GetLevels(t); ++level) {
    const uint64_t pitch = (bits * Texture_GetLevelBlocksWide(t, level) + 7) / 8;
    face += pitch * Texture_GetLevelBlocksHigh(t, level) * Texture_GetLevelDepth(t, level);
  }
  return face * Texture_GetFaces(t);
}

// The checks a stored record passes before any reference in it is resolved.
int32_t Check(const TEXTURE_RECORD* t, uint32_t recordSize, uint8_t* data, uint32_t dataSize, char* message,
              uint32_t messageSize)
{
  char what[200];
  // Read as bytes: the record may be too short, or the misaligned one being refused.
  const uint32_t name = recordSize >= 4 ? StoredWord(t) : 0;
  if (reinterpret_cast<uintptr_t>(t) % alignof(TEXTURE_RECORD) != 0)
    return Fail(message, messageSize, name, "record is misaligned");
  if (recordSize < sizeof(TEXTURE_RECORD)) {
    std::snprintf(what, sizeof(what), "record of %u bytes is shorter than %u", recordSize,
                  static_cast<uint32_t>(sizeof(TEXTURE_RECORD)));
    return Fail(message, messageSize, name, what);
  }
  if (!(t->flags & TEXFLAG_UNBOUND)) return Fail(message, messageSize, name, "record is not in stored form");
  const uint32_t kind = Texture_GetKind(t);
  if (kind > TEXTURE_KIND_DEPTH_SURFACE) return Fail(message, messageSize, name, "unknown texture kind");
  if (Format_GetBits(t->format) == 0) {
    std::snprintf(what, sizeof(what), "format 0x%08X has no size", t->format);
    return Fail(message, messageSize, name, what);
  }
  if (t->element.code != t->format) return Fail(message, messageSize, name, "element format disagrees with the format");
  // A stored pixel element is the format's own: no other kind, no byte offset into the texel,
  // only the colour scale and sRGB flags (a kind or offset from the file would read outside it).
  if (t->element.flags & ~(ELEMENT_FLAG_SCALE_BIAS | ELEMENT_FLAG_SRGB)) {
    std::snprintf(what, sizeof(what), "element flags 0x%08X are not those of a pixel", t->element.flags);
    return Fail(message, messageSize, name, what);
  }
  if (t->width == 0 || t->height == 0 || t->depth == 0) return Fail(message, messageSize, name, "zero width, height or depth");
  const uint32_t levels = Texture_GetLevels(t);
  const uint32_t chain = [&] {
    uint32_t n = 0;
    for (uint32_t v : {uint32_t(t->width), uint32_t(t->height), uint32_t(t->depth)}) {
      uint32_t bits = 0;
      for (uint32_t x = v - 1; x; x >>= 1) ++bits;
      if (bits > n) n = bits;
    }
    return n + 1;
  }();
  if (levels == 0 || levels > chain) {
    std::snprintf(what, sizeof(what), "%u levels for a %u x %u x %u texture (at most %u)", levels, t->width,
                  t->height, t->depth, chain);
    return Fail(message, messageSize, name, what);
  }
  const bool selfRelative = (t->flags & TEXFLAG_SELF_RELATIVE) != 0;
  const uint8_t* record = reinterpret_cast<const uint8_t*>(t);
  if (!(t->flags & TEXFLAG_SHARED_DATA)) {
    const uint32_t stored = StoredWord(&t->pixels);
    if (stored != 0) {
      const uint64_t p = StoredTarget(&t->pixels, stored, data, selfRelative) & ~uint64_t(15);
      const uint64_t wide = DataSize64(t);
      if (wide > 0xFFFFFFFFu) {
        std::snprintf(what, sizeof(what), "pixel data of %" PRIu64 " bytes for a %u x %u x %u texture is too large",
                      wide, t->width, t->height, t->depth);
        return Fail(message, messageSize, name, what);
      }
      const uint32_t need = Texture_GetDataSize(t);
      if (need == 0) return Fail(message, messageSize, name, "a surface holds no pixel data");
      if (!Inside(p, need, data, dataSize) && !Inside(p, need, record, recordSize)) {
        std::snprintf(what, sizeof(what), "pixel data (stored offset %u, %u bytes) lies outside its block of %u bytes",
                      stored, need, dataSize);
        return Fail(message, messageSize, name, what);
      }
    }
  }
  const uint32_t storedPalette = StoredWord(&t->palette);
  if (storedPalette != 0) {
    const uint64_t palette = StoredTarget(&t->palette, storedPalette, data, selfRelative);
    const uint32_t need = 256 * 4;
    if (t->format != TEXFMT_INDEX8) return Fail(message, messageSize, name, "palette on a texture that is not INDEX8");
    // One in the record's own block is used in place as words; one in the data block is copied out.
    if (selfRelative && palette % 4 != 0) return Fail(message, messageSize, name, "palette is misaligned");
    if (!Inside(palette, need, data, dataSize) && !Inside(palette, need, record, recordSize)) {
      std::snprintf(what, sizeof(what), "palette (stored offset %u) lies outside its block of %u bytes", storedPalette,
                    dataSize);
      return Fail(message, messageSize, name, what);
    }
  }
  return 1;
}

void DeviceLimits(uint32_t* w, uint32_t* h, uint32_t* d)
{
  *w = *h = *d = 0;
  // The caps the pusher read when the device was made: a texture loaded on a loader thread must
  // not call into a device another thread owns.
  const HostGfxCaps& known = Gfx_GetDevice()->pusher.caps;
  if (known.maxTextureWidth != 0) {
    *w = known.maxTextureWidth;
    *h = known.maxTextureHeight;
    *d = known.maxVolumeExtent;
    return;
  }
  HostGfxDevice* device = Gfx_GetDeviceForThread();
  HostGfxCaps caps{};
  if (device && HostGfx_Succeeded(HostGfx_GetDeviceCapsOf(device, &caps))) {
    *w = caps.maxTextureWidth;
    *h = caps.maxTextureHeight;
    *d = caps.maxVolumeExtent;
  }
}

}  // namespace

void Texture_ApplySizeLimits(TEXTURE_RECORD* t)
{
  uint32_t mw, mh, md, w, h, d, levels, skipped;
  DeviceLimits(&mw, &mh, &md);
  Texture_LimitLevels(t, mw, mh, md, &w, &h, &d, &levels, &skipped);
  if (skipped == 0 || (t->flags & TEXFLAG_NO_SIZE_LIMIT)) return;
  TEXTURE_RECORD reduced;
  std::memcpy(static_cast<void*>(&reduced), static_cast<const void*>(t), sizeof(reduced));
  reduced.width = static_cast<uint16_t>(w);
  reduced.height = static_cast<uint16_t>(h);
  reduced.depth = static_cast<uint8_t>(d);
  reduced.flags = (t->flags & ~TEXFLAG_LEVELS_MASK) | levels << TEXFLAG_LEVELS_SHIFT;
  uint8_t* base = t->pixels;
  // An owned heap copy keeps its start, which is what is freed: face 0 moves down with the others.
  const bool owned = (t->flags & TEXFLAG_OWNS_COPY) != 0;
  uint8_t* start = owned ? base : base + Texture_GetFaceLevelOffset(t, 0, skipped);
  const uint32_t faceBytes = Texture_GetFaceLevelOffset(&reduced, 1, 0);
  for (uint32_t face = owned ? 0 : 1; face < Texture_GetFaces(t); ++face)
    std::memmove(start + face * faceBytes, base + Texture_GetFaceLevelOffset(t, face, skipped), faceBytes);
  t->pixels = start;
  t->width = reduced.width;
  t->height = reduced.height;
  t->depth = reduced.depth;
  t->flags = reduced.flags;
}

int32_t Texture_Check(const TEXTURE_RECORD* t, uint32_t recordSize, const uint8_t* data, uint32_t dataSize,
                      char* message, uint32_t messageSize)
{
  return Check(t, recordSize, const_cast<uint8_t*>(data), dataSize, message, messageSize);
}

int32_t Texture_BindChecked(TEXTURE_RECORD* t, uint32_t recordSize, uint8_t* data, uint32_t dataSize,
                            char* message, uint32_t messageSize)
{
  if (!Check(t, recordSize, data, dataSize, message, messageSize)) return 0;
  // What binding and use change of the stored form, kept so that unbinding gives it back exactly:
  // the flags and sizes (class, object format, pool, size limits), the format (a shared lookup
  // may change it) and the two stored offsets (the pointers may come to point at heap copies, a
  // kept level or another texture's pixels).
  t->slotSpare[0] = t->flags;
  t->reserved1 = t->format;
  t->slotSpare[1] = uint32_t(t->width) | uint32_t(t->height) << 16;
  t->reserved2[0] = t->depth;
  t->reserved0 = StoredWord(&t->palette);
  t->reserved3[0] = 0;
  if (!(t->flags & TEXFLAG_SHARED_DATA)) {
    t->reserved3[1] = StoredWord(&t->pixels);
    t->reserved3[2] = TEXTURE_KEPT_OFFSET;
  } else {
    t->reserved3[1] = t->reserved3[2] = 0;
  }
  t->next = t->prev = nullptr;
  Texture_LinkRecord(t);
  if (Texture_GetKind(t) != TEXTURE_KIND_NONE && t->format == TEXFMT_INDEX8) t->flags |= TEXFLAG_ARGB_OBJECT;
  // Relocate.
  uint32_t cls = (t->flags & TEXFLAG_CLASS_MASK) >> TEXFLAG_CLASS_SHIFT;
  if (cls == 6 || cls == 7) cls -= 4;
  t->flags = (t->flags & ~(TEXFLAG_CLASS_MASK | TEXFLAG_UNBOUND)) | cls << TEXFLAG_CLASS_SHIFT;
  t->lastUse = 0;
  Texture_ResetBindingHead(t);
  const bool selfRelative = (t->flags & TEXFLAG_SELF_RELATIVE) != 0;
  const uint32_t storedPixels = StoredWord(&t->pixels);
  if (!(t->flags & TEXFLAG_SHARED_DATA)) {
    uint8_t* p = Resolve(&t->pixels, storedPixels, data, selfRelative);
    t->pixels = reinterpret_cast<uint8_t*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t(15));
  }
  t->palette = reinterpret_cast<uint32_t*>(Resolve(&t->palette, StoredWord(&t->palette), data, selfRelative));
  if (Texture_GetPixelData(t) && !(t->flags & TEXFLAG_RENDER_TARGET))
    t->flags &= ~TEXFLAG_DEFAULT_POOL;
  else
    t->flags |= TEXFLAG_DEFAULT_POOL;
  t->flags &= ~TEXFLAG_OWNS_COPY;
  // The data block is graphics memory that the archive frees once its handlers have run, so
  // pixels and palette that live there are copied out now, whether or not a device exists yet.
  if (!selfRelative && t->palette) {
    void* copy = Heap_GetSystemHeap()->Alloc(256 * 4, 16, 4, u"texbind.cpp", __LINE__);
    if (copy) {
      std::memcpy(copy, t->palette, 256 * 4);
      t->palette = static_cast<uint32_t*>(copy);
      t->reserved3[0] = TEXTURE_OWNS_PALETTE;
    }
  }
  if (!selfRelative && Texture_GetPixelData(t)) {
    if (Gfx_GetDevice()->device != nullptr) Texture_ApplySizeLimits(t);  // a device is up
    const uint32_t size = Texture_GetDataSize(t);
    void* copy = Heap_GetSystemHeap()->Alloc(size ? size : 16, 16, 4, u"texbind.cpp", __LINE__);
    if (copy) {
      std::memcpy(copy, t->pixels, size);
      t->pixels = static_cast<uint8_t*>(copy);
      t->flags |= TEXFLAG_OWNS_COPY;
    }
  }
  std::memset(static_cast<void*>(&t->slot), 0, sizeof(t->slot));
  DeviceObject_InitTexture(&t->slot, t, Texture_GetKind(t));
  return 1;
}

int32_t Texture_Bind(TEXTURE_RECORD* t, uint8_t* data)
{
  return Texture_BindChecked(t, sizeof(TEXTURE_RECORD), data, 0xFFFFFFFFu - reinterpret_cast<uintptr_t>(data),
                             nullptr, 0);
}

void Texture_Unbind(TEXTURE_RECORD* t, uint8_t* data)
{
  Texture_UnlinkRecord(t);
  Texture_WaitUntilUnused(t);
  DeviceObject_Release(&t->slot);
  // The stored form holds no device object: binding initialises the slot afresh.
  std::memset(static_cast<void*>(&t->slot), 0, sizeof(t->slot));
  if ((t->flags & TEXFLAG_OWNS_COPY) && t->pixels) {
    Heap_GetSystemHeap()->Free(t->pixels, u"texbind.cpp", __LINE__);
    t->pixels = nullptr;
    t->flags &= ~TEXFLAG_OWNS_COPY;
  }
  if (t->reserved3[0] == TEXTURE_OWNS_PALETTE) {
    Heap_GetSystemHeap()->Free(t->palette, u"texbind.cpp", __LINE__);
    t->palette = nullptr;
    t->reserved3[0] = 0;
  }
  t->flags |= TEXFLAG_UNBOUND;
  Texture_DetachBindings(t);
  t->bindingFirst = t->bindingLast = nullptr;
  const bool selfRelative = (t->flags & TEXFLAG_SELF_RELATIVE) != 0;
  const bool kept = t->reserved3[2] == TEXTURE_KEPT_OFFSET || t->reserved3[2] == TEXTURE_KEPT_REFERENCE;
  if (kept) {
    // A resolved reference goes back to naming the texture it uses; other pixels to their offset.
    std::memcpy(&t->pixels, &t->reserved3[1], 4);
  } else if (!(t->flags & TEXFLAG_SHARED_DATA)) {
    const uint32_t stored = Unresolve(&t->pixels, t->pixels, data, selfRelative);
    std::memcpy(&t->pixels, &stored, 4);
  }
  if (t->slotSpare[0] & TEXFLAG_UNBOUND) {
    // Bound by this module: the stored flags, sizes and palette offset come back as they were.
    t->flags = t->slotSpare[0];
    t->format = t->element.code = t->reserved1;
    t->width = static_cast<uint16_t>(t->slotSpare[1]);
    t->height = static_cast<uint16_t>(t->slotSpare[1] >> 16);
    t->depth = t->reserved2[0];
    std::memcpy(&t->palette, &t->reserved0, 4);
  } else {
    const uint32_t storedPalette = Unresolve(&t->palette, t->palette, data, selfRelative);
    std::memcpy(&t->palette, &storedPalette, 4);
  }
  t->slotSpare[0] = t->slotSpare[1] = 0;
  t->reserved0 = t->reserved1 = 0;
  t->reserved2[0] = t->reserved2[1] = 0;
  t->reserved3[1] = t->reserved3[2] = 0;
  t->lastUse = 0x00010002u;
}

namespace {

// The name a reference texture refers to: still in its pixel word, or kept once it points at
// the pixels of the texture so named. 0 for a texture with pixels of its own.
uint32_t ReferenceName(const TEXTURE_RECORD* t)
{
  if (t->flags & TEXFLAG_SHARED_DATA) return StoredWord(&t->pixels);
  return t->reserved3[2] == TEXTURE_KEPT_REFERENCE ? t->reserved3[1] : 0;
}

}  // namespace

int32_t Texture_ResolveReference(TEXTURE_RECORD* t, uint32_t n, TEXTURE_RECORD* const* records)
{
  const uint32_t hash = ReferenceName(t);
  if (hash == 0) return 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (records[i] && records[i]->nameHash == hash) {
      // Only a texture with pixels of its own is a target: references do not chain. Its pixels
      // must hold all of this texture's levels, or reading them would run past its data.
      if (ReferenceName(records[i]) == 0 && Texture_GetDataSize(records[i]) >= Texture_GetDataSize(t)) {
        t->reserved3[1] = hash;
        t->reserved3[2] = TEXTURE_KEPT_REFERENCE;
        Texture_SetPixelData(t, records[i]->pixels);
      }
      return 1;
    }
  }
  return 0;
}

// ---- The TXTR handler ----

namespace {

struct BLOCK_DATA {
  uint8_t* address;
  uint32_t size;
};

BLOCK_DATA FindData(RESOURCE_DIRECTORY* directory, RESOURCE_RECORD* record, NAME_HASH blockClass)
{
  const uint32_t* offsets = Record_Offsets(record);
  const uint32_t n = record->blockCount < directory->blockCount ? record->blockCount : directory->blockCount;
  for (uint32_t i = 0; i < n; ++i) {
    const RESOURCE_BLOCK_ENTRY& b = directory->blocks[i];
    if (offsets[i] == RESOURCE_NO_DATA || b.blockClass != blockClass || b.address == nullptr) continue;
    const uint32_t room = Resource_BlockRoom(directory, &b, offsets[i]);
    if (room == 0 && offsets[i] != b.size) return {nullptr, 0};
    return {b.address + offsets[i], room};
  }
  return {nullptr, 0};
}

class ZQTEXTURE_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
  ZQTEXTURE_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(RESOURCE_TYPE_TXTR) {}
  int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
  {
    const BLOCK_DATA main = FindData(directory, record, RESOURCE_CLASS_DRAM);
    const BLOCK_DATA pixels = FindData(directory, record, RESOURCE_CLASS_VRAM);
    if (main.address == nullptr) {
      char text[80];
      std::snprintf(text, sizeof(text), "texture 0x%08X: no main block; not bound\n", record->name);
      DebugOutput_Print(text, 0);
      return 0;
    }
    char message[256];
    if (!Texture_BindChecked(reinterpret_cast<TEXTURE_RECORD*>(main.address), main.size, pixels.address,
                             pixels.size, message, sizeof(message))) {
      std::strncat(message, "\n", sizeof(message) - std::strlen(message) - 1);
      DebugOutput_Print(message, 0);
      return 0;
    }
    return 1;
  }
  int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
  {
    const BLOCK_DATA main = FindData(directory, record, RESOURCE_CLASS_DRAM);
    if (main.address == nullptr) return 0;
    TEXTURE_RECORD* t = reinterpret_cast<TEXTURE_RECORD*>(main.address);
    if (t->flags & TEXFLAG_UNBOUND) return 1;  // never bound
    Texture_Unbind(t, FindData(directory, record, RESOURCE_CLASS_VRAM).address);
    return 1;
  }
  void DumpCsv(ZQSTRINGBUFFER* stream, RESOURCE_BLOCK_ENTRY*, uint32_t, uint32_t, RESOURCE_RECORD* record,
               RESOURCE_DIRECTORY* directory) override
  {
    const BLOCK_DATA main = FindData(directory, record, RESOURCE_CLASS_DRAM);
    if (main.address) Texture_DumpCsv(reinterpret_cast<TEXTURE_RECORD*>(main.address), stream);
  }
};

ZQTEXTURE_RESOURCE_HANDLER* g_handler = nullptr;

}  // namespace

void Texture_RegisterResourceHandler(ZQRESOURCE_GLOBAL* global)
{
  static ZQTEXTURE_RESOURCE_HANDLER handler;
  if (g_handler) Texture_UnregisterResourceHandler();
  g_handler = &handler;
  Resource_RegisterHandler(global ? global : Resource_GetGlobal(), g_handler);
}

void Texture_UnregisterResourceHandler()
{
  if (!g_handler) return;
  g_handler->~ZQTEXTURE_RESOURCE_HANDLER();
  new (g_handler) ZQTEXTURE_RESOURCE_HANDLER();
  g_handler = nullptr;
}
