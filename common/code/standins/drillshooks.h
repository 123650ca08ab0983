// Stand-ins: the drill timer's hooks and the running drill's ball count.
#pragma once

#include <cstdint>

// The drill timer's hooks, the running drill's ball count and flag test.
int32_t Drill_GetBallCount();
void Drill_InitTimer();
void Drill_Update(float dt);
void Drill_ReleaseTimer();
