/*
 * Checks how a rating turns into a level from 0 to 4 and a mark from 0 to 12, and how list rows
 * sort by them. The graded tests load a league whose threshold tables are written by hand, afresh
 * for each test, so a test may change them in place. Skill scores take a separate path: a weighted
 * sum of ratings is marked by thresholds kept per category.
 */
#include "common/code/roster/grades.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/playercards.h"

#include "common/code/roster/rosterdata.h"
#include "tests/hpl/ratings/ratings_fixture.h"

namespace {

// A league whose position 0 thresholds fall (90, 80, 70, 60, 50) and position 1 rise
// (60, 70, 80, 90, 99) for every attribute; position 2 has only four levels.
std::vector<uint8_t> GradedLeague()
{
    ROSTER_WRITER writer;
    RosterWriter_BuildSample(&writer);
    const uint8_t falling[5] = {90, 80, 70, 60, 50};
    const uint8_t rising[5] = {60, 70, 80, 90, 99};
    for (int32_t level = 0; level < 5; ++level) {
        // The threshold tables follow one another by position, with one record per level and one
        // byte per attribute at the start of the record. The same value goes in for each
        // attribute, which the test of the overall grade depends on.
        uint8_t* a = writer.Record(ROSTER_TABLE_THRESHOLD0, level);
        uint8_t* b = writer.Record(ROSTER_TABLE_THRESHOLD0 + 1, level);
        for (int32_t k = 0; k < GRADE_ATTRIBUTE_COUNT; ++k) {
            a[k] = falling[level];
            b[k] = rising[level];
        }
    }
    // Four levels leave the table of position 2 incomplete, so its players grade at the fixed
    // level.
    writer.SetCount(ROSTER_TABLE_THRESHOLD0 + 2, 4);
    return writer.Write();
}

class GradesTest : public RatingsTest {
protected:
    void SetUp() override
    {
        RatingsTest::SetUp();
        ASSERT_TRUE(Load(GradedLeague()));
    }
};

TEST_F(GradesTest, LevelsAndMarksSplitEachBandIntoThirds)
{
    // With falling thresholds the level is the first one whose threshold the rating reaches, and
    // the mark is 10 - 3 * level plus the third of the band, 0 to 2. So 85 reaches 80 at level 1,
    // sits in the middle third and gets 10 - 3 + 1 = 8. Level 4 is held at mark 0.
    struct {
        int32_t position;
        uint8_t rating;
        int32_t level, mark;
    } cases[] = {
        {0, 85, 1, 8},   // band 80..90, middle third 83.33..86.67
        {0, 90, 0, 10},  // band 90..99, lowest third
        {0, 99, 0, 12},
        {0, 120, 0, 12},  // a byte past 99 grades as 99
        {0, 81, 1, 7},
        {0, 89, 1, 9},
        {0, 65, 3, 2},
        {0, 50, 4, 0},
        {1, 75, 2, 0},  // rising: the first threshold at or above the rating
        {1, 60, 0, 0},
    };
    for (const auto& c : cases) {
        PLAYER_RECORD p = Player_With(c.position, c.rating);
        EXPECT_EQ(PlayerGrade_GetLevel01(&p), c.level) << "position " << c.position << " rating " << int(c.rating);
        // Marks are compared for position 0 alone; the rising rows test the level.
        if (c.position == 0) {
            EXPECT_EQ(PlayerGrade_GetMark01(&p), c.mark) << "rating " << int(c.rating);
        }
    }
}

TEST_F(GradesTest, ARatingBelowEveryFallingThresholdGetsTheWeakestLevel)
{
    // Thresholds 90..55 (the last level raised past every rating of 50).
    uint8_t* last = const_cast<uint8_t*>(Roster_GetGradeThresholds(0, 4));
    GradeThresholds_SetByte01(last, 55);
    EXPECT_EQ(GradeThresholds_GetByte01(last), 55);
    PLAYER_RECORD p = Player_With(0, 50);
    EXPECT_EQ(PlayerGrade_GetLevel01(&p), 4) << "the level agrees with the mark";
    EXPECT_EQ(PlayerGrade_GetMark01(&p), 0);
}

TEST_F(GradesTest, PositionsWithoutACompleteTableGradeAtTheFixedLevel)
{
    for (int32_t position : {2, 5, 200}) {
        PLAYER_RECORD p = Player_With(position, 80);
        EXPECT_EQ(PlayerGrade_GetLevel05(&p), GRADE_FIXED_LEVEL) << position;
        EXPECT_EQ(PlayerGrade_GetMark05(&p), GRADE_FIXED_MARK) << position;
    }
    EXPECT_EQ(Roster_GetGradeThresholds(5, 0), nullptr);
    EXPECT_EQ(Roster_GetGradeThresholds(2, 4), nullptr) << "past the table's four levels";
    EXPECT_EQ(Roster_GetGradeThresholds(0, 5), nullptr);
    EXPECT_NE(Roster_GetGradeThresholds(0, 4), nullptr);
}

TEST_F(GradesTest, TheOverallAttributeGradesTheIntegerOverall)
{
    PLAYER_RECORD p = Player_With(0, 70);
    int32_t overall = RosterPlayer_GetOverallRating(&p);
    // q carries p's overall in its rating bytes, so grading one plain attribute of q must match
    // grading the overall of p.
    PLAYER_RECORD q = Player_With(0, static_cast<uint8_t>(overall));
    EXPECT_EQ(PlayerGrade_GetLevel22(&p), PlayerGrade_GetLevel01(&q));
    EXPECT_EQ(PlayerGrade_GetMark22(&p), PlayerGrade_GetMark01(&q));
    TEXT_HANDLE out = 0;
    PlayerGrade_GetLevelText01(&out, &q);
    // Level texts lie two ids apart and bit 0 of the id is set: level 1 gives GRADE_TEXT_LEVEL0 +
    // 2 with the low bit on.
    EXPECT_EQ(TextHandle_GetStaticId(&out), (GRADE_TEXT_LEVEL0 + 2u * PlayerGrade_GetLevel01(&q)) | 1u);
}

TEST_F(RatingsTest, SkillScoresMarkByTheCategorysThresholds)
{
    EXPECT_EQ(RosterSkill_GetMarkOfScore(0, 97.0f), 12);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(0, 96.99f), 11);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(0, 48.0f), 0);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(0, 49.0f), 0);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(0, 61.0f), 1);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(8, 99.0f), 0);
    EXPECT_EQ(RosterSkill_GetMarkOfScore(-1, 99.0f), 0);

    PLAYER_RECORD p = Player_With(0, 80);
    p.ratings[19] = 70;
    p.ratings[33] = 90;
    // 0.2 r20 + 0.15 r25 + 0.3 r22 + 0.1 r9 + 0.25 max(r19, r33)
    float expected = 0.2f * 80.0f;
    expected = expected + 0.15f * 80.0f;
    expected = expected + 0.3f * 80.0f;
    expected = expected + 0.1f * 80.0f;
    expected = expected + 0.25f * 90.0f;
    EXPECT_FLOAT_EQ(PlayerSkill_GetScore(&p, 7), expected);
    EXPECT_FLOAT_EQ(PlayerSkill_GetScore(&p, 0), 80.0f);
    EXPECT_EQ(PlayerSkill_GetMark(&p, 0), 6);
    EXPECT_EQ(PlayerSkill_GetScore(&p, 9), 0.0f);
    EXPECT_EQ(RosterPlayer_GetClampedRating28(&p), 80);
}

