// The software adapter: machine configuration, the system object (adapters, modes, format checks,
// caps), object lifetimes, the shader registry, window sinks and the thread-ownership hook.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/gfx/gfx_local.h"
#include "host/os/os.h"

// ---------------------------------------------------------------------------------------------
// Machine

static void AddFormat(HostGfxMachineConfig* config, uint32_t format, uint32_t flags) {
  // Finds or appends the row, then replaces its flags, so a second call for the same format
  // overwrites the first. When the table is full the format is silently left out.
  HostGfxFormatSupport* row = HostGfx_MachineFormat(config, format);
  if (row) row->flags = flags;
}

void HostGfx_DefaultMachineConfig(HostGfxMachineConfig* out) {
  // The counts start at zero here, and the mode and format lists below are built by appending to
  // them. Without the clearing, a reset would add to the old lists.
  std::memset(out, 0, sizeof(*out));
  out->adapterCount = 1;
  HostGfxAdapterConfig& a = out->adapters[0];
  std::snprintf(a.description, sizeof(a.description), "%s", "Host software adapter");
  // Width, height, refresh rate and format, in the same order as the mode rows below. The desktop
  // format also decides which display format windowed devices may use.
  a.desktop = {1280, 720, 60, HOSTGFX_FMT_X8R8G8B8};
  // Two adapters with a handful of modes each, one too small for the game among them and some
  // sizes at a second refresh rate, so the video settings have something to list.
  static const uint32_t kSizes[][2] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
  static const uint32_t kDisplay[] = {HOSTGFX_FMT_X8R8G8B8, HOSTGFX_FMT_R5G6B5};
  // Every size is listed for the first format before the second starts, giving 14 modes; the two
  // 75 Hz rows bring the adapter to 16.
  for (uint32_t f : kDisplay)
    for (auto& s : kSizes) a.modes[a.modeCount++] = {s[0], s[1], 60, f};
  a.modes[a.modeCount++] = {1024, 768, 75, HOSTGFX_FMT_X8R8G8B8};
  a.modes[a.modeCount++] = {1280, 1024, 75, HOSTGFX_FMT_X8R8G8B8};
  out->adapterCount = 2;
  HostGfxAdapterConfig& b = out->adapters[1];
  std::snprintf(b.description, sizeof(b.description), "%s", "Host software adapter 2");
  b.desktop = {1600, 900, 60, HOSTGFX_FMT_X8R8G8B8};
  static const uint32_t kSecond[][2] = {{320, 240}, {800, 600}, {1024, 768}, {1600, 900}};
  for (auto& s : kSecond) b.modes[b.modeCount++] = {s[0], s[1], 60, HOSTGFX_FMT_X8R8G8B8};

  HostGfxCaps& c = out->caps;
  c.deviceType = HOSTGFX_DEVTYPE_HAL;
  c.textureCaps = HOSTGFX_TEXCAPS_CUBEMAP | HOSTGFX_TEXCAPS_VOLUMEMAP | HOSTGFX_TEXCAPS_MIPMAP;
  c.maxTextureWidth = 4096;
  c.maxTextureHeight = 4096;
  c.maxVolumeExtent = 512;
  c.maxTextureAspectRatio = 4096;
  c.maxAnisotropy = 16;
  c.maxPrimitiveCount = 0xFFFFF;
  c.maxVertexIndex = 0xFFFFFF;
  // The limits on streams, render targets, clip planes and blend stages equal the array sizes of
  // GfxState (16, 4, 6 and 8). Raising one here needs the matching constant in gfx_local.h raised
  // too.
  c.maxStreams = 16;
  c.maxStreamStride = 508;
  // The low bits hold the shader model with the major number in the high byte, so 0x300 is 3.0;
  // the stage constant marks it as a vertex version.
  c.vertexShaderVersion = HOSTGFX_SHADER_VERTEX | 0x300;
  c.maxVertexShaderConst = 256;
  c.pixelShaderVersion = HOSTGFX_SHADER_PIXEL | 0x300;
  c.maxPixelShaderConst = 224;
  c.maxSimultaneousTextures = 8;
  c.maxTextureBlendStages = 8;
  c.numSimultaneousRTs = 4;
  c.maxVertexSamplers = 4;
  c.maxUserClipPlanes = 6;
  // HostGfx_CheckDeviceMultiSampleType accepts types up to this value and gives the value itself
  // an extra quality level.
  c.maxMultiSampleType = 4;
  c.hardwareVertexProcessing = 1;
  c.presentationIntervals = HOSTGFX_PRESENT_INTERVAL_IMMEDIATE | HOSTGFX_PRESENT_INTERVAL_ONE |
                            HOSTGFX_PRESENT_INTERVAL_TWO | HOSTGFX_PRESENT_INTERVAL_THREE |
                            HOSTGFX_PRESENT_INTERVAL_FOUR;
  c.maxPointSize = 64.0f;
  c.declTypes = HOSTGFX_DECLCAPS_ALL;

  const uint32_t tex = HOSTGFX_SUPPORT_TEXTURE | HOSTGFX_SUPPORT_CUBETEXTURE | HOSTGFX_SUPPORT_VOLUMETEXTURE |
                       HOSTGFX_SUPPORT_SURFACE | HOSTGFX_SUPPORT_FILTER;
  // Includes all of tex, so a render-target format can also be sampled and filtered unless a row
  // below takes a bit away.
  const uint32_t rt = tex | HOSTGFX_SUPPORT_RENDERTARGET | HOSTGFX_SUPPORT_AUTOGENMIPMAP;
  AddFormat(out, HOSTGFX_FMT_A8R8G8B8, rt | HOSTGFX_SUPPORT_BACKBUFFER | HOSTGFX_SUPPORT_VERTEXTEXTURE);
  AddFormat(out, HOSTGFX_FMT_X8R8G8B8, rt | HOSTGFX_SUPPORT_BACKBUFFER | HOSTGFX_SUPPORT_DISPLAY);
  AddFormat(out, HOSTGFX_FMT_R5G6B5, rt | HOSTGFX_SUPPORT_BACKBUFFER | HOSTGFX_SUPPORT_DISPLAY);
  AddFormat(out, HOSTGFX_FMT_X1R5G5B5, rt | HOSTGFX_SUPPORT_BACKBUFFER);
  AddFormat(out, HOSTGFX_FMT_A1R5G5B5, rt | HOSTGFX_SUPPORT_BACKBUFFER);
  AddFormat(out, HOSTGFX_FMT_A4R4G4B4, tex);
  AddFormat(out, HOSTGFX_FMT_A2R10G10B10, rt);
  AddFormat(out, HOSTGFX_FMT_A8B8G8R8, rt);
  AddFormat(out, HOSTGFX_FMT_X8B8G8R8, rt);
  AddFormat(out, HOSTGFX_FMT_A2B10G10R10, rt);
  AddFormat(out, HOSTGFX_FMT_G16R16, rt);
  AddFormat(out, HOSTGFX_FMT_A16B16G16R16, rt);
  AddFormat(out, HOSTGFX_FMT_A8, tex);
  AddFormat(out, HOSTGFX_FMT_L8, tex);
  AddFormat(out, HOSTGFX_FMT_A8L8, tex);
  AddFormat(out, HOSTGFX_FMT_L16, tex);
  AddFormat(out, HOSTGFX_FMT_V8U8, tex);
  AddFormat(out, HOSTGFX_FMT_Q8W8V8U8, tex);
  AddFormat(out, HOSTGFX_FMT_V16U16, tex);
  AddFormat(out, HOSTGFX_FMT_R16F, rt);
  AddFormat(out, HOSTGFX_FMT_G16R16F, rt);
  AddFormat(out, HOSTGFX_FMT_A16B16G16R16F, rt | HOSTGFX_SUPPORT_VERTEXTEXTURE);
  // The 32-bit float formats drop the filter bit, so a format check asking for
  // HOSTGFX_USAGE_QUERY_FILTER is refused while plain texture use passes.
  AddFormat(out, HOSTGFX_FMT_R32F, (rt & ~HOSTGFX_SUPPORT_FILTER) | HOSTGFX_SUPPORT_VERTEXTEXTURE);
  AddFormat(out, HOSTGFX_FMT_G32R32F, rt & ~HOSTGFX_SUPPORT_FILTER);
  AddFormat(out, HOSTGFX_FMT_A32B32G32R32F, (rt & ~HOSTGFX_SUPPORT_FILTER) | HOSTGFX_SUPPORT_VERTEXTEXTURE);
  // Block-compressed formats can be sampled but have no render-target or mipmap-generation bit.
  const uint32_t dxt = HOSTGFX_SUPPORT_TEXTURE | HOSTGFX_SUPPORT_CUBETEXTURE | HOSTGFX_SUPPORT_VOLUMETEXTURE |
                       HOSTGFX_SUPPORT_SURFACE | HOSTGFX_SUPPORT_FILTER;
  AddFormat(out, HOSTGFX_FMT_DXT1, dxt);
  AddFormat(out, HOSTGFX_FMT_DXT2, dxt);
  AddFormat(out, HOSTGFX_FMT_DXT3, dxt);
  AddFormat(out, HOSTGFX_FMT_DXT4, dxt);
  AddFormat(out, HOSTGFX_FMT_DXT5, dxt);
  AddFormat(out, HOSTGFX_FMT_UYVY, HOSTGFX_SUPPORT_TEXTURE | HOSTGFX_SUPPORT_SURFACE | HOSTGFX_SUPPORT_FILTER);
  AddFormat(out, HOSTGFX_FMT_YUY2, HOSTGFX_SUPPORT_TEXTURE | HOSTGFX_SUPPORT_SURFACE | HOSTGFX_SUPPORT_FILTER);
  // No palettised textures: the engine falls back to 32-bit copies.
  const uint32_t ds = HOSTGFX_SUPPORT_DEPTHSTENCIL;
  AddFormat(out, HOSTGFX_FMT_D16_LOCKABLE, ds);
  AddFormat(out, HOSTGFX_FMT_D32, ds);
  AddFormat(out, HOSTGFX_FMT_D15S1, ds);
  AddFormat(out, HOSTGFX_FMT_D24S8, ds);
  AddFormat(out, HOSTGFX_FMT_D24X8, ds);
  AddFormat(out, HOSTGFX_FMT_D24X4S4, ds);
  AddFormat(out, HOSTGFX_FMT_D16, ds);
  AddFormat(out, HOSTGFX_FMT_D32F_LOCKABLE, ds);
  AddFormat(out, HOSTGFX_FMT_D24FS8, ds);

  // 536,870,912 bytes, the budget that Gfx_ChargeVideo holds each device's default-pool objects
  // to.
  out->videoMemoryBytes = 512u << 20;
  out->failCreateSystem = 0;
  out->failCreateDevice = 0;
  out->queryPollsBeforeDone = 0;
}

