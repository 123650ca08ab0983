// Stand-ins: the statistical simulation's statistics snapshot of a game. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void StatSnapshot_Reset();
void StatSnapshot_End();
// Draws the snapshot's panel (mode 1 at halftime).
void StatSnapshot_Draw(int32_t mode);
