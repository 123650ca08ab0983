// The isolation: a computer ball handler's one-on-one attack. He dribbles at the basket, keeps to
// a lane around the line from it, and every frame weighs a drive, a kick-out pass, a pass to a
// cutter, a shot, a finishing move or a pull-up against going on. Outside the hold-for-one and
// designated-player strategies it ends 0.4 s after the move system or an event stamps it, and at
// the latest 3.75 s after the dribble was picked up.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

extern const BHV_STATE Bhv_IsolationState;

int32_t Bhv_StartIsolation(COURT_ACTOR* player, COURT_ACTOR* kickOut);
// The one-on-one game's holder: a computer holder not isolating already starts his isolation.
void Bhv_StartOneOnOne(COURT_ACTOR* holder);
int32_t Bhv_IsIsolating(COURT_ACTOR* player);
BHV_FRAME* Bhv_StampIsolation(COURT_ACTOR* player);
int32_t Bhv_TryPullUp(COURT_ACTOR* player);
int32_t Bhv_IsolationUpdate(COURT_ACTOR* player, int32_t* data);
