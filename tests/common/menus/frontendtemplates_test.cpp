// The front-end templates: binding by name with a missing one skipped, the quick-nav depth clips of
// the title bar, the backdrop's loader and centre-column rules and the title-bar texts of a page.
#include "common/code/menus/frontendtemplates.h"

#include <gtest/gtest.h>

#include "common/code/menus/backdropmirror.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/movieplayers.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/standins/standin.h"
#include "gfx/material.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_fixture.h"

namespace {

// Calls the front-end template callbacks directly with hand-built contexts and checks what they
// write to materials, text handles and layout elements. Every test starts from a running
// controller whose root screen is the loader; those that need a layout load a small archive first
// and then find or bind it by name hash. In most contexts the user word picks which node or rule
// the callback serves. The centre column, the heading mode and the pause query outlive a single
// call, so they are put back after use.
class FrontendTemplatesTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        loader = Definition(u"Loader");
        loader.movieSet = MOVIE_SET_LOADER;
        movies = Definition(u"Movies");
        movies.movieSet = 5;
        ASSERT_GT(Start(&loader), 0);
    }
    void TearDown() override
    {
        // The column setting is global; 1 shows the column, so a test that stops while it is
        // hidden does not pass that on to the next.
        Backdrop_SetCenterColumn(1);
        MenuFixture::TearDown();
    }
    // Members rather than locals, because the controller is given their addresses and uses them
    // until TearDown.
    MENU_DEFINITION loader{}, movies{};
    LAYOUT_TEST_ENGINE engine;
};

TEST_F(FrontendTemplatesTest, TheDepthClipsFollowTheTableAndDepthsAboveFiveCountAsFive)
{
    EXPECT_EQ(TitleBar_DepthClip(2, 0), 0x9C17A587u);
    EXPECT_EQ(TitleBar_DepthClip(2, 2), 0u) << "staying at a depth plays nothing";
    // Depth 7 is held to 5, so both calls read the same entry. The next line checks the same hold
    // on the first argument: (7, 4) reads the entry of (5, 4).
    EXPECT_EQ(TitleBar_DepthClip(0, 7), TitleBar_DepthClip(0, 5));
    EXPECT_EQ(TitleBar_DepthClip(7, 4), 0x9E35771Bu);
    EXPECT_EQ(TitleBar_DepthClip(0, 1), 0xE894417Fu);
}

TEST_F(FrontendTemplatesTest, MovieSetOneShowsTheLoaderPictureAndHidesTheSingleScreen)
{
    struct CASE {
        const MENU_DEFINITION* screen;
        uint32_t loaderShown, singleShown;
    };
    const CASE cases[] = {{&loader, 0xFFFFFFFFu, 0u}, {&movies, 0u, 0xFFFFFFFFu}};
    for (const CASE& c : cases) {
        // The rule judges by the controller's current screen, so the screen has to change before
        // the callbacks run.
        Menu_GotoRoot(Controller(), c.screen);
        alignas(16) MATERIAL loaderMat{}, singleMat{};
        LAYOUT_NODE_CONTEXT call{0, {0}, Controller(), &loaderMat};
        Backdrop_LoaderRule(&call);
        // User word 0 stands for the loader picture and 1 for the single screen. The same movie
        // set must give the two opposite masks, so exactly one of them is visible.
        call.user.word = 1;
        call.object = &singleMat;
        Backdrop_LoaderRule(&call);
        EXPECT_EQ(loaderMat.layerMask, c.loaderShown) << "lcd_loader_mat";
        EXPECT_EQ(singleMat.layerMask, c.singleShown) << "lcd_single_mat";
    }
    alignas(16) MATERIAL column{};
    LAYOUT_NODE_CONTEXT call{0, {0}, Controller(), &column};
    Backdrop_SetCenterColumn(0);
    Backdrop_CenterColumnRule(&call);
    EXPECT_EQ(column.layerMask, 0u);
    Backdrop_SetCenterColumn(1);
    // The same material goes from hidden to shown, so the full mask can only come from this second
    // call.
    Backdrop_CenterColumnRule(&call);
    EXPECT_EQ(column.layerMask, 0xFFFFFFFFu);
}

