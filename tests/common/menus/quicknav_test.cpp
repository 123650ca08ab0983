/*
 * Drives the quick navigation bar through a real menu controller and checks its columns, cursors,
 * sounds, history and row templates. The fixture links three column menus by sub-menu entries and
 * starts a root screen, over which each test opens the bar. Choosing an entry runs an action,
 * leaves for another screen or adds a column, while going back removes a column or closes the bar.
 * File-level switches, read by the entries' state callbacks, hide or disable entries in the middle
 * of a test, so the setup has to reset them. The last two tests also load layouts and call the
 * template's callbacks directly.
 */
#include "common/code/menus/quicknav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/texthandle.h"
#include "gfx/material.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/menu_cues.h"
#include "tests/support/menu_fixture.h"

namespace {

int32_t g_hideSecond = 0;    // the first column's second entry is hidden
int32_t g_blockThird = 0;    // the second column's sub-menu entry is disabled
// Counted up by Act, so a test can tell whether a choice really ran its action.
int32_t g_actions = 0;

// The callback only adds the flag and never removes it. A switch set back to 0 therefore takes
// effect only because the entry's state is built afresh before the callback runs, which the
// history test relies on when it enables the sub-menu again.
int32_t HideSecond(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) {
    if (g_hideSecond) s->flags |= MENU_ENTRY_HIDDEN;
    return 0;
}
int32_t BlockThird(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) {
    if (g_blockThird) s->flags |= MENU_ENTRY_DISABLED;
    return 0;
}
int32_t Act(MENU_CONTROLLER*, MENU_ENTRY_STATE*) {
    ++g_actions;
    return 0;
}

// A base screen with the bar as its navigation, and three columns: the first's entries are a
// sub-menu to the second, an entry that may be hidden, a go-to to another screen and an action;
// the second's first entry leads to the third, which has one action.
class QuickNavTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // These are globals and outlive the fixture object, so a value left by one test would
        // otherwise change the next.
        g_hideSecond = g_blockThird = g_actions = 0;
        third[0] = Entry(MENU_ENTRY_ACTION);
        second[0] = Entry(MENU_ENTRY_SUBMENU, &nav3);
        second[0].stateCallback = BlockThird;
        second[1] = Entry(MENU_ENTRY_ACTION);
        first[0] = Entry(MENU_ENTRY_SUBMENU, &nav2);
        first[1] = Entry(MENU_ENTRY_ACTION);
        first[1].stateCallback = HideSecond;
        first[2] = Entry(MENU_ENTRY_GOTO, &other);
        first[3] = Entry(MENU_ENTRY_ACTION);
        Column(&nav1, u"Nav1", first, 4);
        Column(&nav2, u"Nav2", second, 2);
        Column(&nav3, u"Nav3", third, 1);
        navigation = MENU_NAVIGATION{nullptr, &nav1};
        root.navigation = &navigation;
        Start(&root);
        // Cleared after the start, so the counts in the tests include only sounds played from here
        // on.
        MENU_CUE_BANK::Clear();
    }
    // Only action entries get Act. A sub-menu or go-to entry works through its target alone, and a
    // state callback is added by the caller afterwards.
    static MENU_ENTRY Entry(int32_t kind, const MENU_DEFINITION* target = nullptr) {
        MENU_ENTRY e{};
        e.kind = kind;
        e.target = target;
        e.action = kind == MENU_ENTRY_ACTION ? Act : nullptr;
        e.leaf = 1;
        return e;
    }
    // The definition is reset first, so a title or any other field set earlier is lost. It keeps
    // only a pointer to the entries, which must live as long as the column is in use, and the
    // count has to match the array.
    static void Column(MENU_DEFINITION* d, const char16_t* name, MENU_ENTRY* entries, int32_t count) {
        *d = MENU_DEFINITION{};
        d->name = name;
        d->handler = Menu_QuickNavHandler;
        d->section = 5;
        d->entries = entries;
        d->entryCount = count;
        d->movieSet = 1;
    }
    MENU_CONTROLLER* C() { return Controller(); }
    static uint32_t Plays(const char16_t* cue) { return MENU_CUE_BANK::Plays(cue); }

    MENU_CUE_BANK cues;
    // These arrays have no initial values; SetUp assigns each element before a column points at
    // them.
    MENU_ENTRY first[4], second[2], third[1];
    MENU_DEFINITION nav1{}, nav2{}, nav3{};
    MENU_NAVIGATION navigation{};
    MENU_DEFINITION root = Definition(u"Root", MENU_DEF_BASE | MENU_DEF_BACK, true);
    MENU_DEFINITION other = Definition(u"Other", 0, true);
};

