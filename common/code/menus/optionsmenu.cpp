/*
 * Runs and draws a list of options taken from the top menu definition's entries. One shared state,
 * g_options, holds the cursor, the first row shown, the toggle slide and what the pointer is over.
 * Input calls collect the visible rows afresh, then move the cursor or run the entry's step
 * functions. OptionsMenu_Draw lays rows between two locator bones, binds the row callbacks to them
 * and records the row count and pointer hits that the next input relies on. OptionsMenu_Setup
 * comes first, as it gives the page the layout that Draw searches. The last functions fill
 * headings and move the spreadsheet's scroll marker.
 */
#include "common/code/menus/optionsmenu.h"

#include <cmath>
#include <cstring>

#include "common/code/content/contentutil.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/frontendtemplates.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/liststyle.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/textedit.h"
#include "core/hash.h"
#include "common/code/audio/menumusic.h"
#include "core/strbuf.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kCueMove = u"Ambient: Menu Move Cursor";
constexpr const char16_t* kCueInc = u"Ambient: Menu Inc Item";
constexpr const char16_t* kCueDec = u"Ambient: Menu Dec Item";
constexpr NAME_HASH kOptionsElement = 0x4238697Fu;
// The options scene lies this deep in its view; the pointer meets it there.
constexpr float kPointerDepth = 10.0f;
constexpr NAME_HASH kArrowMaterial = 0x3676A6DBu;
constexpr NAME_HASH kColourParameter = 0x9015351Fu;
constexpr uint32_t kSelectHint = 0x421678ACu;
constexpr uint32_t kOn = OPTIONS_ON_OFF_LABELS[1];
constexpr uint32_t kOff = OPTIONS_ON_OFF_LABELS[0];
constexpr uint32_t kPercent = OPTIONS_TEXT_PERCENT;
constexpr uint32_t kPlainHeading = 0x99AE762Du;
constexpr uint32_t kGrey = 0x404040u;
constexpr int32_t kBackupChars = 1024;

OPTIONS_STATE g_options = {0, 0, 0, 0, 0.0f, 0, 0, 0, 0.0f, 0, 0};

// Scratch list refilled by each Visible call. Its indexes count visible rows, not entries: with
// the second of three entries hidden, index 1 is the third entry. Cursor and top are indexes of
// this kind, so hiding an entry shifts what they point at.
MENU_ENTRY_STATE* g_visible[OPTIONS_MAX_VISIBLE];

int32_t Visible(MENU_CONTROLLER* c) { return OptionsMenu_CollectVisible(Menu_GetTop(c), g_visible, OPTIONS_MAX_VISIBLE); }

bool Separator(const MENU_ENTRY_STATE* s) { return s != nullptr && s->entry != nullptr && s->entry->kind == OPTIONS_KIND_SEPARATOR; }
bool Disabled(const MENU_ENTRY_STATE* s) { return (s->flags & MENU_ENTRY_DISABLED) != 0; }

// The second function is a fallback, asked when the first is absent; with neither the answer is 0.
// Change treats its pairs differently and runs both.
float Call(MENU_ENTRY_VALUE_FN first, MENU_ENTRY_VALUE_FN second, MENU_ENTRY_STATE* s)
{
    if (first != nullptr) return first(s);
    return second != nullptr ? second(s) : 0.0f;
}
float Maximum(MENU_ENTRY_STATE* s) { return Call(s->entry->maximum, s->entry->maximum2, s); }
float Minimum(MENU_ENTRY_STATE* s) { return Call(s->entry->minimum, s->entry->minimum2, s); }
float Current(MENU_ENTRY_STATE* s) { return Call(s->entry->current, s->entry->current2, s); }

// The place of the current value in its range: 4 in a range of 0 to 10 gives 0.4. An empty or
// reversed range gives 0, which also avoids dividing by zero. The result is not clamped.
float Fraction(MENU_ENTRY_STATE* s)
{
    const float lo = Minimum(s), hi = Maximum(s);
    return hi > lo ? (Current(s) - lo) / (hi - lo) : 0.0f;
}

// Sets the low bit of the id, so an id ending in AC goes out ending in AD and an odd id is
// unchanged.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

// Swaps the low 24 bits for grey and keeps the top byte, so a style colour of 0xFF102030 becomes
// 0xFF404040.
void Grey(LAYOUT_TEXT_CONTEXT* call, MENU_ENTRY_STATE* s)
{
    if (Disabled(s) && call->style != nullptr) TextBox_SetColour(call->style, kGrey | (call->style->colour & 0xFF000000u));
}

// ---- Row callbacks ----

void LabelText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    MENU_ENTRY_STATE* s = reinterpret_cast<MENU_ENTRY_STATE*>(call->user.words[0]);
    if (s == nullptr || call->text == nullptr) return;
    Grey(call, s);
    // One callback serves both label bindings of a row: 0 writes the label, 1 the select hint.
    // Draw passes 1 for the cursor row and 2 for the others; 2 matches neither branch, so those
    // rows get no hint.
    const uint32_t which = call->user.words[1];
    if (which == 0) {
        if (s->entry->labelDraw != nullptr) s->entry->labelDraw(s, call->text);
        else TextHandle_Assign(call->text, &s->label, 1);
    } else if (which == 1 && !Disabled(s) && !Menu_GetValueFreeze()) {
        *call->text = Static(kSelectHint);
    }
}

