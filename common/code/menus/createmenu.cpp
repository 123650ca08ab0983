/*
 * Runs a menu for choosing a record and editing it through rows grouped in categories. A setup
 * supplies the records, rows and hooks; a state says whether the record list, the rows or nothing
 * is shown. Building a state fills one static item array, which Install hands to the page on top
 * of the controller. The item callbacks find their way back to a row or record by the item's
 * position in that array. Value changes go through Step, which then runs the setup's changed hook
 * and refreshes the page.
 */
#include "common/code/menus/createmenu.h"

#include <cstdio>
#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/txt/localize.h"
#include "core/strbuf.h"

namespace {

constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
constexpr int32_t kItemKindAction = OPTIONS_KIND_FIXED;
constexpr int32_t kItemKindValue = 8;

// Entry i tells what g_items[i] stands for, so the two arrays must be filled and cleared together.
struct ITEM_SOURCE {
    const CREATE_ROW* row;  // null for a top-list item
    void* record;           // a top-list item's record; null on the create-new entry
};

CREATE_MENU_STATE g_menu{};
// The page points straight into this array, and an item's index is computed from its address; the
// items therefore cannot be moved or copied elsewhere while shown.
MENU_ENTRY g_items[CREATE_MENU_MAX_ITEMS];
ITEM_SOURCE g_sources[CREATE_MENU_MAX_ITEMS];

int32_t IndexOfItem(const MENU_ENTRY* e)
{
    // An entry of some other page lies outside the array and gives -1, which the callbacks treat
    // as no item.
    if (e < g_items || e >= g_items + CREATE_MENU_MAX_ITEMS) return -1;
    return static_cast<int32_t>(e - g_items);
}
int32_t IndexOfState(const MENU_ENTRY_STATE* s) { return s != nullptr ? IndexOfItem(s->entry) : -1; }
const CREATE_ROW* RowOf(const MENU_ENTRY_STATE* s)
{
    const int32_t i = IndexOfState(s);
    // Slots past the item count hold nothing current, so they count as having no row.
    return i >= 0 && i < g_menu.itemCount ? g_sources[i].row : nullptr;
}
void* Record() { return g_menu.setup != nullptr ? g_menu.setup->record : nullptr; }

int32_t RowState(const CREATE_ROW* row)
{
    // A row without a state callback is enabled.
    return row != nullptr && row->state != nullptr ? row->state(Record()) : CREATE_ROW_ENABLED;
}

// ItemCurrent, Step and CreateMenu_Select call this before reading or changing a value, so the
// pair in the setup belongs to the row in hand, which need not be the focused one.
void CopyMorphPair(const CREATE_ROW* row)
{
    if (g_menu.setup == nullptr || row == nullptr) return;
    g_menu.setup->focusArgument[0] = row->morph[0];
    g_menu.setup->focusArgument[1] = row->morph[1];
}

TEXT_HANDLE FromString(const char16_t* text)
{
    TEXT_HANDLE h;
    TextHandle_MakeFromString(&h, text, -1);
    return h;
}

// A localised text expanded with a record as its one parameter.
TEXT_HANDLE FormatWithRecord(uint32_t id, void* record)
{
    char16_t chars[256] = {};
    ZQSTRINGBUFFER buffer(chars, 256);
    // The argument list points at the setup's record field rather than at a value, so the field
    // itself is swapped for the length of the call and then put back. Without the restore, drawing
    // a list label would change which record is being edited.
    FORMAT_ARGLIST<1> args = {{0, 1}, {{&g_menu.setup->record, g_menu.setup->parameter}}};
    void* saved = g_menu.setup->record;
    g_menu.setup->record = record;
    // With no parameter description the text is formatted without arguments.
    if (g_menu.setup->parameter == nullptr) args.head.count = 0;
    Loc_FormatIntoBuffer(&buffer, args, id | 1u);
    g_menu.setup->record = saved;
    // The buffer is on the stack; the text is copied out before it goes away.
    return CreateMenu_KeepText(buffer.GetWide());
}

TEXT_HANDLE NumberText(int32_t value)
{
    char digits[16];
    // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes eleven.
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    char16_t wide[16] = {};
    for (int32_t i = 0; digits[i] != 0 && i < 15; ++i) wide[i] = static_cast<char16_t>(digits[i]);
    return FromString(wide);
}

// ---- Item callbacks (the same set for every item) ----

void ItemLabel(MENU_ENTRY_STATE* s, TEXT_HANDLE* target)
{
    const int32_t i = IndexOfState(s);
    if (i < 0 || i >= g_menu.itemCount || g_menu.setup == nullptr || target == nullptr) return;
    // The old handle is released before it is overwritten. A row shows its own label, a record the
    // setup's entry text, and an item with neither is the create-new entry.
    TextHandle_Release(target);
    const ITEM_SOURCE& src = g_sources[i];
    if (src.row != nullptr) *target = TEXT_HANDLE(src.row->label | 1u);
    else if (src.record != nullptr) *target = FormatWithRecord(g_menu.setup->entryText, src.record);
    else *target = TEXT_HANDLE(g_menu.setup->newEntryText | 1u);
}

TEXT_HANDLE ItemValueText(MENU_ENTRY_STATE* s)
{
    const CREATE_ROW* row = RowOf(s);
    if (row == nullptr || g_menu.setup == nullptr || Record() == nullptr) return TEXT_HANDLE();
    TEXT_HANDLE text;
    // The row's own text callback comes first, then its format string, then the plain number. A
    // row with none of them shows an empty value.
    if (row->text != nullptr) {
        row->text(Record(), &text);
        return text;
    }
    if (row->format != 0) return FormatWithRecord(row->format, Record());
    if (row->get != nullptr) return NumberText(row->get(Record()));
    return text;
}

int32_t ItemState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const int32_t i = IndexOfState(s);
    if (i < 0 || i >= g_menu.itemCount) return 0;
    const CREATE_ROW* row = g_sources[i].row;
    if (row == nullptr) return 0;
    const int32_t state = RowState(row);
    if (state == CREATE_ROW_HIDDEN) s->flags |= MENU_ENTRY_HIDDEN;
    else if (state != CREATE_ROW_ENABLED) s->flags |= MENU_ENTRY_DISABLED;
    return 0;
}

