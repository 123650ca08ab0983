// The play editor through the game module: a practice game of kind 5 opens the editor, which
// loads its models from "playeditor.iff" and edits a working copy of the playbook; stopping the
// game closes it, unloads the archive and gives the working copy back.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/playeditorpanel.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/standardpage.h"
#include "tests/support/loaded_archive.h"
#include "tools/menus/ingamemenuwriter.h"
#include "common/code/gamemodes/gamesettings.h"
#include "host/os/files.h"
#include "tests/support/module_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/playeditorwriter.h"

namespace {

// The game folder holds the editor's archive as the sample folder does.
class PlayEditorModuleTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        Os_GetCurrentFolder(previous_, sizeof previous_);
        ASSERT_TRUE(Archive_SaveFile(folder_ / "playeditor.iff", PlayEditorWriter_Archive()));
        ASSERT_TRUE(Os_SetCurrentFolder(folder_.Path().c_str()));
        ModuleGameTest::SetUp();
    }
    void TearDown() override
    {
        ModuleGameTest::TearDown();
        Os_SetCurrentFolder(previous_);
    }
    TEMP_FOLDER folder_;
    char previous_[1024] = {};
};

TEST_F(PlayEditorModuleTest, OpeningLoadsTheEditorModelsAndClosingUnloadsThemAndTheWorkingCopy)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    s->subType = 0;
    GameSettings_SetPracticeKind(5);
    Playbook_ResetStore();
    ASSERT_TRUE(LoadAndStart(3));
    EXPECT_EQ(PlayEditor_IsOpen(), 1);
    EXPECT_NE(PlayEditor_GetMarkerModel(), nullptr) << "the marker model of playeditor.iff";
    EXPECT_NE(PlayEditor_GetRingModel(), nullptr);
    EXPECT_EQ(Playbook_HasWorkingCopy(), 1);
    EXPECT_EQ(Playbook_GetCurrentIndex(), PLAYBOOK_WORKING_COPY);
    ASSERT_NE(PlayEditor_GetScratchSet(), nullptr);
    // A custom set made in the session resolves by reference while it runs.
    int32_t slot = -1;
    ASSERT_NE(Playbook_NewSet(PLAYBOOK_Get(-1), &slot), nullptr);
    EXPECT_NE(Set_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, slot)), nullptr);
    StopGame();
    EXPECT_EQ(PlayEditor_IsOpen(), 0);
    EXPECT_EQ(Playbook_HasWorkingCopy(), 0) << "the working copy went back to the heap";
    EXPECT_EQ(PlayEditor_GetMarkerModel(), nullptr);
    GameSettings_SetPracticeKind(0);
    s->gameType = 0;
    Playbook_SetCurrentIndex(0);
    Playbook_ResetStore();
}

// The information panel over an editor session: pushed over the game with the in-game menus'
// layout, it hides while the free camera is the editor's top mode and shows again after; its
// navigation button opens the pause bar while no play runs.
TEST_F(PlayEditorModuleTest, ThePanelHidesUnderTheFreeCameraAndItsNavigationButtonOpensThePauseBar)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    s->subType = 0;
    GameSettings_SetPracticeKind(5);
    Playbook_ResetStore();
    ASSERT_TRUE(LoadAndStart(4));
    ASSERT_EQ(PlayEditor_IsOpen(), 1);
    Menu_Init();
    static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorTestRoot", nullptr, nullptr, 0);
    const int32_t id = Menu_CreateController(&kRoot, 0x7065u);
    ASSERT_GE(id, 0);
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    {
        LOADED_ARCHIVE layouts;
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        InGameMenuWriter_AddLayouts(&w, dram);
        ASSERT_TRUE(layouts.Load("ingamemenus.iff", w.WriteStatic(), 0, u"in-game menus test")) << layouts.error;
        Menu_Push(c, &PlayEditorMenu);
        LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
        ASSERT_NE(layout, nullptr) << "\"play_designer_ui_info\"";
        LAYOUT_SCENE_ELEMENT* panel = Layout_FindElement(layout, PLAYEDITOR_PANEL_ELEMENT);
        ASSERT_NE(panel, nullptr);
        auto run = [&] {
            LAYOUT_ELEMENT_CONTEXT call{{0}, &panel->head, c, nullptr, layout, nullptr, nullptr};
            LayoutCallbacks_RunElementEntries(layout->beforeEntries, panel->head.name, &call);
            LayoutCallbacks_RunElementEntries(layout->afterEntries, panel->head.name, &call);
            return (panel->flags & LAYOUT_FLAG_VISIBLE) != 0;
        };
        PlayEditor::CameraMode camera;
        const int32_t depth = PlayEditor_GetStackDepth();
        PlayEditor_PushMode(&camera);
        EXPECT_FALSE(run()) << "the free camera hides the panel";
        PlayEditor_PopMode();
        ASSERT_EQ(PlayEditor_GetStackDepth(), depth);
        EXPECT_TRUE(run()) << "and the panel is back once it is popped";
        ASSERT_EQ(PlayEditor_IsRunningPlay(), 0);
        PlayEditorMenu_NavButton(c);
        EXPECT_EQ(QuickNav_IsOpen(c), 1) << "the pause bar opens over the editor";
        QuickNav_Close(c);
        Menu_Pop(c);
    }
    Menu_DestroyController(id);
    Menu_Shutdown();
    StopGame();
    GameSettings_SetPracticeKind(0);
    s->gameType = 0;
    Playbook_SetCurrentIndex(0);
    Playbook_ResetStore();
}

}  // namespace
