/*
 * Checks the engine's tick clock on the host counter, its fallback to a 32-bit millisecond
 * counter, and the conversion of seconds to ticks of 100 ns.
 */
#include "core/ticks.h"

#include <gtest/gtest.h>

#include "host/os/os.h"

namespace {

TEST(Ticks, EngineClockRunsOnTheHostCounter) {
    EXPECT_EQ(Time_TicksPerSecond(), 10000000);
    EXPECT_FLOAT_EQ(Time_SecondsPerTick(), 1.0f / 10000000.0f);
    int64_t a = Time_ReadTicks();
    Os_SleepMicroseconds(2000);
    EXPECT_GE(Time_ReadTicks() - a, 20000);
}

TEST(Ticks, WithoutACounterTheMillisecondWrapsAreCounted) {
    Os_TestForceNoTickCounter(1);
    TICK_CLOCK clock;
    // The clock chooses its source here and keeps it, so the forcing can be lifted straight after.
    TickClock_Init(&clock);
    Os_TestForceNoTickCounter(0);
    EXPECT_EQ(clock.hasPerformanceCounter, 0u);
    EXPECT_EQ(clock.frequency, 1000);
    Os_TestSetMillisecondCounter(1, 0xFFFFFFF0u);
    EXPECT_EQ(TickClock_Read(&clock), 0xFFFFFFF0ll);
    Os_TestSetMillisecondCounter(1, 0x10u);
    // 0x10 is smaller than the previous reading, which counts as one wrap and adds 2^32.
    EXPECT_EQ(TickClock_Read(&clock), (1ll << 32) + 0x10);
    EXPECT_EQ(TickClock_Read(&clock), (1ll << 32) + 0x10) << "no wrap without a smaller value";
    Os_TestSetMillisecondCounter(0, 0);
}

TEST(Ticks, SecondsToTicks) {
    struct CASE {
        float seconds;
        int64_t ticks;
    };
    // 10000000 / 120 is 83333.3, so the fraction is lost.
    const CASE cases[] = {
        {0.25f, 2500000}, {0.1f, 1000000}, {1.0f / 120.0f, 83333}, {3.0f, 30000000},
        {1.5f, 15000000}, {0.0f, 0},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(Time_SecondsToTicks(c.seconds), c.ticks) << c.seconds;
    }
}

}  // namespace
