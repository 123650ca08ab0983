// The up-court dribble actions the dribble model offers a player bringing the ball up: a relaxed
// walk-up dribble in the back court, a protective dribble against a defender who picks him up
// there, and a speed dribble for a fast break. Each takes a row of the up-court table by key,
// fills the slot's request from it and switches the motion mode. Beside them the octant in which
// another player stands, seen from a probe point.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// Values read on every call (feet and degrees as shipped).
struct DRIBBLE_UPCOURT_TUNING {
    int32_t ambientEnabled;
    int32_t ambientRepeats;  // the ambient move may come again in the same back-court trip
    int32_t containedEnabled;
    int32_t leastRating;        // rating slot 6, ambient and contained
    int32_t leastSprintRating;  // rating slot 6, the sprint
    float defenderFeet;
    float stickToBasketDegrees;          // ambient and sprint
    float containedStickToBasketDegrees;
    float containedBodyToBasketDegrees;  // contained with turbo
    float probeFeet;
    float ambientChance;
    float sprintLeastFeet;
    float sprintBodyToBasketDegrees;
};
// The game's words, shipped values until changed; the dribble model's reset restores them.
DRIBBLE_UPCOURT_TUNING* PlayerMotionDribble_GetUpCourtTuning();

// 0: the action did not apply; 1: it took the frame (the ambient as soon as it reaches its row
// choice, the sprint once its first tests pass, the contained only when it committed a move).
int32_t PlayerMotionDribbler_DoAmbientUpcourt(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoContainedUpCourt(COURT_ACTOR* actor);
int32_t PlayerMotionDribbler_DoAllOutSprint(COURT_ACTOR* actor);

// The octant 0-7 (0 ahead, 4 behind, 1-3 toward positive angles) in which `other` lies: reference
// 0 from a point `feet` behind the actor against the basket direction, 1 against the stick in use,
// 3 against the velocity (from 70 cm/s), any other against the facing.
int32_t PlayerMotion_GetOpponentOctant(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t reference, float feet);

// The game-wide up-court flag: set by every committed up-court move, cleared in the front court.
int32_t PlayerMotionDribble_GetUpCourtFlag();
void PlayerMotionDribble_ResetUpCourt();
// The callback form of the distance to the attacked basket the up-court actions sort by.
float PlayerMotionDribble_DistToBasketCallback(COURT_ACTOR* actor);
