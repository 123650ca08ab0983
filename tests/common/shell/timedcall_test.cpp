/*
 * Schedules small callbacks on the two timed-call queues, advances the queues by hand and checks
 * what ran. The callbacks append their value to one shared list, which therefore shows both which
 * calls ran and in what order. A queue is a linked list in which an entry stores its delay after
 * the entry before it, so the tests also read these deltas. Several callbacks schedule or reset
 * from inside an update, where the list changes while it is being worked through.
 */
#include "common/code/shell/timedcall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

std::vector<int32_t> g_ran;

void Record(int32_t value) { g_ran.push_back(value); }

class TimedCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queues are global. This empties them and starts the ids from 0 again, which the
        // tests on returned ids rely on.
        TimedCall_InitAll();
        g_ran.clear();
    }
    // The pending deltas in list order.
    static std::vector<float> Deltas(int32_t queue) {
        std::vector<float> out;
        const TIMEDCALL_QUEUE* q = TimedCall_GetQueue(queue);
        // Follows indices, not array order: an entry's slot says nothing about when it runs.
        for (int32_t i = q->first; i != TIMEDCALL_NONE; i = q->entries[i].next) {
            out.push_back(q->entries[i].delta);
        }
        return out;
    }
};

TEST_F(TimedCallTest, EntriesKeepDeltasAndRunInTimeOrder) {
    TimedCall_Schedule(1, Record, 0.5f, 5);
    TimedCall_Schedule(1, Record, 1.0f, 10);
    // Goes between the other two and splits the later delta: 1.0 stood 0.5 behind the first, and
    // now 0.7 stands 0.2 behind it and 1.0 stands 0.3 behind 0.7.
    TimedCall_Schedule(1, Record, 0.7f, 7);
    const std::vector<float> d = Deltas(1);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_FLOAT_EQ(d[0], 0.5f);
    EXPECT_NEAR(d[1], 0.2f, 1e-6f);
    EXPECT_NEAR(d[2], 0.3f, 1e-6f);
    // Twelve steps make 1.2 s, enough that rounding in the repeated 0.1 cannot leave the last
    // entry just short.
    for (int i = 0; i < 12; ++i) {
        TimedCall_Update(1, 0.1f);
    }
    EXPECT_EQ(g_ran, (std::vector<int32_t>{5, 7, 10}));
}

TEST_F(TimedCallTest, ALaterEntryIsStoredBehindTheFirst) {
    TimedCall_Schedule(0, Record, 0.4f, 1);
    TimedCall_Schedule(0, Record, 1.0f, 2);
    const std::vector<float> d = Deltas(0);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[1], 0.6f, 1e-6f);
    // The first entry uses 0.4 of this step and the remaining 0.55 comes off the second's 0.6. The
    // 0.05 left is covered by the next step of 0.06.
    TimedCall_Update(0, 0.95f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1}));
    TimedCall_Update(0, 0.06f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 2})) << "it runs 1.0 s after it was scheduled";
}

TEST_F(TimedCallTest, TiesGoBehindTheFirstAndInFrontOfLaterEntries) {
    TimedCall_Schedule(0, Record, 0.5f, 1);
    TimedCall_Schedule(0, Record, 0.5f, 2);  // same time as the first: behind it
    TimedCall_Schedule(0, Record, 1.0f, 3);
    TimedCall_Schedule(0, Record, 1.0f, 4);  // same time as a later entry: in front of it
    TimedCall_Update(0, 2.0f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 2, 4, 3}));
}

void ScheduleZero(int32_t value) {
    g_ran.push_back(value);
    // Scheduling for the value 1 alone ends the chain; otherwise the zero delays would keep the
    // same update going.
    if (value == 1) {
        TimedCall_Schedule(0, ScheduleZero, 0.0f, 2);
    }
}

TEST_F(TimedCallTest, AZeroDelayFromACallbackRunsInTheSameUpdate) {
    TimedCall_Schedule(0, ScheduleZero, 0.0f, 1);
    EXPECT_TRUE(g_ran.empty()) << "a zero delay waits for the next update";
    TimedCall_Update(0, 0.016f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(TimedCall_GetQueue(0)->first, TIMEDCALL_NONE);
}

void ScheduleHalf(int32_t value) {
    g_ran.push_back(value);
    TimedCall_Schedule(0, Record, 0.5f, 20);
}

TEST_F(TimedCallTest, ADelayFromAnOverdueCallbackCountsFromTheCurrentUpdate) {
    TimedCall_Schedule(0, ScheduleHalf, 0.1f, 10);
    // The 0.3 s must not be taken off the new entry, which would leave it 0.2.
    TimedCall_Update(0, 0.4f);  // 0.3 s overdue
    ASSERT_EQ(g_ran, (std::vector<int32_t>{10}));
    const std::vector<float> d = Deltas(0);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0], 0.5f, 1e-6f);
}

