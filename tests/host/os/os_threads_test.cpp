// Threads, locks and events under real threads. Every wait is bounded so a broken release
// fails the test instead of hanging it.
#include "host/os/os.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

// Milliseconds, the unit Os_WaitThread and Os_WaitEvents take. Os_WaitEvent takes microseconds
// instead, so the same five seconds is written 5000000 there.
constexpr uint32_t kBoundMs = 5000;

// Spins until `count` threads wait on `event` (bounded).
bool WaitForWaiters(OS_EVENT* event, int32_t count) {
    // Up to 5000 polls with a sleep of 1000 microseconds each, so it gives up after roughly five
    // seconds. The count must match exactly, not merely be reached: callers use this both to see
    // waiters arrive (0 up to 3) and to see a released one leave (3 down to 2).
    for (int i = 0; i < 5000; ++i) {
        if (Os_TestGetWaiterCount(event) == count) {
            return true;
        }
        Os_SleepMicroseconds(1000);
    }
    return false;
}

// Arguments and result of one Os_WaitEvents call made on another thread. The creator fills it
// before starting the thread and must keep it alive until that thread has ended, because the
// thread writes the result into it.
struct WAIT_JOB {
    OS_EVENT* events[4];
    int32_t count;
    int32_t waitAll;
    uint32_t timeoutMs;
    // Starts at a value that cannot be taken for an event index, so a job that never stored its
    // result does not pass a check for index 0.
    std::atomic<int32_t> result{-100};
};

// The wait's outcome travels through the job and not through the exit code, which is 0 whatever
// happened. Tests join the thread before they read the result.
uint32_t Job_Wait(void* argument) {
    WAIT_JOB* job = static_cast<WAIT_JOB*>(argument);
    job->result.store(Os_WaitEvents(job->count, job->events, job->waitAll, job->timeoutMs));
    return 0;
}

// Owns a group of threads that block on one event, with jobs[i] belonging to threads[i]. The
// destructor relies on that pairing, so the two vectors must grow together.
struct WAITERS {
    std::vector<WAIT_JOB*> jobs;
    std::vector<OS_THREAD*> threads;

    // Each thread gets its own job that waits for any of a single event, so a released waiter
    // reports index 0. Returning from here does not mean the threads are waiting yet; callers
    // follow with WaitForWaiters.
    void Start(int32_t n, OS_EVENT* event) {
        for (int32_t i = 0; i < n; ++i) {
            WAIT_JOB* job = new WAIT_JOB;
            job->events[0] = event;
            job->count = 1;
            job->waitAll = 0;
            job->timeoutMs = kBoundMs;
            jobs.push_back(job);
            threads.push_back(Os_CreateThread(Job_Wait, job, 0, "waiter", nullptr));
        }
    }
    // Os_GetThreadExitCode returns 1 for an ended thread and 0 for a running one, so the sum is
    // the number of ended threads. With three waiters and one released it gives 1.
    int32_t CountFinished() {
        int32_t n = 0;
        for (OS_THREAD* t : threads) {
            n += Os_GetThreadExitCode(t, nullptr);
        }
        return n;
    }
    // Joins before deleting, since a running thread still uses its job. This also runs when a
    // failed ASSERT leaves the test early; waiters nobody released then end through their own
    // timeout.
    ~WAITERS() {
        for (size_t i = 0; i < threads.size(); ++i) {
            Os_WaitThread(threads[i], kBoundMs);
            Os_CloseThread(threads[i]);
            delete jobs[i];
        }
    }
};

