/*
 * Answers questions about team play for other systems, mostly by reading state kept elsewhere: the
 * sides' play blocks, the transition state and the move-to-spot target. Its own state is a pair of
 * flags for each side's individual action, which are raised separately and lowered only together,
 * so they must be cleared before a new action starts.
 */
#include "basketball/code/ai/teamplayqueries.h"

#include <algorithm>

#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/transition.h"
#include "common/code/animation/actor.h"

namespace {

struct INDIVIDUAL_ACTION {
    int32_t interrupted;
    int32_t done;
};
INDIVIDUAL_ACTION g_action[2];

// A missing side or an index other than 0 or 1 gives null, which makes the setters do nothing and
// the getters answer 0.
INDIVIDUAL_ACTION* ActionOf(const TEAM_AI_RECORD* side)
{
    return side != nullptr && side->sideIndex >= 0 && side->sideIndex < 2 ? &g_action[side->sideIndex] : nullptr;
}

}  // namespace

void TeamPlay_SetInterrupted(TEAM_AI_RECORD* side)
{
    if (INDIVIDUAL_ACTION* a = ActionOf(side)) a->interrupted = 1;
}

int32_t TeamPlay_IsInterrupted(TEAM_AI_RECORD* side)
{
    const INDIVIDUAL_ACTION* a = ActionOf(side);
    return a != nullptr ? a->interrupted : 0;
}

void TeamPlay_SetActionDone(TEAM_AI_RECORD* side)
{
    if (INDIVIDUAL_ACTION* a = ActionOf(side)) a->done = 1;
}

int32_t TeamPlay_IsActionDone(TEAM_AI_RECORD* side)
{
    const INDIVIDUAL_ACTION* a = ActionOf(side);
    return a != nullptr ? a->done : 0;
}

void TeamPlay_ClearActionWord(TEAM_AI_RECORD* side)
{
    if (INDIVIDUAL_ACTION* a = ActionOf(side)) *a = INDIVIDUAL_ACTION{};
}

float TeamPlay_GetReactionStamp()
{
    // Starts from the lowest float so that any real state time replaces it: 12.5 and 14.0 give
    // 14.0. If neither side has a block, this value is returned, and time measured from it is
    // enormous.
    float latest = -3.4028235e38f;
    for (const TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        if (const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(side)) latest = std::max(latest, b->stateTime);
    return latest;
}

int32_t TeamPlay_GetReceiverMode(COURT_ACTOR* actor) { return actor != nullptr ? Transition_GetRole(actor) : 0; }

int32_t TeamPlay_GetControlTest() { return Transition_GetState() == 1 ? 1 : 0; }

// The spot depends on the receiver alone, whoever passes. On a null receiver or out, 0 is returned
// and nothing is written.
int32_t TeamPlay_FindOpenSpot(COURT_ACTOR*, COURT_ACTOR* receiver, VECTOR4* out)
{
    if (receiver == nullptr || out == nullptr) return 0;
    return Bhv_GetMoveToSpotTarget(receiver, out);
}
