// The franchise's pre-draft workouts: the computer's workout for a user slot that hands scouting
// over, by type, group sizes and the prospects of the slot's draft band.
#pragma once

#include <cstdint>

#include "common/code/roster/packeddate.h"

enum : int32_t {
    WORKOUT_TYPES = 4,
    WORKOUT_PASSES = 3,
};

// The players a workout type takes (1, 2, 4, 10 for types 1..4; 0 otherwise) and the first group's
// share of them (the rest form the second).
int32_t Workouts_GetPlayerCount(int32_t type);
int32_t Workouts_GetFirstGroupSize(int32_t type);
// Uses of a type in a season: 7, 2, 2, 1 for types 1..4.
int32_t Workouts_GetUsesPerSeason(int32_t type);
// Whether a prospect's projected tier fits a pick's band (0: picks 1-5, 1: 6-15, 2: later first
// round, 3: second round; tiers 0 and 1 fit bands 0 and 1 alike).
int32_t Workouts_TierFitsBand(int32_t tier, int32_t band);
// Plans the slot's workout on the date: the highest type with uses left, the team's players in the
// second group for the group types, prospects in three passes; 1 when one was planned.
int32_t Workouts_ScheduleAuto(int32_t slot, PACKED_DATE date, int32_t band);
