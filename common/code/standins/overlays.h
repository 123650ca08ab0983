// In-game overlays: the tutorial overlay's reset.
#pragma once

#include <cstdint>

void Tutorial_ResetOverlay();

void Overlay_SetSideStyle(int32_t side, int32_t style);
