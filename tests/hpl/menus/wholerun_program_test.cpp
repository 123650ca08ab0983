// The program's whole run on the sample folder: it boots to the title page, plays a quick game,
// quits it to the menus, quits itself from the main bar, its main loop ends and it shuts down. A
// record is unloaded by the handler listed for its type at that time, so an archive that outlives
// the model handlers keeps its scenes bound and their effects listed in freed memory, where a
// later unload writes through them: the run gives back every scene its archives bound.
#include <gtest/gtest.h>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/game/gamemain.h"
#include "common/code/shell/main.h"
#include "core/lib.h"
#include "gfx/effect.h"
#include "gfx/model.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/exitscreens.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "tests/support/popup_script.h"
#include "tests/support/quick_game.h"
#include "tests/support/sample_boot.h"
#include "tests/support/user_save_folder.h"
#include "zqresource/asyncthread.h"

namespace {

constexpr NAME_HASH kFolderDevice = 0x6A7B8C52u;
constexpr int32_t kSlot = POPUP_SCRIPT_SLOT;  // not sampled from a pad
constexpr int32_t kPauseQuitBar = 16;
constexpr int32_t kQuitToMainMenu = 2;
constexpr int32_t kMainBarQuitProgram = 8;  // after the online entry
constexpr int32_t kYes = 2;

class WholeRunProgramTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        CallOffTheQuit();
        QuickGame_TearDown(program, {kSlot});
    }
    // The process would end after its exit steps; the tests go on. The quit is called off and the
    // loading worker, whose thread ends when it sees the quit, starts again: nothing queued after
    // would ever load or unload.
    static void CallOffTheQuit()
    {
        Lib_GetBootData()->quitFlag.store(0);
        AsyncThread_Start(AsyncThread_Get(), 1, 256 * 1024);
    }
    void Choose(MENU_CONTROLLER* menu, int32_t entry) { QuickGame_Choose(menu, kSlot, entry); }

    USER_SAVE_FOLDER saves;  // the exit steps write the settings file there
    SAMPLE_PROGRAM program;
};

TEST_F(WholeRunProgramTest, TheProgramPlaysQuitsAndShutsDownWithNoSceneLeftBound)
{
    MENU_CONTROLLER* menu = program.StartToTitle(kFolderDevice, kSlot);
    if (program.skipped) GTEST_SKIP() << "no sample folder beside the tests";
    ASSERT_NE(menu, nullptr) << "the program boots to the title page";
    ASSERT_TRUE(QuickGame_OpenQuickStart(menu, kSlot));
    const int32_t menus = Model_GetBoundSceneCount();
    const int32_t menuEffects = MaterialSys_Get()->effectCount;
    ASSERT_EQ(QuickGame_Confirm(menu, kSlot), menu) << "the quick game starts";
    for (int32_t i = 0; i < 120; ++i) ASSERT_TRUE(GameFrame(menu));
    const int32_t inGame = Model_GetBoundSceneCount();
    EXPECT_GT(inGame, menus) << "the game's archives bind their scenes as they load";

    // The pause bar's quit to the main menu, and yes to its question: the game and its data go.
    QuickGame_Press(menu, kSlot, MENU_BUTTON_SELECT);
    for (int32_t i = 0; i < 5 && !QuickNav_IsOpen(menu); ++i) GameFrame(menu);
    Choose(menu, kPauseQuitBar);
    Choose(menu, kQuitToMainMenu);
    PopupScript_Start({kYes});
    Choose(menu, 0);
    ASSERT_EQ(Game_IsLoaded(), 0) << "the quit unloads the game";
    for (int32_t i = 0; i < 30; ++i) ASSERT_TRUE(GameFrame(menu));
    EXPECT_LE(Model_GetBoundSceneCount(), menus) << "the game's scenes went with its data sets";
    EXPECT_LE(MaterialSys_Get()->effectCount, menuEffects) << "and their effects with them";

    // The main bar's quit and yes: the exit screen ends the main loop.
    QuickNav_Close(menu);
    QuickNav_Open(menu, &SlideOnNav_MainMenu);
    ASSERT_TRUE(GameFrame(menu));
    PopupScript_Start({kYes});
    Choose(menu, kMainBarQuitProgram);
    int32_t frames = 0;
    while (frames < 60 && GameFrame(menu)) ++frames;
    ASSERT_LT(frames, 60) << "the exit screen ends the main loop";
    EXPECT_EQ(Menu_GetTop(menu), &ExitMenu);
    EXPECT_EQ(Lib_GetBootData()->quitFlag.load(), 1u) << "by the quit the program asks for";

    // The program's own exit steps, then the rest of its shutdown. The harness takes its device
    // down itself: no close goes to the device's window, whose thread would answer it with
    // another quit after this one is called off.
    BOOT_MODULE_DATA* boot = Lib_GetBootData();
    void* window = boot->mainWindow;
    boot->mainWindow = nullptr;
    Main_RunExitSteps();
    boot->mainWindow = window;
    CallOffTheQuit();
    EXPECT_TRUE(saves.Saved("Config.cfg")) << "the exit steps ran to the settings' save";
    program.Stop();
    EXPECT_EQ(Model_GetBoundSceneCount(), program.scenesBefore) << "every scene the run bound is unbound";
    EXPECT_EQ(MaterialSys_Get()->effectCount, program.effectsBefore) << "and no effect of them stays listed";
}

}  // namespace
