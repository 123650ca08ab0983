// Stand-ins: the game events' ball events, as the ball flight reports them (never in its predict
// mode).
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct BALL_BODY;

void EVT_BallApex();
void EVT_BallBounced(BALL_RECORD* ball);
void EVT_BallSettled();
void EVT_BallHitBackboard(BALL_RECORD* ball, const BALL_BODY* body, float speed);
void EVT_BallHitRim(BALL_RECORD* ball, const BALL_BODY* body, float speed);
void EVT_BasketMade(BALL_RECORD* ball, int32_t side);
void EVT_BallLeftNet();
void EVT_BallTouchedPlayer(BALL_RECORD* ball);
// kind 0 off the court or at a wall, 1 over or behind the board; side the basket's (+1 or -1).
void EVT_BallOutOfBounds(BALL_RECORD* ball, int32_t kind, int32_t side);
void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed);
