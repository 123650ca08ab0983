// League time: the online service's date and time words, 64-bit millisecond times and packed
// dates of the roster calendar.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "core/calendar.h"

// The rule book's time member; it holds no data.
class LEAGUE_TIME {
public:
    LEAGUE_TIME() = default;
    virtual ~LEAGUE_TIME() = default;
};

// The moment of a service date word and time word (its zone byte in hours).
TIME_MS LeagueTime_ToMs(uint32_t dateWord, uint32_t timeWord);
// The service's current moment as a packed date; 0 when the service reports no valid date.
// The service clock's date word (year in bits 0-15, month 16-23, day 24-31) and time word (hour
// 0-7, minute 8-15, second 16-23, zone hours 24-31).
void LeagueTime_NowWords(uint32_t* dateWord, uint32_t* timeWord);
PACKED_DATE LeagueTime_TodayPacked();
// Unsigned 64-bit values as (high, low) word pairs.
struct TIME64 {
    uint32_t high;
    uint32_t low;
};
bool Time64_Less(TIME64 a, TIME64 b);
TIME64 Time64_Sub(TIME64 a, TIME64 b);
