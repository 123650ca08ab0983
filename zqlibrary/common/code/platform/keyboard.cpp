/*
 * Polls the host keyboard once per update and keeps two results: a held flag for each key index
 * and a queue of typed characters. Static objects hook start, update and stop into the engine
 * library. An update copies the device's state snapshot, then passes its buffered events through
 * KeyEvent, which tracks modifiers and lock keys and queues what Keyboard_PopEvent later hands
 * out. One lock covers polling and the queue, and `live` gates them, so Keyboard_Init has to come
 * first. The key bindings need no device and are filled on first request. A window listener
 * handles the accessibility hotkeys.
 */
#include "platform/keyboard.h"

#include <cstring>

#include "core/lib.h"
#include "gfx/gputhread.h"
#include "host/input/input.h"

namespace {

// Scan code of each key index, one row a key.
const uint8_t kScanCodes[KEY_COUNT] = {
    HOSTKEY_ABNT_C1, HOSTKEY_ABNT_C2, HOSTKEY_ADD, HOSTKEY_APPS, HOSTKEY_AT, HOSTKEY_AX,
    HOSTKEY_CALCULATOR, HOSTKEY_COLON, HOSTKEY_CONVERT, HOSTKEY_DECIMAL, HOSTKEY_DIVIDE,
    HOSTKEY_END, HOSTKEY_F13, HOSTKEY_F14, HOSTKEY_F15, HOSTKEY_HOME, HOSTKEY_INSERT,
    HOSTKEY_KANA, HOSTKEY_KANJI, HOSTKEY_MAIL, HOSTKEY_MEDIASELECT, HOSTKEY_MEDIASTOP,
    HOSTKEY_MULTIPLY, HOSTKEY_MUTE, HOSTKEY_MYCOMPUTER, HOSTKEY_NEXT, HOSTKEY_NEXTTRACK,
    HOSTKEY_NOCONVERT, HOSTKEY_NUMPAD0, HOSTKEY_NUMPAD1, HOSTKEY_NUMPAD2, HOSTKEY_NUMPAD3,
    HOSTKEY_NUMPAD4, HOSTKEY_NUMPAD5, HOSTKEY_NUMPAD6, HOSTKEY_NUMPAD7, HOSTKEY_NUMPAD8,
    HOSTKEY_NUMPAD9, HOSTKEY_NUMPADCOMMA, HOSTKEY_NUMPADENTER, HOSTKEY_NUMPADEQUALS,
    HOSTKEY_OEM_102, HOSTKEY_PAUSE, HOSTKEY_PLAYPAUSE, HOSTKEY_POWER, HOSTKEY_PREVTRACK,
    HOSTKEY_PRIOR, HOSTKEY_SLEEP, HOSTKEY_STOP, HOSTKEY_SUBTRACT, HOSTKEY_SYSRQ,
    HOSTKEY_UNDERLINE, HOSTKEY_UNLABELED, HOSTKEY_VOLUMEDOWN, HOSTKEY_VOLUMEUP, HOSTKEY_WAKE,
    HOSTKEY_WEBBACK, HOSTKEY_WEBFAVORITES, HOSTKEY_WEBFORWARD, HOSTKEY_WEBHOME,
    HOSTKEY_WEBREFRESH, HOSTKEY_WEBSEARCH, HOSTKEY_WEBSTOP, HOSTKEY_YEN,
    HOSTKEY_0, HOSTKEY_1, HOSTKEY_2, HOSTKEY_3, HOSTKEY_4, HOSTKEY_5, HOSTKEY_6, HOSTKEY_7,
    HOSTKEY_8, HOSTKEY_9,
    HOSTKEY_A, HOSTKEY_B, HOSTKEY_C, HOSTKEY_D, HOSTKEY_E, HOSTKEY_F, HOSTKEY_G, HOSTKEY_H,
    HOSTKEY_I, HOSTKEY_J, HOSTKEY_K, HOSTKEY_L, HOSTKEY_M, HOSTKEY_N, HOSTKEY_O, HOSTKEY_P,
    HOSTKEY_Q, HOSTKEY_R, HOSTKEY_S, HOSTKEY_T, HOSTKEY_U, HOSTKEY_V, HOSTKEY_W, HOSTKEY_X,
    HOSTKEY_Y, HOSTKEY_Z,
    HOSTKEY_GRAVE, HOSTKEY_MINUS, HOSTKEY_EQUALS, HOSTKEY_LBRACKET, HOSTKEY_RBRACKET,
    HOSTKEY_BACKSLASH, HOSTKEY_SEMICOLON, HOSTKEY_APOSTROPHE, HOSTKEY_COMMA, HOSTKEY_PERIOD,
    HOSTKEY_SLASH, HOSTKEY_SPACE, HOSTKEY_CAPITAL, HOSTKEY_SCROLL, HOSTKEY_NUMLOCK,
    HOSTKEY_BACK, HOSTKEY_DELETE, HOSTKEY_TAB, HOSTKEY_RETURN, HOSTKEY_ESCAPE,
    HOSTKEY_LCONTROL, HOSTKEY_LMENU, HOSTKEY_LSHIFT, HOSTKEY_LWIN, HOSTKEY_RCONTROL,
    HOSTKEY_RMENU, HOSTKEY_RSHIFT, HOSTKEY_RWIN,
    HOSTKEY_LEFT, HOSTKEY_RIGHT, HOSTKEY_UP, HOSTKEY_DOWN,
    HOSTKEY_F1, HOSTKEY_F2, HOSTKEY_F3, HOSTKEY_F4, HOSTKEY_F5, HOSTKEY_F6, HOSTKEY_F7,
    HOSTKEY_F8, HOSTKEY_F9, HOSTKEY_F10, HOSTKEY_F11, HOSTKEY_F12,
};
static_assert(sizeof(kScanCodes) == KEY_COUNT);

// US-layout characters: the keys that give one, with their plain, shifted and Ctrl codes.
struct KEY_CHARACTERS {
    int32_t key;
    // A zero means the key types nothing with that modifier, and KeyEvent then queues no event.
    char16_t plain, shifted, control;
};

// Letters and F1 to F12 have no row because MakeCharacterTables computes them. KEY_1, for example,
// gives 49 ('1') plain and 33 ('!') shifted.
const KEY_CHARACTERS kCharacters[] = {
    // key          plain shifted ctrl
    {KEY_0, 48, 41, 0}, {KEY_1, 49, 33, 0}, {KEY_2, 50, 64, 0}, {KEY_3, 51, 35, 0},
    {KEY_4, 52, 36, 0}, {KEY_5, 53, 37, 0}, {KEY_6, 54, 94, 0}, {KEY_7, 55, 38, 0},
    {KEY_8, 56, 42, 0}, {KEY_9, 57, 40, 0},
    {KEY_GRAVE, 96, 126, 0}, {KEY_MINUS, 45, 95, 0}, {KEY_EQUALS, 61, 43, 0},
    {KEY_LBRACKET, 91, 123, 0}, {KEY_RBRACKET, 93, 125, 0}, {KEY_BACKSLASH, 92, 124, 0},
    {KEY_SEMICOLON, 59, 58, 0}, {KEY_APOSTROPHE, 39, 34, 0}, {KEY_COMMA, 44, 60, 0},
    {KEY_PERIOD, 46, 62, 0}, {KEY_SLASH, 47, 63, 0},
    {KEY_SPACE, 32, 32, 0}, {KEY_CAPITAL, 255, 255, 0},
    {KEY_BACK, 8, 8, 0}, {KEY_DELETE, 127, 127, 0}, {KEY_TAB, 9, 9, 0}, {KEY_RETURN, 13, 13, 0},
    {KEY_ESCAPE, 27, 27, 0},
    {KEY_LEFT, 252, 252, 0}, {KEY_RIGHT, 251, 251, 0}, {KEY_UP, 254, 254, 0},
    {KEY_DOWN, 253, 253, 0},
};

struct CHARACTER_TABLES {
    char16_t plain[KEY_COUNT];
    char16_t shifted[KEY_COUNT];
    char16_t control[KEY_COUNT];
};

CHARACTER_TABLES MakeCharacterTables() {
    // Zeroed first, so a key that no row or loop fills types nothing.
    CHARACTER_TABLES t = {};
    for (const KEY_CHARACTERS& c : kCharacters) {
        t.plain[c.key] = c.plain;
        t.shifted[c.key] = c.shifted;
        t.control[c.key] = c.control;
    }
    // Relies on KEY_A to KEY_Z being consecutive and in alphabetical order. For i = 2, KEY_C gets
    // 99 ('c'), 67 ('C') and 3, the control code of Ctrl+C.
    for (int32_t i = 0; i < 26; ++i) {
        t.plain[KEY_A + i] = static_cast<char16_t>(97 + i);
        t.shifted[KEY_A + i] = static_cast<char16_t>(65 + i);
        t.control[KEY_A + i] = static_cast<char16_t>(1 + i);
    }
    // F1 to F12 get 128 to 139, beyond ASCII, the same with or without Shift; with Ctrl they stay
    // 0.
    for (int32_t i = 0; i < 12; ++i) {
        t.plain[KEY_F1 + i] = t.shifted[KEY_F1 + i] = static_cast<char16_t>(128 + i);
    }
    return t;
}

// Built on the first call, so the result does not depend on the order in which static objects are
// constructed.
const CHARACTER_TABLES& Characters() {
    static const CHARACTER_TABLES tables = MakeCharacterTables();
    return tables;
}

// Default key bindings, one row a bound key.
const int32_t kDefaultBindings[][2] = {
    {KEY_S, 1},  {KEY_C, 2},     {KEY_X, 2},          {KEY_F, 3},  {KEY_E, 4},      {KEY_D, 5},
    {KEY_J, 6},  {KEY_M, 7},     {KEY_COMMA, 7},      {KEY_L, 8},  {KEY_I, 9},      {KEY_K, 10},
    {KEY_W, 11}, {KEY_R, 12},    {KEY_U, 13},         {KEY_O, 14}, {KEY_ESCAPE, 15}, {KEY_RETURN, 16},
    {KEY_SPACE, 17}, {KEY_SEMICOLON, 18}, {KEY_A, 19}, {KEY_P, 20}, {KEY_LEFT, 21}, {KEY_DOWN, 22},
    {KEY_RIGHT, 23}, {KEY_UP, 24},
    // The list page buttons also sit where a player looks for paging keys.
    {KEY_PRIOR, 13}, {KEY_NEXT, 14},
};

struct KEYBOARD_MODULE {
    KEYBOARD_STATE state;
    int32_t live;  // the record is built
    // The inverse of kScanCodes, filled by Keyboard_Init; scan codes without a key index hold
    // KEY_NONE.
    uint8_t keyOfScanCode[256];
    // Kept outside `state`, so the memset in Keyboard_Init does not wipe bindings made earlier.
    KEY_BINDINGS bindings;
    int32_t bindingsMade;
};

// Static storage starts as zeros, so `live` and `bindingsMade` read as 0 before anything has been
// set up.
KEYBOARD_MODULE g_keyboard;

HostWindow* AppWindow() { return static_cast<HostWindow*>(Lib_GetBootData()->mainWindow); }

// Hands the queued nodes back to the free list one by one, so the fixed pool keeps its size. The
// caller holds the lock whenever another thread could use the queue.
void FlushLocked(KEYBOARD_STATE* k) {
    while (k->usedHead != nullptr) {
        KEY_EVENT* e = k->usedHead;
        k->usedHead = e->next;
        e->next = k->freeHead;
        k->freeHead = e;
    }
    k->usedTail = nullptr;
}

void Enqueue(KEYBOARD_STATE* k, char16_t character, int32_t scanCode, uint8_t modifiers) {
    KEY_EVENT* e = k->freeHead;
    if (e == nullptr) {
        return;  // full: dropped until the queue is read
    }
    k->freeHead = e->next;
    e->character = character;
    e->scanCode = scanCode;
    e->modifiers = modifiers;
    e->next = nullptr;
    // A null tail is the sign of an empty queue, which is why flushing and popping the last event
    // must both reset it.
    if (k->usedTail != nullptr) {
        k->usedTail->next = e;
    } else {
        k->usedHead = e;
    }
    k->usedTail = e;
}

// Bit i of the result belongs to order[i], so this order must match the KEY_MOD_ masks. Left Shift
// (bit 1) with right Ctrl (bit 4) gives 2 + 16 = 18.
uint8_t ModifiersOf(const int32_t* keyTable) {
    static const int32_t order[8] = {KEY_LCONTROL, KEY_LSHIFT, KEY_LMENU, KEY_LWIN,
                                     KEY_RCONTROL, KEY_RSHIFT, KEY_RMENU, KEY_RWIN};
    uint8_t mask = 0;
    for (int32_t i = 0; i < 8; ++i) {
        if (keyTable[order[i]] != 0) {
            mask |= static_cast<uint8_t>(1u << i);
        }
    }
    return mask;
}

// Forgets lock toggles as well as held keys. The snapshot in `state` is left alone, as it is read
// afresh from the device.
void ClearKeyTable(KEYBOARD_POLL* p) {
    std::memset(p->keyTable, 0, sizeof p->keyTable);
    p->capsLock = p->scrollLock = p->numLock = 0;
}

// Applies one buffered event to the key table and queues a character for a new press. Events must
// arrive in the order they happened, since modifiers and Caps Lock are taken as they stand at that
// moment.
void KeyEvent(KEYBOARD_STATE* k, const HostInputEvent& ev) {
    int32_t key = KEY_NONE;
    if (!Keyboard_KeyFromScanCode(static_cast<int32_t>(ev.offset), &key)) {
        return;
    }
    KEYBOARD_POLL* p = &k->poll;
    // The high bit of the event data is set for a press and clear for a release.
    int32_t down = (ev.data & 0x80) != 0 ? 1 : 0;
    int32_t wasDown = p->keyTable[key];
    // Stored before the early return, so releases are recorded too and a Shift that has gone up no
    // longer counts as a modifier. A second down for a key already down also stops there.
    p->keyTable[key] = down;
    if (!down || wasDown) {
        return;  // releases make no events
    }
    // Toggled on the press, ahead of the character lookup. Caps Lock goes on to queue its own
    // code, 255.
    if (key == KEY_CAPITAL) p->capsLock ^= 1;
    if (key == KEY_SCROLL) p->scrollLock ^= 1;
    if (key == KEY_NUMLOCK) p->numLock ^= 1;
    uint8_t modifiers = ModifiersOf(p->keyTable);
    char16_t c = Keyboard_CharacterOf(key, modifiers, p->capsLock);
    if (c != 0) {
        Enqueue(k, c, static_cast<int32_t>(ev.offset), modifiers);
    }
}

// Runs one poll with the lock held: cooperative level, acquisition, state snapshot, then events. A
// step that fails leaves its flag clear, so the next poll tries it again.
void PollLocked(KEYBOARD_STATE* k) {
    KEYBOARD_POLL* p = &k->poll;
    if (k->device == nullptr) {
        p->acquired = p->polled = 0;
        return;
    }
    // Done once, and before acquiring, because the level can't be changed on an acquired device.
    // Foreground access means the device is lost when the window loses focus.
    if (!k->cooperativeLevelSet) {
        if (HostInput_SetCooperativeLevel(k->device, AppWindow(),
                                          HOSTINPUT_COOP_NONEXCLUSIVE | HOSTINPUT_COOP_FOREGROUND |
                                              HOSTINPUT_COOP_NOWINKEY) != HOSTINPUT_OK) {
            p->acquired = p->polled = 0;
            return;
        }
        k->cooperativeLevelSet = 1;
    }
    // Set before acquisition is tried, so a keyboard that can't be acquired right now still counts
    // as present; `acquired` tells the two cases apart.
    p->polled = 1;
    if (!p->acquired) {
        int32_t r = HostInput_Acquire(k->device);
        // HOSTINPUT_FALSE means the device was already acquired, which serves as well as success.
        if (r != HOSTINPUT_OK && r != HOSTINPUT_FALSE) {
            return;
        }
        // Releases that happened while the device was not acquired were not seen, so an old entry
        // could leave a key stuck down.
        ClearKeyTable(p);
        p->acquired = 1;
    }
    if (HostInput_GetKeyboardState(k->device, p->state) != HOSTINPUT_OK) {
        ++k->stateReadFailures;
    } else {
        k->stateReadFailures = 0;
        // At most 16 events are taken per poll; the others wait in the device's buffer for the
        // next one.
        HostInputEvent events[16];
        uint32_t count = 16;
        int32_t r = HostInput_GetDeviceData(k->device, events, &count);
        if (r == HOSTINPUT_OK || r == HOSTINPUT_BUFFEROVERFLOW) {
            k->eventReadFailures = 0;
            for (uint32_t i = 0; i < count; ++i) {
                KeyEvent(k, events[i]);
            }
            if (r == HOSTINPUT_BUFFEROVERFLOW) {
                uint32_t none = 0;
                HostInput_GetDeviceData(k->device, nullptr, &none);
                // The lost events may have included releases, so the table can't be relied on. A
                // key still held counts as up until its next event.
                ClearKeyTable(p);
            }
        } else {
            ++k->eventReadFailures;
            // Dropping `acquired` makes the next poll acquire the device again and start from an
            // empty key table.
            if (r == HOSTINPUT_ERR_INPUTLOST || r == HOSTINPUT_ERR_NOTACQUIRED) {
                k->stateReadFailures = k->eventReadFailures = 0;
                p->acquired = 0;
            }
        }
    }
    // The eleventh failed state read without a success between gives up the acquisition, so the
    // next poll starts over.
    if (k->stateReadFailures > 10) {
        k->stateReadFailures = k->eventReadFailures = 0;
        p->acquired = 0;
    }
}

// Sticky, toggle and filter keys: the hotkeys are kept off while full screen, unless the user
// has the feature itself switched on.
void RestoreAccessibility(KEYBOARD_STATE* k) {
    if (!k->accessibility.saved) {
        return;
    }
    HostInputAccessibility a = {k->accessibility.stickyFlags, k->accessibility.toggleFlags,
                                k->accessibility.filterFlags};
    HostInput_SetAccessibility(&a);
}

uint32_t WithoutHotkeys(uint32_t flags) {
    if ((flags & HOSTINPUT_ACCESS_ON) != 0) {
        return flags;
    }
    // Clears just the two hotkey bits and keeps the user's other options.
    return flags & ~(HOSTINPUT_ACCESS_HOTKEYACTIVE | HOSTINPUT_ACCESS_CONFIRMHOTKEY);
}

// The window's events (sent by the window's thread).
enum : int32_t { WINDOW_EVENT_CREATED = 0, WINDOW_EVENT_STYLE_APPLIED = 1, WINDOW_EVENT_DESTROYING = 2 };

int32_t AccessibilityListener(int32_t event, void* data) {
    if (!g_keyboard.live) {
        return 0;
    }
    KEYBOARD_STATE* k = &g_keyboard.state;
    switch (event) {
        case WINDOW_EVENT_CREATED: {
            HostInputAccessibility a = {};
            // If the settings can't be read, `saved` stays as it was; while it is 0 the other
            // events change nothing.
            if (HostInput_GetAccessibility(&a)) {
                k->accessibility.stickyFlags = a.stickyFlags;
                k->accessibility.toggleFlags = a.toggleFlags;
                k->accessibility.filterFlags = a.filterFlags;
                k->accessibility.saved = 1;
            }
            break;
        }
        case WINDOW_EVENT_STYLE_APPLIED: {
            // Three words; the third is the windowed flag.
            const int32_t* style = static_cast<const int32_t*>(data);
            // A missing style record is treated like a windowed one, so the user's own flags go
            // back.
            if (style == nullptr || style[2] != 0) {
                RestoreAccessibility(k);
            } else if (k->accessibility.saved) {
                // Derived from the saved flags, not the current ones, so repeated full-screen
                // events give the same result.
                HostInputAccessibility a = {WithoutHotkeys(k->accessibility.stickyFlags),
                                            WithoutHotkeys(k->accessibility.toggleFlags),
                                            WithoutHotkeys(k->accessibility.filterFlags)};
                HostInput_SetAccessibility(&a);
            }
            break;
        }
        case WINDOW_EVENT_DESTROYING:
            RestoreAccessibility(k);
            break;
    }
    return 0;
}

// Constructing the static instance registers both hooks. Members are destroyed in reverse order,
// so `init`, whose destructor stops the keyboard, goes last.
struct KEYBOARD_OBJECTS {
    class INIT : public ZQLIBRARY::INIT_FUNCTION {
    public:
        INIT() { Lib_RegisterInitFunction(this, 0); }
        void Run() override { Keyboard_Init(); }
        ~INIT() override { Keyboard_Shutdown(); }
    } init;
    class UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
    public:
        UPDATE() { Lib_RegisterUpdateFunction(this, 0); }
        void Update() override { Keyboard_Update(); }
    } update;
};

