// Menu definitions: the constant record of one screen (its address is its identity), its event
// table of action lists, the entries of item menus and their run-time states, and the numbered
// events the engine sends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY;
struct LIST_PLACEMENT;
class ZQSTRINGBUFFER;

// Event codes; they index the controller's 64-bit event mask.
enum MENU_EVENT : int32_t {
    MENU_EVENT_ENTER = 1,
    MENU_EVENT_EXIT = 2,
    MENU_EVENT_ACTIVATE = 3,
    MENU_EVENT_READY = 4,
    MENU_EVENT_LEAVE = 5,
    MENU_EVENT_FRAME = 6,
    MENU_EVENT_DRAW = 7,
    MENU_EVENT_AFTER_DRAW = 8,
    MENU_EVENT_BEFORE_DRAW = 9,
    MENU_EVENT_BACK = 10,
    MENU_EVENT_SELECT = 11,
    MENU_EVENT_CONFIRM = 12,
    MENU_EVENT_ALTERNATE = 13,
    MENU_EVENT_PREVIOUS = 14,
    MENU_EVENT_NEXT = 15,
    MENU_EVENT_INCREASE = 16,
    MENU_EVENT_DECREASE = 17,
    MENU_EVENT_BUTTON_8000 = 18,
    MENU_EVENT_UP = 19,
    MENU_EVENT_DOWN = 20,
    MENU_EVENT_LEFT = 21,
    MENU_EVENT_RIGHT = 22,
    MENU_EVENT_BUTTON_23 = 23,
    MENU_EVENT_BUTTON_24 = 24,
    MENU_EVENT_BUTTON_25 = 25,
    MENU_EVENT_BUTTON_26 = 26,
    MENU_EVENT_NAVIGATE = 27,
    MENU_EVENT_ACTION3 = 28,
    MENU_EVENT_BUTTON_29 = 29,
    MENU_EVENT_POINTER_OVER = 30,
    MENU_EVENT_POINTER_CLICK = 31,
    MENU_EVENT_NAVIGATE_OR_BACK = 32,
    MENU_EVENT_WHEEL = 33,
    MENU_EVENT_COVERED = 34,
    MENU_EVENT_UNCOVERED = 35,
    MENU_EVENT_NAVIGATION_OPENING = 36,
    MENU_EVENT_QUICKNAV_CLOSED = 37,
    MENU_EVENT_ONLINE_CHANGED = 38,
    MENU_EVENT_REQUIREMENTS_FAILED = 39,
    MENU_EVENT_QUICKNAV_CHOICE = 40,
    MENU_EVENT_REFRESH_FIRST = 41,
    MENU_EVENT_REFRESH_LAST = 44,
    MENU_EVENT_POPUP_OPENED = 47,
    MENU_EVENT_POPUP_CLOSED = 48,
    MENU_EVENT_CODE_COUNT = 64,
};

// Definition flags.
enum : uint32_t {
    MENU_DEF_BASE = 0x1,           // becomes the base level when entered
    MENU_DEF_ONLINE_LAYOUT = 0x2,  // layout found by name through the online layout provider
    MENU_DEF_BACK = 0x4,           // the back button is live (event 10, then a pop)
    MENU_DEF_SELECT_SOUND = 0x8,   // the select sound plays for events 12 and 13
    MENU_DEF_SELECT = 0x10,        // the select button is live (event 11)
    MENU_DEF_LEVEL_STATE = 0x20,   // a per-level state block
    // Over a paused game the page stands on a dark panel: its rows read against it, not against
    // the court and the crowd (screens whose picture is the game itself leave it off).
    MENU_DEF_GAME_PANEL = 0x40,
};

