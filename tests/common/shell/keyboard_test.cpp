/*
 * Checks the on-screen keyboard by feeding it key numbers, pad button bits or host key taps and
 * reading back the edit buffer, the returned codes and the shared keyboard state. KeyboardTest
 * calls the key and phrase actions directly. KeyboardPads opens the keyboard for input slot 2 and
 * runs it one frame at a time, while KeyboardOnMachine sends taps through a null input machine
 * with slot 2 tied to the keyboard-and-mouse port. The keyboard's state, its key table and the
 * input slots outlive a single test, so the fixtures set what they need on the way in and detach
 * their own buffers on the way out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <memory>
#include <vector>

#include "common/code/online/inputsync.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/textedit.h"
#include "common/code/shell/keyboard.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/hash.h"
#include "core/strbuf.h"
#include "tests/platform/platform_machine.h"
#include "tests/support/layout_fixture.h"
#include "tests/support/popup_script.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    // The text pool takes its memory from the game heap, and the popup controller needs the menu
    // system, so both come before the keyboard state is touched. The edit buffer goes in last,
    // once its text is empty, because Keyboard_SetEditBuffer decides from the buffer's length
    // whether there is a proposal.
    void SetUp() override {
        StandIn_Reset();
        TextPool_Init(128, Main_GetGameHeap());
        // The text-limit message is a real popup on a main controller of its own.
        Menu_InitSystem();
        Main_SetMenuSystem(Menu_CreateController(&kPopupRoot, 0));
        PopupScript_Start({});
        // These three keys keep their pressed flag in the shared key table, which Keyboard_GetKey
        // hands out as const. A caps left on by one test would turn the next test's letters into
        // capitals, so the flag is cleared through a cast.
        for (int32_t key : {KEYBOARD_KEY_ALT, KEYBOARD_KEY_CAPS, KEYBOARD_KEY_SHIFT}) {
            const_cast<KEYBOARD_KEY*>(Keyboard_GetKey(key))->pressed = 0;
        }
        Keyboard_GetState()->open = 0;
        Keyboard_GetState()->shiftController = -1;
        Keyboard_GetState()->sliding = 0;
        Keyboard_SetAllowed(nullptr);
        Keyboard_SetMasked(0);
        Keyboard_SetPhraseProvider(nullptr);
        Keyboard_GetState()->textFieldVisible = 1;
        // The array has no initializer, so the terminator is written here to match the buffer's
        // length of 0.
        area[0] = 0;
        Keyboard_SetEditBuffer(&edit);
    }
    void TearDown() override {
        // A phrase left sliding would swallow the next entry's Done key: the keyboard was never
        // opened, so no finish clears it.
        Keyboard_GetState()->sliding = 0;
        Keyboard_GetState()->phraseShown = 0;
        Keyboard_SetPhraseProvider(nullptr);
        // The edit buffer is a member of the fixture, which GoogleTest destroys after each test.
        // The keyboard state lives on, so it has to let go of the pointer here.
        Keyboard_SetEditBuffer(nullptr);
        PopupScript_Stop();
        Menu_ShutdownSystem();
        Main_SetMenuSystem(-1);
        TextPool_Shutdown();
        StandIn_Reset();
    }
    // How often the text-limit message came up.
    static int32_t LimitMessages() { return static_cast<int32_t>(StandIn_CountOfWith("PopupScript_Seen", 0x2236A4B1)); }
    static inline const MENU_DEFINITION kPopupRoot = {};
    // Cuts the text by the buffer's length and not at a terminator, so a wrong length shows up as
    // a wrong string.
    std::u16string Text() const { return std::u16string(area, static_cast<size_t>(edit.length)); }
    // Gives back the action's result: KEYBOARD_GO_ON, KEYBOARD_ENTER or KEYBOARD_CANCEL. Most
    // tests ignore it and look at the text.
    int32_t Type(int32_t key) { return Keyboard_KeyAction(key, 0, nullptr, 0); }

    // Room for five characters and the terminator; several tests below count on the sixth
    // character being refused.
    char16_t area[6];
    ZQSTRINGBUFFER edit{area, 6, 0};
};

TEST_F(KeyboardTest, CapsChangesLettersButNotDigitsAndShiftTurnsBoth) {
    Type(KEYBOARD_KEY_CAPS);
    Type(16);  // q
    Type(1);   // 1
    EXPECT_EQ(Text(), u"Q1");
    // Caps stays on for the whole test. Shift reverses it for the q, and typing that q drops the
    // shift again, so the second press further down sets shift anew and does not release it.
    Type(KEYBOARD_KEY_SHIFT);
    Type(16);
    EXPECT_EQ(Text(), u"Q1q") << "caps and shift: small letter";
    Type(KEYBOARD_KEY_SHIFT);
    Type(1);
    EXPECT_EQ(Text(), u"Q1q!") << "with shift the digit key types its symbol";
    Type(2);
    EXPECT_EQ(Text(), u"Q1q!2") << "typing clears the shift latch";
}

TEST_F(KeyboardTest, DeleteAtCursorZeroDoesNothingAndAFullBufferShowsTheLimit) {
    Type(KEYBOARD_KEY_DELETE);
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(Keyboard_GetCursor(), 0);
    // Keys 30 to 34 type asdfg and fill the buffer. The sixth key, 35, is refused and brings up
    // the one message counted below, which also shows that the delete on empty text raised none.
    for (int32_t key : {30, 31, 32, 33, 34, 35}) Type(key);
    EXPECT_EQ(Text(), u"asdfg") << "capacity 6 holds five characters";
    EXPECT_EQ(LimitMessages(), 1) << "the text-limit message";
    Type(KEYBOARD_KEY_DELETE);
    EXPECT_EQ(Text(), u"asdf");
    EXPECT_EQ(Keyboard_GetCursor(), 4);
}

// The text an entry opens with is a proposal: the first typed character replaces it whole (even
// when it fills the buffer), delete makes it text to edit, and only the first character replaces.
TEST_F(KeyboardTest, TheTextAnEntryOpensWithIsReplacedByTheFirstTypedCharacter) {
    // One entry: the opening text, the keys typed and the text expected. In the third row delete
    // takes the 1 from \"Pl 1\" and leaves \"Pl \", so key 36 then appends its j and gives \"Pl
    // j\". In the first row j replaces everything and a is simply added after it.
    struct CASE {
        const char16_t* proposal;
        std::vector<int32_t> keys;
        const char16_t* text;
    } cases[] = {
        {u"Pl 1", {36, 30}, u"ja"},
        {u"abcde", {36}, u"j"},
        {u"Pl 1", {KEYBOARD_KEY_DELETE, 36}, u"Pl j"},
        {u"Pl 1", {KEYBOARD_KEY_SPACE}, u" "},
        {u"", {36, 30}, u"ja"},
    };
    for (const CASE& c : cases) {
        const std::u16string proposal = c.proposal;
        // The text, its length and its terminator must be in place before Keyboard_SetEditBuffer
        // is called again, since that call sets the proposal flag and puts the cursor after the
        // last character. An empty text gives no proposal.
        std::copy(proposal.begin(), proposal.end(), area);
        edit.length = static_cast<int32_t>(proposal.size());
        area[edit.length] = 0;
        Keyboard_SetEditBuffer(&edit);
        // The characters are narrowed one by one for the failure message, which works because the
        // proposals are plain ASCII.
        EXPECT_EQ(Keyboard_GetState()->proposal, proposal.empty() ? 0 : 1) << std::string(proposal.begin(), proposal.end());
        for (int32_t key : c.keys) Type(key);
        EXPECT_EQ(Text(), c.text) << std::string(proposal.begin(), proposal.end());
        EXPECT_EQ(Keyboard_GetCursor(), static_cast<int32_t>(std::u16string(c.text).size()));
        // The flag is down after the keys of each row, whether the first of them was a character,
        // a space or delete.
        EXPECT_EQ(Keyboard_GetState()->proposal, 0);
    }
    EXPECT_EQ(LimitMessages(), 0) << "a proposal that fills the buffer still gives way";
}

TEST_F(KeyboardTest, ACharacterOutsideTheAllowedListIsIgnored) {
    // Key 31 types nothing here, yet the b after it still lands directly behind the a: a refused
    // character leaves no gap and does not end the entry.
    Keyboard_SetAllowed(u"ab");
    Type(30);  // a
    Type(31);  // s
    Type(46);  // b
    EXPECT_EQ(Text(), u"ab");
    EXPECT_EQ(Keyboard_IsAllowed(u'z'), 0);
}

TEST_F(KeyboardTest, TheAlternateLayerAndTheEscapedBraces) {
    Type(KEYBOARD_KEY_ALT);
    Type(16);
    EXPECT_EQ(Text(), u"\u00E2");
    Type(KEYBOARD_KEY_ALT);
    Type(KEYBOARD_KEY_SHIFT);
    Type(26);
    EXPECT_EQ(Text(), u"\u00E2{") << "a shifted bracket types the brace, not its escape";
    // Key 49 has no character in the layer of shift and alt together, and 0 is how that is
    // reported.
    EXPECT_EQ(Keyboard_KeyCharacter(49, KEYBOARD_SHIFTED_ALT), 0);
    Type(KEYBOARD_KEY_SPACE);
    EXPECT_EQ(Text(), u"\u00E2{ ");
}

TEST_F(KeyboardTest, EnterAndCancelEndTheEntry) {
    // The action only reports how the entry ends. It does not close anything, which is why enter
    // and cancel can be tried one after the other.
    EXPECT_EQ(Type(KEYBOARD_KEY_ENTER), KEYBOARD_ENTER);
    EXPECT_EQ(Type(KEYBOARD_KEY_CANCEL), KEYBOARD_CANCEL);
    EXPECT_EQ(Type(KEYBOARD_KEY_NONE), KEYBOARD_GO_ON);
    Keyboard_GetState()->sliding = 1;
    EXPECT_EQ(Type(KEYBOARD_KEY_ENTER), KEYBOARD_GO_ON) << "not while the phrase panel slides";
    Keyboard_GetState()->sliding = 0;
}

TEST_F(KeyboardTest, ThePhraseGridWrapsInEachDirection) {
    // The links fit a grid numbered down its columns, three keys to a column: 53, 54, 55 form the
    // first and 62, 63, 64 the last. Right of 64 is therefore 55, up from 53 is 55, and left of 53
    // is 62. Key 67 does not exist and gives null.
    EXPECT_EQ(Keyboard_GetKey(64)->right, 55);
    EXPECT_EQ(Keyboard_GetKey(53)->up, 55);
    EXPECT_EQ(Keyboard_GetKey(53)->left, 62);
    EXPECT_EQ(Keyboard_GetKey(67), nullptr);
}

TEST_F(KeyboardTest, TheKeyGridWrapsAndPassesOverTheBlankKeys) {
    // The top row's keys 0 and 13 have no label and type nothing: the cursor never rests there.
    struct Case {
        // A start key, a direction and the key it must lead to. Key 15 lies under the blank key 0,
        // so up goes on to 1; key 28 lies under the blank 13 and goes to 14. From the bottom row,
        // 42 wraps down to column 0 and lands on 1, while 52 wraps straight to 10.
        int32_t from;
        const char* way;
        int32_t to;
    } const cases[] = {
        {14, "right", 1},  {1, "left", 14},  {12, "right", 14}, {14, "left", 12},
        {15, "up", 1},     {28, "up", 14},   {42, "down", 1},   {16, "up", 1},
        {28, "right", 15}, {52, "down", 10}, {30, "down", 43},
    };
    for (const Case& c : cases) {
        const KEYBOARD_KEY* key = Keyboard_GetKey(c.from);
        const std::string way = c.way;
        const int32_t to = way == "up" ? key->up : way == "down" ? key->down : way == "left" ? key->left : key->right;
        EXPECT_EQ(to, c.to) << c.from << " " << c.way;
    }
}

// The phrase provider for the tests, with a phrase for index 0 alone, which belongs to key 53.
// Null means the key has no phrase. The buffer is static because the caller gets a pointer that
// must stay good after the return.
ZQSTRINGBUFFER* Phrase(int32_t index) {
    static char16_t text[4] = u"abc";
    static ZQSTRINGBUFFER buffer(text, 4, 3);
    return index == 0 ? &buffer : nullptr;
}

TEST_F(KeyboardTest, APhraseIsInsertedAtTheCursorOrRefusedWhenItDoesNotFit) {
    Keyboard_SetPhraseProvider(Phrase);
    Type(42);  // z
    EXPECT_EQ(Keyboard_PhraseAction(0, nullptr, 53), KEYBOARD_GO_ON);
    EXPECT_EQ(Text(), u"zabc");
    EXPECT_EQ(Keyboard_GetCursor(), 4);
    // The text already has four characters and the phrase needs three more, but the buffer holds
    // five. The phrase is refused whole; no first part of it is typed.
    Keyboard_PhraseAction(0, nullptr, 53);
    EXPECT_EQ(Text(), u"zabc") << "no room: the text-limit message";
    EXPECT_EQ(LimitMessages(), 1);
    EXPECT_EQ(Keyboard_PhraseAction(0, nullptr, KEYBOARD_KEY_CANCEL), KEYBOARD_CANCEL);
}

TEST_F(KeyboardTest, AMaskedEntryKeepsTheCursorAfterTheLast) {
    // Masking changes what is shown, not what is stored, so the window is checked by its bounds:
    // characters 0 up to 3, with 3 as the end.
    Keyboard_SetMasked(1);
    for (int32_t key : {30, 31, 32}) Type(key);
    EXPECT_EQ(Text(), u"asd") << "the buffer holds the real text";
    EXPECT_EQ(Keyboard_GetCursor(), 3);
    EXPECT_EQ(Keyboard_GetState()->windowFirst, 0);
    EXPECT_EQ(Keyboard_GetState()->windowLast, 3);
}

TEST_F(KeyboardTest, FinishFreesTheSuggestionsAndIsOnlyOnce) {
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    // Counted before the three allocations below, so an equal count after the finish means that
    // the list and both string buffers were given back.
    const uint32_t before = heap->GetAllocatedCount();
    // Suggestion mode 1 hands the list over to the keyboard, so the array and its buffers must
    // come from the game heap. The characters themselves are in static arrays and are not part of
    // what is freed.
    auto** list = static_cast<ZQSTRINGBUFFER**>(heap->Alloc(2 * sizeof(ZQSTRINGBUFFER*), 4, 0, u"t", 0));
    static char16_t s0[8] = u"Ann", s1[8] = u"Bob";
    list[0] = new (heap->Alloc(sizeof(ZQSTRINGBUFFER), 4, 0, u"t", 0)) ZQSTRINGBUFFER(s0, 8, 3);
    list[1] = new (heap->Alloc(sizeof(ZQSTRINGBUFFER), 4, 0, u"t", 0)) ZQSTRINGBUFFER(s1, 8, 3);
    Keyboard_Open(0);
    Keyboard_SetSuggestions(1, list, 2);
    Keyboard_GetState()->suggestionSelected = 1;
    // The argument is the key that is selected once the suggestion is taken and the list has lost
    // the focus.
    Keyboard_PickSuggestion(KEYBOARD_KEY_ENTER);
    EXPECT_EQ(Text(), u"Bob");
    EXPECT_EQ(Keyboard_GetState()->selected, KEYBOARD_KEY_ENTER);
    EXPECT_EQ(Keyboard_GetState()->listActive, 0);
    EXPECT_EQ(Keyboard_Finish(), 1);
    EXPECT_EQ(heap->GetAllocatedCount(), before);
    // The entry is already over, so a second finish reports 0.
    EXPECT_EQ(Keyboard_Finish(), 0);
    Keyboard_Close();
}

// The pads drive the keyboard through the menu engine's keyboard buttons.
class KeyboardPads : public KeyboardTest {
protected:
    // The base fixture marks the keyboard as closed and sets the edit buffer, so opening for slot
    // 2 has to follow it.
    void SetUp() override {
        KeyboardTest::SetUp();
        Keyboard_Open(2);
    }
    // The keyboard is finished and closed while its edit buffer and the text pool still exist; the
    // base teardown removes both.
    void TearDown() override {
        Keyboard_Finish();
        Keyboard_Close();
        Press(2, 0, 0);
        KeyboardTest::TearDown();
    }
    // Writes straight into the slot's applied input, so no pad is read. The analog values and the
    // connected flag stay as they are.
    static void Press(int32_t slot, uint32_t pressed, uint32_t held) {
        InputSync_Get()->slots[slot].applied.pressed = pressed;
        InputSync_Get()->slots[slot].applied.held = held;
    }
    // Runs one update of a sixtieth of a second and then clears the slot, so a button counts for
    // one frame. A button meant to stay down must be passed as held in every call.
    int32_t Frame(int32_t slot, uint32_t pressed, uint32_t held = 0) {
        Press(slot, pressed, held);
        const int32_t r = Keyboard_Update(nullptr, 1.0f / 60.0f);
        Press(slot, 0, 0);
        return r;
    }
    static uint32_t Bit(int32_t role) { return Menu_GetKeyboardButtonMask(role); }
};

TEST_F(KeyboardPads, EveryRoleHasAButtonOfItsOwn) {
    uint32_t seen = 0;
    // The masks already met gather in seen, so an overlap is found against all earlier roles at
    // once. The role count itself is no role and must give an empty mask.
    for (int32_t role = 0; role < MENU_KEYBOARD_ROLES; ++role) {
        const uint32_t mask = Bit(role);
        EXPECT_NE(mask, 0u) << "role " << role << " has no button, so no pad can reach it";
        EXPECT_EQ(mask & seen, 0u) << "role " << role << " shares a button with another role";
        seen |= mask;
    }
    EXPECT_EQ(Bit(MENU_KEYBOARD_CONFIRM), Menu_GetPrimaryButtonMask()) << "the menus' confirm types the key";
    EXPECT_EQ(Bit(MENU_KEYBOARD_CANCEL), Menu_GetSecondaryButtonMask()) << "the menus' back cancels";
    EXPECT_EQ(Bit(MENU_KEYBOARD_ROLES), 0u);
}

TEST_F(KeyboardPads, DirectionsMoveBetweenKeysConfirmTypesAndOnlyTheOpeningPadActs) {
    const int32_t start = Keyboard_GetState()->selected;
    Frame(2, Bit(MENU_KEYBOARD_RIGHT));
    EXPECT_EQ(Keyboard_GetState()->selected, Keyboard_GetKey(start)->right);
    EXPECT_EQ(StandIn_CountOf("Cue_PlayByName"), 0u) << "the cue goes through the content's player";
    Frame(5, Bit(MENU_KEYBOARD_RIGHT));
    EXPECT_EQ(Keyboard_GetState()->selected, Keyboard_GetKey(start)->right) << "another pad does not move it";
    Frame(2, Bit(MENU_KEYBOARD_CONFIRM));
    EXPECT_EQ(Text(), u"w") << "the key right of q";
    Frame(2, Bit(MENU_KEYBOARD_SPACE));
    Frame(2, Bit(MENU_KEYBOARD_CURSOR_LEFT));
    Frame(2, Bit(MENU_KEYBOARD_DELETE));
    EXPECT_EQ(Text(), u" ") << "the cursor moved back over the space, so delete took the w";
    // Start ends the entry no matter that the selection rests on a letter key.
    EXPECT_EQ(Frame(2, Bit(MENU_KEYBOARD_START)), KEYBOARD_ENTER);
    EXPECT_EQ(Frame(2, Bit(MENU_KEYBOARD_CANCEL)), KEYBOARD_CANCEL);
}

TEST_F(KeyboardPads, ShiftHoldsWhileItsButtonIsHeldAndTheListScrollsWithinItsRows) {
    Frame(2, Bit(MENU_KEYBOARD_SHIFT), Bit(MENU_KEYBOARD_SHIFT));
    EXPECT_EQ(Keyboard_IsCapsDifferentFromShift(), 1);
    // Frame cleared the held bits when it returned, but the keyboard looks at them only during an
    // update. Across the two updates shift therefore counts as held without a break.
    Frame(2, Bit(MENU_KEYBOARD_CONFIRM), Bit(MENU_KEYBOARD_SHIFT));
    EXPECT_EQ(Text(), u"Q") << "typed while shift is held";
    Frame(2, 0, 0);
    EXPECT_EQ(Keyboard_IsCapsDifferentFromShift(), 0) << "released with its button";

    // Static storage starts as zeros, so writing one letter into a row leaves it terminated.
    static char16_t words[10][4];
    ZQSTRINGBUFFER* list[10];
    std::vector<std::unique_ptr<ZQSTRINGBUFFER>> buffers;
    for (int32_t i = 0; i < 10; ++i) {
        words[i][0] = static_cast<char16_t>(u'a' + i);
        buffers.push_back(std::make_unique<ZQSTRINGBUFFER>(words[i], 4, 1));
        list[i] = buffers.back().get();
    }
    // The list is a local array and its buffers belong to unique_ptrs, so mode 1, which frees what
    // it is given, could not be used here.
    Keyboard_SetSuggestions(3, list, 10);  // a mode that owns no buffers
    // Twelve presses are more than the ten entries allow, so the selection stops at index 9. With
    // eight rows shown, the first row must then be 9 - 8 + 1 = 2.
    for (int32_t i = 0; i < 12; ++i) Frame(2, Bit(MENU_KEYBOARD_DOWN));
    EXPECT_EQ(Keyboard_GetState()->suggestionSelected, 9) << "held within the list";
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 2) << "the selection stays among the eight rows shown";
    // Scrolling up would show rows 1 to 8 and lose the selected row 9, so the first row stays at
    // 2.
    Frame(2, Bit(MENU_KEYBOARD_SCROLL_UP));
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 2) << "scrolling never hides the selection";
    Frame(2, Bit(MENU_KEYBOARD_CONFIRM));
    EXPECT_EQ(Text(), u"j");
    EXPECT_EQ(Keyboard_GetState()->listActive, 0);
    EXPECT_EQ(Keyboard_GetState()->selected, KEYBOARD_KEY_ENTER);
}

TEST_F(KeyboardPads, TheTextFieldGivesTheWindowMaskedWhenSet) {
    Frame(2, Bit(MENU_KEYBOARD_CONFIRM));
    Frame(2, Bit(MENU_KEYBOARD_CONFIRM));
    Keyboard_SetMasked(1);
    // Masking was switched on after the last frame, so the window is brought up to date by hand
    // before the field is drawn.
    Keyboard_UpdateWindow();
    TEXT_HANDLE text = 0;
    Keyboard_DrawTextField(&text);
    char16_t out[16];
    ZQSTRINGBUFFER sb(out, 16);
    TextHandle_Resolve(&text, &sb);
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(sb.length)), u"**");
    TextHandle_Release(&text);
    Keyboard_GetState()->textFieldVisible = 0;
    Keyboard_DrawTextField(&text);
    EXPECT_EQ(text, 0u) << "a hidden field gives nothing";
}

// Reads a text handle and releases it as well, so a handle can be read this way once and then
// filled again.
std::u16string Resolved(TEXT_HANDLE* text) {
    char16_t out[32];
    ZQSTRINGBUFFER sb(out, 32);
    TextHandle_Resolve(text, &sb);
    TextHandle_Release(text);
    return std::u16string(out, static_cast<size_t>(sb.length));
}

uint32_t Item(const char* name) { return Hash_Narrow(name); }

// The keyboard screen's layout: one scene element a keyboard item.
LAYOUT_INSTANCE* LoadKeyboardLayout(LAYOUT_TEST_ENGINE* engine) {
    LAYOUT_WRITER_LAYOUT layout;
    std::vector<std::u16string> scenes;
    for (const char* item : {KEYBOARD_ITEM_TEXT_FIELD, KEYBOARD_ITEM_KEYS, KEYBOARD_ITEM_PHRASES, KEYBOARD_ITEM_SUGGESTIONS}) {
        // The item names are narrow strings. Each character is widened by itself, which is enough
        // for ASCII names.
        const std::u16string name(item, item + std::string(item).size());
        layout.elements.push_back(LayoutWriter_SceneElement(name.c_str(), (name + u"_scene").c_str()));
        // The archive must hold a scene under the same name the element refers to, so both are
        // built from the item name with the same ending.
        scenes.push_back(name + u"_scene");
    }
    const NAME_HASH name = Hash_Narrow("osk_layout");
    // Null tells the caller that the load failed; the tests stop there and print the engine's
    // lastError.
    if (!engine->Load(LayoutTest_Archive({{name, layout}}, scenes), Hash_Narrow("OSK"))) return nullptr;
    return LAYOUT_TEST_ENGINE::Find(name);
}

// Gives -1 for an element that does not exist, so a missing item fails a check for hidden as well
// as one for visible. The flag's bit is returned unshifted, and the comparisons with 1 rely on it
// being the lowest bit.
int32_t Visible(LAYOUT_INSTANCE* layout, const char* item) {
    const LAYOUT_SCENE_ELEMENT* e = Layout_FindElement(layout, Item(item));
    return e != nullptr ? static_cast<int32_t>(e->flags & LAYOUT_FLAG_VISIBLE) : -1;
}

TEST_F(KeyboardTest, OpeningSetsTheTextFieldByWhatIsShownAndFinishTakesTheItemsBack) {
    struct Case {
        // The first row has both a list and a visible field, and the list decides: the text
        // field's element stands at time 0. Without a list the time depends on whether the field
        // is shown.
        const char* what;
        bool list;
        int32_t field;
        float time;
    } cases[] = {
        {"a suggestion list", true, 1, 0.0f},
        {"the text field", false, 1, 0.66667f},
        {"neither", false, 0, 1.0f},
    };
    LAYOUT_TEST_ENGINE engine;
    LAYOUT_INSTANCE* layout = LoadKeyboardLayout(&engine);
    ASSERT_NE(layout, nullptr) << engine.lastError;
    ASSERT_EQ(Osk_GetLayoutResource(), layout) << "the keyboard finds its layout by name";
    static char16_t word[4] = u"abc";
    ZQSTRINGBUFFER suggestion(word, 4, 3);
    ZQSTRINGBUFFER* list[1] = {&suggestion};
    for (const Case& c : cases) {
        // A null list means no suggestions, even though the count passed along is still 1.
        Keyboard_SetSuggestions(3, c.list ? list : nullptr, 1);
        Keyboard_SetTextFieldVisible(c.field);
        // The phrases are visible only when there is a provider, so taking it away in the list
        // case is what hides them there.
        Keyboard_SetPhraseProvider(c.list ? nullptr : Phrase);
        Keyboard_Open(0);
        EXPECT_EQ(Layout_IsShown(layout), 1) << c.what;
        EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Item(KEYBOARD_ITEM_TEXT_FIELD)), c.time) << c.what;
        EXPECT_EQ(Visible(layout, KEYBOARD_ITEM_PHRASES), c.list ? 0 : 1) << c.what;
        EXPECT_EQ(Visible(layout, KEYBOARD_ITEM_SUGGESTIONS), c.list ? 1 : 0) << c.what;
        Keyboard_Finish();
        Keyboard_Close();
    }
    EXPECT_EQ(Keyboard_GetState()->textFieldVisible, 1) << "the next open shows the field again";
    // Each key's field takes its label and colour from the layout's text entry of that key.
    for (int32_t key : {16, static_cast<int32_t>(KEYBOARD_KEY_SPACE)}) {
        // The label is fetched twice, once through the layout's text entry and once from
        // Keyboard_KeyLabel, and text and colour must agree. This proves the entry is wired to the
        // right key without fixing the label here.
        const LAYOUT_TEXT_ENTRY* entry =
            LayoutCallbacks_FindTextEntry(layout->textEntries, Item(KEYBOARD_ITEM_KEYS), Keyboard_KeyFieldName(key));
        ASSERT_NE(entry, nullptr) << key;
        TEXT_HANDLE shown = 0, expected = 0;
        TEXT_BOX style;
        TextBox_Init(&style);
        LAYOUT_TEXT_CONTEXT call{layout->name, {0}, nullptr, &shown, &style, nullptr, layout, nullptr};
        ASSERT_EQ(LayoutCallbacks_FillText(entry, &call), 1);
        const std::u16string label = Resolved(&shown);
        uint32_t colour = 0;
        Keyboard_KeyLabel(&expected, key, &colour);
        EXPECT_EQ(label, Resolved(&expected)) << key;
        EXPECT_EQ(style.colour, colour) << key;
    }

    // These pointers lead into the layout, so the test can set a starting position and watch it
    // change. Shifting by -30 takes the keys from 200 to 170, and the finish has to undo exactly
    // that.
    VECTOR4* keys = Layout_GetElementOffset(layout, Item(KEYBOARD_ITEM_KEYS));
    VECTOR4* field = Layout_GetElementOffset(layout, Item(KEYBOARD_ITEM_TEXT_FIELD));
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(field, nullptr);
    keys->y = 200.0f;
    field->y = 45.0f;
    Keyboard_Open(0);
    Keyboard_ShiftItems(-30.0f);
    EXPECT_FLOAT_EQ(keys->y, 170.0f);
    EXPECT_FLOAT_EQ(field->y, 45.0f) << "the text field does not move";
    Keyboard_Finish();
    EXPECT_FLOAT_EQ(keys->y, 200.0f) << "finish shifts the items back";
    EXPECT_EQ(Keyboard_GetState()->itemOffset, 0.0f);
    Keyboard_Close();
}

TEST_F(KeyboardTest, OnlyTheKeyUnderTheCursorOfAnOpenKeyboardIsMarked) {
    // The keyboard is never really opened here; the three fields that decide the mark are written
    // directly, and open and listActive are put back after the loop.
    KEYBOARD* k = Keyboard_GetState();
    struct Case {
        const char* what;
        int32_t open, list, key;
        int32_t marked;
    } const cases[] = {
        {"the selected key", 1, 0, 30, 1},
        {"another key", 1, 0, 31, 0},
        {"while the suggestions have the focus", 1, 1, 30, 0},
        {"a closed keyboard", 0, 0, 30, 0},
    };
    for (const Case& c : cases) {
        k->open = c.open;
        k->listActive = c.list;
        k->selected = 30;
        EXPECT_EQ(Keyboard_IsKeyMarked(c.key), c.marked) << c.what;
    }
    k->open = 0;
    k->listActive = 0;
    char16_t name[KEYBOARD_MARK_NAME_CHARS];
    // The key number is written with two digits, so 7 becomes 07.
    Keyboard_MarkName(name, KEYBOARD_MARK_PREFIX, 7);
    EXPECT_EQ(std::u16string(name), u"osk_mark_07") << "the layout's material of a key's mark";
}

TEST_F(KeyboardTest, KeyLabelsShowTheCharacterPhraseOrFixedLabelAndGreyOutWhatIsNotAllowed) {
    Keyboard_SetPhraseProvider(Phrase);
    Keyboard_SetAllowed(u"abc");
    Keyboard_GetState()->selected = 30;
    TEXT_HANDLE text = 0;
    uint32_t colour = 0;
    // The colour follows the selection even though the keyboard is closed in this test, unlike the
    // mark, which also needs an open keyboard.
    Keyboard_KeyLabel(&text, 30, &colour);
    EXPECT_EQ(Resolved(&text), u"a");
    EXPECT_EQ(colour, 0xFF101010u) << "the selected key";
    Keyboard_KeyLabel(&text, 31, &colour);
    EXPECT_EQ(Resolved(&text), u"s");
    EXPECT_EQ(colour, 0xFF404040u) << "a character not allowed";
    Type(KEYBOARD_KEY_CAPS);
    Keyboard_KeyLabel(&text, 46, &colour);
    EXPECT_EQ(Resolved(&text), u"B");
    Keyboard_KeyLabel(&text, 53, &colour);
    EXPECT_EQ(Resolved(&text), u"abc") << "a phrase key shows its phrase";
    // Key 54 asks the provider for index 1, gets null and shows an empty label.
    Keyboard_KeyLabel(&text, 54, &colour);
    EXPECT_EQ(Resolved(&text), u"") << "a phrase key without a phrase";
    Keyboard_KeyLabel(&text, KEYBOARD_KEY_SHIFT, &colour);
    EXPECT_EQ(Resolved(&text), u"Shift");
    Keyboard_KeyLabel(&text, KEYBOARD_KEY_ENTER, &colour);
    EXPECT_EQ(Resolved(&text), u"Enter");
}

TEST_F(KeyboardPads, TheFieldScrollTimerRunsWhileTheFieldIsDrawnAndTheLayoutUpdatesEachFrame) {
    // Drawing the field takes no time argument, so the sixtieth of a second found in the scroll
    // timer comes from this frame.
    Frame(2, 0);
    TEXT_HANDLE text = 0;
    Keyboard_DrawTextField(&text);
    EXPECT_FLOAT_EQ(Keyboard_GetState()->fieldScroll, 1.0f / 60.0f);
    Keyboard_GetState()->listActive = 1;
    Keyboard_DrawTextField(&text);
    EXPECT_FLOAT_EQ(Keyboard_GetState()->fieldScroll, 1.0f / 60.0f) << "not drawn in list mode";
    Keyboard_GetState()->listActive = 0;
    LAYOUT_TEST_ENGINE engine;
    LAYOUT_INSTANCE* layout = LoadKeyboardLayout(&engine);
    ASSERT_NE(layout, nullptr) << engine.lastError;
    Layout_Bind(layout, nullptr, 1);
    // The keyboard was opened in SetUp, before this layout was loaded, so the layout is set by
    // hand.
    Keyboard_GetState()->layout = layout;
    const float before = Layout_GetElementTime(layout, Item(KEYBOARD_ITEM_KEYS));
    Frame(2, 0);
    EXPECT_FLOAT_EQ(Layout_GetElementTime(layout, Item(KEYBOARD_ITEM_KEYS)), before + 1.0f / 60.0f);
    // The test engine goes away at the end of this test, before TearDown finishes the keyboard, so
    // the pointer must not stay behind.
    Keyboard_GetState()->layout = nullptr;
}

TEST_F(KeyboardPads, TheScrollAxisScrollsOncePerPush) {
    static char16_t words[12][4];
    ZQSTRINGBUFFER* list[12];
    std::vector<std::unique_ptr<ZQSTRINGBUFFER>> buffers;
    for (int32_t i = 0; i < 12; ++i) {
        words[i][0] = static_cast<char16_t>(u'a' + i);
        buffers.push_back(std::make_unique<ZQSTRINGBUFFER>(words[i], 4, 1));
        list[i] = buffers.back().get();
    }
    Keyboard_SetSuggestions(3, list, 12);
    // The selection must remain among the eight rows shown. At index 4 it leaves the first row
    // free to move between 0 and 4, so the steps below are not stopped by it.
    Keyboard_GetState()->suggestionSelected = 4;
    INPUT_LAYER& applied = InputSync_Get()->slots[2].applied;
    applied.connected = 1;
    applied.analog[3].value = -0.9f;  // pushed down
    Frame(2, 0);
    Frame(2, 0);
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 1) << "held: one step";
    // Back at the centre for one frame, the axis is ready for another step; the next push takes
    // the first row from 1 to 2.
    applied.analog[3].value = 0.0f;
    Frame(2, 0);
    applied.analog[3].value = -0.9f;
    Frame(2, 0);
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 2);
    // The axis goes from down to up with no frame at the centre, and the opposite push still
    // counts as a new one.
    applied.analog[3].value = 0.9f;
    Frame(2, 0);
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 1) << "pushed up scrolls back";
    applied.connected = 0;
    applied.analog[3].value = -0.9f;
    Frame(2, 0);
    EXPECT_EQ(Keyboard_GetState()->suggestionFirst, 1) << "a pad that is not connected does not scroll";
    // The fixture's teardown clears the buttons but not the analog values, so the axis is centred
    // here for later tests.
    applied.analog[3].value = 0.0f;
}

// The physical keyboard and the keyboard-and-mouse port on a null input machine.
class KeyboardOnMachine : public PlatformMachine {
protected:
    // Finds the port that acts as keyboard and mouse, which is possible once the controllers have
    // started and run, and ties slot 2 to it. If no such port exists, socket stays -1 and the
    // tests stop at their first check.
    void SetUp() override {
        PlatformMachine::SetUp();
        StandIn_Reset();
        TextPool_Init(128, Main_GetGameHeap());
        StartControllers();
        Frames(2);
        for (int32_t s = 0; s < Controller_GetSocketCount(); ++s) {
            if (Controller_PortIsKeyboardMouse(s)) socket = s;
        }
        saved = InputSync_Get()->slots[2].pad;
        InputSync_Get()->slots[2].pad = socket;
        area[0] = 0;
        Keyboard_SetEditBuffer(&edit);
        for (int32_t i = 0; i < 10; ++i) {
            words[i][0] = static_cast<char16_t>(u'a' + i);
            buffers.push_back(std::make_unique<ZQSTRINGBUFFER>(words[i], 4, 1));
            list[i] = buffers.back().get();
        }
        Keyboard_Open(2);
        Keyboard_SetSuggestions(3, list, 10);
    }
    // Slot 2 gets its former pad back, since the slots outlive the fixture, and the keyboard is
    // closed before its buffers and the platform go away.
    void TearDown() override {
        Keyboard_Finish();
        Keyboard_Close();
        InputSync_Get()->slots[2].pad = saved;
        InputSync_Get()->slots[2].applied.pressed = 0;
        Keyboard_SetEditBuffer(nullptr);
        TextPool_Shutdown();
        StandIn_Reset();
        PlatformMachine::TearDown();
    }
    void Tap(uint8_t scan) {
        // Press and release are both sent before the keyboard reads anything, so the tap reaches
        // it through the queue and not as a key still held down.
        HostInputNull_Key(scan, true);
        HostInputNull_Key(scan, false);
        // The system keyboard's read alone: the controller tick takes typed keys for the port's
        // buttons, so the keyboard screen reads the queue before it.
        Keyboard_Update();
        Keyboard_Update(nullptr, 1.0f / 60.0f);
    }
    int32_t socket = -1;
    int32_t saved = -1;
    char16_t area[8];
    ZQSTRINGBUFFER edit{area, 8, 0};
    // Zeroed, so each one-letter word is terminated.
    char16_t words[10][4] = {};
    ZQSTRINGBUFFER* list[10] = {};
    std::vector<std::unique_ptr<ZQSTRINGBUFFER>> buffers;
};

TEST_F(KeyboardOnMachine, InListModeTheArrowKeysMoveTheSelectionAndOtherKeysSelectTheirKey) {
    ASSERT_GE(socket, 0);
    Tap(HOSTKEY_DOWN);
    Tap(HOSTKEY_DOWN);
    EXPECT_EQ(Keyboard_GetState()->suggestionSelected, 2);
    Tap(HOSTKEY_UP);
    EXPECT_EQ(Keyboard_GetState()->suggestionSelected, 1);
    Tap(HOSTKEY_S);
    EXPECT_EQ(Keyboard_GetState()->selected, 31) << "the s key of the grid";
    // The s key moves the grid's selection to 31 but types no s, and the list keeps the focus.
    EXPECT_EQ(edit.length, 0) << "nothing typed in list mode";
    EXPECT_EQ(Keyboard_GetState()->listActive, 1);
}

// In list mode the keys named 1 to 8 pick the row shown at that place; a row past the list's end
// picks nothing, and a pad's buttons pick no row.
TEST_F(KeyboardOnMachine, TheDigitKeysPickTheRowShownAtTheirPlace) {
    ASSERT_GE(socket, 0);
    Keyboard_GetState()->suggestionFirst = 2;
    Keyboard_GetState()->suggestionSelected = 2;
    // The place counts from 1 at the first row shown: 2 + 4 - 1 = 5, and entry 5 of the words a to
    // j is f.
    Tap(HOSTKEY_4);
    EXPECT_EQ(std::u16string(area, static_cast<size_t>(edit.length)), u"f") << "the fourth row shown";
    EXPECT_EQ(Keyboard_GetState()->listActive, 0);
    EXPECT_EQ(Keyboard_GetState()->selected, KEYBOARD_KEY_ENTER);
}

TEST_F(KeyboardOnMachine, ADigitPastTheListsEndOrAPadButtonPicksNoRow) {
    ASSERT_GE(socket, 0);
    Keyboard_GetState()->suggestionFirst = 4;
    // The place works out to 4 + 8 - 1 = 11, while the last entry is 9.
    Tap(HOSTKEY_8);  // row 8 shown would be entry 11 of 10
    EXPECT_EQ(edit.length, 0);
    EXPECT_EQ(Keyboard_GetState()->listActive, 1);
    InputSync_Get()->slots[2].pad = socket == 0 ? 1 : 0;  // not the keyboard-and-mouse port
    InputSync_Get()->slots[2].applied.pressed = 1u << 8;
    // Without the queue read that Tap does first, this update has nothing but the slot's button to
    // act on, and the slot now belongs to another port.
    Keyboard_Update(nullptr, 1.0f / 60.0f);
    EXPECT_EQ(edit.length, 0);
    EXPECT_EQ(Keyboard_GetState()->listActive, 1);
}

}  // namespace
