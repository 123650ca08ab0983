#include "common/code/standins/standin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

namespace {

int32_t Sample_Query(int32_t id) {
    STANDIN_RECORD(id);
    return STANDIN_ANSWER(int32_t);
}

class StandInLog : public ::testing::Test {
protected:
    void SetUp() override { StandIn_Reset(); }
    void TearDown() override
    {
        StandIn_SetRecording(true);
        StandIn_Reset();
    }
};

TEST_F(StandInLog, RecordsCallsInOrderWithTheirArguments) {
    StandIn_Record("First", 7);
    Sample_Query(42);
    StandIn_Record("First");
    ASSERT_EQ(StandIn_CallCount(), 3u);
    EXPECT_STREQ(StandIn_GetCall(0)->name, "First");
    EXPECT_EQ(StandIn_GetCall(0)->args[0], 7);
    EXPECT_STREQ(StandIn_GetCall(1)->name, "Sample_Query");
    EXPECT_EQ(StandIn_GetCall(1)->args[0], 42);
    EXPECT_EQ(StandIn_GetCall(3), nullptr);
    EXPECT_EQ(StandIn_CountOf("First"), 2u);
    EXPECT_EQ(StandIn_IndexOf("First", 1), 2);
    EXPECT_EQ(StandIn_IndexOf("Missing"), -1);
}

TEST_F(StandInLog, AnswersAreNeutralUntilATestSetsThem) {
    EXPECT_EQ(Sample_Query(1), 0);
    StandIn_SetAnswer("Sample_Query", 5);
    EXPECT_EQ(Sample_Query(1), 5);
    StandIn_SetAnswer("Sample_Query", 6);
    EXPECT_EQ(Sample_Query(1), 6);
    StandIn_ClearAnswers();
    EXPECT_EQ(Sample_Query(1), 0);
}

// Answers go by the whole name: a name that begins another, or a name built on the stack for one
// actor's index, finds only its own answer.
TEST_F(StandInLog, AnswersMatchTheWholeNameAndAnIndexedNameFallsBackToTheFallback) {
    StandIn_SetAnswer("Query", 1);
    StandIn_SetAnswer("Query#12", 2);
    StandIn_SetAnswer("QueryLonger", 3);
    char built[16] = "Query";
    EXPECT_EQ(StandIn_Answer(built), 1);
    EXPECT_EQ(StandIn_Answer("Quer"), 0);
    EXPECT_EQ(StandIn_Answer("QueryLonger"), 3);
    EXPECT_EQ(StandIn_AnswerOr("QueryLong", -1), -1);
    EXPECT_EQ(StandIn_AnswerOfIndex("Query", 12, -1), 2);
    EXPECT_EQ(StandIn_AnswerOfIndex("Query", 1, -1), -1);
    EXPECT_EQ(StandIn_AnswerOfIndex("Query", 120, -1), -1);
}

// One family's per-record answers share a stem and a length: each record finds its own, whatever
// the other records, a stem one letter off or a number ending in the same digit.
TEST_F(StandInLog, EveryRecordOfAFamilyFindsItsOwnAnswer) {
    char name[16];
    for (int32_t i = 0; i < 10; ++i) {
        std::snprintf(name, sizeof name, "Plant#%d", i);
        StandIn_SetAnswer(name, 100 + i);
    }
    StandIn_SetAnswer("Plane#3", 7);
    StandIn_SetAnswer("Plant#12", 112);
    StandIn_SetAnswer("Plant#21", 121);
    const struct {
        const char* stem;
        uint32_t index;
        intptr_t expected;
    } cases[] = {
        {"Plant", 0, 100}, {"Plant", 3, 103}, {"Plant", 9, 109}, {"Plane", 3, 7},     {"Plane", 4, -1},
        {"Plant", 12, 112}, {"Plant", 22, -1}, {"Plant", 21, 121}, {"Plant", 31, -1}, {"Plan", 3, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandIn_AnswerOfIndex(c.stem, c.index, -1), c.expected) << c.stem << "#" << c.index;
}

// Per-record lookups skip the search until a per-record answer is set: each set one answers at
// once, even as 0 over another fallback, after plain answers, clears and resets alike.
TEST_F(StandInLog, PerRecordAnswersAnswerFromTheirSettingThroughClearsAndResets) {
    StandIn_SetAnswer("Plant", 5);
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), -1);
    StandIn_SetAnswer("Plant#0", 7);
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), 7);
    StandIn_SetAnswer("Plant#0", 0);
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), 0);
    StandIn_ClearAnswers();
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), -1);
    StandIn_SetAnswer("Plant", 5);
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), -1);
    StandIn_SetAnswer("Plant#0", 8);
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), 8);
    StandIn_Reset();
    EXPECT_EQ(StandIn_AnswerOfIndex("Plant", 0, -1), -1);
    StandIn_SetAnswer("Req#4", 0);
    EXPECT_EQ(StandIn_AnswerOfIndex("Req", 4, 1), 0);
    EXPECT_EQ(StandIn_AnswerOfIndex("Req", 5, 1), 1);
    // A stem may hold a '#' of its own; its records go by the last one.
    StandIn_SetAnswer("Cam#1#2", 9);
    EXPECT_EQ(StandIn_AnswerOfIndex("Cam#1", 2, -1), 9);
    EXPECT_EQ(StandIn_AnswerOfIndex("Cam", 1, -1), -1);
    EXPECT_EQ(StandIn_AnswerOfIndex("Cam#2", 2, -1), -1);
    // Only an index as a lookup spells it answers: no leading zero, within 32 bits.
    StandIn_SetAnswer("Slot#07", 1);
    StandIn_SetAnswer("Slot#4294967296", 2);
    StandIn_SetAnswer("Slot#4294967295", 3);
    StandIn_SetAnswer("#5", 4);
    EXPECT_EQ(StandIn_AnswerOfIndex("Slot", 7, -1), -1);
    EXPECT_EQ(StandIn_AnswerOfIndex("Slot", 0, -1), -1);
    EXPECT_EQ(StandIn_AnswerOfIndex("Slot", 0xFFFFFFFFu, -1), 3);
    EXPECT_EQ(StandIn_AnswerOfIndex("", 5, -1), 4);
}

