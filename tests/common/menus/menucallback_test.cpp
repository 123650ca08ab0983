/*
 * Checks the path from a callback's name to its call. Functions are registered by name in one
 * table of fixed capacity, and a lookup or a binding finds them again by the hash of that name.
 * Layout tables then choose their functions by element, field or marker. The recording functions
 * append their user word to g_calls, so the tests can read off which entries ran and in what
 * order. Because the registry outlives a test, the fixture notes its count at the start and cuts
 * it back to that at the end.
 */
#include "common/code/menus/menucallback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/menus/layout.h"
#include "common/code/standins/standin.h"

namespace {

std::vector<uint32_t> g_calls;  // the user word (or first user word) of each call, in order

// The argument arrives as a void pointer, so each recorder fits only the kind of table whose
// context type it casts to.
void RecordElement(void* a) { g_calls.push_back(static_cast<LAYOUT_ELEMENT_CONTEXT*>(a)->user.word); }
void RecordElementBinding(void* a) { g_calls.push_back(static_cast<LAYOUT_ELEMENT_CONTEXT*>(a)->user.words[0]); }
void RecordMarker(void* a) { g_calls.push_back(static_cast<LAYOUT_MARKER_CALL*>(a)->user.word); }
void RecordText(void* a)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(a);
    g_calls.push_back(call->user.word);
    // The id depends on the user word, so the handle tells which entry filled it: word 2 gives
    // 0x101 + 4 = 0x105.
    TextHandle_SetStaticId(call->text, 0x101u + 2u * call->user.word);
}
void Other(void*) {}

// The registry as static construction left it; anything a test registers goes again.
class MenuCallbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        StandIn_Reset();
        registered = MenuCallback_GetCount();
    }
    void TearDown() override
    {
        // This matters most after the test that fills the table to its capacity: without the cut,
        // later tests could register nothing.
        MenuCallback_RemoveAfter(registered);
        StandIn_Reset();
    }
    int32_t registered = 0;
};

TEST_F(MenuCallbackTest, ARegisteredNameFindsItsFunctionAndAnUnknownOneNothing)
{
    const int32_t count = MenuCallback_GetCount();
    EXPECT_EQ(MenuCallback_Register(u"Test_FirstNamedCallback", RecordText), 1);
    EXPECT_EQ(MenuCallback_Register(u"Test_SecondNamedCallback", Other), 1);
    EXPECT_EQ(MenuCallback_GetCount(), count + 2);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"Test_FirstNamedCallback")), &RecordText);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"Test_SecondNamedCallback")), &Other);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"Test_NobodyRegisteredThis")), nullptr);
}

TEST_F(MenuCallbackTest, ARepeatedNameKeepsTheFirstFunctionAndTheCount)
{
    ASSERT_EQ(MenuCallback_Register(u"Test_RepeatedNamedCallback", RecordText), 1);
    const MENU_CALLBACK first = MenuCallback_Find(Hash_Wide(u"Test_RepeatedNamedCallback"));
    const int32_t count = MenuCallback_GetCount();
    EXPECT_EQ(MenuCallback_Register(u"Test_RepeatedNamedCallback", Other), 0);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"Test_RepeatedNamedCallback")), first);
    EXPECT_EQ(MenuCallback_GetCount(), count);
    // The two names an event action registers at run time.
    EXPECT_EQ(MenuCallback_Register(u"Skin Scene Callback", Other), 1);
    EXPECT_EQ(MenuCallback_Register(u"Skin Scene Callback", RecordText), 0);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"Skin Scene Callback")), &Other);
    EXPECT_EQ(MenuCallback_GetCount(), count + 1);
}

