// The standard page behaviours: layouts found and bound by scene name, tabs, legends, the
// navigation action, the select prompt, the page's teardown and the list menus' events.
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/quicknav.h"

#include <gtest/gtest.h>

#include "common/code/menus/frontendslots.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/roster/rosterrecords.h"

#include <cstring>
#include <vector>

#include "common/code/content/contentutil.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/menurequirement.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/material.h"
#include "gfx/scenenode.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_cues.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/sample_list.h"

namespace {

uint32_t CuePlays(const char16_t* name) { return MENU_CUE_BANK::Plays(name); }

class PageBehaviourTest : public MenuFixture {
protected:
    // The navigation block and the legend tables are reached without a controller, so they outlive
    // the page. Values that a test writes there would show up in the next test unless they are
    // zeroed here.
    void TearDown() override
    {
        Menu_SetNavigationBlock(0);
        for (int32_t t = 0; t < MENU_LEGEND_TABLES; ++t)
            for (int32_t s = 0; s < MENU_PAGE_TEXT_SLOTS; ++s) Menu_GetLegendTable(t)[s] = 0;
        MenuFixture::TearDown();
        Target_ReleaseAll();
    }
    MENU_PAGE* Page() { return Menu_GetPage(Controller(), 0); }
    MENU_CUE_BANK cues;
    MENU_DEFINITION root = Definition(u"Root", 0, true);
    // Spare pages for the tests that push an overlay or switch tabs; root is the page most tests
    // start on.
    MENU_DEFINITION a = Definition(u"A", 0, true), b = Definition(u"B", 0, true), c = Definition(u"C", 0, true);
};

// A paused game's picture is drawn once a frame behind its in-game menu: by the page it stands
// behind, not again by an overlay page over it (which would cover that page), and not at all once
// the game runs again or the page hides the scene.
int32_t g_paused = 0;
// Globals, because GAME_QUERIES takes plain function pointers that can't capture a test's locals.
// The test resets both before it reads them.
int32_t g_sceneDraws = 0;
int32_t Paused() { return g_paused; }
void CountSceneDraw() { ++g_sceneDraws; }

TEST_F(PageBehaviourTest, APausedGamesSceneIsDrawnOnceBehindItsMenuAndNotOverAnOverlay)
{
    GAME_QUERIES* q = GameQuery_Get();
    // The query table is shared, so all of it is copied and put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure and so still reach the restore.
    const GAME_QUERIES kept = *q;
    q->isPaused = Paused;
    q->drawSceneView = CountSceneDraw;
    g_paused = 1;
    g_sceneDraws = 0;
    Start(&root);
    Frame();
    EXPECT_EQ(g_sceneDraws, 1) << "the paused game's scene is drawn behind the page";
    Menu_PushOverlay(Controller(), &a);
    g_sceneDraws = 0;
    Frame();
    EXPECT_EQ(g_sceneDraws, 1) << "under an overlay page the scene is drawn once, by the page under it";
    Menu_Pop(Controller());
    // The overlay is popped first, so that the request to hide the scene goes to root and not to
    // the overlay page.
    Menu_HideGameScene(Controller());
    g_sceneDraws = 0;
    Frame();
    EXPECT_EQ(g_sceneDraws, 0) << "a page that hides the game scene shows none";
    // The new top page has not asked to hide the scene, so the zero that follows tests the paused
    // query and not the flag set on root.
    Menu_Push(Controller(), &b);
    g_paused = 0;
    g_sceneDraws = 0;
    Frame();
    EXPECT_EQ(g_sceneDraws, 0) << "a running game is not drawn by the menus";
    *q = kept;
}

TEST_F(PageBehaviourTest, ADefinitionWhoseSceneIsNullNeverLoadsALayout)
{
    // A layout that a query for "null" would find: it is never bound to the page.
    LAYOUT_TEST_ENGINE engine;
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(LayoutWriter_SceneElement(u"e", u"s"));
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"null"), l}}, {u"s"}), 0x1234u));
    // Shows that the layout can be found by this hash, so the empty layout pointer below can't be
    // put down to a failed load.
    ASSERT_NE(LAYOUT_TEST_ENGINE::Find(Hash_Wide(u"null")), nullptr);
    root.sceneName = u"null";
    Start(&root);
    // Several frames, because a page without its layout looks for it again on later frames; one
    // frame would not show that the name is refused for good.
    for (int32_t i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Page()->layout, nullptr);
    EXPECT_EQ(LAYOUT_TEST_ENGINE::Find(Hash_Wide(u"null"))->state, LAYOUT_STATE_UNBOUND) << "not even bound";
}

