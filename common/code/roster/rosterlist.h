// A team's player lists: walking, counting, adding, removing and replacing players, the team of a
// player in the league, the roster and a running game, and the rebuild of assigned teams' lists
// from the roster's assignment table. Every TEAM_RECORD (roster, league or game copy) works here.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

enum : uint32_t {
    ROSTERLIST_GAME_PLAYERS = 12,       // the most a game uses of a list
    ROSTERLIST_POSITION_ANY = 5,
    ROSTERLIST_TEAM_KIND_MASK = (1u << 0) | (1u << 2) | (1u << 4) | (1u << 22),
    ROSTERLIST_TEXT_NO_TEAM = 0x52B3F001u,
};

// Walking and counting. Counts above the list's capacity are read as the capacity.
PLAYER_RECORD* RosterTeam_GetFirstPlayer(const TEAM_RECORD* team);
PLAYER_RECORD* RosterTeam_GetNextPlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player);
int32_t RosterTeam_GetPlayerCount(const TEAM_RECORD* team);
int32_t Roster_GetMinPlayersPerPosition();
int32_t RosterTeam_CountAtPosition(const TEAM_RECORD* team, int32_t position);
PLAYER_RECORD* RosterTeam_GetNthAtPosition(const TEAM_RECORD* team, int32_t n, int32_t position);
// By player id, so a game copy matches its roster player.
int32_t RosterTeam_HasPlayer(const TEAM_RECORD* team, const PLAYER_RECORD* player);
int32_t RosterTeam_IsStarterAt(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t slot);
int32_t RosterTeam_CountInjuredInOrder(const TEAM_RECORD* team);
int32_t RosterTeam_CountAvailable(const TEAM_RECORD* team);
PLAYER_RECORD* RosterTeam_GetNthAvailable(const TEAM_RECORD* team, int32_t n);
int32_t RosterTeam_SumFlaggedValue(TEAM_RECORD* team);

// Changing the lists. The adds return 1, or 0 for a full team, which they leave untouched.
int32_t RosterTeam_AddPlayer(TEAM_RECORD* team, PLAYER_RECORD* player);
int32_t RosterTeam_AddPlayerKeepMinutes(TEAM_RECORD* team, PLAYER_RECORD* player);
// The player's former index, or the count when he was not listed.
int32_t RosterTeam_RemovePlayer(TEAM_RECORD* team, PLAYER_RECORD* player);
// The healthy player of the same position and group class with the best season who takes the
// player's place (position-mates behind him move up first); null leaves the place empty.
PLAYER_RECORD* RosterTeam_ReplaceWithBestAvailable(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t groupClass);
void RosterTeam_AppendPlayer(TEAM_RECORD* team, PLAYER_RECORD* player);

// Finding a player's team.
TEAM_RECORD* RosterPlayer_FindTeam(const PLAYER_RECORD* player);
TEAM_RECORD* Roster_FindTeamOfPlayer(const PLAYER_RECORD* player);
TEAM_RECORD* Game_GetTeamOfPlayer(const PLAYER_RECORD* player);
TEXT_HANDLE Game_GetTeamNameTextOfPlayer(const PLAYER_RECORD* player);

// Attach and detach steps of a full roster attach.
void RosterAssignment_Attach();
void RosterAssignment_Detach();
