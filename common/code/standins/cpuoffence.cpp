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
int32_t Off_TryDrive(COURT_ACTOR* actor, int32_t flags)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), flags);
    return STANDIN_ANSWER(int32_t);
}
int32_t Off_TryPassToCutter(COURT_ACTOR* actor, int32_t flags)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), flags);
    return STANDIN_ANSWER(int32_t);
}
int32_t Off_TryShootOrPass(COURT_ACTOR* actor, int32_t a, int32_t b, int32_t c)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), a, b, c);
    return STANDIN_ANSWER(int32_t);
}
int32_t Off_DecideAction(COURT_ACTOR* actor, int32_t flags)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), flags);
    return STANDIN_ANSWER(int32_t);
}
