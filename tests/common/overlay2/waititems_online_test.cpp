// The online wait items whose requests go through the real client, run by the real popup engine
// against the loopback service: the ranked-list queues drained last first, the notice refresh,
// the users' standings and dates (requests A, B and C), the profile wait and the quick match's
// search; and each one refused while nobody is signed in.
#include "common/code/overlay2/waititems.h"

#include <vector>

#include "common/code/online/onlinematch.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "tests/common/onlineclient/loopback_service.h"
#include "tests/support/wait_popup.h"

namespace {

struct SCRIPT {
    float elapsed = 0.0f;
    float stopAfter = 0.0f;
};
SCRIPT g_script;

// Beside the item: the client stepped as the game's frames step it, with real time passing.
int32_t StepClient(POPUP_DIALOG*, float dt)
{
    g_script.elapsed += dt;
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return g_script.elapsed < g_script.stopAfter ? 1 : 0;
}

std::vector<int32_t> g_answers;  // each entry's completions: 1 done, 0 with more to come (or failed)
void EntryDone(int32_t ok, int32_t more) { g_answers.push_back(ok ? 1 : (more ? 0 : -1)); }
int32_t g_doneCalls = 0;
void RequesterDone(const void*, int32_t ok) { g_doneCalls += ok; }

// Requests A, B and C: the users' standings (player records 5/2), last dates online (20/10) and
// standings of the second kind (5/4).
struct REQUEST {
    const MENU_ITEM* (*item)();
    void (*arm)(const void*, int32_t, WAITITEM_DONE);
};
const REQUEST kRequests[] = {{WaitItem_GetRequestA, WaitItem_ArmRequestA}, {WaitItem_GetRequestB, WaitItem_ArmRequestB},
                             {WaitItem_GetRequestC, WaitItem_ArmRequestC}};

class OnlineWaitItemTest : public loopback::ServiceTest<WaitPopupTest> {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        g_script = SCRIPT{};
        g_answers.clear();
        g_doneCalls = 0;
    }
    static int32_t Run(const MENU_ITEM* item, float* seconds = nullptr)
    {
        const int32_t state = RunWith(item, StepClient);
        if (seconds != nullptr) *seconds = static_cast<float>(PopupScript().frames) * PopupScript().frameTime;
        return state;
    }
};

TEST_F(OnlineWaitItemTest, TheRankedQueuesSendLastFirstOneAtATimeAndEndWhenDrained)
{
    ASSERT_TRUE(loopback::SignIn());
    std::vector<WAITITEM_QUEUE_ENTRY> entries;
    // Queue 0: rankings of the board, counts 1, 2 and 3 (the service lists at most three).
    for (int32_t i = 0; i < 3; ++i) entries.push_back({0, {0, 0, i + 1, 0}, EntryDone});
    entries.push_back({5, {99, 0, 0, 0}, EntryDone});  // no such queue
    for (int32_t i = 0; i < WAITITEM_QUEUE_ENTRIES + 1; ++i) entries.push_back({1, {0, 0, 1, 1}, EntryDone});
    WaitItem_ArmQueues(static_cast<int32_t>(entries.size()), entries.data());
    EXPECT_EQ(WaitItem_GetQueuePending(0), 3);
    EXPECT_EQ(WaitItem_GetQueuePending(1), WAITITEM_QUEUE_ENTRIES) << "a full queue takes no more";
    WaitItem_ArmQueues(3, entries.data());  // queue 0's three alone
    EXPECT_EQ(Run(WaitItem_GetQueues()), 3) << "nothing left to send";
    // The last entry first: three rankings and its end, then two and the end, then one.
    EXPECT_EQ(g_answers, (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 1, 0, 1}));
    EXPECT_EQ(WaitItem_GetQueuePending(0), 0);

    // The third queue asks the top list from its second argument, as many as its first.
    g_answers.clear();
    const WAITITEM_QUEUE_ENTRY top = {2, {2, 4, 0, 0}, EntryDone};
    WaitItem_ArmQueues(1, &top);
    EXPECT_EQ(Run(WaitItem_GetQueues()), 3);
    EXPECT_EQ(g_answers, (std::vector<int32_t>{0, 0, 1}));
    const std::string log = service.Log();
    EXPECT_NE(log.find("recv 7/6 12"), std::string::npos) << log;
    EXPECT_NE(log.find("recv 7/2 21"), std::string::npos) << log;
}

TEST_F(OnlineWaitItemTest, WhileNobodyIsSignedInEveryRequestFails)
{
    OnlineClient_Init();
    const WAITITEM_QUEUE_ENTRY entry = {0, {0, 0, 3, 0}, EntryDone};
    WaitItem_ArmQueues(1, &entry);
    EXPECT_EQ(Run(WaitItem_GetQueues()), 3);
    EXPECT_EQ(g_answers, (std::vector<int32_t>{-1})) << "the entry heard its failure";
    EXPECT_EQ(WaitItem_GetQueueState(0), 0);

    const ONLINE_ID ids[2] = {1001, 1002};
    for (const REQUEST& q : kRequests) {
        q.arm(ids, 2, RequesterDone);
        EXPECT_EQ(Run(q.item()), 3) << "failed";
    }
    EXPECT_EQ(g_doneCalls, 0);

    EXPECT_EQ(Run(WaitItem_GetListRequest()), 2);
    uint32_t count = 99;
    Notices_GetTable(&count);
    EXPECT_EQ(count, 0u) << "a refresh that could not be sent leaves the table empty";
}

