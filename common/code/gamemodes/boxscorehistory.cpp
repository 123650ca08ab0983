#include "common/code/gamemodes/boxscorehistory.h"

#include <cstring>

#include "common/code/roster/rosterdata.h"

namespace {

enum : uint32_t {
    SAVE_EXTRA = 0,
    SAVE_GAMES = 4,
    SAVE_COUNT = 4 + BOXSCORE_HISTORY_CAPACITY * sizeof(BOXSCORE_RECORD),
};
static_assert(SAVE_COUNT + 4 == BOXSCORE_SAVE_SIZE);

uint32_t Field(int32_t value, uint32_t bits)
{
    const int32_t top = static_cast<int32_t>((1u << bits) - 1u);
    if (value < 0) return 0;
    return static_cast<uint32_t>(value > top ? top : value);
}

int32_t Bits(uint32_t word, uint32_t shift, uint32_t bits) { return static_cast<int32_t>((word >> shift) & ((1u << bits) - 1u)); }

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(Field(value, 8)); }

uint16_t LinePlayerIndex(const uint8_t* line)
{
    uint16_t v;
    std::memcpy(&v, line, 2);
    return v;
}

template <typename F>
void ForEachLine(BOXSCORE_RECORD& game, F f)
{
    for (BOXSCORE_LINE& line : game.home) f(line);
    for (BOXSCORE_LINE& line : game.away) f(line);
}

}  // namespace

void BoxScoreHistory_Save(const LEAGUE_MODE_STATE* state, void* block)
{
    auto* b = static_cast<uint8_t*>(block);
    std::memcpy(b + SAVE_EXTRA, state->season.extra, 4);
    BoxScoreHistory_Pack(&state->season, b);
}

void BoxScoreHistory_Load(const void* block, LEAGUE_MODE_STATE* state)
{
    const auto* b = static_cast<const uint8_t*>(block);
    std::memcpy(state->season.extra, b + SAVE_EXTRA, 4);
    BoxScoreHistory_Unpack(b, &state->season);
}

void BoxScoreHistory_Pack(const BOXSCORE_HISTORY* history, void* block)
{
    auto* b = static_cast<uint8_t*>(block);
    std::memcpy(b + SAVE_COUNT, &history->count, 4);
    const int32_t players = Roster_GetPlayerCount();
    for (uint32_t g = 0; g < BOXSCORE_HISTORY_CAPACITY; ++g) {
        BOXSCORE_RECORD game = history->games[g];
        ForEachLine(game, [players](BOXSCORE_LINE& line) {
            uint32_t index = BOXSCORE_EMPTY_PACKED;
            for (int32_t i = 0; line.player != nullptr && i < players; ++i)
                if (Roster_GetPlayer(i) == line.player) {
                    index = static_cast<uint32_t>(i);
                    break;
                }
            std::memcpy(&line.player, &index, 4);
        });
        std::memcpy(b + SAVE_GAMES + g * sizeof(BOXSCORE_RECORD), &game, sizeof game);
    }
}

int32_t BoxScoreHistory_Check(const void* block, const char** error)
{
    const auto* b = static_cast<const uint8_t*>(block);
    int32_t count;
    std::memcpy(&count, b + SAVE_COUNT, 4);
    if (count < 0 || count > static_cast<int32_t>(BOXSCORE_HISTORY_CAPACITY)) {
        if (error != nullptr) *error = "box-score count above 256";
        return 0;
    }
    const int32_t players = Roster_GetPlayerCount();
    for (uint32_t g = 0; g < BOXSCORE_HISTORY_CAPACITY; ++g) {
        const uint8_t* game = b + SAVE_GAMES + g * sizeof(BOXSCORE_RECORD);
        for (uint32_t l = 0; l < 2 * BOXSCORE_LINES_PER_SIDE; ++l) {
            uint16_t index = LinePlayerIndex(game + 8 + l * sizeof(BOXSCORE_LINE));
            if (index != BOXSCORE_EMPTY_PACKED && index >= players) {
                if (error != nullptr) *error = "box-score player outside the roster";
                return 0;
            }
        }
    }
    return 1;
}

