// Team standings and staff values: the season record block and its roll-over, games behind,
// group position, conference seed, games remaining, average age, the three-digit team number,
// the head coach's values with their defaults, free staff by role and the training bonuses.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"

enum : int32_t {
    STANDINGS_SEASON_COUNTERS = 19,  // u16 at 452..488
    STANDINGS_SEASON_BYTES = 16,     // 490..505
    STAFF_ROLE_HEAD_COACH = 0,
    STAFF_ROLE_TRAINER = 1,
    STAFF_STATUS_FREE = 1,
    STAFF_STATUS_TAKEN = 2,
    COACH_DEFAULT_VALUE = 50,
    COACH_DEFAULT_STAFF_VALUE = 30,
};
static constexpr float COACH_DEFAULT_FACTOR = 0.5f;

int32_t Team_ClearSeasonRecord(TEAM_RECORD* team);
void Team_SaveSeasonRecord(TEAM_RECORD* team);
int32_t Team_GetWins(const TEAM_RECORD* team);
int32_t Team_GetLosses(const TEAM_RECORD* team);
// Last season's wins and losses, as the season's end kept them (0 for no team).
int32_t Team_GetLastSeasonWins(const TEAM_RECORD* team);
int32_t Team_GetLastSeasonLosses(const TEAM_RECORD* team);
float Team_GetGamesBehind(const TEAM_RECORD* team);
void Team_GetGroupPosition(const TEAM_RECORD* team, int32_t* position, int32_t* tie);
void Team_GetConferenceSeed(const TEAM_RECORD* team, int32_t* seed, int32_t* tie);
int32_t Team_GetGamesRemaining(const TEAM_RECORD* team);
int32_t Team_GetAverageAge(const TEAM_RECORD* team);
// The conference of a division (or position group): 1 for 0-2, 0 for 3-5, 2 for 6-8; -1 for any other value.
int32_t Position_GetGroup(int32_t group);
// The team number as at least three digits, in one buffer that the next call overwrites.
const char16_t* Record_FormatNumber3(const TEAM_RECORD* team);

STAFF_RECORD* RosterTeam_GetHeadCoach(const TEAM_RECORD* team);
STAFF_RECORD* Staff_FindFreeByRole(int32_t n, int32_t role);
int32_t Staff_GetFirstLevel(const STAFF_RECORD* staff);
int32_t Staff_GetTrainingBonus(const TEAM_RECORD* team, int32_t rating);
int32_t Staff_GetTrainingBonus2(const TEAM_RECORD* team, int32_t rating);

int32_t RosterTeam_GetCoachValue56(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue57(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue58(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue59(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue60(const TEAM_RECORD* team);
int32_t RosterTeam_GetCoachValue61(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor36(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor40(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor44(const TEAM_RECORD* team);
float RosterTeam_GetCoachFactor48(const TEAM_RECORD* team);
uint32_t RosterTeam_GetHeadStaffValue(const TEAM_RECORD* team);
void RosterTeam_SetHeadStaffValue(TEAM_RECORD* team, uint32_t value);
