#include "gfx/device.h"

#include <atomic>
#include <cstring>

#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heapmutex.h"
#include "core/heap.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "gfx/cmdlist.h"
#include "gfx/effect.h"
#include "gfx/frametiming.h"
#include "host/window/window.h"

namespace {

GFX_DEVICE s_device;
GFX_DEVICE* s_cached = nullptr;

void* const kUnknownShader = reinterpret_cast<void*>(static_cast<uintptr_t>(-1));
constexpr uint32_t kNoOwner = 0xFFFFFFFFu;  // a device nobody holds answers no thread

uint32_t Me() { return Os_GetCurrentThreadId(); }

void SetDefaults(GFX_DEVICE* d) {
    d->readyCount = 0;
    d->showFrameTotal = 1;
    d->listCount = 2;
    for (int32_t i = 0; i < GFX_MAX_LISTS; ++i) {
        d->listSize[i] = 0;
        d->listId[i] = 0;
        d->listOrder[i] = 300;
    }
    d->listSize[0] = 0x200000;
    d->listSize[1] = 0x40000;
    d->listId[0] = GFX_DEFAULT_LIST_ID;
    d->listId[1] = GFX_SECOND_LIST_ID;
    d->listOrder[0] = 100;
    d->listOrder[1] = 200;
    for (int32_t& w : d->frameDefault) w = -1;
    d->slotCount = 2;
    static const int32_t kSettings[GFX_SETTING_COUNT] = {0, 2, 0, 1, 0, 1};
    std::memcpy(d->settings, kSettings, sizeof(kSettings));
    uint32_t bits = 0x3C888889u;  // 1/60 s
    std::memcpy(&d->framePeriod, &bits, sizeof(bits));
    DisplayMode_SetDefault(&d->displayMode);
    d->cursorShown = 1;
    d->cursorWanted = 1;
    d->ownership = 0;
    d->cachedDeclaration = d->cachedVertexShader = d->cachedPixelShader = kUnknownShader;
    d->ownerThread = THREAD_NO_ID;
    d->frameThread = THREAD_NO_ID;
    d->recordingThread = THREAD_NO_ID;
    d->sleepOnLostMs = 16;
    d->picturesDrawn = 1;
    Lock_Init(&d->deviceLock);
    Lock_Init(&d->windowChangeLock);
}

// ---- callback lists ----

int32_t Callbacks_Add(GFX_CALLBACK_LIST* list, GFX_CALLBACK function, int32_t where) {
    if (list->count >= GFX_MAX_CALLBACKS || (where != 0 && where != 1) || function == nullptr) return 0;
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entries[i].function == function) return 0;
    if (where == 0) {
        std::memmove(&list->entries[1], &list->entries[0], sizeof(GFX_CALLBACK_ENTRY) * list->count);
        list->entries[0] = GFX_CALLBACK_ENTRY{0, function};
    } else {
        list->entries[list->count] = GFX_CALLBACK_ENTRY{0, function};
    }
    ++list->count;
    return 1;
}

int32_t Callbacks_Remove(GFX_CALLBACK_LIST* list, GFX_CALLBACK function) {
    for (int32_t i = 0; i < list->count; ++i) {
        if (list->entries[i].function != function) continue;
        std::memmove(&list->entries[i], &list->entries[i + 1], sizeof(GFX_CALLBACK_ENTRY) * (list->count - i - 1));
        --list->count;
        return 1;
    }
    return 0;
}

int32_t Callbacks_IndexOf(const GFX_CALLBACK_LIST* list, GFX_CALLBACK function) {
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entries[i].function == function) return i;
    return -1;
}

// Each entry runs once even when a callback adds or removes entries: the run goes on after the
// place where the called function now stands (or stays put when it removed itself).
void Callbacks_Run(GFX_CALLBACK_LIST* list) {
    int32_t i = 0;
    while (i < list->count) {
        GFX_CALLBACK_ENTRY* entry = &list->entries[i];
        if (entry->busy) {
            ++i;
            continue;
        }
        GFX_CALLBACK function = entry->function;
        entry->busy = 1;
        function();
        int32_t now = Callbacks_IndexOf(list, function);
        if (now >= 0) {
            list->entries[now].busy = 0;
            i = now + 1;
        }
    }
}

int64_t TimedCallbacks(GFX_CALLBACK_LIST* list) {
    int64_t start = Time_ReadTicks();
    Callbacks_Run(list);
    return Time_ReadTicks() - start;
}

// ---- command lists ----

bool AllocateCommandLists(GFX_DEVICE* d) {
    for (int32_t s = 0; s < GFX_MAX_SLOTS; ++s) {
        FRAME_SLOT* slot = &d->slots[s];
        GPU_THREAD_REQUEST* keep = slot->request;
        std::memset(static_cast<void*>(slot), 0, sizeof(*slot));
        slot->request = keep;
    }
    int32_t lists = d->listOpsSet ? d->listCount : 0;
    uint64_t sum = 0;
    for (int32_t i = 0; i < lists; ++i) sum += (d->listSize[i] + 3u) & ~3u;
    if (sum > 0) {
        uint64_t bytes = sum * (uint64_t)d->slotCount;
        if (bytes > 0xFFFFFFF0u) return false;
        d->listMemory = static_cast<uint8_t*>(Mem_Alloc((uint32_t)bytes, 4, u"device.cpp", __LINE__));
        if (d->listMemory == nullptr) return false;
    }
    if (lists > 0) {
        uint64_t bytes = (uint64_t)d->slotCount * (uint64_t)lists * d->listOps.recordSize;
        d->lists = static_cast<uint8_t*>(
            Mem_Alloc(bytes > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)bytes, 16, u"device.cpp", __LINE__));
        if (d->lists == nullptr) return false;
    }
    uint8_t* memory = d->listMemory;
    uint8_t* record = d->lists;
    for (int32_t s = 0; s < d->slotCount; ++s) {
        FRAME_SLOT* slot = &d->slots[s];
        for (int32_t w = 0; w < 3; ++w) slot->userWord[w] = d->frameDefault[w];
        COMMAND_LIST* first = reinterpret_cast<COMMAND_LIST*>(record);
        for (int32_t i = 0; i < lists; ++i) {
            uint32_t size = (d->listSize[i] + 3u) & ~3u;
            d->listOps.init(reinterpret_cast<COMMAND_LIST*>(record), size != 0 ? memory : nullptr, size, d->listId[i]);
            memory += size;
            record += d->listOps.recordSize;
        }
        if (lists > 0) d->listOps.chain(slot, first, d->listOrder, lists);
    }
    for (int32_t s = 0; s < d->slotCount; ++s) d->slots[s].next = &d->slots[(s + 1) % d->slotCount];
    return true;
}

