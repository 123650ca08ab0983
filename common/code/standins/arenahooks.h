// Stand-ins: the arena: the rebound marker.
#pragma once

#include <cstdint>

struct VECTOR4;

// The rebound marker.
