/*
 * Keeps the season's box scores in a fixed array inside the league-mode state, answers questions
 * about players' lines in it, and converts it to and from its save block. The accessors reach the
 * array through History(), and StoredCount() bounds the walks over it. Games are appended oldest
 * first and a side's lines are filled from the front, because the searches stop early on both
 * orders. A line names its player by pointer and by roster index, and the pointer is filled in on
 * demand. The news finders at the end read one finished game and expect the career totals, records
 * book and player highs to include it already.
 */
#include "common/code/gamemodes/boxscorehistory.h"

#include <cstring>

#include "common/code/gamemodes/recordsbook.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playerhighs.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/seasonstats.h"

namespace {

// Byte offsets in the save block: four season bytes, the game records, then the count. With 256
// games the block size gives (149512 - 8) / 256 = 584 bytes a record.
enum : uint32_t {
    SAVE_EXTRA = 0,
    SAVE_GAMES = 4,
    SAVE_COUNT = 4 + BOX_SCORE_GAMES * sizeof(BOX_SCORE_GAME),
};
// Stops the build when a change to the record's size would move the count, since the records are
// saved as raw memory.
static_assert(SAVE_COUNT + 4 == BOX_SCORE_SAVE_SIZE);

// Clamps to what an unsigned field of that width can hold, so a wide value cannot spill into the
// neighbouring bits: with 7 bits, 130 becomes 127 and -3 becomes 0. The width must stay below 32
// for the shift.
uint32_t Field(int32_t value, uint32_t bits)
{
    const int32_t top = static_cast<int32_t>((1u << bits) - 1u);
    if (value < 0) return 0;
    return static_cast<uint32_t>(value > top ? top : value);
}

// Inverse of the packing in BoxScoreLine_Set: shifts the field down to bit 0 and masks off
// whatever lies above it.
int32_t Bits(uint32_t word, uint32_t shift, uint32_t bits) { return static_cast<int32_t>((word >> shift) & ((1u << bits) - 1u)); }

uint8_t Byte(int32_t value) { return static_cast<uint8_t>(Field(value, 8)); }

// Reads a saved line's player index from its first two bytes. This relies on the player reference
// being the first member of the line and on the low half of the packed index coming first in
// memory.
uint16_t LinePlayerIndex(const uint8_t* line)
{
    uint16_t v;
    std::memcpy(&v, line, 2);
    return v;
}

// Visits all lines of both sides, empty ones included, unlike ForEachSideLine. The save form needs
// this because the reference in an empty line has to be converted too.
template <typename F>
void ForEachLine(BOX_SCORE_GAME& game, F f)
{
    for (BOX_SCORE_LINE& line : game.home) f(line);
    for (BOX_SCORE_LINE& line : game.away) f(line);
}

}  // namespace

void BoxScoreHistory_Save(const LEAGUE_MODE_STATE* state, void* block)
{
    auto* b = static_cast<uint8_t*>(block);
    // Pack starts writing at the first game record, so the four bytes in front of it are filled
    // here.
    std::memcpy(b + SAVE_EXTRA, state->season.extra, 4);
    BoxScoreHistory_Pack(&state->season, b);
}

// Does no checking of its own: the block's indices go straight to the roster lookup.
// BoxScoreHistory_Check on the same block is what establishes that they are in range, and the
// roster must be loaded first because indices turn into pointers here.
void BoxScoreHistory_Load(const void* block, LEAGUE_MODE_STATE* state)
{
    const auto* b = static_cast<const uint8_t*>(block);
    std::memcpy(state->season.extra, b + SAVE_EXTRA, 4);
    BoxScoreHistory_Unpack(b, &state->season);
}

void BoxScoreHistory_Pack(const BOX_SCORE_HISTORY* history, void* block)
{
    auto* b = static_cast<uint8_t*>(block);
    std::memcpy(b + SAVE_COUNT, &history->count, 4);
    const int32_t players = Roster_GetPlayerCount();
    // All 256 records are converted, not just those in use, since Check and Unpack also go through
    // all of them.
    for (uint32_t g = 0; g < BOX_SCORE_GAMES; ++g) {
        // Works on a copy: the player pointers are overwritten with indices below, and the live
        // history must keep its pointers.
        BOX_SCORE_GAME game = history->games[g];
        ForEachLine(game, [players](BOX_SCORE_LINE& line) {
            uint32_t index = BOX_SCORE_EMPTY_PACKED;
            // Finds the index by comparing addresses with each roster record. A null pointer skips
            // the search, and a pointer that matches no record is written as empty.
            for (int32_t i = 0; line.player != nullptr && i < players; ++i)
                if (Roster_GetPlayer(i) == line.player) {
                    index = static_cast<uint32_t>(i);
                    break;
                }
            // The index takes the place of the pointer's first four bytes. The line's other
            // members, playerIndex among them, are saved unchanged.
            std::memcpy(&line.player, &index, 4);
        });
        std::memcpy(b + SAVE_GAMES + g * sizeof(BOX_SCORE_GAME), &game, sizeof game);
    }
}

