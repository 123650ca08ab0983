// The async worker: order, completion on the main thread, cancellation, stop and ids.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/lib.h"
#include "zqresource/asyncthread.h"

namespace {

// Waits (bounded) until the condition holds.
template <typename F>
bool Eventually(F condition)
{
    for (int i = 0; i < 5000; ++i) {
        if (condition()) return true;
        Thread_Sleep(1000);
    }
    return condition();
}

struct LOG {
    std::vector<int> executed;
    std::vector<int> completed;
    std::thread::id completeThread;
};

class TEST_REQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    TEST_REQUEST(LOG* log, int tag) : log(log), tag(tag) {}
    void Execute() override
    {
        running = 1;
        Eventually([this] { return gate.load() != 0; });
        log->executed.push_back(tag);
    }
    void Complete() override
    {
        log->completed.push_back(tag);
        log->completeThread = std::this_thread::get_id();
    }
    LOG* log;
    int tag;
    std::atomic<int> gate{1};
    std::atomic<int> running{0};
};

struct AsyncThreadTest : ::testing::Test {
    ZQASYNCTHREAD worker;
    LOG log;
    void SetUp() override { ASSERT_TRUE(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000)); }
    void TearDown() override { AsyncThread_Stop(&worker); }
};

TEST_F(AsyncThreadTest, RequestsExecuteAndCompleteInSubmissionOrderOnTheMainThread)
{
    TEST_REQUEST a(&log, 1), b(&log, 2), c(&log, 3);
    EXPECT_EQ(AsyncThread_Submit(&worker, &a), 0);
    EXPECT_EQ(AsyncThread_Submit(&worker, &b), 1);
    EXPECT_EQ(AsyncThread_Submit(&worker, &c), 2);
    EXPECT_TRUE(Eventually([&] { return log.executed.size() == 3; }));
    EXPECT_TRUE(log.completed.empty()) << "completion waits for the engine update";
    Lib_Update();
    EXPECT_EQ(log.executed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.completed, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(log.completeThread, std::this_thread::get_id());
    EXPECT_TRUE(AsyncRequest_IsIdle(&c));
}

// A stepped run waits at the start of each frame for what it queued before: every request
// submitted so far has executed when the wait returns, and their completions still wait for the
// frame's engine update, so they land on the same frame however slowly the worker ran.
TEST_F(AsyncThreadTest, WaitingForTheQueueReturnsOnceEverySubmittedRequestHasExecuted)
{
    TEST_REQUEST a(&log, 1), b(&log, 2);
    a.gate = 0;
    AsyncThread_Submit(&worker, &a);
    AsyncThread_Submit(&worker, &b);
    ASSERT_TRUE(Eventually([&] { return a.running.load() != 0; }));
    std::thread opener([&] {
        Thread_Sleep(20000);
        a.gate = 1;
    });
    AsyncThread_WaitQueued(&worker);
    opener.join();
    EXPECT_EQ(log.executed, (std::vector<int>{1, 2})) << "the wait outlasts the slow request and the one behind it";
    EXPECT_TRUE(log.completed.empty()) << "completion stays with the engine update";
    Lib_Update();
    EXPECT_EQ(log.completed, (std::vector<int>{1, 2}));
    AsyncThread_WaitQueued(&worker);  // nothing queued: at once

    ZQASYNCTHREAD idle;
    AsyncThread_WaitQueued(&idle);  // never started: nothing runs it, so nothing to wait for
}

// The program's quit ends the worker's thread; a test or a caller that calls the quit off starts
// it again, and what was queued meanwhile runs.
TEST_F(AsyncThreadTest, AWorkerEndedByTheQuitRunsItsQueueWhenStartedAgainAfterTheQuitIsOff)
{
    Lib_GetBootData()->quitFlag = 1;
    EXPECT_TRUE(Eventually([&] { return worker.stop.load() != 0; })) << "the thread sees the quit";
    EXPECT_EQ(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000), 1) << "still quitting: nothing to do";
    Lib_GetBootData()->quitFlag = 0;
    if (AsyncThread_Get()->started) AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);  // it saw the quit too
    TEST_REQUEST a(&log, 1);
    ASSERT_NE(AsyncThread_Submit(&worker, &a), ASYNC_INVALID_ID);
    ASSERT_EQ(AsyncThread_Start(&worker, OS_PRIORITY_NORMAL, 0x40000), 1);
    EXPECT_TRUE(Eventually([&] { return log.executed.size() == 1; })) << "the queued request runs";
    Lib_Update();
    EXPECT_EQ(log.completed, (std::vector<int>{1}));
}

