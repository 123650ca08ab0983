// The animated actor: its facing in the move state, the instance and the motion record; play
// and start requests; root velocity; the root-motion parameters; motion corrections. (A clip's
// end is the move system's: Anm_HandleClipEnd.)
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;
struct MOTION_RECORD;
struct ANM_MOTION_PARAMS;

// The move state's facing when it owns it; the root heading while a root-following clip plays;
// otherwise the instance heading.
ANGLE16 Anm_GetActorFacing(COURT_ACTOR* actor);
// Turns all three by the same amount (the desired facing takes the angle); returns the new root
// heading.
ANGLE16 Anm_SetActorFacing(COURT_ACTOR* actor, ANGLE16 angle);
// Turns the actor, keeping the drawn pose where it is until the next play request.
void Anm_TurnActor(COURT_ACTOR* actor, int32_t d);

void Anm_PlayActorAnimEx(COURT_ACTOR* actor, const ANM_CLIP* clipA, const ANM_CLIP* clipB, float startA, float startB,
                         float blendTime, float rateA, float rateB, int32_t turn, int32_t applyTurn, float mixWeight,
                         uint32_t requestFlags);
void Anm_PlayActorAnim(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float blendTime, float rate,
                       int32_t turn, int32_t applyTurn, uint32_t requestFlags);
void Anm_PlayActorAnimTurned(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float rate, int32_t turn);
// Starts without a cross-fade; no turn, the pending turn kept.
void Anm_StartActorAnimSynced(COURT_ACTOR* actor, const ANM_CLIP* clipA, const ANM_CLIP* clipB, float startA,
                              float startB, float rateA, float rateB, float mixWeight, int32_t keepPhase);
void Anm_StartActorAnim(COURT_ACTOR* actor, const ANM_CLIP* clip, float start, float rate);

// World root velocity (x, 0, z, 0) of the slot-A clip at its rate and the actor's scale.
void Anm_GetActorRootVelocity(COURT_ACTOR* actor, float out[4]);

void Anm_ResetActorMotion(MOTION_RECORD* motion);

void Anm_AddMotionCorrection(MOTION_RECORD* motion, float dx, float dy, float dz);
// Spread (dx, dz) over `duration`: the position moves by the growth of the eased (or linear)
// progress since the stored one; returns that growth.
float Anm_EaseMotionCorrection(COURT_ACTOR* actor, float* progress, float elapsed, float duration, float dx, float dz);
float Anm_LerpMotionCorrection(COURT_ACTOR* actor, float* progress, float elapsed, float duration, float dx, float dz);
