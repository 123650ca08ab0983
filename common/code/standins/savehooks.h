// Stand-ins: what the ball saves and loose-ball dives use of the game events, the behaviours, team
// play and the ball physics that are not built yet.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;

// ---- Game events ----
void EVT_SaveStarted(COURT_ACTOR* player);
void EVT_BallThrownBack(COURT_ACTOR* player, BALL_RECORD* ball);
// In live play with the out-of-bounds rule and a stadium: side-out to the other team.
void EVT_OutOfBoundsTouch(COURT_ACTOR* player);

// ---- Behaviours and control ----
// The behaviour stack holds the save-request state (the set answer).
int32_t Bhv_HasSaveRequest(COURT_ACTOR* player);
// The control record's assist word is set (the set answer).
int32_t Ctrl_IsAssistOn(COURT_ACTOR* player);

// ---- Ball physics ----
// 1 when the collision volumes stop the ball's predicted path within the seconds (the set answer).
int32_t Ball_PredictCollision(const BALL_RECORD* ball, float seconds);

// ---- The dive and floor play ----
void EVT_DiveStarted(COURT_ACTOR* player);
// Team play's help request on a player (from the one who asks) and the floor request of a player
// lying with the ball: set and test (the tests answer 0 unless set).
int32_t Team_HasHelpRequest(COURT_ACTOR* player);
void Team_SetHelpRequest(COURT_ACTOR* player, COURT_ACTOR* from);
int32_t Team_HasFloorRequest(COURT_ACTOR* player);
void Team_SetFloorRequest(COURT_ACTOR* player);
