/*
 * Builds, sorts, scrolls and edits the cell tables behind menu lists. Rebind reads the
 * descriptor's own bindings, then Build allocates the arrays and fills them from the current
 * column set, and FinishBuild measures, sorts and clamps the cursor. The cells stay in storage
 * order while rowTable holds the shown order, so a sort moves only row pointers and row ids.
 * Bindings take their arguments from the list itself, mainly contextRow and contextColumn, so
 * these must be set before a binding that depends on them is called. Text handles put in the list
 * belong to it and are released when the arrays or titles are cleared.
 */
#include "common/code/menus/menulist.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/code/menus/layout.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist_local.h"
#include "common/code/menus/menupage.h"
#include "core/gameheap.h"
#include "core/hash.h"
#include "core/heap.h"
#include "core/heapmutex.h"

namespace {

constexpr const char16_t* kCueMoveCursor = u"Ambient: Menu Move Cursor";
constexpr uint32_t kTextNone = 0x9C9B2776u;
constexpr uint32_t kTextBlank = LIST_TEXT_BLANK;

bool HasRowCursor(const MENU_LIST* l) { return (l->flags & MENU_LIST_ANY_ROW_CURSOR) != 0; }
bool HasColumnCursor(const MENU_LIST* l) { return (l->flags & MENU_LIST_ANY_COLUMN_CURSOR) != 0; }

// columnSet points at a slot of the descriptor's null-ended array, so the set itself is one more
// step away and can be null.
const LIST_COLUMN_SET* CurrentSet(const MENU_LIST* l) { return l->columnSet != nullptr ? *l->columnSet : nullptr; }

void SetBit(uint32_t* word, uint32_t bit, int32_t on) { *word = on ? (*word | bit) : (*word & ~bit); }

// Casts the bound function to a signature of n words and calls it. R and the argument count must
// match the function's real signature, because the cast removes any check by the compiler.
template <typename R>
R Invoke(LIST_FN f, uint32_t n, const uint32_t* a)
{
    typedef uint32_t W;
    switch (n) {
    case 0: return reinterpret_cast<R (*)()>(f)();
    case 1: return reinterpret_cast<R (*)(W)>(f)(a[0]);
    case 2: return reinterpret_cast<R (*)(W, W)>(f)(a[0], a[1]);
    case 3: return reinterpret_cast<R (*)(W, W, W)>(f)(a[0], a[1], a[2]);
    // Resolve lets no count above 4 through, so this case means exactly four arguments.
    default: return reinterpret_cast<R (*)(W, W, W, W)>(f)(a[0], a[1], a[2], a[3]);
    }
}

// Pointers reach bindings as 32-bit words, so the round trip back to a pointer holds only for
// addresses that fit in 32 bits.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Reads argument i from the list. Each argument has a 4-bit source code in packed, argument 0
// lowest, and the count sits in the top 16 bits: 0x00020031 means two arguments, source 1 and then
// source 3.
uint32_t Source(MENU_LIST* l, const LIST_BINDING* b, uint32_t i)
{
    switch ((b->packed >> (4 * i)) & 15u) {
    case LIST_ARG_CONSTANT: return b->constants[i];
    case LIST_ARG_LIST: return Word(l);
    // A context position outside the table passes 0, since MenuList_GetCell returns null for it.
    case LIST_ARG_CELL: return Word(MenuList_GetCell(l, l->contextRow, l->contextColumn));
    case LIST_ARG_ROW: return static_cast<uint32_t>(l->contextRow);
    case LIST_ARG_COLUMN: return static_cast<uint32_t>(l->contextColumn);
    case LIST_ARG_COLUMN_SET: return static_cast<uint32_t>(l->columnSetIndex);
    case LIST_ARG_PAGE: return static_cast<uint32_t>(l->page);
    case LIST_ARG_DATA: return l->data;
    case LIST_ARG_SET_DATA: return l->setData;
    case LIST_ARG_DATA2: return l->data2;
    case LIST_ARG_ROW_ID: return MenuList_GetRowId(l, l->contextRow);
    case LIST_ARG_COLUMN_ID:
        return l->columnIds != nullptr && l->contextColumn >= 0 && l->contextColumn < l->columns ? l->columnIds[l->contextColumn] : 0;
    case LIST_ARG_CELL_USER: {
        const LIST_CELL* c = MenuList_GetCell(l, l->contextRow, l->contextColumn);
        return c != nullptr ? c->user : 0;
    }
    case LIST_ARG_OWNER: return Word(l->owner);
    default: return 0;
    }
}

// 0 for an absent binding (null, no function or more than four arguments).
uint32_t Resolve(MENU_LIST* l, const LIST_BINDING* b, uint32_t args[4])
{
    // 0xFFFFFFFF marks a binding that cannot be called, because 0 is a valid count for a function
    // without arguments. The callers catch it with their n > 4 test.
    if (b == nullptr || b->function == nullptr) return 0xFFFFFFFFu;
    const uint32_t n = b->packed >> 16;
    if (n > 4) return 0xFFFFFFFFu;
    for (uint32_t i = 0; i < n; ++i) args[i] = Source(l, b, i);
    return n;
}

// ---- Arrays ----

ZQHEAPINTERFACE* HeapOf(MENU_LIST* l)
{
    // The heap is remembered so that the arrays go back to the heap they came from.
    // MenuList_ClearArrays forgets it after freeing, so the next build asks the allocator binding
    // again, with the game heap as the fallback.
    if (l->heap != nullptr) return l->heap;
    ZQHEAPINTERFACE* h = nullptr;
    if (l->descriptor != nullptr) h = reinterpret_cast<ZQHEAPINTERFACE*>(static_cast<uintptr_t>(MenuList_CallBinding(l, l->descriptor->allocator)));
    if (h == nullptr) h = Main_GetGameHeap();
    l->heap = h;
    return h;
}

// Gives a zeroed array, or null both for a failed allocation and for a count of 0 or less, so
// callers with a legitimately empty list must test the count themselves.
template <typename T>
T* AllocArray(MENU_LIST* l, int64_t count)
{
    // The product is formed in 64 bits and capped at 256 MB, so the cast to uint32_t below cannot
    // cut it.
    if (count <= 0 || count * static_cast<int64_t>(sizeof(T)) > (int64_t{1} << 28)) return nullptr;
    void* p = HeapOf(l)->Alloc(static_cast<uint32_t>(count * sizeof(T)), 4, 0, u"menulist", __LINE__);
    // Zeroed entries let MenuList_ClearArrays walk an array that a failed build filled only in
    // part.
    if (p != nullptr) std::memset(p, 0, static_cast<size_t>(count * sizeof(T)));
    return static_cast<T*>(p);
}

// Must run while l->heap is still set. The pointer ends up null in either case.
template <typename T>
void FreeArray(MENU_LIST* l, T** p)
{
    if (*p != nullptr && l->heap != nullptr) l->heap->Free(*p, u"menulist", __LINE__);
    *p = nullptr;
}

void ReleaseTexts(TEXT_HANDLE* texts, int32_t n)
{
    for (int32_t i = 0; texts != nullptr && i < n; ++i) TextHandle_Release(&texts[i]);
}

// Takes over value without adding a reference. The old handle is released first, so value must not
// be the very reference dst already holds.
void Assign(TEXT_HANDLE* dst, TEXT_HANDLE value)
{
    TextHandle_Release(dst);
    *dst = value;
}

float StyleRowHeight(const MENU_LIST* l) { return l->style != nullptr ? l->style->rowHeight : 0.0f; }

void ClearCell(MENU_LIST* l, LIST_CELL* c)
{
    // The handle has to go before the whole cell is overwritten, or nothing would be left to
    // release it by.
    TextHandle_Release(&c->text);
    *c = LIST_CELL{};
    // The style's row height is the starting height of a blank cell.
    c->height = StyleRowHeight(l);
}

// A null entry ends the column array, and the count goes no higher than LIST_MAX_COLUMNS.
int32_t CountColumns(const LIST_COLUMN_SET* set)
{
    int32_t n = 0;
    while (set != nullptr && set->columns != nullptr && set->columns[n] != nullptr && n < LIST_MAX_COLUMNS) ++n;
    return n;
}

// Row count from data: negative gives none, anything past the limits is refused by the caller.
int32_t RowsFrom(uint32_t value)
{
    const int32_t n = static_cast<int32_t>(value);
    return n < 0 ? 0 : n;
}

// 64-bit parameters keep rows * columns from overflowing before it is compared with the limit.
bool RoomFor(int64_t rows, int64_t columns) { return rows <= LIST_MAX_ROWS && rows * columns <= LIST_MAX_CELLS; }

// Cells, row table and the row ids' contents for `rows` rows of `columns` cells; false on failure.
bool AllocCells(MENU_LIST* l, int32_t rows, int32_t columns)
{
    // All cells are one block, with row r starting at r * columns: with 3 columns, row 2 starts at
    // cell 6. Sorting relies on this block staying put.
    l->cells = AllocArray<LIST_CELL>(l, int64_t{rows} * columns);
    l->rowTable = AllocArray<LIST_CELL*>(l, rows);
    // Either array may already exist here; the callers free it through Fail or MenuList_Clear.
    if (l->cells == nullptr || l->rowTable == nullptr) return false;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            l->contextRow = r;
            l->contextColumn = c;
            ClearCell(l, &l->cells[r * columns + c]);
        }
        // The shown order starts out equal to the storage order.
        l->rowTable[r] = &l->cells[r * columns];
    }
    return true;
}

