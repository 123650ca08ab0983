// Stand-ins: the character models' game start, frame and end: player models. Each records its call (floats as their bits).
#pragma once

#include <cstdint>

struct GAME_PLAYER;

void Referee_ClearState();

// The game scene draw's hook (answers and pointers as a test sets them).
void PlayerModel_DrawHook();

