// The game settings as the program starts them on the sample folder: the default teams by their
// team ids, the home team's arena, the option defaults, and the options part through the save
// data's own routines.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/saverecord.h"
#include "tests/support/game_settings.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C9Du;

class GameSettingsProgramTest : public ::testing::Test {
protected:
    // Runs after a skip or a failed ASSERT as well, since those leave only the test body. The
    // program stops first, and only then are the settings it ran on blanked for the next test.
    void TearDown() override
    {
        program.Stop();
        GameSettingsTest_BlankGame();
    }
    SAMPLE_PROGRAM program;
};

TEST_F(GameSettingsProgramTest, TheStartChoosesTheTeamsByIdAndTheOptionDefaults)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    // Asked before the pointer is checked, so that an absent sample folder counts as a skip
    // whatever Start returned.
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    ASSERT_NE(s->homeTeam, nullptr);
    ASSERT_NE(s->awayTeam, nullptr);
    EXPECT_EQ(s->homeTeam->teamId, 5) << "the home team is the team with id 5, not roster index 5";
    EXPECT_EQ(s->awayTeam->teamId, 15);
    EXPECT_EQ(s->defaultHomeTeam, s->homeTeam);
    EXPECT_EQ(s->defaultAwayTeam, s->awayTeam);
    EXPECT_EQ(s->arena, s->homeTeam->arena) << "the arena is the home team's";
    EXPECT_EQ(s->difficulty, 1);
    EXPECT_EQ(s->quarterLength, 5);
    EXPECT_EQ(s->simQuarterLength, 12);
    EXPECT_EQ(s->gameSpeed, 0.5f);
    EXPECT_EQ(s->seasonLength, 2);
    EXPECT_EQ(s->playersPerSide, 5);
    EXPECT_EQ(GameSettings_HasSnapshot(), 0);
}

TEST_F(GameSettingsProgramTest, TheSaveDataCarriesTheOptionsPartWholeAndTheSameTwice)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    GAME_SETTINGS* s = GameSettings_GetRecord();
    // Each value is picked to be told apart from a fresh start: difficulty 3, for one, against the
    // default of 1 that is checked after GameSettings_Init.
    s->difficulty = 3;
    s->foulOut = 0;
    s->charging = 0.37f;
    s->unlocks[2] = 1;
    s->playlist[100] = 0x5A;
    const uint32_t size = static_cast<uint32_t>(GAMESETTINGS_SIZE) + 4096u;
    // Both buffers start as zeros, so a byte that the fill leaves alone compares equal in the two
    // saves.
    std::vector<uint8_t> first(size, 0), second(size, 0);
    ASSERT_EQ(SaveRecord_FillSettings(first.data()), 1);
    ASSERT_EQ(SaveRecord_FillSettings(second.data()), 1);
    EXPECT_EQ(std::memcmp(first.data(), second.data(), GAMESETTINGS_SIZE), 0) << "two saves of one state are alike";
    // A copy rather than a pointer, because GameSettings_Init below overwrites the live block.
    std::vector<uint8_t> options(GameSettings_GetOptions(), GameSettings_GetOptions() + GAMESETTINGS_OPTIONS_SIZE);
    EXPECT_EQ(std::memcmp(first.data(), options.data(), GAMESETTINGS_OPTIONS_SIZE), 0) << "the part opens with the block";

    GameSettings_Init();
    // Cleared by hand, so that the 0x5A can only come back through SaveRecord_ApplySettings.
    s->playlist[100] = 0;
    EXPECT_EQ(s->difficulty, 1);
    SaveRecord_ApplySettings(first.data());
    EXPECT_EQ(std::memcmp(GameSettings_GetOptions(), options.data(), GAMESETTINGS_OPTIONS_SIZE), 0)
        << "every byte of the block comes back";
    EXPECT_EQ(s->difficulty, 3);
    EXPECT_EQ(s->charging, 0.37f);
    // A third save, taken after the restore, reaches the bytes behind the options block, which the
    // comparison above does not cover.
    std::vector<uint8_t> again(size, 0);
    ASSERT_EQ(SaveRecord_FillSettings(again.data()), 1);
    EXPECT_EQ(std::memcmp(first.data(), again.data(), GAMESETTINGS_SIZE), 0)
        << "the module blocks at 5,624, 6,680, 15,732 and 57,740 come back too";
}

}  // namespace
