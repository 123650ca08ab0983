#include "hpl/code/gamemodes/prospects.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/ratings/formulas.h"

namespace {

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

PROSPECT_ENTRY* AtPlace(const int32_t* places, int32_t place)
{
    if (place < 0 || place >= PROSPECT_BOARD || !ValidIndex(places[place])) return nullptr;
    PROSPECT_ENTRY* e = &g_list.entries[places[place]];
    return e->player != nullptr ? e : nullptr;
}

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
    g_list = PROSPECT_LIST{};
    for (PROSPECT_ENTRY& e : g_list.entries) e.draftedBy = -1;
    for (int32_t& m : g_list.mock) m = -1;
    for (int32_t& b : g_list.board) b = -1;
    for (int32_t& b : g_list.previousBoard) b = -1;
}

void ProspectList_Register(PLAYER_RECORD* player, int32_t index)
{
    if (!ValidIndex(index)) return;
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
    for (int32_t i = 0; player != nullptr && i < PROSPECT_COUNT; ++i)
        if (g_list.entries[i].player == player) return i;
    return -1;
}

int32_t ProspectList_GetMockPick(int32_t place) { return place >= 0 && place < PROSPECT_BOARD ? g_list.mock[place] : -1; }
void ProspectList_SetMockPick(int32_t place, int32_t index)
{
    if (place >= 0 && place < PROSPECT_BOARD) g_list.mock[place] = index;
}

int32_t ProspectList_CountAvailable(int32_t position)
{
    int32_t n = 0;
    for (const PROSPECT_ENTRY& e : g_list.entries)
        n += e.player != nullptr && e.draftedBy < 0 && (position == 5 || e.player->position == position) ? 1 : 0;
    return n;
}

PROSPECT_ENTRY* ProspectList_GetNthAvailable(int32_t n, int32_t position)
{
    for (PROSPECT_ENTRY& e : g_list.entries)
        if (e.player != nullptr && e.draftedBy < 0 && (position == 5 || e.player->position == position) && n-- == 0) return &e;
    return nullptr;
}

void ProspectList_AddPoints(PROSPECT_ENTRY* entry, const TEAM_RECORD* team, int32_t points)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    if (entry == nullptr || slot < 0 || slot >= PROSPECT_SLOTS) return;
    ++entry->reports[slot];
    entry->roundAtReport[slot] = g_list.boardRound;
    entry->previousPoints[slot] = entry->points[slot];
    entry->points[slot] += points;
}

float Scout_ProspectValue(const PROSPECT_ENTRY* entry, const TEAM_RECORD*, float x, int32_t)
{
    if (entry == nullptr || entry->player == nullptr) return 0.0f;
    x = x < 0.0f ? 0.0f : x > 1.0f ? 1.0f : x;
    const float potential = static_cast<float>(entry->player->ratings[32]) / 100.0f;
    return x * potential + (1.0f - x) * RosterPlayer_GetOverallRatingRaw(entry->player);
}

PROSPECT_ENTRY* ProspectList_GetBoardEntry(int32_t place) { return AtPlace(g_list.board, place); }
PROSPECT_ENTRY* ProspectList_GetPreviousBoardEntry(int32_t place) { return AtPlace(g_list.previousBoard, place); }
int32_t ProspectList_GetBoardRound() { return g_list.boardRound; }

void ProspectList_RankBoard()
{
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
        if (best < 0) break;
        marked[best] = true;
        order[ranked++] = best;
    }
    std::memcpy(g_list.previousBoard, g_list.board, sizeof g_list.board);
    for (int32_t place = 0; place < PROSPECT_BOARD; ++place) g_list.board[place] = place < ranked ? order[place] : -1;
    for (int32_t i = 0; i < ranked; ++i)
        g_list.entries[order[i]].tier = i <= 4 ? 0 : i < b1 ? 1 : i < b2 ? 2 : i < b3 ? 3 : 4;
}

int32_t ProspectList_BoardEvent(PACKED_DATE date, int32_t, void*)
{
    if (!g_list.ready) return 1;
    Calendar_AddEvent(EVENT_BIG_BOARD, 0, Date_AddDays(date, PROSPECT_BOARD_DAYS), 0);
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
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t place = 0; place < PROSPECT_BOARD; ++place)
            block[PROSPECT_SAVED_BOARD + PROSPECT_BOARD * k + place] = static_cast<uint8_t>(static_cast<int8_t>(PlaceList(k)[place]));
    block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD] = static_cast<uint8_t>(g_list.boardRound);
    block[PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD + 1] = static_cast<uint8_t>(g_list.ready);
}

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