void ValueText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    MENU_ENTRY_STATE* s = reinterpret_cast<MENU_ENTRY_STATE*>(call->user.words[0]);
    if (s == nullptr || call->text == nullptr) return;
    Grey(call, s);
    MENU_ENTRY* e = s->entry;
    switch (e->kind) {
    case OPTIONS_KIND_LED:
        if (e->valueDraw != nullptr) {
            e->valueDraw(s, call->text);
        } else {
            const float lo = Minimum(s), hi = Maximum(s);
            // Shown as a percentage of the range: 3 in a range of 0 to 8 is 37.5 and rounds to 38.
            // Without a usable range the raw value is shown instead.
            const float v = hi > lo ? (Current(s) - lo) / (hi - lo) * 100.0f : Current(s);
            int32_t n = static_cast<int32_t>(std::round(v));
            TEXT_HANDLE source = Static(kPercent);
            TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
            TextHandle_AssignFormatted(call->text, &source, args);
        }
        break;
    case OPTIONS_KIND_SLIDER: {
        // A slider has a text at either end, bound separately by Draw: word 1 is 0 for the left
        // and 1 for the right.
        MENU_ENTRY_DRAW_FN f = call->user.words[1] == 0 ? e->leftLabelDraw : e->rightLabelDraw;
        if (f != nullptr) f(s, call->text);
        break;
    }
    case OPTIONS_KIND_ONOFF: *call->text = Static(Current(s) != 0.0f ? kOn : kOff); break;
    case 8:
    case 9:
    case OPTIONS_KIND_TEXT:
    case OPTIONS_KIND_FIXED:
        if (e->valueText != nullptr) {
            TEXT_HANDLE t = e->valueText(s);
            // The old text is released before its handle is overwritten by plain assignment. An
            // entry may have both functions; valueDraw then runs second and has the last word on
            // the text.
            TextHandle_Release(call->text);
            *call->text = t;
        }
        if (e->valueDraw != nullptr) e->valueDraw(s, call->text);
        break;
    default: break;
    }
}

void SetTime(void* arguments, float t)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LayoutElem_SetTime(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element), t);
}

void LedTime(void* arguments)
{
    MENU_ENTRY_STATE* s = reinterpret_cast<MENU_ENTRY_STATE*>(static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments)->user.words[0]);
    if (s != nullptr) SetTime(arguments, Fraction(s));
}

void SliderTime(void* arguments)
{
    MENU_ENTRY_STATE* s = reinterpret_cast<MENU_ENTRY_STATE*>(static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments)->user.words[0]);
    // A full slider sits at time 100/60, about 1.667, and a half-full one at 0.833. The LED bar
    // differs: its time is the plain fraction, 0 to 1.
    if (s != nullptr) SetTime(arguments, Fraction(s) * 100.0f / 60.0f);
}

void ToggleSlide(void* arguments)
{
    // Word 1 is 1 for the cursor row. The slide state is shared by the whole list, so without this
    // test all toggles would move when one value changed.
    const uint32_t current = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments)->user.words[1];
    SetTime(arguments, current ? OptionsMenu_ToggleTime(g_options.slideDirection, g_options.slideAmount) : 0.0f);
}

void Arrows(void* arguments)
{
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    if (m == nullptr) return;
    // Draw passes 0 for text, fixed and disabled rows and while values are frozen, which sets all
    // four components to 0; otherwise they are 1.
    const float v = call->user.words[0] ? 1.0f : 0.0f;
    const float four[4] = {v, v, v, v};
    Material_SetVector(m, kColourParameter, four);
}

void Swatch(void* arguments)
{
    LAYOUT_NODE_CONTEXT* call = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MENU_ENTRY_STATE* s = reinterpret_cast<MENU_ENTRY_STATE*>(call->user.words[0]);
    if (call->object == nullptr || s == nullptr) return;
    Material_SetColor(static_cast<MATERIAL*>(call->object), kColourParameter, static_cast<uint32_t>(Current(s)));
}

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The two locator bones of the options scene: top left and bottom right of the rows.
bool Locators(MODEL_INSTANCE* scene, VECTOR4* l1, VECTOR4* l2)
{
    // The bones may belong to different nodes, so the search covers them all and a later match
    // replaces an earlier one. Both must be found; on false one of the outputs may already have
    // been written.
    bool a = false, b = false;
    for (uint32_t i = 0; scene != nullptr && scene->nodes != nullptr && i < scene->nodeCount; ++i) {
        const SKELETON* s = scene->nodes[i].mesh;
        if (s == nullptr) continue;
        if (const BONE* bone = Skeleton_FindBone(s, u"locator1")) {
            *l1 = bone->bindPosition;
            a = true;
        }
        if (const BONE* bone = Skeleton_FindBone(s, u"locator2")) {
            *l2 = bone->bindPosition;
            b = true;
        }
    }
    return a && b;
}

void Step(MENU_CONTROLLER* c, bool up)
{
    const int32_t n = Visible(c);
    const int32_t before = g_options.cursor;
    if (up) {
        // Looks for the nearest row above that is not a separator. If there is none the cursor
        // stays, so the list does not wrap.
        for (int32_t i = g_options.cursor - 1; i >= 0; --i) {
            if (!Separator(g_visible[i])) {
                g_options.cursor = i;
                break;
            }
        }
        if (g_options.cursor < g_options.top) g_options.top = g_options.cursor;
        // Scrolls one row further when a separator lies directly above the new top row, so a
        // group's heading comes into view with its first option. With a separator at 0 and the
        // cursor moving from 2 to 1 under a top of 2, top becomes 1 and then 0.
        if (g_options.cursor > 0 && g_options.cursor == g_options.top && Separator(g_visible[g_options.cursor - 1])) --g_options.top;
    } else {
        // A cursor left beyond the end is brought to the last row first, so the search below
        // starts inside the list.
        if (g_options.cursor >= n) g_options.cursor = n - 1;
        for (int32_t i = g_options.cursor + 1; i < n; ++i) {
            if (!Separator(g_visible[i])) {
                g_options.cursor = i;
                break;
            }
        }
        // The row past the counted ones is still drawn: the cursor may sit on it.
        if (g_options.cursor >= g_options.top + g_options.rowsShown) g_options.top = g_options.cursor - g_options.rowsShown;
    }
    if (g_options.top < 0) g_options.top = 0;
    // Compared with the starting cursor, so pressing against either end of the list makes no
    // sound.
    if (g_options.cursor != before) Menu_PlaySound(kCueMove);
}

