/*
 * Reaction calls that record their arguments, with the two walk queries returning set answers.
 * Pushing a reaction does not affect either query.
 */
#include "common/code/standins/behavioursreact.h"

#include <cstring>

#include "common/code/standins/standin.h"
#include "core/maths.h"

void Bhv_NoteJumpBallClip(COURT_ACTOR* actor, const ANM_CLIP* clip)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), reinterpret_cast<intptr_t>(clip));
}
int32_t Bhv_IsInReactionWalkOut(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
int32_t Bhv_IsReactionWalkBusy(COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor));
    return STANDIN_ANSWER(int32_t);
}
void Bhv_PushBenchReaction(COURT_ACTOR* actor, int32_t eventType)
{
    // The event type is not checked, so a value outside 16 to 20 is recorded as well.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), eventType);
}