TEST(OsEvents, PulseOfManualEventReleasesEveryCurrentWaiterAndLeavesItClear) {
    // The first argument selects auto-reset (1) or manual reset (0), the second whether the event
    // starts signalled.
    OS_EVENT* event = Os_CreateEvent(0, 0);
    {
        // The inner scope makes the destructor join and close the threads before the event they
        // waited on is closed.
        WAITERS waiters;
        waiters.Start(3, event);
        // All three must be registered before the pulse, because a pulse is not remembered: a
        // thread arriving later would sleep until its timeout.
        ASSERT_TRUE(WaitForWaiters(event, 3));
        Os_PulseEvent(event);
        for (OS_THREAD* t : waiters.threads) {
            ASSERT_EQ(Os_WaitThread(t, kBoundMs), 1);
        }
        for (WAIT_JOB* job : waiters.jobs) {
            EXPECT_EQ(job->result.load(), 0) << "a pulse releases every thread waiting at that moment";
        }
    }
    EXPECT_EQ(Os_WaitEvent(event, 0), 0) << "a pulse leaves the event not signalled";
    EXPECT_EQ(Os_WaitEvent(event, 20000), 0) << "a thread that comes after the pulse is not released";
    Os_CloseEvent(event);
}

TEST(OsEvents, PulseOfAutoResetEventReleasesExactlyOneWaiter) {
    OS_EVENT* event = Os_CreateEvent(1, 0);
    WAITERS waiters;
    waiters.Start(3, event);
    ASSERT_TRUE(WaitForWaiters(event, 3));
    Os_PulseEvent(event);
    // The count falls from 3 to 2 when the pulse takes one waiter off the list, which can happen
    // before that thread has run again.
    ASSERT_TRUE(WaitForWaiters(event, 2));
    // The released thread may be slow to run on a loaded machine: wait for it, then give any
    // wrongly released second one time to show.
    for (uint32_t ms = 0; ms < kBoundMs && waiters.CountFinished() < 1; ++ms) Os_SleepMicroseconds(1000);
    Os_SleepMicroseconds(20000);
    EXPECT_EQ(waiters.CountFinished(), 1);
    EXPECT_EQ(Os_WaitEvent(event, 0), 0) << "the pulse is not kept for a later waiter";
    // Two sets back to back for the two threads still waiting. Each set has to be handed to a
    // waiter at once; if the second merged with a first that was still pending, one thread would
    // stay blocked and the join below would fail.
    Os_SetEvent(event);
    Os_SetEvent(event);
    for (OS_THREAD* t : waiters.threads) {
        ASSERT_EQ(Os_WaitThread(t, kBoundMs), 1);
    }
    EXPECT_EQ(Os_WaitEvent(event, 0), 0) << "each set of an auto-reset event is consumed by one waiter";
    Os_CloseEvent(event);
}

TEST(OsEvents, PulseWithNobodyWaitingIsLost) {
    OS_EVENT* manual = Os_CreateEvent(0, 0);
    OS_EVENT* autoReset = Os_CreateEvent(1, 0);
    // Neither kind may store the pulse. For the auto-reset event this is what separates a pulse
    // from a set, which does stay until a wait takes it.
    Os_PulseEvent(manual);
    Os_PulseEvent(autoReset);
    EXPECT_EQ(Os_WaitEvent(manual, 0), 0);
    EXPECT_EQ(Os_WaitEvent(autoReset, 0), 0);
    Os_CloseEvent(manual);
    Os_CloseEvent(autoReset);
}

TEST(OsEvents, AutoResetSetReleasesOneWaiterAtATime) {
    OS_EVENT* event = Os_CreateEvent(1, 0);
    WAITERS waiters;
    waiters.Start(2, event);
    ASSERT_TRUE(WaitForWaiters(event, 2));
    Os_SetEvent(event);
    ASSERT_TRUE(WaitForWaiters(event, 1));
    // Gives a second thread, if one was released by mistake, 20 ms to end and show up in the
    // count.
    Os_SleepMicroseconds(20000);
    EXPECT_EQ(waiters.CountFinished(), 1);
    EXPECT_EQ(Os_WaitEvent(event, 0), 0) << "the released waiter consumed the signal";
    Os_SetEvent(event);
    for (OS_THREAD* t : waiters.threads) {
        ASSERT_EQ(Os_WaitThread(t, kBoundMs), 1);
    }
    Os_CloseEvent(event);
}

