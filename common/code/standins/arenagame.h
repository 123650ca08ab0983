// Stand-ins: the arena, court and effects of a game's start, frame and end. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

void CourtsideObjects_InitGame(int32_t flag);
void CourtsideObjects_EndGame(int32_t flag);
void CourtsideObjects_Update(float dt);
// A replay's cut asks the court-side objects to start over.
void CourtSideObjects_RequestReset();
void StadiumDunkZones_InitGame();
void StadiumDunkZones_EndGame();
void StadiumDunkZones_UpdateSound();
void SpecialRules_InitGame();
int32_t CourtsidePresentation_IsActive();

// The game scene draw's passes (answers and pointers as a test sets them).
void ScoreboardNodes_Draw();

// The gameplay's draw hand-over and indicators.
struct VECTOR4;