// The one path for both directions, used by keys and pointer alike. Disabled and fixed rows ignore
// it; a text row opens its editor on increase and ignores decrease.
void Change(MENU_CONTROLLER* c, int32_t sound, bool increase)
{
    MENU_ENTRY_STATE* s = OptionsMenu_GetCurrentEntry(c);
    if (s == nullptr || s->entry == nullptr || Disabled(s)) return;
    MENU_ENTRY* e = s->entry;
    if (e->kind == OPTIONS_KIND_FIXED || (!increase && e->kind == OPTIONS_KIND_TEXT)) return;
    if (increase && e->kind == OPTIONS_KIND_TEXT) {
        if (e->editBuffer == nullptr) return;
        // Room for 1,023 characters and the end. Being static, it is shared by all edits, so it
        // serves one edit at a time.
        static char16_t backup[kBackupChars];
        const char16_t* text = e->editBuffer->GetWide();
        int32_t n = 0;
        for (; text != nullptr && text[n] != 0 && n < kBackupChars - 1; ++n) backup[n] = text[n];
        backup[n] = 0;
        // Raised for the whole editor call, so a Draw that happens inside it ignores the pointer
        // and does not move the cursor behind the editor.
        g_options.editingText = 1;
        const int32_t result = TextEdit_Open(c, nullptr, e->editBuffer, 0.0f, 0, s->label, e->allowedCharacters, 0, 0);
        g_options.editingText = 0;
        // A result of 2 undoes the edit: the entry's buffer, which the editor was given directly,
        // is emptied and refilled from the copy. Other results keep what the buffer now holds.
        if (result == 2) {
            e->editBuffer->Clear();
            e->editBuffer->AppendWideString(backup);
        }
        return;
    }
    MENU_ENTRY_STEP_FN first = increase ? e->increase : e->decrease;
    MENU_ENTRY_STEP_FN second = increase ? e->increase2 : e->decrease2;
    int32_t changed = 0;
    // Both functions run even when the first has already changed something. If neither reports a
    // change there is no cue and no slide, as at the end of a range.
    if (first != nullptr) changed |= first(s) != 0;
    if (second != nullptr) changed |= second(s) != 0;
    if (!changed) return;
    if (sound) Menu_PlaySound(increase ? kCueInc : kCueDec);
    // Starts the toggle slide at full strength; OptionsMenu_StepSlide wears it down to 0 and then
    // clears the direction.
    g_options.slideDirection = increase ? 1 : -1;
    g_options.slideAmount = 1.0f;
}

}  // namespace

OPTIONS_STATE* OptionsMenu_GetState() { return &g_options; }

void OptionsMenu_Setup(MENU_CONTROLLER* c)
{
    g_options.headingMode = 0;
    OptionsMenu_Refresh(c, 0);
    MENU_PAGE* page = Menu_GetPage(c, 0);
    // A page whose layout already has the options element keeps it, so a repeated setup does not
    // query and bind the layout again.
    if (page == nullptr || Layout_FindElement(page->layout, kOptionsElement) != nullptr) return;
    LAYOUT_INSTANCE* layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"options_menu"), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    if (layout == nullptr) return;  // the page keeps its own layout
    Layout_Bind(layout, OnlineTemplates_GetDescriptor(ONLINE_TEMPLATE_OPTIONS), 1);
    page->layout = layout;
}

// The cursor, the top row and the heading mode are left as they stand; a refresh without keep is
// what resets the first two.
void OptionsMenu_Drop(MENU_CONTROLLER*)
{
    // What the leaving list was doing goes with it: no slide, hover or pointer carried to the next.
    g_options.slideDirection = 0;
    g_options.slideAmount = 0.0f;
    g_options.overRow = g_options.overHeader = g_options.overScrollBar = 0;
    g_options.pointerFraction = 0.0f;
}

// With keep set, the place in the list survives while the entries' states are worked out again;
// without it the list starts at the top with no slide.
void OptionsMenu_Refresh(MENU_CONTROLLER* c, int32_t keep)
{
    if (!keep) {
        g_options.cursor = g_options.top = g_options.rowsShown = 0;
        g_options.slideDirection = 0;
        g_options.slideAmount = 0.0f;
    }
    const MENU_DEFINITION* d = Menu_GetTop(c);
    for (int32_t i = 0; d != nullptr && d->entries != nullptr && i < d->entryCount; ++i) {
        MENU_ENTRY* e = &d->entries[i];
        // An entry without a callback keeps its flags, so one marked hidden or disabled by other
        // means stays so.
        if (e->stateCallback == nullptr) continue;
        // Both bits are cleared before the callback, which therefore has to set them again on each
        // refresh for an entry that should stay hidden or disabled.
        e->state.flags &= ~static_cast<uint32_t>(MENU_ENTRY_HIDDEN | MENU_ENTRY_DISABLED);
        e->stateCallback(c, &e->state);
    }
    // A cursor of -1 means no row is selected, and a refresh must not select one.
    if (g_options.cursor == -1) return;
    const int32_t n = Visible(c);
    while (g_options.cursor < n && Separator(g_visible[g_options.cursor])) ++g_options.cursor;
    // Reached when the list has become shorter than the cursor, or when nothing but separators
    // followed it.
    if (g_options.cursor >= n) g_options.cursor = 0;
}

