#include "common/code/standins/eventsreact.h"

#include <limits>

#include "common/code/standins/standin.h"

void PlayerEvent_StartFace1(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void PlayerEvent_StartFace2(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void PlayerEvent_StartTimedFace(COURT_ACTOR* actor, int32_t argument, float value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), argument, StandIn_FloatWord(value));
}
int32_t Evt_IsRecentCall(int32_t kind, float limit)
{
    STANDIN_RECORD(kind, StandIn_FloatWord(limit));
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(kind), 0));
}
float Evt_LastCallAge()
{
    STANDIN_RECORD();
    const intptr_t bits = StandIn_Answer(__func__);
    return bits == 0 ? std::numeric_limits<float>::infinity() : StandIn_WordFloat(bits);
}
COURT_ACTOR* Evt_LastCallPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}
void EVT_WalkOffNotice(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