// Action kinds of an event table's action lists.
enum : int32_t {
    MENU_ACTION_END = 0,
    MENU_ACTION_CALL_CONTROLLER = 1,  // A(controller)
    MENU_ACTION_CALL_ARGUMENT = 2,    // A(controller, event argument)
    MENU_ACTION_CALL = 3,             // A()
    MENU_ACTION_CALL_WORD = 4,        // A(B)
    MENU_ACTION_CALL_TIME = 5,        // A(frame time)
    MENU_ACTION_CALL_PLAIN = 6,       // A()
    MENU_ACTION_POP = 7,
    MENU_ACTION_REPLACE = 8,
    MENU_ACTION_PUSH = 9,
    MENU_ACTION_PUSH_OVERLAY = 10,
    MENU_ACTION_COLLAPSE = 11,
    MENU_ACTION_KIND_COUNT = 12,
};

typedef void (*MENU_CONTROLLER_FN)(MENU_CONTROLLER* controller);
typedef void (*MENU_ARGUMENT_FN)(MENU_CONTROLLER* controller, int32_t argument);
typedef void (*MENU_PLAIN_FN)();
typedef void (*MENU_WORD_FN)(uint32_t word);
typedef void (*MENU_TIME_FN)(float frameTime);
// A definition's main handler, called after its event table for every event not masked off.
typedef void (*MENU_HANDLER)(MENU_CONTROLLER* controller, int32_t event);

union MENU_ACTION_TARGET {
    const void* none;
    MENU_CONTROLLER_FN withController;
    MENU_ARGUMENT_FN withArgument;
    MENU_PLAIN_FN plain;
    MENU_WORD_FN withWord;
    MENU_TIME_FN withTime;
    const MENU_DEFINITION* definition;
};

struct MENU_ACTION {
    int32_t kind;
    MENU_ACTION_TARGET a;
    uint32_t b;
};
static_assert(sizeof(MENU_ACTION) == 12);

constexpr MENU_ACTION MenuAction_End() { return MENU_ACTION{MENU_ACTION_END, {.none = nullptr}, 0}; }
constexpr MENU_ACTION MenuAction_Call(MENU_CONTROLLER_FN f) {
    return MENU_ACTION{MENU_ACTION_CALL_CONTROLLER, {.withController = f}, 0};
}
constexpr MENU_ACTION MenuAction_CallWithArgument(MENU_ARGUMENT_FN f) {
    return MENU_ACTION{MENU_ACTION_CALL_ARGUMENT, {.withArgument = f}, 0};
}
constexpr MENU_ACTION MenuAction_CallPlain(MENU_PLAIN_FN f) { return MENU_ACTION{MENU_ACTION_CALL, {.plain = f}, 0}; }
constexpr MENU_ACTION MenuAction_CallWithWord(MENU_WORD_FN f, uint32_t word) {
    return MENU_ACTION{MENU_ACTION_CALL_WORD, {.withWord = f}, word};
}
constexpr MENU_ACTION MenuAction_CallWithTime(MENU_TIME_FN f) {
    return MENU_ACTION{MENU_ACTION_CALL_TIME, {.withTime = f}, 0};
}
constexpr MENU_ACTION MenuAction_Pop() { return MENU_ACTION{MENU_ACTION_POP, {.none = nullptr}, 0}; }
constexpr MENU_ACTION MenuAction_Replace(const MENU_DEFINITION* d) {
    return MENU_ACTION{MENU_ACTION_REPLACE, {.definition = d}, 0};
}
constexpr MENU_ACTION MenuAction_Push(const MENU_DEFINITION* d) {
    return MENU_ACTION{MENU_ACTION_PUSH, {.definition = d}, 0};
}
constexpr MENU_ACTION MenuAction_PushOverlay(const MENU_DEFINITION* d) {
    return MENU_ACTION{MENU_ACTION_PUSH_OVERLAY, {.definition = d}, 0};
}
constexpr MENU_ACTION MenuAction_Collapse() { return MENU_ACTION{MENU_ACTION_COLLAPSE, {.none = nullptr}, 0}; }

// One pair of an event table; a table ends with the pair of code 0.
struct MENU_EVENT_PAIR {
    int32_t code;
    const MENU_ACTION* actions;  // ended by kind 0
};
static_assert(sizeof(MENU_EVENT_PAIR) == 8);

