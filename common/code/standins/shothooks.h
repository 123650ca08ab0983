// Stand-ins the shooting moves ask of the drill challenge.
#pragma once

#include <cstdint>

// The running drill challenge lets its shooter dunk (the set answer; 0 otherwise).
int32_t DrillChal_AllowsDunk();
