// Whether a player may go up for a dunk now, and whether the dunk would be contested: his dunk
// ratings against his height and the defenders between him and the basket.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// True when the actor may start a dunk now. When contested is given it becomes 1 for a dunk into
// a defender in the lane, and the answer is then a draw of the contested finish chance.
int32_t Dunk_CanAttempt(COURT_ACTOR* actor, int32_t* contested);
// 0 to 0.25: the chance a contested dunk is still tried.
float Dunk_ContestedFinishChance(COURT_ACTOR* actor);
// The tapered lane from the actor's floor position toward his basket: radius at the actor, radius +
// growth x length at the far end, the far end pulled back to length when the basket lies farther.
// Any opponent standing in it (a fallen one does not count) blocks it.
int32_t Dunk_LaneIsBlocked(const COURT_ACTOR* actor, float radius, float length, float growth, float distance);
// The base dunk rating is 60 or more.
int32_t Dunk_HasMinimumRating(const COURT_ACTOR* actor);
// The actor's current move is not of kind 0x10.
int32_t Move_IsNotKind1(const COURT_ACTOR* actor);
