/*
 * Logs the calls of the body bumps and catch strips; only the foul setting and the protected-state
 * test give an answer back, and both are 0 unless set.
 */
#include "common/code/standins/striphooks.h"

#include "common/code/standins/standin.h"

void EVT_Bump(COURT_ACTOR* bumper, COURT_ACTOR* other)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(bumper), reinterpret_cast<intptr_t>(other));
}

void EVT_BumpNoCall(COURT_ACTOR* actor, COURT_ACTOR* other, int32_t bumperShooting)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(other), bumperShooting);
}

float GameSettings_GetBumpFoulSetting()
{
    STANDIN_RECORD();
    // The answer's low 32 bits are reinterpreted, not converted: 0x3F800000 reads as 1.0, and 0 as
    // 0.0.
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

void SpecialMode_OnBumpWon(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void SpecialMode_OnBumpLost(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }

int32_t Mvs_IsProtectedState(const MOVE_STATE* state)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(state));
    // The answer is narrowed to 32 bits but not reduced to 0 or 1.
    return STANDIN_ANSWER(int32_t);
}

void Ball_ClearPendingCatcher(BALL_RECORD* ball) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball)); }

void Bhv_PostBallEvent(COURT_ACTOR* player, int32_t event) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player), event); }
