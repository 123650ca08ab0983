// The prospect list: the 80 prospects of the coming draft, each with what every user slot's
// scouts have learnt of him, the big board and the mock draft.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "hpl/code/gamemodes/scoutreport.h"

struct PLAYER_RECORD;
struct NAME_ENTRY;
struct TEAM_RECORD;

enum : int32_t {
    PROSPECT_COUNT = 80,
    PROSPECT_SLOTS = 8,
    PROSPECT_BOARD = 30,
    PROSPECT_BOARD_DAYS = 28,
    // The saved form: 80 entries of 60 bytes, the board, the previous board and the mock draft
    // (one signed byte a place), the board round and the ready flag.
    PROSPECT_SAVED_ENTRY_BYTES = 60,
    PROSPECT_SAVED_BOARD = PROSPECT_COUNT * PROSPECT_SAVED_ENTRY_BYTES,
    PROSPECT_SAVED_BYTES = PROSPECT_SAVED_BOARD + 3 * PROSPECT_BOARD + 2,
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
    int32_t marked;     // taken for the moment (the mock draft's picks), not saved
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
PROSPECT_ENTRY* ProspectList_GetMockEntry(int32_t place);
void ProspectList_SetMockPick(int32_t place, int32_t index);
// Undrafted prospects at a position (5: any) that no one has taken for the moment.
int32_t ProspectList_CountAvailable(int32_t position);
PROSPECT_ENTRY* ProspectList_GetNthAvailable(int32_t n, int32_t position);
void ProspectList_MarkTaken(PROSPECT_ENTRY* entry);
void ProspectList_ClearMarks();
// Prospects the active team's scouts have reported on at least once.
int32_t ProspectList_CountScouted();
PROSPECT_ENTRY* ProspectList_GetNthScouted(int32_t n);
// Reports the team's slot has on the prospect (0 for a team no user runs).
int32_t ProspectList_GetReports(const PROSPECT_ENTRY* entry, const TEAM_RECORD* team);
// A scouting trip or workout for the team's slot: a report more, the last report's round and
// points kept, the points added.
void ProspectList_AddPoints(PROSPECT_ENTRY* entry, const TEAM_RECORD* team, int32_t points);

// The league's big board: place 0..29, or null for an empty place.
PROSPECT_ENTRY* ProspectList_GetBoardEntry(int32_t place);
PROSPECT_ENTRY* ProspectList_GetPreviousBoardEntry(int32_t place);
int32_t ProspectList_GetBoardRound();
// Every prospect by his value as the league knows him, best first: the first 30 make the board and
// each gets his tier by rank (bounds drawn from the shared generator).
void ProspectList_RankBoard();
// The board's calendar step: while the list is ready, the next round is ranked and the step comes
// again four weeks later; otherwise nothing, and it is not added again.
int32_t ProspectList_BoardEvent(PACKED_DATE date, int32_t parameter, void* menu);

// The saved form (PROSPECT_SAVED_BYTES); players as roster indices, 0xFFFF for none.
// The comparison table of franchise start: for every position, size class and tier, up to five
// current league players with 4 to 14 seasons whose names the name tables hold, drawn by the
// engine-wide generator; the tier's bounds widen until five qualify or 50 tries are made.
void Scout_BuildComparisonTable();
// The saved form: 150 pairs of 32-bit name-table indices (-1 none) in position, size class, tier,
// place order; a check that refuses an index past its table; the unpacking of a checked block.
enum : uint32_t { COMPARISON_SAVED_BYTES = 1200 };
void Scout_PackComparisonTable(uint8_t* block);
const char* Scout_CheckComparisonTable(const uint8_t* block);
void Scout_UnpackComparisonTable(const uint8_t* block);

void ProspectList_Pack(uint8_t* block);
// What is wrong with a saved form (a player past the roster, a place naming no prospect), or null.
const char* ProspectList_CheckPacked(const uint8_t* block);
// The list from a saved form that passed the check; who drafted a prospect is not in it.
void ProspectList_Unpack(const uint8_t* block);
