// Where the replay's camera targets stand in the replayed frame: a fixed point, the ball's or the
// flagged record's position from the court's recorder, or the last points of its actors.
#pragma once

#include <cstdint>

#include "common/code/replay/actionreplay.h"

void Replay_GetTargetPoint(VECTOR4* position, VECTOR4* velocity);  // target 0, its velocity at the replay's speed
void Replay_GetSecondTargetPoint(const VECTOR4* first, VECTOR4* position);  // target 1; `first` when it follows it
void Replay_GetTargetPointByIndex(int32_t slot, VECTOR4* position, VECTOR4* velocity);