int32_t OptionsMenu_CollectVisible(const MENU_DEFINITION* d, MENU_ENTRY_STATE** out, int32_t maximum)
{
    int32_t n = 0;
    for (int32_t i = 0; d != nullptr && d->entries != nullptr && i < d->entryCount && n < maximum; ++i) {
        if (!(d->entries[i].state.flags & MENU_ENTRY_HIDDEN)) {
            // Links the state back to its entry. The row callbacks and step code go through
            // state->entry, so a state has to be collected here before it is used. Collecting
            // stops at maximum, and entries beyond it cannot be reached.
            d->entries[i].state.entry = &d->entries[i];
            out[n++] = &d->entries[i].state;
        }
    }
    return n;
}

void OptionsMenu_CursorUp(MENU_CONTROLLER* c)
{
    // The row count comes from Draw, so the cursor cannot go up until the list has been drawn with
    // at least one counted row. Going down asks for visible entries instead.
    if (g_options.rowsShown <= 0 || g_options.cursor == -1) return;
    Step(c, true);
}

void OptionsMenu_CursorDown(MENU_CONTROLLER* c)
{
    if (g_options.cursor == -1 || Visible(c) <= 0) return;
    Step(c, false);
}

void OptionsMenu_Wheel(MENU_CONTROLLER* c)
{
    if (c == nullptr) return;
    if (c->wheel > 0.0f) {
        OptionsMenu_CursorUp(c);
        // The wheel scrolls the view as well as moving the cursor. The downward case has no limit
        // of its own; Draw pulls top back to the last page.
        if (g_options.top > 0) --g_options.top;
    } else if (c->wheel < 0.0f) {
        OptionsMenu_CursorDown(c);
        ++g_options.top;
    }
}

// Answers null for a cursor of -1, an empty list, or a cursor exactly one past the end. A cursor
// further out is put back to row 0 together with top. The call also refills g_visible.
MENU_ENTRY_STATE* OptionsMenu_GetCurrentEntry(MENU_CONTROLLER* c)
{
    const int32_t n = Visible(c);
    if (g_options.cursor == -1 || n <= 0 || g_options.cursor == n) return nullptr;
    if (g_options.cursor > n || g_options.cursor < 0) {
        g_options.cursor = g_options.top = 0;
    }
    return g_visible[g_options.cursor];
}

int32_t OptionsMenu_GetCursor() { return g_options.cursor; }
void OptionsMenu_SetCursor(int32_t cursor) { g_options.cursor = cursor; }
void OptionsMenu_Increase(MENU_CONTROLLER* c, int32_t sound) { Change(c, sound, true); }
void OptionsMenu_Decrease(MENU_CONTROLLER* c, int32_t sound) { Change(c, sound, false); }
void OptionsMenu_IncreaseWithSound(MENU_CONTROLLER* c) { Change(c, 1, true); }
void OptionsMenu_DecreaseWithSound(MENU_CONTROLLER* c) { Change(c, 1, false); }

void OptionsMenu_PointerClick(MENU_CONTROLLER* c)
{
    // Worked out by the last Draw, and its meaning depends on the region: down the scroll bar when
    // over it, otherwise across the row.
    const float f = g_options.pointerFraction;
    if (g_options.overScrollBar) {
        // A click in the upper half pages up by eight rows, in the lower half down. The cursor
        // moves by single steps so that separators are skipped, then the view is moved by eight as
        // well; Draw corrects a top beyond the last page.
        for (int32_t i = 0; i < 8; ++i) {
            if (f < 0.5f) OptionsMenu_CursorUp(c);
            else OptionsMenu_CursorDown(c);
        }
        g_options.top += f < 0.5f ? -8 : 8;
        if (g_options.top < 0) g_options.top = 0;
        return;
    }
    if (g_options.overHeader) {
        if (Menu_GetBannerMode(c) > 1) {
            // Fractions are negative left of the control column, where 0 lies. These two narrow
            // ranges are the spots beside the first banner, and they respond when it has more than
            // one choice.
            if (f >= -0.646f && f <= -0.596f) Menu_SendEvent(c, 0, MENU_EVENT_DECREASE);
            if (f >= -0.094f && f <= -0.038f) Menu_SendEvent(c, 0, MENU_EVENT_INCREASE);
        }
        if (Menu_GetBanner2Mode(c) >= 2) {
            if (f >= 0.344f && f <= 0.395f) Menu_SendEvent(c, 0, MENU_EVENT_NEXT);
            if (f >= 0.894f && f <= 0.95f) Menu_SendEvent(c, 0, MENU_EVENT_PREVIOUS);
        }
        return;
    }
    if (!g_options.overRow) return;
    MENU_ENTRY_STATE* s = OptionsMenu_GetCurrentEntry(c);
    if (s == nullptr || Disabled(s)) return;
    if (s->entry->kind == OPTIONS_KIND_LED) {
        // Maps the bar's span to 0 to 1: a pointer fraction of 0.07 gives 0, 0.4125 gives 0.5 and
        // about 0.755 gives 1.
        float a = (f - 0.07f) * 1.459854f;
        // Accepts clicks slightly outside the bar and clamps them next, so both ends of the range
        // are easy to reach.
        if (!(a > -0.01f && a < 1.02f)) return;
        a = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
        bool up = false, down = false;
        // Values change through the entry's own steps. The loop ends at the target, when a step no
        // longer moves the value, or after 1,000 steps, so a stuck entry cannot hang the menu.
        for (int32_t guard = 0; guard < 1000 && a > Fraction(s); ++guard) {
            const float before = Fraction(s);
            Change(c, 0, true);
            up = true;
            if (Fraction(s) == before) break;
        }
        // Takes back an overshoot. In a range of 0 to 10 with steps of 1, a value of 2 and a
        // target of 0.55, the first loop climbs to 6 and this one returns to 5.
        for (int32_t guard = 0; guard < 1000 && a < Fraction(s); ++guard) {
            const float before = Fraction(s);
            Change(c, 0, false);
            down = true;
            if (Fraction(s) == before) break;
        }
        // The steps above were silent, so a long drag of the value gives one cue per direction
        // instead of one per step.
        if (up) Menu_PlaySound(kCueInc);
        if (down) Menu_PlaySound(kCueDec);
        return;
    }
    // The left zone decreases and the right one increases. A text row ignores decrease, so its
    // editor opens from the right zone.
    if (f > -0.1f && f < 0.2f) Change(c, 1, false);
    else if (f > 0.5f && f < 0.8f) Change(c, 1, true);
}

