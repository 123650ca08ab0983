// Packed dates: one 32-bit value per calendar moment (year offset from 2000, month, day, minute
// of the day, a sequence number), ordered as plain unsigned numbers; 0 is no date.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

typedef uint32_t PACKED_DATE;

enum : uint32_t {
    DATE_END_OF_DAY_MINUTE = 2047,
    DATE_LAST_MINUTE = 1439,
};

int32_t Date_IsLeapYear(int32_t year);
int32_t Date_DaysInMonth(int32_t year, uint32_t month);
PACKED_DATE Date_Make(int32_t year, uint32_t month, int32_t day, int32_t hour, int32_t minute);
int32_t Date_IsValid(PACKED_DATE date);
int32_t Date_GetYear(PACKED_DATE date);
uint32_t Date_GetMonth(PACKED_DATE date);
uint32_t Date_GetDay(PACKED_DATE date);
uint32_t Date_GetHour(PACKED_DATE date);
uint32_t Date_GetMinute(PACKED_DATE date);
uint32_t Date_GetSequence(PACKED_DATE date);
void Date_SetYear(PACKED_DATE* date, int32_t year);
void Date_SetMonth(PACKED_DATE* date, uint32_t month);
void Date_SetDay(PACKED_DATE* date, uint32_t day);
void Date_SetTime(PACKED_DATE* date, uint32_t hour, uint32_t minute);
void Date_SetSequence(PACKED_DATE* date, uint32_t n);
PACKED_DATE Date_ClearSequence(PACKED_DATE date);
PACKED_DATE Date_StripTime(PACKED_DATE date);
PACKED_DATE Date_WithEndOfDayTime(PACKED_DATE date);
PACKED_DATE Date_WithLastMinute(PACKED_DATE date);

// 0 Sunday .. 6 Saturday.
int32_t Date_GetWeekday(PACKED_DATE date);
int32_t Date_DaysSince2000(PACKED_DATE date);
PACKED_DATE Date_NextDay(PACKED_DATE date);
PACKED_DATE Date_PrevDay(PACKED_DATE date);
PACKED_DATE Date_NextWeek(PACKED_DATE date);
PACKED_DATE Date_PrevWeek(PACKED_DATE date);
PACKED_DATE Date_PrevMonth(PACKED_DATE date);
PACKED_DATE Date_AddDays(PACKED_DATE date, int32_t n);
// Signed days from `from` to `to`; the last pair asked and its answer are kept.
int32_t Date_DaysBetween(PACKED_DATE from, PACKED_DATE to);
// Days since 1 January 2000 (negative before it); 0 for the invalid date 0.
int32_t Date_GetDayOfEpoch(PACKED_DATE date);
PACKED_DATE Date_ToWeekStart(PACKED_DATE date);
PACKED_DATE Date_SameDayNormalised(PACKED_DATE date);

TEXT_HANDLE* Date_GetMonthNameText(TEXT_HANDLE* out, uint32_t month);
TEXT_HANDLE* Date_GetMonthNameText2(TEXT_HANDLE* out, uint32_t month);
TEXT_HANDLE* Date_FormatTime(TEXT_HANDLE* out, PACKED_DATE date);
TEXT_HANDLE* Date_FormatWithMonthName(TEXT_HANDLE* out, PACKED_DATE date);
TEXT_HANDLE* Date_FormatWithMonthName2(TEXT_HANDLE* out, PACKED_DATE date);
TEXT_HANDLE* Date_FormatMonthDay(TEXT_HANDLE* out, PACKED_DATE date);

// The texts the formats use (static text ids), so tests and the text tables agree on them.
enum : uint32_t { DATE_MONTH_NAME_COUNT = 12 };
// The month names' static text ids, January first.
inline constexpr uint32_t DATE_MONTH_NAME_TEXTS[DATE_MONTH_NAME_COUNT] = {
    0x3C1B7E01u, 0x3C1B7E03u, 0x3C1B7E05u, 0x3C1B7E07u, 0x3C1B7E09u, 0x3C1B7E0Bu,
    0x3C1B7E0Du, 0x3C1B7E0Fu, 0x3C1B7E11u, 0x3C1B7E13u, 0x3C1B7E15u, 0x3C1B7E17u,
};
uint32_t Date_GetFormatTextId(uint32_t which);
enum DATE_TEXT : uint32_t {
    DATE_TEXT_EMPTY = 0,
    DATE_TEXT_TIME,
    DATE_TEXT_MORNING,
    DATE_TEXT_AFTERNOON,
    DATE_TEXT_WITH_MONTH_NAME,
    DATE_TEXT_MONTH_DAY,
    DATE_TEXT_COUNT,
};
