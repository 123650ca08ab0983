// The jump ball's player behaviours: everyone walks onto the court to his place round the jump
// circle; the two jumpers wait for the toss and jump after a delay set by the skill level; the
// others wait where they stand.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    JUMP_PLACE_ROWS = 5,
    JUMP_PLACE_JUMPER_ROW = 4,
    JUMP_ACTION = 106,
};

extern const BHV_STATE Bhv_JumpBallWaitA;
extern const BHV_STATE Bhv_JumpBallWaitB;
extern const BHV_STATE Bhv_JumperWaitToss;

void Bhv_PushJumpBallWaitA(COURT_ACTOR* actor);
void Bhv_PushJumpBallWaitB(COURT_ACTOR* actor);
void Bhv_PushJumperWaitToss(COURT_ACTOR* actor);
// Team play's starts: a jumper waits for the toss; a circle player walks to his place and waits.
void Bhv_StartJumpBall(COURT_ACTOR* jumper);
void Bhv_StartJumpCircle(COURT_ACTOR* player);
int32_t Bhv_IsInJumpBall(COURT_ACTOR* player);

int32_t Bhv_IsJumpBallWaitA(COURT_ACTOR* actor);  // on the stack
int32_t Bhv_IsJumpBallWaitB(COURT_ACTOR* actor);  // on top
// The toss is up: the referee has let the ball go in the jump-ball phase.
int32_t Bhv_AnyJumperWaiting();
// The actor's side won the jump ball: it holds the ball, or, before anyone does, tipped it.
int32_t Bhv_IsJumpBallWinnerSide(COURT_ACTOR* actor);

// The jumper's reaction delay after the ball comes into reach, s, for a skill level 0-4.
void Bhv_JumperDelayRange(int32_t skill, float* low, float* high);

int32_t Bhv_JumpSlot(COURT_ACTOR* actor);  // row 0-4
void Bhv_JumpPlaceOffset(COURT_ACTOR* actor, int32_t row, VECTOR4* out);
void Bhv_JumpPlace(COURT_ACTOR* actor, VECTOR4* out);
void Bhv_PlaceAtJumpPlace(COURT_ACTOR* actor, const struct ANM_CLIP* clip);
// The emotion clip a player starts while the jump ball waits: he is placed so that the clip's
// travel ends on his place round the circle, facing as the place wants once its turn is played.
void Bhv_NoteJumpBallClip(COURT_ACTOR* actor, const struct ANM_CLIP* clip);
void Bhv_WalkToJumpPlace(COURT_ACTOR* actor);
int32_t Bhv_IsOnOwnSide(COURT_ACTOR* actor);
// Team play's line-up spot of a player at a jump ball (for an offence attacking +z) and facing.
void Bhv_GetJumpBallSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing);

int32_t Bhv_JumpBallWaitAUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_JumpBallWaitBUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_JumpBallWaitBExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_JumperWaitTossUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_JumperWaitTossExit(COURT_ACTOR* actor, int32_t* data);
