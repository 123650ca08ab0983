/*
 * Each writer allocates a zeroed block of its fixed size and stores fields at fixed offsets, with
 * no state shared between calls. Elements that do not fit are dropped, while counts are stored on
 * their own terms and may disagree with the elements. Signed values are cast to unsigned of the
 * same width, which keeps their bits, so -1 is stored as all ones.
 */
#include "tools/saves/leagueblocks.h"

#include <cstring>

namespace {

// The caller must leave room for the whole value behind at; neither helper checks it.
void Put16(std::vector<uint8_t>& b, uint32_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); }
void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

}  // namespace

// Zero is a valid index, so these arrays need -1 for "none". The other arrays get their zeros from
// the member initialisers.
LEAGUE_MODE_BLOCK_SPEC::LEAGUE_MODE_BLOCK_SPEC()
{
    for (int16_t& s : seeds) s = -1;
    for (int16_t& s : stored) s = -1;
    for (int16_t& t : teams) t = -1;
}

std::vector<uint8_t> LeagueBlocks_WriteLeagueMode(const LEAGUE_MODE_BLOCK_SPEC& spec)
{
    // The size is 1,112 bytes of fields, 256 games of 584 bytes, and the count word at 150,616.
    std::vector<uint8_t> b(150620, 0);
    Put32(b, 0, static_cast<uint32_t>(spec.mode));
    Put32(b, 4, static_cast<uint32_t>(spec.phase));
    Put16(b, 8, spec.teamCount);
    Put32(b, 12, spec.date);
    b[16] = spec.singleTeam;
    b[17] = spec.season;
    for (uint32_t i = 0; i < 16; ++i) {
        Put16(b, 20 + 2 * i, static_cast<uint16_t>(spec.seeds[i]));
        Put16(b, 52 + 2 * i, static_cast<uint16_t>(spec.stored[i]));
    }
    for (uint32_t i = 0; i < 32; ++i) {
        Put32(b, 84 + 4 * i, static_cast<uint32_t>(spec.groups[i]));
        Put32(b, 212 + 4 * i, static_cast<uint32_t>(spec.flags[i]));
        Put32(b, 340 + 4 * i, static_cast<uint32_t>(spec.profiles[i]));
        Put16(b, 468 + 2 * i, static_cast<uint16_t>(spec.teams[i]));
        // A name slot is 18 bytes, nine UTF-16 units. A nine-unit name fills it with no
        // terminator, and slot 31 ends at 1,108, where extra begins.
        for (uint32_t c = 0; c < spec.names[i].size() && c < 9; ++c) Put16(b, 532 + 18 * i + 2 * c, spec.names[i][c]);
    }
    std::memcpy(&b[1108], spec.extra, 4);
    for (uint32_t g = 0; g < spec.games.size() && g < 256; ++g) {
        const LEAGUE_BOX_GAME_SPEC& game = spec.games[g];
        // A game is 8 bytes plus 24 lines of 24, so game 1 starts at 1,696. Games not supplied
        // stay all zero and do not get the 0xFFFF and -1 of an empty line.
        const uint32_t at = 1112 + 584 * g;
        Put32(b, at, game.date);
        Put32(b, at + 4, static_cast<uint32_t>(game.overtime));
        for (uint32_t l = 0; l < 24; ++l) {
            const uint32_t line = at + 8 + 24 * l;
            Put32(b, line, game.lines[l].player);
            Put32(b, line + 4, static_cast<uint32_t>(game.lines[l].index));
            for (uint32_t w = 0; w < 4; ++w) Put32(b, line + 8 + 4 * w, game.lines[l].words[w]);
        }
    }
    // Taken from the spec and not from games.size(), so a caller who wants them to agree must set
    // boxCount.
    Put32(b, 150616, static_cast<uint32_t>(spec.boxCount));
    return b;
}

std::vector<uint8_t> LeagueBlocks_WriteCalendar(const std::vector<LEAGUE_CALENDAR_EVENT_SPEC>& events, int32_t count)
{
    std::vector<uint8_t> b(20484, 0);
    Put32(b, 0, static_cast<uint32_t>(count != -1 ? count : static_cast<int32_t>(events.size())));
    // Events past 1,024 are not written, though the default count above still includes them.
    for (uint32_t i = 0; i < events.size() && i < 1024; ++i) {
        const uint32_t at = 4 + 20 * i;
        Put32(b, at, events[i].date);
        Put32(b, at + 4, static_cast<uint32_t>(events[i].type));
        Put32(b, at + 8, static_cast<uint32_t>(events[i].parameter));
        Put32(b, at + 12, static_cast<uint32_t>(events[i].done));
        Put32(b, at + 16, static_cast<uint32_t>(events[i].keep));
    }
    return b;
}

std::vector<uint8_t> LeagueBlocks_WriteScheduleState(int32_t capacity, int32_t cursor, int32_t count)
{
    std::vector<uint8_t> b(12, 0);
    Put32(b, 0, static_cast<uint32_t>(capacity));
    Put32(b, 4, static_cast<uint32_t>(cursor));
    Put32(b, 8, static_cast<uint32_t>(count));
    return b;
}

std::vector<uint8_t> LeagueBlocks_WriteBracket(int32_t teamCount, int32_t seriesCount,
                                               const std::vector<LEAGUE_SERIES_SPEC>& series,
                                               const uint32_t roundStarts[4])
{
    // 8 bytes of counts, 15 series of 32 bytes and four round starts make 504.
    std::vector<uint8_t> b(504, 0);
    Put32(b, 0, static_cast<uint32_t>(teamCount));
    Put32(b, 4, static_cast<uint32_t>(seriesCount));
    for (uint32_t i = 0; i < 15; ++i) {
        // A series that was not supplied is written from the defaults, so its two team fields hold
        // -1 and not team 0.
        LEAGUE_SERIES_SPEC s = i < series.size() ? series[i] : LEAGUE_SERIES_SPEC{};
        const uint32_t at = 8 + 32 * i;
        Put16(b, at, static_cast<uint16_t>(s.first));
        Put16(b, at + 2, static_cast<uint16_t>(s.second));
        for (uint32_t k = 0; k < 7; ++k) Put32(b, at + 4 + 4 * k, s.games[k]);
    }
    for (uint32_t r = 0; r < 4; ++r) Put32(b, 488 + 4 * r, roundStarts != nullptr ? roundStarts[r] : 0);
    return b;
}

std::vector<uint8_t> LeagueBlocks_WriteRecordsBook(const std::vector<std::pair<uint32_t, LEAGUE_RECORD_ROW_SPEC>>& rows)
{
    std::vector<uint8_t> b(13240, 0);
    for (const auto& [index, row] : rows) {
        // 620 game rows and two groups of 21 make 662 rows of 20 bytes. Kind 1, table 2, category
        // 3 is row (31 + 2) x 10 + 3 = 333, at byte 6,660. An index given twice keeps the later
        // row.
        if (index >= 662) continue;
        const uint32_t at = 20 * index;
        Put32(b, at, row.firstName);
        Put32(b, at + 4, row.lastName);
        Put32(b, at + 8, row.value);
        b[at + 12] = row.month;
        b[at + 13] = row.day;
        Put16(b, at + 14, row.year);
        Put32(b, at + 16, static_cast<uint32_t>(row.isDefault));
    }
    return b;
}
