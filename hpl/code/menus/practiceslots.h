// The players a practice drill is played with: five slots for the drill's first side (the user's
// teammates) and five for its second side, filled by the front end before the drill's game
// starts, and the slot mode that tells the game's set-up to take them.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

enum : int32_t { PRACTICE_SLOT_COUNT = 5 };

// A slot outside 0-4 takes nothing and reads null.
void PracticeSlots_SetFirst(int32_t slot, PLAYER_RECORD* player);
void PracticeSlots_SetSecond(int32_t slot, PLAYER_RECORD* player);
PLAYER_RECORD* PracticeSlots_GetFirst(int32_t slot);
PLAYER_RECORD* PracticeSlots_GetSecond(int32_t slot);
void PracticeSlots_SetMode(int32_t mode);
int32_t PracticeSlots_GetMode();
// Every slot empty and the mode 0.
void PracticeSlots_Clear();
