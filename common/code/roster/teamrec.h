// Team and staff records: their single-field accessors, the team queries of the current image
// (by id, by kind, the selection order), and the lookups of arenas, colleges, uniforms, staff
// and the grade mark texts.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

// Integer fields of TEAM_RECORD with a getter or setter (arrays and floats have their own).
enum TEAM_FIELD : uint32_t {
    TEAM_FIELD_NAME1_TEXT,     // 152
    TEAM_FIELD_NAME2_TEXT,     // 156
    TEAM_FIELD_TEAM_ID,        // 164
    TEAM_FIELD_BYTE168,        // 168
    TEAM_FIELD_PLAYER_COUNT,   // 169
    TEAM_FIELD_ASSIGN_MARK,    // 170
    TEAM_FIELD_BYTE171,        // 171
    TEAM_FIELD_WORD172,        // 172
    TEAM_FIELD_BYTE174,        // 174 .. 179
    TEAM_FIELD_BYTE175,
    TEAM_FIELD_BYTE176,
    TEAM_FIELD_BYTE177,
    TEAM_FIELD_BYTE178,
    TEAM_FIELD_BYTE179,
    TEAM_FIELD_CONTRACT_SUM,   // 188
    TEAM_FIELD_KIND,           // 192
    TEAM_FIELD_NAME3_TEXT,     // 220
    TEAM_FIELD_TEXT224,        // 224
    TEAM_FIELD_TEXT228,        // 228
    TEAM_FIELD_STATE,          // 232
    TEAM_FIELD_BYTE240,        // 240, 241
    TEAM_FIELD_BYTE241,
    TEAM_FIELD_BYTE256,        // 256 .. 267
    TEAM_FIELD_BYTE267 = TEAM_FIELD_BYTE256 + 11,
    TEAM_FIELD_BYTE304,        // 304 .. 311
    TEAM_FIELD_BYTE311 = TEAM_FIELD_BYTE304 + 7,
    TEAM_FIELD_BYTE542,        // 542, 543
    TEAM_FIELD_BYTE543,
    TEAM_FIELD_WORD548,        // 548, 552
    TEAM_FIELD_WORD552,
    TEAM_FIELD_BYTE556,        // 556
    TEAM_FIELD_COUNT,
};

enum TEAM_FLOAT : uint32_t {
    TEAM_FLOAT_236,  // G, S; 1.0 after the line-up reset
    TEAM_FLOAT_244,  // S
    TEAM_FLOAT_248,  // S
    TEAM_FLOAT_252,  // G, S
    TEAM_FLOAT_544,  // S
    TEAM_FLOAT_560,  // S
    TEAM_FLOAT_COUNT,
};

enum : uint32_t {
    TEAM_SEASON_COUNTERS = 19,
    TEAM_SEASON_BYTES = 18,
    TEAM_LAST_SEASON_COUNTERS = 17,
    TEAM_SELECT_LEAGUE = 30,  // selection positions of the league's own teams
    TEAM_CREATED_NUMBER = 800,
    GRADE_MARK_COUNT = 13,
};

int32_t TeamRec_GetField(const TEAM_RECORD* team, TEAM_FIELD field);
void TeamRec_SetField(TEAM_RECORD* team, TEAM_FIELD field, int32_t value);
float TeamRec_GetFloat(const TEAM_RECORD* team, TEAM_FLOAT field);
void TeamRec_SetFloat(TEAM_RECORD* team, TEAM_FLOAT field, float value);
void TeamRec_SetPlayer(TEAM_RECORD* team, int32_t index, PLAYER_RECORD* player);
void TeamRec_SetArena(TEAM_RECORD* team, ARENA_RECORD* arena);
const char16_t* TeamRec_GetName4(const TEAM_RECORD* team);
const char16_t* TeamRec_GetName5(const TEAM_RECORD* team);
const char16_t* TeamRec_GetName6(const TEAM_RECORD* team);
STAFF_RECORD* TeamRec_GetStaff(const TEAM_RECORD* team, int32_t index);
void TeamRec_SetStaff(TEAM_RECORD* team, int32_t index, STAFF_RECORD* staff);
// Group 0 holds the starters.
PLAYER_RECORD* TeamRec_GetLineupSlot(const TEAM_RECORD* team, int32_t group, int32_t index);
void TeamRec_SetLineupSlot(TEAM_RECORD* team, int32_t group, int32_t index, PLAYER_RECORD* player);
uint16_t TeamRec_GetSeasonCounter(const TEAM_RECORD* team, int32_t index);
void TeamRec_SetSeasonCounter(TEAM_RECORD* team, int32_t index, uint16_t value);
uint8_t TeamRec_GetSeasonByte(const TEAM_RECORD* team, int32_t index);
void TeamRec_SetSeasonByte(TEAM_RECORD* team, int32_t index, uint8_t value);
uint16_t TeamRec_GetLastSeasonCounter(const TEAM_RECORD* team, int32_t index);
void TeamRec_SetLastSeasonCounter(TEAM_RECORD* team, int32_t index, uint16_t value);
int32_t TeamRec_IsCreated(const TEAM_RECORD* team);
int32_t TeamRec_IsState7(const TEAM_RECORD* team);

