// Operating-system services for the engine: threads, locks, events, atomics, time, process
// and environment queries, aligned system memory and debugger output. The engine reaches the
// operating system only through these calls.
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------
// Threads

struct OS_THREAD;  // opaque; owned by the creator's handle and by the running thread

typedef uint32_t (*OS_THREAD_ROUTINE)(void* argument);

enum : uint32_t {
    OS_THREAD_STACK_FLOOR = 256 * 1024,     // smaller requests are raised to this
    OS_THREAD_STACK_DEFAULT = 1024 * 1024,  // used when the caller asks for 0
    OS_THREAD_STILL_ACTIVE = 259,           // exit code reported while the thread runs
};

// Thread priorities (a hint only: threads run at the process's priority).
enum : int32_t {
    OS_PRIORITY_IDLE = -15,
    OS_PRIORITY_LOWEST = -2,
    OS_PRIORITY_BELOW_NORMAL = -1,
    OS_PRIORITY_NORMAL = 0,
    OS_PRIORITY_ABOVE_NORMAL = 1,
    OS_PRIORITY_HIGHEST = 2,
    OS_PRIORITY_TIME_CRITICAL = 15,
};

// Starts `routine(argument)` at once on a new thread. `stackSize` is a minimum (0 = default);
// `name` (may be null) is shown by debuggers. Fills `outThreadId` (may be null) before returning.
// Null when no thread could be made.
OS_THREAD* Os_CreateThread(OS_THREAD_ROUTINE routine, void* argument, uint32_t stackSize,
                           const char* name, uint32_t* outThreadId);
// Tests: asked before every thread is made, with its name and asked stack size; an answer of 0
// refuses the thread (the creation fails). Null: none.
typedef int32_t (*OS_THREAD_CREATE_HOOK)(const char* name, uint32_t stackSize);
void Os_SetThreadCreateHook(OS_THREAD_CREATE_HOOK hook);
// Waits for the thread to end: `timeoutMs` as for Os_WaitEvents. 1 when it has ended, else 0.
int32_t Os_WaitThread(OS_THREAD* thread, uint32_t timeoutMs);
// 1 with the exit code once the thread has ended; 0 with OS_THREAD_STILL_ACTIVE before.
int32_t Os_GetThreadExitCode(OS_THREAD* thread, uint32_t* outCode);
// Drops the creator's handle; a running thread keeps going and cleans up after itself.
void Os_CloseThread(OS_THREAD* thread);
uint32_t Os_GetThreadId(const OS_THREAD* thread);
int32_t Os_SetThreadPriority(OS_THREAD* thread, int32_t priority);
int32_t Os_GetThreadPriority(const OS_THREAD* thread);
int32_t Os_SetCurrentThreadPriority(int32_t priority);
// Ideal processor: recorded as a hint, never a hard pin. Returns the previous hint (0 at first),
// or -1 for a processor number outside the machine.
int32_t Os_SetThreadIdealProcessor(OS_THREAD* thread, int32_t processor);
int32_t Os_SetCurrentThreadIdealProcessor(int32_t processor);
int32_t Os_SetCurrentThreadName(const char* name);

// Non-zero id of the calling thread, unique among live threads of the process. Cached per
// thread: locks ask for it on every enter and leave.
extern constinit thread_local uint32_t g_osCurrentThreadId;  // 0 until first asked
uint32_t Os_CacheCurrentThreadId();
inline uint32_t Os_GetCurrentThreadId() {
    const uint32_t id = g_osCurrentThreadId;
    return id ? id : Os_CacheCurrentThreadId();
}

// ---------------------------------------------------------------------------------------------
// Locks: re-entrant, they record the thread that holds them. Embedded in the caller's record.

struct OS_LOCK {
    uint32_t state;   // 0 free, 1 held, 2 held with waiters
    uint32_t owner;   // thread id of the holder, 0 when free
    uint32_t depth;   // times the holder has entered
    uint32_t spare[3];
};
static_assert(sizeof(OS_LOCK) == 24);

void Os_InitLock(OS_LOCK* lock);
void Os_DestroyLock(OS_LOCK* lock);
int32_t Os_TryEnterLock(OS_LOCK* lock);  // 1 when entered
inline uint32_t Os_GetLockOwner(const OS_LOCK* lock) {  // 0 when free
    return __atomic_load_n(&lock->owner, __ATOMIC_RELAXED);
}

// Enter and leave are inline for the uncontended case, which heaps take on every call; a
// re-entry, a wait and a wake go to these.
void Os_EnterLockSlow(OS_LOCK* lock, uint32_t self);
void Os_WakeLockWaiter(OS_LOCK* lock);

inline void Os_EnterLock(OS_LOCK* lock) {
    const uint32_t self = Os_GetCurrentThreadId();
    uint32_t found = 0;
    if (__builtin_expect(__atomic_load_n(&lock->owner, __ATOMIC_RELAXED) != self, 1) &&
        __builtin_expect(__atomic_compare_exchange_n(&lock->state, &found, 1u, false,
                                                     __ATOMIC_ACQUIRE, __ATOMIC_RELAXED),
                         1)) {
        __atomic_store_n(&lock->owner, self, __ATOMIC_RELAXED);
        lock->depth = 1;
        return;
    }
    Os_EnterLockSlow(lock, self);
}