TEST_F(PageBehaviourTest, ALayoutNamedByTheSceneIsBoundOnceItLoadsAndLeftOnLeave)
{
    LAYOUT_TEST_ENGINE engine;
    // One entry that does nothing, then a null function that ends the list. The layout keeps this
    // very pointer, as the address comparison below shows, so the array must outlive the binding.
    static const LAYOUT_ELEMENT_ENTRY kAfter[] = {{0, [](void*) {}, 0}, {0, nullptr, 0}};
    static const LAYOUT_CALLBACK_TABLE kTable = {nullptr, nullptr, nullptr, nullptr, kAfter, nullptr, nullptr, nullptr};
    root.sceneName = u"screen_layout";
    root.layoutCallbacks = &kTable;
    Start(&root);
    // The page runs a frame while no archive is loaded: a missing layout leaves the pointer null
    // and is not an error.
    Frame();
    EXPECT_EQ(Page()->layout, nullptr) << "not loaded yet";
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(LayoutWriter_SceneElement(u"e", u"s"));
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"screen_layout"), l}}, {u"s"}), 0x1234u));
    Frame();
    LAYOUT_INSTANCE* layout = LAYOUT_TEST_ENGINE::Find(Hash_Wide(u"screen_layout"));
    EXPECT_EQ(Page()->layout, layout) << "each frame tries again";
    EXPECT_EQ(layout->afterEntries, kAfter) << "bound with the definition's callbacks";
    EXPECT_EQ(layout->state, LAYOUT_STATE_SHOWN);
    // Leaving releases the page's render targets and takes the layout out of the target pass.
    // It also stops the backdrop movies and clears the logo slots, keeping the player slots.
    ASSERT_NE(Target_FindOrCreate(Hash_Wide(u"tv")), nullptr);
    Logo_SetSlotImage(4, 0, u"LOGOS", u"logo004");
    PLAYER_RECORD player{};
    // The slot stores the address and not a copy, which is why the check after leaving compares
    // with &player.
    Portrait_SetPlayer(1, &player);
    Page_Leave(Controller());
    EXPECT_EQ(Target_Find(Hash_Wide(u"tv")), nullptr);
    EXPECT_EQ(MoviePlayer_Get(0)->stopRequest, 1);
    EXPECT_EQ(MoviePlayer_Get(1)->stopRequest, 1);
    // An empty first character marks an image slot with no name, so the logo set above is gone.
    EXPECT_EQ(Logo_GetSlot(4)->images[0].name[0], 0);
    EXPECT_EQ(Portrait_GetPlayer(1), &player);
    // Leaving the page keeps the player slots, so slot 1 still points at a local; it is emptied
    // before player goes out of scope.
    Portrait_ClearPlayers();
    MoviePlayers_Update();
}

TEST_F(PageBehaviourTest, ThePreparedPageTakesTheDefinitionsTextsAndTheNavigationHint)
{
    static TEXT_HANDLE primary = 0x501u, secondary = 0x503u, help[2] = {0x505u, 0x507u};
    // An entry is the slot, then the address of the secondary text, then that of the primary; null
    // addresses end the list. Here slot 5 shows 0x501 and has 0x503 as its secondary text.
    static const MENU_TEXT_SLOT slots[] = {{5, &secondary, &primary}, {0, nullptr, nullptr}};
    // The function does nothing, but its being there is enough for the page to get the navigation
    // legend in slot 2.
    static const MENU_NAVIGATION nav = {[](MENU_CONTROLLER*) {}, nullptr};
    root.textSlots = slots;
    root.helpTexts = help;
    root.navigation = &nav;
    Start(&root);
    EXPECT_EQ(*Menu_GetPageText(Controller(), 5), TEXT_HANDLE(0x501u));
    EXPECT_EQ(Page()->secondary[5], TEXT_HANDLE(0x503u));
    EXPECT_EQ(*Menu_GetHelpText(Controller()), TEXT_HANDLE(0x505u));
    EXPECT_EQ(*Menu_GetPageText(Controller(), 2), TEXT_HANDLE(0xF36BC197u)) << "the navigation legend";
    EXPECT_EQ(Page()->hintTimer, 4.0f);
    EXPECT_NE(Page()->flags & MENU_PAGE_GAME_SCENE, 0u);
    // Event 4 is the ready event. The requirements test below sees 39 in its place after the same
    // 1 and 3.
    EXPECT_EQ(EventsOf(&root), (std::vector<int32_t>{1, 3, 4})) << "ready once activated";
}