int32_t ItemUp(MENU_ENTRY_STATE* s) { return CreateMenu_RowIncrement(RowOf(s)); }
int32_t ItemDown(MENU_ENTRY_STATE* s) { return CreateMenu_RowDecrement(RowOf(s)); }
float ItemMin(MENU_ENTRY_STATE* s)
{
    const CREATE_ROW* row = RowOf(s);
    return row != nullptr ? static_cast<float>(row->min) : 0.0f;
}
float ItemMax(MENU_ENTRY_STATE* s)
{
    const CREATE_ROW* row = RowOf(s);
    return row != nullptr ? static_cast<float>(row->max) : 0.0f;
}
float ItemCurrent(MENU_ENTRY_STATE* s)
{
    const CREATE_ROW* row = RowOf(s);
    // Without a getter or a record there is no value to place between minimum and maximum, so 0 is
    // reported.
    if (row == nullptr || row->get == nullptr || Record() == nullptr) return 0.0f;
    CopyMorphPair(row);
    return static_cast<float>(row->get(Record()));
}
void ItemEnd(MENU_ENTRY_STATE* s, TEXT_HANDLE* target, bool high)
{
    const CREATE_ROW* row = RowOf(s);
    if (row == nullptr || target == nullptr) return;
    TextHandle_Release(target);
    *target = TEXT_HANDLE((high ? row->highText : row->lowText) | 1u);
}
void ItemLowText(MENU_ENTRY_STATE* s, TEXT_HANDLE* target) { ItemEnd(s, target, false); }
void ItemHighText(MENU_ENTRY_STATE* s, TEXT_HANDLE* target) { ItemEnd(s, target, true); }

// ---- Building ----

