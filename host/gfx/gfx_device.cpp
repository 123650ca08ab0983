// The device: creation, presentation parameters, cooperative level and reset, present, the
// drawing state with its setters and getters, and draws.
#include <cmath>
#include <cstring>

#include "host/gfx/gfx_local.h"
#include "host/gfx/gfx_raster_local.h"

// ---------------------------------------------------------------------------------------------
// Render states and their values on a fresh device.

struct RenderStateDefault {
  // Used directly as an index into the state arrays, with no bounds check, so it must stay below
  // HOSTGFX_RS_LIMIT.
  uint32_t state;
  // Raw 32 bits, whatever the state's real type is; a float default is stored as its bit pattern,
  // as kOne does.
  uint32_t value;
};
static const uint32_t kOne = 0x3F800000u;  // 1.0f
// The table has two jobs: it gives the defaults, and Gfx_IsRenderState takes its entries as the
// list of states that exist. Adding an entry therefore also makes that state settable. Keep
// HOSTGFX_RS_COUNT equal to the number of entries: a larger count leaves {0, 0} entries at the
// end, which would make state 0 valid.
static const RenderStateDefault kRenderStates[HOSTGFX_RS_COUNT] = {
    {7, 1}, {8, 3}, {9, 2}, {14, 1}, {15, 0}, {16, 1}, {19, 2}, {20, 1}, {22, 3}, {23, 4}, {24, 0}, {25, 8},
    {26, 0}, {27, 0}, {28, 0}, {29, 0}, {34, 0}, {35, 0}, {36, 0}, {37, kOne}, {38, kOne}, {48, 0},
    {52, 0}, {53, 1}, {54, 1}, {55, 1}, {56, 8}, {57, 0}, {58, 0xFFFFFFFFu}, {59, 0xFFFFFFFFu},
    {60, 0xFFFFFFFFu}, {128, 0}, {129, 0}, {130, 0}, {131, 0}, {132, 0}, {133, 0}, {134, 0}, {135, 0},
    {136, 1}, {137, 1}, {139, 0}, {140, 0}, {141, 1}, {142, 1}, {143, 0}, {145, 1}, {146, 2}, {147, 0},
    {148, 0}, {151, 0}, {152, 0}, {154, kOne}, {155, kOne}, {156, 0}, {157, 0}, {158, kOne}, {159, 0},
    {160, 0}, {161, 1}, {162, 0xFFFFFFFFu}, {163, 0}, {165, 0}, {166, 0x42800000u}, {167, 0}, {168, 0xF},
    {170, 0}, {171, 1}, {172, 3}, {173, 1}, {174, 0}, {175, 0}, {176, 0}, {178, kOne}, {179, kOne},
    {180, 0}, {181, 0}, {182, kOne}, {183, 0}, {184, 0}, {185, 0}, {186, 1}, {187, 1}, {188, 1}, {189, 8},
    {190, 0xF}, {191, 0xF}, {192, 0xF}, {193, 0xFFFFFFFFu}, {194, 0}, {195, 0}, {198, 0}, {199, 0},
    {200, 0}, {201, 0}, {202, 0}, {203, 0}, {204, 0}, {205, 0}, {206, 0}, {207, 2}, {208, 1}, {209, 1},
};

// Gates both SetRenderState and GetRenderState. The range test comes first because the lookup
// below indexes an array of exactly HOSTGFX_RS_LIMIT flags.
bool Gfx_IsRenderState(uint32_t state) {
  if (state >= HOSTGFX_RS_LIMIT) return false;
  // Built once, on the first call, so later calls cost one array read instead of a search through
  // the defaults.
  static const auto table = [] {
    struct T {
      bool valid[HOSTGFX_RS_LIMIT] = {};
    } t;
    for (const RenderStateDefault& d : kRenderStates) t.valid[d.state] = true;
    return t;
  }();
  return table.valid[state];
}

// Packs the sparse sampler numbers of the interface into dense array slots: pixel samplers first,
// then one slot for the displacement-map sampler, then the vertex samplers. The second vertex
// sampler, HOSTGFX_VERTEX_SAMPLER0 + 1, lands in slot HOSTGFX_PIXEL_SAMPLERS + 2.
uint32_t Gfx_SamplerSlot(uint32_t sampler) {
  if (sampler < HOSTGFX_PIXEL_SAMPLERS) return sampler;
  if (sampler == HOSTGFX_DMAP_SAMPLER) return HOSTGFX_PIXEL_SAMPLERS;
  if (sampler >= HOSTGFX_VERTEX_SAMPLER0 && sampler < HOSTGFX_VERTEX_SAMPLER0 + HOSTGFX_VERTEX_SAMPLERS)
    return HOSTGFX_PIXEL_SAMPLERS + 1 + (sampler - HOSTGFX_VERTEX_SAMPLER0);
  // One past the last slot means "no such sampler"; callers must test for slot >=
  // HOSTGFX_SAMPLER_SLOTS before indexing.
  return HOSTGFX_SAMPLER_SLOTS;
}

// Covers the whole surface with depth range 0 to 1. Without a surface the size is zero, so the
// result is still a valid, empty viewport.
static HostGfxViewport FullViewport(const GfxSurface* s) {
  return HostGfxViewport{0, 0, s ? s->desc.width : 0, s ? s->desc.height : 0, 0.0f, 1.0f};
}
// Right and bottom are exclusive, so they equal the width and height. A null surface gives an
// empty rectangle.
static HostGfxRect FullRect(const GfxSurface* s) {
  return HostGfxRect{0, 0, s ? (int32_t)s->desc.width : 0, s ? (int32_t)s->desc.height : 0};
}

// Drops each reference the drawing state holds by putting null in its place. HostGfx_Reset calls
// it before the swap chain is freed, because the targets and depth slots may still hold back
// buffers.
void Gfx_ReleaseState(GfxDevice* d) {
  GfxState& st = d->state;
  for (HostGfxBaseTexture*& t : st.textures) Gfx_Hold(t, (HostGfxBaseTexture*)nullptr);
  for (GfxStream& s : st.streams) Gfx_Hold(s.buffer, (GfxVertexBuffer*)nullptr);
  Gfx_Hold(st.indices, (GfxIndexBuffer*)nullptr);
  Gfx_Hold(st.declaration, (GfxDeclaration*)nullptr);
  Gfx_Hold(st.vertexShader, (GfxVertexShader*)nullptr);
  Gfx_Hold(st.pixelShader, (GfxPixelShader*)nullptr);
  for (GfxSurface*& t : st.targets) Gfx_Hold(t, (GfxSurface*)nullptr);
  Gfx_Hold(st.depth, (GfxSurface*)nullptr);
}

// Every state as a new device has it; bindings are released first.
void Gfx_ResetState(GfxDevice* d) {
  // Has to come first: the plain null assignments further down overwrite pointers without
  // releasing them, so a binding still held at that point would leak its reference.
  Gfx_ReleaseState(d);
  GfxState& st = d->state;
  std::memset(st.renderStates, 0, sizeof(st.renderStates));
  // States that are not in the table stay at the zero written above; Gfx_IsRenderState keeps
  // callers from reaching them.
  for (const RenderStateDefault& r : kRenderStates) st.renderStates[r.state] = r.value;
  // Overrides the table's entry, because depth testing starts enabled only if the device was given
  // its own depth buffer.
  st.renderStates[HOSTGFX_RS_ZENABLE] = d->params.enableAutoDepthStencil ? 1 : 0;
  for (auto& s : st.samplerStates) {
    std::memset(s, 0, sizeof(s));
    s[HOSTGFX_SAMP_ADDRESSU] = s[HOSTGFX_SAMP_ADDRESSV] = s[HOSTGFX_SAMP_ADDRESSW] = 1;  // wrap
    s[HOSTGFX_SAMP_MAGFILTER] = s[HOSTGFX_SAMP_MINFILTER] = HOSTGFX_TEXF_POINT;
    s[HOSTGFX_SAMP_MAXANISOTROPY] = 1;
  }
  for (uint32_t i = 0; i < HOSTGFX_SAMPLER_SLOTS; ++i) st.textures[i] = nullptr;
  std::memset(st.stageStates, 0, sizeof(st.stageStates));
  for (uint32_t i = 0; i < GFX_TSS_STAGES; ++i) {
    uint32_t* s = st.stageStates[i];
    s[1] = i == 0 ? 4 : 1;  // colour op: modulate on stage 0, else disabled
    s[2] = 2, s[3] = 1;     // colour arguments: texture, current
    s[4] = i == 0 ? 2 : 1;  // alpha op: select argument 1 on stage 0, else disabled
    s[5] = 2, s[6] = 1;
    s[11] = i;              // texture coordinate index
    s[26] = s[27] = s[28] = 1;
  }
  // Sizes the bank as well as clearing it. The vector's size is later the register limit that
  // SetBank and GetBank check against, so it must follow the caps.
  st.vertexF.assign(d->caps.maxVertexShaderConst, HostGfxFloat4{0, 0, 0, 0});
  st.pixelF.assign(d->caps.maxPixelShaderConst, HostGfxFloat4{0, 0, 0, 0});
  std::memset(st.vertexI, 0, sizeof(st.vertexI));
  std::memset(st.pixelI, 0, sizeof(st.pixelI));
  std::memset(st.vertexB, 0, sizeof(st.vertexB));
  std::memset(st.pixelB, 0, sizeof(st.pixelB));
  for (GfxStream& s : st.streams) s = GfxStream{};
  st.indices = nullptr;
  st.declaration = nullptr;
  st.fvf = 0;
  st.vertexShader = nullptr;
  st.pixelShader = nullptr;
  st.transforms.clear();
  std::memset(st.clipPlanes, 0, sizeof(st.clipPlanes));
  for (GfxSurface*& t : st.targets) t = nullptr;
  st.depth = nullptr;
  // The highest palette number that HostGfx_SetCurrentTexturePalette accepts.
  st.currentPalette = 0xFFFF;
  // Needs the swap chain to exist already, so MakeSwapChain runs before this function both at
  // creation and at reset. The binding takes a reference of its own, on top of the one kept for
  // the backBuffers list; ResetBlocked counts on that.
  if (!d->backBuffers.empty()) Gfx_Hold(st.targets[0], d->backBuffers[0]);
  if (d->autoDepth) Gfx_Hold(st.depth, d->autoDepth);
  // Must follow the binding of target 0, whose size it takes; the scissor rectangle does the same.
  st.viewport = FullViewport(st.targets[0]);
  st.scissor = FullRect(st.targets[0]);
}

