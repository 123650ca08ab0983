// In-game overlays: the tutorial overlay's reset.
#pragma once

#include <cstdint>

void Tutorial_ResetOverlay();
