/*
 * Runs option rows that are described by tables of OPTION_FIELD. Each menu entry stores the
 * address of its field, and the entry callbacks recover that field and pass it to the public
 * functions, which read, step, name or hide it. Values live in the shared options block, or for
 * some sliders in a float found by the field's slot function. Reads bring a bad stored value into
 * range first, so steps and text lookups start from a valid one.
 */
#include "hpl/code/menus/optionfields.h"

#include <cmath>
#include <cstdint>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/optionsmenu.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"

const MENU_NAVIGATION OPTIONFIELD_NAVIGATION = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};

namespace {

float* SliderSlot(const OPTION_FIELD* f)
{
    if (f->slot != nullptr) return f->slot(f);
    // A float takes four bytes, so the last offset accepted is the block's size minus 4. Anything
    // beyond gives null, which reads as the lowest value and cannot be stepped.
    if (f->offset > static_cast<uint32_t>(GAMESETTINGS_OPTIONS_SIZE) - 4u) return nullptr;
    return reinterpret_cast<float*>(GameSettings_GetOptions() + f->offset);
}

float StoredFloat(const OPTION_FIELD* f)
{
    const float* p = SliderSlot(f);
    if (p == nullptr) return static_cast<float>(f->lowest);
    const float v = *p;
    const float lo = static_cast<float>(f->lowest), hi = static_cast<float>(f->highest);
    // Must come before the clamp: comparisons with a NaN are false, so it would pass through the
    // next line unchanged.
    if (!std::isfinite(v)) return lo;
    return v < lo ? lo : (v > hi ? hi : v);
}

bool SpecialEvent(int32_t type) { return type == 7 || type == 8; }

float EntryMaximum(MENU_ENTRY_STATE* s)
{
    // Toggles are fixed at 0 to 1 and ignore the field's lowest and highest.
    const OPTION_FIELD* f = OptionField_Of(s);
    return f != nullptr ? static_cast<float>(f->kind == OPTION_FIELD_TOGGLE ? 1 : f->highest) : 0.0f;
}
float EntryMinimum(MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    return f != nullptr && f->kind != OPTION_FIELD_TOGGLE ? static_cast<float>(f->lowest) : 0.0f;
}
float EntryCurrent(MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    if (f == nullptr) return 0.0f;
    return f->kind == OPTION_FIELD_SLIDER ? OptionField_GetFloat(f) : static_cast<float>(OptionField_Get(f));
}
int32_t EntryUp(MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    return f != nullptr ? OptionField_Step(f, 1) : 0;
}
int32_t EntryDown(MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    return f != nullptr ? OptionField_Step(f, 0) : 0;
}
TEXT_HANDLE EntryText(MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    return f != nullptr ? OptionField_Text(f) : TEXT_HANDLE();
}
int32_t EntryState(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const OPTION_FIELD* f = OptionField_Of(s);
    // The flag is only added here, never taken away, when the rule no longer holds.
    if (f != nullptr && OptionField_IsHidden(f)) s->flags |= MENU_ENTRY_HIDDEN;
    return 1;
}

}  // namespace

const OPTION_FIELD* OptionField_Of(const MENU_ENTRY_STATE* s)
{
    if (s == nullptr || s->entry == nullptr) return nullptr;
    return reinterpret_cast<const OPTION_FIELD*>(static_cast<uintptr_t>(s->entry->valueWords[0]));
}

// Sliders are cut to a whole number toward zero. A toggle reads any non-zero word as 1, and a list
// value out of range becomes the lowest, not the nearest: with a range of 1 to 5, a stored 9 reads
// as 1.
int32_t OptionField_Get(const OPTION_FIELD* f)
{
    if (f->kind == OPTION_FIELD_SLIDER) return static_cast<int32_t>(OptionField_GetFloat(f));
    const int32_t v = GameSettings_GetOptionWord(f->offset);
    if (f->kind == OPTION_FIELD_TOGGLE) return v != 0 ? 1 : 0;
    return v >= f->lowest && v <= f->highest ? v : f->lowest;
}

float OptionField_GetFloat(const OPTION_FIELD* f)
{
    if (f->kind != OPTION_FIELD_SLIDER) return static_cast<float>(OptionField_Get(f));
    const float v = StoredFloat(f);
    // The conversion affects only what is shown; stepping works on the stored value.
    return f->shown != nullptr ? f->shown(f, v) : v;
}

// Returns 0 and leaves the value alone when it already sits on the end being stepped toward.
// Otherwise a step that would overshoot lands on the end: with a range of 0 to 100 and a step of
// 3, 98 goes up to 100, and the next step up returns 0. Stepping down from there gives 97, so the
// values need not stay on multiples of the step.
int32_t OptionField_StepSlider(float* value, float lowest, float highest, float step, int32_t up)
{
    float v = std::isfinite(*value) ? *value : lowest;
    if (up) {
        if (v == highest) return 0;
        v = v > highest - step ? highest : v + step;
    } else {
        if (v == lowest) return 0;
        v = v < lowest + step ? lowest : v - step;
    }
    *value = v < lowest ? lowest : (v > highest ? highest : v);
    return 1;
}

