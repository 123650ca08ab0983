// Steps a game driven without a menu controller by a fixed frame time for one test. The step goes
// back to 0 when the test ends, so the next test's game stands still until it sets its own.
#pragma once

#include <gtest/gtest.h>

#include "hpl/code/game/game.h"

inline void HeadlessStep_Set(float seconds)
{
    struct RESTORE final : testing::EmptyTestEventListener {
        void OnTestEnd(const testing::TestInfo&) override { Game_SetHeadlessStep(0.0f); }
    };
    static RESTORE* const restore = [] {
        auto* r = new RESTORE;
        testing::UnitTest::GetInstance()->listeners().Append(r);
        return r;
    }();
    (void)restore;
    Game_SetHeadlessStep(seconds);
}
