#include "common/code/standins/ballevents.h"

#include "common/code/standins/standin.h"

void EVT_BallApex() { STANDIN_RECORD(); }
void EVT_BallBounced(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }
void EVT_BallSettled() { STANDIN_RECORD(); }

void EVT_BallHitBackboard(BALL_RECORD* ball, const BALL_BODY* body, float speed)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(body), StandIn_FloatWord(speed));
}

void EVT_BallHitRim(BALL_RECORD* ball, const BALL_BODY* body, float speed)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(body), StandIn_FloatWord(speed));
}

void EVT_BasketMade(BALL_RECORD* ball, int32_t side) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), side); }
void EVT_BallLeftNet() { STANDIN_RECORD(); }
void EVT_BallTouchedPlayer(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }

void EVT_BallOutOfBounds(BALL_RECORD* ball, int32_t kind, int32_t side)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), kind, side);
}

void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(body), StandIn_FloatWord(speed));
}
