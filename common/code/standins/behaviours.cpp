/*
 * Records the player asked about and returns the set answer.
 */
#include "common/code/standins/behaviours.h"

#include "common/code/standins/standin.h"

int32_t Bhv_IsInStateB(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