// Blends between two element times. For an increase, amounts 1, 0.5 and 0 give 2.46, 2.97 and
// 3.48, so the animation runs forward as the amount falls; a decrease runs from 0.8 to 1.77.
// Direction 0 is the resting pose at time 0.
float OptionsMenu_ToggleTime(int32_t direction, float amount)
{
    if (direction == 0) return 0.0f;
    const float p = direction < 0 ? 1.77f : 3.48f, q = direction < 0 ? 0.8f : 2.46f;
    return (1.0f - amount) * p + amount * q;
}

void OptionsMenu_StepSlide(float frameTime)
{
    // A full slide lasts 0.25 of frame time. The direction is cleared with it, which returns the
    // toggle to its resting pose.
    g_options.slideAmount -= 4.0f * frameTime;
    if (g_options.slideAmount < 0.0f) {
        g_options.slideAmount = 0.0f;
        g_options.slideDirection = 0;
    }
}

OPTIONS_GEOMETRY OptionsMenu_Geometry(float top, float bottom, int32_t visible, int32_t rowsShown, int32_t firstRow)
{
    OPTIONS_GEOMETRY g{};
    const float height = top - bottom;
    // Rows are 20 units high, hence the factor 0.05; a height of 250 gives 12.5 and is cut to 12.
    g.rowsFit = static_cast<int32_t>(height * 0.05f);
    if (visible <= 0) return g;  // nothing to scroll: no thumb, no division
    // The thumb takes the share of rows shown: 11 of 48 in a height of 240 gives 55. The minimum
    // of 31 keeps it visible in long lists.
    g.thumbLength = height * static_cast<float>(rowsShown) / static_cast<float>(visible);
    if (g.thumbLength < 31.0f) g.thumbLength = 31.0f;
    // One row beyond the counted ones is drawn, hence the extra 1. With 48 rows and 11 counted the
    // range is 36; at first row 36 and thumb 55 in a height of 240, the offset is 180 + 1.5 =
    // 181.5, and the thumb ends at 236.5.
    const int32_t range = visible - rowsShown - 1;
    if (range > 0) {
        g.thumbOffset = (height - g.thumbLength - 5.0f) * static_cast<float>(firstRow) / static_cast<float>(range) + 1.5f;
        g.thumbShown = 1;
    }
    return g;
}

int32_t OptionsMenu_PointerToScene(CAMERA_VIEW* view, float pointerX, float pointerY, float depth, VECTOR4* out)
{
    if (view == nullptr || out == nullptr) return 0;
    // The pointer's ray from the near to the far end of the volume.
    const int32_t* rect = View_GetViewportRectPtr(view);
    if (rect[2] <= 0 || rect[3] <= 0) return 0;
    // Pointer coordinates are fractions of the viewport: 0.5 in a rectangle starting at 100 and
    // 800 wide is pixel 500.
    const float px = static_cast<float>(rect[0]) + pointerX * static_cast<float>(rect[2]);
    const float py = static_cast<float>(rect[1]) + pointerY * static_cast<float>(rect[3]);
    alignas(16) VECTOR4 ends[2];
    for (int i = 0; i < 2; ++i) {
        alignas(16) const VECTOR4 pixel = {px, py, static_cast<float>(i), 1.0f};
        View_UnprojectPoint(view, &pixel, &ends[i], 0);
    }
    const float dz = ends[1].z - ends[0].z;
    // A ray along the plane never meets it at one point.
    if (!(std::fabs(dz) >= 1e-6f)) return 0;
    // How far along the ray the wanted depth lies: with ends at z 0 and 100, depth 10 gives 0.1,
    // and x and y are blended by the same share.
    const float t = (depth - ends[0].z) / dz;
    *out = VECTOR4{ends[0].x + (ends[1].x - ends[0].x) * t, ends[0].y + (ends[1].y - ends[0].y) * t, depth, 1.0f};
    return 1;
}

namespace {

// The view the options scene is drawn through: the page's screen projection moved to the element.
CAMERA_VIEW* SceneViewOf(const LAYOUT_INSTANCE* page, const LAYOUT_SCENE_ELEMENT* options, CAMERA_VIEW* view)
{
    // In this case the current view is answered and the caller's view stays unfilled, so callers
    // must use the returned pointer and not their own variable.
    if (page->projection == 1) return View_Current();
    Layout_SetupScreenProjection(view, Layout_GetScreenView(), &options->head.offset);
    return view;
}

}  // namespace

