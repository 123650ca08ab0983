/*
 * Records the position rule's calls; the timer can be set, while the spot is never written.
 */
#include "common/code/standins/defencemodes.h"

#include "common/code/standins/standin.h"

float PositionRule_GetTimer(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    // The default goes through the same float-bit form as a set answer, so one decode serves both.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(10.0f)));
}

void PositionRule_AdjustSpot(GUARD_TARGET* spot, COURT_ACTOR* defender, COURT_ACTOR* attacker)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(spot), reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(attacker));
}