TEST_F(PageBehaviourTest, TabsWrapBothWays)
{
    // Stands in for a MENU_TAB_RECORD with room for three entries. The casts below rely on the
    // same layout: current, count, then the entries in a row.
    struct THREE_TABS {
        int32_t current, count;
        MENU_TAB entries[3];
    };
    static THREE_TABS tabs;
    // Filled by assignment and not by an initializer, because a static would otherwise keep the
    // index of an earlier run when the test is repeated.
    tabs = THREE_TABS{2, 3, {{&a, nullptr}, {&b, nullptr}, {&c, nullptr}}};
    Start(&c);
    Page()->tabs = reinterpret_cast<MENU_TAB_RECORD*>(&tabs);
    EXPECT_EQ(Page_NextTab(Controller()), 0);
    EXPECT_EQ(tabs.current, 0) << "index 2 of 3 goes to 0";
    EXPECT_EQ(Menu_GetTop(Controller()), &a);
    // The switch put another definition on top, so the tab record is attached again before
    // stepping back. From index 0 of 3 the previous tab is 2.
    Page()->tabs = reinterpret_cast<MENU_TAB_RECORD*>(&tabs);
    EXPECT_EQ(Page_PrevTab(Controller()), 0);
    EXPECT_EQ(tabs.current, 2) << "and back to 2";
    EXPECT_EQ(Menu_GetTop(Controller()), &c);
}

TEST_F(PageBehaviourTest, LegendSlotsAndTheSwappedPagesGlyphs)
{
    Start(&root);
    TEXT_HANDLE* glyphs = Menu_GetLegendTable(0);
    TEXT_HANDLE* glyphs2 = Menu_GetLegendTable(1);
    for (int32_t s = 0; s < MENU_PAGE_TEXT_SLOTS; ++s) {
        // Every slot of both tables gets its own nonzero handle, so a read from the wrong slot or
        // table shows. Slot 13 holds 0x101B in the first table and slot 16 holds 0x1021, which is
        // what slot 13 must give once the page is swapped.
        glyphs[s] = 0x1000u + 2u * s + 1u;
        glyphs2[s] = 0x3000u + 2u * s + 1u;
    }
    EXPECT_EQ(Menu_GetLegendGlyph(Controller(), 13), glyphs[13]);
    Menu_SetPageSwapped(Controller());
    EXPECT_EQ(Menu_GetLegendGlyph(Controller(), 13), glyphs[16]) << "slot 13 reads from 16";
    EXPECT_EQ(Menu_GetLegendGlyph2(Controller(), 17), glyphs2[14]) << "and 17 from 14";
    EXPECT_EQ(Menu_GetLegendGlyph(Controller(), 12), glyphs[12]);
    // The loop above left no zero in the table, so this zero is the lookup's own answer for a slot
    // it does not serve.
    EXPECT_EQ(Menu_GetLegendGlyph(Controller(), 21), TEXT_HANDLE(0));

    Menu_SetPageText(Controller(), 1, 0x11u);  // below the legend slots
    Menu_SetPageText(Controller(), 4, 0x13u);
    Menu_SetPageText(Controller(), 9, 0x15u);
    Menu_SetPageText(Controller(), 18, 0x17u);
    Menu_SetPageText(Controller(), 19, 0x19u);  // above them
    // Of the filled slots 1, 4, 9, 18 and 19 the middle three count. Menu_GetLegendSlot numbers
    // them in slot order: 0 gives 4, 1 gives 9 and 2 gives 18. An index out of range gives 0,
    // which can't be mistaken for a legend slot because even slot 1 lies below them.
    const int32_t count = Menu_CountLegendSlots(Controller());
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Menu_GetLegendSlot(Controller(), 0), 4);
    EXPECT_EQ(Menu_GetLegendSlot(Controller(), 2), 18);
    EXPECT_EQ(Menu_GetLegendSlot(Controller(), count), 0) << "n equal to the count";
    EXPECT_EQ(Menu_GetLegendSlot(Controller(), -1), 0);
    // Both values start away from zero, or the restart would have nothing to show.
    Page()->hintSlot = 3;
    Page()->hintTimer = 2.0f;
    Menu_RestartHints(Controller());
    EXPECT_EQ(Page()->hintSlot, 0);
    EXPECT_EQ(Page()->hintTimer, 0.0f);
}

