// The drill-challenge presentation's rules: the message feed, the score format, the medal levels,
// the training bonus and the result caption.
#include "hpl/code/overlay/drillschallengeoverlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "basketball/code/ai/drillchal.h"

namespace {

class DrillPresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Lib_RunInitFunctions(Lib_GetState());
        TextPool_Init(1024, Main_GetGameHeap());
        DrillChalHud_ClearFeed();
        DrillChal_SetActive(1);
        DrillChal_ClearState();
        DrillChal_SetGo(1);
        DrillChal_Advance();  // a challenge under way (state 1): no results
    }
    void TearDown() override
    {
        DrillChal_Reset();
        DrillChalHud_ClearFeed();
        TextPool_Shutdown();
        StandIn_Reset();
    }
};

TEST_F(DrillPresentationTest, EightMessagesInOneFrameKeepTheLastSevenEachShownASecond)
{
    for (int32_t i = 0; i < 8; ++i) {
        DRILLCHAL_MESSAGE m{};
        m.value = i;
        DrillChalHud_PushMessage(m);
    }
    EXPECT_EQ(DrillChalHud_FeedCount(), DRILLCHAL_FEED_MESSAGES);
    std::vector<int32_t> shown;
    const float start = DrillChalHud_GetClock();
    for (int32_t frame = 0; frame < 400 && DrillChalHud_FeedCount() > 0; ++frame) {
        DrillChalHud_Update(0.05f);
        const DRILLCHAL_MESSAGE* m = DrillChalHud_ShownMessage();
        if (m != nullptr && (shown.empty() || shown.back() != m->value)) shown.push_back(m->value);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7})) << "the oldest of the eight is dropped";
    EXPECT_NEAR(DrillChalHud_GetClock() - start, 7.0f + 7 * 0.05f, 0.5f) << "about a second each";
}

TEST_F(DrillPresentationTest, ScoresLevelsBonusesAndCaptions)
{
    TEXT_HANDLE t;
    DrillChalHud_FormatScore(&t, 0.0f, 1);
    EXPECT_EQ(t.word, DRILLCHAL_TEXT_NO_VALUE | 1u) << "a time of 0.0 has no value";
    DrillChalHud_FormatScore(&t, 12.345f, 1);
    const TEXT_NODE* n = TextHandle_GetNode(&t);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->payload, DRILLCHAL_TEXT_TIME | 1u);
    ASSERT_NE(n->next, nullptr);
    ASSERT_NE(n->next->next, nullptr);
    EXPECT_EQ(static_cast<int32_t>(n->next->payload), 12);
    EXPECT_EQ(static_cast<int32_t>(n->next->next->payload), 34);
    TextHandle_Release(&t);

    const float points[4] = {0.0f, 10.0f, 20.0f, 30.0f};
    const float times[4] = {1000.0f, 60.0f, 45.0f, 30.0f};
    EXPECT_EQ(DrillChalHud_MedalLevel(25.0f, points, 0), 2) << "between silver and gold";
    EXPECT_EQ(DrillChalHud_MedalLevel(9.0f, points, 0), 0);
    EXPECT_EQ(DrillChalHud_MedalLevel(30.0f, points, 0), 3);
    EXPECT_EQ(DrillChalHud_MedalLevel(50.0f, times, 1), 1) << "lower is better";

    struct BONUS {
        int32_t rating, bonus, capped, uncapped;
    };
    for (const BONUS& b : {BONUS{98, 1, 99, 99}, BONUS{50, 5, 55, 55}, BONUS{97, 1, 98, 98}, BONUS{99, 1, 99, 100}, BONUS{20, 5, 25, 25}}) {
        EXPECT_EQ(DrillChalHud_Bonus(b.rating), b.bonus) << b.rating;
        EXPECT_EQ(DrillChalHud_BoostedRating(b.rating, b.bonus, 1), b.capped) << b.rating;
        EXPECT_EQ(DrillChalHud_BoostedRating(b.rating, b.bonus, 0), b.uncapped) << b.rating;
    }

    EXPECT_EQ(DrillChalHud_CaptionKind(8, 0, 0, 0), 0) << "flow state 8 stops the caption";
    EXPECT_EQ(DrillChalHud_CaptionKind(0, 0, 0, 0), 1);
    EXPECT_EQ(DrillChalHud_CaptionKind(4, 0, 0, 0), 2);
    EXPECT_EQ(DrillChalHud_CaptionKind(2, 1, 1, 0), 3) << "the head-to-head's first turn";
    EXPECT_EQ(DrillChalHud_CaptionKind(2, 1, 1, 1), 0);
}

TEST_F(DrillPresentationTest, DrillScriptsAddPointsWithoutGoingBelowZero)
{
    // The largest loss takes each side's total (its points and the counter) down to none.
    DrillScript_AddHomePoints(u"", 0x8000u);
    DrillScript_AddAwayPoints(u"", 0x8000u);
    const int32_t home = DrillScript_GetExtraPoints(0), away = DrillScript_GetExtraPoints(1);
    DrillScript_AddHomePoints(u"", 3);
    DrillScript_AddHomePoints(u"", 0xFFFFu);  // -1 in its low 16 bits
    DrillScript_AddAwayPoints(u"", 0xFFF6u);  // -10 with nothing left: nothing
    EXPECT_EQ(DrillScript_GetExtraPoints(0), home + 2);
    EXPECT_EQ(DrillScript_GetExtraPoints(1), away);
    DrillScript_AddHomePoints(u"", 0xFFF6u);
    EXPECT_EQ(DrillScript_GetExtraPoints(0), home) << "down by the points only";
}

}  // namespace
