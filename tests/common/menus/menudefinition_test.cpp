// Menu definitions' entries: states, visibility, the unavailable test over sub-menus; and pages:
// the accessors, text slots, lists and snapshots.
#include "tests/support/sample_list.h"
#include <gtest/gtest.h>

#include <vector>

#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menupage.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tests/support/menu_fixture.h"

namespace {

// Marks the entry hidden when its value word is odd. It only ORs the flag in and never takes it
// away, so an entry that becomes even again stays hidden until something else resets the flags.
int32_t HideOdd(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) {
    if (((s->entry->valueWords[0]) & 1u) != 0) s->flags |= MENU_ENTRY_HIDDEN;
    return 0;
}
int32_t Disable(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) {
    s->flags |= MENU_ENTRY_DISABLED;
    return 0;
}
int32_t Hide(MENU_CONTROLLER*, MENU_ENTRY_STATE* s) {
    s->flags |= MENU_ENTRY_HIDDEN;
    return 0;
}

class MenuEntryTest : public MenuFixture {
protected:
    // Value-initialises the entry, so every field not passed here, the label and value words
    // included, is zero or null. Without a state callback the entry's flags are whatever its state
    // already holds.
    static MENU_ENTRY Entry(int32_t kind, const MENU_DEFINITION* target = nullptr, MENU_ENTRY_FN state = nullptr,
                            int32_t leaf = 0) {
        MENU_ENTRY e{};
        e.kind = kind;
        e.target = target;
        e.stateCallback = state;
        e.leaf = leaf;
        return e;
    }
    // Takes the definition by value and returns the changed copy, but stores only the pointer to
    // the entries. The array must therefore outlive the definition, which is why the tests keep
    // both in static storage.
    static MENU_DEFINITION WithEntries(MENU_DEFINITION d, MENU_ENTRY* entries, int32_t count) {
        d.entries = entries;
        d.entryCount = count;
        return d;
    }
};

// HideOdd hides entries 1 and 3, so entries 0, 2 and 4 become visible rows 0, 1 and 2. Both
// directions are checked against that mapping: row 1 is entry 2, entry 4 is row 2, and row 3 or
// entry 5 gives the no-entry mark.
TEST_F(MenuEntryTest, EntryStatesCountAndMapVisibleEntries) {
    static TEXT_HANDLE label = 0x21;
    static MENU_ENTRY entries[5];
    for (int32_t i = 0; i < 5; ++i) {
        entries[i] = Entry(MENU_ENTRY_ACTION, nullptr, HideOdd);
        entries[i].valueWords[0] = static_cast<uint32_t>(i);
        entries[i].label = &label;
    }
    static MENU_DEFINITION items = WithEntries(Definition(u"Items"), entries, 5);
    Start(&items);
    MENU_CONTROLLER* m = Controller();
    // The reset ties each state back to its entry and reads the label through the entry's pointer,
    // so the state holds the handle itself. It comes before the refresh, whose callbacks reach the
    // value word through state->entry.
    Menu_ResetEntryStates(m);
    EXPECT_EQ(entries[3].state.entry, &entries[3]);
    EXPECT_EQ(entries[3].state.label, label);
    Menu_RefreshEntryStates(m, 0);
    EXPECT_EQ(Menu_CountVisibleEntries(m), 3);
    EXPECT_EQ(Menu_VisibleToEntryIndex(&items, 1), 2u);
    EXPECT_EQ(Menu_VisibleToEntryIndex(&items, 3), static_cast<uint32_t>(MENU_NO_ENTRY));
    EXPECT_EQ(Menu_EntryToVisibleIndex(m, 4), 2u);
    EXPECT_EQ(Menu_EntryToVisibleIndex(m, 5), static_cast<uint32_t>(MENU_NO_ENTRY));
    // The mark returned by a failed mapping is itself accepted as an index and gives null, so a
    // caller can pass a lookup result straight on and test only the state.
    EXPECT_EQ(Menu_GetEntryState(&items, MENU_NO_ENTRY), nullptr);
    EXPECT_EQ(Menu_GetEntryState(&items, 9), nullptr);
    EXPECT_EQ(Menu_GetEntryState(&items, 4), &entries[4].state);
    // Writes the flags directly, with no refresh afterwards, so the mapping has to work from the
    // stored flags. The entry count stays 5 because it includes hidden entries, unlike the visible
    // count.
    for (MENU_ENTRY& e : entries) e.state.flags = MENU_ENTRY_HIDDEN;
    EXPECT_EQ(Menu_VisibleToEntryIndex(&items, 0), static_cast<uint32_t>(MENU_NO_ENTRY)) << "every entry hidden";
    EXPECT_EQ(Menu_GetEntryCount(m), 5);
}

// The states of the target menus' entries are never refreshed here, so the expected results depend
// on the availability test running the state callbacks of those entries itself.
TEST_F(MenuEntryTest, ASubMenuEntryIsUnavailableWhenNothingUnderItCanBeChosen) {
    static MENU_DEFINITION empty = Definition(u"Empty");
    // One leaf is disabled and the other hidden, so the menu is dead only if both flags count as
    // not choosable.
    static MENU_ENTRY disabledLeaves[] = {Entry(MENU_ENTRY_ACTION, nullptr, Disable, 1), Entry(MENU_ENTRY_ACTION, nullptr, Hide, 1)};
    static MENU_DEFINITION dead = WithEntries(Definition(u"Dead"), disabledLeaves, 2);
    // The blocked leaf comes first, so the walk has to go on to the second entry, which has no
    // callback and is therefore live.
    static MENU_ENTRY liveLeaf[] = {Entry(MENU_ENTRY_ACTION, nullptr, Disable, 1), Entry(MENU_ENTRY_GOTO, nullptr, nullptr, 1)};
    static MENU_DEFINITION live = WithEntries(Definition(u"Live"), liveLeaf, 2);
    // The only entry here is itself enabled; its menu is found dead only when the walk goes down a
    // second level into the dead target.
    static MENU_ENTRY throughDead[] = {Entry(MENU_ENTRY_SUBMENU, &dead)};
    static MENU_DEFINITION viaDead = WithEntries(Definition(u"ViaDead"), throughDead, 1);
    struct CASE {
        const char* name;
        MENU_ENTRY entry;
        uint32_t flags;
        int32_t unavailable;
    };
    // The entry's own disabled flag wins even when its target is live. A missing target or a
    // target without entries counts as available: only entries that exist and are all blocked make
    // a sub-menu unavailable.
    const CASE cases[] = {
        {"an action entry", Entry(MENU_ENTRY_ACTION), 0, 0},
        {"a disabled action entry", Entry(MENU_ENTRY_ACTION), MENU_ENTRY_DISABLED, 1},
        {"a disabled sub-menu", Entry(MENU_ENTRY_SUBMENU, &live), MENU_ENTRY_DISABLED, 1},
        {"a sub-menu without target", Entry(MENU_ENTRY_SUBMENU), 0, 0},
        {"a sub-menu whose target has no entries", Entry(MENU_ENTRY_SUBMENU, &empty), 0, 0},
        {"a sub-menu of disabled and hidden leaves", Entry(MENU_ENTRY_SUBMENU, &dead), 0, 1},
        {"a sub-menu with one live leaf", Entry(MENU_ENTRY_SUBMENU, &live), 0, 0},
        {"a sub-menu leading only to a dead one", Entry(MENU_ENTRY_SUBMENU, &viaDead), 0, 1},
    };
    for (const CASE& c : cases) {
        MENU_ENTRY entry = c.entry;
        MENU_ENTRY_STATE state{0, &entry, 0, c.flags};
        // The controller is null here, which the callbacks in this file tolerate because they
        // leave that parameter unnamed and never read it.
        EXPECT_EQ(Menu_IsEntryUnavailable(nullptr, &state), c.unavailable) << c.name;
        EXPECT_EQ(Menu_IsSubMenuEntry(&state), entry.kind == MENU_ENTRY_SUBMENU ? 1 : 0);
    }
}

// Menu a leads to b, and b leads back to a before its disabled action. The walk must skip the menu
// it has already visited and still look at the action after it, since that leaf decides the
// result.
TEST_F(MenuEntryTest, SubMenusThatLeadToEachOtherEndTheWalk) {
    static MENU_DEFINITION a = Definition(u"A");
    static MENU_DEFINITION b = Definition(u"B");
    static MENU_ENTRY toB[1];
    static MENU_ENTRY toA[2];
    toB[0] = Entry(MENU_ENTRY_SUBMENU, &b);
    toA[0] = Entry(MENU_ENTRY_SUBMENU, &a);
    toA[1] = Entry(MENU_ENTRY_ACTION, nullptr, Disable, 1);
    // Assigning the copy back to the same object keeps its address, so the pointers to a and b
    // already stored in toB and toA stay valid.
    a = WithEntries(a, toB, 1);
    b = WithEntries(b, toA, 2);
    MENU_ENTRY entry = Entry(MENU_ENTRY_SUBMENU, &a);
    MENU_ENTRY_STATE state{0, &entry, 0, 0};
    EXPECT_EQ(Menu_IsEntryUnavailable(nullptr, &state), 1) << "the loop ends, and it reaches no live entry";
    // With the callback gone the action behind the loop is live and the result flips to 0. This
    // shows that the earlier 1 came from the blocked leaf and not merely from meeting a loop.
    toA[1].stateCallback = nullptr;
    EXPECT_EQ(Menu_IsEntryUnavailable(nullptr, &state), 0);
}

TEST_F(MenuEntryTest, AChainDeeperThanTheSeenListIsTakenAsAvailable) {
    // 120 screens, each with one sub-menu entry to the next; the last has only a disabled leaf.
    enum : int32_t { DEPTH = 120 };
    static MENU_DEFINITION chain[DEPTH];
    static MENU_ENTRY links[DEPTH];
    for (int32_t i = 0; i < DEPTH; ++i) {
        // Takes the address of the next screen before that screen is filled in. This works because
        // the array is static and the walk starts only after the loop has finished.
        links[i] = i + 1 < DEPTH ? Entry(MENU_ENTRY_SUBMENU, &chain[i + 1]) : Entry(MENU_ENTRY_ACTION, nullptr, Disable, 1);
        chain[i] = WithEntries(Definition(u"Link"), &links[i], 1);
    }
    // All 120 screens lie below this entry and the only leaf is disabled, so a complete walk would
    // answer 1. The expected 0 is the cautious answer given when the list of visited screens runs
    // out of room.
    MENU_ENTRY entry = Entry(MENU_ENTRY_SUBMENU, &chain[0]);
    MENU_ENTRY_STATE state{0, &entry, 0, 0};
    EXPECT_EQ(Menu_IsEntryUnavailable(nullptr, &state), 0)
        << "past the room of the seen list nothing is known: the entry stays available";
    // Starts at chain[70], leaving screens 70 to 119, which is 50 in all. Together the two checks
    // place the room of the list at 50 or more but below 120.
    MENU_ENTRY shortEntry = Entry(MENU_ENTRY_SUBMENU, &chain[DEPTH - 50]);
    MENU_ENTRY_STATE shortState{0, &shortEntry, 0, 0};
    EXPECT_EQ(Menu_IsEntryUnavailable(nullptr, &shortState), 1) << "a chain within the room is walked to its end";
}

// The definitions are members rather than statics, so each test starts with new ones. Snapshots
// and the stack refer to them by address.
class MenuPageTest : public MenuFixture {
protected:
    MENU_DEFINITION root = Definition(u"Root");
    MENU_DEFINITION other = Definition(u"Other");
};

TEST_F(MenuPageTest, AFreshPageAfterAPopShowsNoneOfTheOldTexts) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    EXPECT_EQ(Menu_GetPage(m, 0)->flags, static_cast<uint32_t>(MENU_PAGE_GAME_SCENE)) << "only the game-scene flag";
    Menu_SetPageText(m, 4, 0x41);
    Menu_SetPageText(m, 21, 0x43);  // outside the slots: refused
    Menu_SetTitleText(m, 0x45);
    EXPECT_EQ(*Menu_GetPageText(m, 4), 0x41u);
    EXPECT_EQ(Menu_GetPageText(m, 21), nullptr);
    // "Empty" refers to the secondary slot, not to the main text: slot 4 already holds 0x41, yet
    // the first call stores 0x47 and returns 1. The second call finds 0x47 there and returns 0.
    EXPECT_EQ(Menu_SetPageTextIfEmpty(m, 4, 0x47), 1);
    EXPECT_EQ(Menu_SetPageTextIfEmpty(m, 4, 0x49), 0) << "a set secondary text stays";
    EXPECT_EQ(Menu_GetPage(m, 0)->secondary[4], 0x47u);
    // Covering the root and popping back gives it an empty page again, so texts set before the
    // push are lost, the title and secondary texts included.
    Menu_Push(m, &other);
    Menu_Pop(m);
    EXPECT_EQ(*Menu_GetPageText(m, 4), 0u) << "the screen sets its texts again on event 3";
    EXPECT_EQ(Menu_GetPage(m, 0)->title, 0u);
    EXPECT_EQ(Menu_GetPage(m, 0)->secondary[4], 0u);
    Menu_SetPageText(m, 2, 0x51);
    Menu_ClearPageTexts(m);
    EXPECT_EQ(*Menu_GetPageText(m, 2), 0u);
    EXPECT_EQ(*Menu_GetHelpText(m), 0u) << "no help texts: an empty text";
    EXPECT_EQ(Menu_HasHelpTexts(m), 0);
}

