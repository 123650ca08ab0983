// Stand-ins: the face events, the idle reactions, the referee-call log and the drill challenges
// as the emotion moves and group scenes call them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

void PlayerEvent_StartFace1(COURT_ACTOR* actor);
void PlayerEvent_StartFace2(COURT_ACTOR* actor);
void PlayerEvent_StartTimedFace(COURT_ACTOR* actor, int32_t argument, float value);
// The current challenge's state and type.
// The walk-off notice.
void EVT_WalkOffNotice(COURT_ACTOR* actor);
