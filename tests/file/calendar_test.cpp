/*
 * Checks the conversion between a millisecond count from the start of 2000 and calendar fields, in
 * both directions, together with the leap-year, month-length and seconds helpers. Months and days
 * count from 0 and weekdays from Monday as 0, so 29 February is month 1, day 28. Split turns a
 * time into a Fields value, which the tests compare with worked numbers or with the fields that
 * made the time. Fields out of range are expected to clamp, not to fail.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace {

struct Fields {
    int32_t year, month, day, hour, minute, second, millisecond, weekday;
};

Fields Split(TIME_MS t) {
    Fields f;
    Time_ToCalendar(t, &f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second, &f.millisecond, &f.weekday);
    return f;
}

TEST(Calendar, ZeroIsNewYear2000OnASaturday) {
    Fields f = Split(0);
    EXPECT_EQ(f.year, 2000);
    EXPECT_EQ(f.month, 0);
    EXPECT_EQ(f.day, 0);
    EXPECT_EQ(f.hour + f.minute + f.second + f.millisecond, 0);
    EXPECT_EQ(f.weekday, 5);
    // Each output pointer may be null; this call only has to return.
    Time_ToCalendar(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(Calendar, WorkedExamplesAndClamping) {
    // An expected value is either worked out, as 59 days of 86400000 ms = 5097600000, or comes
    // from a second call whose fields are already in range.
    struct Case {
        int32_t year, month, day, hour, minute, second, ms, zone;
        TIME_MS expected;
    } cases[] = {
        {2000, 1, 28, 0, 0, 0, 0, 0, 5097600000ull},                           // 29 February 2000
        {2001, 1, 28, 0, 0, 0, 0, 0, Time_FromCalendar(2001, 1, 27, 0, 0, 0, 0, 0)},  // no 29th in 2001
        {1999, 0, 0, 0, 0, 0, 0, 0, 0},                                         // before 2000 counts as 2000
        {2000, 0, 1, 0, 0, 0, 0, 900, Time_FromCalendar(2000, 0, 1, 0, 0, 0, 0, 720)},  // zone clamped
        {2000, 0, 0, 12, 0, 0, 0, -60, 11ull * 3600 * 1000},                   // zone added to minutes
        {2000, 12, 40, 30, 70, 70, 5000, 0, Time_FromCalendar(2000, 11, 30, 23, 59, 59, 999, 0)},
        {2001, 0, 0, 0, 0, 0, 0, 0, 366ull * 86400 * 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Time_FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms, c.zone), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(Calendar, LeapRules) {
    EXPECT_TRUE(Time_IsLeapYear(2000));
    EXPECT_FALSE(Time_IsLeapYear(2100));
    EXPECT_TRUE(Time_IsLeapYear(2024));
    EXPECT_FALSE(Time_IsLeapYear(2023));
    // Counts the leap days of the years before the given one: 2000 to 2096 hold 25, and 2100 adds
    // none.
    EXPECT_EQ(Time_LeapDaysSince2000(2000), 0);
    EXPECT_EQ(Time_LeapDaysSince2000(2001), 1);
    EXPECT_EQ(Time_LeapDaysSince2000(2101), 25) << "2100 is not a leap year";
    EXPECT_EQ(Time_LeapDaysSince2000(1990), 0);
    EXPECT_EQ(Time_DaysInMonth(1, true), 29);
    EXPECT_EQ(Time_DaysInMonth(1, false), 28);
    EXPECT_EQ(Time_DaysInMonth(8, true), 30);
}

TEST(Calendar, EveryFieldRoundTripsFrom2000To9999) {
    TIME_MS previous = 0;
    int32_t expectedWeekday = 5;
    for (int32_t year = 2000; year <= 9999; ++year) {
        bool leap = Time_IsLeapYear(year);
        for (int32_t month = 0; month < 12; ++month) {
            int32_t last = Time_DaysInMonth(month, leap) - 1;
            // Every day of a few years, the first, middle and last day of every other month.
            bool everyDay = year == 2000 || year == 2100 || year == 2400 || year == 9999;
            // Steps of 14 and then last - 14 land on 0, 14 and last. With 31 days that is 0, 14,
            // 30, and the next step to 46 ends the loop.
            for (int32_t day = 0; day <= last; day += everyDay ? 1 : (day == 0 ? 14 : last - 14)) {
                int32_t hour = (year + day) % 24, minute = (year * 7 + month) % 60;
                int32_t second = (day * 13 + month) % 60, ms = (year * 31 + day) % 1000;
                TIME_MS t = Time_FromCalendar(year, month, day, hour, minute, second, ms, 0);
                Fields f = Split(t);
                ASSERT_EQ(f.year, year);
                ASSERT_EQ(f.month, month) << year;
                ASSERT_EQ(f.day, day) << year << "-" << month;
                ASSERT_EQ(f.hour, hour);
                ASSERT_EQ(f.minute, minute);
                ASSERT_EQ(f.second, second);
                ASSERT_EQ(f.millisecond, ms);
                ASSERT_GT(t + 1, previous) << "times grow with the calendar";
                previous = t;
                if (day == 0 && month == 0) {
                    ASSERT_EQ(f.weekday, expectedWeekday) << "1 January " << year;
                    // 365 days move the weekday on by 1 and 366 by 2: (5 + 366) % 7 = 0 makes 1
                    // January 2001 a Monday.
                    expectedWeekday = (expectedWeekday + (leap ? 366 : 365)) % 7;
                }
            }
        }
    }
}

TEST(Calendar, FarFutureConvertsInBoundedTime) {
    // The largest 64-bit count lies over 584 million years ahead, so a conversion that stepped
    // year by year would take that many steps.
    Fields f = Split(~0ull);
    EXPECT_GT(f.year, 584000000);
    EXPECT_EQ(Time_FromCalendar(f.year, f.month, f.day, f.hour, f.minute, f.second, f.millisecond, 0), ~0ull);
}

TEST(Calendar, SecondsConversions) {
    EXPECT_EQ(Time_FromSeconds(3), 3000u);
    EXPECT_EQ(Time_ToSeconds(3999), 3u);
    // The fraction is dropped toward zero: -3999 gives -3, not -4.
    EXPECT_EQ(Time_ToSecondsSigned(-3999), -3);
}

}  // namespace
