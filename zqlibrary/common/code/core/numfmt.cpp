/*
 * Turns numbers, strings, characters and dates into text appended to a ZQSTRINGBUFFER, steered by
 * short specs such as D5 or yyyy-MM-dd. The formatters take an untyped pointer to the value. For
 * numbers, Fmt_ParseNumberSpec resolves the spec against the current locale, and the result goes
 * out as prefix, digits of the magnitude, suffix. Dates are split into calendar fields, and a
 * pattern is then walked one run of equal letters at a time. The locale record is shared state
 * that Fmt_SetLocale replaces for later calls; the plain text writers at the end use neither spec
 * nor locale.
 */
#include "core/numfmt.h"

#include <cmath>
#include <cstring>

#include "core/maths.h"

namespace {

// The initialiser is positional, so its order must follow the fields of FORMAT_LOCALE. Day names
// start at Monday and month names at January, which fixes what index 0 means for the weekday and
// month given to Fmt_WriteDateTime. Colons and dashes in quotes stay as written when a locale has
// other separators.
const FORMAT_LOCALE kUnitedStates = {
    u'.', u',', 3,
    u"$", u"-$", u"", u"", 2,
    u"", u"-",
    u" %", u" %",
    u':', u'/',
    u"AM", u"PM",
    u"AD", u"BC",
    u"h:mm tt",
    u"h:mm:ss tt",
    u"MMMM, yyyy",
    u"MMMM dd",
    u"M/d/yyyy",
    u"dddd, MMMM dd, yyyy",
    u"M/d/yyyy h:mm tt",
    u"M/d/yyyy h:mm:ss tt",
    u"dddd, MMMM dd, yyyy h:mm tt",
    u"dddd, MMMM dd, yyyy h:mm:ss tt",
    u"ddd, dd MMM yyyy HH':'mm':'ss 'GMT'",
    u"yyyy'-'MM'-'dd'T'HH':'mm':'ss",
    u"yyyy'-'MM'-'dd HH':'mm':'ss'Z'",
    {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"},
    {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"},
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
};

// The regional record the formatters read; the language module replaces it.
FORMAT_LOCALE g_locale = kUnitedStates;

FMT_INT128 Wide128(uint64_t v)
{
    return {v, 0};
}

// The sign travels in the prefix, so the digits must come from a magnitude. With N, -1234 is the
// prefix "-" followed by 1234 in groups of three.
void WriteInteger(ZQSTRINGBUFFER* out, FMT_INT128 magnitude, const NUMBER_SPEC& s)
{
    out->AppendWideString(s.prefix);
    Fmt_WriteDigits(out, magnitude, s.base, s.upper, s.minDigits, s.groupSize, s.groupSeparator);
    out->AppendWideString(s.suffix);
}

// Subtracting in unsigned arithmetic makes the lowest value work: INT64_MIN gives 2^63, where
// negating the signed value would overflow.
uint64_t Magnitude64(int64_t v)
{
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// Halves away from zero; NaN and values outside the type give its lowest value.
int64_t RoundToInt64(double x)
{
    double r = std::round(x);
    // The test is written as a negated "in range" so that NaN, which fails both comparisons, lands
    // in this branch as well. The upper bound is exclusive because 2^63 is exact as a double but
    // one more than the type can hold.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(r);
}

// Parses the spec, then either hands a rounded integer to the integer formatter (X) or fills a
// FORMAT_FLOAT_SPEC for the float writer. Fmt_FormatInt32 sends floating kinds the other way; X is
// not marked floating, so the two cannot call each other in a circle.
template <typename T>
void FormatFloating(ZQSTRINGBUFFER* out, T x, const char16_t* spec)
{
    // The sign bit rather than x < 0 decides, so -0.0 takes the negative prefix too.
    const bool negative = std::signbit(x);
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, negative);
    if (s.kind == NUMBER_KIND_X) {
        if constexpr (sizeof(T) == 4) {
            // X has no fractional form: 10.6f becomes 11 and is written as one hexadecimal digit.
            // Nothing has been appended yet, so the integer formatter can start again from the
            // same spec.
            int32_t i = Math_RoundToInt(x);
            Fmt_FormatInt32(out, &i, spec);
        } else {
            int64_t i = RoundToInt64(x);
            Fmt_FormatInt64(out, &i, spec);
        }
        return;
    }
    FORMAT_FLOAT_SPEC f = {};
    f.mode = s.exponential ? 'e' : s.general ? 'g' : 'f';
    f.upper = s.upper;
    // A negative precision means the spec gave no digits, and six decimals are used. An explicit
    // 0, as in F0, is kept.
    f.precision = s.precision < 0 ? 6 : s.precision;
    // For D the digits of the spec are a minimum width, not decimals: the parser has moved them to
    // minDigits and set the precision to 0. D5 therefore asks for a zero-filled field of width 5.
    if (s.kind == NUMBER_KIND_D) {
        f.zero = 1;
        f.width = s.minDigits;
    }
    f.group = (s.kind == NUMBER_KIND_C || s.kind == NUMBER_KIND_N) ? 3 : 0;
    f.separator = s.groupSeparator;
    f.point = s.decimalPoint;
    out->AppendWideString(s.prefix);
    // The sign is in the prefix: the writer gets the magnitude.
    if constexpr (sizeof(T) == 4) {
        Fmt_WriteFloat(out, std::fabs(x), &f);
    } else {
        Fmt_WriteDouble(out, std::fabs(x), &f);
    }
    out->AppendWideString(s.suffix);
}

// Without a spec the whole string is written. With one, leading digits give the greatest number of
// characters and a following C asks for escapes, so 3C writes at most three source characters in
// escaped form. A null pointer is shown as (null), under the same limit.
template <typename C>
void FormatString(ZQSTRINGBUFFER* out, const C* text, const char16_t* spec)
{
    static const char kNull[] = "(null)";
    if (!spec) {
        if (text) {
            if constexpr (sizeof(C) == 1) {
                out->AppendNarrowString(text);
            } else {
                out->AppendWideString(text);
            }
        } else {
            out->AppendNarrowString(kNull);
        }
        return;
    }
    int32_t i = 0;
    int32_t limit = 0;
    while (spec[i] >= u'0' && spec[i] <= u'9') {
        int32_t d = spec[i] - u'0';
        // The test comes before the multiplication so that a long run of digits cannot overflow.
        // Once the limit has reached STRINGBUFFER_MAX_CAPACITY, further digits leave it there.
        limit = limit > (STRINGBUFFER_MAX_CAPACITY - d) / 10 ? STRINGBUFFER_MAX_CAPACITY : limit * 10 + d;
        ++i;
    }
    const bool escaped = spec[i] == u'C';
    int32_t n = 0;
    if (!text) {
        while (n < limit && kNull[n]) {
            ++n;
        }
        if (escaped) {
            // The quote is passed only so that it gets escaped inside the text; no surrounding
            // quotes are added.
            Fmt_WriteEscapedNarrow(out, kNull, n, '"');
        } else {
            out->AppendNarrow(kNull, n);
        }
        return;
    }
    // The limit is tested before the character is read, so text without a terminator can be given
    // as long as it holds at least that many characters.
    while (n < limit && text[n]) {
        ++n;
    }
    if constexpr (sizeof(C) == 1) {
        if (escaped) {
            Fmt_WriteEscapedNarrow(out, text, n, '"');
        } else {
            out->AppendNarrow(text, n);
        }
    } else {
        if (escaped) {
            Fmt_WriteEscapedWide(out, text, n, u'"');
        } else {
            out->AppendWide(text, n);
        }
    }
}

// Returns 1 when the last thing written was a numeric escape, so that a caller adding more text
// knows a following hexadecimal digit would be read as part of it. Null text writes nothing and
// returns 0.
template <typename C>
int32_t WriteEscaped(ZQSTRINGBUFFER* out, const C* text, int32_t count, uint32_t quote)
{
    bool numeric = false;
    // The longest piece is a backslash, x and four hexadecimal digits, six units in all.
    char16_t piece[8];
    for (int32_t i = 0; text && i < count; ++i) {
        // Going through the unsigned type of the same width stops a narrow character above 127
        // from being sign-extended: byte 0xE9 becomes \xe9 and not a longer number.
        uint32_t c = sizeof(C) == 1 ? static_cast<uint8_t>(text[i]) : static_cast<uint16_t>(text[i]);
        int32_t n = 0;
        if (c == u'\\' || c == quote || c == u'`') {
            piece[n++] = u'\\';
            piece[n++] = static_cast<char16_t>(c);
            numeric = false;
        } else if (c < 32 || c > 127 || (numeric && Char_IsHexDigit(c))) {
            char16_t letter = Fmt_EscapeLetter(static_cast<char16_t>(c));
            piece[n++] = u'\\';
            if (letter) {
                piece[n++] = letter;
                numeric = false;
            } else if (c > 7) {
                piece[n++] = u'x';
                char16_t hex[4];
                int32_t h = 0;
                // Digits are produced lowest first and then copied out in reverse. This uses up c,
                // which is not needed again for this character.
                do {
                    hex[h++] = static_cast<char16_t>("0123456789abcdef"[c & 15]);
                    c >>= 4;
                } while (c);
                while (h > 0) {
                    piece[n++] = hex[--h];
                }
                numeric = true;
            } else {
                piece[n++] = static_cast<char16_t>(u'0' + c);
                numeric = true;
            }
        } else {
            piece[n++] = static_cast<char16_t>(c);
            numeric = false;
        }
        out->AppendWide(piece, n);
    }
    return numeric ? 1 : 0;
}

// Writes the magnitude only, so a caller that wants a sign must put it out itself, as the zone
// offset does.
void WriteNumber(ZQSTRINGBUFFER* out, int32_t value, int32_t minDigits)
{
    Fmt_WriteDigits(out, Wide128(static_cast<uint32_t>(value < 0 ? -value : value)), 10, 0, minDigits, 0, 0);
}

}  // namespace

const FORMAT_LOCALE* Fmt_GetLocale()
{
    return &g_locale;
}

// The record is copied, so the caller's structure can be changed or dropped without altering it.
// Null restores the built-in United States record.
void Fmt_SetLocale(const FORMAT_LOCALE* locale)
{
    g_locale = locale != nullptr ? *locale : kUnitedStates;
}

// Reads an optional letter and then optional digits, and stops at the first other character, so a
// closing brace or trailing text is ignored. The sign is needed here because it selects the prefix
// and suffix; callers then write the magnitude. A null spec returns the general defaults, with
// precision -1 standing for "not given".
NUMBER_SPEC Fmt_ParseNumberSpec(const char16_t* spec, int32_t negative)
{
    const FORMAT_LOCALE* locale = &g_locale;
    NUMBER_SPEC s = {};
    s.kind = NUMBER_KIND_GENERAL;
    s.prefix = negative ? locale->negativeSign : locale->numberPrefixPositive;
    s.suffix = u"";
    s.decimalPoint = locale->decimalPoint;
    s.groupSeparator = locale->groupSeparator;
    s.exponentLetter = u'e';
    s.pad = u' ';
    s.precision = -1;
    s.minDigits = 1;
    s.groupSize = 0;
    s.base = 10;
    if (!spec) {
        return s;
    }
    int32_t i = 0;
    const char16_t letter = spec[0];
    if (letter >= u'A' && letter <= u'Z') {
        s.upper = 1;
        s.exponentLetter = u'E';
    }
    // An underscore takes the place of the letter without matching a kind: _5 is the general
    // format with precision 5, just as a bare 5 is.
    if ((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z') || letter == u'_') {
        ++i;
    }
    if (spec[i] >= u'0' && spec[i] <= u'9') {
        s.precision = 0;
        while (spec[i] >= u'0' && spec[i] <= u'9') {
            int32_t d = spec[i] - u'0';
            // Saturates instead of overflowing, in the same way as the character limit of
            // FormatString.
            s.precision = s.precision > (STRINGBUFFER_MAX_CAPACITY - d) / 10 ? STRINGBUFFER_MAX_CAPACITY
                                                                              : s.precision * 10 + d;
            ++i;
        }
    }
    // Setting bit 0x20 folds capitals to small letters; the case itself was already recorded in
    // upper and exponentLetter.
    switch (letter | 0x20) {
    case u'c':
        s.kind = NUMBER_KIND_C;
        s.prefix = negative ? locale->currencyPrefixNegative : locale->currencyPrefixPositive;
        s.suffix = negative ? locale->currencySuffixNegative : locale->currencySuffixPositive;
        s.groupSize = 3;
        s.floating = 1;
        break;
    case u'd':
        s.kind = NUMBER_KIND_D;
        s.pad = u'0';
        // D alone keeps the default minimum of one digit, while D5 moves the 5 from precision to
        // minDigits.
        if (s.precision >= 0) {
            s.minDigits = s.precision;
        }
        s.precision = 0;
        break;
    case u'e':
        s.kind = NUMBER_KIND_E;
        s.exponential = 1;
        s.floating = 1;
        if (s.precision < 0) {
            s.precision = 6;
        }
        break;
    case u'f':
        s.kind = NUMBER_KIND_F;
        s.floating = 1;
        break;
    case u'g':
        s.kind = NUMBER_KIND_G;
        s.general = 1;
        break;
    // N is not marked floating, so a 32-bit integer keeps its exact digits and is only grouped.
    case u'n':
        s.kind = NUMBER_KIND_N;
        s.groupSize = 3;
        break;
    case u'p':
        s.kind = NUMBER_KIND_P;
        s.prefix = negative ? locale->negativeSign : locale->numberPrefixPositive;
        s.suffix = negative ? locale->percentSuffixNegative : locale->percentSuffixPositive;
        s.floating = 1;
        break;
    case u'r':
        s.kind = NUMBER_KIND_R;
        break;
    case u'x':
        s.kind = NUMBER_KIND_X;
        s.base = 16;
        s.integerHex = 1;
        s.prefix = u"";
        break;
    default:
        break;
    }
    return s;
}

void Fmt_FormatInt32(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    const int32_t v = *static_cast<const int32_t*>(value);
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, v < 0);
    // The float formatter parses the spec again. That gives the same prefix, because a negative
    // integer converts to a negative float.
    if (s.floating) {
        float f = static_cast<float>(v);
        Fmt_FormatFloat(output, &f, spec);
        return;
    }
    uint64_t magnitude = s.integerHex ? static_cast<uint64_t>(static_cast<int64_t>(v)) : Magnitude64(v);
    WriteInteger(output, Wide128(magnitude), s);
}

void Fmt_FormatUInt32(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, 0);
    WriteInteger(output, Wide128(*static_cast<const uint32_t*>(value)), s);
}

void Fmt_FormatInt64(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    const int64_t v = *static_cast<const int64_t*>(value);
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, v < 0);
    WriteInteger(output, Wide128(Magnitude64(v)), s);
}