TEST_F(QuickNavTest, OpeningPutsTheFirstColumnOverTheScreenAndASecondOpenDoesNothing) {
    QuickNav_Open(C(), &nav1);
    ASSERT_EQ(QuickNav_IsOpen(C()), 1);
    EXPECT_EQ(Menu_GetTop(C()), &nav1);
    // The root stays at level 0 and the bar's column sits at level 1, which is why page 0 is the
    // screen under the bar in the tests below.
    EXPECT_EQ(C()->depth, 1) << "an overlay over the screen";
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 1);
    // An open bar ignores the request whatever menu it names: nav2 neither replaces nav1 nor
    // becomes a second column.
    QuickNav_Open(C(), &nav2);
    EXPECT_EQ(Menu_GetTop(C()), &nav1);
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 1);
    // nav2 counts as a navigation menu although it is not being shown, so the answer does not
    // depend on the stack.
    EXPECT_EQ(QuickNav_IsNavMenu(C(), &nav2), 1);
    EXPECT_EQ(QuickNav_IsNavMenu(C(), &root), 0);
    EXPECT_EQ(QuickNav_GetSection(C()), 5);
}

TEST_F(QuickNavTest, CursorMovesWrapSkipHiddenEntriesAndPlayTheMoveOnlyWithTwoVisible) {
    g_hideSecond = 1;
    QuickNav_Open(C(), &nav1);
    ASSERT_EQ(QuickNav_GetCursor(C(), 0), 0);
    // Cursors are indices into all the entries, hidden ones included. With entry 1 hidden, the
    // moves go from 0 up to 3, down to 0 and down to 2.
    QuickNav_CursorUp(C());
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 3) << "up from the first lands on the last";
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), 1u);
    QuickNav_CursorDown(C());
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 0) << "down from the last wraps to the first";
    QuickNav_CursorDown(C());
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 2) << "the hidden entry is skipped";
    // A column of one visible entry: the cursor stays and no move sound plays.
    QuickNav_Choose(C());  // the go-to entry leaves for the other screen
    EXPECT_EQ(Menu_GetTop(C()), &other);
    // The moves above already played the cue, so the count must start again from zero for the
    // single-entry column.
    MENU_CUE_BANK::Clear();
    Menu_Push(C(), &nav3);
    QuickNav_Reset(C());
    QuickNav_Open(C(), &nav3);
    QuickNav_CursorUp(C());
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 0);
    EXPECT_EQ(Plays(u"Ambient: Menu Move Cursor"), 0u);
}

TEST_F(QuickNavTest, AVetoOfTheScreenUnderTheBarClosesItInsteadOfTheChoice) {
    // The screen refuses a choice by setting the veto flag on its own page while it handles the
    // event. Page 0 is the root here, since the bar lies above it.
    On(&root, [](MENU_CONTROLLER* c, int32_t event) {
        if (event == MENU_EVENT_QUICKNAV_CHOICE) Menu_GetPage(c, 0)->flags |= MENU_PAGE_VETO;
    });
    QuickNav_Open(C(), &nav1);
    QuickNav_SetCursor(C(), 0, 3);  // an action
    // The check alone is enough to send the event and close the bar; Choose is not called in this
    // test.
    QuickNav_CheckChoice(C());
    EXPECT_EQ(QuickNav_IsOpen(C()), 0) << "the veto closed the bar";
    EXPECT_EQ(Menu_GetTop(C()), &root);
    EXPECT_EQ(g_actions, 0);
    // The screen under the bar also hears that it was closed, so a veto does not end the bar
    // silently.
    const std::vector<int32_t> events = EventsOf(&root);
    EXPECT_NE(std::find(events.begin(), events.end(), MENU_EVENT_QUICKNAV_CLOSED), events.end());
}

TEST_F(QuickNavTest, ChoosingRunsActionsAndSubMenusOpenTheNextColumn) {
    QuickNav_Open(C(), &nav1);
    QuickNav_SetCursor(C(), 0, 3);
    // Without a veto the check leaves the bar open. After the check and the choice together the
    // action has run exactly once, so the two calls do not both run it.
    QuickNav_CheckChoice(C());
    QuickNav_Choose(C());
    EXPECT_EQ(g_actions, 1);
    EXPECT_EQ(QuickNav_IsOpen(C()), 1);
    QuickNav_SetCursor(C(), 0, 0);
    QuickNav_Choose(C());
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 2);
    EXPECT_EQ(Menu_GetTop(C()), &nav2);
    // nav2 takes the place of nav1 at level 1 instead of going on top of it. The bar keeps the
    // earlier column and its cursor in its own list, so the stack depth says nothing about the
    // number of columns.
    EXPECT_EQ(C()->depth, 1) << "only the last column is on the stack";
    EXPECT_EQ(QuickNav_GetColumnMenu(C(), 0), &nav1);
    EXPECT_EQ(QuickNav_GetColumnCursor(C(), 0), 0);
}

