// The quick-navigation bar: cascading columns of navigation definitions over a screen. Choosing a
// sub-menu entry opens the next column, a go-to entry leaves for its screen. Only the last column
// is a menu on the stack (an overlay page, the screen keeps running under it); the bar remembers
// the columns the user went through, so a back press on a base screen can open it where they were.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY_STATE;
struct MENU_NAVIGATION;

constexpr uint32_t QUICKNAV_KEYS_TEXT = 0x6E3A91C5u;  // the keys line under the pause bar

enum : int32_t {
    QUICKNAV_CLOSING = 0,
    QUICKNAV_OPENING = 1,
    QUICKNAV_STEPPING_BACK = 2,
    QUICKNAV_STEADY = 3,
    QUICKNAV_MAX_COLUMNS = 255,
    QUICKNAV_DEFAULT_SECTION = 2,
    QUICKNAV_POINTER_ROWS = 8,
    QUICKNAV_TITLE_GROUPS = 5,  // column titles a template shows at once
};

struct QUICKNAV_COLUMN {
    const MENU_DEFINITION* definition;
    int32_t cursor;
};

struct QUICKNAV_HISTORY {
    int32_t count;
    int32_t flag;  // frozen (history) or suppress (saved history), one-shot
    QUICKNAV_COLUMN entries[QUICKNAV_MAX_COLUMNS];
};

struct QUICKNAV_STATE {
    int32_t state;
    int32_t open;
    int32_t takesInput;
    int32_t cursors[QUICKNAV_MAX_COLUMNS];  // the live cursor of each column
    int32_t section;
    int32_t skipCapture;
    QUICKNAV_HISTORY history;
    QUICKNAV_HISTORY saved;
    QUICKNAV_COLUMN columns[QUICKNAV_MAX_COLUMNS];
    int32_t columnCount;
    int32_t baseColumns;
    int32_t closingColumns;
};

// The layouts the bar draws itself with: each names its layout, how many rows a column shows,
// the callbacks it is bound with and the functions that animate it. The one whose name the top
// page's layout refers to is the active one.
typedef void (*QUICKNAV_TEMPLATE_FRAME)(MENU_CONTROLLER* controller);
typedef void (*QUICKNAV_TEMPLATE_EVENT)(MENU_CONTROLLER* controller, int32_t code);
struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct QUICKNAV_TEMPLATE {
    int32_t rows;
    const char16_t* name;
    const LAYOUT_CALLBACK_TABLE* callbacks;
    QUICKNAV_TEMPLATE_FRAME frame;
    QUICKNAV_TEMPLATE_EVENT event;
    LAYOUT_INSTANCE* layout;  // found at the last bind, or null
};
enum : int32_t {
    QUICKNAV_TEMPLATE_COUNT = 7,
    QUICKNAV_TEMPLATE_DEFAULT = 6,  // "template_quicknav", active when no page refers to another
};
// The template event codes.
enum : int32_t {
    QUICKNAV_TEMPLATE_RESET = 0,
    QUICKNAV_TEMPLATE_UP = 1,
    QUICKNAV_TEMPLATE_DOWN = 2,
    QUICKNAV_TEMPLATE_BACK = 4,
    QUICKNAV_TEMPLATE_OPEN = 5,
    QUICKNAV_TEMPLATE_CLOSE = 6,
    QUICKNAV_TEMPLATE_CHOOSE = 7,
};
// The name hash of the quick-navigation templates' state animation.
constexpr uint32_t QUICKNAV_STATE_ANIM = 0xED157577u;

// Looks every template's layout up, binds those found and picks the active template.
void QuickNav_BindTemplates(MENU_CONTROLLER* controller);
// The keys a keyboard player steers the bar with, under its column while it is open over a game
// (the pause bar): QUICKNAV_KEYS_TEXT.
void QuickNav_DrawKeys(MENU_CONTROLLER* controller);
const QUICKNAV_TEMPLATE* QuickNav_GetTemplate(int32_t index);  // null outside 0 to 6
const QUICKNAV_TEMPLATE* QuickNav_GetActiveTemplate();
int32_t QuickNav_TemplatesBound();