void Fmt_FormatUInt64(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, 0);
    WriteInteger(output, Wide128(*static_cast<const uint64_t*>(value)), s);
}

void Fmt_FormatInt128(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    FMT_INT128 v;
    // Copied into a local because the value is negated in place below and the caller's number must
    // stay as it is.
    std::memcpy(&v, value, sizeof(v));
    const bool negative = static_cast<int64_t>(v.high) < 0;
    NUMBER_SPEC s = Fmt_ParseNumberSpec(spec, negative);
    if (negative) {
        // Two's complement negation across two halves. The carry goes into the high half only when
        // the low half wraps to 0, so low must be updated first. For -2^64, low stays 0 and high
        // goes from all ones to 0 and then 1, which is 2^64.
        v.low = ~v.low + 1;
        v.high = ~v.high + (v.low == 0 ? 1 : 0);
    }
    WriteInteger(output, v, s);
}

void Fmt_FormatFloat(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    FormatFloating(output, *static_cast<const float*>(value), spec);
}

void Fmt_FormatDouble(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    FormatFloating(output, *static_cast<const double*>(value), spec);
}

// The value is a pointer to the string pointer, not the string itself.
void Fmt_FormatWideString(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    FormatString(output, *static_cast<const char16_t* const*>(value), spec);
}

