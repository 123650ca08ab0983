// Per-type formatters of composite formatting: numeric letters C, D, E, F, G, N, P, R, X with a
// precision ("{0:N2}"), string limits and escaping ("{0:12C}"), and date patterns ("{0:M/d/yyyy}"),
// by a built-in United States English locale.
#pragma once

#include <cstdint>

#include "core/calendar.h"
#include "core/format.h"

struct FORMAT_LOCALE {
    char16_t decimalPoint;
    char16_t groupSeparator;
    int32_t groupSize;
    const char16_t* currencyPrefixPositive;
    const char16_t* currencyPrefixNegative;
    const char16_t* currencySuffixPositive;
    const char16_t* currencySuffixNegative;
    int32_t currencyDecimals;  // not consulted by the formatters
    const char16_t* numberPrefixPositive;
    const char16_t* negativeSign;
    const char16_t* percentSuffixPositive;
    const char16_t* percentSuffixNegative;
    char16_t timeSeparator;
    char16_t dateSeparator;
    const char16_t* amDesignator;
    const char16_t* pmDesignator;
    const char16_t* eraAD;
    const char16_t* eraBC;
    const char16_t* patternShortTime;      // t
    const char16_t* patternLongTime;       // T
    const char16_t* patternYearMonth;      // Y, y
    const char16_t* patternMonthDay;       // M, m
    const char16_t* patternShortDate;      // d
    const char16_t* patternLongDate;       // D
    const char16_t* patternGeneralShort;   // g
    const char16_t* patternGeneralLong;    // G
    const char16_t* patternFullShort;      // f
    const char16_t* patternFullLong;       // F, U
    const char16_t* patternRfc1123;        // R, r
    const char16_t* patternSortable;       // s
    const char16_t* patternUniversal;      // u
    const char16_t* dayNames[7];           // Monday first
    const char16_t* abbreviatedDayNames[7];
    const char16_t* monthNames[12];
    const char16_t* abbreviatedMonthNames[12];
};

// The regional record every formatter reads: United States English until replaced. The record is
// copied; the texts it points to must outlive it. Null restores United States English.
const FORMAT_LOCALE* Fmt_GetLocale();
void Fmt_SetLocale(const FORMAT_LOCALE* locale);

enum : int32_t {
    NUMBER_KIND_GENERAL = 0,
    NUMBER_KIND_G = 1,
    NUMBER_KIND_C = 2,
    NUMBER_KIND_D = 3,
    NUMBER_KIND_E = 4,
    NUMBER_KIND_F = 5,
    NUMBER_KIND_N = 6,
    NUMBER_KIND_P = 7,
    NUMBER_KIND_R = 8,
    NUMBER_KIND_X = 9,
};

struct NUMBER_SPEC {
    int32_t kind;
    const char16_t* prefix;
    const char16_t* suffix;
    char16_t decimalPoint;
    char16_t groupSeparator;
    char16_t exponentLetter;
    char16_t pad;
    int32_t precision;   // -1 when absent
    int32_t minDigits;
    int32_t groupSize;
    int32_t base;
    uint8_t upper;
    uint8_t exponential;
    uint8_t general;
    uint8_t floating;
    uint8_t integerHex;
};

NUMBER_SPEC Fmt_ParseNumberSpec(const char16_t* spec, int32_t negative);

