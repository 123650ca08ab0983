/*
 * Runs requests one at a time on a single background thread and hands them back on the main
 * thread. A submitted request waits in `pending`, is `current` while its Execute runs, then sits
 * in `completed` until a completion pass marks it idle and calls Complete. `pendingLock` guards
 * the first two stages and `completedLock` the last; where both are held, `pendingLock` is taken
 * first. Requests are accepted between AsyncThread_Start and AsyncThread_Stop.
 */
#include "zqresource/asyncthread.h"

#include <new>

#include "zqresource/zqresource_local.h"

namespace {

using REQUEST = ZQASYNCTHREAD::REQUEST;

// Call it with the queue's lock held. The walk starts behind the head and ends on reaching it
// again, so the sentinel's own id is never compared.
bool Queue_Contains(REQUEST* head, int64_t id, REQUEST** found)
{
    for (REQUEST* r = head->next; r != head; r = r->next) {
        if (r->id == id) {
            if (found != nullptr) *found = r;
            return true;
        }
    }
    return false;
}

// The stop word of a worker whose thread ended because the program quit (1: asked to stop).
constexpr uint32_t kEndedOnQuit = 2;

bool Worker_IsQuitting(ZQASYNCTHREAD* worker)
{
    return worker->stop.load() != 0 || Lib_GetBootData()->quitFlag.load() != 0;
}

}  // namespace

ZQASYNCTHREAD::REQUEST::REQUEST() : id(ASYNC_INVALID_ID), idle(1), previous(this), next(this) {}

ZQASYNCTHREAD::REQUEST::~REQUEST()
{
    // No lock is taken here, so a request has to be cancelled or completed before it is destroyed.
    List_Unlink(this);
    idle = 1;
}

void ZQASYNCTHREAD::REQUEST::Complete() {}

ZQASYNCTHREAD::ZQASYNCTHREAD()
    : wake{nullptr, 0}, finished{nullptr, 0}, current(nullptr), nextId(0), stop(0), started(0), priority(0)
{
    thread.owner = this;
}

ZQASYNCTHREAD::~ZQASYNCTHREAD()
{
    AsyncThread_Stop(this);
}

uint32_t ZQASYNCTHREAD::THREAD::Run(uint32_t, uint32_t)
{
    ZQASYNCTHREAD* w = owner;
    for (;;) {
        Lock_Enter(&w->pendingLock);
        // Tested again after every wake-up, since the wait also ends by timeout with nothing
        // queued.
        while (List_IsEmpty<REQUEST>(&w->pending) && !Worker_IsQuitting(w)) {
            Lock_Leave(&w->pendingLock);
            // The quit flag has no event of its own: look at it now and then.
            Event_Wait(&w->wake, 100000);
            Lock_Enter(&w->pendingLock);
        }
        // Quitting wins over queued work: whatever is still pending stays in the queue,
        // unexecuted.
        if (Worker_IsQuitting(w)) {
            uint32_t running = 0;
            // Only 0 becomes kEndedOnQuit; a 1 stored by AsyncThread_Stop is left as it is.
            w->stop.compare_exchange_strong(running, kEndedOnQuit);
            Lock_Leave(&w->pendingLock);
            return 0;
        }
        // Reset in the same locked step that makes the request current, so a waiter that finds it
        // running does not wake on the signal of the request before it.
        Event_Reset(&w->finished);
        REQUEST* request = List_TakeFirst<REQUEST>(&w->pending);
        w->current = request;
        Lock_Leave(&w->pendingLock);

        request->Execute();

        // Both locks are held for the move, so a thread that no longer sees the request as current
        // finds it in the completed queue, unless a completion pass has already taken it.
        Lock_Enter(&w->pendingLock);
        Lock_Enter(&w->completedLock);
        List_PushBack<REQUEST>(&w->completed, request);
        w->current = nullptr;
        Lock_Leave(&w->completedLock);
        Lock_Leave(&w->pendingLock);
        Event_Signal(&w->finished, 0);
    }
}

