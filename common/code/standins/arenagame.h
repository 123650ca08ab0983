// Stand-ins: the arena's dunk zones over a game's start, frame and end. Each records its call.
#pragma once

#include <cstdint>

void StadiumDunkZones_InitGame();
void StadiumDunkZones_EndGame();
void StadiumDunkZones_UpdateSound();
