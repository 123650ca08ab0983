// Texture records: creation, release, the texture list, size limits, fallbacks and the module.
#include "gfx/texture.h"

#include <cstdio>
#include <cstring>

#include "core/hash.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "core/sysheap.h"
#include "core/thread.h"
#include "gfx/device.h"
#include "gfx/texture_local.h"

namespace {

// Builds texture records, keeps them on one shared list and takes them apart again. The creation
// calls all end in Texture_Init, which folds kind, usage, levels and parameters into the flags
// word that the rest of the code reads. The list, size limits, hooks and fallback textures live in
// one globals block, and list changes happen under the device lock. Texture_InitModule must run
// before records can join the list; Texture_Release undoes a record, and the last
// Texture_ShutdownModule closes the list.
constexpr uint32_t kSamplerDefaults[TEXTURE_SAMPLER_WORDS] = {15, 1, 1, 1, 0, 2, 2, 2, 0, 0, 1, 2, 0, 256, 0};

TEXTURE_GLOBALS g_static;

void ZeroRecord(TEXTURE_RECORD* t) { std::memset(static_cast<void*>(t), 0, sizeof(*t)); }

// Rounds the base-2 logarithm up: 256 gives 255, which has 8 bits, so 8 halvings lead down to 1.
// Zero also gives 0, so a depth of 0 counts like a depth of 1.
uint32_t ChainBits(uint32_t v)  // bits of v - 1; 0 for 1
{
  uint32_t n = 0;
  for (uint32_t x = v > 1 ? v - 1 : 0; x; x >>= 1) ++n;
  return n;
}

}  // namespace

// Looks for a block already registered under the key before offering its own static one, so code
// that finds the same name shares one list and one set of limits. The pointer is cached, so the
// lookup and the defaults run on the first call. The static block starts zeroed: no list and a use
// count of 0.
TEXTURE_GLOBALS* Texture_Globals()
{
  static TEXTURE_GLOBALS* globals = nullptr;
  if (globals) return globals;
  constexpr uint32_t key = Hash_NarrowConst("ZQTEXTURE");
  globals = static_cast<TEXTURE_GLOBALS*>(Lib_FindNamedObject(key));
  if (globals == nullptr) {
    globals = &g_static;
    globals->maxWidth = 65535;
    globals->maxHeight = 65535;
    globals->maxDepth = 255;
    Lib_SetNamedObject(globals, key);
  }
  return globals;
}

void Texture_LockList() { Lock_Enter(Gfx_GetDeviceLock()); }
void Texture_UnlockList() { Lock_Leave(Gfx_GetDeviceLock()); }

// Adds the record at the tail, just before the sentinel. Without a list the links stay as they
// are, null after Texture_Init has zeroed the record, and Texture_UnlinkRecord reads that as not
// linked. A record already on the list must not be linked again, or its old neighbours would keep
// pointing at it.
void Texture_LinkRecord(TEXTURE_RECORD* t)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (!g->listExists) return;
  Texture_LockList();
  TEXTURE_RECORD* sentinel = &g->sentinel;
  t->next = sentinel;
  t->prev = sentinel->prev;
  sentinel->prev->next = t;
  sentinel->prev = t;
  Texture_UnlockList();
}

void Texture_UnlinkRecord(TEXTURE_RECORD* t)
{
  if (t->next == nullptr || t->prev == nullptr) return;
  Texture_LockList();
  t->prev->next = t->next;
  t->next->prev = t->prev;
  // Cleared links make a second unlink return at once.
  t->next = t->prev = nullptr;
  Texture_UnlockList();
}

// An empty binding list points back at the record's own head. That address is part of the record,
// so a byte copy of a record needs this call again, as in Texture_Duplicate.
void Texture_ResetBindingHead(TEXTURE_RECORD* t)
{
  t->bindingFirst = t->bindingLast = reinterpret_cast<TEXTURE_BINDING*>(&t->bindingFirst);
}

// Empty has two forms: null in a zeroed record, and the head's own address after
// Texture_ResetBindingHead.
bool Texture_HasBindings(const TEXTURE_RECORD* t)
{
  return t->bindingFirst != nullptr && t->bindingFirst != reinterpret_cast<const TEXTURE_BINDING*>(&t->bindingFirst);
}

