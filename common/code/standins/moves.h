// Stand-ins: the move system's transition checks and motion queries.
#pragma once

#include <cstdint>

#include "core/maths.h"

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
// Whether a player is in the move system's stance in which locomotion keeps its gait bands.
int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor);
struct TEAM_AI_RECORD;
struct VECTOR4;

struct COURT_ACTOR;

struct COURT_ACTOR;

struct BALL_RECORD;
struct VECTOR4;
// 1 while the actor's motion keeps the ball (its motion record's hold word).
int32_t Motion_HoldsBall(const COURT_ACTOR* actor);

// The move system's protection of a player's move (a protected shooter draws no shooting foul).
int32_t Mvs_IsProtected(COURT_ACTOR* actor);

// The rules' move test that keeps an attacker from charging, and the ball physics' test that a
// ball in flight can still go in (each the set answer, 0 unless set).
int32_t Mvs_AvoidsCharge(COURT_ACTOR* actor);
// ---- The move system's animation catalogue and its core moves, as the move state machine and
// the actor motion call them ----
struct MOVE_DESCRIPTOR;
struct ANM_CLIP;



// The gameplay's draw hand-over and indicators.
int32_t Pass_GetAlternatePair(COURT_ACTOR** holder, COURT_ACTOR** receiver);

// The passing move's special targets and its special pass.
COURT_ACTOR* PassMove_FindTargetA(COURT_ACTOR* passer, VECTOR4* out);
COURT_ACTOR* PassMove_FindTargetB(COURT_ACTOR* passer, VECTOR4* out);
int32_t PassMove_IsBlockedA();
int32_t PassMove_IsBlockedB();
int32_t PassMove_HasSpecialPass(COURT_ACTOR* passer);
int32_t PassMove_GetSpecialPass(COURT_ACTOR* passer, int32_t* variant);

// ---- The dribble model's choice of a player's stand move, the seat poses and the group scenes, as
// the stand move and the out-of-play idles ask them ----
struct MOTION_RECORD;

// ---- What the locomotion move asks of others ----
// Whether a defender in the locomotion move goes back to standing (the set answer).
int32_t Mvs_DefenderShouldStand(COURT_ACTOR* actor);

// A defender's shade side: whether he has one, and which (0, 1, 2 for -45, 0, +45 degrees; the
// set answers, 0 unless set).
int32_t Mvs_HasShade(COURT_ACTOR* defender);
int32_t Mvs_GetShadeIndex(COURT_ACTOR* defender);

// The steal moves' grab step (once per steal in phase 9: the steal chance against the holder;
// recorded).
void Mvs_StealGrabStep(COURT_ACTOR* defender);