TEST(OsEvents, AutoResetSetWithoutWaitersStaysUntilOneWaitTakesIt) {
    OS_EVENT* event = Os_CreateEvent(1, 0);
    Os_SetEvent(event);
    EXPECT_EQ(Os_WaitEvent(event, 0), 1);
    EXPECT_EQ(Os_WaitEvent(event, 0), 0);
    Os_CloseEvent(event);
}

TEST(OsEvents, ManualEventStaysSignalledUntilReset) {
    OS_EVENT* event = Os_CreateEvent(0, 1);
    EXPECT_EQ(Os_WaitEvent(event, 0), 1);
    // The earlier wait did not clear the manual event, so this one finds it still signalled and
    // never has to block, whatever its timeout.
    EXPECT_EQ(Os_WaitEvent(event, -1), 1);
    Os_ResetEvent(event);
    EXPECT_EQ(Os_WaitEvent(event, 0), 0);
    Os_CloseEvent(event);
}

TEST(OsEvents, WaitAnyReturnsTheEventSetFromAnotherThread) {
    OS_EVENT* events[3] = {Os_CreateEvent(0, 0), Os_CreateEvent(1, 0), Os_CreateEvent(0, 0)};
    WAIT_JOB job;
    // Copies three pointers into the first three of the job's four slots; the fourth stays unset
    // and is not read because count is 3.
    std::memcpy(job.events, events, sizeof(events));
    job.count = 3;
    job.waitAll = 0;
    job.timeoutMs = kBoundMs;
    OS_THREAD* thread = Os_CreateThread(Job_Wait, &job, 0, "any", nullptr);
    // Waits on the last event's list, the one about to be set, so the set meets a thread that is
    // already blocked.
    ASSERT_TRUE(WaitForWaiters(events[2], 1));
    Os_SetEvent(events[2]);
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    // The result is the index of the event that ended the wait. Only index 2 was ever set.
    EXPECT_EQ(job.result.load(), 2);
    EXPECT_EQ(Os_TestGetWaiterCount(events[0]), 0) << "a released waiter leaves every list";
    Os_CloseThread(thread);
    for (OS_EVENT* e : events) {
        Os_CloseEvent(e);
    }
}

TEST(OsEvents, WaitAnyPrefersTheLowestSignalledIndex) {
    // Index 0 is clear, 1 is a signalled auto-reset event and 2 a signalled manual one. The first
    // wait returns 1 and clears it, which leaves 2 as the lowest signalled index for the second.
    OS_EVENT* events[3] = {Os_CreateEvent(0, 0), Os_CreateEvent(1, 1), Os_CreateEvent(0, 1)};
    EXPECT_EQ(Os_WaitEvents(3, events, 0, 0), 1);
    EXPECT_EQ(Os_WaitEvents(3, events, 0, 0), 2) << "the auto-reset event was consumed";
    for (OS_EVENT* e : events) {
        Os_CloseEvent(e);
    }
}

TEST(OsEvents, WaitAllEndsOnlyWhenEveryEventIsSignalled) {
    OS_EVENT* events[2] = {Os_CreateEvent(1, 0), Os_CreateEvent(0, 0)};
    WAIT_JOB job;
    std::memcpy(job.events, events, sizeof(events));
    job.count = 2;
    job.waitAll = 1;
    job.timeoutMs = kBoundMs;
    OS_THREAD* thread = Os_CreateThread(Job_Wait, &job, 0, "all", nullptr);
    ASSERT_TRUE(WaitForWaiters(events[0], 1));
    Os_SetEvent(events[0]);
    Os_SleepMicroseconds(20000);
    // A return of 0 means the thread is still running, so the wait-all has not ended on the first
    // event alone.
    EXPECT_EQ(Os_GetThreadExitCode(thread, nullptr), 0) << "one of two events does not end a wait-all";
    Os_SetEvent(events[1]);
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    // A satisfied wait-all reports 0 rather than the index of the event that completed it, which
    // here was 1.
    EXPECT_EQ(job.result.load(), 0);
    EXPECT_EQ(Os_WaitEvent(events[0], 0), 0) << "wait-all consumed the auto-reset event";
    // The manual event stays signalled after the same wait that cleared the auto-reset one.
    EXPECT_EQ(Os_WaitEvent(events[1], 0), 1);
    Os_CloseThread(thread);
    for (OS_EVENT* e : events) {
        Os_CloseEvent(e);
    }
}

