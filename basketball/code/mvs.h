// Move switching: how every actor changes its current move descriptor, and its per-frame move
// step (locomotion, requested switches, move time, the move's update and the motion-table
// driver).
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;
struct MOVE_STATE;
struct MODE_MOVE_TABLE;
struct ANM_CLIP;

// The move system's table of default moves; null until it is set up.
void Mvs_SetMoveTable(const MODE_MOVE_TABLE* table);
const MODE_MOVE_TABLE* Mvs_GetMoveTable();
// The default move of a requested index, or null when the table has none there.
const MOVE_DESCRIPTOR* Mvs_DefaultMove(int32_t index);

// The old move's end function runs before the new move's start function.
void Mvs_StartMove(COURT_ACTOR* actor, const MOVE_DESCRIPTOR* descriptor);
void Mvs_UpdateActor(COURT_ACTOR* actor);
// The control-mode move tick a running move asks for when its control changed: the requested move
// is taken up (as the frame's update would) and, when one was, it runs at once.
void Mvs_UpdateStateMove(COURT_ACTOR* actor);
void Mvs_StartDefaultMove(COURT_ACTOR* actor, intptr_t argument);
void Mvs_AnimOver(MOVE_STATE* moveState, COURT_ACTOR* actor, const ANM_CLIP* clip);
// A looping clip starts again at 0; any other resets the motion parameters and ends the move's clip
// (the animation layer's clip-end callback of the court's actors).
void Anm_HandleClipEnd(COURT_ACTOR* actor, const ANM_CLIP* clip);
// Bit 0 of the move state's request word set, bit 1 to flag; clearing takes both.
void Mvs_SetMoveRequestBits(COURT_ACTOR* actor, int32_t flag);
void Mvs_ClearMoveRequestBits(COURT_ACTOR* actor);
