// The director's game-wide kinds: the game, its clock and period (with the elapsed time of any
// split of the game), the timer-group chain and the kinds that stand for values nothing keeps.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"

// Elapsed whole seconds of a split of the game (the argument byte of the split-clock kind) at
// period p with c seconds left in it; 0 with no value for the splits that have none.
int32_t GameKinds_SplitClock(uint32_t split, int32_t period, float clock, float periodLength, float overtimeLength,
                             int32_t* seconds);

// The calendar's special-day code of a date (holidays and observances), -1 on other days.
int32_t GameKinds_SpecialDay(uint32_t packedDate);

const DIRVALUE_KIND_ENTRY* GameKinds_GetKindTables(uint32_t* count);
