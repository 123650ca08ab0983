// Threads, locks, events, atomics and sleep over POSIX threads and futexes.
#include "host/os/os.h"
#include "host/os/crash.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Thread ids

constinit thread_local uint32_t g_osCurrentThreadId = 0;

// Keeps the kernel's thread id in thread-local storage so later readers need no system call. A
// kernel id is never 0, so 0 can mean no id cached here, a thread that has not started in
// OS_THREAD, and no owner in a lock.
uint32_t Os_CacheCurrentThreadId() {
    g_osCurrentThreadId = static_cast<uint32_t>(syscall(SYS_gettid));
    return g_osCurrentThreadId;
}

// ---------------------------------------------------------------------------------------------
// Events
//
// All events share one mutex: a waiter on several events must see their states change
// together, and the engine waits on few events at a time. Each waiter has its own condition
// variable, and whoever signals an event decides which waiters it releases, so a pulse reaches
// exactly the threads waiting at that moment.

namespace {

// One blocked call of Event_WaitFor, living on the waiting thread's stack. The events' lists hold
// raw pointers to it, so it must be off every list before that call returns; the releasing thread
// does this, or the timeout path. The event mutex guards its fields.
struct EVENT_WAITER {
    std::condition_variable wake;
    // The caller's own array, not a copy, so it must stay unchanged until the wait ends.
    OS_EVENT* const* events;
    int32_t count;
    int32_t waitAll;
    // The wait predicate: a spurious wake finds it still 0 and goes back to sleep.
    int32_t released;
    int32_t result;
};

// A function-local static is built on first use, so events also work during static initialisation
// of other source files.
std::mutex& EventMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

struct OS_EVENT {
    int32_t autoReset;
    // While the mutex is free, a signalled event has only wait-all waiters queued: a wait on any
    // event would have been satisfied by the set, or would not have blocked.
    int32_t signalled;
    std::vector<EVENT_WAITER*> waiters;  // in arrival order
};

namespace {

// Called with the event mutex held. `trigger` is the event being set or pulsed, counted as
// signalled. When the waiter is satisfied, takes the auto-reset events it consumes, removes it
// from every list and wakes it.
bool Event_TryRelease(EVENT_WAITER* waiter, OS_EVENT* trigger) {
    int32_t result = -1;
    // Nothing is consumed until every event is found signalled, so a wait-all that is only partly
    // satisfied leaves the auto-reset events to other waiters.
    if (waiter->waitAll) {
        for (int32_t i = 0; i < waiter->count; ++i) {
            OS_EVENT* e = waiter->events[i];
            if (e != trigger && !e->signalled) {
                return false;
            }
        }
        result = 0;
    } else {
        for (int32_t i = 0; i < waiter->count; ++i) {
            if (waiter->events[i] == trigger) {
                result = i;
                break;
            }
        }
        if (result < 0) {
            return false;
        }
    }
    // The waiter is queued on all its events, so all are visited, but only the consumed ones are
    // cleared. When B ends a wait for any of {A, B}, A loses the list entry and keeps its state.
    for (int32_t i = 0; i < waiter->count; ++i) {
        OS_EVENT* e = waiter->events[i];
        if (e->autoReset && (waiter->waitAll || e == trigger)) {
            e->signalled = 0;
        }
        std::erase(e->waiters, waiter);
    }
    // The waiter cannot return and destroy its condition variable before the signalling thread
    // drops the mutex, so the object is still alive at the notify.
    waiter->released = 1;
    waiter->result = result;
    waiter->wake.notify_one();
    return true;
}

// Called with the mutex held: `event` is signalled; release waiters while it stays so.
void Event_ReleaseWaiters(OS_EVENT* event) {
    // Event_TryRelease erases from the event's own list, which would break a loop over it. The
    // copied pointers stay valid because no waiter can leave while the mutex is held.
    std::vector<EVENT_WAITER*> snapshot = event->waiters;
    for (EVENT_WAITER* waiter : snapshot) {
        // The first waiter that an auto-reset event satisfies clears it, which ends the loop and
        // leaves later arrivals queued. A manual-reset event stays set and releases every waiter
        // it can satisfy.
        if (!event->signalled) {
            break;
        }
        if (!waiter->released) {
            Event_TryRelease(waiter, event);
        }
    }
}

}  // namespace

OS_EVENT* Os_CreateEvent(int32_t autoReset, int32_t initiallySignalled) {
    OS_EVENT* event = new (std::nothrow) OS_EVENT;
    if (event == nullptr) {
        return nullptr;
    }
    event->autoReset = autoReset ? 1 : 0;
    event->signalled = initiallySignalled ? 1 : 0;
    return event;
}

// Takes no lock and does not look at the waiter list, so no thread may still be waiting on the
// event or signalling it.
void Os_CloseEvent(OS_EVENT* event) {
    delete event;
}

// An auto-reset event that releases a waiter is already clear again on return. With nobody waiting
// it stays set for the next wait, so two sets in a row then let only one wait through.
int32_t Os_SetEvent(OS_EVENT* event) {
    if (event == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(EventMutex());
    event->signalled = 1;
    Event_ReleaseWaiters(event);
    return 1;
}

int32_t Os_ResetEvent(OS_EVENT* event) {
    if (event == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(EventMutex());
    event->signalled = 0;
    return 1;
}

int32_t Os_PulseEvent(OS_EVENT* event) {
    if (event == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(EventMutex());
    event->signalled = 1;
    Event_ReleaseWaiters(event);
    // Cleared even if nobody was released, so a pulse with no waiter leaves no trace. The mutex is
    // held from set to clear, so no new wait can see the event signalled.
    event->signalled = 0;
    return 1;
}

namespace {

// `timeoutUs` negative waits forever.
int32_t Event_WaitFor(int32_t count, OS_EVENT* const* events, int32_t waitAll, int64_t timeoutUs) {
    if (count <= 0 || count > OS_MAX_WAIT_OBJECTS || events == nullptr) {
        return OS_WAIT_FAILED;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (events[i] == nullptr) {
            return OS_WAIT_FAILED;
        }
    }
    // The check and the queuing below happen under one hold of the mutex. If it were dropped
    // between them, a set could slip through and the thread would sleep on an event already
    // signalled.
    std::unique_lock<std::mutex> hold(EventMutex());

    // Already satisfied?
    if (waitAll) {
        bool all = true;
        for (int32_t i = 0; i < count && all; ++i) {
            all = events[i]->signalled != 0;
        }
        if (all) {
            for (int32_t i = 0; i < count; ++i) {
                if (events[i]->autoReset) {
                    events[i]->signalled = 0;
                }
            }
            return 0;
        }
    } else {
        // The lowest index wins: with events 0 and 2 signalled this returns 0 and leaves event 2
        // as it was.
        for (int32_t i = 0; i < count; ++i) {
            if (events[i]->signalled) {
                if (events[i]->autoReset) {
                    events[i]->signalled = 0;
                }
                return i;
            }
        }
    }
    if (timeoutUs == 0) {
        return OS_WAIT_TIMEOUT;
    }

    EVENT_WAITER waiter;
    waiter.events = events;
    waiter.count = count;
    waiter.waitAll = waitAll ? 1 : 0;
    waiter.released = 0;
    waiter.result = OS_WAIT_TIMEOUT;
    for (int32_t i = 0; i < count; ++i) {
        std::vector<EVENT_WAITER*>& list = events[i]->waiters;
        // An event listed twice in the array still queues the waiter once, so
        // Os_TestGetWaiterCount counts blocked calls and not array slots.
        if (std::find(list.begin(), list.end(), &waiter) == list.end()) {
            list.push_back(&waiter);
        }
    }
    if (timeoutUs < 0) {
        waiter.wake.wait(hold, [&] { return waiter.released != 0; });
    } else {
        // The deadline is fixed once on a monotonic clock, so neither spurious wakes nor changes
        // to the wall clock stretch the wait.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeoutUs);
        waiter.wake.wait_until(hold, deadline, [&] { return waiter.released != 0; });
    }
    // A release that came just as the time ran out still counts, because its auto-reset event has
    // already been consumed. Only an unreleased waiter has to take itself off the lists.
    if (!waiter.released) {
        for (int32_t i = 0; i < count; ++i) {
            std::erase(events[i]->waiters, &waiter);
        }
        return OS_WAIT_TIMEOUT;
    }
    return waiter.result;
}

}  // namespace

int32_t Os_WaitEvents(int32_t count, OS_EVENT* const* events, int32_t waitAll, uint32_t timeoutMs) {
    // Widened before the multiplication: 5,000,000 ms is 5,000,000,000 microseconds, more than 32
    // bits hold.
    int64_t timeoutUs = timeoutMs == OS_INFINITE ? -1 : static_cast<int64_t>(timeoutMs) * 1000;
    return Event_WaitFor(count, events, waitAll, timeoutUs);
}

int32_t Os_TestGetWaiterCount(OS_EVENT* event) {
    if (event == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> hold(EventMutex());
    return static_cast<int32_t>(event->waiters.size());
}

// Returns 1 when signalled and 0 for a timeout, a failure or a null event, unlike Os_WaitEvents,
// where 0 is the index of the first event.
int32_t Os_WaitEvent(OS_EVENT* event, int64_t timeoutUs) {
    if (event == nullptr) {
        return 0;
    }
    return Event_WaitFor(1, &event, 0, timeoutUs) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Threads

struct OS_THREAD {
    std::atomic<int32_t> references;  // the creator's handle and the running thread
    OS_THREAD_ROUTINE routine;
    void* argument;
    std::atomic<uint32_t> id;
    std::atomic<int32_t> priority;
    std::atomic<int32_t> idealProcessor;
    OS_EVENT* done;  // manual-reset, set when the routine has returned
    std::atomic<uint32_t> exitCode;
    char name[16];
};

namespace {

// Whichever side lets go last frees the record, so a handle may be closed while the thread runs,
// and a finished thread's record lasts until its handle is closed. The acquire-release order makes
// the other side's writes visible before the delete.
void Thread_Release(OS_THREAD* thread) {
    if (thread->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Os_CloseEvent(thread->done);
        delete thread;
    }
}

void* Thread_Start(void* argument) {
    OS_THREAD* thread = static_cast<OS_THREAD*>(argument);
    if (thread->name[0] != '\0') {
        pthread_setname_np(pthread_self(), thread->name);
    }
    // Os_CreateThread sleeps on this value until it is no longer 0.
    thread->id.store(Os_GetCurrentThreadId(), std::memory_order_release);
    thread->id.notify_all();
    Os_PrepareCrashStack();  // a stack overflow on this thread is still reported
    uint32_t code = thread->routine(thread->argument);
    Os_ReleaseCrashStack();
    // The order matters. The exit code is stored before `done` is set, so a woken waiter finds it,
    // and the thread's own reference goes last, so the event outlives Os_SetEvent even if the
    // handle is closed meanwhile.
    thread->exitCode.store(code, std::memory_order_release);
    Os_SetEvent(thread->done);
    Thread_Release(thread);
    return nullptr;
}

int32_t Os_ProcessorCountCached() {
    static int32_t count = static_cast<int32_t>(sysconf(_SC_NPROCESSORS_ONLN));
    return count > 0 ? count : 1;
}

thread_local int32_t t_currentPriority = OS_PRIORITY_NORMAL;
thread_local int32_t t_currentIdeal = 0;

}  // namespace

namespace {
// Null means no hook. A hook that returns false makes Os_CreateThread return null before anything
// is allocated.
std::atomic<OS_THREAD_CREATE_HOOK> g_threadCreateHook{nullptr};
}  // namespace

void Os_SetThreadCreateHook(OS_THREAD_CREATE_HOOK hook) { g_threadCreateHook.store(hook); }

OS_THREAD* Os_CreateThread(OS_THREAD_ROUTINE routine, void* argument, uint32_t stackSize,
                           const char* name, uint32_t* outThreadId) {
    if (routine == nullptr) {
        return nullptr;
    }
    if (OS_THREAD_CREATE_HOOK hook = g_threadCreateHook.load(); hook != nullptr && !hook(name, stackSize)) {
        return nullptr;
    }
    OS_THREAD* thread = new (std::nothrow) OS_THREAD;
    if (thread == nullptr) {
        return nullptr;
    }
    // Both references are counted before the thread exists, since it may finish and drop its own
    // before pthread_create returns here.
    thread->references.store(2);
    thread->routine = routine;
    thread->argument = argument;
    thread->id.store(0);
    thread->priority.store(OS_PRIORITY_NORMAL);
    thread->idealProcessor.store(0);
    thread->exitCode.store(OS_THREAD_STILL_ACTIVE);
    thread->name[0] = '\0';
    if (name != nullptr) {
        // Linux keeps at most 15 characters of a thread's name.
        std::strncpy(thread->name, name, sizeof(thread->name) - 1);
        thread->name[sizeof(thread->name) - 1] = '\0';
    }
    // Manual-reset, so seeing the end does not use it up: Os_WaitThread and Os_GetThreadExitCode
    // can be called repeatedly and by several threads.
    thread->done = Os_CreateEvent(0, 0);
    if (thread->done == nullptr) {
        delete thread;
        return nullptr;
    }

    uint32_t stack = stackSize == 0 ? static_cast<uint32_t>(OS_THREAD_STACK_DEFAULT) : stackSize;
    stack = std::max(stack, static_cast<uint32_t>(OS_THREAD_STACK_FLOOR));
    uint32_t page = static_cast<uint32_t>(sysconf(_SC_PAGESIZE));
    // Rounded up to whole pages: with 4096-byte pages, 100000 becomes 102400.
    stack = (stack + page - 1) / page * page;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack);
    // Nobody joins the thread. Its end is reported through `done`, and the system reclaims its
    // stack by itself.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t handle;
    int error = pthread_create(&handle, &attributes, Thread_Start, thread);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
        // The thread never ran, so no one else holds a reference and the record is deleted
        // directly.
        Os_CloseEvent(thread->done);
        delete thread;
        return nullptr;
    }
    // The id is known once the thread runs; callers expect it on return.
    thread->id.wait(0, std::memory_order_acquire);
    if (outThreadId != nullptr) {
        *outThreadId = thread->id.load(std::memory_order_acquire);
    }
    return thread;
}

int32_t Os_WaitThread(OS_THREAD* thread, uint32_t timeoutMs) {
    if (thread == nullptr) {
        return 0;
    }
    return Os_WaitEvents(1, &thread->done, 0, timeoutMs) == 0 ? 1 : 0;
}

int32_t Os_GetThreadExitCode(OS_THREAD* thread, uint32_t* outCode) {
    if (thread == nullptr) {
        return 0;
    }
    // A poll with zero timeout. The return value tells a running thread from one whose routine
    // returned the same number as OS_THREAD_STILL_ACTIVE.
    int32_t ended = Os_WaitEvents(1, &thread->done, 0, 0) == 0 ? 1 : 0;
    if (outCode != nullptr) {
        *outCode = ended ? thread->exitCode.load(std::memory_order_acquire)
                         : static_cast<uint32_t>(OS_THREAD_STILL_ACTIVE);
    }
    return ended;
}

void Os_CloseThread(OS_THREAD* thread) {
    if (thread != nullptr) {
        Thread_Release(thread);
    }
}

uint32_t Os_GetThreadId(const OS_THREAD* thread) {
    return thread != nullptr ? thread->id.load(std::memory_order_acquire) : 0;
}

int32_t Os_SetThreadPriority(OS_THREAD* thread, int32_t priority) {
    if (thread == nullptr) {
        return 0;
    }
    thread->priority.store(priority);
    return 1;
}

int32_t Os_GetThreadPriority(const OS_THREAD* thread) {
    return thread != nullptr ? thread->priority.load() : OS_PRIORITY_NORMAL;
}

int32_t Os_SetCurrentThreadPriority(int32_t priority) {
    // Raising a thread's priority needs privileges a game does not have on Linux; the value
    // is kept as a hint.
    t_currentPriority = priority;
    return 1;
}

// Returns the previous value, or -1 for a null thread or a processor out of range; with 8
// processors online, 0 to 7 are accepted. The number is only stored and no affinity is set.
int32_t Os_SetThreadIdealProcessor(OS_THREAD* thread, int32_t processor) {
    if (thread == nullptr || processor < 0 || processor >= Os_ProcessorCountCached()) {
        return -1;
    }
    return thread->idealProcessor.exchange(processor);
}

int32_t Os_SetCurrentThreadIdealProcessor(int32_t processor) {
    if (processor < 0 || processor >= Os_ProcessorCountCached()) {
        return -1;
    }
    int32_t previous = t_currentIdeal;
    t_currentIdeal = processor;
    return previous;
}

int32_t Os_SetCurrentThreadName(const char* name) {
    if (name == nullptr) {
        return 0;
    }
    // The system call rejects a name longer than 15 characters instead of cutting it, so a
    // shortened copy is passed. strncpy leaves a cut string unterminated, hence the explicit last
    // byte.
    char shortName[16];
    std::strncpy(shortName, name, sizeof(shortName) - 1);
    shortName[sizeof(shortName) - 1] = '\0';
    return pthread_setname_np(pthread_self(), shortName) == 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Locks (the classic three-state futex mutex, plus owner and depth for re-entry)

namespace {

uint32_t Lock_Exchange(uint32_t* word, uint32_t value) {
    return __atomic_exchange_n(word, value, __ATOMIC_ACQUIRE);
}

// The kernel sleeps only if the word still holds `expected`, so a release just before the call is
// not missed. The result is ignored because the caller checks the state again after every return.
void Futex_Wait(uint32_t* word, uint32_t expected) {
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void Futex_Wake(uint32_t* word) {
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

}  // namespace

void Os_InitLock(OS_LOCK* lock) {
    std::memset(lock, 0, sizeof(*lock));
}

void Os_DestroyLock(OS_LOCK* lock) {
    std::memset(lock, 0, sizeof(*lock));
}

void Os_EnterLockSlow(OS_LOCK* lock, uint32_t self) {
    // A relaxed load is enough: only this thread ever stores its own id here, so a match proves
    // that it already holds the lock.
    if (__atomic_load_n(&lock->owner, __ATOMIC_RELAXED) == self) {
        ++lock->depth;
        return;
    }
    uint32_t found = 0;
    if (!__atomic_compare_exchange_n(&lock->state, &found, 1, false, __ATOMIC_ACQUIRE,
                                     __ATOMIC_RELAXED)) {
        // The state is 0 when free, 1 when held and 2 when held with possible sleepers. Writing 2
        // tells the holder to wake someone on release. If the exchange returns 0, the lock was
        // freed in between and now belongs to this thread.
        if (found != 2) {
            found = Lock_Exchange(&lock->state, 2);
        }
        while (found != 0) {
            Futex_Wait(&lock->state, 2);
            // Taken again as 2 and not 1, because other threads may still be asleep. At worst this
            // costs one needless wake.
            found = Lock_Exchange(&lock->state, 2);
        }
    }
    __atomic_store_n(&lock->owner, self, __ATOMIC_RELAXED);
    lock->depth = 1;
}

int32_t Os_TryEnterLock(OS_LOCK* lock) {
    uint32_t self = Os_GetCurrentThreadId();
    if (__atomic_load_n(&lock->owner, __ATOMIC_RELAXED) == self) {
        ++lock->depth;
        return 1;
    }
    uint32_t found = 0;
    if (!__atomic_compare_exchange_n(&lock->state, &found, 1, false, __ATOMIC_ACQUIRE,
                                     __ATOMIC_RELAXED)) {
        return 0;
    }
    __atomic_store_n(&lock->owner, self, __ATOMIC_RELAXED);
    lock->depth = 1;
    return 1;
}

// The state was 2: someone waits.
void Os_WakeLockWaiter(OS_LOCK* lock) {
    // The state must be 0 before the wake, or the woken thread would find 2 and sleep again. The
    // owner is not touched here, so it must be cleared before this call.
    __atomic_store_n(&lock->state, 0u, __ATOMIC_RELEASE);
    Futex_Wake(&lock->state);
}

// ---------------------------------------------------------------------------------------------
// Atomics

int32_t Os_CompareExchange32(volatile int32_t* target, int32_t exchange, int32_t comparand) {
    // Returns the value found, so the swap took place exactly when the result equals `comparand`.
    // The builtin takes the comparand first, the reverse of this function's order.
    return __sync_val_compare_and_swap(target, comparand, exchange);
}

int64_t Os_CompareExchange64(volatile int64_t* target, int64_t exchange, int64_t comparand) {
    return __sync_val_compare_and_swap(target, comparand, exchange);
}

void* Os_CompareExchangePointer(void* volatile* target, void* exchange, void* comparand) {
    return __sync_val_compare_and_swap(target, comparand, exchange);
}

int32_t Os_AtomicAdd32(volatile int32_t* target, int32_t addend) {
    // Returns the new value, while Os_AtomicExchange32 returns the old one: adding -1 to 5 gives
    // 4.
    return __sync_add_and_fetch(target, addend);
}

int32_t Os_AtomicExchange32(volatile int32_t* target, int32_t value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

void Os_MemoryBarrier() {
    __sync_synchronize();
}

// ---------------------------------------------------------------------------------------------
// Sleep

void Os_SleepMicroseconds(uint64_t microseconds) {
    if (microseconds == 0) {
        sched_yield();
        return;
    }
    timespec wait;
    wait.tv_sec = static_cast<time_t>(microseconds / 1000000u);
    wait.tv_nsec = static_cast<int32_t>((microseconds % 1000000u) * 1000u);
    // nanosleep writes the time left back into `wait`, so after a signal the sleep goes on for the
    // remainder instead of starting over.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

void Os_Yield() {
    sched_yield();
}
