// Position formulas: offense, defense and overall ratings of a player judged at a position, in
// raw (clamped bytes) or adjusted form, and their per-position normalisation fitted to the
// roster's reference players at every load.
#pragma once

#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "common/code/txt/texthandle.h"

enum : int32_t {
    FORMULA_OFFENSE,
    FORMULA_DEFENSE,
    FORMULA_THIRD,
    FORMULA_OVERALL,
    FORMULA_COUNT,
};

float RosterPlayer_ComputeOffenseRating(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t adjusted,
                                        int32_t lookUp);
float RosterPlayer_ComputeDefenseRating(const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t adjusted,
                                        int32_t lookUp);
float RosterPlayer_ComputeOverallRating(const PLAYER_RECORD* player, int32_t position, int32_t adjusted,
                                        const TEAM_RECORD* team, int32_t lookUp);

float RosterPlayer_GetOffenseRatingAdjusted(const PLAYER_RECORD* player);
float RosterPlayer_GetOffenseRating(const PLAYER_RECORD* player);
float RosterPlayer_GetDefenseRatingAdjusted(const PLAYER_RECORD* player);
float RosterPlayer_GetDefenseRating(const PLAYER_RECORD* player);
float RosterPlayer_GetOverallAtPositionAdjusted(const PLAYER_RECORD* player, int32_t position, const TEAM_RECORD* team,
                                                int32_t lookUp);
float RosterPlayer_GetOverallAtPosition(const PLAYER_RECORD* player, int32_t position);
// How well a player suits a position 0-4; -999 for a position outside them.
float RosterPlayer_GetPositionScore(const PLAYER_RECORD* player, int32_t position);
float RosterPlayer_GetOverallRatingRawAdjusted(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp);
float RosterPlayer_GetOverallRatingRaw(const PLAYER_RECORD* player);
float RosterPlayer_GetOverallRatingRawAdjustedFind(const PLAYER_RECORD* player);
float RosterPlayer_GetOverallRatingRawAdjustedNoTeam(const PLAYER_RECORD* player);
int32_t RosterPlayer_GetOverallRatingAdjusted(const PLAYER_RECORD* player, const TEAM_RECORD* team, int32_t lookUp);
int32_t RosterPlayer_GetOverallRatingAdjustedFind(const PLAYER_RECORD* player);
TEXT_HANDLE* RosterPlayer_GetOverallRatingText(TEXT_HANDLE* out, const PLAYER_RECORD* player);
TEXT_HANDLE* RosterPlayer_GetOverallRatingTextFind(TEXT_HANDLE* out, const PLAYER_RECORD* player);

// The overall of the statistical simulation's rating inputs of entry playerSlot of side a's block
// (b is handed on unread) judged at a position: times 100, rounded half away from zero, not
// clamped.
int32_t RosterPlayer_GetSimOverallRating(int32_t playerSlot, int32_t a, int32_t b, int32_t position);

// A normalised value times 100, rounded half away from zero, held to 50..99.
int32_t Rating_ToInteger(float value);

// The per-position linear maps (scale, offset) of the four formulas.
float RosterRatings_GetScale(int32_t formula, int32_t position);
float RosterRatings_GetOffset(int32_t formula, int32_t position);
// Identity maps (the state before any roster load).
void RosterRatings_ResetNormalisation();
// Refits every map from the roster's reference players (table 3).
void RosterRatings_ComputeNormalisation();
// Roster attach hook: the fit, the player tables, the league tables with force.
void RosterRatings_OnRosterLoaded();