int32_t BoxScoreHistory_Check(const void* block, const char** error)
{
    const auto* b = static_cast<const uint8_t*>(block);
    int32_t count;
    std::memcpy(&count, b + SAVE_COUNT, 4);
    // A negative count is refused along with one that is too large; both give the same message.
    if (count < 0 || count > static_cast<int32_t>(BOX_SCORE_GAMES)) {
        if (error != nullptr) *error = "box-score count above 256";
        return 0;
    }
    const int32_t players = Roster_GetPlayerCount();
    for (uint32_t g = 0; g < BOX_SCORE_GAMES; ++g) {
        const uint8_t* game = b + SAVE_GAMES + g * sizeof(BOX_SCORE_GAME);
        // Treats the two sides as one run of lines that starts 8 bytes into the record, so the
        // home and away arrays must stay adjacent and in that place.
        for (uint32_t l = 0; l < 2 * BOX_SCORE_LINES_PER_SIDE; ++l) {
            uint16_t index = LinePlayerIndex(game + 8 + l * sizeof(BOX_SCORE_LINE));
            // The empty mark is tested first because it is not a roster index and may lie above
            // the player count.
            if (index != BOX_SCORE_EMPTY_PACKED && index >= players) {
                if (error != nullptr) *error = "box-score player outside the roster";
                return 0;
            }
        }
    }
    return 1;
}

void BoxScoreHistory_Unpack(const void* block, BOX_SCORE_HISTORY* history)
{
    const auto* b = static_cast<const uint8_t*>(block);
    std::memcpy(&history->count, b + SAVE_COUNT, 4);
    for (uint32_t g = 0; g < BOX_SCORE_GAMES; ++g) {
        BOX_SCORE_GAME& game = history->games[g];
        std::memcpy(&game, b + SAVE_GAMES + g * sizeof(BOX_SCORE_GAME), sizeof game);
        ForEachLine(game, [](BOX_SCORE_LINE& line) {
            // The index must be read before the assignment below, because the pointer is stored
            // over the same bytes.
            uint16_t index = LinePlayerIndex(reinterpret_cast<const uint8_t*>(&line));
            line.player = index == BOX_SCORE_EMPTY_PACKED ? nullptr : Roster_GetPlayer(index);
        });
    }
}

// Rewrites all the statistics of a line and leaves its player reference alone. Each packed word is
// exactly full: 7+7+7+7+4 bits for shooting and 7+7+7+6+5 for the minutes word. For example, 5
// made of 10 attempted is stored as 10 | 5 << 7 = 650. Widening a field means moving its
// neighbours here, in BoxScoreLine_Get and in the accessor list further down.
void BoxScoreLine_Set(BOX_SCORE_LINE* line, const BOX_SCORE_LINE_VALUES& v)
{
    line->shooting = Field(v.fieldGoalsAttempted, 7) | Field(v.fieldGoalsMade, 7) << 7 | Field(v.threesAttempted, 7) << 14 |
                     Field(v.threesMade, 7) << 21 | Field(v.fouls, 4) << 28;
    line->freeThrowsAttempted = Byte(v.freeThrowsAttempted);
    line->freeThrowsMade = Byte(v.freeThrowsMade);
    line->defensiveRebounds = Byte(v.defensiveRebounds);
    // Assists share their byte with the injured flag in the top bit, so they are limited to 127.
    line->assistsAndInjured = static_cast<uint8_t>(Field(v.assists, 7) | (v.injured != 0 ? 0x80u : 0u));
    line->minutesAndMore = Field(v.minutes, 7) | Field(v.steals, 7) << 7 | Field(v.turnovers, 7) << 14 |
                           Field(v.blocks, 6) << 21 | Field(v.offensiveRebounds, 5) << 27;
    line->plusMinus = v.plusMinus;
}

