/*
 * Checks that calendar fields outside the span of the millisecond count give 0 or the largest
 * 64-bit value, and that an extreme count converted back still yields a far year.
 */
#include "core/calendar.h"

#include <gtest/gtest.h>

namespace {

// Fields that lie outside the range of TIME_MS give its nearest end, never a wrapped value.
TEST(CalendarRange, TimesBeyondTheRangeSaturate)
{
    // Month and day count from 0, and zone is the number of minutes added to local time to reach
    // UTC: 02:00 with -60 is 01:00 UTC, or 3600000 ms.
    struct Case {
        int32_t year, month, day, hour, minute, zone;
        TIME_MS expected;
        const char* why;
    } cases[] = {
        {2000, 0, 0, 0, 30, -60, 0, "local 00:30 an hour east of UTC is before 2000"},
        {2000, 0, 0, 0, 0, -720, 0, "the first local minute twelve hours east"},
        {2000, 0, 0, 1, 0, -60, 0, "exactly the start of 2000"},
        {2000, 0, 0, 2, 0, -60, 3600000u, "an hour after the start"},
        {584944416, 11, 30, 23, 59, 0, ~0ull, "the top clamped year is past the range"},
        {600000000, 0, 0, 0, 0, 0, ~0ull, "years above the clamp"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Time_FromCalendar(c.year, c.month, c.day, c.hour, c.minute, 0, 0, c.zone), c.expected) << c.why;
    }
    int32_t year = 0;
    Time_ToCalendar(Time_FromCalendar(584944416, 0, 0, 0, 0, 0, 0, 0), &year, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr);
    EXPECT_GT(year, 584000000) << "a far year stays far";
}

}  // namespace
