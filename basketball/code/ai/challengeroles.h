// The computer's play of a drill challenge: the challenge's dispatcher gives its player one role
// by the challenge type (line runs, the dribble course, the timed pass, spot shooting, the drive
// from an arc spot, the post move, rebounding and three kinds of defence), and the roles push
// small sub-task states of their own (a run to a point, a slow walk, the drive and finish, the
// lane runs of a fast break, a screen, a zigzag, the outlet and a passer of several balls). Each
// role reads the challenge through the progress record of the participant whose turn it is;
// words out of their table's range end the role rather than index past it.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;
struct VECTOR4;

extern const BHV_STATE LineRun;
extern const BHV_STATE ConeCourse;
extern const BHV_STATE TimedPasser;
extern const BHV_STATE SpotShooter;
extern const BHV_STATE SpotShooterA;
extern const BHV_STATE SpotShooterB;
extern const BHV_STATE ArcSpotDriver;
extern const BHV_STATE DribbleMoveRole;
extern const BHV_STATE DrillRebounder;
extern const BHV_STATE DenyDefender;
extern const BHV_STATE OnBallDefenderB;
extern const BHV_STATE OnBallDefender;

extern const BHV_STATE MoveToPoint;
extern const BHV_STATE WalkToPoint;
extern const BHV_STATE DriveAndFinish;
extern const BHV_STATE RunToLaneSpot;
extern const BHV_STATE RunBack;
extern const BHV_STATE ShootIfHolding;
extern const BHV_STATE AttackFinish;
extern const BHV_STATE DelayedAttack;
extern const BHV_STATE ScreenSetter;
extern const BHV_STATE Zigzag;
extern const BHV_STATE Outlet;
extern const BHV_STATE MultiBallPasser;

// ---- The roles (the dispatcher's pushes) ----
void Drill_StartLineRun(COURT_ACTOR* player);
void Drill_StartConeCourse(COURT_ACTOR* player);
void Drill_StartTimedPasser(COURT_ACTOR* player, COURT_ACTOR* receiver);
void Drill_StartSpotShooter(COURT_ACTOR* player);
void Drill_StartSpotShooterA(COURT_ACTOR* player);
void Drill_StartSpotShooterB(COURT_ACTOR* player);
void Drill_StartArcSpotDriver(COURT_ACTOR* player);
void Drill_StartDribbleMoveRole(COURT_ACTOR* player);
void Drill_StartRebounder(COURT_ACTOR* player);
void Drill_StartDenyDefender(COURT_ACTOR* player);
void Drill_StartOnBallDefenderB(COURT_ACTOR* player);
void Drill_StartOnBallDefender(COURT_ACTOR* player);

// The dispatcher: the challenge type's role for the computer's player (the receiver or the deny
// spot as the extra word). Types without a role push nothing.
void ChallengeBhv_StartDemonstration(COURT_ACTOR* player, int32_t type, intptr_t extra);

// ---- Sub-tasks ----
// A radius below 0 takes the default (15.24 for the holder, 30.48 otherwise); a cone of -1 any.
void Drill_PushMoveToPoint(COURT_ACTOR* player, const VECTOR4* point, int32_t noSlowdown, float radius, int32_t cone);
void Drill_PushWalkToPoint(COURT_ACTOR* player, const VECTOR4* point);
void Drill_PushDriveAndFinish(COURT_ACTOR* player);
void Drill_StartRunToLaneSpot(COURT_ACTOR* player, int32_t lane);  // lanes 0-2; others clamp
void Drill_StartRunBack(COURT_ACTOR* player);
void Drill_StartShootIfHolding(COURT_ACTOR* player);
void Drill_StartAttackAt(COURT_ACTOR* player, const VECTOR4* point);
void Drill_StartDelayedAttack(COURT_ACTOR* player, float delay);
void Drill_StartScreenSetter(COURT_ACTOR* player, COURT_ACTOR* screened, const VECTOR4* point);
void Drill_StartZigzag(COURT_ACTOR* player, int32_t side, float line);
void Drill_StartOutlet(COURT_ACTOR* player);
void Drill_StartMultiBallPasser(COURT_ACTOR* player, COURT_ACTOR* receiver);

// ---- Queries ----
int32_t Drill_IsRunningToSpot(COURT_ACTOR* player);  // RunToLaneSpot or RunBack on top
int32_t Drill_IsAttacking(COURT_ACTOR* player);      // AttackFinish on the stack
int32_t Mvs_IsInPostMove(const COURT_ACTOR* player);  // the post-up move kinds
// 1 on arrival (the stick at rest).
int32_t Drill_SteerWithSlowdown(COURT_ACTOR* player, const VECTOR4* point, int32_t noSlowdown);
// Of the passer's other teammates whose court position lies on the receiver's side of the centre
// (along the pass), the one nearest the pass line; null without one. The distance to the line comes back through `distance`.
COURT_ACTOR* Drill_FindPassLane(COURT_ACTOR* passer, COURT_ACTOR* receiver, float* distance = nullptr);