const TEXTURE_PARAMS* Texture_GetDefaultParams()
{
  static const TEXTURE_PARAMS params = {{0, 0, 0}, 0, 0, 0, 0, 0, 1, 0, 0, 0};
  return &params;
}

// Fills in a record from scratch; whatever it held before is overwritten without being freed, so a
// live record must go through Texture_Release first. The unnamed face count is ignored, as kind
// alone decides. The result tells where the texture lives, not whether the call worked: 0 for the
// default pool, 1 for a texture backed by the caller's pixels.
int32_t Texture_Init(TEXTURE_RECORD* t, uint32_t kind, const ELEMENT_FORMAT* element,
                     uint32_t width, uint32_t height, uint32_t depth, uint32_t, uint32_t levels,
                     const TEXTURE_PARAMS* params, uint32_t, void* pixels, uint32_t textureClass,
                     uint32_t usage, uint32_t nameHash)
{
  ZeroRecord(t);
  std::memcpy(t->sampler, kSamplerDefaults, sizeof(kSamplerDefaults));
  // Must follow the zeroing, which would otherwise wipe the links just made.
  Texture_LinkRecord(t);
  const uint32_t format = element->code;
  if (kind == TEXTURE_KIND_2D || kind == TEXTURE_KIND_CUBE || kind == TEXTURE_KIND_VOLUME) {
    // Usage 1 turns the texture into a plain surface. Among depth formats only the two lockable
    // ones keep the caller's pixels, so the others end up in the default pool below.
    if (usage == 1) {
      if (Format_IsDepthStencil(format)) {
        kind = TEXTURE_KIND_DEPTH_SURFACE;
        if (format != TEXFMT_D16_LOCKABLE && format != TEXFMT_D32F_LOCKABLE) pixels = nullptr;
      } else {
        kind = TEXTURE_KIND_RENDER_SURFACE;
      }
    } else if (usage == 3) {
      kind = TEXTURE_KIND_NONE;
    }
  }
  t->nameHash = nameHash;
  t->element = *element;
  t->format = format;
  uint32_t flags = (textureClass & 7) << TEXFLAG_CLASS_SHIFT;
  // The gamma flag is for classes 0 and 1, and only for formats that are neither depth nor
  // wide-channel.
  if (textureClass <= 1 && !Format_IsDepthStencil(format) && !ElementFormat_HasWideChannel(element))
    flags |= TEXFLAG_GAMMA;
  t->width = static_cast<uint16_t>(width);
  t->height = static_cast<uint16_t>(height);
  t->depth = static_cast<uint8_t>(depth ? depth : 1);
  // The full chain: the largest of the three dimensions' halvings, plus the top level. A
  // 1 x 1 x 1 texture has exactly one level.
  uint32_t cap = ChainBits(width);
  if (ChainBits(height) > cap) cap = ChainBits(height);
  if (ChainBits(depth) > cap) cap = ChainBits(depth);
  cap += 1;
  if (cap > TEXTURE_MAX_LEVELS) cap = TEXTURE_MAX_LEVELS;
  // For 256 x 64 x 1 the counts are 8, 6 and 0, so the cap is 9: a request for 0 or 12 levels
  // becomes 9, while 4 stays 4.
  if (levels == 0 || levels > cap) levels = cap;
  flags |= kind | levels << TEXFLAG_LEVELS_SHIFT;
  t->pixels = static_cast<uint8_t*>(pixels);
  if (usage == 1 || usage == 2) flags |= TEXFLAG_RENDER_TARGET;
  if (params) {
    if (params->extra) flags |= TEXFLAG_EXTRA;
    uint32_t ms = params->multisampleType;
    // The fallback counts only when no type is given, and is held at 15 because the field has four
    // bits; masking 16 would turn it into 0.
    if (ms == 0) ms = params->multisampleFallback >= 16 ? 15 : params->multisampleFallback;
    flags |= (ms & 15) << TEXFLAG_MS_TYPE_SHIFT;
    flags |= (params->multisampleQuality & 7) << TEXFLAG_MS_QUALITY_SHIFT;
    if (params->renderTarget) flags |= TEXFLAG_RENDER_TARGET;
    if (params->autoGenMips) flags |= TEXFLAG_AUTOGEN_MIPS;
    if (params->sizeLimited == 0) flags |= TEXFLAG_NO_SIZE_LIMIT;
    flags |= (params->skippedLevels & 7) << TEXFLAG_SKIPPED_SHIFT;
    if (params->selfRelative) flags |= TEXFLAG_SELF_RELATIVE;
  }
  if (kind == TEXTURE_KIND_NONE) flags |= TEXFLAG_SELF_RELATIVE;
  // Anything without pixels, and every render target even with pixels, belongs to the default
  // pool. This has to come after the parameters, which can still add the render-target flag.
  if (!(t->pixels && !(flags & TEXFLAG_RENDER_TARGET))) flags |= TEXFLAG_DEFAULT_POOL;
  t->flags = flags;
  Texture_ResetBindingHead(t);
  DeviceObject_InitTexture(&t->slot, t, kind);
  return (flags & TEXFLAG_DEFAULT_POOL) ? 0 : 1;
}

