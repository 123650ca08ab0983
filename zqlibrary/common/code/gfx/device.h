// The graphics device: the engine's single owner of the device and of the frame. The recording
// thread records a frame into the command lists of a frame slot between Gfx_BeginFrame and
// Gfx_EndFrame; the pusher plays a finished slot and presents it while the next one records.
// Any other thread uses the device only between Gfx_AcquireDevice and Gfx_ReleaseDevice.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread.h"
#include "gfx/displaymode.h"
#include "gfx/gputhread.h"
#include "gfx/profgraph.h"
#include "host/gfx/gfx.h"

class ZQHEAPINTERFACE;
struct COMMAND_LIST;  // one render layer's recorded commands (gfx/cmdlist.h)
struct FRAME_SLOT;

enum : uint32_t { GFX_DEVICE_KEY = 0x1DFE4DD9u };

enum GFX_SETTING : int32_t {
    Synchronous = 0,            // Gfx_EndFrame ends with Gfx_WaitForPusher
    FramesInFlight = 1,         // frames the GPU may run behind the pusher; 0: no wait
    SleepWhilePolling = 2,      // the pusher sleeps 1 ms between polls of the frame query
    PresentInterval = 3,        // vertical blanks per present, 0 to 4
    MainThreadProcessor = 4,
    PusherThreadProcessor = 5,
    GFX_SETTING_COUNT = 6,
};

enum : int32_t {
    GFX_MAX_LISTS = 8,
    GFX_MAX_SLOTS = 8,
    GFX_MAX_CALLBACKS = 32,
    GFX_MAX_BACK_BUFFERS = 2,
    GFX_FRAME_QUERIES = 4,
    GFX_RESET_FRAMES = 3,  // frames a display-mode change leaves undrawn
    GFX_MAX_RECYCLERS = 16,
    // Each growth of a shared draw list at least doubles it, so a 32-bit size passes through
    // fewer than 24 sizes per list.
    GFX_MAX_RETIRED = 64,
};

enum : uint32_t {
    GFX_DEFAULT_LIST_ID = 0xF873B100u,
    GFX_SECOND_LIST_ID = 0x8CA7B8BCu,
};

enum FRAME_SLOT_STATE : int32_t {
    FRAME_SLOT_FREE = 0,
    FRAME_SLOT_RECORDING = 1,
    FRAME_SLOT_CLOSING = 2,
    FRAME_SLOT_SUBMITTED = 3,
    FRAME_SLOT_PLAYING = 4,
    FRAME_SLOT_PLAYED = 5,
};

struct STREAM_SET;
struct INDEX_RECORD;
struct MATRIX_FORMAT;

// One frame on its way from the recording thread to the pusher; also the drawing modules'
// current draw context while it is open.
struct FRAME_SLOT {
    COMMAND_LIST* firstList;  // chained in play order
    FRAME_SLOT* next;
    COMMAND_LIST* defaultList;  // id GFX_DEFAULT_LIST_ID, or the first list
    int32_t frame;              // 0 when the slot holds no pending frame
    int32_t userWord[3];        // layer mask, technique mask, pass mask
    void* currentProgram;
    STREAM_SET* currentStreams;
    INDEX_RECORD* currentIndices;
    const MATRIX_FORMAT* currentFormat;
    std::atomic<int32_t> state;  // FRAME_SLOT_STATE
    GPU_THREAD_REQUEST* request;  // kind 7, allocated at start
};
static_assert(sizeof(FRAME_SLOT) == 52, "a frame slot is thirteen words");

// What the device needs of the command-list module, set once before Gfx_Init makes the lists.
// Without it the slots hold no lists (frames still travel to the pusher and present).
struct GFX_COMMAND_LIST_OPS {
    uint32_t recordSize;  // sizeof(COMMAND_LIST): a slot's lists are one array of them
    void (*init)(COMMAND_LIST* list, void* memory, uint32_t size, uint32_t id);
    // Chains a slot's lists in play order (stable by order) and picks its default list.
    void (*chain)(FRAME_SLOT* slot, COMMAND_LIST* lists, const int32_t* order, int32_t count);
    void (*begin)(FRAME_SLOT* slot, int32_t frame);  // resets the lists for a new frame
    // First command of every frame: a callback the pusher runs with one argument.
    void (*recordCallback)(COMMAND_LIST* list, void (*function)(uint32_t), uint32_t argument);
    void (*bindDefaultTargets)(FRAME_SLOT* slot);  // at frame end, on every list
    void (*finish)(FRAME_SLOT* slot);              // closes the lists for playing
    void (*play)(FRAME_SLOT* slot, HostGfxDevice* device);  // on the pusher
    // On the pusher, a frame that cannot be drawn: runs only the callbacks that are safe
    // without a device, and drops the rest.
    void (*discard)(FRAME_SLOT* slot);
};