void ClearItems()
{
    for (int32_t i = 0; i < g_menu.itemCount; ++i) {
        // The label has to be released before the slot is blanked, or its handle would be lost.
        TextHandle_Release(&g_items[i].state.label);
        g_items[i] = MENU_ENTRY{};
        g_sources[i] = ITEM_SOURCE{};
    }
    g_menu.itemCount = 0;
    // The page must not keep pointing at items that have just been emptied.
    if (g_menu.page != nullptr) {
        g_menu.page->entries = nullptr;
        g_menu.page->entryCount = 0;
    }
}

MENU_ENTRY* AddItem(int32_t kind, const CREATE_ROW* row, void* record)
{
    // Once the array is full, further items are dropped and the caller gets null.
    if (g_menu.itemCount >= CREATE_MENU_MAX_ITEMS) return nullptr;
    const int32_t i = g_menu.itemCount++;
    MENU_ENTRY* e = &g_items[i];
    e->kind = kind;
    e->labelDraw = ItemLabel;
    g_sources[i] = ITEM_SOURCE{row, record};
    // Top-list items have a label and nothing else; the value callbacks need a row.
    if (row == nullptr) return e;
    e->stateCallback = ItemState;
    e->valueText = ItemValueText;
    e->increase = ItemUp;
    e->decrease = ItemDown;
    e->minimum = ItemMin;
    e->maximum = ItemMax;
    e->current = ItemCurrent;
    e->leftLabelDraw = ItemLowText;
    e->rightLabelDraw = ItemHighText;
    return e;
}

// The items go to the record on top of the controller (the screen's writable copy).
void Install()
{
    MENU_DEFINITION* top = const_cast<MENU_DEFINITION*>(Menu_GetTop(g_menu.controller));
    if (top == nullptr) return;
    // The items belong to one page at a time, so the page that had them before is detached first.
    if (g_menu.page != nullptr && g_menu.page != top) {
        g_menu.page->entries = nullptr;
        g_menu.page->entryCount = 0;
    }
    g_menu.page = top;
    top->entries = g_menu.itemCount > 0 ? g_items : nullptr;
    top->entryCount = g_menu.itemCount;
    // The entry states are reset after the page has its new items, and the cursor is recorded last
    // so that CreateMenu_SyncItems does not take the rebuild for a move.
    Menu_ResetEntryStates(g_menu.controller);
    OptionsMenu_Refresh(g_menu.controller, 0);
    g_menu.lastCursor = OptionsMenu_GetCursor();
}

void BuildTopList()
{
    ClearItems();
    CREATE_MENU_SETUP* s = g_menu.setup;
    const int32_t count = s->count != nullptr ? s->count() : 0;
    for (int32_t i = 0; i < count; ++i) AddItem(kItemKindAction, nullptr, s->item != nullptr ? s->item(i) : nullptr);
    // The create-new entry comes after the records and is offered only while the setup reports a
    // free slot.
    if (s->hasFreeSlot != nullptr && s->hasFreeSlot(s)) AddItem(kItemKindAction, nullptr, nullptr);
    Install();
}

int32_t ItemKindOfRow(const CREATE_ROW& row)
{
    if (row.kind == CREATE_ROW_SLIDER) return OPTIONS_KIND_SLIDER;
    // A stepped row with an action becomes a plain item to select. A slider stays a slider even if
    // it has an action.
    if (row.kind == CREATE_ROW_STEPPED && row.action != nullptr) return kItemKindAction;
    return kItemKindValue;
}

int32_t CountVisibleRows(CREATE_CATEGORY* c)
{
    int32_t n = 0;
    // The row array has no count; it must finish with a CREATE_ROW_END row.
    for (const CREATE_ROW* r = c->rows; r != nullptr && r->kind != CREATE_ROW_END; ++r) {
        if (RowState(r) != CREATE_ROW_HIDDEN) ++n;
    }
    return n;
}