// Empties the list but keeps the cursor, which MenuList_ClearArrays would set to 0. Build also
// uses it as its normal first clear, so that a rebuilt list can stay on the same row.
void Fail(MENU_LIST* l)
{
    const int32_t row = l->cursorRow, column = l->cursorColumn;
    MenuList_ClearArrays(l);
    l->cursorRow = row;
    l->cursorColumn = column;
    l->contextRow = l->contextColumn = 0;
}

void ClampAfterBuild(MENU_LIST* l)
{
    // The cursor column goes to the first scrolled column on every build; callers that want the
    // old column back save it and set it again.
    l->cursorColumn = l->firstColumn;
    if (l->cursorColumn >= l->columns) {
        // Reached when there is no scrolled column. With 3 columns, all frozen, firstColumn is 3
        // and the cursor goes to column 2.
        l->firstColumn = l->frozenColumns;
        l->cursorColumn = l->columns > 0 ? l->columns - 1 : 0;
    }
    if (l->cursorRow >= l->rows) {
        l->topRow = 0;
        // A cursor on row 9 of a list that now has 5 rows moves to row 4.
        l->cursorRow = l->rows > 0 ? l->rows - 1 : 0;
    }
}

void ApplyInitialSort(MENU_LIST* l, const LIST_COLUMN_SET* set)
{
    // Each entry sorts the whole table again, so the last one decides the order wherever its keys
    // differ, and it is the one left in sortColumn.
    for (const int32_t* s = set->initialSort; s != nullptr && *s != LIST_SORT_END; ++s) {
        MenuList_SortByColumn(l, *s, set->initialDescending);
    }
}

// The last steps of every build: measured, sorted as the set opens, the cursor clamped.
void FinishBuild(MENU_LIST* l, const LIST_COLUMN_SET* set)
{
    MenuList_Measure(l);
    l->contextRow = l->contextColumn = 0;
    ApplyInitialSort(l, set);
    ClampAfterBuild(l);
}

// The shared label column of property sheets: its width follows the row being set up.
LIST_COLUMN g_labelColumn;
// Reads the row's label for column 0 of a property sheet. It goes through TextHandle_Assign
// instead of returning the stored handle, because MenuList_ClearArrays releases both the cells'
// texts and longLabels.
const LIST_BINDING kLabelValue = {ListFn(+[](MENU_LIST* l, int32_t row) -> TEXT_HANDLE {
                                      TEXT_HANDLE out = 0;
                                      if (l->longLabels != nullptr && row >= 0 && row < l->longLabelCount) {
                                          TextHandle_Assign(&out, &l->longLabels[row], 0);
                                      }
                                      return out;
                                  }),
                                  ListArgs(2, LIST_ARG_LIST, LIST_ARG_ROW), {}};

// Lays a column set out as a property sheet: each column of the set becomes a row, with its long
// label in column 0 and its value in column 1. A set of 5 columns gives 5 rows of 2 cells.
void BuildTransposed(MENU_LIST* l, const LIST_COLUMN_SET* set)
{
    g_labelColumn = LIST_COLUMN{};
    g_labelColumn.format = ListFormat(LIST_KIND_TEXT, 0, 1);
    g_labelColumn.value = &kLabelValue;
    l->setData = MenuList_CallBinding(l, set->data);
    Assign(&l->setTitle, MenuList_CallTextBinding(l, set->title));
    l->bannerMode = 1;
    const int32_t rows = CountColumns(set);
    l->columns = 2;
    l->rows = rows;
    if (rows > 0) {
        l->rowIds = AllocArray<uint32_t>(l, rows);
        l->longLabels = AllocArray<TEXT_HANDLE>(l, rows);
    }
    l->headers = AllocArray<TEXT_HANDLE>(l, 2);
    l->columnIds = AllocArray<uint32_t>(l, 2);
    // A set without columns is no failure: it needs only the two-entry header and id arrays, so
    // the row arrays are tested only when there are rows.
    if ((rows > 0 && (l->rowIds == nullptr || l->longLabels == nullptr)) || l->headers == nullptr || l->columnIds == nullptr ||
        (rows > 0 && !AllocCells(l, rows, 2))) {
        Fail(l);
        return;
    }
    // Labels run along the rows here but along the columns in a normal build, so their number is
    // kept apart for the release.
    l->longLabelCount = rows;
    for (int32_t r = 0; r < rows; ++r) {
        l->contextRow = r;
        l->contextColumn = 0;
        // Ids swap roles with the axes: the set's column ids become row ids here, and its row id
        // binding supplies the column ids below.
        l->rowIds[r] = MenuList_CallBinding(l, set->columns[r]->columnId);
        l->longLabels[r] = MenuList_CallTextBinding(l, set->columns[r]->longLabel);
        if (l->longLabels[r] != 0) l->flags |= MENU_LIST_LONG_LABELS;
    }
    for (int32_t c = 0; c < 2; ++c) {
        l->contextRow = 0;
        l->contextColumn = c;
        l->columnIds[c] = MenuList_CallBinding(l, set->rowId);
    }
    // Needs longLabels complete, since the label cells read their text from there.
    for (int32_t r = 0; r < rows; ++r) {
        const int32_t width = static_cast<int32_t>(set->columns[r]->labelWidth);
        // The label column is shared by all rows, so this row's width must be in its format before
        // the row's label cell is set up. A width of 0 or less is passed as 0.
        g_labelColumn.format = ListFormat(LIST_KIND_TEXT, 0, 1, width > 0 ? static_cast<uint32_t>(width) : 0u);
        l->contextRow = r;
        l->contextColumn = 0;
        MenuList_SetupCell(l, r, 0, &g_labelColumn);
        l->contextColumn = 1;
        MenuList_SetupCell(l, r, 1, set->columns[r]);
    }
    // The label column stays in view and the cursor starts on the value column.
    l->frozenColumns = 1;
    l->firstColumn = 1;
    l->cursorColumn = 1;
    FinishBuild(l, set);
}

// Rebuilds headers, ids and cells from the current column set, without touching the descriptor's
// title, data or page count. Each stage depends on the one before: column ids, then headers, row
// count, row ids and cells.
void Build(MENU_LIST* l)
{
    const LIST_DESCRIPTOR* d = l->descriptor;
    // Runs before anything is cleared, so the prepare action still sees the previous build's
    // arrays.
    MenuList_CallActionBinding(l, d->prepare);
    Fail(l);  // clears, keeping the cursor
    // Stored again so that bindings which take the set index get that of the set now being built.
    l->columnSetIndex = MenuList_GetColumnSetIndex(l);
    const LIST_COLUMN_SET* set = CurrentSet(l);
    // Without a set the list stays empty, with its cursor kept for a later build.
    if (set == nullptr) return;
    if (set->transposed != 0) {
        BuildTransposed(l, set);
        return;
    }
    l->setData = MenuList_CallBinding(l, set->data);
    Assign(&l->setTitle, MenuList_CallTextBinding(l, set->title));
    l->bannerMode = 1;
    const int32_t columns = CountColumns(set);
    l->columns = columns;
    // Only the leading run of frozen columns counts. With frozen, frozen, normal, frozen the
    // result is 2, and the last column scrolls with the rest.
    l->frozenColumns = 0;
    while (l->frozenColumns < columns && set->columns[l->frozenColumns]->frozen) ++l->frozenColumns;
    l->firstColumn = l->frozenColumns;
    if (columns > 0) {
        l->columnIds = AllocArray<uint32_t>(l, columns);
        l->headers = AllocArray<TEXT_HANDLE>(l, columns);
        l->longLabels = AllocArray<TEXT_HANDLE>(l, columns);
        if (l->columnIds == nullptr || l->headers == nullptr || l->longLabels == nullptr) return Fail(l);
        l->longLabelCount = columns;
    }
    // Column ids are filled in a pass of their own, so the header and label bindings that follow
    // can take LIST_ARG_COLUMN_ID.
    for (int32_t c = 0; c < columns; ++c) {
        l->contextColumn = c;
        l->contextRow = 0;
        l->columnIds[c] = MenuList_CallBinding(l, set->columns[c]->columnId);
    }
    for (int32_t c = 0; c < columns; ++c) {
        l->contextColumn = c;
        l->contextRow = 0;
        l->headers[c] = MenuList_CallTextBinding(l, set->columns[c]->header);
        l->longLabels[c] = MenuList_CallTextBinding(l, set->columns[c]->longLabel);
        // One column with a header is enough to give the list its header flag; the label flag
        // works the same way.
        if (l->headers[c] != 0) l->flags |= MENU_LIST_HEADER;
        if (l->longLabels[c] != 0) l->flags |= MENU_LIST_LONG_LABELS;
    }
    l->contextRow = l->contextColumn = 0;
    // Read with the context at row 0, column 0, after the set's data, so the count binding can
    // work from LIST_ARG_SET_DATA.
    int32_t rows = RowsFrom(MenuList_CallBinding(l, set->rowCount));
    if (rows > 0 && columns > 0 && !RoomFor(rows, columns)) rows = 0;  // past what a list can hold: none
    if (rows > 0 && columns > 0) {
        l->rowIds = AllocArray<uint32_t>(l, rows);
        if (l->rowIds == nullptr) return Fail(l);
        // Row ids come before the cells so that cell bindings can take LIST_ARG_ROW_ID.
        for (int32_t r = 0; r < rows; ++r) {
            l->contextRow = r;
            l->contextColumn = 0;
            l->rowIds[r] = MenuList_CallBinding(l, set->rowId);
        }
        if (!AllocCells(l, rows, columns)) return Fail(l);
        // Until this line rows is 0, and MenuList_GetCell and MenuList_GetRowId refuse every row.
        // The cell set-up below needs both, so this must stay after the allocation and before the
        // loop.
        l->rows = rows;
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                l->contextRow = r;
                l->contextColumn = c;
                MenuList_SetupCell(l, r, c, set->columns[c]);
            }
        }
    }
    FinishBuild(l, set);
}

