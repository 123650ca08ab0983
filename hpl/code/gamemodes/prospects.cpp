/*
 * Keeps the coming draft's prospects in one list shared by the whole program and converts it to
 * and from a block of bytes. Scouting adds points to an entry per user slot, and a calendar step
 * that adds itself again ranks the entries into a board and tiers. Places hold entry indices, not
 * pointers, so registering another player at an index changes whom those places show.
 * ProspectList_Reset has to come first, since zeroed places would name entry 0. The second half
 * draws comparison players from the league's rosters into the franchise state and packs them as
 * name indices.
 */
#include "hpl/code/gamemodes/prospects.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// The three place lists hold indices into entries, with -1 for an empty place. boardRound counts
// the calendar rankings and is stamped on scouting reports.
struct PROSPECT_LIST {
    PROSPECT_ENTRY entries[PROSPECT_COUNT];
    int32_t ready;
    int32_t mock[PROSPECT_BOARD];
    int32_t board[PROSPECT_BOARD];
    int32_t previousBoard[PROSPECT_BOARD];
    int32_t boardRound;
};
PROSPECT_LIST g_list;

bool ValidIndex(int32_t index) { return index >= 0 && index < PROSPECT_COUNT; }

constexpr int32_t EVENT_BIG_BOARD = 9;
constexpr uint16_t NO_PLAYER = 0xFFFFu;

// An empty place holds -1, which fails ValidIndex, so it comes back as null just like a place out
// of range. An index whose entry has no player gives null too, so callers need a single test.
PROSPECT_ENTRY* AtPlace(const int32_t* places, int32_t place)
{
    if (place < 0 || place >= PROSPECT_BOARD || !ValidIndex(places[place])) return nullptr;
    PROSPECT_ENTRY* e = &g_list.entries[places[place]];
    return e->player != nullptr ? e : nullptr;
}

// The type of the argument sets how many bytes are written, which is why Pack casts before the
// call. Copying bytes avoids any need for the block to be aligned, and they keep the machine's own
// byte order.
template <typename T>
void Put(uint8_t* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

template <typename T>
T Get(const uint8_t* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The index has to lead back to the same record, so a pointer that the roster does not resolve to
// itself is saved as no player. 0xFFFF is refused as an index because it is the mark for none.
uint16_t PlayerIndexOf(const PLAYER_RECORD* p)
{
    const int32_t i = p != nullptr ? Roster_GetPlayerIndex(p) : -1;
    return i >= 0 && i < 0xFFFF && Roster_GetPlayer(i) == p ? static_cast<uint16_t>(i) : NO_PLAYER;
}

// The three place lists of the saved form, in their order.
int32_t* PlaceList(int32_t k) { return k == 0 ? g_list.board : k == 1 ? g_list.previousBoard : g_list.mock; }

}  // namespace

void ProspectList_Reset()
{
    // Zeroing alone is not enough: 0 is a valid entry index and a valid league index, so the
    // drafting team and the places must then be set to -1.
    g_list = PROSPECT_LIST{};
    for (PROSPECT_ENTRY& e : g_list.entries) e.draftedBy = -1;
    for (int32_t& m : g_list.mock) m = -1;
    for (int32_t& b : g_list.board) b = -1;
    for (int32_t& b : g_list.previousBoard) b = -1;
}

void ProspectList_Register(PLAYER_RECORD* player, int32_t index)
{
    if (!ValidIndex(index)) return;
    // The whole entry is replaced, so points, reports and tier of an earlier holder of the index
    // are gone. Places already naming this index are left alone.
    g_list.entries[index] = PROSPECT_ENTRY{};
    g_list.entries[index].player = player;
    g_list.entries[index].draftedBy = -1;
    g_list.ready = 1;
}

int32_t ProspectList_IsReady() { return g_list.ready; }
PLAYER_RECORD* ProspectList_GetPlayer(int32_t index) { return ValidIndex(index) ? g_list.entries[index].player : nullptr; }
PROSPECT_ENTRY* ProspectList_GetEntry(int32_t index) { return ValidIndex(index) ? &g_list.entries[index] : nullptr; }

int32_t ProspectList_FindIndex(const PLAYER_RECORD* player)
{
    // The null test in the loop condition keeps a null player from matching the first empty entry;
    // the answer is then -1.
    for (int32_t i = 0; player != nullptr && i < PROSPECT_COUNT; ++i)
        if (g_list.entries[i].player == player) return i;
    return -1;
}

int32_t ProspectList_GetMockPick(int32_t place) { return place >= 0 && place < PROSPECT_BOARD ? g_list.mock[place] : -1; }
PROSPECT_ENTRY* ProspectList_GetMockEntry(int32_t place) { return AtPlace(g_list.mock, place); }
void ProspectList_SetMockPick(int32_t place, int32_t index)
{
    // The index is stored unchecked. -1 empties the place, and AtPlace screens out other indices
    // outside the list when the entry is fetched.
    if (place >= 0 && place < PROSPECT_BOARD) g_list.mock[place] = index;
}

// Uses the same filter as ProspectList_GetNthAvailable, so n from 0 to this count less one finds a
// prospect there as long as no mark, draft or position changes between the calls.
int32_t ProspectList_CountAvailable(int32_t position)
{
    int32_t n = 0;
    for (const PROSPECT_ENTRY& e : g_list.entries)
        n += e.player != nullptr && e.draftedBy < 0 && e.marked == 0 && (position == 5 || e.player->position == position) ? 1 : 0;
    return n;
}

// n goes down only on entries that pass the other tests, because it stands last in the condition.
// With n = 2 two matches are passed over and the third is returned; an n past the last match gives
// null.
PROSPECT_ENTRY* ProspectList_GetNthAvailable(int32_t n, int32_t position)
{
    for (PROSPECT_ENTRY& e : g_list.entries)
        if (e.player != nullptr && e.draftedBy < 0 && e.marked == 0 && (position == 5 || e.player->position == position) && n-- == 0) return &e;
    return nullptr;
}

void ProspectList_AddPoints(PROSPECT_ENTRY* entry, const TEAM_RECORD* team, int32_t points)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (entry == nullptr || slot < 0 || slot >= PROSPECT_SLOTS) return;
    ++entry->reports[slot];
    entry->roundAtReport[slot] = g_list.boardRound;
    // The old total has to be copied before the addition. With 10 points held and 5 added,
    // previousPoints becomes 10 and points 15, so the gain of the last report can be told.
    entry->previousPoints[slot] = entry->points[slot];
    entry->points[slot] += points;
}

