#include "common/code/standins/teamplay.h"

#include <cstdint>
#include <cstring>

#include "common/code/standins/standin.h"
#include "core/maths.h"
#include "common/code/animation/control.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"



















int32_t TeamPlay_BlocksCharge(COURT_ACTOR* attacker, COURT_ACTOR* defender)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(attacker), reinterpret_cast<intptr_t>(defender));
    return STANDIN_ANSWER(int32_t);
}
void TeamPlay_QueryPass(COURT_ACTOR* holder, int32_t* first, int32_t* second)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(holder));
    if (first != nullptr) *first = static_cast<int32_t>(StandIn_Answer("TeamPlay_QueryPass.first"));
    if (second != nullptr) *second = static_cast<int32_t>(StandIn_Answer("TeamPlay_QueryPass.second"));
}
int32_t TeamPlay_IsHeld()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void Ctrl_OnInboundComplete(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(inbounder), reinterpret_cast<intptr_t>(receiver));
}














uint32_t TeamPlay_GetFlags()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}

int32_t TeamPlay_GetSideValue(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}



float Team_GetDunkBonus(const COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}

float TeamAI_AdjustFreeThrowChance(COURT_ACTOR* player, float chance)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), StandIn_FloatWord(chance));
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(chance)));
}

int32_t TeamAI_ProfileHurryChance(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t TeamAI_DrawProfileMove(COURT_ACTOR* actor, int32_t* slot, float* delay)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    if (slot != nullptr) *slot = static_cast<int32_t>(StandIn_Answer("TeamAI_DrawProfileMove.slot"));
    if (delay != nullptr) *delay = StandIn_WordFloat(StandIn_Answer("TeamAI_DrawProfileMove.delay"));
    return STANDIN_ANSWER(int32_t);
}
int32_t TeamAI_StartProfileMove(COURT_ACTOR* actor, int32_t slot)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), slot);
    return STANDIN_ANSWER(int32_t);
}
int32_t TeamAI_GetShotProfile(COURT_ACTOR* actor, float* ratio1, float* ratio2, float* value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    const int32_t set = STANDIN_ANSWER(int32_t);
    if (ratio1 != nullptr) *ratio1 = set != 0 ? StandIn_WordFloat(StandIn_Answer("TeamAI_GetShotProfile.ratio1")) : 0.0f;
    if (ratio2 != nullptr) *ratio2 = set != 0 ? StandIn_WordFloat(StandIn_Answer("TeamAI_GetShotProfile.ratio2")) : 0.0f;
    if (value != nullptr) *value = set != 0 ? StandIn_WordFloat(StandIn_Answer("TeamAI_GetShotProfile.value")) : 0.0f;
    return set;
}
int32_t TeamAI_GetPlayCode(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

