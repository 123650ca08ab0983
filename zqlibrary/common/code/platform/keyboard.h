// The system keyboard: held keys by key index, a queue of typed characters, the key-binding
// tables read by the keyboard-and-mouse controller, and the accessibility hotkeys kept off
// while the game runs full screen.
#pragma once

#include <cstdint>

#include "core/thread.h"

struct HostInputDevice;

// The keys the engine knows, in its own order.
enum KEY_INDEX : int32_t {
    KEY_ABNT_C1, KEY_ABNT_C2, KEY_ADD, KEY_APPS, KEY_AT, KEY_AX, KEY_CALCULATOR, KEY_COLON,
    KEY_CONVERT, KEY_DECIMAL, KEY_DIVIDE, KEY_END, KEY_F13, KEY_F14, KEY_F15, KEY_HOME,
    KEY_INSERT, KEY_KANA, KEY_KANJI, KEY_MAIL, KEY_MEDIASELECT, KEY_MEDIASTOP, KEY_MULTIPLY,
    KEY_MUTE, KEY_MYCOMPUTER, KEY_NEXT, KEY_NEXTTRACK, KEY_NOCONVERT,
    KEY_NUMPAD0, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3, KEY_NUMPAD4, KEY_NUMPAD5, KEY_NUMPAD6,
    KEY_NUMPAD7, KEY_NUMPAD8, KEY_NUMPAD9,
    KEY_NUMPADCOMMA, KEY_NUMPADENTER, KEY_NUMPADEQUALS, KEY_OEM_102, KEY_PAUSE, KEY_PLAYPAUSE,
    KEY_POWER, KEY_PREVTRACK, KEY_PRIOR, KEY_SLEEP, KEY_STOP, KEY_SUBTRACT, KEY_SYSRQ,
    KEY_UNDERLINE, KEY_UNLABELED, KEY_VOLUMEDOWN, KEY_VOLUMEUP, KEY_WAKE, KEY_WEBBACK,
    KEY_WEBFAVORITES, KEY_WEBFORWARD, KEY_WEBHOME, KEY_WEBREFRESH, KEY_WEBSEARCH, KEY_WEBSTOP,
    KEY_YEN,
    KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9,
    KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I, KEY_J, KEY_K, KEY_L, KEY_M,
    KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R, KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z,
    KEY_GRAVE, KEY_MINUS, KEY_EQUALS, KEY_LBRACKET, KEY_RBRACKET, KEY_BACKSLASH, KEY_SEMICOLON,
    KEY_APOSTROPHE, KEY_COMMA, KEY_PERIOD, KEY_SLASH, KEY_SPACE, KEY_CAPITAL, KEY_SCROLL,
    KEY_NUMLOCK, KEY_BACK, KEY_DELETE, KEY_TAB, KEY_RETURN, KEY_ESCAPE,
    KEY_LCONTROL, KEY_LMENU, KEY_LSHIFT, KEY_LWIN, KEY_RCONTROL, KEY_RMENU, KEY_RSHIFT, KEY_RWIN,
    KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN,
    KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11,
    KEY_F12,
    KEY_COUNT,
    KEY_NONE = KEY_COUNT,
};
static_assert(KEY_NUMPAD9 == 37 && KEY_0 == 64 && KEY_A == 74 && KEY_GRAVE == 100 && KEY_F1 == 132);
static_assert(KEY_SPACE == 111 && KEY_LEFT == 128 && KEY_COUNT == 144);

// Modifier mask bits.
enum : uint8_t {
    KEY_MOD_LCONTROL = 0x01,
    KEY_MOD_LSHIFT = 0x02,
    KEY_MOD_LALT = 0x04,
    KEY_MOD_LWIN = 0x08,
    KEY_MOD_RCONTROL = 0x10,
    KEY_MOD_RSHIFT = 0x20,
    KEY_MOD_RALT = 0x40,
    KEY_MOD_RWIN = 0x80,
};

enum : uint32_t { KEYBOARD_QUEUE_LENGTH = 32 };

struct KEY_EVENT {
    char16_t character;
    int32_t scanCode;
    uint8_t modifiers;
    KEY_EVENT* next;  // used or free list
};

struct KEYBOARD_POLL {
    int32_t acquired;
    int32_t polled;
    uint8_t state[256];      // key bytes by scan code from the last state read
    int32_t keyTable[KEY_COUNT];  // keys down as the buffered events tell
    int32_t capsLock;
    int32_t scrollLock;
    int32_t numLock;
};

// The user's accessibility settings as read when the window was made.
struct KEYBOARD_ACCESSIBILITY {
    uint32_t stickyFlags;
    uint32_t toggleFlags;
    uint32_t filterFlags;
    int32_t saved;
};

struct KEYBOARD_STATE {
    THREAD_LOCK lock;
    int32_t notAcquired;
    int32_t present;
    int32_t keys[KEY_COUNT];
    KEY_EVENT nodes[KEYBOARD_QUEUE_LENGTH];
    KEY_EVENT* usedHead;  // oldest first
    KEY_EVENT* usedTail;
    KEY_EVENT* freeHead;
    int32_t inputStarted;  // the host input system was started for this record
    HostInputDevice* device;
    int32_t cooperativeLevelSet;
    int32_t stateReadFailures;
    int32_t eventReadFailures;
    KEYBOARD_POLL poll;
    KEYBOARD_ACCESSIBILITY accessibility;
};

// The module's start, per-update read and end (run by its init and update objects).
void Keyboard_Init();
void Keyboard_Update();
void Keyboard_Shutdown();

KEYBOARD_STATE* Keyboard_Get();  // null before the init ran
int32_t Keyboard_IsPresent();
int32_t Keyboard_GetModifiers();
int32_t Keyboard_KeyFromScanCode(int32_t scanCode, int32_t* keyIndex);
// The oldest typed key; with peek it stays queued. Any out pointer may be null.
int32_t Keyboard_PopEvent(char16_t* character, int32_t* scanCode, uint8_t* modifiers, int32_t peek);
void Keyboard_FlushEvents();

void Keyboard_SetSavedStickyFlags(uint32_t flags);
void Keyboard_SetSavedToggleFlags(uint32_t flags);
void Keyboard_SetSavedFilterFlags(uint32_t flags);
uint32_t Keyboard_GetSavedStickyFlags();
uint32_t Keyboard_GetSavedToggleFlags();
uint32_t Keyboard_GetSavedFilterFlags();

// The character a key gives with a modifier mask and the caps-lock state (0: none).
char16_t Keyboard_CharacterOf(int32_t keyIndex, uint8_t modifiers, int32_t capsLock);

// Key bindings: per key a value 0 to 24 that the keyboard-and-mouse controller turns into a
// raw input (1 to 20 the key-binding buttons, 21 to 24 the hat directions).
enum : int32_t { KEY_BINDING_TABLES = 5, KEY_BINDING_VALUES = 25 };

struct KEY_BINDINGS {
    int32_t active;  // 0 to 4
    int32_t tables[KEY_BINDING_TABLES][KEY_COUNT];
};

KEY_BINDINGS* KeyBindings_Get();  // made on first use: table 0 the defaults, 1 to 4 copies
void KeyBindings_Reset();         // back to the defaults in every table, table 0 active
