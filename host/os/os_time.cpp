// Tick counter, millisecond counter, calendar time and time zone.
// The 64-bit time calls: the counter is read several times a frame, and the 32-bit forms only
// wrap them (and run out in 2038).
#define _FILE_OFFSET_BITS 64
// Both macros must stand before the first system header, and the GNU C library accepts 64-bit time
// only together with 64-bit file offsets.
#define _TIME_BITS 64
#include "host/os/os.h"

#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

struct TICK_SWITCHES {
    std::atomic<int32_t> forceNoCounter;
    std::atomic<int32_t> millisecondOverride;
    std::atomic<uint32_t> millisecondValue;
};

TICK_SWITCHES& Switches() {
    static TICK_SWITCHES switches{};
    return switches;
}

// Days since 1970-01-01 to a proleptic Gregorian date (valid far beyond 32-bit time_t).
void Civil_FromDays(int64_t days, int32_t* year, uint32_t* month, uint32_t* day) {
    // Moves day 0 to 0000-03-01. Years then start in March, so the leap day falls at the end and
    // month lengths follow one formula.
    days += 719468;
    // An era is 400 years, or 146097 days. The adjustment rounds negative counts down, which keeps
    // dayOfEra within 0 to 146096.
    int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    uint32_t dayOfEra = static_cast<uint32_t>(days - era * 146097);
    uint32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    int64_t y = static_cast<int64_t>(yearOfEra) + era * 400;
    uint32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Month counted from March as 0. Day 0 gives era 4, yearOfEra 369 and dayOfYear 306, so mp is
    // 10: 1 January, and the year steps up to 1970.
    uint32_t mp = (5 * dayOfYear + 2) / 153;
    *day = dayOfYear - (153 * mp + 2) / 5 + 1;
    *month = mp < 10 ? mp + 3 : mp - 9;
    *year = static_cast<int32_t>(y + (*month <= 2 ? 1 : 0));
}

// 100-ns units between 1601-01-01 and 1970-01-01.
constexpr uint64_t kFileTimeEpochOffset = 116444736000000000ull;

void SystemTime_FromUnix100ns(int64_t units, OS_SYSTEMTIME* out) {
    // Rounds down for times before 1970 too: -1 unit becomes second -1 with a rest of 9999999,
    // shown as 23:59:59.999 on 1969-12-31.
    int64_t seconds = units >= 0 ? units / 10000000 : (units - 9999999) / 10000000;
    int64_t rest = units - seconds * 10000000;
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t secondOfDay = seconds - days * 86400;
    int32_t year;
    uint32_t month, day;
    Civil_FromDays(days, &year, &month, &day);
    out->year = static_cast<uint16_t>(year);
    out->month = static_cast<uint16_t>(month);
    out->day = static_cast<uint16_t>(day);
    // 1970-01-01 was a Thursday.
    int64_t weekday = (days + 4) % 7;
    // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, corrected to 6, a
    // Saturday.
    out->dayOfWeek = static_cast<uint16_t>(weekday < 0 ? weekday + 7 : weekday);
    out->hour = static_cast<uint16_t>(secondOfDay / 3600);
    out->minute = static_cast<uint16_t>(secondOfDay / 60 % 60);
    out->second = static_cast<uint16_t>(secondOfDay % 60);
    out->milliseconds = static_cast<uint16_t>(rest / 10000);
}

}  // namespace

int32_t Os_QueryTickFrequency(int64_t* outTicksPerSecond) {
    if (Switches().forceNoCounter.load()) {
        if (outTicksPerSecond != nullptr) {
            *outTicksPerSecond = 0;
        }
        return 0;
    }
    if (outTicksPerSecond != nullptr) {
        *outTicksPerSecond = OS_TICK_FREQUENCY;
    }
    return 1;
}

int64_t Os_ReadTickCounter() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The second term counts 100 ns units, so the two terms fit together only with
    // OS_TICK_FREQUENCY at ten million.
    return static_cast<int64_t>(now.tv_sec) * OS_TICK_FREQUENCY + now.tv_nsec / 100;
}