// Returns the row of a format and appends an empty one when there is none, so asking for a format
// changes the table. The pointer is into the configuration itself, so writing through it takes
// effect; null means the table is full. SupportOf is the lookup that leaves the table alone.
HostGfxFormatSupport* HostGfx_MachineFormat(HostGfxMachineConfig* config, uint32_t format) {
  for (uint32_t i = 0; i < config->formatCount; ++i)
    if (config->formats[i].format == format) return &config->formats[i];
  if (config->formatCount >= HOSTGFX_MAX_FORMATS) return nullptr;
  HostGfxFormatSupport* row = &config->formats[config->formatCount++];
  row->format = format;
  row->flags = 0;
  return row;
}

GfxMachine& Gfx_Machine() {
  // Built on first use, and the language makes that initialisation happen once even when threads
  // race. The record is never deleted, so code running during process exit can still reach it.
  static GfxMachine* machine = [] {
    GfxMachine* m = new GfxMachine;
    HostGfx_DefaultMachineConfig(&m->config);
    return m;
  }();
  return *machine;
}

void HostGfx_ResetMachine() {
  GfxMachine& m = Gfx_Machine();
  // The lock is not recursive, so nothing called from here may take it again.
  // HostGfx_DefaultMachineConfig works only on the pointer it is given.
  std::lock_guard<std::mutex> guard(m.lock);
  HostGfx_DefaultMachineConfig(&m.config);
  m.assertHook = nullptr;
  m.assertUser = nullptr;
  // Entries pointed to by earlier HostGfx_FindShader results end here. Shader objects are
  // unaffected, since each stores an entry by value.
  m.shaders.clear();
  for (GfxWindowSinkSlot& s : m.sinks) s = GfxWindowSinkSlot{};
}

// Hands out the live configuration, not a copy, and takes no lock. Changes show in the next query
// that reads it.
HostGfxMachineConfig* HostGfx_GetMachineConfig() { return &Gfx_Machine().config; }