KEYBOARD_OBJECTS g_keyboardObjects;

}  // namespace

// ---------------------------------------------------------------------------------------------

void Keyboard_Init() {
    // Starts are not counted: a second call does nothing, and one Keyboard_Shutdown ends it
    // however many calls came before.
    if (g_keyboard.live) {
        return;
    }
    KEYBOARD_STATE* k = &g_keyboard.state;
    // Must precede Lock_Init, or it would wipe the lock just made.
    std::memset(k, 0, sizeof *k);
    Lock_Init(&k->lock);
    // Chains the whole node array into the free list, with null after the last node. Enqueue draws
    // from this pool and allocates nothing.
    for (uint32_t i = 0; i < KEYBOARD_QUEUE_LENGTH; ++i) {
        k->nodes[i].next = i + 1 < KEYBOARD_QUEUE_LENGTH ? &k->nodes[i + 1] : nullptr;
    }
    k->freeHead = &k->nodes[0];
    HostInput_Init(HOSTINPUT_BACKEND_AUTO);
    k->inputStarted = 1;
    HostInputDevice* device = nullptr;
    // Failure here is not fatal: `device` stays null, the module still goes live, and polls report
    // no keyboard.
    if (HostInput_CreateDevice(HOSTINPUT_DEVICE_KEYBOARD, nullptr, &device) == HOSTINPUT_OK) {
        // Buffered events need a buffer size set before the device is acquired; without it no
        // characters could be read.
        if (HostInput_SetBufferSize(device, 1024) == HOSTINPUT_OK) {
            k->device = device;
        } else {
            HostInput_Release(device);
        }
    }
    // memset writes single bytes, so KEY_NONE has to fit in one and differ from the key indices,
    // or lookups would confuse the two.
    std::memset(g_keyboard.keyOfScanCode, KEY_NONE, sizeof g_keyboard.keyOfScanCode);
    for (int32_t i = 0; i < KEY_COUNT; ++i) {
        g_keyboard.keyOfScanCode[kScanCodes[i]] = static_cast<uint8_t>(i);
    }
    WindowListener_Set(0, AccessibilityListener);
    // Raised last, so the listener and the getters do not work on a half-built record.
    g_keyboard.live = 1;
}

