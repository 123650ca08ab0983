/*
 * Fills the play editor's information panel from two pieces of shared state, the input record the
 * editor hands over and the step window it scrolls. The layout calls back per text field, bar
 * material and panel element with a user word that tells the callback which row, button or line it
 * serves. Callbacks read the shared state and the editor's top mode at that moment, so the editor
 * has to set the input before the panel can show it. The tables at the end bind fields to
 * callbacks, and the menu definitions bind those tables to the screen. The navigation button
 * refreshes its quit entry first and then opens a bar.
 */
#include "basketball/code/playeditorpanel.h"

#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/material.h"

namespace {

// The editor scrolls this through the StepWindow functions; the step callbacks read its top row to
// turn step indices into rows.
STEP_WINDOW g_window;
// Zeroed until the first PlayEditorInfo_SetInput, so prompt number 0 counts as set from the start.
PLAYEDITOR_PANEL_INPUT g_input;

// Indexed directly by the input's prompt number, so reordering the ids changes which prompt the
// editor's numbers select.
constexpr uint32_t kPrompts[PLAYEDITOR_PROMPTS] = {
    0x221F3DF8u, 0x958363D7u, 0x910EFD2Bu, 0x1BED53C5u, 0xF0452E0Du, 0xBEBF1B7Au, 0xAFD4E8FFu, 0x3A800A00u,
    0xFE642D64u, 0xBC4D43CEu, 0xFE239DE1u, 0xAC63FDD4u, 0xA3B18D7Cu, 0xB53BB062u, 0xE1F5902Bu, 0x78FCB166u,
    0x2E603EBEu, 0x526A5CE2u, 0x375C610Au, 0xC4F24C44u, 0xD7FEBAA2u, 0x938E2838u, 0xEA6C9187u, 0x37495F10u,
    0xD5B33630u, 0x66D5BD55u, 0x5774CA77u, 0xE8032E87u, 0x99321267u, 0xA234707Cu, 0x5F708815u,
};

// One button bit and the id of its name. The bit is compared for equality, so a combination of
// bits finds no name.
struct BUTTON_NAME {
    uint32_t bit;
    uint32_t text;
};
// Searched in this order.
constexpr BUTTON_NAME kButtons[PLAYEDITOR_BUTTON_NAMES] = {
    {0x4, 0x3266912Cu},   {0x8, 0xA7F9CABFu},    {0x10, 0x3195F5DDu},  {0x20, 0x037430D6u}, {0x100, 0x89ADD226u},
    {0x200, 0x8B7CEFBAu}, {0x40, 0xC1814426u},   {0x80, 0xC35079BAu},  {0x400, 0x3CFA9E7Fu}, {0x800, 0xA135C832u},
    {0x2000, 0x7A03353Au}, {0x1000, 0x0E590F20u}, {0x2, 0xF6802438u},
};

// Sets the low bit of the id: 0x221F3DF8 becomes 0x221F3DF9. An id that already has the bit set
// passes through as it is.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// An unchecked cast: a callback that uses it may be listed only where the layout passes a
// LAYOUT_TEXT_CONTEXT, as in kTexts.
LAYOUT_TEXT_CONTEXT* Text(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments); }

bool EditingPlay() { return PlayEditorInfo_GetMode() == PLAYEDITOR_MODE_EDIT_PLAY; }

// The mode is fetched once and compared twice. Without a mode it is -1, which matches neither
// kind.
bool PlayModes()
{
    const int32_t mode = PlayEditorInfo_GetMode();
    return mode == PLAYEDITOR_MODE_EDIT_PLAY || mode == PLAYEDITOR_MODE_RUN_PLAY;
}

// The first entry of a list (at most 15, ended by button 0) with the bit.
const PLAYEDITOR_LEGEND_ENTRY* Find(const PLAYEDITOR_LEGEND_ENTRY* list, uint32_t bit)
{
    // The null test sits in the loop condition, so a missing list simply finds nothing. The count
    // limit ends the walk of a full list that has no closing entry.
    for (int32_t i = 0; list != nullptr && i < PLAYEDITOR_ACTIONS && list[i].button != 0; ++i) {
        // A bit test, not equality: an entry whose button word combines several bits answers to
        // any one of them.
        if (list[i].button & bit) return &list[i];
    }
    return nullptr;
}