// Reads the descriptor's bindings and then rebuilds. data comes before the title, and data2 before
// the subtitle and page count, so those bindings can use the fresh values.
void Rebind(MENU_LIST* l)
{
    const LIST_DESCRIPTOR* d = l->descriptor;
    l->data = MenuList_CallBinding(l, d->data);
    Assign(&l->title, MenuList_CallTextBinding(l, d->title));
    l->data2 = MenuList_CallBinding(l, d->data2);
    l->contextRow = l->contextColumn = 0;
    Assign(&l->subtitle, MenuList_CallTextBinding(l, d->subtitle));
    l->pageCount = static_cast<int32_t>(MenuList_CallBinding(l, d->pageCount));
    Build(l);
}

// A null entry ends the array of column sets, and a list without a descriptor has 0.
int32_t SetCount(const MENU_LIST* l)
{
    int32_t n = 0;
    while (l->descriptor != nullptr && l->descriptor->columnSets != nullptr && l->descriptor->columnSets[n] != nullptr) ++n;
    return n;
}

}  // namespace

void MenuList_RebindAndBuild(MENU_LIST* l)
{
    // Does neither a layout nor the refreshed notice; MenuList_Refresh adds both and puts the
    // cursor back.
    if (l != nullptr && l->descriptor != nullptr) Rebind(l);
}

// ---- Bindings ----

uint32_t MenuList_CallBinding(MENU_LIST* l, const LIST_BINDING* b)
{
    uint32_t a[4] = {};
    const uint32_t n = Resolve(l, b, a);
    // A result of 0 can mean an absent binding or a function that returned 0; callers cannot tell
    // them apart.
    return n > 4 ? 0u : Invoke<uint32_t>(b->function, n, a);
}

TEXT_HANDLE MenuList_CallTextBinding(MENU_LIST* l, const LIST_BINDING* b)
{
    uint32_t a[4] = {};
    const uint32_t n = Resolve(l, b, a);
    // The caller owns the returned handle, and the list's code keeps it in a field that is
    // released later.
    return n > 4 ? TEXT_HANDLE(0) : Invoke<TEXT_HANDLE>(b->function, n, a);
}

// A function that returns a float must be called through a float signature, so such bindings
// cannot go through MenuList_CallBinding.
float MenuList_CallFloatBinding(MENU_LIST* l, const LIST_BINDING* b)
{
    uint32_t a[4] = {};
    const uint32_t n = Resolve(l, b, a);
    return n > 4 ? 0.0f : Invoke<float>(b->function, n, a);
}

// Returns 1 when a function was called, whatever it did, and 0 when there was none. RunAction
// combines these results.
int32_t MenuList_CallActionBinding(MENU_LIST* l, const LIST_BINDING* b)
{
    uint32_t a[4] = {};
    const uint32_t n = Resolve(l, b, a);
    if (n > 4) return 0;
    Invoke<void>(b->function, n, a);
    return 1;
}

uint32_t Binding_Identity(uint32_t value) { return value; }
// Static texts are handles with the low bit set: id 0x1000 becomes 0x1001, and an id that is
// already odd stays as it is. Id 0 remains "no text".
TEXT_HANDLE Binding_TextFromId(uint32_t textId) { return textId != 0 ? TEXT_HANDLE(textId | 1u) : TEXT_HANDLE(0); }

TEXT_HANDLE MenuList_TextNone() { return TEXT_HANDLE(kTextNone | 1u); }
TEXT_HANDLE MenuList_TextBlank(int32_t) { return TEXT_HANDLE(kTextBlank | 1u); }

// ---- Set-up ----

void MenuList_Reset(MENU_LIST* l)
{
    // Overwrites every field without releasing anything, so a list that owns texts or arrays must
    // go through MenuList_Clear first, as both init functions do.
    if (l == nullptr) return;
    *l = MENU_LIST{};
    l->pointerFlags = LIST_POINTER_RESET;
    // -1 stands for no row or column under the pointer.
    l->pointerRow = l->pointerColumn = -1;
    // No column is sorted yet, so the first MenuList_SortByCursorColumn with a column cursor
    // counts as a new column and sorts descending.
    l->sortColumn = -1;
}

void MenuList_SetRect(MENU_LIST* l, float left, float right, float top, float bottom)
{
    if (l == nullptr) return;
    l->left = left;
    l->right = right;
    l->top = top;
    l->bottom = bottom;
}

void MenuList_SetStyle(MENU_LIST* l, int32_t index)
{
    if (l == nullptr) return;
    l->styleIndex = index;
    l->style = ListStyle_Get(index);
}

// Takes rectangle and style from the layout's list anchor named by the descriptor. Whenever the
// layout, the name or the anchor is absent, the list keeps the rectangle and style it had.
void MenuList_PlaceInLayoutRect(MENU_LIST* l, MENU_CONTROLLER* c)
{
    if (l == nullptr || l->descriptor == nullptr || l->descriptor->layoutRect == nullptr) return;
    LAYOUT_INSTANCE* layout = Menu_GetLayout(c);
    if (layout == nullptr) return;
    int32_t kind = 0;
    LAYOUT_ELEMENT* e = Layout_FindElementOfKind(layout, LAYOUT_KIND_LIST_ANCHOR, Hash_Wide(l->descriptor->layoutRect), &kind);
    if (e == nullptr || kind != LAYOUT_KIND_LIST_ANCHOR) return;
    const LAYOUT_ANCHOR_ELEMENT* a = reinterpret_cast<const LAYOUT_ANCHOR_ELEMENT*>(e);
    const float x = e->offset.x, y = e->offset.y;
    // The anchor's offset is the top left corner and its first two reserved words are width and
    // height. Offset (100, 50) with 400 and 300 gives left 100, right 500, top 50 and bottom 350.
    MenuList_SetRect(l, x, x + static_cast<float>(static_cast<int32_t>(a->reserved[0])), y,
                     y + static_cast<float>(static_cast<int32_t>(a->reserved[1])));
    MenuList_SetStyle(l, static_cast<int32_t>(a->reserved[2]));
}

// Sets a list up from a descriptor: defaults from the descriptor's flags, then the layout anchor,
// then the style binding, then the first build and layout. The later sources win over the earlier
// ones.
void MenuList_InitFromDescriptor(MENU_LIST* l, const LIST_DESCRIPTOR* d, MENU_CONTROLLER* owner, float left, float right,
                                 float top, float bottom)
{
    if (l == nullptr) return;
    // Clear walks the list's pointers, so l must be zeroed or hold an earlier list on entry. The
    // order with Reset matters, as Reset would drop the handles unreleased.
    MenuList_Clear(l);
    MenuList_Reset(l);
    if (d == nullptr) return;
    // The left shift brings bit 18 to the sign bit and the right shift spreads it. A field of 5
    // gives 5, and 0x7F gives -1.
    const int32_t styleBits = static_cast<int32_t>(d->flags << 13) >> 25;  // signed 7 bits at 12..18
    MenuList_SetStyle(l, styleBits);
    MenuList_SetRect(l, left, right, top, bottom);
    l->owner = owner;
    l->flags |= MENU_LIST_FOCUSED;
    l->columnSetIndex = static_cast<int32_t>((d->flags >> LIST_DESC_SET_SHIFT) & 0xFFu);
    l->page = static_cast<int32_t>(d->initialPage & 0xFFu);
    l->columnSet = d->columnSets;
    l->descriptor = d;
    static constexpr uint32_t kCopied[7] = {0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800};
    // Descriptor bit i goes to list flag 0x20 << i, so bit 3 sets or clears 0x100.
    for (int32_t i = 0; i < 7; ++i) SetBit(&l->flags, kCopied[i], (d->flags >> i) & 1u);
    // The cell cursor is derived: it is on exactly when both the row and the column cursor are on,
    // whatever was set before.
    SetBit(&l->flags, MENU_LIST_CELL_CURSOR, (l->flags & MENU_LIST_ROW_CURSOR) && (l->flags & MENU_LIST_COLUMN_CURSOR));
    l->fonts[0] = l->fonts[1] = l->fonts[2] = LIST_FONT_DEFAULT;
    l->flags |= MENU_LIST_SHOWN;
    if (owner != nullptr) MenuList_PlaceInLayoutRect(l, owner);
    // A style from the binding replaces the record chosen by index, while styleIndex keeps its
    // number. The cell font is read afterwards so that it comes from the final style.
    if (const LIST_STYLE* s = reinterpret_cast<const LIST_STYLE*>(static_cast<uintptr_t>(MenuList_CallBinding(l, d->style)))) {
        l->style = s;
    }
    l->cellFont = l->style != nullptr ? l->style->cellFont : 0;
    const LIST_COLUMN_SET* first = d->columnSets != nullptr ? d->columnSets[0] : nullptr;
    int32_t sortColumn = -1;
    if (first != nullptr && first->initialSort != nullptr && first->initialSort[0] != LIST_SORT_END) {
        // The sign of a sort entry only carries the direction: -3 means column 3 sorted the other
        // way round.
        sortColumn = first->initialSort[0] < 0 ? -first->initialSort[0] : first->initialSort[0];
        l->cursorColumn = sortColumn;
    }
    Rebind(l);
    MenuList_Layout(l);
    // The build puts the cursor on the first scrolled column; a list that opens sorted opens on
    // its sort column.
    if (sortColumn >= 0) MenuList_SetCursorColumn(l, sortColumn);
    // Runs last, so the style's init function sees a list that is built, laid out and has its
    // cursor in place.
    if (l->style != nullptr && l->style->init != nullptr) l->style->init(l);
}