// ---------------------------------------------------------------------------------------------
// Presentation parameters

static const HostGfxWindowSink* FindSink(void* window, HostGfxWindowSink* copy) {
  // With no window at all the frame simply has no sink; callers treat that as a normal case, not
  // as an error.
  if (!window) return nullptr;
  GfxMachine& m = Gfx_Machine();
  // The sink list is shared by the whole machine, so it is searched under the lock. The match is
  // copied out, which lets the caller invoke the sink's callback after the lock is gone.
  std::lock_guard<std::mutex> guard(m.lock);
  for (const GfxWindowSinkSlot& s : m.sinks)
    if (s.window == window) {
      *copy = s.sink;
      // Points at the caller's own copy, not into the shared list, so it stays valid when the list
      // changes.
      return copy;
    }
  return nullptr;
}

// The default interval is accepted everywhere. A windowed device may otherwise use only ONE or
// IMMEDIATE, whatever the caps say; a full-screen device may use any of the five named intervals
// whose bit is set in the caps.
static bool IntervalAllowed(uint32_t interval, int32_t windowed, const HostGfxCaps& caps) {
  if (interval == HOSTGFX_PRESENT_INTERVAL_DEFAULT) return true;
  if (windowed) return interval == HOSTGFX_PRESENT_INTERVAL_ONE || interval == HOSTGFX_PRESENT_INTERVAL_IMMEDIATE;
  switch (interval) {
    case HOSTGFX_PRESENT_INTERVAL_ONE:
    case HOSTGFX_PRESENT_INTERVAL_TWO:
    case HOSTGFX_PRESENT_INTERVAL_THREE:
    case HOSTGFX_PRESENT_INTERVAL_FOUR:
    case HOSTGFX_PRESENT_INTERVAL_IMMEDIATE: return (caps.presentationIntervals & interval) != 0;
  }
  return false;
}

// Checks and completes the parameters as the device will use them; fills the display mode.
static HostGfxResult ValidateParams(GfxSystem* system, uint32_t adapter, void* focus, const HostGfxCaps& caps,
                                    HostGfxPresentParams* pp, HostGfxDisplayMode* mode) {
  // The parameters are both input and output: zero counts, zero sizes and an unknown format are
  // replaced in the caller's structure. Those changes remain even if a later check fails. The mode
  // is meaningful only when the result is HOSTGFX_OK.
  if (!pp) return HOSTGFX_ERR_INVALIDCALL;
  HostGfxDisplayMode desktop;
  if (HostGfx_GetAdapterDisplayMode(system, adapter, &desktop) != HOSTGFX_OK) return HOSTGFX_ERR_INVALIDCALL;
  if (pp->swapEffect < HOSTGFX_SWAPEFFECT_DISCARD || pp->swapEffect > HOSTGFX_SWAPEFFECT_COPY)
    return HOSTGFX_ERR_INVALIDCALL;
  // Too many buffers is still an error, but the count is lowered to 3 first, so the caller can
  // read back the largest accepted value.
  if (pp->backBufferCount > 3) {
    pp->backBufferCount = 3;
    return HOSTGFX_ERR_INVALIDCALL;
  }
  // Zero means one. This comes before the copy-effect test, so a copy swap chain with a count of 0
  // passes as a single buffer.
  if (pp->backBufferCount == 0) pp->backBufferCount = 1;
  if (pp->swapEffect == HOSTGFX_SWAPEFFECT_COPY && pp->backBufferCount != 1) return HOSTGFX_ERR_INVALIDCALL;
  // Multisampling works only with the discard effect, and only up to the type the caps allow.
  if (pp->multiSampleType != HOSTGFX_MULTISAMPLE_NONE &&
      (pp->swapEffect != HOSTGFX_SWAPEFFECT_DISCARD || pp->multiSampleType > caps.maxMultiSampleType))
    return HOSTGFX_ERR_INVALIDCALL;
  if (!IntervalAllowed(pp->presentationInterval, pp->windowed, caps)) return HOSTGFX_ERR_INVALIDCALL;
  if (pp->windowed) {
    // Each dimension is completed by itself. With width 0, height 300 and a client area of 800 x
    // 600, the result is 800 x 300.
    if (pp->backBufferWidth == 0 || pp->backBufferHeight == 0) {
      HostGfxWindowSink sink;
      void* window = pp->deviceWindow ? pp->deviceWindow : focus;
      const HostGfxWindowSink* found = FindSink(window, &sink);
      // Falls back to 640 x 480 when the window has no registered sink, or when its sink reports a
      // zero size.
      uint32_t w = found && found->clientWidth ? found->clientWidth : 640;
      uint32_t h = found && found->clientHeight ? found->clientHeight : 480;
      if (pp->backBufferWidth == 0) pp->backBufferWidth = w;
      if (pp->backBufferHeight == 0) pp->backBufferHeight = h;
    }
    // Only a windowed device can leave the format open; it then takes the desktop's. It is filled
    // in before the device-type check below, which needs a real format.
    if (pp->backBufferFormat == HOSTGFX_FMT_UNKNOWN) pp->backBufferFormat = desktop.format;
    // A window shares the desktop's refresh rate, so asking for a particular one is refused.
    if (pp->fullScreenRefreshRate != 0) return HOSTGFX_ERR_INVALIDCALL;
    if (HostGfx_CheckDeviceType(system, adapter, HOSTGFX_DEVTYPE_HAL, desktop.format, pp->backBufferFormat, 1) !=
        HOSTGFX_OK)
      return HOSTGFX_ERR_INVALIDCALL;
    *mode = desktop;
  } else {
    // Full screen may switch the display, so the display format is derived from the back buffer's
    // rather than from the desktop.
    uint32_t display = Gfx_DisplayFormatOf(pp->backBufferFormat);
    if (HostGfx_CheckDeviceType(system, adapter, HOSTGFX_DEVTYPE_HAL, display, pp->backBufferFormat, 0) !=
        HOSTGFX_OK)
      return HOSTGFX_ERR_INVALIDCALL;
    bool found = false;
    uint32_t n = HostGfx_GetAdapterModeCount(system, adapter, display);
    // The first mode with the exact size wins. A requested rate of 0 accepts any rate, and the
    // device then reports the rate of that first match. Sizes are not completed here as they are
    // for a window.
    for (uint32_t i = 0; i < n && !found; ++i) {
      HostGfxDisplayMode m;
      HostGfx_EnumAdapterModes(system, adapter, display, i, &m);
      if (m.width == pp->backBufferWidth && m.height == pp->backBufferHeight &&
          (pp->fullScreenRefreshRate == 0 || pp->fullScreenRefreshRate == m.refreshRate)) {
        *mode = m;
        found = true;
      }
    }
    if (!found) return HOSTGFX_ERR_INVALIDCALL;
  }
  // Tested after the sizes have been completed, so a size taken from the window has to obey the
  // same limits as one the caller gave.
  if (pp->backBufferWidth > caps.maxTextureWidth || pp->backBufferHeight > caps.maxTextureHeight)
    return HOSTGFX_ERR_INVALIDCALL;
  // Checked against the format of the mode chosen above, which is why this comes after both
  // branches have filled it in.
  if (pp->enableAutoDepthStencil) {
    if (HostGfx_CheckDeviceFormat(system, adapter, HOSTGFX_DEVTYPE_HAL, mode->format, HOSTGFX_USAGE_DEPTHSTENCIL,
                                  HOSTGFX_RTYPE_SURFACE, pp->autoDepthStencilFormat) != HOSTGFX_OK)
      return HOSTGFX_ERR_INVALIDCALL;
  }
  return HOSTGFX_OK;
}

// Gives up the references held by the back-buffer list and by autoDepth. Bindings in the drawing
// state hold further ones, so call Gfx_ReleaseState first, or the old surfaces outlive this call.
static void FreeSwapChain(GfxDevice* d) {
  for (GfxSurface* s : d->backBuffers) HostGfx_Release(s);
  d->backBuffers.clear();
  if (d->autoDepth) HostGfx_Release(d->autoDepth);
  d->autoDepth = nullptr;
}

// Builds everything from d->params, so these must be stored first. It appends to backBuffers and
// overwrites autoDepth, so on a reset FreeSwapChain must have emptied both.
static void MakeSwapChain(GfxDevice* d) {
  const HostGfxPresentParams& pp = d->params;
  for (uint32_t i = 0; i < pp.backBufferCount; ++i) {
    GfxSurface* s = Gfx_NewSurface(d, pp.backBufferFormat, pp.backBufferWidth, pp.backBufferHeight,
                                   HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_POOL_DEFAULT);
    s->desc.multiSampleType = pp.multiSampleType;
    s->desc.multiSampleQuality = pp.multiSampleQuality;
    s->lockable = (pp.flags & 1u) != 0;  // lockable back buffer
    // Marks the surface as the device's own. ResetBlocked then compares its reference count
    // instead of treating it as an application resource; without the mark, this default-pool
    // surface would block every reset.
    s->c.implicit = true;
    Gfx_Link(d, &s->c);
    d->backBuffers.push_back(s);
  }
  if (pp.enableAutoDepthStencil) {
    GfxSurface* s = Gfx_NewSurface(d, pp.autoDepthStencilFormat, pp.backBufferWidth, pp.backBufferHeight,
                                   HOSTGFX_USAGE_DEPTHSTENCIL, HOSTGFX_POOL_DEFAULT);
    s->desc.multiSampleType = pp.multiSampleType;
    s->lockable = pp.autoDepthStencilFormat == HOSTGFX_FMT_D16_LOCKABLE ||
                  pp.autoDepthStencilFormat == HOSTGFX_FMT_D32F_LOCKABLE;
    s->c.implicit = true;
    Gfx_Link(d, &s->c);
    // A new depth buffer starts at the far depth 1.0 with stencil 0, so the first draw is not
    // tested against leftovers.
    Gfx_FillDepthRect(s, FullRect(s), true, 1.0f, true, 0);
    d->autoDepth = s;
  }
  // A frame handed away may still read the old buffers.
  Gfx_AwaitPresentOf(nullptr);
  // Starts every frame buffer as opaque black, with rows packed without padding. The cast makes
  // the multiplication happen in size_t rather than in 32 bits.
  for (std::vector<uint32_t>& pixels : d->framePixels)
    pixels.assign((size_t)pp.backBufferWidth * pp.backBufferHeight, 0xFF000000u);
  d->frameBuffer = 0;
  d->frame.width = pp.backBufferWidth;
  d->frame.height = pp.backBufferHeight;
  // In bytes, at four per pixel: a width of 640 gives a pitch of 2560.
  d->frame.pitch = pp.backBufferWidth * 4;
  // Must be set again after the assign above, which may have moved the pixels to new memory.
  d->frame.pixels = d->framePixels[0].data();
}