uint32_t Os_GetMillisecondCounter() {
    TICK_SWITCHES& switches = Switches();
    if (switches.millisecondOverride.load()) {
        return switches.millisecondValue.load();
    }
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // Cut to 32 bits, so it wraps to 0 after about 49.7 days; intervals must be taken by unsigned
    // 32-bit subtraction.
    return static_cast<uint32_t>(ms);
}

void Os_TestForceNoTickCounter(int32_t force) {
    Switches().forceNoCounter.store(force ? 1 : 0);
}

void Os_TestSetMillisecondCounter(int32_t enable, uint32_t value) {
    // The value goes in before the switch, so a reader that sees the override turned on does not
    // get an older value.
    Switches().millisecondValue.store(value);
    Switches().millisecondOverride.store(enable ? 1 : 0);
}

uint64_t Os_GetSystemTimeAsFileTime() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t units = static_cast<int64_t>(now.tv_sec) * 10000000 + now.tv_nsec / 100;
    return static_cast<uint64_t>(units) + kFileTimeEpochOffset;
}

int32_t Os_FileTimeToSystemTime(uint64_t fileTime, OS_SYSTEMTIME* out) {
    // The calendar record holds years up to 30827, as file times do.
    if (out == nullptr || fileTime >= 0x8000000000000000ull) {
        return 0;
    }
    // For times before 1970 the unsigned subtraction wraps and the cast turns it into a negative
    // count: file time 0 becomes -116444736000000000, which is 1601-01-01.
    SystemTime_FromUnix100ns(static_cast<int64_t>(fileTime - kFileTimeEpochOffset), out);
    return 1;
}

void Os_GetSystemTime(OS_SYSTEMTIME* out) {
    Os_FileTimeToSystemTime(Os_GetSystemTimeAsFileTime(), out);
}

void Os_GetLocalTime(OS_SYSTEMTIME* out) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    time_t seconds = now.tv_sec;
    tm local;
    localtime_r(&seconds, &local);
    // Local wall-clock time: UTC shifted by the zone's current offset.
    int64_t units = (static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff) * 10000000 + now.tv_nsec / 100;
    SystemTime_FromUnix100ns(units, out);
}

int32_t Os_GetTimeZoneInformation(OS_TIMEZONE* out) {
    if (out == nullptr) {
        return OS_TIME_ZONE_INVALID;
    }
    tzset();
    time_t now = time(nullptr);
    tm local;
    if (localtime_r(&now, &local) == nullptr) {
        return OS_TIME_ZONE_INVALID;
    }
    std::memset(out, 0, sizeof(*out));
    // `timezone` is the standard offset in seconds west of UTC.
    out->bias = static_cast<int32_t>(timezone / 60);
    out->standardBias = 0;
    int32_t state;
    if (local.tm_isdst > 0) {
        // The shift beyond standard time, in minutes and negated. With `timezone` at -3600 and an
        // offset of 7200 s, both bias and daylightBias are -60.
        out->daylightBias = -static_cast<int32_t>((local.tm_gmtoff + timezone) / 60);
        state = OS_TIME_ZONE_DAYLIGHT;
    } else {
        // Outside daylight time the bias comes from the offset in force now: -18000 s gives 300.
        // The current offset does not show the summer shift, so one hour is assumed if the zone
        // has daylight rules.
        out->bias = -static_cast<int32_t>(local.tm_gmtoff / 60);
        out->daylightBias = daylight ? -60 : 0;
        state = daylight ? OS_TIME_ZONE_STANDARD : OS_TIME_ZONE_UNKNOWN;
    }
    std::snprintf(out->standardName, sizeof(out->standardName), "%s", tzname[0] ? tzname[0] : "");
    std::snprintf(out->daylightName, sizeof(out->daylightName), "%s", tzname[1] ? tzname[1] : "");
    return state;
}
