// The prospect list: the 80 prospects of the coming draft, each with what every user slot's
// scouts have learnt of him, the big board and the mock draft.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    PROSPECT_COUNT = 80,
    PROSPECT_SLOTS = 8,
    PROSPECT_BOARD = 30,
};

struct PROSPECT_ENTRY {
    PLAYER_RECORD* player;
    int32_t points[PROSPECT_SLOTS];
    int32_t previousPoints[PROSPECT_SLOTS];
    int32_t roundAtReport[PROSPECT_SLOTS];
    int32_t reports[PROSPECT_SLOTS];
    int32_t workouts[PROSPECT_SLOTS];
    int32_t tier;
    int32_t draftedBy;  // league index of the team that drafted him, -1 while he is available
};

// Every entry empty, the board and the mock draft cleared.
void ProspectList_Reset();
// The entry takes the player with no scouting knowledge; the list is ready. A null player leaves
// the entry empty (no free record was found for him).
void ProspectList_Register(PLAYER_RECORD* player, int32_t index);
int32_t ProspectList_IsReady();
PLAYER_RECORD* ProspectList_GetPlayer(int32_t index);
PROSPECT_ENTRY* ProspectList_GetEntry(int32_t index);
int32_t ProspectList_FindIndex(const PLAYER_RECORD* player);
int32_t ProspectList_GetMockPick(int32_t place);
void ProspectList_SetMockPick(int32_t place, int32_t index);
// Undrafted prospects at a position (5: any).
int32_t ProspectList_CountAvailable(int32_t position);
PROSPECT_ENTRY* ProspectList_GetNthAvailable(int32_t n, int32_t position);
// A scouting trip or workout for the team's slot: a report more, the last report's round and
// points kept, the points added.
void ProspectList_AddPoints(PROSPECT_ENTRY* entry, const TEAM_RECORD* team, int32_t points);
// x times the potential plus (1 - x) times the overall rating, both 0..1, clamping x to 0..1.
float Scout_ProspectValue(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team, float x, int32_t mode);
