// The list widget of menu pages: a grid of cells pulled from constant descriptors through bound
// callbacks (row count, row ids, column ids, one value per cell), with an optional header row,
// frozen leading columns, a row and/or column cursor, scrolling both ways, sorting by a column,
// column sets and pages a screen cycles, and a visual style. A page holds up to four lists.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_LIST;
struct LIST_CELL;
struct LIST_STYLE;
class GAMETEXT;
class ZQHEAPINTERFACE;

// ---- Bindings ----

// A bound function takes up to four 32-bit arguments, each from a source chosen per argument.
typedef void (*LIST_FN)();

enum : uint32_t {
    LIST_ARG_CONSTANT = 0,
    LIST_ARG_LIST = 1,
    LIST_ARG_CELL = 2,
    LIST_ARG_ROW = 3,
    LIST_ARG_COLUMN = 4,
    LIST_ARG_COLUMN_SET = 5,
    LIST_ARG_PAGE = 6,
    LIST_ARG_DATA = 7,
    LIST_ARG_SET_DATA = 8,
    LIST_ARG_DATA2 = 9,
    LIST_ARG_ROW_ID = 10,
    LIST_ARG_COLUMN_ID = 11,
    LIST_ARG_CELL_USER = 12,
    LIST_ARG_OWNER = 13,
};

struct LIST_BINDING {
    LIST_FN function;
    uint32_t packed;  // bits 16-31 argument count; bits 4i..4i+3 the source of argument i
    uint32_t constants[4];
};

// The packed word of a binding of `count` arguments from the sources given.
constexpr uint32_t ListArgs(uint32_t count, uint32_t s0 = 0, uint32_t s1 = 0, uint32_t s2 = 0, uint32_t s3 = 0)
{
    return (count << 16) | (s0 & 15u) | ((s1 & 15u) << 4) | ((s2 & 15u) << 8) | ((s3 & 15u) << 12);
}
template <typename F>
LIST_FN ListFn(F* function)
{
    return reinterpret_cast<LIST_FN>(function);
}

// ---- Cells ----

typedef float (*LIST_CELL_MEASURE)(MENU_LIST* list, LIST_CELL* cell);
typedef void (*LIST_CELL_DRAW)(MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width);
// Positive when the first sorts after the second in ascending order.
typedef float (*LIST_CELL_COMPARE)(MENU_LIST* list, LIST_CELL* a, LIST_CELL* b, int32_t rowA, int32_t rowB);

enum : int32_t {
    LIST_KIND_TEXT = 0,
    LIST_KIND_TEXT2 = 1,
    LIST_KIND_TEXT3 = 2,
    LIST_KIND_TEXT4 = 3,
    LIST_KIND_FLOAT = 4,
    LIST_KIND_INT = 5,
    LIST_KIND_CHECK = 6,
    LIST_KIND_BAR = 7,
    LIST_KIND_LIVE_TEXT = 8,
    LIST_KIND_WRAPPED = 9,
    LIST_KIND_CUSTOM = 10,
    LIST_KIND_COUNT = 11,
};

// The column's format word: kind, number format, alignment code, fixed width.
constexpr uint32_t ListFormat(uint32_t kind, uint32_t number, uint32_t align, uint32_t width = 0)
{
    return (kind & 15u) | ((number & 15u) << 4) | ((align & 15u) << 8) | (width << 12);
}

struct LIST_COLUMN {
    uint32_t format;
    const LIST_BINDING* value;
    const LIST_BINDING* action1;
    const LIST_BINDING* action2;
    const LIST_BINDING* action3;
    LIST_CELL_MEASURE width;  // kind 10
    LIST_CELL_MEASURE height;
    LIST_CELL_DRAW draw;
    LIST_CELL_COMPARE compare;  // replaces the kind's for every kind
    int32_t frozen;
    float labelWidth;  // the label column's width when the set is transposed
    const LIST_BINDING* header;
    const LIST_BINDING* longLabel;
    const LIST_BINDING* columnId;
};

// A plain text column: the binding's text, no actions, measured and drawn as the kind does.
constexpr LIST_COLUMN ListTextColumn(const LIST_BINDING* value)
{
    return LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, 0), value, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}

enum : uint32_t {
    LIST_CELL_NO_HIGHLIGHT = 0x1,
    LIST_CELL_SHADOW = 0x2,
    LIST_CELL_SMALL_SHIFT = 2,
    LIST_CELL_SMALL_MASK = 0xFFu << 2,
};

