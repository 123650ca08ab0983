/*
 * Logs the arguments of two yes/no court questions and returns the answers set for them. No
 * pointer is followed, so null is accepted.
 */
#include "common/code/standins/rules.h"

#include "common/code/standins/standin.h"

int32_t Game_IsControlledDefender(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(ball));
    return STANDIN_ANSWER(int32_t);
}

int32_t Court_IsInAttackedLane(const VECTOR4* point, float margin)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(point), StandIn_FloatWord(margin));
    return STANDIN_ANSWER(int32_t);
}
