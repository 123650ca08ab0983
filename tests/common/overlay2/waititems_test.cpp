// The idle wait item, which never ends by itself. waititems_online_test.cpp has the items that
// reach the online client.
#include "common/code/overlay2/waititems.h"

#include <gtest/gtest.h>

namespace {

TEST(WaitItemTest, TheIdleItemWaitsForItsScreen)
{
    const MENU_ITEM* idle = WaitItem_GetIdle();
    EXPECT_EQ(idle->timed, 0);
    EXPECT_EQ(idle->user, 1u);
    EXPECT_EQ(idle->id, 249);
    EXPECT_NE(idle->frame(nullptr, 1.0f), 0) << "never ends by itself";
}

}  // namespace