// An index must be at least 0 and below the page's list count; otherwise the lookup gives null.
// The selection getters answer -1 or null both without a focused list and with a focused list that
// has no rows.
TEST_F(MenuPageTest, ListsAreFoundByIndexAndFocusAndTheSelectionNeedsAFocusedListWithRows) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    MENU_PAGE* page = Menu_GetPage(m, 0);
    page->listCount = 2;
    EXPECT_EQ(Menu_GetList(m, 1), &page->lists[1]);
    EXPECT_EQ(Menu_GetList(m, 2), nullptr) << "not below the count";
    page->listCount = 4;
    EXPECT_EQ(Menu_GetList(m, 4), nullptr);
    EXPECT_EQ(Menu_GetList(m, -1), nullptr);
    EXPECT_EQ(Menu_GetFocusedList(m), nullptr);
    EXPECT_EQ(Menu_GetSelectedRow(m), -1);
    EXPECT_EQ(Menu_GetSelectedColumn(m), -1);
    EXPECT_EQ(Menu_GetSelectedItem(m), nullptr);
    page->lists[2].flags = MENU_LIST_FOCUSED;
    EXPECT_EQ(Menu_GetFocusedListIndex(m), 2);
    EXPECT_EQ(Menu_GetSelectedRow(m), -1) << "a focused list without rows";
    // The sample list's state is shared between tests, so it is reset before the row count is set
    // and the list is built.
    SampleList() = SAMPLE_LIST_STATE{};
    SampleList().rows = 2;
    MenuList_InitFromDescriptor(&page->lists[2], &kSampleListDescriptor, m, 0, 600, 0, 400);
    MenuList_SetCursor(&page->lists[2], 1);
    EXPECT_EQ(Menu_GetSelectedRow(m), 1);
    // The item is the row id carried in a pointer type, here 101 for row 1. It must not be
    // dereferenced.
    EXPECT_EQ(Menu_GetSelectedItem(m), reinterpret_cast<void*>(uintptr_t{101})) << "the row id behind the cursor row";
}

