/*
 * Logs the actor and the three script arguments, then returns the set answer.
 */
#include "common/code/standins/scriptcallbacks.h"

#include "common/code/standins/standin.h"

















int32_t Mvs_ScriptCallback43(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), a, b, c);
    return STANDIN_ANSWER(int32_t);
}