TEST_F(StandInLog, CallsPastTheCapacityAreCountedNotKept) {
    for (uint32_t i = 0; i < STANDIN_LOG_CAPACITY + 10; ++i) {
        StandIn_Record("Many");
    }
    EXPECT_EQ(StandIn_CallCount(), (uint32_t)STANDIN_LOG_CAPACITY);
    EXPECT_EQ(StandIn_CallsMade(), (uint32_t)STANDIN_LOG_CAPACITY + 10);
}

// With the log off a stand-in still answers, and its call is neither kept nor counted; the calls
// kept before stay readable, and switched on again the log goes on after them.
TEST_F(StandInLog, WithTheLogOffCallsStillAnswerAndLeaveTheLogAsItWas) {
    StandIn_SetAnswer("Sample_Query", 9);
    EXPECT_TRUE(StandIn_IsRecording());
    Sample_Query(1);
    StandIn_SetRecording(false);
    EXPECT_FALSE(StandIn_IsRecording());
    EXPECT_EQ(Sample_Query(2), 9);
    StandIn_Record("Off", 3);
    EXPECT_EQ(StandIn_CallCount(), 1u);
    EXPECT_EQ(StandIn_CallsMade(), 1u);
    EXPECT_EQ(StandIn_GetCall(0)->args[0], 1);
    StandIn_Reset();
    EXPECT_FALSE(StandIn_IsRecording()) << "a reset empties the log, it does not switch it on";
    StandIn_SetRecording(true);
    Sample_Query(4);
    StandIn_Record("On", 5);
    ASSERT_EQ(StandIn_CallCount(), 2u);
    EXPECT_EQ(StandIn_GetCall(0)->args[0], 4);
    EXPECT_STREQ(StandIn_GetCall(1)->name, "On");
    EXPECT_EQ(StandIn_CountOf("Off"), 0u);
}

TEST_F(StandInLog, ThreadsRecordWithoutLosingCalls) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 1000; ++i) {
                StandIn_Record("Threaded");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(StandIn_CountOf("Threaded"), 4000u);
}

}  // namespace
