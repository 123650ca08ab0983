// Play practice through the game module: a practice game of kind 4 starts with its attempt state
// (results kept, the practice set as the defence) and its shutdown clears it.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/practice.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "tests/support/module_game.h"

namespace {

class PlayPracticeModuleTest : public ModuleGameTest {};

TEST_F(PlayPracticeModuleTest, APracticeOfKindFourKeepsAttemptResultsUntilTheGameStops)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    s->subType = 0;
    GameSettings_SetPracticeKind(4);
    ASSERT_TRUE(LoadAndStart(3));
    EXPECT_EQ(PlayPractice_GetTracking(), 1);
    EXPECT_EQ(PlayPractice_GetDefence(), PLAY_PRACTICE_DEFENCE_SET);
    EXPECT_EQ(Practice_GetKind(), 4);
    GameSettings_GetWords()->hiddenCounts[1] = 5;
    PlayPractice_Start();
    EXPECT_EQ(GameSettings_GetWords()->hiddenCounts[1], 0) << "the away defence of an attempt stands on the court";
    StopGame();
    EXPECT_EQ(PlayPractice_GetTracking(), 0) << "the shutdown of the stored kind ran";
    EXPECT_EQ(Practice_IsActive(), 0);
}

}  // namespace
