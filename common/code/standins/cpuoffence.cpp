/*
 * Lets the offence's tests and action starts be driven from outside: every function records its
 * arguments and then returns the set answer. Nothing here looks at the actor or starts a
 * behaviour. The start functions and the state queries are therefore not linked: a Bhv_StartShot
 * that answers 1 does not make Bhv_IsInShotState answer 1, and both answers have to be set.
 */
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
// The flags are recorded as passed and have no influence on the answer.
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

int32_t Bhv_StartShot(COURT_ACTOR* player, int32_t close, float bonus)
{
    // The bonus is recorded as its float bits, which keeps fractions that a cast to an integer
    // would drop.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), close, StandIn_FloatWord(bonus));
    return STANDIN_ANSWER(int32_t);
}

// Player and receiver are recorded by address in this order, so a check on the record can tell the
// passer from the target.
int32_t Bhv_StartPass(COURT_ACTOR* player, COURT_ACTOR* receiver, int32_t modifier)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(receiver), modifier);
    return STANDIN_ANSWER(int32_t);
}

int32_t Bhv_IsInShotState(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t Bhv_IsPassing(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
