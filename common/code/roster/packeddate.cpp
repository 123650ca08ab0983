/*
 * Builds, checks, steps and formats dates packed into 32 bits: year offset in bits 25-31, month
 * 0-11 in 21-24, day in 16-20, minute of the day in 5-15, sequence number in 0-4. The fields run
 * from most to least significant, so unsigned comparison is time order. Day and week steps take
 * the fields apart, rebuild them with Date_Make and check the result, so they return midnight with
 * sequence 0, or 0 for an impossible date. Longer walks are made of those steps, and
 * Date_DaysBetween keeps its last answer in a file-level cache.
 */
#include "common/code/roster/packeddate.h"

#include "common/code/gamemodes/gamesettings.h"

namespace {

const int32_t kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Running sum of kMonthLength for a common year; Date_GetWeekday adds the leap day itself from
// March on.
const int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
static_assert(sizeof(kMonthLength) / sizeof(kMonthLength[0]) == 12);
static_assert(sizeof(kDaysBefore) / sizeof(kDaysBefore[0]) == 12);

// Static text ids of the month names (two sets) and of the formats.
const uint32_t* const kMonthNames = DATE_MONTH_NAME_TEXTS;
const uint32_t kMonthNames2[DATE_MONTH_NAME_COUNT] = {
    0x5D0A9301u, 0x5D0A9303u, 0x5D0A9305u, 0x5D0A9307u, 0x5D0A9309u, 0x5D0A930Bu,
    0x5D0A930Du, 0x5D0A930Fu, 0x5D0A9311u, 0x5D0A9313u, 0x5D0A9315u, 0x5D0A9317u,
};
static_assert(sizeof(kMonthNames2) / sizeof(kMonthNames2[0]) == DATE_MONTH_NAME_COUNT);
// Indexed by DATE_TEXT, so the order has to match that enum.
const uint32_t kFormatTexts[DATE_TEXT_COUNT] = {
    0x7A2E4C11u,  // empty date
    0x7A2E4C13u,  // time: hour, minute, marker
    0x7A2E4C15u,  // morning marker
    0x7A2E4C17u,  // afternoon marker
    0x7A2E4C19u,  // date with month name: month/day first by the language, then year
    0x7A2E4C1Bu,  // month number and day
};
static_assert(sizeof(kFormatTexts) / sizeof(kFormatTexts[0]) == DATE_TEXT_COUNT);

// The last pair asked, already stripped of time, and its answer. The zero start needs no flag,
// since the pair 0, 0 is 0 days apart.
struct DATE_CACHE {
    PACKED_DATE from;
    PACKED_DATE to;
    int32_t days;
};
DATE_CACHE g_daysBetween = {0, 0, 0};

uint32_t MinuteField(PACKED_DATE date)
{
    return (date >> 5) & 0x7FFu;
}

uint32_t YearOffset(int32_t year)
{
    // Takes a full year or a bare offset: 2025 and 25 both give 25. The mask wraps every 128
    // years, so 1999 gives 127 and 2128 gives 0.
    return static_cast<uint32_t>(year > 127 ? year - 2000 : year) & 0x7Fu;
}

// Year field 0-127 as its full year, for the calendar.
int32_t FullYear(PACKED_DATE date)
{
    return static_cast<int32_t>(date >> 25) + 2000;
}

int32_t MonthLength(PACKED_DATE date)
{
    // A month field of 12..15 gives length 0, so no day in it can pass as valid.
    uint32_t month = Date_GetMonth(date);
    return month > 11 ? 0 : Date_DaysInMonth(FullYear(date), month);
}

TEXT_HANDLE* Assign(TEXT_HANDLE* out, uint32_t id, TEXT_ARGS* args)
{
    TEXT_HANDLE source = id | 1u;
    return TextHandle_AssignFormatted(out, &source, args);
}

TEXT_HANDLE* Empty(TEXT_HANDLE* out)
{
    TextHandle_SetStaticId(out, kFormatTexts[DATE_TEXT_EMPTY]);
    return out;
}

// Month (a name text or a number), day and year in the language's order.
TEXT_HANDLE* FormatDate(TEXT_HANDLE* out, uint32_t textId, const TEXT_HANDLE* monthName, const int32_t* monthNumber,
                        const int32_t* day, const int32_t* year)
{
    TEXT_ARG month = monthName != nullptr ? TextArg(monthName) : TextArg(monthNumber);
    TEXT_ARG dayArg = TextArg(day);
    // A non-zero order puts the day in the first slot and the month in the second; the year, when
    // there is one, stays third.
    int32_t dayFirst = GameSettings_GetDateOrder();
    TEXT_ARGLIST<3> args = {{0, year != nullptr ? 3 : 2},
                            {dayFirst ? dayArg : month, dayFirst ? month : dayArg, year != nullptr ? TextArg(year) : TEXT_ARG{}}};
    return Assign(out, textId, args);
}

TEXT_HANDLE* FormatWithName(TEXT_HANDLE* out, PACKED_DATE date, const uint32_t* names)
{
    // This check also keeps the month inside the name table, which is indexed right below.
    if (!Date_IsValid(date)) return Empty(out);
    TEXT_HANDLE name = names[Date_GetMonth(date)] | 1u;
    int32_t day = static_cast<int32_t>(Date_GetDay(date));
    int32_t year = Date_GetYear(date);
    return FormatDate(out, kFormatTexts[DATE_TEXT_WITH_MONTH_NAME], &name, nullptr, &day, &year);
}

}  // namespace

