// The offence default and the small states around the ball in live play. A computer attacker with
// nothing else to do runs the offence default (transient: anything pushed replaces it): it asks
// the offence decisions first, keeps him out of the three-second area and off the side line,
// sends him to the spot the running play or the motion offence gives him and, for the ball holder,
// starts the first dribble-move sequence of a possession. Around it: leaving the lane, crossing
// half court, a timed hold, backing away from contact, the receiver who decides as the ball
// arrives, the outlet passer, getting open for his pass and coming back to the ball.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

extern const BHV_STATE Bhv_OffenceDefaultState;
extern const BHV_STATE Bhv_LeaveLaneState;
extern const BHV_STATE Bhv_CrossHalfCourtState;
extern const BHV_STATE Bhv_TimedHoldState;
extern const BHV_STATE Bhv_ExpectPassState;
extern const BHV_STATE Bhv_GoToBallState;
extern const BHV_STATE Bhv_ComeToBallState;
extern const BHV_STATE Bhv_OutletPasserState;
extern const BHV_STATE Bhv_GetOpenForPassState;

// Finds the offence default on the stack or pushes it; returns its frame (null without a stack).
BHV_FRAME* Bhv_StartOffenceDefault(COURT_ACTOR* player);
int32_t Bhv_OffenceDefaultUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_IsOnlyOffenceDefault(COURT_ACTOR* player);
int32_t Bhv_IsWaitingOrDefault(COURT_ACTOR* player);

// 1 when the lane count made him leave the lane.
int32_t Bhv_TryLeaveLane(COURT_ACTOR* player);
void Bhv_StartLeaveLane(COURT_ACTOR* player);
int32_t Bhv_IsLeavingLane(COURT_ACTOR* player);
void Bhv_StartCrossHalfCourt(COURT_ACTOR* player);
void Bhv_StartTimedHold(COURT_ACTOR* player, float seconds);
int32_t Bhv_IsInTimedHold(COURT_ACTOR* player);
// The ball owner is asked to act at once: a timed hold he waits out ends now.
void Bhv_ActNow(COURT_ACTOR* owner);
// Out 304.8 cm to the side, a 1.2 s wait, and back.
void Bhv_ResetBallHandler(COURT_ACTOR* player);
void Bhv_BackAwayFromContact(COURT_ACTOR* player);

int32_t Bhv_StartExpectPass(COURT_ACTOR* player);
int32_t Bhv_TryJabFake(COURT_ACTOR* player);
void Bhv_StartGoToBall(COURT_ACTOR* player);
int32_t Bhv_HasGoToBall(COURT_ACTOR* player);
void Bhv_StartComeToBall(COURT_ACTOR* player, COURT_ACTOR* holder);
COURT_ACTOR* Bhv_FindComingToBall(TEAM_AI_RECORD* team);
void Bhv_StartOutletPasser(COURT_ACTOR* player);
int32_t Bhv_IsOutletPasser(COURT_ACTOR* player);
void Bhv_StartGetOpenForPass(COURT_ACTOR* player);
int32_t Bhv_IsGettingOpenForPass(COURT_ACTOR* player);

// Special game type's set play (live play only): the side's designated player picks a drive, a
// jump shot or a post-up by his ratings and first runs to a fixed spot of the plan; the others
// take the ball back.
enum : int32_t {
    SPECIAL_PLAN_DRIVE = 0,
    SPECIAL_PLAN_JUMP_SHOT = 1,
    SPECIAL_PLAN_POST_UP = 2,
};
void Bhv_StartSpecialTypeRole(COURT_ACTOR* player);
// Pushes the chosen plan's state, then the run to its spot on top; returns the plan (-1 when none).
int32_t Bhv_ChooseSpecialTypePlan(COURT_ACTOR* player);