TEST_F(QuickNavTest, BackRemovesTheSecondColumnAndAtTheBaseClosesTheBarWithTheBackSound) {
    QuickNav_Open(C(), &nav1);
    QuickNav_Choose(C());  // into the second column
    ASSERT_EQ(QuickNav_GetColumnCount(C()), 2);
    QuickNav_FrameStep(C());
    QuickNav_Back(C());
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 1) << "two columns: only the second goes";
    EXPECT_EQ(Menu_GetTop(C()), &nav1);
    EXPECT_EQ(QuickNav_IsOpen(C()), 1);
    EXPECT_EQ(Plays(u"Ambient: Menu Back"), 0u);
    QuickNav_FrameStep(C());
    // With one column left, going back takes two steps: this call plays the sound and sets the
    // closing state, and the next frame step takes the bar off the stack. Code that needs the root
    // on top has to wait for that frame.
    QuickNav_Back(C());
    EXPECT_EQ(QuickNav_GetState(C()), QUICKNAV_CLOSING);
    EXPECT_EQ(Plays(u"Ambient: Menu Back"), 1u);
    QuickNav_FrameStep(C());
    EXPECT_EQ(QuickNav_IsOpen(C()), 0) << "the base column's back closes the bar";
    EXPECT_EQ(Menu_GetTop(C()), &root);
}

TEST_F(QuickNavTest, AHistoryEndingOnAnEntryThatBecameUnavailableIsRestoredUpToTheColumnBefore) {
    QuickNav_Open(C(), &nav1);
    // Both cursors start at 0, and entry 0 is the sub-menu in the first two columns, so two
    // choices reach nav3.
    QuickNav_Choose(C());
    QuickNav_Choose(C());
    ASSERT_EQ(QuickNav_GetColumnCount(C()), 3);
    // The capture must come before the close, while all three columns still exist.
    QuickNav_HistoryStep(C());  // the columns are captured
    QuickNav_Close(C());
    ASSERT_EQ(Menu_GetTop(C()), &root);

    // The history is checked against the entries as they are now. nav1's entry 0 still leads to
    // nav2, but nav2's entry 0 is disabled, so the replay stops at two columns.
    g_blockThird = 1;
    EXPECT_EQ(QuickNav_BackToNavigation(C(), &root, 2), 1) << "the history opens the bar again";
    EXPECT_EQ(QuickNav_IsOpen(C()), 1);
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 2) << "the third column's way in is disabled";
    EXPECT_EQ(Menu_GetTop(C()), &nav2);
    QuickNav_Close(C());

    g_blockThird = 0;
    // The shorter restore did not cut the captured history: the same capture gives all three
    // columns once the entry is available again.
    EXPECT_EQ(QuickNav_RestoreHistory(C()), 1);
    EXPECT_EQ(QuickNav_GetColumnCount(C()), 3) << "with the way in back, all three";
    EXPECT_EQ(QuickNav_BackToNavigation(C(), &nav1, 2), 0) << "a column itself is no base screen";
}

TEST_F(QuickNavTest, CursorsOfManyEntriesDoNotWrapWhileTheBarIsOpen) {
    QuickNav_Open(C(), &nav1);
    // The open bar holds cursors wider than a byte and does not limit them to the column's four
    // entries.
    QuickNav_SetCursor(C(), 0, 300);
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 300);
    QuickNav_Close(C());
    // With the bar closed the cursor goes to the menu level, which holds a byte. A plain cast
    // would turn 300 into 44, but the value is refused and the 2 stays.
    QuickNav_SetCursor(C(), 0, 2);
    QuickNav_SetCursor(C(), 0, 300);
    EXPECT_EQ(QuickNav_GetCursor(C(), 0), 2) << "a level cursor is a byte: refused, not wrapped";
}

}  // namespace

