// A franchise player's three motivation values (7 bits each, 0..100) and the rules that move them
// (rating changes, the end of a season, a team's elimination), the share test the scalings use,
// and the growth arithmetic of player development and practice drills.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    MOTIVATION_1 = 0,  // rating gains and seniority
    MOTIVATION_2 = 1,  // age, losing seasons, missed playoffs
    MOTIVATION_3 = 2,  // role changes
    MOTIVATION_VALUES = 3,
};

int32_t PlayerMotivation_Get(const PLAYER_RECORD* player, int32_t which);
// Stored clamped: below 0 reads 0, above 99 reads 100; the byte's top bit is kept.
void PlayerMotivation_Set(PLAYER_RECORD* player, int32_t which, int32_t value);
// The stored overall rating and the one before it (7 bits each).
int32_t PlayerMotivation_GetOverall(const PLAYER_RECORD* player);
int32_t PlayerMotivation_GetPreviousOverall(const PLAYER_RECORD* player);
void PlayerMotivation_SetOverall(PLAYER_RECORD* player, int32_t overall, int32_t previous);

// Motivation 1 by the change from the previous overall rating to the current one.
void PlayerMotivation_ApplyRatingChange(PLAYER_RECORD* player);
// The motivation-1 change for a rating change `delta` at rating `overall`.
int32_t PlayerMotivation_RatingChangeStep(int32_t delta, int32_t overall);
// Whether `value` is more than 0.35 of the three motivations' sum (false for a sum of 0).
int32_t PlayerMotivation_HasLargeShare(const PLAYER_RECORD* player, int32_t value);
// Motivation 1 by the player's seniority count.
void PlayerMotivation_ApplySeniority(PLAYER_RECORD* player);
// Motivation 3 moves by a random step when the franchise's role value differs from his tendency.
void PlayerMotivation_ApplyRoleChange(PLAYER_RECORD* player);
// (player, rank 1..30, value): the factor of the team's strength rank a player of that
// motivation 2 looks at.
float PlayerMotivation_TeamStrengthFactor(const PLAYER_RECORD* player, int32_t rank);
float PlayerMotivation_ScaleByTeamStrength(const PLAYER_RECORD* player, const TEAM_RECORD* team, float value);
float PlayerMotivation_ScaleByMotivation3(const PLAYER_RECORD* player, float value);
float PlayerMotivation_ScaleByOwnTeam(const PLAYER_RECORD* player, const TEAM_RECORD* team, float value);

// The end of a franchise regular season: age milestones, the team's wins, the playoffs.
void Player_SeasonEndMoraleStep(PLAYER_RECORD* player, const TEAM_RECORD* team);
void Team_EndOfSeasonMotivation(TEAM_RECORD* team);
void Team_LowerMotivation2(TEAM_RECORD* team);
void Team_RaiseMotivation2(TEAM_RECORD* team);
void Team_BoostEliminatedPlayers(TEAM_RECORD* team);

// Growth points before the random spread, and with it (rounded half away from zero).
float PlayerDev_GetExpectedGrowth(int32_t potential, int32_t overall, int32_t age);
int32_t PlayerDev_GetGrowthPoints(int32_t potential, int32_t overall, int32_t age);
// A practice drill's gain of a rating: 5 at 50 down to 1 at 99.
int32_t PlayerDev_GetDrillGain(int32_t rating);
