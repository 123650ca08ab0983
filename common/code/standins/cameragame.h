// Stand-ins: the camera, replays and highlights of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void InstantReplay_Update(float dt);

// The game scene draw's passes.
void CameraOverlay_Draw();