// The page of the bar's first column names a template by a reference element; the templates
// loaded are bound, the one the page names becomes the active one with its row count.
TEST_F(QuickNavTest, TheTemplateThePageReferencesIsActiveAndDecidesTheRowsShown) {
    LAYOUT_TEST_ENGINE engine;
    // Makes a page whose single element refers to a template by name, which is all the bar needs
    // to pick one.
    auto page = [](const char16_t* reference) {
        LAYOUT_WRITER_LAYOUT l;
        LAYOUT_WRITER_ELEMENT e;
        e.kind = LAYOUT_KIND_REFERENCE;
        e.name = Hash_Wide(u"bar");
        e.reference = reference;
        l.elements.push_back(e);
        return l;
    };
    // quick_page refers to template_quicknav3, which is left out of the archive on purpose: the
    // template must still become active, with its row count but no layout.
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"nav_page"), page(u"template_navigation")},
                                                {Hash_Wide(u"quick_page"), page(u"template_quicknav3")},
                                                {Hash_Wide(u"template_navigation"), LAYOUT_WRITER_LAYOUT{}},
                                                {Hash_Wide(u"template_quicknav"), LAYOUT_WRITER_LAYOUT{}}},
                                               {}),
                            0x5150u))
        << engine.lastError;
    // Twelve entries are more than any template's rows, so the column has to scroll.
    MENU_ENTRY many[12];
    for (MENU_ENTRY& e : many) e = Entry(MENU_ENTRY_ACTION);
    MENU_DEFINITION tall{};
    Column(&tall, u"Tall", many, 12);
    struct CASE {
        const char16_t* scene;
        const char16_t* active;
        int32_t rows;
        bool layoutFound;
    } cases[] = {
        {u"nav_page", u"template_navigation", 7, true},  // the screen under the columns names it
        {u"quick_page", u"template_quicknav3", 8, false},
        {nullptr, u"template_quicknav", 8, true},
    };
    MENU_PAGE* screen = Menu_GetPage(C(), 0);
    for (const CASE& c : cases) {
        // The bar reads its template from the layout of the screen under it. With no layout at all
        // it falls back to template_quicknav.
        screen->layout = c.scene != nullptr ? LAYOUT_TEST_ENGINE::Find(Hash_Wide(c.scene)) : nullptr;
        QuickNav_Open(C(), &tall);
        ASSERT_EQ(QuickNav_TemplatesBound(), 1);
        const QUICKNAV_TEMPLATE* t = QuickNav_GetActiveTemplate();
        EXPECT_EQ(std::u16string(t->name), c.active);
        EXPECT_EQ(t->rows, c.rows);
        EXPECT_EQ(t->layout != nullptr, c.layoutFound) << "a template not in the folder has no layout";
        QuickNav_FrameStep(C());
        EXPECT_EQ(QuickNav_GetState(C()), QUICKNAV_STEADY) << "no state animation leaves the bar opening";
        QuickNav_SetCursor(C(), 0, 11);
        QuickNav_FrameStep(C());
        // The window moves just far enough to show entry 11: with 7 rows it starts at 5, with 8
        // rows at 4.
        EXPECT_EQ(QuickNav_GetFirstRow(0), 12 - c.rows) << "the last entry shown on the last row";
        // Closed on each turn, because an open bar would ignore the next Open and keep the
        // previous template.
        QuickNav_Close(C());
    }
    // The page belongs to the fixture's controller and outlives the engine of this test, so it
    // must not keep a layout found through it.
    screen->layout = nullptr;
    // The count itself is the first index out of range and gives null.
    EXPECT_EQ(QuickNav_GetTemplate(QUICKNAV_TEMPLATE_COUNT), nullptr);
}

