// Calendar time: TIME_MS counts milliseconds since 2000-01-01 00:00 (the zone is the caller's
// business; file times are universal time).
#pragma once

#include <cstdint>

typedef uint64_t TIME_MS;

// Calendar fields: year 2000 on, month 0..11, day of month 0..30, hour 0..23, minute and second
// 0..59, millisecond 0..999, weekday 0..6 with Monday 0 (2000-01-01 was a Saturday, 5).
bool Time_IsLeapYear(int32_t year);
// Leap years from 2000 to year - 1; 0 before 2000.
int32_t Time_LeapDaysSince2000(int32_t year);
int32_t Time_DaysInMonth(int32_t month, bool leap);

// Fields out of range are clamped (year 2000..584944416, day to the month's length, zone
// -720..720 minutes); the zone is added to the minutes, so local fields with the zone bias
// give universal time.
TIME_MS Time_FromCalendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                          int32_t second, int32_t millisecond, int32_t zoneMinutes);
// Every output may be null.
void Time_ToCalendar(TIME_MS time, int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                     int32_t* minute, int32_t* second, int32_t* millisecond, int32_t* weekday);
int32_t Time_GetWeekday(TIME_MS time);

inline TIME_MS Time_FromSeconds(uint64_t seconds) { return seconds * 1000u; }
inline uint64_t Time_ToSeconds(TIME_MS time) { return time / 1000u; }
inline int64_t Time_ToSecondsSigned(int64_t time) { return time / 1000; }
