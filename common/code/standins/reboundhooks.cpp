#include "common/code/standins/reboundhooks.h"

#include "common/code/standins/standin.h"

void EVT_ScreenSet(COURT_ACTOR* screener, COURT_ACTOR* screened)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(screener), reinterpret_cast<intptr_t>(screened));
}


void Player_SetEffortFace(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

int32_t Contact_ArePlayersTouching(const COURT_ACTOR* a, const COURT_ACTOR* b)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(a), reinterpret_cast<intptr_t>(b));
    return STANDIN_ANSWER(int32_t);
}