inline void Os_LeaveLock(OS_LOCK* lock) {
    if (__atomic_load_n(&lock->owner, __ATOMIC_RELAXED) != Os_GetCurrentThreadId()) {
        return;  // not held by this thread: leaving would break the holder
    }
    if (--lock->depth > 0) {
        return;
    }
    __atomic_store_n(&lock->owner, 0u, __ATOMIC_RELAXED);
    if (__builtin_expect(__atomic_fetch_sub(&lock->state, 1u, __ATOMIC_RELEASE) != 1, 0)) {
        Os_WakeLockWaiter(lock);
    }
}

// ---------------------------------------------------------------------------------------------
// Events and waits

struct OS_EVENT;  // opaque

enum : uint32_t { OS_INFINITE = 0xFFFFFFFFu };
enum : int32_t {
    OS_WAIT_TIMEOUT = -1,
    OS_WAIT_FAILED = -2,
    OS_MAX_WAIT_OBJECTS = 64,
};

// Manual-reset events stay signalled until reset; auto-reset events release one waiter and
// clear themselves. Null on failure.
OS_EVENT* Os_CreateEvent(int32_t autoReset, int32_t initiallySignalled);
void Os_CloseEvent(OS_EVENT* event);
int32_t Os_SetEvent(OS_EVENT* event);
int32_t Os_ResetEvent(OS_EVENT* event);
// Releases only the threads waiting at this moment (one of them for an auto-reset event) and
// leaves the event not signalled.
int32_t Os_PulseEvent(OS_EVENT* event);
// 1 when the event was signalled within `timeoutUs` microseconds (negative = forever), else 0.
int32_t Os_WaitEvent(OS_EVENT* event, int64_t timeoutUs);
// Waits for any one (waitAll 0) or all (waitAll 1) of `count` events, at most `timeoutMs`
// milliseconds (OS_INFINITE = forever). Returns the index of the event that ended the wait
// (the lowest signalled one; 0 when all were awaited), OS_WAIT_TIMEOUT or OS_WAIT_FAILED.
int32_t Os_WaitEvents(int32_t count, OS_EVENT* const* events, int32_t waitAll, uint32_t timeoutMs);
// Tests: how many threads are waiting on the event now.
int32_t Os_TestGetWaiterCount(OS_EVENT* event);

// ---------------------------------------------------------------------------------------------
// Atomics (full barriers)

int32_t Os_CompareExchange32(volatile int32_t* target, int32_t exchange, int32_t comparand);
int64_t Os_CompareExchange64(volatile int64_t* target, int64_t exchange, int64_t comparand);
void* Os_CompareExchangePointer(void* volatile* target, void* exchange, void* comparand);
int32_t Os_AtomicAdd32(volatile int32_t* target, int32_t addend);  // returns the new value
int32_t Os_AtomicExchange32(volatile int32_t* target, int32_t value);  // returns the old value
void Os_MemoryBarrier();

// ---------------------------------------------------------------------------------------------
// Sleep and ticks

void Os_SleepMicroseconds(uint64_t microseconds);  // 0 yields
void Os_Yield();

enum : uint32_t { OS_TICK_FREQUENCY = 10000000u };  // the tick counter runs at 10 MHz

// 1 with the frequency of the tick counter; 0 when the no-counter path is forced.
int32_t Os_QueryTickFrequency(int64_t* outTicksPerSecond);
int64_t Os_ReadTickCounter();
// Milliseconds since an arbitrary start, wrapping at 2^32.
uint32_t Os_GetMillisecondCounter();
// Test switches: pretend the machine has no tick counter; drive the millisecond counter.
void Os_TestForceNoTickCounter(int32_t force);
void Os_TestSetMillisecondCounter(int32_t enable, uint32_t value);

// ---------------------------------------------------------------------------------------------
// Calendar time

struct OS_SYSTEMTIME {
    uint16_t year;
    uint16_t month;      // 1-12
    uint16_t dayOfWeek;  // 0 = Sunday
    uint16_t day;        // 1-31
    uint16_t hour;
    uint16_t minute;
    uint16_t second;
    uint16_t milliseconds;
};
static_assert(sizeof(OS_SYSTEMTIME) == 16);

enum : int32_t {
    OS_TIME_ZONE_UNKNOWN = 0,
    OS_TIME_ZONE_STANDARD = 1,
    OS_TIME_ZONE_DAYLIGHT = 2,
    OS_TIME_ZONE_INVALID = -1,
};

struct OS_TIMEZONE {
    int32_t bias;          // minutes: UTC = local standard time + bias
    int32_t standardBias;  // 0
    int32_t daylightBias;  // minutes added to bias in daylight time (-60 where it applies)
    char standardName[32];
    char daylightName[32];
};

