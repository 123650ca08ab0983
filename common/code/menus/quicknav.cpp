/*
 * Runs a column menu laid over a controller's screen: entries open further columns, back drops
 * them, and a recorded trail can be replayed later. A state record belongs to one controller,
 * while scroll positions, bound templates and choice hooks are shared by the module. Opening
 * pushes the first column and binds the templates; input then moves cursors or pushes and pops
 * columns, and the frame step ends the opening, closing and stepping-back states. Layout callbacks
 * fill the rows from the last column. Live cursors and the copies kept in the columns are
 * separate, so pushes and pops carry one into the other.
 */
#include "common/code/menus/quicknav.h"

#include "common/code/menus/gui.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/textbox.h"
#include "gfx/view.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/gameloop.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "gfx/material.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kCueSelect = u"Ambient: Menu Select";
constexpr const char16_t* kCueBack = u"Ambient: Menu Back";
constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
// The row nodes of a template, in row order: the pointer over one picks that row.
constexpr uint32_t kRowNodes[QUICKNAV_POINTER_ROWS] = {0x3065F245u, 0xA96CA3FFu, 0xDE6B9369u, 0x400F06CAu,
                                                       0x3708365Cu, 0xAE0167E6u, 0xD9065770u, 0x49B94AE1u};
// Row count of the quick-navigation templates; scrolling keeps the cursor within that many rows.
constexpr int32_t kVisibleRows = 8;
constexpr int32_t kEventOpen = 5;
constexpr int32_t kEventBack = 4;
constexpr int32_t kEventClose = 6;
constexpr int32_t kEventChoose = 7;

constexpr uint32_t kLayoutType = 0x86A1AC9Eu;
// One fewer than there are row nodes: RowEntry gives null for row 7, so RowVisibility hides that
// node.
constexpr int32_t kNavigationRows = 7;

// Ties a state record to the controller it serves. Get hands the slot on once that controller is
// no longer registered.
struct QUICKNAV_SLOT {
    MENU_CONTROLLER* controller;
    QUICKNAV_STATE state;
};

struct QUICKNAV_MODULE {
    QUICKNAV_SLOT slots[MENU_CONTROLLER_COUNT];
    // Scroll position by column: the visible index shown in the template's top row. QuickNav_Open
    // sets it back to zero.
    int32_t firstRow[256];
    // Asked by QuickNav_Choose before an entry other than a sub-menu takes effect, A before B; a
    // return of 0 stops the choice.
    QUICKNAV_CHOICE_HOOK hookA;
    QUICKNAV_CHOICE_HOOK hookB;
    int32_t active;  // the active template
    // Tells that QuickNav_BindTemplates has run since the last opening, not that a layout was
    // found.
    int32_t bound;
    int32_t firstOpen;
};

// Starts on the default template, so Active() has a valid index before the first bind.
QUICKNAV_MODULE g_nav = {{}, {}, nullptr, nullptr, QUICKNAV_TEMPLATE_DEFAULT, 0, 0};

// Declared ahead because the template table below stores their addresses.
void NavigationFrame(MENU_CONTROLLER* c);
void NavigationEvent(MENU_CONTROLLER* c, int32_t code);
void QuickNavFrame(MENU_CONTROLLER* c);
void QuickNavEvent(MENU_CONTROLLER* c, int32_t code);

// The standard nodes of "template_quicknav" (its eight rows), marked for the page's text pass.
const LAYOUT_NODE_REF kQuickNavNodes[QUICKNAV_POINTER_ROWS] = {
    {0x3065F245u, 0}, {0xA96CA3FFu, 0}, {0xDE6B9369u, 0}, {0x400F06CAu, 0},
    {0x3708365Cu, 0}, {0xAE0167E6u, 0}, {0xD9065770u, 0}, {0x49B94AE1u, 0},
};

// The template's own nodes: a title per column group, and in every row a label and the arrow.
constexpr const char16_t* kVeilElement = u"quicknav_veil";  // the bar page's veil
constexpr NAME_HASH kRowLabelField = 0x98EC9D4Du;    // "quicknav_row_text"
constexpr NAME_HASH kTitleField = 0x8781B68Cu;       // "quicknav_title_text"
constexpr NAME_HASH kTitleNodes[QUICKNAV_TITLE_GROUPS] = {0x4CBC56A2u, 0x3BBB6634u, 0xA2B2378Eu, 0xD5B50718u, 0x4BD192BBu};

void RowLabel(void* arguments);
void ColumnTitle(void* arguments);
void RowArrow(void* arguments);
void RowVisibility(void* arguments);

// Expands to one entry for each of the eight row nodes. The last number reaches the callback as
// call->user.word and is the row it has to fill.
#define ROW_ENTRIES(field, function) \
    {kRowNodes[0], field, function, 0}, {kRowNodes[1], field, function, 1}, {kRowNodes[2], field, function, 2}, \
    {kRowNodes[3], field, function, 3}, {kRowNodes[4], field, function, 4}, {kRowNodes[5], field, function, 5}, \
    {kRowNodes[6], field, function, 6}, {kRowNodes[7], field, function, 7}
// Title entries carry their group number in the same way as the rows carry theirs. The zeroed
// entry closes the list.
const LAYOUT_TEXT_ENTRY kTemplateText[] = {
    ROW_ENTRIES(kRowLabelField, RowLabel),
    {kTitleNodes[0], kTitleField, ColumnTitle, 0}, {kTitleNodes[1], kTitleField, ColumnTitle, 1},
    {kTitleNodes[2], kTitleField, ColumnTitle, 2}, {kTitleNodes[3], kTitleField, ColumnTitle, 3},
    {kTitleNodes[4], kTitleField, ColumnTitle, 4}, {0, 0, nullptr, 0}};
const LAYOUT_OBJECT_ENTRY kTemplateObjects[] = {ROW_ENTRIES(u"arrow_mat", RowArrow), {0, nullptr, nullptr, 0}};
#undef ROW_ENTRIES
const LAYOUT_ELEMENT_ENTRY kTemplateBefore[] = {
    {kRowNodes[0], RowVisibility, 0}, {kRowNodes[1], RowVisibility, 1}, {kRowNodes[2], RowVisibility, 2},
    {kRowNodes[3], RowVisibility, 3}, {kRowNodes[4], RowVisibility, 4}, {kRowNodes[5], RowVisibility, 5},
    {kRowNodes[6], RowVisibility, 6}, {kRowNodes[7], RowVisibility, 7}, {0, nullptr, 0}};
const LAYOUT_CALLBACK_TABLE kTemplateCallbacks = {kTemplateText, nullptr, kTemplateObjects, kTemplateBefore,
                                                  nullptr, nullptr, nullptr, nullptr};