void Fmt_FormatNarrowString(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    FormatString(output, *static_cast<const char* const*>(value), spec);
}

void Fmt_FormatWideChar(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    // FormatString looks for a terminator, so the character gets one. With a spec, a zero
    // character therefore counts as an empty string and writes nothing.
    const char16_t text[2] = {*static_cast<const char16_t*>(value), 0};
    if (!spec) {
        output->AppendWide(text, 1);  // a zero character is still one character
        return;
    }
    FormatString(output, text, spec);
}

// ---------------------------------------------------------------------------------------------
// Dates

const char16_t* Fmt_DatePattern(const char16_t* spec, const FORMAT_LOCALE* locale)
{
    if (!locale) {
        locale = &g_locale;
    }
    // A spec may lie inside a longer format string, so a closing brace ends it just as a
    // terminator does.
    if (!spec || spec[0] == 0 || spec[0] == u'}') {
        return locale->patternGeneralShort;
    }
    // The percent sign forces a single letter to be read as a pattern: d alone is the short date,
    // but %d is just the day of the month.
    if (spec[0] == u'%') {
        return spec + 1;
    }
    // Only a spec of exactly one character names a standard pattern. Longer ones such as dd, and
    // single letters not listed, are returned as patterns themselves. The result points into the
    // locale or into spec, so it is valid only as long as they are.
    if (spec[1] == 0 || spec[1] == u'}') {
        switch (spec[0]) {
        case u't': return locale->patternShortTime;
        case u'T': return locale->patternLongTime;
        case u'Y':
        case u'y': return locale->patternYearMonth;
        case u'M':
        case u'm': return locale->patternMonthDay;
        case u'd': return locale->patternShortDate;
        case u'D': return locale->patternLongDate;
        case u'g': return locale->patternGeneralShort;
        case u'G': return locale->patternGeneralLong;
        case u'f': return locale->patternFullShort;
        case u'F':
        case u'U': return locale->patternFullLong;
        case u'R':
        case u'r': return locale->patternRfc1123;
        case u's': return locale->patternSortable;
        case u'u': return locale->patternUniversal;
        default: break;
        }
    }
    return spec;
}