// Runs every check before it allocates anything, so each early return leaves nothing to undo.
// After that the order is fixed: live list, stored parameters, swap chain, then state. On success
// the caller owns the new device; on failure *out is null.
HostGfxResult HostGfx_CreateDevice(HostGfxSystem* system, uint32_t adapter, uint32_t deviceType, void* focusWindow,
                                   uint32_t behaviour, HostGfxPresentParams* params, HostGfxDevice** out) {
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  GfxSystem* sys = static_cast<GfxSystem*>(system);
  HostGfxCaps caps;
  HostGfxResult r = HostGfx_GetDeviceCaps(system, adapter, deviceType, &caps);
  if (r != HOSTGFX_OK) return r;
  // Exactly one of the three modes must be chosen. The masked bits are compared with each single
  // flag, so none at all fails, and so does software combined with hardware.
  uint32_t vp = behaviour & (HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING | HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING |
                             HOSTGFX_CREATE_MIXED_VERTEXPROCESSING);
  if (vp != HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING && vp != HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING &&
      vp != HOSTGFX_CREATE_MIXED_VERTEXPROCESSING)
    return HOSTGFX_ERR_INVALIDCALL;
  // Mixed processing needs hardware support too, so only the software mode gets by without it.
  if (vp != HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING && !caps.hardwareVertexProcessing)
    return HOSTGFX_ERR_INVALIDCALL;
  // At least one window is needed. Null parameters together with a focus window get past this line
  // and are refused by ValidateParams, so the copy of *params below never reads through null.
  if (!focusWindow && !(params && params->deviceWindow)) return HOSTGFX_ERR_INVALIDCALL;
  HostGfxDisplayMode mode;
  r = ValidateParams(sys, adapter, focusWindow, caps, params, &mode);
  if (r != HOSTGFX_OK) return r;
  // A nonzero code in the configuration makes creation fail with that code. It is looked at after
  // validation, so a faulty call still reports its own error.
  if (int32_t fail = Gfx_Machine().config.failCreateDevice) return fail;

  GfxDevice* d = new GfxDevice;
  // An empty ring points at itself. MakeSwapChain links its surfaces into this list, so this must
  // come before it.
  d->liveHead.next = d->liveHead.prev = &d->liveHead;
  // The device keeps the system alive for as long as it refers to it.
  HostGfx_AddRef(system);
  d->system = sys;
  d->adapter = adapter;
  d->deviceType = deviceType;
  d->behaviour = behaviour;
  d->focusWindow = focusWindow;
  d->params = *params;
  d->caps = caps;
  d->mode = mode;
  MakeSwapChain(d);
  // Gfx_ResetState begins by releasing whatever these slots point at, so they all have to be null
  // before its first run.
  for (HostGfxBaseTexture*& t : d->state.textures) t = nullptr;
  for (GfxSurface*& t : d->state.targets) t = nullptr;
  for (GfxStream& s : d->state.streams) s = GfxStream{};
  d->state.indices = nullptr;
  d->state.declaration = nullptr;
  d->state.vertexShader = nullptr;
  d->state.pixelShader = nullptr;
  d->state.depth = nullptr;
  Gfx_ResetState(d);
  *out = d;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Cooperative level, reset and present

HostGfxResult HostGfx_TestCooperativeLevel(HostGfxDevice* device) {
  // Each call on a lost device uses up one of the checks that HostGfx_LoseDevice set. With 2
  // checks, two calls return DEVICELOST; the third moves the device to NOTRESET and reports that
  // at once.
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_TestCooperativeLevel);
  if (d->coop.load() == HOSTGFX_COOP_LOST) {
    uint32_t left = d->lostChecksLeft.load();
    // Takes one off the counter without letting it go below zero, even with several threads
    // calling. A failed exchange reloads left, so the loop ends either with one check claimed or
    // with left at 0.
    while (left > 0 && !d->lostChecksLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left > 0) return HOSTGFX_ERR_DEVICELOST;
    uint32_t lost = HOSTGFX_COOP_LOST;
    // Changes the state only if it is still LOST, so a change made meanwhile by another thread is
    // not overwritten.
    d->coop.compare_exchange_strong(lost, HOSTGFX_COOP_NOTRESET);
  }
  return d->coop.load() == HOSTGFX_COOP_NOTRESET ? HOSTGFX_ERR_DEVICENOTRESET : HOSTGFX_OK;
}

// The count is stored before the state, so a thread that sees the device as lost also sees the new
// number of checks.
void HostGfx_LoseDevice(HostGfxDevice* device, uint32_t lostChecks) {
  GfxDevice* d = Gfx_Dev(device);
  d->lostChecksLeft.store(lostChecks);
  d->coop.store(HOSTGFX_COOP_LOST);
}

uint32_t HostGfx_GetCooperativeState(HostGfxDevice* device) { return Gfx_Dev(device)->coop; }

// Objects that must be released before a reset: default-pool resources the application made,
// and references to the swap chain beyond the device's own.
static bool ResetBlocked(GfxDevice* d) {
  // The lock keeps the live list from changing during the walk.
  std::lock_guard<std::mutex> guard(d->liveLock);
  for (GfxCommon* c = d->liveHead.next; c != &d->liveHead; c = c->next) {
    // Application resources in the other pools survive a reset, so only the default pool matters
    // here.
    if (!c->implicit) {
      if (c->pool == HOSTGFX_POOL_DEFAULT) return true;
      continue;
    }
    // The number of references the device itself accounts for: one for the swap chain plus one per
    // binding. A back buffer bound as target 0 may have 2; a third, for example from
    // HostGfx_GetBackBuffer, blocks the reset.
    int32_t own = 1;
    for (GfxSurface* t : d->state.targets)
      if (t && &t->c == c) ++own;
    if (d->state.depth && &d->state.depth->c == c) ++own;
    if (c->refs.load() > own) return true;
  }
  return false;
}

HostGfxResult HostGfx_Reset(HostGfxDevice* device, HostGfxPresentParams* params) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_Reset);
  // A lost device must first be brought to NOTRESET through HostGfx_TestCooperativeLevel; until
  // then even correct parameters are refused, and the state stays LOST.
  if (d->coop == HOSTGFX_COOP_LOST) return HOSTGFX_ERR_DEVICELOST;
  HostGfxDisplayMode mode;
  HostGfxResult r = ValidateParams(d->system, d->adapter, d->focusWindow, d->caps, params, &mode);
  // Looked at only when the parameters are good, and before anything is torn down, so a blocked
  // reset leaves the old swap chain and bindings in place.
  if (r == HOSTGFX_OK && ResetBlocked(d)) r = HOSTGFX_ERR_INVALIDCALL;
  if (r != HOSTGFX_OK) {
    d->coop = HOSTGFX_COOP_NOTRESET;  // only Reset, the cooperative-level test and Release are of use now
    return r;
  }
  // The order matters from here on: bindings let go of the old surfaces, the swap chain frees
  // them, the new parameters are stored, the new chain is built from them, and only then can the
  // state bind its first buffer.
  Gfx_ReleaseState(d);
  FreeSwapChain(d);
  d->params = *params;
  d->mode = mode;
  MakeSwapChain(d);
  Gfx_ResetState(d);
  // A scene that was open before the reset is dropped, so the application has to begin a new one.
  d->inScene = false;
  d->coop = HOSTGFX_COOP_OK;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_Present(HostGfxDevice* device, const HostGfxRect* source, const HostGfxRect* dest,
                              void* overrideWindow, const void* dirtyRegion) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_Present);
  // Covers both the lost and the not-yet-reset state; only HostGfx_TestCooperativeLevel tells the
  // two apart.
  if (d->coop != HOSTGFX_COOP_OK) return HOSTGFX_ERR_DEVICELOST;
  // The scene has to be ended first; presenting in the middle of one is refused.
  if (d->inScene) return HOSTGFX_ERR_INVALIDCALL;
  if ((source || dest || dirtyRegion) && d->params.swapEffect != HOSTGFX_SWAPEFFECT_COPY)
    return HOSTGFX_ERR_INVALIDCALL;
  GfxSurface* bb = d->backBuffers.empty() ? nullptr : d->backBuffers[0];
  if (!bb) return HOSTGFX_ERR_INVALIDCALL;
  // Read once, so that the start and end of the measurement agree even if the flag changes in
  // between.
  const bool profiling = d->profiling;
  const int64_t start = profiling ? Gfx_ProfileNow() : 0;
  // The override comes first, then the device window, then the focus window. Creation guarantees
  // at least one of the last two.
  void* window = overrideWindow ? overrideWindow : d->params.deviceWindow ? d->params.deviceWindow : d->focusWindow;
  HostGfxWindowSink sink;
  // A sink without a present callback counts as no sink; the frame is still prepared and can be
  // read with HostGfx_GetFrame.
  const bool found = FindSink(window, &sink) && sink.present;
  const bool away = found && (sink.flags & HOSTGFX_SINK_AWAY) != 0;
  // A sink that takes frames away may still read the last one: this one goes into the other buffer.
  if (away) {
    // Switches between buffers 0 and 1, so the frame handed over last time is left untouched while
    // this one is written.
    d->frameBuffer ^= 1u;
    // The buffer now chosen was handed over two presents ago and may still be in use, so the wait
    // must come before the first write to it.
    Gfx_AwaitPresentOf(d->framePixels[d->frameBuffer].data());
    // Frames that are not shaded keep the pixels they had.
    if (!d->pixelsShaded) d->framePixels[d->frameBuffer] = d->framePixels[d->frameBuffer ^ 1u];
  }
  uint32_t* pixels = d->framePixels[d->frameBuffer].data();
  uint32_t w = bb->desc.width, h = bb->desc.height;
  // Both formats already hold 32-bit pixels in the frame's layout and can be copied whole; other
  // formats are converted pixel by pixel below.
  bool direct = bb->desc.format == HOSTGFX_FMT_A8R8G8B8 || bb->desc.format == HOSTGFX_FMT_X8R8G8B8;
  if (direct && d->pixelsShaded) {
    Raster_CopyOpaque(d, bb, pixels);
  } else {
    // With shading off the loop ends at once and the buffer keeps its earlier pixels.
    for (uint32_t y = 0; y < h && d->pixelsShaded; ++y) {
      uint32_t* row = pixels + (size_t)y * w;
      // Forces alpha to full: 0x00123456 becomes 0xFF123456.
      for (uint32_t x = 0; x < w; ++x) row[x] = HostGfx_ReadPixel(bb, x, y) | 0xFF000000u;
    }
  }
  // Updated on every present, because the buffer in use may have changed above.
  d->frame.pixels = pixels;
  d->frame.presentCount++;
  // Flip: the next back buffer becomes index 0.
  if (d->backBuffers.size() > 1 && d->params.swapEffect != HOSTGFX_SWAPEFFECT_COPY) {
    // Rotates the list without touching reference counts: A, B, C becomes B, C, A. A single buffer
    // or the copy effect keeps its order.
    GfxSurface* first = d->backBuffers.front();
    d->backBuffers.erase(d->backBuffers.begin());
    d->backBuffers.push_back(first);
  }
  if (away) {
    Gfx_PresentAway(sink, d->frame);
  } else if (found) {
    // This callback runs on the calling thread and gets the device's own frame, so the next
    // present will change what the pointer shows.
    sink.present(sink.user, &d->frame);
  }
  // The time covers the conversion, any wait for the buffer and the sink's callback.
  if (profiling) Gfx_ProfilePresent(d, Gfx_ProfileNow() - start);
  return HOSTGFX_OK;
}