BOX_SCORE_LINE_VALUES BoxScoreLine_Get(const BOX_SCORE_LINE* line)
{
    BOX_SCORE_LINE_VALUES v = {};
    v.fieldGoalsAttempted = Bits(line->shooting, 0, 7);
    v.fieldGoalsMade = Bits(line->shooting, 7, 7);
    v.threesAttempted = Bits(line->shooting, 14, 7);
    v.threesMade = Bits(line->shooting, 21, 7);
    v.fouls = Bits(line->shooting, 28, 4);
    v.freeThrowsAttempted = line->freeThrowsAttempted;
    v.freeThrowsMade = line->freeThrowsMade;
    v.defensiveRebounds = line->defensiveRebounds;
    v.assists = line->assistsAndInjured & 0x7F;
    v.injured = (line->assistsAndInjured & 0x80) != 0 ? 1 : 0;
    v.minutes = Bits(line->minutesAndMore, 0, 7);
    v.steals = Bits(line->minutesAndMore, 7, 7);
    v.turnovers = Bits(line->minutesAndMore, 14, 7);
    v.blocks = Bits(line->minutesAndMore, 21, 6);
    v.offensiveRebounds = Bits(line->minutesAndMore, 27, 5);
    v.plusMinus = line->plusMinus;
    return v;
}

// Field goals made include the threes, so a three adds just one point more: 10 field goals with 3
// threes among them and 4 free throws give 20 + 3 + 4 = 27.
int32_t BoxScoreLine_GetPoints(const BOX_SCORE_LINE* line)
{
    return 2 * BoxScoreLine_GetFieldGoalsMade(line) + BoxScoreLine_GetThreesMade(line) + BoxScoreLine_GetFreeThrowsMade(line);
}

// ---- The history ----

namespace {

BOX_SCORE_HISTORY* History() { return GameMode_GetSeasonBlock(); }

// Clamps the count to the array, because Unpack copies it from the block as it stands and the
// walks index with it.
int32_t StoredCount(const BOX_SCORE_HISTORY* h)
{
    return h->count < 0 ? 0 : h->count > int32_t(BOX_SCORE_GAMES) ? int32_t(BOX_SCORE_GAMES) : h->count;
}

// A side's lines up to the first without a player.
template <typename F>
bool ForEachSideLine(BOX_SCORE_LINE* lines, F f)
{
    for (uint32_t j = 0; j < BOX_SCORE_LINES_PER_SIDE; ++j) {
        // Both references must be empty: a line with an index but no pointer yet is in use, and
        // BoxScoreLine_GetPlayer will resolve it. A gap in the middle of a side hides the lines
        // after it.
        if (lines[j].player == nullptr && lines[j].playerIndex < 0) break;
        if (f(&lines[j])) return true;
    }
    return false;
}

// The line is the player's: his own record, or the loaded game's copy of it (the game plays
// copies of the roster's players, which keep their ids).
bool IsLineOf(BOX_SCORE_LINE* line, const PLAYER_RECORD* player)
{
    const PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
    if (p == player) return true;
    // Ids are compared just when the player passed in is a game copy; for any other record the
    // pointer has to match.
    return p != nullptr && player != nullptr && (player->word32 & GAME_PLAYER_GAME_COPY) != 0 && p->playerId == player->playerId;
}

// Searches the home side, then the away side if nothing matched. The player must not be null,
// since IsLineOf would match null against a line whose player cannot be resolved; the callers
// check this first.
BOX_SCORE_LINE* LineOf(BOX_SCORE_GAME* game, const PLAYER_RECORD* player)
{
    BOX_SCORE_LINE* found = nullptr;
    auto match = [&](BOX_SCORE_LINE* line) {
        if (!IsLineOf(line, player)) return false;
        found = line;
        return true;
    };
    if (!ForEachSideLine(game->home, match)) ForEachSideLine(game->away, match);
    return found;
}

// The n-th line of the player walking the games newest first; with `played`, a line without
// minutes ends the walk.
BOX_SCORE_LINE* NthLine(const PLAYER_RECORD* player, int32_t n, bool played)
{
    if (player == nullptr || n < 0) return nullptr;
    BOX_SCORE_HISTORY* h = History();
    for (int32_t g = StoredCount(h) - 1; g >= 0; --g) {
        BOX_SCORE_LINE* line = LineOf(&h->games[g], player);
        // A game without the player is skipped and does not end the run. With minutes of 30, 0 and
        // 25 from newest to oldest, the played run has one line, while the unrestricted walk
        // reaches all three.
        if (line == nullptr) continue;
        if (played && BoxScoreLine_GetMinutes(line) == 0) return nullptr;
        if (n-- == 0) return line;
    }
    return nullptr;
}

// The low `bits` bits set; the width must be below 32.
uint32_t Mask(uint32_t bits) { return (1u << bits) - 1u; }
int32_t GetBits(uint32_t word, uint32_t shift, uint32_t bits) { return static_cast<int32_t>((word >> shift) & Mask(bits)); }
// Stored values are kept at the field's largest value, so a count too wide never reads small.
uint32_t Saturate(int32_t value, uint32_t bits)
{
    if (value < 0) return 0;
    return static_cast<uint32_t>(value) > Mask(bits) ? Mask(bits) : static_cast<uint32_t>(value);
}
// Clears the field and writes the clamped value, leaving the other bits of the word as they were.
void SetBits(uint32_t* word, uint32_t shift, uint32_t bits, int32_t value)
{
    *word = (*word & ~(Mask(bits) << shift)) | (Saturate(value, bits) << shift);
}
// Adds modulo the field's width, where SetBits clamps: in 7 bits, 120 + 10 gives 130 & 127 = 2. A
// negative value subtracts by the same arithmetic, so 5 plus -1 gives 4, and 0 plus -1 wraps to
// 127.
void AddBits(uint32_t* word, uint32_t shift, uint32_t bits, int32_t value)
{
    const uint32_t v = (static_cast<uint32_t>(GetBits(*word, shift, bits)) + static_cast<uint32_t>(value)) & Mask(bits);
    *word = (*word & ~(Mask(bits) << shift)) | (v << shift);
}

}  // namespace

