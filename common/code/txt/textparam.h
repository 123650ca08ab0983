// Text parameters of measurements, numbers and dates: formatters for a placeholder's value that
// read the next option word of the placeholder and write one of the localised pattern texts
// with one to three arguments. Heights and weights follow the unit settings, dates the date
// order and the clock. Out-of-range input (a month past December, day 0, negative sizes, huge
// numbers, unknown options) gives a defined text or none, never a read past a table.
#pragma once

#include <cstdint>

class ZQSTRINGBUFFER;

// A date as the parameters read it; month 0 to 11.
struct TEXTPARAM_DATE {
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t day;
    int32_t month;
    int32_t year;
};

// Pattern texts.
enum : uint32_t {
    TEXTPARAM_NAME_PAIR = 0x476BFABBu,
    TEXTPARAM_FEET_INCHES = 0x17F4E7B2u,
    TEXTPARAM_FEET = 0x2919FDDCu,
    TEXTPARAM_INCHES = 0xE957CA8Du,
    TEXTPARAM_METRES = 0x6FE03F40u,
    TEXTPARAM_CENTIMETRES = 0xF8433AFEu,
    TEXTPARAM_POUNDS = 0x99773F91u,
    TEXTPARAM_KILOGRAMS = 0x5E2EAAC2u,
    TEXTPARAM_STONES = 0x29614FFFu,
    TEXTPARAM_PLAIN = 0xC871649Eu,
    TEXTPARAM_ORDINAL = 0xCBE3B48Fu,
    TEXTPARAM_SMALL = 0x7A4D085Fu,
    TEXTPARAM_THOUSANDS = 0x50A5A06Fu,
    TEXTPARAM_THOUSANDS_NEGATIVE = 0xEB81BE88u,
    TEXTPARAM_MILLIONS = 0xF2F07C5Bu,
    TEXTPARAM_MILLIONS_NEGATIVE = 0x1C828446u,
    TEXTPARAM_BILLIONS = 0xE631F099u,
    TEXTPARAM_BILLIONS_NEGATIVE = 0x08430884u,
    TEXTPARAM_DATE_NUMERIC_YEAR = 0xD0BB36B9u,
    TEXTPARAM_DATE_NUMERIC = 0x11FFC55Au,
    TEXTPARAM_DATE_LONG_MONTH_FIRST = 0x5BC8CDACu,
    TEXTPARAM_DATE_LONG_DAY_FIRST = 0x3B51A557u,
    TEXTPARAM_DATE_DAY_MONTH_YEAR = 0xAAC8AC31u,
    TEXTPARAM_DATE_MONTH_DAY = 0x947FFC2Fu,
    TEXTPARAM_DATE_NAME_MONTH_FIRST = 0xEDE14A88u,
    TEXTPARAM_DATE_NAME_DAY_FIRST = 0xADB3071Bu,
    TEXTPARAM_SEASON = 0x52EB639Au,
    TEXTPARAM_TIME_MORNING = 0x98E580E1u,
    TEXTPARAM_TIME_AFTERNOON = 0xB92ADDA7u,
    TEXTPARAM_TIME_24 = 0x295FE567u,
    TEXTPARAM_TIME_SECONDS = 0xEB39214Cu,
    TEXTPARAM_ELAPSED_DAY = 0x8AFA952Bu,
    TEXTPARAM_ELAPSED_MINUTES_PRACTICE = 0x18C06A95u,
    TEXTPARAM_ELAPSED_MINUTES = 0x45B00F73u,
    TEXTPARAM_ELAPSED_AGES = 0x1148CB2Eu,
    TEXTPARAM_ELAPSED_DAYS = 0x413339D4u,
    TEXTPARAM_ELAPSED_WEEKS = 0x9DF29C6Cu,
    TEXTPARAM_ELAPSED_MONTHS = 0x3AB68C84u,
};

// The name tables' text ids (placeholder ids of this program's own tables).
enum : int32_t {
    TEXTPARAM_TABLE_MONTH = 0,
    TEXTPARAM_TABLE_SHORT_MONTH = 1,
    TEXTPARAM_TABLE_WEEKDAY = 2,        // Sunday first
    TEXTPARAM_TABLE_SHORT_WEEKDAY = 3,
    TEXTPARAM_TABLE_SUFFIX_FIRST = 4,   // 20 each
    TEXTPARAM_TABLE_SUFFIX_SECOND = 5,
    TEXTPARAM_TABLE_ORDINAL_WORD = 6,
    TEXTPARAM_TABLE_PAIR_FIRST = 7,
    TEXTPARAM_TABLE_PAIR_SECOND = 8,
    TEXTPARAM_TABLES = 9,
    TEXTPARAM_PAIRS = 16,
};
constexpr int32_t TEXTPARAM_TABLE_SIZE[TEXTPARAM_TABLES] = {12, 12, 7, 7, 20, 20, 20, TEXTPARAM_PAIRS, TEXTPARAM_PAIRS};
constexpr uint32_t TextParam_TableId(int32_t table, int32_t index)
{
    return 0x7E5A0000u | (static_cast<uint32_t>(table) << 8) | (static_cast<uint32_t>(index) << 1);
}

int32_t TextParam_GetHeightUnit();
int32_t TextParam_GetWeightUnit();

// 0 Sunday to 6 Saturday; -1 for a month outside 0 to 11.
int32_t TextParam_Weekday(int32_t year, int32_t month, int32_t day);
// The whole inches of a height in centimetres (after the 0.1 cm the parameters add).
int32_t TextParam_HeightInches(float centimetres);

// The formatters: (output, value, the option list after the placeholder's ":").
void TextParam_NamePair(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);     // int32_t pair index
void TextParam_Height(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);       // float centimetres
void TextParam_Weight(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);       // int32_t pounds
void TextParam_Number(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);       // int32_t
void TextParam_LargeNumber(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);  // int32_t
void TextParam_Date(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);         // TEXTPARAM_DATE
void TextParam_ElapsedTime(ZQSTRINGBUFFER* out, const void* value, const char16_t* options);  // int32_t minutes
