#include "common/code/standins/rules.h"

#include "common/code/standins/standin.h"

int32_t Game_IsControlledDefender(COURT_ACTOR* actor, BALL_RECORD* ball)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(ball));
    return STANDIN_ANSWER(int32_t);
}