void AsyncThread_CompleteFinished(ZQASYNCTHREAD* w)
{
    if (!w->started) return;
    Lock_Enter(&w->completedLock);
    while (!List_IsEmpty<REQUEST>(&w->completed)) {
        REQUEST* request = List_TakeFirst<REQUEST>(&w->completed);
        // The lock is released around Complete, which may therefore submit or cancel requests
        // itself. Idle is set first so that Complete can submit the same request again.
        Lock_Leave(&w->completedLock);
        request->idle = 1;
        request->Complete();
        Lock_Enter(&w->completedLock);
    }
    Lock_Leave(&w->completedLock);
}

void AsyncThread_WaitQueued(ZQASYNCTHREAD* w)
{
    for (;;) {
        // Looked at in every round: once the thread has ended, the pending queue would never
        // become empty.
        if (AsyncThread_HasEnded(w) != 0) return;
        Lock_Enter(&w->pendingLock);
        const bool queued = w->current != nullptr || !List_IsEmpty<REQUEST>(&w->pending);
        Lock_Leave(&w->pendingLock);
        if (!queued) return;
        Event_Wait(&w->finished, 1000);
    }
}

int32_t AsyncThread_HasEnded(ZQASYNCTHREAD* w)
{
    // The quit flag alone does not count; the thread must have seen it and stored kEndedOnQuit.
    // After AsyncThread_Stop it is `started` that gives the answer.
    return !w->started || w->stop.load() == kEndedOnQuit ? 1 : 0;
}

void ZQASYNCTHREAD::Update()
{
    AsyncThread_CompleteFinished(this);
}

int32_t AsyncThread_Start(ZQASYNCTHREAD* w, int32_t priority, uint32_t stackSize)
{
    if (w->started) {
        // A worker whose thread ended when the program quit runs its queue again once the quit is
        // called off; otherwise everything submitted after it would wait for ever.
        if (w->stop.load() != kEndedOnQuit || Lib_GetBootData()->quitFlag.load() != 0) return 1;
        // Only the thread is replaced. Locks, events, update registration and both queues stay, so
        // requests queued before the quit still run.
        Thread_Join(&w->thread, nullptr);
        Thread_CloseHandle(&w->thread);
        w->stop = 0;
        if (!Thread_Create(&w->thread, "Async", 0, 0, w->priority, stackSize, 0)) {
            w->stop = kEndedOnQuit;
            return 0;
        }
        Event_Signal(&w->wake, 0);
        return 1;
    }
    Lock_Init(&w->pendingLock);
    Lock_Init(&w->completedLock);
    Event_Create(&w->wake, 1);
    Event_Create(&w->finished, 0);
    w->stop = 0;
    w->priority = priority;
    w->started = 1;
    Lib_RegisterUpdateFunction(w, 0);
    if (!Thread_Create(&w->thread, "Async", 0, 0, priority, stackSize, 0)) {
        // Everything set up above is undone, so a later call begins from the start.
        Update_Unregister(w);
        Event_Close(&w->wake);
        Event_Close(&w->finished);
        Lock_Destroy(&w->pendingLock);
        Lock_Destroy(&w->completedLock);
        w->started = 0;
        return 0;
    }
    return 1;
}

int32_t AsyncThread_Stop(ZQASYNCTHREAD* w)
{
    if (!w->started) return 0;
    w->stop = 1;
    Event_Signal(&w->wake, 0);
    // The join lets a running Execute finish. After it no other thread uses the queues, so they
    // are emptied below without locks.
    Thread_Join(&w->thread, nullptr);
    Thread_CloseHandle(&w->thread);
    Update_Unregister(w);
    Event_Close(&w->wake);
    Event_Close(&w->finished);
    for (REQUEST* head : {static_cast<REQUEST*>(&w->pending), static_cast<REQUEST*>(&w->completed)}) {
        while (REQUEST* r = List_TakeFirst<REQUEST>(head)) {
            // No Complete is called for these. With the invalid id, a later wait on the request
            // returns at once.
            r->id = ASYNC_INVALID_ID;
            r->idle = 1;
        }
    }
    w->current = nullptr;
    Lock_Destroy(&w->pendingLock);
    Lock_Destroy(&w->completedLock);
    w->started = 0;
    return 1;
}

