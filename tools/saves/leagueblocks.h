// The league blocks of the save data written from their documented layouts, for tests and the
// fuzzer: the 150,620-byte league-mode block (with the box-score history), the 20,484-byte
// calendar, the 12-byte schedule state and the 504-byte bracket. Every field is the caller's:
// a test writes a sound block or one with a chosen fault.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LEAGUE_BOX_LINE_SPEC {
    uint32_t player = 0xFFFF;  // roster index, 0xFFFF for an empty line
    int32_t index = -1;
    uint32_t words[4] = {};  // the packed statistics at offsets 8, 12, 16 and 20
};

struct LEAGUE_BOX_GAME_SPEC {
    uint32_t date = 0;
    int32_t overtime = 0;
    LEAGUE_BOX_LINE_SPEC lines[24];  // 12 home, then 12 away
};

struct LEAGUE_MODE_BLOCK_SPEC {
    int32_t mode = 0;
    int32_t phase = 0;
    uint16_t teamCount = 0;
    uint32_t date = 0;
    uint8_t singleTeam = 0;
    uint8_t season = 0;
    int16_t seeds[16];
    int16_t stored[16];
    int32_t groups[32] = {};
    int32_t flags[32] = {};
    int32_t profiles[32] = {};
    int16_t teams[32];  // roster index, -1 for none
    std::u16string names[32];  // written as they stand, at most 9 characters
    uint8_t extra[4] = {};
    int32_t boxCount = 0;
    std::vector<LEAGUE_BOX_GAME_SPEC> games;  // records 0.. in order; the rest stay empty
    LEAGUE_MODE_BLOCK_SPEC();
};

std::vector<uint8_t> LeagueBlocks_WriteLeagueMode(const LEAGUE_MODE_BLOCK_SPEC& spec);

struct LEAGUE_CALENDAR_EVENT_SPEC {
    uint32_t date;
    int32_t type, parameter, done, keep;
};
// count: the stored count word (-1: the number of events; any other value as it stands).
std::vector<uint8_t> LeagueBlocks_WriteCalendar(const std::vector<LEAGUE_CALENDAR_EVENT_SPEC>& events, int32_t count = -1);

std::vector<uint8_t> LeagueBlocks_WriteScheduleState(int32_t capacity, int32_t cursor, int32_t count);

struct LEAGUE_SERIES_SPEC {
    int16_t first = -1, second = -1;
    uint32_t games[7] = {};
};
std::vector<uint8_t> LeagueBlocks_WriteBracket(int32_t teamCount, int32_t seriesCount,
                                               const std::vector<LEAGUE_SERIES_SPEC>& series,
                                               const uint32_t roundStarts[4]);

// One row of the 13,240-byte records book: holder names as offsets into the roster image (0 none).
struct LEAGUE_RECORD_ROW_SPEC {
    uint32_t firstName = 0, lastName = 0;
    uint32_t value = 0;
    uint8_t month = 0, day = 0;
    uint16_t year = 0;
    int32_t isDefault = 0;
};
// Row index: kind 0 and 1 game rows at (kind x 31 + table) x 10 + category, then 21 season rows
// from 620 and 21 career rows from 641. Rows the map does not name stay zero.
std::vector<uint8_t> LeagueBlocks_WriteRecordsBook(const std::vector<std::pair<uint32_t, LEAGUE_RECORD_ROW_SPEC>>& rows);
