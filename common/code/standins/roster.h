// Stand-ins: roster modules built later (ratings, league tables, season statistics, roster
// assignments, contracts).
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

void SeasonStats_OnRosterLoaded();
void RosterAssignment_Attach();
void RosterAssignment_Detach();
void SeasonStats_SetSplit(int32_t split);
void SeasonStats_ClearPlayer(PLAYER_RECORD* player);
void Team_ClearSeasonRecord(TEAM_RECORD* team);

// Seams of the roster-assignment, line-up and season-statistics modules: the player's league team
// (null), the team of a player in the loaded game (null), the line-up groups, the player tables
// set-up and a season statistic (0).
TEAM_RECORD* RosterPlayer_FindTeam(const PLAYER_RECORD* player);
TEAM_RECORD* Game_GetTeamOfPlayer(const PLAYER_RECORD* player);
void Lineup_FillGroups(TEAM_RECORD* team, int32_t full);
void RosterPlayer_InitLookupTables();
float RosterPlayer_GetSeasonStat(const PLAYER_RECORD* player, int32_t field, int32_t slot);