// Sets up a list without a descriptor: blank cells that the owner fills through the setters.
// Refreshing, actions, column sets and page steps do nothing on it, since they need a descriptor.
int32_t MenuList_InitGrid(MENU_LIST* l, MENU_CONTROLLER* owner, int32_t rows, int32_t columns)
{
    if (l == nullptr) return 0;
    MenuList_Clear(l);
    MenuList_Reset(l);
    l->owner = owner;
    l->flags = MENU_LIST_ROW_CURSOR | MENU_LIST_COLUMN_CURSOR | MENU_LIST_FOCUSED | MENU_LIST_SHOWN;
    MenuList_SetStyle(l, 0);
    l->cellFont = l->style->cellFont;
    // A grid with 0 rows or 0 columns is a valid empty list and returns 1. Other sizes that are
    // negative or past the cell limits return 0.
    if (rows <= 0 || columns <= 0 || !RoomFor(rows, columns)) return rows == 0 || columns == 0 ? 1 : 0;
    if (!AllocCells(l, rows, columns)) {
        MenuList_Clear(l);
        return 0;
    }
    l->rows = rows;
    l->columns = columns;
    l->contextRow = l->contextColumn = 0;
    return 1;
}

void MenuList_ClearArrays(MENU_LIST* l)
{
    if (l == nullptr) return;
    if (l->cells != nullptr) {
        // Runs in storage order over the whole block, so rows and columns must still hold the
        // built sizes; they are set to 0 only at the end.
        for (int64_t i = 0; i < int64_t{l->rows} * l->columns; ++i) TextHandle_Release(&l->cells[i].text);
    }
    ReleaseTexts(l->headers, l->columns);
    ReleaseTexts(l->longLabels, l->longLabelCount);
    FreeArray(l, &l->cells);
    FreeArray(l, &l->rowTable);
    FreeArray(l, &l->rowIds);
    FreeArray(l, &l->columnIds);
    FreeArray(l, &l->headers);
    FreeArray(l, &l->longLabels);
    // Only after the last free, because FreeArray skips the free when no heap is set.
    l->heap = nullptr;
    l->longLabelCount = 0;
    l->columns = l->rows = 0;
    l->cursorRow = l->cursorColumn = 0;
}

// Releases the arrays and the three titles. Flags, rectangle, style and descriptor stay, so the
// list can be built again.
void MenuList_Clear(MENU_LIST* l)
{
    if (l == nullptr) return;
    MenuList_ClearArrays(l);
    TextHandle_Release(&l->title);
    TextHandle_Release(&l->setTitle);
    TextHandle_Release(&l->subtitle);
}

// Reads everything again and puts the cursor back on the same row and column numbers, clamped to
// the new size. It follows positions and not row ids, so after a change of order the cursor may
// stand on another entry.
void MenuList_Refresh(MENU_LIST* l)
{
    if (l == nullptr || l->descriptor == nullptr) return;
    // Saved first because the build moves the cursor column to the first scrolled one.
    const int32_t row = l->cursorRow, column = l->cursorColumn;
    Rebind(l);
    MenuList_Layout(l);
    // With this flag set the cursor stays where the build left it.
    if (!(l->descriptor->flags & LIST_DESC_KEEP_NO_CURSOR)) {
        MenuList_SetCursor(l, row);
        MenuList_SetCursorColumn(l, column);
    }
    MenuList_NotifyRefreshed(l);
}

void MenuList_RefreshFocused(MENU_CONTROLLER* c) { MenuList_Refresh(Menu_GetFocusedList(c)); }

// Finds a cell by its shown position, through rowTable, so the result follows the sort. It returns
// null outside the table, and the setters below rely on that to ignore bad positions.
LIST_CELL* MenuList_GetCell(MENU_LIST* l, int32_t row, int32_t column)
{
    if (l == nullptr || l->rowTable == nullptr || row < 0 || row >= l->rows || column < 0 || column >= l->columns) return nullptr;
    return l->rowTable[row] + column;
}

// Finds a cell by its storage position, whatever the sort. After a sort that brings stored row 4
// to the top, this call with row 4 and MenuList_GetCell with row 0 give the same cell.
LIST_CELL* MenuList_GetStoredCell(MENU_LIST* l, int32_t row, int32_t column)
{
    if (l == nullptr || l->cells == nullptr || row < 0 || row >= l->rows || column < 0 || column >= l->columns) return nullptr;
    return &l->cells[row * l->columns + column];
}

// Works out the storage position, not the shown one, from the cell's distance to the start of the
// block. With 4 columns, cell 10 is row 2, column 2. The cell must belong to this list; null input
// gives 0, 0.
void MenuList_CellToRowColumn(const MENU_LIST* l, const LIST_CELL* cell, int32_t* row, int32_t* column)
{
    int32_t r = 0, c = 0;
    if (l != nullptr && cell != nullptr && l->cells != nullptr && l->columns > 0) {
        const int32_t i = static_cast<int32_t>(cell - l->cells);
        r = i / l->columns;
        c = i % l->columns;
    }
    if (row != nullptr) *row = r;
    if (column != nullptr) *column = c;
}

// Takes a shown row, because sorting moves the ids along with the row pointers.
uint32_t MenuList_GetRowId(const MENU_LIST* l, int32_t row)
{
    if (l == nullptr || l->rowIds == nullptr || row < 0 || row >= l->rows) return 0;
    return l->rowIds[row];
}

void MenuList_SetFocused(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_FOCUSED, on); }
void MenuList_SetVisible(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_SHOWN, on); }
void MenuList_SetFlag1(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, 0x1u, on); }
// This lock stops row moves and vertical scrolling; MENU_LIST_COLUMNS_LOCKED does the same for
// columns.
void MenuList_SetLocked(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_LOCKED, on); }
void MenuList_SetColumnsLocked(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_COLUMNS_LOCKED, on); }
void MenuList_SetRowCursor(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_ROW_CURSOR, on); }
void MenuList_SetColumnCursor(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_COLUMN_CURSOR, on); }
void MenuList_SetCellCursor(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_CELL_CURSOR, on); }
void MenuList_SetNoPrevColumnSet(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_NO_PREV_SET, on); }
void MenuList_SetNoNextColumnSet(MENU_LIST* l, int32_t on) { if (l) SetBit(&l->flags, MENU_LIST_NO_NEXT_SET, on); }

// The first pad added turns a list that accepts every pad into one that accepts only the pads
// named. Numbers outside 0 to 13 are ignored.
void MenuList_AllowPad(MENU_LIST* l, int32_t pad)
{
    if (l != nullptr && pad >= 0 && pad < 14) l->padMask = (l->padMask | (1u << pad)) & LIST_PAD_MASK;
}

int32_t MenuList_AcceptsPad(const MENU_LIST* l, int32_t pad)
{
    if (l == nullptr) return 0;
    const uint32_t mask = l->padMask & LIST_PAD_MASK;
    // An empty mask accepts any pad number; otherwise the pad's own bit decides.
    return mask == 0 || (pad >= 0 && pad < 14 && (mask & (1u << pad))) ? 1 : 0;
}

void MenuList_ClearPadMask(MENU_LIST* l) { if (l) l->padMask &= ~static_cast<uint32_t>(LIST_PAD_MASK); }

void MenuList_NotifyRefreshed(MENU_LIST* l)
{
    if (l != nullptr && l->descriptor != nullptr) MenuList_CallActionBinding(l, l->descriptor->refreshed);
}

// The index is the distance from the start of the descriptor's array; a list without a current set
// gives 0.
int32_t MenuList_GetColumnSetIndex(const MENU_LIST* l)
{
    if (l == nullptr || l->descriptor == nullptr || l->columnSet == nullptr || *l->columnSet == nullptr) return 0;
    return static_cast<int32_t>(l->columnSet - l->descriptor->columnSets);
}

int32_t MenuList_GetColumnSetCount(const MENU_LIST* l)
{
    const int32_t n = l != nullptr ? SetCount(l) : 0;
    // A list without column sets, such as a plain grid, counts as having one.
    return n < 1 ? 1 : n;
}

// Rebuilds from another set but keeps the descriptor's data, title and page count, unlike StepSet,
// which reads those again. No layout is done here.
void MenuList_SelectColumnSet(MENU_LIST* l, int32_t index)
{
    if (l == nullptr || l->descriptor == nullptr || index < 0 || index >= SetCount(l)) return;
    // Selecting the current set again costs no rebuild and sends no notice.
    if (l->columnSet == l->descriptor->columnSets + index) return;
    l->columnSet = l->descriptor->columnSets + index;
    Build(l);
    MenuList_NotifyRefreshed(l);
}

int32_t MenuList_IsTransposed(const MENU_LIST* l)
{
    const LIST_COLUMN_SET* s = l != nullptr ? CurrentSet(l) : nullptr;
    return s != nullptr && s->transposed == 1 ? 1 : 0;
}