// Undoes the start in reverse: the listener and `live` go first so no new work begins, the device
// is released before the input library stops, and the lock is destroyed after the final flush.
void Keyboard_Shutdown() {
    if (!g_keyboard.live) {
        return;
    }
    KEYBOARD_STATE* k = &g_keyboard.state;
    WindowListener_Clear(0);
    g_keyboard.live = 0;
    if (k->device != nullptr) {
        HostInput_Unacquire(k->device);
        HostInput_Release(k->device);
        k->device = nullptr;
    }
    if (k->inputStarted) {
        HostInput_Shutdown();
        k->inputStarted = 0;
    }
    FlushLocked(k);
    Lock_Destroy(&k->lock);
}

void Keyboard_Update() {
    if (!g_keyboard.live) {
        return;
    }
    KEYBOARD_STATE* k = &g_keyboard.state;
    Lock_Enter(&k->lock);
    PollLocked(k);
    // `present` means a device was there to poll, while `notAcquired` says its input is not
    // arriving, as when another window has the focus.
    k->present = k->poll.polled;
    k->notAcquired = k->poll.acquired ? 0 : 1;
    for (int32_t i = 0; i < KEY_COUNT; ++i) {
        // Translates from scan code order to key index order; the high bit of a state byte means
        // held. These flags come from the snapshot, not from the event-driven keyTable.
        k->keys[i] = (k->poll.state[kScanCodes[i]] & 0x80) != 0 ? 1 : 0;
    }
    Lock_Leave(&k->lock);
}

