/*
 * Converts between calendar fields and a count of milliseconds since the start of 2000, both ways.
 * Packing clamps the fields, sums whole days from years, leap days and a month table, then scales
 * down to milliseconds. Unpacking peels off 400-year cycles, years and months in turn until only a
 * day and a time of day remain. Months and days count from 0 throughout, and nothing is kept
 * between calls.
 */
#include "core/calendar.h"

#include "core/maths.h"

namespace {

constexpr int32_t kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr uint64_t kSecondsPerDay = 86400u;
// 400 Gregorian years are exactly 146,097 days.
constexpr uint64_t kSecondsPer400Years = 146097u * kSecondsPerDay;

}  // namespace

bool Time_IsLeapYear(int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Counts the leap years up to year - 1 and takes off the 484 up to 1999. For 2001, 2000 / 4 - 2000
// / 100 + 2000 / 400 is 485, giving 1, the leap day of 2000 itself.
int32_t Time_LeapDaysSince2000(int32_t year) {
    if (year < 2000) return 0;
    int32_t y = year - 1;
    return y / 4 - y / 100 + y / 400 - 484;
}

int32_t Time_DaysInMonth(int32_t month, bool leap) {
    if (month == 1 && leap) return 29;
    return kMonthDays[Math_ClampInt(month, 0, 11)];
}

TIME_MS Time_FromCalendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                          int32_t second, int32_t millisecond, int32_t zoneMinutes) {
    year = Math_ClampInt(year, 2000, 584944416);
    month = Math_ClampInt(month, 0, 11);
    bool leap = Time_IsLeapYear(year);
    // Year and month are clamped first because the day's upper limit depends on both.
    day = Math_ClampInt(day, 0, Time_DaysInMonth(month, leap) - 1);
    hour = Math_ClampInt(hour, 0, 23);
    minute = Math_ClampInt(minute, 0, 59);
    second = Math_ClampInt(second, 0, 59);
    millisecond = Math_ClampInt(millisecond, 0, 999);
    zoneMinutes = Math_ClampInt(zoneMinutes, -720, 720);
    // The table holds common-year offsets, so a leap year adds a day from month 2 on. 1 March 2000
    // (month 2, day 0) gives 59 + 1 = 60 days.
    int64_t days = static_cast<int64_t>(year - 2000) * 365 + Time_LeapDaysSince2000(year) +
                   kDaysBeforeMonth[month] + (leap && month >= 2 ? 1 : 0) + day;
    int64_t minutes = (days * 24 + hour) * 60 + minute + zoneMinutes;
    // Local fields with a zone can name a moment before 2000, and the top years run past 64 bits
    // of milliseconds: such times saturate at the ends of the range instead of wrapping round.
    if (minutes < 0) {
        return 0;
    }
    uint64_t ms = static_cast<uint64_t>(second) * 1000u + static_cast<uint64_t>(millisecond);
    if (static_cast<uint64_t>(minutes) > (~0ull - ms) / 60000u) {
        return ~0ull;
    }
    return static_cast<uint64_t>(minutes) * 60000u + ms;
}

void Time_ToCalendar(TIME_MS time, int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                     int32_t* minute, int32_t* second, int32_t* millisecond, int32_t* weekday) {
    uint64_t seconds = time / 1000u;
    // Whole 400-year cycles first (the same result as stepping year by year, in bounded time).
    int64_t y = 2000 + static_cast<int64_t>(seconds / kSecondsPer400Years) * 400;
    seconds %= kSecondsPer400Years;
    for (;;) {
        // The leap rule repeats every 400 years, so the remainder gives the same answer as the
        // full year.
        uint64_t length = (Time_IsLeapYear(static_cast<int32_t>(y % 400)) ? 366u : 365u) * kSecondsPerDay;
        if (seconds < length) break;
        seconds -= length;
        ++y;
    }
    bool leap = Time_IsLeapYear(static_cast<int32_t>(y % 400));
    int32_t m = 0;
    while (m < 11 && seconds >= static_cast<uint64_t>(Time_DaysInMonth(m, leap)) * kSecondsPerDay) {
        seconds -= static_cast<uint64_t>(Time_DaysInMonth(m, leap)) * kSecondsPerDay;
        ++m;
    }
    uint32_t rest = static_cast<uint32_t>(seconds % kSecondsPerDay);
    if (year) *year = static_cast<int32_t>(y);
    if (month) *month = m;
    if (day) *day = static_cast<int32_t>(seconds / kSecondsPerDay);
    if (hour) *hour = static_cast<int32_t>(rest / 3600u);
    if (minute) *minute = static_cast<int32_t>(rest / 60u % 60u);
    if (second) *second = static_cast<int32_t>(rest % 60u);
    if (millisecond) *millisecond = static_cast<int32_t>(time % 1000u);
    if (weekday) *weekday = Time_GetWeekday(time);
}

int32_t Time_GetWeekday(TIME_MS time) {
    // Day 0 was a Saturday, hence the 5: 3 January 2000 is day 2, and (2 + 5) % 7 gives 0, Monday.
    return static_cast<int32_t>((time / 1000u / kSecondsPerDay + 5u) % 7u);
}