//                                    rows             name                            callbacks            frame            event
QUICKNAV_TEMPLATE g_templates[QUICKNAV_TEMPLATE_COUNT] = {
    {kNavigationRows, u"template_navigation", &kTemplateCallbacks, NavigationFrame, NavigationEvent, nullptr},
    {kNavigationRows, u"template_online_navigation", &kTemplateCallbacks, NavigationFrame, NavigationEvent, nullptr},
    {kVisibleRows, u"template_quicknav2", &kTemplateCallbacks, QuickNavFrame, QuickNavEvent, nullptr},
    {kVisibleRows, u"template_quicknav3", &kTemplateCallbacks, QuickNavFrame, QuickNavEvent, nullptr},
    {kVisibleRows, u"template_quicknav4", &kTemplateCallbacks, QuickNavFrame, QuickNavEvent, nullptr},
    {kVisibleRows, u"template_quicknav5", &kTemplateCallbacks, QuickNavFrame, QuickNavEvent, nullptr},
    {kVisibleRows, u"template_quicknav", &kTemplateCallbacks, QuickNavFrame, QuickNavEvent, nullptr},
};
static_assert(sizeof(g_templates) / sizeof(g_templates[0]) == QUICKNAV_TEMPLATE_COUNT);

// The index stays within the table, since QuickNav_BindTemplates writes it from the default or
// from its loop over the templates.
QUICKNAV_TEMPLATE& Active() { return g_templates[g_nav.active]; }

// The resting state is steady with takesInput at 1, even while closed; QuickNav_TakesInput tests
// open as well.
void Clear(QUICKNAV_STATE* s) {
    *s = QUICKNAV_STATE{};
    s->state = QUICKNAV_STEADY;
    s->takesInput = 1;
    s->section = QUICKNAV_DEFAULT_SECTION;
}

// Looks for the controller's own slot first, then claims the first one that is empty or whose
// controller is no longer the one registered under its id. A claimed slot is cleared, so no
// history passes from one controller to another. The result is null just for a null controller, so
// a tested result also means that c may be read.
QUICKNAV_STATE* Get(MENU_CONTROLLER* c) {
    if (c == nullptr) return nullptr;
    for (QUICKNAV_SLOT& slot : g_nav.slots) {
        if (slot.controller == c) return &slot.state;
    }
    for (QUICKNAV_SLOT& slot : g_nav.slots) {
        if (slot.controller == nullptr || Menu_GetControllerById(Menu_GetControllerId(slot.controller)) != slot.controller) {
            slot.controller = c;
            Clear(&slot.state);
            return &slot.state;
        }
    }
    // More controllers than the pool holds cannot be: the last slot is taken over.
    QUICKNAV_SLOT& last = g_nav.slots[MENU_CONTROLLER_COUNT - 1];
    last.controller = c;
    Clear(&last.state);
    return &last.state;
}

// A section callback wins over the fixed section field. Definitions outside the quick-navigation
// handler give 0, which QuickNav_IsNavMenu reads as no.
int32_t DefinitionSection(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    if (!Menu_UsesQuickNavHandler(d)) return 0;
    return d->sectionCallback != nullptr ? d->sectionCallback(c, d) : d->section;
}

bool Hidden(const MENU_DEFINITION* d, int32_t index) {
    return (d->entries[index].state.flags & MENU_ENTRY_HIDDEN) != 0;
}

int32_t VisibleCount(const MENU_DEFINITION* d) {
    if (d == nullptr || d->entries == nullptr) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < d->entryCount; ++i) n += !Hidden(d, i);
    return n;
}

// The column the cursor moves work on: the last one, or the top level's while the bar is closed.
int32_t ActiveColumn(QUICKNAV_STATE* s) { return s->open && s->columnCount > 0 ? s->columnCount - 1 : 0; }

// Uses the same test as ActiveColumn, so that the cursor and the definition it indexes stay
// matched.
const MENU_DEFINITION* ActiveDefinition(MENU_CONTROLLER* c, QUICKNAV_STATE* s) {
    return s->open && s->columnCount > 0 ? s->columns[s->columnCount - 1].definition : Menu_GetTop(c);
}

// The cursor onto a visible entry: itself when visible, else the next one round to the first.
void KeepVisible(MENU_CONTROLLER* c, int32_t column, const MENU_DEFINITION* d) {
    if (d == nullptr || d->entries == nullptr || d->entryCount <= 0) return;
    const int32_t cursor = QuickNav_GetCursor(c, column);
    // A cursor outside the list starts the search at entry 0. With four entries, the cursor on 2
    // and both 2 and 3 hidden, the steps look at 2, 3 and 0 and settle on 0. With nothing visible
    // the cursor stays as it was.
    const int32_t start = cursor >= 0 && cursor < d->entryCount ? cursor : 0;
    for (int32_t step = 0; step < d->entryCount; ++step) {
        const int32_t index = (start + step) % d->entryCount;
        if (!Hidden(d, index)) {
            if (index != cursor) QuickNav_SetCursor(c, column, index);
            return;
        }
    }
}

// The first visible row of each column keeps its cursor among the rows shown.
void KeepCursorsShown(MENU_CONTROLLER* c, QUICKNAV_STATE* s) {
    // With the bar closed there is one column to scroll: the menu on top of the controller.
    const int32_t columns = s->open ? s->columnCount : 1;
    for (int32_t column = 0; column < columns && column < 256; ++column) {
        const MENU_DEFINITION* d = s->open ? s->columns[column].definition : Menu_GetTop(c);
        if (d == nullptr || d->entries == nullptr) continue;
        const uint32_t visible = Menu_EntryToVisibleIndex(c, static_cast<uint32_t>(QuickNav_GetCursor(c, column)));
        if (visible == MENU_NO_ENTRY) continue;
        const int32_t row = static_cast<int32_t>(visible);
        // The window moves just far enough to take the cursor in. With 7 rows and first at 0,
        // visible row 7 is beyond 6, so first becomes 7 - 6 = 1; going back to row 0 sets it to 0
        // again.
        int32_t& first = g_nav.firstRow[column];
        if (row < first) first = row;
        const int32_t rows = Active().rows;
        if (row > first + rows - 1) first = row - (rows - 1);
    }
}

