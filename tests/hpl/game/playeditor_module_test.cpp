// The play editor through the game module: a practice game of kind 5 opens the editor, which
// loads its models from "playeditor.iff" and edits a working copy of the playbook; stopping the
// game closes it, unloads the archive and gives the working copy back.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/playeditorpanel.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/quicknav.h"
#include "hpl/code/menus/slideonnav.h"
#include "common/code/menus/standardpage.h"
#include "tests/support/loaded_archive.h"
#include "tools/menus/ingamemenuwriter.h"
#include "common/code/gamemodes/gamesettings.h"
#include "host/os/files.h"
#include "tests/support/module_game.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/playeditorwriter.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/playedit/editormodes.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "common/code/online/inputsync.h"
#include "common/code/txt/texthandle.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "zqresource/resource.h"
#include "tests/support/popup_script.h"
#include "tests/support/textedit_script.h"

namespace {

// The game folder holds the editor's archive as the sample folder does; the scene handlers bind
// its models as the program's model module does.
class PlayEditorModuleTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        Os_GetCurrentFolder(previous_, sizeof previous_);
        ASSERT_TRUE(Archive_SaveFile(folder_ / "playeditor.iff", PlayEditorWriter_Archive()));
        ASSERT_TRUE(Os_SetCurrentFolder(folder_.Path().c_str()));
        ModuleGameTest::SetUp();
        // Each check meets the editor for the first time, whatever an earlier one answered.
        PlayEditor_ResetModuleForTest();
        Model_RegisterHandlers(Resource_GetGlobal());
    }
    void TearDown() override
    {
        ModuleGameTest::TearDown();
        Model_UnregisterHandlers();
        Os_SetCurrentFolder(previous_);
    }
    // A menu system whose pad is the scripted slot, as the editor's pad; ClosePadMenu puts back
    // the main menu system and the slot's side.
    MENU_CONTROLLER* OpenPadMenu(const MENU_DEFINITION* root, uint32_t tag)
    {
        Menu_Init();
        padMenu_ = Menu_CreateController(root, tag);
        MENU_CONTROLLER* c = Menu_GetControllerById(padMenu_);
        if (c == nullptr) return nullptr;
        mainMenu_ = Main_GetMenuSystemId();
        padSide_ = GameSettings_GetControllerSide(POPUP_SCRIPT_SLOT);
        Main_SetMenuSystem(padMenu_);
        c->pad = POPUP_SCRIPT_SLOT;
        c->slotMask |= 1 << POPUP_SCRIPT_SLOT;
        return c;
    }
    void ClosePadMenu()
    {
        GameSettings_SetControllerSide(POPUP_SCRIPT_SLOT, padSide_);
        Main_SetMenuSystem(mainMenu_);
        Menu_DestroyController(padMenu_);
        Menu_Shutdown();
    }
    // One program frame with the editor's pad pressing these buttons (its applied layer, as the
    // input step leaves it).
    static void PadFrame(MENU_CONTROLLER* c, uint32_t buttons)
    {
        Lib_Update();
        INPUT_LAYER& pad = InputSync_Get()->slots[POPUP_SCRIPT_SLOT].applied;
        pad.pressed = pad.repeated = buttons;
        pad.held = buttons;
        pad.consumed = 0;
        c->frameTime = 1.0f / 60.0f;
        Game_MenuUpdate(c);
        pad.pressed = pad.repeated = pad.held = 0;
    }
    int32_t padMenu_ = -1, mainMenu_ = -1, padSide_ = 0;
    // A practice game of kind 5 over an empty custom playbook, and back to an exhibition.
    static void BeginSession()
    {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->subType = 0;
        GameSettings_SetPracticeKind(5);
        Playbook_ResetStore();
    }
    static void EndSession()
    {
        GameSettings_SetPracticeKind(0);
        GameSettings_GetRecord()->gameType = 0;
        Playbook_SetCurrentIndex(0);
        Playbook_ResetStore();
    }
    TEMP_FOLDER folder_;
    char previous_[1024] = {};
};