struct LIST_CELL {
    const LIST_COLUMN* column;
    float width;
    float height;
    TEXT_HANDLE text;
    uint32_t value;  // an integer or a float's bits, by kind
    uint32_t font;
    uint32_t colour;
    uint32_t highlightColour;
    LIST_CELL_MEASURE widthFn;
    LIST_CELL_MEASURE heightFn;
    LIST_CELL_DRAW drawFn;
    LIST_CELL_COMPARE compareFn;
    uint32_t user;
    uint32_t flags;  // LIST_CELL_*
};
static_assert(sizeof(LIST_CELL) == 56);

// The static texts the cells format their numbers with and decorate their headings with.
enum : uint32_t {
    LIST_TEXT_INT = 0x103CDAF2u,
    LIST_TEXT_PERCENT = 0xFA9E8D70u,
    LIST_TEXT_FLOAT = 0x70471042u,
    LIST_TEXT_OVER = 0x47AD2BE1u,
    LIST_TEXT_UNDER = 0x4051D6EEu,
    LIST_TEXT_FLOAT_ALT = 0x3CF43AEBu,
    LIST_TEXT_HALF = 0x41E414B2u,
    LIST_TEXT_NONE = 0x13DB3C54u,
    LIST_TEXT_WHOLE = 0x83725620u,
    LIST_TEXT_NEGATIVE = 0x19C62A02u,
    LIST_TEXT_FRACTION = 0x79E9FEF8u,
    LIST_TEXT_ASCENDING = 0xA140935Cu,
    LIST_TEXT_DESCENDING = 0x9F346268u,
    LIST_TEXT_DECORATION = 0x530A8C8Cu,
    LIST_TEXT_BLANK = 0xD21E93E3u,  // the empty caption of a cell with nothing to show
};

// ---- Descriptors ----

struct LIST_COLUMN_SET {
    const LIST_BINDING* title;
    const LIST_BINDING* data;
    const LIST_BINDING* rowCount;
    const LIST_BINDING* rowId;
    int32_t transposed;  // only 1 counts for the column moves
    const LIST_BINDING* action1;
    const LIST_BINDING* action2;
    const LIST_BINDING* action3;
    const int32_t* initialSort;  // column numbers ending with LIST_SORT_END; negative flips the direction
    int32_t initialDescending;
    const LIST_COLUMN* const* columns;  // ends with null
};

enum : int32_t { LIST_SORT_END = -999 };

// Descriptor flags.
enum : uint32_t {
    LIST_DESC_LONG_LABELS = 0x2,
    LIST_DESC_HEADER = 0x4,
    LIST_DESC_ROW_CURSOR = 0x20,
    LIST_DESC_COLUMN_CURSOR = 0x40,
    LIST_DESC_REFRESH_AFTER_ACTION = 0x80,
    LIST_DESC_KEEP_NO_CURSOR = 0x100,
    LIST_DESC_ACCENT = 0x200,
    LIST_DESC_HBAR = 0x400,
    LIST_DESC_VBAR = 0x800,
    LIST_DESC_STYLE_SHIFT = 12,
    LIST_DESC_STYLE_MASK = 0x7Fu << 12,
    LIST_DESC_SET_SHIFT = 19,
};

struct LIST_DESCRIPTOR {
    const LIST_BINDING* data;
    const LIST_BINDING* title;
    const LIST_BINDING* data2;
    const LIST_BINDING* subtitle;
    const LIST_BINDING* pageCount;
    const LIST_BINDING* nextPage;
    const LIST_BINDING* prevPage;
    uint32_t flags;
    uint32_t initialPage;  // low 8 bits
    const char16_t* layoutRect;
    const LIST_BINDING* action1;
    const LIST_BINDING* action2;
    const LIST_BINDING* action3;
    const LIST_BINDING* style;  // a LIST_STYLE pointer, or null to keep the one chosen by index
    const LIST_BINDING* prepare;
    const LIST_BINDING* refreshed;
    const LIST_BINDING* allocator;  // the heap of the list's arrays; null: the game heap
    const LIST_COLUMN_SET* const* columnSets;  // ends with null
};

// Where a definition places a list: its descriptor and rectangle (a null descriptor ends the
// table; only the first four are used).
struct LIST_PLACEMENT {
    const LIST_DESCRIPTOR* descriptor;
    float left, right, top, bottom;
};

// ---- The list ----

