// The attribute editor ("create menu"): a constant setup record with categories of row
// descriptors becomes the items of an option page. A top list of the existing records (with a
// create-new entry) picks the record; then one page of rows a category, switched with the
// shoulder buttons, edits it. Player and team creation are tables of these records.
#pragma once

#include <cstdint>

#include "core/format.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct MENU_ENTRY;

enum : int32_t {
    CREATE_ROW_END = 0,
    CREATE_ROW_STEPPED = 1,  // an action, or a value stepped by its own callbacks
    CREATE_ROW_VALUE = 2,
    CREATE_ROW_SLIDER = 4,
};

enum : int32_t {
    CREATE_STATE_NONE = 0,
    CREATE_STATE_TOP_LIST = 1,
    CREATE_STATE_ROWS = 2,
};

// What a row's state callback answers.
enum : int32_t {
    CREATE_ROW_ENABLED = 0,
    CREATE_ROW_DISABLED = 1,
    CREATE_ROW_HIDDEN = 2,
};

enum : int32_t {
    CREATE_MENU_MAX_ITEMS = 128,
    CREATE_MENU_CATEGORY_SLOTS = 7,  // names shown at offsets -3..+3 of the current one
};

// One row; a table ends with a row of kind 0. Every callback is optional.
struct CREATE_ROW {
    int32_t kind;
    uint32_t label;     // text id of the row's name
    uint32_t format;    // text id of the value text, the record as its parameter (0: none)
    uint32_t lowText;   // a slider's end texts
    uint32_t highText;
    int32_t cameraPreset;
    int32_t morph[2];   // copied into the setup before any of the row's callbacks runs
    int32_t rebuild;    // a change alters the preview model's look
    void (*text)(void* record, TEXT_HANDLE* text);
    void (*action)(void* record);
    int32_t (*stepUp)(void* record);    // answer: the value changed
    int32_t (*stepDown)(void* record);
    int32_t (*get)(void* record);
    void (*set)(void* record, int32_t value);
    int32_t (*validate)(void* record, int32_t value);  // 0: the value is skipped
    int32_t (*state)(void* record);                    // CREATE_ROW_ENABLED ...
    int32_t wrap;
    int32_t min;
    int32_t max;
    int32_t step;
};

struct CREATE_CATEGORY {
    uint32_t name;         // text id
    const char16_t* icon;  // resource name of the icon texture
    const CREATE_ROW* rows;
    int32_t (*leaveCheck)(void* record, MENU_CONTROLLER* controller);  // 0 keeps the user here
    int32_t built;    // run time: items built from the category
    int32_t visible;  // run time: rows with an item
};

struct CREATE_MENU_SETUP {
    int32_t parameterKind;  // 1: the record is a player parameter of the texts, 0: a team
    void* record;           // the record being edited; in the top list the one under the cursor
    int32_t categoryCount;
    CREATE_CATEGORY* categories;
    void (*changed)(const CREATE_ROW* row);
    void (*focus)(const CREATE_ROW* row);
    int32_t hasTopList;
    uint32_t topTitle;
    uint32_t newEntryText;
    uint32_t entryText;  // formatted with the entry's record
    int32_t (*count)();
    void* (*item)(int32_t index);
    void (*choose)(void* record);  // null: the create-new entry
    void (*remove)(void* record);  // the secondary button on an existing entry
    int32_t (*hasFreeSlot)(CREATE_MENU_SETUP* setup);
    int32_t focusArgument[2];  // the morph pair of the row in use
    FORMAT_FORMATTER parameter;  // writes the record's fields for the texts' placeholders
};

// The editor's module state.
struct CREATE_MENU_STATE {
    CREATE_MENU_SETUP* setup;
    MENU_CONTROLLER* controller;
    int32_t state;
    int32_t category;    // among the categories with visible rows
    int32_t categories;  // how many have visible rows
    int32_t itemCount;
    MENU_DEFINITION* page;  // the record whose items these are
    int32_t lastCursor;
    // What leaving a page gave up, so that its return rebuilds it: the state, the page and the
    // cursor (state 0: nothing to resume).
    int32_t resumeState;
    MENU_DEFINITION* resumePage;
    int32_t resumeCursor;
};

void CreateMenu_Start(MENU_CONTROLLER* controller, CREATE_MENU_SETUP* setup);
void CreateMenu_Stop(MENU_CONTROLLER* controller);
void CreateMenu_SetState(MENU_CONTROLLER* controller, int32_t state);
void CreateMenu_SetSetup(MENU_CONTROLLER* controller, CREATE_MENU_SETUP* setup);
CREATE_MENU_STATE* CreateMenu_GetState();

// The event handlers every screen on the editor shares (12, 13, 16, 17, 5, 4 and every frame).
void CreateMenu_Select(MENU_CONTROLLER* controller);
void CreateMenu_Secondary(MENU_CONTROLLER* controller);
void CreateMenu_NextCategory(MENU_CONTROLLER* controller);
void CreateMenu_PrevCategory(MENU_CONTROLLER* controller);
// Leaving frees the items; a refresh on the same page's return builds the state it left again,
// with its category and cursor, so a screen pushed over an editor page leaves it whole.
void CreateMenu_Leave(MENU_CONTROLLER* controller);
void CreateMenu_Refresh(MENU_CONTROLLER* controller);
void CreateMenu_SyncItems(MENU_CONTROLLER* controller);

// Steps a row's value as the value buttons do; 1 when it changed.
int32_t CreateMenu_RowIncrement(const CREATE_ROW* row);
int32_t CreateMenu_RowDecrement(const CREATE_ROW* row);

// The focused item's row (null in the top list or without items) and record of a top-list item.
const CREATE_ROW* CreateMenu_GetFocusedRow();
void* CreateMenu_GetFocusedRecord();
int32_t CreateMenu_IsCreateNewFocused();
const CREATE_CATEGORY* CreateMenu_GetCategory(int32_t offset);
// The page header: the top title in the top list, the current category's name in the rows.
TEXT_HANDLE CreateMenu_GetHeaderText();
// A literal text handle only points at its characters: a text formatted into a local buffer is
// copied into one of the editor's own kept buffers (eight in turn), so that the handle stays good
// while a popup or a row shows it.
TEXT_HANDLE CreateMenu_KeepText(const char16_t* chars);
// 1 when the shoulder hints and their element show (more than one category with rows).
int32_t CreateMenu_HasCategoryChoice();
// The row an item was built from (null for a top-list item or another list's item).
const CREATE_ROW* CreateMenu_RowOfItem(const MENU_ENTRY* item);
