// In-game overlays: the tutorial overlay's reset.
#pragma once

#include <cstdint>

void Tutorial_ResetOverlay();

// The score overlay's mode word, set around the possession switch after a basket.
void ScoreOverlay_SetMode(int32_t mode);

void Overlay_SetSideStyle(int32_t side, int32_t style);