// Returns the device's own structure, not a snapshot: a later present or reset changes its
// contents. The caller does not free it.
const HostGfxFrame* HostGfx_GetFrame(HostGfxDevice* device) { return &Gfx_Dev(device)->frame; }

// Reads the most recently presented frame, not the back buffer. Coordinates outside it give 0.
uint32_t HostGfx_GetFramePixel(HostGfxDevice* device, uint32_t x, uint32_t y) {
  GfxDevice* d = Gfx_Dev(device);
  if (x >= d->frame.width || y >= d->frame.height) return 0;
  return d->frame.pixels[(size_t)y * d->frame.width + x];
}

HostGfxResult HostGfx_GetBackBuffer(HostGfxDevice* device, uint32_t swapChain, uint32_t index, uint32_t type,
                                    HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetBackBuffer);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = nullptr;
  // The device has a single swap chain, number 0. The index counts in the current flip order, so
  // the same index can name another surface after a present.
  if (swapChain != 0 || type != HOSTGFX_BACKBUFFER_TYPE_MONO || index >= d->backBuffers.size())
    return HOSTGFX_ERR_INVALIDCALL;
  *out = d->backBuffers[index];
  // The caller must release this reference; while it is held, ResetBlocked refuses a reset.
  HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

// Gives the mode recorded at creation or at the last successful reset: the desktop's for a window,
// the matched display mode for full screen.
HostGfxResult HostGfx_GetDisplayMode(HostGfxDevice* device, uint32_t swapChain, HostGfxDisplayMode* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetDisplayMode);
  if (swapChain != 0 || !out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->mode;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetDeviceCapsOf(HostGfxDevice* device, HostGfxCaps* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetDeviceCaps);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->caps;
  return HOSTGFX_OK;
}

// Returns the system with an added reference, which the caller has to release.
HostGfxResult HostGfx_GetDirect3D(HostGfxDevice* device, HostGfxSystem** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetDirect3D);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->system;
  HostGfx_AddRef(d->system);
  return HOSTGFX_OK;
}

uint32_t HostGfx_GetAvailableTextureMem(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetAvailableTextureMem);
  // videoUsed is read under the live-list lock, so both reads below see the same value.
  std::lock_guard<std::mutex> guard(d->liveLock);
  uint32_t budget = Gfx_Machine().config.videoMemoryBytes;
  // Stops at zero instead of wrapping round: a budget of 100 with 120 in use reports 0, not a huge
  // unsigned number.
  return budget > d->videoUsed ? budget - d->videoUsed : 0;
}

// Nothing is moved out of memory here; the call is entered like any other and succeeds.
HostGfxResult HostGfx_EvictManagedResources(HostGfxDevice* device) {
  Gfx_Enter(Gfx_Dev(device), HOSTGFX_CALL_EvictManagedResources);
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Counting

uint32_t HostGfx_GetCallCount(HostGfxDevice* device, HostGfxCall call) {
  // An unknown call number reads as 0 instead of indexing outside the counters.
  return call >= 0 && call < HOSTGFX_CALL_COUNT ? Gfx_Dev(device)->calls[call] : 0;
}
uint32_t HostGfx_GetRedundantCount(HostGfxDevice* device, HostGfxCall call) {
  return call >= 0 && call < HOSTGFX_CALL_COUNT ? Gfx_Dev(device)->redundant[call] : 0;
}
uint32_t HostGfx_GetTotalCallCount(HostGfxDevice* device) {
  uint32_t n = 0;
  for (uint32_t c : Gfx_Dev(device)->calls) n += c;
  return n;
}
// Clears only the per-call counters. The draw number and the primitive total run on.
void HostGfx_ResetCallCounts(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  std::memset(d->calls, 0, sizeof(d->calls));
  std::memset(d->redundant, 0, sizeof(d->redundant));
}

// Ends a setter whose value was already in place. The call was valid, so it succeeds, but it is
// also counted as redundant.
static HostGfxResult Same(GfxDevice* d, HostGfxCall call) {
  d->redundant[call]++;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Scenes, clears, targets

HostGfxResult HostGfx_BeginScene(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_BeginScene);
  // Scenes do not nest: a second begin without an end fails and leaves the first scene open.
  if (d->inScene) return HOSTGFX_ERR_INVALIDCALL;
  d->inScene = true;
  return HOSTGFX_OK;
}

// Closing the scene is what allows HostGfx_Present; ending one that was never begun is an error.
HostGfxResult HostGfx_EndScene(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_EndScene);
  if (!d->inScene) return HOSTGFX_ERR_INVALIDCALL;
  d->inScene = false;
  return HOSTGFX_OK;
}

// Edges are exclusive, so rectangles that only touch do not overlap: 0..10 and 10..20 give left 10
// and right 10, hence false. The output is written even then, and should be used only when the
// result is true.
static bool Intersect(const HostGfxRect& a, const HostGfxRect& b, HostGfxRect* out) {
  out->left = a.left > b.left ? a.left : b.left;
  out->top = a.top > b.top ? a.top : b.top;
  out->right = a.right < b.right ? a.right : b.right;
  out->bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
  return out->left < out->right && out->top < out->bottom;
}

HostGfxResult HostGfx_Clear(HostGfxDevice* device, uint32_t rectCount, const HostGfxRect* rects, uint32_t flags,
                            uint32_t color, float z, uint32_t stencil) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_Clear);
  GfxState& st = d->state;
  // Only the three low flag bits exist, and at least one must be set. A rectangle count without an
  // array is refused.
  if ((rectCount && !rects) || flags == 0 || (flags & ~7u)) return HOSTGFX_ERR_INVALIDCALL;
  if ((flags & (HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL)) && !st.depth) return HOSTGFX_ERR_INVALIDCALL;
  if ((flags & HOSTGFX_CLEAR_STENCIL) && !Gfx_FormatHasStencil(st.depth->desc.format)) return HOSTGFX_ERR_INVALIDCALL;
  // Phrased as a negated range test so that NaN, which fails every comparison, is rejected as
  // well.
  if ((flags & HOSTGFX_CLEAR_ZBUFFER) && !(z >= 0.0f && z <= 1.0f)) return HOSTGFX_ERR_INVALIDCALL;
  // Placed after the argument checks, so a wrong call fails even when nothing would be drawn. With
  // the device not ready or shading off, a correct clear succeeds without touching pixels.
  if (d->coop != HOSTGFX_COOP_OK || !d->pixelsShaded) return HOSTGFX_OK;
  const bool profiling = d->profiling;
  const int64_t start = profiling ? Gfx_ProfileNow() : 0;
  uint64_t cleared = 0;
  const HostGfxViewport& vp = st.viewport;
  // Clears never reach outside the viewport, whether or not rectangles are given. The scissor
  // rectangle is not consulted.
  HostGfxRect view{(int32_t)vp.x, (int32_t)vp.y, (int32_t)(vp.x + vp.width), (int32_t)(vp.y + vp.height)};
  // Without rectangles the loop runs once, for the whole viewport.
  uint32_t n = rectCount ? rectCount : 1;
  for (uint32_t i = 0; i < n; ++i) {
    HostGfxRect area = rectCount ? rects[i] : view;
    HostGfxRect clipped;
    if (!Intersect(area, view, &clipped)) continue;
    if (flags & HOSTGFX_CLEAR_TARGET)
      for (GfxSurface* t : st.targets) {
        HostGfxRect r;
        // Clipped again for each target, because the viewport follows target 0 and the others may
        // be smaller.
        if (t && Intersect(clipped, FullRect(t), &r)) {
          Raster_FillRect(d, t, r, color);
          // Counts pixels per surface: a 100 x 50 area on two targets adds 10000.
          cleared += (uint64_t)(r.right - r.left) * (uint64_t)(r.bottom - r.top);
        }
      }
    if (flags & (HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL)) {
      HostGfxRect r;
      if (Intersect(clipped, FullRect(st.depth), &r)) {
        // Depth and stencil go through one call, with the two flags saying which part is written,
        // so the part not asked for keeps its values.
        Raster_FillDepthRect(d, st.depth, r, (flags & HOSTGFX_CLEAR_ZBUFFER) != 0, z,
                             (flags & HOSTGFX_CLEAR_STENCIL) != 0, stencil);
        cleared += (uint64_t)(r.right - r.left) * (uint64_t)(r.bottom - r.top);
      }
    }
  }
  if (profiling) {
    // The pass records are shared, so they are looked up and updated under the lock. There may be
    // no record for this target, in which case the clear goes uncounted.
    std::lock_guard<std::mutex> guard(d->profileLock);
    if (HostGfxPassProfile* pass = Gfx_ProfilePass(d, st.targets[0])) {
      pass->clears++;
      pass->cleared += cleared;
      pass->nanoseconds += Gfx_ProfileNow() - start;
    }
  }
  return HOSTGFX_OK;
}

