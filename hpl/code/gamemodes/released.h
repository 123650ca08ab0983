// Released players: a team that waives a player under contract keeps owing his salary for the
// years he had left (ten entries a team), and the entry runs down one year each season.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct FRANCHISE_OWED_SALARY;

enum : int32_t {
    RELEASED_STATE_ACTIVE = 1,
    RELEASED_STATE_FINISHED = 3,
    PLAYER_FLAG_RELEASED = 1 << 6,
};

// The team lets the player go to the free-agent pool; his salary stays owed (when an entry is free).
void Franchise_WaivePlayer(TEAM_RECORD* team, PLAYER_RECORD* player);
int32_t ReleasedList_FindPlayer(const PLAYER_RECORD* player, int32_t* teamIndex, int32_t* slot);
TEAM_RECORD* ReleasedList_GetReleasingTeam(const PLAYER_RECORD* player);
FRANCHISE_OWED_SALARY* ReleasedList_GetEntry(const PLAYER_RECORD* player);
void ReleasedList_ClearPlayer(const PLAYER_RECORD* player);
// One season on: every entry loses a year; the last year done, the player is free of it.
void ReleasedList_AgeTeam(int32_t teamIndex);
int32_t ReleasedList_CountTeam(const TEAM_RECORD* team);
int32_t PlayerRec_GetFlag6(const PLAYER_RECORD* player);