typedef void (*GFX_CALLBACK)();
struct GFX_CALLBACK_ENTRY {
    uint32_t busy;
    GFX_CALLBACK function;
};
struct GFX_CALLBACK_LIST {
    int32_t count;
    GFX_CALLBACK_ENTRY entries[GFX_MAX_CALLBACKS];
};

// Called after a lost device or before a reset, so that holders of default-pool objects give
// them up (to be made again on their next use).
typedef void (*GFX_RECYCLE_FN)(void* user);
struct GFX_RECYCLER {
    GFX_RECYCLE_FN function;
    void* user;
};

struct GFX_BACK_BUFFER {
    HostGfxSurface* surface;
    GFX_BACK_BUFFER* next;
};
struct GFX_FRAME_QUERY {
    HostGfxQuery* query;
    GFX_FRAME_QUERY* previous;
    GFX_FRAME_QUERY* next;
};

// A default render target: the surface and its description.
struct GFX_TARGET {
    HostGfxSurface* surface;
    uint32_t width;
    uint32_t height;
    uint32_t format;
};

typedef HostGfxSystem* (*GFX_DIRECT3D_HOOK)(HostGfxSystem* system);

// Stamps and durations of the recording thread's frame (ticks).
struct GFX_FRAME_STAMPS {
    int64_t beginStart, beginDuration, beginWait, beginCallbacks;
    int64_t endStart, endDuration, endCallbacks, endSyncWait;
    int64_t extraRow[6];
    int32_t extraRowSet[6];
};

// The previous frame as Gfx_BeginFrame reports it to the timing graph: the "Cpu" row's stacked
// segments (each the running sum), its total, and the pusher's last finished frame.
enum : int32_t {
    GFX_CPU_WORK = 0,        // inside Gfx_BeginFrame and Gfx_EndFrame, no waits or callbacks
    GFX_CPU_SYNC_WAIT,       // the synchronous wait at the end of Gfx_EndFrame
    GFX_CPU_BEGIN_CALLBACKS,
    GFX_CPU_RECORDING,       // from the return of Gfx_BeginFrame to the start of Gfx_EndFrame
    GFX_CPU_END_CALLBACKS,
    GFX_CPU_AFTER_END,       // from the end of the previous Gfx_EndFrame to now
    GFX_CPU_SLOT_WAIT,       // only with showFrameTotal
    GFX_CPU_SEGMENTS,
};
struct GFX_TIMING_REPORT {
    int64_t cpu[GFX_CPU_SEGMENTS];
    int32_t cpuSegments;
    int64_t cpuTotal;
    GPU_FRAME_TIMING pusher;
    uint32_t reports;
};

constexpr int32_t GFX_TITLE_CHARS = 256;
enum { GFX_WINDOW_CHANGE_TITLE = 1, GFX_WINDOW_CHANGE_ICON = 2 };