// Switches a bar material by its layer mask, with every bit set to show it and none to hide it. A
// node without an object is left alone.
void Show(void* arguments, bool shown)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object))
        Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}

}  // namespace

// Copies the record, but the play and the fixed action list inside it stay pointers, so both must
// outlive their use by the panel. Null resets the record to zeros, which selects prompt 0, no play
// and no steps.
void PlayEditorInfo_SetInput(const PLAYEDITOR_PANEL_INPUT* input) { g_input = input != nullptr ? *input : PLAYEDITOR_PANEL_INPUT{}; }

const STEP_WINDOW* StepWindow_Get() { return &g_window; }
void StepWindow_Reset() { g_window = STEP_WINDOW{}; }

// Moves the cursor until it reaches row 6, then scrolls the steps under it by raising top. Top has
// no upper limit here because the window does not know the step count; the caller must stop at the
// last step.
int32_t StepWindow_Down()
{
    const int32_t old = g_window.cursor;
    if (g_window.cursor + 1 < STEP_WINDOW_ROWS) {
        ++g_window.cursor;
    } else {
        ++g_window.top;
    }
    // One past the row the cursor had before the call, also when the window scrolled: from row 2
    // it answers 3, from row 6 it answers 7.
    return old + 1;
}

// The reverse of the downward move: the cursor climbs to row 0 first, and then top falls, stopping
// at step 0. At the very start nothing changes and 0 is returned.
int32_t StepWindow_Up()
{
    if (g_window.cursor == 0) {
        if (g_window.top > 0) --g_window.top;
    } else {
        --g_window.cursor;
    }
    return g_window.cursor;
}

int32_t PlayEditorInfo_GetMode()
{
    const PlayEditor::EditorMode* mode = PlayEditor_GetTopMode();
    return mode != nullptr ? mode->kind : -1;
}

// A linear search that needs an exact match. The 0 for an unknown bit makes
// PlayEditorInfo_ButtonText leave its line unwritten.
uint32_t PlayEditorInfo_ButtonName(uint32_t bit)
{
    for (const BUTTON_NAME& b : kButtons) {
        if (b.bit == bit) return b.text;
    }
    return 0;
}

void PlayEditorInfo_PromptText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    // The prompt number is the editor's: one past the table shows nothing rather than a stray id.
    if (c->text == nullptr || g_input.prompt < 0 || g_input.prompt >= PLAYEDITOR_PROMPTS) return;
    *c->text = Static(kPrompts[g_input.prompt]);
}

// Works in any mode. A type name of 0 is replaced by a fallback id, so the format always gets an
// argument.
void PlayEditorInfo_TypeText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr) return;
    const TEXT_HANDLE format = Static(0xA74DD337u), name = Static(g_input.typeName != 0 ? g_input.typeName : 0xC0C799ECu);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

void PlayEditorInfo_PlayText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr || !PlayModes()) return;
    // A missing play gets a fixed text of its own instead of a formatted one, which also keeps the
    // play's text from being read through null.
    if (g_input.play == nullptr) {
        *c->text = Static(0x61B09D6Cu);
        return;
    }
    const TEXT_HANDLE format = Static(0xC8620F3Fu), name = g_input.play->text;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

void PlayEditorInfo_TimeText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr || !EditingPlay()) return;
    // A negative step time is shown as zero.
    const float time = g_input.stepTime < 0.0f ? 0.0f : g_input.stepTime;
    const TEXT_HANDLE format = Static(0x9AA550B3u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&time)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

// One callback serves two fields: the word 0x40 picks the first text, and any other word, 0x80 in
// kTexts, picks the second.
void PlayEditorInfo_ModeText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr || !PlayModes()) return;
    *c->text = Static(c->user.word == 0x40u ? 0x3E2716EBu : 0x87A0482Eu);
}

