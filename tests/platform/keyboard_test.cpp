// Typed characters from key presses, the scan-code index, the queue's limits, and the
// accessibility hotkeys across full screen.
#include <string>
#include <vector>

#include "gfx/gputhread.h"
#include "tests/platform/platform_machine.h"

namespace {

// Key changes wait in the device until Keyboard_Update reads them and turns presses into typed
// events, so a test taps, updates and then drains the queue with Typed.
class KeyboardTest : public PlatformMachine {
protected:
    // Both changes arrive before the next update. The key therefore types a character but is
    // already up when its state is read.
    void Tap(uint8_t scan) {
        HostInputNull_Key(scan, true);
        HostInputNull_Key(scan, false);
    }
    // Reads until the queue is empty, so each call starts the next check with a clean queue.
    std::u16string Typed() {
        std::u16string text;
        char16_t c = 0;
        while (Keyboard_PopEvent(&c, nullptr, nullptr, 0)) text.push_back(c);
        return text;
    }
};

struct TypedCase {
    const char* what;
    // Pressed before the key and released after it. Shift and control type nothing themselves.
    std::vector<uint8_t> held;  // held down around the key
    uint8_t key;
    // Caps lock is tapped before and after the key, which switches it back off for the next case.
    bool capsLock;
    std::u16string expected;
};

TEST_F(KeyboardTest, CharactersOfKeysWithModifiers) {
    // Control with a letter types the letter's place in the alphabet: P is the 16th, 0x10, and Z
    // the 26th, 0x1A. Shift and caps lock cancel out on letters, and caps lock does not touch
    // digits. Keys without a character, such as arrows and function keys, type codes from 0x80 up.
    const TypedCase cases[] = {
        {"plain a", {}, HOSTKEY_A, false, u"a"},
        {"shift 2 is the at sign", {HOSTKEY_LSHIFT}, HOSTKEY_2, false, u"@"},
        {"shift 0 closes a parenthesis", {HOSTKEY_RSHIFT}, HOSTKEY_0, false, u")"},
        {"ctrl P", {HOSTKEY_LCONTROL}, HOSTKEY_P, false, u"\x10"},
        {"ctrl Z", {HOSTKEY_RCONTROL}, HOSTKEY_Z, false, u"\x1A"},
        {"caps lock with shift A is lower case", {HOSTKEY_LSHIFT}, HOSTKEY_A, true, u"a"},
        {"caps lock upper-cases", {}, HOSTKEY_Q, true, u"Q"},
        {"caps lock leaves digits", {}, HOSTKEY_5, true, u"5"},
        {"numeric pad 5 types nothing", {}, HOSTKEY_NUMPAD5, false, u""},
        {"numeric plus", {}, HOSTKEY_ADD, false, u"+"},
        {"numeric enter", {HOSTKEY_LCONTROL}, HOSTKEY_NUMPADENTER, false, u"\r"},
        {"shift semicolon", {HOSTKEY_LSHIFT}, HOSTKEY_SEMICOLON, false, u":"},
        {"left arrow", {}, HOSTKEY_LEFT, false, u"\xFC"},
        {"F12", {HOSTKEY_LSHIFT}, HOSTKEY_F12, false, u"\x8B"},
        {"ctrl 1 types nothing", {HOSTKEY_LCONTROL}, HOSTKEY_1, false, u""},
    };
    Keyboard_Update();  // acquires
    for (const TypedCase& c : cases) {
        if (c.capsLock) Tap(HOSTKEY_CAPITAL);
        for (uint8_t h : c.held) HostInputNull_Key(h, true);
        Tap(c.key);
        for (uint8_t h : c.held) HostInputNull_Key(h, false);
        if (c.capsLock) Tap(HOSTKEY_CAPITAL);
        // One update reads up to 16 device events. The longest case, caps lock with a held shift,
        // makes 8.
        Keyboard_Update();
        std::u16string expected = c.expected;
        if (c.capsLock) expected = u"\xFF" + expected + u"\xFF";  // caps lock types 255 itself
        EXPECT_EQ(Typed(), expected) << c.what;
    }
}

TEST_F(KeyboardTest, EventCarriesScanCodeAndModifiers) {
    Keyboard_Update();
    HostInputNull_Key(HOSTKEY_RSHIFT, true);
    HostInputNull_Key(HOSTKEY_LMENU, true);
    Tap(HOSTKEY_X);
    Keyboard_Update();
    // Both modifiers are still held, as nothing in this test releases them.
    EXPECT_EQ(Keyboard_GetModifiers(), KEY_MOD_RSHIFT | KEY_MOD_LALT);
    char16_t c = 0;
    int32_t scan = 0;
    uint8_t mods = 0;
    ASSERT_EQ(Keyboard_PopEvent(&c, &scan, &mods, 1), 1);  // peek keeps it
    ASSERT_EQ(Keyboard_PopEvent(&c, &scan, &mods, 0), 1);
    // Shift makes the letter a capital, and Alt leaves the character alone.
    EXPECT_EQ(c, u'X');
    EXPECT_EQ(scan, HOSTKEY_X);
    EXPECT_EQ(mods, KEY_MOD_RSHIFT | KEY_MOD_LALT);
    // Pressing the two modifiers queued no events, so X was the only one.
    EXPECT_EQ(Keyboard_PopEvent(&c, &scan, &mods, 0), 0);
    KEYBOARD_STATE* k = Keyboard_Get();
    // The state table shows what is down now: the shift is held, while X has already been
    // released.
    EXPECT_EQ(k->keys[KEY_RSHIFT], 1);
    EXPECT_EQ(k->keys[KEY_X], 0);
}

TEST_F(KeyboardTest, ScanCodeIndexCoversEveryKeyOnce) {
    int32_t seen[KEY_COUNT] = {};
    for (int32_t scan = 0; scan < 256; ++scan) {
        int32_t key = -1;
        if (Keyboard_KeyFromScanCode(scan, &key)) {
            // Checked before the count below, because an index out of range would write past the
            // array.
            ASSERT_GE(key, 0);
            ASSERT_LT(key, KEY_COUNT);
            ++seen[key];
        }
    }
    // Exactly 1 rules out both a key that no scan code reaches and one reached by two.
    for (int32_t key = 0; key < KEY_COUNT; ++key) EXPECT_EQ(seen[key], 1) << "key index " << key;
    int32_t key = -1;
    EXPECT_EQ(Keyboard_KeyFromScanCode(HOSTKEY_ESCAPE, &key), 1);
    EXPECT_EQ(key, KEY_ESCAPE);
    // 0 names no key, and 256 and -1 lie just outside the table. All three are refused.
    EXPECT_EQ(Keyboard_KeyFromScanCode(0, &key), 0);
    EXPECT_EQ(Keyboard_KeyFromScanCode(256, &key), 0);
    EXPECT_EQ(Keyboard_KeyFromScanCode(-1, &key), 0);
}

TEST_F(KeyboardTest, QueueHoldsThirtyTwoThenDropsUntilRead) {
    Keyboard_Update();
    for (int32_t round = 0; round < 3; ++round) {
        for (int32_t i = 0; i < 15; ++i) Tap(HOSTKEY_A);  // 30 device events a round, 15 presses
        // Two updates read up to 32 device events, enough for the 30 of a round, so nothing is
        // held back in the device.
        for (int32_t u = 0; u < 2; ++u) Keyboard_Update();  // 16 device events an update
    }
    // Three rounds type 45 characters. The queue keeps 32 and drops the other 13.
    EXPECT_EQ(Typed().size(), 32u);
    Tap(HOSTKEY_B);
    Keyboard_Update();
    // Reading made room again, and the b comes alone: the dropped characters do not turn up later.
    EXPECT_EQ(Typed(), u"b");
}

TEST_F(KeyboardTest, NoEventWhileTheWindowIsNotInFront) {
    Keyboard_Update();
    HostInputNull_SetForeground(false);
    Tap(HOSTKEY_A);
    // More than the ten failed reads after which the keyboard gives up its acquisition.
    for (int32_t i = 0; i < 12; ++i) Keyboard_Update();
    EXPECT_EQ(Keyboard_Get()->notAcquired, 1);
    EXPECT_EQ(Keyboard_GetModifiers(), 0);
    HostInputNull_SetForeground(true);
    Keyboard_Update();
    EXPECT_EQ(Keyboard_Get()->notAcquired, 0);
    // The A typed while another window was in front is lost and not delivered late.
    EXPECT_EQ(Typed(), u"");
    Tap(HOSTKEY_C);
    Keyboard_Update();
    EXPECT_EQ(Typed(), u"c");
}

TEST_F(KeyboardTest, FlushEmptiesTheQueue) {
    Keyboard_Update();
    Tap(HOSTKEY_A);
    Tap(HOSTKEY_B);
    Keyboard_Update();
    Keyboard_FlushEvents();
    // The outputs may be null when just the return value matters.
    EXPECT_EQ(Keyboard_PopEvent(nullptr, nullptr, nullptr, 0), 0);
}

TEST_F(KeyboardTest, HotkeysOffWhileFullScreenAndRestoredAfter) {
    const uint32_t hot = HOSTINPUT_ACCESS_HOTKEYACTIVE | HOSTINPUT_ACCESS_CONFIRMHOTKEY;
    // Three cases: sticky keys off with its hotkey on, toggle keys switched on, and filter keys
    // off with one more flag that must survive.
    HostInputAccessibility user = {hot, hot | HOSTINPUT_ACCESS_ON, hot | 0x40};
    HostInput_SetAccessibility(&user);
    int32_t full[3] = {0, 0, 0};
    // Window events: 0 created, 1 style applied (third word: windowed), 2 about to be destroyed.
    WindowListener_Notify(1, full);  // nothing saved yet: unchanged
    HostInputAccessibility now = {};
    HostInput_GetAccessibility(&now);
    EXPECT_EQ(now.stickyFlags, hot);
    // Creating the window saves the user's settings. Without a saved copy there would be nothing
    // to restore, which is why the notification before it changed nothing.
    WindowListener_Notify(0, nullptr);
    WindowListener_Notify(1, full);
    HostInput_GetAccessibility(&now);
    EXPECT_EQ(now.stickyFlags, 0u) << "sticky keys off: its hotkey goes";
    EXPECT_EQ(now.toggleFlags, hot | HOSTINPUT_ACCESS_ON) << "a feature the user switched on stays";
    // Just the two hotkey bits are cleared, so 0x40 remains.
    EXPECT_EQ(now.filterFlags, 0x40u);
    int32_t windowed[3] = {0, 0, 1};
    WindowListener_Notify(1, windowed);
    HostInput_GetAccessibility(&now);
    EXPECT_EQ(now.stickyFlags, hot);
    // Goes full screen once more, so that destroying the window has something to put back.
    WindowListener_Notify(1, full);
    WindowListener_Notify(2, nullptr);
    HostInput_GetAccessibility(&now);
    EXPECT_EQ(now.stickyFlags, user.stickyFlags);
    EXPECT_EQ(now.filterFlags, user.filterFlags);
    EXPECT_EQ(Keyboard_GetSavedToggleFlags(), user.toggleFlags);
}

TEST_F(KeyboardTest, BindingTablesStartAsCopiesOfTheDefaults) {
    KEY_BINDINGS* b = KeyBindings_Get();
    EXPECT_EQ(b->active, 0);
    // The tables are indexed by key index, the KEY_ values that Keyboard_KeyFromScanCode gives,
    // and not by scan code.
    EXPECT_EQ(b->tables[0][KEY_S], 1);
    EXPECT_EQ(b->tables[0][KEY_COMMA], 7);
    EXPECT_EQ(b->tables[0][KEY_UP], 24);
    EXPECT_EQ(b->tables[0][KEY_Q], 0);
    EXPECT_EQ(b->tables[4][KEY_ESCAPE], 15);
}

}  // namespace
