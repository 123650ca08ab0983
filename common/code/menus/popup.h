// Modal popups: a box over a menu with a message, optionally options to answer with and items
// (tasks) that decide when it closes on its own. The blocking calls keep the whole program running
// by calling the main loop's frame themselves; the popup sits in its owner controller's popup
// chain, which runs its frame step and draws it, and its look is the painter of its style.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MODEL_INSTANCE;
struct POPUP_DIALOG;
class DIALOG_PAINTER;

enum : int32_t {
    POPUP_MAX_ITEMS = 10,
    POPUP_MAX_OPTIONS = 11,
    POPUP_STYLE_COUNT = 9,
    POPUP_STATE_OPENING = 0,
    POPUP_STATE_OPEN = 1,
    POPUP_STATE_CLOSING = 2,
    POPUP_STATE_CLOSED = 3,
    POPUP_ALL_PADS = -1,
    POPUP_TIMEOUT_SECONDS = 20,
};

enum : int32_t {
    POPUP_STYLE_BOX = 0,
    POPUP_STYLE_PLAINBOX = 1,
    POPUP_STYLE_LOADINGSCREEN = 2,
    POPUP_STYLE_BLANKSCREEN = 3,
    POPUP_STYLE_PERSPECTIVE = 4,
    POPUP_STYLE_PERSPECTIVE_STATIC = 5,
    POPUP_STYLE_AUTOSAVEBUG = 6,
    POPUP_STYLE_HELPOVERLAY = 7,
    POPUP_STYLE_HIDDEN = 8,
};

constexpr uint32_t POPUP_FONT = 0x5F578240u;
constexpr uint32_t POPUP_WAIT_FONT = 0xBE6F2C47u;
constexpr uint32_t POPUP_ITEM_SUFFIX_TEXT = 0x5F8F13DCu;

typedef void (*MENU_ITEM_OPEN)(POPUP_DIALOG* popup, POPUP_DIALOG* same);
typedef void (*MENU_ITEM_FINISH)(POPUP_DIALOG* popup);
// Non-zero keeps the popup open.
typedef int32_t (*MENU_ITEM_FRAME)(POPUP_DIALOG* popup, float frameTime);
typedef void (*MENU_ITEM_DONE)(POPUP_DIALOG* popup);

struct MENU_ITEM {
    MENU_ITEM_OPEN open;
    MENU_ITEM_FINISH finish;  // called once, then cleared
    MENU_ITEM_FRAME frame;
    MENU_ITEM_DONE done;  // when the final state is 2
    uint32_t user;
    float timeLeft;
    int32_t timed;
    float minTime;
    float timeLimit;
    int32_t state;  // 2 after init, 0 while running, 1 when its time ran out
    TEXT_HANDLE label;
    int32_t id;
    int32_t hidden;
};
static_assert(sizeof(MENU_ITEM) == 52);
static_assert(offsetof(MENU_ITEM, timeLeft) == 20);
static_assert(offsetof(MENU_ITEM, state) == 36);
static_assert(offsetof(MENU_ITEM, hidden) == 48);

// One option line; a table ends with an empty text.
struct POPUP_OPTION {
    TEXT_HANDLE text;
    int32_t value;
};
static_assert(sizeof(POPUP_OPTION) == 8);

struct POPUP_RECT {
    float x, y, width, height;
};

struct POPUP_DIALOG {
    POPUP_DIALOG* next;  // the popup below in the owner's chain
    int32_t state;
    int32_t style;
    int32_t lineMode;  // text box alignment for the message: 4 left, 6 centred
    TEXT_HANDLE message;
    const POPUP_OPTION* options;
    int32_t optionCount;  // counted at open, at most 11
    int32_t selected;
    MENU_ITEM items[POPUP_MAX_ITEMS];
    int32_t currentItem;  // -1 outside an item's callback
    int32_t currentState;
    int32_t itemCount;
    uint32_t font;
    MODEL_INSTANCE* frameScene;
    MODEL_INSTANCE* selectedScene;
    MODEL_INSTANCE* normalScene;
    int32_t cancellable;
    int32_t cancelled;
    int32_t shown;
    int32_t pad;  // the one slot that may answer, or -1 for all
    int32_t answeringSlot;
    int32_t wrap;
    float widestOption;
    POPUP_RECT rect;
    float inputDelay;
    MENU_CONTROLLER* owner;
    MENU_CONTROLLER* drawOwner;
    DIALOG_PAINTER* painter;
    LAYOUT_INSTANCE* layout;
    uint32_t openFrame;  // the engine frame at open
    int32_t stepping;    // set while its frame step runs
};

// The frame the blocking calls run while a popup shows (the program's main-loop frame; false when
// the engine asks to quit). Without one a popup cannot run and the blocking calls return -1 at once.
typedef bool (*POPUP_FRAME_FUNCTION)(MENU_CONTROLLER* menu);
void Popup_SetFrameFunction(POPUP_FRAME_FUNCTION frame);
POPUP_FRAME_FUNCTION Popup_GetFrameFunction();

void MenuItem_Init(MENU_ITEM* item);
void MenuItem_Release(MENU_ITEM* item);
void Popup_Init(POPUP_DIALOG* popup);
void Popup_Release(POPUP_DIALOG* popup);