void FreeCommandLists(GFX_DEVICE* d) {
    if (d->lists != nullptr) Mem_Free(d->lists);
    if (d->listMemory != nullptr) Mem_Free(d->listMemory);
    d->lists = nullptr;
    d->listMemory = nullptr;
    for (FRAME_SLOT& slot : d->slots) {
        GPU_THREAD_REQUEST* keep = slot.request;
        std::memset(static_cast<void*>(&slot), 0, sizeof(slot));
        slot.request = keep;
    }
}

void FreeSlotRequests(GFX_DEVICE* d) {
    for (FRAME_SLOT& slot : d->slots) {
        if (slot.request != nullptr) Mem_Free(slot.request);
        slot.request = nullptr;
    }
}

bool AllocateSlotRequests(GFX_DEVICE* d) {
    for (int32_t s = 0; s < d->slotCount; ++s) {
        FRAME_SLOT* slot = &d->slots[s];
        if (slot->request == nullptr)
            slot->request = static_cast<GPU_THREAD_REQUEST*>(
                Mem_Alloc(sizeof(GPU_THREAD_REQUEST), 8, u"device.cpp", __LINE__));
        if (slot->request == nullptr) return false;
        std::memset(static_cast<void*>(slot->request), 0, sizeof(GPU_THREAD_REQUEST));
        slot->request->kind = GPU_REQUEST_PRESENT_FRAME;
    }
    return true;
}

void RunRecyclers(GFX_DEVICE* d) {
    Lock_Enter(&d->deviceLock);
    for (int32_t i = 0; i < d->recyclerCount; ++i) d->recyclers[i].function(d->recyclers[i].user);
    Lock_Leave(&d->deviceLock);
}

bool AcquireBackBuffers(GFX_DEVICE* d, HostGfxDevice* hd) {
    d->nextBackBuffer = &d->backBufferRing[0];
    uint32_t count = d->pusher.presentParams.backBufferCount;
    if (count < 1) count = 1;
    if (count > GFX_MAX_BACK_BUFFERS) count = GFX_MAX_BACK_BUFFERS;
    for (uint32_t i = 0; i < count; ++i) {
        GFX_BACK_BUFFER* record = &d->backBufferRing[i];
        if (!HostGfx_Succeeded(HostGfx_GetBackBuffer(hd, 0, i, HOSTGFX_BACKBUFFER_TYPE_MONO, &record->surface))) {
            record->surface = nullptr;
            return false;
        }
        HostGfx_Clear(hd, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0, 1.0f, 0);
        HostGfx_Present(hd, nullptr, nullptr, nullptr, nullptr);
        record->next = &d->backBufferRing[(i + 1) % count];
    }
    d->pusherBackBuffer = d->nextBackBuffer;
    return true;
}

void CreateFrameQueries(GFX_DEVICE* d, HostGfxDevice* hd) {
    for (int32_t i = 0; i < GFX_FRAME_QUERIES; ++i) {
        GFX_FRAME_QUERY* q = &d->queryRing[i];
        q->query = nullptr;
        if (!HostGfx_Succeeded(HostGfx_CreateQuery(hd, HOSTGFX_QUERY_EVENT, &q->query))) q->query = nullptr;
        q->next = &d->queryRing[(i + 1) % GFX_FRAME_QUERIES];
        q->previous = &d->queryRing[(i + GFX_FRAME_QUERIES - 1) % GFX_FRAME_QUERIES];
    }
    d->queryIssue = &d->queryRing[0];
    Gfx_SetFramesInFlight();
}

void RetireObject(GFX_DEVICE* d, HostGfxObject* object) {
    if (d->retiredObjectCount < GFX_MAX_RETIRED) {
        d->retiredObjects[d->retiredObjectCount++] = object;
    } else {
        HostGfx_Release(object);
    }
}

void RetireMemory(GFX_DEVICE* d, void* memory) {
    if (d->retiredMemoryCount < GFX_MAX_RETIRED) {
        d->retiredMemory[d->retiredMemoryCount++] = memory;
    } else {
        Mem_Free(memory);
    }
}

void ReleaseSharedBuffers(GFX_DEVICE* d) {
    for (int32_t i = 0; i < d->retiredObjectCount; ++i) HostGfx_Release(d->retiredObjects[i]);
    for (int32_t i = 0; i < d->retiredMemoryCount; ++i) Mem_Free(d->retiredMemory[i]);
    d->retiredObjectCount = 0;
    d->retiredMemoryCount = 0;
    if (d->quadIndexBuffer != nullptr) HostGfx_Release(d->quadIndexBuffer);
    if (d->indexStream != nullptr) HostGfx_Release(d->indexStream);
    if (d->indexStreamDeclaration != nullptr) HostGfx_Release(d->indexStreamDeclaration);
    d->quadIndexBuffer = nullptr;
    d->indexStream = nullptr;
    d->indexStreamDeclaration = nullptr;
    d->indexStreamCount = 0;
    if (d->quadIndices != nullptr) Mem_Free(d->quadIndices);
    d->quadIndices = nullptr;
    d->quadCount = 0;
}

void TearDown(GFX_DEVICE* d) {
    ZQGPUTHREAD* pusher = &d->pusher;
    if (pusher->started) {
        Gfx_WaitForPusher();
        // Shaders are the device's objects, but the code records that hold them (static effects
        // among them) outlive it: each lets go of its shader now and makes it on the next device.
        ShaderCache_ReleaseAll();
        int32_t acquired = Gfx_AcquireDevice();
        ReleaseSharedBuffers(d);
        // Shared vertex layouts outlive the device: their declarations go with it.
        VertexLayout_ReleaseDeclarations();
        if (acquired == 0) Gfx_ReleaseDevice();
        Gfx_ReleaseRenderTargets();
        GpuThread_Call(pusher, GPU_REQUEST_RELEASE_DEVICE);
        BOOT_MODULE_DATA* boot = Lib_GetBootData();
        if (boot->mainWindow != nullptr && boot->mainWindow == pusher->window) boot->mainWindow = nullptr;
        GpuThread_Call(pusher, GPU_REQUEST_DESTROY_WINDOW);
        GpuThread_Stop(pusher);
    }
    FreeCommandLists(d);
    FreeSlotRequests(d);
    Gfx_FreeDisplayModes();
    d->pusherSlot = d->nextSlot = d->openSlot = nullptr;
    d->nextBackBuffer = d->openBackBuffer = d->pusherBackBuffer = nullptr;
    d->queryIssue = d->queryWait = nullptr;
    d->frameOpen = 0;
    d->quitSeen = 0;
    d->deviceLost = 0;
    d->targetsMade = 0;
    d->resetCountdown = 0;
    d->resetRequested = 0;
    d->hideWanted = 0;
    d->windowChanges = 0;
    d->ownership = 0;
    d->ownerThread = THREAD_NO_ID;
    d->frameThread = THREAD_NO_ID;
    d->direct3D = d->ownerDirect3D = d->pusherDirect3D = nullptr;
    d->device = d->ownerDevice = d->pusherDevice = nullptr;
    std::memset(&d->backBuffer, 0, sizeof(d->backBuffer));
    std::memset(&d->depthBuffer, 0, sizeof(d->depthBuffer));
    std::memset(d->backBufferRing, 0, sizeof(d->backBufferRing));
    std::memset(d->queryRing, 0, sizeof(d->queryRing));
}