// ---- Moves ----

void MenuList_CursorUp(MENU_LIST* l)
{
    // With a row cursor this moves the cursor and leaves topRow alone; MenuList_KeepCursorVisible
    // brings the view after it. Without one it scrolls the view by a row, silently.
    if (l == nullptr || (l->flags & MENU_LIST_LOCKED) || l->rows <= 0) return;
    if (HasRowCursor(l)) {
        if (l->cursorRow > 0) {
            --l->cursorRow;
            Menu_PlaySound(kCueMoveCursor);
        } else {
            l->cursorRow = 0;
        }
    } else if (l->topRow > 0) {
        --l->topRow;
    }
}

void MenuList_CursorDown(MENU_LIST* l)
{
    if (l == nullptr || (l->flags & MENU_LIST_LOCKED) || l->rows <= 0) return;
    if (HasRowCursor(l)) {
        if (l->cursorRow < l->rows - 1) {
            ++l->cursorRow;
            Menu_PlaySound(kCueMoveCursor);
        } else {
            l->cursorRow = l->rows - 1;
        }
    } else if (l->topRow + l->visibleRows != l->rows && l->topRow < l->rows - 1) {
        // Scrolling stops once the last row is in view: with 10 rows and 4 visible, topRow stops
        // at 6.
        ++l->topRow;
    }
}

void MenuList_CursorLeft(MENU_LIST* l, int32_t sound)
{
    // A property sheet has a single value column, so sideways moves are refused there.
    if (l == nullptr || (l->flags & MENU_LIST_COLUMNS_LOCKED) || MenuList_IsTransposed(l)) return;
    if (HasColumnCursor(l)) {
        if (l->rows <= 0) return;
        if (l->cursorColumn >= 1) {
            --l->cursorColumn;
            if (sound) Menu_PlaySound(kCueMoveCursor);
        } else {
            l->cursorColumn = 0;
        }
    } else if (l->firstColumn > l->frozenColumns) {
        // firstColumn never goes below the frozen count here, since the frozen columns are shown
        // anyway.
        --l->firstColumn;
    }
}

void MenuList_CursorRight(MENU_LIST* l, int32_t sound)
{
    if (l == nullptr || (l->flags & MENU_LIST_COLUMNS_LOCKED) || MenuList_IsTransposed(l)) return;
    if (HasColumnCursor(l)) {
        if (l->rows <= 0) return;
        if (l->cursorColumn < l->columns - 1) {
            ++l->cursorColumn;
            if (sound) Menu_PlaySound(kCueMoveCursor);
        } else {
            l->cursorColumn = l->columns > 0 ? l->columns - 1 : 0;
        }
    } else if (l->firstColumn + l->visibleColumns - l->frozenColumns < l->columns) {
        // visibleColumns includes the frozen ones, hence the subtraction. With 8 columns, 1 frozen
        // and 4 visible, firstColumn stops at 5, where columns 5 to 7 fill the scrolled part.
        ++l->firstColumn;
    }
}

void MenuList_ScrollBy(MENU_LIST* l, float amount)
{
    if (l == nullptr || (l->flags & MENU_LIST_LOCKED) || l->visibleRows >= l->rows) return;
    // Three rows per unit, cut toward 0, and positive amounts go up: 1.0 scrolls 3 rows up, while
    // 0.3 gives 0.9 and so none.
    const int32_t steps = static_cast<int32_t>(amount * 3.0f);
    int32_t top = l->topRow - steps;
    if (top > l->rows - l->visibleRows) top = l->rows - l->visibleRows;
    if (top < 0) top = 0;
    // The cursor moves by what the view really moved after clamping, so it keeps its place on
    // screen. With topRow 5, cursor 7 and amount 2.0, the 6 steps are cut to 5 and the cursor
    // lands on 2.
    const int32_t moved = top - l->topRow;
    l->topRow = top;
    if (HasRowCursor(l)) {
        int32_t row = l->cursorRow + moved;
        l->cursorRow = row < 0 ? 0 : (row >= l->rows ? l->rows - 1 : row);
        Menu_PlaySound(kCueMoveCursor);
    }
}

// Moves the view, not the cursor, by the least amount that shows the cursor. It depends on the
// visible counts, so those should come from a current layout.
void MenuList_KeepCursorVisible(MENU_LIST* l)
{
    if (l == nullptr) return;
    if (HasRowCursor(l)) {
        if (l->cursorRow < l->topRow) {
            l->topRow = l->cursorRow;
        } else if (l->cursorRow >= l->topRow + l->visibleRows) {
            if (l->visibleRows <= 0) {
                // With no visible rows known, the cursor row itself becomes the top.
                l->topRow = l->cursorRow;
            } else {
                // Makes the cursor the last visible row: cursor 12 with 5 visible rows gives top
                // 8, showing 8 to 12.
                const int32_t top = l->cursorRow - l->visibleRows + 1;
                l->topRow = top < l->rows ? top : l->rows;
            }
        }
    } else if (l->rows < l->visibleRows + l->topRow) {
        // Without a cursor, a list that became shorter is pulled back so that no space is wasted
        // below its end: 6 rows, 4 visible and topRow 5 give 2.
        const int32_t top = l->rows - l->visibleRows;
        l->topRow = top > 0 ? top : 0;
    }
    if (HasColumnCursor(l)) {
        // The number of scrolled columns in view. A cursor on a frozen column needs no scrolling,
        // which is why the first test leaves those out.
        const int32_t room = l->visibleColumns - l->frozenColumns;
        if (l->cursorColumn >= l->frozenColumns && l->cursorColumn < l->firstColumn) {
            l->firstColumn = l->cursorColumn;
        } else if (l->cursorColumn >= l->firstColumn + room) {
            if (l->visibleColumns <= 0) {
                l->firstColumn = l->cursorColumn;
            } else {
                // With 1 frozen and 4 visible columns room is 3, so a cursor on column 6 gives
                // first 4, showing 4 to 6.
                const int32_t first = l->cursorColumn - room + 1;
                l->firstColumn = first < l->columns ? first : l->columns;
            }
        }
    }
}

void MenuList_SetCursor(MENU_LIST* l, int32_t row)
{
    if (l == nullptr) return;
    l->cursorRow = l->rows <= 0 ? 0 : (row < 0 ? 0 : (row >= l->rows ? l->rows - 1 : row));
    // The layout comes first because KeepCursorVisible needs the visible row count.
    MenuList_Layout(l);
    MenuList_KeepCursorVisible(l);
}

// Clamps the column and scrolls to it using the column count of the last layout, without a new
// one.
void MenuList_SetCursorColumn(MENU_LIST* l, int32_t column)
{
    if (l == nullptr) return;
    l->cursorColumn = l->columns <= 0 ? 0 : (column < 0 ? 0 : (column >= l->columns ? l->columns - 1 : column));
    MenuList_KeepCursorVisible(l);
}

// Scrolls down from the top until the row is in view, which leaves it at the bottom edge unless it
// fits on the first screen.
void MenuList_ScrollToRow(MENU_LIST* l, int32_t row)
{
    if (l == nullptr || l->rows <= 0) return;
    if (row > l->rows - 1) row = l->rows - 1;
    if (row < 0) row = 0;
    l->topRow = 0;
    MenuList_Layout(l);
    // Rows can differ in height, so the visible count is measured again after each step. The first
    // test ends the loop when the row itself has become the top.
    while (l->topRow < row && row >= l->topRow + l->visibleRows) {
        ++l->topRow;
        MenuList_Layout(l);
    }
    if (HasRowCursor(l)) MenuList_SetCursor(l, row);
}

int32_t MenuList_GetCursor(const MENU_LIST* l) { return l != nullptr ? l->cursorRow : 0; }
int32_t MenuList_GetCursorColumn(const MENU_LIST* l) { return l != nullptr ? l->cursorColumn : 0; }

LIST_CELL* MenuList_GetCursorRowCell(MENU_LIST* l, int32_t column)
{
    return l != nullptr ? MenuList_GetCell(l, l->cursorRow, column) : nullptr;
}

LIST_CELL* MenuList_GetCursorCell(MENU_LIST* l)
{
    if (l == nullptr) return nullptr;
    // When every column is frozen the cursor column is not used and column 0 stands for the row.
    const int32_t column = l->frozenColumns >= l->columns ? 0 : l->cursorColumn;
    return MenuList_GetCell(l, l->cursorRow, column);
}

// Shows which cells the cursor lights up; a list without focus lights none.
int32_t MenuList_IsCellHighlighted(const MENU_LIST* l, int32_t row, int32_t column)
{
    if (l == nullptr || !(l->flags & MENU_LIST_FOCUSED)) return 0;
    if ((l->flags & MENU_LIST_ROW_CURSOR) && row == l->cursorRow) return 1;
    if ((l->flags & MENU_LIST_COLUMN_CURSOR) && column == l->cursorColumn && l->rows > 0) return 1;
    // A cell cursor lights the whole row and the whole column that cross at the cursor, not just
    // the one cell.
    if ((l->flags & MENU_LIST_CELL_CURSOR) && (row == l->cursorRow || column == l->cursorColumn)) return 1;
    return 0;
}

// ---- Actions ----