// An entry of a definition's text-slot list; a list ends with slot index 0.
struct MENU_TEXT_SLOT {
    int32_t slot;
    TEXT_HANDLE* secondary;
    TEXT_HANDLE* primary;
};
static_assert(sizeof(MENU_TEXT_SLOT) == 12);

// What the navigation button opens: a callback, or a quick-navigation definition.
struct MENU_NAVIGATION {
    MENU_CONTROLLER_FN callback;
    const MENU_DEFINITION* definition;
};

struct MENU_DEFINITION {
    TEXT_HANDLE* title;  // the handle lives in writable data: text handles count their references
    const char16_t* name;
    const MENU_EVENT_PAIR* events;
    MENU_HANDLER handler;
    int32_t section;
    int32_t (*sectionCallback)(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
    int32_t movieSet;  // 0 to 12; 1 starts none
    const MENU_TEXT_SLOT* textSlots;
    MENU_ENTRY* entries;
    TEXT_HANDLE* helpTexts;  // two lines
    const int32_t* (*requirementCallback)(MENU_CONTROLLER* controller);
    const int32_t* requirements;  // ids 1 to 16, ended by 0
    uint32_t (*stateSize)(MENU_CONTROLLER* controller);
    void** (*stateSlot)(MENU_CONTROLLER* controller);
    const LIST_PLACEMENT* listPlacements;
    const char16_t* sceneName;     // "null" or null: no layout
    const void* layoutCallbacks;   // the named-callback table bound to the page's layout
    const MENU_NAVIGATION* navigation;
    int32_t entryCount;
    uint32_t reserved;
    uint32_t flags;  // MENU_DEF_*
    int32_t mode;
};
static_assert(sizeof(MENU_DEFINITION) == 88);
static_assert(offsetof(MENU_DEFINITION, name) == 4);
static_assert(offsetof(MENU_DEFINITION, handler) == 12);
static_assert(offsetof(MENU_DEFINITION, entryCount) == 72);
static_assert(offsetof(MENU_DEFINITION, flags) == 80);

// Entry kinds.
enum : int32_t {
    MENU_ENTRY_ACTION = 11,
    MENU_ENTRY_SUBMENU = 12,
    MENU_ENTRY_GOTO = 13,
};

// Entry state flags.
enum : uint32_t {
    MENU_ENTRY_HIDDEN = 0x1,
    MENU_ENTRY_DISABLED = 0x2,
};

enum : uint32_t { MENU_NO_ENTRY = 0xFFFF };

struct MENU_ENTRY_STATE {
    uint32_t reserved;
    MENU_ENTRY* entry;
    TEXT_HANDLE label;  // a copy of the entry's label
    uint32_t flags;     // MENU_ENTRY_HIDDEN, MENU_ENTRY_DISABLED
};
static_assert(sizeof(MENU_ENTRY_STATE) == 16);

typedef float (*MENU_ENTRY_VALUE_FN)(MENU_ENTRY_STATE* state);
typedef int32_t (*MENU_ENTRY_STEP_FN)(MENU_ENTRY_STATE* state);
typedef TEXT_HANDLE (*MENU_ENTRY_TEXT_FN)(MENU_ENTRY_STATE* state);
typedef void (*MENU_ENTRY_DRAW_FN)(MENU_ENTRY_STATE* state, TEXT_HANDLE* target);
// Action, state, open and confirm callbacks: (controller, entry state).
typedef int32_t (*MENU_ENTRY_FN)(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);

// One item of an item or quick-navigation menu (writable data). The value callbacks keep the
// offsets the options list reads them by.
struct MENU_ENTRY {
    int32_t kind;
    TEXT_HANDLE* label;
    const MENU_DEFINITION* target;  // kinds 12 and 13
    MENU_ENTRY_VALUE_FN maximum;
    MENU_ENTRY_VALUE_FN minimum;
    MENU_ENTRY_VALUE_FN current;
    MENU_ENTRY_STEP_FN increase;
    MENU_ENTRY_STEP_FN decrease;
    MENU_ENTRY_TEXT_FN valueText;
    MENU_ENTRY_FN action;  // kind 11
    const char16_t* allowedCharacters;
    ZQSTRINGBUFFER* editBuffer;
    MENU_ENTRY_FN open;   // kind 12: must return non-zero for the sub-menu to open
    MENU_ENTRY_FN stateCallback;  // sets the hidden and disabled flags
    MENU_ENTRY_FN confirm;  // kinds 11 and 13: the pre-select check; kind 12: the leave hook
    int32_t leaf;           // counts as selectable by itself in the unavailable test
    uint32_t valueWords[3];
    MENU_ENTRY_DRAW_FN labelDraw;
    MENU_ENTRY_DRAW_FN valueDraw;
    MENU_ENTRY_DRAW_FN leftLabelDraw;
    MENU_ENTRY_DRAW_FN rightLabelDraw;
    MENU_ENTRY_STEP_FN increase2;
    MENU_ENTRY_STEP_FN decrease2;
    MENU_ENTRY_VALUE_FN maximum2;
    MENU_ENTRY_VALUE_FN minimum2;
    MENU_ENTRY_VALUE_FN current2;
    MENU_ENTRY_STATE state;
};
static_assert(offsetof(MENU_ENTRY, maximum) == 0x0C);
static_assert(offsetof(MENU_ENTRY, valueText) == 0x20);
static_assert(offsetof(MENU_ENTRY, allowedCharacters) == 0x28);
static_assert(offsetof(MENU_ENTRY, editBuffer) == 0x2C);
static_assert(offsetof(MENU_ENTRY, stateCallback) == 0x34);
static_assert(offsetof(MENU_ENTRY, labelDraw) == 0x4C);
static_assert(offsetof(MENU_ENTRY, increase2) == 0x5C);
static_assert(offsetof(MENU_ENTRY, current2) == 0x6C);
static_assert(sizeof(MENU_ENTRY) == 0x80);

// The room of the unavailable test's list of definitions seen.
enum : int32_t { MENU_SEEN_CAPACITY = 100 };

// For every entry of the top definition: state cleared, pointed at its entry, label copied.
void Menu_ResetEntryStates(MENU_CONTROLLER* controller);
// Every entry's state callback, then the column's quick-navigation cursor kept on a visible entry.
void Menu_RefreshEntryStates(MENU_CONTROLLER* controller, int32_t column);
int32_t Menu_IsEntryVisible(MENU_CONTROLLER* controller, int32_t column);
int32_t Menu_CountVisibleEntries(MENU_CONTROLLER* controller);
// Index of the n-th entry that is not hidden; MENU_NO_ENTRY when there is none.
uint32_t Menu_VisibleToEntryIndex(const MENU_DEFINITION* definition, int32_t n);
// Entries before it that are visible; MENU_NO_ENTRY when the index is not below the count.
uint32_t Menu_EntryToVisibleIndex(MENU_CONTROLLER* controller, uint32_t index);
MENU_ENTRY_STATE* Menu_GetEntryState(const MENU_DEFINITION* definition, uint32_t index);
int32_t Menu_IsSubMenuEntry(const MENU_ENTRY_STATE* state);
// A disabled entry is unavailable; a sub-menu entry also when nothing under it can be chosen.
int32_t Menu_IsEntryUnavailable(MENU_CONTROLLER* controller, const MENU_ENTRY_STATE* state);
// 1 when the top definition's table has a pair of that code with a non-empty action list.
int32_t Menu_HasEventHandler(MENU_CONTROLLER* controller, int32_t code);
int32_t Menu_DefinitionHasActions(const MENU_DEFINITION* definition, int32_t code);
int32_t Menu_UsesQuickNavHandler(const MENU_DEFINITION* definition);
int32_t Menu_UsesItemHandler(const MENU_DEFINITION* definition);
// The options menu rebuilds its rows from the entries.
void Menu_RefreshItems(MENU_CONTROLLER* controller, int32_t keep);
