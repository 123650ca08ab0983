/*
 * Wraps the host layer's threads, locks, events and atomics in small functions that mostly return
 * 1 for success and 0 for failure. A thread is described by a ZQTHREAD, which is filled in,
 * started through a common entry routine and then joined and closed through its handle. A null
 * handle marks a thread or event that does not exist, and the close functions restore that state
 * so that they can be repeated.
 */
#include "core/thread.h"

namespace {

uint32_t Thread_StartRoutine(void* argument) {
    ZQTHREAD* thread = static_cast<ZQTHREAD*>(argument);
    // The priority is applied by the new thread to itself, before any of Run executes.
    Os_SetCurrentThreadPriority(thread->priority);
    return thread->Run(thread->firstArgument, thread->secondArgument);
}

}  // namespace

ZQTHREAD::ZQTHREAD() {
    handle = nullptr;
    threadId = THREAD_NO_ID;
    name = nullptr;
    self = nullptr;
    firstArgument = 0;
    secondArgument = 0;
    spare = 0;
    priority = OS_PRIORITY_NORMAL;
}

ZQTHREAD::~ZQTHREAD() {
    // This closes the handle without waiting for the thread, so the owner has to join it before
    // destroying the object.
    Thread_CloseHandle(this);
}

int32_t Thread_Create(ZQTHREAD* thread, const char* name, uint32_t firstArgument,
                      uint32_t secondArgument, int32_t priority, uint32_t stackSize, uint32_t spare) {
    // These fields are filled in before the thread is created because it may start at once and
    // read its priority and arguments from them.
    thread->name = name;
    thread->self = thread;
    thread->firstArgument = firstArgument;
    thread->secondArgument = secondArgument;
    thread->spare = spare;
    thread->priority = priority;
    uint32_t id = THREAD_NO_ID;
    OS_THREAD* handle = Os_CreateThread(Thread_StartRoutine, thread, stackSize, name, &id);
    if (handle == nullptr) {
        return 0;
    }
    thread->threadId = id;
    thread->handle = handle;
    return 1;
}

int32_t Thread_Join(ZQTHREAD* thread, uint32_t* outExitCode) {
    if (thread->handle == nullptr) {
        return 0;
    }
    // Joining leaves the handle open; Thread_CloseHandle or the destructor releases it.
    Os_WaitThread(thread->handle, OS_INFINITE);
    if (outExitCode != nullptr) {
        Os_GetThreadExitCode(thread->handle, outExitCode);
    }
    return 1;
}

int32_t Thread_CloseHandle(ZQTHREAD* thread) {
    if (thread->handle == nullptr) {
        return 0;
    }
    Os_CloseThread(thread->handle);
    thread->handle = nullptr;
    return 1;
}

void Thread_Sleep(uint64_t microseconds) {
    // Rounds down to a multiple of 1000: 2500 becomes 2000, and 999 becomes 0.
    Os_SleepMicroseconds(microseconds / 1000u * 1000u);
}

int32_t Lock_Init(THREAD_LOCK* lock) {
    Os_InitLock(&lock->section);
    lock->initialised = 1;
    lock->owner = THREAD_NO_ID;
    return 1;
}

int32_t Lock_Destroy(THREAD_LOCK* lock) {
    // The flag is read here, so a lock that may never have been initialised needs it set to zero
    // beforehand.
    if (!lock->initialised) {
        return 0;
    }
    Os_DestroyLock(&lock->section);
    lock->initialised = 0;
    return 1;
}

int32_t Event_Create(THREAD_EVENT* event, uint32_t autoReset) {
    event->autoReset = autoReset;
    event->handle = Os_CreateEvent(autoReset != 0, 0);
    return event->handle != nullptr ? 1 : 0;
}

int32_t Event_Close(THREAD_EVENT* event) {
    if (event->handle == nullptr) {
        return 0;
    }
    Os_CloseEvent(event->handle);
    event->handle = nullptr;
    return 1;
}

int32_t Event_Wait(THREAD_EVENT* event, uint32_t timeoutMicroseconds) {
    // This test must precede the division, which would turn the forever value into a finite wait
    // of 4,294,967 ms.
    if (timeoutMicroseconds == THREAD_WAIT_FOREVER) {
        return Os_WaitEvent(event->handle, -1);
    }
    // A time-out of 1500 waits 1000 microseconds, and one below 1000 only polls.
    int64_t milliseconds = timeoutMicroseconds / 1000u;
    return Os_WaitEvent(event->handle, milliseconds * 1000);
}

int32_t Event_IsSignalled(THREAD_EVENT* event) {
    return Os_WaitEvent(event->handle, 0);
}

int32_t Event_Signal(THREAD_EVENT* event, uint32_t pulse) {
    return pulse ? Os_PulseEvent(event->handle) : Os_SetEvent(event->handle);
}

int32_t Event_Reset(THREAD_EVENT* event) {
    return Os_ResetEvent(event->handle);
}

THREAD_EVENT* Event_WaitAny(uint32_t count, THREAD_EVENT* const* events, uint32_t waitForOne,
                            uint32_t timeoutMilliseconds) {
    // The upper limit keeps the loop below inside the fixed handle array.
    if (count == 0 || count > OS_MAX_WAIT_OBJECTS) {
        return nullptr;
    }
    OS_EVENT* handles[OS_MAX_WAIT_OBJECTS];
    for (uint32_t i = 0; i < count; ++i) {
        handles[i] = events[i]->handle;
    }
    // The host's flag asks for all events, the inverse of waitForOne.
    int32_t index = Os_WaitEvents(static_cast<int32_t>(count), handles, waitForOne ? 0 : 1,
                                  timeoutMilliseconds);
    if (index < 0 || static_cast<uint32_t>(index) >= count) {
        return nullptr;
    }
    return events[index];
}

int32_t Atomic_CompareExchange(volatile int32_t* target, int32_t exchange, int32_t comparand) {
    return Os_CompareExchange32(target, exchange, comparand);
}

void Thread_MemoryBarrier() {
    Os_MemoryBarrier();
}
