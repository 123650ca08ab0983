/*
 * Answers the take-the-ball-back test from a value a test sets, recording the actor asked about.
 */
#include "common/code/standins/looseball.h"

#include "common/code/standins/standin.h"

int32_t Bhv_IsTakingBallBack(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