TEST_F(FrontendTemplatesTest, BindingFindsTheTemplatesThatAreLoadedAndSkipsTheRest)
{
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"template_menu_backdrop"), LAYOUT_WRITER_LAYOUT{}}}, {}), 0x1234u));
    // Binding succeeds with a single template present; the others keep a null layout, and the set
    // still counts as ready.
    EXPECT_EQ(FrontendTemplates_Bind(Controller()), 1);
    EXPECT_EQ(FrontendTemplates_IsReady(), 1);
    for (int32_t i = 0; i < FRONTEND_TEMPLATE_COUNT; ++i) {
        const FRONTEND_TEMPLATE* t = FrontendTemplates_Get(i);
        // Compared as strings, since comparing the name pointers would compare addresses and not
        // text.
        EXPECT_EQ(t->layout != nullptr, std::u16string(t->name) == u"template_menu_backdrop") << i;
    }
    EXPECT_EQ(FrontendTemplates_Get(FRONTEND_TEMPLATE_COUNT), nullptr);
}

// Serves only as a recognisable address: the test compares the filter pointer to see whether a
// bind removed it.
int32_t HoldAll(MENU_CONTROLLER*, int32_t, int32_t) { return 1; }
// Put into the query table for one bind, so that the game reports itself paused.
int32_t HeldPaused() { return 1; }

TEST_F(FrontendTemplatesTest, TheOnlineTemplatesBindOutsideAPausedGameAndLiftTheInputFilter)
{
    // Loaded before the refused binds, so that it is the pause or the missing controller that
    // stops them and not an absent layout.
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"online_options"), LAYOUT_WRITER_LAYOUT{}}}, {}), 0x1234u));
    // An in-game menu holds the game paused: nothing changes (whatever an earlier bind left).
    const ONLINE_TEMPLATE before = *OnlineTemplates_Get(0);
    Menu_SetInputFilter(Controller(), HoldAll);
    int32_t (*const wasPaused)() = GameQuery_Get()->isPaused;
    GameQuery_Get()->isPaused = HeldPaused;
    OnlineTemplates_Bind(Controller());
    EXPECT_EQ(OnlineTemplates_Get(0)->layout, before.layout);
    EXPECT_EQ(OnlineTemplates_Get(0)->loaded, before.loaded);
    EXPECT_EQ(Menu_GetInputFilter(Controller()), HoldAll);
    // Restored before the null-controller call, so that only the controller can be the cause of
    // that refusal. The query table is global, and later tests read it too.
    GameQuery_Get()->isPaused = wasPaused;
    OnlineTemplates_Bind(nullptr);
    EXPECT_EQ(OnlineTemplates_Get(0)->layout, before.layout) << "only the main menu system binds them";
    EXPECT_EQ(Menu_GetInputFilter(Controller()), HoldAll);

    // Now the game is not paused and the controller is the main one, so both conditions hold at
    // once and the bind goes through.
    OnlineTemplates_Bind(Controller());
    EXPECT_NE(OnlineTemplates_Get(0)->layout, nullptr);
    EXPECT_EQ(OnlineTemplates_Get(0)->loaded, 1);
    for (int32_t i = 1; i < ONLINE_TEMPLATE_COUNT; ++i) EXPECT_EQ(OnlineTemplates_Get(i)->loaded, 0) << "not in the package, " << i;
    EXPECT_EQ(Menu_GetInputFilter(Controller()), nullptr) << "the bind lifts the input filter";
    EXPECT_EQ(OnlineTemplates_Get(ONLINE_TEMPLATE_COUNT), nullptr);
}

TEST_F(FrontendTemplatesTest, TheTitleBarShowsBannerOneInModeOneWithoutHints)
{
    FrontendTemplates_Bind(Controller());
    MENU_PAGE* page = Menu_GetPage(Controller(), 0);
    ASSERT_NE(page, nullptr);
    // The banner and the title get different words, so the word found in a node tells which field
    // it came from.
    page->banner1 = TEXT_HANDLE(0x11111111u);
    page->banner1Mode = 1;
    page->title = TEXT_HANDLE(0x22222223u);
    struct CASE {
        uint32_t kind;
        uint32_t text;  // 0: left as it was
    };
    // Kind 0 shows the title and kind 4 banner 1. The remaining kinds write nothing in mode 1.
    const CASE cases[] = {{0, 0x22222223u}, {4, 0x11111111u}, {2, 0}, {3, 0}, {5, 0}, {7, 0}, {15, 0}};
    for (const CASE& c : cases) {
        // A fresh handle for each kind: its word starts at 0, and a kind that writes nothing
        // leaves it so.
        TEXT_HANDLE node;
        LAYOUT_TEXT_CONTEXT call{};
        call.user.word = c.kind;
        call.controller = Controller();
        call.text = &node;
        TitleBar_Text(&call);
        EXPECT_EQ(node.word, c.text) << "kind " << c.kind;
    }
    // Kind 2 wrote nothing in mode 1, so the hint below is due to the mode alone.
    page->banner1Mode = 2;
    TEXT_HANDLE node;
    LAYOUT_TEXT_CONTEXT call{};
    call.user.word = 2;
    call.controller = Controller();
    call.text = &node;
    TitleBar_Text(&call);
    EXPECT_EQ(node.word, 0x8200024Du) << "mode 2 shows the first hint of pair 1";
}