void LibStart() { Gfx_Init(); }
void LibStop() { Gfx_Shutdown(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Device access

GFX_DEVICE* Gfx_GetDevice() {
    if (s_cached != nullptr) return s_cached;
    auto* found = static_cast<GFX_DEVICE*>(Lib_FindNamedObject(GFX_DEVICE_KEY));
    if (found == nullptr) {
        SetDefaults(&s_device);
        Lib_SetNamedObject(&s_device, GFX_DEVICE_KEY);
        found = &s_device;
    }
    s_cached = found;
    return found;
}

int32_t Gfx_IsPusherThread() {
    GFX_DEVICE* d = Gfx_GetDevice();
    uint32_t id = d->pusher.runningThreadId;
    return id != THREAD_NO_ID && id == Me();
}

HostGfxDevice* Gfx_GetDeviceForThread() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (Gfx_IsPusherThread()) return d->pusherDevice;
    if (d->ownership == 0 && d->ownerThread == Me()) return d->ownerDevice;
    return d->device;
}

HostGfxSystem* Gfx_GetDirect3DForThread(GFX_DEVICE* d) {
    if (Gfx_IsPusherThread()) return d->pusherDirect3D;
    if (d->ownership == 0 && d->ownerThread == Me()) return d->ownerDirect3D;
    return d->direct3D;
}

THREAD_LOCK* Gfx_GetDeviceLock() { return &Gfx_GetDevice()->deviceLock; }

void Gfx_TransferDevice(int32_t kind) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (kind == GFX_TAKE_FOR_CALLER) {
        int32_t expected = 1;
        while (!d->ownership.compare_exchange_strong(expected, 0)) {
            expected = 1;
            Thread_Sleep(1000);
        }
        d->ownerThread = Me();
        d->ownerDirect3D = d->direct3D;
        d->ownerDevice = d->device;
        d->pusherDirect3D = nullptr;
        d->pusherDevice = nullptr;
        if (d->device != nullptr) HostGfx_SetOwnerThread(d->device, Me());
        return;
    }
    if (kind == GFX_TAKE_FOR_PUSHER) {
        int32_t expected = 1;
        while (!d->ownership.compare_exchange_strong(expected, 2)) {
            expected = 1;
            Thread_Sleep(1000);
        }
        d->pusherDirect3D = d->direct3D;
        d->pusherDevice = d->device;
        d->ownerDirect3D = nullptr;
        d->ownerDevice = nullptr;
        if (d->device != nullptr) HostGfx_SetOwnerThread(d->device, Me());
        return;
    }
    for (;;) {
        int32_t now = d->ownership;
        if (now == 1) return;
        if (now == 0 && d->ownerThread == Me()) {
            if (d->device != nullptr) HostGfx_SetOwnerThread(d->device, kNoOwner);
            d->ownerThread = THREAD_NO_ID;
            d->ownership = 1;
            return;
        }
        if (now == 2 && Gfx_IsPusherThread()) {
            if (d->device != nullptr) HostGfx_SetOwnerThread(d->device, kNoOwner);
            d->ownership = 1;
            return;
        }
        Thread_Sleep(1000);
    }
}

int32_t Gfx_AcquireDevice() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (Gfx_IsPusherThread()) return 1;
    if (d->ownership == 0 && d->ownerThread == Me()) return 1;
    if (!d->pusher.started) return 1;  // nothing to share yet
    Gfx_WaitForPusher();
    GpuThread_FlushWork(&d->pusher);
    Gfx_TransferDevice(GFX_TAKE_FOR_CALLER);
    return 0;
}

int32_t Gfx_ReleaseDevice() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (Gfx_IsPusherThread()) return 1;
    if (d->ownership == 0 && d->ownerThread == Me()) {
        Gfx_TransferDevice(GFX_GIVE_BACK);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Start and stop

void Gfx_SetCommandListOps(const GFX_COMMAND_LIST_OPS* ops) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->readyCount > 0 || d->pusher.started) return;  // the lists are made at start
    if (ops == nullptr || ops->init == nullptr || ops->chain == nullptr || ops->recordSize == 0) {
        std::memset(&d->listOps, 0, sizeof(d->listOps));
        d->listOpsSet = 0;
        return;
    }
    d->listOps = *ops;
    d->listOpsSet = 1;
}

void Gfx_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_GRAPHICS, &LibStart, &LibStop); }

