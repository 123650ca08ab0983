// The referees' behaviours: where each of the three stands in live play, at jump balls, inbounds
// and free throws; who tosses a jump ball; who takes a dead ball and hands it to the inbounder or
// the free-throw shooter; and which signal a call shows. The game's referee update and the ball
// events hand calls in as small codes (1 to 27); everything else is ignored.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    REF_CALL_SET_POSITION = 1,
    REF_CALL_PLACE = 2,
    REF_CALL_JUMP_BALL = 3,
    REF_CALL_FREE_THROW = 4,
    REF_CALL_INBOUND = 5,
    REF_CALL_FIRST_SIGNAL = 6,
    REF_CALL_TWO_PART_A = 8,
    REF_CALL_TWO_PART_B = 9,
    REF_CALL_LAST = 27,
};

constexpr float REF_HAND_IN_FALLBACK = 30.0f;  // s at the spot before the ball goes in whatever
constexpr float REF_HEMMED_LIMIT = 3.0f;       // s without coming nearer his target: hemmed in
constexpr float REF_HEADWAY = 30.48f;          // cm nearer his target that counts as headway
constexpr float REF_TOSS_DELAY = 3.0f;         // s after both sides wait

// Whether one walking to his target has gained no headway on it for the hemmed-in limit; d[best]
// (a float, the largest float at the start) and d[since] are the two words it keeps.
int32_t Bhv_IsHemmedIn(int32_t* d, int32_t best, int32_t since, float distance);

extern const BHV_STATE Ref_SetPosition;
extern const BHV_STATE Ref_JumpBallToss;
extern const BHV_STATE Ref_FreeThrowHandIn;
extern const BHV_STATE Ref_InboundSpot;
extern const BHV_STATE Ref_Signal;

// ---- Calls ----
void Ref_ApplyCall(int32_t code);
void Ref_HandleCall(COURT_ACTOR* referee, int32_t code);
// The signal a call shows (-1 for calls without one).
int32_t Ref_SignalForCall(int32_t code);
int32_t Ref_GetLastCall();
void Ref_ResetCallCode();
// The signal of the last call, 0 when it has none.
int32_t Ref_GetSignal();

// ---- Starters ----
// A behaviour request an official answers: BHV_REQUEST_POST sends him to stand at his post and
// BHV_REQUEST_FREE_THROW_POST to his post for the free throw (each his set-position errand, whose
// spot follows the game's state). Other codes, and anyone but an official, are refused.
enum : int32_t { BHV_REQUEST_POST = 1, BHV_REQUEST_FREE_THROW_POST = 4 };
void Bhv_Request(COURT_ACTOR* actor, int32_t code);
void Ref_StartSetPosition(COURT_ACTOR* referee, int32_t place);
void Ref_StartJumpBallToss(COURT_ACTOR* referee);
void Ref_StartFreeThrowHandIn(COURT_ACTOR* referee);
void Ref_StartInboundSpot(COURT_ACTOR* referee);
void Ref_StartSignal(COURT_ACTOR* referee, int32_t code);
void Ref_StartTwoPartSignal(COURT_ACTOR* referee, int32_t first, int32_t second);
// The jump ball: the role-1 referee gets the ball and the others their places.
void Game_SetUpJumpBallToss();

// ---- Queries ----
int32_t Ref_Role(const COURT_ACTOR* referee);
int32_t Ref_SideSign(const COURT_ACTOR* referee);
int32_t Ref_EndSign(const COURT_ACTOR* referee);
COURT_ACTOR* Ref_FindRole1();
int32_t Ref_IsAtInboundSpot(COURT_ACTOR* referee);
int32_t Ref_IsHandingIn(COURT_ACTOR* referee);
COURT_ACTOR* Ref_FindHandingIn();
int32_t Ref_IsSignalling();
int32_t Ref_IsRole1Signalling();
// The referee runs the signal state.
int32_t Bhv_IsRefereeSignalling(COURT_ACTOR* referee);
int32_t Ref_BothTeamsWaiting();
int32_t Ref_AllInPosition(COURT_ACTOR* referee);
int32_t Ref_MayHandBallIn(int32_t* data, COURT_ACTOR* referee);

// ---- Geometry ----
void Ref_ComputeSpot(COURT_ACTOR* referee, VECTOR4* out);
int32_t Ref_GetFacing(COURT_ACTOR* referee);
// 1 when he reached the target; `aside` is 1 while he steps round an obstacle.
int32_t Ref_StepTowards(const VECTOR4* target, COURT_ACTOR* referee, float speed, int32_t* aside);
// The obstacle he steps round comes from the head coaches' list and the inbounder; test builds
// check it against a walk over every actor and stop on a difference. Off for the benchmarks.
void Ref_SetObstacleCheck(bool on);
void Ref_GoToBaselineSpot(COURT_ACTOR* referee, int32_t* data);
// The free-throw shooter takes a ball a referee fetched in the special game types.
void Ref_GiveBallToShooter(COURT_ACTOR* referee);

// ---- The toss ----
// Puts the referee so that his toss releases over the point, facing `facing`.
void Ref_PlaceForToss(COURT_ACTOR* referee, const VECTOR4* point, int32_t facing);
// Sends the ball up from the jump spot and tells the jumpers.
void Ref_StartTossMove(COURT_ACTOR* referee);

// ---- Updates ----
int32_t Ref_SetPositionUpdate(COURT_ACTOR* referee, int32_t* data);
int32_t Ref_JumpBallTossUpdate(COURT_ACTOR* referee, int32_t* data);
int32_t Ref_FreeThrowHandInUpdate(COURT_ACTOR* referee, int32_t* data);
void Ref_FreeThrowHandInExit(COURT_ACTOR* referee, int32_t* data);
int32_t Ref_InboundSpotUpdate(COURT_ACTOR* referee, int32_t* data);
int32_t Ref_SignalUpdate(COURT_ACTOR* referee, int32_t* data);
