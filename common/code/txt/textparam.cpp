/*
 * Each formatter turns a raw value into a localised text: it reads an option word where it has
 * options, brings the value into range or rejects it, picks a pattern text and hands it on with
 * one to three arguments. All output goes through the Write overloads to Loc_FormatIntoBuffer, and
 * TableText checks the index before an id is built for a name table. Nothing is kept between
 * calls; units, date order, clock and game type are asked for when a formatter needs them. Input
 * that has no text leaves the output buffer untouched.
 */
#include "common/code/txt/textparam.h"

#include <cmath>
#include <cstdlib>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/localize.h"
#include "core/calendar.h"
#include "core/maths.h"
#include "core/numfmt.h"

namespace {

// Hashes of the option words, compared with what Loc_ParseParamName returns. The date options are
// case labels of one switch, so their values must stay distinct. kDate has two uses: a date
// option, and the second word after kOrdinal.
constexpr NAME_HASH kName = 0x68B693B2u;
constexpr NAME_HASH kSecondName = 0xE0E7D2CEu;
constexpr NAME_HASH kNumber = 0x6668D8D2u;
constexpr NAME_HASH kCardinal = 0xC669F75Du;
constexpr NAME_HASH kOrdinal = 0xC90A4919u;
constexpr NAME_HASH kFirstSuffixes = 0x160A2382u;
constexpr NAME_HASH kShortDate = 0x0007CBD4u;
constexpr NAME_HASH kNumericDate = 0xDBF259A5u;
constexpr NAME_HASH kLongDate = 0x2F775DC4u;
constexpr NAME_HASH kDate = 0x9C0BDACEu;
constexpr NAME_HASH kMonthDay = 0xCDE9DA0Eu;
constexpr NAME_HASH kNamedMonthDay = 0x65D42062u;
constexpr NAME_HASH kDay = 0x73076B1Au;
constexpr NAME_HASH kMonth = 0x79E2D2B6u;
constexpr NAME_HASH kShortMonth = 0x841C27DDu;
constexpr NAME_HASH kYear = 0x8D179E83u;
constexpr NAME_HASH kWeekday = 0x74CB2995u;
constexpr NAME_HASH kShortWeekday = 0x3F156094u;
constexpr NAME_HASH kSeason = 0x71095245u;
constexpr NAME_HASH kTime = 0x590175F1u;
constexpr NAME_HASH kTimeSeconds = 0xA7B29FF7u;

// Days before each month of a common year; TextParam_Weekday adds the leap day itself.
constexpr int32_t kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr float kLargestHeight = 100000.0f;  // centimetres; beyond it a height is no height

// One argument of a pattern: an integer, a float or a text id.
struct ARG {
    // Says which of the three value members counts; the helpers below set the other two to zero.
    enum KIND { INT, FLOAT, TEXT } kind;
    int32_t i;
    float f;
    uint32_t t;
};
ARG Int(int32_t v) { return {ARG::INT, v, 0.0f, 0}; }
ARG Float(float v) { return {ARG::FLOAT, 0, v, 0}; }
ARG Text(uint32_t id) { return {ARG::TEXT, 0, 0.0f, id}; }

// Takes one to three arguments, the capacity of the list. The entries hold addresses inside args,
// so args must live until Loc_FormatIntoBuffer returns; the overloads below ensure this by keeping
// their copies on the stack during the call.
void Write(ZQSTRINGBUFFER* out, uint32_t pattern, const ARG* args, int32_t count)
{
    FORMAT_ARGLIST<3> list{{0, count}, {}};
    for (int32_t n = 0; n < count && n < 3; ++n) {
        // Must be a reference: the addresses taken below would dangle after the loop pass if this
        // were a copy.
        const ARG& a = args[n];
        switch (a.kind) {
            case ARG::INT: list.entries[n] = Fmt_Arg(&a.i); break;
            case ARG::FLOAT: list.entries[n] = Fmt_Arg(&a.f); break;
            case ARG::TEXT: list.entries[n] = FORMAT_ARG{&a.t, TextFmt_LocId}; break;
        }
    }
    Loc_FormatIntoBuffer(out, list, pattern);
}

void Write(ZQSTRINGBUFFER* out, uint32_t pattern, ARG a) { Write(out, pattern, &a, 1); }
void Write(ZQSTRINGBUFFER* out, uint32_t pattern, ARG a, ARG b)
{
    const ARG args[2] = {a, b};
    Write(out, pattern, args, 2);
}
void Write(ZQSTRINGBUFFER* out, uint32_t pattern, ARG a, ARG b, ARG c)
{
    const ARG args[3] = {a, b, c};
    Write(out, pattern, args, 3);
}

uint32_t TableText(int32_t table, int32_t index)
{
    // Index -1 from TextParam_Weekday also ends here. The table number itself is not checked, so
    // callers must pass a TEXTPARAM_TABLE_ constant. Weekday table 2 with index 6 gives id
    // 0x7E5A020C.
    if (index < 0 || index >= TEXTPARAM_TABLE_SIZE[table]) return 0;
    return TextParam_TableId(table, index);
}

bool ValidDate(const TEXTPARAM_DATE* d)
{
    // The day is checked against 31 whatever the month, and the year is not checked. A month
    // within 0 to 11 is what keeps the month table lookups in TextParam_Date in range.
    return d != nullptr && d->month >= 0 && d->month <= 11 && d->day >= 1 && d->day <= 31 && d->hour >= 0 &&
           d->hour <= 23 && d->minute >= 0 && d->minute <= 59 && d->second >= 0 && d->second <= 59;
}

}  // namespace