int32_t Gfx_Init() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->readyCount.fetch_add(1) > 0) return 1;
    d->readyCount = 0;
    d->ownership = 1;
    Gfx_EnumerateAllAdapters();
    PROFILER_GRAPH* graph = Gfx_GetTimingGraph();
    ProfilerGraph_Init(graph);
    ProfilerGraph_SetBarTimeScale(graph, 30.0f);
    ProfilerGraph_SetValueTimeScale(graph, 1.0f);
    graph->averaging = 1;
    FrameTiming_Get();
    int64_t now = Time_ReadTicks();
    std::memset(&d->stamps, 0, sizeof(d->stamps));
    d->stamps.beginStart = d->stamps.endStart = now;
    d->previousFrameStart = now;
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    bool ok = GpuThread_Start(&d->pusher, boot->mainWindow == nullptr ? 1 : 0);
    if (ok) {
        Gfx_SortCommandLists();
        ok = AllocateSlotRequests(d) && AllocateCommandLists(d);
    }
    if (ok) {
        Gfx_BumpResetCount();
        d->openSlot = nullptr;
        d->openBackBuffer = nullptr;
        d->pusherSlot = d->nextSlot = &d->slots[0];
        d->nextBackBuffer = &d->backBufferRing[0];
        DISPLAY_MODE copy = d->displayMode;
        int32_t windowed = copy.windowed;
        copy.windowed = 1;
        Gfx_SetDisplayMode(&copy);
        if (boot->mainWindow == nullptr) {
            GpuThread_Call(&d->pusher, GPU_REQUEST_CREATE_WINDOW);
            boot->mainWindow = d->pusher.window;
            ok = d->pusher.window != nullptr;
        }
        if (ok) {
            GpuThread_Call(&d->pusher, GPU_REQUEST_CREATE_DEVICE);
            GpuThread_Call(&d->pusher, GPU_REQUEST_RESET_DEVICE);
            int32_t acquired = Gfx_AcquireDevice();
            ok = d->direct3D != nullptr && d->device != nullptr;
            if (ok) Gfx_CreateRenderTargets();
            if (acquired == 0) Gfx_ReleaseDevice();
        }
        if (ok) {
            // The material system is shared through the boot block; its count pairs with the
            // release in the last Gfx_Shutdown.
            ++MaterialSys_Get()->initCount;
            // Programs (the declaration records of meshes, effects and overlays) bind their
            // vertex layout when a list binds them.
            CmdList_SetProgramHook(VertexLayout_ApplyProgram);
            Lib_AddFrameCallback(&Gfx_QuitCheck, LIB_PLACE_END);
            d->readyCount = 1;
            d->appliedMainProcessor = d->settings[MainThreadProcessor];
            Os_SetCurrentThreadIdealProcessor(d->appliedMainProcessor);
            d->appliedPusherProcessor = d->settings[PusherThreadProcessor];
            GpuThread_SetIdealProcessor(&d->pusher, d->appliedPusherProcessor);
            copy.windowed = windowed;
            Gfx_SetDisplayMode(&copy);
        }
    }
    if (!ok) {
        // Nothing of a failed start stays behind: the thread, window and lists go again.
        boot->quitFlag = 1;
        TearDown(d);
        d->readyCount = 0;
        return 0;
    }
    return 1;
}

void Gfx_Shutdown() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->readyCount <= 0) return;
    if (d->readyCount.fetch_sub(1) > 1) return;
    MaterialSys_Shutdown();
    Lib_RemoveFrameCallback(&Gfx_QuitCheck);
    TearDown(d);
}

// ---------------------------------------------------------------------------------------------
// Frame

void FrameSlot_Wait(FRAME_SLOT* slot, int32_t reclaim) {
    GFX_DEVICE* d = Gfx_GetDevice();
    for (;;) {
        int32_t state = slot->state;
        if (state == FRAME_SLOT_FREE) return;
        if (state == FRAME_SLOT_RECORDING || state == FRAME_SLOT_CLOSING) {
            if (reclaim) slot->state = FRAME_SLOT_FREE;
            return;
        }
        GpuThread_WaitRequest(&d->pusher, slot->request);
    }
}

void Gfx_WaitForQueuedFrames() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d == nullptr) return;
    for (int32_t i = 0; i < d->slotCount; ++i) FrameSlot_Wait(&d->slots[i], 0);
}

int32_t FrameSlot_GetState(const FRAME_SLOT* slot) { return slot->state; }
void FrameSlot_SetState(FRAME_SLOT* slot, int32_t state) { slot->state = state; }

void Gfx_WaitForPusher() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->nextSlot == nullptr) return;
    for (;;) {
        FRAME_SLOT* slot = d->nextSlot;
        int32_t state = slot->state;
        FrameSlot_Wait(slot, 0);
        if (d->nextSlot == slot && slot->state == state) return;
    }
}

ZQHEAPINTERFACE* Gfx_GetHeap() { return Main_GetGameHeap(); }

PROFILER_GRAPH* Gfx_GetTimingGraph() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (!d->timingGraphReady) {
        ProfilerGraph_Init(&d->timingGraph);
        ProfilerGraph_SetBarTimeScale(&d->timingGraph, 30.0f);
        ProfilerGraph_SetValueTimeScale(&d->timingGraph, 1.0f);
        d->timingGraphReady = 1;
    }
    return &d->timingGraph;
}

FRAME_SLOT* Gfx_GetCommandLists() {
    GFX_DEVICE* d = Gfx_GetDevice();
    return d->frameOpen ? d->openSlot : nullptr;
}

void Gfx_ForgetShaderCaches(uint32_t) {
    GFX_DEVICE* d = Gfx_GetDevice();
    d->cachedDeclaration = d->cachedVertexShader = d->cachedPixelShader = kUnknownShader;
}

int64_t Gfx_BeginFrame() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->readyCount <= 0 || d->frameOpen) return 0;
    int64_t start = Time_ReadTicks();
    int32_t number = d->frameNumber + 1;
    if (number == 0) number = 1;
    FrameTiming_End(FRAME_ROW_CPU_UPDATE, number);
    d->recordingThread = Me();
    Gfx_ReportFrameTimings(start);
    d->previousFrameStart = d->stamps.beginStart;
    d->stamps.beginStart = start;
    Gfx_CheckDevice(1);
    FrameTiming_Begin(FRAME_ROW_CPU_WAIT, number);
    int64_t waitStart = Time_ReadTicks();
    FrameSlot_Wait(d->nextSlot, 1);
    d->stamps.beginWait = Time_ReadTicks() - waitStart;
    FrameTiming_End(FRAME_ROW_CPU_WAIT, number);
    FrameTiming_Begin(FRAME_ROW_CPU_RENDER, number);
    FRAME_SLOT* slot = d->nextSlot;
    std::atomic_ref<FRAME_SLOT*>(d->openSlot).store(slot);
    d->openBackBuffer = d->nextBackBuffer;
    slot->state = FRAME_SLOT_RECORDING;
    d->frameOpen = 1;
    d->frameThread = Me();
    d->backBuffer.surface = d->openBackBuffer != nullptr ? d->openBackBuffer->surface : nullptr;
    d->frameNumber = number;
    std::atomic_ref<int32_t>(slot->frame).store(number);
    for (int32_t w = 0; w < 3; ++w) slot->userWord[w] = d->frameDefault[w];
    slot->currentProgram = nullptr;
    slot->currentStreams = nullptr;
    slot->currentIndices = nullptr;
    slot->currentFormat = nullptr;
    const GFX_COMMAND_LIST_OPS& ops = d->listOps;
    if (d->listOpsSet && slot->firstList != nullptr) {
        if (ops.begin != nullptr) ops.begin(slot, number);
        if (ops.recordCallback != nullptr) ops.recordCallback(slot->firstList, &Gfx_ForgetShaderCaches, 0);
    }
    d->stamps.beginCallbacks = TimedCallbacks(&d->beginFrameCallbacks);
    d->stamps.beginDuration = Time_ReadTicks() - start;
    return d->stamps.beginDuration;
}