enum : uint32_t {
    MENU_LIST_LOCKED = 0x2,
    MENU_LIST_COLUMNS_LOCKED = 0x4,
    MENU_LIST_FOCUSED = 0x8,
    MENU_LIST_SHOWN = 0x10,
    MENU_LIST_LONG_LABELS = 0x40,
    MENU_LIST_HEADER = 0x80,
    MENU_LIST_ROW_CURSOR = 0x400,
    MENU_LIST_COLUMN_CURSOR = 0x800,
    MENU_LIST_CELL_CURSOR = 0x1000,
    MENU_LIST_SORTED = 0x2000,
    MENU_LIST_NO_PREV_SET = 0x4000,
    MENU_LIST_NO_NEXT_SET = 0x8000,
    MENU_LIST_ANY_ROW_CURSOR = MENU_LIST_ROW_CURSOR | MENU_LIST_CELL_CURSOR,
    MENU_LIST_ANY_COLUMN_CURSOR = MENU_LIST_COLUMN_CURSOR | MENU_LIST_CELL_CURSOR,
    // Pointer flags.
    LIST_POINTER_TRIM = 0x1,
    LIST_POINTER_INPUT = 0x2,
    LIST_POINTER_SELECT = 0x4,
    LIST_POINTER_PENDING = 0x8,
    LIST_POINTER_RESET = 0x7,
    LIST_PAD_MASK = 0x3FFF,
    LIST_FONT_DEFAULT = 0x5F578240u,
};

// Limits on what rosters and league data may ask of one list.
enum : int32_t {
    LIST_MAX_ROWS = 65536,
    LIST_MAX_COLUMNS = 256,
    LIST_MAX_CELLS = 1 << 20,
};

// The 3D spreadsheet's animation state.
struct LIST_3D_STATE {
    int32_t enabled;
    int32_t previousRow, row;
    float rowBlend;
    int32_t previousColumn, column;
    float columnBlend;
    float fade;
    float flyIn;
};

struct MENU_LIST {
    int32_t frozenColumns;
    MENU_CONTROLLER* owner;
    float contentLeft, contentTop, contentRight, contentBottom;
    float titleTop, titleBottom;
    int32_t visibleRows, visibleColumns;
    int32_t hbarShown, vbarShown;
    float scrolledX;
    LIST_CELL* cells;
    LIST_CELL** rowTable;
    uint32_t* rowIds;
    uint32_t* columnIds;
    TEXT_HANDLE* headers;
    TEXT_HANDLE* longLabels;
    int32_t longLabelCount;
    const LIST_DESCRIPTOR* descriptor;
    const LIST_COLUMN_SET* const* columnSet;  // the current slot
    uint32_t data, setData, data2;
    uint32_t flags;  // MENU_LIST_*
    float left, top, right, bottom;
    int32_t columns, rows;
    int32_t columnSetIndex, page, pageCount;
    int32_t contextRow, contextColumn;
    int32_t cursorRow, cursorColumn, firstColumn, topRow;
    int32_t sortColumn, sortDescending;
    uint32_t padMask;
    int32_t styleIndex;
    const LIST_STYLE* style;
    uint32_t pointerFlags;
    TEXT_HANDLE title, setTitle, subtitle;
    uint32_t fonts[3];
    uint32_t cellFont;
    int32_t bannerMode;
    int32_t pointerRow, pointerColumn;
    float pointerTarget;
    int32_t pointerRequest;  // 0 none, 1 rows, 2 columns
    LIST_3D_STATE view3d;
    ZQHEAPINTERFACE* heap;  // where the arrays came from
};

// ---- Set-up and build ----
void MenuList_Reset(MENU_LIST* list);
void MenuList_InitFromDescriptor(MENU_LIST* list, const LIST_DESCRIPTOR* descriptor, MENU_CONTROLLER* owner,
                                 float left, float right, float top, float bottom);
