/*
 * Runs the thread that owns the window and the graphics device, and serves requests from other
 * threads in the order they were posted. Requests sit in a linked queue under one lock; one event
 * wakes the thread when something is posted, another wakes waiters when something is done. Playing
 * a frame takes the device for this thread, makes and finishes queued resource work, plays the
 * frame's command lists, presents, and gives the device back. Resource records move between
 * lock-free stacks and are retired once a frame has been played or discarded. GpuThread_Start must
 * succeed before requests are posted, and GpuThread_Stop ends the loop with a last request.
 */
#include "gfx/gputhread.h"

#include <cstring>

#include "core/lib.h"
#include "core/msghook.h"
#include "core/ticks.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "host/window/window.h"

namespace {

WINDOW_LISTENER s_listeners[2];

// The queue is a circular list with the head as sentinel, so an empty queue is a head linked to
// itself, and linking or unlinking needs no null checks.
void Queue_Clear(GPU_THREAD_REQUEST* head) {
    head->next = head;
    head->previous = head;
}

bool Queue_IsEmpty(const GPU_THREAD_REQUEST* head) { return head->next == head; }

// State and signal change together under the lock, which is what lets waiters test the state and
// reset the event without missing a completion. The request isn't touched once the lock is left:
// it may be on the stack of a waiter that has already returned.
void Complete(ZQGPUTHREAD* thread, GPU_THREAD_REQUEST* request) {
    Lock_Enter(&thread->queueLock);
    request->finishedTime = Time_ReadTicks();
    request->state = GPU_REQUEST_DONE;
    Event_Signal(&thread->requestDone, 0);
    Lock_Leave(&thread->queueLock);
}

void TimedPump(ZQGPUTHREAD* thread) {
    int64_t start = Time_ReadTicks();
    GpuThread_PumpMessages(thread);
    // Adds up, because several pumps can fall into one timing record.
    thread->currentTiming->pumpDuration += Time_ReadTicks() - start;
}

// The quit seen by the pump reaches the program here: at once (terminate-on-quit) or through
// the quit flag that Gfx_QuitCheck raises on the main thread.
void QuitCheck(ZQGPUTHREAD* thread, GFX_DEVICE* device) {
    if (!thread->quitSeen) return;
    if (thread->terminateOnQuit) {
        HostGfxDevice* d = Gfx_GetDeviceForThread();
        HostGfxSystem* s = Gfx_GetDirect3DForThread(device);
        // The device goes before the system that made it, and the window last, since the device
        // may still present to it.
        if (d != nullptr) HostGfx_Release(d);
        if (s != nullptr) HostGfx_Release(s);
        if (thread->window != nullptr) HostWindow_Destroy(thread->window);
        Os_ExitProcess(thread->exitCode);
    }
    // The exit code is stored before the flag is raised, so that whoever sees the flag finds the
    // code in place.
    Lib_GetBootData()->exitCode = thread->exitCode;
    device->quitSeen = 1;
}

// Brings the window in line with presentParams, which must be filled first. Messages are pumped
// after each change, so that the window has handled one step before the next begins.
void ApplyWindowStyle(ZQGPUTHREAD* thread, bool show) {
    if (thread->window == nullptr) return;
    GpuThread_PumpMessages(thread);
    thread->fullScreen = thread->presentParams.windowed ? 0 : 1;
    if (HostWindow_IsFullScreen(thread->window) != (thread->fullScreen != 0))
        HostWindow_SetFullScreen(thread->window, thread->fullScreen != 0);
    GpuThread_PumpMessages(thread);
    // The client area equals the back buffer.
    HostWindow_SetClientSize(thread->window, thread->presentParams.backBufferWidth,
                             thread->presentParams.backBufferHeight);
    GpuThread_PumpMessages(thread);
    // Listeners get the windowed flag as the third value of event 1. The array is local, so the
    // data holds only during the call.
    int32_t styleEvent[3] = {0, 0, thread->presentParams.windowed};
    WindowListener_Notify(1, styleEvent);
    if (show) {
        HostWindow_Show(thread->window, true);
        HostWindow_Activate(thread->window);
        GpuThread_PumpMessages(thread);
    }
}

void FillParams(ZQGPUTHREAD* thread, GFX_DEVICE* device, void* window) {
    GpuThread_FillPresentParams(&thread->presentParams, &device->displayMode, device->settings[PresentInterval],
                                window);
}

void CreateWindowRequest(ZQGPUTHREAD* thread, GFX_DEVICE* device) {
    // There is no window yet, so null is passed; the parameters are needed here for the client
    // size and the windowed flag, and are filled again with the real window when the device is
    // made.
    FillParams(thread, device, nullptr);
    // A negative backend means no window system is running. The flag remembers that it was started
    // here, so DestroyWindowRequest shuts down just what this thread started.
    if (HostWindow_GetBackend() < 0) {
        HostWindow_Init(HostWindow_ChooseBackend());
        thread->windowSystemStarted = 1;
    }
    HostWindowDesc desc{};
    desc.title = device->windowTitle != nullptr ? device->windowTitle : App_GetWindowClassName();
    desc.clientWidth = thread->presentParams.backBufferWidth;
    desc.clientHeight = thread->presentParams.backBufferHeight;
    // The window starts hidden and not full screen. ApplyWindowStyle sets its real mode and size
    // and then shows it, after the listeners have heard of it through event 0.
    desc.fullScreen = 0;
    desc.visible = 0;
    desc.proc = &App_WindowProc;
    desc.user = thread;
    thread->window = HostWindow_Create(&desc);
    if (thread->window == nullptr) return;
    HostWindow_SetIcon(thread->window, device->windowIcon);
    WindowListener_Notify(0, nullptr);
    ApplyWindowStyle(thread, true);
}

void DestroyWindowRequest(ZQGPUTHREAD* thread) {
    // Listeners hear event 2 while the window still exists, so they can let go of what they tied
    // to it.
    WindowListener_Notify(2, nullptr);
    if (thread->window != nullptr) {
        HostWindow_Destroy(thread->window);
        thread->window = nullptr;
    }
    if (thread->windowSystemStarted) {
        HostWindow_Shutdown();
        thread->windowSystemStarted = 0;
    }
}

// Runs while the GPU thread holds the device. It clears the old pointers without releasing them,
// so an earlier device must have gone through ReleaseDeviceRequest first. On failure
// device->device stays null, which is how a caller can tell.
void CreateDeviceRequest(ZQGPUTHREAD* thread, GFX_DEVICE* device) {
    device->direct3D = nullptr;
    device->device = nullptr;
    device->ownerThread = THREAD_NO_ID;
    device->ownerDirect3D = nullptr;
    device->ownerDevice = nullptr;
    device->pusherDirect3D = nullptr;
    device->pusherDevice = nullptr;
    HostGfxSystem* system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    // The hook may wrap or replace the system; what it returns is used from here on, and null ends
    // the creation.
    if (device->direct3DHook != nullptr) system = device->direct3DHook(system);
    if (system == nullptr) return;
    // Stored before the capability checks, because the calls below fetch the system back through
    // Gfx_GetDirect3DForThread.
    device->direct3D = system;
    device->pusherDirect3D = system;
    uint32_t adapter = (uint32_t)device->displayMode.adapter;
    if (!HostGfx_Succeeded(HostGfx_GetDeviceCaps(system, adapter, HOSTGFX_DEVTYPE_HAL, &thread->caps))) return;
    // Asks whether textures with 8-bit palette indices work on this adapter.
    device->paletteTextures = HostGfx_Succeeded(HostGfx_CheckDeviceFormat(
        Gfx_GetDirect3DForThread(device), adapter, HOSTGFX_DEVTYPE_HAL, HOSTGFX_FMT_A8R8G8B8, 0,
        HOSTGFX_RTYPE_TEXTURE, HOSTGFX_FMT_P8));
    uint32_t behaviour = HOSTGFX_CREATE_SOFTWARE_VERTEXPROCESSING;
    if (Gfx_CanUseHardwareVertexProcessing()) {
        behaviour = HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING;
    } else {
        device->vertexProcessing = -1;
    }
    // Without a window of its own the thread draws into the main window from the boot data.
    void* window = thread->window != nullptr ? (void*)thread->window : Lib_GetBootData()->mainWindow;
    FillParams(thread, device, window);
    HostGfxDevice* made = nullptr;
    HostGfxResult r = HostGfx_CreateDevice(Gfx_GetDirect3DForThread(device), adapter, HOSTGFX_DEVTYPE_HAL, window,
                                           behaviour, &thread->presentParams, &made);
    if (!HostGfx_Succeeded(r) || made == nullptr) {
        if (made != nullptr) HostGfx_Release(made);
        // The object is of no use without a device: released here rather than leaked.
        HostGfx_Release(system);
        device->device = nullptr;
        device->direct3D = nullptr;
        device->pusherDirect3D = nullptr;
        return;
    }
    HostGfx_SetOwnerThread(made, thread->runningThreadId);
    // Draws still pass the device's checks and counts; only the shading is left out.
    if (!device->picturesDrawn) HostGfx_SetPixelsShaded(made, false);
    device->device = made;
    // The GPU thread holds the device at this point, so the new one is entered as the pusher's and
    // the owner's entry stays empty.
    device->ownerDevice = nullptr;
    device->pusherDevice = made;
}

void ReleaseDeviceRequest(GFX_DEVICE* device) {
    // The device is released before the system it came from. The pointers are then cleared, so a
    // second release request does nothing.
    if (device->device != nullptr) HostGfx_Release(device->device);
    if (device->direct3D != nullptr) HostGfx_Release(device->direct3D);
    device->device = nullptr;
    device->direct3D = nullptr;
    device->ownerDevice = nullptr;
    device->ownerDirect3D = nullptr;
    device->pusherDevice = nullptr;
    device->pusherDirect3D = nullptr;
}

void ResetDeviceRequest(ZQGPUTHREAD* thread, GFX_DEVICE* device) {
    void* window = thread->window != nullptr ? (void*)thread->window : Lib_GetBootData()->mainWindow;
    FillParams(thread, device, window);
    // The window takes its new mode and size before the device is reset to match. It is shown and
    // activated only when the reset was asked for, not when it follows from a lost device.
    ApplyWindowStyle(thread, device->resetRequested != 0);
    HostGfxDevice* d = Gfx_GetDeviceForThread();
    if (d == nullptr) return;
    // A device that is still lost can't be reset, so the attempt is left for a later request.
    if (HostGfx_TestCooperativeLevel(d) != HOSTGFX_ERR_DEVICELOST) {
        HostGfxResult r = HostGfx_Reset(d, &thread->presentParams);
        device->lastResetResult = r;
        // A refused reset keeps the device lost, so that the next frame tries again.
        if (!HostGfx_Succeeded(r)) device->deviceLost = 1;
    }
    GpuThread_PumpMessages(thread);
    HostGfxDisplayMode mode;
    // The refresh rate is read back from the system, since the mode in force can differ from the
    // one asked for.
    if (HostGfx_Succeeded(HostGfx_GetDisplayMode(d, 0, &mode))) device->deviceRefreshRate = (int32_t)mode.refreshRate;
}

// Plays the slot that pusherSlot points to; the request itself carries just the completion state
// and times.
void PresentFrameRequest(ZQGPUTHREAD* thread, GFX_DEVICE* device, GPU_THREAD_REQUEST* request) {
    FRAME_SLOT* slot = device->pusherSlot;
    slot->state = FRAME_SLOT_PLAYING;
    Gfx_TransferDevice(GFX_TAKE_FOR_PUSHER);
    QuitCheck(thread, device);
    int64_t now = Time_ReadTicks();
    // Closes the current timing record and moves on to the next in the ring. This must come before
    // GpuThread_PlayFrame, which writes its present time into currentTiming: both durations then
    // land in the same new record. The record is cleared because it still holds an older frame's
    // times.
    thread->currentTiming->frameEnd = now;
    thread->previousTiming = thread->currentTiming;
    GPU_FRAME_TIMING* next = thread->currentTiming + 1;
    if (next == thread->timing + GPU_TIMING_RECORDS) next = thread->timing;
    std::memset(next, 0, sizeof(*next));
    next->frameStart = now;
    thread->currentTiming = next;
    int64_t playStart = Time_ReadTicks();
    GpuThread_PlayFrame(thread, slot);
    thread->currentTiming->playDuration = Time_ReadTicks() - playStart;
    Gfx_TransferDevice(GFX_GIVE_BACK);
    // Done by hand instead of through Complete, so that the request's state, the step to the next
    // slot and the freeing of this one appear together to anyone holding the lock.
    Lock_Enter(&thread->queueLock);
    request->finishedTime = Time_ReadTicks();
    request->state = GPU_REQUEST_DONE;
    device->pusherSlot = slot->next;
    // Cleared only after playing, because GpuThread_PlayFrame reads the frame number for its
    // timing stamps.
    std::atomic_ref<int32_t>(slot->frame).store(0);
    slot->state = FRAME_SLOT_PLAYED;
    slot->state = FRAME_SLOT_FREE;
    Event_Signal(&thread->requestDone, 0);
    Lock_Leave(&thread->queueLock);
    // Messages are pumped after the completion, so that slow message handling doesn't hold up a
    // thread waiting for the frame.
    TimedPump(thread);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

ZQGPUTHREAD::ZQGPUTHREAD() {
    handle = nullptr;
    threadId = THREAD_NO_ID;
    std::memset(&caps, 0, sizeof(caps));
    std::memset(&presentParams, 0, sizeof(presentParams));
    requestPosted = THREAD_EVENT{nullptr, 1};
    requestDone = THREAD_EVENT{nullptr, 0};
    std::memset(&queueLock, 0, sizeof(queueLock));
    Queue_Clear(&queue);
    queuedWork = finishingWork = inFlightWork = freeWork = LOCKFREE_STACK{nullptr, 0};
    std::memset(workRecords, 0, sizeof(workRecords));
    workHooks = GPU_WORK_HOOKS{nullptr, nullptr, nullptr};
    window = nullptr;
    fullScreen = 0;
    pumpMessages = 1;
    terminateOnQuit = 0;
    stopping = 0;
    startTime = 0;
    std::memset(timing, 0, sizeof(timing));
    currentTiming = &timing[0];
    previousTiming = &timing[1];
    quitSeen = 0;
    exitCode = 0;
    started = 0;
    windowSystemStarted = 0;
    runningThreadId = THREAD_NO_ID;
}

ZQGPUTHREAD::~ZQGPUTHREAD() = default;

// Each pass applies pending cursor and window changes, then takes at most one request. Window work
// is done here because this thread creates the window and pumps its messages.
uint32_t ZQGPUTHREAD::Run(uint32_t, uint32_t) {
    GFX_DEVICE* device = Gfx_GetDevice();
    bool leave = false;
    while (!leave) {
        // During a reset countdown messages are pumped on each pass, even when requests keep the
        // loop from going idle.
        if (device->resetCountdown > 0) TimedPump(this);
        // Read once, so that the value applied and the value recorded as shown are the same even
        // if another thread changes the wish in between.
        int32_t wanted = device->cursorWanted;
        if (wanted != device->cursorShown) {
            if (window != nullptr) HostWindow_SetCursorVisible(window, wanted != 0);
            device->cursorShown = wanted;
        }
        if (device->hideWanted && window != nullptr) {
            HostWindow_Show(window, false);
            device->hideWanted = 0;
        }
        Gfx_ApplyWindowChanges();
        Lock_Enter(&queueLock);
        // Reset under the same lock that GpuThread_PostRequest signals under. A request posted
        // before this is found in the queue below; one posted later signals again, so the idle
        // wait can't sleep through it.
        Event_Reset(&requestPosted);
        GPU_THREAD_REQUEST* request = nullptr;
        if (!Queue_IsEmpty(&queue)) {
            // New requests join at the tail, so the front is the oldest. Once unlinked, a running
            // request no longer counts as queued, and Queue_IsEmpty can be true while it is still
            // being served.
            request = queue.next;
            request->previous->next = request->next;
            request->next->previous = request->previous;
            request->next = request->previous = nullptr;
            request->state = GPU_REQUEST_RUNNING;
            request->startedTime = Time_ReadTicks();
            Event_Reset(&requestDone);
        }
        Lock_Leave(&queueLock);
        if (request == nullptr) {
            TimedPump(this);
            int64_t start = Time_ReadTicks();
            // The wait has a time limit, so that window messages and the wishes checked at the top
            // of the loop are served without any request.
            Event_Wait(&requestPosted, GPU_IDLE_WAIT_US);
            currentTiming->waitDuration += Time_ReadTicks() - start;
            continue;
        }
        switch (request->kind) {
        case GPU_REQUEST_FLUSH:
            // A flush plays no frame, but the call still moves queued, finishing and in-flight
            // work along. The device must be held for it.
            Gfx_TransferDevice(GFX_TAKE_FOR_PUSHER);
            QuitCheck(this, device);
            GpuThread_PlayFrame(this, nullptr);
            Gfx_TransferDevice(GFX_GIVE_BACK);
            break;
        case GPU_REQUEST_LEAVE:
            // The loop ends only after the switch, so this request is still completed below and
            // the thread in GpuThread_Stop wakes up.
            leave = true;
            break;
        case GPU_REQUEST_CREATE_WINDOW:
            CreateWindowRequest(this, device);
            break;
        case GPU_REQUEST_DESTROY_WINDOW:
            DestroyWindowRequest(this);
            break;
        case GPU_REQUEST_CREATE_DEVICE:
            Gfx_TransferDevice(GFX_TAKE_FOR_PUSHER);
            CreateDeviceRequest(this, device);
            Gfx_TransferDevice(GFX_GIVE_BACK);
            break;
        case GPU_REQUEST_RELEASE_DEVICE:
            Gfx_TransferDevice(GFX_TAKE_FOR_PUSHER);
            ReleaseDeviceRequest(device);
            Gfx_TransferDevice(GFX_GIVE_BACK);
            break;
        case GPU_REQUEST_RESET_DEVICE:
            Gfx_TransferDevice(GFX_TAKE_FOR_PUSHER);
            ResetDeviceRequest(this, device);
            Gfx_TransferDevice(GFX_GIVE_BACK);
            break;
        case GPU_REQUEST_PRESENT_FRAME:
            PresentFrameRequest(this, device, request);
            continue;  // completes itself
        default:
            break;  // never posted
        }
        Complete(this, request);
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------

bool GpuThread_Start(ZQGPUTHREAD* thread, int32_t pumpMessages) {
    if (!Event_Create(&thread->requestPosted, 1)) return false;
    if (!Event_Create(&thread->requestDone, 0) || !Lock_Init(&thread->queueLock)) {
        Event_Close(&thread->requestPosted);
        Event_Close(&thread->requestDone);
        return false;
    }
    thread->quitSeen = 0;
    thread->exitCode = 0;
    thread->terminateOnQuit = 0;
    Queue_Clear(&thread->queue);
    thread->queuedWork = thread->finishingWork = thread->inFlightWork = thread->freeWork = LOCKFREE_STACK{nullptr, 0};
    std::memset(thread->workRecords, 0, sizeof(thread->workRecords));
    // All records start on the free stack; GpuThread_DeferWork takes them from there and
    // GpuThread_RetireWork returns them.
    for (GPU_WORK_RECORD& record : thread->workRecords) LockFreeStack_Push(&thread->freeWork, &record, GPU_WORK_LINK_OFFSET);
    std::memset(thread->timing, 0, sizeof(thread->timing));
    thread->currentTiming = &thread->timing[0];
    thread->previousTiming = &thread->timing[1];
    thread->startTime = Time_ReadTicks();
    thread->pumpMessages = pumpMessages;
    thread->window = nullptr;
    thread->fullScreen = 0;
    thread->stopping = 0;
    thread->runningThreadId = THREAD_NO_ID;
    // The queue, stacks and timing must be ready before this line, because the new thread can
    // enter Run at once.
    if (!Thread_Create(thread, "pusher", 0, 0, OS_PRIORITY_ABOVE_NORMAL, GPU_THREAD_STACK_SIZE, 0)) {
        Event_Close(&thread->requestPosted);
        Event_Close(&thread->requestDone);
        Lock_Destroy(&thread->queueLock);
        return false;
    }
    // Requests come only after this; the loop reads the id through an atomic.
    thread->runningThreadId = thread->threadId;
    thread->started = 1;
    return true;
}

// Appends to the tail and wakes the thread. The request isn't copied: the caller owns the memory
// and must keep it alive and unmoved until its state is GPU_REQUEST_DONE.
void GpuThread_PostRequest(ZQGPUTHREAD* thread, GPU_THREAD_REQUEST* request) {
    Lock_Enter(&thread->queueLock);
    request->state = GPU_REQUEST_QUEUED;
    request->queuedTime = Time_ReadTicks();
    GPU_THREAD_REQUEST* head = &thread->queue;
    request->next = head;
    request->previous = head->previous;
    head->previous->next = request;
    head->previous = request;
    Event_Signal(&thread->requestPosted, 0);
    Lock_Leave(&thread->queueLock);
}

namespace {
// The GPU thread takes the device for every request: a holder that waits for one gives the device
// up meanwhile and takes it back after, or neither thread could go on.
int32_t Holder_GiveUp() { return Gfx_IsPusherThread() ? 0 : Gfx_ReleaseDevice(); }
void Holder_TakeBack(int32_t held) {
    if (held) Gfx_AcquireDevice();
}
}  // namespace

// Waits for one request, or with null for everything posted so far. An empty queue alone isn't
// enough for the latter, as the last request may still be running; the flush posted afterwards
// queues behind it and so waits it out too.
void GpuThread_WaitRequest(ZQGPUTHREAD* thread, GPU_THREAD_REQUEST* request) {
    if (request == nullptr) {
        Lock_Enter(&thread->queueLock);
        while (!Queue_IsEmpty(&thread->queue)) {
            Event_Reset(&thread->requestDone);
            Lock_Leave(&thread->queueLock);
            Event_Wait(&thread->requestDone, THREAD_WAIT_FOREVER);
            Lock_Enter(&thread->queueLock);
        }
        Lock_Leave(&thread->queueLock);
        GpuThread_Call(thread, GPU_REQUEST_FLUSH);
        return;
    }
    int32_t held = Holder_GiveUp();
    Lock_Enter(&thread->queueLock);
    // requestDone is shared by all requests, so a wake-up may be for another one and the state is
    // tested again. The event is reset while the lock is held: a completion that follows must take
    // the lock first and will signal after the reset.
    while (request->state != GPU_REQUEST_DONE) {
        Event_Reset(&thread->requestDone);
        Lock_Leave(&thread->queueLock);
        Event_Wait(&thread->requestDone, THREAD_WAIT_FOREVER);
        Lock_Enter(&thread->queueLock);
    }
    Lock_Leave(&thread->queueLock);
    Holder_TakeBack(held);
}

// Posts a request and waits for it. The request can live on this stack because the wait returns
// only once it is done. Must not be called on the GPU thread, which would then wait for itself.
void GpuThread_Call(ZQGPUTHREAD* thread, int32_t kind) {
    int32_t held = Holder_GiveUp();
    GPU_THREAD_REQUEST request{};
    request.kind = kind;
    GpuThread_PostRequest(thread, &request);
    GpuThread_WaitRequest(thread, &request);
    Holder_TakeBack(held);
}

// Lets the GPU thread make progress rather than drain: with requests queued it waits for a
// completion, not for the whole queue. With three queued it can return after the first. With none
// queued, a flush goes behind whatever is still running.
void GpuThread_Sync(ZQGPUTHREAD* thread) {
    int32_t held = Holder_GiveUp();
    Lock_Enter(&thread->queueLock);
    bool empty = Queue_IsEmpty(&thread->queue);
    if (!empty) Event_Reset(&thread->requestDone);
    Lock_Leave(&thread->queueLock);
    if (empty) {
        GpuThread_Call(thread, GPU_REQUEST_FLUSH);
    } else {
        Event_Wait(&thread->requestDone, THREAD_WAIT_FOREVER);
    }
    Holder_TakeBack(held);
}

// Repeats flushes until the three work stacks are empty, then waits for the queue to run dry. One
// flush may not do, since unfinished transfers go back on the finishing stack.
void GpuThread_FlushWork(ZQGPUTHREAD* thread) {
    GFX_DEVICE* device = Gfx_GetDevice();
    while (thread->queuedWork.top != nullptr || thread->finishingWork.top != nullptr ||
           thread->inFlightWork.top != nullptr) {
        // On a lost device the queued and finishing work may not get done, so the loop stops once
        // nothing is in flight instead of turning for good.
        if (device->deviceLost && thread->inFlightWork.top == nullptr) break;
        GpuThread_Call(thread, GPU_REQUEST_FLUSH);
    }
    Lock_Enter(&thread->queueLock);
    while (!Queue_IsEmpty(&thread->queue)) {
        Event_Reset(&thread->requestDone);
        Lock_Leave(&thread->queueLock);
        Event_Wait(&thread->requestDone, THREAD_WAIT_FOREVER);
        Lock_Enter(&thread->queueLock);
    }
    Lock_Leave(&thread->queueLock);
}

// Takes no queue lock; the stack links slots through their own memory at GPU_WORK_LINK_OFFSET, so
// a slot must not be on another stack that uses the same link.
void GpuThread_QueueWork(ZQGPUTHREAD* thread, void* slot) {
    LockFreeStack_Push(&thread->queuedWork, slot, GPU_WORK_LINK_OFFSET);
}

// Works through the stack from the newest slot to the oldest. Without a make hook the slots are
// taken off and nothing more happens to them.
void GpuThread_PerformQueuedWork(ZQGPUTHREAD* thread) {
    while (void* slot = LockFreeStack_Pop(&thread->queuedWork, GPU_WORK_LINK_OFFSET)) {
        if (thread->workHooks.make != nullptr) thread->workHooks.make(slot);
    }
}

void GpuThread_FinishWork(ZQGPUTHREAD* thread) {
    // Slots that aren't finished yet go on a separate stack. Put straight back on finishingWork,
    // they would be popped again by this same loop, which might then not end.
    LOCKFREE_STACK retry{nullptr, 0};
    while (void* slot = LockFreeStack_Pop(&thread->finishingWork, GPU_WORK_LINK_OFFSET)) {
        if (thread->workHooks.transfer != nullptr) thread->workHooks.transfer(slot, &retry);
    }
    // The retry stack holds them newest first; relinked oldest first, the chain goes back in
    // the order they had on the finishing stack.
    void* first = nullptr;
    void* last = nullptr;
    // With A, B, C popped in that order and all retried, this loop pops C, B, A and builds A to B
    // to C, so A is on top again.
    while (void* slot = LockFreeStack_Pop(&retry, GPU_WORK_LINK_OFFSET)) {
        static_cast<GPU_WORK_RECORD*>(slot)->workLink = first;
        if (last == nullptr) last = slot;
        first = slot;
    }
    if (first != nullptr) LockFreeStack_PushChain(&thread->finishingWork, first, last, GPU_WORK_LINK_OFFSET);
}

void GpuThread_RetireWork(ZQGPUTHREAD* thread) {
    while (void* node = LockFreeStack_Pop(&thread->inFlightWork, GPU_WORK_LINK_OFFSET)) {
        auto* record = static_cast<GPU_WORK_RECORD*>(node);
        // The hook runs before the fields are cleared, since it gets the record and needs the
        // object in it. Only a cleared record goes back on the free stack.
        if (thread->workHooks.releaseObject != nullptr) thread->workHooks.releaseObject(record);
        record->object = nullptr;
        record->classId = 0;
        record->parentOrKind = 0;
        LockFreeStack_Push(&thread->freeWork, record, GPU_WORK_LINK_OFFSET);
    }
}

void GpuThread_DeferWork(ZQGPUTHREAD* thread, const GPU_WORK_DESCRIPTION* description) {
    void* node;
    // When no record is free, in-flight ones must be retired first. The GPU thread does so itself,
    // because a call would wait for itself; other threads ask it with a flush. It loops because
    // another thread may take the freed record first.
    while ((node = LockFreeStack_Pop(&thread->freeWork, GPU_WORK_LINK_OFFSET)) == nullptr) {
        if (Gfx_IsPusherThread()) {
            GpuThread_RetireWork(thread);
        } else {
            GpuThread_Call(thread, GPU_REQUEST_FLUSH);
        }
    }
    auto* record = static_cast<GPU_WORK_RECORD*>(node);
    record->classId = description->classId;
    record->object = description->object;
    record->parentOrKind = description->parentOrKind;
    // The fields are filled before the push, as the GPU thread can pop the record as soon as it is
    // on the stack.
    LockFreeStack_Push(&thread->inFlightWork, record, GPU_WORK_LINK_OFFSET);
}

void GpuThread_SetWorkHooks(ZQGPUTHREAD* thread, const GPU_WORK_HOOKS* hooks) {
    // The hooks are copied, so the caller's structure may go away; null removes all three.
    thread->workHooks = hooks != nullptr ? *hooks : GPU_WORK_HOOKS{nullptr, nullptr, nullptr};
}

void GpuThread_Stop(ZQGPUTHREAD* thread) {
    if (!thread->started) return;
    thread->stopping = 1;
    // The leave request joins the tail, so requests posted earlier are still served.
    GpuThread_Call(thread, GPU_REQUEST_LEAVE);
    // The join must come before the closing: the thread is still inside Complete, using the event
    // and the lock, when the caller wakes from the request above.
    Thread_Join(thread, nullptr);
    Thread_CloseHandle(thread);
    Event_Close(&thread->requestPosted);
    Event_Close(&thread->requestDone);
    Lock_Destroy(&thread->queueLock);
    thread->runningThreadId = THREAD_NO_ID;
    thread->threadId = THREAD_NO_ID;
    thread->started = 0;
}

void GpuThread_SetIdealProcessor(ZQGPUTHREAD* thread, int32_t processor) {
    if (thread->handle != nullptr) Os_SetThreadIdealProcessor(thread->handle, processor);
}

void GpuThread_PumpMessages(ZQGPUTHREAD* thread) {
    if (!thread->pumpMessages) return;
    HostWindowMessage message;
    while (HostWindow_PeekMessage(&message, true)) {
        // A quit is only noted here; QuitCheck acts on it later, when the next flush or frame
        // begins. The pump goes on until no message is left.
        if (message.message == HOSTWINDOW_MSG_QUIT) {
            thread->exitCode = (int32_t)message.wParam;
            thread->quitSeen = 1;
        }
        HostWindow_DispatchMessage(&message);
    }
}

// ---------------------------------------------------------------------------------------------
// Playing a frame

void GpuThread_PlayFrame(ZQGPUTHREAD* thread, FRAME_SLOT* slot) {
    // A null slot means a flush: resource work moves on and the device state is checked, but
    // nothing is drawn or presented.
    GFX_DEVICE* device = Gfx_GetDevice();
    // Resource work comes before the lists are played, so that lists can use what was just made.
    GpuThread_PerformQueuedWork(thread);
    GpuThread_FinishWork(thread);
    HostGfxDevice* d = Gfx_GetDeviceForThread();
    if (d != nullptr) {
        HostGfxResult level = HostGfx_TestCooperativeLevel(d);
        if (level == HOSTGFX_OK) {
            // Other results leave the flag as it was.
            device->deviceLost = 0;
        } else if (level == HOSTGFX_ERR_DEVICELOST || level == HOSTGFX_ERR_DEVICENOTRESET) {
            device->deviceLost = 1;
        }
    }
    int32_t frame = slot != nullptr ? slot->frame : 0;
    // A frame is dropped while the device is lost or a reset is counting down. Its lists then go
    // to the discard hook instead of the play hook, and it counts as discarded.
    bool drawable = slot != nullptr && d != nullptr && !device->deviceLost && device->resetCountdown <= 0;
    const GFX_COMMAND_LIST_OPS& ops = device->listOps;
    if (drawable) {
        HostGfx_BeginScene(d);
        FrameTiming_Begin(FRAME_ROW_D3D_PUSH, frame);
        if (device->listOpsSet && ops.play != nullptr && slot->firstList != nullptr) ops.play(slot, d);
        FrameTiming_End(FRAME_ROW_D3D_PUSH, frame);
        if (device->queryIssue != nullptr && device->queryIssue->query != nullptr)
            HostGfx_QueryIssue(device->queryIssue->query, HOSTGFX_ISSUE_END);
        HostGfx_EndScene(d);
    } else if (slot != nullptr && device->listOpsSet && ops.discard != nullptr && slot->firstList != nullptr) {
        ops.discard(slot);
    }
    // Retired only after the lists have been played or discarded, because they may still refer to
    // these objects.
    GpuThread_RetireWork(thread);
    if (!drawable) {
        if (slot != nullptr) ++device->discardedFrames;
        return;
    }
    // Unbinds everything the frame left set, since a bound resource stays referenced by the
    // device. The stage and stream limits come from the caps read when the device was created.
    for (uint32_t stage = 0; stage < thread->caps.maxSimultaneousTextures; ++stage) HostGfx_SetTexture(d, stage, nullptr);
    for (uint32_t stream = 0; stream < thread->caps.maxStreams; ++stream) HostGfx_SetStreamSource(d, stream, nullptr, 0, 0);
    HostGfx_SetFVF(d, HOSTGFX_FVF_XYZ);
    HostGfx_SetVertexShader(d, nullptr);
    HostGfx_SetPixelShader(d, nullptr);
    HostGfx_SetIndices(d, nullptr);
    // The cached shaders must follow the null shaders set above, or the cache would name shaders
    // that are no longer bound.
    device->cachedVertexShader = nullptr;
    device->cachedPixelShader = nullptr;
    int64_t presentStart = Time_ReadTicks();
    FrameTiming_Begin(FRAME_ROW_D3D_PRESENT, frame);
    HostGfx_Present(d, nullptr, nullptr, nullptr, nullptr);
    FrameTiming_End(FRAME_ROW_D3D_PRESENT, frame);
    if (device->pusherBackBuffer != nullptr) device->pusherBackBuffer = device->pusherBackBuffer->next;
    FrameTiming_Begin(FRAME_ROW_D3D_WAIT, frame);
    // Polls an earlier frame's query until the GPU has reached it, which limits how far this
    // thread can run ahead. The issue and wait pointers each step once per presented frame, so the
    // distance between them stays the same.
    if (device->queryWait != nullptr) {
        if (device->queryWait->query != nullptr) {
            while (HostGfx_QueryGetData(device->queryWait->query, nullptr, 0, HOSTGFX_GETDATA_FLUSH) == HOSTGFX_FALSE) {
                if (device->settings[SleepWhilePolling]) Thread_Sleep(1000);
            }
        }
        device->queryWait = device->queryWait->next;
    }
    if (device->queryIssue != nullptr) device->queryIssue = device->queryIssue->next;
    FrameTiming_End(FRAME_ROW_D3D_WAIT, frame);
    // Covers the query wait as well as the present call.
    thread->currentTiming->presentDuration = Time_ReadTicks() - presentStart;
    ++device->playedFrames;
}

// ---------------------------------------------------------------------------------------------

void GpuThread_FillPresentParams(HostGfxPresentParams* out, const DISPLAY_MODE* mode, int32_t syncInterval,
                                 void* window) {
    std::memset(out, 0, sizeof(*out));
    out->backBufferWidth = (uint32_t)mode->backBufferWidth;
    out->backBufferHeight = (uint32_t)mode->backBufferHeight;
    // The sum picks the size and the alpha bits settle ties: 15 + 1 gives A1R5G5B5, 16 + 0 gives
    // R5G6B5. A sum of 32 falls to the default, where 30 + 2 gives A2R10G10B10 and 24 + 8 gives
    // A8R8G8B8.
    switch (mode->colourBits + mode->alphaBits) {
    case 15: out->backBufferFormat = HOSTGFX_FMT_X1R5G5B5; break;
    case 16: out->backBufferFormat = mode->alphaBits == 1 ? HOSTGFX_FMT_A1R5G5B5 : HOSTGFX_FMT_R5G6B5; break;
    case 24: out->backBufferFormat = HOSTGFX_FMT_X8R8G8B8; break;
    case 64: out->backBufferFormat = mode->floatBackBuffer ? HOSTGFX_FMT_A16B16G16R16F : HOSTGFX_FMT_A16B16G16R16; break;
    case 128: out->backBufferFormat = HOSTGFX_FMT_A32B32G32R32F; break;
    default: out->backBufferFormat = mode->alphaBits == 2 ? HOSTGFX_FMT_A2R10G10B10 : HOSTGFX_FMT_A8R8G8B8; break;
    }
    out->backBufferCount = (uint32_t)mode->backBufferCount;
    out->swapEffect = HOSTGFX_SWAPEFFECT_DISCARD;
    out->deviceWindow = window;
    out->windowed = mode->windowed;
    out->enableAutoDepthStencil = 1;
    // Chosen the same way: 15 + 1 gives D15S1, and 24 + 8 gives D24S8 or its float form. A sum of
    // 24, as any other not listed, gives D24X8.
    switch (mode->depthBits + mode->stencilBits) {
    case 16: out->autoDepthStencilFormat = mode->stencilBits ? HOSTGFX_FMT_D15S1 : HOSTGFX_FMT_D16; break;
    case 32:
        if (mode->stencilBits == 4) {
            out->autoDepthStencilFormat = HOSTGFX_FMT_D24X4S4;
        } else if (mode->stencilBits == 8) {
            out->autoDepthStencilFormat = mode->floatDepth ? HOSTGFX_FMT_D24FS8 : HOSTGFX_FMT_D24S8;
        } else {
            out->autoDepthStencilFormat = mode->floatDepth ? HOSTGFX_FMT_D32F_LOCKABLE : HOSTGFX_FMT_D32;
        }
        break;
    default: out->autoDepthStencilFormat = HOSTGFX_FMT_D24X8; break;
    }
    // A windowed device must ask for rate 0, as it runs at the desktop's rate.
    out->fullScreenRefreshRate = mode->windowed ? 0 : (uint32_t)mode->refreshRate;
    // Clamped to 0 to 4, because it indexes the five-entry table below.
    int32_t interval = syncInterval < 0 ? 0 : (syncInterval > 4 ? 4 : syncInterval);
    static const uint32_t kFullScreen[5] = {HOSTGFX_PRESENT_INTERVAL_IMMEDIATE, HOSTGFX_PRESENT_INTERVAL_ONE,
                                            HOSTGFX_PRESENT_INTERVAL_TWO, HOSTGFX_PRESENT_INTERVAL_THREE,
                                            HOSTGFX_PRESENT_INTERVAL_FOUR};
    // In a window just immediate and one are used: an interval of 3 becomes ONE here but THREE in
    // full screen.
    if (mode->windowed) {
        out->presentationInterval = interval == 0 ? HOSTGFX_PRESENT_INTERVAL_IMMEDIATE : HOSTGFX_PRESENT_INTERVAL_ONE;
    } else {
        out->presentationInterval = kFullScreen[interval];
    }
}

// ---------------------------------------------------------------------------------------------
// Window class name, procedure and listeners

void App_ParseWindowClassName(const char* commandLine, char* out, uint32_t outSize) {
    const char* start = commandLine != nullptr ? commandLine : "";
    const char* end;
    if (*start == '"') {
        ++start;
        end = start;
        while (*end != 0 && *end != '"') ++end;
    } else {
        end = start;
        while (*end != 0 && *end != ' ' && *end != '\t') ++end;
    }
    const char* base = start;
    for (const char* p = start; p < end; ++p)
        if (*p == '/' || *p == ':' || *p == '\\') base = p + 1;
    const char* stop = end;
    // The last dot wins, so a.b.exe gives a.b. The scan starts at the base name, so dots in folder
    // names don't count.
    for (const char* p = base; p < end; ++p)
        if (*p == '.') stop = p;
    uint32_t length = (uint32_t)(stop - base);
    if (length > 255) length = 255;
    if (outSize == 0) return;
    if (length > outSize - 1) length = outSize - 1;
    // An empty line, or a name such as .exe with nothing before its dot, gets the fallback, cut to
    // fit if the buffer is small.
    if (length == 0) {
        const char* fallback = "test";
        uint32_t n = 0;
        while (fallback[n] != 0 && n + 1 < outSize) {
            out[n] = fallback[n];
            ++n;
        }
        out[n] = 0;
        return;
    }
    std::memcpy(out, base, length);
    out[length] = 0;
}

// Built on the first call and then kept, so the pointer stays valid for the life of the program.
const char* App_GetWindowClassName() {
    static char s_name[256];
    static bool s_made = false;
    if (!s_made) {
        App_ParseWindowClassName(Os_GetCommandLine(), s_name, sizeof(s_name));
        s_made = true;
    }
    return s_name;
}

int32_t App_WindowProc(void*, HostWindow* window, uint32_t message, uint32_t wParam, int32_t lParam) {
    MessageHook_Dispatch(window, message, wParam, lParam);  // the keyboard and mouse modules look first
    if (message == HOSTWINDOW_MSG_CLOSE) {
        // Closing doesn't destroy the window. It posts a quit message, which
        // GpuThread_PumpMessages picks up, and returns before the default handling.
        HostWindow_PostQuitMessage(0);
        return 0;
    }
    if (message == HOSTWINDOW_MSG_DESTROY) return 0;
    return HostWindow_DefaultProc(window, message, wParam, lParam);
}

void WindowListener_Set(int32_t slot, WINDOW_LISTENER listener) {
    // Other slot numbers are ignored. A new listener replaces the one in its slot.
    if (slot == 0 || slot == 1) s_listeners[slot] = listener;
}

void WindowListener_Clear(int32_t slot) { WindowListener_Set(slot, nullptr); }

// Calls the listeners on the calling thread, slot 0 first. Event 0 follows the window's creation,
// 1 a change of style, and 2 comes before its destruction; data is null except for event 1.
void WindowListener_Notify(int32_t event, void* data) {
    for (WINDOW_LISTENER listener : s_listeners)
        if (listener != nullptr) listener(event, data);
}
