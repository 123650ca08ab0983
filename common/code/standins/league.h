// Stand-ins: the league teams and calendar of the league modes (mode and phase: leaguemode.h), injuries, the franchise
// mode's rating terms and options, the statistical simulation's rating inputs, box scores and the
// height unit setting. Queries that the rating code asks per rating answer without a log entry.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/standins/leaguemode.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;

int32_t GameMode_GetLeagueTeamCount();
// Tests give the league its teams: GameMode_GetTeam answers teams[index] and the count answers
// count (null and 0 clear it; StandIn_Reset does too).
void GameModeStandIn_SetLeagueTeams(TEAM_RECORD* const* teams, int32_t count);
int32_t GameSettings_GetLeagueVariant();
PACKED_DATE Season_GetCurrentDate();

// Stores the injury duration and type.
void PlayerInjury_Set(PLAYER_RECORD* player, int32_t days, int32_t type);

int32_t Franchise_GetMoraleRatingDelta(const PLAYER_RECORD* player, int32_t ratingId);
int32_t Franchise_GetTeamRatingDelta(const PLAYER_RECORD* player, int32_t ratingId, const TEAM_RECORD* team,
                                     int32_t lookUp);
TEAM_RECORD* Franchise_GetActiveTeam();
int32_t Franchise_GetUserSlotOfTeam(const TEAM_RECORD* team);
// The league option that scales values by the player's role class.
int32_t Franchise_IsRoleFactorOptionOn();

// The statistical simulation's value of rating input `input` (0..18) of a player slot.
int32_t SimPlayer_GetRatingInput(int32_t input, int32_t playerSlot, int32_t a, int32_t b);

// Box scores answer per key when a test set "name#key" (the date; the record's and the line's
// address), else the one answer.
struct BOXSCORE_RECORD;
struct BOXSCORE_LINE;
BOXSCORE_RECORD* BoxScore_FindGame(PACKED_DATE date);
BOXSCORE_LINE* BoxScore_FindPlayerLine(BOXSCORE_RECORD* game, const PLAYER_RECORD* player);
// Value k (0..5) of a player's box-score line.
float BoxScoreLine_GetValue(const BOXSCORE_LINE* line, int32_t k);

// The height unit setting: the setter stores it, the getter reads it back.
void Settings_SetHeightUnit(int32_t value);
int32_t Settings_GetHeightUnit();
// The class of a team's group (compared for equality only): the per-team answer
// "GameMode_GetTeamGroupClass#<league index>" when set, else the answer for every team.
int32_t GameMode_GetTeamGroupClass(const TEAM_RECORD* team);
// The league group of a team: the per-team answer "GameMode_GetTeamGroup#<league index>", else
// the answer for every team. The members of a group are the league teams (as a test gave them)
// of that group, in league order.
int32_t GameMode_GetTeamGroup(const TEAM_RECORD* team);
int32_t GameMode_CountTeamsInGroup(int32_t group);
TEAM_RECORD* GameMode_GetNthTeamInGroup(int32_t group, int32_t n);
