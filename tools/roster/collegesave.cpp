/*
 * Packs each prospect into a fixed-size byte record, then copies the records behind a short header
 * into a zeroed buffer of constant size, with multi-byte fields in the host's byte order.
 */
#include "tools/roster/collegesave.h"

#include <cstring>

COLLEGE_SAVE_RECORD CollegeSave_MakeRecord(const std::string& given, const std::string& family, uint16_t collegeId,
                                           float heightCm, float weightLb, int32_t age, int32_t position,
                                           uint8_t rating)
{
    COLLEGE_SAVE_RECORD r{};
    // A name of exactly 16 bytes fills its field with no terminating zero; a shorter one is
    // zero-padded by the cleared record.
    std::memcpy(r.data() + 0, given.data(), given.size() < 16 ? given.size() : 16);
    std::memcpy(r.data() + 16, family.data(), family.size() < 16 ? family.size() : 16);
    std::memcpy(r.data() + 32, &collegeId, 2);
    std::memcpy(r.data() + 36, &weightLb, 4);
    std::memcpy(r.data() + 40, &heightCm, 4);
    // Stored as years past 18, so 21 becomes 3; an age below 18 would wrap to a high byte.
    r[44] = static_cast<uint8_t>(age - 18);
    r[47] = static_cast<uint8_t>(position);
    for (uint32_t at = 48; at <= 68; ++at) r[at] = rating;
    r[76] = rating;
    r[80] = rating;
    return r;
}

std::vector<uint8_t> CollegeSave_Write(const std::vector<COLLEGE_SAVE_RECORD>& records, int32_t count)
{
    std::vector<uint8_t> out(COLLEGE_SAVE_FILE_SIZE, 0);
    std::memcpy(out.data(), "UVLG", 4);
    uint16_t version = COLLEGE_SAVE_FORMAT_VERSION;
    std::memcpy(out.data() + 4, &version, 2);
    // Not tied to the places filled below: 70 records with a negative count put 70 here, while 65
    // are copied.
    uint16_t n = static_cast<uint16_t>(count < 0 ? static_cast<int32_t>(records.size()) : count);
    std::memcpy(out.data() + 6, &n, 2);
    const size_t places = records.size() < COLLEGE_SAVE_RECORD_PLACES ? records.size() : COLLEGE_SAVE_RECORD_PLACES;
    for (size_t i = 0; i < places; ++i) {
        std::memcpy(out.data() + COLLEGE_SAVE_RECORDS_AT + i * COLLEGE_SAVE_RECORD_SIZE, records[i].data(),
                    COLLEGE_SAVE_RECORD_SIZE);
    }
    return out;
}
