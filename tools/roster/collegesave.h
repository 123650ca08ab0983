// Writer of a college game's save block as the college import reads it: a 4-byte tag, the
// version (16 bits) with two spare bytes, a 16-bit record count, then 248-byte player records
// from byte 10.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum : uint32_t {
    COLLEGE_SAVE_RECORD_SIZE = 248,
    COLLEGE_SAVE_RECORDS_AT = 10,
    COLLEGE_SAVE_FORMAT_VERSION = 4098,
};

using COLLEGE_SAVE_RECORD = std::array<uint8_t, COLLEGE_SAVE_RECORD_SIZE>;

// A record with both names (8-bit characters, up to 16), a college id, body, age, position and
// every college rating byte set to `rating`; all other bytes 0.
COLLEGE_SAVE_RECORD CollegeSave_MakeRecord(const std::string& given, const std::string& family, uint16_t collegeId,
                                           float heightCm, float weightLb, int32_t age, int32_t position,
                                           uint8_t rating);
// The block; `count` below 0 writes the number of records, another value writes that count.
std::vector<uint8_t> CollegeSave_Write(const std::vector<COLLEGE_SAVE_RECORD>& records, int32_t count = -1);
