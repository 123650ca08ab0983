// The play editor's and the practice menu's words through the game module over the sample text
// tables: practice games with the sample folder's loc.iff loaded as the program loads it; the
// editor's pad walks its screens (the walkthrough question, the set-up screen, set and play
// editing with their menus, the exit menu, a run and its menus) under the information panel, the
// practice menu's pages are moved through, and no text drawn on the way is missing.
#include "hpl/code/game/game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playedit/editormodes.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playsets.h"
#include "basketball/code/playeditorpanel.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/txt/lang.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/texthandle.h"
#include "common/code/txt/textregistry.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/strbuf.h"
#include "gfx/model.h"
#include "hpl/code/menus/practicemenu.h"
#include "host/os/files.h"
#include "tests/support/loaded_archive.h"
#include "tests/support/module_game.h"
#include "tests/support/popup_script.h"
#include "tests/support/temp_folder.h"
#include "tests/support/textedit_script.h"
#include "tools/archive/archive.h"
#include "tools/game/playeditorwriter.h"
#include "tools/menus/ingamemenuwriter.h"
#include "tools/text/playeditortexts.h"
#include "tools/text/textwriter.h"
#include "zqresource/resource.h"

namespace {

std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t chars[512] = {};
    ZQSTRINGBUFFER buffer(chars, 512, 0);
    TextHandle_Resolve(&h, &buffer);
    return buffer.GetWide() != nullptr ? std::u16string(buffer.GetWide()) : std::u16string();
}

std::string Missing()
{
    const TEXT_REGISTRY* r = TextRegistry_Get();
    std::string ids;
    char one[16];
    for (int32_t i = 0; i < TextRegistry_MissingCount(r); ++i) {
        std::snprintf(one, sizeof one, " 0x%08x", TextRegistry_GetMissing(r, i));
        ids += one;
    }
    return ids;
}

