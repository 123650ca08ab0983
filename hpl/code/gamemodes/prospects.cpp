#include "hpl/code/gamemodes/prospects.h"

#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/ratings/formulas.h"

namespace {

struct PROSPECT_LIST {
    PROSPECT_ENTRY entries[PROSPECT_COUNT];
    int32_t ready;
    int32_t mock[PROSPECT_BOARD];
};
PROSPECT_LIST g_list;

bool ValidIndex(int32_t index) { return index >= 0 && index < PROSPECT_COUNT; }

}  // namespace

void ProspectList_Reset()
{
    g_list = PROSPECT_LIST{};
    for (PROSPECT_ENTRY& e : g_list.entries) e.draftedBy = -1;
    for (int32_t& m : g_list.mock) m = -1;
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
    entry->roundAtReport[slot] = entry->tier;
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