void Gfx_EndFrame() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (!d->frameOpen) return;
    FrameTiming_End(FRAME_ROW_CPU_RENDER, d->frameNumber);
    int64_t start = Time_ReadTicks();
    d->stamps.endStart = start;
    FRAME_SLOT* slot = d->openSlot;
    const GFX_COMMAND_LIST_OPS& ops = d->listOps;
    bool lists = d->listOpsSet && slot->firstList != nullptr;
    if (lists && ops.bindDefaultTargets != nullptr) ops.bindDefaultTargets(slot);
    d->stamps.endCallbacks = TimedCallbacks(&d->endFrameCallbacks);
    std::atomic_ref<FRAME_SLOT*>(d->openSlot).store(nullptr);
    d->openBackBuffer = nullptr;
    d->nextSlot = d->nextSlot->next;
    if (d->nextBackBuffer != nullptr && d->nextBackBuffer->next != nullptr) d->nextBackBuffer = d->nextBackBuffer->next;
    if (lists && ops.finish != nullptr) ops.finish(slot);
    d->frameOpen = 0;
    d->frameThread = THREAD_NO_ID;
    d->backBuffer.surface = nullptr;
    slot->state = FRAME_SLOT_CLOSING;
    slot->state = FRAME_SLOT_SUBMITTED;
    std::memset(static_cast<void*>(slot->request), 0, sizeof(GPU_THREAD_REQUEST));
    slot->request->kind = GPU_REQUEST_PRESENT_FRAME;
    GpuThread_PostRequest(&d->pusher, slot->request);
    d->stamps.endDuration = Time_ReadTicks() - start;
    d->stamps.endSyncWait = 0;
    if (d->settings[Synchronous]) {
        int64_t waitStart = Time_ReadTicks();
        Gfx_WaitForPusher();
        d->stamps.endSyncWait = Time_ReadTicks() - waitStart;
    }
    int32_t next = d->frameNumber + 1;
    if (next == 0) next = 1;
    FrameTiming_Begin(FRAME_ROW_CPU_UPDATE, next);
}

int32_t Gfx_IsFrameInUse(int32_t frame) {
    if (frame == 0) return 0;
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->frameOpen && d->frameNumber == frame && !Gfx_IsPusherThread()) return 1;
    for (FRAME_SLOT& slot : d->slots)
        if (std::atomic_ref<int32_t>(slot.frame).load() == frame) return 1;
    return 0;
}

int32_t Gfx_WaitForFrame(int32_t frame) {
    if (Gfx_IsPusherThread()) return Gfx_IsFrameInUse(frame);
    if (Gfx_IsFrameInUse(frame)) Gfx_WaitForPusher();
    return Gfx_IsFrameInUse(frame);
}

int32_t Gfx_IsFrameRecording(int32_t frame) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (Gfx_IsPusherThread() || !d->frameOpen) return 0;
    // Read once: the recording thread clears it when it ends the frame, also while this one looks.
    FRAME_SLOT* open = std::atomic_ref<FRAME_SLOT*>(d->openSlot).load();
    return open != nullptr && std::atomic_ref<int32_t>(open->frame).load() == frame;
}

void Gfx_CheckDevice(int32_t allowReset) {
    GFX_DEVICE* d = Gfx_GetDevice();
    bool resetDue = d->resetCountdown == GFX_RESET_FRAMES && d->resetRequested && allowReset == 1;
    bool stepDue = d->resetCountdown > 0 && allowReset == 1;
    ZQGPUTHREAD* pusher = &d->pusher;
    if (d->deviceLost || resetDue) {
        Gfx_WaitForPusher();
        GpuThread_FlushWork(pusher);
        RunRecyclers(d);
        Gfx_UnbindDefaultTargets();
        GpuThread_Call(pusher, GPU_REQUEST_FLUSH);
        GpuThread_Call(pusher, GPU_REQUEST_RESET_DEVICE);
        GpuThread_Call(pusher, GPU_REQUEST_FLUSH);
        if (d->deviceLost) {
            Thread_Sleep((uint64_t)d->sleepOnLostMs * 1000u);
            return;
        }
        Gfx_BumpResetCount();
        if (resetDue) {
            if (d->targetsMade) Gfx_ReleaseRenderTargets();
            Gfx_CreateRenderTargets();
            Callbacks_Run(&d->resetCallbacks);
            --d->resetCountdown;
        } else {
            Gfx_BindDefaultTargets();
        }
    } else if (stepDue) {
        Gfx_WaitForPusher();
        Gfx_BumpResetCount();
        if (--d->resetCountdown > 0) d->resetRequested = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Settings and configuration

void Gfx_SetSetting(int32_t index, int32_t value) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (index < 0 || index >= GFX_SETTING_COUNT || d->settings[index] == value) return;
    d->settings[index] = value;
    bool ready = d->readyCount > 0;
    switch (index) {
    case FramesInFlight:
        if (ready) Gfx_SetFramesInFlight();
        break;
    case PresentInterval:
        Gfx_SetDisplayMode(&d->displayMode);
        break;
    case MainThreadProcessor:
        if (ready) {
            Os_SetCurrentThreadIdealProcessor(value);
            d->appliedMainProcessor = value;
        }
        break;
    case PusherThreadProcessor:
        if (ready) {
            GpuThread_SetIdealProcessor(&d->pusher, value);
            d->appliedPusherProcessor = value;
        }
        break;
    default:
        break;
    }
}

int32_t Gfx_GetSetting(int32_t index) {
    if (index < 0 || index >= GFX_SETTING_COUNT) return 0;
    return Gfx_GetDevice()->settings[index];
}

void Gfx_SetFrameDefault(int32_t word, int32_t value) {
    if (word >= 0 && word < 3) Gfx_GetDevice()->frameDefault[word] = value;
}
int32_t Gfx_GetFrameDefault(int32_t word) { return word >= 0 && word < 3 ? Gfx_GetDevice()->frameDefault[word] : 0; }
void Gfx_SetWindowIcon(uint32_t icon) { Gfx_GetDevice()->windowIcon = icon; }
void Gfx_SetWindowTitle(const char* title) { Gfx_GetDevice()->windowTitle = title; }
void Gfx_SetPicturesDrawn(int32_t drawn) { Gfx_GetDevice()->picturesDrawn = drawn != 0 ? 1 : 0; }
int32_t Gfx_ArePicturesDrawn() { return Gfx_GetDevice()->picturesDrawn; }
void Gfx_SetDirect3DHook(GFX_DIRECT3D_HOOK hook) { Gfx_GetDevice()->direct3DHook = hook; }
namespace {
// Window calls stay on the pusher, which owns the window and pumps it: another thread's change is
// stored for it and the pusher woken.
void Window_Change(GFX_DEVICE* d, int32_t change, const char* title, uint32_t icon) {
    if (d->pusher.window == nullptr) return;
    if (Gfx_IsPusherThread()) {
        if (change == GFX_WINDOW_CHANGE_TITLE) HostWindow_SetTitle(d->pusher.window, title);
        if (change == GFX_WINDOW_CHANGE_ICON) HostWindow_SetIcon(d->pusher.window, icon);
        return;
    }
    Lock_Enter(&d->windowChangeLock);
    if (change == GFX_WINDOW_CHANGE_TITLE) {
        int32_t n = 0;
        for (; title != nullptr && title[n] != 0 && n < GFX_TITLE_CHARS - 1; ++n) d->titleWanted[n] = title[n];
        d->titleWanted[n] = 0;
    } else {
        d->iconWanted = icon;
    }
    d->windowChanges.fetch_or(change);
    Lock_Leave(&d->windowChangeLock);
    Event_Signal(&d->pusher.requestPosted, 0);
}
}  // namespace

void Gfx_ChangeWindowIcon(uint32_t icon) { Window_Change(Gfx_GetDevice(), GFX_WINDOW_CHANGE_ICON, nullptr, icon); }
void Gfx_ChangeWindowTitle(const char* title) { Window_Change(Gfx_GetDevice(), GFX_WINDOW_CHANGE_TITLE, title, 0); }

void Gfx_ApplyWindowChanges() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->windowChanges.load() == 0) return;
    char title[GFX_TITLE_CHARS];
    Lock_Enter(&d->windowChangeLock);
    int32_t changes = d->windowChanges.exchange(0);
    std::memcpy(title, d->titleWanted, sizeof(title));
    uint32_t icon = d->iconWanted;
    Lock_Leave(&d->windowChangeLock);
    HostWindow* window = d->pusher.window;
    if (window == nullptr) return;
    if (changes & GFX_WINDOW_CHANGE_TITLE) HostWindow_SetTitle(window, title);
    if (changes & GFX_WINDOW_CHANGE_ICON) HostWindow_SetIcon(window, icon);
}
void Gfx_SetUserPointer(void* pointer) { Gfx_GetDevice()->userPointer = pointer; }
void* Gfx_GetUserPointer() { return Gfx_GetDevice()->userPointer; }

