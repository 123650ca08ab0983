// What the moves, the rules, the pass planner and the play calls ask of a player's behaviour
// stack: which kind of errand his behaviour runs now.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// He goes for a rebound, crashing the boards (A) or boxing out (B): a ball-demand ring lets him go.
int32_t Bhv_IsInStateA(COURT_ACTOR* player);
int32_t Bhv_IsInStateB(COURT_ACTOR* player);
// A computer player whose behaviour steers him: it keeps him in bounds, so the out-of-bounds
// watch lets his time near the line run (a user's player is stamped afresh).
int32_t Bhv_KeepsInBounds(COURT_ACTOR* actor);
// He works to get open for the holder's pass or expects it: the holder's user sees his link icon.
int32_t Bhv_IsPlayTarget(const COURT_ACTOR* actor);
// A computer receiver cutting to the basket asks to be led by the pass.
int32_t Bhv_WantsLeadPass(COURT_ACTOR* actor);
// A computer player who shoots, chases a free ball or holds the ball to inbound finishes that
// before a play call takes him over.
int32_t Bhv_RefusesPlayCall(COURT_ACTOR* actor);
// A computer player already on his way out of the lane, or going up for the rebound, gets the
// lane count's longer limit.
int32_t Bhv_IsLaneCountLenient(COURT_ACTOR* actor);