int32_t OptionField_Step(const OPTION_FIELD* f, int32_t up)
{
    int32_t changed = 0;
    if (f->kind == OPTION_FIELD_SLIDER) {
        float* p = SliderSlot(f);
        if (p == nullptr) return 0;
        // Starts from the clamped value and writes it back even if no step was possible, which
        // also replaces an out-of-range or non-finite number in the slot.
        float v = StoredFloat(f);
        changed = OptionField_StepSlider(&v, static_cast<float>(f->lowest), static_cast<float>(f->highest), f->step, up);
        *p = v;
    } else if (f->kind == OPTION_FIELD_TOGGLE) {
        // Direction is ignored: either one turns 0 into 1 and any other word into 0.
        GameSettings_SetOptionWord(f->offset, GameSettings_GetOptionWord(f->offset) == 0 ? 1 : 0);
        changed = 1;
    } else {
        const int32_t before = OptionField_Get(f);
        int32_t v = before + (up ? 1 : -1);
        // With a range of 1 to 5, stepping up from 5 gives 6, which becomes 1 when the list wraps
        // and 5 when it stops. In the second case the value equals the one before, so the step
        // reports no change.
        if (v > f->highest) v = f->stops ? f->highest : f->lowest;
        if (v < f->lowest) v = f->stops ? f->lowest : f->highest;
        GameSettings_SetOptionWord(f->offset, v);
        changed = v != before ? 1 : 0;
    }
    // Runs after the new value is stored, so the callback can read it from the options.
    if (changed && f->changed != nullptr) f->changed();
    return changed;
}

// A rule that holds hides the row, so each case states when the row must disappear. With type 7
// and sub-type 4, the shootout rule holds and hides its row, while the dunks rule does not.
// OPTION_RULE_NONE and unknown numbers reach the default and hide nothing.
int32_t OptionField_RuleHolds(int32_t rule)
{
    const int32_t type = GameSettings_GetGameType();
    const int32_t sub = GameSettings_GetSubType();
    const bool special = SpecialEvent(type);
    const bool loaded = Game_IsLoaded() != 0;
    switch (rule) {
    case OPTION_RULE_SPECIAL_EVENT: return special;
    case OPTION_RULE_SPECIAL_EVENT_SUB2: return special && sub == 2;
    case OPTION_RULE_SPECIAL_OR_PAUSED: return special || Game_IsPaused() != 0;
    case OPTION_RULE_LOADED: return loaded;
    case OPTION_RULE_NOT_SPECIAL_EVENT: return !special;
    case OPTION_RULE_EVENT_SHOW: return type == 7 && sub >= 3 && sub <= 5;
    case OPTION_RULE_NOT_PRACTICE: return type != 4;
    case OPTION_RULE_SPECIAL_OR_LOADED_PRACTICE: return special || (loaded && type == 4);
    case OPTION_RULE_SPECIAL_OR_LOADED: return special || loaded;
    case OPTION_RULE_EVENT_TYPE: return type == 7;
    case OPTION_RULE_PAUSED: return Game_IsPaused() != 0;
    case OPTION_RULE_UNLESS_SHOOTOUT: return !(type == 7 && sub == 3);
    case OPTION_RULE_UNLESS_DUNKS: return !(type == 7 && sub == 4);
    default: return 0;
    }
}

int32_t OptionField_IsHidden(const OPTION_FIELD* f) { return OptionField_RuleHolds(f->rule) ? 1 : 0; }

TEXT_HANDLE OptionField_Text(const OPTION_FIELD* f)
{
    if (f->kind == OPTION_FIELD_SLIDER) return TEXT_HANDLE();
    const int32_t v = OptionField_Get(f);
    if (f->kind == OPTION_FIELD_TOGGLE) return TEXT_HANDLE((f->texts != nullptr ? f->texts : OPTIONS_ON_OFF_LABELS)[v] | 1u);
    // OptionField_Get keeps v within the range, so the index runs from 0 to highest - lowest and
    // the table needs a text for each. With a lowest of 5, value 7 uses texts[2].
    return f->texts != nullptr ? TEXT_HANDLE(f->texts[v - f->lowest] | 1u) : TEXT_HANDLE();
}

void OptionField_BuildEntries(const OPTION_FIELD* fields, int32_t count, MENU_ENTRY* entries, TEXT_HANDLE* labels)
{
    for (int32_t i = 0; i < count; ++i) {
        // Must stay a reference: its address goes into the entry below, and a copy would be gone
        // after this pass of the loop.
        const OPTION_FIELD& f = fields[i];
        labels[i] = TEXT_HANDLE(f.label | 1u);
        MENU_ENTRY& e = entries[i];
        e = MENU_ENTRY{};
        e.kind = f.kind;
        e.label = &labels[i];
        e.maximum = EntryMaximum;
        e.minimum = EntryMinimum;
        e.current = EntryCurrent;
        e.increase = EntryUp;
        e.decrease = EntryDown;
        if (f.kind != OPTION_FIELD_SLIDER) e.valueText = EntryText;
        // Rows without a rule get no state callback.
        if (f.rule != OPTION_RULE_NONE) e.stateCallback = EntryState;
        e.valueWords[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&f));
    }
}
