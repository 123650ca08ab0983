/*
 * Checks when achievements are marked, when the marks reach a profile and when the profile's save
 * is queued. An event or a direct check tests the team statistics and marks achievements as
 * pending for a pad; a flush then writes them to the profile on that pad. The save is queued only
 * outside a game, which the tests steer through the loaded flag of the module state. That flag,
 * the settings and the user slots are global, so the fixture sets them before each test.
 */
#include "tests/common/shell/profile_fixture.h"

#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/achievement.h"
#include "common/code/shell/userslot.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/game/game.h"
#include "tests/support/game_settings.h"
#include "basketball/code/gamedata.h"
#include "tests/support/stat_blocks.h"

namespace {

class AchievementTest : public ProfileTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since a profile is created on top of it below, and in
        // TearDown it goes last.
        ProfileTest::SetUp();
        InputSync_Init();
        UserSlot_Init();
        Achievement_Init();
        GameSettings_GetRecord()->userSlotSwitch = 1;
        Profile_Create(0, u"Ann", 0, 1);
        ann = Profile_GetSlot(0);
        // Ties pad 0 to the profile: the tests check achievements by profile but read the pending
        // marks by pad.
        GameSettings_SetControllerProfile(0, ann);
        GameSettings_SetControllerSide(0, 1);
        // Each test starts inside a game; those that expect a queued save clear this first.
        Game_GetModuleState()->loaded = 1;
        UserSlot_Set(8, 0, 0, u"Ann.USR", u"Ann", 0);
    }
    void TearDown() override
    {
        Game_GetModuleState()->loaded = 0;
        UserSlot_Init();
        ProfileTest::TearDown();
    }
    PROFILE_SLOT* ann = nullptr;
    TEAM_RECORD* home = Game_GetHomeTeam();
    TEAM_RECORD* away = Game_GetAwayTeam();
    STAT_BLOCKS blocks;
};

TEST_F(AchievementTest, GameEndMarksFlushesAndQueuesTheProfileSave)
{
    // Home leads by 20 - 12 = 8 in statistic 30, which is enough for achievement 3.
    blocks.SetTeam(home, 30, 20.0f);
    blocks.SetTeam(away, 30, 12.0f);
    Achievement_OnEvent(ACHIEVEMENT_EVENT_GAME_END);
    EXPECT_EQ(Achievement_IsPending(0, 3), 1) << "won the statistic by 8";
    EXPECT_EQ(Profile_GetAchievement(ann, 3), 1) << "the game-end flush sets the byte";
    EXPECT_EQ(Profile_GetAchievement(ann, 4), 0) << "a special-event achievement is not tested at a game's end";
    EXPECT_EQ(UserSlot_IsActive(8), 0) << "no save is queued inside a game";
    // Leaving the game does not queue anything by itself; the flush on the next line does, and it
    // also clears the pending mark.
    Game_GetModuleState()->loaded = 0;
    Achievement_FlushForScreen(nullptr);
    EXPECT_EQ(UserSlot_IsActive(8), 1) << "after the game the profile's record is queued";
    EXPECT_EQ(Achievement_IsPending(0, 3), 0);
}

TEST_F(AchievementTest, GameTypeFourMarksNothing)
{
    GameSettings_SetGameType(4);
    // Home gets the figure that won achievement 3 in the test above, so the game type is what
    // holds it back.
    blocks.SetTeam(home, 30, 20.0f);
    Achievement_OnEvent(ACHIEVEMENT_EVENT_GAME_END);
    EXPECT_EQ(Achievement_IsPending(0, 3), 0);
    EXPECT_EQ(Profile_CountAchievements(ann), 0);
}

TEST_F(AchievementTest, EventsOnlyReachTheirMasks)
{
    blocks.SetTeam(home, 11, 10.0f);
    blocks.SetTeam(home, 13, 5.0f);
    blocks.SetTeam(home, 14, 5.0f);
    // The statistics stay the same through all three checks, so only the event mask can change the
    // outcome.
    Achievement_Check(ann, 0x10);
    EXPECT_EQ(Achievement_IsPending(0, 11), 0) << "achievement 11 is not tested by 0x10";
    Achievement_Check(ann, 0x08);
    EXPECT_EQ(Achievement_IsPending(0, 11), 1);
    // The mark from the second check would otherwise still be pending and hide the result of the
    // third.
    Achievement_ClearPad(0);
    Achievement_Check(ann, 0x08 | 0x01);
    EXPECT_EQ(Achievement_IsPending(0, 11), 0) << "events with bit 0x01 are ignored";
}

TEST_F(AchievementTest, AMissingPlayerNeverFires)
{
    blocks.SetTeam(home, 29, 99.0f);
    Achievement_Check(ann, 0x04);
    EXPECT_EQ(Achievement_IsPending(0, 26), 0) << "no player of that roster id plays";
}

TEST_F(AchievementTest, DirectLevelsAndFlushWithoutProfile)
{
    Achievement_UnlockLevel(ann, 6, 1);
    EXPECT_EQ(Profile_CountAchievements(ann), 0);
    // The second unlock is made outside a game because the save it should queue is not queued
    // inside one.
    Game_GetModuleState()->loaded = 0;
    Achievement_UnlockLevel(ann, 2, 1);
    EXPECT_EQ(Profile_GetAchievement(ann, 36), 1);
    EXPECT_EQ(UserSlot_IsActive(8), 1);
    // Marking only makes the achievement pending. With the profile deleted before the flush there
    // is nowhere to write it, so the mark has to stay.
    Achievement_Mark(ann, 4);
    Profile_Delete(0, 1);
    Achievement_Flush(0);
    EXPECT_EQ(Achievement_IsPending(0, 4), 1) << "a pad without a profile keeps its marks";
    EXPECT_EQ(Achievement_GetLevel2Count(), 15);
}

}  // namespace