TEST_F(PageBehaviourTest, AnEmptyNavigationActionSendsItsEventSilentlyAndDoesNothingMore)
{
    static const MENU_NAVIGATION empty = {nullptr, nullptr};
    root.navigation = &empty;
    Start(&root);
    // Starts at -1, so the check for 0 also fails if the opening event never arrives.
    int32_t soundsDuring = -1;
    On(&root, [&soundsDuring](MENU_CONTROLLER*, int32_t event) {
        if (event == MENU_EVENT_NAVIGATION_OPENING) soundsDuring = Menu_GetSoundsEnabled();
    });
    // Compared with a count taken now, since Start may already have played the cue.
    const uint32_t appear = CuePlays(u"Ambient: Menu Appear");
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NAVIGATE);
    EXPECT_EQ(soundsDuring, 0) << "menu sounds off for the event";
    EXPECT_EQ(Menu_GetSoundsEnabled(), 1) << "and back on after it";
    EXPECT_EQ(CuePlays(u"Ambient: Menu Appear"), appear);
    EXPECT_EQ(QuickNav_IsOpen(Controller()), 0);
    // A block keeps the action from running at all.
    ClearSeen();
    Menu_SetNavigationBlock(1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_NAVIGATE);
    // The page still sees the navigate event itself; what the block removes is the opening event
    // that the action would send after it.
    EXPECT_EQ(EventsOf(&root), (std::vector<int32_t>{MENU_EVENT_NAVIGATE}));
}

TEST_F(PageBehaviourTest, FailedRequirementsSendEventThirtyNineInPlaceOfReady)
{
    // Requirement numbers, ended by 0. A number is also the index of its handler in the table,
    // hence handlers[5] below.
    static const int32_t needs[] = {5, 0};
    root.requirements = needs;
    MENU_REQUIREMENT_TABLE* table = MenuRequirement_GetTable();
    class REFUSING : public MENU_REQUIREMENT_HANDLER {
    public:
        REFUSING() : MENU_REQUIREMENT_HANDLER(0x5u) {}
        int32_t Acquire(MENU_CONTROLLER*) override { return 0; }
        int32_t Release(MENU_CONTROLLER*) override { return 1; }
        int32_t IsSatisfied(MENU_CONTROLLER*) override { return 0; }
    };
    static REFUSING refusing;
    table->handlers[5] = &refusing;
    Start(&root);
    EXPECT_EQ(EventsOf(&root), (std::vector<int32_t>{1, 3, 39}));
    // The handler table is shared between tests, so the refusing handler is taken out again.
    table->handlers[5] = nullptr;
}

// A list menu over a sample list and a property sheet.
class ListPageTest : public PageBehaviourTest {
protected:
    // The sample list keeps its counters and settings in one shared state, so it is reset here. A
    // test that wants several row sets must therefore change pages after SetUp and before Start.
    void SetUp() override
    {
        PageBehaviourTest::SetUp();
        SampleList() = SAMPLE_LIST_STATE{};
        list.handler = ListHandler;
        list.listPlacements = placements;
    }
    static void ListHandler(MENU_CONTROLLER* c, int32_t event) { Menu_ListMenuHandler(c, event); }
    // A null descriptor ends the placements, so the page builds two lists from these three
    // entries. The definition keeps a pointer to the array, which lives as long as the fixture.
    const LIST_PLACEMENT placements[3] = {{&kSampleListDescriptor, 10, 200, 20, 300},
                                          {&kSampleSheetDescriptor, 220, 400, 20, 300},
                                          {nullptr, 0, 0, 0, 0}};
    MENU_DEFINITION list = Definition(u"List", 0, false);
};

TEST_F(ListPageTest, TheListsAreBuiltFromThePlacementsWithOnlyTheFirstFocused)
{
    Start(&list);
    ASSERT_EQ(Page()->listCount, 2);
    EXPECT_NE(Page()->lists[0].flags & MENU_LIST_FOCUSED, 0u);
    EXPECT_EQ(Page()->lists[1].flags & MENU_LIST_FOCUSED, 0u);
    EXPECT_EQ(Page()->lists[0].rows, 10);
    EXPECT_EQ(Page()->lists[1].rows, 4) << "the sheet's rows are its columns";
    EXPECT_EQ(SampleList().refreshed, 2) << "each list notified once";
    Menu_FocusList(Controller(), 1);
    EXPECT_EQ(Page()->lists[0].flags & MENU_LIST_FOCUSED, 0u);
    EXPECT_NE(Page()->lists[1].flags & MENU_LIST_FOCUSED, 0u);
    EXPECT_EQ(Menu_GetFocusedListIndex(Controller()), 1);
    // The action reaches the focused list only; a list that acted plays the cue and takes the button.
    Menu_FocusList(Controller(), 0);
    // Row 2 and not the starting row, so the row that the action reports must have come from the
    // cursor.
    MenuList_SetCursor(&Page()->lists[0], 2);
    const uint32_t inc = CuePlays(u"Ambient: Menu Inc Item");
    Menu_SendEvent(Controller(), 0, MENU_EVENT_CONFIRM);
    EXPECT_EQ(SampleList().action1, 1);
    EXPECT_EQ(SampleList().lastActionRow, 2) << "run with the cursor row as its context";
    EXPECT_EQ(CuePlays(u"Ambient: Menu Inc Item"), inc + 1);
    // Left: a transposed list runs its second action and its cursor stays in the value column.
    Menu_FocusList(Controller(), 1);
    const uint32_t dec = CuePlays(u"Ambient: Menu Dec Item");
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEFT);
    EXPECT_EQ(SampleList().action2, 1);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Dec Item"), dec + 1);
    EXPECT_EQ(Page()->lists[1].cursorColumn, 1);
    // Leaving clears every list.
    Menu_SendEvent(Controller(), 0, MENU_EVENT_LEAVE);
    EXPECT_EQ(Page()->lists[0].cells, nullptr);
    EXPECT_EQ(Page()->lists[1].cells, nullptr);
    EXPECT_EQ(Page()->listCount, 0);
}