// Staff: integer fields by offset (8, 10, 12, 14, 16, 17-19, 20, 24, 28-34, 56-61, 64), floats
// 36-52 by index 0-4, names 0 and 1.
enum STAFF_FIELD : uint32_t {
    STAFF_FIELD_WORD8,
    STAFF_FIELD_TEAM_ID,
    STAFF_FIELD_WORD12,
    STAFF_FIELD_WORD14,
    STAFF_FIELD_ROLE,
    STAFF_FIELD_BYTE17,
    STAFF_FIELD_BYTE18,
    STAFF_FIELD_BYTE19,
    STAFF_FIELD_WORD20,
    STAFF_FIELD_WORD24,
    STAFF_FIELD_BYTE28,
    STAFF_FIELD_BYTE34 = STAFF_FIELD_BYTE28 + 6,
    STAFF_FIELD_BYTE56,
    STAFF_FIELD_BYTE61 = STAFF_FIELD_BYTE56 + 5,
    STAFF_FIELD_WORD64,
    STAFF_FIELD_COUNT,
};
int32_t Staff_GetField(const STAFF_RECORD* staff, STAFF_FIELD field);
void Staff_SetField(STAFF_RECORD* staff, STAFF_FIELD field, int32_t value);
float Staff_GetFloat(const STAFF_RECORD* staff, int32_t index);
void Staff_SetFloat(STAFF_RECORD* staff, int32_t index, float value);
char16_t* Staff_GetName(const STAFF_RECORD* staff, int32_t which);
void Staff_SetName(STAFF_RECORD* staff, int32_t which, char16_t* name);

uint16_t Uniform_GetTeamNumber(const UNIFORM_RECORD* uniform);
uint8_t Uniform_GetAwayFlag(const UNIFORM_RECORD* uniform);
uint8_t Uniform_GetLocked(const UNIFORM_RECORD* uniform);
uint16_t College_GetId(const COLLEGE_RECORD* college);

// ---------------------------------------------------------------------------------------------
// Team queries (current image)

// The first team with that id and its index; none: null and the count of teams.
TEAM_RECORD* Roster_FindTeamById(uint32_t teamId, int32_t* index);
int32_t Roster_TallyTeamsOfKind(uint32_t kind);
TEAM_RECORD* Roster_FindTeamByValue(uint32_t kind, int32_t n);
int32_t Roster_CountFilledTeamsOfKind(uint32_t kind);
int32_t Roster_CountEmptyTeamsOfKind(uint32_t kind);
TEAM_RECORD* Roster_GetNthFilledTeamOfKind(uint32_t kind, int32_t n);
TEAM_RECORD* Roster_FindEmptyCreatedTeam();
int32_t TeamRec_GetKindOrdinal(const TEAM_RECORD* team);
int32_t TeamRec_GetKindIndex(const TEAM_RECORD* team);
int32_t Roster_GetTeamCountWithExtra();
TEAM_RECORD* Roster_GetTeamOrExtra(int32_t position);
int32_t TeamRec_GetSelectIndex(const TEAM_RECORD* team);
TEAM_RECORD* TeamRec_NextSelectable(const TEAM_RECORD* team);
TEAM_RECORD* TeamRec_PrevSelectable(const TEAM_RECORD* team);
int32_t Image_CountFilledCreatedTeams(const ROSTER_IMAGE* image);
TEAM_RECORD* Image_GetNthFilledCreatedTeam(const ROSTER_IMAGE* image, int32_t n);
int32_t Image_CountFilledTeams(const ROSTER_IMAGE* image);
TEAM_RECORD* Image_GetNthFilledTeam(const ROSTER_IMAGE* image, int32_t n);
// The first listing team (state 7 skipped) and the list index; null when none.
TEAM_RECORD* Roster_FindListingTeam(const PLAYER_RECORD* player, int32_t* listIndex);
STAFF_RECORD* RosterTeam_FindStaff(const TEAM_RECORD* team, uint32_t role, int32_t n);
TEAM_RECORD* Staff_FindTeam(const STAFF_RECORD* staff, uint32_t role);
void TeamRec_ResetLineup(TEAM_RECORD* team);
void TeamRec_ReleasePlayers(TEAM_RECORD* team);
void TeamRec_ResetCreated(TEAM_RECORD* team);
void Roster_ClearSeasonStats();

// ---------------------------------------------------------------------------------------------
// Other lookups

// The first arena with that id and its index; none: the first arena; empty table: null.
ARENA_RECORD* Roster_FindArenaById(uint32_t arenaId, int32_t* index);
COLLEGE_RECORD* Roster_FindCollegeById(uint32_t collegeId);
int32_t TeamRec_GetNumberValue(const TEAM_RECORD* team);
int32_t Roster_CountUniforms(int32_t home, uint32_t teamNumber);
// An n at or above the count is taken as 0.
UNIFORM_RECORD* Roster_GetNthUniform(int32_t home, uint32_t teamNumber, int32_t n);
int32_t Roster_CountHomeUniforms(const TEAM_RECORD* team);
int32_t Roster_CountAwayUniforms(const TEAM_RECORD* team);
UNIFORM_RECORD* Roster_LookupByNumberA(const TEAM_RECORD* team, int32_t n);
UNIFORM_RECORD* Roster_LookupByNumberB(const TEAM_RECORD* team, int32_t n);
UNIFORM_RECORD* Roster_GetFirstUnlockedUniform(int32_t home, const TEAM_RECORD* team);
TEXT_HANDLE* RosterGrade_GetMarkText(TEXT_HANDLE* out, int32_t mark);
uint32_t* RosterGrade_GetMarkHash(uint32_t* out, int32_t mark);

enum : uint32_t {
    TEAM_TEXT_DEFAULT_NAME3 = 0x6B3F2E41u,
    TEAM_TEXT_DEFAULT_NAME1 = 0x6B3F2E43u,
    TEAM_TEXT_DEFAULT_NAME2 = 0x6B3F2E45u,
};