int32_t Gfx_SetCursorVisible(int32_t visible) { return Gfx_GetDevice()->cursorWanted.exchange(visible); }
int32_t Gfx_GetCursorVisible() { return Gfx_GetDevice()->cursorWanted; }

int32_t Gfx_GetResetCount() { return Gfx_GetDevice()->resetCount; }
void Gfx_BumpResetCount() {
    GFX_DEVICE* d = Gfx_GetDevice();
    d->resetCount = (d->resetCount | 1) + 2;
}

int32_t Gfx_IsDeviceLost() { return Gfx_GetDevice()->deviceLost; }
float Gfx_GetFrameTime() { return Gfx_GetDevice()->framePeriod; }

int32_t Gfx_CanUseHardwareVertexProcessing() {
    const HostGfxCaps& caps = Gfx_GetDevice()->pusher.caps;
    return caps.maxVertexShaderConst >= 256 && (caps.vertexShaderVersion & 0xFFFFu) > 767;
}

int32_t Gfx_SupportsShaderModel3() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->readyCount <= 0) return 1;
    const HostGfxCaps& caps = d->pusher.caps;
    return (caps.vertexShaderVersion & 0xFFFFu) > 767 && (caps.pixelShaderVersion & 0xFFFFu) > 767;
}

void Gfx_SetTerminateOnQuit(int32_t terminate) { Gfx_GetDevice()->pusher.terminateOnQuit = terminate != 0; }

void Gfx_QuitCheck() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (!d->quitSeen) return;
    Lib_GetBootData()->quitFlag = 1;
    d->hideWanted = 1;  // the pusher hides the window: window calls stay on its thread
}

int32_t Gfx_SetCommandListSize(uint32_t size, uint32_t id) {
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->listCount; ++i) {
        if (d->listId[i] == id) {
            d->listSize[i] = size;
            return 1;
        }
    }
    if (d->listCount >= GFX_MAX_LISTS) return 0;
    d->listId[d->listCount] = id;
    d->listSize[d->listCount] = size;
    ++d->listCount;
    return 1;
}

int32_t Gfx_SetCommandListOrder(int32_t order, uint32_t id) {
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->listCount; ++i) {
        if (d->listId[i] == id) {
            d->listOrder[i] = order;
            return 1;
        }
    }
    if (d->listCount >= GFX_MAX_LISTS) return 0;
    d->listId[d->listCount] = id;
    d->listOrder[d->listCount] = order;
    ++d->listCount;
    return 1;
}

uint32_t Gfx_GetCommandListSize(uint32_t id) {
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->listCount; ++i)
        if (d->listId[i] == id) return d->listSize[i];
    return 0;
}

int32_t Gfx_SetCommandListSizeByName(const char16_t* name, uint32_t size) {
    return Gfx_SetCommandListSize(size, Hash_WideNoCase(name));
}

int32_t Gfx_SetCommandListOrderByName(const char16_t* name, int32_t order) {
    return Gfx_SetCommandListOrder(order, Hash_WideNoCase(name));
}

void Gfx_SortCommandLists() {
    GFX_DEVICE* d = Gfx_GetDevice();
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int32_t i = 0; i + 1 < d->listCount; ++i) {
            if (d->listOrder[i] <= d->listOrder[i + 1]) continue;
            std::swap(d->listOrder[i], d->listOrder[i + 1]);
            std::swap(d->listSize[i], d->listSize[i + 1]);
            std::swap(d->listId[i], d->listId[i + 1]);
            swapped = true;
        }
    }
}

int32_t Gfx_AddBeginFrameCallback(GFX_CALLBACK f, int32_t where) {
    return Callbacks_Add(&Gfx_GetDevice()->beginFrameCallbacks, f, where);
}
int32_t Gfx_AddEndFrameCallback(GFX_CALLBACK f, int32_t where) {
    return Callbacks_Add(&Gfx_GetDevice()->endFrameCallbacks, f, where);
}
int32_t Gfx_AddResetCallback(GFX_CALLBACK f, int32_t where) {
    return Callbacks_Add(&Gfx_GetDevice()->resetCallbacks, f, where);
}
int32_t Gfx_RemoveBeginFrameCallback(GFX_CALLBACK f) { return Callbacks_Remove(&Gfx_GetDevice()->beginFrameCallbacks, f); }
int32_t Gfx_RemoveEndFrameCallback(GFX_CALLBACK f) { return Callbacks_Remove(&Gfx_GetDevice()->endFrameCallbacks, f); }
int32_t Gfx_RemoveResetCallback(GFX_CALLBACK f) { return Callbacks_Remove(&Gfx_GetDevice()->resetCallbacks, f); }