// The list widget's attribute cell sorts its rows by the attribute's level, then by its mark; a
// row past the list's rows reads as nobody.
TEST_F(GradesTest, TheAttributeCellSortsByLevelThenMark)
{
    PLAYER_RECORD p85 = Player_With(0, 85), p89 = Player_With(0, 89), p65 = Player_With(0, 65);
    // A row id is the record's address held in 32 bits, which is how a cell finds its player.
    uint32_t rowIds[3] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&p85)),
                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&p89)),
                          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&p65))};
    uint32_t columnIds[1] = {1};
    LIST_CELL cells[4] = {};
    MENU_LIST list{};
    list.cells = cells;
    list.rows = 3;
    list.columns = 1;
    list.rowIds = rowIds;
    list.columnIds = columnIds;
    // The result is the difference of the levels, or of the marks when the levels match: 8 - 9 =
    // -1 here, and 1 - 3 = -2 for level 1 against level 3.
    EXPECT_EQ(PlayerAttributeCell_Compare(&list, &cells[0], &cells[1], 0, 1), -1.0f) << "level 1: mark 8 before mark 9";
    EXPECT_EQ(PlayerAttributeCell_Compare(&list, &cells[0], &cells[2], 0, 2), -2.0f) << "level 1 before level 3";
    EXPECT_EQ(PlayerAttributeCell_Compare(&list, &cells[2], &cells[0], 2, 0), 2.0f);
    EXPECT_EQ(PlayerAttributeCell_Compare(&list, &cells[3], &cells[0], 3, 0), -1.0f) << "nobody: level 0, mark 0";
}

}  // namespace
