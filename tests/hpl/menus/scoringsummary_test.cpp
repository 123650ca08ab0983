// The scoring summary's pieces that need no game: the clock column's split, the labels by kind
// and basket values, where a shot lands on the chart, and rows that map past the store.
#include <gtest/gtest.h>

#include "basketball/code/gamestate.h"
#include "hpl/code/menus/scoringsummary.h"
#include "common/code/content/highlight.h"

namespace {

TEST(ScoringSummaryTest, TheClockShowsMinutesAndSecondsFromAMinuteOnElseSecondsAndTenthsRoundedUp)
{
    // The return value is checked against `minutes`, the two outputs against `first` and `second`.
    // 75.9 drops its fraction and gives 1 and 15. 12.34 rounds up to 124 tenths, hence 12 and 4.
    // 59.95 rounds up to 600 tenths yet stays in the tenths form as 60 and 0, because the
    // unrounded time chooses the form.
    const struct {
        float seconds;
        int32_t minutes, first, second;
    } kCases[] = {
        {75.9f, 1, 1, 15}, {12.34f, 0, 12, 4}, {59.95f, 0, 60, 0}, {60.0f, 1, 1, 0}, {0.0f, 0, 0, 0}, {0.01f, 0, 0, 1},
    };
    for (const auto& c : kCases) {
        // No case expects -1, so an output left unwritten fails.
        int32_t a = -1, b = -1;
        EXPECT_EQ(ScoringSummary_SplitTime(c.seconds, &a, &b), c.minutes) << c.seconds << " s";
        EXPECT_EQ(a, c.first) << c.seconds << " s";
        EXPECT_EQ(b, c.second) << c.seconds << " s";
    }
}

TEST(ScoringSummaryTest, KindsWithoutALabelAreNeverListedAndTheBasketValuesChooseTwoLabels)
{
    GAME_STATE* s = Game_GetState();
    // The labels depend on these shared values, so they are kept here and put back at the end. The
    // checks between are EXPECTs, which carry on after a failure and still reach the restore.
    const int32_t two = s->twoPointValue, three = s->threePointValue;
    s->twoPointValue = 2;
    s->threePointValue = 3;
    for (int32_t kind : {12, 13, 14, 16, 17, 255, -1}) EXPECT_EQ(ScoringSummary_GetLabel(kind), 0u) << "kind " << kind;
    for (int32_t kind : {0, 1, 4, 7, 8, 9, 10, 11, 15}) EXPECT_NE(ScoringSummary_GetLabel(kind), 0u) << "kind " << kind;
    const uint32_t basket = ScoringSummary_GetLabel(9), longRange = ScoringSummary_GetLabel(10);
    s->twoPointValue = 1;
    s->threePointValue = 2;
    EXPECT_NE(ScoringSummary_GetLabel(9), basket) << "a one-point basket has its own label";
    EXPECT_NE(ScoringSummary_GetLabel(10), longRange) << "and a two-point long shot";
    s->twoPointValue = two;
    s->threePointValue = three;
}

TEST(ScoringSummaryTest, AShotAtTheCourtsOriginLandsAtTheChartsOrigin)
{
    float x = 0.0f, y = 0.0f;
    ScoringSummary_ShotPoint(0.0f, 0.0f, &x, &y);
    EXPECT_FLOAT_EQ(x, 444.0f);
    EXPECT_FLOAT_EQ(y, 232.0f);
    // Court units are centimetres: 254 of them are 100 inches. Chart y falls as court y grows, and
    // the scales differ, 0.248 per inch across against 0.24 up.
    ScoringSummary_ShotPoint(254.0f, 254.0f, &x, &y);
    EXPECT_FLOAT_EQ(x, 444.0f + 24.8f) << "100 inches across";
    EXPECT_FLOAT_EQ(y, 232.0f - 24.0f) << "and 100 inches up the court";
}

TEST(ScoringSummaryTest, RowsPastTheStoreMapToNoEntryAndShowTheNotListedText)
{
    Highlight_Reset();
    ScoringSummary_BuildSelection(0);
    EXPECT_EQ(ScoringSummary_CountRows(), 0);
    EXPECT_EQ(ScoringSummary_RowEntry(0), -1);
    EXPECT_EQ(ScoringSummary_RowEntry(-3), -1);
    // RowEntry gives -1 for a missing row, so the cells must accept it too.
    for (int32_t entry : {-1, 0, 511, 100000}) {
        EXPECT_EQ(ScoringSummary_PeriodCell(entry).word, SCORING_TEXT_NOT_LISTED | 1u) << entry;
        EXPECT_EQ(ScoringSummary_LabelCell(entry).word, SCORING_TEXT_NOT_LISTED | 1u) << entry;
        EXPECT_EQ(ScoringSummary_PlayerCell(entry).word, SCORING_TEXT_NOT_LISTED | 1u) << entry;
    }
    EXPECT_EQ(ScoringSummary_ReplayRow(nullptr, 0), 0) << "an empty list replays nothing";
}

}  // namespace
