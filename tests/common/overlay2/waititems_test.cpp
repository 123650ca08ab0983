// The online wait items run by the real popup engine over the loopback online service: the
// requests' minimum time and results, the queues sent last first until drained (entries naming no
// queue or past a full one skipped), the quick match that waits and searches again while every
// session is too slow, and the idle item that never ends by itself.
#include "common/code/overlay2/waititems.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/standins/onlineservice.h"
#include "common/code/standins/standin.h"
#include "tests/support/wait_popup.h"

namespace {

// What the script answers, frame by frame, beside the item (a hidden task of the same popup).
struct SCRIPT {
    float elapsed = 0.0f;
    float answerAfter = 0.0f;  // seconds before a record request is answered
    int32_t answered = 0;      // sends answered so far
    int32_t searchesAnswered = 0;
    float stopAfter = 1e9f;
};
SCRIPT g_script;

int32_t Answer(POPUP_DIALOG*, float dt)
{
    g_script.elapsed += dt;
    while (g_script.answered < OnlineLoopback_GetSendCount() && g_script.elapsed >= g_script.answerAfter) {
        const ONLINE_LOOPBACK_SEND* s = OnlineLoopback_GetSend(g_script.answered++);
        if (s->kind == 1 || s->kind == 2)  // requests A and C
            OnlineLoopback_CompleteRecords(1, s->data);
    }
    if (g_script.searchesAnswered < OnlineLoopback_GetSearchCount()) {
        ++g_script.searchesAnswered;
        OnlineLoopback_CompleteSearch(0);
    }
    return g_script.elapsed < g_script.stopAfter ? 1 : 0;
}

int32_t g_doneCalls = 0;
void RequesterDone(const void*, int32_t ok) { g_doneCalls += ok; }

class WaitItemTest : public WaitPopupTest {
protected:
    void SetUp() override
    {
        WaitPopupTest::SetUp();
        OnlineLoopback_Reset();
        g_script = SCRIPT{};
        g_doneCalls = 0;
    }
    void TearDown() override
    {
        OnlineLoopback_Reset();
        WaitPopupTest::TearDown();
    }
    // A wait popup on the item with the script answering beside it (until its `stopAfter`); the
    // item's final state, and the seconds the popup stayed.
    static int32_t Run(const MENU_ITEM* item, float* seconds = nullptr)
    {
        const int32_t state = RunWith(item, Answer);
        if (seconds != nullptr) *seconds = static_cast<float>(PopupScript().frames) * PopupScript().frameTime;
        return state;
    }
};

TEST_F(WaitItemTest, ARequestDoneWithinThreeTenthsKeepsThePopupItsSecondAndEndsDone)
{
    struct CASE {
        const MENU_ITEM* item;
        void (*arm)(const void*, int32_t, WAITITEM_DONE);
        int32_t kind, message, code;
    };
    for (const CASE& c : {CASE{WaitItem_GetRequestA(), WaitItem_ArmRequestA, 1, 5, 2}, CASE{WaitItem_GetRequestC(), WaitItem_ArmRequestC, 2, 0, 0}}) {
        OnlineLoopback_Reset();
        g_script = SCRIPT{};
        g_script.answerAfter = 0.25f;
        g_script.stopAfter = 0.3f;
        const int32_t records[2] = {7, 8};
        c.arm(records, 2, RequesterDone);
        float seconds = 0.0f;
        EXPECT_EQ(Run(c.item, &seconds), 2) << "done, message " << c.message;
        EXPECT_NEAR(seconds, 1.0f, 0.05f) << "the minimum time";
        ASSERT_EQ(OnlineLoopback_GetSendCount(), 1);
        EXPECT_EQ(OnlineLoopback_GetSend(0)->kind, c.kind);
        EXPECT_EQ(OnlineLoopback_GetSend(0)->message, c.message);
        EXPECT_EQ(OnlineLoopback_GetSend(0)->code, c.code);
        EXPECT_EQ(OnlineLoopback_GetSend(0)->data, records);
    }
    EXPECT_EQ(g_doneCalls, 2) << "each requester heard its completion";
    // A send the service refuses fails the request.
    OnlineLoopback_Reset();
    OnlineLoopback_RefuseFrom(0);
    g_script = SCRIPT{};
    g_script.stopAfter = 0.0f;
    WaitItem_ArmRequestA(nullptr, 0, RequesterDone);
    EXPECT_EQ(Run(WaitItem_GetRequestA()), 3);
    EXPECT_EQ(WaitItem_GetRequestState(0), 0) << "the stop clears the request";
}

TEST_F(WaitItemTest, AQuickMatchWithEverySessionTooSlowWaitsAndSearchesAgainUntilItsLimit)
{
    PopupScript().frameTime = 0.05f;
    const int32_t slow[3] = {450, 301, 900};
    OnlineLoopback_SetSessions(slow, 3);
    uint32_t request[WAITITEM_MATCH_WORDS] = {};
    request[4] = 1;  // ranked, of the first kind
    WaitItem_ArmQuickMatch(request);
    EXPECT_EQ(WaitItem_GetMatchMode(), 2);
    g_script.stopAfter = 0.0f;
    float seconds = 0.0f;
    EXPECT_EQ(Run(WaitItem_GetQuickMatch(), &seconds), 1) << "its time limit ends it";
    EXPECT_NEAR(seconds, 25.0f, 0.2f);
    EXPECT_EQ(OnlineLoopback_GetSearchCount(), 2) << "a search at the start and another 15 s after the first measuring";
    EXPECT_EQ(OnlineLoopback_GetSearchMode(), 2);
    EXPECT_EQ(StandIn_CountOf("OnlineMatch_Join"), 0u);

    // A fast enough session is joined: result 3.
    const int32_t mixed[3] = {450, 120, 80};
    OnlineLoopback_SetSessions(mixed, 3);
    OnlineLoopback_SetJoinResult(1);
    request[1] = 1;
    request[4] = 0;
    WaitItem_ArmQuickMatch(request);
    EXPECT_EQ(WaitItem_GetMatchMode(), 5);
    g_script = SCRIPT{};
    g_script.stopAfter = 0.0f;
    EXPECT_EQ(Run(WaitItem_GetQuickMatch()), 3);
    EXPECT_EQ(WaitItem_GetChosenSession(), 1) << "the first at most 300 ms";
}

TEST_F(WaitItemTest, TheIdleItemWaitsForItsScreen)
{
    const MENU_ITEM* idle = WaitItem_GetIdle();
    EXPECT_EQ(idle->timed, 0);
    EXPECT_EQ(idle->user, 1u);
    EXPECT_EQ(idle->id, 249);
    EXPECT_NE(idle->frame(nullptr, 1.0f), 0) << "never ends by itself";
}

}  // namespace