// The editor's archive and the sample text tables in the game folder, the languages loaded from
// it as the program's start loads them.
class PlayEditorTextsTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        Os_GetCurrentFolder(previous_, sizeof previous_);
        ASSERT_TRUE(Archive_SaveFile(folder_ / "playeditor.iff", PlayEditorWriter_Archive()));
        ASSERT_TRUE(TextSample_WriteLoc(folder_.Path().substr(0, folder_.Path().size() - 1)));
        ASSERT_TRUE(Os_SetCurrentFolder(folder_.Path().c_str()));
        ModuleGameTest::SetUp();
        // Each check meets the editor for the first time, whatever an earlier one answered.
        PlayEditor_ResetModuleForTest();
        Model_RegisterHandlers(Resource_GetGlobal());
        // The menus' shared scene text may still name a node of an earlier check's pool: it is
        // dropped, not released, before this pool takes its place.
        *Menu_GetSharedText() = TEXT_HANDLE{};
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        Loc_Get()->Run();
        Lang_Init();
        ASSERT_EQ(Resolve(TEXT_HANDLE(PLAYEDITOR_EXIT_SAVE_TEXT)), u"Save the playbook") << "the sample tables are loaded";
        TextRegistry_ClearMissing(TextRegistry_Get());
    }
    void TearDown() override
    {
        ModuleGameTest::TearDown();
        Lang_Shutdown();
        // The menus' shared scene text holds the last label drawn: it goes with this pool.
        TextHandle_Release(Menu_GetSharedText());
        TextPool_Shutdown();
        Model_UnregisterHandlers();
        Os_SetCurrentFolder(previous_);
    }

    // The editor's pad walks the editor's screens under its panel; every popup is answered.
    void WalkTheEditor()
    {
        GAME_SETTINGS* s = GameSettings_GetRecord();
        s->gameType = 4;
        s->subType = 0;
        GameSettings_SetPracticeKind(5);
        Playbook_ResetStore();
        LOADED_ARCHIVE layouts;
        {
            ARCHIVE_WRITER w;
            const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
            InGameMenuWriter_AddLayouts(&w, dram);
            ASSERT_TRUE(layouts.Load("ingamemenus.iff", w.WriteStatic(), 0, u"in-game menus")) << layouts.error;
        }
        // The editor's pad drives a menu system whose top screen is the editor's panel.
        Menu_Init();
        static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PlayEditorTextsRoot", nullptr, nullptr, 0);
        const int32_t id = Menu_CreateController(&kRoot, 0x7068u);
        MENU_CONTROLLER* c = Menu_GetControllerById(id);
        ASSERT_NE(c, nullptr);
        const int32_t mainMenu = Main_GetMenuSystemId();
        const int32_t padSide = GameSettings_GetControllerSide(POPUP_SCRIPT_SLOT);
        Main_SetMenuSystem(id);
        c->pad = POPUP_SCRIPT_SLOT;
        c->slotMask |= 1 << POPUP_SCRIPT_SLOT;
        Menu_Push(c, &PlayEditorMenu);

        const PLAY_SET* first = PlaySet_GetBuiltIn(0);
        ASSERT_NE(first, nullptr);
        const int32_t handler = first->ballSlot;
        const int32_t receiver = handler == 1 ? 2 : 1;
        constexpr int32_t kCancel = -99;  // no option has it: the popup's back button
        // The walkthrough declined; the move's path finished; the pass and its receiver; the step menu
        // and the exit menu left; the run menu's defence choice, man to man.
        PopupScript_Start({1, 0, 0, 3, receiver, kCancel, kCancel, 1, DEFSET_MAN});
        TextEditScript_Start({{1, u"Corner"}, {1, u"Cut and pass"}});
        ASSERT_TRUE(LoadAndStart(6));
        ASSERT_EQ(PlayEditor_IsOpen(), 1);
        auto frame = [&](uint32_t buttons) {
            Lib_Update();
            INPUT_LAYER& pad = InputSync_Get()->slots[POPUP_SCRIPT_SLOT].applied;
            pad.pressed = pad.repeated = buttons;
            pad.held = buttons;
            pad.consumed = 0;
            c->frameTime = 1.0f / 60.0f;
            Game_MenuUpdate(c);
            pad.pressed = pad.repeated = pad.held = 0;
            Menu_DrawController(id);  // the panel over the court
            PlayEditor_Draw();        // the markers, the steps and the legend
        };
        auto press = [&](uint32_t buttons) {
            frame(buttons);
            frame(0);
        };
        frame(0);
        ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_SETUP);
        press(MENU_BUTTON_PRIMARY);  // the none row: a new set
        ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_SET);
        press(MENU_BUTTON_ALTERNATE);  // saved and named, on to a new play on it
        ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_EDIT_PLAY);
        PlayEditor_GetEditPlayMode()->slot = handler;
        press(MENU_BUTTON_PRIMARY);  // the add menu: a move
        press(MENU_BUTTON_PRIMARY);  // its end point
        press(MENU_BUTTON_PRIMARY);  // its curve point, then finished
        press(MENU_BUTTON_PAIR2_INCREASE);
        press(MENU_BUTTON_PRIMARY);  // a pass and its receiver
        press(0);
        ASSERT_EQ(StepTree_CountSteps(), 2);
        press(MENU_BUTTON_PAIR2_DECREASE);
        press(MENU_BUTTON_PRIMARY);  // the step menu on the move, left
        press(MENU_BUTTON_ALTERNATE);  // saved and named
        ASSERT_EQ(PlayEditor_GetTopMode()->kind, PLAYEDITOR_MODE_SETUP);
        press(MENU_BUTTON_ALTERNATE);  // the exit menu, left
        press(MENU_BUTTON_DOWN);
        press(MENU_BUTTON_PRIMARY);
        press(MENU_BUTTON_DOWN);
        ASSERT_EQ(PlayEditor_GetSelectedPlay(), PlayRef_Make(PLAY_SOURCE_CUSTOM, 0));
        press(MENU_BUTTON_HELP);  // run it
        ASSERT_EQ(PlayEditor_IsRunningPlay(), 1);
        press(MENU_BUTTON_SELECT);  // the run menu and the defence menu
        EXPECT_EQ(PlayEditor_GetRunPlayMode()->defence, DEFSET_MAN);
        for (int32_t f = 0; f < 30; ++f) frame(0);
        EXPECT_EQ(PopupScript().next, PopupScript().answers.size()) << "every scripted popup was seen";

        EXPECT_EQ(TextRegistry_MissingCount(TextRegistry_Get()), 0) << "texts missing from the tables:" << Missing();

        TextEditScript_Stop();
        PopupScript_Stop();
        StopGame();
        GameSettings_SetControllerSide(POPUP_SCRIPT_SLOT, padSide);
        Main_SetMenuSystem(mainMenu);
        Menu_DestroyController(id);
        Menu_Shutdown();
        GameSettings_SetPracticeKind(0);
        GameSettings_GetRecord()->gameType = 0;
        Playbook_SetCurrentIndex(0);
        Playbook_ResetStore();
    }
    TEMP_FOLDER folder_;
    char previous_[1024] = {};
};