// The n-th category with visible rows (wrapping), or null.
CREATE_CATEGORY* NthCategory(int32_t n)
{
    CREATE_MENU_SETUP* s = g_menu.setup;
    if (s == nullptr || g_menu.categories <= 0) return nullptr;
    // The remainder of a negative number is negative in C++, so it is shifted up: with 3
    // categories, n = -1 becomes 2. The walk counts just the categories with visible rows, using
    // the totals BuildRows last worked out.
    n %= g_menu.categories;
    if (n < 0) n += g_menu.categories;
    for (int32_t i = 0; i < s->categoryCount; ++i) {
        CREATE_CATEGORY* c = &s->categories[i];
        if (c->rows == nullptr || c->visible <= 0) continue;
        if (n-- == 0) return c;
    }
    return nullptr;
}

void BuildRows()
{
    ClearItems();
    CREATE_MENU_SETUP* s = g_menu.setup;
    g_menu.categories = 0;
    // Visibility is counted afresh on each build, because a row's state can depend on the record
    // being edited.
    for (int32_t i = 0; i < s->categoryCount; ++i) {
        CREATE_CATEGORY* c = &s->categories[i];
        c->built = 0;
        c->visible = c->rows != nullptr ? CountVisibleRows(c) : 0;
        if (c->visible > 0) ++g_menu.categories;
    }
    if (g_menu.categories == 0) {
        g_menu.category = 0;
        Install();
        return;
    }
    // Categories may have disappeared since the last build, leaving the old index out of range.
    if (g_menu.category >= g_menu.categories || g_menu.category < 0) g_menu.category = 0;
    // Cannot be null here: at least one category passed the same test of having rows and a visible
    // count above 0.
    CREATE_CATEGORY* c = NthCategory(g_menu.category);
    for (const CREATE_ROW* r = c->rows; r->kind != CREATE_ROW_END; ++r) {
        if (RowState(r) == CREATE_ROW_HIDDEN) continue;
        if (AddItem(ItemKindOfRow(*r), r, nullptr) != nullptr) ++c->built;
    }
    Install();
}

void OnFocus()
{
    CREATE_MENU_SETUP* s = g_menu.setup;
    if (s == nullptr) return;
    g_menu.lastCursor = OptionsMenu_GetCursor();
    if (g_menu.state == CREATE_STATE_TOP_LIST) {
        // Moving through the list makes the focused record the setup's record; on the create-new
        // entry that is null.
        s->record = CreateMenu_GetFocusedRecord();
    } else if (g_menu.state == CREATE_STATE_ROWS) {
        const CREATE_ROW* row = CreateMenu_GetFocusedRow();
        if (row != nullptr) CopyMorphPair(row);
        // The hook also runs with a null row when no row is focused.
        if (s->focus != nullptr) s->focus(row);
    }
}

void ForgetResume()
{
    g_menu.resumeState = CREATE_STATE_NONE;
    g_menu.resumePage = nullptr;
    g_menu.resumeCursor = 0;
}

// Builds a state's items; a cursor of 0 or more is put back (clamped to the items) before the
// focus hook runs.
void Build(int32_t state, int32_t cursor = -1)
{
    // Any build makes a remembered page obsolete. State and cursor are copies, so
    // CreateMenu_Refresh can pass in the very fields that are cleared here.
    ForgetResume();
    g_menu.state = state;
    if (g_menu.setup == nullptr) {
        ClearItems();
        g_menu.state = CREATE_STATE_NONE;
        return;
    }
    if (state == CREATE_STATE_TOP_LIST) BuildTopList();
    else if (state == CREATE_STATE_ROWS) BuildRows();
    else ClearItems();
    if (cursor > 0 && g_menu.controller != nullptr && g_menu.itemCount > 0) {
        OptionsMenu_SetCursor(cursor);
        OptionsMenu_Refresh(g_menu.controller, 1);
    }
    OnFocus();
}

void SwitchCategory(MENU_CONTROLLER* c, int32_t by)
{
    if (g_menu.state != CREATE_STATE_ROWS || g_menu.categories <= 1) return;
    CREATE_CATEGORY* current = NthCategory(g_menu.category);
    // The category being left can refuse, for instance while its values are not acceptable; the
    // menu then stays as it is and no sound plays.
    if (current != nullptr && current->leaveCheck != nullptr && !current->leaveCheck(Record(), c)) return;
    // Adding the count keeps the sum from going negative: from category 0 of 4, one step back is
    // (0 - 1 + 4) % 4 = 3.
    g_menu.category = (g_menu.category + by + g_menu.categories) % g_menu.categories;
    BuildRows();
    OnFocus();
    Menu_PlaySound(kCueMove);
}