TEST_F(MenuCallbackTest, RegistrationBeyondTheTableIsRefused)
{
    int32_t added = 0;
    // The loop ends on the count and not on i. Names differ in their last two letters, i % 26 and
    // then i / 26, so i = 27 gives "extra BB". They have to be unique, as a repeated name is
    // refused and fills no slot.
    for (int32_t i = 0; MenuCallback_GetCount() < MENU_CALLBACK_CAPACITY; ++i) {
        const std::u16string name = u"extra " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'A' + i / 26));
        added += MenuCallback_Register(name.c_str(), Other);
    }
    EXPECT_EQ(MenuCallback_GetCount(), MENU_CALLBACK_CAPACITY);
    EXPECT_EQ(added, MENU_CALLBACK_CAPACITY - registered);
    EXPECT_EQ(MenuCallback_Register(u"one too many", Other), 0);
    EXPECT_EQ(MenuCallback_GetCount(), MENU_CALLBACK_CAPACITY);
    EXPECT_EQ(MenuCallback_Find(Hash_Wide(u"one too many")), nullptr);
}

TEST_F(MenuCallbackTest, ABindingTakesItsFunctionOnceAndKeepsOneItHas)
{
    ASSERT_EQ(MenuCallback_Register(u"Test_BoundNamedCallback", RecordText), 1);
    LAYOUT_BINDING b = {};
    b.callbackName = Hash_Wide(u"Test_BoundNamedCallback");
    LayoutBinding_ResolveFunction(&b);
    EXPECT_EQ(b.function, MenuCallback_Find(b.callbackName));
    // A name is looked up only while the function is null, so resolving a second time cannot
    // replace a function set by hand.
    b.function = Other;
    LayoutBinding_ResolveFunction(&b);
    EXPECT_EQ(b.function, &Other) << "a function set directly stays";
    LAYOUT_BINDING unknown = {};
    unknown.callbackName = Hash_Wide(u"Callbacks_NobodyRegisteredThis");
    LayoutBinding_ResolveFunction(&unknown);
    EXPECT_EQ(unknown.function, nullptr);
}

TEST_F(MenuCallbackTest, TableEntriesMatchByElementAndAreCalledInOrder)
{
    const NAME_HASH element = 0xE1u;
    // An entry is an element hash, a function and a user word. Hash 0 fits any element, and the
    // null function in the fourth entry ends the table, so words 1 and 3 are recorded, 2 belongs
    // to another element and 5 is not reached.
    const LAYOUT_ELEMENT_ENTRY entries[] = {
        {0, RecordElement, 1}, {0xE2u, RecordElement, 2}, {element, RecordElement, 3}, {0, nullptr, 4}, {0, RecordElement, 5}};
    LAYOUT_ELEMENT_CONTEXT call = {};
    LayoutCallbacks_RunElementEntries(entries, element, &call);
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{1, 3})) << "any element and this one, up to the end entry";

    // The element binding: its user words; a binding without function or target is skipped.
    g_calls.clear();
    LAYOUT_BINDING binding = {};
    binding.user[0] = 77;
    // Three runs leave one record: the first has no function, the second no target, and only the
    // third has both. The binding's own address merely serves as a non-null target.
    LayoutCallbacks_RunElementBinding(&binding, &call);
    binding.function = RecordElementBinding;
    LayoutCallbacks_RunElementBinding(&binding, &call);
    binding.target = &binding;
    LayoutCallbacks_RunElementBinding(&binding, &call);
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{77}));
}