void Move(MENU_CONTROLLER* c, int32_t direction) {
    QUICKNAV_STATE* s = Get(c);
    const MENU_DEFINITION* d = ActiveDefinition(c, s);
    if (d == nullptr || d->entries == nullptr || d->entryCount <= 0) return;
    const int32_t column = ActiveColumn(s);
    const int32_t cursor = QuickNav_GetCursor(c, column);
    int32_t index = cursor >= 0 && cursor < d->entryCount ? cursor : 0;
    for (int32_t step = 0; step < d->entryCount; ++step) {
        // Adding the count keeps the sum from going negative: from entry 0 of 5, up gives (0 - 1 +
        // 5) % 5 = 4. If everything is hidden, the loop comes round to the index it started from.
        index = (index + direction + d->entryCount) % d->entryCount;
        if (!Hidden(d, index)) break;
    }
    if (index != cursor) QuickNav_SetCursor(c, column, index);
    // Sent after the cursor is stored, because the template's event reads the cursor to find the
    // row to highlight.
    Active().event(c, direction < 0 ? QUICKNAV_TEMPLATE_UP : QUICKNAV_TEMPLATE_DOWN);
    // With fewer than two visible entries the cursor has nowhere to go, so the move stays silent.
    if (VisibleCount(d) >= 2) Menu_PlaySound(kCueMove);
}

// Reads the live cursor, not the copy in the column. A column outside the list, such as -1 from an
// empty one, gives null.
MENU_ENTRY_STATE* EntryUnderCursor(MENU_CONTROLLER* c, QUICKNAV_STATE* s, int32_t column) {
    if (column < 0 || column >= s->columnCount) return nullptr;
    return Menu_GetEntryState(s->columns[column].definition, static_cast<uint32_t>(QuickNav_GetCursor(c, column)));
}

// Captures the columns (the last with its live cursor) into a history list; with a definition,
// only from its last occurrence on (the first entry kept); consecutive duplicates go.
void Capture(MENU_CONTROLLER* c, QUICKNAV_STATE* s, QUICKNAV_HISTORY* h, const MENU_DEFINITION* from) {
    h->count = 0;
    for (int32_t i = 0; i < s->columnCount; ++i) {
        // Earlier columns hold the cursor copied when the next one was pushed. The last column has
        // no such copy yet, so its cursor is read live.
        const int32_t cursor = i == s->columnCount - 1 ? QuickNav_GetCursor(c, i) : s->columns[i].cursor;
        h->entries[h->count++] = QUICKNAV_COLUMN{s->columns[i].definition, cursor};
    }
    if (from != nullptr) {
        int32_t last = -1;
        for (int32_t i = 1; i < h->count; ++i) {
            if (h->entries[i].definition == from) last = i;
        }
        // The root stays and what lies between it and the last occurrence goes: A, B, C, D cut
        // from C gives last = 2 and the list A, C, D. With last at 1 there is nothing in between
        // to remove.
        if (last > 1) {
            int32_t n = 1;
            for (int32_t i = last; i < h->count; ++i) h->entries[n++] = h->entries[i];
            h->count = n;
        }
    }
    // Compacts in place; n does not pass i, so an entry is read before it can be overwritten. Of a
    // run with the same definition the first stays, with its cursor.
    int32_t n = 0;
    for (int32_t i = 0; i < h->count; ++i) {
        if (n > 0 && h->entries[n - 1].definition == h->entries[i].definition) continue;
        h->entries[n++] = h->entries[i];
    }
    h->count = n;
}

// A state ends when the layout's state animation has played; with none (the navigation
// templates, a template not loaded) with the frame that sees it, so no bar is left closing.
void StepStates(MENU_CONTROLLER* c, LAYOUT_INSTANCE* layout) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // Done ahead of the open test, because the menu under a closed bar is scrolled here too.
    KeepCursorsShown(c, s);
    if (!s->open) return;
    if (layout != nullptr && Layout_GetElementPhase(layout, QUICKNAV_STATE_ANIM) != LAYOUT_PHASE_DONE) return;
    if (s->state == QUICKNAV_CLOSING) {
        // The lock is lifted before the close, which pops pages; after it, offset 0 could name a
        // different page.
        if (MENU_PAGE* page = Menu_GetPage(c, 0)) page->flags &= ~MENU_PAGE_INPUT_LOCKED;
        QuickNav_Close(c);
    } else if (s->state == QUICKNAV_OPENING) {
        s->state = QUICKNAV_STEADY;
        // Has the template set its row highlight again now that the new column has finished
        // opening.
        Active().event(c, QUICKNAV_TEMPLATE_CHOOSE);
    } else if (s->state == QUICKNAV_STEPPING_BACK) {
        s->state = QUICKNAV_STEADY;
    }
}

void NavigationFrame(MENU_CONTROLLER* c) { StepStates(c, nullptr); }

void NavigationEvent(MENU_CONTROLLER* c, int32_t code) {
    LAYOUT_INSTANCE* layout = Active().layout;
    QUICKNAV_STATE* s = Get(c);
    if (layout == nullptr || s == nullptr) return;
    const int32_t column = ActiveColumn(s);
    const uint32_t visible = Menu_EntryToVisibleIndex(c, static_cast<uint32_t>(QuickNav_GetCursor(c, column)));
    // The highlighted row is the visible index less the first row shown: visible entry 5 with
    // first row 2 lights row 3. When the cursor has no visible index, -1 matches no row.
    const int32_t cursorRow =
        visible == MENU_NO_ENTRY ? -1 : static_cast<int32_t>(visible) - QuickNav_GetFirstRow(column);
    for (int32_t row = 0; row < QUICKNAV_POINTER_ROWS; ++row) {
        // A reset puts the rows at the finished phase; otherwise the cursor's row gets phase 1 and
        // the others phase 0.
        const int32_t phase = code == QUICKNAV_TEMPLATE_RESET ? LAYOUT_PHASE_DONE : (row == cursorRow ? 1 : 0);
        Layout_SetElementPhase(layout, phase, kRowNodes[row]);
    }
}

// The quick-navigation templates follow their state animation.
void QuickNavFrame(MENU_CONTROLLER* c) { StepStates(c, Active().layout); }

void QuickNavEvent(MENU_CONTROLLER* c, int32_t code) {
    LAYOUT_INSTANCE* layout = Active().layout;
    if (layout == nullptr) return;
    // Opening, a column back and closing play the state animation again.
    if (code == QUICKNAV_TEMPLATE_OPEN || code == QUICKNAV_TEMPLATE_BACK || code == QUICKNAV_TEMPLATE_CLOSE)
        Layout_SetElementPhase(layout, 0, QUICKNAV_STATE_ANIM);
    // NavigationEvent tells a reset from the rest and nothing more, so the other codes are folded
    // into one. It runs for them all, so the highlight follows the cursor whatever the event was.
    NavigationEvent(c, code == QUICKNAV_TEMPLATE_RESET ? QUICKNAV_TEMPLATE_RESET : QUICKNAV_TEMPLATE_CHOOSE);
}

