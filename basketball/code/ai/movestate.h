// The move state machine: the table of moves that the action codes select, starting a move with
// its parameter block, the default animation-over and end handlers, the reset and stand
// operations, and the angle, mask and turning operations the moves share.
#pragma once

#include <cstdint>

#include "common/code/animation/move.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct ANM_CLIP;

enum : int32_t {
    MOVE_STATE_CAPACITY = 86,  // move states for every actor of a game
    STAND_ANIMATION = 339,     // the clip a forced stand plays on an actor without a ball
};

// The 144 moves of the action codes, descriptors shared by the codes of one group.
const MODE_MOVE_TABLE* Mvs_GetModeTable();

// Clears every move state, sets the actors' states up, installs the mode table and runs the move
// files' inits in their order. Returns the count of states given.
int32_t Mvs_Init();
// Gives the n-th actor of the actor list the state first + n standing in the stand move, with its
// kind's motion table, first idle phase and callback. Actors past the capacity get none. Returns
// first + the states given.
int32_t Mvs_SetupActorMoveStates(int32_t first);
void Mvs_Shutdown();  // the gameplay shutdown's: the free throws' shutdown
const MOTION_TABLE* Mvs_GetKindMotionTable(int32_t kind);  // null for none
MOVE_STATE* Mvs_GetStateRecord(int32_t index);  // null past the capacity

// 1 started; 0 refused because the state is locked (then nothing changes). params: 44 words or
// null (every byte of the block then reads 0x4E).
int32_t Mvs_StartMoveWithParams(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* next, const uint32_t* params);
void Mvs_DefaultAnimOver(COURT_ACTOR* actor);
void Mvs_DefaultEndMove(COURT_ACTOR* actor, intptr_t incoming);
void MVS_ResetActor(COURT_ACTOR* actor);
void Mvs_StandActor(COURT_ACTOR* actor);
void Mvs_ForceActorStand(COURT_ACTOR* actor, int32_t endDribble);
void Mvs_ClearActionFlags(MOVE_STATE* state);
void Mvs_SetStandResetFlag(MOVE_STATE* state);
void Mvs_ClearStandResetFlag(MOVE_STATE* state);

// Quadrant 0..3 (2 the cone centred on a, 1 on a + 90 degrees, 0 behind, 3 on a - 90 degrees)
// and octant 0..7 (4 centred on a, counting down every 45 degrees) of b relative to a.
int32_t Mvs_GetRelativeQuadrant(ANGLE16 a, ANGLE16 b);
int32_t Mvs_GetQuadrantToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q);
int32_t Mvs_GetRelativeOctant(ANGLE16 a, ANGLE16 b);
int32_t Mvs_GetOctantToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q);
// a minus the heading from p to q, wrapped to -32768..32767; out (may be null) its magnitude.
int32_t Mvs_GetAngleToPoint(ANGLE16 a, const VECTOR4* p, const VECTOR4* q, int32_t* out);
// Bits in up move one up, bits in down one down, the rest stay.
uint32_t Mvs_ShiftMaskBits(uint32_t mask, uint32_t up, uint32_t down);
int32_t Mvs_GetClipAlignTurn(COURT_ACTOR* actor, const ANM_CLIP* clip, float time);
int32_t Mvs_IsMovingAlongBody(COURT_ACTOR* actor, int32_t tolerance);
// Turns the facing toward the target by at most dt x rate (rounded); returns the turn.
int32_t Mvs_TurnTowardAtRate(COURT_ACTOR* actor, ANGLE16 target, float rate);
// Both turn by the angle; the actor orbits the centre, which stays.
void Mvs_PivotActorAround(COURT_ACTOR* actor, COURT_ACTOR* centre, int32_t turn);