int32_t Texture_InitWithKind(TEXTURE_RECORD* t, uint32_t kind, uint32_t format, uint32_t width,
                             uint32_t height, uint32_t depth, uint32_t levels, void* pixels,
                             uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params,
                             uint32_t nameHash)
{
  ELEMENT_FORMAT e{};
  e.code = format;
  return Texture_Init(t, kind, &e, width, height, depth, kind == TEXTURE_KIND_CUBE ? 6 : 1, levels,
                      params, 0, pixels, textureClass, usage, nameHash);
}

int32_t Texture_CreateEx(TEXTURE_RECORD* t, const ELEMENT_FORMAT* element, uint32_t width,
                         uint32_t height, uint32_t depth, uint32_t faces, uint32_t levels,
                         void* pixels, uint32_t textureClass, uint32_t usage,
                         const TEXTURE_PARAMS* params, uint32_t nameHash)
{
  // Six faces win over depth; any other face count has no effect, and a depth of 0 or 1 means a
  // flat texture.
  const uint32_t kind = faces == 6 ? TEXTURE_KIND_CUBE : depth < 2 ? TEXTURE_KIND_2D : TEXTURE_KIND_VOLUME;
  return Texture_Init(t, kind, element, width, height, depth, faces, levels, params, 0, pixels,
                      textureClass, usage, nameHash);
}

int32_t Texture_Create(TEXTURE_RECORD* t, uint32_t format, uint32_t width, uint32_t height,
                       uint32_t depth, uint32_t faces, uint32_t levels, void* pixels,
                       uint32_t textureClass, uint32_t usage, const TEXTURE_PARAMS* params,
                       uint32_t nameHash)
{
  ELEMENT_FORMAT e{};
  e.code = format;
  return Texture_CreateEx(t, &e, width, height, depth, faces, levels, pixels, textureClass, usage, params, nameHash);
}

// Picks between a surface and a texture that can be drawn into. Depth formats, and multisampled
// targets with exactly one level, go in as usage 1 with a single face; the rest use 2 and keep
// their faces and kind. Either way Texture_Init sets the render-target flag and answers 0.
int32_t Texture_CreateRenderTarget(TEXTURE_RECORD* t, uint32_t format, uint32_t width,
                                   uint32_t height, uint32_t depth, uint32_t faces,
                                   uint32_t levels, const TEXTURE_PARAMS* params, void* pixels,
                                   uint32_t textureClass)
{
  if (params == nullptr) params = Texture_GetDefaultParams();
  if (Format_IsDepthStencil(format))
    return Texture_Create(t, format, width, height, depth, 1, levels, pixels, textureClass, 1, params, 0);
  if ((params->multisampleType || params->multisampleFallback) && levels == 1)
    return Texture_Create(t, format, width, height, depth, 1, levels, pixels, textureClass, 1, params, 0);
  return Texture_Create(t, format, width, height, depth, faces, levels, pixels, textureClass, 2, params, 0);
}

// Null entries are skipped and a null array does nothing. The textures have one level and no
// pixels, so they all start in the default pool.
void Texture_CreateBatch(TEXTURE_RECORD* const* records, uint32_t n, uint32_t format, uint32_t width, uint32_t height,
                         uint32_t usage)
{
  for (uint32_t i = 0; records != nullptr && i < n; ++i)
    if (records[i] != nullptr) Texture_Create(records[i], format, width, height, 1, 1, 1, nullptr, 0, usage, nullptr, 0);
}