TEST_F(MenuCallbackTest, TheFirstMatchingTextEntryFillsAField)
{
    const LAYOUT_TEXT_ENTRY any[] = {{0, 0, RecordText, 1}, {0, 0, RecordText, 2}, {}};
    for (NAME_HASH element : {0x10u, 0x20u}) {
        for (NAME_HASH field : {0x100u, 0x200u}) {
            EXPECT_EQ(LayoutCallbacks_FindTextEntry(any, element, field), &any[0]) << "both hashes 0: every field";
        }
    }
    // The entry for field 0x200 has to stand before the one whose field hash is 0, because the
    // first match wins; in the other order the wildcard would take field 0x200 too.
    const LAYOUT_TEXT_ENTRY keyed[] = {{0x10u, 0x200u, RecordText, 1}, {0x10u, 0, RecordText, 2}, {}};
    EXPECT_EQ(LayoutCallbacks_FindTextEntry(keyed, 0x10u, 0x100u), &keyed[1]);
    EXPECT_EQ(LayoutCallbacks_FindTextEntry(keyed, 0x10u, 0x200u), &keyed[0]);
    EXPECT_EQ(LayoutCallbacks_FindTextEntry(keyed, 0x11u, 0x200u), nullptr);
    EXPECT_EQ(LayoutCallbacks_FindTextEntry(nullptr, 0x10u, 0x200u), nullptr);

    TEXT_HANDLE text = 0;
    TextHandle_SetStaticId(&text, 0x999u);
    LAYOUT_TEXT_CONTEXT call = {};
    call.text = &text;
    ASSERT_EQ(LayoutCallbacks_FillText(&keyed[1], &call), 1);
    EXPECT_EQ(text, 0x105u) << "the handle is cleared, then filled by the callback";
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{2}));
}

TEST_F(MenuCallbackTest, MarkerEntriesWithSelectorTwoAreNeverCalled)
{
    // Each entry is element, name, function, selector and user word. For ARROW, word 1 has no name
    // and so fits any marker, 2 matches, 3 fails on its selector alone, 4 on its name alone and 5
    // on selector -1.
    const LAYOUT_MARKER_ENTRY entries[] = {{0, nullptr, RecordMarker, 0, 1},
                                           {0, u"Arrow", RecordMarker, 1, 2},
                                           {0, u"arrow", RecordMarker, 2, 3},
                                           {0, u"other", RecordMarker, 1, 4},
                                           {0, nullptr, RecordMarker, -1, 5},
                                           {}};
    LAYOUT_MARKER_CALL call = {};
    LayoutCallbacks_RunMarkerEntries(entries, 0x10u, Hash_WideNoCase(u"ARROW"), &call);
    EXPECT_EQ(g_calls, (std::vector<uint32_t>{1, 2})) << "names match without case; selectors 0 and 1 only";
}

TEST_F(MenuCallbackTest, TableWordFiveAttachesNothing)
{
    // A layout of no elements: the header alone.
    LAYOUT_INSTANCE layout = {};
    layout.state = LAYOUT_STATE_UNBOUND;
    const LAYOUT_ELEMENT_ENTRY entries[] = {{0, RecordElement, 1}, {}};
    LAYOUT_CALLBACK_TABLE onlyFive = {};
    // The table's unused word is the only one set, so a non-null word in the bound layout could
    // only have come from it.
    onlyFive.unused = entries;
    Layout_Bind(&layout, &onlyFive, 1);
    EXPECT_EQ(layout.unused, nullptr);
    // The casts to const void* give the braced list the single element type it needs, since the
    // fields point to different entry types.
    for (const void* word : {static_cast<const void*>(layout.textEntries), static_cast<const void*>(layout.markerEntries),
                             static_cast<const void*>(layout.objectEntries), static_cast<const void*>(layout.beforeEntries),
                             static_cast<const void*>(layout.afterEntries), static_cast<const void*>(layout.callbackElementEntries)})
        EXPECT_EQ(word, nullptr);
    EXPECT_EQ(layout.preDraw, nullptr);

    LAYOUT_CALLBACK_TABLE full = {};
    full.before = entries;
    full.after = entries;
    full.callbackElements = entries;
    Layout_Bind(&layout, &full, 0);
    EXPECT_EQ(layout.beforeEntries, entries);
    EXPECT_EQ(layout.afterEntries, entries);
    EXPECT_EQ(layout.callbackElementEntries, entries);
    Layout_Bind(&layout, nullptr, 0);
    EXPECT_EQ(layout.beforeEntries, nullptr) << "binding without a table clears the words";
    LayoutHandlers_Unregister();  // the renderer's hook the bind registered
}

}  // namespace