// Month, day and weekday count from 0, and hour runs from 0 to 23. The zone offset is only printed
// by the z element; it does not shift the time. A null pattern writes nothing.
void Fmt_WriteDateTime(ZQSTRINGBUFFER* output, int32_t year, int32_t month, int32_t day, int32_t hour,
                       int32_t minute, int32_t second, float fraction, int32_t weekday, const char16_t* pattern,
                       const FORMAT_LOCALE* locale, int32_t zoneMinutes)
{
    if (!locale) {
        locale = &g_locale;
    }
    // One whole day is added or subtracted, which brings offsets less than a day out of range into
    // -720..779: 780 becomes -660 and -721 becomes 719.
    if (zoneMinutes < -720) {
        zoneMinutes += 1440;
    } else if (zoneMinutes > 779) {
        zoneMinutes -= 1440;
    }
    if (!pattern) {
        return;
    }
    int32_t end = 0;
    while (pattern[end] && pattern[end] != u'}') {
        ++end;
    }
    // The clamped indexes only protect the name tables. Numeric elements use the values as given,
    // so month 12 prints December for MMMM but 13 for MM.
    const int32_t monthIndex = month < 0 ? 0 : month > 11 ? 11 : month;
    const int32_t dayIndex = weekday < 0 ? 0 : weekday > 6 ? 6 : weekday;
    int32_t i = 0;
    while (i < end) {
        const char16_t c = pattern[i];
        // Text between two equal quotes is copied without being read as elements, which is how the
        // T in the sortable pattern survives. The other kind of quote may stand inside.
        if (c == u'\'' || c == u'"') {
            int32_t close = i + 1;
            while (close < end && pattern[close] != c) {
                ++close;
            }
            if (close < end) {
                output->AppendWide(pattern + i + 1, close - i - 1);
                i = close + 1;
            } else {
                output->AppendWideChar(c);  // no partner: the quote stands as it is
                ++i;
            }
            continue;
        }
        // The number of equal letters in a row selects the width or the name form, so a whole run
        // is consumed as one element.
        int32_t run = 1;
        while (i + run < end && pattern[i + run] == c) {
            ++run;
        }
        switch (c) {
        case u'/':
        case u':':
            for (int32_t k = 0; k < run; ++k) {
                output->AppendWideChar(c == u'/' ? locale->dateSeparator : locale->timeSeparator);
            }
            break;
        case u'H':
            WriteNumber(output, hour, run >= 2 ? 2 : 1);
            break;
        case u'h':
            // Hours 0 and 12 both show as 12, and 13 shows as 1.
            WriteNumber(output, hour % 12 == 0 ? 12 : hour % 12, run >= 2 ? 2 : 1);
            break;
        case u'm':
            WriteNumber(output, minute, run >= 2 ? 2 : 1);
            break;
        case u's':
            WriteNumber(output, second, run >= 2 ? 2 : 1);
            break;
        case u'M':
            if (run >= 4) {
                output->AppendWideString(locale->monthNames[monthIndex]);
            } else if (run == 3) {
                output->AppendWideString(locale->abbreviatedMonthNames[monthIndex]);
            } else {
                WriteNumber(output, month + 1, run);
            }
            break;
        case u'd':
            if (run >= 4) {
                output->AppendWideString(locale->dayNames[dayIndex]);
            } else if (run == 3) {
                output->AppendWideString(locale->abbreviatedDayNames[dayIndex]);
            } else {
                WriteNumber(output, day + 1, run);
            }
            break;
        case u'f': {
            // At most seven digits are written, however long the run. With fff the scale is 1000:
            // a fraction of 0.5 gives 500, while 0.9996 rounds to 1000 and is held at 999.
            int32_t digits = run > 7 ? 7 : run;
            int64_t scale = 1;
            for (int32_t k = 0; k < digits; ++k) {
                scale *= 10;
            }
            double scaled = std::round(static_cast<double>(fraction) * static_cast<double>(scale));
            // A fraction that rounds up to a whole second keeps the element's width.
            int64_t v = scaled < 0 ? 0 : scaled >= static_cast<double>(scale) ? scale - 1 : static_cast<int64_t>(scaled);
            Fmt_WriteDigits(output, Wide128(static_cast<uint64_t>(v)), 10, 0, digits, 0, 0);
            break;
        }
        case u'g':
            output->AppendWideString(year < 0 ? locale->eraBC : locale->eraAD);
            break;
        case u't': {
            const char16_t* designator = hour < 12 ? locale->amDesignator : locale->pmDesignator;
            if (run >= 2) {
                output->AppendWideString(designator);
            } else if (designator[0]) {
                output->AppendWideChar(designator[0]);
            }
            break;
        }
        case u'y': {
            int32_t magnitude = year < 0 ? -year : year;
            // Three or more letters ask for the full year with at least four digits; fewer give
            // the year within its century, so 2005 is 5 for y and 05 for yy. The sign is dropped
            // in both forms, leaving the era element to tell BC from AD.
            if (run >= 3) {
                WriteNumber(output, year, 4);
            } else {
                WriteNumber(output, magnitude % 100, run);
            }
            break;
        }
        case u'z': {
            // The sign is written apart from the hours because an offset of -30 minutes has 0
            // whole hours and would otherwise lose it.
            int32_t magnitude = zoneMinutes < 0 ? -zoneMinutes : zoneMinutes;
            output->AppendWideChar(zoneMinutes < 0 ? u'-' : u'+');
            WriteNumber(output, magnitude / 60, run >= 2 ? 2 : 1);
            if (run >= 3) {
                WriteNumber(output, magnitude % 60, 2);
            }
            break;
        }
        default:
            // Spaces, commas and letters with no meaning here are copied as they stand.
            output->AppendWide(pattern + i, run);
            break;
        }
        i += run;
    }
}