int32_t Date_IsLeapYear(int32_t year)
{
    return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0) ? 1 : 0;
}

int32_t Date_DaysInMonth(int32_t year, uint32_t month)
{
    if (month > 11) return 0;
    return kMonthLength[month] + (month == 1 ? Date_IsLeapYear(year) : 0);
}

// Returns 0 for a month above 11 or a day the month lacks; hour and minute are not checked, only
// cut to eleven bits. For 29 February 2024 at 13:05 the offset is 24, the month 1 and the minute
// 13 * 60 + 5 = 785, which packs to 0x303D6220.
PACKED_DATE Date_Make(int32_t year, uint32_t month, int32_t day, int32_t hour, int32_t minute)
{
    if (month > 11 || day < 1) return 0;
    uint32_t offset = YearOffset(year);
    // Tests the year as it will be read back, so a bare 24 gets the leap day of 2024.
    if (day > Date_DaysInMonth(static_cast<int32_t>(offset) + 2000, month)) return 0;
    uint32_t minutes = static_cast<uint32_t>(hour * 60 + minute) & 0x7FFu;
    return (offset << 25) | (month << 21) | (static_cast<uint32_t>(day) << 16) | (minutes << 5);
}

int32_t Date_IsValid(PACKED_DATE date)
{
    if (date == 0 || Date_GetMonth(date) > 11) return 0;
    int32_t day = static_cast<int32_t>(Date_GetDay(date));
    if (day < 1 || day > MonthLength(date)) return 0;
    // Minutes up to 1439 pass; the end-of-day mark 2047 reads as hour 34 and fails.
    return Date_GetHour(date) <= 23 ? 1 : 0;
}

int32_t Date_GetYear(PACKED_DATE date)
{
    return FullYear(date);
}

uint32_t Date_GetMonth(PACKED_DATE date)
{
    return (date >> 21) & 0xFu;
}

uint32_t Date_GetDay(PACKED_DATE date)
{
    return (date >> 16) & 0x1Fu;
}

uint32_t Date_GetHour(PACKED_DATE date)
{
    return MinuteField(date) / 60u;
}

uint32_t Date_GetMinute(PACKED_DATE date)
{
    return MinuteField(date) % 60u;
}

uint32_t Date_GetSequence(PACKED_DATE date)
{
    return date & 0x1Fu;
}

void Date_SetYear(PACKED_DATE* date, int32_t year)
{
    *date = (*date & 0x01FFFFFFu) | (YearOffset(year) << 25);
}

// Like the other setters, this replaces one field without checking the whole, so the result can be
// a date that Date_IsValid rejects, such as 30 February.
void Date_SetMonth(PACKED_DATE* date, uint32_t month)
{
    *date = (*date & ~(0xFu << 21)) | ((month & 0xFu) << 21);
}