// A plain grid without descriptor; 0 when an allocation fails.
int32_t MenuList_InitGrid(MENU_LIST* list, MENU_CONTROLLER* owner, int32_t rows, int32_t columns);
void MenuList_Refresh(MENU_LIST* list);
void MenuList_Clear(MENU_LIST* list);
void MenuList_SetRect(MENU_LIST* list, float left, float right, float top, float bottom);
void MenuList_SetStyle(MENU_LIST* list, int32_t index);
// Takes the rectangle and style of the list anchor the descriptor names in the top page's layout.
void MenuList_PlaceInLayoutRect(MENU_LIST* list, MENU_CONTROLLER* controller);
LIST_CELL* MenuList_GetCell(MENU_LIST* list, int32_t row, int32_t column);
LIST_CELL* MenuList_GetStoredCell(MENU_LIST* list, int32_t row, int32_t column);
void MenuList_CellToRowColumn(const MENU_LIST* list, const LIST_CELL* cell, int32_t* row, int32_t* column);
// The row id of a display row (0 when out of range).
uint32_t MenuList_GetRowId(const MENU_LIST* list, int32_t row);
void MenuList_SetFocused(MENU_LIST* list, int32_t on);
void MenuList_SetVisible(MENU_LIST* list, int32_t on);
void MenuList_SetFlag1(MENU_LIST* list, int32_t on);
void MenuList_SetLocked(MENU_LIST* list, int32_t on);
void MenuList_SetColumnsLocked(MENU_LIST* list, int32_t on);
void MenuList_SetRowCursor(MENU_LIST* list, int32_t on);
void MenuList_SetColumnCursor(MENU_LIST* list, int32_t on);
void MenuList_SetCellCursor(MENU_LIST* list, int32_t on);
void MenuList_SetNoPrevColumnSet(MENU_LIST* list, int32_t on);
void MenuList_SetNoNextColumnSet(MENU_LIST* list, int32_t on);
void MenuList_AllowPad(MENU_LIST* list, int32_t pad);
int32_t MenuList_AcceptsPad(const MENU_LIST* list, int32_t pad);
void MenuList_ClearPadMask(MENU_LIST* list);
uint32_t MenuList_CallBinding(MENU_LIST* list, const LIST_BINDING* binding);
TEXT_HANDLE MenuList_CallTextBinding(MENU_LIST* list, const LIST_BINDING* binding);
float MenuList_CallFloatBinding(MENU_LIST* list, const LIST_BINDING* binding);
// 1 when the binding ran.
int32_t MenuList_CallActionBinding(MENU_LIST* list, const LIST_BINDING* binding);
void MenuList_NotifyRefreshed(MENU_LIST* list);
int32_t MenuList_GetColumnSetIndex(const MENU_LIST* list);
int32_t MenuList_GetColumnSetCount(const MENU_LIST* list);
void MenuList_SelectColumnSet(MENU_LIST* list, int32_t index);
// 1 when the current column set is transposed (its flag is 1).
int32_t MenuList_IsTransposed(const MENU_LIST* list);
// Generic binding functions for constant binding tables: the argument itself, and the static text
// of a text id.
uint32_t Binding_Identity(uint32_t value);
TEXT_HANDLE Binding_TextFromId(uint32_t textId);
TEXT_HANDLE MenuList_TextNone();
TEXT_HANDLE MenuList_TextBlank(int32_t ignored);

// ---- Navigation, actions, sorting ----
void MenuList_CursorUp(MENU_LIST* list);
void MenuList_CursorDown(MENU_LIST* list);
void MenuList_CursorLeft(MENU_LIST* list, int32_t playSound);
void MenuList_CursorRight(MENU_LIST* list, int32_t playSound);
void MenuList_ScrollBy(MENU_LIST* list, float amount);
void MenuList_SetCursor(MENU_LIST* list, int32_t row);
void MenuList_SetCursorColumn(MENU_LIST* list, int32_t column);
void MenuList_ScrollToRow(MENU_LIST* list, int32_t row);
void MenuList_KeepCursorVisible(MENU_LIST* list);
int32_t MenuList_GetCursor(const MENU_LIST* list);
int32_t MenuList_GetCursorColumn(const MENU_LIST* list);
LIST_CELL* MenuList_GetCursorRowCell(MENU_LIST* list, int32_t column);
LIST_CELL* MenuList_GetCursorCell(MENU_LIST* list);
int32_t MenuList_IsCellHighlighted(const MENU_LIST* list, int32_t row, int32_t column);
int32_t MenuList_RunAction1(MENU_LIST* list);
int32_t MenuList_RunAction2(MENU_LIST* list);
int32_t MenuList_RunAction3(MENU_LIST* list);
int32_t MenuList_HasAction1(MENU_LIST* list);
int32_t MenuList_HasAction2(MENU_LIST* list);
int32_t MenuList_HasAction3(MENU_LIST* list);
int32_t MenuList_NextColumnSet(MENU_LIST* list);
int32_t MenuList_PrevColumnSet(MENU_LIST* list);
int32_t MenuList_NextPage(MENU_LIST* list);
int32_t MenuList_PrevPage(MENU_LIST* list);
int32_t MenuList_GetPage(const MENU_LIST* list);
void MenuList_SetPage(MENU_LIST* list, int32_t page);
// Row set n through the page step, only when the list has more than one and n is another; the
// cursor and the scroll go back to the first row.
void MenuList_SelectRowSet(MENU_LIST* list, int32_t n);
void MenuList_SortByColumn(MENU_LIST* list, int32_t column, int32_t descending);
void MenuList_SortByCursorColumn(MENU_LIST* list);
int32_t MenuList_HandlePointer(MENU_LIST* list);
void MenuList_Update(MENU_LIST* list, MENU_CONTROLLER* controller);
// The page's focused list rebuilt from its bindings.
void MenuList_RefreshFocused(MENU_CONTROLLER* controller);

