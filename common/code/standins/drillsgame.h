// Stand-ins: the tutorials and drill-challenge calls of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void Tutorial_InitModule();
void Tutorial_Update(float dt);
void Drill_LoadResources();

// The game scene draw's passes (answers and pointers as a test sets them).