// The order matters: the record leaves the list first, bindings go only after the wait, heap
// blocks are freed while the flags still tell who owns them, and the final zeroing forgets
// everything. Pixels without the ownership flag belong to the caller and stay untouched.
void Texture_Release(TEXTURE_RECORD* t)
{
  Texture_UnlinkRecord(t);
  // Waited for while the bindings still say which effects drew with the texture.
  Texture_WaitUntilUnused(t);
  Texture_DetachBindings(t);
  if ((t->flags & TEXFLAG_OWNS_COPY) && t->pixels) {
    Heap_GetSystemHeap()->Free(t->pixels, u"texture.cpp", __LINE__);
    t->pixels = nullptr;
    t->flags &= ~TEXFLAG_OWNS_COPY;
  }
  if (t->reserved3[0] == TEXTURE_OWNS_PALETTE && t->palette)
    Heap_GetSystemHeap()->Free(t->palette, u"texture.cpp", __LINE__);
  DeviceObject_Release(&t->slot);
  ZeroRecord(t);
}

// Leaves bindingsLastUse as it was; the overload taking a structure sets all three hooks.
void Texture_SetBindingHooks(void (*detach)(TEXTURE_RECORD* t), void (*notify)(TEXTURE_RECORD* t))
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  g->detachBindings = detach;
  g->notifyBindings = notify;
}

void Texture_DetachBindings(TEXTURE_RECORD* t)
{
  // The material slots own their bindings; they are detached by the material module's hook.
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (!Texture_HasBindings(t)) return;
  Texture_LockList();
  // The hook runs with the device lock held. With no hook set, the bindings stay in place.
  if (g->detachBindings) g->detachBindings(t);
  Texture_UnlockList();
}

void Texture_NotifyBindings(TEXTURE_RECORD* t)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (!Texture_HasBindings(t) || g->notifyBindings == nullptr) return;
  Texture_LockList();
  g->notifyBindings(t);
  Texture_UnlockList();
}

// Creates a throwaway record with no pixels, asks it for its data size and releases it. Either
// output may be null.
int32_t Texture_GetSize(uint32_t format, uint32_t width, uint32_t height, uint32_t depth,
                        uint32_t faces, uint32_t levels, uint32_t* size, uint32_t* alignment,
                        uint32_t textureClass, const TEXTURE_PARAMS* params)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  const uint32_t listed = g->listExists;
  g->listExists = 0;  // a scratch record stays off the list
  TEXTURE_RECORD scratch;
  Texture_Create(&scratch, format, width, height, depth, faces, levels, nullptr, textureClass, 0, params, 0);
  g->listExists = listed;
  if (size) *size = Texture_GetDataSize(&scratch);
  if (alignment) *alignment = 16;
  // Null links keep the release below from touching the list.
  scratch.next = scratch.prev = nullptr;
  Texture_Release(&scratch);
  return 1;
}

int32_t Texture_GetArraySize(uint32_t n, uint32_t format, uint32_t width, uint32_t height,
                             uint32_t depth, uint32_t faces, uint32_t levels, uint32_t* size,
                             uint32_t* alignment, uint32_t textureClass,
                             const TEXTURE_PARAMS* params)
{
  uint32_t s = 0;
  if (n < 1 || !Texture_GetSize(format, width, height, depth, faces, levels, &s, nullptr, textureClass, params)) {
    if (size) *size = 0;
    return 0;
  }
  // Each element but the last is padded to 16 bytes: three textures of 100 bytes need 2 * 112 +
  // 100 = 324.
  if (size) *size = (n - 1) * ((s + 15) & ~15u) + s;
  if (alignment) *alignment = 16;
  return 1;
}

// Makes a second record over the same pixels, provided the caller owns them. The destination is
// overwritten without being released.
void Texture_Duplicate(TEXTURE_RECORD* dst, const TEXTURE_RECORD* src)
{
  std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(*dst));
  dst->next = dst->prev = nullptr;
  // The copy owns none of the source's heap blocks: they are freed with the source (or after its
  // first upload), so the copy forgets an owned pixel copy and only borrows the palette.
  if (dst->flags & TEXFLAG_OWNS_COPY) {
    dst->flags &= ~TEXFLAG_OWNS_COPY;
    dst->pixels = nullptr;
  }
  if (dst->reserved3[0] == TEXTURE_OWNS_PALETTE) dst->reserved3[0] = 0;
  DeviceObject_InitReferenceCleared(&dst->slot, dst, const_cast<DEVICE_OBJECT_SLOT*>(&src->slot));
  // The copied head still points into the source, which would make the copy look bound.
  Texture_ResetBindingHead(dst);
  Texture_LinkRecord(dst);
}

