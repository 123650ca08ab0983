// Stand-ins: the ball physics' path prediction and the token-window ramp that the air moves use.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct BALL_RECORD;

// From the ball's predicted path, the point and time at which it reaches the height within
// [earliest, latest]: 1. Without a prediction: time 0 and the ball's current position, 0.
// A test answers with a VECTOR4 whose x, y, z are the point and w the time.
int32_t Ball_FindPathHeightTime(VECTOR4* point, float* time, const BALL_RECORD* ball, float height, float earliest,
                                float latest);
// The ramp of a clip time inside a token window (t0 take-off, t1 top, t2 landing) times value;
// value itself unless a test answers.
float Anm_EvalWindowRamp(float time, float value, float t0, float t1, float t2);

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// The block and tip reports and rules of the game events: a block went up, a shot was blocked,
// a rebound was taken by a tip; whether a tip-in may go toward the basket (neutral: no).
void EVT_BlockStarted(COURT_ACTOR* blocker);
void EVT_ShotBlocked(COURT_ACTOR* blocker, BALL_RECORD* ball);
void EVT_ReboundRecorded(COURT_ACTOR* player, BALL_RECORD* ball);
int32_t Evt_IsTipInAllowed(COURT_ACTOR* tipper, BALL_RECORD* ball);
// The game state's no-block flag (neutral: clear).
int32_t Game_IsBlockingOff();
// The side a loose ball's rebound is given to.
void Game_SetReboundTeam(TEAM_AI_RECORD* team);
