/*
 * Logs the questions put to team play and the control code, and returns the set answers. Apart
 * from the pass query's two outputs, an answer is looked up under the function's own name and is
 * the same whichever actor is passed.
 */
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
    // Each output has its own answer name and may be null, in which case it is skipped; the
    // function's plain name sets neither.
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
    // The answer stays a whole word here because a cast to float would convert the number instead
    // of reading its bits.
    return StandIn_WordFloat(STANDIN_ANSWER(intptr_t));
}

float TeamAI_AdjustFreeThrowChance(COURT_ACTOR* player, float chance)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), StandIn_FloatWord(chance));
    // The incoming chance is also the fallback, so 0.75 comes back as exactly 0.75 unless an
    // answer replaces it.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(chance)));
}

int32_t TeamAI_GetPlayCode(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}

