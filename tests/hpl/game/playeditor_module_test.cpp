// The play editor through the game module: a practice game of kind 5 opens the editor, which
// loads its models from "playeditor.iff" and edits a working copy of the playbook; stopping the
// game closes it, unloads the archive and gives the working copy back.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/playedit/playeditor.h"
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

}  // namespace