TEST(OsEvents, WaitTimesOutAfterTheGivenTime) {
    OS_EVENT* events[2] = {Os_CreateEvent(0, 0), Os_CreateEvent(1, 0)};
    int64_t start = Os_ReadTickCounter();
    EXPECT_EQ(Os_WaitEvents(2, events, 0, 30), OS_WAIT_TIMEOUT);
    int64_t waited = Os_ReadTickCounter() - start;
    // The tick counter advances 10000 per millisecond, so 30 ms must show as at least 300000
    // ticks. There is no upper limit, since a loaded machine may wake the thread late.
    EXPECT_GE(waited, 30 * 10000);
    EXPECT_EQ(Os_TestGetWaiterCount(events[0]), 0) << "a timed-out waiter leaves the lists";
    start = Os_ReadTickCounter();
    // Given in microseconds: 15000 is 15 ms, hence the bound of 15 * 10000 ticks below.
    EXPECT_EQ(Os_WaitEvent(events[1], 15000), 0);
    EXPECT_GE(Os_ReadTickCounter() - start, 15 * 10000);
    // An empty set of events is an error, distinct from a timeout.
    EXPECT_EQ(Os_WaitEvents(0, events, 0, 0), OS_WAIT_FAILED);
    for (OS_EVENT* e : events) {
        Os_CloseEvent(e);
    }
}

// ---------------------------------------------------------------------------------------------

struct THREAD_JOB {
    // The id as the thread itself sees it, compared after the join with the id the creator
    // received.
    uint32_t seenId;
    char name[32];
};

uint32_t Job_Report(void* argument) {
    THREAD_JOB* job = static_cast<THREAD_JOB*>(argument);
    job->seenId = Os_GetCurrentThreadId();
    // Uses most of the 256 KiB floor although the creator asked for far less.
    volatile char buffer[192 * 1024];
    // The cast drops volatile because memset does not accept it. Writing the whole array touches
    // 192 KiB of stack.
    std::memset(const_cast<char*>(buffer), 1, sizeof(buffer));
    // Every byte was set to 1, so the exit code is 77 + 1 = 78. Reading one back ties the code to
    // the stack use having worked.
    return 77 + buffer[100];
}

TEST(OsThreads, RunsTheRoutineAndReportsItsIdAndExitCode) {
    THREAD_JOB job = {};
    uint32_t id = 0;
    OS_THREAD* thread = Os_CreateThread(Job_Report, &job, 4096, "Reporter", &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, Os_GetCurrentThreadId());
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    uint32_t code = 0;
    EXPECT_EQ(Os_GetThreadExitCode(thread, &code), 1);
    EXPECT_EQ(code, 78u);
    EXPECT_EQ(job.seenId, id);
    EXPECT_EQ(Os_GetThreadId(thread), id);
    Os_CloseThread(thread);
}

// Exits with 5 when the event was signalled and with 6 when five seconds passed first, so the exit
// code tells the test which happened.
uint32_t Job_WaitForEvent(void* argument) {
    return Os_WaitEvent(static_cast<OS_EVENT*>(argument), 5000000) ? 5 : 6;
}