namespace {

// The template's callbacks over the last column: a row's label is its entry's, dimmed to a
// quarter when unavailable; the arrow shows on available sub-menu rows; title group 0 moves on by
// the columns beyond five.
TEST_F(QuickNavTest, TheTemplateRowsShowTheLastColumnAndTheTitlesFollowDeepColumns) {
    LAYOUT_TEST_ENGINE engine;
    ASSERT_TRUE(engine.Load(LayoutTest_Archive({{Hash_Wide(u"template_quicknav"), LAYOUT_WRITER_LAYOUT{}}}, {}), 0x5151u))
        << engine.lastError;
    TEXT_HANDLE labels[2] = {TEXT_HANDLE(0x1001u), TEXT_HANDLE(0x1003u)};
    second[0].label = &labels[0];
    second[1].label = &labels[1];
    nav2.title = &labels[1];
    g_blockThird = 1;
    QuickNav_Open(C(), &nav1);
    QuickNav_Choose(C());  // the sub-menu: nav2 becomes the last column
    ASSERT_EQ(QuickNav_GetColumnCount(C()), 2);
    const LAYOUT_INSTANCE* t = QuickNav_GetActiveTemplate()->layout;
    ASSERT_NE(t, nullptr);
    constexpr NAME_HASH kRow[3] = {0x3065F245u, 0xA96CA3FFu, 0xDE6B9369u};
    // Finds the callback by the row's element and the callback's name, as hashes, then calls it
    // with an empty handle and a known colour. A row that leaves either alone can thus be
    // recognised. The word is read before the handle is released.
    auto label = [&](int32_t row, uint32_t* colour) {
        TEXT_HANDLE text;
        GAMETEXT drawn;
        drawn.colour = 0xFFC8A040u;
        LAYOUT_TEXT_CONTEXT call{t->name, {0}, C(), &text, nullptr, &drawn, nullptr, nullptr};
        const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(t->textEntries, kRow[row], Hash_WideNoCase(u"quicknav_row_text"));
        EXPECT_NE(e, nullptr);
        if (e != nullptr) LayoutCallbacks_FillText(e, &call);
        *colour = drawn.colour;
        const uint32_t word = text.word;
        TextHandle_Release(&text);
        return word;
    };
    // The mask starts at 0x5, a value that no case expects, so a callback that is missing or
    // leaves the mask alone fails the test. The material is only zeroed storage of the right size
    // and alignment; no constructor runs.
    auto arrow = [&](int32_t row) {
        for (const LAYOUT_OBJECT_ENTRY* e = t->objectEntries; e->function != nullptr; ++e) {
            if (e->element != kRow[row] || Hash_Wide(e->object) != Hash_Wide(u"arrow_mat")) continue;
            alignas(16) uint8_t storage[sizeof(MATERIAL)] = {};
            MATERIAL* m = reinterpret_cast<MATERIAL*>(storage);
            m->layerMask = 0x5u;
            LAYOUT_NODE_CONTEXT call{t->name, {e->user}, C(), m};
            e->function(&call);
            return m->layerMask;
        }
        return 0x5u;
    };
    const struct {
        int32_t row;
        uint32_t label, colour, arrowMask;
    } cases[] = {
        {0, 0x1001u, 0xFF322810u, 0u},           // a disabled sub-menu: dimmed, no arrow
        {1, 0x1003u, 0xFFC8A040u, 0u},           // an action
        {2, 0u, 0xFFC8A040u, 0u},                // past the column: nothing
    };
    for (const auto& c : cases) {
        uint32_t colour = 0;
        EXPECT_EQ(label(c.row, &colour), c.label) << "row " << c.row;
        EXPECT_EQ(colour, c.colour) << "row " << c.row;
        EXPECT_EQ(arrow(c.row), c.arrowMask) << "row " << c.row;
    }
    // Now nav1 is the last column. g_blockThird is still set but affects only nav2, so the arrow
    // is shown with every mask bit set.
    QuickNav_Back(C());
    EXPECT_EQ(arrow(0), 0xFFFFFFFFu) << "the first column's sub-menu entry is available";

    auto title = [&](int32_t group) {
        TEXT_HANDLE text;
        LAYOUT_TEXT_CONTEXT call{t->name, {0}, C(), &text, nullptr, nullptr, nullptr, nullptr};
        // The group number becomes a single digit of the element's name, so this works for groups
        // 0 to 9 only.
        const NAME_HASH element = Hash_Wide((u"quicknav_title_" + std::u16string(1, char16_t(u'0' + group))).c_str());
        const LAYOUT_TEXT_ENTRY* e = LayoutCallbacks_FindTextEntry(t->textEntries, element, Hash_WideNoCase(u"quicknav_title_text"));
        EXPECT_NE(e, nullptr);
        if (e != nullptr) LayoutCallbacks_FillText(e, &call);
        const uint32_t word = text.word;
        TextHandle_Release(&text);
        return word;
    };
    nav1.title = &labels[0];
    // nav1 is already column 0, and the pushes add nav2 and nav1 in turn as columns 1 to 6. Seven
    // columns are two more than five, so the titles move on by two.
    for (int32_t i = 0; i < 6; ++i) QuickNav_PushColumn(C(), nullptr, i % 2 == 0 ? &nav2 : &nav1);
    ASSERT_EQ(QuickNav_GetColumnCount(C()), 7);
    EXPECT_EQ(title(0), 0x1001u) << "seven columns: group 0 shows column 2, nav1's";
    EXPECT_EQ(title(1), 0x1003u) << "group 1 shows column 3, nav2's";
    QuickNav_Close(C());
    nav1.title = nav2.title = nullptr;
}

}  // namespace
