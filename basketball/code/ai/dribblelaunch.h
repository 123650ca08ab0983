// The dribble situations and the launch. Each frame the ball handler is in one situation (how far
// from the basket, how good a handler, where his defender stands), whose move set says which
// stick-gesture pages, launches and release moves he may use. A launch is a first-step dribble
// move out of a slow start when the stick is pushed hard: a jab, a rocker, a first step at the
// basket, a hard step to one side.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct DRIBBLE_CONTEXT;

struct DRIBBLE_MOVE_SET {
    int32_t gestureKind;  // 0 to 4: the gesture page and the flick kind; 0 none
    int32_t launchSet;    // 0: no launch
    int32_t releaseSet;   // 0: no release move
    int32_t bandList;     // the situation whose speed bands the model reads
};

struct DRIBBLE_SITUATION {
    float leastDistance, greatestDistance;  // cm to the basket
    int32_t leastRating;                    // rating slot 6
    int32_t unused[2];
    int32_t octantReference;  // the reference of the defender's octant
    float bands[8][2];        // least, greatest cm to the defender, by his octant
    const DRIBBLE_MOVE_SET* moveSet;
};

// The situation of an id (DRIBBLE_SITUATION_*); the default for 0 and unknown ids.
const DRIBBLE_SITUATION* PlayerMotionDribble_GetSituation(int32_t situation);
const DRIBBLE_MOVE_SET* PlayerMotionDribble_GetMoveSet(int32_t situation);

// The situation of this frame (an id).
int32_t PlayerMotion_ChooseSituation(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context);
// 1 when the situation's rating, basket range and defender band hold; the band of the slot's
// current situation reaches 1.5 ft further.
int32_t PlayerMotion_FitsSituation(COURT_ACTOR* actor, int32_t situation, DRIBBLE_CONTEXT* context, float defenderDistance);

// 1 when it committed a launch (mode 13). launchRight and launchLeft come from the stick's octant.
int32_t PlayerMotion_DribblerHandleLaunch(COURT_ACTOR* actor, DRIBBLE_CONTEXT* context, int32_t launchRight,
                                          int32_t launchLeft);
// Kind 0 plain, 1 turbo toward the basket, 2 the second step after a gesture: 1 when it reached a
// row choice (the request holds the row, or is all zero when none had the key), 0 when a gate
// refused. It never commits.
int32_t PlayerMotion_ChooseLaunchMove(COURT_ACTOR* actor, int32_t kind);
