// Engine threads, locks and events over the host layer.
#include "core/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "core/ticks.h"

namespace {

// Run's sum becomes the exit code. seenId is written on the new thread and read only after the
// join, so it needs no lock.
class ADD_THREAD : public ZQTHREAD {
public:
    uint32_t Run(uint32_t first, uint32_t second) override {
        seenId = Os_GetCurrentThreadId();
        return first + second;
    }
    uint32_t seenId = 0;
};

TEST(Thread, RunsWithItsArgumentsAndReportsTheExitCode) {
    ADD_THREAD thread;
    EXPECT_EQ(thread.handle, nullptr);
    EXPECT_EQ(thread.threadId, THREAD_NO_ID);
    // 40 and 2 reach Run as its two arguments, and the closing 7 is kept in spare.
    ASSERT_EQ(Thread_Create(&thread, "Adder", 40, 2, OS_PRIORITY_ABOVE_NORMAL, 4096, 7), 1);
    EXPECT_EQ(thread.self, &thread);
    EXPECT_STREQ(thread.name, "Adder");
    EXPECT_EQ(thread.spare, 7u);
    uint32_t code = 0;
    ASSERT_EQ(Thread_Join(&thread, &code), 1);
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(thread.seenId, thread.threadId);
    EXPECT_EQ(Thread_Join(&thread, nullptr), 1) << "joining without an out argument still waits";
    EXPECT_EQ(Thread_CloseHandle(&thread), 1);
    // The first close gives the handle up, so a second close, and a join after it, answer 0.
    EXPECT_EQ(Thread_CloseHandle(&thread), 0);
    EXPECT_EQ(Thread_Join(&thread, &code), 0) << "no handle: nothing to join";
}

TEST(Lock, DestroyOnlyWhatWasInitialised) {
    // The zero fill matters: Lock_Destroy is asked about this record before Lock_Init has written
    // to it.
    THREAD_LOCK lock = {};
    EXPECT_EQ(Lock_Destroy(&lock), 0) << "never initialised";
    ASSERT_EQ(Lock_Init(&lock), 1);
    EXPECT_EQ(lock.owner, THREAD_NO_ID);
    Lock_Enter(&lock);
    // The same thread may enter again without blocking, but it must leave as often as it entered
    // before the owner returns to THREAD_NO_ID.
    Lock_Enter(&lock);
    EXPECT_EQ(lock.owner, Os_GetCurrentThreadId());
    Lock_Leave(&lock);
    EXPECT_EQ(lock.owner, Os_GetCurrentThreadId()) << "still held after one of two leaves";
    Lock_Leave(&lock);
    EXPECT_EQ(lock.owner, THREAD_NO_ID);
    EXPECT_EQ(Lock_Destroy(&lock), 1);
    EXPECT_EQ(Lock_Destroy(&lock), 0) << "a second destroy does nothing";
}

TEST(Event, WaitTimesAreWholeMilliseconds) {
    THREAD_EVENT event;
    ASSERT_EQ(Event_Create(&event, 0), 1);
    int64_t perMs = Time_TicksPerSecond() / 1000;
    int64_t start = Time_ReadTicks();
    // Waits are given in microseconds and cut down to whole milliseconds: 1500 / 1000 = 1. Nothing
    // signals the event, so 0 reports the time-out.
    EXPECT_EQ(Event_Wait(&event, 1500), 0);
    EXPECT_GE(Time_ReadTicks() - start, perMs) << "1,500 us waits 1 ms";
    start = Time_ReadTicks();
    EXPECT_EQ(Event_Wait(&event, 999), 0);
    // 999 / 1000 is 0, so the call returns at once. The limit of 500 ms leaves room for a busy
    // machine yet would catch 999 being taken as milliseconds.
    EXPECT_LT(Time_ReadTicks() - start, 500 * perMs) << "999 us polls";
    start = Time_ReadTicks();
    Thread_Sleep(2500);
    EXPECT_GE(Time_ReadTicks() - start, 2 * perMs);
    Event_Signal(&event, 0);
    // The signal has to come before this wait, which has no time-out and would otherwise never
    // return.
    EXPECT_EQ(Event_Wait(&event, THREAD_WAIT_FOREVER), 1);
    EXPECT_EQ(Event_IsSignalled(&event), 1) << "manual reset stays signalled";
    Event_Reset(&event);
    EXPECT_EQ(Event_IsSignalled(&event), 0);
    EXPECT_EQ(Event_Close(&event), 1);
    EXPECT_EQ(Event_Close(&event), 0);
}

// Waits on a single event and reports through its exit code whether Event_WaitAny answered with
// that event. The event must outlive the thread, as only its pointer is held.
class PULSE_WAITER : public ZQTHREAD {
public:
    uint32_t Run(uint32_t, uint32_t) override {
        THREAD_EVENT* list[1] = {event};
        THREAD_EVENT* got = Event_WaitAny(1, list, 1, 5000);
        return got == event ? 1 : 0;
    }
    THREAD_EVENT* event = nullptr;
};

TEST(Event, PulseReleasesTheWaitersOfThatMoment) {
    THREAD_EVENT event;
    Event_Create(&event, 0);
    PULSE_WAITER waiters[2];
    for (PULSE_WAITER& w : waiters) {
        w.event = &event;
        ASSERT_EQ(Thread_Create(&w, "pulse", 0, 0, 0, 0, 0), 1);
    }
    // A pulse reaches only threads that are already waiting, so both must be counted before the
    // signal. The loop gives up after 5000 sleeps of 1 ms instead of hanging.
    for (int i = 0; i < 5000 && Os_TestGetWaiterCount(event.handle) != 2; ++i) {
        Thread_Sleep(1000);
    }
    ASSERT_EQ(Os_TestGetWaiterCount(event.handle), 2);
    // The second argument 1 makes this a pulse: the waiters are released and the event is left
    // unsignalled.
    Event_Signal(&event, 1);
    for (PULSE_WAITER& w : waiters) {
        uint32_t code = 0;
        Thread_Join(&w, &code);
        EXPECT_EQ(code, 1u);
    }
    EXPECT_EQ(Event_IsSignalled(&event), 0);
    Event_Close(&event);
}

TEST(Event, WaitAnyAnswersWithTheEventPointer) {
    THREAD_EVENT a, b;
    // One event of each kind is needed: a resets itself when a wait takes it, b stays signalled
    // until it is reset.
    Event_Create(&a, 1);
    Event_Create(&b, 0);
    THREAD_EVENT* list[2] = {&a, &b};
    EXPECT_EQ(Event_WaitAny(2, list, 1, 0), nullptr) << "time-out";
    Event_Signal(&b, 0);
    EXPECT_EQ(Event_WaitAny(2, list, 1, 0), &b);
    // A third argument of 0 asks for all events. b is still signalled from above, but a is not, so
    // the wait times out.
    EXPECT_EQ(Event_WaitAny(2, list, 0, 10), nullptr) << "not all are signalled";
    Event_Signal(&a, 0);
    EXPECT_EQ(Event_WaitAny(2, list, 0, 0), &a) << "all awaited: the first";
    EXPECT_EQ(Event_IsSignalled(&a), 0) << "the auto-reset event was consumed";
    Event_Close(&a);
    Event_Close(&b);
    // The closed record can be used again, and the new kind replaces the old auto-reset flag.
    EXPECT_EQ(Event_Create(&a, 0), 1);
    EXPECT_EQ(a.autoReset, 0u);
    Event_Close(&a);
}

TEST(Atomic, CompareExchangeAnswersWithTheValueFound) {
    volatile int32_t word = 3;
    // The order is word, new value, expected value. Both calls answer 3, so a caller knows the
    // swap happened only by comparing the answer with the value it expected.
    EXPECT_EQ(Atomic_CompareExchange(&word, 8, 2), 3);
    EXPECT_EQ(word, 3);
    EXPECT_EQ(Atomic_CompareExchange(&word, 8, 3), 3);
    EXPECT_EQ(word, 8);
    Thread_MemoryBarrier();
}

}  // namespace
