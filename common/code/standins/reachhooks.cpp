/*
 * Logs the steal code's requests and returns set answers, with no random draw and no ball state.
 */
#include "common/code/standins/reachhooks.h"

#include "common/code/standins/standin.h"

namespace {
intptr_t Word(const void* p) { return reinterpret_cast<intptr_t>(p); }
}  // namespace

int32_t Game_RollFoulCall(COURT_ACTOR* player, int32_t kind, float chance)
{
    STANDIN_RECORD(Word(player), kind, StandIn_FloatWord(chance));
    // The chance is only logged: even 1.0f gives no foul unless an answer is set.
    return STANDIN_ANSWER(int32_t);
}

TEAM_AI_RECORD* Game_NoteBallTouch(COURT_ACTOR* player)
{
    STANDIN_RECORD(Word(player));
    return STANDIN_ANSWER(TEAM_AI_RECORD*);
}



int32_t Mvs_IsPassStealPending(COURT_ACTOR* actor)
{
    STANDIN_RECORD(Word(actor));
    return STANDIN_ANSWER(int32_t);
}
