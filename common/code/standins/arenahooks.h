// Stand-ins: the arena: the rebound marker and the stadium's station spots.
#pragma once

#include <cstdint>

struct VECTOR4;

// The rebound marker and the stadium's station and bench spots.
void ReboundMarker_Update();
int32_t Stadium_GetStationOverride(int32_t kind, int32_t index, VECTOR4* position, int32_t* angle);
