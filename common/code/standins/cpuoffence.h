// Stand-ins: the computer offence's tests of a ball handler, as the dribble model asks them (each
// the set answer, 0 unless set): he attacks his man one on one, his dribble-move sequence is in
// its early state, a teammate sets a screen for him.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

int32_t Bhv_IsIsolating(COURT_ACTOR* actor);
int32_t Bhv_IsDribbleSequenceEarly(COURT_ACTOR* actor);
int32_t Bhv_IsScreenTarget(COURT_ACTOR* actor);

// The offence decisions a running attacker keeps asking (each the set answer, 0 unless set: 1
// when it started an action of its own).
int32_t Off_TryDrive(COURT_ACTOR* actor, int32_t flags);
int32_t Off_TryPassToCutter(COURT_ACTOR* actor, int32_t flags);
int32_t Off_TryShootOrPass(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c);
int32_t Off_DecideAction(COURT_ACTOR* actor, int32_t flags);

// The ball holder's shot and pass states as the take back starts them: 1 when pushed (the set
// answer, 0 unless set; recorded), and whether either is on top (the set answers, 0 unless set).
int32_t Bhv_StartShot(COURT_ACTOR* player, int32_t close, float bonus);
int32_t Bhv_StartPass(COURT_ACTOR* player, COURT_ACTOR* receiver, int32_t modifier);
int32_t Bhv_IsInShotState(COURT_ACTOR* player);
int32_t Bhv_IsPassing(COURT_ACTOR* player);