TEST_F(TimedCallTest, OneLargeStepRunsEverythingDueAndCarriesTheOverdueTime) {
    TimedCall_Schedule(1, Record, 0.2f, 1);
    TimedCall_Schedule(1, Record, 0.4f, 2);
    TimedCall_Schedule(1, Record, 3.0f, 3);
    TimedCall_Update(1, 1.0f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 2}));
    const std::vector<float> d = Deltas(1);
    ASSERT_EQ(d.size(), 1u);
    // After 0.4 s of the step, 0.6 s is left over, and the third entry's delta of 2.6 drops to
    // 2.0.
    EXPECT_NEAR(d[0], 2.0f, 1e-6f);
}

TEST_F(TimedCallTest, AFullQueueRefusesUntilAnEntryRan) {
    for (int32_t i = 0; i < 15; ++i) {
        EXPECT_EQ(TimedCall_Schedule(0, Record, 1.0f + static_cast<float>(i), i), i);
    }
    EXPECT_EQ(TimedCall_Schedule(0, Record, 0.5f, 99), -1) << "the 16th pending entry";
    TimedCall_Update(0, 1.0f);
    // The id is 15, so the refused request used none up.
    EXPECT_EQ(TimedCall_Schedule(0, Record, 0.5f, 99), 15);
}

void Nothing(int32_t) {}

TEST_F(TimedCallTest, IdsWrapAfter9999) {
    // Running each entry at once keeps the queue from filling, so the ids 0 to 9998 are handed out
    // here.
    for (int32_t i = 0; i < 9999; ++i) {
        ASSERT_EQ(TimedCall_Schedule(0, Nothing, 0.0f, 0), i);
        TimedCall_Update(0, 0.0f);
    }
    EXPECT_EQ(TimedCall_Schedule(0, Nothing, 0.0f, 0), 9999);
    EXPECT_EQ(TimedCall_Schedule(0, Nothing, 0.0f, 0), 0);
}

TEST_F(TimedCallTest, BadRequestsAreRefused) {
    struct CASE {
        int32_t queue;
        TIMEDCALL_FUNCTION function;
        float delay;
    };
    // NaN needs its own check, as it compares false with everything and would slip past a plain
    // test for a negative delay.
    const CASE cases[] = {
        {0, nullptr, 1.0f},
        {0, Record, -0.1f},
        {0, Record, -std::numeric_limits<float>::infinity()},
        {0, Record, std::numeric_limits<float>::quiet_NaN()},
        {2, Record, 1.0f},
        {-1, Record, 1.0f},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(TimedCall_Schedule(c.queue, c.function, c.delay, 0), -1) << c.queue << " " << c.delay;
    }
    EXPECT_EQ(TimedCall_GetQueue(0)->first, TIMEDCALL_NONE);
    TimedCall_Update(2, 1.0f);  // no such queue: nothing happens
}

void ScheduleNegative(int32_t value) {
    g_ran.push_back(value);
    TimedCall_Schedule(0, Record, -1.0f, 2);
}

TEST_F(TimedCallTest, ANegativeDelayFromACallbackLeavesTheRunningEntryToLeave) {
    TimedCall_Schedule(0, ScheduleNegative, 0.1f, 1);
    TimedCall_Update(0, 0.2f);
    TimedCall_Update(0, 0.2f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1})) << "the entry ran once and left";
    EXPECT_EQ(TimedCall_GetQueue(0)->first, TIMEDCALL_NONE);
}

void ResetOwnQueue(int32_t value) {
    g_ran.push_back(value);
    // Drops the running entry along with the pending one, so the update must not remove the new
    // entry in its place.
    TimedCall_Reset(0);
    TimedCall_Schedule(0, Record, 1.0f, 9);
}

TEST_F(TimedCallTest, ACallbackThatResetsItsQueueKeepsWhatItScheduledAfter) {
    TimedCall_Schedule(0, ResetOwnQueue, 0.0f, 1);
    TimedCall_Schedule(0, Record, 0.5f, 2);
    TimedCall_Update(0, 0.1f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1}));
    // Entry 2 would have been due by now, and its absence shows that the reset removed it.
    TimedCall_Update(0, 1.0f);
    EXPECT_EQ(g_ran, (std::vector<int32_t>{1, 9}));
}

}  // namespace