struct GFX_DEVICE {
    std::atomic<int32_t> readyCount;
    int32_t showFrameTotal;
    int32_t appliedMainProcessor;
    int32_t appliedPusherProcessor;
    int32_t listCount;
    uint32_t listSize[GFX_MAX_LISTS];
    uint32_t listId[GFX_MAX_LISTS];
    int32_t listOrder[GFX_MAX_LISTS];
    GFX_DIRECT3D_HOOK direct3DHook;
    uint32_t windowIcon;
    const char* windowTitle;
    int32_t frameDefault[3];
    FRAME_SLOT* pusherSlot;
    FRAME_SLOT* nextSlot;
    GFX_BACK_BUFFER* nextBackBuffer;
    FRAME_SLOT* openSlot;
    GFX_BACK_BUFFER* openBackBuffer;
    GFX_BACK_BUFFER* pusherBackBuffer;
    GFX_FRAME_QUERY* queryIssue;
    GFX_FRAME_QUERY* queryWait;
    FRAME_SLOT slots[GFX_MAX_SLOTS];
    uint8_t* lists;  // slotCount x listCount COMMAND_LIST records
    uint8_t* listMemory;
    GFX_BACK_BUFFER backBufferRing[GFX_MAX_BACK_BUFFERS];
    GFX_FRAME_QUERY queryRing[GFX_FRAME_QUERIES];
    int32_t frameNumber;
    int32_t slotCount;
    int32_t settings[GFX_SETTING_COUNT];
    float framePeriod;
    DISPLAY_MODE displayMode;
    ADAPTER_MODES adapters[GFX_MAX_ADAPTERS];
    std::atomic<int32_t> frameOpen;
    std::atomic<int32_t> quitSeen;
    int32_t cursorShown;
    std::atomic<int32_t> cursorWanted;
    std::atomic<int32_t> deviceLost;
    int32_t targetsMade;
    std::atomic<int32_t> resetCountdown;
    std::atomic<int32_t> resetRequested;
    int32_t paletteTextures;
    std::atomic<int32_t> ownership;  // 1 free, 0 held by ownerThread, 2 held by the pusher
    ZQGPUTHREAD pusher;
    void* cachedDeclaration;
    void* cachedVertexShader;
    void* cachedPixelShader;
    HostGfxSystem* direct3D;
    HostGfxDevice* device;
    std::atomic<uint32_t> ownerThread;
    HostGfxSystem* ownerDirect3D;
    HostGfxDevice* ownerDevice;
    HostGfxSystem* pusherDirect3D;
    HostGfxDevice* pusherDevice;
    std::atomic<uint32_t> frameThread;
    uint32_t recordingThread;
    GFX_TARGET backBuffer;
    GFX_TARGET depthBuffer;
    int32_t quadCount;
    uint32_t* quadIndices;
    HostGfxIndexBuffer* quadIndexBuffer;
    int32_t indexStreamCount;
    HostGfxVertexBuffer* indexStream;
    HostGfxVertexDeclaration* indexStreamDeclaration;
    GFX_CALLBACK_LIST beginFrameCallbacks;
    GFX_CALLBACK_LIST endFrameCallbacks;
    GFX_CALLBACK_LIST resetCallbacks;
    // Beyond the core record:
    std::atomic<int32_t> resetCount;  // the device generation, odd, grows by 2
    int32_t vertexProcessing;
    void* userPointer;
    THREAD_LOCK deviceLock;
    GFX_COMMAND_LIST_OPS listOps;
    int32_t listOpsSet;
    GFX_RECYCLER recyclers[GFX_MAX_RECYCLERS];
    int32_t recyclerCount;
    GFX_FRAME_STAMPS stamps;
    GFX_TIMING_REPORT timingReport;
    int64_t previousFrameStart;
    std::atomic<int32_t> lastResetResult;  // of the pusher's last Reset
    std::atomic<int32_t> playedFrames;      // frames the pusher drew and presented
    std::atomic<int32_t> discardedFrames;   // frames the pusher could not draw
    std::atomic<int32_t> hideWanted;  // the pusher hides the window (after a quit)
    // Title and icon changes asked for off the pusher: the window is the pusher's, so it applies
    // them (a copy of the title, as the caller's text need not outlive the call).
    THREAD_LOCK windowChangeLock;
    char titleWanted[GFX_TITLE_CHARS];
    uint32_t iconWanted;
    std::atomic<int32_t> windowChanges;  // GFX_WINDOW_CHANGE_* bits
    int32_t deviceRefreshRate;        // of the device's display mode after the last reset
    int32_t sleepOnLostMs;  // pause before the next try while the device stays lost (16)
    // 0: the device plays every frame but shades no pixel (a run that nobody watches); read when
    // the device is made.
    int32_t picturesDrawn;
    PROFILER_GRAPH timingGraph;  // frame timings; the model and primitive modules add their rows
    int32_t timingGraphReady;
    // Shared draw lists replaced by larger ones. Frames recorded before the growth name them,
    // so they live until the device's shared buffers go.
    HostGfxObject* retiredObjects[GFX_MAX_RETIRED];
    void* retiredMemory[GFX_MAX_RETIRED];
    int32_t retiredObjectCount;
    int32_t retiredMemoryCount;
};