TEST_F(PlayEditorModuleTest, OpeningLoadsTheEditorModelsAndClosingUnloadsThemAndTheWorkingCopy)
{
    BeginSession();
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
    // The marker shows its ball only on the ball handler.
    MODEL_INSTANCE* marker = PlayEditor_GetMarkerModel();
    SCENE_NODE* ballNode = nullptr;
    for (uint32_t i = 0; marker != nullptr && i < marker->nodeCount; ++i)
        if (marker->nodes[i].nameHash == PLAYEDITOR_BALL_NODE) ballNode = &marker->nodes[i];
    ASSERT_NE(ballNode, nullptr) << "the marker has its ball node";
    const VECTOR4 at = {0.0f, 0.0f, 600.0f, 1.0f};
    for (int32_t hasBall : {0, 1, 0}) {
        PlayEditor_DrawMarker(2, &at, 0, hasBall);
        EXPECT_EQ((ballNode->flags & NODE_HIDDEN) == 0, hasBall == 1) << hasBall;
    }
    StopGame();
    EXPECT_EQ(PlayEditor_IsOpen(), 0);
    EXPECT_EQ(Playbook_HasWorkingCopy(), 0) << "the working copy went back to the heap";
    EXPECT_EQ(PlayEditor_GetMarkerModel(), nullptr);
    EndSession();
}

// The text ids a text chain reaches, nested formats and arguments included.
void CollectIds(const TEXT_NODE* node, std::vector<uint32_t>* ids)
{
    for (; node != nullptr; node = node->next) {
        if (node->kind == TEXT_NODE_ID || node->kind == TEXT_NODE_ID2) ids->push_back(node->payload);
        if (node->kind == TEXT_NODE_NESTED) CollectIds(reinterpret_cast<const TEXT_NODE*>(static_cast<uintptr_t>(node->payload)), ids);
    }
}

// Each marker writes its slot's position label into its text node through the label text.
TEST_F(PlayEditorModuleTest, EachMarkerShowsTheLabelOfItsPosition)
{
    BeginSession();
    ASSERT_TRUE(LoadAndStart(3));
    static const uint32_t kLabels[PLAY_PLAYERS] = {0xe26acc9du, 0x3e61556fu, 0xc3c2434bu, 0x1fc9dab9u, 0xd07ce977u};
    ASSERT_NE(Scene_FindTextByName(PlayEditor_GetMarkerModel(), PLAYEDITOR_MARKER_LABEL_NODE), nullptr) << "the marker's text node";
    TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());  // the program's text pool (the module game has none)
    const VECTOR4 at = {0.0f, 0.0f, 600.0f, 1.0f};
    for (int32_t slot = 0; slot < PLAY_PLAYERS; ++slot) {
        const TEXT_HANDLE empty;
        TextHandle_Assign(Menu_GetSharedText(), &empty, 1);
        PlayEditor_DrawMarker(slot, &at, slot == 1, 0);
        std::vector<uint32_t> ids;
        const TEXT_HANDLE* shown = Menu_GetSharedText();
        if (shown->word & 1u) ids.push_back(shown->word);
        CollectIds(TextHandle_GetNode(shown), &ids);
        EXPECT_NE(std::find(ids.begin(), ids.end(), PLAYEDITOR_MARKER_LABEL_TEXT), ids.end()) << slot;
        for (int32_t other = 0; other < PLAY_PLAYERS; ++other)
            EXPECT_EQ(std::find(ids.begin(), ids.end(), kLabels[other]) != ids.end(), other == slot) << slot << " " << other;
    }
    const TEXT_HANDLE empty;
    TextHandle_Assign(Menu_GetSharedText(), &empty, 1);
    StopGame();
    TextPool_Shutdown();
    EndSession();
}

