// The tutorial screens over a practice game run by the real game module: the choice restarts the
// game with the tutorial's practice kind, and the pages over the game wrap both ways.
#include "hpl/code/menus/tutorialmenu.h"

#include <gtest/gtest.h>

#include "basketball/code/ai/practice.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/standardpage.h"
#include "common/code/online/inputsync.h"
#include "tests/support/game_settings.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "common/code/menus/textbox.h"
#include "tests/support/loaded_archive.h"
#include "tools/menus/ingamemenuwriter.h"
#include "tools/game/overlaywriter.h"
#include "tools/text/tutorialtexts.h"
#include "tests/support/module_game.h"

namespace {

// The page at the bottom of the test controller's stack, so that popping or ending the tutorial
// screen above it leaves another page on top.
const MENU_DEFINITION kRoot = Menu_StandardPage(u"TutorialTestRoot", nullptr, nullptr, 0);

// Sets up in layers, the module game first, then the tutorial state, the menu system and one
// controller, and takes them down in the opposite order. The tutorial state is reset on both
// sides, so that no page or choice carries over from one test to the next.
class TutorialMenuModuleTest : public ModuleGameTest {
protected:
    void SetUp() override
    {
        ModuleGameTest::SetUp();
        Tutorial_ResetMenus();
        Menu_Init();
        id_ = Menu_CreateController(&kRoot, 0x7475u);
        // A fatal failure here skips the test body, but TearDown still runs, then with a negative
        // id.
        ASSERT_GE(id_, 0);
    }
    void TearDown() override
    {
        Menu_DestroyController(id_);
        Menu_Shutdown();
        Tutorial_ResetMenus();
        ModuleGameTest::TearDown();
    }
    // Looks the controller up by id on each call, so the fixture keeps no pointer to it.
    MENU_CONTROLLER* C() const { return Menu_GetControllerById(id_); }
    int32_t id_ = -1;
};

TEST_F(TutorialMenuModuleTest, TheChosenTutorialRestartsThePracticeGameOnce)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    GameSettings_SetPracticeKind(0);
    ASSERT_TRUE(LoadAndStart(5));
    // Starting on kind 0 matters: the kind 1 found below can then only have come from the chosen
    // tutorial.
    ASSERT_EQ(Practice_GetKind(), 0);
    Menu_Push(C(), &TutorialSelectMenu);
    for (int32_t i = 0; i < 3; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    ASSERT_EQ(TutorialSelect_GetState()->highlighted, 3);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    // A second confirm and more moves change nothing once chosen.
    Menu_SendEvent(C(), 0, MENU_EVENT_DOWN);
    Menu_SendEvent(C(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(TutorialSelect_GetState()->highlighted, 3);
    EXPECT_EQ(Tutorial_GetIndex(), 3);
    EXPECT_EQ(GameSettings_GetPracticeKind(), 1) << "tutorial 3 is of practice kind 1";
    EXPECT_EQ(GameSettings_GetPracticeSelection(3), 1) << "its taken flag";
    // Had the late move down counted, the highlight would be on 4 and the second confirm would
    // have set this flag.
    EXPECT_EQ(GameSettings_GetPracticeSelection(4), 0);
    // Stops as soon as another page is on top. The limit of four frame events makes a countdown
    // that never ends fail the check below instead of hanging the test.
    for (int32_t i = 0; i < 4 && Menu_GetTop(C()) == &TutorialSelectMenu; ++i) Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    EXPECT_NE(Menu_GetTop(C()), &TutorialSelectMenu) << "the countdown ends the screen";
    ASSERT_EQ(Game_IsLoaded(), 1) << "the game restarted";
    // The setting was already 1 before the countdown ran, so this shows that the restart kept it.
    EXPECT_EQ(GameSettings_GetPracticeKind(), 1) << "on the tutorial's practice kind";
}

TEST_F(TutorialMenuModuleTest, PagesWrapBothWaysAndAKeyWithoutPagesStaysOnTheFirst)
{
    // Stepping back from page 0 of 3 gives -1, which wraps to 2; stepping on from page 2 gives 3,
    // which wraps to 0.
    EXPECT_EQ(Tutorial_StepPage(0, 3, -1), 2);
    EXPECT_EQ(Tutorial_StepPage(2, 3, 1), 0);
    EXPECT_EQ(Tutorial_StepPage(1, 3, 1), 2);
    EXPECT_EQ(Tutorial_StepPage(0, 0, 1), 0) << "no division by a count of 0";
    EXPECT_EQ(Tutorial_StepPage(0, 0, -1), 0);
    EXPECT_EQ(Tutorial_CountPages(-1), 0);
    EXPECT_EQ(Tutorial_CountPages(TUTORIALS), 0);
    // Written straight into the settings words, past the select screen, so the range check has to
    // happen when the index is read.
    GameSettings_GetWords()->tutorialIndex = 40;
    EXPECT_EQ(Tutorial_GetIndex(), 0) << "a stored index outside the table reads as the first";
}

TEST_F(TutorialMenuModuleTest, ThePageMenuIsUpOnlyInALessonWhileShown)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    GameSettings_SetPracticeKind(1);
    ASSERT_TRUE(LoadAndStart(5));
    EXPECT_EQ(Tutorial_IsPageMenuUp(), 0);
    Menu_Push(C(), &TutorialMenu);
    EXPECT_EQ(Tutorial_IsPageMenuUp(), 1);
    // The menu is still pushed, so the change of kind alone must turn the answer to 0.
    GameSettings_SetPracticeKind(4);
    EXPECT_EQ(Tutorial_IsPageMenuUp(), 0) << "only practice kinds 0 to 2 are lessons";
    // Back on a lesson kind before the pop, so that the 0 that follows is due to the closed menu
    // and not to the kind.
    GameSettings_SetPracticeKind(1);
    Menu_Pop(C());
    EXPECT_EQ(Tutorial_IsPageMenuUp(), 0);
}

// The page menu over a lesson game shows the chosen tutorial's pages from the tutorial archive's
// page table; a menu opened before the table came in shows it from the game's next frame on.
TEST_F(TutorialMenuModuleTest, ThePageMenuShowsTheChosenTutorialsPagesFromTheTable)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    GameSettings_SetPracticeKind(0);
    // Tutorial 1 rather than 0, so that the expected text ids carry an offset past another
    // tutorial's pages.
    GameSettings_GetWords()->tutorialIndex = 1;
    ASSERT_TRUE(LoadAndStart(5));
    Menu_Push(C(), &TutorialMenu);
    // One state record is read through this pointer for the whole test; its fields change as the
    // menu and the game update it.
    const TUTORIAL_PAGE_STATE* p = TutorialPages_GetState();
    EXPECT_EQ(p->count, 0) << "no table yet";
    EXPECT_EQ(p->title, 0u);

    LOADED_ARCHIVE archive;
    ASSERT_TRUE(archive.Load("tutorial.iff", OverlayWriter_TutorialArchive(), Hash_Narrow("TUTORIAL"), u"tutorial test")) << archive.error;
    const int32_t pages = TutorialTexts_PageCount(1);
    // With a single page the last would also be the first, and the wrap below would prove nothing.
    ASSERT_GE(pages, 2);
    ASSERT_EQ(Tutorial_CountPages(1), pages) << "the table's entries under the key, three a page";
    Game_MenuUpdate(C());
    EXPECT_EQ(p->count, pages) << "the game's frame counts the pages once the table is there";
    // Tutorial 0's pages come first in the table: tutorial 1's ids follow them.
    const uint32_t first = TUTORIAL_TEXT_FIRST_ID + 6u * static_cast<uint32_t>(TutorialTexts_PageCount(0));
    EXPECT_EQ(p->page, 0);
    // The expected words are the text ids with the lowest bit set, for the title and for the two
    // texts after it.
    EXPECT_EQ(p->title, first | 1u);
    EXPECT_EQ(p->body, (first + 2u) | 1u);
    EXPECT_EQ(p->extra, (first + 4u) | 1u);
    // The shoulder button back from the first page goes round to the last one.
    InputSync_Get()->slots[0].applied.pressed = 0x2000u;
    Menu_SendEvent(C(), 0, MENU_EVENT_FRAME);
    // Cleared at once, so that a later frame does not read the same press again and step another
    // page.
    InputSync_Get()->slots[0].applied.pressed = 0;
    EXPECT_EQ(p->page, pages - 1);
    EXPECT_EQ(p->title, (first + 6u * static_cast<uint32_t>(pages - 1)) | 1u);
    // The menu and the game are closed here and not left to TearDown, which runs only after the
    // local archive has been destroyed.
    Menu_Pop(C());
    StopGame();
}

// The page screen's caption, and its pad picture hidden while the shared resources hold no button
// icons.
TEST_F(TutorialMenuModuleTest, ThePageScreenShowsItsCaptionAndHidesThePadPictureWithoutTheSharedIcons)
{
    GAME_SETTINGS* s = GameSettings_GetRecord();
    s->gameType = 4;
    GameSettings_SetPracticeKind(0);
    ASSERT_TRUE(LoadAndStart(5));
    LOADED_ARCHIVE layouts;
    {
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        InGameMenuWriter_AddLayouts(&w, dram);
        ASSERT_TRUE(layouts.Load("ingamemenus.iff", w.WriteStatic(), 0, u"in-game menus test")) << layouts.error;
    }
    Menu_Push(C(), &TutorialMenu);
    LAYOUT_INSTANCE* layout = Menu_GetLayout(C());
    ASSERT_NE(layout, nullptr) << "the game data's \"tutorial\"";
    {
        const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(layout->textEntries, Hash_Narrow("page"), Hash_Narrow("caption_text"));
        ASSERT_NE(e, nullptr);
        TEXT_HANDLE text;
        TEXT_BOX style{};
        // The call context is built by hand, so the caption's callback can be run by itself; it
        // writes its result into the local text handle.
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, C(), &text, &style, nullptr, layout, nullptr};
        LayoutCallbacks_FillText(e, &call);
        EXPECT_EQ(text.word, TUTORIAL_CAPTION_TEXT | 1u) << "the fixed caption";
        // The test owns the handle that the callback filled and has to release it.
        TextHandle_Release(&text);
    }
    LAYOUT_SCENE_ELEMENT* page = Layout_FindElement(layout, Hash_Narrow("page"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(LayoutElem_GetNode(page), nullptr);
    const MATERIAL* icon = Scene_FindEntryById(LayoutElem_GetNode(page), Hash_Narrow("controller_icon_mat"));
    ASSERT_NE(icon, nullptr);
    // Runs the page element's object callbacks once with the layout's own entries and bindings,
    // which is where the picture's layer mask is set.
    auto draw = [&] {
        LayoutCallbacks_RunObjects(layout->objectEntries, page->objectBindings, page->head.name, LayoutElem_GetNode(page), layout->name, C());
    };
    draw();
    EXPECT_EQ(icon->layerMask, 0u) << "no button icons among the shared resources: no picture";
    Menu_Pop(C());
    StopGame();
}

}  // namespace