// Formatters (FORMAT_FORMATTER): the value points at the argument; for strings at the variable
// holding the string pointer.
void Fmt_FormatInt32(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatUInt32(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatInt64(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatUInt64(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatInt128(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatFloat(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatDouble(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatWideString(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatNarrowString(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatWideChar(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatTime(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec);
void Fmt_FormatTimeLocale(ZQSTRINGBUFFER* output, const void* value, const char16_t* spec, const FORMAT_LOCALE* locale);

// The pattern a date format stands for (the locale's for one standard letter; "g" when
// absent or empty; the text after "%" for a custom pattern).
const char16_t* Fmt_DatePattern(const char16_t* spec, const FORMAT_LOCALE* locale);
// Month 0-11, day 0-30, weekday 0 = Monday; the pattern is read up to "}" or its end.
void Fmt_WriteDateTime(ZQSTRINGBUFFER* output, int32_t year, int32_t month, int32_t day, int32_t hour,
                       int32_t minute, int32_t second, float fraction, int32_t weekday, const char16_t* pattern,
                       const FORMAT_LOCALE* locale, int32_t zoneMinutes);

// Escapes without surrounding quotes; returns 1 when the last thing written was a numeric escape.
int32_t Fmt_WriteEscapedWide(ZQSTRINGBUFFER* output, const char16_t* text, int32_t count, char16_t quote);
int32_t Fmt_WriteEscapedNarrow(ZQSTRINGBUFFER* output, const char* text, int32_t count, char quote);
char16_t Fmt_EscapeLetter(char16_t c);
int32_t Char_IsHexDigit(uint32_t c);

// Plain number output for the rest of the engine.
void Fmt_WriteInt64(ZQSTRINGBUFFER* output, int32_t base, int64_t value, int32_t minDigits);
int32_t Fmt_Int64ToText(char16_t* buffer, int32_t capacity, int64_t value, int32_t base, int32_t minDigits);
int32_t Fmt_Int64ToTextNarrow(char* buffer, int32_t capacity, int64_t value, int32_t base, int32_t minDigits);
// "%f": "-" for a set sign bit, then six decimals.
int32_t Fmt_FloatToText(char16_t* buffer, int32_t capacity, float x);
int32_t Fmt_FloatToTextNarrow(char* buffer, int32_t capacity, float x);
int32_t Fmt_DoubleToText(char16_t* buffer, int32_t capacity, double x);
int32_t Fmt_DoubleToTextNarrow(char* buffer, int32_t capacity, double x);

// ---------------------------------------------------------------------------------------------
// Building argument lists: auto args = Fmt_Args(&points, &name, Fmt_ArgTime(&when));

inline FORMAT_ARG Fmt_Arg(const int32_t* v) { return {v, Fmt_FormatInt32}; }
inline FORMAT_ARG Fmt_Arg(const uint32_t* v) { return {v, Fmt_FormatUInt32}; }
inline FORMAT_ARG Fmt_Arg(const int64_t* v) { return {v, Fmt_FormatInt64}; }
inline FORMAT_ARG Fmt_Arg(const uint64_t* v) { return {v, Fmt_FormatUInt64}; }
inline FORMAT_ARG Fmt_Arg(const FMT_INT128* v) { return {v, Fmt_FormatInt128}; }
inline FORMAT_ARG Fmt_Arg(const float* v) { return {v, Fmt_FormatFloat}; }
inline FORMAT_ARG Fmt_Arg(const double* v) { return {v, Fmt_FormatDouble}; }
inline FORMAT_ARG Fmt_Arg(const char16_t* const* v) { return {v, Fmt_FormatWideString}; }
inline FORMAT_ARG Fmt_Arg(const char* const* v) { return {v, Fmt_FormatNarrowString}; }
inline FORMAT_ARG Fmt_Arg(const FORMAT_ARG& a) { return a; }
// One 16-bit character, and a TIME_MS (whose type is a plain 64-bit count).
inline FORMAT_ARG Fmt_ArgChar(const char16_t* c) { return {c, Fmt_FormatWideChar}; }
inline FORMAT_ARG Fmt_ArgTime(const TIME_MS* t) { return {t, Fmt_FormatTime}; }

template <typename... T>
FORMAT_ARGLIST<static_cast<int32_t>(sizeof...(T))> Fmt_Args(T... values)
{
    static_assert(sizeof...(T) > 0, "a list without arguments is a null FORMAT_ARGS*");
    return {{0, static_cast<int32_t>(sizeof...(T))}, {Fmt_Arg(values)...}};
}
