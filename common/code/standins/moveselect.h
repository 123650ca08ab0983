// Stand-ins: the move selection's emotion reactions.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

int32_t Emotion_IsInReactionMove(COURT_ACTOR* player);
// The move selection's behaviour block cleared at the behaviour init.
void MoveSelect_ClearBehaviourBlock();
