// Stand-ins: the game events' ball events, as the ball flight reports them (never in its predict
// mode).
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct BALL_BODY;

void EVT_BallApex();
void EVT_BallSettled();
void EVT_BallLeftNet();
void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed);