// Writes one help line, pairing a button's name with its current action. The editor's fixed
// actions win over the mode's legend for the same bit, except while a play runs, when the legend
// alone is searched.
void PlayEditorInfo_ButtonText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr) return;
    const uint32_t bit = c->user.word;
    const PLAYEDITOR_LEGEND_ENTRY* entry =
        PlayEditorInfo_GetMode() != PLAYEDITOR_MODE_RUN_PLAY ? Find(g_input.fixedActions, bit) : nullptr;
    if (entry == nullptr) {
        PlayEditor::EditorMode* mode = PlayEditor_GetTopMode();
        entry = mode != nullptr ? Find(mode->Legend(), bit) : nullptr;
    }
    const uint32_t name = entry != nullptr ? PlayEditorInfo_ButtonName(bit) : 0;
    // The layout's text is cleared before the call: a line with nothing to say is left out here
    // and keeps what the field held.
    if (entry == nullptr || name == 0) return;
    const TEXT_HANDLE format = Static(PLAYEDITOR_TEXT_HELP), button = Static(name), action = entry->text;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&button), TextArg(&action)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

// Two fields lie on each row, a lit and a plain one, and this writes the number into just one of
// them. With stepIndex 9 and top 4 the current row is 5: its lit field gets 4 + 5 + 1 = 10 and its
// plain field is skipped.
void PlayEditorInfo_StepNumber(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = Text(arguments);
    if (c->text == nullptr || !EditingPlay()) return;
    // Undoes Row(): a user word of 5 is row 2 with the lit flag set.
    const int32_t row = static_cast<int32_t>(c->user.word >> 1), lit = static_cast<int32_t>(c->user.word & 1u);
    // The lit row comes from the editor's step index and top, not from the window's cursor, so the
    // editor has to move both together.
    const int32_t current = g_input.stepIndex - g_window.top;
    if ((row == current) != (lit == 1) || row > g_input.stepCount - g_window.top) return;
    const int32_t number = g_window.top + row + 1;
    const TEXT_HANDLE format = Static(PLAYEDITOR_TEXT_STEP);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

// Shows one bar of a row's on and off pair and hides the other. Outside play editing no row counts
// as current, so the off bars show on all rows.
void PlayEditorInfo_StepBar(void* arguments)
{
    const uint32_t user = static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word;
    const int32_t row = static_cast<int32_t>(user >> 1);
    const bool lit = (user & 1u) != 0;
    const bool current = EditingPlay() && row == g_input.stepIndex - g_window.top;
    Show(arguments, current ? lit : !lit);
}

void PlayEditorInfo_PanelVisible(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // The cast below treats the element as a scene element, so other kinds must be turned away
    // first.
    if (c->element == nullptr || c->element->kind != 0) return;
    // Camera mode alone hides the panel. It also shows when there is no mode, since -1 differs
    // from the camera kind.
    LayoutElem_SetVisible(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(c->element),
                          PlayEditorInfo_GetMode() == PLAYEDITOR_MODE_CAMERA ? 0 : 1);
}

namespace {

int32_t SkipWalkthroughEntry(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*)
{
    PlayEditor_SkipWalkthrough(controller);
    return 1;
}

int32_t BarSection(MENU_CONTROLLER*, const MENU_DEFINITION*) { return QUICKNAV_DEFAULT_SECTION; }

// Builds a leaf entry with the unnamed fields zeroed. The label is kept as a pointer, so changing
// the text behind it later changes what the entry refers to.
MENU_ENTRY BarEntry(int32_t kind, TEXT_HANDLE* label, const MENU_DEFINITION* target, MENU_ENTRY_FN action)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.label = label;
    e.target = target;
    e.action = action;
    e.leaf = 1;
    return e;
}

// The quit entry is the pause bar's own: its page and label come from the league when the bar opens.
TEXT_HANDLE g_barTexts[PLAYEDITOR_WALKTHROUGH_BAR_ENTRIES] = {TEXT_HANDLE(PLAYEDITOR_WALKTHROUGH_NO_TEXT), TEXT_HANDLE()};
// Not const, because the navigation button fills in the second entry's target before a bar opens.
MENU_ENTRY g_barEntries[PLAYEDITOR_WALKTHROUGH_BAR_ENTRIES] = {
    BarEntry(MENU_ENTRY_ACTION, &g_barTexts[0], nullptr, SkipWalkthroughEntry),
    BarEntry(MENU_ENTRY_SUBMENU, &g_barTexts[1], nullptr, nullptr),
};

}  // namespace

