/*
 * Supplies a 64-bit tick count and conversions between ticks and seconds. One shared clock is set
 * up on first use and settles then whether ticks come from the host's high-resolution counter or
 * from its millisecond counter. The frequency is cached beside the clock.
 */
#include "core/ticks.h"

#include "host/os/os.h"

void TickClock_Init(TICK_CLOCK* clock) {
    int64_t frequency = 0;
    if (Os_QueryTickFrequency(&frequency) && frequency > 0) {
        clock->hasPerformanceCounter = 1;
        clock->frequency = frequency;
    } else {
        clock->hasPerformanceCounter = 0;
        clock->frequency = 1000;
    }
    clock->lastMilliseconds = 0;
    clock->wrapCount = 0;
}

int64_t TickClock_Read(TICK_CLOCK* clock) {
    if (clock->hasPerformanceCounter) {
        return Os_ReadTickCounter();
    }
    uint32_t now = Os_GetMillisecondCounter();
    // A value lower than the last one means the 32-bit counter wrapped, as it does about every
    // 49.7 days. The clock must be read at least once per wrap, or one goes uncounted.
    if (now < clock->lastMilliseconds) {
        ++clock->wrapCount;
    }
    clock->lastMilliseconds = now;
    return static_cast<int64_t>(static_cast<uint64_t>(clock->wrapCount) << 32 | now);
}

namespace {

struct TICK_MODULE {
    TICK_CLOCK clock;
    int64_t ticksPerSecond;
    float secondsPerTick;
};

TICK_MODULE& Ticks() {
    // Built on first use, so init objects that read the clock during static construction
    // find it ready.
    static TICK_MODULE module = [] {
        TICK_MODULE m;
        TickClock_Init(&m.clock);
        m.ticksPerSecond = m.clock.frequency;
        m.secondsPerTick = 1.0f / static_cast<float>(static_cast<uint64_t>(m.clock.frequency));
        return m;
    }();
    return module;
}

}  // namespace

TICK_CLOCK* Time_GetClock() {
    return &Ticks().clock;
}

int64_t Time_ReadTicks() {
    return TickClock_Read(&Ticks().clock);
}

int64_t Time_TicksPerSecond() {
    return Ticks().ticksPerSecond;
}

float Time_SecondsPerTick() {
    return Ticks().secondsPerTick;
}

int64_t Time_SecondsToTicks(float seconds) {
    int64_t frequency = Ticks().ticksPerSecond;
    // Whole seconds are multiplied as integers to keep large counts exact. At 1000 ticks per
    // second, 2.5 gives 2000 + 500.
    int64_t whole = static_cast<int64_t>(seconds);
    float fraction = seconds - static_cast<float>(whole);
    return whole * frequency + static_cast<int64_t>(fraction * static_cast<float>(frequency));
}
