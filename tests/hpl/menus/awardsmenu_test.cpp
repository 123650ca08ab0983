/*
 * Turns text handles into strings and compares them with the expected English wording, using a
 * text database the fixture fills with sample award strings and the twelve month names. The cases
 * cover ordinal numbers, week ranges counted from a given date and the month that a list row
 * stands for. Handles filled by the tests are released once their text has been compared.
 */
#include "hpl/code/menus/awardsmenu.h"

#include <gtest/gtest.h>

#include "hpl/code/menus/awardtexts.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/text/awardtexts.h"

namespace {

class AwardsMenuTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        std::vector<TEXT_TABLE_ROW> rows;
        AwardTexts_AddSample(&rows, false);
        // Month names of the calendar, as the date module looks them up.
        for (uint32_t m = 0; m < 12; ++m) {
            TEXT_HANDLE name;
            // The handle's raw word becomes the row's key, so the name is filed under whatever id
            // the date code asks for.
            Date_GetMonthNameText(&name, m);
            static const char16_t* kNames[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                                 u"July",    u"August",   u"September", u"October", u"November", u"December"};
            rows.push_back({name.word, kNames[m]});
        }
        AddDatabase(rows, 0, "awards_loc");
    }
};

TEST_F(AwardsMenuTest, AnOrdinalTakesTheSuffixOfItsLastTwoDigitsBelowTwentyElseOfItsLastDigit)
{
    struct CASE {
        int32_t number, suffix;
        const char16_t* text;
    };
    // 112 leaves 12, below twenty, and gives th; 121 leaves 21 and falls back to its last digit,
    // 1, for st. 20 is the border and already uses its last digit, 0.
    for (const CASE c : {CASE{112, 12, u"112th"}, CASE{121, 1, u"121st"}, CASE{20, 0, u"20th"}, CASE{11, 11, u"11th"},
                         CASE{3, 3, u"3rd"}, CASE{102, 2, u"102nd"}, CASE{1, 1, u"1st"}}) {
        EXPECT_EQ(Text_GetOrdinalSuffix(c.number), c.suffix) << c.number;
        TEXT_HANDLE out;
        EXPECT_EQ(Resolve(*Text_MakeOrdinal(&out, c.number)), c.text) << c.number;
        TextHandle_Release(&out);
    }
}

TEST_F(AwardsMenuTest, TheFirstWeekEndsOnItsSaturdayAndLaterWeeksRunFromSunday)
{
    const PACKED_DATE thursday = Date_Make(2009, 10, 5, 19, 30);  // 5 November 2009
    ASSERT_EQ(Date_GetWeekday(thursday), 4);
    struct CASE {
        int32_t week;
        uint32_t startMonth;
        int32_t startDay;
        uint32_t endMonth;
        int32_t endDay;
        const char16_t* label;
    };
    // Week 0 starts on the given day itself. Week n starts on November 8 + 7 * (n - 1): week 8
    // gives 57, which is December 27 once November's 30 days are taken off.
    for (const CASE c : {CASE{0, 10, 5, 10, 7, u"November 5-7"}, CASE{1, 10, 8, 10, 14, u"November 8-14"},
                         CASE{3, 10, 22, 10, 28, u"November 22-28"}, CASE{4, 10, 29, 11, 5, u"November 29 - December 5"},
                         CASE{8, 11, 27, 0, 2, u"December 27 - January 2"}}) {
        PACKED_DATE start = 0, end = 0;
        AwardList_GetWeek(thursday, c.week, &start, &end);
        // The 19:30 of the given date is dropped: both ends are midnight.
        EXPECT_EQ(start, Date_Make(2009, c.startMonth, c.startDay, 0, 0)) << "week " << c.week;
        EXPECT_EQ(end, Date_Make(c.endMonth == 0 ? 2010 : 2009, c.endMonth, c.endDay, 0, 0)) << "week " << c.week;
        if (c.week > 0) {
            EXPECT_EQ(Date_GetWeekday(start), 0) << "week " << c.week << " starts on a Sunday";
        }
        EXPECT_EQ(Date_GetWeekday(end), 6) << "week " << c.week << " ends on a Saturday";
        TEXT_HANDLE label;
        EXPECT_EQ(Resolve(*AwardList_WeekLabel(&label, thursday, c.week)), c.label);
        TextHandle_Release(&label);
    }
}

TEST_F(AwardsMenuTest, MonthlyRowsRunFromNovember)
{
    struct CASE {
        int32_t row, month;
    };
    // Row plus 10, modulo 12: row 2 gives 12 and wraps to 0, January.
    for (const CASE c : {CASE{0, 10}, CASE{1, 11}, CASE{2, 0}, CASE{5, 3}}) EXPECT_EQ(AwardList_MonthOfRow(c.row), c.month) << c.row;
    TEXT_HANDLE label;
    EXPECT_EQ(Resolve(*AwardList_MonthLabel(&label, 2)), u"January");
    TextHandle_Release(&label);
}

}  // namespace