void Os_GetSystemTime(OS_SYSTEMTIME* out);  // UTC
void Os_GetLocalTime(OS_SYSTEMTIME* out);
// 100-nanosecond units since 1601-01-01 UTC.
uint64_t Os_GetSystemTimeAsFileTime();
int32_t Os_FileTimeToSystemTime(uint64_t fileTime, OS_SYSTEMTIME* out);  // 1 on success
// Fills `out` and returns OS_TIME_ZONE_STANDARD, _DAYLIGHT (now in effect) or _UNKNOWN (no
// daylight saving in this zone).
int32_t Os_GetTimeZoneInformation(OS_TIMEZONE* out);

// ---------------------------------------------------------------------------------------------
// User locale (LC_ALL, LC_MESSAGES, LANG; "en_US" when none is set)

// The locale as "ll_CC" or "ll"; returns its length.
uint32_t Os_GetUserLocaleName(char* out, uint32_t outSize);
// Windows-style language id: primary language in bits 0-9, sub-language above.
uint16_t Os_GetUserLanguageId();
// The keyboard's layout as a Windows-style layout id. The host reads no layout of its own from
// the system: the user locale's language id stands for it.
uint16_t Os_GetKeyboardLayoutId();
// Telephone country code of the locale's country (1 for the United States and Canada);
// 0 when the country is not known.
int32_t Os_GetUserCountryCode();

// ---------------------------------------------------------------------------------------------
// Environment, command line, program

// Copies the variable's value and returns its length; when the buffer is too small, returns
// the size needed (length + 1) and copies nothing; 0 when the variable is not set.
uint32_t Os_GetEnvironmentVariable(const char* name, char* out, uint32_t outSize);
// Null `value` removes the variable. 1 on success.
int32_t Os_SetEnvironmentVariable(const char* name, const char* value);
// 1 when the environment names a display to open windows on (DISPLAY or WAYLAND_DISPLAY).
int32_t Os_HasDisplay();

// The command line rebuilt as one text: program path, then each argument after one blank
// (arguments that hold blanks are quoted). Stays valid until the next override.
const char* Os_GetCommandLine();
const char16_t* Os_GetCommandLineWide();
// Tests: replace the command line (null restores the real one).
void Os_TestSetCommandLine(const char* commandLine);

// Full path of the running program; returns its length (0 when it does not fit).
uint32_t Os_GetProgramPath(char* out, uint32_t outSize);

int32_t Os_GetProcessorCount();
// Bit n set when the process may run on processor n (first 32 processors). 1 on success.
int32_t Os_GetProcessAffinityMask(uint32_t* outProcessMask, uint32_t* outSystemMask);
// Limits the process to the processors of the mask (first 32 processors): the calling thread
// and the threads it starts from then on. 0 when refused.
int32_t Os_SetProcessAffinityMask(uint32_t processMask);
// The processors the process may run on (its affinity, every processor counted), at least 1:
// what "one thread a core" means for this process.
int32_t Os_GetUsableProcessorCount();

// A lock held by at most one process of the user under a given name (it lives in the user's
// runtime folder: other users hold locks of their own).
struct OS_INSTANCE_LOCK;
// 1 when this process now holds the lock; 0 when another process holds it; -1 on failure.
int32_t Os_AcquireInstanceLock(const char* name, OS_INSTANCE_LOCK** outLock);
// From a process that did not get the lock: signals its holder. 1 when the signal was delivered.
int32_t Os_SignalInstanceHolder(const char* name);
// The holder, without waiting: the signals that arrived since the last call (0 when none).
int32_t Os_TakeInstanceSignals(OS_INSTANCE_LOCK* lock);
void Os_ReleaseInstanceLock(OS_INSTANCE_LOCK* lock);

// Ends the process at once with `code` (standard streams are flushed first).
[[noreturn]] void Os_ExitProcess(int32_t code);

// ---------------------------------------------------------------------------------------------
// System memory: blocks aligned to `alignment` (a power of two; 0 = 8), with their size known.

void* Os_AllocAligned(uint32_t size, uint32_t alignment);
// Moves the contents to a block of `size`; on failure null, and the old block is kept.
void* Os_ReallocAligned(void* block, uint32_t size, uint32_t alignment);
void Os_FreeAligned(void* block);
uint32_t Os_AllocSize(const void* block);  // the size asked for

// ---------------------------------------------------------------------------------------------
// Debugger

// Writes the text to the debugger's output (stderr here).
void Os_DebugOutput(const char* text);
void Os_DebugOutputWide(const char16_t* text);
// Writes the text to the process's standard output (UTF-8).
void Os_ConsoleOutput(const char* text);
void Os_ConsoleOutputWide(const char16_t* text);
// Tests: also hand every debugger text (UTF-8) to `hook`; null removes it.
typedef void (*OS_DEBUG_OUTPUT_HOOK)(const char* text, void* context);
void Os_SetDebugOutputHook(OS_DEBUG_OUTPUT_HOOK hook, void* context);
int32_t Os_IsDebuggerPresent();
// Stops in the debugger when one is attached; does nothing otherwise.
void Os_DebugBreak();
