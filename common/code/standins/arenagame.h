// Stand-ins: the arena, court and effects of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void StadiumDunkZones_InitGame();
void StadiumDunkZones_EndGame();
void StadiumDunkZones_UpdateSound();
void SpecialRules_InitGame();
int32_t CourtsidePresentation_IsActive();

// The game scene draw's passes (answers and pointers as a test sets them).
void ScoreboardNodes_Draw();
