// Writer of a draft-class file as the draft import reads it: the tag "UVLG", the version (16
// bits), a 16-bit record count and two spare bytes, then 65 places for 248-byte prospect records
// from byte 10 (16,130 bytes in all; unused places are zero).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum : uint32_t {
    COLLEGE_SAVE_RECORD_SIZE = 248,
    COLLEGE_SAVE_RECORDS_AT = 10,
    COLLEGE_SAVE_FORMAT_VERSION = 4098,
    COLLEGE_SAVE_RECORD_PLACES = 65,
    COLLEGE_SAVE_FILE_SIZE = COLLEGE_SAVE_RECORDS_AT + COLLEGE_SAVE_RECORD_PLACES * COLLEGE_SAVE_RECORD_SIZE,
};

using COLLEGE_SAVE_RECORD = std::array<uint8_t, COLLEGE_SAVE_RECORD_SIZE>;

// A record with both names (8-bit characters, up to 16), a college id, body, age, position and
// every college rating byte set to `rating`; all other bytes 0.
COLLEGE_SAVE_RECORD CollegeSave_MakeRecord(const std::string& given, const std::string& family, uint16_t collegeId,
                                           float heightCm, float weightLb, int32_t age, int32_t position,
                                           uint8_t rating);
// The block; `count` below 0 writes the number of records, another value writes that count.
// Records past the 65th are not written.
std::vector<uint8_t> CollegeSave_Write(const std::vector<COLLEGE_SAVE_RECORD>& records, int32_t count = -1);
