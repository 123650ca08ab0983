// Stand-ins: what the camera tells the crowd and asks of the arena's sideline layer.
#pragma once

#include <cstdint>

// Stores the crowd's camera-dependent value (recorded as float bits).
void Crowd_SetCameraSetting(float value);
// 1 when the sideline layer's hold counter is 0 (the set answer, else 0: it starts held).
int32_t Sideline_IsHoldClear();