// Swaps the memory copy and asks for an upload, but only if the pointer really changes; passing
// the current pointer keeps its ownership and just refreshes the pool flag. The new data stays the
// caller's. Answers 1 if the texture is now backed by memory, 0 for the default pool.
int32_t Texture_SetPixelData(TEXTURE_RECORD* t, void* data)
{
  if (t->flags & TEXFLAG_SHARED_DATA) {
    t->flags &= ~TEXFLAG_SHARED_DATA;
    t->pixels = nullptr;
  }
  if (t->pixels != data) {
    // The record's own heap copy goes with the pointer: bit 8 never stands for the caller's data.
    if ((t->flags & TEXFLAG_OWNS_COPY) && t->pixels) Heap_GetSystemHeap()->Free(t->pixels, u"texture.cpp", __LINE__);
    t->flags &= ~TEXFLAG_OWNS_COPY;
    t->pixels = static_cast<uint8_t*>(data);
    Texture_RequestUpload(t);
  }
  // The same test as in Texture_Init, repeated because gaining or losing pixels can move the
  // texture between pools.
  if (t->pixels && !(t->flags & TEXFLAG_RENDER_TARGET))
    t->flags &= ~TEXFLAG_DEFAULT_POOL;
  else
    t->flags |= TEXFLAG_DEFAULT_POOL;
  return (t->flags & TEXFLAG_DEFAULT_POOL) ? 0 : 1;
}

// ---- Size limits ----

uint32_t Texture_GetMaxWidth() { return Texture_Globals()->maxWidth; }
uint32_t Texture_GetMaxHeight() { return Texture_Globals()->maxHeight; }
uint32_t Texture_GetMaxDepth() { return Texture_Globals()->maxDepth; }
// The limits are read whenever Texture_LimitLevels runs; setting one resizes nothing by itself.
void Texture_SetMaxWidth(uint32_t v) { Texture_Globals()->maxWidth = v; }
void Texture_SetMaxHeight(uint32_t v) { Texture_Globals()->maxHeight = v; }
void Texture_SetMaxDepth(uint32_t v) { Texture_Globals()->maxDepth = v; }

// Works out the size and level count of the device object by dropping top levels until it fits.
// Render targets keep their full size. A device limit of 0 counts as no limit beyond the record's
// own field range, and dimensions halved down to 0 are answered as 1.
void Texture_LimitLevels(const TEXTURE_RECORD* t, uint32_t deviceMaxWidth, uint32_t deviceMaxHeight,
                         uint32_t deviceMaxDepth, uint32_t* width, uint32_t* height, uint32_t* depth,
                         uint32_t* levels, uint32_t* skipped)
{
  uint32_t w = t->width, h = t->height, d = t->depth, n = Texture_GetLevels(t), s = 0;
  if (!(t->flags & TEXFLAG_RENDER_TARGET)) {
    uint32_t mw = deviceMaxWidth ? deviceMaxWidth : 65535;
    uint32_t mh = deviceMaxHeight ? deviceMaxHeight : 65535;
    uint32_t md = deviceMaxDepth ? deviceMaxDepth : 255;
    // The no-limit flag lifts only the global limits; the device's own still apply in the loop
    // below.
    if (!(t->flags & TEXFLAG_NO_SIZE_LIMIT)) {
      const TEXTURE_GLOBALS* g = Texture_Globals();
      if (g->maxWidth < mw) mw = g->maxWidth;
      if (g->maxHeight < mh) mh = g->maxHeight;
      if (g->maxDepth < md) md = g->maxDepth;
    } else {
      // Levels the creator already skipped are not in the device object either: it starts at
      // the first kept level's size, so that every kept level uploads into its own.
      const uint32_t given = (t->flags & TEXFLAG_SKIPPED_MASK) >> TEXFLAG_SKIPPED_SHIFT;
      while (s < given && n > 1) {
        w >>= 1;
        h >>= 1;
        d >>= 1;
        --n;
        ++s;
      }
    }
    // At least one level stays, so a single-level texture keeps its size even above the limit, and
    // skipping ends at 7, the most the three-bit skipped field holds. With a width limit of 1024,
    // 4096 x 1024 with 13 levels becomes 1024 x 256 with 11 levels and 2 skipped.
    while (n > 1 && s < 7 && (w > mw || h > mh || d > md)) {
      w >>= 1;
      h >>= 1;
      d >>= 1;
      --n;
      ++s;
    }
  }
  *width = w ? w : 1;
  *height = h ? h : 1;
  *depth = d ? d : 1;
  *levels = n;
  *skipped = s;
}