// The editor's view starts behind the half-court line looking down the court, and while the free
// camera is on top the editor's pad turns it.
TEST_F(PlayEditorModuleTest, TheFreeCameraTurnsTheEditorViewWithThePad)
{
    BeginSession();
    static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorCameraRoot", nullptr, nullptr, 0);
    ASSERT_NE(OpenPadMenu(&kRoot, 0x7067u), nullptr);
    ASSERT_TRUE(LoadAndStart(3));
    const int32_t pad = PlayEditor_GetPad();
    ASSERT_EQ(pad, POPUP_SCRIPT_SLOT);
    alignas(16) CAMERA_VIEW view = {};
    PlayEditor_SetupView(&view);
    const ANGLE16 start = PlayEditor_GetHeading();
    EXPECT_NEAR(static_cast<int16_t>(start), 0, 64) << "down the court";
    INPUT_SLOT& slot = InputSync_Get()->slots[pad];
    slot.active = 1;
    slot.applied.analog[0].value = 1.0f;
    PlayEditor::CameraMode camera;
    for (int32_t f = 0; f < 30; ++f) camera.Update(0, 1.0f / 60.0f);
    slot.applied.analog[0].value = 0.0f;
    PlayEditor_SetupView(&view);
    EXPECT_GT(std::abs(static_cast<int16_t>(static_cast<uint16_t>(PlayEditor_GetHeading() - start))), 1000) << "the stick turned the view";
    StopGame();
    ClosePadMenu();
    EndSession();
}

// The information panel over an editor session: pushed over the game with the in-game menus'
// layout, it hides while the free camera is the editor's top mode and shows again after; its
// navigation button opens the pause bar while no play runs.
TEST_F(PlayEditorModuleTest, ThePanelHidesUnderTheFreeCameraAndItsNavigationButtonOpensThePauseBar)
{
    BeginSession();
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
        // While the walkthrough runs the bar offers to skip it: its entry ends it for good and
        // closes the bar; after that the button opens the quit bar.
        auto bar = [&] { return QuickNav_GetStateRecord(c)->columns[0].definition; };
        PlayEditor_SetHintWord(PLAYEDITOR_HINT_ASKED | PLAYEDITOR_HINT_OPENING);
        PlayEditorMenu_NavButton(c);
        ASSERT_EQ(QuickNav_IsOpen(c), 1);
        ASSERT_EQ(bar(), &PlayEditorMenu_WalkthroughBar);
        MENU_ENTRY& skip = PlayEditorMenu_WalkthroughBar.entries[0];
        ASSERT_EQ(skip.kind, MENU_ENTRY_ACTION);
        skip.action(c, &skip.state);
        EXPECT_EQ(PlayEditor_IsWalkthroughDone(), 1);
        EXPECT_EQ(QuickNav_IsOpen(c), 0) << "the bar closed";
        PlayEditorMenu_NavButton(c);
        EXPECT_EQ(bar(), &SlideOnNav_PauseMenu_Main_Quit);
        QuickNav_Close(c);
        Menu_Pop(c);
    }
    Menu_DestroyController(id);
    Menu_Shutdown();
    StopGame();
    EndSession();
}

