// The online client's league entry: the record of one of the user's leagues as the online service
// delivers it (members, keyed settings, season and playoff game records), and the checked decoder
// of its downloaded form. The league data model reads entries only through the client's accessors.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    LEAGUE_ENTRY_MEMBER_CAPACITY = 30,
    LEAGUE_ENTRY_ROSTER_CAPACITY = 15,
    LEAGUE_ENTRY_SETTING_CAPACITY = 75,
    LEAGUE_ENTRY_SEASON_GAME_CAPACITY = 1230,
    LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY = 105,
    LEAGUE_ENTRY_TEXT_UNITS = 32,    // 64 bytes of wide text
    LEAGUE_ENTRY_NAME_UNITS = 17,    // a member's name
};

// One entry of a member's roster: a roster player index first.
struct LEAGUE_ROSTER_ENTRY {
    uint16_t player;
    uint16_t words[2];
};
static_assert(sizeof(LEAGUE_ROSTER_ENTRY) == 6);

struct LEAGUE_MEMBER_RECORD {
    uint32_t rosterCount;
    LEAGUE_ROSTER_ENTRY roster[LEAGUE_ENTRY_ROSTER_CAPACITY];
    uint16_t spare94;
    uint64_t memberId;
    uint32_t flags;   // bit 0: a flagged member
    int16_t team;
    char16_t name[LEAGUE_ENTRY_NAME_UNITS];
    uint16_t spare144;
};
static_assert(sizeof(LEAGUE_MEMBER_RECORD) == 148);
static_assert(offsetof(LEAGUE_MEMBER_RECORD, memberId) == 96);
static_assert(offsetof(LEAGUE_MEMBER_RECORD, team) == 108);
static_assert(offsetof(LEAGUE_MEMBER_RECORD, name) == 110);

// One game record; the date word is at 12 and the time word at 16.
struct LEAGUE_GAME_RECORD {
    uint32_t matchId;
    uint32_t homeScore;   // low byte used
    uint32_t awayScore;
    uint16_t year;
    uint8_t month;        // 1..12
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t zone;         // hours
    uint16_t home;        // 0xFFFF while undecided
    uint16_t away;
    uint8_t stage;        // season week, or playoff round
    uint8_t group;        // season day, or series number
    uint8_t number;
    uint8_t result;
    uint8_t spare28;
    uint8_t flag;
    uint8_t homeStatus;
    uint8_t awayStatus;
};
static_assert(sizeof(LEAGUE_GAME_RECORD) == 32);
static_assert(offsetof(LEAGUE_GAME_RECORD, year) == 12);
static_assert(offsetof(LEAGUE_GAME_RECORD, hour) == 16);
static_assert(offsetof(LEAGUE_GAME_RECORD, home) == 20);
static_assert(offsetof(LEAGUE_GAME_RECORD, flag) == 29);
static_assert(offsetof(LEAGUE_GAME_RECORD, homeStatus) == 30);

// One keyed setting.
struct LEAGUE_SETTING {
    int32_t value;
    uint16_t key;
    uint8_t side;
    uint8_t reserved;
};
static_assert(sizeof(LEAGUE_SETTING) == 8);

enum LEAGUE_STATUS : uint8_t {
    LEAGUE_STATUS_FORMING = 0,
    LEAGUE_STATUS_DRAFT = 2,
    LEAGUE_STATUS_SEASON = 4,
    LEAGUE_STATUS_PLAYOFFS = 5,
    LEAGUE_STATUS_FINISHED = 7,
};
enum : uint8_t { LEAGUE_TYPE_TOURNAMENT = 2 };

struct LEAGUE_ENTRY {
    uint32_t leagueId;
    uint64_t ownerId;
    char16_t name[LEAGUE_ENTRY_TEXT_UNITS];
    char16_t secondText[LEAGUE_ENTRY_TEXT_UNITS];
    char16_t thirdText[LEAGUE_ENTRY_TEXT_UNITS];
    uint8_t type;
    uint8_t status;
    uint8_t statusStep;
    uint8_t playoffTeams;
    uint8_t dayCount;
    uint8_t optionByte;
    uint16_t seasonLength;
    uint32_t flags;
    uint16_t memberLimit;
    uint16_t memberCount;
    uint16_t settingCount;
    uint16_t seasonGameCount;
    uint16_t playoffGameCount;
    uint16_t spare;
    LEAGUE_MEMBER_RECORD members[LEAGUE_ENTRY_MEMBER_CAPACITY];
    LEAGUE_SETTING settings[LEAGUE_ENTRY_SETTING_CAPACITY];
    LEAGUE_GAME_RECORD seasonGames[LEAGUE_ENTRY_SEASON_GAME_CAPACITY];
    LEAGUE_GAME_RECORD playoffGames[LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY];
};

// The downloaded form: a 240-byte header (magic, version, the scalar fields and the counts, in the
// order of LEAGUE_ENTRY), then the members, settings, season games and playoff games as records.
enum : uint32_t {
    LEAGUE_DOWNLOAD_MAGIC = 0x4E45474Cu,   // "LGEN"
    LEAGUE_DOWNLOAD_VERSION = 1,
    LEAGUE_DOWNLOAD_HEADER_SIZE = 240,
    LEAGUE_DOWNLOAD_MAX_SIZE = LEAGUE_DOWNLOAD_HEADER_SIZE + LEAGUE_ENTRY_MEMBER_CAPACITY * 148 +
                               LEAGUE_ENTRY_SETTING_CAPACITY * 8 +
                               (LEAGUE_ENTRY_SEASON_GAME_CAPACITY + LEAGUE_ENTRY_PLAYOFF_GAME_CAPACITY) * 32,
};

enum LEAGUE_DECODE_RESULT : int32_t {
    LEAGUE_DECODE_OK = 0,
    LEAGUE_DECODE_TRUNCATED = 1,
    LEAGUE_DECODE_BAD_MAGIC = 2,
    LEAGUE_DECODE_BAD_COUNT = 3,
    LEAGUE_DECODE_BAD_SIZE = 4,
};

// Decodes a downloaded entry; anything but LEAGUE_DECODE_OK leaves out untouched. Counts above
// the entry's capacities are refused; texts are always terminated.
LEAGUE_DECODE_RESULT LeagueEntry_Decode(const uint8_t* bytes, uint32_t size, LEAGUE_ENTRY* out);
// An entry with no members, settings or games.
void LeagueEntry_Clear(LEAGUE_ENTRY* entry);
