// The court's ball sounds on the program's own path: an exhibition game of the sample folder's
// archives through the game module's frame, the court cues named as the sample bank names them. A
// computer possession plays the catches, the bounces and a rim or net hit, and the cues a bank
// holds leave the simulated game as it is.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <optional>

#include "basketball/code/ai/ball.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/court_cues.h"
#include "tests/support/headless_game.h"
#include "tests/support/in_a_game.h"
#include "tests/support/headless_step.h"

namespace {

struct HEARD {
    int32_t catches = 0;
    int32_t bounces = 0;
    int32_t rimOrNet = 0;
    uint64_t hash = 0;
};

class CourtSoundsInAGame : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(Exhibition());
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }
    void Exhibition()
    {
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        GameSettings_GetRecord()->quarterLength = 1;
        HeadlessStep_Set(1.0f / 60.0f);
    }
    // A game from the seed for `frames` program frames, with the sample bank's court cues or with
    // no bank; each frame's cues are counted, then stopped so that no placeholder fills the player.
    HEARD Run(uint32_t seed, bool bank, int32_t frames)
    {
        HEARD heard;
        Rand_GlobalSeed(seed);
        in_a_game::LoadAndStartGame();
        std::optional<COURT_CUES> cues;
        if (bank) {
            cues.emplace();
            EXPECT_TRUE(cues->Loaded());
        }
        for (int32_t f = 0; f < frames; ++f) {
            Lib_Update();
            Game_MenuUpdate(nullptr);
            heard.catches += CatchCuesPlaying();
            heard.bounces += BounceCuesPlaying();
            heard.rimOrNet += RimCuesPlaying() + NetCuesPlaying();
            COURT_CUES::Clear();
        }
        HEADLESS_GAME reader;
        heard.hash = reader.StateHash();
        return heard;
    }
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

TEST_F(CourtSoundsInAGame, APossessionPlaysCatchBounceAndRimOrNetCuesAndTheBankLeavesTheGameAsItIs)
{
    constexpr int32_t kFrames = 3000;
    // (Seed 4's possession lost its rim since a busy shooter or passer is no longer asked to act.)
    constexpr uint32_t kSeed = 2;
    const HEARD heard = Run(kSeed, true, kFrames);
    EXPECT_GT(heard.catches, 0) << "a catch of the ball";
    EXPECT_GT(heard.bounces, 0) << "the dribble's or a loose ball's bounces";
    EXPECT_GT(heard.rimOrNet, 0) << "a shot meets the rim or the net";
    Game_Unload();
    in_a_game::ReleaseGame();
    Roster_Shutdown();
    InputSync_Shutdown();
    ASSERT_NO_FATAL_FAILURE(Exhibition());
    const HEARD silent = Run(kSeed, false, kFrames);
    EXPECT_EQ(silent.catches + silent.bounces + silent.rimOrNet, 0) << "no bank, no cues";
    EXPECT_EQ(silent.hash, heard.hash) << "the sounds draw from the audio's own generator, never the game's";
}

}  // namespace
