// Game events, drills and tutorials: the drill challenge's reset.
#pragma once

#include <cstdint>

void DrillChal_Reset();
