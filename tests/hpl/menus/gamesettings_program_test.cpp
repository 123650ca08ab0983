// The game settings on the program booted headless on the sample folder: the start-up leaves
// the options at their defaults and the snapshot buffer ready, so a mode's own options come and
// go through the snapshot, and the options part saves and loads as the save data holds it.
#include <gtest/gtest.h>

#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/sample_boot.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x47534554u;

class GameSettingsProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        program.Stop();
        GameSettings_Init();
    }
    SAMPLE_PROGRAM program;
};

TEST_F(GameSettingsProgramTest, TheStartUpLeavesTheDefaultsAndASnapshotBuffer)
{
    MENU_CONTROLLER* menu = program.Start(kFolderDevice);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(GameFrame(menu));
    struct {
        uint32_t offset;
        int32_t value;
    } const defaults[] = {{OPTION_DIFFICULTY, 1}, {OPTION_QUARTER_LENGTH, 5}, {OPTION_SIM_QUARTER_LENGTH, 12},
                          {OPTION_SEASON_LENGTH, 2}, {OPTION_PLAYERS_PER_SIDE, 5}};
    for (const auto& d : defaults) EXPECT_EQ(GameSettings_GetOptionWord(d.offset), d.value) << "offset " << d.offset;
    EXPECT_EQ(GameSettings_GetOptionFloat(OPTION_GAME_SPEED), 0.5f);
    EXPECT_EQ(GameSettings_GetPlayerLock(0), 0);

    // A mode brings its own quarter length and gives the user's back when it ends.
    GameSettings_SnapshotOptions();
    ASSERT_EQ(GameSettings_HasSnapshot(), 1) << "the start-up allocated the snapshot buffer";
    GameSettings_SetOptionWord(OPTION_QUARTER_LENGTH, 12);
    ASSERT_TRUE(GameFrame(menu));
    GameSettings_RestoreOptions();
    EXPECT_EQ(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH), 5);

    std::vector<uint8_t> part(static_cast<size_t>(GameSettings_GetSaveSize()));
    GameSettings_SetDifficulty(3);
    GameSettings_Save(part.data());
    GameSettings_Init();
    ASSERT_EQ(GameSettings_Load(part.data(), static_cast<uint32_t>(part.size())), 1);
    EXPECT_EQ(GameSettings_GetDifficulty(), 3);
    ASSERT_TRUE(GameFrame(menu));
}

}  // namespace
