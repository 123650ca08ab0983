// Sets the gameplay clock (the root timer's time) for a test. The time the test found is put back
// when the test ends, so a test that moves the clock leaves it as it was for the next one.
#pragma once

#include <gtest/gtest.h>

#include "basketball/code/gametimer.h"

inline void GameplayClock_Set(float seconds)
{
    struct RESTORE final : testing::EmptyTestEventListener {
        float saved = 0.0f;
        bool armed = false;
        void OnTestEnd(const testing::TestInfo&) override
        {
            if (armed) TimerRoot_Get()->time = saved;
            armed = false;
        }
    };
    static RESTORE* const restore = [] {
        auto* r = new RESTORE;
        testing::UnitTest::GetInstance()->listeners().Append(r);
        return r;
    }();
    if (!restore->armed) {
        restore->saved = TimerRoot_Get()->time;
        restore->armed = true;
    }
    TimerRoot_Get()->time = seconds;
}