static GfxSurface* SurfaceOf(HostGfxSurface* s) { return static_cast<GfxSurface*>(s); }

HostGfxResult HostGfx_SetRenderTarget(HostGfxDevice* device, uint32_t index, HostGfxSurface* surface) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetRenderTarget);
  GfxSurface* s = SurfaceOf(surface);
  // Both limits matter: the caps say what the device offers, and the constant is the size of the
  // array.
  if (index >= d->caps.numSimultaneousRTs || index >= GFX_MAX_TARGETS) return HOSTGFX_ERR_INVALIDCALL;
  // Target 0 can be replaced but never removed, which is why HostGfx_SetViewport can read its size
  // without testing for null. The other targets accept null to unbind.
  if (index == 0 && !s) return HOSTGFX_ERR_INVALIDCALL;
  if (s && (!(s->desc.usage & HOSTGFX_USAGE_RENDERTARGET) || s->c.device != d)) return HOSTGFX_ERR_INVALIDCALL;
  GfxState& st = d->state;
  if (st.targets[index] == s) {
    // Setting the same target 0 again still puts viewport and scissor back to full size, although
    // the call is counted as redundant.
    if (index == 0) st.viewport = FullViewport(s), st.scissor = FullRect(s);
    return Same(d, HOSTGFX_CALL_SetRenderTarget);
  }
  Gfx_Hold(st.targets[index], s);
  if (index == 0) {
    st.viewport = FullViewport(s);
    st.scissor = FullRect(s);
  }
  return HOSTGFX_OK;
}

// An empty slot is reported as NOTFOUND, with *out left null; a surface that is found carries a
// new reference for the caller.
HostGfxResult HostGfx_GetRenderTarget(HostGfxDevice* device, uint32_t index, HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetRenderTarget);
  if (!out || index >= GFX_MAX_TARGETS) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.targets[index];
  if (!*out) return HOSTGFX_ERR_NOTFOUND;
  HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

// Null is allowed and leaves the device without a depth buffer; HostGfx_Clear then refuses depth
// and stencil flags.
HostGfxResult HostGfx_SetDepthStencilSurface(HostGfxDevice* device, HostGfxSurface* surface) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetDepthStencilSurface);
  GfxSurface* s = SurfaceOf(surface);
  if (s && (!(s->desc.usage & HOSTGFX_USAGE_DEPTHSTENCIL) || s->c.device != d)) return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.depth == s) return Same(d, HOSTGFX_CALL_SetDepthStencilSurface);
  Gfx_Hold(d->state.depth, s);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetDepthStencilSurface(HostGfxDevice* device, HostGfxSurface** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetDepthStencilSurface);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.depth;
  if (!*out) return HOSTGFX_ERR_NOTFOUND;
  HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetViewport(HostGfxDevice* device, const HostGfxViewport* v) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetViewport);
  GfxSurface* t = d->state.targets[0];
  // The sums are made in 64 bits so they cannot wrap: x = 0xFFFFFFFF with width 2 gives
  // 4294967297, not 1. The depth test is negated so that NaN fails too.
  if (!v || (uint64_t)v->x + v->width > t->desc.width || (uint64_t)v->y + v->height > t->desc.height ||
      !(v->minZ >= 0.0f && v->minZ <= 1.0f && v->maxZ >= 0.0f && v->maxZ <= 1.0f))
    return HOSTGFX_ERR_INVALIDCALL;
  // Compares bits rather than values, so -0.0 against 0.0 counts as a change; the only effect is
  // that it is stored.
  if (std::memcmp(&d->state.viewport, v, sizeof(*v)) == 0) return Same(d, HOSTGFX_CALL_SetViewport);
  d->state.viewport = *v;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetViewport(HostGfxDevice* device, HostGfxViewport* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetViewport);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.viewport;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetScissorRect(HostGfxDevice* device, const HostGfxRect* rect) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetScissorRect);
  // An empty rectangle is fine, an inverted one is not. The bounds are not compared with the
  // target's size here.
  if (!rect || rect->left > rect->right || rect->top > rect->bottom) return HOSTGFX_ERR_INVALIDCALL;
  if (std::memcmp(&d->state.scissor, rect, sizeof(*rect)) == 0) return Same(d, HOSTGFX_CALL_SetScissorRect);
  d->state.scissor = *rect;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetScissorRect(HostGfxDevice* device, HostGfxRect* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetScissorRect);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.scissor;
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Fixed state

static bool IsTransform(uint32_t state) {
  // View, projection, eight texture matrices and the range of world matrices; any other number is
  // refused, so it cannot add an entry to the map.
  return state == HOSTGFX_TS_VIEW || state == HOSTGFX_TS_PROJECTION ||
         (state >= HOSTGFX_TS_TEXTURE0 && state < HOSTGFX_TS_TEXTURE0 + 8) ||
         (state >= HOSTGFX_TS_WORLD && state < HOSTGFX_TS_LIMIT);
}
static HostGfxMatrix Identity() {
  HostGfxMatrix m{};
  for (int i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
  return m;
}

// Matrices live in a map that holds only those that have been changed; a missing entry stands for
// identity. Setting identity on an untouched transform is therefore redundant and adds nothing.
HostGfxResult HostGfx_SetTransform(HostGfxDevice* device, uint32_t state, const HostGfxMatrix* matrix) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetTransform);
  if (!matrix || !IsTransform(state)) return HOSTGFX_ERR_INVALIDCALL;
  auto it = d->state.transforms.find(state);
  HostGfxMatrix old = it == d->state.transforms.end() ? Identity() : it->second;
  if (std::memcmp(&old, matrix, sizeof(old)) == 0) return Same(d, HOSTGFX_CALL_SetTransform);
  d->state.transforms[state] = *matrix;
  return HOSTGFX_OK;
}

// Applies the same rule as the setter: a transform that was never set reads as identity.
HostGfxResult HostGfx_GetTransform(HostGfxDevice* device, uint32_t state, HostGfxMatrix* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetTransform);
  if (!out || !IsTransform(state)) return HOSTGFX_ERR_INVALIDCALL;
  auto it = d->state.transforms.find(state);
  *out = it == d->state.transforms.end() ? Identity() : it->second;
  return HOSTGFX_OK;
}

// Only the state number is checked. The value is stored as it comes, including values outside a
// state's usual range.
HostGfxResult HostGfx_SetRenderState(HostGfxDevice* device, uint32_t state, uint32_t value) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetRenderState);
  if (!Gfx_IsRenderState(state)) return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.renderStates[state] == value) return Same(d, HOSTGFX_CALL_SetRenderState);
  d->state.renderStates[state] = value;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetRenderState(HostGfxDevice* device, uint32_t state, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetRenderState);
  if (!out || !Gfx_IsRenderState(state)) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.renderStates[state];
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetSamplerState(HostGfxDevice* device, uint32_t sampler, uint32_t type, uint32_t value) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetSamplerState);
  uint32_t slot = Gfx_SamplerSlot(sampler);
  // Type 0 is not a sampler state, so its place in the array exists but cannot be reached.
  if (slot >= HOSTGFX_SAMPLER_SLOTS || type == 0 || type >= HOSTGFX_SAMP_LIMIT) return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.samplerStates[slot][type] == value) return Same(d, HOSTGFX_CALL_SetSamplerState);
  d->state.samplerStates[slot][type] = value;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetSamplerState(HostGfxDevice* device, uint32_t sampler, uint32_t type, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetSamplerState);
  uint32_t slot = Gfx_SamplerSlot(sampler);
  if (!out || slot >= HOSTGFX_SAMPLER_SLOTS || type == 0 || type >= HOSTGFX_SAMP_LIMIT) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.samplerStates[slot][type];
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetTexture(HostGfxDevice* device, uint32_t sampler, HostGfxBaseTexture* texture) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetTexture);
  uint32_t slot = Gfx_SamplerSlot(sampler);
  if (slot >= HOSTGFX_SAMPLER_SLOTS) return HOSTGFX_ERR_INVALIDCALL;
  // A texture must belong to this device and be in a pool that can be drawn from; system-memory
  // and scratch textures are refused. Null skips these checks and empties the slot.
  if (texture) {
    GfxTexData* t = Gfx_TexData(texture);
    GfxCommon* c = Gfx_Common(texture);
    if (!t || c->device != d || t->pool == HOSTGFX_POOL_SYSTEMMEM || t->pool == HOSTGFX_POOL_SCRATCH)
      return HOSTGFX_ERR_INVALIDCALL;
  }
  if (d->state.textures[slot] == texture) return Same(d, HOSTGFX_CALL_SetTexture);
  Gfx_Hold(d->state.textures[slot], texture);
  return HOSTGFX_OK;
}

// An empty sampler is not an error: the call succeeds and returns null. This differs from
// HostGfx_GetRenderTarget, which reports NOTFOUND.
HostGfxResult HostGfx_GetTexture(HostGfxDevice* device, uint32_t sampler, HostGfxBaseTexture** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetTexture);
  uint32_t slot = Gfx_SamplerSlot(sampler);
  if (!out || slot >= HOSTGFX_SAMPLER_SLOTS) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.textures[slot];
  if (*out) HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetTextureStageState(HostGfxDevice* device, uint32_t stage, uint32_t type, uint32_t value) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetTextureStageState);
  if (stage >= GFX_TSS_STAGES || type == 0 || type >= GFX_TSS_TYPES) return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.stageStates[stage][type] == value) return Same(d, HOSTGFX_CALL_SetTextureStageState);
  d->state.stageStates[stage][type] = value;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetTextureStageState(HostGfxDevice* device, uint32_t stage, uint32_t type, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetTextureStageState);
  if (!out || stage >= GFX_TSS_STAGES || type == 0 || type >= GFX_TSS_TYPES) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.stageStates[stage][type];
  return HOSTGFX_OK;
}

