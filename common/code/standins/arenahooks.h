// Stand-ins: the arena: the rebound marker.
#pragma once

#include <cstdint>

struct VECTOR4;

// The rebound marker.

// The arena rendering's hold counter goes down by one when above 0.
void ArenaFx_ReleaseHold();
