/*
 * Answers stance and shade queries with values set per function, recording the actor's address.
 */
#include "common/code/standins/moves.h"

#include "common/code/standins/standin.h"

int32_t Mvs_IsInLocomotionStance(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Mvs_HasShade(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(int32_t);
}
// The index is answered independently of Mvs_HasShade, so a test that wants a shade must set both.
int32_t Mvs_GetShadeIndex(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(int32_t);
}