// Selects a number only; whether entries were ever set for that palette is not checked.
HostGfxResult HostGfx_SetCurrentTexturePalette(HostGfxDevice* device, uint32_t palette) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetCurrentTexturePalette);
  if (palette > 0xFFFF) return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.currentPalette == palette) return Same(d, HOSTGFX_CALL_SetCurrentTexturePalette);
  d->state.currentPalette = palette;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetCurrentTexturePalette(HostGfxDevice* device, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetCurrentTexturePalette);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.currentPalette;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetPaletteEntries(HostGfxDevice* device, uint32_t palette, const uint32_t* entries) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetPaletteEntries);
  if (!entries || palette > 0xFFFF) return HOSTGFX_ERR_INVALIDCALL;
  // Always copies 256 entries, so the caller's array must be at least that long. Gfx_ResetState
  // does not clear palettes, so they survive a device reset.
  d->palettes[palette].assign(entries, entries + 256);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetPaletteEntries(HostGfxDevice* device, uint32_t palette, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetPaletteEntries);
  auto it = d->palettes.find(palette);
  // A palette that was never set has nothing to return and is an error; the lookup itself does not
  // create it.
  if (!out || it == d->palettes.end()) return HOSTGFX_ERR_INVALIDCALL;
  // Writes 1024 bytes, so the output needs room for 256 entries.
  std::memcpy(out, it->second.data(), 256 * 4);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetClipPlane(HostGfxDevice* device, uint32_t index, const float* plane) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetClipPlane);
  if (!plane || index >= d->caps.maxUserClipPlanes || index >= GFX_MAX_CLIP_PLANES) return HOSTGFX_ERR_INVALIDCALL;
  // A plane is four floats, 16 bytes, compared and stored bit for bit.
  if (std::memcmp(d->state.clipPlanes[index], plane, 16) == 0) return Same(d, HOSTGFX_CALL_SetClipPlane);
  std::memcpy(d->state.clipPlanes[index], plane, 16);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetClipPlane(HostGfxDevice* device, uint32_t index, float* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetClipPlane);
  if (!out || index >= GFX_MAX_CLIP_PLANES) return HOSTGFX_ERR_INVALIDCALL;
  std::memcpy(out, d->state.clipPlanes[index], 16);
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Shaders and constants

HostGfxResult HostGfx_SetFVF(HostGfxDevice* device, uint32_t fvf) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetFVF);
  // Setting a vertex format replaces the declaration, as a declaration replaces the format.
  if (d->state.fvf == fvf && !d->state.declaration) return Same(d, HOSTGFX_CALL_SetFVF);
  // Reached also when the format is unchanged but a declaration is bound, because the declaration
  // still has to go.
  d->state.fvf = fvf;
  Gfx_Hold(d->state.declaration, (GfxDeclaration*)nullptr);
  return HOSTGFX_OK;
}

// Reads 0 while a declaration is in force, because HostGfx_SetVertexDeclaration clears the format.
HostGfxResult HostGfx_GetFVF(HostGfxDevice* device, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetFVF);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.fvf;
  return HOSTGFX_OK;
}

// Null passes, because binding null means unbinding. Objects made by another device are refused.
template <class T>
static bool OwnedBy(T* object, GfxDevice* d) {
  return !object || Gfx_Common(object)->device == d;
}

HostGfxResult HostGfx_SetVertexDeclaration(HostGfxDevice* device, HostGfxVertexDeclaration* declaration) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetVertexDeclaration);
  if (!OwnedBy(declaration, d)) return HOSTGFX_ERR_INVALIDCALL;
  auto* decl = static_cast<GfxDeclaration*>(declaration);
  // Setting null when no declaration is bound returns here and so leaves a vertex format alone.
  if (d->state.declaration == decl) return Same(d, HOSTGFX_CALL_SetVertexDeclaration);
  Gfx_Hold(d->state.declaration, decl);
  // Format and declaration are never both in force. Removing a bound declaration with null leaves
  // neither, and CheckDrawState then refuses draws until one is set.
  d->state.fvf = 0;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetVertexDeclaration(HostGfxDevice* device, HostGfxVertexDeclaration** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetVertexDeclaration);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.declaration;
  if (*out) HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetVertexShader(HostGfxDevice* device, HostGfxVertexShader* shader) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetVertexShader);
  if (!OwnedBy(shader, d)) return HOSTGFX_ERR_INVALIDCALL;
  auto* s = static_cast<GfxVertexShader*>(shader);
  if (d->state.vertexShader == s) return Same(d, HOSTGFX_CALL_SetVertexShader);
  Gfx_Hold(d->state.vertexShader, s);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetVertexShader(HostGfxDevice* device, HostGfxVertexShader** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetVertexShader);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.vertexShader;
  if (*out) HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetPixelShader(HostGfxDevice* device, HostGfxPixelShader* shader) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetPixelShader);
  if (!OwnedBy(shader, d)) return HOSTGFX_ERR_INVALIDCALL;
  auto* s = static_cast<GfxPixelShader*>(shader);
  if (d->state.pixelShader == s) return Same(d, HOSTGFX_CALL_SetPixelShader);
  Gfx_Hold(d->state.pixelShader, s);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetPixelShader(HostGfxDevice* device, HostGfxPixelShader** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetPixelShader);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.pixelShader;
  if (*out) HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

// One setter and getter for every constant bank: registers of `width` 32-bit words.
static HostGfxResult SetBank(GfxDevice* d, HostGfxCall call, void* bank, uint32_t registers, uint32_t width,
                             uint32_t start, const void* data, uint32_t count) {
  Gfx_Enter(d, call);
  // Written as a subtraction so that a large count cannot wrap the sum: with 256 registers, start
  // 250 leaves room for 6. The first test ensures the subtraction itself does not go below zero.
  if (!data || start > registers || count > registers - start) return HOSTGFX_ERR_INVALIDCALL;
  // Registers are width words of 4 bytes: start 3 in a bank of width 4 begins at byte 48.
  uint8_t* dst = static_cast<uint8_t*>(bank) + (size_t)start * width * 4;
  size_t bytes = (size_t)count * width * 4;
  // The range is compared as a whole, so one changed register makes the call count as a real
  // change. A count of 0 compares equal and is redundant.
  if (std::memcmp(dst, data, bytes) == 0) return Same(d, call);
  std::memcpy(dst, data, bytes);
  return HOSTGFX_OK;
}
// Uses the same limits and layout as SetBank; the caller's buffer must hold count * width * 4
// bytes.
static HostGfxResult GetBank(GfxDevice* d, HostGfxCall call, const void* bank, uint32_t registers, uint32_t width,
                             uint32_t start, void* out, uint32_t count) {
  Gfx_Enter(d, call);
  if (!out || start > registers || count > registers - start) return HOSTGFX_ERR_INVALIDCALL;
  std::memcpy(out, static_cast<const uint8_t*>(bank) + (size_t)start * width * 4, (size_t)count * width * 4);
  return HOSTGFX_OK;
}

// The register limit is the size of the vector, which Gfx_ResetState sets from the caps.
HostGfxResult HostGfx_SetVertexShaderConstantF(HostGfxDevice* device, uint32_t start, const float* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetVertexShaderConstantF, d->state.vertexF.data(), (uint32_t)d->state.vertexF.size(),
                 4, start, data, count);
}
HostGfxResult HostGfx_GetVertexShaderConstantF(HostGfxDevice* device, uint32_t start, float* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetVertexShaderConstantF, d->state.vertexF.data(), (uint32_t)d->state.vertexF.size(),
                 4, start, out, count);
}
// Sixteen registers of four integers each, so data must hold count * 4 values.
HostGfxResult HostGfx_SetVertexShaderConstantI(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetVertexShaderConstantI, d->state.vertexI, 16, 4, start, data, count);
}
HostGfxResult HostGfx_GetVertexShaderConstantI(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetVertexShaderConstantI, d->state.vertexI, 16, 4, start, out, count);
}
// A boolean register is a single 32-bit word, kept as given and not reduced to 0 or 1; replacing 1
// with 2 therefore counts as a change.
HostGfxResult HostGfx_SetVertexShaderConstantB(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetVertexShaderConstantB, d->state.vertexB, 16, 1, start, data, count);
}
HostGfxResult HostGfx_GetVertexShaderConstantB(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetVertexShaderConstantB, d->state.vertexB, 16, 1, start, out, count);
}
// Pixel constants have banks of their own, so the same register number in a vertex bank is
// unaffected.
HostGfxResult HostGfx_SetPixelShaderConstantF(HostGfxDevice* device, uint32_t start, const float* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetPixelShaderConstantF, d->state.pixelF.data(), (uint32_t)d->state.pixelF.size(), 4,
                 start, data, count);
}
HostGfxResult HostGfx_GetPixelShaderConstantF(HostGfxDevice* device, uint32_t start, float* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetPixelShaderConstantF, d->state.pixelF.data(), (uint32_t)d->state.pixelF.size(), 4,
                 start, out, count);
}
HostGfxResult HostGfx_SetPixelShaderConstantI(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetPixelShaderConstantI, d->state.pixelI, 16, 4, start, data, count);
}
HostGfxResult HostGfx_GetPixelShaderConstantI(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetPixelShaderConstantI, d->state.pixelI, 16, 4, start, out, count);
}
HostGfxResult HostGfx_SetPixelShaderConstantB(HostGfxDevice* device, uint32_t start, const int32_t* data, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return SetBank(d, HOSTGFX_CALL_SetPixelShaderConstantB, d->state.pixelB, 16, 1, start, data, count);
}
HostGfxResult HostGfx_GetPixelShaderConstantB(HostGfxDevice* device, uint32_t start, int32_t* out, uint32_t count) {
  GfxDevice* d = Gfx_Dev(device);
  return GetBank(d, HOSTGFX_CALL_GetPixelShaderConstantB, d->state.pixelB, 16, 1, start, out, count);
}