int64_t AsyncThread_Submit(ZQASYNCTHREAD* w, REQUEST* request)
{
    // A worker whose thread ended on quit still counts as started: it accepts the request, which
    // then stays queued.
    if (!w->started || request == nullptr || request->idle.load() == 0) return ASYNC_INVALID_ID;
    Lock_Enter(&w->pendingLock);
    const int64_t id = w->nextId;
    // Past the largest valid id the counter wraps to the most negative one, never reaching the
    // invalid id.
    w->nextId = id == ASYNC_INVALID_ID - 1 ? static_cast<int64_t>(0x8000000000000000ull) : id + 1;
    request->id = id;
    request->idle = 0;
    List_PushBack<REQUEST>(&w->pending, request);
    Lock_Leave(&w->pendingLock);
    Event_Signal(&w->wake, 0);
    return id;
}

int32_t AsyncThread_Cancel(ZQASYNCTHREAD* w, int32_t wait, int64_t id)
{
    if (!w->started || id == ASYNC_INVALID_ID) return 0;
    Lock_Enter(&w->pendingLock);
    // The stages are searched in the order a request passes through them. With `wait`, a running
    // request is let finish, is then found in the completed queue and taken out there, giving 1;
    // without it the answer is 0.
    while (w->current != nullptr && w->current->id == id) {
        Lock_Leave(&w->pendingLock);
        if (!wait) return 0;
        Event_Wait(&w->finished, 1000);
        Lock_Enter(&w->pendingLock);
    }
    REQUEST* found = nullptr;
    if (Queue_Contains(&w->pending, id, &found)) {
        List_Unlink(found);
        found->idle = 1;
        Lock_Leave(&w->pendingLock);
        return 1;
    }
    Lock_Leave(&w->pendingLock);
    Lock_Enter(&w->completedLock);
    if (Queue_Contains(&w->completed, id, &found)) {
        List_Unlink(found);
        found->idle = 1;
        Lock_Leave(&w->completedLock);
        return 1;
    }
    Lock_Leave(&w->completedLock);
    return 0;
}

int32_t AsyncThread_CancelRequest(ZQASYNCTHREAD* w, REQUEST* request, int32_t wait)
{
    // An idle request keeps its last id, so the flag decides and not the id.
    if (request->idle.load() != 0) return 0;
    return AsyncThread_Cancel(w, wait, request->id);
}

void AsyncWorker_CancelAndWait(ZQASYNCTHREAD* w, REQUEST* request) { AsyncThread_CancelRequest(w, request, 1); }

int32_t AsyncThread_WaitFor(ZQASYNCTHREAD* w, int64_t id)
{
    if (!w->started || id == ASYNC_INVALID_ID) return 0;
    int32_t waited = 0;
    for (;;) {
        Lock_Enter(&w->pendingLock);
        // Waits for execution first; the second loop then waits for the completion, which runs on
        // the calling thread.
        const bool running = (w->current != nullptr && w->current->id == id) || Queue_Contains(&w->pending, id, nullptr);
        Lock_Leave(&w->pendingLock);
        if (!running) break;
        waited = 1;
        Event_Wait(&w->finished, 1000);
    }
    for (;;) {
        Lock_Enter(&w->completedLock);
        const bool done = !Queue_Contains(&w->completed, id, nullptr);
        Lock_Leave(&w->completedLock);
        if (done) break;
        waited = 1;
        // Inside an update the worker's own pass is busy; complete directly instead.
        if (w->busy)
            AsyncThread_CompleteFinished(w);
        else
            Lib_Update();
    }
    return waited;
}

int32_t AsyncThread_WaitForRequest(ZQASYNCTHREAD* w, REQUEST* request)
{
    // A request never submitted has the invalid id, which returns 0 at once.
    return AsyncThread_WaitFor(w, request->id);
}

ZQASYNCTHREAD* AsyncThread_Get()
{
    // Never destroyed: managers built before the first call (the loading thread, the streams) wait
    // for their requests from their own destructors at exit, after a plain static here would be gone.
    alignas(ZQASYNCTHREAD) static unsigned char storage[sizeof(ZQASYNCTHREAD)];
    static ZQASYNCTHREAD* const worker = new (storage) ZQASYNCTHREAD;
    // Also restarts a worker that was stopped. If the start fails the worker is returned all the
    // same, and AsyncThread_Submit refuses its requests.
    if (!worker->started) AsyncThread_Start(worker, OS_PRIORITY_ABOVE_NORMAL, 0x40000);
    return worker;
}
