/*
 * Runs option rows whose value is reached through the row's own get and set functions. An entry
 * stores its row's address, and the callbacks recover the row from it, clamp the value to
 * 0..maximum, then show it or step it with wrap-around. Nothing is cached here, so each callback
 * asks the row for its value again.
 */
#include "hpl/code/menus/optionrows.h"

#include "common/code/gamemodes/gamesettings.h"

namespace {

const OPTION_ROW* Row(const MENU_ENTRY_STATE* s)
{
    return s != nullptr && s->entry != nullptr ? reinterpret_cast<const OPTION_ROW*>(static_cast<uintptr_t>(s->entry->valueWords[0]))
                                               : nullptr;
}

// A row without a get function reads as 0. The clamp also keeps Text within its table of maximum +
// 1 texts.
int32_t Value(const OPTION_ROW* r)
{
    const int32_t v = r->get != nullptr ? r->get() : 0;
    // A stored value outside the row's range shows and steps as its nearest end.
    return v < 0 ? 0 : v > r->maximum ? r->maximum : v;
}

float Maximum(MENU_ENTRY_STATE* s)
{
    const OPTION_ROW* r = Row(s);
    return r != nullptr ? static_cast<float>(r->maximum) : 0.0f;
}
float Minimum(MENU_ENTRY_STATE*) { return 0.0f; }
float Current(MENU_ENTRY_STATE* s)
{
    const OPTION_ROW* r = Row(s);
    return r != nullptr ? static_cast<float>(Value(r)) : 0.0f;
}

int32_t Step(MENU_ENTRY_STATE* s, int32_t up)
{
    const OPTION_ROW* r = Row(s);
    if (r == nullptr || r->set == nullptr) return 0;
    // Both directions count as up for a toggle; with a maximum of 1 that gives 0, 1, 0 whichever
    // way is pressed.
    const int32_t up2 = s->entry->kind == OPTION_ROW_TOGGLE ? 1 : up;
    r->set(OptionRow_Step(Value(r), r->maximum, up2));
    // Called after set, so it sees the new value.
    if (r->changed != nullptr) r->changed();
    return 1;
}
int32_t Increase(MENU_ENTRY_STATE* s) { return Step(s, 1); }
int32_t Decrease(MENU_ENTRY_STATE* s) { return Step(s, 0); }

TEXT_HANDLE Text(MENU_ENTRY_STATE* s)
{
    const OPTION_ROW* r = Row(s);
    if (r == nullptr || r->texts == nullptr) return TEXT_HANDLE();
    return TEXT_HANDLE(r->texts[Value(r)] | 1u);
}

int32_t State(MENU_CONTROLLER*, MENU_ENTRY_STATE* s)
{
    const OPTION_ROW* r = Row(s);
    // The row is disabled, not hidden, so it keeps its place in the list.
    if (r != nullptr && r->specialEventCheck && OptionRow_IsSpecialEvent()) s->flags |= MENU_ENTRY_DISABLED;
    return 1;
}

}  // namespace

// With a maximum of 3, up from 3 gives 0 and down from 0 gives 3. A maximum of 0 or less has
// nothing to step through and gives 0.
int32_t OptionRow_Step(int32_t value, int32_t maximum, int32_t up)
{
    if (maximum <= 0) return 0;
    if (up) return value >= maximum ? 0 : value + 1;
    return value <= 0 ? maximum : value - 1;
}

float OptionRow_ValueWidth(const MENU_ENTRY_STATE* state, uint32_t fontId)
{
    const OPTION_ROW* r = Row(state);
    return r != nullptr ? GameSettings_MaxTextWidth(0, r->maximum, fontId, r->texts) : 0.0f;
}

int32_t OptionRow_IsSpecialEvent()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8 ? 1 : 0;
}

// The entry keeps both pointers it is given, so the label must outlive it as well as the row.
MENU_ENTRY OptionRow_Entry(int32_t kind, TEXT_HANDLE* label, const OPTION_ROW* row)
{
    MENU_ENTRY e{};
    e.kind = kind;
    e.label = label;
    e.maximum = Maximum;
    e.minimum = Minimum;
    e.current = Current;
    e.increase = Increase;
    e.decrease = Decrease;
    e.valueText = Text;
    e.stateCallback = State;
    e.valueWords[0] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(row));
    return e;
}
