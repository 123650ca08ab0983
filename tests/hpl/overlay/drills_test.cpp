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

// What the challenge queues in a frame joins the feed at the next update, in order and in its
// colour; a full feed keeps the newest seven, and the challenge's queue is emptied.
TEST_F(DrillPresentationTest, MessagesTheChallengeQueuedJoinTheFeedAndTheQueueEmpties)
{
    DrillChal_SetMode(0);
    SCORE_LOG* log = DrillChal_GetScoreLog();
    ScoreLog_Clear(log);
    for (int32_t i = 0; i < 8; ++i) {
        const SCORE_MESSAGE m = {1, SCORE_TEXT_SECONDS_FORMAT, {i, 0, 0, 0}};
        ScoreLog_Add(log, &m, i % 2, 40 + i);
    }
    DrillChalHud_Update(0.0f);
    EXPECT_EQ(ScoreLog_GetCount(log), 0) << "the queue is taken whole";
    ASSERT_EQ(DrillChalHud_FeedCount(), DRILLCHAL_FEED_MESSAGES);
    const DRILLCHAL_MESSAGE* shown = DrillChalHud_ShownMessage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->value, 41) << "the first of the eight went";
    EXPECT_EQ(shown->words[2], 1u) << "the message record's words are copied";
    EXPECT_EQ(shown->colour, 0xFF208020u) << "a gain is green";
    EXPECT_EQ(shown->start, DrillChalHud_GetClock()) << "it starts at once";

    // Mode 4 keeps no feed: the queue stays where it is.
    DrillChalHud_ClearFeed();
    DrillChal_SetMode(4);
    const SCORE_MESSAGE m = {1, SCORE_TEXT_SECONDS_FORMAT, {0, 0, 0, 0}};
    ScoreLog_Add(log, &m, 0, 0);
    DrillChalHud_Update(0.1f);
    EXPECT_EQ(DrillChalHud_FeedCount(), 0);
    EXPECT_EQ(ScoreLog_GetCount(log), 1);
    ScoreLog_Clear(log);
}

TEST_F(DrillPresentationTest, ScoreTextsAndMedalIcons)
{
    struct CASE {
        float value;
        int32_t lower;
        uint32_t id;
        int32_t count, first, second;
    };
    for (const CASE& c : {CASE{0.0f, 1, DRILLCHAL_TEXT_NO_VALUE, 0, 0, 0}, CASE{12.345f, 1, DRILLCHAL_TEXT_TIME, 2, 12, 34},
                          CASE{42.9f, 0, DRILLCHAL_TEXT_SCORE, 1, 42, 0}, CASE{0.0f, 0, DRILLCHAL_TEXT_SCORE, 1, 0, 0}}) {
        int32_t values[2] = {-1, -1};
        EXPECT_EQ(DrillChalHud_ScoreTextId(c.value, c.lower), c.id) << c.value;
        ASSERT_EQ(DrillChalHud_ScoreText(c.value, c.lower, values), c.count) << c.value;
        if (c.count > 0) {
            EXPECT_EQ(values[0], c.first) << c.value;
        }
        if (c.count > 1) {
            EXPECT_EQ(values[1], c.second) << c.value;
        }
    }
    // A score between silver and gold (level 2): only the silver rank icon of the three, and
    // all three plain icons.
    struct ICON {
        int32_t level, onlyReached, shown;
    };
    for (const ICON& i : {ICON{3, 0, 1}, ICON{2, 0, 1}, ICON{1, 0, 1}, ICON{3, 1, 0}, ICON{2, 1, 1}, ICON{1, 1, 0}})
        EXPECT_EQ(DrillChalHud_MedalShown(i.level, i.onlyReached, 2), i.shown) << i.level << " " << i.onlyReached;
}

// While a result shows (the introduction is one) a pending advance request of the flow moves it on.
TEST_F(DrillPresentationTest, APendingAdvanceRequestMovesTheFlowWhileAResultShows)
{
    DrillChal_SetMode(0);
    DrillChal_ClearState();  // state 0: the introduction, a results state
    DrillChal_SetGo(1);
    DrillChal_SetAdvanceRequest(1);
    DrillChalHud_Update(0.016f);
    EXPECT_EQ(DrillChal_GetState(), 1) << "a pending advance request moves the flow";
    DrillChal_SetAdvanceRequest(0);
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