void Date_SetDay(PACKED_DATE* date, uint32_t day)
{
    *date = (*date & ~(0x1Fu << 16)) | ((day & 0x1Fu) << 16);
}

void Date_SetTime(PACKED_DATE* date, uint32_t hour, uint32_t minute)
{
    *date = (*date & ~(0x7FFu << 5)) | (((hour * 60u + minute) & 0x7FFu) << 5);
}

void Date_SetSequence(PACKED_DATE* date, uint32_t n)
{
    *date = (*date & ~0x1Fu) | (n & 0x1Fu);
}

PACKED_DATE Date_ClearSequence(PACKED_DATE date)
{
    return date & ~0x1Fu;
}

PACKED_DATE Date_StripTime(PACKED_DATE date)
{
    return date & 0xFFFF0000u;
}

PACKED_DATE Date_WithEndOfDayTime(PACKED_DATE date)
{
    // With all its minute bits set, the value sorts after every real minute of that day but is not
    // a valid time itself. 0 is kept so that no date does not turn into one.
    return date == 0 ? 0 : date | (0x7FFu << 5);
}

// Sets 23:59, the latest minute Date_IsValid accepts. 0 has no special case here and comes back
// non-zero.
PACKED_DATE Date_WithLastMinute(PACKED_DATE date)
{
    return (date & ~(0x7FFu << 5)) | (DATE_LAST_MINUTE << 5);
}

// Counts days with 1 January of year 1, a Gregorian Monday, as day 1, so the remainder by 7 is 0
// on Sundays. For 1 January 2000 the count is 729635 + 499 - 19 + 4 + 0 + 1 = 730120, whose
// remainder 6 is Saturday.
int32_t Date_GetWeekday(PACKED_DATE date)
{
    int32_t full = FullYear(date);
    int32_t y = full - 1;
    uint32_t month = Date_GetMonth(date);
    int32_t before = month <= 11 ? kDaysBefore[month] : 365;
    int32_t count = 365 * y + y / 4 - y / 100 + y / 400 + before + static_cast<int32_t>(Date_GetDay(date));
    if (month > 1 && Date_IsLeapYear(full)) ++count;
    return (count + 7) % 7;
}

// 1 January 2000 is 0 and 1 March 2000 is 31 + 29 + 1 - 1 = 60. The input 0 reads as day 0 and
// gives -1, where Date_GetDayOfEpoch gives 0.
int32_t Date_DaysSince2000(PACKED_DATE date)
{
    int32_t full = FullYear(date);
    int32_t days = 0;
    for (int32_t y = 2000; y < full; ++y) days += 365 + Date_IsLeapYear(y);
    uint32_t month = Date_GetMonth(date);
    for (uint32_t m = 0; m < month && m < 12; ++m) days += Date_DaysInMonth(full, m);
    return days + static_cast<int32_t>(Date_GetDay(date)) - 1;
}

PACKED_DATE Date_NextDay(PACKED_DATE date)
{
    if (date == 0) return 0;
    int32_t year = FullYear(date);
    uint32_t month = Date_GetMonth(date);
    int32_t day = static_cast<int32_t>(Date_GetDay(date));
    PACKED_DATE next;
    if (day < MonthLength(date)) {
        next = Date_Make(year, month, day + 1, 0, 0);
    } else if (month < 11) {
        next = Date_Make(year, month + 1, 1, 0, 0);
    } else {
        next = Date_Make(year + 1, 0, 1, 0, 0);
    }
    return Date_IsValid(next) ? next : 0;
}

PACKED_DATE Date_PrevDay(PACKED_DATE date)
{
    if (date == 0) return 0;
    int32_t year = FullYear(date);
    uint32_t month = Date_GetMonth(date);
    int32_t day = static_cast<int32_t>(Date_GetDay(date));
    PACKED_DATE prev;
    if (day > 1) {
        prev = Date_Make(year, month, day - 1, 0, 0);
    } else if (month > 0) {
        prev = Date_Make(year, month - 1, Date_DaysInMonth(year, month - 1), 0, 0);
    } else {
        prev = Date_Make(year - 1, 11, 31, 0, 0);  // 1 January 2000 wraps to 2127
    }
    return Date_IsValid(prev) ? prev : 0;
}

