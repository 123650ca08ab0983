#include "common/code/standins/teamdefence.h"

#include "common/code/standins/standin.h"
#include "common/code/standins/teamplay.h"

COURT_ACTOR* Contact_FindMainOpponent(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t Contact_GetLevel(COURT_ACTOR* actor, COURT_ACTOR* other)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(other));
    return STANDIN_ANSWER(int32_t);
}

int32_t Emotion_MayIdleA(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Emotion_MayIdleB(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

int32_t Block_TryContact(COURT_ACTOR* defender, COURT_ACTOR* shooter)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender), reinterpret_cast<intptr_t>(shooter));
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* Team_GetContactPairPartner(COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(COURT_ACTOR*);
}

float AI_GetCrashTendency(COURT_ACTOR* attacker)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(attacker));
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}