namespace {

// Pointers to members let RunAction and HasAction serve all three actions: the caller names the
// same action at descriptor, column set and column level.
typedef const LIST_BINDING* LIST_DESCRIPTOR::*DESC_ACTION;
typedef const LIST_BINDING* LIST_COLUMN_SET::*SET_ACTION;
typedef const LIST_BINDING* LIST_COLUMN::*COLUMN_ACTION;

// Runs an action at up to three levels, in the order descriptor, column set, cursor's column.
// Returns 1 when at least one binding was called.
int32_t RunAction(MENU_LIST* l, DESC_ACTION da, SET_ACTION sa, COLUMN_ACTION ca, bool checkDescriptor)
{
    if (l == nullptr || l->descriptor == nullptr) return 0;
    // Kept for comparison, because an action may set this list up again with another descriptor.
    const LIST_DESCRIPTOR* d = l->descriptor;
    l->contextRow = l->cursorRow;
    l->contextColumn = l->cursorColumn;
    int32_t ran = MenuList_CallActionBinding(l, d->*da);
    // With checkDescriptor a changed descriptor ends the run at once. Without it, the current
    // set's action still runs and only the column level is skipped.
    if (checkDescriptor && l->descriptor != d) return ran;
    if (const LIST_COLUMN_SET* set = CurrentSet(l)) {
        // Set again because the descriptor's action may have moved the cursor.
        l->contextRow = l->cursorRow;
        l->contextColumn = l->cursorColumn;
        ran |= MenuList_CallActionBinding(l, set->*sa);
        if (checkDescriptor && l->descriptor != d) return ran;
    }
    if (l->descriptor != d) return ran;
    if (const LIST_CELL* cell = MenuList_GetCursorCell(l)) {
        if (l->columns > 0 && l->rows > 0) {
            l->contextColumn = l->cursorColumn % l->columns;
            l->contextRow = l->cursorRow % l->rows;
        }
        if (cell->column != nullptr) ran |= MenuList_CallActionBinding(l, cell->column->*ca);
    }
    // Refreshes only if something ran, the list still has focus and the descriptor is unchanged
    // and asks for it.
    if (l->descriptor == d && ran && (l->flags & MENU_LIST_FOCUSED) && (d->flags & LIST_DESC_REFRESH_AFTER_ACTION)) {
        MenuList_Refresh(l);
    }
    return ran;
}

// Looks for a binding at the same three levels as RunAction without calling any of them.
int32_t HasAction(MENU_LIST* l, DESC_ACTION da, SET_ACTION sa, COLUMN_ACTION ca)
{
    if (l == nullptr || l->descriptor == nullptr) return 0;
    if (l->descriptor->*da != nullptr) return 1;
    const LIST_COLUMN_SET* set = CurrentSet(l);
    if (set != nullptr && set->*sa != nullptr) return 1;
    const LIST_CELL* cell = MenuList_GetCursorCell(l);
    return cell != nullptr && cell->column != nullptr && cell->column->*ca != nullptr ? 1 : 0;
}

}  // namespace

int32_t MenuList_RunAction1(MENU_LIST* l)
{
    return RunAction(l, &LIST_DESCRIPTOR::action1, &LIST_COLUMN_SET::action1, &LIST_COLUMN::action1, true);
}
int32_t MenuList_RunAction2(MENU_LIST* l)
{
    return RunAction(l, &LIST_DESCRIPTOR::action2, &LIST_COLUMN_SET::action2, &LIST_COLUMN::action2, false);
}
int32_t MenuList_RunAction3(MENU_LIST* l)
{
    return RunAction(l, &LIST_DESCRIPTOR::action3, &LIST_COLUMN_SET::action3, &LIST_COLUMN::action3, false);
}
int32_t MenuList_HasAction1(MENU_LIST* l) { return HasAction(l, &LIST_DESCRIPTOR::action1, &LIST_COLUMN_SET::action1, &LIST_COLUMN::action1); }
int32_t MenuList_HasAction2(MENU_LIST* l) { return HasAction(l, &LIST_DESCRIPTOR::action2, &LIST_COLUMN_SET::action2, &LIST_COLUMN::action2); }
int32_t MenuList_HasAction3(MENU_LIST* l) { return HasAction(l, &LIST_DESCRIPTOR::action3, &LIST_COLUMN_SET::action3, &LIST_COLUMN::action3); }

// ---- Column sets and pages ----

namespace {

// Moves to the neighbouring column set with wrap-around: with 3 sets, next from 2 gives 0 and
// previous from 0 gives 2. Returns 0 when there is no other set to go to.
int32_t StepSet(MENU_LIST* l, bool next)
{
    if (l == nullptr || l->descriptor == nullptr || l->columnSet == nullptr) return 0;
    const LIST_COLUMN_SET* const* first = l->descriptor->columnSets;
    const int32_t n = SetCount(l);
    if (n <= 0) return 0;
    const LIST_COLUMN_SET* const* old = l->columnSet;
    int32_t i = static_cast<int32_t>(old - first);
    if (next) i = i + 1 >= n ? 0 : i + 1;  // the terminating slot wraps to the first
    else i = i <= 0 || i > n ? n - 1 : i - 1;
    if (first + i == old) return 0;
    l->columnSet = first + i;
    // The build resets the column, so it is saved here and restored below; the row starts again at
    // 0.
    const int32_t column = l->cursorColumn;
    Rebind(l);
    MenuList_NotifyRefreshed(l);
    if (!(l->descriptor->flags & LIST_DESC_KEEP_NO_CURSOR)) {
        MenuList_SetCursorColumn(l, column);
        MenuList_SetCursor(l, 0);
    }
    return 1;
}

// Moves one page with wrap-around; with 3 pages, next from 2 gives 0. A list with a single page
// returns 0.
int32_t StepPage(MENU_LIST* l, bool next)
{
    if (l == nullptr || l->descriptor == nullptr || l->pageCount <= 1) return 0;
    l->page = next ? (l->page + 1 >= l->pageCount ? 0 : l->page + 1) : (l->page <= 0 ? l->pageCount - 1 : l->page - 1);
    l->contextRow = l->contextColumn = 0;
    // page already holds the new number, and the action runs before Rebind, so the data bindings
    // read what it prepared.
    MenuList_CallActionBinding(l, next ? l->descriptor->nextPage : l->descriptor->prevPage);
    Rebind(l);
    MenuList_NotifyRefreshed(l);
    return 1;
}

}  // namespace

int32_t MenuList_NextColumnSet(MENU_LIST* l) { return StepSet(l, true); }
int32_t MenuList_PrevColumnSet(MENU_LIST* l) { return StepSet(l, false); }
int32_t MenuList_NextPage(MENU_LIST* l) { return StepPage(l, true); }
int32_t MenuList_PrevPage(MENU_LIST* l) { return StepPage(l, false); }
int32_t MenuList_GetPage(const MENU_LIST* l) { return l != nullptr ? l->page : 0; }

// Jumps to a page without the next or previous action and without the refreshed notice.
// Out-of-range pages and the current one are ignored.
void MenuList_SetPage(MENU_LIST* l, int32_t page)
{
    if (l == nullptr || l->descriptor == nullptr || l->pageCount <= 1 || page < 0 || page >= l->pageCount || page == l->page) return;
    l->page = page;
    l->contextRow = l->contextColumn = 0;
    Rebind(l);
}

void MenuList_SelectRowSet(MENU_LIST* l, int32_t n)
{
    if (l == nullptr || l->pageCount <= 1 || n == l->page) return;
    MenuList_SetPage(l, n);
    MenuList_SetCursor(l, 0);
    // SetCursor scrolls to the row only with a row cursor; this brings the view to the top for
    // lists without one.
    MenuList_ScrollToRow(l, 0);
}

// ---- Sorting ----

