/*
 * Builds a linked list of usable display modes for each adapter and hands copies of them out by
 * index. The lists live in the shared GFX_DEVICE: the lookups call Gfx_EnumerateDisplayModes
 * first, which fills a record once and then leaves it until Gfx_FreeDisplayModes clears it.
 * Nothing is filled while readyCount is above zero, so lists wanted later must be built before the
 * device is ready. The mode in use sits in the same GFX_DEVICE, and changing it stores the new
 * record and requests a reset rather than performing one.
 */
#include "gfx/displaymode.h"

#include <cstring>

#include "core/heap.h"
#include "gfx/device.h"

namespace {

// colourBits leaves alpha out: A1R5G5B5 is 15 and 1, X1R5G5B5 is 15 and 0.
struct BACK_BUFFER_ROW {
    uint32_t format;
    int32_t colourBits, alphaBits, floating;
};
// Row order shows through to callers, because accepted combinations are appended in this order and
// fetched by index.
const BACK_BUFFER_ROW kBackBufferRows[] = {
    {HOSTGFX_FMT_A1R5G5B5, 15, 1, 0}, {HOSTGFX_FMT_R5G6B5, 16, 0, 0},   {HOSTGFX_FMT_X1R5G5B5, 15, 0, 0},
    {HOSTGFX_FMT_A8R8G8B8, 24, 8, 0}, {HOSTGFX_FMT_X8R8G8B8, 24, 0, 0}, {HOSTGFX_FMT_A2R10G10B10, 30, 2, 0},
};

// Bit counts alone do not tell the formats apart: D16 and D16_LOCKABLE are both 16 and 0, so the
// lockable and floating columns are carried into the mode record too.
struct DEPTH_ROW {
    uint32_t format;
    int32_t depthBits, stencilBits, floating, lockable;
};
//                               format                    depth stencil float lockable
const DEPTH_ROW kDepthRows[] = {
    {HOSTGFX_FMT_D24S8, 24, 8, 0, 0},         {HOSTGFX_FMT_D24X4S4, 24, 4, 0, 0},
    {HOSTGFX_FMT_D16, 16, 0, 0, 0},           {HOSTGFX_FMT_D16_LOCKABLE, 16, 0, 0, 1},
    {HOSTGFX_FMT_D32, 32, 0, 0, 0},           {HOSTGFX_FMT_D15S1, 15, 1, 0, 0},
    {HOSTGFX_FMT_D24X8, 24, 0, 0, 0},         {HOSTGFX_FMT_D32F_LOCKABLE, 32, 0, 1, 1},
    {HOSTGFX_FMT_D24FS8, 24, 8, 1, 0},
};

const uint32_t kDisplayFormats[] = {HOSTGFX_FMT_R5G6B5, HOSTGFX_FMT_X1R5G5B5, HOSTGFX_FMT_X8R8G8B8,
                                    HOSTGFX_FMT_A2R10G10B10};

// Leaves the enumerated flag alone, so a record emptied here is filled again only if that flag is
// clear.
void FreeEntries(ADAPTER_MODES* record) {
    DISPLAY_MODE_ENTRY* entry = record->first;
    while (entry != nullptr) {
        // The link is read before the free, since the entry's memory is gone afterwards.
        DISPLAY_MODE_ENTRY* next = entry->next;
        Mem_Free(entry);
        entry = next;
    }
    record->first = nullptr;
    record->count = 0;
}

}  // namespace

void DisplayMode_SetDefault(DISPLAY_MODE* mode) {
    // Fields not set below stay 0, which gives adapter 0 and the default refresh rate.
    std::memset(mode, 0, sizeof(*mode));
    mode->kind = DISPLAY_MODE_KIND;
    mode->outputWidth = mode->backBufferWidth = 1280;
    mode->outputHeight = mode->backBufferHeight = 720;
    mode->colourBits = 24;
    mode->alphaBits = 8;
    mode->depthBits = 24;
    mode->stencilBits = 8;
    mode->backBufferCount = 1;
    mode->formatColumn4 = 1;
    mode->windowed = 1;
}