// What BarButton does: a button function, if set, wins over opening the bar definition, and with
// neither set it does nothing.
struct BAR_NAVIGATION {
    MENU_CONTROLLER_FN button;
    const MENU_DEFINITION* bar;
};
BAR_NAVIGATION g_barNavigation = {nullptr, nullptr};

void BarButton(MENU_CONTROLLER* c) {
    if (g_barNavigation.button != nullptr) g_barNavigation.button(c);
    else if (g_barNavigation.bar != nullptr) QuickNav_Open(c, g_barNavigation.bar);
}

}  // namespace

// This constant stays fixed while BarButton looks up g_barNavigation at each call, so a change
// through QuickNav_SetBarNavigation takes effect without touching the menus that refer to it.
const MENU_NAVIGATION QUICKNAV_BAR_NAVIGATION = {BarButton, nullptr};

void QuickNav_SetBarNavigation(void (*button)(MENU_CONTROLLER*), const MENU_DEFINITION* bar) { g_barNavigation = {button, bar}; }

void QuickNav_SetChoiceHookA(QUICKNAV_CHOICE_HOOK hook) { g_nav.hookA = hook; }
void QuickNav_SetChoiceHookB(QUICKNAV_CHOICE_HOOK hook) { g_nav.hookB = hook; }

// Claims a record if the controller has none yet. The pointer leads into the shared pool and stays
// the controller's as long as its slot is not handed on.
QUICKNAV_STATE* QuickNav_GetStateRecord(MENU_CONTROLLER* c) { return Get(c); }

// Clears the record, history included, without popping pages; QuickNav_Close is the call that
// takes columns down.
void QuickNav_Reset(MENU_CONTROLLER* c) {
    if (QUICKNAV_STATE* s = Get(c)) Clear(s);
}

void QuickNav_Open(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || d == nullptr || s->open) return;
    // Set before the push: QuickNav_GetCursor and QuickNav_SetCursor use the column cursors just
    // while the bar is open, and the push moves its new cursor off a hidden entry under the same
    // condition.
    s->open = 1;
    s->baseColumns = 0;
    QuickNav_PushColumn(c, nullptr, d);
    // Lasts until StepStates ends it; in the meantime QuickNav_CloseWithBack does nothing.
    s->state = QUICKNAV_OPENING;
    for (int32_t& row : g_nav.firstRow) row = 0;
    g_nav.bound = 0;
    g_nav.firstOpen = 1;
    // Comes before the event, whose handler needs the active template and its layout.
    QuickNav_BindTemplates(c);
    Active().event(c, kEventOpen);
}

void QuickNav_BindTemplates(MENU_CONTROLLER* c) {
    // The bar's own column pages have no layout: the screen under them names the template.
    LAYOUT_INSTANCE* page = nullptr;
    // Walks from the top page towards the base of the stack and stops at the first page with a
    // layout. A null controller skips the walk, which leaves the default template active.
    for (int32_t offset = 0; c != nullptr && page == nullptr && offset >= -c->depth; --offset) {
        if (const MENU_PAGE* p = Menu_GetPage(c, offset)) page = p->layout;
    }
    int32_t active = QUICKNAV_TEMPLATE_DEFAULT;
    for (int32_t i = 0; i < QUICKNAV_TEMPLATE_COUNT; ++i) {
        QUICKNAV_TEMPLATE& t = g_templates[i];
        // Looked up afresh at each bind. A template whose resource is not found gets a null
        // layout, which the event handlers and StepStates allow for.
        t.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(t.name), kLayoutType, nullptr, 0}));
        if (t.layout != nullptr) {
            Layout_Bind(t.layout, t.callbacks, 0);
            if (i == QUICKNAV_TEMPLATE_DEFAULT) Layout_MarkNodes(t.layout, kQuickNavNodes, QUICKNAV_POINTER_ROWS);
        }
        if (page != nullptr && Layout_FindReference(page, t.name) != nullptr) active = i;  // the last match wins
    }
    g_nav.active = active;
    g_nav.bound = 1;
}

namespace {

// The rows show the last column, the one the cursor and the pointer work on: row r is its
// visible entry at the column's first visible row plus r.
MENU_ENTRY_STATE* RowEntry(MENU_CONTROLLER* c, int32_t row) {
    QUICKNAV_STATE* s = Get(c);
    const QUICKNAV_TEMPLATE* t = QuickNav_GetActiveTemplate();
    // Null stands for an empty row, and RowVisibility hides the node on it.
    if (s == nullptr || !s->open || s->columnCount <= 0 || row < 0 || row >= t->rows) return nullptr;
    const int32_t column = s->columnCount - 1;
    const MENU_DEFINITION* d = s->columns[column].definition;
    if (d == nullptr || d->entries == nullptr) return nullptr;
    // With the first row at 1, row 6 asks for visible entry 7, which is then turned into an index
    // into the whole entry list, hidden ones included.
    const uint32_t index = Menu_VisibleToEntryIndex(d, QuickNav_GetFirstRow(column) + row);
    return index != MENU_NO_ENTRY ? Menu_GetEntryState(d, index) : nullptr;
}

// An unavailable entry's label is dimmed: to half in the navigation templates, to a quarter in
// the quick-navigation ones.
uint32_t Dimmed(uint32_t argb) {
    // The kind of template is told by its frame function, which template 0 shares with the online
    // navigation template.
    const bool navigation = QuickNav_GetActiveTemplate()->frame == QuickNav_GetTemplate(0)->frame;
    const uint32_t scale = navigation ? 128u : 64u;
    uint32_t out = argb & 0xFF000000u;
    // Scales the three colour bytes and leaves alpha alone. 0xFF804020 becomes 0xFF402010 at scale
    // 128 and 0xFF201008 at scale 64, the division dropping the remainder.
    for (int32_t shift = 0; shift < 24; shift += 8) out |= ((argb >> shift & 0xFFu) * scale / 255u) << shift;
    return out;
}

void RowLabel(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    MENU_ENTRY_STATE* e = RowEntry(call->controller, static_cast<int32_t>(call->user.word));
    if (e == nullptr) return;
    TextHandle_Assign(call->text, &e->label, 1);
    // The label is assigned with or without a draw record; the dimming alone needs one.
    if (Menu_IsEntryUnavailable(call->controller, e) && call->drawRecord != nullptr) {
        GAMETEXT* t = static_cast<GAMETEXT*>(call->drawRecord);
        t->colour = Dimmed(t->colour);
    }
}

// Title group g shows column g, shifted on by the columns beyond the five groups.
void ColumnTitle(void* arguments) {
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    QUICKNAV_STATE* s = Get(call->controller);
    if (s == nullptr || !s->open) return;
    // With seven columns the shift is 2, so the five groups show columns 2 to 6 and the newest
    // stays in view. With three columns the shift is 0, and groups 3 and 4 return without a title.
    const int32_t shift = s->columnCount > QUICKNAV_TITLE_GROUPS ? s->columnCount - QUICKNAV_TITLE_GROUPS : 0;
    const int32_t column = static_cast<int32_t>(call->user.word) + shift;
    if (column >= s->columnCount) return;
    const MENU_DEFINITION* d = s->columns[column].definition;
    if (d != nullptr && d->title != nullptr) TextHandle_Assign(call->text, d->title, 1);
}

void RowArrow(void* arguments) {
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    MENU_ENTRY_STATE* e = RowEntry(call->controller, static_cast<int32_t>(call->user.word));
    // The arrow marks an entry that can open a further column, so an empty row, a plain entry and
    // an unavailable one go without it.
    const bool shown = e != nullptr && Menu_IsSubMenuEntry(e) && !Menu_IsEntryUnavailable(call->controller, e);
    // Both values are written, so an arrow hidden for one column comes back for the next.
    m->layerMask = shown ? 0xFFFFFFFFu : 0u;
}

void RowVisibility(void* arguments) {
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // Tested before the cast below, which holds for scene elements alone.
    if (call->element == nullptr || call->element->kind != LAYOUT_KIND_SCENE) return;
    const bool shown = RowEntry(call->controller, static_cast<int32_t>(call->user.word)) != nullptr;
    LayoutElem_SetVisible(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element), shown ? 1 : 0);
}

}  // namespace

