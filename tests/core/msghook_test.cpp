/*
 * These tests drive the message hook table through its set, get, clear and dispatch calls. Two
 * recording hooks append 0 or 1 to a shared call list, so a test sees which ran and in what order.
 * The fixture empties that list before each test and clears both entries afterwards, because the
 * table outlives a single test.
 */
#include "core/msghook.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> g_calls;

int32_t HookA(void*, uint32_t message, uint32_t, int32_t) {
    g_calls.push_back(0);
    return static_cast<int32_t>(message) + 100;
}

int32_t HookB(void*, uint32_t message, uint32_t wParam, int32_t lParam) {
    g_calls.push_back(1);
    return static_cast<int32_t>(message + wParam) + lParam;
}

struct MessageHookTest : ::testing::Test {
    void SetUp() override { g_calls.clear(); }
    void TearDown() override {
        MessageHook_Clear(0);
        MessageHook_Clear(1);
    }
};

TEST_F(MessageHookTest, OnlyEntryZeroIsCalledAndTheAnswerIsNull) {
    MessageHook_Set(0, HookA);
    // HookA returns 7 + 100 = 107, yet dispatch answers 0.
    EXPECT_EQ(MessageHook_Dispatch(nullptr, 7, 0, 0), 0);
    EXPECT_EQ(g_calls, std::vector<int>{0});
}

TEST_F(MessageHookTest, BothEntriesInOrderAndEntryOnesAnswer) {
    MessageHook_Set(1, HookB);
    MessageHook_Set(0, HookA);
    // HookB gives 7 + 2 + 1 = 10.
    EXPECT_EQ(MessageHook_Dispatch(nullptr, 7, 2, 1), 10);
    EXPECT_EQ(g_calls, (std::vector<int>{0, 1}));
    MessageHook_Clear(0);
    g_calls.clear();
    EXPECT_EQ(MessageHook_Dispatch(nullptr, 1, 1, 1), 3);
    EXPECT_EQ(g_calls, std::vector<int>{1});
}

TEST_F(MessageHookTest, OtherIndexesAreIgnored) {
    MessageHook_Set(2, HookA);
    MessageHook_Set(-1, HookA);
    EXPECT_EQ(MessageHook_Get(2), nullptr);
    EXPECT_EQ(MessageHook_Dispatch(nullptr, 7, 0, 0), 0);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
