// The engine's 64-bit tick clock: the host's high-resolution counter, or the millisecond
// counter with its wraps counted when there is none.
#pragma once

#include <cstdint>

struct TICK_CLOCK {
    uint32_t hasPerformanceCounter;
    uint32_t lastMilliseconds;  // without a counter: last value read and the wraps seen
    uint32_t wrapCount;
    int64_t frequency;  // ticks per second
};

// Reads the host's counter and its frequency (1000 without one) into `clock`.
void TickClock_Init(TICK_CLOCK* clock);
int64_t TickClock_Read(TICK_CLOCK* clock);

// The engine-wide clock, built on first use.
TICK_CLOCK* Time_GetClock();
int64_t Time_ReadTicks();
int64_t Time_TicksPerSecond();
float Time_SecondsPerTick();
// Whole seconds and the fraction each times the frequency, truncated, added.
int64_t Time_SecondsToTicks(float seconds);