// The records stay in memory; they drop out of use because the walks stop at the count, and
// AddGame zeroes a record before using it again.
void BoxScoreHistory_Clear() { History()->count = 0; }

// Appends without sorting, so keys must arrive in ascending order for BoxScoreHistory_FindGame to
// work. The caller fills the lines of the returned record from the front of each side.
BOX_SCORE_GAME* BoxScoreHistory_AddGame(PACKED_DATE key)
{
    BOX_SCORE_HISTORY* h = History();
    int32_t count = StoredCount(h);
    if (count == int32_t(BOX_SCORE_GAMES)) {
        // Moves the newest 255 records down one place. Pointers to games or lines taken before
        // this call then refer to the following game's data.
        std::memmove(&h->games[0], &h->games[1], sizeof(h->games[0]) * (BOX_SCORE_GAMES - 1));
        count -= 1;
    }
    BOX_SCORE_GAME* game = &h->games[count];
    std::memset(game, 0, sizeof(*game));
    // Zeroed memory would leave index 0, which names the first roster player, so each line is
    // marked empty explicitly.
    for (BOX_SCORE_LINE& line : game->home) line.playerIndex = -1;
    for (BOX_SCORE_LINE& line : game->away) line.playerIndex = -1;
    game->date = key;
    h->count = count + 1;
    return game;
}

BOX_SCORE_GAME* BoxScoreHistory_FindGame(PACKED_DATE key)
{
    BOX_SCORE_HISTORY* h = History();
    const int32_t count = StoredCount(h);
    for (int32_t i = 0; i < count; ++i) {
        if (h->games[i].date == key) return &h->games[i];
        // Keys ascend, so a later one means the game is absent. Where two games share a key, the
        // older record is returned.
        if (h->games[i].date > key) break;
    }
    return nullptr;
}

int32_t BoxScoreHistory_CountPlayerGames(const PLAYER_RECORD* player)
{
    int32_t n = 0;
    while (NthLine(player, n, true) != nullptr) ++n;
    return n;
}

BOX_SCORE_LINE* BoxScoreHistory_GetPlayerLine(const PLAYER_RECORD* player, int32_t n) { return NthLine(player, n, true); }

BOX_SCORE_LINE* BoxScoreHistory_GetPlayerGameLine(const PLAYER_RECORD* player, int32_t n) { return NthLine(player, n, false); }

// Counts stored games that list the player, whatever his minutes, and at most one for each game.
int32_t BoxScoreHistory_CountPlayerAppearances(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    BOX_SCORE_HISTORY* h = History();
    int32_t n = 0;
    for (int32_t g = 0; g < StoredCount(h); ++g) n += LineOf(&h->games[g], player) != nullptr ? 1 : 0;
    return n;
}

// Works from the line's address alone, so the line must be the stored one and not a copy. With
// 584-byte records, offset 1200 falls in game 2 (which starts at 1168), 32 bytes in, on its home
// side.
SCHEDULE_GAME* BoxScoreHistory_LocateLine(const BOX_SCORE_LINE* line, int32_t* side)
{
    if (side != nullptr) *side = -1;
    BOX_SCORE_HISTORY* h = History();
    const auto* first = reinterpret_cast<const uint8_t*>(&h->games[0]);
    const auto* at = reinterpret_cast<const uint8_t*>(line);
    // The upper limit is the stored count, not the array's end, so a line in an unused record is
    // refused as well.
    if (line == nullptr || at < first || at >= first + sizeof(BOX_SCORE_GAME) * uint32_t(StoredCount(h))) return nullptr;
    const uint32_t g = static_cast<uint32_t>(at - first) / sizeof(BOX_SCORE_GAME);
    const BOX_SCORE_GAME* game = &h->games[g];
    // Depends on the away array following the home array in the record. The side is written before
    // the schedule is searched and does not depend on that result.
    const bool away = line >= &game->away[0];
    if (side != nullptr) *side = away ? 1 : 0;
    return Schedule_FindGame(game->date);
}

