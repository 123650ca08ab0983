// The referees: the rules engine of a game, run once per gameplay frame. They report the clocks'
// whole seconds, fire the pending whistle once its condition holds, do the work of the current
// phase, cap the timeouts late in the game, decide whether the game is over, and end a period
// once the clock has run out and no shot can still score. The pending whistle is the one way a
// stoppage is deferred: whoever sees a violation, a foul or a ball out arms it with a condition
// and an action and sets the whistle phase.
#pragma once

#include <cstdint>

#include "basketball/code/gamestate.h"

struct BALL_RECORD;
struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// A caller's record for the whistle: word 0, the player, an unused word, the deadline.
struct WHISTLE_RECORD {
    int32_t word0;
    COURT_ACTOR* player;
    int32_t unused;
    float deadline;  // game time
};

enum : int32_t {
    TIMEOUT_TWENTY = 0,
    TIMEOUT_FULL = 1,
    TIMEOUT_EITHER = 2,
};

// ---- Per frame ----
int32_t REF_UpdateReferees();
void Game_ResetReferees();

// ---- Pending whistle ----
void Whistle_Arm(WHISTLE_CONDITION_FN condition, WHISTLE_ACTION_FN action, const WHISTLE_RECORD* record, int32_t value);
void Whistle_Clear();
int32_t Whistle_IsPending();
int32_t Whistle_IsFoulPending();
int32_t Whistle_IsTipoffPending();
int32_t Whistle_GetRecordWord();
COURT_ACTOR* Whistle_GetPlayer();
int32_t Whistle_WhenSettled();
int32_t Whistle_WhenSettledNoShot();
int32_t Whistle_WhenPlayCanStop();
int32_t Whistle_WhenIntroDone();
int32_t Whistle_WhenNoSpecialMoves();
int32_t Whistle_AfterDeadline();
void Whistle_ActionTipoff();
void Whistle_ActionFreeThrowsForCaller();
void Whistle_ActionFreeThrows();
void Whistle_ActionFreeThrowsWithPresentation();

// ---- Game starts, periods and the jump ball ----
void Game_StartNormal();
// The officials at their posts (place 0: only the request to stand there).
void Game_PlaceOfficials(int32_t place);

void Game_StartPeriod();
// The opening tip after the intro: the ball to the jump spot, the players walked to the circle.
void Game_StartTipoffAfterIntro();
void Game_EndPeriod();
int32_t Game_ShouldEndPeriod();
int32_t Ball_CannotScore();
void Game_CheckGameOver();
void Game_PlaceBallAt(const VECTOR4* spot);
// A held ball in play: a jump ball at the spot, or without one at the circle nearest the
// offence's jumper.
void Game_StartJumpBall(const VECTOR4* spot, COURT_ACTOR* homeJumper, COURT_ACTOR* awayJumper);
void Game_OnBallCaught(BALL_RECORD* ball, COURT_ACTOR* player);
int32_t Game_IsRefereesStopped();
// The dead ball follows a stoppage of the referees: the game clock is paused, no highlight reel
// plays and the phase before was an injury, a timeout or a whistle.
int32_t Game_WasWhistleStoppage();
// No in-game menu refuses the timeout.
int32_t Game_IsMenuClosed();

// ---- Timeouts ----
int32_t Game_CanCallTimeout(TEAM_AI_RECORD* side);
int32_t Game_CallTimeout(TEAM_AI_RECORD* side, int32_t kind, int32_t force);
void Game_SetTimeoutKind(int32_t kind);
void Game_StartTimeoutClock(int32_t kind);
float Game_GetTimeoutTimeLeft();
void Game_ClearTimeoutTime();
// The remaining time lowered to at most `seconds` (a shorter remaining time stays).
void Game_CutTimeoutTime(float seconds);
int32_t Game_IsTimeoutRunning();
int32_t Game_GetTimeoutSide();
int32_t Game_IsTimeoutFinished();
// The timeout's full length passed (everyone walks back), and its end (team play lines the
// players up: the game state asks for the line-up while the timeout phase lasts).
void Game_SetTimeoutEnded();
int32_t Game_IsTimeoutEnded();
// Once a timeout: its presentation has begun (cleared when a timeout starts).
void Game_SetTimeoutPresented();
int32_t Game_IsTimeoutPresented();
void Game_SetEndTimeout();
int32_t Game_IsLineUpRequested();
void Game_CapLateTimeouts();
void Game_AddHalftimeTimeouts();
void Game_SetOvertimeTimeouts();
int32_t Game_GetLateTimeoutCap();
// A timeout was called during the free throws (cleared by the next call).
int32_t Game_IsFreeThrowTimeout();

// 1 while an in-game screen holds the timeout clock (the timeout-length choice is up).
int32_t Menu_TimeoutHeld();