TEST(OsThreads, ExitCodeIsStillActiveWhileRunningAndHintsAreKept) {
    OS_EVENT* go = Os_CreateEvent(0, 0);
    OS_THREAD* thread = Os_CreateThread(Job_WaitForEvent, go, 0, nullptr, nullptr);
    uint32_t code = 0;
    // The thread cannot have ended here, because the event it waits for is set only further down.
    // That makes the still-active checks independent of timing.
    EXPECT_EQ(Os_GetThreadExitCode(thread, &code), 0);
    EXPECT_EQ(code, static_cast<uint32_t>(OS_THREAD_STILL_ACTIVE));
    EXPECT_EQ(Os_WaitThread(thread, 0), 0);
    EXPECT_EQ(Os_SetThreadPriority(thread, OS_PRIORITY_HIGHEST), 1);
    EXPECT_EQ(Os_GetThreadPriority(thread), OS_PRIORITY_HIGHEST);
    EXPECT_EQ(Os_SetThreadIdealProcessor(thread, 0), 0);
    // Processor numbers run from 0 to the count less one, so the count itself is the first one
    // refused.
    EXPECT_EQ(Os_SetThreadIdealProcessor(thread, Os_GetProcessorCount()), -1);
    Os_SetEvent(go);
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    Os_GetThreadExitCode(thread, &code);
    EXPECT_EQ(code, 5u);
    Os_CloseThread(thread);
    Os_CloseEvent(go);
}

TEST(OsThreads, ClosingTheHandleOfARunningThreadLetsItFinish) {
    OS_EVENT* go = Os_CreateEvent(0, 0);
    OS_THREAD* thread = Os_CreateThread(Job_WaitForEvent, go, 0, "detached", nullptr);
    Os_CloseThread(thread);
    // With the handle closed there is nothing to join, so the event's waiter count is the only
    // view of the thread: 1 once it blocks, 0 once it is released.
    ASSERT_TRUE(WaitForWaiters(go, 1));
    Os_SetEvent(go);
    ASSERT_TRUE(WaitForWaiters(go, 0));
    // Leaves the released thread time to return from its wait before the event is closed.
    Os_SleepMicroseconds(10000);
    Os_CloseEvent(go);
}

// ---------------------------------------------------------------------------------------------

struct LOCK_JOB {
    // Guards the two plain integers below, which four threads change without atomics.
    OS_LOCK lock;
    int32_t counter;
    int32_t ownerMismatches;
};

uint32_t Job_Hammer(void* argument) {
    LOCK_JOB* job = static_cast<LOCK_JOB*>(argument);
    for (int i = 0; i < 20000; ++i) {
        Os_EnterLock(&job->lock);
        Os_EnterLock(&job->lock);  // re-entry by the holder
        if (Os_GetLockOwner(&job->lock) != Os_GetCurrentThreadId()) {
            ++job->ownerMismatches;
        }
        // The value is read under two holds and written back after one is given up. If the inner
        // leave freed the lock, another thread could update the counter between the two steps and
        // increments would be lost, leaving the total below 80000.
        int32_t value = job->counter;
        Os_LeaveLock(&job->lock);
        job->counter = value + 1;
        Os_LeaveLock(&job->lock);
    }
    return 0;
}

TEST(OsLocks, SerialiseHoldersAndRecordTheOwner) {
    LOCK_JOB job = {};
    Os_InitLock(&job.lock);
    OS_THREAD* threads[4];
    for (OS_THREAD*& t : threads) {
        t = Os_CreateThread(Job_Hammer, &job, 0, "hammer", nullptr);
    }
    for (OS_THREAD* t : threads) {
        // A longer bound than kBoundMs, in milliseconds, because the four threads contend for the
        // lock over 80000 rounds.
        ASSERT_EQ(Os_WaitThread(t, 20000), 1);
        Os_CloseThread(t);
    }
    EXPECT_EQ(job.counter, 4 * 20000);
    EXPECT_EQ(job.ownerMismatches, 0);
    // Owner 0 means nobody holds the lock.
    EXPECT_EQ(Os_GetLockOwner(&job.lock), 0u);
    Os_DestroyLock(&job.lock);
}

uint32_t Job_TryEnter(void* argument) {
    return static_cast<uint32_t>(Os_TryEnterLock(static_cast<OS_LOCK*>(argument)));
}