int32_t TextParam_GetHeightUnit() { return GameSettings_GetHeightUnit(); }
int32_t TextParam_GetWeightUnit() { return GameSettings_GetWeightUnit(); }

int32_t TextParam_Weekday(int32_t year, int32_t month, int32_t day)
{
    if (month < 0 || month > 11) return -1;
    // Full years before this one, in 64 bits so that the product with 365 cannot overflow for any
    // int32_t year.
    const int64_t y = static_cast<int64_t>(year) - 1;
    // Counts days so that a multiple of 7 is a Sunday. For 1 January 2000: 1999 * 365 + 499 - 19 +
    // 4 + 0 + 1 = 730120, which leaves 6, a Saturday.
    int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + kDaysBefore[month] + day;
    // Months count from 0, so the leap day is added from March on.
    if (Time_IsLeapYear(year) && month > 1) ++n;
    const int64_t r = n % 7;
    // The remainder of a negative count is negative in C++; adding 7 brings it back into 0 to 6.
    return static_cast<int32_t>(r < 0 ? r + 7 : r);
}

int32_t TextParam_HeightInches(float centimetres)
{
    // Negative, huge or not-a-number heights read as none; the 0.1 lets 182.88 cm reach 72.
    if (!(centimetres > 0.0f)) centimetres = 0.0f;
    // The cap keeps the product near 39370, well inside the range of an int32_t.
    if (centimetres > kLargestHeight) centimetres = kLargestHeight;
    return Math_FloatToInt((centimetres + 0.1f) * 0.39370078f);
}

void TextParam_NamePair(ZQSTRINGBUFFER* out, const void* value, const char16_t* options)
{
    const NAME_HASH option = Loc_ParseParamName(&options);
    const int32_t index = *static_cast<const int32_t*>(value);
    // Unlike TextParam_Number, there is no second word to read; an unknown option or an index
    // outside the 16 pairs writes nothing.
    if (option != kName && option != kSecondName) return;
    const uint32_t id = TableText(option == kName ? TEXTPARAM_TABLE_PAIR_FIRST : TEXTPARAM_TABLE_PAIR_SECOND, index);
    if (id == 0) return;
    Write(out, TEXTPARAM_NAME_PAIR, Text(id));
}

void TextParam_Height(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    float cm = *static_cast<const float*>(value);
    // Written as a negated comparison so that not-a-number, which fails every ordered comparison,
    // also becomes 0.
    if (!(cm > 0.0f)) cm = 0.0f;
    if (cm > kLargestHeight) cm = kLargestHeight;
    // The metric texts get the added 0.1 too: 180 cm is passed on as 180.1, or as 1.801 metres.
    const float c = cm + 0.1f;
    const int32_t i = TextParam_HeightInches(cm);
    switch (TextParam_GetHeightUnit()) {
        case 1: Write(out, TEXTPARAM_INCHES, Int(i)); break;
        case 2: Write(out, TEXTPARAM_METRES, Float(c * 0.01f)); break;
        case 3: Write(out, TEXTPARAM_CENTIMETRES, Float(c)); break;
        default:
            // Any other unit value means feet and inches. Whole feet use a pattern without inches:
            // 72 inches give 6 alone, 70 give 5 and 10, and 0 gives 0 feet.
            if (i % 12 == 0) Write(out, TEXTPARAM_FEET, Int(i / 12));
            else Write(out, TEXTPARAM_FEET_INCHES, Int(i / 12), Int(i % 12));
            break;
    }
}