TEST_F(OnlineWaitItemTest, TheNoticeRefreshEndsAtOnceAndTheTableFillsFromTheReplies)
{
    ASSERT_TRUE(loopback::SignIn());
    float seconds = 0.0f;
    EXPECT_EQ(Run(WaitItem_GetListRequest(), &seconds), 2);
    EXPECT_LT(seconds, 0.1f);
    EXPECT_EQ(Notices_IsRefreshing(), 1);
    ASSERT_TRUE(loopback::RunFor(5.0f, [] { return Notices_IsRefreshing() == 0; }));
    EXPECT_EQ(std::u16string(Notices_GetText(3)), u"A new online season starts");
    EXPECT_EQ(Notices_GetCount(NOTICE_WEEKLY_TOP), 10u);
    EXPECT_EQ(Notices_GetInsertFlag(4), 1u);
    EXPECT_EQ(Notices_TakeFlagD(4), 1u);
    EXPECT_EQ(Notices_TakeFlagD(4), 0u) << "taken once";
    EXPECT_EQ(Notices_GetText(99), nullptr);
    ASSERT_EQ(Notices_SelectPendingInsert(), 1);
    EXPECT_EQ(Notices_GetSelectedKey(), 3u) << "the first with an insert and a pending word";
    EXPECT_EQ(Notices_GetSelectedPending(), 7u);
    Notices_MarkRead(12345);  // matches none: still every pending word cleared
    EXPECT_EQ(Notices_GetSelectedPending(), 0u);
    EXPECT_EQ(Notices_SelectPendingInsert(), 0);
}

TEST_F(OnlineWaitItemTest, TheUsersStandingsAndDatesEndDoneAfterTheMinimumAndTheProfileWaitHoldsWhileAsked)
{
    ASSERT_TRUE(loopback::SignIn());
    const ONLINE_ID ids[2] = {1001, 1002};
    float seconds = 0.0f;
    for (const REQUEST& q : kRequests) {
        q.arm(ids, 2, RequesterDone);
        EXPECT_EQ(Run(q.item(), &seconds), 2) << "done";
        EXPECT_NEAR(seconds, 1.0f, 0.05f) << "the minimum time";
    }
    EXPECT_EQ(g_doneCalls, 3) << "each requester heard its completion";
    const std::string log = service.Log();
    for (const char* reply : {"send 5/2", "send 20/10", "send 5/4"}) EXPECT_NE(log.find(reply), std::string::npos) << reply;

    EXPECT_EQ(Run(WaitItem_GetProfile(), &seconds), 2) << "nothing asked: done after its minimum";
    EXPECT_NEAR(seconds, 0.5f, 0.05f);
    const ONLINE_ID user = 1001;
    ASSERT_EQ(OnlineAccount_RequestProfile(&user, [](int32_t, void*) {}), 1);  // the service never answers it
    PopupScript().frameLimit = 120;
    Run(WaitItem_GetProfile());
    EXPECT_GE(PopupScript().frames, 119) << "a profile asked for: it waits";
    PopupScript().frameLimit = 2000;
}

// Beside the quick match: the client stepped while the item runs.
int32_t StepWhileFirstRuns(POPUP_DIALOG* popup, float)
{
    OnlineClient_PollConnected();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    return popup->items[0].state == 0 ? 1 : 0;
}

size_t Count(const std::string& log, const char* line)
{
    size_t n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

TEST_F(OnlineWaitItemTest, AQuickMatchSearchesForItsKindAndEndsWithOneWhenNoGameIsFound)
{
    ASSERT_TRUE(loopback::SignIn());
    const size_t searches = Count(service.Log(), "recv 13/4");
    uint32_t request[WAITITEM_MATCH_WORDS] = {};
    request[4] = 1;  // ranked, of the first kind
    WaitItem_ArmQuickMatch(request);
    EXPECT_EQ(WaitItem_GetMatchMode(), 2);
    // The service's sample games carry none of the match's attributes: nothing is found.
    EXPECT_EQ(RunWith(WaitItem_GetQuickMatch(), StepWhileFirstRuns), 1);
    EXPECT_EQ(WaitItem_GetSearchState(), 0) << "the search ended, not failed";
    EXPECT_EQ(OnlineMatch_GetSessionCount(), 0);
    EXPECT_EQ(Count(service.Log(), "recv 13/4"), searches + 1) << "one search, by the match's criteria";
}

TEST_F(OnlineWaitItemTest, AQuickMatchWhileNobodyIsSignedInFailsWithTwo)
{
    uint32_t request[WAITITEM_MATCH_WORDS] = {};
    WaitItem_ArmQuickMatch(request);
    EXPECT_EQ(RunWith(WaitItem_GetQuickMatch(), StepWhileFirstRuns), 2) << "a refused search fails the item";
    EXPECT_EQ(WaitItem_GetSearchState(), 2);
}

}  // namespace
