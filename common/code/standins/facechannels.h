#pragma once

#include <cstdint>

// Stand-ins: what the coach-mode label reads of the game module and the sides: a side's coach-mode switch
// and the game's presentation state word (0 unless a test sets answers, "CoachMode_IsSwitchOn#side").
int32_t CoachMode_IsSwitchOn(int32_t side);
int32_t Game_GetPresentationState();
