// Menu input: the standard input step that turns pad, keyboard and pointer input into menu
// events (the button table, stick auto-repeat, back, select, cursor pairs), the five standard
// main handlers every definition uses, and the menu sounds.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

// Menu button masks of the input slots' button words.
enum : uint32_t {
    MENU_BUTTON_SELECT = 0x1,
    MENU_BUTTON_PRIMARY = 0x4,
    MENU_BUTTON_SECONDARY = 0xA,
    MENU_BUTTON_HELP = 0x10,
    MENU_BUTTON_ALTERNATE = 0x20,
    MENU_BUTTON_PAIR2_DECREASE = 0x40,
    MENU_BUTTON_PAIR2_INCREASE = 0x80,
    MENU_BUTTON_PAIR1_DECREASE = 0x100,
    MENU_BUTTON_PAIR1_INCREASE = 0x200,
    MENU_BUTTON_8000 = 0x8000,
    MENU_BUTTON_ALT_DECREASE = 0x100000,
    MENU_BUTTON_ALT_INCREASE = 0x200000,
    MENU_BUTTON_UP = 0x1000000,
    MENU_BUTTON_DOWN = 0x2000000,
    MENU_BUTTON_LEFT = 0x4000000,
    MENU_BUTTON_RIGHT = 0x8000000,
    MENU_BUTTON_DIRECTIONS = 0xF000000,
    MENU_BUTTON_POINTER_CLICK = 0x10000000,
    MENU_BUTTON_NAV_OR_BACK = 0x20000000,
};

enum : int32_t {
    MENU_BUTTON_TABLE_SIZE = 11,
    MENU_REPEAT_STEPS = 18,
};

// The auto-repeat of the stick directions: first repeat after 0.25 s, then intervals of
// 0.1 - 0.07 x count / 18 s.
constexpr float MENU_REPEAT_DELAY = 0.25f;
constexpr float MENU_REPEAT_INTERVAL = 0.1f;
constexpr float MENU_REPEAT_SHRINK = 0.07f;
// A repeat timer within this of 0 has run out: frame times that add up to the delay in exact
// numbers leave a rounding residue in single precision.
constexpr float MENU_REPEAT_EPSILON = 1e-6f;
// A pointer move smaller than this is not a move.
constexpr float MENU_POINTER_EPSILON = 0.000625f;

struct MENU_BUTTON {
    uint32_t mask;
    int32_t event;
};

typedef void (*MENU_ITEM_CALLBACK)(MENU_CONTROLLER* controller);

// Start-up of the menu engine: the button table, the controller pool, the front-end slots.
void Menu_InitSystem();
void Menu_ShutdownSystem();
void Menu_InitInput();
const MENU_BUTTON* Menu_GetButtonTable();

// The slot's buttons; 0 for a null controller, a locked page or a slot the controller may not read.
uint32_t Menu_GetHeldButtons(MENU_CONTROLLER* controller, int32_t slot, int32_t layer);
uint32_t Menu_GetPadButtons(MENU_CONTROLLER* controller, int32_t slot, int32_t layer);
uint32_t Menu_GetRepeatButtons(MENU_CONTROLLER* controller, int32_t slot, int32_t layer);
uint32_t Menu_GetReleasedButtons(MENU_CONTROLLER* controller, int32_t slot, int32_t layer);
uint32_t Menu_GetCameraAngle(MENU_CONTROLLER* controller, int32_t slot, int32_t layer);
float Menu_GetAnalogButton(MENU_CONTROLLER* controller, int32_t slot, int32_t layer, int32_t button);
// 1 when the slot (0 to 13) may drive the controller: in its slot mask and let by its filter.
int32_t Menu_AcceptsSlot(MENU_CONTROLLER* controller, int32_t slot);
// The buttons of the on-screen keyboard screen, by role. A pad types with its face buttons
// (confirm types the focused key, the others delete, space and cancel), Start finishes, the left
// shoulder holds shift, the right one slides the phrase panel in and out, the stick clicks move
// the text cursor and the page pair scrolls the suggestions. The keyboard-and-mouse port reaches
// the same roles through the text-entry key layout (Return finishes, Escape cancels, the arrows
// move between keys, Tab slides the phrase panel).
enum MENU_KEYBOARD_BUTTON : int32_t {
    MENU_KEYBOARD_UP = 0,
    MENU_KEYBOARD_DOWN,
    MENU_KEYBOARD_LEFT,
    MENU_KEYBOARD_RIGHT,
    MENU_KEYBOARD_CONFIRM,
    MENU_KEYBOARD_CANCEL,
    MENU_KEYBOARD_DELETE,
    MENU_KEYBOARD_SPACE,
    MENU_KEYBOARD_START,
    MENU_KEYBOARD_SHIFT,
    MENU_KEYBOARD_PHRASES,
    MENU_KEYBOARD_CURSOR_LEFT,
    MENU_KEYBOARD_CURSOR_RIGHT,
    MENU_KEYBOARD_SCROLL_UP,
    MENU_KEYBOARD_SCROLL_DOWN,
    MENU_KEYBOARD_ROLES,
};
// The button mask of a role; 0 outside the roles.
uint32_t Menu_GetKeyboardButtonMask(int32_t role);
uint32_t Menu_GetPrimaryButtonMask();
// The buttons a screen that reads the pads itself leaves out: every button while the controller
// has a popup (A) or its top page's input is locked (B), else none.
uint32_t Menu_GetExcludedButtonsA(MENU_CONTROLLER* controller);
uint32_t Menu_GetExcludedButtonsB(MENU_CONTROLLER* controller);
uint32_t Menu_GetSecondaryButtonMask();
// A handler of event 10 keeps the engine from popping.
void Menu_MarkBackHandled(MENU_CONTROLLER* controller);

// Plays the cue when menu sounds are enabled.
void Menu_PlaySound(const char16_t* cue);
void Menu_SetSoundsEnabled(int32_t enabled);
int32_t Menu_GetSoundsEnabled();
void Menu_PlayEventSound(int32_t code);
void Menu_SetValueFreeze(int32_t freeze);
int32_t Menu_GetValueFreeze();
void Menu_SetItemCallback(MENU_ITEM_CALLBACK callback);
MENU_ITEM_CALLBACK Menu_GetItemCallback();

// The five standard main handlers.
void Menu_StandardHandler(MENU_CONTROLLER* controller, int32_t event);
void Menu_ItemMenuHandler(MENU_CONTROLLER* controller, int32_t event);
void Menu_ListMenuHandler(MENU_CONTROLLER* controller, int32_t event);
void Menu_QuickNavHandler(MENU_CONTROLLER* controller, int32_t event);
void Menu_ItemMenuHandlerAlt(MENU_CONTROLLER* controller, int32_t event);
// Increase and decrease: with a tab record the next or previous tab's screen replaces the top
// (result 0); without one events 16 and 17 (the dispatch's result).
int32_t Page_NextTab(MENU_CONTROLLER* controller);
int32_t Page_PrevTab(MENU_CONTROLLER* controller);
// Events 27 and 32: event 36, then the definition's navigation callback or quick-navigation bar.
void Page_RunNavigation(MENU_CONTROLLER* controller);
// Run by every standard handler on event 6.
void Menu_StandardInputStep(MENU_CONTROLLER* controller);
// The event a click on one of the page's arrow elements stands for, by the element's action name:
// 14, 15, 16 or 17; 0 when no arrow is under the pointer or a popup is open.
int32_t Menu_GetClickedArrowEvent(const MENU_CONTROLLER* controller);
