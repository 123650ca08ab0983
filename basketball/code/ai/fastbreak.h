// The fast break: after a defensive rebound or a steal in the back court every player of the
// team gets a lane role and runs a curved lane toward the attacked basket, the trailers follow,
// one player gets open for the outlet and the rebounder holds the ball until he can make it. The
// runners' stick and sprint follow the ball's owner; whoever holds the ball asks the break's
// handler decisions each frame: shoot, hit the outlet, throw ahead, lob or give it up.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct BALL_RECORD;

// The lane frame words of the lane states.
enum : int32_t {
    LANE_START = 0,    // 4 floats, lane frame
    LANE_CONTROL = 4,  // 4 floats
    LANE_END = 8,      // 4 floats
    LANE_TARGET = 12,  // 4 floats
    LANE_PHASE = 16,   // 0 first path, 1 continuation, 2 finished
    LANE_STEP = 17,    // 0-16
    LANE_STAGE = 18,   // 0 not planned, 1 running, 2 at the end spot, 3 stop
    LANE_ROLE = 19,
    LANE_DEADLINE = 20,  // float
    LANE_NEAR = 21,
    LANE_AGGRESSIVE = 22,
    LANE_SECOND = 23,
    LANE_DETOUR = 24,
    LANE_SLOW = 25,
    // The outlet receiver.
    OUTLET_SPOT = 0,
    OUTLET_STARTED = 4,
};

enum : int32_t {
    FB_OUTLET_PASSED = 0,
    FB_OUTLET_NOT_NOW = 1,
    FB_OUTLET_NOBODY = 2,
};

extern const BHV_STATE OutletReceiver;
extern const BHV_STATE RunLane;
extern const BHV_STATE HoldForOutlet;
extern const BHV_STATE FillLane;
extern const BHV_STATE Trailer;

// Team play's break record as the lanes read it.
int32_t FB_GetMode();
int32_t FB_GetSubMode();
int32_t FB_GetLaneRole(COURT_ACTOR* player);
int32_t FB_IsLaneRunner(COURT_ACTOR* player);
COURT_ACTOR* FB_GetOutletReceiver(COURT_ACTOR* player);

int32_t FB_StartOutletReceiver(COURT_ACTOR* player);
int32_t FB_StartRunLane(COURT_ACTOR* player, int32_t role);
int32_t FB_StartHoldForOutlet(COURT_ACTOR* player);
int32_t FB_StartFillLane(COURT_ACTOR* player, int32_t role);
int32_t FB_StartTrailer(COURT_ACTOR* player, int32_t role);
void FB_SetFillLaneAtEnd(COURT_ACTOR* player);
int32_t FB_SwapLanes(COURT_ACTOR* a, COURT_ACTOR* b, int32_t slowA, int32_t slowB);
int32_t FB_IsFillLaneAtEnd(COURT_ACTOR* player);
int32_t FB_IsOutletReceiver(COURT_ACTOR* player);

// Lane geometry and the runner policy.
void FB_PlanLane(COURT_ACTOR* player, int32_t* path, float scale);
int32_t FB_AdvanceLane(int32_t* path, COURT_ACTOR* player, const VECTOR4* at);
void FB_FollowLane(COURT_ACTOR* player, int32_t* path);
void FB_RunnerStickPolicy(COURT_ACTOR* player, int32_t* path);
// A lane point back on the court.
VECTOR4 FB_LaneToCourt(const VECTOR4* p, int32_t role, int32_t direction);

// The ball handler's decisions.
int32_t FB_HandlerDecide(COURT_ACTOR* player, int32_t lobAllowed, int32_t onTheWay);
int32_t FB_OutletDecision(COURT_ACTOR* player);
int32_t FB_CanDecide(COURT_ACTOR* player);
int32_t FB_IsFinisher(COURT_ACTOR* player);

// The ball events' helpers at a change of possession: the new holder's decision delay (his
// behaviour timer, by his rating 9), the runners' cut draws of the team that gained the ball,
// team play's stuck-holder notice and the teams' reactions to a turnover (team = the side that
// lost it).
void FB_SetDecisionDelay(COURT_ACTOR* player);
void FB_RollRunnerFlags(TEAM_AI_RECORD* team);
void FB_NotifyHolderStopped(TEAM_AI_RECORD* team);
void FB_TeamReactToTurnover(TEAM_AI_RECORD* team);
// The behaviours' hook at the end of every ball attachment: a player who gains the ball waits
// his decision delay.
void Bhv_OnBallAttached(BALL_RECORD* ball, COURT_ACTOR* actor);

int32_t FB_OutletReceiverUpdate(COURT_ACTOR* player, int32_t* data);
void FB_OutletReceiverExit(COURT_ACTOR* player, int32_t* data);
int32_t FB_RunLaneUpdate(COURT_ACTOR* player, int32_t* data);
int32_t FB_HoldForOutletUpdate(COURT_ACTOR* player, int32_t* data);
void FB_HoldForOutletExit(COURT_ACTOR* player, int32_t* data);
int32_t FB_FillLaneUpdate(COURT_ACTOR* player, int32_t* data);
int32_t FB_TrailerUpdate(COURT_ACTOR* player, int32_t* data);
void FB_EmptyExit(COURT_ACTOR* player, int32_t* data);
