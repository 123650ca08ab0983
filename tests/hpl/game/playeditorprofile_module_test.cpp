// The play editor's walkthrough word lives in the active profile: declined once, it is not offered
// again when the editor opens in a later session, while another profile is still asked.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/main.h"
#include "common/code/shell/profile.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "hpl/code/game/game.h"
#include "host/os/files.h"
#include "tests/support/module_game.h"
#include "tests/support/popup_script.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/playeditorwriter.h"
#include "zqresource/resource.h"

namespace {

// Runs short practice games one after another in a single process and compares the hint word in
// the editor with the one kept in each profile slot. The fixture builds a game folder holding the
// editor's archive and a menu controller driven by the scripted pad. Session plays one open and
// close of the editor on that controller, and the test switches the current profile between
// sessions. Module state lasts from one session to the next, so the profiles are reset only in
// SetUp and TearDown.
class PlayEditorProfileTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        // The old folder is read before the switch below, since TearDown returns to it.
        Os_GetCurrentFolder(previous_, sizeof previous_);
        ASSERT_TRUE(Archive_SaveFile(folder_ / "playeditor.iff", PlayEditorWriter_Archive()));
        ASSERT_TRUE(Os_SetCurrentFolder(folder_.Path().c_str()));
        ModuleGameTest::SetUp();
        Model_RegisterHandlers(Resource_GetGlobal());
        Profile_ResetModuleForTest();
        // The editor's popups answer on a menu system whose pad is the scripted slot.
        Menu_Init();
        padMenu_ = Menu_CreateController(&kRoot, 0x7070u);
        menu_ = Menu_GetControllerById(padMenu_);
        ASSERT_NE(menu_, nullptr);
        // The main menu system and the pad's side are noted before the scripted controller takes
        // over, so that TearDown can put them back.
        mainMenu_ = Main_GetMenuSystemId();
        padSide_ = GameSettings_GetControllerSide(POPUP_SCRIPT_SLOT);
        Main_SetMenuSystem(padMenu_);
        menu_->pad = POPUP_SCRIPT_SLOT;
        menu_->slotMask |= 1 << POPUP_SCRIPT_SLOT;
    }
    // Runs even when an ASSERT in SetUp stopped it early. The game is stopped first, while its
    // popup script and menu controller still exist.
    void TearDown() override
    {
        StopGame();
        PopupScript_Stop();
        GameSettings_SetPracticeKind(0);
        GameSettings_GetRecord()->gameType = 0;
        Playbook_ResetStore();
        GameSettings_SetControllerSide(POPUP_SCRIPT_SLOT, padSide_);
        Main_SetMenuSystem(mainMenu_);
        Menu_DestroyController(padMenu_);
        Menu_Shutdown();
        Profile_ResetModuleForTest();
        ModuleGameTest::TearDown();
        Model_UnregisterHandlers();
        Os_SetCurrentFolder(previous_);
    }
    // One editor session of a practice game of kind 5 with the popups answered from the script:
    // opened, a frame of the editor, closed. The hint word as the session left it.
    int32_t Session(std::vector<int32_t> answers)
    {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->subType = 0;
        GameSettings_SetPracticeKind(5);
        Playbook_ResetStore();
        PopupScript_Start(std::move(answers));
        // A start that fails, or an editor that stays closed, gives 0x7FFFFFFF in place of a hint
        // word; TearDown then stops the game.
        if (!LoadAndStart(6) || PlayEditor_IsOpen() != 1) return 0x7FFFFFFF;
        Lib_Update();
        menu_->frameTime = 1.0f / 60.0f;
        Game_MenuUpdate(menu_);
        // Read while the editor is still open; what closing does shows in the profile afterwards.
        const int32_t word = PlayEditor_GetHintWord();
        StopGame();
        return word;
    }
    static inline const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorProfileRoot", nullptr, nullptr, 0);
    TEMP_FOLDER folder_;
    char previous_[1024] = {};
    MENU_CONTROLLER* menu_ = nullptr;
    int32_t padMenu_ = -1, mainMenu_ = -1, padSide_ = 0;
};

TEST_F(PlayEditorProfileTest, AWalkthroughDeclinedOnceStaysDeclinedWhenTheEditorOpensAgain)
{
    ASSERT_EQ(Profile_Create(0, u"Ann", 0, 0), 1);
    ASSERT_EQ(Profile_Create(1, u"Bob", 0, 0), 1);
    PROFILE_SLOT* ann = Profile_GetSlot(0);
    PROFILE_SLOT* bob = Profile_GetSlot(1);
    // Creating the second profile has left the first one active, so the first session below
    // belongs to slot 0.
    ASSERT_EQ(GameSettings_GetActiveProfile(), ann);
    ASSERT_EQ(Profile_GetPlayEditorHint(ann), 0) << "a new profile is asked";

    EXPECT_EQ(Session({1}), PLAYEDITOR_HINT_DONE) << "declined";
    EXPECT_EQ(PopupScript().next, 1u) << "the question was asked";
    EXPECT_EQ(Profile_GetPlayEditorHint(ann), PLAYEDITOR_HINT_DONE) << "closing wrote it to the profile";

    Profile_SelectCurrent(1);
    EXPECT_EQ(Session({1}), PLAYEDITOR_HINT_DONE);
    EXPECT_EQ(PopupScript().next, 1u) << "another profile is asked for itself";
    EXPECT_EQ(Profile_GetPlayEditorHint(bob), PLAYEDITOR_HINT_DONE);

    Profile_SelectCurrent(0);
    // The script holds one answer, 0, but next stays at 0 because no popup takes it; in the
    // sessions above, the single answer 1 was used and next reached 1.
    EXPECT_EQ(Session({0}), PLAYEDITOR_HINT_DONE) << "the first profile's word comes back";
    EXPECT_EQ(PopupScript().next, 0u) << "and the question is not asked again";
    EXPECT_EQ(Profile_GetPlayEditorHint(ann), PLAYEDITOR_HINT_DONE);
}

}  // namespace
