// The locomotion model: a desired speed and heading become a smoothed velocity through a spring
// whose stiffness follows the player's rating and role, with a forward or backward body lean
// when the speed changes; and the setters of the move state's steering.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct CONTROL_RECORD;
struct MOTION_RECORD;
struct MOVE_STATE;

// What the gameplay core answers for the locomotion: a player's effective rating for a slot and
// the holder of the main ball. Until the gameplay core fills them: 50, and the player who holds
// the game ball.
struct LOCOMOTION_HOOKS {
    int32_t (*effectiveRating)(COURT_ACTOR* actor, int32_t slot);
    COURT_ACTOR* (*ballHolder)();
};

enum : int32_t { LOCOMOTION_RATING_SLOT = 22 };

// null puts the defaults back.
void Locomotion_SetHooks(const LOCOMOTION_HOOKS* hooks);

// A controller drives the player and nothing overrides it.
int32_t Control_IsHumanDriven(const CONTROL_RECORD* control);

float Locomotion_SpringStiffness(COURT_ACTOR* actor);
// Once a frame: stiffness, reversal, spring step, heading, speed and lean start.
void Locomotion_Update(COURT_ACTOR* actor);
// On by default: an actor standing at rest and asked to stay is stepped straight to the same
// result; off, every step takes the whole way.
void Locomotion_SetRestSkip(bool on);

void Locomotion_StartAccelLean(COURT_ACTOR* actor, ANGLE16 heading);
void Locomotion_StartDecelLean(COURT_ACTOR* actor, ANGLE16 heading);
// Once a frame: lean timer and springs, the lean applied to the body when asked.
void Locomotion_UpdateLean(COURT_ACTOR* actor);
void Locomotion_ResetLean(COURT_ACTOR* actor);
void Locomotion_EnableLean(COURT_ACTOR* actor, int32_t apply);
void Locomotion_DisableLean(COURT_ACTOR* actor);

// The part of the actor's velocity along the desired direction, as a speed 0..desired, and the
// heading to go with it.
void Locomotion_DesiredProjection(COURT_ACTOR* actor, float* speed, ANGLE16* heading);

// The move state's steering: speed fraction, heading, velocity and its filter.
void Motion_Set(MOVE_STATE* moveState, ANGLE16 heading, float speed);
void Motion_SetSpeed(MOVE_STATE* moveState, float speed);
void Motion_ResetFromVelocity(MOVE_STATE* moveState, ANGLE16 heading);
// The filter restarts from a zero vector with limit 40 and twice its square root.
void Motion_InitSpring(MOVE_STATE* moveState);
// Speed fraction and heading from the control input, the filter carried on from them, and the
// move unlocked.
void Locomotion_Reset(COURT_ACTOR* actor);