// Refreshes the quit label and target on each press before choosing a bar, so the walkthrough
// bar's second entry matches the current quit menu. With no quit menu and no walkthrough running,
// nothing opens.
void PlayEditorMenu_NavButton(MENU_CONTROLLER* controller)
{
    if (PlayEditor_IsRunningPlay()) return;
    const MENU_DEFINITION* quit = GameQuery_GetQuitMenu();
    g_barTexts[1] = TEXT_HANDLE(GameQuery_GetQuitText());
    g_barEntries[1].target = quit;
    // While the walkthrough holds play editing to its stages, the bar offers the way out of it.
    const MENU_DEFINITION* bar = PlayEditor_IsWalkthroughRunning() ? &PlayEditorMenu_WalkthroughBar : quit;
    if (bar != nullptr) QuickNav_Open(controller, bar);
}

// Points at g_barEntries itself, so the target written on a press is seen here. The entry count
// must match that array's length.
const MENU_DEFINITION PlayEditorMenu_WalkthroughBar = {
    nullptr, u"PlayEditorMenu_WalkthroughBar", nullptr, Menu_QuickNavHandler, QUICKNAV_DEFAULT_SECTION, BarSection, 1,
    nullptr, g_barEntries, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, u"quicknav", nullptr, nullptr, PLAYEDITOR_WALKTHROUGH_BAR_ENTRIES, 0, MENU_DEF_BACK, 0};


namespace {

// Packs row and lit flag into one user word, the shift binding before the or: Row(6, 1) is 13. The
// step callbacks unpack it the same way.
constexpr uint32_t Row(int32_t row, int32_t lit) { return static_cast<uint32_t>(row << 1 | lit); }

// Field ids by row, the lit fields here and the plain ones below. Both tables hold eight rows, one
// more than the STEP_WINDOW_ROWS the cursor moves over.
constexpr NAME_HASH kLitNumbers[8] = {0x5DB13477u, 0x4F049B99u, 0xF7B8FCFCu, 0x6A6FC445u,
                                      0xD2D3A320u, 0xC0660CCEu, 0x78DA6BABu, 0x20B97BFDu};
constexpr NAME_HASH kNumbers[8] = {0x4B58D48Bu, 0x0CF8AE5Bu, 0x319887EBu, 0x83B85BFBu,
                                   0xBED8724Bu, 0xF978089Bu, 0xC418212Bu, 0x4648B6FAu};
constexpr NAME_HASH E = PLAYEDITOR_PANEL_ELEMENT;

// Binds text fields to callbacks and their user words; the zero entry ends the list. A step row
// needs both its lit and its plain entry, or its number vanishes when the current step enters or
// leaves that row.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    {E, 0xE34170D7u, PlayEditorInfo_PromptText, 0}, {E, 0x93AF3AAAu, PlayEditorInfo_TypeText, 0},
    {E, 0xDCF49164u, PlayEditorInfo_PlayText, 0},   {E, 0xFE676A62u, PlayEditorInfo_TimeText, 0},
    {E, 0x7CF65071u, PlayEditorInfo_ModeText, 0x40}, {E, 0x4591E12Au, PlayEditorInfo_ModeText, 0x80},
    {E, 0x2EB44E5Cu, PlayEditorInfo_ButtonText, 0x4}, {E, 0xA03B49BFu, PlayEditorInfo_ButtonText, 0x8},
    {E, 0x4D40645Cu, PlayEditorInfo_ButtonText, 0x10}, {E, 0x81EA64C2u, PlayEditorInfo_ButtonText, 0x20},
    {E, 0xAA464B21u, PlayEditorInfo_ButtonText, 0x2},
    {E, kLitNumbers[0], PlayEditorInfo_StepNumber, Row(0, 1)}, {E, kLitNumbers[1], PlayEditorInfo_StepNumber, Row(1, 1)},
    {E, kLitNumbers[2], PlayEditorInfo_StepNumber, Row(2, 1)}, {E, kLitNumbers[3], PlayEditorInfo_StepNumber, Row(3, 1)},
    {E, kLitNumbers[4], PlayEditorInfo_StepNumber, Row(4, 1)}, {E, kLitNumbers[5], PlayEditorInfo_StepNumber, Row(5, 1)},
    {E, kLitNumbers[6], PlayEditorInfo_StepNumber, Row(6, 1)}, {E, kLitNumbers[7], PlayEditorInfo_StepNumber, Row(7, 1)},
    {E, kNumbers[0], PlayEditorInfo_StepNumber, Row(0, 0)}, {E, kNumbers[1], PlayEditorInfo_StepNumber, Row(1, 0)},
    {E, kNumbers[2], PlayEditorInfo_StepNumber, Row(2, 0)}, {E, kNumbers[3], PlayEditorInfo_StepNumber, Row(3, 0)},
    {E, kNumbers[4], PlayEditorInfo_StepNumber, Row(4, 0)}, {E, kNumbers[5], PlayEditorInfo_StepNumber, Row(5, 0)},
    {E, kNumbers[6], PlayEditorInfo_StepNumber, Row(6, 0)}, {E, kNumbers[7], PlayEditorInfo_StepNumber, Row(7, 0)},
    {0, 0, nullptr, 0},
};