const QUICKNAV_TEMPLATE* QuickNav_GetTemplate(int32_t index) {
    return index >= 0 && index < QUICKNAV_TEMPLATE_COUNT ? &g_templates[index] : nullptr;
}
const QUICKNAV_TEMPLATE* QuickNav_GetActiveTemplate() { return &Active(); }
int32_t QuickNav_TemplatesBound() { return g_nav.bound; }

void QuickNav_Close(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || !s->open) return;
    // The columns go while open is still set: the history capture in there reads the last column's
    // cursor, which QuickNav_GetCursor gives just while the bar is open.
    QuickNav_CloseColumns(c);
    s->takesInput = 1;
    s->open = 0;
    // Sent once open is 0, so a handler that asks finds the bar closed.
    Menu_SendEvent(c, 0, MENU_EVENT_QUICKNAV_CLOSED);
    s->state = QUICKNAV_STEADY;
}

int32_t QuickNav_IsOpen(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr ? s->open : 0;
}
int32_t QuickNav_GetState(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr ? s->state : QUICKNAV_STEADY;
}
void QuickNav_SetState(MENU_CONTROLLER* c, int32_t state) {
    // A value outside the range from closing to steady is ignored.
    if (QUICKNAV_STATE* s = Get(c); s != nullptr && state >= QUICKNAV_CLOSING && state <= QUICKNAV_STEADY) s->state = state;
}
void QuickNav_SetTakesInput(MENU_CONTROLLER* c, int32_t flag) {
    if (QUICKNAV_STATE* s = Get(c)) s->takesInput = flag != 0 ? 1 : 0;
}
int32_t QuickNav_TakesInput(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    // A closed bar answers 0 whatever the stored flag says.
    return s != nullptr && s->open ? s->takesInput : 0;
}
int32_t QuickNav_GetColumnCount(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr ? s->columnCount : 0;
}
const MENU_DEFINITION* QuickNav_GetColumnMenu(MENU_CONTROLLER* c, int32_t column) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr && column >= 0 && column < s->columnCount ? s->columns[column].definition : nullptr;
}
int32_t QuickNav_GetColumnCursor(MENU_CONTROLLER* c, int32_t column) {
    QUICKNAV_STATE* s = Get(c);
    // This is the stored copy; for the last column it can lag behind the live cursor that
    // QuickNav_GetCursor gives.
    return s != nullptr && column >= 0 && column < s->columnCount ? s->columns[column].cursor : 0;
}

int32_t QuickNav_GetCursor(MENU_CONTROLLER* c, int32_t column) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return 0;
    // With the bar closed the column number is ignored and the controller's own cursor for its
    // present depth is used, so callers need not tell the two cases apart.
    if (!s->open) return c->levelCursors[c->depth];
    return column >= 0 && column < QUICKNAV_MAX_COLUMNS ? s->cursors[column] : 0;
}

void QuickNav_SetCursor(MENU_CONTROLLER* c, int32_t column, int32_t index) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || index < 0) return;
    if (!s->open) {
        // The level cursors are bytes: an index they cannot hold is refused, not wrapped.
        if (index <= 0xFF) c->levelCursors[c->depth] = static_cast<uint8_t>(index);
        return;
    }
    if (column >= 0 && column < QUICKNAV_MAX_COLUMNS) s->cursors[column] = index;
}

int32_t QuickNav_GetSection(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return 0;
    // An open bar answers for its last column; the stored section counts while it is closed or has
    // no columns.
    if (s->open && s->columnCount > 0) return DefinitionSection(c, s->columns[s->columnCount - 1].definition);
    return s->section;
}
int32_t QuickNav_GetStoredSection(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr ? s->section : 0;
}
void QuickNav_SetSection(MENU_CONTROLLER* c, int32_t section) {
    if (QUICKNAV_STATE* s = Get(c)) s->section = section;
}
int32_t QuickNav_IsNavMenu(MENU_CONTROLLER* c, const MENU_DEFINITION* d) { return DefinitionSection(c, d) != 0 ? 1 : 0; }
int32_t QuickNav_IsClosingColumns(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    return s != nullptr ? s->closingColumns : 0;
}

void QuickNav_PushColumn(MENU_CONTROLLER* c, MENU_ENTRY_STATE* state, const MENU_DEFINITION* d) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || d == nullptr) return;
    // A full column list takes no more: the user keeps the columns they have.
    if (s->columnCount >= QUICKNAV_MAX_COLUMNS) return;
    // The entry's open function can refuse the column by returning 0. It is asked after the check
    // for room, so it does not run for a column that could not be added. The first column comes
    // with a null state and asks nobody.
    const bool refused = state != nullptr && Menu_IsSubMenuEntry(state) && state->entry->open != nullptr &&
                         state->entry->open(c, state) == 0;
    if (!refused) {
        // Copies the live cursor into the column being covered, where QuickNav_PopColumn and
        // QuickNav_Back look for it later.
        if (s->columnCount > 0) s->columns[s->columnCount - 1].cursor = QuickNav_GetCursor(c, s->columnCount - 1);
        s->columns[s->columnCount] = QUICKNAV_COLUMN{d, 0};
        s->cursors[s->columnCount] = 0;
        const bool hadColumn = s->columnCount > 0;
        const bool nav = Menu_UsesQuickNavHandler(d) != 0;
        // A quick-navigation column takes the place of the page on top instead of being stacked
        // over it, so the controller's depth does not grow with the number of columns.
        if (hadColumn && nav) Menu_Pop(c);
        ++s->columnCount;
        if (nav) Menu_PushOverlay(c, d);
        // Moves the new cursor on from 0 when the first entry is hidden. The count is already
        // raised, so the column is known by its final number.
        if (s->open) KeepVisible(c, s->columnCount - 1, d);
    }
    // A refused push plays the cue as well.
    Menu_PlaySound(kCueSelect);
}