void ProspectList_MarkTaken(PROSPECT_ENTRY* entry)
{
    if (entry != nullptr) entry->marked = 1;
}

void ProspectList_ClearMarks()
{
    for (PROSPECT_ENTRY& e : g_list.entries) e.marked = 0;
}

int32_t ProspectList_GetReports(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team)
{
    const int32_t slot = team != nullptr ? Franchise_GetUserSlotOfTeam(team) : -1;
    return entry != nullptr && slot >= 0 && slot < PROSPECT_SLOTS ? entry->reports[slot] : 0;
}

// Counts for whichever team is active at the time of the call. An index taken from this count fits
// ProspectList_GetNthScouted only while the same team stays active.
int32_t ProspectList_CountScouted()
{
    int32_t n = 0;
    for (const PROSPECT_ENTRY& e : g_list.entries)
        n += e.player != nullptr && ProspectList_GetReports(&e, Franchise_GetActiveTeam()) > 0 ? 1 : 0;
    return n;
}

PROSPECT_ENTRY* ProspectList_GetNthScouted(int32_t n)
{
    for (PROSPECT_ENTRY& e : g_list.entries)
        if (e.player != nullptr && ProspectList_GetReports(&e, Franchise_GetActiveTeam()) > 0 && n-- == 0) return &e;
    return nullptr;
}

PROSPECT_ENTRY* ProspectList_GetBoardEntry(int32_t place) { return AtPlace(g_list.board, place); }
PROSPECT_ENTRY* ProspectList_GetPreviousBoardEntry(int32_t place) { return AtPlace(g_list.previousBoard, place); }
int32_t ProspectList_GetBoardRound() { return g_list.boardRound; }

