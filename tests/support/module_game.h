// A game through the real game module on the headless engine, as the game-module tests run it:
// the plain roster's first two teams, five a side at half speed, the game loader's items built,
// the game data loaded and the module started from a seed; optionally on to live play with the
// home side holding the ball once the tip-off is set up (the jump ball itself is the behaviours').
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/code/arena/floorsco.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "core/random.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/headless_game.h"
#include "tests/support/game_settings.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/headless_step.h"

// The prepared game data loaded by the game loader. The items load on the file thread: each step
// waits for what it queued, so the whole data is in when the module starts, as the loading screen
// leaves it, however busy the machine is (without the wait a start found a few items loaded and
// one still in flight). The bound fails a broken load instead of hanging.
inline bool ModuleGame_LoadData()
{
    constexpr int32_t kLoadSteps = 1000;
    int32_t steps = 0;
    while (steps < kLoadSteps && Loader_Update(GameLoader_GetItemTable()) != 1) {
        Lib_Update();
        Loading_WaitIdle(Loading_GetManager());
        ++steps;
    }
    EXPECT_LT(steps, kLoadSteps) << "the game data loads before the module starts";
    return steps < kLoadSteps;
}

class ModuleGameTest : public ShellTest {
protected:
    static constexpr int32_t kTeams = 13;

    void SetUp() override
    {
        ShellTest::SetUp();
        StartModelModule();
        GameSettingsTest_BlankGame();
        GameSettingsTest_PlainGame();
        InputSync_Init();
        Roster_Init();
        std::vector<uint8_t> block = RosterWriter_WriteSnapshot(RosterImage());
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        ASSERT_NO_FATAL_FAILURE(ChooseTeams());
        GameSettings_GetRecord()->playersPerSide = 5;
        GameSettings_GetRecord()->gameSpeed = 0.5f;
        GameLoader_Build();
    }
    void TearDown() override
    {
        StopGame();
        // A start the test never unloaded keeps the floor shadows' device target for the next test.
        EXPECT_EQ(FloorSCO_GetState()->useCount, 0) << "a game started twice or never unloaded";
        // A load still queued calls its item back when it ends: not into freed items.
        Loading_WaitIdle(Loading_GetManager());
        GameLoader_ReleaseItems();
        Roster_Shutdown();
        InputSync_Shutdown();
        GameSettingsTest_BlankGame();
        ShellTest::TearDown();
    }

    // The roster the game is played from, and the two teams it plays (before the loader is built).
    virtual std::vector<uint8_t> RosterImage() { return HEADLESS_GAME::WriteRoster(kTeams); }
    virtual void ChooseTeams()
    {
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
    }

    // The game data loaded, then the module's start (from the seed, when given) without frames of
    // loading work.
    bool LoadAndStart(int64_t seed = -1)
    {
        GameData_Prepare(nullptr);
        ModuleGame_LoadData();
        if (seed >= 0) Rand_GlobalSeed(static_cast<uint32_t>(seed));
        Game_Start(1, NoLoadingFrames);
        if (Game_IsLoaded() != 1) return false;
        started_ = true;
        return true;
    }
    // The game started as the program starts it: its screen pushed on the menu controller loads the
    // game data through the loading screen and starts the module.
    bool StartFromGameScreen(MENU_CONTROLLER* controller, int64_t seed = -1)
    {
        if (seed >= 0) Rand_GlobalSeed(static_cast<uint32_t>(seed));
        Menu_Push(controller, &Game_Menu);
        started_ = Game_IsLoaded() == 1;
        return started_ && Menu_GetTop(controller) == &Game_Menu;
    }
    // One-minute quarters from the seed, on to live play with the home side's first player holding the
    // ball once the tip-off is set up; `frame` runs one program frame.
    template <typename FRAME> bool StartLive(uint32_t seed, FRAME frame)
    {
        GameSettings_GetRecord()->quarterLength = 1;
        HeadlessStep_Set(1.0f / 60.0f);
        if (!LoadAndStart(seed)) return false;
        for (int32_t i = 0; i < 600 && Game_GetPhase() != PHASE_TIPOFF; ++i) frame();
        if (Game_GetPhase() != PHASE_TIPOFF) return false;
        // Handed the ball before play goes live: his feet still stand where the line-up left them,
        // and a live catch there would be out of bounds.
        Game_GetState()->offence = TeamAI_GetHomeRecord();
        Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetHomeRecord()->onCourt);
        Game_SetPhase(PHASE_LIVE);
        return true;
    }
    void StopGame()
    {
        if (!started_) return;
        Game_Unload();
        GameData_Release();
        started_ = false;
    }
    bool Started() const { return started_; }

private:
    static int32_t NoLoadingFrames(float) { return 0; }
    bool started_ = false;
};