TEST_F(AsyncThreadTest, SubmittingAQueuedRequestIsRefused)
{
    TEST_REQUEST a(&log, 1);
    a.gate = 0;
    ASSERT_NE(AsyncThread_Submit(&worker, &a), ASYNC_INVALID_ID);
    EXPECT_EQ(AsyncThread_Submit(&worker, &a), ASYNC_INVALID_ID);
    a.gate = 1;
    AsyncThread_WaitForRequest(&worker, &a);
    EXPECT_EQ(log.completed, (std::vector<int>{1}));
    ZQASYNCTHREAD stopped;
    EXPECT_EQ(AsyncThread_Submit(&stopped, &a), ASYNC_INVALID_ID) << "a worker that was never started";
}

TEST_F(AsyncThreadTest, CancelTakesQueuedRequestsOutAndWaitsForARunningOne)
{
    TEST_REQUEST blocker(&log, 1), queued(&log, 2);
    blocker.gate = 0;
    AsyncThread_Submit(&worker, &blocker);
    AsyncThread_Submit(&worker, &queued);
    ASSERT_TRUE(Eventually([&] { return blocker.running.load() != 0; }));
    EXPECT_EQ(AsyncThread_CancelRequest(&worker, &queued, 0), 1);
    EXPECT_TRUE(AsyncRequest_IsIdle(&queued));
    EXPECT_EQ(AsyncThread_CancelRequest(&worker, &blocker, 0), 0) << "running and not waiting";
    std::thread release([&] {
        Thread_Sleep(20000);
        blocker.gate = 1;
    });
    EXPECT_EQ(AsyncThread_CancelRequest(&worker, &blocker, 1), 1) << "waited, then taken from the completed queue";
    release.join();
    Lib_Update();
    EXPECT_EQ(log.executed, (std::vector<int>{1}));
    EXPECT_TRUE(log.completed.empty()) << "a cancelled request never completes";
}

TEST_F(AsyncThreadTest, StopLeavesQueuedRequestsIdleAndUnexecuted)
{
    TEST_REQUEST blocker(&log, 1), queued(&log, 2);
    blocker.gate = 0;
    AsyncThread_Submit(&worker, &blocker);
    AsyncThread_Submit(&worker, &queued);
    ASSERT_TRUE(Eventually([&] { return blocker.running.load() != 0; }));
    std::thread release([&] {
        Thread_Sleep(10000);
        blocker.gate = 1;
    });
    EXPECT_EQ(AsyncThread_Stop(&worker), 1);
    release.join();
    EXPECT_EQ(log.executed, (std::vector<int>{1}));
    EXPECT_TRUE(AsyncRequest_IsIdle(&queued));
    EXPECT_TRUE(AsyncRequest_IsIdle(&blocker));
    EXPECT_EQ(AsyncThread_Stop(&worker), 0);
}

TEST_F(AsyncThreadTest, IdsSkipTheInvalidIdWhenTheyWrap)
{
    TEST_REQUEST a(&log, 1), b(&log, 2);
    worker.nextId = ASYNC_INVALID_ID - 1;
    EXPECT_EQ(AsyncThread_Submit(&worker, &a), ASYNC_INVALID_ID - 1);
    EXPECT_EQ(AsyncThread_Submit(&worker, &b), static_cast<int64_t>(0x8000000000000000ull));
    EXPECT_TRUE(AsyncThread_WaitForRequest(&worker, &b));
    EXPECT_EQ(log.completed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(AsyncThread_WaitForRequest(&worker, &b)) << "nothing to wait for";
}

// Built before the program worker's first use, so destroyed after it would be if the worker were a
// plain static: like the loading thread, it still waits on the worker from its destructor at exit.
struct EXIT_WAITER {
    ~EXIT_WAITER()
    {
        LOG log;
        TEST_REQUEST last(&log, 9);
        AsyncThread_Submit(AsyncThread_Get(), &last);
        if (!AsyncThread_WaitForRequest(AsyncThread_Get(), &last) || log.completed != std::vector<int>{9})
            std::abort();
    }
} exitWaiter;

TEST(AsyncThreadGlobal, TheProgramWorkerStartsOnFirstUse)
{
    ZQASYNCTHREAD* w = AsyncThread_Get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->started);
    EXPECT_EQ(w->priority, 1);
    EXPECT_EQ(AsyncThread_Get(), w);
    EXPECT_STREQ(w->thread.name, "Async");
}

}  // namespace