void QuickNav_PopColumn(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || s->columnCount <= 0) return;
    // Read before the pop, which changes the page on top.
    const bool topWasNav = Menu_UsesQuickNavHandler(Menu_GetTop(c)) != 0;
    Menu_Pop(c);
    s->columns[s->columnCount - 1] = QUICKNAV_COLUMN{};
    --s->columnCount;
    if (s->columnCount > 0 && topWasNav) {
        const int32_t last = s->columnCount - 1;
        const MENU_DEFINITION* d = s->columns[last].definition;
        Menu_PushOverlay(c, d);
        // The uncovered column gets its live cursor back from the copy made when it was covered.
        // If that entry has been hidden since, KeepVisible moves the cursor on.
        s->cursors[last] = s->columns[last].cursor;
        KeepVisible(c, last, d);
    }
}

void QuickNav_CloseColumns(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    const int32_t event = Menu_GetCurrentEvent(c);
    MENU_PAGE* below = Menu_GetPage(c, -1);
    // The trail is recorded when the bar closes during a select or confirm event with a page below
    // that carries no veto. Other ways of closing leave the history as it is.
    if (Menu_UsesQuickNavHandler(Menu_GetTop(c)) && (event == MENU_EVENT_SELECT || event == MENU_EVENT_CONFIRM) &&
        c->depth > 0 && below != nullptr && (below->flags & MENU_PAGE_VETO) == 0) {
        // Both calls come before the pops, which empty the columns the capture reads. The saved
        // trail is applied second, so that it can replace the one just taken.
        QuickNav_HistoryStep(c);
        QuickNav_RestoreSavedHistory(c);
    }
    // Raised around the pops, so code they reach can tell a full close from a single step back
    // through QuickNav_IsClosingColumns.
    s->closingColumns = 1;
    while (s->columnCount > 0) QuickNav_PopColumn(c);
    s->closingColumns = 0;
    s->baseColumns = 0;
}

void QuickNav_Back(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // At the first column above the base, back means leaving the bar; further in, it drops one
    // column.
    if (s->columnCount == s->baseColumns + 1) {
        if (QuickNav_TakesInput(c)) QuickNav_CloseWithBack(c);
    } else if (s->columnCount > 0) {
        // The entry that opened this column is told the user left it (its leave hook).
        if (s->columnCount >= 2) {
            const MENU_DEFINITION* below = s->columns[s->columnCount - 2].definition;
            MENU_ENTRY_STATE* e = Menu_GetEntryState(below, static_cast<uint32_t>(s->columns[s->columnCount - 2].cursor));
            // QuickNav_Choose does not call confirm for sub-menu entries, which leaves it to serve
            // as the leave hook here; its result is ignored. The target test skips the call when
            // the column is not the one this entry opens, as after a swap by QuickNav_GoToBar.
            if (e != nullptr && e->entry != nullptr && Menu_IsSubMenuEntry(e) && e->entry->confirm != nullptr &&
                e->entry->target == s->columns[s->columnCount - 1].definition)
                e->entry->confirm(c, e);
        }
        QuickNav_PopColumn(c);
        s->state = QUICKNAV_STEPPING_BACK;
        Active().event(c, kEventBack);
    }
    // Reached in each case above, even when the bar takes no input and nothing closes, so the back
    // press counts as dealt with.
    Menu_MarkBackHandled(c);
}

void QuickNav_CloseWithBack(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    // A request made while the bar or a further column is still opening is dropped.
    if (s == nullptr || s->state == QUICKNAV_OPENING) return;
    // Only marks the bar as closing. Columns and pages stay until StepStates finds the animation
    // done and calls QuickNav_Close.
    s->state = QUICKNAV_CLOSING;
    Active().event(c, kEventClose);
    Menu_PlaySound(kCueBack);
}

void QuickNav_CursorUp(MENU_CONTROLLER* c) { Move(c, -1); }
void QuickNav_CursorDown(MENU_CONTROLLER* c) { Move(c, 1); }

void QuickNav_PointerSelect(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || c->hovered.element == nullptr) return;
    const uint32_t name = static_cast<const LAYOUT_ELEMENT*>(c->hovered.element)->name;
    // Stays -1 when the pointer is over an element that is not a row.
    int32_t offset = -1;
    for (int32_t i = 0; i < QUICKNAV_POINTER_ROWS; ++i) {
        if (kRowNodes[i] == name) offset = i;
    }
    if (offset < 0) return;
    const MENU_DEFINITION* d = ActiveDefinition(c, s);
    const int32_t column = ActiveColumn(s);
    const uint32_t target = Menu_VisibleToEntryIndex(d, QuickNav_GetFirstRow(column) + offset);
    const int32_t cursor = QuickNav_GetCursor(c, column);
    // A row past the last visible entry and the row already under the cursor both end here, so a
    // pointer resting on a row does not repeat the cue.
    if (target == MENU_NO_ENTRY || static_cast<int32_t>(target) == cursor) return;
    QuickNav_SetCursor(c, column, static_cast<int32_t>(target));
    Menu_PlaySound(kCueMove);
}

void QuickNav_CheckChoice(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || !s->open || s->columnCount <= 0 || c->depth <= 0) return;
    MENU_ENTRY_STATE* e = EntryUnderCursor(c, s, s->columnCount - 1);
    // A sub-menu entry stays within the bar and an unavailable one cannot be chosen, so the screen
    // below is not asked about them.
    if (e == nullptr || Menu_IsEntryUnavailable(c, e) || Menu_IsSubMenuEntry(e)) return;
    // The screen under the bar may veto a choice that would leave it.
    --c->depth;
    // With the depth lowered, offset 0 means the screen below. Its veto flag is cleared first, so
    // that a flag found afterwards comes from this event.
    if (MENU_PAGE* page = Menu_GetPage(c, 0)) page->flags &= ~MENU_PAGE_VETO;
    Menu_SendEvent(c, 0, MENU_EVENT_QUICKNAV_CHOICE);
    MENU_PAGE* page = Menu_GetPage(c, 0);
    // The depth must be back before the close, which pops the bar's page from the top. A veto
    // closes the bar.
    ++c->depth;
    if (page != nullptr && (page->flags & MENU_PAGE_VETO) != 0) QuickNav_Close(c);
}

