// The loose-ball chase: a player sent after a free ball runs to where he can meet it, tries the
// pick-up every frame and gives up when a teammate is nearer or the ball is taken; and the take
// back that brings a ball won under the take-back rule out beyond the arc.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "core/maths.h"

struct BALL_RECORD;
struct COURT_ACTOR;

enum : int32_t {
    CHASE_COMPETE = 0x1,     // look at teammates chasing the same ball
    CHASE_TAKE_OVER = 0x2,   // pop them all (and start while the move is locked)
    CHASE_IF_NEARER = 0x4,   // pop a farther one
};

constexpr float CHASE_RUN_SPEED = 541.79f;  // cm/s the meeting point is solved for
constexpr float TAKE_BACK_DISTANCE = 845.82f;

struct CHASE_FRAME {
    VECTOR4 target;
    BALL_RECORD* ball;
    float meetingTime;
    int32_t unused;
    int32_t cleared;
};

extern const BHV_STATE Bhv_GoForBall;
extern const BHV_STATE Bhv_TakeBallBack;

int32_t Bhv_StartChasingBall(COURT_ACTOR* actor, BALL_RECORD* ball, int32_t mode);
int32_t Bhv_ChaseGameBall(COURT_ACTOR* actor, int32_t mode);
int32_t Bhv_IsChasingBall(COURT_ACTOR* actor);
// Team play's reaction to a free game ball and its chosen pursuer: a computer player goes after
// the game ball, and of one side's chasers the nearer to the ball's point a second ahead keeps it.
void Bhv_StartLooseBallReaction(COURT_ACTOR* player);
void Bhv_StartLooseBallPursuit(COURT_ACTOR* player);
// The meeting point of a runner at CHASE_RUN_SPEED with the ball; the meeting time (0 without one).
float Bhv_ComputeChaseTarget(COURT_ACTOR* actor, const BALL_RECORD* ball, VECTOR4* target);
// The smallest t >= 0 with |p + v t| = speed t in the floor plane; 0 without a solution.
// The loose-ball planner: where a player knocking the ball loose sends it toward open floor. out
// gets the open point (182.88 cm from him, away from his nearest opponent, or straight ahead
// with none); the result is the spread to turn for it, the angle from his facing to that point
// in quarter turns, held to 0..1 and never below the caller's least spread.
float AI_PlanLooseBall(VECTOR4* out, COURT_ACTOR* player, float leastSpread);
int32_t AI_SolveIntercept(float px, float pz, float vx, float vz, float speed, float* t);
int32_t Bhv_GoForBallUpdate(COURT_ACTOR* actor, int32_t* data);
void Bhv_GoForBallExit(COURT_ACTOR* actor, int32_t* data);

void Bhv_StartTakeBallBack(COURT_ACTOR* actor);
int32_t Bhv_IsTakingBallBack(COURT_ACTOR* actor);
// Where the take back runs: TAKE_BACK_DISTANCE from the basket at (0, 1272.54) toward the actor,
// within a quarter turn of the long axis.
VECTOR4 Bhv_TakeBackTarget(const VECTOR4* from);
