// The locomotion move: a ball handler's standing, walking, running, dribbling on the spot,
// triple threat, pivots and shuffles. It plays the animation script of his locomotion state and
// speed band, restarts it when either changes, sets its playback rate, turns him toward his wanted
// heading and drives channel 0's root velocity along the motion heading at the clip's speed. A
// player without the ball is handed to the off-ball locomotion move.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

extern const MOVE_DESCRIPTOR MoveDesc_Locomotion;

void Mvs_LocomotionStartFunction(COURT_ACTOR* actor);
void Mvs_LocomotionUpdateFunction(COURT_ACTOR* actor);
void Mvs_LocomotionAnimationOverFunction(COURT_ACTOR* actor);
void Mvs_LocomotionEndFunction(COURT_ACTOR* actor, intptr_t incoming);
// Channel 0's root record callback that pushes a player back inside the court near the lines.
void Mvs_StayInBoundsCallback(COURT_ACTOR* actor);
// Channel 0's playback rate, held to 0.001..100.
void Mvs_SetChannelRate(COURT_ACTOR* actor, float rate);
// The speed band of a drive magnitude: 0 from 0.4, 1 from 0.625, 2 from 0.9; band when below 0.4.
int32_t Mvs_LocomotionBand(float drive, int32_t band);
// The playback-rate and root-speed factor of a row's speed rating for a band.
float Mvs_LocomotionRatingFactor(COURT_ACTOR* actor, int32_t row, int32_t band);

// The player runs the locomotion move, whose speed bands the steering keeps when it is reset.
int32_t Mvs_IsInLocomotionStance(const COURT_ACTOR* actor);

// A defender in the locomotion move goes back to his stand once his stick has rested for
// LOCO_DEFENDER_REST_TIME and he has nearly stopped.
constexpr float LOCO_DEFENDER_REST_TIME = 0.25f;  // seconds
constexpr float LOCO_DEFENDER_REST_SPEED = 0.05f;  // of full speed
int32_t Mvs_DefenderShouldStand(COURT_ACTOR* actor);