// Ranks by picking the best remaining entry over and over. Equal values go to the lower index
// because the comparison is strict. With 80 players this values 80 + 79 + ... + 1 = 3240 entries,
// as nothing is cached between passes.
void ProspectList_RankBoard()
{
    // The tier bounds fall in 12..18, 27..33 and 50..65. The ranges do not overlap, so the bounds
    // rise in order whatever is drawn. The three draws are made even for an empty list and so move
    // the shared generator on.
    const int32_t b1 = 12 + static_cast<int32_t>(Rand_GlobalNext64() % 7u);
    const int32_t b2 = 27 + static_cast<int32_t>(Rand_GlobalNext64() % 7u);
    const int32_t b3 = 50 + static_cast<int32_t>(Rand_GlobalNext64() % 16u);
    bool marked[PROSPECT_COUNT] = {};
    int32_t order[PROSPECT_COUNT];
    int32_t ranked = 0;
    for (int32_t k = 0; k < PROSPECT_COUNT; ++k) {
        int32_t best = -1;
        float bestValue = -1.0f;
        for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
            if (marked[i] || g_list.entries[i].player == nullptr) continue;
            const float v = Scout_ProspectValue(&g_list.entries[i], nullptr, 0.2f, 0);
            if (v > bestValue) {
                bestValue = v;
                best = i;
            }
        }
        // Reached when no player is left or none of the rest is worth more than -1. Entries not
        // ranked keep the tier they had.
        if (best < 0) break;
        marked[best] = true;
        order[ranked++] = best;
    }
    // The old board must be saved before the next line overwrites it. Each call shifts the boards,
    // so ranking twice in a row loses the board before last.
    std::memcpy(g_list.previousBoard, g_list.board, sizeof g_list.board);
    for (int32_t place = 0; place < PROSPECT_BOARD; ++place) g_list.board[place] = place < ranked ? order[place] : -1;
    // With bounds 14, 30 and 55, ranks 0 to 4 get tier 0, 5 to 13 tier 1, 14 to 29 tier 2, 30 to
    // 54 tier 3 and the rest tier 4. The whole ranking gets tiers, not just the 30 on the board.
    for (int32_t i = 0; i < ranked; ++i)
        g_list.entries[order[i]].tier = i <= 4 ? 0 : i < b1 ? 1 : i < b2 ? 2 : i < b3 ? 3 : 4;
}

int32_t ProspectList_BoardEvent(PACKED_DATE date, int32_t, void*)
{
    // Returning before the event is added ends the chain, so a list that becomes ready later needs
    // the event added afresh.
    if (!g_list.ready) return 1;
    Calendar_AddEvent(EVENT_BIG_BOARD, 0, Date_AddDays(date, PROSPECT_BOARD_DAYS), 0);
    // The round goes up before the ranking, so reports made from now on carry the number of the
    // new board.
    ++g_list.boardRound;
    ProspectList_RankBoard();
    return 1;
}

void ProspectList_Pack(uint8_t* block)
{
    if (block == nullptr) return;
    std::memset(block, 0, PROSPECT_SAVED_BYTES);
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        const PROSPECT_ENTRY& e = g_list.entries[i];
        uint8_t* at = block + PROSPECT_SAVED_ENTRY_BYTES * i;
        Put(at, PlayerIndexOf(e.player));
        for (int32_t slot = 0; slot < PROSPECT_SLOTS; ++slot) {
            Put(at + 2 + 2 * slot, static_cast<uint16_t>(e.points[slot]));
            Put(at + 18 + 2 * slot, static_cast<uint16_t>(e.previousPoints[slot]));
            at[34 + slot] = static_cast<uint8_t>(e.roundAtReport[slot]);
            at[42 + slot] = static_cast<uint8_t>(e.reports[slot]);
            at[50 + slot] = static_cast<uint8_t>(e.workouts[slot]);
        }
        at[58] = static_cast<uint8_t>(e.tier);
    }
    // The lists follow the 4800 entry bytes, 30 bytes apiece: place 2 of the previous board is at
    // 4800 + 30 + 2 = 4832. An empty place is stored as 255 and reads back as -1 through the
    // signed byte.
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t place = 0; place < PROSPECT_BOARD; ++place)
            block[PROSPECT_SAVED_BOARD + PROSPECT_BOARD * k + place] = static_cast<uint8_t>(static_cast<int8_t>(PlaceList(k)[place]));
    block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD] = static_cast<uint8_t>(g_list.boardRound);
    block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD + 1] = static_cast<uint8_t>(g_list.ready);
}

