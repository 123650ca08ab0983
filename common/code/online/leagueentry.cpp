/*
 * Turns a downloaded league record into a LEAGUE_ENTRY in two passes. The first only reads the
 * input, checking magic, version, counts, total size and each member's roster count. The second
 * clears the output and copies the fields in order through a READER cursor, which has no bounds
 * checks of its own and so relies on the first pass having succeeded.
 */
#include "common/code/online/leagueentry.h"

#include <cstring>

namespace {

struct READER {
    const uint8_t* bytes;
    uint32_t at;
};

// Goes through memcpy because header fields need not be aligned: the 8-byte owner id starts at
// offset 12.
template <typename T>
T Take(READER* r)
{
    T value;
    std::memcpy(&value, r->bytes + r->at, sizeof(T));
    r->at += sizeof(T);
    return value;
}

// The last unit is overwritten by the terminator, so a 32-unit field keeps at most 31 units of
// text.
void TakeText(READER* r, char16_t* text, uint32_t units)
{
    std::memcpy(text, r->bytes + r->at, units * 2);
    r->at += units * 2;
    text[units - 1] = 0;
}

uint16_t CountAt(const uint8_t* bytes, uint32_t offset)
{
    uint16_t value;
    std::memcpy(&value, bytes + offset, 2);
    return value;
}

// Offsets of the counts in the header.
enum : uint32_t {
    kMemberLimitAt = 224,
    kMemberCountAt = 226,
    kSettingCountAt = 228,
    kSeasonCountAt = 230,
    kPlayoffCountAt = 232,
};

}  // namespace

void LeagueEntry_Clear(LEAGUE_ENTRY* entry) { std::memset(entry, 0, sizeof(*entry)); }

LEAGUE_DECODE_RESULT LeagueEntry_Decode(const uint8_t* bytes, uint32_t size, LEAGUE_ENTRY* out)
{
    if (bytes == nullptr || size < LEAGUE_DOWNLOAD_HEADER_SIZE) return LEAGUE_DECODE_TRUNCATED;
    uint32_t magic;
    uint32_t version;
    std::memcpy(&magic, bytes, 4);
    std::memcpy(&version, bytes + 4, 4);
    if (magic != LEAGUE_DOWNLOAD_MAGIC || version != LEAGUE_DOWNLOAD_VERSION) return LEAGUE_DECODE_BAD_MAGIC;
    const uint32_t limit = CountAt(bytes, kMemberLimitAt);
    const uint32_t members = CountAt(bytes, kMemberCountAt);
    const uint32_t settings = CountAt(bytes, kSettingCountAt);
    const uint32_t season = CountAt(bytes, kSeasonCountAt);
    const uint32_t playoff = CountAt(bytes, kPlayoffCountAt);
    if (limit > LEAGUE_ENTRY_MEMBER_CAPACITY || members > LEAGUE_ENTRY_MEMBER_CAPACITY ||
        settings > LEAGUE_ENTRY_SETTING_CAPACITY || season > LEAGUE_ENTRY_SEASON_GAME_CAPACITY ||
        playoff > LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY) {
        return LEAGUE_DECODE_BAD_COUNT;
    }
    // With the counts capped above, the sum is at most 48000 and cannot wrap. Two members, one
    // setting and three games need 240 + 296 + 8 + 96 = 640 bytes.
    const uint32_t expected = LEAGUE_DOWNLOAD_HEADER_SIZE + members * sizeof(LEAGUE_MEMBER_RECORD) +
                              settings * sizeof(LEAGUE_SETTING) + (season + playoff) * sizeof(LEAGUE_GAME_RECORD);
    if (size != expected) return LEAGUE_DECODE_BAD_SIZE;
    for (uint32_t i = 0; i < members; ++i) {
        // The roster count is the first field of a member record, so it is read at the record's
        // start. This check has to come before the clear below, since a refusal must leave out as
        // it was.
        uint32_t rosterCount;
        std::memcpy(&rosterCount, bytes + LEAGUE_DOWNLOAD_HEADER_SIZE + i * sizeof(LEAGUE_MEMBER_RECORD), 4);
        if (rosterCount > LEAGUE_ENTRY_ROSTER_CAPACITY) return LEAGUE_DECODE_BAD_COUNT;
    }

    LeagueEntry_Clear(out);
    // Starts behind magic and version. The takes below must follow the header's field order; they
    // end at 224, where the counts begin.
    READER r = {bytes, 8};
    out->leagueId = Take<uint32_t>(&r);
    out->ownerId = Take<uint64_t>(&r);
    TakeText(&r, out->name, LEAGUE_ENTRY_TEXT_UNITS);
    TakeText(&r, out->secondText, LEAGUE_ENTRY_TEXT_UNITS);
    TakeText(&r, out->thirdText, LEAGUE_ENTRY_TEXT_UNITS);
    out->type = Take<uint8_t>(&r);
    out->status = Take<uint8_t>(&r);
    out->statusStep = Take<uint8_t>(&r);
    out->playoffTeams = Take<uint8_t>(&r);
    out->dayCount = Take<uint8_t>(&r);
    out->optionByte = Take<uint8_t>(&r);
    out->seasonLength = Take<uint16_t>(&r);
    out->flags = Take<uint32_t>(&r);
    out->memberLimit = static_cast<uint16_t>(limit);
    out->memberCount = static_cast<uint16_t>(members);
    out->settingCount = static_cast<uint16_t>(settings);
    out->seasonGameCount = static_cast<uint16_t>(season);
    out->playoffGameCount = static_cast<uint16_t>(playoff);
    // Jumps over the counts, already read by offset, and the rest of the header.
    r.at = LEAGUE_DOWNLOAD_HEADER_SIZE;
    for (uint32_t i = 0; i < members; ++i) {
        LEAGUE_MEMBER_RECORD* m = &out->members[i];
        std::memcpy(m, bytes + r.at, sizeof(*m));
        r.at += sizeof(*m);
        m->name[LEAGUE_ENTRY_NAME_UNITS - 1] = 0;
    }
    std::memcpy(out->settings, bytes + r.at, settings * sizeof(LEAGUE_SETTING));
    r.at += settings * sizeof(LEAGUE_SETTING);
    std::memcpy(out->seasonGames, bytes + r.at, season * sizeof(LEAGUE_GAME_RECORD));
    r.at += season * sizeof(LEAGUE_GAME_RECORD);
    std::memcpy(out->playoffGames, bytes + r.at, playoff * sizeof(LEAGUE_GAME_RECORD));
    return LEAGUE_DECODE_OK;
}