void AfterChange(const CREATE_ROW* row)
{
    if (g_menu.setup != nullptr && g_menu.setup->changed != nullptr) g_menu.setup->changed(row);
    // The changed hook or a row's action may have opened another page, so the refresh happens only
    // while this one is still on top.
    if (g_menu.controller != nullptr && g_menu.page != nullptr && Menu_GetTop(g_menu.controller) == g_menu.page)
        OptionsMenu_Refresh(g_menu.controller, 1);
}

// The number of values a stepped row can take: a bound on the search for an accepted one.
int32_t ValueSpan(const CREATE_ROW* row)
{
    const int32_t step = row->step > 0 ? row->step : 1;
    // A range of 0 to 10 in steps of 5 gives 10 / 5 + 2 = 4 tries, one more than its three values.
    // The subtraction is done in 64 bits because the range of two 32-bit limits can exceed 32
    // bits, and the result is capped at a million.
    const int64_t span = (static_cast<int64_t>(row->max) - row->min) / step + 2;
    return span > 0 && span < 1000000 ? static_cast<int32_t>(span) : 1000000;
}

int32_t Step(const CREATE_ROW* row, bool up)
{
    void* record = Record();
    if (row == nullptr || record == nullptr || RowState(row) != CREATE_ROW_ENABLED) return 0;
    CopyMorphPair(row);
    int32_t changed = 0;
    // A row's own step callback replaces the built-in search, so range, wrapping and validation
    // are then left to it.
    if ((up ? row->stepUp : row->stepDown) != nullptr) {
        changed = (up ? row->stepUp : row->stepDown)(record) != 0;
    } else if (row->get != nullptr && row->set != nullptr) {
        const int32_t step = row->step > 0 ? row->step : 1;
        const int32_t old = row->get(record);
        int32_t v = old;
        // A row whose every value is refused keeps its value rather than searching for ever.
        bool found = false;
        // Each try moves one step on from the last candidate, so refused values are skipped until
        // one is accepted.
        for (int32_t tries = ValueSpan(row); tries > 0; --tries) {
            if (up) {
                // A short last step lands on the limit: with maximum 10 and step 3, 8 goes to 10.
                // Comparing with max - step avoids adding past the limit first. At the maximum the
                // value wraps to the minimum or stays.
                if (v < row->max) v = v > row->max - step ? row->max : v + step;
                else if (row->wrap) v = row->min;
            } else {
                // The same going down: with minimum 0 and step 3, 2 goes to 0, and 0 wraps to the
                // maximum or stays.
                if (v <= row->min) v = row->wrap ? row->max : row->min;
                else v = v < row->min + step ? row->min : v - step;
            }
            if (row->validate == nullptr || row->validate(record, v)) {
                found = true;
                break;
            }
        }
        // Neither the setter nor the changed hook runs when no value was accepted.
        if (!found) return 0;
        row->set(record, v);
        // The value is read back because the setter may store something other than what it was
        // given. The changed hook below runs even when the value came out the same.
        changed = row->get(record) != old;
    }
    AfterChange(row);
    return changed;
}

}  // namespace

CREATE_MENU_STATE* CreateMenu_GetState() { return &g_menu; }

void CreateMenu_Start(MENU_CONTROLLER* controller, CREATE_MENU_SETUP* setup)
{
    g_menu.controller = controller;
    g_menu.setup = setup;
    g_menu.category = 0;
    ForgetResume();
    if (setup == nullptr) return;
    if (setup->hasTopList) {
        if (setup->count == nullptr || setup->count() == 0) {
            // Nothing to choose from: straight to a new record.
            if (setup->choose != nullptr) setup->choose(nullptr);
            return;
        }
        Build(CREATE_STATE_TOP_LIST);
    } else {
        Build(CREATE_STATE_ROWS);
    }
}

