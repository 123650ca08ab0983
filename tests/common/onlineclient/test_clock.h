// The client's checks step on the millisecond counter, held and moved by hand for the whole
// binary, so that time-outs and resends come exactly when a check says.
#pragma once

#include <cstdint>

#include "host/os/os.h"

inline uint32_t& TestClock_Now()
{
    static uint32_t now = [] {
        Os_TestForceNoTickCounter(1);
        Os_TestSetMillisecondCounter(1, 1000);
        return 1000u;
    }();
    return now;
}

inline void TestClock_Advance(float seconds)
{
    TestClock_Now() += static_cast<uint32_t>(seconds * 1000.0f);
    Os_TestSetMillisecondCounter(1, TestClock_Now());
}