TEST_F(PlayEditorTextsTest, EveryTextTheEditorAndItsPanelDrawOnAWalkThroughItsScreensIsInTheSampleTables)
{
    ASSERT_NO_FATAL_FAILURE(WalkTheEditor());
}

// The same walk in German: the words are the German member's.
TEST_F(PlayEditorTextsTest, InGermanTheWalkFindsEveryTextInTheGermanMember)
{
    const int32_t german = Lang_FindByHash(0xA23440A1u);
    ASSERT_GE(german, 0);
    ASSERT_EQ(Lang_SetLanguage(german), 1);
    ASSERT_EQ(Resolve(TEXT_HANDLE(PLAYEDITOR_EXIT_SAVE_TEXT)), u"Spielbuch speichern");
    TextRegistry_ClearMissing(TextRegistry_Get());
    ASSERT_NO_FATAL_FAILURE(WalkTheEditor());
}

// The practice menu over a play practice on the same tables: opened by the practice button, its
// main page, the attacking team's play list and the defence list are drawn and moved through,
// and no text they show is missing.
TEST_F(PlayEditorTextsTest, EveryTextThePracticeMenuDrawsIsInTheSampleTables)
{
    LOADED_ARCHIVE layouts;
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        InGameMenuWriter_AddLayouts(&w, dram);
        ASSERT_TRUE(layouts.Load("ingamemenus.iff", w.WriteStatic(), 0, u"in-game menus")) << layouts.error;
    }
    PracticeMenu_Reset();
    Menu_Init();
    static const MENU_DEFINITION kRoot = Menu_StandardPage(u"PracticeTextsRoot", nullptr, nullptr, 0);
    const int32_t id = Menu_CreateController(&kRoot, 0x7069u);
    MENU_CONTROLLER* c = Menu_GetControllerById(id);
    ASSERT_NE(c, nullptr);
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    s->subType = 0;
    GameSettings_SetPracticeKind(4);
    ASSERT_TRUE(StartFromGameScreen(c, 3));
    auto idle = [&] {
        for (int32_t i = 0; i < 3; ++i) {
            Menu_SendEvent(c, 0, MENU_EVENT_FRAME);
            Menu_DrawController(id);
        }
    };
    PracticeOverlay_Draw();  // the help bar while the menu is closed
    InputSync_Get()->slots[0].applied.pressed = 2u;
    Game_MenuUpdate(c);
    InputSync_Get()->slots[0].applied.pressed = 0;
    ASSERT_EQ(Menu_GetTop(c), &PlayPracticeMenu);
    idle();
    // Each main entry's captions, then the play list (paged down past its end) and the defence list.
    for (int32_t entry = 1; entry < PRACTICE_MENU_ENTRIES; ++entry) {
        Menu_SendEvent(c, 0, MENU_EVENT_RIGHT);
        idle();
    }
    for (int32_t entry = PRACTICE_MENU_ENTRIES - 1; entry > 1; --entry) {
        Menu_SendEvent(c, 0, MENU_EVENT_LEFT);
        idle();
    }
    ASSERT_EQ(PracticeMenu_GetState()->cursor, 1);
    Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
    ASSERT_NE(Menu_GetTop(c), &PlayPracticeMenu) << "the play list";
    idle();
    for (int32_t i = 0; i < 40; ++i) {
        Menu_SendEvent(c, 0, MENU_EVENT_DOWN);
        Menu_DrawController(id);
    }
    Menu_SendEvent(c, 0, MENU_EVENT_BACK);
    idle();
    Menu_SendEvent(c, 0, MENU_EVENT_RIGHT);
    idle();
    Menu_SendEvent(c, 0, MENU_EVENT_CONFIRM);
    ASSERT_NE(Menu_GetTop(c), &PlayPracticeMenu) << "the defence list";
    idle();
    for (int32_t i = 0; i < 8; ++i) {
        Menu_SendEvent(c, 0, MENU_EVENT_DOWN);
        Menu_DrawController(id);
    }
    Menu_SendEvent(c, 0, MENU_EVENT_BACK);
    idle();
    EXPECT_EQ(TextRegistry_MissingCount(TextRegistry_Get()), 0) << "texts missing from the tables:" << Missing();
    StopGame();
    Menu_DestroyController(id);
    Menu_Shutdown();
    PracticeMenu_Reset();
    GameSettings_SetPracticeKind(0);
    GameSettings_GetRecord()->gameType = 0;
}