void OptionsMenu_Draw(MENU_CONTROLLER* c)
{
    LAYOUT_INSTANCE* page = Menu_GetLayout(c);
    LAYOUT_SCENE_ELEMENT* options = page != nullptr ? Layout_FindElement(page, kOptionsElement) : nullptr;
    VECTOR4 l1{}, l2{};
    // Without the options element or both locators nothing is drawn, and the row count and pointer
    // hits keep their earlier values.
    if (options == nullptr || !Locators(LayoutElem_GetNode(options), &l1, &l2)) return;
    const int32_t n = Visible(c);
    if (n <= 0) return;
    OPTIONS_GEOMETRY g = OptionsMenu_Geometry(l1.y, l2.y, n, g_options.rowsShown, g_options.top);
    // Keeps the last page full: 48 rows with 12 fitting limit top to 36. A list shorter than the
    // page would give a negative top, which the next line lifts to 0.
    if (g_options.top + g.rowsFit > n) g_options.top = n - g.rowsFit;
    if (g_options.top < 0) g_options.top = 0;
    // Cleared before testing, so the hits describe this frame alone and a pointer that has left
    // the list stops counting.
    g_options.overRow = g_options.overHeader = g_options.overScrollBar = 0;
    alignas(16) VECTOR4 pointer{};
    alignas(16) CAMERA_VIEW sceneView;
    const bool onScene = c->pointerX >= 0.0f &&
                         OptionsMenu_PointerToScene(SceneViewOf(page, options, &sceneView), c->pointerX, c->pointerY, kPointerDepth, &pointer);
    if (onScene && !Menu_IsUnderOverlay(c) && !Menu_HasPopup(c) && !g_options.editingText && pointer.x >= l1.x && pointer.x <= l2.x) {
        const float py = pointer.y;
        if (py >= l2.y + 10.0f && py <= l1.y + 10.0f) {
            // The cursor follows the pointer when it moves. A resting pointer must not pull the
            // cursor back after a key press.
            if (c->pointerMoved) {
                // Picks the row whose label is nearest: 45 units below the top gives 35 * 0.05 +
                // 0.5 = 2.25, so row 2, which covers 40 to 60 around its label at 50. The
                // comparison with rowsShown admits the extra drawn row.
                const int32_t row = static_cast<int32_t>((l1.y - 10.0f - py) * 0.05f + 0.5f);
                if (row >= 0 && row < n && row <= g_options.rowsShown && row + g_options.top < n &&
                    !Separator(g_visible[row + g_options.top]) && row + g_options.top != g_options.cursor) {
                    Menu_PlaySound(kCueMove);
                    g_options.cursor = row + g_options.top;
                    if (MENU_ITEM_CALLBACK cb = Menu_GetItemCallback()) cb(c);
                }
            }
            g_options.overRow = 1;
        } else if (py >= l1.y + 10.0f && py <= l1.y + 30.0f) {
            g_options.overHeader = 1;
        }
        // Measured from the control column, 200 units in, to the right edge. In a list 500 wide
        // the span is 300, so the left edge is at about -0.667; the click ranges depend on this
        // scale.
        const float span = l2.x - (l1.x + 200.0f);
        g_options.pointerFraction = span != 0.0f ? (pointer.x - (l1.x + 200.0f)) / span : 0.0f;
    }
    DYNAMIC_LAYOUT d;
    DynamicLayout_Init(&d);
    // A row adds at most two elements and five bindings. The scroll bar and the three highlight
    // pieces add four elements with three bone offsets each, which is the constant 4 and 12; new
    // row parts must stay within these counts.
    DynamicLayout_Reserve(&d, 3 * n + 4, 9 * n + 12, 20);
    VECTOR4 label = {l1.x, l1.y - 10.0f, 0.0f, 0.0f};
    VECTOR4 control = {label.x + 200.0f, label.y, 0.0f, 0.0f};
    int32_t shown = 0;
    bool overflow = false;
    for (int32_t i = g_options.top; i < n; ++i) {
        MENU_ENTRY_STATE* s = g_visible[i];
        const uint32_t current = i == g_options.cursor ? 1u : 2u;
        if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_item_text", &label)) {
            DynamicLayout_AddTextBinding(&d, e, 0x3B8BA7C7u, LabelText, Word(s), 0, 0);
            DynamicLayout_AddTextBinding(&d, e, 0x3A06AC3Du, LabelText, Word(s), current, 0);
        }
        const int32_t kind = s->entry->kind;
        VECTOR4 below = {control.x, control.y - 5.0f, 0.0f, 0.0f};
        if (kind == OPTIONS_KIND_SEPARATOR) {
            VECTOR4 bar = {label.x, label.y - 6.0f, 0.0f, 0.0f};
            if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_row_bar", &bar)) {
                DynamicLayout_AddBoneOffset(&d, e, Hash_Wide(u"group1"), 0xA715EEBCu, l2.x - l1.x, 0.0f);
            }
        } else if (kind == OPTIONS_KIND_LED) {
            if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_item_led_slider", &below)) {
                DynamicLayout_AddTextBinding(&d, e, 0x378A18ACu, ValueText, Word(s), 0, 0);
                DynamicLayout_AddElementBinding(&d, e, LedTime, Word(s), 0, 0);
            }
        } else if (kind == OPTIONS_KIND_SLIDER) {
            if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_item_slider", &below)) {
                DynamicLayout_AddTextBinding(&d, e, 0xDB140C52u, ValueText, Word(s), 0, 0);
                DynamicLayout_AddTextBinding(&d, e, 0xADB84275u, ValueText, Word(s), 1, 0);
                DynamicLayout_AddElementBinding(&d, e, SliderTime, Word(s), 0, 0);
            }
        } else if (kind == OPTIONS_KIND_SWATCH) {
            if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_item_color_swatch", &below)) {
                DynamicLayout_AddObjectBinding(&d, e, Hash_Wide(u"color_mat"), Swatch, Word(s), 0, 0);
            }
        } else if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"options_item_toggle", &control)) {
            const uint32_t arrows = kind != OPTIONS_KIND_TEXT && kind != OPTIONS_KIND_FIXED && !Disabled(s) && !Menu_GetValueFreeze();
            DynamicLayout_AddTextBinding(&d, e, 0x3B8BA7C7u, ValueText, Word(s), 0, 0);
            DynamicLayout_AddObjectBinding(&d, e, kArrowMaterial, Arrows, arrows, 0, 0);
            DynamicLayout_AddElementBinding(&d, e, ToggleSlide, 0, i == g_options.cursor ? 1u : 0u, 0);
        }
        label.y -= static_cast<float>(OPTIONS_ROW_HEIGHT);
        control.y -= static_cast<float>(OPTIONS_ROW_HEIGHT);
        // Tested after the row was added, so the row that reaches the bottom is drawn but not
        // counted. In a height of 240 the twelfth row ends the loop with a count of 11.
        if (control.y < l2.y) {
            overflow = true;
            break;
        }
        ++shown;
    }
    // Kept for the cursor and pointer code. The geometry is worked out again because the first
    // call used the previous frame's count.
    g_options.rowsShown = shown;
    g = OptionsMenu_Geometry(l1.y, l2.y, n, shown, g_options.top);
    const bool cursorValid = g_options.cursor >= 0 && g_options.cursor < n;
    if (cursorValid && overflow) {
        // The bar is a strip 21 units wide to the left of the rows, outside the row test above, so
        // its fraction replaces the earlier one: 0 at the top, 1 at the bottom.
        if (onScene && pointer.x >= l1.x - 21.0f && pointer.x <= l1.x && pointer.y >= l2.y && pointer.y <= l1.y) {
            g_options.overScrollBar = 1;
            g_options.pointerFraction = (pointer.y - l1.y) / (l2.y - l1.y);
        }
        if (g.thumbShown) {
            const VECTOR4 at = {l1.x - 11.0f, l1.y, 10.0f, 0.0f};
            const float height = l1.y - l2.y;
            if (LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, u"spreadsheet_scroll_bar_ver", &at)) {
                const NAME_HASH group = Hash_Wide(u"slider_group");
                DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(u"sliderbar_transY"), 0.0f, -height);
                DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(u"sliderdot_transY"), 0.0f, -g.thumbOffset);
                // This bone marks the thumb's lower end, so it gets offset plus length: 181.5 + 55
                // puts it 236.5 below the top. Offsets are negative because y grows upwards.
                DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(u"sliderdot_scaleY"), 0.0f, -(g.thumbOffset + g.thumbLength));
            }
        }
    }
    if (shown > 0 && cursorValid) {
        // Places the highlight 2 units below the row's upper edge. With its height of 16 it covers
        // 2 to 18 of the 20 units, centred on the label at 10.
        const float y = l1.y - static_cast<float>(g_options.cursor - g_options.top) * 20.0f - 2.0f;
        // The end pieces take 48 units each and the middle one the rest: a list 500 wide leaves
        // 404.
        const float w = l2.x - l1.x - 96.0f;
        const struct {
            const char16_t* scene;
            const char16_t* group;
            const char16_t* top;
            float x, width;
        } parts[3] = {{u"spreadsheet_highlight_left", u"highlight_left", u"highlight_up_right", l1.x, 48.0f},
                      {u"spreadsheet_highlight_center", u"highlight", u"highlight_up_right", l1.x + 48.0f, w},
                      {u"spreadsheet_highlight_right", u"highlight_right", u"highlight_top_right", l1.x + 48.0f + w, 48.0f}};
        for (const auto& p : parts) {
            const VECTOR4 at = {p.x, y, 0.0f, 0.0f};
            LAYOUT_SCENE_ELEMENT* e = DynamicLayout_AddElement(&d, p.scene, &at);
            if (e == nullptr) continue;
            const NAME_HASH group = Hash_Wide(p.group);
            // Each piece reaches a unit into the next, so no seam shows between them.
            const float width = p.x + p.width < l2.x ? p.width + 1.0f : p.width;
            DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(u"highlight_btm_left"), 0.0f, -16.0f);
            DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(u"highlight_btm_right"), width, -16.0f);
            DynamicLayout_AddBoneOffset(&d, e, group, Hash_Wide(p.top), width, 0.0f);
        }
    }
    // Advances once per drawn list, so a slide stands still while the list is not drawn.
    OptionsMenu_StepSlide(c->frameTime);
    // The rows are the options scene's own: they draw in its element's view, where the locators
    // and the pointer's plane lie, not in whichever view the page's drawing left current.
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    View_Apply(SceneViewOf(page, options, &sceneView));
    DynamicLayout_Draw(&d, c);
    View_Apply(&saved);
    DynamicLayout_Reset(&d);
}

