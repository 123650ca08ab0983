// Stand-ins: the move system's transition checks and motion queries.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// Whether a player is in the move system's stance in which locomotion keeps its gait bands.
int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor);
// A defender's shade side: whether he has one, and which (0, 1, 2 for -45, 0, +45 degrees; the
// set answers, 0 unless set).
int32_t Mvs_HasShade(COURT_ACTOR* defender);
int32_t Mvs_GetShadeIndex(COURT_ACTOR* defender);