BOX_SCORE_LINE* BoxScoreGame_FindPlayerLine(BOX_SCORE_GAME* game, const PLAYER_RECORD* player)
{
    return game != nullptr && player != nullptr ? LineOf(game, player) : nullptr;
}

// Finds the position by pointer range. A result of 0 can mean the first line or no match, so
// callers that care must know the line belongs to the game.
int32_t BoxScoreGame_LineIndex(const BOX_SCORE_GAME* game, const BOX_SCORE_LINE* line)
{
    if (game == nullptr || line == nullptr) return 0;
    if (line >= &game->home[0] && line < &game->home[BOX_SCORE_LINES_PER_SIDE]) return static_cast<int32_t>(line - &game->home[0]);
    if (line >= &game->away[0] && line < &game->away[BOX_SCORE_LINES_PER_SIDE]) return static_cast<int32_t>(line - &game->away[0]);
    return 0;
}

PLAYER_RECORD* BoxScoreGame_TopScorer(BOX_SCORE_GAME* game, int32_t side, int32_t* points)
{
    PLAYER_RECORD* best = nullptr;
    // Starts below zero so that a scoreless line can still lead a side where nobody scored.
    int32_t most = -1;
    if (game != nullptr) {
        ForEachSideLine(side == 0 ? game->home : game->away, [&](BOX_SCORE_LINE* line) {
            const int32_t p = BoxScoreLine_GetPoints(line);
            // Equal points replace the leader: with 20, 25 and 25 the third line wins.
            if (p >= most) {
                most = p;
                best = BoxScoreLine_GetPlayer(line);
            }
            return false;
        });
    }
    if (points != nullptr) *points = most < 0 ? 0 : most;
    return best;
}

// ---- What the news finds ----

namespace {

// The five categories of a line the news looks at: points, rebounds, assists, steals, blocks.
void Categories(const BOX_SCORE_LINE* line, int32_t out[5])
{
    // This order is shared by the finders' threshold and category tables, by CategoryLeader's
    // index and by the subject offsets, so they must change together.
    out[0] = BoxScoreLine_GetPoints(line);
    out[1] = BoxScoreLine_GetRebounds(line);
    out[2] = BoxScoreLine_GetAssists(line);
    out[3] = BoxScoreLine_GetSteals(line);
    out[4] = BoxScoreLine_GetBlocks(line);
}

// Reduces the overtime word to 0 or 1 so that it can be added to a subject without reaching the
// next one.
uint32_t Overtime(const BOX_SCORE_GAME* game) { return game->overtime < 1 ? 0u : 1u; }

// Season-line columns of the career totals.
constexpr int32_t kSeasonOffensiveRebounds = 9, kSeasonDefensiveRebounds = 10, kSeasonAssists = 14, kSeasonPoints = 16;

}  // namespace

int32_t BoxScoreGame_FindRecordPerformance(BOX_SCORE_GAME* game, int32_t playoff, int32_t winningSide,
                                           PLAYER_RECORD** player, int32_t* value, uint32_t* subject, int32_t* kind)
{
    if (game == nullptr) return 0;
    // Book categories of points, rebounds, assists, steals and blocks, and the least value that
    // is news at all.
    static constexpr int32_t kCategory[5] = {0, 4, 5, 7, 6};
    // The limit itself qualifies: 50 points are looked up in the book and 49 are not.
    static constexpr int32_t kLeast[5] = {50, 21, 17, 8, 8};
    const int32_t book = playoff != 0 ? RECORDS_KIND_PLAYOFF_GAME : RECORDS_KIND_GAME;
    for (int32_t side = 0; side < 2; ++side) {
        bool found = false;
        ForEachSideLine(side == 0 ? game->home : game->away, [&](BOX_SCORE_LINE* line) {
            PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
            if (p == nullptr) return false;
            int32_t v[5];
            Categories(line, v);
            // A player without a team, or whose team has no table, gets -1, and the loop below
            // then tries just the league table.
            const int32_t team = p->team != nullptr && p->team->leagueIndex < RECORDS_TEAM_TABLES ? p->team->leagueIndex : -1;
            for (int32_t c = 0; c < 5 && !found; ++c) {
                if (v[c] < kLeast[c]) continue;
                // The league table comes first, so a value that equals both records is reported as
                // the league's.
                for (int32_t table : {static_cast<int32_t>(RECORDS_LEAGUE_TABLE), team}) {
                    // Looks for equality, not for a larger value: a new record is found because
                    // the book already holds it, and tying an old one counts too.
                    if (table < 0 || static_cast<float>(v[c]) != Records_GetValue(book, kCategory[c], table)) continue;
                    if (player != nullptr) *player = p;
                    if (value != nullptr) *value = v[c];
                    // For assists (index 2) on the losing side the offset is 2 * 2 + 1 = 5.
                    if (subject != nullptr)
                        *subject = BOX_SCORE_SUBJECT_RECORD_POINTS + 2u * static_cast<uint32_t>(c) + (side == winningSide ? 0u : 1u);
                    if (kind != nullptr) *kind = table == RECORDS_LEAGUE_TABLE ? BOX_SCORE_RECORD_LEAGUE : BOX_SCORE_RECORD_TEAM;
                    found = true;
                    break;
                }
            }
            return found;
        });
        if (found) return 1;
    }
    return 0;
}

