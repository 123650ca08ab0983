// What team play and the team AI's intentions start on players beyond the plain offence and
// defence: the help reaction to a shot or a move at the basket (a shooter is contested, a holder is
// stepped up on), and the re-evaluation after a change of possession (the old side's job goes).
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// A computer helper's reaction to the attacker: a shooter (in his shooting move, or his ball up as
// a shot) is contested; a holder is stepped up on; otherwise nothing.
void Bhv_StartHelpReaction(COURT_ACTOR* helper, COURT_ACTOR* attacker);

// After a change of possession: a player whose current behaviour is a job for the side he played
// for (a defender's job now that he attacks, a set play's step now that he defends) drops his
// behaviours, and his new side's default takes him from the next frame. An errand on top (fetching
// the dead ball, walking to a spot) is left to finish.
void Bhv_ReevaluateAll(COURT_ACTOR* actor);
