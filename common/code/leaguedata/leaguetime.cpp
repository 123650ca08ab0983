/*
 * Decodes the online service's date and time words into millisecond times and packed dates, and
 * compares and subtracts 64-bit values held as word pairs. The clock is read in one function,
 * whose words the packed date is then built from.
 */
#include "common/code/leaguedata/leaguetime.h"

#include <cstring>

#include "common/code/onlineclient/onlineclient.h"

TIME_MS LeagueTime_ToMs(uint32_t dateWord, uint32_t timeWord)
{
    const int32_t year = static_cast<int32_t>(dateWord & 0xFFFFu);
    const int32_t month = static_cast<int32_t>((dateWord >> 16) & 0xFFu);
    const int32_t day = static_cast<int32_t>(dateWord >> 24);
    const int32_t hour = static_cast<int32_t>(timeWord & 0xFFu);
    const int32_t minute = static_cast<int32_t>((timeWord >> 8) & 0xFFu);
    const int32_t second = static_cast<int32_t>((timeWord >> 16) & 0xFFu);
    const int32_t zone = static_cast<int8_t>(timeWord >> 24);
    // Month and day go in zero-based and the zone in minutes: date word 0x0F0307E8 passes 2024, 2,
    // 14, and a zone byte of 0xFB is -5 hours, so -300.
    return Time_FromCalendar(year, month - 1, day - 1, hour, minute, second, 0, zone * 60);
}

void LeagueTime_NowWords(uint32_t* dateWord, uint32_t* timeWord)
{
    ONLINE_DATE date{};
    ONLINE_TIME time{};
    OnlineClock_Get(&date, &time);
    // The clock's records are the words' bytes, year first.
    static_assert(sizeof(ONLINE_DATE) == 4 && sizeof(ONLINE_TIME) == 4);
    if (dateWord != nullptr) std::memcpy(dateWord, &date, 4);
    if (timeWord != nullptr) std::memcpy(timeWord, &time, 4);
}

PACKED_DATE LeagueTime_TodayPacked()
{
    uint32_t dateWord = 0;
    uint32_t timeWord = 0;
    LeagueTime_NowWords(&dateWord, &timeWord);
    const int32_t year = static_cast<int32_t>(dateWord & 0xFFFFu);
    const uint32_t month = (dateWord >> 16) & 0xFFu;
    const int32_t day = static_cast<int32_t>(dateWord >> 24);
    // Month 0 would wrap to a huge month; Date_Make refuses it and every other out-of-range field.
    if (month < 1 || month > 12) return 0;
    // Unlike the millisecond conversion, only the month is made zero-based here; seconds and zone
    // are dropped.
    return Date_Make(year, month - 1, day, static_cast<int32_t>(timeWord & 0xFFu),
                     static_cast<int32_t>((timeWord >> 8) & 0xFFu));
}

bool Time64_Less(TIME64 a, TIME64 b)
{
    if (a.high != b.high) return a.high < b.high;
    return a.low < b.low;
}

TIME64 Time64_Sub(TIME64 a, TIME64 b)
{
    TIME64 r;
    r.low = a.low - b.low;
    // A smaller low word borrows one from the high word: {1, 0} minus {0, 1} gives {0,
    // 0xFFFFFFFF}.
    r.high = a.high - b.high - (a.low < b.low ? 1u : 0u);
    return r;
}
