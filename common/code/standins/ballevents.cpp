/*
 * Ball event reports that record the call and alter no ball state. The dunk report keeps two
 * addresses and the speed's bits.
 */
#include "common/code/standins/ballevents.h"

#include "common/code/standins/standin.h"

void EVT_BallApex() { STANDIN_RECORD(); }
void EVT_BallSettled() { STANDIN_RECORD(); }

void EVT_BallLeftNet() { STANDIN_RECORD(); }

void EVT_DunkRimOut(BALL_RECORD* ball, const BALL_BODY* body, float speed)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(body), StandIn_FloatWord(speed));
}