void OptionsMenu_SetHeadingMode(int32_t mode) { g_options.headingMode = mode; }

// Copies what the last Draw found; a caller passes null for a value it does not want.
void OptionsMenu_GetPointerState(float* fraction, int32_t* overRow, int32_t* overHeader, int32_t* overScrollBar)
{
    if (fraction != nullptr) *fraction = g_options.pointerFraction;
    if (overRow != nullptr) *overRow = g_options.overRow;
    if (overHeader != nullptr) *overHeader = g_options.overHeader;
    if (overScrollBar != nullptr) *overScrollBar = g_options.overScrollBar;
}

int32_t OptionsMenu_IsEditingText() { return g_options.editingText; }

void MenuMusic_UserListLabel(TEXT_HANDLE* text) {
    if (text == nullptr) return;
    TEXT_HANDLE label = Static(OPTIONS_ON_OFF_LABELS[MenuMusic_GetUserListSetting() != 0 ? 1 : 0]);
    TextHandle_Assign(text, &label, 1);
}

// Answers the wider of the two labels, so a column of this width fits the setting in either state.
float MenuMusic_UserListLabelWidth(uint32_t font) {
    const float off = Text_MeasureHandleWidth(Static(OPTIONS_ON_OFF_LABELS[0]), font);
    const float on = Text_MeasureHandleWidth(Static(OPTIONS_ON_OFF_LABELS[1]), font);
    return off > on ? off : on;
}

// ---- Headings of the options scene and the online spreadsheet ----

