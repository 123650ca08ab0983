// The GPU thread ("pusher"): the one thread that owns the application window and the graphics
// device. Other threads post requests into its queue and wait for them; device-object work is
// handed over on lock-free stacks. One instance lives inside the graphics device record.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/lockfree.h"
#include "core/thread.h"
#include "gfx/displaymode.h"
#include "host/gfx/gfx.h"

struct HostWindow;

enum GPU_REQUEST_KIND : int32_t {
    GPU_REQUEST_FLUSH = 0,           // quit check, then a frame end that plays nothing
    GPU_REQUEST_LEAVE = 1,           // the thread ends
    GPU_REQUEST_CREATE_WINDOW = 2,
    GPU_REQUEST_DESTROY_WINDOW = 3,
    GPU_REQUEST_CREATE_DEVICE = 4,
    GPU_REQUEST_RELEASE_DEVICE = 5,
    GPU_REQUEST_RESET_DEVICE = 6,
    GPU_REQUEST_PRESENT_FRAME = 7,   // play and present the device record's current frame slot
    GPU_REQUEST_KIND_COUNT = 8,
};

enum : int32_t {
    GPU_REQUEST_NEW = 0,
    GPU_REQUEST_QUEUED = 1,
    GPU_REQUEST_RUNNING = 2,
    GPU_REQUEST_DONE = 3,
};

// Made by the poster, zeroed, and kept alive until it has waited for GPU_REQUEST_DONE.
struct GPU_THREAD_REQUEST {
    GPU_THREAD_REQUEST* next;
    GPU_THREAD_REQUEST* previous;
    std::atomic<int32_t> state;
    int32_t kind;
    int64_t queuedTime;
    int64_t startedTime;
    int64_t finishedTime;
};
static_assert(sizeof(GPU_THREAD_REQUEST) == 40);

struct GPU_FRAME_TIMING {
    int64_t frameStart;
    int64_t frameEnd;  // written when the next frame starts
    int64_t playDuration;
    int64_t presentDuration;  // present and the frame-query wait
    int64_t waitDuration;     // waiting for requests
    int64_t pumpDuration;     // pumping window messages
};
static_assert(sizeof(GPU_FRAME_TIMING) == 48);

// A work record: the layout of a device-object slot, so that slots and the thread's own records
// travel on the same stacks through workLink. A deferred release fills classId, object and,
// for the classes that use it, parentOrKind.
struct alignas(8) GPU_WORK_RECORD {
    uint32_t parentOrKind;
    uint32_t spare;  // keeps the list head on 8 bytes
    LOCKFREE_STACK waiting;
    int32_t state;
    int32_t transfer;
    int32_t classId;
    void* object;
    void* owner;
    void* workLink;
};
static_assert(sizeof(GPU_WORK_RECORD) == 40);
enum : uint32_t { GPU_WORK_LINK_OFFSET = offsetof(GPU_WORK_RECORD, workLink) };
static_assert(GPU_WORK_LINK_OFFSET == 36);

struct GPU_WORK_DESCRIPTION {
    int32_t classId;
    void* object;
    uint32_t parentOrKind;
};

// What the device-object module does with the records handed over: make a queued slot, finish a
// transfer (a slot to try again goes onto `retry`), release a deferred object. Unset entries
// skip the work.
struct GPU_WORK_HOOKS {
    void (*make)(void* slot);
    int32_t (*transfer)(void* slot, LOCKFREE_STACK* retry);
    void (*releaseObject)(GPU_WORK_RECORD* record);
};

enum : uint32_t {
    GPU_WORK_RECORDS = 16,
    GPU_THREAD_STACK_SIZE = 4096,
    GPU_IDLE_WAIT_US = 10000,  // never longer without pumping messages
    GPU_TIMING_RECORDS = 3,
};

class ZQGPUTHREAD : public ZQTHREAD {
public:
    ZQGPUTHREAD();
    uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;
    ~ZQGPUTHREAD() override;