void CreateMenu_Stop(MENU_CONTROLLER*)
{
    ForgetResume();
    // Has to come before page is set to null, since it detaches the items from that page.
    ClearItems();
    g_menu.state = CREATE_STATE_NONE;
    g_menu.setup = nullptr;
    g_menu.page = nullptr;
}

void CreateMenu_SetState(MENU_CONTROLLER* controller, int32_t state)
{
    if (controller != nullptr) g_menu.controller = controller;
    // Opening a record from the list starts at the first category; rebuilding the rows while
    // already in them keeps the current one.
    if (state == CREATE_STATE_ROWS && g_menu.state == CREATE_STATE_TOP_LIST) g_menu.category = 0;
    Build(state);
}

// Changes the setup without building anything: the menu has no items until CreateMenu_SetState is
// called.
void CreateMenu_SetSetup(MENU_CONTROLLER* controller, CREATE_MENU_SETUP* setup)
{
    if (controller != nullptr) g_menu.controller = controller;
    ForgetResume();
    ClearItems();
    g_menu.state = CREATE_STATE_NONE;
    g_menu.setup = setup;
}

void CreateMenu_Select(MENU_CONTROLLER* c)
{
    CREATE_MENU_SETUP* s = g_menu.setup;
    if (s == nullptr) return;
    if (g_menu.state == CREATE_STATE_TOP_LIST) {
        // A null record means create new to the choose hook, so a missing entry must be caught
        // before it is mistaken for that.
        if (OptionsMenu_GetCurrentEntry(c) == nullptr) return;
        if (s->choose != nullptr) s->choose(CreateMenu_GetFocusedRecord());
        return;
    }
    if (g_menu.state != CREATE_STATE_ROWS) return;
    const CREATE_ROW* row = CreateMenu_GetFocusedRow();
    if (row == nullptr) return;
    // A row with an action runs it in place of changing a value, and just like a step it needs an
    // enabled row and a record.
    if (row->action != nullptr) {
        if (RowState(row) != CREATE_ROW_ENABLED || Record() == nullptr) return;
        CopyMorphPair(row);
        row->action(Record());
        AfterChange(row);
        return;
    }
    OptionsMenu_IncreaseWithSound(c);
}

void CreateMenu_Secondary(MENU_CONTROLLER* c)
{
    CREATE_MENU_SETUP* s = g_menu.setup;
    if (s == nullptr) return;
    if (g_menu.state == CREATE_STATE_TOP_LIST) {
        void* record = CreateMenu_GetFocusedRecord();
        // The create-new entry has no record and cannot be removed.
        if (s->remove == nullptr || record == nullptr) return;
        s->remove(record);
        Build(CREATE_STATE_TOP_LIST);
        return;
    }
    if (g_menu.state == CREATE_STATE_ROWS) OptionsMenu_DecreaseWithSound(c);
}

void CreateMenu_NextCategory(MENU_CONTROLLER* c) { SwitchCategory(c, 1); }
void CreateMenu_PrevCategory(MENU_CONTROLLER* c) { SwitchCategory(c, -1); }

// Takes the items off the page but remembers state, page and cursor, so that CreateMenu_Refresh
// can restore them on return. Calling it again with nothing shown leaves the earlier memory
// intact.
void CreateMenu_Leave(MENU_CONTROLLER*)
{
    const int32_t left = g_menu.state;
    MENU_DEFINITION* page = g_menu.page;
    const int32_t cursor = OptionsMenu_GetCursor();
    ClearItems();
    g_menu.state = CREATE_STATE_NONE;
    if (left == CREATE_STATE_NONE || page == nullptr) return;
    g_menu.resumeState = left;
    g_menu.resumePage = page;
    g_menu.resumeCursor = cursor;
}