// ---- Cell, row and column setters ----
void MenuList_SetCellColour(MENU_LIST* list, int32_t row, int32_t column, uint32_t colour);
void MenuList_SetRowStyle(MENU_LIST* list, int32_t row, uint32_t colour);
void MenuList_SetColumnColour(MENU_LIST* list, int32_t column, uint32_t colour);
void MenuList_SetCellHighlightColour(MENU_LIST* list, int32_t row, int32_t column, uint32_t colour);
void MenuList_SetRowHighlightColour(MENU_LIST* list, int32_t row, uint32_t colour);
void MenuList_SetColumnHighlightColour(MENU_LIST* list, int32_t column, uint32_t colour);
void MenuList_SetCellShadow(MENU_LIST* list, int32_t row, int32_t column, int32_t on);
void MenuList_SetRowShadow(MENU_LIST* list, int32_t row, int32_t on);
void MenuList_SetColumnShadow(MENU_LIST* list, int32_t column, int32_t on);
void MenuList_SetCellNoHighlight(MENU_LIST* list, int32_t row, int32_t column, int32_t on);
int32_t MenuList_GetCellNoHighlight(MENU_LIST* list, int32_t row, int32_t column);
void MenuList_SetRowNoHighlight(MENU_LIST* list, int32_t row, int32_t on);
void MenuList_SetColumnNoHighlight(MENU_LIST* list, int32_t column, int32_t on);
// Values of 8 or more are ignored.
void MenuList_SetCellSmallValue(MENU_LIST* list, int32_t row, int32_t column, uint32_t value);
uint32_t MenuList_GetCellSmallValue(MENU_LIST* list, int32_t row, int32_t column);
void MenuList_SetRowSmallValue(MENU_LIST* list, int32_t row, uint32_t value);
void MenuList_SetColumnSmallValue(MENU_LIST* list, int32_t column, uint32_t value);
void MenuList_SetCellFont(MENU_LIST* list, int32_t row, int32_t column, uint32_t font);
uint32_t MenuList_GetCellFont(MENU_LIST* list, int32_t row, int32_t column);
void MenuList_SetCellText(MENU_LIST* list, int32_t row, int32_t column, TEXT_HANDLE text);
void MenuList_SetCellUser(MENU_LIST* list, int32_t row, int32_t column, uint32_t user);
void MenuList_SetCellFunctions(MENU_LIST* list, int32_t row, int32_t column, LIST_CELL_MEASURE width,
                               LIST_CELL_MEASURE height, LIST_CELL_DRAW draw, LIST_CELL_COMPARE compare);
float MenuList_GetCellWidth(MENU_LIST* list, int32_t row, int32_t column);
void MenuList_ToggleRowCheck(MENU_LIST* list, int32_t row);
int32_t MenuList_IsRowTicked(MENU_LIST* list, int32_t row);
void MenuList_SetTitle(MENU_LIST* list, TEXT_HANDLE text);
// A static text on the focused list's title.
void MenuList_SetFocusedText(MENU_LIST* list, uint32_t textId);

// ---- Cells: kinds, formats, measuring ----
void MenuList_SetupCell(MENU_LIST* list, int32_t row, int32_t column, const LIST_COLUMN* descriptor);
void MenuList_Measure(MENU_LIST* list);
float MenuList_GetColumnWidth(MENU_LIST* list, int32_t column);
float MenuList_GetRowHeight(MENU_LIST* list, int32_t row);
// A new handle the caller releases.
TEXT_HANDLE MenuList_GetHeaderText(MENU_LIST* list, int32_t column);
TEXT_HANDLE MenuList_FormatNumber(int32_t format, float value);
// Sets a game text object up to draw a cell's text in the rectangle at (x, y) of the height and
// width given, as the list's own cells are drawn (mode 1 selects the object's second print
// routine); for screens that draw cells themselves. A null object, list or cell changes nothing.
void MenuList_SetupCellGameText(GAMETEXT* text, MENU_LIST* list, LIST_CELL* cell, float x, float y, float height, float width,
                                int32_t mode);
float MenuList_CellFloat(const LIST_CELL* cell);
