// Stand-ins of the camera, replays and highlights subsystem: the date formatting operation.
#pragma once

#include <cstdint>

class ZQSTRINGBUFFER;

struct DATE_PARTS {
    int32_t year;
    int32_t month;  // 0-11
    int32_t day;
    int32_t hour;
    int32_t minute;
};

// Writes the date through a localised format text; the stand-in records the date and writes
// nothing.
void Date_FormatText(ZQSTRINGBUFFER* buffer, const void* dateParts, const char16_t* spec);
