// Per-record relocation steps of the roster image, detached copies of a team, its staff, its
// players and its arena into a flat block (strings after the records), and arena queries.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

void Team_Relocate(TEAM_RECORD* team);
void Team_Unrelocate(TEAM_RECORD* team);
// Relocation passes the name strings through the user-text filter.
void Player_Relocate(PLAYER_RECORD* player);
void Player_Unrelocate(PLAYER_RECORD* player);
void Arena_Relocate(ARENA_RECORD* arena);
void Arena_Unrelocate(ARENA_RECORD* arena);
void Staff_Relocate(STAFF_RECORD* staff);
void Staff_Unrelocate(STAFF_RECORD* staff);
void College_Relocate(COLLEGE_RECORD* college);
void College_Unrelocate(COLLEGE_RECORD* college);
void NameEntry_Relocate(NAME_ENTRY* entry);
void NameEntry_Unrelocate(NAME_ENTRY* entry);
void Uniform_Relocate(UNIFORM_RECORD* uniform);
void Uniform_Unrelocate(UNIFORM_RECORD* uniform);
void Assignment_Relocate(ROSTER_ASSIGNMENT* assignment);
void Assignment_Unrelocate(ROSTER_ASSIGNMENT* assignment);

// Fixed part and string bytes ((length + 1) x 2 per present string) of a detached copy.
void Arena_GetCopySize(const ARENA_RECORD* arena, uint32_t* fixedSize, uint32_t* stringBytes);
void Team_GetCopySize(const TEAM_RECORD* team, uint32_t* fixedSize, uint32_t* stringBytes);
void Staff_GetCopySize(const STAFF_RECORD* staff, uint32_t* fixedSize, uint32_t* stringBytes);
void Player_GetCopySize(const PLAYER_RECORD* player, uint32_t* fixedSize, uint32_t* stringBytes);
uint32_t Arena_GetMaxCopySize();
uint32_t Team_GetMaxCopySize();
uint32_t Staff_GetMaxCopySize();

// Writes the record at *recordCursor and its strings at *stringCursor, pointing the copy at
// them; both cursors advance past what was written.
void Arena_CopyDetached(const ARENA_RECORD* arena, uint8_t** recordCursor, uint8_t** stringCursor);
// The copy keeps the team's own strings but no players, arena, staff, line-up or references.
void Team_CopyDetached(const TEAM_RECORD* team, uint8_t** recordCursor, uint8_t** stringCursor);
// Nothing for a null record.
void Staff_CopyDetached(const STAFF_RECORD* staff, uint8_t** recordCursor, uint8_t** stringCursor);
// The copy's 23 season statistics slots read -1.
void Player_CopyDetached(const PLAYER_RECORD* player, uint8_t** recordCursor, uint8_t** stringCursor);

int32_t Arena_IsOutdoorKind(const ARENA_RECORD* arena);
TEXT_HANDLE* Arena_GetNameText(TEXT_HANDLE* out, const ARENA_RECORD* arena);
