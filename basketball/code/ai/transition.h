// Transition: when a team gets the ball back it may push it up the court before the defence is
// set. The players fill three running lanes and two trailer spots, one may leak out early, and the
// break goes on, shortens or stops as the numbers (attackers ahead of the ball against defenders
// back) change. One record serves the team in possession.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

struct TRANSITION_ENTRY {
    int32_t role;  // 0 none, 1 runner, 2 ball side, 3 leak-out runner
    int32_t lane;  // 1-3 the running lanes by x, 4 and 5 the trailers
    int32_t order;
};

struct TRANSITION_RECORD {
    int32_t state;  // 0 off, 1 running, 2 ending
    int32_t code;   // numbers code 0-7
    COURT_ACTOR* tracked;
    float trackedDistanceSq;
    float endTime;
    float reevaluateTime;
    int32_t numbers;
    int32_t sideSign;
    int32_t started;
    int32_t swapDone[2];  // codes 1 and 2
    TRANSITION_ENTRY entries[5];  // player ids 1-5
};

void Transition_Reset();
const TRANSITION_RECORD* Transition_Get();
void Transition_PreAssign(TEAM_AI_RECORD* team, COURT_ACTOR* shooter);
void Transition_Start(TEAM_AI_RECORD* team);
void Transition_OnDefensiveRebound(COURT_ACTOR* rebounder);
void Transition_Enter();
int32_t Transition_Update(TEAM_AI_RECORD* team);
// The numbers code of the team's attack now (and the count it gives).
int32_t Transition_ComputeCode(TEAM_AI_RECORD* team);
void Transition_AssignLanes(TEAM_AI_RECORD* team, int32_t withBall);

int32_t Transition_GetLane(COURT_ACTOR* player);
// The player's role (TRANSITION_ENTRY) while a break runs; 0 otherwise.
int32_t Transition_GetRole(COURT_ACTOR* player);
int32_t Transition_IsRunner(COURT_ACTOR* player);
COURT_ACTOR* Transition_GetPlayerInOrder(int32_t n);
COURT_ACTOR* Transition_GetPlayerInLane(int32_t n);
int32_t Transition_GetCode();
int32_t Transition_GetNumbers();
int32_t Transition_GetState();
int32_t Transition_GetFirstBallSide();
int32_t Transition_GetSideSign();
void Transition_SetTracked(COURT_ACTOR* player, float distanceSq);
COURT_ACTOR* Transition_GetTracked();
int32_t Transition_IsRunning(COURT_ACTOR* player);
void Transition_StartPlayer(COURT_ACTOR* player);
int32_t Transition_CountNear(TEAM_AI_RECORD* team, float distanceSq);