KEYBOARD_STATE* Keyboard_Get() { return g_keyboard.live ? &g_keyboard.state : nullptr; }

int32_t Keyboard_IsPresent() { return g_keyboard.live && g_keyboard.state.present ? 1 : 0; }

// Gives 0 while the device is not acquired, since keyTable may still hold modifiers from before
// the loss.
int32_t Keyboard_GetModifiers() {
    KEYBOARD_STATE* k = Keyboard_Get();
    if (k == nullptr || !k->present || k->notAcquired) {
        return 0;
    }
    return ModifiersOf(k->poll.keyTable);
}

// Returns 0 and leaves *keyIndex untouched for a code outside 0 to 255 or one without a key. A
// null keyIndex just asks whether the key is known.
int32_t Keyboard_KeyFromScanCode(int32_t scanCode, int32_t* keyIndex) {
    if (scanCode < 0 || scanCode > 255 || !g_keyboard.live) {
        return 0;
    }
    int32_t key = g_keyboard.keyOfScanCode[scanCode];
    if (key == KEY_NONE) {
        return 0;
    }
    if (keyIndex != nullptr) {
        *keyIndex = key;
    }
    return 1;
}

// Copies out the oldest event, skipping null outputs, and removes it unless `peek` is set. On an
// empty queue it returns 0 and writes nothing.
int32_t Keyboard_PopEvent(char16_t* character, int32_t* scanCode, uint8_t* modifiers, int32_t peek) {
    KEYBOARD_STATE* k = Keyboard_Get();
    if (k == nullptr) {
        return 0;
    }
    Lock_Enter(&k->lock);
    KEY_EVENT* e = k->usedHead;
    if (e != nullptr) {
        if (character != nullptr) *character = e->character;
        if (scanCode != nullptr) *scanCode = e->scanCode;
        if (modifiers != nullptr) *modifiers = e->modifiers;
        if (!peek) {
            k->usedHead = e->next;
            if (k->usedHead == nullptr) k->usedTail = nullptr;
            e->next = k->freeHead;
            k->freeHead = e;
        }
    }
    Lock_Leave(&k->lock);
    // The node may already be back in the free list; only its address is tested here, not its
    // contents.
    return e != nullptr ? 1 : 0;
}

