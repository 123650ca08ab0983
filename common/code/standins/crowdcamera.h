// Stand-ins: what the camera asks of the arena's sideline layer.
#pragma once

#include <cstdint>

// 1 when the sideline layer's hold counter is 0 (the set answer, else 0: it starts held).
int32_t Sideline_IsHoldClear();
