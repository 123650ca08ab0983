// Game events, drills and tutorials: the drill challenge's reset.
#pragma once

#include <cstdint>

void DrillChal_Reset();

// 1 while a drill runs.
int32_t Drill_IsActive();