int32_t Gfx_EnumerateDisplayModes(ADAPTER_MODES* record, int32_t adapter) {
    // 1 here means only that enumeration has run; the list may still be empty, so callers go by
    // count.
    if (record->enumerated) return 1;
    // Returns before the enumerated flag is set, so the record can still be filled once no device
    // is ready.
    if (Gfx_GetDevice()->readyCount > 0) return 0;
    FreeEntries(record);
    record->adapter = adapter;
    int32_t result = 0;
    HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    if (system != nullptr && adapter >= 0 && (uint32_t)adapter < HostGfx_GetAdapterCount(system)) {
        // When the desktop mode cannot be read, no mode counts as the desktop one, and the list
        // then holds no windowed entries at all.
        record->desktopRead = HostGfx_Succeeded(HostGfx_GetAdapterDisplayMode(system, adapter, &record->desktop));
        result = 1;
        // tail is the address of the link to write next: first the list head, then the last
        // entry's next. Appending needs no special case for an empty list and keeps the order of
        // discovery.
        DISPLAY_MODE_ENTRY** tail = &record->first;
        // Full-screen modes come first, so the windowed ones take the highest indices.
        for (int32_t windowed = 0; windowed <= 1; ++windowed) {
            for (uint32_t displayFormat : kDisplayFormats) {
                uint32_t modeCount = HostGfx_GetAdapterModeCount(system, adapter, displayFormat);
                for (uint32_t m = 0; m < modeCount; ++m) {
                    HostGfxDisplayMode mode;
                    if (!HostGfx_Succeeded(HostGfx_EnumAdapterModes(system, adapter, displayFormat, m, &mode))) continue;
                    int32_t desktop = record->desktopRead && mode.width == record->desktop.width &&
                                      mode.height == record->desktop.height &&
                                      mode.refreshRate == record->desktop.refreshRate &&
                                      mode.format == record->desktop.format;
                    // A window shares the desktop's mode, so the windowed round keeps just the
                    // entry that equals it in size, refresh rate and format.
                    if (windowed && !desktop) continue;
                    // Each mode is crossed with both tables, so one size and refresh rate can
                    // yield up to 6 x 9 = 54 entries that differ in their buffers.
                    for (const BACK_BUFFER_ROW& bb : kBackBufferRows) {
                        if (!HostGfx_Succeeded(HostGfx_CheckDeviceType(system, adapter, HOSTGFX_DEVTYPE_HAL, displayFormat,
                                                                       bb.format, windowed)))
                            continue;
                        for (const DEPTH_ROW& d : kDepthRows) {
                            // Two separate questions: whether the format works as a depth surface
                            // under this display format, and whether it can be paired with this
                            // back buffer.
                            if (!HostGfx_Succeeded(HostGfx_CheckDeviceFormat(system, adapter, HOSTGFX_DEVTYPE_HAL,
                                                                             displayFormat, HOSTGFX_USAGE_DEPTHSTENCIL,
                                                                             HOSTGFX_RTYPE_SURFACE, d.format)) ||
                                !HostGfx_Succeeded(HostGfx_CheckDepthStencilMatch(system, adapter, HOSTGFX_DEVTYPE_HAL,
                                                                                  displayFormat, bb.format, d.format)))
                                continue;
                            auto* entry = static_cast<DISPLAY_MODE_ENTRY*>(
                                Mem_Alloc(sizeof(DISPLAY_MODE_ENTRY), 4, u"displaymode.cpp", __LINE__));
                            // A failed allocation turns the result to 0 but keeps what is already
                            // listed. tail has not moved, so the list stays whole and the loop
                            // goes on.
                            if (entry == nullptr) {
                                result = 0;
                                continue;
                            }
                            // Also clears next, which ends the list if this entry turns out to be
                            // the last.
                            std::memset(entry, 0, sizeof(*entry));
                            DISPLAY_MODE& e = entry->mode;
                            e.kind = DISPLAY_MODE_KIND;
                            e.outputWidth = e.backBufferWidth = (int32_t)mode.width;
                            e.outputHeight = e.backBufferHeight = (int32_t)mode.height;
                            e.colourBits = bb.colourBits;
                            e.alphaBits = bb.alphaBits;
                            e.floatBackBuffer = bb.floating;
                            e.formatColumn4 = 1;
                            e.depthBits = d.depthBits;
                            e.stencilBits = d.stencilBits;
                            e.floatDepth = d.floating;
                            e.lockableDepth = d.lockable;
                            e.refreshRate = (int32_t)mode.refreshRate;
                            e.backBufferCount = 1;
                            // Cross-multiplied to stay in integers: 1920 x 1080 gives 17280 on
                            // both sides, while 1366 x 768 gives 12288 against 12294 and is not
                            // wide.
                            e.wide = mode.height * 16 == mode.width * 9;
                            e.windowed = windowed;
                            e.adapter = adapter;
                            e.desktopMatch = desktop;
                            *tail = entry;
                            tail = &entry->next;
                            ++record->count;
                        }
                    }
                }
            }
        }
    }
    if (system != nullptr) HostGfx_Release(system);
    // Set on failure too; Gfx_FreeDisplayModes has to clear the record before another attempt.
    record->enumerated = 1;
    return result;
}

int32_t Gfx_EnumerateAllAdapters() {
    GFX_DEVICE* device = Gfx_GetDevice();
    int32_t withModes = 0;
    for (int32_t i = 0; i < GFX_MAX_ADAPTERS; ++i) {
        Gfx_EnumerateDisplayModes(&device->adapters[i], i);
        // Goes by the count and not by the call's result, which is 0 for a partly filled list.
        if (device->adapters[i].count > 0) ++withModes;
    }
    return withModes;
}

