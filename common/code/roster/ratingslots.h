// What the roster, the kit's reports and the court ask of the league's player ratings: a
// player's overall rating (rounded and raw), a stored rating clamped or raw, a rating adjusted to
// his team, his age, the rating of a height, the franchise's role factor, the performance score,
// the overall at a position, the offence rating, a team's blended, defence and offence ratings,
// and the rating tables' dirty flag, update and roster hooks. The league's rating modules fill it at start-up; an empty slot answers 0 (the value
// unchanged for the role factor) and does nothing, so the roster builds, runs and tests without
// the league.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

struct ROSTER_RATING_SLOTS {
    int32_t (*overall)(const PLAYER_RECORD* player);
    float (*overallRaw)(const PLAYER_RECORD* player);
    float (*overallRawNoTeam)(const PLAYER_RECORD* player);  // raw, adjusted with no team
    int32_t (*clamped)(const PLAYER_RECORD* player, int32_t id);
    int32_t (*raw)(const PLAYER_RECORD* player, int32_t id);
    int32_t (*adjustedById)(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team);
    int32_t (*adjustedOfId)(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team, int32_t lookUp);
    int32_t (*age)(const PLAYER_RECORD* player);
    int32_t (*fromHeight)(float centimetres);
    float (*scaleByRole)(const PLAYER_RECORD* player, float value);
    int32_t (*performanceScore)(const PLAYER_RECORD* player, int32_t split);
    float (*overallAtPosition)(const PLAYER_RECORD* player, int32_t position);
    float (*offense)(const PLAYER_RECORD* player);
    float (*positionComposite)(const PLAYER_RECORD* player);  // the third formula at his position
    void (*setTablesDirty)(int32_t value);
    void (*onRosterLoaded)();
    void (*leagueOnRosterLoaded)();        // the team rating ranges and line-up groups
    void (*updateTables)(int32_t force);   // the league rating tables
    float (*teamBlended)(const TEAM_RECORD* team);
    float (*teamDefense)(const TEAM_RECORD* team);
    float (*teamOffense)(const TEAM_RECORD* team);
};

ROSTER_RATING_SLOTS* RosterRating_GetSlots();  // the live record the league writes into

int32_t RosterRating_GetOverall(const PLAYER_RECORD* player);
float RosterRating_GetOverallRaw(const PLAYER_RECORD* player);
float RosterRating_GetOverallRawNoTeam(const PLAYER_RECORD* player);
int32_t RosterRating_GetClamped(const PLAYER_RECORD* player, int32_t id);
int32_t RosterRating_GetRaw(const PLAYER_RECORD* player, int32_t id);
int32_t RosterRating_GetAdjustedById(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team);
int32_t RosterRating_GetAdjustedOfId(const PLAYER_RECORD* player, int32_t id, const TEAM_RECORD* team, int32_t lookUp);
int32_t RosterRating_GetAge(const PLAYER_RECORD* player);
int32_t RosterRating_FromHeight(float centimetres);
float RosterRating_ScaleByRole(const PLAYER_RECORD* player, float value);
int32_t RosterRating_GetPerformanceScore(const PLAYER_RECORD* player, int32_t split);
float RosterRating_GetOverallAtPosition(const PLAYER_RECORD* player, int32_t position);
float RosterRating_GetOffense(const PLAYER_RECORD* player);
float RosterRating_GetPositionComposite(const PLAYER_RECORD* player);
void RosterRating_SetTablesDirty(int32_t value);
void RosterRating_OnRosterLoaded();
void RosterRating_LeagueOnRosterLoaded();
void RosterRating_UpdateTables(int32_t force);
float RosterRating_GetTeamBlended(const TEAM_RECORD* team);
float RosterRating_GetTeamDefense(const TEAM_RECORD* team);
float RosterRating_GetTeamOffense(const TEAM_RECORD* team);
