// The player pool (players of no team, up to 1,000, packed at the front of block 0), the
// created-player and created-team-player slots of the main table, the edited-name list and
// the string area where names the user types are kept.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"

int32_t Roster_GetPoolCount();
PLAYER_RECORD* Roster_GetPoolPlayer(int32_t index);
// Position 5 counts every position.
int32_t Roster_CountPoolAtPosition(uint32_t position);
PLAYER_RECORD* Roster_FindPoolPlayer(int32_t n, uint32_t position);
int32_t Roster_AddPoolPlayer(PLAYER_RECORD* player);
int32_t Roster_RemovePoolPlayer(const PLAYER_RECORD* player);
int32_t Roster_RemovePoolPlayerAt(int32_t index);
int32_t Roster_SwapPoolPlayers(int32_t i, int32_t j);
int32_t Roster_IsInPool(const PLAYER_RECORD* player);
int32_t Image_GetPoolCount(const ROSTER_IMAGE* image);
PLAYER_RECORD* Image_GetPoolPlayer(const ROSTER_IMAGE* image, int32_t index);
// The list index, or the pool's answer when the team is full (15).
int32_t RosterTeam_AddOrPool(TEAM_RECORD* team, PLAYER_RECORD* player);

int32_t Roster_CountCreatedSlots();
int32_t Roster_CountUsedCreatedSlots();
int32_t Roster_CountFreeCreatedSlots();
PLAYER_RECORD* Roster_GetNthCreatedSlot(int32_t n);
PLAYER_RECORD* Roster_GetNthUsedCreatedPlayer(int32_t n);
int32_t Roster_GetCreatedOrdinal(const PLAYER_RECORD* player);
PLAYER_RECORD* Roster_FindFreeCreatedSlot();
int32_t Roster_CountTeamPlayerSlots();
int32_t Roster_CountUsedTeamPlayerSlots();
int32_t Roster_CountFreeTeamPlayerSlots();
PLAYER_RECORD* Roster_GetNthTeamPlayerSlot(int32_t n);
PLAYER_RECORD* Roster_GetNthUsedTeamPlayer(int32_t n);
PLAYER_RECORD* Roster_FindFreeTeamPlayerSlot();
void PlayerRec_ReleaseSlot(PLAYER_RECORD* player);
PLAYER_RECORD* PlayerRec_ClearEditMark(PLAYER_RECORD* player);

int32_t Roster_CountEditedNames();
void Roster_AddEditedName(char16_t* name);
void Roster_RemoveEditedName(const char16_t* name);
int32_t Roster_ClearEditedNames();
int32_t Image_GetEditedNameCount(const ROSTER_IMAGE* image);
char16_t** Image_GetEditedNameSlot(const ROSTER_IMAGE* image, int32_t index);

// `chars` counts the terminator. Null when the copy would not leave room to spare.
char16_t* RosterStrings_Alloc(const char16_t* text, int32_t chars);
int32_t RosterStrings_Contains(const void* address);
int32_t RosterStrings_IsNextFree(const void* address);
char16_t* RosterStrings_GetStart();
// Gives back the last `chars` characters allocated; never below the area's start.
void RosterStrings_Release(int32_t chars);
int32_t RosterStrings_GetFreeChars();

enum : uint32_t {
    POOL_ANY_POSITION = 5,
    TEAM_LIST_LIMIT = 15,  // RosterTeam_AddOrPool lists at most this many
};
