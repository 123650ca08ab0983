// The inbound's player behaviours: the inbounder walks to the inbound spot out of bounds, faces
// the court, holds the ball and picks the receiver; his teammates get open; players held during
// the set-up stand still; a fetcher brings a dead ball to whoever hands it in.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct COURT_ACTOR;

constexpr float INBOUND_BASELINE_X_LIMIT = 683.96f;
constexpr float INBOUND_BASELINE_X_MIN = 152.4f;        // from the middle
constexpr float INBOUND_BASELINE_X_MIN_STREET = 365.76f;
constexpr float INBOUND_PASS_WORTH = 0.95f;             // with time left, a worse receiver is no receiver
constexpr float INBOUND_UNHURRIED = 1.5f;               // s of the countdown
constexpr float INBOUND_BEYOND_LINE = 30.48f;           // the inbounder stands this far out of bounds

extern const BHV_STATE Bhv_InbounderMove;
extern const BHV_STATE Bhv_WalkToInboundSpot;
extern const BHV_STATE Bhv_InbounderHoldBall;
extern const BHV_STATE Bhv_InboundReceiverGetOpen;
extern const BHV_STATE Bhv_InboundStandStill;
extern const BHV_STATE Bhv_FetchBall;

// The check-ball restart at the top of the key, toward the offence's basket: the checker's spot
// (the ball's, spot 0) inside the arc and his receiver's (spot 1) beyond it, 121.92 cm apart.
constexpr float CHECK_BALL_RECEIVER_DEPTH = 822.96f;  // cm from the basket
constexpr float CHECK_BALL_GAP = 121.92f;
int32_t Bhv_GetCheckBallSpots(VECTOR4* checker, VECTOR4* receiver);

// The facing into the court from a spot.
int32_t Inbound_FacingIntoCourt(const VECTOR4* spot);
// The two spots in front of the centre line for an attack sign.
VECTOR4 Inbound_SpotNear(float sign);
VECTOR4 Inbound_SpotFar(float sign);
// The inbound spot moved onto the edge of the court when it lies off the arena.
VECTOR4 Inbound_LegalSpot(const VECTOR4* spot);
// Where the inbounder stands for a restart spot: beyond the sideline or baseline it lies against
// (a spot in the court's edge band), else the legal spot itself.
VECTOR4 Inbound_StandSpot(const VECTOR4* spot);
// The game's restart spot as the inbound uses it: where its inbounder stands. The rules that ask
// whether an inbound comes from beyond a baseline or a sideline read this spot.
VECTOR4 Inbound_GetStandSpot();

int32_t Bhv_PushInbounderMove(COURT_ACTOR* actor);  // the facing
void Bhv_PushWalkToInboundSpot(COURT_ACTOR* actor);
BHV_FRAME* Bhv_PushInbounderHoldBall(COURT_ACTOR* actor);
void Bhv_PushReceiverGetOpen(COURT_ACTOR* actor, const VECTOR4* spot);
int32_t Bhv_PushStandStill(COURT_ACTOR* actor);
void Bhv_HoldAllForInbound();

int32_t Bhv_IsInbounderMoving(COURT_ACTOR* actor);
int32_t Bhv_IsInbounderHolding(COURT_ACTOR* actor);
int32_t Bhv_IsStandingStill(COURT_ACTOR* actor);
int32_t Bhv_IsInboundReceiver(COURT_ACTOR* actor);
int32_t Bhv_InbounderArrived(COURT_ACTOR* actor);
float Bhv_InboundBaselineX(COURT_ACTOR* actor);
int32_t Bhv_TeamReadyToInbound(COURT_ACTOR* actor);
// The receiver a computer inbounder throws to at once (inbound player 1 when his team plays fast
// and he is open on the court), or null; the quick inbound starts the running pass to him.
COURT_ACTOR* Bhv_ChooseQuickInboundReceiver(COURT_ACTOR* inbounder);
// His inbound steps are on his stack (under a hold or a hand-off): they end the inbound.
int32_t Bhv_HasInbounderMove(COURT_ACTOR* inbounder);
int32_t Bhv_TryQuickInbound(COURT_ACTOR* inbounder);
// The best receiver for the inbounder, or null: the highest pass value, player 1 favoured; with
// time on the countdown a value below the worth is nobody.
COURT_ACTOR* Bhv_ChooseInboundReceiver(COURT_ACTOR* inbounder, float countdown);
void Bhv_HandControlToReceiver(COURT_ACTOR* inbounder);
void Bhv_HandControlToFirstReceiver();

// Team play's inbound set-up: the inbounder's stack cleared, the inbound states of everyone
// reset, the inbounder's steps, and the fetch of a dead ball for the one who hands it in.
void Bhv_RestartInbounder(COURT_ACTOR* inbounder);
void Bhv_ResetInbound();
void Bhv_StartInbounderSteps(COURT_ACTOR* inbounder);
void Bhv_TakeBallFrom(COURT_ACTOR* fetcher, COURT_ACTOR* to);
int32_t Bhv_IsFetching(COURT_ACTOR* actor);

int32_t Bhv_InbounderMoveUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_InbounderMoveExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_WalkToInboundSpotUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_WalkToInboundSpotExit(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InbounderHoldBallUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InboundReceiverGetOpenUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_InboundStandStillUpdate(COURT_ACTOR* actor, int32_t* data);
int32_t Bhv_FetchBallUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_FetchBallExit(COURT_ACTOR* actor, int32_t* data);