namespace {

// An empty text leaves the present one in place, which lets a caller assign a general text first
// and a more specific one after it.
void AssignText(LAYOUT_TEXT_CONTEXT* call, TEXT_HANDLE text)
{
    if (!TextHandle_IsEmpty(&text)) TextHandle_Assign(call->text, &text, 1);
}

void AssignNumbered(LAYOUT_TEXT_CONTEXT* call, uint32_t id, int32_t value)
{
    TEXT_HANDLE source = Static(id);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_AssignFormatted(call->text, &source, args);
}

}  // namespace

void OptionsMenu_HeadingText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call == nullptr || call->text == nullptr || call->controller == nullptr) return;
    const MENU_PAGE* page = Menu_GetPage(call->controller, 0);
    if (page == nullptr) return;
    int32_t kind = static_cast<int32_t>(call->user.word);
    if (kind < 0 || kind > 5) return;
    // In mode 0 the banners are not used: kind 0 shows the page's title and the other five the
    // plain heading.
    if (g_options.headingMode == 0) {
        AssignText(call, kind == 0 ? page->title : Static(kPlainHeading));
        return;
    }
    // Mode 1 exchanges the two halves of the heading. Kind 0 becomes 6 and shows the first banner
    // instead of the second, and kind 4 becomes 10 and takes its number from the second banner's
    // mode.
    if (g_options.headingMode == 1) kind += 6;
    // The flag exchanges the two banner texts; the numbered headings do not look at it.
    const bool swapped = (page->flags & MENU_PAGE_SWAPPED) != 0;
    switch (kind) {
    case 1:
    case 10: AssignNumbered(call, 0x49F6A2B7u, page->banner2Mode); break;
    case 2:
    case 11: AssignNumbered(call, 0x6BC6956Fu, page->banner2Mode); break;
    case 4:
    case 7: AssignNumbered(call, 0xBA7F8B10u, page->banner1Mode); break;
    case 5:
    case 8: AssignNumbered(call, 0x0EF5C88Cu, page->banner1Mode); break;
    case 3:
    case 6: AssignText(call, swapped ? page->banner2 : page->banner1); break;
    default: AssignText(call, swapped ? page->banner1 : page->banner2); break;  // 0 and 9
    }
}

// Answers where the cursor's column starts across the list's content, 0 at the left. The middle,
// 0.5, stands in when there is no shown list, a single column, no width, or a column beyond the
// right edge.
float MenuList_CursorColumnFraction(MENU_LIST* list)
{
    if (list == nullptr || (list->flags & MENU_LIST_SHOWN) == 0 || list->columns <= 1) return 0.5f;
    const float left = list->contentLeft, right = list->contentRight;
    if (!(right > left)) return 0.5f;
    const float gap = list->style != nullptr ? list->style->columnGap : 0.0f;
    // A cursor column left of the first scrolled one is replaced by that first column.
    const int32_t target = list->cursorColumn > list->firstColumn ? list->cursorColumn : list->firstColumn;
    const int32_t frozen = list->frozenColumns < list->columns ? list->frozenColumns : list->columns;
    float x = left;
    // The first pass walks the frozen columns and the second the scrolled ones, skipping those
    // scrolled out of view. With columns 100 wide, no gap, one frozen, first column 3, cursor 4
    // and a content width of 500, x reaches 200 and the answer is 0.4.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int32_t from = pass == 0 ? 0 : (list->firstColumn > frozen ? list->firstColumn : frozen);
        const int32_t to = pass == 0 ? frozen : list->columns;
        for (int32_t c = from; c < to; ++c) {
            if (c == target) return (x - left) / (right - left);
            x += MenuList_GetColumnWidth(list, c) + gap;
            if (x > right) return 0.5f;
        }
    }
    return 0.5f;
}

void Spreadsheet_HeaderText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (call == nullptr || call->text == nullptr || call->controller == nullptr) return;
    const MENU_PAGE* page = Menu_GetPage(call->controller, 0);
    if (page == nullptr) return;
    // A descriptor entry holds the kind alone: its second word is 0, so the list's titles show.
    MENU_LIST* list = Menu_GetFocusedList(call->controller);
    switch (call->user.word) {
    case 0:
        // The banner goes in first and the focused list's title over it; a list with an empty
        // title leaves the banner showing.
        AssignText(call, page->banner1);
        if (list != nullptr) AssignText(call, list->setTitle);
        break;
    case 1:
        AssignText(call, page->banner2);
        if (list != nullptr) AssignText(call, list->subtitle);
        break;
    case 2:
    case 3:
        // These texts belong to switching banners, so they appear when the mode is at least 2.
        if (page->banner1Mode >= 2) AssignText(call, Static(call->user.word == 2 ? 0x22580004u : 0x61E531D0u));
        break;
    case 4:
    case 5:
        if (page->banner2Mode >= 2) AssignText(call, Static(call->user.word == 4 ? 0xBDCF1E55u : 0x44C24B79u));
        break;
    case 6: AssignText(call, page->texts[12]); break;  // the page's hint line
    default: break;
    }
}

void Spreadsheet_ScrollMarker(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = call != nullptr ? reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element) : nullptr;
    if (e == nullptr || call->user.words == nullptr) return;
    const float first = static_cast<float>(call->user.words[0]), last = static_cast<float>(call->user.words[1]);
    const float f = MenuList_CursorColumnFraction(call->controller != nullptr ? Menu_GetFocusedList(call->controller) : nullptr);
    const float target = first + (last - first) * f;
    // Works in sixtieths of a time unit, the unit of the two bound words. Clamping needs the first
    // word to be no larger than the last.
    float current = LayoutElem_GetTime(e) * 60.0f;
    current = current < first ? first : (current > last ? last : current);
    // Moves an eighth of the remaining way per call, so the marker glides. From 0 towards 40 it
    // goes to 5, then 9.375; the pace depends on how often it is called, not on frame time.
    LayoutElem_SetTime(e, (current + (target - current) * 0.125f) / 60.0f);
}