// The options scene's headings: the page title and a plain heading in mode 0; in mode 1 the kinds
// move up by six, so a node of kind 0 shows what kind 6 names; the banners swap on a swapped page.
TEST_F(FrontendTemplatesTest, TheOptionsHeadingsFollowTheHeadingModeAndTheSwappedPage)
{
    MENU_PAGE* page = Menu_GetPage(Controller(), 0);
    ASSERT_NE(page, nullptr);
    page->title = TEXT_HANDLE(0x22222223u);
    page->banner1 = TEXT_HANDLE(0x11111111u);
    page->banner2 = TEXT_HANDLE(0x33333333u);
    struct CASE {
        int32_t mode;
        uint32_t kind;
        uint32_t swapped;
        uint32_t text;  // 0: left as it was
    };
    const CASE cases[] = {
        {0, 0, 0, 0x22222223u}, {0, 4, 0, 0x99AE762Du | 1u},  // the title; any other kind the plain heading
        {1, 0, 0, 0x11111111u}, {1, 0, 1, 0x33333333u},       // kind 6: banner 1, banner 2 when swapped
        {2, 3, 0, 0x11111111u}, {2, 0, 0, 0x33333333u},       // kind 3 banner 1, kind 0 banner 2
        {1, 6, 0, 0},                                         // past the six nodes
    };
    for (const CASE& c : cases) {
        OptionsMenu_SetHeadingMode(c.mode);
        // Sets or clears just the swapped bit and keeps the page's other flags. Clearing matters
        // too: the row after the swapped one would otherwise inherit its state.
        page->flags = c.swapped ? (page->flags | MENU_PAGE_SWAPPED) : (page->flags & ~static_cast<uint32_t>(MENU_PAGE_SWAPPED));
        TEXT_HANDLE node;
        LAYOUT_TEXT_CONTEXT call{};
        call.user.word = c.kind;
        call.controller = Controller();
        call.text = &node;
        OptionsMenu_HeadingText(&call);
        EXPECT_EQ(node.word, c.text) << "mode " << c.mode << " kind " << c.kind << " swapped " << c.swapped;
    }
    // The heading mode is not part of the page, so it has to be reset separately from the flag.
    OptionsMenu_SetHeadingMode(0);
    page->flags &= ~static_cast<uint32_t>(MENU_PAGE_SWAPPED);
    // The online templates carry these bindings: the options scene's headings and the spreadsheet's.
    EXPECT_NE(OnlineTemplates_GetDescriptor(ONLINE_TEMPLATE_OPTIONS)->text, nullptr);
    EXPECT_NE(OnlineTemplates_GetDescriptor(ONLINE_TEMPLATE_SPREADSHEET)->before, nullptr);
    // A template without bindings has no descriptor, so callers have to expect null here.
    EXPECT_EQ(OnlineTemplates_GetDescriptor(ONLINE_TEMPLATE_MENULAYOUT), nullptr);
}