// Puts a list into a state that differs from a new one in column set, page, sort, cursor and
// scroll, saves it, and checks that the snapshot is applied only while the recorded definition is
// on top.
TEST_F(MenuPageTest, ASnapshotComesBackOnlyOnTheScreenItWasTakenOn) {
    Start(&root);
    MENU_CONTROLLER* m = Controller();
    MENU_PAGE* page = Menu_GetPage(m, 0);
    page->listCount = 1;
    SampleList() = SAMPLE_LIST_STATE{};
    SampleList().rows = 30;
    SampleList().pages = 5;
    MENU_LIST& list = page->lists[0];
    MenuList_InitFromDescriptor(&list, &kSampleListDescriptor, m, 40, 600, 60, 200);
    MenuList_NextColumnSet(&list);
    MenuList_NextColumnSet(&list);
    MenuList_SetPage(&list, 4);
    MenuList_SortByColumn(&list, 3, 1);
    MenuList_SetCursor(&list, 7);
    MenuList_SetCursorColumn(&list, 1);
    // Written last and directly, so that any scrolling done by the calls above cannot change the
    // value to be recorded.
    list.topRow = 5;
    Menu_SetBaseLevel(m, 0);
    PAGE_SNAPSHOT s;
    Menu_SavePageState(m, &s);
    EXPECT_EQ(s.definition, &root);
    Menu_Replace(m, &other);
    MENU_PAGE* fresh = Menu_GetPage(m, 0);
    fresh->listCount = 1;
    MenuList_InitFromDescriptor(&fresh->lists[0], &kSampleListDescriptor, m, 40, 600, 60, 200);
    Menu_RestorePageState(&s);
    EXPECT_EQ(fresh->lists[0].page, 0) << "another screen on top: nothing changes";
    Menu_Replace(m, &root);
    // The replaced page has to be fetched again and its list built again before the restore,
    // because the snapshot is applied to a list that already exists.
    fresh = Menu_GetPage(m, 0);
    fresh->listCount = 1;
    MenuList_InitFromDescriptor(&fresh->lists[0], &kSampleListDescriptor, m, 40, 600, 60, 200);
    Menu_RestorePageState(&s);
    const MENU_LIST& back = fresh->lists[0];
    EXPECT_EQ(MenuList_GetColumnSetIndex(&back), 2) << "stepped to the recorded column set";
    EXPECT_EQ(back.page, 4);
    EXPECT_EQ(back.cursorRow, 7);
    EXPECT_EQ(back.cursorColumn, 1);
    EXPECT_EQ(MenuList_GetRowId(&back, 0), 120u) << "sorted again: the largest value first, its last row in build order leading";
    EXPECT_EQ(back.topRow, 5);
    EXPECT_EQ(back.sortColumn, 3);
    EXPECT_EQ(back.sortDescending, 1);
}

}  // namespace

