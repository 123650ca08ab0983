// Threads, locks and events of the engine, and the atomic helpers built on the host layer.
#pragma once

#include <cstdint>

#include "host/os/os.h"

// The fields every engine thread carries. The handle is null while no thread runs.
struct ZQTHREAD_PLATFORM {
    OS_THREAD* handle;
    uint32_t threadId;  // 0xFFFFFFFF until a thread was created
    const char* name;   // kept for diagnostics ("Async", "pusher", ...)
    ZQTHREAD_PLATFORM* self;
    uint32_t firstArgument;
    uint32_t secondArgument;
    uint32_t spare;    // given at creation, not used by the thread layer
    int32_t priority;  // OS_PRIORITY_*
};

// An engine thread: subclasses override Run. The object must outlive its thread.
class ZQTHREAD : public ZQTHREAD_PLATFORM {
public:
    ZQTHREAD();
    // Returns the thread's exit code.
    virtual uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) = 0;
    virtual ~ZQTHREAD();

    ZQTHREAD(const ZQTHREAD&) = delete;
    ZQTHREAD& operator=(const ZQTHREAD&) = delete;
};

enum : uint32_t {
    THREAD_NO_ID = 0xFFFFFFFFu,
    THREAD_WAIT_FOREVER = 0xFFFFFFFFu,  // time-out of Event_Wait and Event_WaitAny
};

// 1 when a thread was created and runs `thread->Run`; 0 otherwise (the handle stays null).
int32_t Thread_Create(ZQTHREAD* thread, const char* name, uint32_t firstArgument,
                      uint32_t secondArgument, int32_t priority, uint32_t stackSize, uint32_t spare);
// Waits for the thread to end and fetches its exit code when asked. 0 when there is no thread.
int32_t Thread_Join(ZQTHREAD* thread, uint32_t* outExitCode);
int32_t Thread_CloseHandle(ZQTHREAD* thread);
// Sleeps whole milliseconds: the time is truncated to them (0 yields).
void Thread_Sleep(uint64_t microseconds);

// A re-entrant lock that records its holder (a diagnostic, written inside the lock).
struct THREAD_LOCK {
    OS_LOCK section;
    uint32_t initialised;
    uint32_t owner;  // thread id, 0xFFFFFFFF when free
};
static_assert(sizeof(THREAD_LOCK) == 32);

int32_t Lock_Init(THREAD_LOCK* lock);
int32_t Lock_Destroy(THREAD_LOCK* lock);  // 0 when not initialised
// Inline: the game heap enters and leaves its lock on every call.
inline int32_t Lock_Enter(THREAD_LOCK* lock) {
    Os_EnterLock(&lock->section);
    lock->owner = lock->section.owner;  // the caller, now that it holds the lock
    return 1;
}

inline int32_t Lock_Leave(THREAD_LOCK* lock) {
    // The owner stays correct for a holder that entered more than once.
    if (Os_GetLockOwner(&lock->section) == Os_GetCurrentThreadId() && lock->section.depth <= 1) {
        lock->owner = THREAD_NO_ID;
    }
    Os_LeaveLock(&lock->section);
    return 1;
}

struct THREAD_EVENT {
    OS_EVENT* handle;  // null when none
    uint32_t autoReset;
};
static_assert(sizeof(THREAD_EVENT) == 8);

// Manual-reset unless `autoReset`; not signalled. 1 with a handle, 0 without.
int32_t Event_Create(THREAD_EVENT* event, uint32_t autoReset);
int32_t Event_Close(THREAD_EVENT* event);
// Waits whole milliseconds (the time-out in microseconds truncated; THREAD_WAIT_FOREVER
// waits forever). 1 when the event was signalled.
int32_t Event_Wait(THREAD_EVENT* event, uint32_t timeoutMicroseconds);
int32_t Event_IsSignalled(THREAD_EVENT* event);
// Sets the event, or with `pulse` releases only the threads waiting now.
int32_t Event_Signal(THREAD_EVENT* event, uint32_t pulse);
int32_t Event_Reset(THREAD_EVENT* event);
// Waits for one (`waitForOne`) or all of the events, at most `timeoutMilliseconds`. The event
// that ended the wait (the first when all were awaited), or null on time-out or failure.
THREAD_EVENT* Event_WaitAny(uint32_t count, THREAD_EVENT* const* events, uint32_t waitForOne,
                            uint32_t timeoutMilliseconds);

// Stores `exchange` when `*target` equals `comparand`; returns the value found.
int32_t Atomic_CompareExchange(volatile int32_t* target, int32_t exchange, int32_t comparand);
void Thread_MemoryBarrier();