// The whole editor through the program's path: the editor's pad (input slot 13) declines the
// walkthrough, makes a new set and names it, builds a move of the ball handler and a pass on it,
// saves the play into the custom playbook, then runs it from the set-up screen against the
// man-to-man defence, where the home offence carries it out step by step.
TEST_F(PlayEditorModuleTest, AScriptedPadBuildsSavesAndRunsACustomPlayThatTheOffenceFollows)
{
    BeginSession();
    static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorPadRoot", nullptr, nullptr, 0);
    MENU_CONTROLLER* c = OpenPadMenu(&kRoot, 0x7066u);
    ASSERT_NE(c, nullptr);
    const PLAY_SET* first = PlaySet_GetBuiltIn(0);
    ASSERT_NE(first, nullptr);
    const int32_t handler = first->ballSlot;
    const int32_t receiver = handler == 1 ? 2 : 1;
    // The walkthrough declined, a move (finished after one segment), a pass to the receiver; in the
    // run: choose the defence, man to man.
    PopupScript_Start({1, 0, 0, 3, receiver, 1, DEFSET_MAN});
    TextEditScript_Start({{1, u"Corner"}, {1, u"Cut and pass"}});
    ASSERT_TRUE(LoadAndStart(6));
    ASSERT_EQ(PlayEditor_IsOpen(), 1);
    auto frame = [&](uint32_t buttons) { PadFrame(c, buttons); };
    auto press = [&](uint32_t buttons) {
        frame(buttons);
        frame(0);
    };
    frame(0);
    EXPECT_EQ(PlayEditor_GetHintWord(), PLAYEDITOR_HINT_DONE) << "declined for good";
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), PLAYEDITOR_HIDDEN_PLAYERS) << "the markers stand in for the players";
    EXPECT_EQ(GameSettings_GetHiddenCountAway(), PLAYEDITOR_HIDDEN_PLAYERS);
    ASSERT_NE(PlayEditor_GetTopMode(), nullptr);
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_SETUP);
    PlayEditor_Draw();

    // Set-up: the none row makes a new set; saving it names it and goes on to a new play on it.
    press(MENU_BUTTON_PRIMARY);
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_SET);
    press(MENU_BUTTON_ALTERNATE);
    ASSERT_EQ(PLAYBOOK_Get(-1)->setCount, 1);
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_PLAY);

    // Accept with the END next adds a step: the move, placed and finished.
    PlayEditor_GetEditPlayMode()->slot = handler;
    press(MENU_BUTTON_PRIMARY);
    ASSERT_NE(StepTree_GetNewStep(), nullptr);
    press(MENU_BUTTON_PRIMARY);
    press(MENU_BUTTON_PRIMARY);
    EXPECT_EQ(StepTree_GetNewStep(), nullptr);
    EXPECT_EQ(StepTree_CountSteps(), 1);
    // Forward onto the move, then a pass from the ball handler.
    press(MENU_BUTTON_PAIR2_INCREASE);
    press(MENU_BUTTON_PRIMARY);
    press(0);
    EXPECT_EQ(StepTree_CountSteps(), 2);
    PlayEditor_Draw();  // the play's steps, its markers and the controls legend
    press(MENU_BUTTON_ALTERNATE);
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_SETUP);
    PLAYBOOK* book = PLAYBOOK_Get(-1);
    ASSERT_EQ(book->playCount, 1);
    const PLAY_DATA* saved = Playbook_GetCustomPlay(book, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(std::u16string(saved->nameBuffer), u"Cut and pass");
    EXPECT_EQ(PlayInstr_GetOpcode(saved->words[0]), PLAY_MOVE);
    EXPECT_EQ(saved->set, PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));

    // From the set-up screen: the custom set, its play, run; then the defence menu: man to man.
    press(MENU_BUTTON_DOWN);
    press(MENU_BUTTON_PRIMARY);
    press(MENU_BUTTON_DOWN);
    ASSERT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));
    press(MENU_BUTTON_HELP);
    ASSERT_EQ(PlayEditor_IsRunningPlay(), 1);
    press(MENU_BUTTON_SELECT);
    EXPECT_EQ(PlayEditor_GetRunPlayMode()->defence, DEFSET_MAN);
    // The runner starts the saved play's steps in order, the pass after the move, on to its END.
    const PLAY_DATA* custom = Play_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));
    const int32_t passAt = Play_GetStepLength(custom->words, custom->wordCount, 0);
    ASSERT_EQ(PlayInstr_GetOpcode(custom->words[passAt]), PLAY_PASS);
    EXPECT_EQ(PlayInstr_GetSlot2(custom->words[passAt]), receiver);
    bool running = false, passStarted = false;
    for (int32_t f = 0; f < 300 && !passStarted; ++f) {
        frame(0);
        running = running || PlayRun_Get()->play == custom;
        passStarted = running && PlayRun_Get()->wordIndex > passAt;
    }
    EXPECT_TRUE(running) << "the offence runs the saved play";
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), 0) << "the run shows both sides";
    EXPECT_EQ(GameSettings_GetHiddenCountAway(), 0);
    EXPECT_EQ(Actor_IsHidden(TeamAI_GetRecord(0)->onCourt), 0);
    EXPECT_TRUE(passStarted) << "its move, then its pass";
    EXPECT_EQ(Game_GetState()->offence, TeamAI_GetRecord(0)) << "the home team attacks";

    TextEditScript_Stop();
    PopupScript_Stop();
    StopGame();
    EXPECT_EQ(Playbook_HasWorkingCopy(), 0);
    EXPECT_EQ(GameSettings_GetHiddenCountHome(), 0) << "closing shows the players again";
    // The editor handed the pad to a side: later games find it where it was.
    ClosePadMenu();
    EndSession();
}


