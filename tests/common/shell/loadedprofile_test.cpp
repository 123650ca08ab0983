/*
 * Checks how the two loaded-profile slots, 14 and 15, are handed to owners, found again and
 * released. The fixture resets the profile module before LoadedProfile_Init and after each test,
 * so no ownership carries over.
 */
#include <gtest/gtest.h>

#include "common/code/shell/loadedprofile.h"
#include "common/code/shell/profile.h"

namespace {

class LoadedProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Profile_ResetModuleForTest();
        LoadedProfile_Init();
    }
    void TearDown() override { Profile_ResetModuleForTest(); }
};

TEST_F(LoadedProfileTest, OwnersHoldOneSlotEach)
{
    PROFILE_SLOT* home = LoadedProfile_Acquire(LOADED_PROFILE_HOME);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(Profile_GetSlotIndex(home), 14);
    EXPECT_EQ(LoadedProfile_Acquire(LOADED_PROFILE_HOME), home) << "no second slot";
    PROFILE_SLOT* away = LoadedProfile_Acquire(LOADED_PROFILE_AWAY);
    EXPECT_EQ(Profile_GetSlotIndex(away), 15);
    EXPECT_EQ(LoadedProfile_Acquire(LOADED_PROFILE_VIEWER), nullptr) << "both taken";
    EXPECT_EQ(LoadedProfile_Acquire(LOADED_PROFILE_NONE), nullptr);
    // A slot outside the module's own, here a local one, has no owner and is answered with
    // LOADED_PROFILE_NONE.
    PROFILE_SLOT other{};
    EXPECT_EQ(LoadedProfile_GetOwner(&other), LOADED_PROFILE_NONE);
    EXPECT_EQ(LoadedProfile_GetOwner(away), LOADED_PROFILE_AWAY);
}

TEST_F(LoadedProfileTest, GameEndKeepsTheViewer)
{
    LoadedProfile_Acquire(LOADED_PROFILE_HOME);
    PROFILE_SLOT* viewer = LoadedProfile_Acquire(LOADED_PROFILE_VIEWER);
    // Home and viewer hold both slots here; the release of the sides must free the first and leave
    // the second in place.
    LoadedProfile_ReleaseSides();
    EXPECT_EQ(LoadedProfile_Find(LOADED_PROFILE_VIEWER), viewer);
    EXPECT_EQ(LoadedProfile_Find(LOADED_PROFILE_HOME), nullptr);
    EXPECT_EQ(LoadedProfile_Release(LOADED_PROFILE_VIEWER), LOADED_PROFILE_NONE);
    EXPECT_EQ(LoadedProfile_Find(LOADED_PROFILE_VIEWER), nullptr);
}

}  // namespace