    HostGfxCaps caps;
    HostGfxPresentParams presentParams;
    THREAD_EVENT requestPosted;  // auto-reset, signalled by every post
    THREAD_EVENT requestDone;    // manual-reset, signalled whenever a request is done
    THREAD_LOCK queueLock;
    GPU_THREAD_REQUEST queue;  // head of the circular list, in posting order
    LOCKFREE_STACK queuedWork;     // slots to make before the next frame plays
    LOCKFREE_STACK finishingWork;  // transfers finished after each played frame
    LOCKFREE_STACK inFlightWork;   // deferred releases, done by the next retire step
    LOCKFREE_STACK freeWork;
    GPU_WORK_RECORD workRecords[GPU_WORK_RECORDS];
    GPU_WORK_HOOKS workHooks;
    HostWindow* window;
    int32_t fullScreen;
    int32_t pumpMessages;  // 0: the application pumps its own messages
    std::atomic<int32_t> terminateOnQuit;
    std::atomic<int32_t> stopping;
    int64_t startTime;
    GPU_FRAME_TIMING timing[GPU_TIMING_RECORDS];
    GPU_FRAME_TIMING* currentTiming;
    GPU_FRAME_TIMING* previousTiming;  // read by the frame report of the recording thread
    std::atomic<int32_t> quitSeen;
    int32_t exitCode;
    int32_t started;
    std::atomic<uint32_t> runningThreadId;  // written by the thread itself before any request
    int32_t windowSystemStarted;  // this thread started the host window system
};

bool GpuThread_Start(ZQGPUTHREAD* thread, int32_t pumpMessages);
void GpuThread_PostRequest(ZQGPUTHREAD* thread, GPU_THREAD_REQUEST* request);
// Waits for the request; with none, until the queue is empty and then for one flush.
void GpuThread_WaitRequest(ZQGPUTHREAD* thread, GPU_THREAD_REQUEST* request);
// Posts a request of `kind` and waits for it (a request on the caller's stack).
void GpuThread_Call(ZQGPUTHREAD* thread, int32_t kind);
void GpuThread_Sync(ZQGPUTHREAD* thread);
void GpuThread_FlushWork(ZQGPUTHREAD* thread);
void GpuThread_QueueWork(ZQGPUTHREAD* thread, void* slot);
void GpuThread_PerformQueuedWork(ZQGPUTHREAD* thread);
void GpuThread_FinishWork(ZQGPUTHREAD* thread);
void GpuThread_RetireWork(ZQGPUTHREAD* thread);
void GpuThread_DeferWork(ZQGPUTHREAD* thread, const GPU_WORK_DESCRIPTION* description);
void GpuThread_SetWorkHooks(ZQGPUTHREAD* thread, const GPU_WORK_HOOKS* hooks);
void GpuThread_Stop(ZQGPUTHREAD* thread);
// The play step of a frame request (with no slot: a flush that plays nothing), on the pusher.
struct FRAME_SLOT;
void GpuThread_PlayFrame(ZQGPUTHREAD* thread, FRAME_SLOT* slot);
void GpuThread_SetIdealProcessor(ZQGPUTHREAD* thread, int32_t processor);
// Pumps the host window messages (nothing when the pump flag is 0); a quit is remembered.
void GpuThread_PumpMessages(ZQGPUTHREAD* thread);

// Presentation parameters of a display mode; the sync interval is clamped to 0..4, and a
// windowed mode presents on one blank for any interval above 0.
void GpuThread_FillPresentParams(HostGfxPresentParams* out, const DISPLAY_MODE* mode, int32_t syncInterval,
                                 void* window);

// The window's class name: the program file's base name without its extension, from the command
// line (cut to 255 characters; "test" when empty). App_GetWindowClassName computes it once.
void App_ParseWindowClassName(const char* commandLine, char* out, uint32_t outSize);
const char* App_GetWindowClassName();
// CLOSE becomes a quit message; DESTROY posts nothing; the rest goes to the default procedure.
int32_t App_WindowProc(void* user, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam);

// Window listeners (the keyboard module uses slot 0): events 0 window created, 1 window style
// applied (data: three words, the third the windowed flag), 2 window about to be destroyed.
typedef int32_t (*WINDOW_LISTENER)(int32_t event, void* data);
void WindowListener_Set(int32_t slot, WINDOW_LISTENER listener);
void WindowListener_Clear(int32_t slot);
void WindowListener_Notify(int32_t event, void* data);