// The walkthrough through the program's path: the editor's pad takes it, makes a set, then in play
// editing is held to each stage in turn (a wrong button only brings the stage's hint back) until
// the first play is saved, which ends it for good. Then the set-up's set and play keys reach the
// custom set's plays, and in the run the play keys run the next play of the set.
TEST_F(PlayEditorModuleTest, AScriptedPadWalksThroughTheWalkthroughAndThePlayKeysStepTheRunPlay)
{
    BeginSession();
    static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorWalkRoot", nullptr, nullptr, 0);
    MENU_CONTROLLER* c = OpenPadMenu(&kRoot, 0x7069u);
    ASSERT_NE(c, nullptr);
    const PLAY_SET* first = PlaySet_GetBuiltIn(0);
    ASSERT_NE(first, nullptr);
    const int32_t receiver = first->ballSlot == 1 ? 2 : 1;
    // 0 answers the walkthrough's question (taken) and every hint's OK; then the add menu's move,
    // the segment menu's finish, the pass and its receiver, the step menu's edit, the run menu's
    // leave.
    PopupScript_Start({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, receiver, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0});
    TextEditScript_Start({{1, u"Corner"}, {1, u"Cut and pass"}});
    ASSERT_TRUE(LoadAndStart(6));
    auto frame = [&](uint32_t buttons) { PadFrame(c, buttons); };
    auto press = [&](uint32_t buttons) {
        frame(buttons);
        frame(0);
    };
    frame(0);
    ASSERT_EQ(PlayEditor_IsWalkthroughRunning(), 1) << "taken";
    press(MENU_BUTTON_PRIMARY);    // the none row: a new set
    press(MENU_BUTTON_ALTERNATE);  // saved: on to its first play
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_PLAY);
    EXPECT_EQ(PlayEditor_GetEditPlayMode()->slot, StepTree_GetRunState()->ballSlot) << "the lesson starts on the ball handler";
    press(MENU_BUTTON_PAIR2_INCREASE);  // too soon: the opening hint again
    EXPECT_EQ(StepTree_GetNewStep(), nullptr);
    press(MENU_BUTTON_PRIMARY);  // a move
    press(MENU_BUTTON_PRIMARY);  // its end point
    press(MENU_BUTTON_PRIMARY);  // its curve point; finished
    ASSERT_EQ(StepTree_CountSteps(), 1);
    press(MENU_BUTTON_PAIR2_INCREASE);  // onto the move
    press(MENU_BUTTON_PRIMARY);         // a pass
    ASSERT_EQ(StepTree_CountSteps(), 2);
    EXPECT_EQ(StepWindow_Get()->cursor, 1) << "the panel's step window followed the cursor";
    press(MENU_BUTTON_PAIR2_DECREASE);  // back to the start
    EXPECT_EQ(StepWindow_Get()->cursor, 0);
    press(MENU_BUTTON_PRIMARY);  // edit the move
    press(MENU_BUTTON_PRIMARY);
    press(MENU_BUTTON_PRIMARY);
    press(MENU_BUTTON_HELP);  // run it
    ASSERT_EQ(PlayEditor_IsRunningPlay(), 1);
    press(MENU_BUTTON_SELECT);  // the run menu: back to editing
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_PLAY);
    press(MENU_BUTTON_ALTERNATE);  // saved and named
    ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_SETUP);
    EXPECT_EQ(PlayEditor_GetHintWord(), PLAYEDITOR_HINT_DONE) << "the first play saved ends the walkthrough";
    EXPECT_EQ(PopupScript().next, PopupScript().answers.size()) << "every scripted popup was seen";

    // The hints in the order the lesson gives them.
    const int32_t order[] = {PLAYEDITOR_HINT_SET_EDIT, PLAYEDITOR_HINT_OPENING, PLAYEDITOR_HINT_OPENING,
                             PLAYEDITOR_HINT_END_POINT, PLAYEDITOR_HINT_CONTROL_POINT, PLAYEDITOR_HINT_SEGMENT_MENU,
                             PLAYEDITOR_HINT_PATH_FINISHED, PLAYEDITOR_HINT_STEPPED_FORWARD, PLAYEDITOR_HINT_AFTER_FORWARD,
                             PLAYEDITOR_HINT_PASS, PLAYEDITOR_HINT_STEPPED_BACK, PLAYEDITOR_HINT_AFTER_BACK,
                             PLAYEDITOR_HINT_LATE, PLAYEDITOR_HINT_RAN, PLAYEDITOR_HINT_AFTER_RUN, PLAYEDITOR_HINT_CLOSING,
                             PLAYEDITOR_HINT_CLOSING_MORE};
    std::vector<uint32_t> expected, shown;
    for (int32_t bit : order) {
        uint32_t index = 0;
        while (!((bit >> index) & 1)) ++index;
        expected.push_back(PLAYEDITOR_HINT_TEXT0 + 2u * index);
    }
    for (uint32_t m : PopupScript().messages)
        if ((m & 0xffffff00u) == (PLAYEDITOR_HINT_TEXT0 & 0xffffff00u)) shown.push_back(m);
    EXPECT_EQ(shown, expected);

    PLAYBOOK* book = PLAYBOOK_Get(-1);
    ASSERT_EQ(book->playCount, 1);
    PLAY_DATA* saved = Playbook_GetCustomPlay(book, 0);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(PlayInstr_GetOpcode(saved->words[0]), PLAY_MOVE);
    const int32_t passAt = Play_GetStepLength(saved->words, saved->wordCount, 0);
    EXPECT_EQ(PlayInstr_GetOpcode(saved->words[passAt]), PLAY_PASS) << "the move, then the pass";

    // A second play on the custom set; the set key goes back round to the custom set, and the play
    // keys step through its two plays.
    int32_t slot = -1;
    PLAY_DATA* second = Playbook_NewPlay(book, &slot);
    ASSERT_NE(second, nullptr);
    Playbook_CopyPlay(second, saved);
    Playbook_SetName(second->nameBuffer, &second->text, u"Second");
    const PLAY_REF set = PlayRef_Make(PLAY_SOURCE_CUSTOM, 0);
    press(MENU_BUTTON_PAIR1_DECREASE);
    ASSERT_EQ(PlayEditor_GetSelectedSet(), set);
    press(MENU_BUTTON_PRIMARY);  // into its plays
    press(MENU_BUTTON_PAIR2_INCREASE);
    EXPECT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));
    press(MENU_BUTTON_PAIR2_INCREASE);
    EXPECT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, slot));
    press(MENU_BUTTON_PAIR2_DECREASE);
    ASSERT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));

    // In the run the play keys run the set's next play.
    press(MENU_BUTTON_HELP);
    ASSERT_EQ(PlayEditor_IsRunningPlay(), 1);
    auto runs = [&](const PLAY_DATA* play) {
        for (int32_t f = 0; f < 120; ++f) {
            frame(0);
            if (PlayRun_Get()->play == play) return true;
        }
        return false;
    };
    EXPECT_TRUE(runs(saved)) << "the selected play";
    press(MENU_BUTTON_PAIR2_INCREASE);
    EXPECT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, slot));
    EXPECT_TRUE(runs(Play_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, slot)))) << "the next play of the set, run at once";

    TextEditScript_Stop();
    PopupScript_Stop();
    StopGame();
    ClosePadMenu();
    EndSession();
}

}  // namespace