ADAPTER_MODES* Gfx_FindAdapter(int32_t n) {
    GFX_DEVICE* device = Gfx_GetDevice();
    for (int32_t i = 0; i < GFX_MAX_ADAPTERS; ++i) {
        Gfx_EnumerateDisplayModes(&device->adapters[i], i);
        // n drops only on adapters that have modes. With modes on adapters 0 and 2, n = 1 passes 0
        // and returns record 2. A negative n never reaches 0 and gives null.
        if (device->adapters[i].count > 0 && n-- == 0) return &device->adapters[i];
    }
    return nullptr;
}

int32_t Gfx_GetModeCount(int32_t n) {
    ADAPTER_MODES* record = Gfx_FindAdapter(n);
    return record != nullptr ? record->count : 0;
}

int32_t Gfx_GetMode(int32_t n, int32_t i, DISPLAY_MODE* out) {
    ADAPTER_MODES* record = Gfx_FindAdapter(n);
    // The bound against count is what lets the walk below follow next without a null test.
    if (record == nullptr || i < 0 || i >= record->count) return 0;
    DISPLAY_MODE_ENTRY* entry = record->first;
    while (i-- > 0) entry = entry->next;
    *out = entry->mode;
    return 1;
}

namespace {

// Takes the adapter's own number, so unlike Gfx_FindAdapter it can return a record with no modes.
ADAPTER_MODES* AdapterByNumber(int32_t adapter) {
    if (adapter < 0 || adapter >= GFX_MAX_ADAPTERS) return nullptr;
    ADAPTER_MODES* record = &Gfx_GetDevice()->adapters[adapter];
    Gfx_EnumerateDisplayModes(record, adapter);
    return record;
}

}  // namespace

int32_t Gfx_GetAdapterModeCount(int32_t adapter) {
    ADAPTER_MODES* record = AdapterByNumber(adapter);
    return record != nullptr ? record->count : 0;
}

int32_t Gfx_GetAdapterMode(int32_t adapter, int32_t i, DISPLAY_MODE* out) {
    ADAPTER_MODES* record = AdapterByNumber(adapter);
    if (record == nullptr || i < 0 || i >= record->count) return 0;
    DISPLAY_MODE_ENTRY* entry = record->first;
    while (i-- > 0) entry = entry->next;
    *out = entry->mode;
    return 1;
}

int32_t Gfx_CheckMultisample(int32_t n, int32_t count, int32_t windowed, int32_t* levels) {
    // Cleared before any test, so every failing path leaves 0 levels.
    if (levels != nullptr) *levels = 0;
    ADAPTER_MODES* record = Gfx_FindAdapter(n);
    if (record == nullptr || count < 0 || count > 16) return 0;
    HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    if (system == nullptr) return 0;
    uint32_t quality = 0;
    // n is a rank among adapters with modes, so the system is asked about record->adapter instead.
    const bool ok = HostGfx_Succeeded(HostGfx_CheckDeviceMultiSampleType(system, static_cast<uint32_t>(record->adapter),
                                                                         HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_A8R8G8B8,
                                                                         windowed, static_cast<uint32_t>(count), &quality));
    // Released before the result is looked at, so both outcomes let go of the system object.
    HostGfx_Release(system);
    if (!ok) return 0;
    if (levels != nullptr) *levels = static_cast<int32_t>(quality);
    return 1;
}

void Gfx_FreeDisplayModes() {
    GFX_DEVICE* device = Gfx_GetDevice();
    for (ADAPTER_MODES& record : device->adapters) {
        // The entries go first, because the memset wipes the only pointer to them. It also clears
        // the enumerated flag, so the next lookup builds the list afresh.
        FreeEntries(&record);
        std::memset(&record, 0, sizeof(record));
    }
}

const DISPLAY_MODE* Gfx_GetDisplayMode() { return &Gfx_GetDevice()->displayMode; }

// Answers 1 for any mode while no device is ready. It is the same condition on which
// Gfx_SetDisplayMode accepts a mode, so callers can ask before a call that refuses silently.
int32_t Gfx_IsModeOnCurrentAdapter(const DISPLAY_MODE* mode) {
    GFX_DEVICE* device = Gfx_GetDevice();
    return device->readyCount <= 0 || mode->adapter == device->displayMode.adapter;
}

void Gfx_SetDisplayMode(const DISPLAY_MODE* mode) {
    GFX_DEVICE* device = Gfx_GetDevice();
    bool ready = device->readyCount > 0;
    if (ready && mode->adapter != device->displayMode.adapter) return;
    // Flushed before the record changes, and again before the reset is requested.
    if (ready) GpuThread_FlushWork(&device->pusher);
    // Gfx_GetDisplayMode hands out this very record, so a caller may pass it back. The copy is
    // then skipped, but a ready device is still reset.
    if (mode != &device->displayMode) device->displayMode = *mode;
    if (ready) {
        GpuThread_FlushWork(&device->pusher);
        device->resetRequested = 1;
        device->resetCountdown = GFX_RESET_FRAMES;
    }
}
