// Stand-ins: the gameplay core's ball and actor queries.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The actor holding the main ball, or null.
COURT_ACTOR* Game_GetBallHolder();

struct GAME_PLAYER;
// The player's side bits: nonzero for the away side.
int32_t Player_GetSideBits(const GAME_PLAYER* player);
// 1 for the special-event game type 7 with sub-type 4 or 5.
int32_t GameType_Is7Sub4Or5();
// The gameplay time in seconds (answers as float bits).
float Gameplay_GetTime();

struct BALL_RECORD;
// The ball module's game ball and ball list head (null unless a test sets them).
BALL_RECORD* Ball_GetGameBall();
BALL_RECORD* Ball_GetList();
