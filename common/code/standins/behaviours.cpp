#include "common/code/standins/behaviours.h"

#include <cstdint>

#include "common/code/standins/standin.h"
#include "core/maths.h"

void Bhv_Request(COURT_ACTOR* actor, int32_t code) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), code); }

int32_t Bhv_KeepsInBounds(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

void Bhv_SetUrgency(COURT_ACTOR* actor, float urgency)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), StandIn_FloatWord(urgency));
}

int32_t Bhv_WantsShotAdjustment(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
void Bhv_NotifyIsoHop(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void Bhv_ClearChosenReceiver(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }


int32_t Bhv_IsInStateB(COURT_ACTOR* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
