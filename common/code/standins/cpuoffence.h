// Stand-ins: the computer offence's tests of a ball handler, as the dribble model asks them (each
// the set answer, 0 unless set): he attacks his man one on one, his dribble-move sequence is in
// its early state, a teammate sets a screen for him.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

int32_t Bhv_IsIsolating(COURT_ACTOR* actor);
int32_t Bhv_IsDribbleSequenceEarly(COURT_ACTOR* actor);
int32_t Bhv_IsScreenTarget(COURT_ACTOR* actor);