TEST(OsLocks, TryEnterFailsWhileAnotherThreadHoldsTheLock) {
    OS_LOCK lock;
    Os_InitLock(&lock);
    Os_EnterLock(&lock);
    EXPECT_EQ(Os_TryEnterLock(&lock), 1) << "the holder may enter again";
    // The attempt must come from another thread, since the holder's own attempt succeeds. The lock
    // is held twice at this point.
    OS_THREAD* thread = Os_CreateThread(Job_TryEnter, &lock, 0, nullptr, nullptr);
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    // Neither outcome of the attempt, so a code that was never written is not mistaken for a
    // refusal.
    uint32_t code = 9;
    Os_GetThreadExitCode(thread, &code);
    EXPECT_EQ(code, 0u);
    Os_CloseThread(thread);
    Os_LeaveLock(&lock);
    EXPECT_EQ(Os_GetLockOwner(&lock), Os_GetCurrentThreadId()) << "still held once";
    Os_LeaveLock(&lock);
    EXPECT_EQ(Os_GetLockOwner(&lock), 0u);
    Os_DestroyLock(&lock);
}

// ---------------------------------------------------------------------------------------------

TEST(OsAtomics, CompareExchangeReturnsTheValueFound) {
    volatile int32_t word = 5;
    // The new value comes before the expected one. The word holds 5, not the expected 4, so
    // nothing is stored and 5 comes back; the next call expects 5 and stores 9.
    EXPECT_EQ(Os_CompareExchange32(&word, 9, 4), 5);
    EXPECT_EQ(word, 5);
    EXPECT_EQ(Os_CompareExchange32(&word, 9, 5), 5);
    EXPECT_EQ(word, 9);
    // The low 32 bits are zero, so handling only half of the value would show in the result.
    volatile int64_t wide = 0x100000000ll;
    EXPECT_EQ(Os_CompareExchange64(&wide, 7, 0x100000000ll), 0x100000000ll);
    EXPECT_EQ(wide, 7);
    // The add returns the new value, 9 + 3 = 12, whereas the exchange after it returns the old
    // one.
    EXPECT_EQ(Os_AtomicAdd32(&word, 3), 12);
    EXPECT_EQ(Os_AtomicExchange32(&word, 1), 12);
    EXPECT_EQ(word, 1);
}

}  // namespace

namespace {

// Two auto-reset events passed back and forth. The sides alternate strictly, so at most one signal
// is outstanding and a lost one stalls the game instead of being hidden by the next.
struct PING_PONG {
    OS_EVENT* ping;
    OS_EVENT* pong;
    int32_t rounds;
    std::atomic<int32_t> missed{0};
};

uint32_t Job_Pong(void* argument) {
    PING_PONG* game = static_cast<PING_PONG*>(argument);
    for (int32_t i = 0; i < game->rounds; ++i) {
        if (Os_WaitEvent(game->ping, 5000000) != 1) {
            // A timeout ends the thread at once, so missed is at most 1 and answers stop from that
            // round on.
            ++game->missed;
            return 1;
        }
        Os_SetEvent(game->pong);
    }
    return 0;
}

TEST(OsEvents, AutoResetPingPongLosesNoSignal) {
    PING_PONG game;
    game.ping = Os_CreateEvent(1, 0);
    game.pong = Os_CreateEvent(1, 0);
    game.rounds = 3000;
    OS_THREAD* thread = Os_CreateThread(Job_Pong, &game, 0, "pong", nullptr);
    int32_t answered = 0;
    for (int32_t i = 0; i < game.rounds; ++i) {
        Os_SetEvent(game.ping);
        // Uses the multi-event wait with a single event, where success is index 0, while the other
        // thread uses Os_WaitEvent, where success is 1. Both paths are thus exercised against each
        // other.
        if (Os_WaitEvents(1, &game.pong, 0, kBoundMs) != 0) {
            break;
        }
        ++answered;
    }
    EXPECT_EQ(answered, game.rounds);
    ASSERT_EQ(Os_WaitThread(thread, kBoundMs), 1);
    EXPECT_EQ(game.missed.load(), 0);
    Os_CloseThread(thread);
    Os_CloseEvent(game.ping);
    Os_CloseEvent(game.pong);
}

}  // namespace
