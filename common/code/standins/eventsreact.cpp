/*
 * Records the face-event starts and the walk-off notice with their actor, and changes no face.
 */
#include "common/code/standins/eventsreact.h"

#include <limits>

#include "common/code/standins/standin.h"

void PlayerEvent_StartFace1(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void PlayerEvent_StartFace2(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void PlayerEvent_StartTimedFace(COURT_ACTOR* actor, int32_t argument, float value)
{
    // The value goes in as the float's word, which keeps its fraction.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), argument, StandIn_FloatWord(value));
}
void EVT_WalkOffNotice(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
