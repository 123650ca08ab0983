#include "common/code/standins/cpuoffence.h"

#include "common/code/standins/standin.h"

int32_t Bhv_IsIsolating(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t Bhv_IsDribbleSequenceEarly(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t Bhv_IsScreenTarget(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