// Measures player indices against the roster in memory, so the roster that belongs to the block
// must be loaded first. The first fault found ends the check.
const char* ProspectList_CheckPacked(const uint8_t* block)
{
    if (block == nullptr) return "no prospect block";
    const int32_t players = Roster_GetPlayerCount();
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        const uint16_t p = Get<uint16_t>(block + PROSPECT_SAVED_ENTRY_BYTES * i);
        if (p != NO_PLAYER && p >= players) return "prospect past the roster";
        if (block[PROSPECT_SAVED_ENTRY_BYTES * i + 58] > 4) return "prospect tier past 4";
    }
    for (int32_t k = 0; k < 3 * PROSPECT_BOARD; ++k) {
        const int8_t place = static_cast<int8_t>(block[PROSPECT_SAVED_BOARD + k]);
        if (place < -1 || place >= PROSPECT_COUNT) return "board place past the prospect list";
    }
    return nullptr;
}

void ProspectList_Unpack(const uint8_t* block)
{
    // Resetting first means a null or refused block leaves an empty list that is not ready. It
    // also supplies draftedBy and marked, which the block does not hold.
    ProspectList_Reset();
    if (block == nullptr || ProspectList_CheckPacked(block) != nullptr) return;
    for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
        PROSPECT_ENTRY& e = g_list.entries[i];
        const uint8_t* at = block + PROSPECT_SAVED_ENTRY_BYTES * i;
        const uint16_t p = Get<uint16_t>(at);
        e.player = p != NO_PLAYER ? Roster_GetPlayer(p) : nullptr;
        for (int32_t slot = 0; slot < PROSPECT_SLOTS; ++slot) {
            e.points[slot] = Get<uint16_t>(at + 2 + 2 * slot);
            e.previousPoints[slot] = Get<uint16_t>(at + 18 + 2 * slot);
            e.roundAtReport[slot] = at[34 + slot];
            e.reports[slot] = at[42 + slot];
            e.workouts[slot] = at[50 + slot];
        }
        e.tier = at[58];
    }
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t place = 0; place < PROSPECT_BOARD; ++place)
            PlaceList(k)[place] = static_cast<int8_t>(block[PROSPECT_SAVED_BOARD + PROSPECT_BOARD * k + place]);
    g_list.boardRound = block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD];
    g_list.ready = block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD + 1] != 0 ? 1 : 0;
}

// ---- Comparison table ----

namespace {

constexpr int32_t COMPARISON_TRIES = 50;
static_assert(COMPARISON_SAVED_BYTES == 5u * COMPARISON_SIZES * COMPARISON_TIERS * COMPARISON_PLACES * 8u);

struct COMPARISON_CANDIDATE {
    const NAME_ENTRY* last;
    const NAME_ENTRY* first;
};

// Five bits starting at bit 10, so the value lies in 0..31.
int32_t SeasonsOf(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 10) & 0x1Fu); }

// The league's players of the cell under the tier bounds (lo, hi): at most `capacity` kept.
int32_t CountCell(int32_t position, int32_t size, int32_t tier, int32_t lo, int32_t hi, COMPARISON_CANDIDATE* out,
                  int32_t capacity)
{
    int32_t n = 0;
    for (int32_t t = 0; t < 30; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        const int32_t count = team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
        for (int32_t k = 0; k < count; ++k) {
            const PLAYER_RECORD* p = team->players[k];
            if (p == nullptr || p->position != position || SeasonsOf(p) < 4 || SeasonsOf(p) > 14) continue;
            if (Scout_SizeClass(p) != size) continue;
            const int32_t r = RosterPlayer_GetOverallRating(p);
            // The lower bound belongs to the middle tier and the upper bound to the top one: with
            // 72 and 84, a rating of 71 is tier 0, 72 and 83 are tier 1, and 84 is tier 2.
            const int32_t in = r < lo ? 0 : r < hi ? 1 : 2;
            if (in != tier || p->lastName == nullptr || p->firstName == nullptr) continue;
            const NAME_ENTRY* last = NameTable_FindLastName(p->lastName);
            const NAME_ENTRY* first = NameTable_FindFirstName(p->firstName);
            if (last == nullptr || first == nullptr) continue;
            // n goes on counting past the capacity while storing stops, so the caller must clamp
            // the result before indexing the candidates.
            if (n < capacity) out[n] = {last, first};
            ++n;
        }
    }
    return n;
}

uint8_t* ComparisonAt(uint8_t* block, int32_t cell, int32_t place) { return block + 8u * static_cast<uint32_t>(cell * COMPARISON_PLACES + place); }

int32_t ReadIndex(const uint8_t* at)
{
    int32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

}  // namespace

