// Game events, drills and tutorials: the drill challenge's reset.
#pragma once

#include <cstdint>

void DrillChal_Reset();

// 1 while a drill runs.
int32_t Drill_IsActive();

// 1 while the drill-challenge mode runs.
int32_t DrillChal_IsActive();