void Fmt_FormatTimeLocale(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec, const FORMAT_LOCALE* locale)
{
    int32_t year, month, day, hour, minute, second, millisecond, weekday;
    Time_ToCalendar(*static_cast<const TIME_MS*>(value), &year, &month, &day, &hour, &minute, &second, &millisecond,
                    &weekday);
    // Milliseconds become a fraction of a second for the f element, and the offset is fixed at 0.
    // A null locale is allowed, since both functions called here fall back to the current one.
    Fmt_WriteDateTime(output, year, month, day, hour, minute, second, static_cast<float>(millisecond) * 0.001f,
                      weekday, Fmt_DatePattern(spec, locale), locale, 0);
}

void Fmt_FormatTime(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec)
{
    Fmt_FormatTimeLocale(output, value, spec, &g_locale);
}

// ---------------------------------------------------------------------------------------------
// Escapes

char16_t Fmt_EscapeLetter(char16_t c)
{
    switch (c) {
    case u'\t': return u't';
    case u'\n': return u'n';
    case u'\v': return u'v';
    case u'\f': return u'f';
    case u'\r': return u'r';
    case u'"':
    case u'\'':
    case u'\\': return c;
    default: return 0;
    }
}

int32_t Char_IsHexDigit(uint32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ? 1 : 0;
}