// The spreadsheet's scroll marker eases towards the frame of the cursor column: the fraction is
// where that column starts across the content, 0.5 for one column or a column past the right edge.
TEST_F(FrontendTemplatesTest, TheScrollMarkerEasesTowardsTheCursorColumn)
{
    LIST_COLUMN narrow{}, wide{};
    // The column width sits in the format word from bit 12 up, so these columns are 100 and 150
    // units wide.
    narrow.format = 100u << 12;
    wide.format = 150u << 12;
    // The column arrays end with a null pointer.
    const LIST_COLUMN* narrowColumns[] = {&narrow, &narrow, &narrow, &narrow, nullptr};
    const LIST_COLUMN* wideColumns[] = {&wide, &wide, &wide, &wide, nullptr};
    LIST_COLUMN_SET narrowSet{}, wideSet{};
    narrowSet.columns = narrowColumns;
    wideSet.columns = wideColumns;
    const LIST_COLUMN_SET* current = &narrowSet;
    LIST_STYLE style{};
    style.columnGap = 10.0f;
    MENU_LIST list{};
    // The list points at the variable current, not at a set, so assigning current in the loop
    // switches the list's columns.
    list.columnSet = &current;
    list.style = &style;
    list.contentLeft = 0.0f;
    list.contentRight = 400.0f;
    list.columns = 4;
    list.flags = MENU_LIST_SHOWN;
    struct CASE {
        const LIST_COLUMN_SET* set;
        int32_t cursor, first, columns;
        uint32_t flags;
        float fraction;
    };
    // A column starts after the widths and gaps of those before it. For cursor column 2 that is 2
    // x (100 + 10) = 220, and 220 / 400 is 0.55. Wide column 3 starts at 3 x (150 + 10) = 480,
    // past 400, and falls back to 0.5. The last two rows fall back for a single column and for a
    // list that is not shown.
    const CASE cases[] = {
        {&narrowSet, 0, 0, 4, MENU_LIST_SHOWN, 0.0f},   {&narrowSet, 2, 0, 4, MENU_LIST_SHOWN, 0.55f},
        {&narrowSet, 0, 2, 4, MENU_LIST_SHOWN, 0.0f},   // scrolled: the first scrolled column leads
        {&wideSet, 3, 0, 4, MENU_LIST_SHOWN, 0.5f},     // its start lies past the right edge
        {&narrowSet, 2, 0, 1, MENU_LIST_SHOWN, 0.5f},   {&narrowSet, 2, 0, 4, 0, 0.5f},
    };
    for (const CASE& c : cases) {
        current = c.set;
        list.cursorColumn = c.cursor;
        list.firstColumn = c.first;
        list.columns = c.columns;
        list.flags = c.flags;
        EXPECT_FLOAT_EQ(MenuList_CursorColumnFraction(&list), c.fraction) << c.cursor << "/" << c.first << "/" << c.columns;
    }
    EXPECT_FLOAT_EQ(MenuList_CursorColumnFraction(nullptr), 0.5f);

    // Without a focused list the fraction is 0.5: from frame 40 the marker moves an eighth of the
    // way to frame 581 a call.
    LAYOUT_WRITER_LAYOUT l;
    LAYOUT_WRITER_ELEMENT marker = LayoutWriter_SceneElement(u"marker", u"s");
    // Set directly as a hash, the same value Layout_FindElement is given further down.
    marker.name = 0x79010CC4u;
    l.elements.push_back(marker);
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"online_spreadsheet"), l}}, {u"s"}), 0x1234u));
    OnlineTemplates_Bind(Controller());
    ASSERT_EQ(OnlineTemplates_Get(ONLINE_TEMPLATE_SPREADSHEET)->loaded, 1);
    LAYOUT_SCENE_ELEMENT* element = Layout_FindElement(OnlineTemplates_Get(ONLINE_TEMPLATE_SPREADSHEET)->layout, 0x79010CC4u);
    ASSERT_NE(element, nullptr);
    // First and last frame of the marker's travel. A fraction of 0.5 aims at 40 + (1122 - 40) x
    // 0.5 = 581.
    uint32_t frames[2] = {40, 1122};
    LAYOUT_ELEMENT_CONTEXT call{};
    call.user.words = frames;
    call.element = reinterpret_cast<LAYOUT_ELEMENT*>(element);
    call.controller = Controller();
    // Time 0 lies before frame 40, so the marker is first raised to 40 and then eased: 40 + 541 /
    // 8 = 107.625. Easing straight from 0 would give 72.625 instead.
    LayoutElem_SetTime(element, 0.0f);
    Spreadsheet_ScrollMarker(&call);
    // Element time is in seconds, hence the factor of 60 to compare in frames.
    EXPECT_NEAR(LayoutElem_GetTime(element) * 60.0f, 40.0f + (581.0f - 40.0f) * 0.125f, 1e-3f) << "held to the first frame, then eased";
}