PACKED_DATE Date_NextWeek(PACKED_DATE date)
{
    if (date == 0) return 0;
    int32_t year = FullYear(date);
    uint32_t month = Date_GetMonth(date);
    int32_t day = static_cast<int32_t>(Date_GetDay(date)) + 7;
    int32_t length = MonthLength(date);
    // 28 December plus 7 is day 35; less December's 31 that is 4 January. Seven days cross at most
    // one month end, so one correction is enough.
    if (day > length) {
        day -= length;
        if (month < 11) {
            ++month;
        } else {
            month = 0;
            ++year;
        }
    }
    PACKED_DATE next = Date_Make(year, month, day, 0, 0);
    return Date_IsValid(next) ? next : 0;
}

PACKED_DATE Date_PrevWeek(PACKED_DATE date)
{
    if (date == 0) return 0;
    int32_t year = FullYear(date);
    uint32_t month = Date_GetMonth(date);
    int32_t day = static_cast<int32_t>(Date_GetDay(date)) - 7;
    if (day < 1) {
        if (month > 0) {
            --month;
        } else {
            month = 11;
            --year;
        }
        // The month has already moved back, so its own length is added: for 3 March 2024, 3 - 7 =
        // -4, and -4 + 29 is 25 February.
        day += Date_DaysInMonth(year, month);
    }
    PACKED_DATE prev = Date_Make(year, month, day, 0, 0);
    return Date_IsValid(prev) ? prev : 0;
}

PACKED_DATE Date_PrevMonth(PACKED_DATE date)
{
    if (date == 0) return 0;
    uint32_t month = Date_GetMonth(date);
    if (month > 0) {
        Date_SetMonth(&date, month - 1);
    } else {
        Date_SetMonth(&date, 11);
        // Adding 127 modulo 128 takes one off within the seven year bits, so offset 0 becomes 127.
        date = (date & 0x01FFFFFFu) | ((((date >> 25) + 127u) & 0x7Fu) << 25);
    }
    return date;
}

PACKED_DATE Date_AddDays(PACKED_DATE date, int32_t n)
{
    if (n == 0) return date;
    // Negating as unsigned keeps the most negative n well defined.
    uint32_t steps = n > 0 ? static_cast<uint32_t>(n) : 0u - static_cast<uint32_t>(n);
    // For n = -17 this is two weeks back, then three days. Any step drops the time of day, while n
    // == 0 returns the date untouched; once a step gives 0, the rest stay 0.
    for (uint32_t i = 0; i < steps / 7u; ++i) date = n > 0 ? Date_NextWeek(date) : Date_PrevWeek(date);
    for (uint32_t i = 0; i < steps % 7u; ++i) date = n > 0 ? Date_NextDay(date) : Date_PrevDay(date);
    return date;
}

int32_t Date_GetDayOfEpoch(PACKED_DATE date)
{
    if (date == 0) return 0;
    const int32_t year = Date_GetYear(date);
    int32_t days = 0;
    for (int32_t y = 2000; y < year; ++y) days += Date_IsLeapYear(y) ? 366 : 365;
    for (int32_t y = year; y < 2000; ++y) days -= Date_IsLeapYear(y) ? 366 : 365;
    const uint32_t month = Date_GetMonth(date);
    for (uint32_t m = 0; m < month && m < 12; ++m) days += Date_DaysInMonth(year, m);
    return days + static_cast<int32_t>(Date_GetDay(date)) - 1;
}

