// Dead-ball line-ups: free throws and jump balls put every player on a fixed spot; the lane pairs
// remember which attacker and defender stand side by side (box-out partners); injuries and
// substitutions line the whole court up at once; the practice games set up their free throws.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// Lane spots of the behaviour side's table. The two defenders who rebound best take the lane
// places nearest the baseline (F right, G left), the attackers A and B the places above them on
// the same sides (each beside his box-out partner), the third defender E the single place further
// up; the guards of both sides stand off the lane.
enum : int32_t {
    LANE_SPOT_LINE = 0,
    LANE_SPOT_C = 1,
    LANE_SPOT_D = 2,
    LANE_SPOT_G = 3,
    LANE_SPOT_F = 4,
    LANE_SPOT_A = 5,
    LANE_SPOT_B = 6,
    LANE_SPOT_E = 7,
    LANE_SPOT_H = 8,
    LANE_SPOT_I = 9,
    LANE_SPOT_NONE = -1,
};

COURT_ACTOR* LaneSpot_GetBoxOutPartner(const COURT_ACTOR* actor);
// The lane pairs: attackers A and B, defenders F and G (A stands beside G, B beside F).
enum : int32_t {
    LANE_PAIR_A = 0,
    LANE_PAIR_B = 1,
    LANE_PAIR_F = 2,
    LANE_PAIR_G = 3,
};
COURT_ACTOR* LaneSpot_GetPair(int32_t index);
void DeadBall_ClearTimers();
void DeadBall_CopySituation(int32_t* out);
// The spot the player takes (LANE_SPOT_*; LANE_SPOT_NONE for a jump-ball spot or none).
int32_t DeadBall_PlacePlayer(COURT_ACTOR* actor, int32_t previewOnly, VECTOR4* spot);
void DeadBall_LineUpAll(int32_t fade);
void DeadBall_LineUpAfterInjury();
void Practice_SetUpFreeThrows(int32_t slot);
void Practice_PlaceFreeThrowShooter(COURT_ACTOR* shooter, COURT_ACTOR* returner);
// Where a player waits while another practises his free throws (for the side attacking +z; the
// caller turns it to the side's direction) and the facing he waits with.
void Bhv_GetPracticeWaitSpot(COURT_ACTOR* player, VECTOR4* out, int32_t* facing);