namespace {

// Heap sort orders the rows; ties between cells of equal keys are settled by the compare functions'
// own storage-position rule, so equal keys keep build order ascending and reverse it descending.
float CompareRows(MENU_LIST* l, int32_t column, int32_t a, int32_t b)
{
    LIST_CELL* ca = l->rowTable[a] + column;
    LIST_CELL* cb = l->rowTable[b] + column;
    // A compare function set on the cell wins over its column's.
    LIST_CELL_COMPARE fa = ca->compareFn != nullptr ? ca->compareFn : (ca->column != nullptr ? ca->column->compare : nullptr);
    LIST_CELL_COMPARE fb = cb->compareFn != nullptr ? cb->compareFn : (cb->column != nullptr ? cb->column->compare : nullptr);
    // Cells without a compare function, or with two different ones, count as equal.
    if (fa == nullptr || fa != fb) return 0.0f;
    return fa(l, ca, cb, a, b);
}

// Descending order is the same heap sort with the comparison turned round.
bool Greater(MENU_LIST* l, int32_t column, bool descending, int32_t a, int32_t b)
{
    const float d = CompareRows(l, column, a, b);
    return descending ? d < 0.0f : d > 0.0f;
}

// Only the row pointers and ids change places; the cells stay where they are, so pointers to cells
// remain valid through a sort.
void SwapRows(MENU_LIST* l, int32_t a, int32_t b)
{
    LIST_CELL* t = l->rowTable[a];
    l->rowTable[a] = l->rowTable[b];
    l->rowTable[b] = t;
    if (l->rowIds != nullptr) {
        const uint32_t id = l->rowIds[a];
        l->rowIds[a] = l->rowIds[b];
        l->rowIds[b] = id;
    }
}

// Restores the heap below root, with end exclusive. The children of root are at 2 * root + 1 and
// the next index, so row 1 has rows 3 and 4.
void SiftDown(MENU_LIST* l, int32_t column, bool descending, int32_t root, int32_t end)
{
    for (;;) {
        int32_t child = root * 2 + 1;
        if (child >= end) return;
        if (child + 1 < end && Greater(l, column, descending, child + 1, child)) ++child;
        if (!Greater(l, column, descending, child, root)) return;
        SwapRows(l, root, child);
        root = child;
    }
}

// A double holds each int32_t and each float exactly, so one key type serves both kinds of column.
struct SORT_KEY {
    double key;
    LIST_CELL* row;  // the row's first cell; its storage position breaks ties
    uint32_t id;
};

bool KeyGreater(const SORT_KEY& a, const SORT_KEY& b, bool descending)
{
    if (a.key != b.key) return descending ? a.key < b.key : a.key > b.key;
    // Descending order reverses ties as well: two equal rows stored as 0 and 1 are shown as 0, 1
    // ascending and 1, 0 descending.
    return descending ? a.row < b.row : a.row > b.row;
}

// Keys read once, for a column whose cells all order numbers with ties by storage position: that
// order is total, so sorting the keys gives exactly the heap sort's order over the cells, without
// a call per comparison.
bool SortByKeys(MENU_LIST* l, int32_t column, bool descending)
{
    const int32_t n = l->rows;
    LIST_CELL_COMPARE shared = nullptr;
    for (int32_t r = 0; r < n; ++r) {
        const LIST_CELL* c = l->rowTable[r] + column;
        LIST_CELL_COMPARE f = c->compareFn != nullptr ? c->compareFn : (c->column != nullptr ? c->column->compare : nullptr);
        // One cell with another compare function, or none, rules this path out. Every false return
        // happens before the table is changed, so the caller can still run the heap sort.
        if (f == nullptr || (shared != nullptr && f != shared)) return false;
        shared = f;
    }
    const int32_t kind = MenuList_NumericKeyKind(shared);
    if (kind == 0) return false;
    SORT_KEY* keys = static_cast<SORT_KEY*>(HeapOf(l)->Alloc(static_cast<uint32_t>(n * sizeof(SORT_KEY)), 8, 0, u"menulist", __LINE__));
    if (keys == nullptr) return false;
    for (int32_t r = 0; r < n; ++r) {
        const uint32_t v = l->rowTable[r][column].value;
        float f;
        // The cell's value word is read as a signed integer for kind 1 and as the bits of a float
        // otherwise.
        std::memcpy(&f, &v, 4);
        keys[r].key = kind == 1 ? static_cast<double>(static_cast<int32_t>(v)) : static_cast<double>(f);
        keys[r].row = l->rowTable[r];
        keys[r].id = l->rowIds != nullptr ? l->rowIds[r] : 0;
    }
    // The arguments are passed in reverse, which turns "greater" into the "comes before" that
    // std::sort expects.
    std::sort(keys, keys + n, [descending](const SORT_KEY& a, const SORT_KEY& b) { return KeyGreater(b, a, descending); });
    for (int32_t r = 0; r < n; ++r) {
        // The keys carry copies of the row pointers and ids, so the table can be overwritten in
        // place.
        l->rowTable[r] = keys[r].row;
        if (l->rowIds != nullptr) l->rowIds[r] = keys[r].id;
    }
    l->heap->Free(keys, u"menulist", __LINE__);
    return true;
}

}  // namespace

void MenuList_SortByColumn(MENU_LIST* l, int32_t column, int32_t descending)
{
    if (l == nullptr) return;
    // A negative column flips the direction: column -2 with descending 0 sorts column 2
    // descending. Column 0 cannot be written that way.
    if (column < 0) {
        column = -column;
        descending = !descending;
    }
    if (column >= l->columns || l->rows <= 0 || l->rowTable == nullptr) return;
    l->sortColumn = column;
    l->sortDescending = descending ? 1 : 0;
    l->contextColumn = column;
    l->flags |= MENU_LIST_SORTED;
    const bool desc = descending != 0;
    const int32_t n = l->rows;
    if (SortByKeys(l, column, desc)) return;
    // Starts at the last row that has a child: with 7 rows that is row 2.
    for (int32_t i = n / 2 - 1; i >= 0; --i) SiftDown(l, column, desc, i, n);
    // Each pass puts the greatest remaining row at the end and repairs the heap in front of it.
    for (int32_t end = n - 1; end > 0; --end) {
        SwapRows(l, 0, end);
        SiftDown(l, column, desc, 0, end);
    }
}

void MenuList_SortByCursorColumn(MENU_LIST* l)
{
    if (l == nullptr) return;
    int32_t descending = l->sortDescending;
    if (HasColumnCursor(l)) {
        // A newly chosen column starts descending, and choosing the same column again flips the
        // direction. Without a column cursor the last direction is kept.
        descending = l->cursorColumn != l->sortColumn ? 1 : !l->sortDescending;
        l->sortColumn = l->cursorColumn;
    }
    MenuList_SortByColumn(l, l->cursorColumn, descending);
    l->cursorRow = 0;
    l->topRow = 0;
}

// ---- Pointer and update ----

namespace {

// Moves the cursor to the cell under the pointer. Row and column are handled apart, each with its
// own lock and cursor flag, and one sound covers both.
void ApplyPointerSelection(MENU_LIST* l)
{
    bool moved = false;
    if (l->pointerRow >= 0 && l->pointerRow != l->cursorRow && !(l->flags & MENU_LIST_LOCKED) && l->rows > 0 && HasRowCursor(l)) {
        l->cursorRow = l->pointerRow < l->rows ? l->pointerRow : l->rows - 1;
        moved = true;
    }
    if (l->pointerColumn >= 0 && l->pointerColumn != l->cursorColumn && !(l->flags & MENU_LIST_COLUMNS_LOCKED) && l->columns > 0 &&
        !MenuList_IsTransposed(l) && HasColumnCursor(l)) {
        l->cursorColumn = l->pointerColumn < l->columns ? l->pointerColumn : l->columns - 1;
        moved = true;
    }
    if (moved) Menu_PlaySound(kCueMoveCursor);
}

}  // namespace

// Handles a pointer press: a pending scroll request first, else action 1 on the cell under the
// pointer. Returns nonzero only when an action ran.
int32_t MenuList_HandlePointer(MENU_LIST* l)
{
    if (l == nullptr || !(l->pointerFlags & LIST_POINTER_INPUT)) return 0;
    if (l->pointerRequest == 1) {
        // Taken off at once so that one request scrolls once, even if the list turns out not to
        // scroll.
        l->pointerRequest = 0;
        if ((l->flags & MENU_LIST_LOCKED) || l->visibleRows >= l->rows) return 0;
        float y = l->contentTop;
        int32_t n = 0;
        const float gap = l->style != nullptr ? l->style->rowGap : 0.0f;
        // Counts the rows that fit from the current top by adding up their real heights and gaps.
        for (int32_t r = l->topRow; r < l->rows && y < l->contentBottom; ++r, ++n) y += MenuList_GetRowHeight(l, r) + gap;
        // A vertical request moves by half a screen, at least one row: 9 rows in view give 4.
        int32_t step = n / 2;
        if (step < 1) step = 1;
        // The lower half of the pointerTarget range means up, the rest down.
        int32_t top = l->pointerTarget < 0.5f ? l->topRow - step : l->topRow + step;
        if (top > l->rows - l->visibleRows) top = l->rows - l->visibleRows;
        if (top < 0) top = 0;
        const int32_t moved = top - l->topRow;
        l->topRow = top;
        if (HasRowCursor(l)) {
            const int32_t row = l->cursorRow + moved;
            l->cursorRow = row < 0 ? 0 : (row >= l->rows ? l->rows - 1 : row);
            Menu_PlaySound(kCueMoveCursor);
        }
        return 0;
    }
    if (l->pointerRequest == 2) {
        l->pointerRequest = 0;
        const int32_t d = l->visibleColumns - l->frozenColumns - 1;
        // Moves one column less than the scrolled part shows, so one column stays in view, with a
        // minimum of 1. With 6 visible and 1 frozen that is 4.
        const int32_t count = d >= 2 ? d : 1;
        for (int32_t i = 0; i < count; ++i) {
            // The single steps are silent, and one sound follows for the whole move.
            if (l->pointerTarget < 0.5f) MenuList_CursorLeft(l, 0);
            else MenuList_CursorRight(l, 0);
        }
        Menu_PlaySound(kCueMoveCursor);
        return 0;
    }
    if (l->pointerRow == -1 && l->pointerColumn == -1) return 0;
    // With LIST_POINTER_SELECT the cursor already follows the pointer in MenuList_Update, so the
    // press only has to run the action.
    if (!(l->pointerFlags & LIST_POINTER_SELECT)) ApplyPointerSelection(l);
    return MenuList_RunAction1(l);
}