// Without its render target (or before the target has an image) the mirror draws nothing.
TEST_F(FrontendTemplatesTest, AMissingRenderTargetSkipsTheMirror)
{
    uint32_t user[2] = {Hash_Wide(u"no_such_target"), Hash_Wide(u"BaseTexture")};
    LAYOUT_CALLBACK_ELEMENT_CALL call{};
    call.user.words = user;
    call.controller = Controller();
    // The draw counter is shared and may not be 0 here, so the test looks for no change rather
    // than for zero.
    const int32_t before = BackdropMirror_GetDrawCount();
    Backdrop_MirrorDraw(&call);
    EXPECT_EQ(BackdropMirror_GetDrawCount(), before);
}

TEST_F(FrontendTemplatesTest, FinishingTheIntroPutsTheFiveBarsInTheirLastPhase)
{
    const NAME_HASH bars[] = {0x8149CD5Du, 0xDC12526Bu, 0xE6FE48E1u, 0xA10941EFu, 0x459751F5u};
    LAYOUT_WRITER_LAYOUT layout;
    // The five elements share one scene and differ only in their name, which is what the title bar
    // finds them by.
    for (NAME_HASH bar : bars) {
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(u"bar", u"bar_scene");
        e.name = bar;
        layout.elements.push_back(e);
    }
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"bars"), layout}}, {u"bar_scene"}), 0x4321u));
    LAYOUT_INSTANCE* instance = LAYOUT_TEST_ENGINE::Find(Hash_Wide(u"bars"));
    ASSERT_NE(instance, nullptr);
    static const LAYOUT_CALLBACK_TABLE kNone = {};
    Layout_Bind(instance, &kNone, 0);
    for (NAME_HASH bar : bars) {
        ASSERT_NE(Layout_FindElement(instance, bar), nullptr);
        // Without this check a bar that already stood in phase 3 would pass the test with nothing
        // done.
        ASSERT_NE(Layout_GetElementPhase(instance, bar), 3) << "the bar starts before its last phase";
    }
    MENU_PAGE* page = Menu_GetPage(Controller(), 0);
    ASSERT_NE(page, nullptr);
    LAYOUT_INSTANCE* const before = page->layout;
    // The function gets only a controller and reaches the bars through the layout of its page, so
    // the test layout is lent to the page for the call.
    page->layout = instance;
    TitleBar_FinishIntro(Controller());
    for (NAME_HASH bar : bars) EXPECT_EQ(Layout_GetElementPhase(instance, bar), 3) << std::hex << bar;
    // The instance belongs to the engine's archive; left on the page, it would be a pointer to a
    // layout that goes away with the engine.
    page->layout = before;
    TitleBar_FinishIntro(nullptr);  // no controller: nothing to finish
}

TEST_F(FrontendTemplatesTest, TheGenericCallbacksShowByFlagSetStaticTextsAndResetMaterials)
{
    int32_t flag = 0;
    LAYOUT_WRITER_LAYOUT layout;
    layout.elements.push_back(LayoutWriter_SceneElement(u"flagged", u"flag_scene"));
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"flags"), layout}}, {u"flag_scene"}), 0x4322u));
    LAYOUT_INSTANCE* instance = LAYOUT_TEST_ENGINE::Find(Hash_Wide(u"flags"));
    ASSERT_NE(instance, nullptr);
    static const LAYOUT_CALLBACK_TABLE kNone = {};
    Layout_Bind(instance, &kNone, 0);
    LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(instance, Hash_Wide(u"flagged"));
    ASSERT_NE(e, nullptr);
    LAYOUT_ELEMENT_CONTEXT call{};
    call.user.word = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&flag));
    call.element = reinterpret_cast<LAYOUT_ELEMENT*>(e);
    // The closing 0 matters: it passes only if the callback clears the visible bit that the step
    // with 1 has set.
    for (int32_t value : {0, 1, 0}) {
        flag = value;
        Callbacks_VisibleByFlag(&call);
        EXPECT_EQ((e->flags & LAYOUT_FLAG_VISIBLE) != 0 ? 1 : 0, value) << "the element follows its flag";
    }

    TEXT_HANDLE node;
    LAYOUT_TEXT_CONTEXT text{};
    text.user.word = 0x12345679u;
    text.text = &node;
    // The user word itself becomes the text's static id, so no page or controller is needed in the
    // context.
    Callbacks_StaticText(&text);
    EXPECT_EQ(TextHandle_GetStaticId(&node), 0x12345679u);
    // The handle was filled by the callback, and the test owns it, so it is released here.
    TextHandle_Release(&node);
}

}  // namespace
