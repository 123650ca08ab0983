// The game module calls the shell's own services: its start runs one whole input step, and its
// frames keep the host's screen saver away while a person has a side.
#include "hpl/code/game/game.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/platform.h"
#include "host/window/window.h"

#include <gtest/gtest.h>

#include "common/code/online/inputsync.h"
#include "common/code/menus/menucontroller.h"
#include "tests/support/module_game.h"
#include "tests/support/pad_script.h"

namespace {

class ShellServicesGame : public ModuleGameTest {
protected:
    void TearDown() override
    {
        GameSettings_SetControllerSide(0, 0);
        Platform_Shutdown();
        HostWindow_TestSetScreenSaver(0);
        ModuleGameTest::TearDown();
    }
};

TEST_F(ShellServicesGame, TheStartSamplesTheHostPadsOverWhatTheSlotsHeld)
{
    PadScript_Connect(0);
    PadScript_Hold(0, 0);
    ASSERT_TRUE(LoadAndStart());
    EXPECT_EQ(InputSync_IsPadConnected(0, 0), 0u) << "the start's input step read the null host, which has no pad";
    EXPECT_EQ(InputSync_GetHeldButtons(0, 0), 0u);
}

TEST_F(ShellServicesGame, AFrameWithAPersonOnASideLetsTheKeepAwakeCallsCountAgain)
{
    ASSERT_TRUE(LoadAndStart());
    HostWindow_TestSetScreenSaver(1);  // so that a change of the blocking reaches the host
    Platform_Shutdown();
    Platform_Init();
    MENU_CONTROLLER frames{};
    frames.frameTime = 0.02f;
    struct CASE {
        const char* name;
        int32_t side;      // controller 0's side
        int32_t blocking;  // the blocking after a game frame, from the menus' 1
    };
    const CASE cases[] = {
        {"nobody has a side: the menus' blocking stays", 0, 1},
        {"a person plays the home side", 1, 0},
        {"a person plays the away side", 2, 0},
    };
    for (const CASE& c : cases) {
        Platform_SetBlockSendInputResets(1);
        ASSERT_EQ(Platform_GetState()->currentBlocking, 1) << c.name;
        GameSettings_SetControllerSide(0, c.side);
        PadScript_Connect(0);  // a pad that went away would stop the game for its owner instead
        Game_MenuUpdate(&frames);
        EXPECT_EQ(Platform_GetState()->currentBlocking, c.blocking) << c.name;
    }
}

}  // namespace