void CreateMenu_Refresh(MENU_CONTROLLER* c)
{
    if (c != nullptr) g_menu.controller = c;
    if (g_menu.state != CREATE_STATE_NONE) {
        Build(g_menu.state);
        return;
    }
    // Back on the page that was left: its state comes back; another page gets nothing of it.
    if (g_menu.resumeState == CREATE_STATE_NONE || g_menu.setup == nullptr || g_menu.controller == nullptr) return;
    if (Menu_GetTop(g_menu.controller) != g_menu.resumePage) return;
    Build(g_menu.resumeState, g_menu.resumeCursor);
}

void CreateMenu_SyncItems(MENU_CONTROLLER* c)
{
    if (g_menu.state == CREATE_STATE_NONE || g_menu.page == nullptr || Menu_GetTop(c) != g_menu.page) return;
    // OnFocus records the new cursor, so the focus hook runs once per move and not on each call.
    if (OptionsMenu_GetCursor() != g_menu.lastCursor) OnFocus();
}

int32_t CreateMenu_RowIncrement(const CREATE_ROW* row) { return Step(row, true); }
int32_t CreateMenu_RowDecrement(const CREATE_ROW* row) { return Step(row, false); }

const CREATE_ROW* CreateMenu_GetFocusedRow()
{
    if (g_menu.state != CREATE_STATE_ROWS || g_menu.controller == nullptr) return nullptr;
    return RowOf(OptionsMenu_GetCurrentEntry(g_menu.controller));
}

void* CreateMenu_GetFocusedRecord()
{
    if (g_menu.state != CREATE_STATE_TOP_LIST || g_menu.controller == nullptr) return nullptr;
    const int32_t i = IndexOfState(OptionsMenu_GetCurrentEntry(g_menu.controller));
    return i >= 0 && i < g_menu.itemCount ? g_sources[i].record : nullptr;
}

int32_t CreateMenu_IsCreateNewFocused()
{
    if (g_menu.state != CREATE_STATE_TOP_LIST || g_menu.controller == nullptr) return 0;
    const int32_t i = IndexOfState(OptionsMenu_GetCurrentEntry(g_menu.controller));
    // Tells the create-new entry apart from no focused item at all; CreateMenu_GetFocusedRecord
    // returns null for both.
    return i >= 0 && i < g_menu.itemCount && g_sources[i].record == nullptr ? 1 : 0;
}

const CREATE_CATEGORY* CreateMenu_GetCategory(int32_t offset)
{
    if (g_menu.state != CREATE_STATE_ROWS) return nullptr;
    // Offset 0 is the current category, 1 and -1 its neighbours, wrapping at the ends.
    return NthCategory(g_menu.category + offset);
}

TEXT_HANDLE CreateMenu_GetHeaderText()
{
    if (g_menu.setup == nullptr) return TEXT_HANDLE();
    if (g_menu.state == CREATE_STATE_TOP_LIST) return TEXT_HANDLE(g_menu.setup->topTitle | 1u);
    const CREATE_CATEGORY* c = CreateMenu_GetCategory(0);
    return c != nullptr ? TEXT_HANDLE(c->name | 1u) : TEXT_HANDLE();
}

int32_t CreateMenu_HasCategoryChoice() { return g_menu.state == CREATE_STATE_ROWS && g_menu.categories > 1 ? 1 : 0; }

const CREATE_ROW* CreateMenu_RowOfItem(const MENU_ENTRY* item)
{
    const int32_t i = IndexOfItem(item);
    return i >= 0 && i < g_menu.itemCount ? g_sources[i].row : nullptr;
}

// Copies the text into one of eight static buffers used in turn, so the ninth call overwrites the
// first one's. Text past 255 characters is cut, and null gives an empty string.
TEXT_HANDLE CreateMenu_KeepText(const char16_t* chars)
{
    constexpr int32_t kKept = 8, kChars = 256;
    static char16_t kept[kKept][kChars];
    static int32_t next = 0;
    char16_t* to = kept[next];
    next = (next + 1) % kKept;
    int32_t n = 0;
    for (; chars != nullptr && n < kChars - 1 && chars[n] != 0; ++n) to[n] = chars[n];
    to[n] = 0;
    TEXT_HANDLE h;
    TextHandle_MakeFromString(&h, to, -1);
    return h;
}
