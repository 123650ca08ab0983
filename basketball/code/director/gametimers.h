// The director's game timers: 109 numbered floats, each with an enabled flag. Enabled timers
// grow by the frame time at every director update and so read seconds since they were last set;
// disabled ones keep what was written and serve the scripts as counters, flags and numbers.
// Beside them, the two hand counters of the ball code.
#pragma once

#include <cstdint>

struct DIRVALUE_KIND_ENTRY;

enum : int32_t {
    GAME_TIMER_COUNT = 109,
    GAME_TIMER_RESET_POSSESSION = 0,  // timers 77 and 78
    GAME_TIMER_RESET_FULL = 1,
};

struct GAME_TIMER_SLOT {
    float value;
    int32_t enabled;
};

// Mode 1: every timer 0 and disabled, then 38 to 74 and 82 to 84 enabled, 57 and 58 at
// 9999999.0; mode 0: timers 77 and 78 to 0; any other mode nothing.
void GameTimers_Reset(int32_t mode);
void GameTimers_Advance(float dt);
// Timer n's value; 0 for a number outside the bank.
float GameTimer_Get(int32_t n);
// Stores the integer as timer n's value (the flag is left alone); nothing outside the bank.
void GameTimer_Set(int32_t n, int32_t value);
const GAME_TIMER_SLOT* GameTimers_GetBank();

// Director commands 45 to 49; a timer number outside the bank does nothing.
void GameTimer_Decrement(uint32_t n);
void GameTimer_Add(uint32_t n, uint32_t amount);
void GameTimer_Zero(uint32_t n);
void GameTimer_SetValue(uint32_t n, uint32_t value);
void GameTimer_SetOne(uint32_t n);

void HandCounters_Reset();
void HandCounters_AddFirst();
void HandCounters_AddSecond();
int32_t HandCounters_Get(int32_t index);  // 0 for an index other than 0 and 1

// The tables of kinds 14 to 18, 20 to 22, 24 to 31 and 267.
const DIRVALUE_KIND_ENTRY* GameTimers_GetKindTables(uint32_t* count);