int32_t Fmt_WriteEscapedWide(ZQSTRINGBUFFER* output, const char16_t* text, int32_t count, char16_t quote)
{
    return WriteEscaped(output, text, count, quote);
}

int32_t Fmt_WriteEscapedNarrow(ZQSTRINGBUFFER* output, const char* text, int32_t count, char quote)
{
    // The quote is widened without its sign, matching how WriteEscaped reads narrow text;
    // otherwise a quote above 127 would never compare equal where char is signed.
    return WriteEscaped(output, text, count, static_cast<uint8_t>(quote));
}

// ---------------------------------------------------------------------------------------------
// Plain number output

void Fmt_WriteInt64(ZQSTRINGBUFFER* output, int32_t base, int64_t value, int32_t minDigits)
{
    // The minus sign is fixed, not taken from the locale, and comes before any leading zeros: -255
    // in base 16 with four digits is -00ff.
    if (value < 0) {
        output->AppendWideChar(u'-');
    }
    Fmt_WriteDigits(output, Wide128(Magnitude64(value)), base, 0, minDigits, 0, 0);
}

int32_t Fmt_Int64ToText(char16_t* buffer, int32_t capacity, int64_t value, int32_t base, int32_t minDigits)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    Fmt_WriteInt64(&out, base, value, minDigits);
    return out.length;
}

