// The passing lane: the players near the line from passer to receiver point, each in the frame of
// the pass (origin at the passer, z along the pass), the pressure they put on it, the lane class
// 0 (open) to 3 (lob over it), the pass code and the side the pass may slip past on.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct PASS_PLAN;

enum : int32_t { PASS_LANE_MAX_PLAYERS = 16 };

struct PASS_LANE_PLAYER {
    float lateral;  // signed offset from the pass line
    float along;    // distance along it
    float lateral0;  // the same before the prediction
    float along0;
    float toReceiver;  // distance to the receiver point
    float obstacle;    // 1 or 0
};
static_assert(sizeof(PASS_LANE_PLAYER) == 24);

struct PASS_LANE_EVAL {
    VECTOR4 passer;
    VECTOR4 receiver;
    float length;
    uint32_t flags;  // the caller's flags
    int32_t count;
    PASS_LANE_PLAYER players[PASS_LANE_MAX_PLAYERS];
    float pressure;  // at least 1
    int32_t evadeSide;  // 0 none, 1 or 2
    int32_t laneClass;  // 0 to 3
    int32_t passCode;   // 0, 2, 3 or 4
};

// The receiver point is the request's target; the request gets pressure, side, class and code
// (and flag 0x40 for classes 2 and 3).
void PassLane_Evaluate(PASS_PLAN* request, COURT_ACTOR* passer, COURT_ACTOR* receiver, uint32_t flags);
void PassLane_CollectPlayers(PASS_LANE_EVAL* lane, const PASS_PLAN* request, COURT_ACTOR* passer,
                             COURT_ACTOR* receiver);
// Class from the players, then the caller's overrides (lob flag taken from the request flags).
void PassLane_Classify(PASS_LANE_EVAL* lane, uint32_t requestFlags);
void PassLane_ChooseEvadeSide(PASS_LANE_EVAL* lane, COURT_ACTOR* passer, uint32_t requestFlags);
// 548.64 cm/s at most.
float PassLane_DefenderSpeed(COURT_ACTOR* actor);