int32_t BoxScoreGame_FindMilestone(BOX_SCORE_GAME* game, int32_t winningSide, int32_t* value, uint32_t* subject,
                                   PLAYER_RECORD** player)
{
    (void)winningSide;  // a milestone reads the same for either side
    if (game == nullptr) return 0;
    // Marks run from high to low, so if one game passes several the highest is reported.
    static constexpr int32_t kPoints[] = {30000, 25000, 20000, 15000, 10000, 5000};
    static constexpr int32_t kOthers[] = {10000, 5000, 3000};
    for (int32_t side = 0; side < 2; ++side) {
        bool found = false;
        ForEachSideLine(side == 0 ? game->home : game->away, [&](BOX_SCORE_LINE* line) {
            PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
            if (p == nullptr) return false;
            const int32_t career[3] = {
                static_cast<int32_t>(RosterPlayer_GetCareerStat(p, kSeasonPoints)),
                static_cast<int32_t>(RosterPlayer_GetCareerStat(p, kSeasonOffensiveRebounds) +
                                     RosterPlayer_GetCareerStat(p, kSeasonDefensiveRebounds)),
                static_cast<int32_t>(RosterPlayer_GetCareerStat(p, kSeasonAssists)),
            };
            const int32_t now[3] = {BoxScoreLine_GetPoints(line), BoxScoreLine_GetRebounds(line), BoxScoreLine_GetAssists(line)};
            for (int32_t c = 0; c < 3 && !found; ++c) {
                const int32_t* marks = c == 0 ? kPoints : kOthers;
                const int32_t count = c == 0 ? 6 : 3;
                for (int32_t k = 0; k < count; ++k) {
                    // The mark must lie above the total before this game and not above the total
                    // after it. With 10012 career points and 25 in this game, the total before was
                    // 9987, so 10000 is reported; a player already past the mark is skipped.
                    if (career[c] < marks[k] || career[c] - now[c] >= marks[k]) continue;
                    if (player != nullptr) *player = p;
                    if (value != nullptr) *value = marks[k];
                    if (subject != nullptr) *subject = BOX_SCORE_SUBJECT_MILESTONE_POINTS + 2u * static_cast<uint32_t>(c) + Overtime(game);
                    found = true;
                    break;
                }
            }
            return found;
        });
        if (found) return 1;
    }
    return 0;
}

namespace {

// The side's leader of a category (points, rebounds, assists; ties to the later line) above the
// category's minimum, with his value.
PLAYER_RECORD* CategoryLeader(BOX_SCORE_GAME* game, int32_t side, int32_t category, int32_t minimum, int32_t* value)
{
    PLAYER_RECORD* best = nullptr;
    // Starting at the minimum makes a leader exceed it. When nobody does, the result is null and
    // the value handed back is the minimum itself.
    int32_t most = minimum;
    ForEachSideLine(side == 0 ? game->home : game->away, [&](BOX_SCORE_LINE* line) {
        PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
        if (p == nullptr) return false;
        int32_t v[5];
        Categories(line, v);
        // A tie counts only once there is a leader. With a minimum of 10, rebounds of 10, 11 and
        // 11 choose the third line; the 10 alone would choose nobody.
        if (v[category] > most || (best != nullptr && v[category] == most)) {
            best = p;
            most = v[category];
        }
        return false;
    });
    *value = most;
    return best;
}

// A player in at least his second season holds last season's line.
bool InSecondSeason(const PLAYER_RECORD* p) { return PlayerRec_GetSeasonSlot(p, 1) >= 0; }

// The first of the side's top scorer, top rebounder and top assist maker who reached his high of
// the set in this game.
PLAYER_RECORD* PersonalBest(BOX_SCORE_GAME* game, int32_t side, int32_t set, int32_t* value, uint32_t* subject)
{
    static constexpr struct {
        int32_t minimum;  // the value must be above it
        int32_t high;
    } kCategories[3] = {{0, PLAYER_HIGH_POINTS}, {10, PLAYER_HIGH_REBOUNDS}, {9, PLAYER_HIGH_ASSISTS}};
    // One leader is tried for each category. If he fails a test, the search moves to the next
    // category, not to the side's second-best player. The outputs are written only on success.
    for (int32_t c = 0; c < 3; ++c) {
        int32_t v = 0;
        PLAYER_RECORD* p = CategoryLeader(game, side, c, kCategories[c].minimum, &v);
        if (p == nullptr || !InSecondSeason(p) || !PlayerHighs_Reached(p, set, kCategories[c].high, v)) continue;
        if (value != nullptr) *value = v;
        if (subject != nullptr)
            *subject = (set == PLAYER_HIGHS_CAREER ? BOX_SCORE_SUBJECT_CAREER_HIGH_POINTS : BOX_SCORE_SUBJECT_SEASON_HIGH_POINTS) +
                       2u * static_cast<uint32_t>(c) + Overtime(game);
        return p;
    }
    return nullptr;
}

}  // namespace