void Keyboard_FlushEvents() {
    KEYBOARD_STATE* k = Keyboard_Get();
    if (k == nullptr) {
        return;
    }
    Lock_Enter(&k->lock);
    FlushLocked(k);
    Lock_Leave(&k->lock);
}

// These setters change just the saved copy; once flags have been saved, the host receives it at
// the next style event or restore.
void Keyboard_SetSavedStickyFlags(uint32_t flags) { g_keyboard.state.accessibility.stickyFlags = flags; }
void Keyboard_SetSavedToggleFlags(uint32_t flags) { g_keyboard.state.accessibility.toggleFlags = flags; }
void Keyboard_SetSavedFilterFlags(uint32_t flags) { g_keyboard.state.accessibility.filterFlags = flags; }
uint32_t Keyboard_GetSavedStickyFlags() { return g_keyboard.state.accessibility.stickyFlags; }
uint32_t Keyboard_GetSavedToggleFlags() { return g_keyboard.state.accessibility.toggleFlags; }
uint32_t Keyboard_GetSavedFilterFlags() { return g_keyboard.state.accessibility.filterFlags; }

char16_t Keyboard_CharacterOf(int32_t keyIndex, uint8_t modifiers, int32_t capsLock) {
    if (keyIndex < 0 || keyIndex >= KEY_COUNT) {
        return 0;
    }
    // Answered ahead of the tables, so keypad plus gives '+' and keypad Enter gives 13 whatever
    // the modifiers.
    if (keyIndex == KEY_ADD) return 43;
    if (keyIndex == KEY_NUMPADENTER) return 13;
    const CHARACTER_TABLES& t = Characters();
    char16_t c;
    // Ctrl wins over Shift: Ctrl+Shift+A gives 1, the same as Ctrl+A.
    if ((modifiers & (KEY_MOD_LCONTROL | KEY_MOD_RCONTROL)) != 0) {
        c = t.control[keyIndex];
    } else if ((modifiers & (KEY_MOD_LSHIFT | KEY_MOD_RSHIFT)) != 0) {
        c = t.shifted[keyIndex];
    } else {
        c = t.plain[keyIndex];
    }
    // Upper and lower case differ by 0x20, so Caps Lock turns 'a' (97) into 'A' (65), and Shift
    // with Caps Lock gives 'a' again. Digits and control codes fall outside both ranges and stay
    // unchanged.
    if (capsLock && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) {
        c ^= 0x20;
    }
    return c;
}

// Fills in the defaults on first use and doesn't test `live`, so bindings can be read before the
// keyboard starts.
KEY_BINDINGS* KeyBindings_Get() {
    if (!g_keyboard.bindingsMade) {
        KeyBindings_Reset();
    }
    return &g_keyboard.bindings;
}

void KeyBindings_Reset() {
    KEY_BINDINGS* b = &g_keyboard.bindings;
    // Leaves 0 for each key that has no row, which marks it as unbound.
    std::memset(b, 0, sizeof *b);
    // A row is key, then button, so several keys may share one: C and X both give 2. Were a key
    // listed twice, the later row would win.
    for (const int32_t* row : kDefaultBindings) {
        b->tables[0][row[0]] = row[1];
    }
    // The other tables begin as copies of table 0 and can then be changed separately.
    for (int32_t t = 1; t < KEY_BINDING_TABLES; ++t) {
        std::memcpy(b->tables[t], b->tables[0], sizeof b->tables[0]);
    }
    g_keyboard.bindingsMade = 1;
}