// The material names count from 01 while rows count from 0, so bar_on_01_mat belongs to Row(0, 1).
const LAYOUT_OBJECT_ENTRY kBars[] = {
    {E, u"bar_on_01_mat", PlayEditorInfo_StepBar, Row(0, 1)},  {E, u"bar_on_02_mat", PlayEditorInfo_StepBar, Row(1, 1)},
    {E, u"bar_on_03_mat", PlayEditorInfo_StepBar, Row(2, 1)},  {E, u"bar_on_04_mat", PlayEditorInfo_StepBar, Row(3, 1)},
    {E, u"bar_on_05_mat", PlayEditorInfo_StepBar, Row(4, 1)},  {E, u"bar_on_06_mat", PlayEditorInfo_StepBar, Row(5, 1)},
    {E, u"bar_on_07_mat", PlayEditorInfo_StepBar, Row(6, 1)},  {E, u"bar_on_08_mat", PlayEditorInfo_StepBar, Row(7, 1)},
    {E, u"bar_off_01_mat", PlayEditorInfo_StepBar, Row(0, 0)}, {E, u"bar_off_02_mat", PlayEditorInfo_StepBar, Row(1, 0)},
    {E, u"bar_off_03_mat", PlayEditorInfo_StepBar, Row(2, 0)}, {E, u"bar_off_04_mat", PlayEditorInfo_StepBar, Row(3, 0)},
    {E, u"bar_off_05_mat", PlayEditorInfo_StepBar, Row(4, 0)}, {E, u"bar_off_06_mat", PlayEditorInfo_StepBar, Row(5, 0)},
    {E, u"bar_off_07_mat", PlayEditorInfo_StepBar, Row(6, 0)}, {E, u"bar_off_08_mat", PlayEditorInfo_StepBar, Row(7, 0)},
    {0, nullptr, nullptr, 0},
};

// Runs the visibility callback for the panel element itself, so the whole panel follows the
// editor's mode.
const LAYOUT_ELEMENT_ENTRY kPanel[] = {{E, PlayEditorInfo_PanelVisible, 0}, {0, nullptr, 0}};

// The slots are positional: texts, bars and the panel go to different callback kinds with
// different context types, so a table in the wrong slot would break the casts.
const LAYOUT_CALLBACK_TABLE kCallbacks = {kTexts, nullptr, kBars, kPanel, nullptr, nullptr, nullptr, nullptr};

const MENU_NAVIGATION kNavigation = {PlayEditorMenu_NavButton, nullptr};
// Holds just the closing entry, so the screen adds no events of its own.
const MENU_EVENT_PAIR kEvents[] = {{0, nullptr}};

}  // namespace

// The editor's screen has no menu entries. What it shows comes from the layout through kCallbacks,
// and its input here is the navigation button.
const MENU_DEFINITION PlayEditorMenu = {
    nullptr, u"PlayEditorMenu", kEvents, Menu_StandardHandler, 0,       nullptr,     1,
    nullptr, nullptr,           nullptr, nullptr,              nullptr, nullptr,     nullptr,
    nullptr, u"play_designer_ui_info", &kCallbacks, &kNavigation, 0, 0,       MENU_DEF_BASE, 0};
