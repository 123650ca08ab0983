// The drill challenge's shooting drills and the knockout game: computer partners feed passes to
// the shooter, shoot after a short delay, rebound, stand as a dummy defender or wait in the
// knockout line. A role timer is game time; rearming sets it 1 to 2.5 s ahead.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct VECTOR4;

enum : int32_t { KNOCKOUT_LINE_SPOTS = 5 };

extern const BHV_STATE Drill_Mover;
extern const BHV_STATE Drill_MiddleDefender;
extern const BHV_STATE Drill_Passer;
extern const BHV_STATE Drill_Driver;
extern const BHV_STATE Drill_BoxOut;
extern const BHV_STATE Drill_Shooter;
extern const BHV_STATE Drill_ShooterRebounder;
extern const BHV_STATE Drill_Poster;
extern const BHV_STATE Drill_Stand;
extern const BHV_STATE Knockout_Rebound;
extern const BHV_STATE Drill_Shadow;
extern const BHV_STATE Knockout_Wait;
extern const BHV_STATE Knockout_Score;

int32_t Drill_MoverUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_MiddleDefenderUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_PasserUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_DriverUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_BoxOutUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_ShooterUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_ShooterRebounderUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_PosterUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Drill_StandUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Knockout_ReboundUpdate(COURT_ACTOR* player, int32_t* data);
void Knockout_ReboundExit(COURT_ACTOR* player, int32_t* data);
int32_t Drill_ShadowUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Knockout_WaitUpdate(COURT_ACTOR* player, int32_t* data);
void Knockout_WaitExit(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_KnockoutScoreUpdate(COURT_ACTOR* player, int32_t* data);

// Pushers: each pushes its state only when it is not already on the stack.
void Drill_StartMover(COURT_ACTOR* player);
void Drill_StartMiddleDefender(COURT_ACTOR* player);
void Drill_StartPasser(COURT_ACTOR* player);
void Drill_StartDriver(COURT_ACTOR* player);
void Drill_StartBoxOut(COURT_ACTOR* player);
void Drill_StartShooter(COURT_ACTOR* player);
void Drill_StartShooterRebounder(COURT_ACTOR* player);
void Drill_StartPoster(COURT_ACTOR* player);
void Drill_StartStand(COURT_ACTOR* player, const VECTOR4* point);
void Drill_StartShadow(COURT_ACTOR* player, COURT_ACTOR* firstOffencePlayer);
void Knockout_StartRebound(COURT_ACTOR* player, COURT_ACTOR* other, BALL_RECORD* ball, int32_t release);
void Knockout_StartWaiting(COURT_ACTOR* player);
void Knockout_StartShooter(COURT_ACTOR* player, BALL_RECORD* ball, int32_t firstShot, int32_t fewLeft);

COURT_ACTOR* Knockout_FindRebounderOf(const BALL_RECORD* ball);
int32_t Drill_IsStanding(COURT_ACTOR* player);
int32_t Knockout_IsWaiting(COURT_ACTOR* player);
int32_t Knockout_GetShooterBall(COURT_ACTOR* player, BALL_RECORD** ball, int32_t* firstShot);
// The knockout line spot of a queue position (0 to 4; others clamp), at the +z basket.
VECTOR4 Knockout_GetLineSpot(int32_t position);
// The role timer of a frame word: armed t ahead only when unset; set and passed.
void Drill_ArmTimer(int32_t* timerWord, float t);
int32_t Drill_TimerPassed(const int32_t* timerWord);

// The drill challenges' practice behaviours of the computer players, by what the player does.
enum : int32_t {
    PRACTICE_RECEIVE = 1,
    PRACTICE_DEFEND = 2,
    PRACTICE_ENTRY_PASS = 3,
    PRACTICE_POST = 4,
    PRACTICE_SHOOT = 5,
    PRACTICE_REBOUND = 6,
    PRACTICE_DRIVE_TO_SPOT = 7,
    PRACTICE_REBOUND_PASS_BACK = 8,
    PRACTICE_FEED_SHOOTER = 9,
    PRACTICE_MOVE_AROUND = 10,
    PRACTICE_PASS = 11,
};
// Starts the practice behaviour of a kind on a computer player of a challenge: each runs one of the
// drill actions (a point, when given, is where a receiver, driver or mover goes; the distance is
// the challenge's and is not needed by the actions). A kind outside the table starts nothing.
// The practice kind last started on each player slot, 0 for none (cleared at gameplay set-up).
void ChallengeBhv_StartPractice(COURT_ACTOR* player, int32_t kind, const VECTOR4* point, float distance);
int32_t ChallengeBhv_GetPractice(const COURT_ACTOR* player);
void Bhv_ClearPracticeFlag();

// The training drills' player actions: each pushes its role only when it is not on the stack.
void DrillBhv_PushPassAndMove(COURT_ACTOR* player);
void DrillBhv_PushGapDefence(COURT_ACTOR* player);
void DrillBhv_PushDelayedPass(COURT_ACTOR* player);
void DrillBhv_PushDelayedDrive(COURT_ACTOR* player);
void DrillBhv_PushRebound(COURT_ACTOR* player);
void DrillBhv_PushDelayedShot(COURT_ACTOR* player);
void DrillBhv_PushShootOrRebound(COURT_ACTOR* player);
void DrillBhv_PushPostFinish(COURT_ACTOR* player);
void DrillBhv_PushLaneDefence(COURT_ACTOR* player, COURT_ACTOR* attackers);
void DrillBhv_PushScreen(COURT_ACTOR* player);
void DrillBhv_PushCut(COURT_ACTOR* player);
void DrillBhv_PushJoinDefence(COURT_ACTOR* player);
// A walk to a spot at full speed, kept until the drill gives him another role.
void DrillBhv_PushWalkToSpot(COURT_ACTOR* player, const VECTOR4* point);
int32_t DrillBhv_IsWalkingToSpot(COURT_ACTOR* player);
