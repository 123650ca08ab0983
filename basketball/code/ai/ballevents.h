// The ball and possession entries: when the ball attaches to or leaves a player, is rebounded,
// stolen, passed or caught, inbounded, or two players meet, the module that noticed it calls one
// entry here, and the entry tells every interested module in a fixed order (statistics, team play
// and control, intentions, the tendency recorder, drills, special modes, behaviours and emotions,
// look-at and expressions, vibration, the event log). The entries share one hub state: the
// responsible player, the recent stoppages, the steal, inbound and scorer marks and the last touch
// of the ball in the air.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;

struct EVT_HUB_STATE {
    int32_t lastStopCode;
    int32_t previousStopCode;
    float lastStopTime;
    float previousStopTime;
    int32_t word5;
    float lastStealTime;  // -1 at init
    float word7;          // 274.32 at init
    float lastBallEventTime;
    float lastInboundTime;
    int32_t inboundPending;
    PLAYER_RECORD* lastScorer;
    COURT_ACTOR* responsible;
    int32_t airTouchPending;
    COURT_ACTOR* airToucher;
    COURT_ACTOR* airTouchReleaser;
    int32_t word16;
    float airTouchVector[4];
    int32_t airTouchKind;
    int32_t words22[3];
};
static_assert(sizeof(EVT_HUB_STATE) == 96);
static_assert(offsetof(EVT_HUB_STATE, lastScorer) == 40);
static_assert(offsetof(EVT_HUB_STATE, responsible) == 44);
static_assert(offsetof(EVT_HUB_STATE, airTouchVector) == 64);

constexpr float EVT_RESPONSIBLE_WINDOW = 0.05f;  // seconds a naming holds against a second one

// ---- Hub state ----
void EVT_Init();
EVT_HUB_STATE* EVT_GetHubState();
void EVT_SetResponsible(COURT_ACTOR* actor);
void EVT_ResetResponsible();
void EVT_RecordStop(int32_t code);
int32_t EVT_IsRecentBallEvent();
int32_t EVT_IsRecentInbound();
int32_t EVT_IsRecentStop(int32_t code);
int32_t EVT_IsRecentPreviousStop(int32_t code);
COURT_ACTOR* EVT_GetResponsiblePlayer();
int32_t EVT_GetLastStopCode();
float EVT_GetLastStealTime();
PLAYER_RECORD* EVT_GetLastScorer();

// ---- Entries ----
// The game state's possession reports: a possession starts (nobody is yet responsible for the
// ball) and live play ends (the tendency recorder closes its possession).
void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase);
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase);
void EVT_BallAttached(BALL_RECORD* ball, COURT_ACTOR* actor);
void EVT_BallDetached(BALL_RECORD* ball, COURT_ACTOR* actor);
void EVT_Rebound(COURT_ACTOR* player);
void EVT_BallWon(COURT_ACTOR* player, int32_t kind);
void EVT_BallGiven(COURT_ACTOR* actor, BALL_RECORD* ball);
void EVT_Pass(COURT_ACTOR* passer, COURT_ACTOR* target, BALL_RECORD* ball, int32_t passKind, const VECTOR4* targetPoint,
              int32_t a, int32_t b, int32_t flag, int32_t d);
void EVT_PassStart(COURT_ACTOR* passer, COURT_ACTOR* target, const VECTOR4* start, const VECTOR4* end, float arrivalTime,
                   int32_t passType, int32_t lookFlag, int32_t fake);
void EVT_CatchStart(COURT_ACTOR* player);
void EVT_CatchMade(COURT_ACTOR* a, COURT_ACTOR* b, COURT_ACTOR* player);
void EVT_InboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);
void EVT_InboundOver(COURT_ACTOR* player);
void EVT_Steal(COURT_ACTOR* stealer, COURT_ACTOR* victim, BALL_RECORD* ball);
void EVT_StealAttempt(int32_t a, int32_t b, COURT_ACTOR* player);
void EVT_Interception(COURT_ACTOR* player);
void EVT_BallPickedUp(BALL_RECORD* ball, COURT_ACTOR* actor);
void EVT_BallLost(COURT_ACTOR* player);
// A player goes after a ball headed out of bounds or loose on the floor: the loose-ball cue of the
// director and the log (a save or a dive starts).
void EVT_SaveStarted(COURT_ACTOR* player);
void EVT_DiveStarted(COURT_ACTOR* player);
// A saver threw the ball back into play: he touched it last, so an out of bounds after it is his.
void EVT_BallThrownBack(COURT_ACTOR* player, BALL_RECORD* ball);
// A saver who stood out of bounds touched the ball: the ball is out, a side-out to the other team
// (in live play, with the out-of-bounds rule and a stadium; nothing otherwise).
void EVT_OutOfBoundsTouch(COURT_ACTOR* player);
// The box score's assist and turnover events: the assist counts for the passer's team and his
// grade; the turnover is credited to the player and lowers his grade.
void Evt_PlayerAssist(COURT_ACTOR* player);
void Evt_PlayerTurnover(COURT_ACTOR* player);
void EVT_AnkleBreakerStart(COURT_ACTOR* player);
void EVT_AnkleBreaker(COURT_ACTOR* player, int32_t moveKind, int32_t flag);
void EVT_AnkleBreakerEnd(COURT_ACTOR* player);
void EVT_AnkleBreakerOutcome1(COURT_ACTOR* player);
void EVT_AnkleBreakerOutcome2(COURT_ACTOR* player);
void EVT_AnkleBreakerOutcome3(COURT_ACTOR* player);
// The defender's stumble of an ankle breaker: the handler's move ended with his first outcome.
void EVT_AnklesBroken(COURT_ACTOR* defender, COURT_ACTOR* handler);
// A double team springs on the handler, and holds him: each of the two trappers made a
// defender's action.
void EVT_DoubleTeamStarted(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler);
void EVT_DoubleTeamHeld(COURT_ACTOR* first, COURT_ACTOR* second, COURT_ACTOR* handler);
void EVT_IsolationStart(COURT_ACTOR* player);
void EVT_Contact(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind, int32_t flag);
void EVT_ContactEnd();
void EVT_BoxOut(COURT_ACTOR* a, COURT_ACTOR* b);
void EVT_Outlet(COURT_ACTOR* a, COURT_ACTOR* b);
void EVT_DriveBy(COURT_ACTOR* player);
void EVT_DriveByB(COURT_ACTOR* player);
void EVT_DriveByC(COURT_ACTOR* player);
void EVT_PivotStart(COURT_ACTOR* player);
void EVT_PivotHandling(COURT_ACTOR* player);
void EVT_PivotStep(COURT_ACTOR* player);
void EVT_HolderMoved(COURT_ACTOR* player);
void EVT_HolderTurned(COURT_ACTOR* player);
void EVT_HolderStopped(COURT_ACTOR* player);
void EVT_DefenderAction(COURT_ACTOR* player);
void EVT_FlightControl(COURT_ACTOR* player);
void EVT_TransitionStart();
void EVT_TeamPlayCall();
void EVT_BallEventCount(COURT_ACTOR* player);
void EVT_MarkDribbleEnd();
void EVT_MarkDribbleEndQuiet();
void EVT_DirectorCue144();
void EVT_DirectorCue145();
void EVT_PauseContact(COURT_ACTOR* actor, float x);
void EVT_PairHook(COURT_ACTOR* a, COURT_ACTOR* b);
// A controlled player's foot landed at the bone's position: in the street and training games the
// wet floor under it splashes (a set flag while the player is in the air or in contact).
void EVT_FootPlant(COURT_ACTOR* actor, const VECTOR4* bonePosition);