static uint32_t SupportOf(uint32_t format) {
  const HostGfxMachineConfig& config = Gfx_Machine().config;
  for (uint32_t i = 0; i < config.formatCount; ++i)
    if (config.formats[i].format == format) return config.formats[i].flags;
  // A format without a row supports nothing, so the checks below need no separate case for unknown
  // formats.
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Thread ownership

void HostGfx_SetAssertHook(HostGfxAssertFn hook, void* user) {
  GfxMachine& m = Gfx_Machine();
  std::lock_guard<std::mutex> guard(m.lock);
  m.assertHook = hook;
  m.assertUser = user;
}

void Gfx_Assert(const char* message) {
  GfxMachine& m = Gfx_Machine();
  // The hook is copied under the lock and called after it is let go, so the hook may itself call
  // functions that take the machine lock.
  HostGfxAssertFn hook;
  void* user;
  {
    std::lock_guard<std::mutex> guard(m.lock);
    hook = m.assertHook;
    user = m.assertUser;
  }
  if (hook) {
    hook(user, message);
    // With a hook set, an assertion returns and the caller carries on, so callers must leave
    // things in a usable state afterwards. Without one the process ends.
    return;
  }
  std::fprintf(stderr, "host gfx assertion: %s\n", message);
  std::fflush(stderr);
  std::abort();
}

uint32_t HostGfx_CurrentThread() { return Os_GetCurrentThreadId(); }

void HostGfx_SetOwnerThread(HostGfxDevice* device, uint32_t thread) {
  if (device) Gfx_Dev(device)->owner.store(thread);
}
void HostGfx_SetOwnerWord(HostGfxDevice* device, const std::atomic<uint32_t>* word) {
  if (device) Gfx_Dev(device)->ownerWord = word;
}
// The word set from outside takes precedence over the device's own. Only its address is kept, so
// it must outlive its use by the device, and HostGfx_SetOwnerThread has no visible effect while it
// is set.
static const std::atomic<uint32_t>& OwnerWord(GfxDevice* d) { return d->ownerWord ? *d->ownerWord : d->owner; }
uint32_t HostGfx_GetOwnerThread(HostGfxDevice* device) { return device ? OwnerWord(Gfx_Dev(device)).load() : 0; }

// Calls that read or change what held-back draws read or write (a buffer lock: their vertices
// and indices): the draws finish first. State, draws, creation and the handing out of objects
// leave them held.
static bool FinishesDraws(HostGfxCall call) {
  // A new call kind falls into the default and leaves draws held, so one that touches pixels,
  // palettes or buffer contents must be added to this list.
  switch (call) {
    case HOSTGFX_CALL_Reset:
    case HOSTGFX_CALL_Present:
    case HOSTGFX_CALL_EvictManagedResources:
    case HOSTGFX_CALL_Clear:
    case HOSTGFX_CALL_SetPaletteEntries:
    case HOSTGFX_CALL_StretchRect:
    case HOSTGFX_CALL_UpdateSurface:
    case HOSTGFX_CALL_UpdateTexture:
    case HOSTGFX_CALL_GetRenderTargetData:
    case HOSTGFX_CALL_ColorFill:
    case HOSTGFX_CALL_LockRect:
    case HOSTGFX_CALL_LockBox:
    case HOSTGFX_CALL_LockBuffer:
    case HOSTGFX_CALL_GenerateMipSubLevels:
    case HOSTGFX_CALL_Issue:
    case HOSTGFX_CALL_GetData: return true;
    default: return false;
  }
}

void Gfx_Enter(GfxDevice* device, HostGfxCall call) {
  // Counted before the ownership check, so a call from the wrong thread still shows in the count.
  device->calls[call]++;
  if (FinishesDraws(call)) Gfx_Finish(device);
  // Acquire makes writes done before a releasing store of the owner word visible to the thread
  // that now holds the device.
  uint32_t owner = OwnerWord(device).load(std::memory_order_acquire);
  if (owner == HOSTGFX_OWNER_ANY) return;
  uint32_t self = HostGfx_CurrentThread();
  if (owner == self) return;
  char text[160];
  // The message tells a device nobody holds from one held by another thread, as only the second
  // case has a thread number worth printing.
  if (owner == HOSTGFX_OWNER_NOBODY)
    std::snprintf(text, sizeof(text), "%s called on thread %u while no thread holds the device",
                  HostGfx_CallName(call), self);
  else
    std::snprintf(text, sizeof(text), "%s called on thread %u; the device belongs to thread %u",
                  HostGfx_CallName(call), self, owner);
  Gfx_Assert(text);
}

// Expanded from the HOSTGFX_CALLS list, so a call added to that list gets its name at the right
// index without an edit here.
static const char* const kCallNames[] = {
#define HOSTGFX_CALL_NAME(name) #name,
    HOSTGFX_CALLS(HOSTGFX_CALL_NAME)
#undef HOSTGFX_CALL_NAME
};
static_assert(sizeof(kCallNames) / sizeof(kCallNames[0]) == HOSTGFX_CALL_COUNT, "one name per call kind");

const char* HostGfx_CallName(HostGfxCall call) {
  // The range is tested on both sides, so a value outside the enum gives "?" instead of indexing
  // past the table.
  return call >= 0 && call < HOSTGFX_CALL_COUNT ? kCallNames[call] : "?";
}

// ---------------------------------------------------------------------------------------------
// Object lifetimes

GfxCommon* Gfx_Common(const HostGfxObject* object) {
  // The constness is dropped once here so that one switch serves both const and non-const callers.
  HostGfxObject* o = const_cast<HostGfxObject*>(object);
  // The kind written by the GfxObj constructor is the only type information used. Each case casts
  // down in two steps, first to the public type and then to the local one, and a kind without a
  // case gives null. A new object kind needs a case here and in Gfx_Destroy.
  switch (object->hostKind_) {
    case HOSTGFX_OBJ_SYSTEM: return &static_cast<GfxSystem*>(static_cast<HostGfxSystem*>(o))->c;
    case HOSTGFX_OBJ_DEVICE: return &static_cast<GfxDevice*>(static_cast<HostGfxDevice*>(o))->c;
    case HOSTGFX_OBJ_TEXTURE: return &static_cast<GfxTexture*>(static_cast<HostGfxTexture*>(o))->c;
    case HOSTGFX_OBJ_CUBETEXTURE: return &static_cast<GfxCubeTexture*>(static_cast<HostGfxCubeTexture*>(o))->c;
    case HOSTGFX_OBJ_VOLUMETEXTURE:
      return &static_cast<GfxVolumeTexture*>(static_cast<HostGfxVolumeTexture*>(o))->c;
    case HOSTGFX_OBJ_SURFACE: return &static_cast<GfxSurface*>(static_cast<HostGfxSurface*>(o))->c;
    case HOSTGFX_OBJ_VOLUME: return &static_cast<GfxVolume*>(static_cast<HostGfxVolume*>(o))->c;
    case HOSTGFX_OBJ_VERTEXBUFFER: return &static_cast<GfxVertexBuffer*>(static_cast<HostGfxVertexBuffer*>(o))->c;
    case HOSTGFX_OBJ_INDEXBUFFER: return &static_cast<GfxIndexBuffer*>(static_cast<HostGfxIndexBuffer*>(o))->c;
    case HOSTGFX_OBJ_VERTEXDECLARATION:
      return &static_cast<GfxDeclaration*>(static_cast<HostGfxVertexDeclaration*>(o))->c;
    case HOSTGFX_OBJ_VERTEXSHADER: return &static_cast<GfxVertexShader*>(static_cast<HostGfxVertexShader*>(o))->c;
    case HOSTGFX_OBJ_PIXELSHADER: return &static_cast<GfxPixelShader*>(static_cast<HostGfxPixelShader*>(o))->c;
    case HOSTGFX_OBJ_QUERY: return &static_cast<GfxQuery*>(static_cast<HostGfxQuery*>(o))->c;
  }
  return nullptr;
}

GfxTexData* Gfx_TexData(HostGfxBaseTexture* texture) {
  if (!texture) return nullptr;
  // The three texture types share no base that holds the texture data, so the kind chooses the
  // cast. An object that is not a texture gives null.
  switch (texture->hostKind_) {
    case HOSTGFX_OBJ_TEXTURE: return &static_cast<GfxTexture*>(static_cast<HostGfxTexture*>(texture))->t;
    case HOSTGFX_OBJ_CUBETEXTURE: return &static_cast<GfxCubeTexture*>(static_cast<HostGfxCubeTexture*>(texture))->t;
    case HOSTGFX_OBJ_VOLUMETEXTURE:
      return &static_cast<GfxVolumeTexture*>(static_cast<HostGfxVolumeTexture*>(texture))->t;
  }
  return nullptr;
}

void Gfx_Link(GfxDevice* device, GfxCommon* c) {
  c->device = device;
  std::lock_guard<std::mutex> guard(device->liveLock);
  GfxCommon* head = &device->liveHead;
  // The sentinel is tied to itself on the first link, so a device that never had an object has a
  // null next pointer. The counting functions test for that before walking.
  if (!head->next) head->next = head->prev = head;
  // Inserts before the sentinel, which is the end of the ring, so a walk from the head meets
  // objects in the order they were linked.
  c->next = head;
  c->prev = head->prev;
  head->prev->next = c;
  head->prev = c;
  c->linked = true;
  device->liveCount++;
}

bool Gfx_ChargeVideo(GfxDevice* device, GfxCommon* c, uint64_t bytes) {
  // Other pools cost nothing, so the object's pool must be set before this call.
  if (c->pool != HOSTGFX_POOL_DEFAULT) return true;
  std::lock_guard<std::mutex> guard(device->liveLock);
  uint64_t budget = Gfx_Machine().config.videoMemoryBytes;
  // The sum is 64-bit so that a huge request cannot wrap round to a small one. With 500 MiB used
  // of 512, a request for 16 MiB is refused and nothing is charged.
  if ((uint64_t)device->videoUsed + bytes > budget) return false;
  device->videoUsed += (uint32_t)bytes;
  // Remembered on the object so that Unlink gives back exactly what was taken. The value is
  // overwritten, not added to, so an object is charged once.
  c->videoBytes = (uint32_t)bytes;
  return true;
}

static void FreeDevice(GfxDevice* device);

// Unlinks from the device; frees the device when it was waiting for its last object.
static void Unlink(GfxCommon* c) {
  GfxDevice* device = c->device;
  // Objects that were never linked, such as the system and the device itself, leave here. The flag
  // also makes a second call harmless to the ring and the counts.
  if (!device || !c->linked) return;
  bool freeDevice;
  {
    std::lock_guard<std::mutex> guard(device->liveLock);
    c->prev->next = c->next;
    c->next->prev = c->prev;
    c->linked = false;
    device->liveCount--;
    device->videoUsed -= c->videoBytes;
    c->videoBytes = 0;
    // Decided under the same lock as the count, so exactly one thread sees the last object go from
    // a released device.
    freeDevice = device->released && device->liveCount == 0;
  }
  // Must come after the guard's scope ends, because the mutex is a member of the device being
  // deleted. The device may be gone when Unlink returns, so callers must not touch it afterwards.
  if (freeDevice) FreeDevice(device);
}

static void DestroyTexData(GfxTexData& t) {
  // Levels are deleted outright instead of released: their references were counted on the texture,
  // which is already at zero.
  for (GfxSurface* s : t.surfaces) delete s;
  for (GfxVolume* v : t.volumes) delete v;
  t.surfaces.clear();
  t.volumes.clear();
}

void Gfx_Destroy(HostGfxObject* object) {
  GfxCommon* c = Gfx_Common(object);
  // Held-back draws may still read or write its pixels, or run its code.
  switch (object->hostKind_) {
    // Drawing has to finish while the state and surfaces still exist, before any of the teardown
    // below.
    case HOSTGFX_OBJ_DEVICE: Gfx_Finish(static_cast<GfxDevice*>(static_cast<HostGfxDevice*>(object))); break;
    case HOSTGFX_OBJ_TEXTURE:
    case HOSTGFX_OBJ_CUBETEXTURE:
    case HOSTGFX_OBJ_VOLUMETEXTURE:
    case HOSTGFX_OBJ_SURFACE:
    case HOSTGFX_OBJ_VOLUME:
    case HOSTGFX_OBJ_VERTEXBUFFER:
    case HOSTGFX_OBJ_INDEXBUFFER:
    case HOSTGFX_OBJ_VERTEXSHADER:
    case HOSTGFX_OBJ_PIXELSHADER: Gfx_Finish(c->device); break;
    // Declarations, queries and the system hold no pixels, vertices or shader code, so their
    // destruction leaves draws held.
    default: break;
  }
  switch (object->hostKind_) {
    case HOSTGFX_OBJ_SYSTEM: delete static_cast<GfxSystem*>(static_cast<HostGfxSystem*>(object)); return;
    case HOSTGFX_OBJ_DEVICE: {
      GfxDevice* d = static_cast<GfxDevice*>(static_cast<HostGfxDevice*>(object));
      Gfx_ReleaseState(d);
      // The device's own hold on its swap chain and depth surface.
      std::vector<GfxSurface*> implicit = d->backBuffers;
      // The list is copied and the device's own fields cleared before any release, so nothing
      // reached through those releases finds a pointer to a surface already gone.
      if (d->autoDepth) implicit.push_back(d->autoDepth);
      d->backBuffers.clear();
      d->autoDepth = nullptr;
      for (GfxSurface* s : implicit) HostGfx_Release(s);
      bool freeNow;
      {
        std::lock_guard<std::mutex> guard(d->liveLock);
        // Set only after the releases above. Were it set earlier, the last of those surfaces could
        // free the device inside Unlink while this function was still using it.
        d->released = true;
        // Read under the lock that Unlink uses: either nothing is left and the device goes now, or
        // the last object's Unlink frees it. Until then it stays allocated with no public
        // references.
        freeNow = d->liveCount == 0;
      }
      if (freeNow) FreeDevice(d);
      return;
    }
    default: break;
  }
  uint32_t kind = object->hostKind_;
  if (kind == HOSTGFX_OBJ_TEXTURE || kind == HOSTGFX_OBJ_CUBETEXTURE || kind == HOSTGFX_OBJ_VOLUMETEXTURE) {
    // Levels released while locked no longer hold draws back.
    GfxTexData* t = Gfx_TexData(static_cast<HostGfxBaseTexture*>(object));
    // Has to run before Unlink, which can free the device whose counter is changed here.
    for (GfxSurface* s : t->surfaces)
      if (s->locked) c->device->lockedLevels--;
    for (GfxVolume* v : t->volumes)
      if (v->locked) c->device->lockedLevels--;
  }
  // The ring is left before the memory is freed, so a concurrent count of live objects cannot walk
  // into a deleted node.
  Unlink(c);
  switch (object->hostKind_) {
    case HOSTGFX_OBJ_TEXTURE: {
      auto* t = static_cast<GfxTexture*>(static_cast<HostGfxTexture*>(object));
      DestroyTexData(t->t);
      delete t;
      break;
    }
    case HOSTGFX_OBJ_CUBETEXTURE: {
      auto* t = static_cast<GfxCubeTexture*>(static_cast<HostGfxCubeTexture*>(object));
      DestroyTexData(t->t);
      delete t;
      break;
    }
    case HOSTGFX_OBJ_VOLUMETEXTURE: {
      auto* t = static_cast<GfxVolumeTexture*>(static_cast<HostGfxVolumeTexture*>(object));
      DestroyTexData(t->t);
      delete t;
      break;
    }
    case HOSTGFX_OBJ_SURFACE: delete static_cast<GfxSurface*>(static_cast<HostGfxSurface*>(object)); break;
    case HOSTGFX_OBJ_VOLUME: delete static_cast<GfxVolume*>(static_cast<HostGfxVolume*>(object)); break;
    case HOSTGFX_OBJ_VERTEXBUFFER: delete static_cast<GfxVertexBuffer*>(static_cast<HostGfxVertexBuffer*>(object)); break;
    case HOSTGFX_OBJ_INDEXBUFFER: delete static_cast<GfxIndexBuffer*>(static_cast<HostGfxIndexBuffer*>(object)); break;
    case HOSTGFX_OBJ_VERTEXDECLARATION:
      delete static_cast<GfxDeclaration*>(static_cast<HostGfxVertexDeclaration*>(object));
      break;
    case HOSTGFX_OBJ_VERTEXSHADER: delete static_cast<GfxVertexShader*>(static_cast<HostGfxVertexShader*>(object)); break;
    case HOSTGFX_OBJ_PIXELSHADER: delete static_cast<GfxPixelShader*>(static_cast<HostGfxPixelShader*>(object)); break;
    case HOSTGFX_OBJ_QUERY: delete static_cast<GfxQuery*>(static_cast<HostGfxQuery*>(object)); break;
  }
}

static void FreeDevice(GfxDevice* device) {
  // Saved first, since the device's memory is gone by the time the system is released. The system
  // goes last and is itself destroyed if this was its final reference.
  GfxSystem* system = device->system;
  // The held-back draw queue belongs to the device but is only a raw pointer in it, so deleting
  // the device would not free it.
  Gfx_FreeRasterQueue(device);
  // A frame handed away may still read the device's pixels.
  Gfx_AwaitPresentOf(nullptr);
  delete device;
  if (system) HostGfx_Release(system);
}

uint32_t HostGfx_AddRef(HostGfxObject* object) {
  if (!object) return 0;
  GfxCommon* c = Gfx_Common(object);
  // A texture level has no count of its own in use: it passes the call to its texture, so holding
  // a level keeps the whole texture alive, and the value returned is the texture's count.
  if (c->container) return HostGfx_AddRef(c->container);
  return (uint32_t)(c->refs.fetch_add(1) + 1);
}

uint32_t HostGfx_Release(HostGfxObject* object) {
  if (!object) return 0;
  GfxCommon* c = Gfx_Common(object);
  if (c->container) return HostGfx_Release(c->container);
  // fetch_sub returns the value before the change, so one less is what remains, and only one
  // thread can see the step to zero.
  int32_t left = c->refs.fetch_sub(1) - 1;
  // Can be reached for a device whose references are gone but which live objects still keep
  // allocated. The count is put back to zero so that further calls report the same way.
  if (left < 0) {
    Gfx_Assert("an object was released more often than it was referenced");
    c->refs.store(0);
    return 0;
  }
  if (left == 0) Gfx_Destroy(object);
  // Uses the local value, as the object may have been deleted in the line above.
  return (uint32_t)left;
}

uint32_t HostGfx_GetRefCount(const HostGfxObject* object) {
  if (!object) return 0;
  GfxCommon* c = Gfx_Common(object);
  if (c->container) return HostGfx_GetRefCount(c->container);
  return (uint32_t)c->refs.load();
}

uint32_t HostGfx_GetObjectKind(const HostGfxObject* object) { return object ? object->hostKind_ : HOSTGFX_OBJ_NONE; }

uint32_t HostGfx_GetLiveObjectCount(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  std::lock_guard<std::mutex> guard(d->liveLock);
  // Counted by walking the ring instead of returning liveCount, because that total includes the
  // back buffers and automatic depth surface, which are left out here.
  uint32_t n = 0;
  if (d->liveHead.next)
    for (GfxCommon* c = d->liveHead.next; c != &d->liveHead; c = c->next)
      if (!c->implicit) ++n;
  return n;
}

// Applies the same rule about implicit surfaces as HostGfx_GetLiveObjectCount and adds the pool
// test, so its result is at most that count.
uint32_t HostGfx_GetDefaultPoolObjectCount(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  std::lock_guard<std::mutex> guard(d->liveLock);
  uint32_t n = 0;
  if (d->liveHead.next)
    for (GfxCommon* c = d->liveHead.next; c != &d->liveHead; c = c->next)
      if (!c->implicit && c->pool == HOSTGFX_POOL_DEFAULT) ++n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// System object

HostGfxSystem* HostGfx_CreateSystem(uint32_t sdkVersion) {
  // A configuration with failCreateSystem set makes creation fail just as a wrong version does;
  // callers see null in both cases.
  if (sdkVersion != HOSTGFX_SDK_VERSION || Gfx_Machine().config.failCreateSystem) return nullptr;
  // The new object starts with one reference, which belongs to the caller.
  return new GfxSystem;
}

static const HostGfxAdapterConfig* Adapter(uint32_t adapter) {
  const HostGfxMachineConfig& config = Gfx_Machine().config;
  // The count is part of a configuration that can be edited, so it is tested along with the size
  // of the array. Other functions here rely on the null for a bad adapter number.
  if (adapter >= config.adapterCount || adapter >= HOSTGFX_MAX_ADAPTERS) return nullptr;
  return &config.adapters[adapter];
}

uint32_t HostGfx_GetAdapterCount(HostGfxSystem*) {
  uint32_t n = Gfx_Machine().config.adapterCount;
  return n > HOSTGFX_MAX_ADAPTERS ? HOSTGFX_MAX_ADAPTERS : n;
}

HostGfxResult HostGfx_GetAdapterIdentifier(HostGfxSystem*, uint32_t adapter, HostGfxAdapterIdentifier* out) {
  const HostGfxAdapterConfig* a = Adapter(adapter);
  if (!a || !out) return HOSTGFX_ERR_INVALIDCALL;
  std::memset(out, 0, sizeof(*out));
  std::memcpy(out->description, a->description, sizeof(out->description));
  // A description that fills the whole field would have no terminator, so the last byte is forced
  // to zero.
  out->description[sizeof(out->description) - 1] = 0;
  out->vendorId = 0x484F;
  // Numbered from 1, so each adapter reports a different device.
  out->deviceId = 1 + adapter;
  return HOSTGFX_OK;
}

uint32_t HostGfx_GetAdapterModeCount(HostGfxSystem*, uint32_t adapter, uint32_t format) {
  const HostGfxAdapterConfig* a = Adapter(adapter);
  if (!a) return 0;
  uint32_t n = 0;
  // Must filter exactly as HostGfx_EnumAdapterModes does, because callers use this count as the
  // bound for its index.
  for (uint32_t i = 0; i < a->modeCount && i < HOSTGFX_MAX_MODES; ++i)
    if (a->modes[i].format == format) ++n;
  return n;
}

HostGfxResult HostGfx_EnumAdapterModes(HostGfxSystem*, uint32_t adapter, uint32_t format, uint32_t index,
                                       HostGfxDisplayMode* out) {
  const HostGfxAdapterConfig* a = Adapter(adapter);
  if (!a || !out) return HOSTGFX_ERR_INVALIDCALL;
  uint32_t n = 0;
  for (uint32_t i = 0; i < a->modeCount && i < HOSTGFX_MAX_MODES; ++i) {
    if (a->modes[i].format != format) continue;
    // The index counts only modes of the asked format. On the default first adapter X8R8G8B8 has
    // nine, and index 7 is the 1024 by 768 mode at 75 Hz, which is row 14 of the full list.
    if (n++ == index) {
      *out = a->modes[i];
      return HOSTGFX_OK;
    }
  }
  return HOSTGFX_ERR_INVALIDCALL;
}

HostGfxResult HostGfx_GetAdapterDisplayMode(HostGfxSystem*, uint32_t adapter, HostGfxDisplayMode* out) {
  const HostGfxAdapterConfig* a = Adapter(adapter);
  if (!a || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = a->desktop;
  return HOSTGFX_OK;
}

// Shared first step of the device checks. It tests the adapter first, so a bad adapter is an
// invalid call whatever the device type, and after success Adapter(adapter) can be used without a
// null test.
static HostGfxResult CheckCommon(uint32_t adapter, uint32_t deviceType) {
  if (!Adapter(adapter)) return HOSTGFX_ERR_INVALIDCALL;
  if (deviceType != HOSTGFX_DEVTYPE_HAL) return HOSTGFX_ERR_NOTAVAILABLE;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CheckDeviceType(HostGfxSystem*, uint32_t adapter, uint32_t deviceType, uint32_t displayFormat,
                                      uint32_t backBufferFormat, int32_t windowed) {
  HostGfxResult r = CheckCommon(adapter, deviceType);
  if (r != HOSTGFX_OK) return r;
  // A window shares the desktop, so the display format must be the desktop's own. Full screen may
  // switch to any format with the display bit.
  if (windowed && displayFormat != Adapter(adapter)->desktop.format) return HOSTGFX_ERR_NOTAVAILABLE;
  if (!windowed && !(SupportOf(displayFormat) & HOSTGFX_SUPPORT_DISPLAY)) return HOSTGFX_ERR_NOTAVAILABLE;
  // In a window an unknown back-buffer format is accepted as it stands, and must leave before the
  // support test, which finds no ordinary row for it.
  if (backBufferFormat == HOSTGFX_FMT_UNKNOWN && windowed) return HOSTGFX_OK;
  if (!(SupportOf(backBufferFormat) & HOSTGFX_SUPPORT_BACKBUFFER)) return HOSTGFX_ERR_NOTAVAILABLE;
  // Supporting both formats is not enough: the back buffer must also correspond to the display
  // format.
  if (Gfx_DisplayFormatOf(backBufferFormat) != displayFormat) return HOSTGFX_ERR_NOTAVAILABLE;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CheckDeviceFormat(HostGfxSystem*, uint32_t adapter, uint32_t deviceType, uint32_t adapterFormat,
                                        uint32_t usage, uint32_t resourceType, uint32_t format) {
  HostGfxResult r = CheckCommon(adapter, deviceType);
  if (r != HOSTGFX_OK) return r;
  // The adapter format names a display or back-buffer format (callers pass either).
  if (!(SupportOf(adapterFormat) & (HOSTGFX_SUPPORT_DISPLAY | HOSTGFX_SUPPORT_BACKBUFFER)) &&
      adapterFormat != Adapter(adapter)->desktop.format)
    return HOSTGFX_ERR_INVALIDCALL;
  uint32_t have = SupportOf(format);
  uint32_t need = 0;
  switch (resourceType) {
    case HOSTGFX_RTYPE_TEXTURE: need = HOSTGFX_SUPPORT_TEXTURE; break;
    case HOSTGFX_RTYPE_CUBETEXTURE: need = HOSTGFX_SUPPORT_CUBETEXTURE; break;
    case HOSTGFX_RTYPE_VOLUMETEXTURE: need = HOSTGFX_SUPPORT_VOLUMETEXTURE; break;
    case HOSTGFX_RTYPE_SURFACE:
      // A target or depth surface is judged by the usage bits added below. Depth formats have no
      // plain surface bit, so requiring it here would refuse every one of them.
      if (!(usage & (HOSTGFX_USAGE_RENDERTARGET | HOSTGFX_USAGE_DEPTHSTENCIL))) need = HOSTGFX_SUPPORT_SURFACE;
      break;
    case HOSTGFX_RTYPE_VOLUME: need = HOSTGFX_SUPPORT_VOLUMETEXTURE; break;
    // Buffers return at once, since their formats are not in the support table and the usage bits
    // below do not apply to them.
    case HOSTGFX_RTYPE_VERTEXBUFFER: return format == HOSTGFX_FMT_VERTEXDATA ? HOSTGFX_OK : HOSTGFX_ERR_NOTAVAILABLE;
    case HOSTGFX_RTYPE_INDEXBUFFER:
      return format == HOSTGFX_FMT_INDEX16 || format == HOSTGFX_FMT_INDEX32 ? HOSTGFX_OK : HOSTGFX_ERR_NOTAVAILABLE;
    default: return HOSTGFX_ERR_INVALIDCALL;
  }
  if (usage & HOSTGFX_USAGE_RENDERTARGET) need |= HOSTGFX_SUPPORT_RENDERTARGET;
  if (usage & HOSTGFX_USAGE_DEPTHSTENCIL) need |= HOSTGFX_SUPPORT_DEPTHSTENCIL;
  if (usage & HOSTGFX_USAGE_AUTOGENMIPMAP) need |= HOSTGFX_SUPPORT_AUTOGENMIPMAP;
  if (usage & HOSTGFX_USAGE_QUERY_FILTER) need |= HOSTGFX_SUPPORT_FILTER;
  if (usage & HOSTGFX_USAGE_QUERY_VERTEXTEXTURE) need |= HOSTGFX_SUPPORT_VERTEXTEXTURE;
  // Every needed bit must be present. R32F as a texture with HOSTGFX_USAGE_QUERY_FILTER needs
  // texture and filter, has only the first, and is refused.
  if (have == 0 || (have & need) != need) return HOSTGFX_ERR_NOTAVAILABLE;
  return HOSTGFX_OK;
}

// Checks each format on its own and then accepts any pair of them; the adapter format is ignored.
HostGfxResult HostGfx_CheckDepthStencilMatch(HostGfxSystem*, uint32_t adapter, uint32_t deviceType, uint32_t,
                                             uint32_t targetFormat, uint32_t depthFormat) {
  HostGfxResult r = CheckCommon(adapter, deviceType);
  if (r != HOSTGFX_OK) return r;
  if (!(SupportOf(depthFormat) & HOSTGFX_SUPPORT_DEPTHSTENCIL)) return HOSTGFX_ERR_NOTAVAILABLE;
  if (!(SupportOf(targetFormat) & (HOSTGFX_SUPPORT_RENDERTARGET | HOSTGFX_SUPPORT_BACKBUFFER)))
    return HOSTGFX_ERR_NOTAVAILABLE;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_CheckDeviceMultiSampleType(HostGfxSystem*, uint32_t adapter, uint32_t deviceType,
                                                 uint32_t format, int32_t, uint32_t type, uint32_t* qualityLevels) {
  HostGfxResult r = CheckCommon(adapter, deviceType);
  if (r != HOSTGFX_OK) return r;
  // Cleared before the format tests so that a refused type reports no quality levels.
  if (qualityLevels) *qualityLevels = 0;
  if (type > 16) return HOSTGFX_ERR_INVALIDCALL;
  if (!(SupportOf(format) & (HOSTGFX_SUPPORT_RENDERTARGET | HOSTGFX_SUPPORT_DEPTHSTENCIL | HOSTGFX_SUPPORT_BACKBUFFER)))
    return HOSTGFX_ERR_NOTAVAILABLE;
  // With the default limit of 4, types 2 and 3 give one quality level, type 4 gives two and type 8
  // is not available.
  if (type == HOSTGFX_MULTISAMPLE_NONE || type <= Gfx_Machine().config.caps.maxMultiSampleType) {
    // The highest count offers a second quality level.
    if (qualityLevels) *qualityLevels = type != HOSTGFX_MULTISAMPLE_NONE && type == Gfx_Machine().config.caps.maxMultiSampleType ? 2 : 1;
    return HOSTGFX_OK;
  }
  return HOSTGFX_ERR_NOTAVAILABLE;
}

HostGfxResult HostGfx_GetDeviceCaps(HostGfxSystem*, uint32_t adapter, uint32_t deviceType, HostGfxCaps* out) {
  HostGfxResult r = CheckCommon(adapter, deviceType);
  if (r != HOSTGFX_OK || !out) return r != HOSTGFX_OK ? r : HOSTGFX_ERR_INVALIDCALL;
  *out = Gfx_Machine().config.caps;
  // The shared configuration holds one set of caps for all adapters, so the two fields that depend
  // on the question are filled in on the copy.
  out->deviceType = deviceType;
  out->adapterOrdinal = adapter;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Shader registry

bool HostGfx_RegisterShader(const HostGfxShaderEntry* entry) {
  if (!entry) return false;
  // The search stops at the field's size, and a name that fills the field without a terminator is
  // refused. The strcmp calls on stored names depend on this.
  size_t len = strnlen(entry->name, HOSTGFX_SHADER_NAME_MAX);
  if (len == 0 || len >= HOSTGFX_SHADER_NAME_MAX) return false;
  if (entry->stage != HOSTGFX_SHADER_VERTEX && entry->stage != HOSTGFX_SHADER_PIXEL) return false;
  if (entry->inputCount > HOSTGFX_SHADER_REGISTERS || entry->outputCount > HOSTGFX_SHADER_REGISTERS) return false;
  GfxMachine& m = Gfx_Machine();
  std::lock_guard<std::mutex> guard(m.lock);
  // Names are unique across both stages, so registering a vertex shader under a pixel shader's
  // name replaces it. Looking for a match before testing the size lets a full registry still
  // replace entries.
  for (HostGfxShaderEntry& e : m.shaders)
    if (std::strcmp(e.name, entry->name) == 0) {
      e = *entry;
      return true;
    }
  if (m.shaders.size() >= GFX_MAX_SHADERS) return false;
  m.shaders.push_back(*entry);
  return true;
}

bool HostGfx_UnregisterShader(const char* name) {
  GfxMachine& m = Gfx_Machine();
  std::lock_guard<std::mutex> guard(m.lock);
  for (size_t i = 0; i < m.shaders.size(); ++i)
    if (std::strcmp(m.shaders[i].name, name) == 0) {
      // Erasing moves the later entries down one place, so pointers to them obtained from
      // HostGfx_FindShader no longer refer to the same shader.
      m.shaders.erase(m.shaders.begin() + (ptrdiff_t)i);
      return true;
    }
  return false;
}

const HostGfxShaderEntry* HostGfx_FindShader(const char* name) {
  GfxMachine& m = Gfx_Machine();
  std::lock_guard<std::mutex> guard(m.lock);
  // Registered entries are searched first, so registering a built-in shader's name overrides it.
  // The pointer returned for a registered entry is into the vector and holds only until the
  // registry next changes.
  for (const HostGfxShaderEntry& e : m.shaders)
    if (std::strcmp(e.name, name) == 0) return &e;
  return Gfx_FindBuiltinShader(name);
}

uint32_t HostGfx_MakeShaderCode(const char* name, uint32_t version, const void* params, uint32_t paramsSize,
                                void* out, uint32_t capacity) {
  size_t len = name ? strnlen(name, HOSTGFX_SHADER_NAME_MAX) : 0;
  if (len == 0 || len >= HOSTGFX_SHADER_NAME_MAX) return 0;
  // The name with its terminator is rounded up to four bytes, which keeps the parameters aligned
  // within the block: 5 characters take 8 bytes, and 3 take 4.
  uint32_t nameBytes = (uint32_t)((len + 1 + 3) & ~size_t(3));
  // Added in 64 bits so that a very large paramsSize cannot wrap and pass the capacity test. A
  // 5-character name with 16 parameter bytes makes 12 + 8 + 16 = 36.
  uint64_t total = 12ull + nameBytes + paramsSize;
  if (total > capacity || total > 0xFFFFFFu || !out) return 0;
  uint8_t* p = static_cast<uint8_t*>(out);
  uint32_t words[3] = {HOSTGFX_SHADER_MAGIC, version, (uint32_t)total};
  std::memcpy(p, words, 12);
  // Clearing the whole name field first supplies both the terminator and the padding, so equal
  // inputs give equal bytes.
  std::memset(p + 12, 0, nameBytes);
  std::memcpy(p + 12, name, len);
  if (paramsSize) std::memcpy(p + 12 + nameBytes, params, paramsSize);
  return (uint32_t)total;
}

uint32_t HostGfx_GetShaderCodeSize(const void* code) {
  if (!code) return 0;
  uint32_t words[3];
  std::memcpy(words, code, 12);
  // The third word is the total size written by HostGfx_MakeShaderCode. 16 is the smallest
  // possible, a 12-byte header and one 4-byte name block.
  if (words[0] != HOSTGFX_SHADER_MAGIC || words[2] < 16) return 0;
  const char* name = static_cast<const char*>(code) + 12;
  size_t room = words[2] - 12;
  size_t len = strnlen(name, room < HOSTGFX_SHADER_NAME_MAX ? room : HOSTGFX_SHADER_NAME_MAX);
  // A length equal to the room means no terminator was found inside the block, so the name would
  // run on past its end.
  if (len == 0 || len >= HOSTGFX_SHADER_NAME_MAX || len >= room) return 0;
  return words[2];
}

const HostGfxShaderEntry* HostGfx_GetShaderEntry(const HostGfxObject* shader) {
  if (!shader) return nullptr;
  // Returns the entry stored in the shader object, not the one in the registry, so it stays valid
  // for the object's life whatever is registered later. Objects of other kinds give null.
  HostGfxObject* o = const_cast<HostGfxObject*>(shader);
  if (shader->hostKind_ == HOSTGFX_OBJ_VERTEXSHADER)
    return &static_cast<GfxVertexShader*>(static_cast<HostGfxVertexShader*>(o))->s.entry;
  if (shader->hostKind_ == HOSTGFX_OBJ_PIXELSHADER)
    return &static_cast<GfxPixelShader*>(static_cast<HostGfxPixelShader*>(o))->s.entry;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Window sinks

bool HostGfx_AttachWindowSink(void* window, const HostGfxWindowSink* sink) {
  if (!window || !sink) return false;
  GfxMachine& m = Gfx_Machine();
  std::lock_guard<std::mutex> guard(m.lock);
  // The first empty slot is only noted while the scan goes on, because the window may already sit
  // in a later slot. Taking the empty one at once could list a window twice.
  GfxWindowSinkSlot* free = nullptr;
  for (GfxWindowSinkSlot& s : m.sinks) {
    if (s.window == window) {
      s.sink = *sink;
      return true;
    }
    if (!s.window && !free) free = &s;
  }
  if (!free) return false;
  free->window = window;
  free->sink = *sink;
  return true;
}

void HostGfx_DetachWindowSink(void* window) {
  GfxMachine& m = Gfx_Machine();
  {
    // The guard's scope ends before the wait below, so other threads can use the machine record
    // while this one waits for frames to be presented.
    std::lock_guard<std::mutex> guard(m.lock);
    for (GfxWindowSinkSlot& s : m.sinks)
      if (s.window == window) s = GfxWindowSinkSlot{};
  }
  // The window may go once no frame handed away is still on its way to it.
  Gfx_AwaitPresentOf(nullptr);
}
