// League rating tables: average ratings and skill marks per position over the league teams'
// starters, every player's league and position rank, and the team ratings (offense, defense,
// their blend, the third formula) mapped onto the league's range. Rebuilt lazily after changes.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    SKILL_CATEGORY_COUNT = 8,
    TEAM_FORMULA_OFFENSE = 0,
    TEAM_FORMULA_DEFENSE,
    TEAM_FORMULA_THIRD,
    TEAM_FORMULA_COUNT,
    TEAM_MINUTES_COUNTED = 220,
};

void League_UpdateRatingTables(int32_t force);
int32_t League_GetAverageRating(int32_t id, int32_t position);
int32_t League_GetAverageSkillMark(int32_t category, int32_t position);
void League_ComputeRatingAverages();
void League_ComputeSkillMarkAverages();

float RosterTeam_ComputeOffenseRating(const TEAM_RECORD* team, int32_t adjusted);
float RosterTeam_ComputeDefenseRating(const TEAM_RECORD* team, int32_t adjusted);
float RosterTeam_GetOffenseRatingAdjusted(const TEAM_RECORD* team);
float RosterTeam_GetOffenseRating(const TEAM_RECORD* team);
float RosterTeam_GetDefenseRatingAdjusted(const TEAM_RECORD* team);
float RosterTeam_GetDefenseRating(const TEAM_RECORD* team);
float RosterTeam_GetBlendedRating1(const TEAM_RECORD* team);
float RosterTeam_GetBlendedRating0(const TEAM_RECORD* team);
float RosterTeam_GetSlotWeight(int32_t slot, const TEAM_RECORD* team);
float RosterTeam_GetThirdRating(const TEAM_RECORD* team);

// The league's fitted source range of a team formula (both 0 until the first roster load).
void League_GetTeamRatingRange(int32_t formula, float* minimum, float* maximum);
// Zero ranges (the state before any roster load).
void League_ResetTeamRatingRanges();
void League_ComputeTeamRatingRanges();
// Roster attach hook: the team rating ranges, then every roster team's line-up groups.
void League_OnRosterLoaded();

// Fills the roster's rating slots with the league tables' roster hook, update and team ratings.
void LeagueTables_InstallSlots();
