// Stand-ins: the other services the saves, profiles and achievements use, grouped under the
// subsystem that owns each.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_LIST;
struct TEAM_RECORD;

// ---- Game setup: a team game record's team id (the value set for that record, else 0) ----
int32_t GameTeam_GetTeamId(const TEAM_RECORD* team);
void GameStandIn_SetTeamId(const TEAM_RECORD* team, int32_t id);

// ---- Franchise and statistics store ----
// A team's (or player's) statistic for a split: the value a test set, else 0.
float StatStore_GetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split);
float StatStore_GetPlayerStat(const void* player, int32_t stat, int32_t split);
void StatStoreStandIn_SetTeamStat(const TEAM_RECORD* team, int32_t stat, int32_t split, float value);
void StatStoreStandIn_SetPlayerStat(const void* player, int32_t stat, int32_t split, float value);
// The game's live statistics answer what no test has set (points 29, fouls 15, started 53 of the
// current game's splits 0-5): the statistics module hands its readers in at gameplay init and
// takes them back at shutdown (null).
typedef float (*STATSTORE_PLAYER_FN)(const void* player, int32_t stat, int32_t split);
typedef float (*STATSTORE_TEAM_FN)(const TEAM_RECORD* team, int32_t stat, int32_t split);
void StatStoreStandIn_SetLiveSource(STATSTORE_PLAYER_FN player, STATSTORE_TEAM_FN team);
// The player count of a franchise team (the answer).
int32_t Franchise_GetTeamPlayerCount(const TEAM_RECORD* team);


// ---- League menus, franchise screens: the scouting follow-up after an import (records) ----
void FRANCHISE_SCOUT_FOLLOWUP(MENU_CONTROLLER* owner);

// Tests: every table above emptied.
void SaveServicesStandIn_Reset();

// The statistic messages' services.
int32_t StatStore_GetStatKind(int32_t stat);