namespace {

// A scene of three nodes; the second and third carry text names, the third also a type word.
struct TEXT_NODE_SCENE {
    // Stands in for a PROPERTY_TABLE through a cast, so the order and size of the fields matter:
    // the count, three spare words, then the entries. There is room for two entries, and the third
    // node uses both.
    struct TABLE {
        uint32_t count;
        uint32_t spare[3];
        PROPERTY_ENTRY entries[2];
    };
    TABLE tables[3] = {};
    SCENE_NODE nodes[3] = {};
    MODEL_INSTANCE scene{};

    // The scene points at this object's own nodes, and the nodes at its own tables. A copy would
    // still point into the original, so the object has to be used where it was built.
    TEXT_NODE_SCENE() {
        static const char16_t* names[3] = {nullptr, u"score_text", u"title_text"};
        for (int32_t i = 0; i < 3; ++i) {
            nodes[i].properties = reinterpret_cast<PROPERTY_TABLE*>(&tables[i]);
            if (names[i] == nullptr) continue;
            PROPERTY_ENTRY& text = tables[i].entries[tables[i].count++];
            text.nameHash = 0x7714781Fu;
            text.type = PROPERTY_TYPE_STRING;
            text.value[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(names[i]));  // bound: a plain pointer
        }
        PROPERTY_ENTRY& type = tables[2].entries[tables[2].count++];
        type.nameHash = 0x72B6694Du;
        type.value[0] = 0x3;
        scene.nodeCount = 3;
        scene.nodes = nodes;
    }
};

// The title text sits on the last node, so finding it means passing a node with no properties and
// one with another name. An unknown name and a null scene both give null.
TEST(LayoutNodes, ANodeIsFoundByTheHashOfItsTextName) {
    TEXT_NODE_SCENE s;
    EXPECT_EQ(Layout_FindNodeByTextName(&s.scene, Hash_Wide(u"title_text")), &s.nodes[2]);
    EXPECT_EQ(Layout_FindNodeByTextName(&s.scene, Hash_Wide(u"score_text")), &s.nodes[1]);
    EXPECT_EQ(Layout_FindNodeByTextName(&s.scene, Hash_Wide(u"nothing")), nullptr);
    EXPECT_EQ(Layout_FindNodeByTextName(nullptr, Hash_Wide(u"title_text")), nullptr);
}

}  // namespace