void BoxScoreHistory_Unpack(const void* block, BOXSCORE_HISTORY* history)
{
    const auto* b = static_cast<const uint8_t*>(block);
    std::memcpy(&history->count, b + SAVE_COUNT, 4);
    for (uint32_t g = 0; g < BOXSCORE_HISTORY_CAPACITY; ++g) {
        BOXSCORE_RECORD& game = history->games[g];
        std::memcpy(&game, b + SAVE_GAMES + g * sizeof(BOXSCORE_RECORD), sizeof game);
        ForEachLine(game, [](BOXSCORE_LINE& line) {
            uint16_t index = LinePlayerIndex(reinterpret_cast<const uint8_t*>(&line));
            line.player = index == BOXSCORE_EMPTY_PACKED ? nullptr : Roster_GetPlayer(index);
        });
    }
}

BOXSCORE_RECORD* BoxScore_FindGame(PACKED_DATE date)
{
    BOXSCORE_HISTORY* h = GameMode_GetSeasonBlock();
    int32_t count = h->count < static_cast<int32_t>(BOXSCORE_HISTORY_CAPACITY) ? h->count : static_cast<int32_t>(BOXSCORE_HISTORY_CAPACITY);
    for (int32_t i = 0; date != 0 && i < count; ++i)
        if (h->games[i].date == date) return &h->games[i];
    return nullptr;
}

BOXSCORE_LINE* BoxScore_FindPlayerLine(BOXSCORE_RECORD* game, const PLAYER_RECORD* player)
{
    if (game == nullptr || player == nullptr) return nullptr;
    for (BOXSCORE_LINE& line : game->home)
        if (line.player == player) return &line;
    for (BOXSCORE_LINE& line : game->away)
        if (line.player == player) return &line;
    return nullptr;
}

void BoxScoreLine_Set(BOXSCORE_LINE* line, const BOXSCORE_LINE_VALUES& v)
{
    line->shooting = Field(v.fieldGoalsAttempted, 7) | Field(v.fieldGoalsMade, 7) << 7 | Field(v.threesAttempted, 7) << 14 |
                     Field(v.threesMade, 7) << 21 | Field(v.entry110, 4) << 28;
    line->freeThrowsAttempted = Byte(v.freeThrowsAttempted);
    line->freeThrowsMade = Byte(v.freeThrowsMade);
    line->entry97 = Byte(v.entry97);
    line->entry111AndInjured = static_cast<uint8_t>(Field(v.entry111, 7) | (v.injured != 0 ? 0x80u : 0u));
    line->minutesAndMore = Field(v.minutes, 7) | Field(v.entry108, 7) << 7 | Field(v.entry112, 7) << 14 |
                           Field(v.entry109, 6) << 21 | Field(v.entry96, 5) << 27;
    line->entry116 = v.entry116;
}

BOXSCORE_LINE_VALUES BoxScoreLine_Get(const BOXSCORE_LINE* line)
{
    BOXSCORE_LINE_VALUES v = {};
    v.fieldGoalsAttempted = Bits(line->shooting, 0, 7);
    v.fieldGoalsMade = Bits(line->shooting, 7, 7);
    v.threesAttempted = Bits(line->shooting, 14, 7);
    v.threesMade = Bits(line->shooting, 21, 7);
    v.entry110 = Bits(line->shooting, 28, 4);
    v.freeThrowsAttempted = line->freeThrowsAttempted;
    v.freeThrowsMade = line->freeThrowsMade;
    v.entry97 = line->entry97;
    v.entry111 = line->entry111AndInjured & 0x7F;
    v.injured = (line->entry111AndInjured & 0x80) != 0 ? 1 : 0;
    v.minutes = Bits(line->minutesAndMore, 0, 7);
    v.entry108 = Bits(line->minutesAndMore, 7, 7);
    v.entry112 = Bits(line->minutesAndMore, 14, 7);
    v.entry109 = Bits(line->minutesAndMore, 21, 6);
    v.entry96 = Bits(line->minutesAndMore, 27, 5);
    v.entry116 = line->entry116;
    return v;
}

int32_t BoxScoreLine_GetPoints(const BOXSCORE_LINE* line)
{
    BOXSCORE_LINE_VALUES v = BoxScoreLine_Get(line);
    return 2 * v.fieldGoalsMade + v.threesMade + v.freeThrowsMade;
}
