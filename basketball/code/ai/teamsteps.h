// What team play and the team AI's intentions start on players beyond the plain offence and
// defence: the intentional foul, the help reaction to a shot or a move at the basket (a shooter is contested, a holder is
// stepped up on), the re-evaluation after a change of possession (the old side's job goes), and
// the repositioning of an attacker who has just given the ball up.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

enum : int32_t { FOUL_BHV_WORD_GIVE_UP = 0 };  // float: the gameplay time he stops chasing

constexpr float FOUL_BHV_REACH = 121.92f;  // cm between the two: close enough to foul
constexpr float FOUL_BHV_CHASE = 4.0f;     // seconds he chases before he gives the chase up

extern const BHV_STATE Bhv_FoulState;

// Late in a game: a computer defender in live play runs at the ball holder and fouls him once
// within reach (nothing while the state runs already, for a person or outside live play).
void Bhv_StartFoul(COURT_ACTOR* defender);
int32_t Bhv_IsFouling(COURT_ACTOR* defender);
int32_t Bhv_FoulUpdate(COURT_ACTOR* defender, int32_t* data);

// A computer helper's reaction to the attacker: a shooter (in his shooting move, or his ball up as
// a shot) is contested; a holder is stepped up on; otherwise nothing.
void Bhv_StartHelpReaction(COURT_ACTOR* helper, COURT_ACTOR* attacker);

// After a change of possession: a player whose current behaviour is a job for the side he played
// for (a defender's job now that he attacks, a set play's step now that he defends) drops his
// behaviours, and his new side's default takes him from the next frame. An errand on top (fetching
// the dead ball, walking to a spot) is left to finish.
void Bhv_ReevaluateAll(COURT_ACTOR* actor);

// A computer attacker whose ball has just left him, idle now, jogs back to his spacing spot (a
// player the spacing gives no spot, or one on it already, stays).
void Bhv_StartReposition(COURT_ACTOR* player);

// The team-play idle of a computer attacker while his side brings the ball up: at his default he
// runs to his spot of the back-court spot list (a player without one, or busy, is left alone).
void Bhv_StartTeamIdle(COURT_ACTOR* player);
