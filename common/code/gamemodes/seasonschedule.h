// The season schedule of the league modes: one array of SCHEDULE_GAME sorted by date, kept in
// the storage of the roster image's first preset table, with its count, capacity and cursor (the
// first entry not yet settled). Dates carry a sequence number in their low 5 bits that keeps
// games of one tip-off minute distinct and in insertion order.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterrecords.h"

enum : uint32_t {
    SCHEDULE_FLAG_FINAL = 0x01,
    SCHEDULE_FLAG_OVERTIME = 0x02,
    SCHEDULE_FLAG_UNUSED = 0x04,
    SCHEDULE_FLAG_SERIES = 0x08,
    SCHEDULE_FLAG_MARKED = 0x10,
    SCHEDULE_FLAG_DROPPED = 0x20,
    SCHEDULE_FLAG_SKIPPED = 0x40,
    SCHEDULE_SEQUENCE_MASK = 0x1F,
    SCHEDULE_TEMPLATE_SLOTS = 4,
    SCHEDULE_STATE_SIZE = 12,
};

struct SCHEDULE_STATE_RECORD {
    int32_t capacity;
    int32_t cursor;
    int32_t count;
};
static_assert(sizeof(SCHEDULE_STATE_RECORD) == SCHEDULE_STATE_SIZE);

// n days on (or back) at the same time of day and sequence number (the day steps of the roster's
// dates start at midnight).
PACKED_DATE Date_AddDaysKeepTime(PACKED_DATE date, int32_t n);

// ---- Templates (the roster image's preset tables) ----
void Schedule_SetTemplate(int32_t slot, SCHEDULE_GAME* table, int32_t count);
SCHEDULE_GAME* Schedule_GetTemplate(int32_t slot);
int32_t Schedule_GetTemplateCount(int32_t slot);
void Schedule_LoadTemplate(int32_t type, int32_t capacity);
// team map: per template team index, the league index it becomes.
void Schedule_BuildFranchiseSeason(const int8_t* teamMap);

// ---- Queries ----
int32_t Schedule_GetCount();
int32_t Schedule_GetCapacity();
int32_t Schedule_FindDateIndex(PACKED_DATE date);
int32_t Schedule_FindGameIndex(PACKED_DATE date);
SCHEDULE_GAME* Schedule_FindGame(PACKED_DATE date);
SCHEDULE_GAME* Schedule_GetGameByIndex(int32_t index);
SCHEDULE_GAME* Schedule_GetFirstGame();
SCHEDULE_GAME* Schedule_GetLastGame();
PACKED_DATE Schedule_GetNextUnplayedDate();
int32_t Schedule_GetCursor();
void Schedule_SetCursor(int32_t cursor);
SCHEDULE_GAME* Schedule_GetCurrentGame();
void Schedule_SetCurrentGame(SCHEDULE_GAME* game);
TEAM_RECORD* ScheduleGame_GetHomeTeam(const SCHEDULE_GAME* game);
TEAM_RECORD* ScheduleGame_GetAwayTeam(const SCHEDULE_GAME* game);
int32_t Schedule_CountGamesInRange(PACKED_DATE from, PACKED_DATE to);
int32_t Schedule_CountGamesOnDay(PACKED_DATE date);
SCHEDULE_GAME* Schedule_GetGameOnDay(PACKED_DATE date, int32_t n);
int32_t Schedule_CountUserGamesInRange(PACKED_DATE from, PACKED_DATE to);
int32_t Schedule_CountUserGamesOnDay(PACKED_DATE date);
int32_t Schedule_CountTeamGamesInRange(PACKED_DATE from, PACKED_DATE to, const TEAM_RECORD* team);
SCHEDULE_GAME* Schedule_FindTeamGameOnDay(PACKED_DATE date, const TEAM_RECORD* team);
SCHEDULE_GAME* Schedule_FindNthTeamGameFrom(PACKED_DATE date, int32_t n, const TEAM_RECORD* team);
SCHEDULE_GAME* Schedule_FindNextGameOfTeam(PACKED_DATE date, const TEAM_RECORD* team);
SCHEDULE_GAME* Schedule_FindPrevGameOfTeam(PACKED_DATE date, const TEAM_RECORD* team);
void Schedule_CountTeamWinsLosses(const TEAM_RECORD* team, PACKED_DATE from, PACKED_DATE to, int32_t* wins,
                                  int32_t* losses);
int32_t Schedule_GetWeekNumber();
// The first marked game not earlier than the date and its one-based position; none: null, and
// the position is the count of entries.
SCHEDULE_GAME* Schedule_FindNextMarkedGame(PACKED_DATE date, int32_t* position);

// ---- Edits ----
void ScheduleGame_Reset(int32_t index);
SCHEDULE_GAME* Schedule_InsertGame(PACKED_DATE date);
int32_t Schedule_RemoveGame(PACKED_DATE date);
void Schedule_SetCount(int32_t count);
void Schedule_Compact();
int32_t Schedule_GetStateSize();
void Schedule_SaveState(void* record);
// Checks the 12-byte record against the template storage first; a bad one gives 0 and changes nothing.
int32_t Schedule_RestoreState(const void* record);
const char* Schedule_GetLoadError();
void Schedule_SetSimAllFlag(int32_t on);
int32_t Schedule_GetSimAllFlag();
void Schedule_ClearSimAllFlag();
void Schedule_SetMenuAdvanceFlag(int32_t on);
int32_t Schedule_GetMenuAdvanceFlag();
// Back to no working array, no templates (program start and tests).
void Schedule_ResetModule();