// Tries the finds in order of news value and returns at the first that succeeds. The subject is
// written only when a player is found, so for an empty side it keeps the caller's value while the
// value becomes 0.
PLAYER_RECORD* BoxScoreGame_FindBestPerformance(BOX_SCORE_GAME* game, int32_t side, int32_t* value, uint32_t* subject,
                                                int32_t flagA, int32_t flagB)
{
    if (value != nullptr) *value = 0;
    if (game == nullptr) return nullptr;
    PLAYER_RECORD* best = nullptr;
    int32_t bestCount = 0, bestPoints = -1;
    ForEachSideLine(side == 0 ? game->home : game->away, [&](BOX_SCORE_LINE* line) {
        PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
        if (p == nullptr) return false;
        int32_t v[5];
        Categories(line, v);
        int32_t count = 0;
        for (int32_t x : v) count += x >= 10 ? 1 : 0;
        // More categories beat more points: four tens win over 30 points, 10 rebounds and 10
        // assists. Points decide between equal counts, and on a full tie the earlier line stays.
        if (count >= 3 && (count > bestCount || (count == bestCount && v[0] > bestPoints))) {
            best = p;
            bestCount = count;
            bestPoints = v[0];
        }
        return false;
    });
    if (best != nullptr) {
        if (value != nullptr) *value = bestPoints;
        if (subject != nullptr)
            *subject = (bestCount >= 4 ? BOX_SCORE_SUBJECT_QUADRUPLE_DOUBLE : BOX_SCORE_SUBJECT_TRIPLE_DOUBLE) + Overtime(game);
        return best;
    }
    // The second flag has effect only with the first, and a career high in any of the three
    // categories comes before a season high.
    if (flagA != 0) {
        if (PLAYER_RECORD* p = PersonalBest(game, side, PLAYER_HIGHS_CAREER, value, subject)) return p;
        if (flagB != 0) {
            if (PLAYER_RECORD* p = PersonalBest(game, side, PLAYER_HIGHS_SEASON, value, subject)) return p;
        }
    }
    int32_t points = 0;
    best = BoxScoreGame_TopScorer(game, side, &points);
    if (value != nullptr) *value = points;
    if (subject != nullptr && best != nullptr) *subject = BOX_SCORE_SUBJECT_TOP_SCORER + Overtime(game);
    return best;
}

// ---- Lines ----

#define BOX_SCORE_BIT_FIELD(Name, member, shift, bits)                                                                        \
    int32_t BoxScoreLine_Get##Name(const BOX_SCORE_LINE* line) { return line != nullptr ? GetBits(line->member, shift, bits) : 0; } \
    void BoxScoreLine_Set##Name(BOX_SCORE_LINE* line, int32_t value)                                                          \
    {                                                                                                                         \
        if (line != nullptr) SetBits(&line->member, shift, bits, value);                                                      \
    }                                                                                                                         \
    void BoxScoreLine_Add##Name(BOX_SCORE_LINE* line, int32_t value)                                                          \
    {                                                                                                                         \
        if (line != nullptr) AddBits(&line->member, shift, bits, value);                                                      \
    }