void TextParam_Weight(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    int32_t pounds = *static_cast<const int32_t*>(value);
    if (pounds < 0) pounds = 0;
    switch (TextParam_GetWeightUnit()) {
        case 0: Write(out, TEXTPARAM_POUNDS, Int(pounds)); break;
        // The factor is 1 / 2.2, so 200 pounds come to about 90.9 before the conversion to a whole
        // number.
        case 1: Write(out, TEXTPARAM_KILOGRAMS, Int(Math_FloatToInt(static_cast<float>(pounds) * 0.45454547f))); break;
        // 14 pounds make a stone: 200 pounds are written as 14 and 4. Any unit other than 0 or 1
        // lands here.
        default: Write(out, TEXTPARAM_STONES, Int(pounds / 14), Int(pounds % 14)); break;
    }
}

void TextParam_Number(ZQSTRINGBUFFER* out, const void* value, const char16_t* options)
{
    const int32_t v = *static_cast<const int32_t*>(value);
    const NAME_HASH option = Loc_ParseParamName(&options);
    if (option == kNumber || option == kCardinal) {
        Write(out, TEXTPARAM_PLAIN, Int(v));
        return;
    }
    // A negative value must stop here, because it would index the 20-entry tables below zero.
    if (option != kOrdinal || v < 0) return;
    const NAME_HASH which = Loc_ParseParamName(&options);
    // The first 20 numbers have their own entries and larger ones use their last digit, so 13
    // reads entry 13 and 23 reads entry 3. The index stays within 0 to 19.
    const int32_t index = v < 20 ? v : v % 10;
    if (which == kDate) {
        Write(out, TEXTPARAM_PLAIN, Text(TableText(TEXTPARAM_TABLE_ORDINAL_WORD, index)));
        return;
    }
    // Any second word other than kFirstSuffixes, or none, selects the second suffix table.
    const int32_t table = which == kFirstSuffixes ? TEXTPARAM_TABLE_SUFFIX_FIRST : TEXTPARAM_TABLE_SUFFIX_SECOND;
    Write(out, TEXTPARAM_ORDINAL, Int(v), Text(TableText(table, index)));
}

void TextParam_LargeNumber(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    // Widened before the sign is dropped: the negation of -2147483648 does not fit an int32_t.
    const int64_t v = *static_cast<const int32_t*>(value);
    const int64_t n = v < 0 ? -v : v;
    const bool negative = v < 0;
    if (n <= 999) {
        Write(out, TEXTPARAM_SMALL, Int(static_cast<int32_t>(n)));
    } else if (n <= 999999) {
        // Thousands are cut to a whole number, 12999 to 12, while millions and billions keep a
        // fraction, 12500000 giving 12.5. In these three ranges the argument is the magnitude and
        // the choice of pattern carries the sign.
        Write(out, negative ? TEXTPARAM_THOUSANDS_NEGATIVE : TEXTPARAM_THOUSANDS, Int(static_cast<int32_t>(n / 1000)));
    } else if (n <= 1000000000) {
        Write(out, negative ? TEXTPARAM_MILLIONS_NEGATIVE : TEXTPARAM_MILLIONS, Float(static_cast<float>(n) * 1e-6f));
    } else {
        Write(out, negative ? TEXTPARAM_BILLIONS_NEGATIVE : TEXTPARAM_BILLIONS, Float(static_cast<float>(n) * 1e-9f));
    }
}

