/*
 * Answers yes-or-no questions about what an actor is doing by comparing the addresses of states on
 * his behaviour stack. Most queries look only at the top frame, so a state covered by a sub-state
 * does not count; Bhv_RefusesPlayCall searches the whole stack. Nothing is changed, and a missing
 * actor, a missing stack or an empty one gives 0.
 */
#include "basketball/code/ai/bhvqueries.h"

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/inbounder.h"
#include "basketball/code/ai/motionact.h"
#include "basketball/code/ai/offdefault.h"
#include "basketball/code/ai/rebound.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

#include <cstddef>

namespace {

const BHV_STATE* Top(const COURT_ACTOR* actor)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    const BHV_FRAME* top = stack != nullptr ? Bhv_GetTop(stack) : nullptr;
    return top != nullptr ? top->state : nullptr;
}

bool Holds(const COURT_ACTOR* actor, const BHV_STATE* state)
{
    BHV_STACK* stack = Bhv_GetStack(actor);
    return stack != nullptr && Bhv_Find(stack, state) != nullptr;
}

// The list's length is deduced from the array, so a state can be added to a caller's list without
// touching a count.
template <size_t N>
bool TopIsOneOf(const COURT_ACTOR* actor, const BHV_STATE* const (&states)[N])
{
    const BHV_STATE* top = Top(actor);
    if (top == nullptr) return false;
    for (const BHV_STATE* s : states)
        if (top == s) return true;
    return false;
}

}  // namespace

int32_t Bhv_IsInStateA(COURT_ACTOR* player) { return Top(player) == &Bhv_CrashBoardsState ? 1 : 0; }
int32_t Bhv_IsInStateB(COURT_ACTOR* player) { return Top(player) == &BoxOut ? 1 : 0; }

// Needs a running state and no person in control: an actor with an empty stack gives 0, while one
// without a control record counts as the computer's.
int32_t Bhv_KeepsInBounds(COURT_ACTOR* actor)
{
    if (actor == nullptr || Top(actor) == nullptr) return 0;
    return actor->control == nullptr || actor->control->controllerIndex < 0 ? 1 : 0;
}

int32_t Bhv_IsPlayTarget(const COURT_ACTOR* actor)
{
    static const BHV_STATE* const kAsking[] = {&Bhv_GetOpenForPassState, &Bhv_ExpectPassState, &Bhv_ComeToBallState,
                                               &Bhv_InboundReceiverGetOpen};
    return TopIsOneOf(actor, kAsking) ? 1 : 0;
}

int32_t Bhv_WantsLeadPass(COURT_ACTOR* actor)
{
    static const BHV_STATE* const kCuts[] = {&Bhv_CutToBasketState, &Bhv_CurlCutState};
    return TopIsOneOf(actor, kCuts) ? 1 : 0;
}

int32_t Bhv_RefusesPlayCall(COURT_ACTOR* actor)
{
    // A shot or ball chase still refuses the call while one of its sub-states is on top.
    return Holds(actor, &Bhv_ShotState) || Holds(actor, &Bhv_GoForBall) || Holds(actor, &Bhv_InbounderHoldBall) ? 1 : 0;
}

int32_t Bhv_IsLaneCountLenient(COURT_ACTOR* actor)
{
    static const BHV_STATE* const kLeaving[] = {&Bhv_LeaveLaneState, &Bhv_CrashBoardsState};
    return TopIsOneOf(actor, kLeaving) ? 1 : 0;
}