// These shifts and widths repeat the layout in BoxScoreLine_Set and BoxScoreLine_Get and must
// agree with them. The generated functions accept a null line: get returns 0, set and add do
// nothing.
BOX_SCORE_BIT_FIELD(FieldGoalsAttempted, shooting, 0, 7)
BOX_SCORE_BIT_FIELD(FieldGoalsMade, shooting, 7, 7)
BOX_SCORE_BIT_FIELD(ThreesAttempted, shooting, 14, 7)
BOX_SCORE_BIT_FIELD(ThreesMade, shooting, 21, 7)
BOX_SCORE_BIT_FIELD(Fouls, shooting, 28, 4)
BOX_SCORE_BIT_FIELD(Minutes, minutesAndMore, 0, 7)
BOX_SCORE_BIT_FIELD(Steals, minutesAndMore, 7, 7)
BOX_SCORE_BIT_FIELD(Turnovers, minutesAndMore, 14, 7)
BOX_SCORE_BIT_FIELD(Blocks, minutesAndMore, 21, 6)
BOX_SCORE_BIT_FIELD(OffensiveRebounds, minutesAndMore, 27, 5)
#undef BOX_SCORE_BIT_FIELD

#define BOX_SCORE_BYTE_FIELD(Name, member, bits)                                                                         \
    int32_t BoxScoreLine_Get##Name(const BOX_SCORE_LINE* line) { return line != nullptr ? (line->member & Mask(bits)) : 0; } \
    void BoxScoreLine_Set##Name(BOX_SCORE_LINE* line, int32_t value)                                                     \
    {                                                                                                                    \
        if (line != nullptr) line->member = static_cast<uint8_t>((line->member & ~Mask(bits)) | Saturate(value, bits));  \
    }                                                                                                                    \
    void BoxScoreLine_Add##Name(BOX_SCORE_LINE* line, int32_t value)                                                     \
    {                                                                                                                    \
        if (line == nullptr) return;                                                                                     \
        const uint32_t v = (static_cast<uint32_t>(line->member & Mask(bits)) + static_cast<uint32_t>(value)) & Mask(bits); \
        line->member = static_cast<uint8_t>((line->member & ~Mask(bits)) | v);                                           \
    }
BOX_SCORE_BYTE_FIELD(FreeThrowsAttempted, freeThrowsAttempted, 8)
BOX_SCORE_BYTE_FIELD(FreeThrowsMade, freeThrowsMade, 8)
BOX_SCORE_BYTE_FIELD(DefensiveRebounds, defensiveRebounds, 8)
BOX_SCORE_BYTE_FIELD(Assists, assistsAndInjured, 7)
#undef BOX_SCORE_BYTE_FIELD

int32_t BoxScoreLine_GetPlusMinus(const BOX_SCORE_LINE* line) { return line != nullptr ? line->plusMinus : 0; }
// Plus-minus has a whole signed word, so it is neither clamped nor masked and may be negative.
void BoxScoreLine_SetPlusMinus(BOX_SCORE_LINE* line, int32_t value)
{
    if (line != nullptr) line->plusMinus = value;
}
void BoxScoreLine_AddPlusMinus(BOX_SCORE_LINE* line, int32_t value)
{
    // The sum is made in unsigned arithmetic because signed overflow is undefined.
    if (line != nullptr) line->plusMinus = static_cast<int32_t>(static_cast<uint32_t>(line->plusMinus) + static_cast<uint32_t>(value));
}

int32_t BoxScoreLine_GetInjured(const BOX_SCORE_LINE* line) { return line != nullptr && (line->assistsAndInjured & 0x80u) != 0 ? 1 : 0; }
// Replaces the top bit and keeps the seven assist bits below it; the assist setters leave this bit
// alone in turn.
void BoxScoreLine_SetInjured(BOX_SCORE_LINE* line, int32_t injured)
{
    if (line != nullptr) line->assistsAndInjured = static_cast<uint8_t>((line->assistsAndInjured & 0x7Fu) | (injured != 0 ? 0x80u : 0u));
}

PLAYER_RECORD* BoxScoreLine_GetPlayer(BOX_SCORE_LINE* line)
{
    if (line == nullptr) return nullptr;
    // The pointer takes precedence, and the index is used while the pointer is null. The result is
    // stored in the line, which is why this getter takes a line it can modify.
    if (line->player == nullptr && line->playerIndex >= 0) line->player = Roster_GetPlayer(line->playerIndex);
    return line->player;
}

// Sets both references together so that they cannot name different players. Null gives index -1,
// which makes the line empty and ends the side's walk there.
void BoxScoreLine_SetPlayer(BOX_SCORE_LINE* line, PLAYER_RECORD* player)
{
    if (line == nullptr) return;
    line->player = player;
    line->playerIndex = player != nullptr ? Roster_GetPlayerIndex(player) : -1;
}

int32_t BoxScoreLine_GetRebounds(const BOX_SCORE_LINE* line) { return BoxScoreLine_GetDefensiveRebounds(line) + BoxScoreLine_GetOffensiveRebounds(line); }