int32_t Gfx_AddRecycler(GFX_RECYCLE_FN function, void* user) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (function == nullptr || d->recyclerCount >= GFX_MAX_RECYCLERS) return 0;
    for (int32_t i = 0; i < d->recyclerCount; ++i)
        if (d->recyclers[i].function == function && d->recyclers[i].user == user) return 0;
    d->recyclers[d->recyclerCount++] = GFX_RECYCLER{function, user};
    return 1;
}

int32_t Gfx_RemoveRecycler(GFX_RECYCLE_FN function, void* user) {
    GFX_DEVICE* d = Gfx_GetDevice();
    for (int32_t i = 0; i < d->recyclerCount; ++i) {
        if (d->recyclers[i].function != function || d->recyclers[i].user != user) continue;
        for (int32_t j = i + 1; j < d->recyclerCount; ++j) d->recyclers[j - 1] = d->recyclers[j];
        --d->recyclerCount;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Default targets

const GFX_TARGET* Gfx_GetBackBuffer() { return &Gfx_GetDevice()->backBuffer; }
const GFX_TARGET* Gfx_GetDepthBuffer() { return &Gfx_GetDevice()->depthBuffer; }

void Gfx_CreateRenderTargets() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->targetsMade) return;
    int32_t acquired = Gfx_AcquireDevice();
    const HostGfxPresentParams& params = d->pusher.presentParams;
    d->depthBuffer.width = d->backBuffer.width = (uint32_t)d->displayMode.backBufferWidth;
    d->depthBuffer.height = d->backBuffer.height = (uint32_t)d->displayMode.backBufferHeight;
    d->depthBuffer.format = params.autoDepthStencilFormat;
    d->backBuffer.format = params.backBufferFormat;
    d->backBuffer.surface = nullptr;
    d->depthBuffer.surface = nullptr;
    Gfx_BindDefaultTargets();
    d->targetsMade = 1;
    if (acquired == 0) Gfx_ReleaseDevice();
}

void Gfx_BindDefaultTargets() {
    GFX_DEVICE* d = Gfx_GetDevice();
    int32_t acquired = Gfx_AcquireDevice();
    HostGfxDevice* hd = Gfx_GetDeviceForThread();
    if (hd != nullptr) {
        // The depth target is made anew after every reset that took it away.
        if (d->depthBuffer.surface == nullptr &&
            !HostGfx_Succeeded(HostGfx_CreateDepthStencilSurface(hd, d->depthBuffer.width, d->depthBuffer.height,
                                                                 d->depthBuffer.format, 0, 0, 0,
                                                                 &d->depthBuffer.surface)))
            d->depthBuffer.surface = nullptr;
        HostGfx_SetDepthStencilSurface(hd, d->depthBuffer.surface);
        uint32_t flags = HOSTGFX_CLEAR_ZBUFFER | (d->displayMode.stencilBits > 0 ? HOSTGFX_CLEAR_STENCIL : 0u);
        HostGfx_Clear(hd, 0, nullptr, flags, 0, 1.0f, 0);
        AcquireBackBuffers(d, hd);
        CreateFrameQueries(d, hd);
    }
    if (acquired == 0) Gfx_ReleaseDevice();
}

void Gfx_UnbindDefaultTargets() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (!d->targetsMade) return;
    int32_t acquired = Gfx_AcquireDevice();
    HostGfxDevice* hd = Gfx_GetDeviceForThread();
    for (GFX_FRAME_QUERY& q : d->queryRing) {
        if (q.query != nullptr) HostGfx_Release(q.query);
        q.query = nullptr;
    }
    for (GFX_BACK_BUFFER& b : d->backBufferRing) {
        if (b.surface != nullptr) HostGfx_Release(b.surface);
        b.surface = nullptr;
    }
    if (hd != nullptr) HostGfx_SetDepthStencilSurface(hd, nullptr);
    if (d->depthBuffer.surface != nullptr) HostGfx_Release(d->depthBuffer.surface);
    d->depthBuffer.surface = nullptr;
    if (acquired == 0) Gfx_ReleaseDevice();
    GpuThread_FlushWork(&d->pusher);
}

void Gfx_ReleaseRenderTargets() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (!d->targetsMade) return;
    Gfx_UnbindDefaultTargets();
    std::memset(&d->backBuffer, 0, sizeof(d->backBuffer));
    std::memset(&d->depthBuffer, 0, sizeof(d->depthBuffer));
    GpuThread_FlushWork(&d->pusher);
    d->targetsMade = 0;
}

void Gfx_SetFramesInFlight() {
    GFX_DEVICE* d = Gfx_GetDevice();
    Gfx_WaitForPusher();
    int32_t frames = d->settings[FramesInFlight];
    GFX_FRAME_QUERY* wait = d->queryIssue;
    if (frames <= 0 || wait == nullptr) {
        d->queryWait = nullptr;
        return;
    }
    for (int32_t i = 0; i < frames - 1; ++i) {
        wait = wait->previous;
        if (wait == d->queryIssue) {
            wait = nullptr;
            break;
        }
    }
    d->queryWait = wait;
}

// ---------------------------------------------------------------------------------------------
// Shared draw helpers

namespace {

int32_t GrownCount(int32_t n) { return 2 * n > 256 ? 2 * n : 256; }

constexpr int32_t kMaxQuads = static_cast<int32_t>(0xFFFFFFFFu / 24u);

}  // namespace