void QuickNav_Choose(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // With the bar closed the same path works on the controller's top menu and its level cursor.
    const int32_t column = ActiveColumn(s);
    const MENU_DEFINITION* d = ActiveDefinition(c, s);
    MENU_ENTRY_STATE* e = Menu_GetEntryState(d, static_cast<uint32_t>(QuickNav_GetCursor(c, column)));
    if (e == nullptr || e->entry == nullptr || Menu_IsEntryUnavailable(c, e)) return;
    // Kept aside because the calls below can change the menu, and e->entry with it.
    MENU_ENTRY* entry = e->entry;
    if (!Menu_IsSubMenuEntry(e)) {
        const MENU_DEFINITION* top = Menu_GetTop(c);
        // Confirm, hook A and hook B are asked in this order. The first to return 0 ends the
        // choice before buttons are consumed or the template is told.
        if (entry->confirm != nullptr && entry->confirm(c, e) == 0) return;
        if (g_nav.hookA != nullptr && g_nav.hookA(c, e) == 0) return;
        if (g_nav.hookB != nullptr && g_nav.hookB(c, e) == 0) return;
        // If one of these calls changed the top menu, the state gets the chosen entry back, so the
        // action below is handed the state and entry that belong together.
        if (Menu_GetTop(c) != top) e->entry = entry;
    }
    // A further column opens like the bar itself: StepStates turns the state steady when its
    // animation is done.
    if (s->open && Menu_IsSubMenuEntry(e)) s->state = QUICKNAV_OPENING;
    const int32_t pad = Menu_GetPad(c);
    // Uses up the press that made the choice, so that it does not act again in the menu that comes
    // next. The range test leaves out a pad number without an input slot.
    if (pad >= 0 && pad < MENU_INPUT_SLOTS) InputSync_ConsumeButtons(pad, 0, 0xFFFFFFFFu);
    if (s->open) Active().event(c, kEventChoose);
    switch (entry->kind) {
    case MENU_ENTRY_ACTION:
        if (entry->action != nullptr) entry->action(c, e);
        break;
    case MENU_ENTRY_SUBMENU:
        // The push plays the select cue itself, whereas the jump in the next case has to ask for
        // it.
        QuickNav_PushColumn(c, e, entry->target);
        break;
    case MENU_ENTRY_GOTO:
        Menu_PopToBaseAndReplace(c, entry->target);
        Menu_PlaySound(kCueSelect);
        break;
    default: break;
    }
}

void QuickNav_FrameStep(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // Runs first because it can finish a close and so change which page is on top.
    Active().frame(c);
    // The front end's screen under the bar recedes behind the bar page's veil; a paused game
    // stays in view behind the pause bar.
    if (MENU_PAGE* page = Menu_GetPage(c, 0); page != nullptr && page->layout != nullptr)
        Layout_SetElementVisible(page->layout, GameQuery_IsLoaded() ? 0 : 1, Hash_Wide(kVeilElement));
}

void QuickNav_RestoreCursor(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // Moves the cursor off an entry that is hidden by now, in the last column or, with the bar
    // closed, in the top menu.
    KeepVisible(c, ActiveColumn(s), ActiveDefinition(c, s));
}

void QuickNav_RefreshColumns(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    Menu_RefreshEntryStates(c, ActiveColumn(s));
}

void QuickNav_RunTemplates(MENU_CONTROLLER* c) {
    // Adjusts the scroll positions and nothing else; the templates' frame functions run from
    // QuickNav_FrameStep.
    if (QUICKNAV_STATE* s = Get(c)) KeepCursorsShown(c, s);
}

int32_t QuickNav_GetFirstRow(int32_t column) { return column >= 0 && column < 256 ? g_nav.firstRow[column] : 0; }

void QuickNav_RefreshEntries() {
    MENU_CONTROLLER* c = Main_GetMenuSystem();
    QUICKNAV_STATE* s = Get(c);
    // Works on the main menu controller, and just while its bar is open with a quick-navigation
    // page on top.
    if (s == nullptr || !s->open || !Menu_UsesQuickNavHandler(Menu_GetTop(c))) return;
    QuickNav_RefreshColumns(c);
}

void QuickNav_RecordHistory(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    QUICKNAV_STATE* s = Get(c);
    // A frozen or full history takes no more entries. One added here starts with cursor 0.
    if (s == nullptr || s->history.flag || s->history.count >= QUICKNAV_MAX_COLUMNS) return;
    s->history.entries[s->history.count++] = QUICKNAV_COLUMN{d, 0};
}

void QuickNav_ForgetHistory(MENU_CONTROLLER* c, const MENU_DEFINITION* d) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || s->history.flag) return;
    QUICKNAV_HISTORY& h = s->history;
    int32_t n = 0;
    for (int32_t i = 0; i < h.count; ++i) {
        if (h.entries[i].definition == d) continue;
        // Taking an entry out can bring two equal ones together: A, B, A without B leaves a single
        // A.
        if (n > 0 && h.entries[n - 1].definition == h.entries[i].definition) continue;
        h.entries[n++] = h.entries[i];
    }
    h.count = n;
}

void QuickNav_ClearHistory(MENU_CONTROLLER* c) {
    // Empties the list but leaves its freeze flag and the saved trail alone.
    if (QUICKNAV_STATE* s = Get(c)) s->history.count = 0;
}

void QuickNav_HistoryStep(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // A freeze lasts for one step: it keeps the present history and is used up by doing so.
    if (s->history.flag) {
        s->history.flag = 0;
        return;
    }
    s->history.count = 0;
    // Skipping differs from freezing: the history was emptied just above and stays empty.
    if (s->skipCapture) {
        s->skipCapture = 0;
        return;
    }
    if (Menu_UsesQuickNavHandler(Menu_GetTop(c))) Capture(c, s, &s->history, nullptr);
}

