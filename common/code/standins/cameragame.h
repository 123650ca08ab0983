// Stand-ins: the camera, replays and highlights of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

// The game scene draw's passes.
void CameraOverlay_Draw();
