// The dribble model's per-frame work: the update that picks the dribble situation, gives the
// dribbler's actions their turns in a fixed order and plays a newly requested dribble move or the
// dribble gait; the run of a dribble move once its clip plays (ending, cancelling and steering
// it); and the defender pressure that turns close defence into a contact reaction.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// A speed band of a situation's move set and its gait list (constant data).
struct DRIBBLE_GAIT_KEY {
    int32_t octant;   // 0-7
    int32_t gaitSet;  // GAIT_SET number
};
struct DRIBBLE_SPEED_BAND {
    int32_t kind;  // 1: any sprint input
    float least, greatest;  // speed fraction
    int32_t sprintRequired;  // kind 0: 0 the sprint input clear, else set
    DRIBBLE_GAIT_KEY gaits[8];  // one an octant
    int32_t gaitCount;
};

// The situation's bands (the default's for an unknown situation).
const DRIBBLE_SPEED_BAND* PlayerMotionDribble_GetBands(int32_t situation, int32_t* count);
// The first band of the situation that holds the speed fraction and matches the sprint input; -1
// for none.
int32_t PlayerMotionDribble_ChooseBand(int32_t situation, float speedFraction, int32_t sprint);

// 1 when the stick-gesture action replaced the player-motion move by the signature stand move.
int32_t PlayerMotionDribble_UpdateDribbleModel(COURT_ACTOR* actor);
// 0 while the move runs (and when none runs or one is only pending), 1 when it ended or was
// cancelled this frame.
int32_t PlayerMotionDribble_RunDribbleMove(COURT_ACTOR* actor);
// 1 when defender pressure started a contact reaction this frame.
int32_t PlayerMotionDribble_CheckDefenderPressure(COURT_ACTOR* actor);
void PlayerMotionDribble_AccumulatePressure(COURT_ACTOR* actor);
// The stick-gesture state, timer and zero count of the slot cleared.
void PlayerMotionDribble_ClearFlick(COURT_ACTOR* actor);