// ---------------------------------------------------------------------------------------------
// Device access

GFX_DEVICE* Gfx_GetDevice();
// A flag of the renderer the highlight reels switch while they play: stored, the previous value
// returned.
int32_t Renderer_SetPresentFlag(int32_t value);
int32_t Renderer_GetPresentFlag();
HostGfxDevice* Gfx_GetDeviceForThread();
HostGfxSystem* Gfx_GetDirect3DForThread(GFX_DEVICE* device);
int32_t Gfx_IsPusherThread();
// 1 at once on the pusher or for the holder; otherwise waits for the pusher, takes the device
// and returns 0 (then call Gfx_ReleaseDevice when done).
int32_t Gfx_AcquireDevice();
int32_t Gfx_ReleaseDevice();
enum : int32_t { GFX_TAKE_FOR_CALLER = 0, GFX_GIVE_BACK = 1, GFX_TAKE_FOR_PUSHER = 2 };
void Gfx_TransferDevice(int32_t kind);
THREAD_LOCK* Gfx_GetDeviceLock();

// ---------------------------------------------------------------------------------------------
// Start and stop

int32_t Gfx_Init();      // counted; 1 when the device is ready
void Gfx_Shutdown();     // counted; the last call releases everything
void Gfx_InstallModule();  // fills the engine library's graphics slot with Gfx_Init / Gfx_Shutdown
void Gfx_SetCommandListOps(const GFX_COMMAND_LIST_OPS* ops);

// ---------------------------------------------------------------------------------------------
// Frame

int64_t Gfx_BeginFrame();
void Gfx_EndFrame();
void Gfx_WaitForPusher();
// The game heap (Main_GetGameHeap), where engine modules and game code take general allocations.
ZQHEAPINTERFACE* Gfx_GetHeap();
// The frame-timing graph: bar time scale 30 and value time scale 1 from its first use;
// Gfx_Init prepares it afresh and has it print averages.
PROFILER_GRAPH* Gfx_GetTimingGraph();
FRAME_SLOT* Gfx_GetCommandLists();  // the open slot, or null outside a frame
void FrameSlot_Wait(FRAME_SLOT* slot, int32_t reclaim);
// Plays every frame still queued (the one being recorded stays open), so that what they draw may
// go: an unloaded archive's models, materials and textures.
void Gfx_WaitForQueuedFrames();
int32_t FrameSlot_GetState(const FRAME_SLOT* slot);
void FrameSlot_SetState(FRAME_SLOT* slot, int32_t state);
int32_t Gfx_IsFrameInUse(int32_t frame);
int32_t Gfx_WaitForFrame(int32_t frame);
int32_t Gfx_IsFrameRecording(int32_t frame);
void Gfx_CheckDevice(int32_t allowReset);
// Run on the pusher as the first command of every frame.
void Gfx_ForgetShaderCaches(uint32_t unused);

// ---------------------------------------------------------------------------------------------
// Settings and configuration

void Gfx_SetSetting(int32_t index, int32_t value);
int32_t Gfx_GetSetting(int32_t index);
void Gfx_SetFrameDefault(int32_t word, int32_t value);
int32_t Gfx_GetFrameDefault(int32_t word);
void Gfx_SetWindowIcon(uint32_t icon);
void Gfx_SetWindowTitle(const char* title);
// Whether frames are rasterised (1, the default). 0 before the device is made: every frame is
// still recorded, played and presented, with its draws checked and counted, but no pixel is
// shaded, so a run without a display costs what its simulation and recording cost.
void Gfx_SetPicturesDrawn(int32_t drawn);
int32_t Gfx_ArePicturesDrawn();
void Gfx_SetDirect3DHook(GFX_DIRECT3D_HOOK hook);
// On the existing window; 0 gives it the default icon again.
void Gfx_ChangeWindowIcon(uint32_t icon);
void Gfx_ChangeWindowTitle(const char* title);
// On the pusher: applies the title and icon changes that other threads asked for.
void Gfx_ApplyWindowChanges();
void Gfx_SetUserPointer(void* pointer);
void* Gfx_GetUserPointer();
int32_t Gfx_SetCursorVisible(int32_t visible);  // returns the previous wish
int32_t Gfx_GetCursorVisible();
int32_t Gfx_GetResetCount();
void Gfx_BumpResetCount();
int32_t Gfx_IsDeviceLost();
float Gfx_GetFrameTime();
int32_t Gfx_CanUseHardwareVertexProcessing();
int32_t Gfx_SupportsShaderModel3();
void Gfx_SetTerminateOnQuit(int32_t terminate);
void Gfx_QuitCheck();  // engine frame callback: a quit from the window raises the quit flag

