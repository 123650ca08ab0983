// Stand-ins: the move system's transition checks and motion queries.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

int32_t Move_TryTurnTransition(COURT_ACTOR* actor);
int32_t Move_TryAlignTransition(COURT_ACTOR* actor);
// Answers "Locomotion_GetDesiredMotion.speed" (float bits) and "Locomotion_GetDesiredMotion.heading".
void Locomotion_GetDesiredMotion(COURT_ACTOR* actor, float* speed, ANGLE16* heading);
// Whether a player is in the move system's stance in which locomotion keeps its gait bands.
int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor);
// Answers "Motion_GetVelocity.x" and "Motion_GetVelocity.z" (float bits), cm/s.
void Motion_GetVelocity(COURT_ACTOR* actor, VECTOR4* velocity);

// The animation catalogue's body heading (motion facing plus the animation root's turn) and the
// move-kind-15 test.
ANGLE16 Actor_GetBodyHeading(COURT_ACTOR* actor);
int32_t Mvs_IsInKind15Move(COURT_ACTOR* actor);
