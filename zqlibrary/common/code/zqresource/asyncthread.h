// The async worker: slow work runs on one background thread, "Async", as requests whose Execute
// runs there and whose Complete runs later on the main thread inside the engine update.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/lib.h"
#include "core/thread.h"

// The id of a request that is not queued.
constexpr int64_t ASYNC_INVALID_ID = 0x7FFFFFFFFFFFFFFFll;

class ZQASYNCTHREAD : public ZQLIBRARY::UPDATE_FUNCTION {
public:
    class REQUEST {
    public:
        REQUEST();
        virtual void Execute() = 0;  // on the worker
        virtual void Complete();     // on the main thread; nothing in the base
        virtual ~REQUEST();          // unlinks it and marks it idle

        REQUEST(const REQUEST&) = delete;
        REQUEST& operator=(const REQUEST&) = delete;

        int64_t id;
        std::atomic<uint32_t> idle;  // 1 while in no queue
        REQUEST* previous;
        REQUEST* next;
    };

    class REQUEST_SENTINEL : public REQUEST {
    public:
        void Execute() override {}
    };

    class THREAD : public ZQTHREAD {
    public:
        uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;
        ZQASYNCTHREAD* owner = nullptr;
    };

    ZQASYNCTHREAD();
    ~ZQASYNCTHREAD() override;  // stops the worker when it runs
    // Completes finished requests (main thread, engine update).
    void Update() override;

    REQUEST_SENTINEL pending;    // FIFO
    REQUEST_SENTINEL completed;  // FIFO
    THREAD_EVENT wake;           // auto-reset: new work or stop
    THREAD_EVENT finished;       // manual-reset: reset before each Execute, set after it
    THREAD thread;
    THREAD_LOCK pendingLock;     // pending queue, current request, id counter
    THREAD_LOCK completedLock;   // completed queue
    REQUEST* current;
    int64_t nextId;
    std::atomic<uint32_t> stop;
    uint32_t started;
    int32_t priority;
};

// The program's worker, started on first use (priority 1, 256 KiB stack).
ZQASYNCTHREAD* AsyncThread_Get();

// Once: a started worker returns 1 at once.
int32_t AsyncThread_Start(ZQASYNCTHREAD* worker, int32_t priority, uint32_t stackSize);
// Ends the thread; queued requests stay unexecuted and become idle. 0 when not started.
int32_t AsyncThread_Stop(ZQASYNCTHREAD* worker);
// The request's id, or ASYNC_INVALID_ID when it is not idle or the worker is not started.
int64_t AsyncThread_Submit(ZQASYNCTHREAD* worker, ZQASYNCTHREAD::REQUEST* request);
// 1 when the request was taken out of a queue (a request taken from the completed queue never
// gets its Complete). A running request is waited for only with `wait`.
int32_t AsyncThread_Cancel(ZQASYNCTHREAD* worker, int32_t wait, int64_t id);
int32_t AsyncThread_CancelRequest(ZQASYNCTHREAD* worker, ZQASYNCTHREAD::REQUEST* request, int32_t wait);
// The game's name for a cancel that waits: on return the request is neither queued nor running
// nor waiting to be handed back (it is idle, and its Complete never runs).
void AsyncWorker_CancelAndWait(ZQASYNCTHREAD* worker, ZQASYNCTHREAD::REQUEST* request);
// Waits until the request has executed, then runs engine updates until it is completed.
// 1 when it had to wait.
int32_t AsyncThread_WaitFor(ZQASYNCTHREAD* worker, int64_t id);
int32_t AsyncThread_WaitForRequest(ZQASYNCTHREAD* worker, ZQASYNCTHREAD::REQUEST* request);
// 1 once the worker runs nothing more of its queue: never started or stopped, or its thread
// ended because the program quits. A request still queued then waits for nobody.
int32_t AsyncThread_HasEnded(ZQASYNCTHREAD* worker);
// The worker's own completion pass, for callers that run outside the engine update.
void AsyncThread_CompleteFinished(ZQASYNCTHREAD* worker);
// Waits until every request submitted so far has executed (their completions still wait for the
// next completion pass), so a run that steps its frames itself finds each one finished at the
// same step every time. Returns at once for a worker that runs nothing.
void AsyncThread_WaitQueued(ZQASYNCTHREAD* worker);

inline int64_t AsyncRequest_GetId(const ZQASYNCTHREAD::REQUEST* request) { return request->id; }
inline uint32_t AsyncRequest_IsIdle(const ZQASYNCTHREAD::REQUEST* request) { return request->idle.load(); }