int32_t Gfx_SetCommandListSize(uint32_t size, uint32_t id);
int32_t Gfx_SetCommandListOrder(int32_t order, uint32_t id);
uint32_t Gfx_GetCommandListSize(uint32_t id);
int32_t Gfx_SetCommandListSizeByName(const char16_t* name, uint32_t size);
int32_t Gfx_SetCommandListOrderByName(const char16_t* name, int32_t order);
void Gfx_SortCommandLists();

// Callback lists: where 0 inserts at the front, 1 appends; 0 when full, present or where is bad.
int32_t Gfx_AddBeginFrameCallback(GFX_CALLBACK function, int32_t where);
int32_t Gfx_AddEndFrameCallback(GFX_CALLBACK function, int32_t where);
int32_t Gfx_AddResetCallback(GFX_CALLBACK function, int32_t where);
int32_t Gfx_RemoveBeginFrameCallback(GFX_CALLBACK function);
int32_t Gfx_RemoveEndFrameCallback(GFX_CALLBACK function);
int32_t Gfx_RemoveResetCallback(GFX_CALLBACK function);

// Holders of default-pool objects; at most GFX_MAX_RECYCLERS. 0 when full or present.
int32_t Gfx_AddRecycler(GFX_RECYCLE_FN function, void* user);
int32_t Gfx_RemoveRecycler(GFX_RECYCLE_FN function, void* user);

// ---------------------------------------------------------------------------------------------
// Default targets and shared draw helpers

const GFX_TARGET* Gfx_GetBackBuffer();
const GFX_TARGET* Gfx_GetDepthBuffer();
void Gfx_CreateRenderTargets();
void Gfx_ReleaseRenderTargets();
void Gfx_BindDefaultTargets();
void Gfx_UnbindDefaultTargets();
void Gfx_SetFramesInFlight();
// Makes the quad index list (memory copy and managed index buffer) hold at least `quads` quads:
// 256, or twice the request when that is more. A count whose indices would pass 32-bit sizes
// grows nothing.
void Gfx_GrowQuadIndices(int32_t quads);
// Both null when the list cannot hold `quads` quads (no memory, or a count too large); the
// buffer is null without a device too.
const uint32_t* Gfx_GetQuadIndices(int32_t quads);
HostGfxIndexBuffer* Gfx_GetQuadIndexBuffer(int32_t quads);
int32_t Gfx_GetQuadCount();
HostGfxVertexBuffer* Gfx_GetIndexStream(int32_t count);
HostGfxVertexDeclaration* Gfx_GetIndexStreamDeclaration();
void Gfx_SetVertexShaderCached(HostGfxVertexShader* shader);
// Fills the timing report from the previous frame's stamps (called by Gfx_BeginFrame).
void Gfx_ReportFrameTimings(int64_t now);

// Leaves code that may have changed device ownership with the ownership it found: a guard
// word that is non-zero takes the device (Gfx_AcquireDevice), zero gives it back.
struct GFX_OWNERSHIP_GUARD {
    int32_t acquire;
};
int32_t Gfx_RestoreDeviceOwnership(const GFX_OWNERSHIP_GUARD* guard);

// The storage class of a texture record, by its kind (low 4 bits of its flags): kind 0 gives 3;
// 2-D and cube textures 2 when they are render targets (0x4000), else 0; render and depth
// surfaces 1; the rest 0. Copies between classes 1 and 2 go through the device.
inline int32_t Texture_GetStorageClass(uint32_t textureFlags) {
    switch (textureFlags & 0xFu) {
    case 0: return 3;
    case 2:
    case 3: return (textureFlags & 0x4000u) ? 2 : 0;
    case 6:
    case 7: return 1;
    default: return 0;
    }
}
void Gfx_SetPixelShaderCached(HostGfxPixelShader* shader);