void Scout_BuildComparisonTable()
{
    static COMPARISON_CANDIDATE found[30 * TEAM_PLAYER_SLOTS];
    constexpr int32_t capacity = static_cast<int32_t>(sizeof found / sizeof found[0]);
    FRANCHISE_STATE* s = Franchise_GetState();
    std::memset(s->comparison, 0, sizeof s->comparison);
    for (int32_t position = 0; position < 5; ++position)
        for (int32_t size = 0; size < COMPARISON_SIZES; ++size)
            for (int32_t tier = 0; tier < COMPARISON_TIERS; ++tier) {
                // Bounds start afresh for each cell, and a try that finds too few widens that tier
                // by one point. The middle tier alternates sides: after three failed tries 72 and
                // 84 have become 71 and 86. If the tries run out, the cell makes do with the last
                // count.
                int32_t lo = 72, hi = 84, count = 0;
                for (int32_t attempt = 1; attempt <= COMPARISON_TRIES; ++attempt) {
                    count = CountCell(position, size, tier, lo, hi, found, capacity);
                    if (count >= COMPARISON_PLACES) break;
                    if (tier == 0) ++lo;
                    else if (tier == 2) --hi;
                    else if (attempt % 2 == 1) ++hi;
                    else --lo;
                }
                if (count > capacity) count = capacity;
                COMPARISON_PAIR* cell = s->comparison[position][size][tier];
                bool drawn[capacity] = {};
                int32_t placed = 0;
                // An empty cell makes no draws, which also keeps the modulo below from dividing by
                // zero. Since repeats use up a draw, a cell can end with fewer names than
                // candidates; those placed come first and the rest stay null from the memset.
                const int32_t draws = count < COMPARISON_PLACES ? count : int32_t(COMPARISON_PLACES);
                for (int32_t d = 0; d < draws; ++d) {
                    const int32_t i = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(count));
                    if (drawn[i]) continue;  // a repeat is skipped, not drawn again
                    drawn[i] = true;
                    cell[placed++] = COMPARISON_PAIR{found[i].last, found[i].first};
                }
            }
}

void Scout_PackComparisonTable(uint8_t* block)
{
    // The four-dimensional array is walked as one flat run, so the saved order is the array's own.
    // Changing its dimensions or their order changes the saved form.
    const COMPARISON_PAIR* pairs = &Franchise_GetState()->comparison[0][0][0][0];
    for (int32_t i = 0; i < 5 * COMPARISON_SIZES * COMPARISON_TIERS * COMPARISON_PLACES; ++i) {
        const int32_t last = pairs[i].last != nullptr ? Roster_GetLastNameIndex(pairs[i].last) : -1;
        const int32_t first = pairs[i].first != nullptr ? Roster_GetFirstNameIndex(pairs[i].first) : -1;
        std::memcpy(ComparisonAt(block, 0, i), &last, 4);
        std::memcpy(ComparisonAt(block, 0, i) + 4, &first, 4);
    }
}

// The indices are checked against the name tables now loaded. -1 passes because it stands for an
// empty pair, which unpacking turns back into null.
const char* Scout_CheckComparisonTable(const uint8_t* block)
{
    for (int32_t i = 0; i < 5 * COMPARISON_SIZES * COMPARISON_TIERS * COMPARISON_PLACES; ++i) {
        const int32_t last = ReadIndex(block + 8u * static_cast<uint32_t>(i));
        const int32_t first = ReadIndex(block + 8u * static_cast<uint32_t>(i) + 4u);
        if (last < -1 || last >= Roster_GetLastNameCount()) return "comparison name past the last-name table";
        if (first < -1 || first >= Roster_GetFirstNameCount()) return "comparison name past the first-name table";
    }
    return nullptr;
}

void Scout_UnpackComparisonTable(const uint8_t* block)
{
    COMPARISON_PAIR* pairs = &Franchise_GetState()->comparison[0][0][0][0];
    for (int32_t i = 0; i < 5 * COMPARISON_SIZES * COMPARISON_TIERS * COMPARISON_PLACES; ++i) {
        const int32_t last = ReadIndex(block + 8u * static_cast<uint32_t>(i));
        const int32_t first = ReadIndex(block + 8u * static_cast<uint32_t>(i) + 4u);
        pairs[i] = COMPARISON_PAIR{last >= 0 ? Roster_GetLastName(last) : nullptr, first >= 0 ? Roster_GetFirstName(first) : nullptr};
    }
}
