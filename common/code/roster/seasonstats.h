// Season statistics history: one packed 36-byte record per player and season (slots 0-21, 0 the
// current season) plus the current playoffs (slot 22), handed out from a free list of record
// indices of the roster's season statistics table, and the split selector (regular season or
// playoffs) that decides which current record is read and written.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    SEASON_SLOT_CURRENT = 0,
    SEASON_SLOT_OLDEST = 21,
    SEASON_SLOT_PLAYOFFS = 22,
    SEASON_SLOTS = 23,
    SEASON_FIELD_STATS = 18,      // ids 0-17
    SEASON_FIELD_IDS = 32,        // ids 0-31 are stored fields
    SEASON_FIELD_ZERO = 32,       // reads 0
    SEASON_FIELD_MINUS_ONE = 33,  // reads -1
    SEASON_FREE_CAPACITY = 12000,
    SEASON_SAVE_SIZE = 4 + 2 * SEASON_FREE_CAPACITY,
    SEASON_SPLIT_REGULAR = 0,
    SEASON_SPLIT_PLAYOFFS = 1,
};
static_assert(SEASON_SAVE_SIZE == 24004);

// Reading (split-aware where named so).
int32_t SeasonStats_GetField(int32_t slot, const PLAYER_RECORD* player, int32_t field);
float RosterPlayer_GetSeasonStat(const PLAYER_RECORD* player, int32_t field, int32_t slot);
float RosterPlayer_GetCurrentSeasonStat(const PLAYER_RECORD* player, int32_t field);
float RosterPlayer_GetCareerStat(const PLAYER_RECORD* player, int32_t field);
float RosterTeam_SumCurrentSeasonStat(const TEAM_RECORD* team, int32_t field);
float RosterTeam_SumSeasonStat(const TEAM_RECORD* team, int32_t field, int32_t slot);

// Writing the current record; 0 when no record could be had (nothing is written then).
int32_t SeasonStats_SetField(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t field, int32_t value);
int32_t SeasonStats_AddToField(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t field, int32_t delta);
void SeasonStats_ClearField(PLAYER_RECORD* player, int32_t field, int32_t slot);
void SeasonStats_ClearPlayer(PLAYER_RECORD* player);
void SeasonStats_NewSeason();

// The free list.
void SeasonStats_OnRosterLoaded();
int32_t SeasonStats_AllocRecord();
void SeasonStats_FreeSlot(PLAYER_RECORD* player, int32_t slot);
void SeasonStats_ClearRecord(int32_t index);
int32_t SeasonStats_IsValidIndex(int32_t index);
// 65535 when no player of the team has a record in that slot.
uint16_t SeasonStats_TakeFromTeam(TEAM_RECORD* team, int32_t slot);
int32_t SeasonStats_StealRecord();
uint32_t SeasonStats_GetSaveSize();
// The save form: the count (32 bits), then the 12,000 entries; the bytes written (0 when the
// destination is short).
uint32_t SeasonStats_SaveFreeList(void* destination, uint32_t capacity);
// 1 when the save form was taken; a damaged one is refused and the list rebuilt from the roster.
int32_t SeasonStats_LoadFreeList(const void* source, uint32_t size);
int32_t SeasonStats_GetFreeCount();
int32_t SeasonStats_GetLowWaterMark();

// Split selector.
void SeasonStats_SetSplit(int32_t split);
int32_t SeasonStats_GetSplit();
void SeasonStats_BeginRegularSeason();
void SeasonStats_BeginPlayoffs();
void SeasonStats_RestoreSplit();
void SeasonStats_SelectSplitForMode();
void SeasonStats_SelectSplitForFranchise();