// Runs the style's update, feeds the page's banners from the focused list and lets the cursor
// follow the pointer.
void MenuList_Update(MENU_LIST* l, MENU_CONTROLLER* c)
{
    if (l == nullptr) return;
    if (l->style != nullptr && l->style->update != nullptr) l->style->update(l);
    MENU_PAGE* page = Menu_GetPage(c, 0);
    if ((l->flags & MENU_LIST_FOCUSED) && page != nullptr) {
        // The first banner gets the number of column sets; a list without a descriptor uses its
        // own bannerMode instead.
        const int32_t mode = l->descriptor != nullptr ? MenuList_GetColumnSetCount(l) : l->bannerMode;
        // The banners take their own references to the texts.
        if (mode > 0 && l->setTitle != 0) {
            Menu_SetBannerText(c, l->setTitle);
            Menu_SetBannerMode(c, mode);
        }
        TEXT_HANDLE text = l->subtitle;
        int32_t mode2 = l->pageCount;
        // A valid current tab takes the second banner over from the list's subtitle and page
        // count. A tab without text leaves that banner as it was.
        if (page->tabs != nullptr && page->tabs->current >= 0 && page->tabs->current < page->tabs->count) {
            const TEXT_HANDLE* tab = page->tabs->entries[page->tabs->current].text;
            text = tab != nullptr ? *tab : TEXT_HANDLE(0);
            mode2 = page->tabs->count;
        }
        if (mode2 > 0 && text != 0) {
            Menu_SetBanner2Text(c, text);
            Menu_SetBanner2Mode(c, mode2);
        }
    }
    if (l->pointerFlags & LIST_POINTER_SELECT) {
        // Under an overlay the pointer is ignored, but the pending flag stays set for a later
        // update.
        if (Menu_IsUnderOverlay(c)) return;
        if ((l->pointerFlags & LIST_POINTER_PENDING) && (l->pointerRow != -1 || l->pointerColumn != -1)) {
            ApplyPointerSelection(l);
            // Cleared after use, so a resting pointer does not pull the cursor back after a move
            // by pad or keyboard.
            l->pointerFlags &= ~static_cast<uint32_t>(LIST_POINTER_PENDING);
        }
    }
}

// ---- Setters ----

namespace {

template <typename FN>
void ForRow(MENU_LIST* l, int32_t row, FN fn)
{
    // The null test sits in the loop condition, and a bad row yields no cells, so both cases do
    // nothing.
    for (int32_t c = 0; l != nullptr && c < l->columns; ++c)
        if (LIST_CELL* cell = MenuList_GetCell(l, row, c)) fn(cell);
}

template <typename FN>
void ForColumn(MENU_LIST* l, int32_t column, FN fn)
{
    for (int32_t r = 0; l != nullptr && r < l->rows; ++r)
        if (LIST_CELL* cell = MenuList_GetCell(l, r, column)) fn(cell);
}

template <typename FN>
void ForCell(MENU_LIST* l, int32_t row, int32_t column, FN fn)
{
    if (LIST_CELL* cell = MenuList_GetCell(l, row, column)) fn(cell);
}

// These helpers return closures that hold their values by copy, so they stay valid after the
// helper has returned.
auto Colour(uint32_t v) { return [v](LIST_CELL* c) { c->colour = v; }; }
auto Highlight(uint32_t v) { return [v](LIST_CELL* c) { c->highlightColour = v; }; }
auto Flag(uint32_t bit, int32_t on) { return [bit, on](LIST_CELL* c) { SetBit(&c->flags, bit, on); }; }
auto Small(uint32_t v)
{
    return [v](LIST_CELL* c) {
        // The small value is a bit field for 0 to 7; larger values leave the cell unchanged
        // instead of spilling into other flags.
        if (v < 8) c->flags = (c->flags & ~static_cast<uint32_t>(LIST_CELL_SMALL_MASK)) | (v << LIST_CELL_SMALL_SHIFT);
    };
}

}  // namespace

// The setters take shown positions but change the cells themselves, so a change travels with its
// row through a later sort. A rebuild clears it.
void MenuList_SetCellColour(MENU_LIST* l, int32_t r, int32_t c, uint32_t v) { ForCell(l, r, c, Colour(v)); }
void MenuList_SetRowStyle(MENU_LIST* l, int32_t r, uint32_t v) { ForRow(l, r, Colour(v)); }
void MenuList_SetColumnColour(MENU_LIST* l, int32_t c, uint32_t v) { ForColumn(l, c, Colour(v)); }
void MenuList_SetCellHighlightColour(MENU_LIST* l, int32_t r, int32_t c, uint32_t v) { ForCell(l, r, c, Highlight(v)); }
void MenuList_SetRowHighlightColour(MENU_LIST* l, int32_t r, uint32_t v) { ForRow(l, r, Highlight(v)); }
void MenuList_SetColumnHighlightColour(MENU_LIST* l, int32_t c, uint32_t v) { ForColumn(l, c, Highlight(v)); }
void MenuList_SetCellShadow(MENU_LIST* l, int32_t r, int32_t c, int32_t on) { ForCell(l, r, c, Flag(LIST_CELL_SHADOW, on)); }
void MenuList_SetRowShadow(MENU_LIST* l, int32_t r, int32_t on) { ForRow(l, r, Flag(LIST_CELL_SHADOW, on)); }
void MenuList_SetColumnShadow(MENU_LIST* l, int32_t c, int32_t on) { ForColumn(l, c, Flag(LIST_CELL_SHADOW, on)); }
void MenuList_SetCellNoHighlight(MENU_LIST* l, int32_t r, int32_t c, int32_t on) { ForCell(l, r, c, Flag(LIST_CELL_NO_HIGHLIGHT, on)); }
void MenuList_SetRowNoHighlight(MENU_LIST* l, int32_t r, int32_t on) { ForRow(l, r, Flag(LIST_CELL_NO_HIGHLIGHT, on)); }
void MenuList_SetColumnNoHighlight(MENU_LIST* l, int32_t c, int32_t on) { ForColumn(l, c, Flag(LIST_CELL_NO_HIGHLIGHT, on)); }
int32_t MenuList_GetCellNoHighlight(MENU_LIST* l, int32_t r, int32_t c)
{
    const LIST_CELL* cell = MenuList_GetCell(l, r, c);
    return cell != nullptr && (cell->flags & LIST_CELL_NO_HIGHLIGHT) ? 1 : 0;
}
void MenuList_SetCellSmallValue(MENU_LIST* l, int32_t r, int32_t c, uint32_t v) { ForCell(l, r, c, Small(v)); }
void MenuList_SetRowSmallValue(MENU_LIST* l, int32_t r, uint32_t v) { ForRow(l, r, Small(v)); }
void MenuList_SetColumnSmallValue(MENU_LIST* l, int32_t c, uint32_t v) { ForColumn(l, c, Small(v)); }
uint32_t MenuList_GetCellSmallValue(MENU_LIST* l, int32_t r, int32_t c)
{
    const LIST_CELL* cell = MenuList_GetCell(l, r, c);
    return cell != nullptr ? (cell->flags & LIST_CELL_SMALL_MASK) >> LIST_CELL_SMALL_SHIFT : 0;
}
void MenuList_SetCellFont(MENU_LIST* l, int32_t r, int32_t c, uint32_t font)
{
    ForCell(l, r, c, [font](LIST_CELL* cell) { cell->font = font; });
}
uint32_t MenuList_GetCellFont(MENU_LIST* l, int32_t r, int32_t c)
{
    const LIST_CELL* cell = MenuList_GetCell(l, r, c);
    return cell != nullptr ? cell->font : 0;
}
// Takes over the handle in every case: it goes into the cell, or is released when the position has
// no cell.
void MenuList_SetCellText(MENU_LIST* l, int32_t r, int32_t c, TEXT_HANDLE text)
{
    LIST_CELL* cell = MenuList_GetCell(l, r, c);
    if (cell == nullptr) {
        TextHandle_Release(&text);
        return;
    }
    Assign(&cell->text, text);
}
void MenuList_SetCellUser(MENU_LIST* l, int32_t r, int32_t c, uint32_t user)
{
    ForCell(l, r, c, [user](LIST_CELL* cell) { cell->user = user; });
}
// Replaces all four functions at once. A null compare function hands sorting back to the column's
// own.
void MenuList_SetCellFunctions(MENU_LIST* l, int32_t r, int32_t c, LIST_CELL_MEASURE width, LIST_CELL_MEASURE height,
                               LIST_CELL_DRAW draw, LIST_CELL_COMPARE compare)
{
    ForCell(l, r, c, [=](LIST_CELL* cell) {
        cell->widthFn = width;
        cell->heightFn = height;
        cell->drawFn = draw;
        cell->compareFn = compare;
    });
}
float MenuList_GetCellWidth(MENU_LIST* l, int32_t r, int32_t c)
{
    const LIST_CELL* cell = MenuList_GetCell(l, r, c);
    return cell != nullptr ? cell->width : 0.0f;
}

// Flips the check cells of a shown row between 0 and 1. Cells of other kinds, and check cells with
// another value, stay as they are.
void MenuList_ToggleRowCheck(MENU_LIST* l, int32_t row)
{
    ForRow(l, row, [](LIST_CELL* c) {
        if (c->column == nullptr || (c->column->format & 15u) != LIST_KIND_CHECK) return;
        if (c->value == 0) c->value = 1;
        else if (c->value == 1) c->value = 0;
    });
}

int32_t MenuList_IsRowTicked(MENU_LIST* l, int32_t row)
{
    // One ticked check cell is enough for the row to count as ticked.
    int32_t ticked = 0;
    ForRow(l, row, [&ticked](LIST_CELL* c) {
        if (c->column != nullptr && (c->column->format & 15u) == LIST_KIND_CHECK && c->value == 1) ticked = 1;
    });
    return ticked;
}

// Takes over the handle even for a null list, where it is released. The next Rebind replaces the
// title with the descriptor's.
void MenuList_SetTitle(MENU_LIST* l, TEXT_HANDLE text)
{
    if (l == nullptr) {
        TextHandle_Release(&text);
        return;
    }
    Assign(&l->title, text);
}

void MenuList_SetFocusedText(MENU_LIST* l, uint32_t textId) { MenuList_SetTitle(l, TEXT_HANDLE(textId | 1u)); }