// The words of the ids the editor and its panel compute (hints by bit, glyphs and button names by
// button, labels by slot, type and set names) are in both members, and none of the editor's ids
// is worded twice in the sample tables (a second row would shadow the first at random).
TEST(PlayEditorSampleTexts, EveryComputedIdIsWordedOnceInEnglishAndGerman)
{
    static const uint32_t kButtons[] = {0x4, 0x8, 0x10, 0x20, 0x100, 0x200, 0x40, 0x80, 0x400, 0x800, 0x2000, 0x1000, 0x2};
    std::vector<std::pair<std::string, uint32_t>> ids;
    for (int32_t bit = 0; bit < PLAYEDITORTEXTS_HINT_BITS; ++bit)
        ids.push_back({"hint of bit " + std::to_string(bit), PLAYEDITOR_HINT_TEXT0 + 2u * static_cast<uint32_t>(bit)});
    for (uint32_t b : kButtons) {
        ids.push_back({"glyph of button " + std::to_string(b), PlayEditor_ButtonGlyph(b).word});
        ids.push_back({"panel name of button " + std::to_string(b), PlayEditorInfo_ButtonName(b) | 1u});
    }
    ids.push_back({"unknown glyph", PlayEditor_ButtonGlyph(0x80000).word});
    for (int32_t slot = 0; slot < PLAY_PLAYERS; ++slot)
        ids.push_back({"label of slot " + std::to_string(slot), PlayEditor_PositionLabel(slot).word});
    for (int32_t t = 0; t < PLAY_TYPE_COUNT; ++t) ids.push_back({"type " + std::to_string(t), Play_GetTypeRecord(t)->nameText});
    for (int32_t i = 0; i < PLAY_FIRST_INBOUND_SET; ++i) ids.push_back({"built-in set " + std::to_string(i), PlaySet_GetBuiltIn(i)->text.word});
    for (bool german : {false, true}) {
        const std::vector<TEXT_TABLE_ROW> rows = TextSample_Rows(german);
        for (const auto& [what, id] : ids) {
            ASSERT_EQ(id & 1u, 1u) << what << ": a static text id is odd";
            int32_t found = 0;
            for (const TEXT_TABLE_ROW& r : rows) found += r.id == id ? 1 : 0;
            EXPECT_EQ(found, 1) << what << (german ? " (German)" : " (English)");
        }
        std::vector<TEXT_TABLE_ROW> own;
        PlayEditorTexts_AddSample(&own, german);
        for (const TEXT_TABLE_ROW& mine : own) {
            int32_t found = 0;
            for (const TEXT_TABLE_ROW& r : rows) found += r.id == mine.id ? 1 : 0;
            EXPECT_EQ(found, 1) << std::hex << mine.id << " is worded " << found << " times";
        }
    }
}

}  // namespace
