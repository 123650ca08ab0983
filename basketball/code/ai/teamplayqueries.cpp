#include "basketball/code/ai/teamplayqueries.h"

#include <algorithm>

#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/transition.h"
#include "common/code/animation/actor.h"

float TeamPlay_GetReactionStamp()
{
    float latest = -3.4028235e38f;
    for (const TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        if (const TEAM_PLAY_STATE* b = TeamPlay_GetBlock(side)) latest = std::max(latest, b->stateTime);
    return latest;
}

int32_t TeamPlay_GetReceiverMode(COURT_ACTOR* actor) { return actor != nullptr ? Transition_GetRole(actor) : 0; }

int32_t TeamPlay_GetControlTest() { return Transition_GetState() == 1 ? 1 : 0; }

int32_t TeamPlay_FindOpenSpot(COURT_ACTOR*, COURT_ACTOR* receiver, VECTOR4* out)
{
    if (receiver == nullptr || out == nullptr) return 0;
    return Bhv_GetMoveToSpotTarget(receiver, out);
}