void Gfx_GrowQuadIndices(int32_t n) {
    GFX_DEVICE* d = Gfx_GetDevice();
    // 24 bytes a quad: a larger list would wrap the sizes below.
    if (n > kMaxQuads / 2) return;
    if (d->quadIndexBuffer != nullptr && d->quadIndices != nullptr && d->quadCount >= n) return;
    if (d->quadIndexBuffer != nullptr) {
        RetireObject(d, d->quadIndexBuffer);
        d->quadIndexBuffer = nullptr;
    }
    // A list already long enough whose buffer could not be made keeps its length.
    int32_t count = d->quadCount >= n && d->quadIndices != nullptr ? d->quadCount : GrownCount(n);
    if (count != d->quadCount || d->quadIndices == nullptr) {
        if (d->quadIndices != nullptr) RetireMemory(d, d->quadIndices);
        d->quadIndices = static_cast<uint32_t*>(Mem_Alloc((uint32_t)count * 6u * 4u, 4, u"device.cpp", __LINE__));
        d->quadCount = d->quadIndices != nullptr ? count : 0;
        if (d->quadIndices == nullptr) return;
        for (uint32_t q = 0; q < (uint32_t)count; ++q) {
            uint32_t* i = d->quadIndices + 6 * q;
            i[0] = 4 * q;
            i[1] = 4 * q + 1;
            i[2] = 4 * q + 2;
            i[3] = 4 * q;
            i[4] = 4 * q + 2;
            i[5] = 4 * q + 3;
        }
    }
    int32_t acquired = Gfx_AcquireDevice();
    HostGfxDevice* hd = Gfx_GetDeviceForThread();
    uint32_t bytes = (uint32_t)d->quadCount * 6u * 4u;
    if (hd != nullptr && HostGfx_Succeeded(HostGfx_CreateIndexBuffer(hd, bytes, 0, HOSTGFX_FMT_INDEX32,
                                                                     HOSTGFX_POOL_MANAGED, &d->quadIndexBuffer))) {
        void* data = nullptr;
        if (HostGfx_Succeeded(HostGfx_IndexBufferLock(d->quadIndexBuffer, 0, 0, &data, 0))) {
            std::memcpy(data, d->quadIndices, bytes);
            HostGfx_IndexBufferUnlock(d->quadIndexBuffer);
        }
    } else {
        d->quadIndexBuffer = nullptr;
    }
    if (acquired == 0) Gfx_ReleaseDevice();
}

const uint32_t* Gfx_GetQuadIndices(int32_t quads) {
    GFX_DEVICE* d = Gfx_GetDevice();
    Gfx_GrowQuadIndices(quads);
    return d->quadCount >= quads ? d->quadIndices : nullptr;
}

HostGfxIndexBuffer* Gfx_GetQuadIndexBuffer(int32_t quads) {
    GFX_DEVICE* d = Gfx_GetDevice();
    Gfx_GrowQuadIndices(quads);
    return d->quadCount >= quads ? d->quadIndexBuffer : nullptr;
}

int32_t Gfx_GetQuadCount() { return Gfx_GetDevice()->quadCount; }

HostGfxVertexBuffer* Gfx_GetIndexStream(int32_t count) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->indexStream != nullptr && d->indexStreamCount >= count) return d->indexStream;
    if (count > static_cast<int32_t>(0xFFFFFFFFu / 8u)) return nullptr;  // 4 bytes each, twice over
    int32_t acquired = Gfx_AcquireDevice();
    HostGfxDevice* hd = Gfx_GetDeviceForThread();
    if (d->indexStream != nullptr) RetireObject(d, d->indexStream);
    d->indexStream = nullptr;
    d->indexStreamCount = GrownCount(count);
    if (hd != nullptr && HostGfx_Succeeded(HostGfx_CreateVertexBuffer(hd, 4u * (uint32_t)d->indexStreamCount, 0, 0,
                                                                      HOSTGFX_POOL_MANAGED, &d->indexStream))) {
        void* data = nullptr;
        if (HostGfx_Succeeded(HostGfx_VertexBufferLock(d->indexStream, 0, 0, &data, 0))) {
            float* f = static_cast<float*>(data);
            for (int32_t i = 0; i < d->indexStreamCount; ++i) f[i] = (float)i;
            HostGfx_VertexBufferUnlock(d->indexStream);
        }
    } else {
        d->indexStream = nullptr;
    }
    if (acquired == 0) Gfx_ReleaseDevice();
    return d->indexStream;
}

HostGfxVertexDeclaration* Gfx_GetIndexStreamDeclaration() {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->indexStreamDeclaration != nullptr) return d->indexStreamDeclaration;
    static const HostGfxVertexElement kElements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
        HOSTGFX_DECL_END,
    };
    int32_t acquired = Gfx_AcquireDevice();
    HostGfxDevice* hd = Gfx_GetDeviceForThread();
    if (hd == nullptr || !HostGfx_Succeeded(HostGfx_CreateVertexDeclaration(hd, kElements, &d->indexStreamDeclaration)))
        d->indexStreamDeclaration = nullptr;
    if (acquired == 0) Gfx_ReleaseDevice();
    return d->indexStreamDeclaration;
}

void Gfx_SetVertexShaderCached(HostGfxVertexShader* shader) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->cachedVertexShader == shader) return;
    HostGfx_SetVertexShader(Gfx_GetDeviceForThread(), shader);
    d->cachedVertexShader = shader;
}

void Gfx_SetPixelShaderCached(HostGfxPixelShader* shader) {
    GFX_DEVICE* d = Gfx_GetDevice();
    if (d->cachedPixelShader == shader) return;
    HostGfx_SetPixelShader(Gfx_GetDeviceForThread(), shader);
    d->cachedPixelShader = shader;
}

// ---------------------------------------------------------------------------------------------
// Timing report and ownership guard

void Gfx_ReportFrameTimings(int64_t now) {
    GFX_DEVICE* d = Gfx_GetDevice();
    const GFX_FRAME_STAMPS& st = d->stamps;
    GFX_TIMING_REPORT& r = d->timingReport;
    int64_t parts[GFX_CPU_SEGMENTS] = {
        st.beginDuration - st.beginWait - st.beginCallbacks + st.endDuration - st.endCallbacks,
        st.endSyncWait,
        st.beginCallbacks,
        st.endStart - (st.beginStart + st.beginDuration),
        st.endCallbacks,
        now - (st.endStart + st.endDuration + st.endSyncWait),
        st.beginWait,
    };
    r.cpuSegments = d->showFrameTotal ? GFX_CPU_SEGMENTS : GFX_CPU_SEGMENTS - 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < r.cpuSegments; ++i) {
        sum += parts[i];
        r.cpu[i] = sum;
    }
    r.cpuTotal = d->showFrameTotal ? now - st.beginStart : sum;
    r.pusher = *d->pusher.previousTiming;
    ++r.reports;
}

int32_t Gfx_RestoreDeviceOwnership(const GFX_OWNERSHIP_GUARD* guard) {
    return guard->acquire ? Gfx_AcquireDevice() : Gfx_ReleaseDevice();
}

namespace {
std::atomic<int32_t> g_presentFlag{0};
}  // namespace

int32_t Renderer_SetPresentFlag(int32_t value) { return g_presentFlag.exchange(value); }
int32_t Renderer_GetPresentFlag() { return g_presentFlag.load(); }
