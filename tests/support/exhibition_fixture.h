// An exhibition game of the sample folder's archives, one-minute quarters, run through the game
// module's frame: the shared set-up of the checks that play a game on the program's own path.
#pragma once

#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/gamestate.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/headless_step.h"
#include "tests/support/pad_script.h"

class InAnExhibition : public ShellTest {
public:
    void SetUp() override
    {
        ShellTest::SetUp();
        in_a_game::InstallModels();
        ASSERT_NO_FATAL_FAILURE(in_a_game::WriteGameFolder(tmp, previousFolder, sizeof previousFolder));
        ASSERT_NO_FATAL_FAILURE(in_a_game::SetUpExhibition());
        GameSettings_GetRecord()->quarterLength = 1;
        HeadlessStep_Set(1.0f / 60.0f);
    }
    void TearDown() override
    {
        Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previousFolder);
        ShellTest::TearDown();
    }

protected:
    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
};

// The same game run frame by frame from a seed into live play, a player holding the ball.
class InLivePlay : public InAnExhibition {
public:
    void Frame()
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
    }
    // The pad plays the player's side and drives him, the stick at rest and no button held.
    static void DrivePlayer(int32_t pad, COURT_ACTOR* player)
    {
        GameSettings_SetControllerSide(pad, player->team == TeamAI_GetHomeRecord() ? 1 : 2);
        Ctrl_RevalidateBindings();
        COURT_ACTOR* bound = Ctrl_FindPlayerByController(pad);
        ASSERT_NE(bound, nullptr) << "the pad is bound to a player of its side";
        if (bound != player) Ctrl_SwapUserControl(bound, player);
        ASSERT_EQ(Ctrl_FindPlayerByController(pad), player);
        PadScript_Connect(pad);
        PadScript_Stick(pad, 0, 0.0f, 0.0f);
    }
    template <typename DONE> bool RunUntil(int32_t frames, DONE done)
    {
        for (int32_t i = 0; i < frames && !done(); ++i) Frame();
        return done();
    }
    void StartLive(uint32_t seed)
    {
        Rand_GlobalSeed(seed);
        ASSERT_NO_FATAL_FAILURE(in_a_game::LoadAndStartGame());
        ball = Ball_GetGameBall();
        ASSERT_TRUE(RunUntil(2400, [&] { return Game_GetPhase() == PHASE_LIVE && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER; }))
            << "a player has the ball in live play";
    }

protected:
    BALL_RECORD* ball = nullptr;
};