int32_t QuickNav_RestoreHistory(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    // An open bar is not replaced. The 0 lets QuickNav_BackToNavigation go on to its other way
    // back.
    if (s == nullptr || s->history.count <= 0 || s->open) return 0;
    // The walk uses a copy, so whatever the pushes and the entries' open functions do to the live
    // history does not change it.
    const QUICKNAV_HISTORY h = s->history;
    QuickNav_Open(c, h.entries[0].definition);
    if (!s->open) return 0;
    // The remembered cursor replaces the one the opening chose, since the next column is looked up
    // under it.
    QuickNav_SetCursor(c, 0, h.entries[0].cursor);
    // Each push asks for the select cue, so sounds are off while the remaining columns are
    // replayed. The first column was pushed by QuickNav_Open, before this point.
    const int32_t sounds = Menu_GetSoundsEnabled();
    Menu_SetSoundsEnabled(0);
    for (int32_t i = 1; i < h.count; ++i) {
        // Only through the sub-menu entry under the previous column's cursor, while it leads there.
        MENU_ENTRY_STATE* e = EntryUnderCursor(c, s, s->columnCount - 1);
        // A trail that no longer fits the menus ends the replay early. The bar stays open with the
        // columns reached so far, and the result is still 1.
        if (e == nullptr || e->entry == nullptr || !Menu_IsSubMenuEntry(e) || e->entry->target != h.entries[i].definition ||
            Menu_IsEntryUnavailable(c, e) || (e->flags & MENU_ENTRY_HIDDEN) != 0)
            break;
        QuickNav_PushColumn(c, e, h.entries[i].definition);
        QuickNav_SetCursor(c, s->columnCount - 1, h.entries[i].cursor);
    }
    // Puts back the earlier setting instead of 1, so sounds that were off before stay off.
    Menu_SetSoundsEnabled(sounds);
    Menu_MarkBackHandled(c);
    return 1;
}

void QuickNav_FreezeHistory(MENU_CONTROLLER* c) {
    if (QUICKNAV_STATE* s = Get(c)) s->history.flag = 1;
}
void QuickNav_SkipCapture(MENU_CONTROLLER* c) {
    if (QUICKNAV_STATE* s = Get(c)) s->skipCapture = 1;
}

void QuickNav_SaveHistory(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // The flag serves for one call: it keeps the saved trail as it stands and is cleared.
    if (s->saved.flag) {
        s->saved.flag = 0;
        return;
    }
    Capture(c, s, &s->saved, nullptr);
}

void QuickNav_MarkSaved(MENU_CONTROLLER* c, const MENU_DEFINITION* from) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    if (s->saved.flag) {
        s->saved.flag = 0;
        return;
    }
    // Unlike QuickNav_SaveHistory, this can cut the trail to its root and the part from the given
    // definition on.
    Capture(c, s, &s->saved, from);
}

void QuickNav_KeepRootOfTrail(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    // With the trail cut to its root, QuickNav_RestoreSavedHistory discards it if the history is
    // empty too.
    if (s != nullptr && s->saved.count > 1) s->saved.count = 1;
}

void QuickNav_StepBack(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    // Does nothing at the first column above the base. Unlike QuickNav_Back, this step runs no
    // leave hook, sends the template no event and does not close the bar.
    if (s == nullptr || !s->open || s->columnCount <= s->baseColumns + 1) return;
    QuickNav_PopColumn(c);
    s->state = QUICKNAV_STEPPING_BACK;
    Menu_PlaySound(kCueBack);
}

void QuickNav_GoToBar(MENU_CONTROLLER* c, int32_t level, const MENU_DEFINITION* bar) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr || bar == nullptr || !s->open || level < 0 || level >= s->columnCount) return;
    while (s->columnCount > level + 1) QuickNav_PopColumn(c);
    const bool nav = Menu_UsesQuickNavHandler(bar) != 0;
    // The page is swapped when both the new definition and the one on top belong to quick
    // navigation.
    if (nav && Menu_UsesQuickNavHandler(Menu_GetTop(c))) {
        Menu_Pop(c);
        Menu_PushOverlay(c, bar);
    }
    // The copy and the live cursor both restart at 0, so neither keeps an index that belonged to
    // the replaced definition.
    s->columns[level] = QUICKNAV_COLUMN{bar, 0};
    s->cursors[level] = 0;
    KeepVisible(c, level, bar);
}

void QuickNav_SuppressRestore(MENU_CONTROLLER* c) {
    // The next QuickNav_SaveHistory or QuickNav_MarkSaved then leaves the saved trail unchanged.
    if (QUICKNAV_STATE* s = Get(c)) s->saved.flag = 1;
}

void QuickNav_RestoreSavedHistory(MENU_CONTROLLER* c) {
    QUICKNAV_STATE* s = Get(c);
    if (s == nullptr) return;
    // A saved root on its own does not revive an empty history. A longer trail does, and any saved
    // trail overwrites a history that has entries.
    if (s->saved.count == 1 && s->history.count == 0) {
        s->history.count = 0;
    } else if (s->saved.count > 0) {
        s->history.count = s->saved.count;
        for (int32_t i = 0; i < s->saved.count; ++i) s->history.entries[i] = s->saved.entries[i];
    }
    // Emptied in either case, so a saved trail is applied at most once.
    s->saved.count = 0;
}

int32_t QuickNav_BackToNavigation(MENU_CONTROLLER* c, const MENU_DEFINITION* d, int32_t slot) {
    QUICKNAV_STATE* s = Get(c);
    // Menus of the bar itself have no bar to go back to, so they return 0, the answer for not
    // handled.
    if (s == nullptr || d == nullptr || QuickNav_IsNavMenu(c, d)) return 0;
    // A remembered trail is tried first. Without one, or if the replay fails, the navigate event
    // below decides, and a 0 from it counts as handled.
    if (d->navigation != nullptr && s->history.count > 0 && QuickNav_RestoreHistory(c)) return 1;
    if (d->navigation == nullptr) return 0;
    // Stored before the event, so that its handlers see the pad that asked.
    Menu_SetPad(c, slot);
    return Menu_SendEvent(c, 0, MENU_EVENT_NAVIGATE) == 0 ? 1 : 0;
}

void Menu_DefaultBack(MENU_CONTROLLER* c, const MENU_DEFINITION* d, int32_t pad) { QuickNav_BackToNavigation(c, d, pad); }

void QuickNav_DrawKeys(MENU_CONTROLLER* controller)
{
    // The tests come before the view is touched, so the early returns have nothing to put back.
    if (controller == nullptr || !QuickNav_IsOpen(controller) || !GameQuery_IsLoaded()) return;
    CAMERA_VIEW* screen = Gui_GetScreenView();
    if (screen == nullptr) return;
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(screen);
    Gui_ClearDepth();  // in front of the column's panel
    // Two lines at the foot of the bar's column, inside its panel.
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, MESSAGEBAR_FONT);
    TextBox_SetColour(&box, 0xFFB0B8C8u);
    TextBox_SetStyleFlags(&box, 0);
    TextBox_SetPosition(&box, 52.0f, 252.0f, 1.0f);
    TextBox_SetClip(&box, 44, 276, 240, 298);
    TextBox_DrawHandleWrapped(&box, TEXT_HANDLE(QUICKNAV_KEYS_TEXT), 220.0f);
    // Puts back the view that was current on entry, so later drawing does not go on in the screen
    // view.
    View_Apply(&saved);
}
