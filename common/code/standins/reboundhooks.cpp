/*
 * Logs the actors' addresses without raising an event or changing a face.
 */
#include "common/code/standins/reboundhooks.h"

#include "common/code/standins/standin.h"

void EVT_ScreenSet(COURT_ACTOR* screener, COURT_ACTOR* screened)
{
    // An open screen's null opponent is logged as 0.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(screener), reinterpret_cast<intptr_t>(screened));
}


void Player_SetEffortFace(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
