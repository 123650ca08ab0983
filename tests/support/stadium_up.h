// The stadium loaded without any of its scenes, for tests of rules that only ask whether an arena
// is up (the out-of-bounds rules, the court clamp). The stadium goes down again at the end of the
// test that raised it. Header only: the test binary links common_arena.
#pragma once

#include <gtest/gtest.h>

#include "common/code/arena/stadium.h"

class STADIUM_UP_LISTENER : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { Stadium_Unload(); }
};

inline void TestStadium_SetLoaded(int32_t loaded)
{
    static bool listening = false;
    if (!listening) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new STADIUM_UP_LISTENER);
        listening = true;
    }
    if (!loaded) {
        Stadium_Unload();
    } else if (!Stadium_IsLoaded()) {
        Stadium_LoadScenes(nullptr);
    }
}