// ---- Module ----

TEXTURE_RECORD* Texture_GetFallback2D() { return &Texture_Globals()->fallback2D; }
TEXTURE_RECORD* Texture_GetFallbackCube() { return &Texture_Globals()->fallbackCube; }

// Calls are counted and only the first does the work. The sentinel is closed on itself before the
// list is marked as existing, and both come before the fallbacks so that these are linked like
// other records.
void Texture_InitModule()
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  if (g->useCount++ != 0) return;
  Texture_RegisterDeviceClass();
  g->sentinel.next = g->sentinel.prev = &g->sentinel;
  g->listExists = 1;
  for (uint32_t& p : g->white) p = 0xFFFFFFFFu;
  Texture_Create(&g->fallback2D, TEXFMT_A8R8G8B8, 8, 8, 1, 1, 1, g->white, 0, 0, nullptr, 0);
  Texture_Create(&g->fallbackCube, TEXFMT_A8R8G8B8, 8, 8, 1, 6, 1, g->white, 0, 0, nullptr, 0);
  Gfx_AddRecycler(&Texture_RecycleDefaultPool, nullptr);
}

void Texture_ShutdownModule()
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  // An extra call at count 0 is ignored, so the count cannot wrap.
  if (g->useCount == 0 || --g->useCount != 0) return;
  Gfx_RemoveRecycler(&Texture_RecycleDefaultPool, nullptr);
  // The fallbacks go while the list and the device class still exist. Their white pixels lie in
  // the globals block and carry no ownership flag, so nothing frees them.
  Texture_Release(&g->fallbackCube);
  Texture_Release(&g->fallback2D);
  Texture_UnregisterDeviceClass();
  g->listExists = 0;
  g->sentinel.next = g->sentinel.prev = nullptr;
}

// Null clears all three hooks.
void Texture_SetBindingHooks(const TEXTURE_BINDING_HOOKS* hooks)
{
  TEXTURE_GLOBALS* g = Texture_Globals();
  g->detachBindings = hooks ? hooks->detach : nullptr;
  g->notifyBindings = hooks ? hooks->notify : nullptr;
  g->bindingsLastUse = hooks ? hooks->lastUse : nullptr;
}

void Texture_SetNameLookup(TEXTURE_NAME_LOOKUP lookup) { Texture_Globals()->nameLookup = lookup; }

// ---- Diagnostics ----

uint32_t Texture_FormatCsvRow(const TEXTURE_RECORD* t, char* out, uint32_t size)
{
  char name[128] = "(null)";
  const TEXTURE_NAME_LOOKUP lookup = Texture_Globals()->nameLookup;
  const char16_t* wide = (t->nameHash != 0 && lookup) ? lookup(t->nameHash) : nullptr;
  if (wide) {
    uint32_t i = 0;
    // Characters outside ASCII become question marks, and names are cut to 127 characters to leave
    // room for the terminator.
    for (; wide[i] && i + 1 < sizeof(name); ++i) name[i] = wide[i] < 128 ? static_cast<char>(wide[i]) : '?';
    name[i] = 0;
  }
  const int n = std::snprintf(out, size, "\n,,%u,%s,%s,%u,%u,%u,%u,%u,%s", Texture_GetDataSize(t), name,
                              Texture_FormatName(t->format), t->width, t->height, t->depth,
                              Texture_GetFaces(t), Texture_GetLevels(t), Texture_HasBindings(t) ? "BOUND" : "UNBOUND");
  // snprintf answers the length it wanted, not what it wrote: a 300-character row in a 256-byte
  // buffer gives 255 here. A formatting error counts as 0.
  return n < 0 ? 0 : static_cast<uint32_t>(n) < size ? static_cast<uint32_t>(n) : size - 1;
}

void Texture_DumpCsv(const TEXTURE_RECORD* t, ZQSTRINGBUFFER* buffer)
{
  char row[256];
  Texture_FormatCsvRow(t, row, sizeof(row));
  buffer->AppendNarrowString(row);
}