void TextParam_Date(ZQSTRINGBUFFER* out, const void* value, const char16_t* options)
{
    const TEXTPARAM_DATE* d = static_cast<const TEXTPARAM_DATE*>(value);
    const NAME_HASH option = Loc_ParseParamName(&options);
    // This check must come before the first read through d, which may be null.
    if (!ValidDate(d)) return;
    const bool dayFirst = GameSettings_GetDateOrder() == 1;
    // The stored month starts at 0 and the written number at 1. The year is passed in full.
    const ARG day = Int(d->day), month = Int(d->month + 1), year = Int(d->year);
    const ARG monthName = Text(TableText(TEXTPARAM_TABLE_MONTH, d->month));
    const ARG shortMonth = Text(TableText(TEXTPARAM_TABLE_SHORT_MONTH, d->month));
    const int32_t weekday = TextParam_Weekday(d->year, d->month, d->day);
    switch (option) {
        case kShortDate:
            if (dayFirst) Write(out, TEXTPARAM_DATE_NUMERIC_YEAR, day, month, year);
            else Write(out, TEXTPARAM_DATE_NUMERIC_YEAR, month, day, year);
            break;
        case kNumericDate:
            if (dayFirst) Write(out, TEXTPARAM_DATE_NUMERIC, day, month);
            else Write(out, TEXTPARAM_DATE_NUMERIC, month, day);
            break;
        case kLongDate:
            if (dayFirst) Write(out, TEXTPARAM_DATE_LONG_DAY_FIRST, day, monthName, year);
            else Write(out, TEXTPARAM_DATE_LONG_MONTH_FIRST, monthName, day, year);
            break;
        case kDate: Write(out, TEXTPARAM_DATE_DAY_MONTH_YEAR, day, shortMonth, year); break;
        case kMonthDay:
            // One pattern serves both orders by swapping its arguments, whereas the long and named
            // forms have a pattern for each order.
            if (dayFirst) Write(out, TEXTPARAM_DATE_MONTH_DAY, day, shortMonth);
            else Write(out, TEXTPARAM_DATE_MONTH_DAY, shortMonth, day);
            break;
        case kNamedMonthDay:
            if (dayFirst) Write(out, TEXTPARAM_DATE_NAME_DAY_FIRST, day, monthName);
            else Write(out, TEXTPARAM_DATE_NAME_MONTH_FIRST, monthName, day);
            break;
        case kDay: Write(out, TEXTPARAM_PLAIN, day); break;
        case kMonth: Write(out, TEXTPARAM_PLAIN, monthName); break;
        case kShortMonth: Write(out, TEXTPARAM_PLAIN, shortMonth); break;
        case kYear: Write(out, TEXTPARAM_PLAIN, year); break;
        case kWeekday: Write(out, TEXTPARAM_PLAIN, Text(TableText(TEXTPARAM_TABLE_WEEKDAY, weekday))); break;
        case kShortWeekday: Write(out, TEXTPARAM_PLAIN, Text(TableText(TEXTPARAM_TABLE_SHORT_WEEKDAY, weekday))); break;
        // The second argument counts from 1999: the year 2016 is passed with 17.
        case kSeason: Write(out, TEXTPARAM_SEASON, year, Int(d->year - 1999)); break;
        case kTime:
            // Any nonzero clock setting means 24 hours. Otherwise the pattern tells the half of
            // the day, and 15:05 goes out as 3 and 5 with the afternoon pattern.
            if (GameSettings_GetClock() != 0) Write(out, TEXTPARAM_TIME_24, Int(d->hour), Int(d->minute));
            else if (d->hour < 12) Write(out, TEXTPARAM_TIME_MORNING, Int(d->hour), Int(d->minute));
            else Write(out, TEXTPARAM_TIME_AFTERNOON, Int(d->hour - 12), Int(d->minute));
            break;
        case kTimeSeconds: Write(out, TEXTPARAM_TIME_SECONDS, Int(d->hour), Int(d->minute), Int(d->second)); break;
        default: break;
    }
}

void TextParam_ElapsedTime(ZQSTRINGBUFFER* out, const void* value, const char16_t*)
{
    int32_t m = *static_cast<const int32_t*>(value);
    if (m < 0) m = 0;
    // Whole days elapsed; 1440 minutes make a day.
    const int32_t c = m / 1440;
    if (GameSettings_GetGameType() == 4) {
        // Game type 4 is given minutes in both patterns; 1440 to 2879 minutes select the first.
        if (c == 1) Write(out, TEXTPARAM_ELAPSED_DAY, Int(m));
        else Write(out, TEXTPARAM_ELAPSED_MINUTES_PRACTICE, Int(m));
        return;
    }
    if (c == 0) {
        Write(out, TEXTPARAM_ELAPSED_MINUTES, Int(m));
        return;
    }
    // Tested before the day, week and month ranges, which would otherwise take these values.
    if (c > 250 && GameMode_GetPhase() == 12) {
        Write(out, TEXTPARAM_ELAPSED_AGES, Int(m));
        return;
    }
    if (c <= 6) {
        Write(out, TEXTPARAM_ELAPSED_DAYS, Int(c));
        return;
    }
    // From 7 days on the text is a range of weeks. rest is the number of days beyond the n full
    // weeks.
    int32_t n = m / 10080;
    uint32_t pattern = TEXTPARAM_ELAPSED_WEEKS;
    int32_t threshold = 4, rest = c - 7 * n, low = 1, high = 2;
    // From 63 days on the unit is a month of 30 days, and n and rest are counted anew. 80 days
    // give n 2 and rest 20, which is past the threshold of 15, so the range is 2 to 4.
    if (n >= 9) {
        n = m / 43200;
        pattern = TEXTPARAM_ELAPSED_MONTHS;
        threshold = 15;
        rest = c - 30 * n;
        high = 1;
    }
    // In weeks, 17 days are n 2 with rest 3 and still read 1 to 2, while 18 days reach the
    // threshold of 4 and read 2 to 4.
    if (n < 2 || (n == 2 && rest < threshold)) {
        Write(out, pattern, Int(low), Int(high));
    } else if (n % 2 == 1) {
        // Ranges start at an even number: 3 weeks give 2 to 4, and 4 weeks give 4 to 6 in the
        // branch below.
        Write(out, pattern, Int(n - 1), Int(n + 1));
    } else {
        Write(out, pattern, Int(n), Int(n + 2));
    }
}