int32_t Fmt_Int64ToTextNarrow(char* buffer, int32_t capacity, int64_t value, int32_t base, int32_t minDigits)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    Fmt_WriteInt64(&out, base, value, minDigits);
    return out.length;
}

// Six decimals, a full stop and no grouping, whatever locale is set, so the text looks the same
// under all regional settings. The separator has no effect while group is 0.
static FORMAT_FLOAT_SPEC PlainFixed()
{
    FORMAT_FLOAT_SPEC f = {};
    f.mode = 'f';
    f.precision = 6;
    f.separator = u',';
    f.point = u'.';
    return f;
}

int32_t Fmt_FloatToText(char16_t* buffer, int32_t capacity, float x)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    FORMAT_FLOAT_SPEC f = PlainFixed();
    // Unlike FormatFloating, x is passed with its sign, because no prefix has been written to
    // carry it.
    Fmt_WriteFloat(&out, x, &f);
    return out.length;
}

int32_t Fmt_FloatToTextNarrow(char* buffer, int32_t capacity, float x)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    FORMAT_FLOAT_SPEC f = PlainFixed();
    Fmt_WriteFloat(&out, x, &f);
    return out.length;
}

int32_t Fmt_DoubleToText(char16_t* buffer, int32_t capacity, double x)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    FORMAT_FLOAT_SPEC f = PlainFixed();
    Fmt_WriteDouble(&out, x, &f);
    return out.length;
}

int32_t Fmt_DoubleToTextNarrow(char* buffer, int32_t capacity, double x)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    FORMAT_FLOAT_SPEC f = PlainFixed();
    Fmt_WriteDouble(&out, x, &f);
    return out.length;
}