// ---------------------------------------------------------------------------------------------
// Geometry

HostGfxResult HostGfx_SetStreamSource(HostGfxDevice* device, uint32_t stream, HostGfxVertexBuffer* buffer,
                                      uint32_t offset, uint32_t stride) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetStreamSource);
  // Offsets must be multiples of 4, and the stride may not exceed what the caps allow. The
  // constant protects the array in case the caps promise more streams.
  if (stream >= d->caps.maxStreams || stream >= GFX_MAX_STREAMS || stride > d->caps.maxStreamStride ||
      (offset & 3u) || !OwnedBy(buffer, d))
    return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxVertexBuffer*>(buffer);
  // The offset has to fall inside the buffer, except that 0 is always accepted, even for an empty
  // one. Whether the vertices fit is checked at draw time by CheckStreams.
  if (b && offset >= b->b.desc.size && offset != 0) return HOSTGFX_ERR_INVALIDCALL;
  GfxStream& s = d->state.streams[stream];
  // Redundant only if buffer, offset and stride all match. The stream's frequency is separate and
  // is kept when the buffer changes.
  if (s.buffer == b && s.offset == offset && s.stride == stride) return Same(d, HOSTGFX_CALL_SetStreamSource);
  Gfx_Hold(s.buffer, b);
  s.offset = offset;
  s.stride = stride;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetStreamSource(HostGfxDevice* device, uint32_t stream, HostGfxVertexBuffer** out,
                                      uint32_t* offset, uint32_t* stride) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetStreamSource);
  // All three outputs are required; nothing is written unless every check passes.
  if (!out || !offset || !stride || stream >= GFX_MAX_STREAMS) return HOSTGFX_ERR_INVALIDCALL;
  const GfxStream& s = d->state.streams[stream];
  *out = s.buffer;
  if (*out) HostGfx_AddRef(*out);
  *offset = s.offset;
  *stride = s.stride;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_SetStreamSourceFreq(HostGfxDevice* device, uint32_t stream, uint32_t setting) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetStreamSourceFreq);
  // The top two bits give the kind and the lower 30 the number: 0x40000003 splits into kind
  // 0x40000000 and divider 3.
  uint32_t kind = setting & 0xC0000000u, divider = setting & 0x3FFFFFFFu;
  // Refuses both kind bits together, instance data on stream 0, which has to carry the per-vertex
  // data, and a plain divider of 0.
  if (stream >= d->caps.maxStreams || stream >= GFX_MAX_STREAMS || kind == 0xC0000000u ||
      (kind == HOSTGFX_STREAMSOURCE_INSTANCEDATA && stream == 0) || (kind == 0 && divider == 0))
    return HOSTGFX_ERR_INVALIDCALL;
  if (d->state.streams[stream].frequency == setting) return Same(d, HOSTGFX_CALL_SetStreamSourceFreq);
  d->state.streams[stream].frequency = setting;
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetStreamSourceFreq(HostGfxDevice* device, uint32_t stream, uint32_t* out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetStreamSourceFreq);
  if (!out || stream >= GFX_MAX_STREAMS) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.streams[stream].frequency;
  return HOSTGFX_OK;
}

// Null unbinds the indices, after which HostGfx_DrawIndexedPrimitive fails until a buffer is set.
HostGfxResult HostGfx_SetIndices(HostGfxDevice* device, HostGfxIndexBuffer* buffer) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetIndices);
  if (!OwnedBy(buffer, d)) return HOSTGFX_ERR_INVALIDCALL;
  auto* b = static_cast<GfxIndexBuffer*>(buffer);
  if (d->state.indices == b) return Same(d, HOSTGFX_CALL_SetIndices);
  Gfx_Hold(d->state.indices, b);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_GetIndices(HostGfxDevice* device, HostGfxIndexBuffer** out) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_GetIndices);
  if (!out) return HOSTGFX_ERR_INVALIDCALL;
  *out = d->state.indices;
  if (*out) HostGfx_AddRef(*out);
  return HOSTGFX_OK;
}

// ---------------------------------------------------------------------------------------------
// Cursor

HostGfxResult HostGfx_SetCursorProperties(HostGfxDevice* device, uint32_t hotX, uint32_t hotY, HostGfxSurface* image) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetCursorProperties);
  GfxSurface* s = SurfaceOf(image);
  // The hot spot must lie inside the image. Only its position is stored below; no reference to the
  // image is kept.
  if (!s || s->desc.format != HOSTGFX_FMT_A8R8G8B8 || hotX >= s->desc.width || hotY >= s->desc.height)
    return HOSTGFX_ERR_INVALIDCALL;
  d->cursorHotX = hotX;
  d->cursorHotY = hotY;
  return HOSTGFX_OK;
}

void HostGfx_SetCursorPosition(HostGfxDevice* device, int32_t x, int32_t y, uint32_t) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_SetCursorPosition);
  d->cursorX = x;
  d->cursorY = y;
}

// Returns the visibility from before the call, so a caller can restore it later.
int32_t HostGfx_ShowCursor(HostGfxDevice* device, int32_t show) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_ShowCursor);
  int32_t was = d->cursorShown;
  d->cursorShown = show ? 1 : 0;
  return was;
}

// ---------------------------------------------------------------------------------------------
// Draws

static uint32_t VerticesFor(uint32_t type, uint32_t primitives) {
  // For 10 primitives a triangle list needs 30 vertices, a strip or fan 12, a line strip 11.
  // Indexed draws use the same figure as their number of indices.
  switch (type) {
    case HOSTGFX_PT_POINTLIST: return primitives;
    case HOSTGFX_PT_LINELIST: return primitives * 2;
    case HOSTGFX_PT_LINESTRIP: return primitives + 1;
    case HOSTGFX_PT_TRIANGLELIST: return primitives * 3;
    case HOSTGFX_PT_TRIANGLESTRIP:
    case HOSTGFX_PT_TRIANGLEFAN: return primitives + 2;
  }
  return 0;
}

// Bytes of each stream's vertex that the current declaration (or format) reads.
static void VertexSpans(const GfxDevice* d, uint32_t spans[GFX_MAX_STREAMS]) {
  // A span is the end of the furthest element read from a stream. A stream that stays at 0 is not
  // read at all, so CheckStreams does not ask for a buffer there.
  for (uint32_t i = 0; i < GFX_MAX_STREAMS; ++i) spans[i] = 0;
  if (d->state.declaration) {
    for (const HostGfxVertexElement& e : d->state.declaration->elements) {
      // Elements that name no usable stream are skipped, which also keeps the write to spans
      // inside the array.
      if (e.stream == 0xFF || e.stream >= GFX_MAX_STREAMS) continue;
      // An element at offset 12 that takes 8 bytes ends at 20; the largest end per stream wins, so
      // element order does not matter.
      uint32_t end = (uint32_t)e.offset + Gfx_DeclTypeSize(e.type);
      if (end > spans[e.stream]) spans[e.stream] = end;
    }
  } else {
    HostGfxVertexElement elements[16];
    uint32_t n = Gfx_FvfLayout(d->state.fvf, elements);
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t end = (uint32_t)elements[i].offset + Gfx_DeclTypeSize(elements[i].type);
      // A vertex format describes a single stream, so all its elements count towards stream 0.
      if (end > spans[0]) spans[0] = end;
    }
  }
}

// Every stream the vertices read holds vertices first .. first + count - 1.
static HostGfxResult CheckStreams(const GfxDevice* d, int64_t first, uint32_t count) {
  uint32_t spans[GFX_MAX_STREAMS];
  VertexSpans(d, spans);
  for (uint32_t i = 0; i < GFX_MAX_STREAMS; ++i) {
    if (spans[i] == 0) continue;
    const GfxStream& s = d->state.streams[i];
    // A stream that is read needs a buffer, and that buffer must not be locked while it is drawn
    // from.
    if (!s.buffer || s.buffer->b.lockDepth) return HOSTGFX_ERR_INVALIDCALL;
    // Per-instance streams and streams with stride 0 do not advance with the vertex number, so the
    // range below does not apply to them.
    if ((s.frequency & HOSTGFX_STREAMSOURCE_INSTANCEDATA) || s.stride == 0) continue;  // read per instance
    // The first vertex can be negative when an indexed draw has a negative base.
    if (first < 0 || count == 0) return HOSTGFX_ERR_INVALIDCALL;
    // The last vertex needs only its span, not a full stride. With offset 0, first 10, count 3,
    // stride 32 and span 20, the end is 12 * 32 + 20 = 404 bytes.
    uint64_t end = s.offset + (uint64_t)(first + count - 1) * s.stride + spans[i];
    if (end > s.buffer->b.desc.size) return HOSTGFX_ERR_INVALIDCALL;
  }
  return HOSTGFX_OK;
}

static HostGfxResult CheckDrawState(GfxDevice* d, uint32_t type, uint32_t primitives) {
  // Holds the checks shared by all four draw calls; it changes nothing, so a refused draw leaves
  // counters and bindings as they were.
  if (!d->inScene) return HOSTGFX_ERR_INVALIDCALL;
  if (type < HOSTGFX_PT_POINTLIST || type > HOSTGFX_PT_TRIANGLEFAN) return HOSTGFX_ERR_INVALIDCALL;
  if (primitives == 0 || primitives > d->caps.maxPrimitiveCount) return HOSTGFX_ERR_INVALIDCALL;
  // Without a declaration or a vertex format there is no way to read the vertices.
  if (!d->state.declaration && d->state.fvf == 0) return HOSTGFX_ERR_INVALIDCALL;
  for (HostGfxBaseTexture* t : d->state.textures) {
    // The device-wide count of locked levels saves the walk through all textures in the usual case
    // where nothing is locked.
    if (d->lockedLevels == 0) break;
    GfxTexData* data = Gfx_TexData(t);
    if (!data) continue;
    // A bound texture with a single locked surface or volume level is enough to refuse the draw.
    for (GfxSurface* s : data->surfaces)
      if (s->locked) return HOSTGFX_ERR_INVALIDCALL;
    for (GfxVolume* v : data->volumes)
      if (v->locked) return HOSTGFX_ERR_INVALIDCALL;
  }
  return HOSTGFX_OK;
}