// A choice must pass both hooks (when set).
typedef int32_t (*QUICKNAV_CHOICE_HOOK)(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
void QuickNav_SetChoiceHookA(QUICKNAV_CHOICE_HOOK hook);
void QuickNav_SetChoiceHookB(QUICKNAV_CHOICE_HOOK hook);

// The navigation of the kit's screens that a bar opens in place of the base screen (the save file
// screens): back brings that bar again, where a pop left the front end for the title page. The
// league names its bar button and its main bar at start; without a button the bar itself opens.
extern const MENU_NAVIGATION QUICKNAV_BAR_NAVIGATION;
void QuickNav_SetBarNavigation(void (*button)(MENU_CONTROLLER* controller), const MENU_DEFINITION* bar);

QUICKNAV_STATE* QuickNav_GetStateRecord(MENU_CONTROLLER* controller);  // null for a null controller
void QuickNav_Reset(MENU_CONTROLLER* controller);

void QuickNav_Open(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void QuickNav_Close(MENU_CONTROLLER* controller);
int32_t QuickNav_IsOpen(MENU_CONTROLLER* controller);
int32_t QuickNav_GetState(MENU_CONTROLLER* controller);
void QuickNav_SetState(MENU_CONTROLLER* controller, int32_t state);
void QuickNav_SetTakesInput(MENU_CONTROLLER* controller, int32_t flag);
int32_t QuickNav_TakesInput(MENU_CONTROLLER* controller);
int32_t QuickNav_GetColumnCount(MENU_CONTROLLER* controller);
const MENU_DEFINITION* QuickNav_GetColumnMenu(MENU_CONTROLLER* controller, int32_t column);
int32_t QuickNav_GetColumnCursor(MENU_CONTROLLER* controller, int32_t column);
// The live cursor of a column; while the bar is closed, the cursor of the controller's top level.
int32_t QuickNav_GetCursor(MENU_CONTROLLER* controller, int32_t column);
void QuickNav_SetCursor(MENU_CONTROLLER* controller, int32_t column, int32_t index);
int32_t QuickNav_GetSection(MENU_CONTROLLER* controller);
int32_t QuickNav_GetStoredSection(MENU_CONTROLLER* controller);
void QuickNav_SetSection(MENU_CONTROLLER* controller, int32_t section);
int32_t QuickNav_IsNavMenu(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
int32_t QuickNav_IsClosingColumns(MENU_CONTROLLER* controller);

void QuickNav_PushColumn(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state, const MENU_DEFINITION* definition);
void QuickNav_PopColumn(MENU_CONTROLLER* controller);
void QuickNav_CloseColumns(MENU_CONTROLLER* controller);
void QuickNav_Back(MENU_CONTROLLER* controller);
void QuickNav_CloseWithBack(MENU_CONTROLLER* controller);
void QuickNav_CursorUp(MENU_CONTROLLER* controller);
void QuickNav_CursorDown(MENU_CONTROLLER* controller);
void QuickNav_PointerSelect(MENU_CONTROLLER* controller);
void QuickNav_CheckChoice(MENU_CONTROLLER* controller);
void QuickNav_Choose(MENU_CONTROLLER* controller);
void QuickNav_FrameStep(MENU_CONTROLLER* controller);
// The last column's cursor onto a visible entry (a column page entered or activated again).
void QuickNav_RestoreCursor(MENU_CONTROLLER* controller);
void QuickNav_RefreshColumns(MENU_CONTROLLER* controller);
// The item-menu variant's frame: the first visible row follows its cursor.
void QuickNav_RunTemplates(MENU_CONTROLLER* controller);
int32_t QuickNav_GetFirstRow(int32_t column);
// The entries of the open bar's columns are looked at again (their states and cursors).
void QuickNav_RefreshEntries();

// The bar trail from that bar down is remembered for the next opening (skipped once after
// QuickNav_SuppressRestore); only its first level kept; one level back with the back cue (nothing
// on the first level); the bar's level replaced by another bar.
void QuickNav_MarkSaved(MENU_CONTROLLER* controller, const MENU_DEFINITION* from);
void QuickNav_KeepRootOfTrail(MENU_CONTROLLER* controller);
void QuickNav_StepBack(MENU_CONTROLLER* controller);
void QuickNav_GoToBar(MENU_CONTROLLER* controller, int32_t level, const MENU_DEFINITION* bar);

void QuickNav_RecordHistory(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void QuickNav_ForgetHistory(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition);
void QuickNav_ClearHistory(MENU_CONTROLLER* controller);
void QuickNav_HistoryStep(MENU_CONTROLLER* controller);
int32_t QuickNav_RestoreHistory(MENU_CONTROLLER* controller);
void QuickNav_FreezeHistory(MENU_CONTROLLER* controller);
void QuickNav_SkipCapture(MENU_CONTROLLER* controller);
void QuickNav_SaveHistory(MENU_CONTROLLER* controller);
void QuickNav_SuppressRestore(MENU_CONTROLLER* controller);
void QuickNav_RestoreSavedHistory(MENU_CONTROLLER* controller);
// The back press of a base screen: 0 when the screen belongs to the bar; 1 when the history
// opened the bar again or the screen's navigation moved the stack.
int32_t QuickNav_BackToNavigation(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition, int32_t slot);
// The default back step a screen's back handler hands on to: the pad that pressed back becomes
// the controller's pad and the screen's navigation opens (through the bar's history first), as
// the back press of a base screen does.
void Menu_DefaultBack(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition, int32_t pad);