// Start-up: the shared message and wait popups and their option sets.
void MenuPopups_Init();

// The blocking calls: the chosen option's value, or -1 (no options, cancelled, the engine asked
// to quit, or no controller to run the popup on).
int32_t Popup_RunModal(POPUP_DIALOG* popup, int32_t style, TEXT_HANDLE message, const POPUP_OPTION* options,
                       const POPUP_RECT* rect, float inputDelay, MENU_CONTROLLER* owner, int32_t cancellable,
                       int32_t pad, int32_t lineMode, const MENU_ITEM* items, int32_t itemCount, int32_t wrap);
int32_t Popup_Show(POPUP_DIALOG* popup, TEXT_HANDLE message, const POPUP_OPTION* options, MENU_ITEM_FRAME frame,
                   MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad, const MENU_ITEM* items,
                   int32_t itemCount, int32_t wrap);
int32_t Popup_ShowAt(POPUP_DIALOG* popup, TEXT_HANDLE message, const POPUP_OPTION* options, MENU_ITEM_FRAME frame,
                     MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad, const MENU_ITEM* items,
                     int32_t itemCount, int32_t wrap, const POPUP_RECT* rect, float inputDelay);
int32_t Popup_ShowWithKind(POPUP_DIALOG* popup, TEXT_HANDLE message, const POPUP_OPTION* options,
                           MENU_ITEM_FRAME frame, MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad,
                           const MENU_ITEM* items, int32_t itemCount, int32_t wrap, int32_t style);
int32_t Popup_ShowWithTimeout(POPUP_DIALOG* popup, TEXT_HANDLE message, const POPUP_OPTION* options,
                              MENU_ITEM_FRAME frame, MENU_CONTROLLER* owner, int32_t cancellable, int32_t pad,
                              const MENU_ITEM* items, int32_t itemCount, int32_t wrap);
int32_t Popup_ShowMessage(MENU_CONTROLLER* owner, TEXT_HANDLE message, int32_t pad);
// 1 when the option with value 2 was chosen.
int32_t Popup_AskYesNo(MENU_CONTROLLER* owner, TEXT_HANDLE message, int32_t pad);
void Popup_ShowTimed(MENU_CONTROLLER* owner, TEXT_HANDLE message, float seconds);
void Popup_WaitForLoads(MENU_CONTROLLER* owner = nullptr);
typedef int32_t (*POPUP_CONDITION)(const char16_t* argument);
void Popup_WaitUntil(MENU_CONTROLLER* owner, const char16_t* argument, TEXT_HANDLE title, POPUP_CONDITION condition,
                     int32_t style);
void Popup_DrawOnce(TEXT_HANDLE message, int32_t style, int32_t lineMode);

void Popup_AddTask(POPUP_DIALOG* popup, const MENU_ITEM* item);
void Popup_RemoveTask(POPUP_DIALOG* popup, const MENU_ITEM* item);
void Popup_SetLines(POPUP_DIALOG* popup, const POPUP_OPTION* options);
int32_t Popup_CountLines(const POPUP_DIALOG* popup);
int32_t Popup_GetAnsweringSlot(const POPUP_DIALOG* popup);
void Popup_SetRect(POPUP_DIALOG* popup, float x, float y, float width, float height);
void Popup_Close(POPUP_DIALOG* popup);
void Popup_StartClosing(POPUP_DIALOG* popup);
// The frame step and draw of a controller's top popup (the controller runs them).
void Popup_FrameStep(MENU_CONTROLLER* controller);
void Popup_Draw(MENU_CONTROLLER* controller);
int32_t Popup_IsShowing(MENU_CONTROLLER* controller);

// The notice window: one text in a box that takes no input and blocks no menu (the saves show it
// while they work). A width or height of 0 places it on the wait popup's band. Opening again
// replaces the text; the frame draws it over the menus (MessageBox_DrawNotice).
void MessageBox_OpenNotice(uint32_t textId, int32_t x, int32_t y, int32_t width, int32_t height);
void MessageBox_SetNoticeText(uint32_t textId);
void MessageBox_CloseNotice();
int32_t MessageBox_IsNoticeOpen();
uint32_t MessageBox_GetNoticeTextId();  // 0 while closed
uint32_t MessageBox_GetLastNoticeTextId();  // the text shown last, kept after the close
void MessageBox_DrawNotice();
MENU_CONTROLLER* Popup_GetDrawOwner(const POPUP_DIALOG* popup);
POPUP_DIALOG* Popup_GetNext(const POPUP_DIALOG* popup);
void Popup_SetNext(POPUP_DIALOG* popup, POPUP_DIALOG* next);
void Popup_SetSharedText(TEXT_HANDLE text);
TEXT_HANDLE Popup_GetSharedText();
// Lets the shared slot's text go (the text pool does so as it shuts).
void Popup_ReleaseSharedText();
// The callback table the perspective painters bind the popup layout with: the message, option and
// highlight fields and the panel materials of the three size classes.
const LAYOUT_CALLBACK_TABLE* Popup_GetPerspectiveCallbacks();
// Number of options of a table (up to its empty text, at most 11 read).
int32_t Popup_CountOptions(const POPUP_OPTION* options);
