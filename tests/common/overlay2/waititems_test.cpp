// The online wait items that do not reach the online client yet, run by the real popup engine: the
// quick match (over the stand-in sessions) that waits and searches again while every session is too
// slow, and the idle item that never ends by itself. waititems_online_test.cpp has the others.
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
    int32_t searchesAnswered = 0;
    float stopAfter = 1e9f;
};
SCRIPT g_script;

int32_t Answer(POPUP_DIALOG*, float dt)
{
    g_script.elapsed += dt;
    if (g_script.searchesAnswered < OnlineLoopback_GetSearchCount()) {
        ++g_script.searchesAnswered;
        OnlineLoopback_CompleteSearch(0);
    }
    return g_script.elapsed < g_script.stopAfter ? 1 : 0;
}

class WaitItemTest : public WaitPopupTest {
protected:
    void SetUp() override
    {
        WaitPopupTest::SetUp();
        OnlineLoopback_Reset();
        g_script = SCRIPT{};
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