int32_t Date_DaysBetween(PACKED_DATE from, PACKED_DATE to)
{
    if (from == 0 || to == 0) return 0;
    // The steps below give midnight, so both ends must lose their time for the cursor to land
    // exactly on `to` and for the cache to match by day.
    from = Date_StripTime(from);
    to = Date_StripTime(to);
    if (from == g_daysBetween.from && to == g_daysBetween.to) return g_daysBetween.days;
    g_daysBetween.from = from;
    g_daysBetween.to = to;
    int32_t count = 0;
    PACKED_DATE cursor = from;
    // A step that gives the invalid date 0 (a damaged month or day) ends the walk where it is,
    // instead of walking from 0 for ever.
    if (cursor > to) {
        // Overshoots by weeks, then comes back by days: from 20 March to 10 March the cursor goes
        // to 13 and 6 with count -14, and four days forward make it -10.
        while (cursor > to) {
            PACKED_DATE step = Date_PrevWeek(cursor);
            if (step == 0) break;
            cursor = step;
            count -= 7;
        }
        while (cursor != 0 && cursor < to) {
            PACKED_DATE step = Date_NextDay(cursor);
            if (step == 0) break;
            cursor = step;
            count += 1;
        }
    } else if (cursor < to) {
        while (cursor < to) {
            PACKED_DATE step = Date_NextWeek(cursor);
            if (step == 0) break;
            cursor = step;
            count += 7;
        }
        while (cursor > to) {
            PACKED_DATE step = Date_PrevDay(cursor);
            if (step == 0) break;
            cursor = step;
            count -= 1;
        }
    }
    g_daysBetween.days = count;
    return count;
}

PACKED_DATE Date_ToWeekStart(PACKED_DATE date)
{
    PACKED_DATE day = Date_Make(FullYear(date), Date_GetMonth(date), static_cast<int32_t>(Date_GetDay(date)), 0, 0);
    int32_t back = Date_GetWeekday(day);
    // The weekday number is the distance back to Sunday. An impossible date is already 0 from
    // Date_Make and stays 0 through the steps.
    for (int32_t i = 0; i < back; ++i) day = Date_PrevDay(day);
    return day;
}

PACKED_DATE Date_SameDayNormalised(PACKED_DATE date)
{
    // The round trip drops the time and settles an overlong day on the month's last: 31 April goes
    // to 1 May, then to 30 April.
    return Date_PrevDay(Date_NextDay(date));
}

TEXT_HANDLE* Date_GetMonthNameText(TEXT_HANDLE* out, uint32_t month)
{
    // The month is not checked here or in the second set's getter; it must be 0..11.
    TextHandle_SetStaticId(out, kMonthNames[month]);
    return out;
}

TEXT_HANDLE* Date_GetMonthNameText2(TEXT_HANDLE* out, uint32_t month)
{
    TextHandle_SetStaticId(out, kMonthNames2[month]);
    return out;
}

TEXT_HANDLE* Date_FormatTime(TEXT_HANDLE* out, PACKED_DATE date)
{
    if (date == 0) return Empty(out);
    int32_t hour = static_cast<int32_t>(Date_GetHour(date));
    int32_t minute = static_cast<int32_t>(Date_GetMinute(date));
    TEXT_HANDLE marker = kFormatTexts[DATE_TEXT_MORNING] | 1u;
    if (hour >= 12) {
        marker = kFormatTexts[DATE_TEXT_AFTERNOON] | 1u;
        hour -= 12;
    }
    // Twelve-hour clock: hour 0 is shown as 12 with the morning marker, hour 13 as 1 with the
    // afternoon one.
    if (hour == 0) hour = 12;
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&hour), TextArg(&minute), TextArg(&marker)}};
    return Assign(out, kFormatTexts[DATE_TEXT_TIME], args);
}

TEXT_HANDLE* Date_FormatWithMonthName(TEXT_HANDLE* out, PACKED_DATE date)
{
    return FormatWithName(out, date, kMonthNames);
}

TEXT_HANDLE* Date_FormatWithMonthName2(TEXT_HANDLE* out, PACKED_DATE date)
{
    return FormatWithName(out, date, kMonthNames2);
}

TEXT_HANDLE* Date_FormatMonthDay(TEXT_HANDLE* out, PACKED_DATE date)
{
    if (date == 0) return Empty(out);
    int32_t month = static_cast<int32_t>(Date_GetMonth(date)) + 1;
    int32_t day = static_cast<int32_t>(Date_GetDay(date));
    return FormatDate(out, kFormatTexts[DATE_TEXT_MONTH_DAY], nullptr, &month, &day, nullptr);
}

uint32_t Date_GetFormatTextId(uint32_t which)
{
    return which < DATE_TEXT_COUNT ? kFormatTexts[which] : 0;
}