static HostGfxResult Record(GfxDevice* d, HostGfxDrawRecord& draw) {
  if (d->coop != HOSTGFX_COOP_OK) return HOSTGFX_OK;  // a lost device draws nothing, silently
  // Numbers start at 1 and go up only for draws that passed validation on a working device.
  draw.drawNumber = ++d->drawCount;
  d->primitives += draw.primitiveCount;
  // Copied before the callback runs, because the callback gets a pointer to this stored copy, not
  // to the caller's local record.
  d->lastDraw = draw;
  // Without a rasterizer, or with shading off, the draw is still counted and recorded; it just
  // makes no pixels.
  if (d->rasterize && d->pixelsShaded) d->rasterize(d->rasterizeUser, d, &d->lastDraw);
  return HOSTGFX_OK;
}

HostGfxResult HostGfx_DrawPrimitive(HostGfxDevice* device, uint32_t type, uint32_t startVertex, uint32_t primitives) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_DrawPrimitive);
  HostGfxResult r = CheckDrawState(d, type, primitives);
  // Computed even if the check has failed, but used only after it has passed.
  uint32_t count = VerticesFor(type, primitives);
  if (r == HOSTGFX_OK) r = CheckStreams(d, startVertex, count);
  if (r != HOSTGFX_OK) return r;
  HostGfxDrawRecord draw{};
  draw.call = HOSTGFX_CALL_DrawPrimitive;
  draw.primitiveType = type;
  draw.primitiveCount = primitives;
  draw.vertexCount = count;
  draw.startVertex = startVertex;
  return Record(d, draw);
}

// Copies the bytes instead of casting the pointer, so user index data need not be aligned. Any
// format other than INDEX16 is read as 32-bit.
static uint32_t IndexAt(const uint8_t* data, uint32_t format, uint32_t i) {
  if (format == HOSTGFX_FMT_INDEX16) {
    uint16_t v;
    std::memcpy(&v, data + 2 * (size_t)i, 2);
    return v;
  }
  uint32_t v;
  std::memcpy(&v, data + 4 * (size_t)i, 4);
  return v;
}

HostGfxResult HostGfx_DrawIndexedPrimitive(HostGfxDevice* device, uint32_t type, int32_t baseVertexIndex,
                                           uint32_t minIndex, uint32_t vertexCount, uint32_t startIndex,
                                           uint32_t primitives) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_DrawIndexedPrimitive);
  HostGfxResult r = CheckDrawState(d, type, primitives);
  if (r != HOSTGFX_OK) return r;
  GfxIndexBuffer* ib = d->state.indices;
  if (!ib || ib->b.lockDepth || vertexCount == 0) return HOSTGFX_ERR_INVALIDCALL;
  uint32_t indexCount = VerticesFor(type, primitives);
  uint32_t indexSize = ib->b.desc.format == HOSTGFX_FMT_INDEX16 ? 2 : 4;
  // Counts whole indices and adds in 64 bits: a 600-byte buffer of 16-bit indices holds 300, so
  // start 290 with 12 indices is refused.
  if ((uint64_t)startIndex + indexCount > ib->b.desc.size / indexSize) return HOSTGFX_ERR_INVALIDCALL;
  // Starting values are chosen so that the first index replaces both. The scan reads every index
  // of the draw, so its cost grows with the primitive count.
  uint32_t lowest = 0xFFFFFFFFu, highest = 0;
  for (uint32_t i = 0; i < indexCount; ++i) {
    uint32_t v = IndexAt(ib->b.bytes.data(), ib->b.desc.format, startIndex + i);
    if (v < lowest) lowest = v;
    if (v > highest) highest = v;
  }
  // The order of the tests matters: once lowest is known to be at least minIndex, highest -
  // minIndex cannot wrap. With minIndex 100 and vertexCount 50, indices 100 to 149 pass.
  if (lowest < minIndex || highest - minIndex >= vertexCount || highest > d->caps.maxVertexIndex)
    return HOSTGFX_ERR_INVALIDCALL;
  // Checks the buffers for the vertices really used, not for the range the caller declared. The
  // base is added as a signed 64-bit number: base -5 with lowest index 8 starts at vertex 3.
  r = CheckStreams(d, (int64_t)baseVertexIndex + lowest, highest - lowest + 1);
  if (r != HOSTGFX_OK) return r;
  HostGfxDrawRecord draw{};
  draw.call = HOSTGFX_CALL_DrawIndexedPrimitive;
  draw.primitiveType = type;
  draw.primitiveCount = primitives;
  // The range as the caller declared it, which may be wider than what the indices use.
  draw.vertexCount = vertexCount;
  draw.baseVertexIndex = baseVertexIndex;
  draw.minIndex = minIndex;
  draw.startIndex = startIndex;
  draw.indexCount = indexCount;
  draw.indexFormat = ib->b.desc.format;
  return Record(d, draw);
}

// After a draw from user memory the device forgets stream 0 (and the indices).
static void ForgetUserStreams(GfxDevice* d, bool indices) {
  // Must run after Record, as the rasterizer may read this state during the draw. The stream's
  // frequency is left as it was.
  GfxStream& s = d->state.streams[0];
  Gfx_Hold(s.buffer, (GfxVertexBuffer*)nullptr);
  s.offset = 0;
  s.stride = 0;
  if (indices) Gfx_Hold(d->state.indices, (GfxIndexBuffer*)nullptr);
}

static bool UserSpanFits(const GfxDevice* d, uint32_t stride) {
  // Checks whether vertices packed in one user array can supply everything the layout reads.
  uint32_t spans[GFX_MAX_STREAMS];
  VertexSpans(d, spans);
  for (uint32_t i = 1; i < GFX_MAX_STREAMS; ++i)
    if (spans[i]) return false;  // user memory is one stream
  // An element that ends beyond the stride would read into the next vertex, and past the end of
  // the array for the last one.
  return spans[0] <= stride;
}

HostGfxResult HostGfx_DrawPrimitiveUP(HostGfxDevice* device, uint32_t type, uint32_t primitives, const void* vertices,
                                      uint32_t stride) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_DrawPrimitiveUP);
  HostGfxResult r = CheckDrawState(d, type, primitives);
  if (r != HOSTGFX_OK) return r;
  // The length of user memory is unknown here, so nothing checks it; the caller must supply enough
  // bytes for all the vertices.
  if (!vertices || stride == 0 || !UserSpanFits(d, stride)) return HOSTGFX_ERR_INVALIDCALL;
  HostGfxDrawRecord draw{};
  draw.call = HOSTGFX_CALL_DrawPrimitiveUP;
  draw.primitiveType = type;
  draw.primitiveCount = primitives;
  draw.vertexCount = VerticesFor(type, primitives);
  draw.vertexData = vertices;
  draw.vertexStride = stride;
  r = Record(d, draw);
  // Happens only after the checks have passed; a refused draw leaves stream 0 bound.
  ForgetUserStreams(d, false);
  return r;
}

HostGfxResult HostGfx_DrawIndexedPrimitiveUP(HostGfxDevice* device, uint32_t type, uint32_t minIndex,
                                             uint32_t vertexCount, uint32_t primitives, const void* indices,
                                             uint32_t indexFormat, const void* vertices, uint32_t stride) {
  GfxDevice* d = Gfx_Dev(device);
  Gfx_Enter(d, HOSTGFX_CALL_DrawIndexedPrimitiveUP);
  HostGfxResult r = CheckDrawState(d, type, primitives);
  if (r != HOSTGFX_OK) return r;
  if (!vertices || !indices || stride == 0 || vertexCount == 0 || !UserSpanFits(d, stride) ||
      (indexFormat != HOSTGFX_FMT_INDEX16 && indexFormat != HOSTGFX_FMT_INDEX32))
    return HOSTGFX_ERR_INVALIDCALL;
  uint32_t indexCount = VerticesFor(type, primitives);
  for (uint32_t i = 0; i < indexCount; ++i) {
    uint32_t v = IndexAt(static_cast<const uint8_t*>(indices), indexFormat, i);
    // Testing v < minIndex first keeps the subtraction from wrapping. Every index must fall in the
    // declared range, since there is no buffer size to compare with.
    if (v < minIndex || v - minIndex >= vertexCount) return HOSTGFX_ERR_INVALIDCALL;
  }
  HostGfxDrawRecord draw{};
  draw.call = HOSTGFX_CALL_DrawIndexedPrimitiveUP;
  draw.primitiveType = type;
  draw.primitiveCount = primitives;
  draw.vertexCount = vertexCount;
  draw.minIndex = minIndex;
  draw.indexCount = indexCount;
  draw.vertexData = vertices;
  draw.vertexStride = stride;
  draw.indexData = indices;
  draw.indexFormat = indexFormat;
  r = Record(d, draw);
  // Unlike the version without indices, this one also unbinds the index buffer.
  ForgetUserStreams(d, true);
  return r;
}

// Null until the first draw is recorded. The record is overwritten by the next draw, and after a
// draw from user memory its data pointers are valid only as long as the caller keeps that memory.
const HostGfxDrawRecord* HostGfx_GetLastDraw(HostGfxDevice* device) {
  GfxDevice* d = Gfx_Dev(device);
  return d->drawCount ? &d->lastDraw : nullptr;
}

// A running total over all recorded draws; neither HostGfx_ResetCallCounts nor HostGfx_Reset sets
// it back.
uint32_t HostGfx_GetPrimitiveCount(HostGfxDevice* device) { return Gfx_Dev(device)->primitives; }

// With shading off, clears and draws are still checked but leave the pixels alone, and a present
// repeats the earlier picture.
void HostGfx_SetPixelsShaded(HostGfxDevice* device, bool shaded) { Gfx_Dev(device)->pixelsShaded = shaded; }
bool HostGfx_ArePixelsShaded(HostGfxDevice* device) { return Gfx_Dev(device)->pixelsShaded; }

void HostGfx_SetRasterizer(HostGfxDevice* device, HostGfxRasterizeFn rasterize, void* user) {
  GfxDevice* d = Gfx_Dev(device);
  // Comes before the change, so that work is finished while the old callback and its user pointer
  // are still in place.
  Gfx_Finish(d);
  d->rasterize = rasterize;
  d->rasterizeUser = user;
}