TEST_F(ListPageTest, ListEventsWithNothingFocusedChangeNothingButStillPlayTheClips)
{
    LAYOUT_TEST_ENGINE engine;
    LAYOUT_WRITER_LAYOUT l;
    LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"lists", u"s");
    // The helper made a name from the string; it is replaced by the hash under which the element's
    // time is read below.
    e.name = 0x92BE8E71u;
    l.elements.push_back(e);
    LAYOUT_WRITER_ELEMENT clip;
    clip.kind = 3;
    clip.name = 0x51860D95u;
    clip.startFrame = 30;
    clip.endFrame = 90;
    l.elements.push_back(clip);
    // Loaded before Start, so the layout is already bound when Start returns and the ASSERT below
    // needs no extra frame.
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"list_layout"), l}}, {u"s"}), 0x1234u));
    list.sceneName = u"list_layout";
    SampleList().pages = 3;
    Start(&list);
    ASSERT_NE(Page()->layout, nullptr);
    // The second list starts without focus, so clearing the flag on the first leaves no list
    // focused.
    Page()->lists[0].flags &= ~MENU_LIST_FOCUSED;
    const uint32_t calls = MENU_CUE_BANK::AllPlays();
    // Any value but zero would do: a restart of the hints sets the timer to 0.
    Page()->hintTimer = 3.0f;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_INCREASE);
    EXPECT_EQ(Page()->lists[0].page, 0);
    EXPECT_EQ(MENU_CUE_BANK::AllPlays(), calls) << "no sound";
    EXPECT_EQ(Page()->hintTimer, 3.0f) << "no hint restart";
    // The clip starts at frame 30, which at 60 frames a second is 0.5 seconds.
    EXPECT_FLOAT_EQ(Layout_GetElementTime(Page()->layout, 0x92BE8E71u), 0.5f) << "the clip plays all the same";
    // Focused, the page moves, the hints restart and the cue plays.
    Page()->lists[0].flags |= MENU_LIST_FOCUSED;
    Menu_SendEvent(Controller(), 0, MENU_EVENT_INCREASE);
    EXPECT_EQ(Page()->lists[0].page, 1);
    EXPECT_EQ(Page()->hintTimer, 0.0f);
    EXPECT_EQ(CuePlays(u"Ambient: Menu Inc Item"), 1u);
    // A list that refuses the pad is left alone.
    MenuList_AllowPad(&Page()->lists[0], Controller()->pad + 1);
    Menu_SendEvent(Controller(), 0, MENU_EVENT_INCREASE);
    EXPECT_EQ(Page()->lists[0].page, 1);
}

TEST_F(ListPageTest, SelectingARowSetMovesOnlyToAnotherOfSeveralAndTakesTheCursorToTheTop)
{
    // With a single row set there would be nothing to move to, so three are set before the lists
    // are built.
    SampleList().pages = 3;
    Start(&list);
    MENU_LIST* l = &Page()->lists[0];
    MenuList_SetCursor(l, 4);
    MenuList_SelectRowSet(l, 0);
    EXPECT_EQ(l->page, 0);
    EXPECT_EQ(MenuList_GetCursor(l), 4) << "the set it shows already: nothing moves";
    MenuList_SelectRowSet(l, 2);
    EXPECT_EQ(l->page, 2);
    EXPECT_EQ(MenuList_GetCursor(l), 0) << "another set starts at its first row";
    EXPECT_EQ(l->topRow, 0);
}

}  // namespace
