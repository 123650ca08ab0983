/*
 * Builds the menu entries for the online settings rows and turns the rows' current values into
 * text. The entries are made once, on first request, and hold no values: each carries its row
 * number, and its callbacks use that number to read or step the current settings. Value text is
 * chosen by the row's kind, and list rows go on to a label table chosen by their field. The width
 * measurement uses the same text helpers, so measured and drawn list values cannot drift apart.
 */
#include "hpl/code/menus/onlinesettingsrows.h"

#include <cstddef>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/menus/challengesettings.h"
#include "hpl/code/menus/gameslidermenus.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/optiontexts.h"
#include "hpl/code/menus/streetmenu.h"

namespace {

// A value-label table and the value its first entry stands for.
struct VALUE_TABLE {
    const uint32_t* texts;
    int32_t count;
    // Subtracted from a stored value to get its index in texts, for fields whose values do not
    // start at 0.
    int32_t first;
};

// Takes the count from the array type, so a label added to a table widens its accepted range with
// no second number to update.
template <std::size_t N>
constexpr VALUE_TABLE Table(const uint32_t (&texts)[N], int32_t first = 0)
{
    return VALUE_TABLE{texts, static_cast<int32_t>(N), first};
}

// The value labels of fields 0 to 3, 30 and 31: the rows' own.
constexpr uint32_t kOwn0[2] = {OnlineSettingsRows_OwnValue(0, 1), OnlineSettingsRows_OwnValue(0, 2)};
constexpr uint32_t kOwn1[2] = {OnlineSettingsRows_OwnValue(1, 1), OnlineSettingsRows_OwnValue(1, 2)};
constexpr uint32_t kOwn2[3] = {OnlineSettingsRows_OwnValue(2, 0), OnlineSettingsRows_OwnValue(2, 1), OnlineSettingsRows_OwnValue(2, 2)};
constexpr uint32_t kOwn3[2] = {OnlineSettingsRows_OwnValue(3, 0), OnlineSettingsRows_OwnValue(3, 1)};
// The first argument is the label table's number, not the field's: field 30 uses table 4 and field
// 31 table 5. Value 2 here gives base + 2 * (8 * 4 + 2) + 1 = base + 69.
constexpr uint32_t kOwn30[5] = {OnlineSettingsRows_OwnValue(4, 0), OnlineSettingsRows_OwnValue(4, 1), OnlineSettingsRows_OwnValue(4, 2),
                                OnlineSettingsRows_OwnValue(4, 3), OnlineSettingsRows_OwnValue(4, 4)};
constexpr uint32_t kOwn31[2] = {OnlineSettingsRows_OwnValue(5, 0), OnlineSettingsRows_OwnValue(5, 1)};
constexpr uint32_t kPossession[4] = {STREET_TEXT_POSSESSION_COIN_TOSS, STREET_TEXT_POSSESSION_HOME, STREET_TEXT_POSSESSION_AWAY,
                                     STREET_TEXT_POSSESSION_LOSER};

// The table of a list field; none for the numeric ones (game point and win by).
VALUE_TABLE ListTable(int32_t field)
{
    // Keyed by the field number, not the row number. The second argument must match the lowest
    // value the field stores, or every label of that field shifts.
    switch (field) {
    case 0: return Table(kOwn0, 1);
    case 1: return Table(kOwn1, 1);
    case 2: return Table(kOwn2);
    case 3: return Table(kOwn3);
    case 4: return Table(OPTIONSCREEN_DIFFICULTY_TEXTS);
    case 5: return Table(OPTION_TEXT_QUARTER_LENGTH, 1);
    case 24: return Table(OPTIONSCREEN_FOUL_OUT_TEXTS);
    case 30: return Table(kOwn30);
    case 31: return Table(kOwn31);
    case 32: return Table(CHALLENGE_TEXT_PLAYER_POOL);
    case 35: return Table(kPossession);
    default: return VALUE_TABLE{nullptr, 0, 0};
    }
}

// Sets the low bit that marks the handle as a static text id. Ids that are already odd, such as
// the row labels, pass through unchanged.
TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }

TEXT_HANDLE Number(int32_t value)
{
    // The arguments are read through a pointer to the local value, so the text is formatted here,
    // before the function returns.
    const TEXT_HANDLE format = Static(ONLINESETTINGS_TEXT_NUMBER);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE SliderText(float value)
{
    const TEXT_HANDLE format = Static(ONLINESETTINGS_TEXT_SLIDER_FORMAT);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE ListText(int32_t field, int32_t value)
{
    const VALUE_TABLE t = ListTable(field);
    if (t.texts == nullptr) return Number(value);
    // For field 5 the table starts at 1, so a stored 3 gives index 2, the third label. A stored 0
    // gives -1 and falls to the empty text below.
    const int32_t at = value - t.first;
    // The settings may come from another console: a value the table lacks shows no text.
    return at >= 0 && at < t.count ? Static(t.texts[at]) : TEXT_HANDLE();
}

// Takes over the handle it is given and releases it after measuring, so callers can pass a freshly
// formatted text directly and must not use it again.
float Width(TEXT_HANDLE text, uint32_t fontId)
{
    const float w = Text_MeasureHandleWidth(text, fontId);
    TextHandle_Release(&text);
    return w;
}

int32_t RowOf(const MENU_ENTRY_STATE* s)
{
    // An entry state without an entry becomes row -1, which the callbacks below pass on in place
    // of a real row.
    return s != nullptr && s->entry != nullptr ? static_cast<int32_t>(s->entry->valueWords[0]) : -1;
}

float Upper(MENU_ENTRY_STATE* s) { return OnlineSettings_RowUpper(RowOf(s)); }
float Lower(MENU_ENTRY_STATE* s) { return OnlineSettings_RowLower(RowOf(s)); }
float Get(MENU_ENTRY_STATE* s) { return OnlineSettings_RowGet(RowOf(s)); }
int32_t Next(MENU_ENTRY_STATE* s) { return OnlineSettings_RowNext(RowOf(s)); }
int32_t Previous(MENU_ENTRY_STATE* s) { return OnlineSettings_RowPrevious(RowOf(s)); }
TEXT_HANDLE ValueText(MENU_ENTRY_STATE* s) { return OnlineSettingsRows_ValueText(RowOf(s)); }

TEXT_HANDLE g_labels[ONLINE_SETTINGS_ROWS];
MENU_ENTRY g_entries[ONLINE_SETTINGS_ROWS];
bool g_built = false;

// The labels and entries live in static arrays because each entry keeps a pointer to its label.
// The row lookup is used unchecked, so the settings table must have a row for every index below
// ONLINE_SETTINGS_ROWS.
void Build()
{
    for (int32_t row = 0; row < ONLINE_SETTINGS_ROWS; ++row) {
        g_labels[row] = Static(OnlineSettingsRows_Label(static_cast<uint32_t>(row)));
        MENU_ENTRY& e = g_entries[row];
        e = MENU_ENTRY{};
        e.kind = OnlineSettings_GetRow(row)->kind;
        e.label = &g_labels[row];
        e.maximum = Upper;
        e.minimum = Lower;
        e.current = Get;
        e.increase = Next;
        e.decrease = Previous;
        e.valueText = ValueText;
        // This is the number RowOf reads back; without it every callback would act on row 0.
        e.valueWords[0] = static_cast<uint32_t>(row);
    }
    g_built = true;
}

}  // namespace

// Later calls return the same array. It needs no rebuilding when settings change, since the
// callbacks fetch values as they are asked for.
const MENU_ENTRY* OnlineSettingsRows_GetEntries()
{
    if (!g_built) Build();
    return g_entries;
}

TEXT_HANDLE OnlineSettingsRows_ValueText(int32_t row)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    if (r == nullptr) return TEXT_HANDLE();
    const float value = OnlineSettings_RowGet(row);
    switch (r->kind) {
    case ONLINE_ROW_SWITCH: return Static(OPTIONS_ON_OFF_LABELS[value != 0.0f ? 1 : 0]);
    case ONLINE_ROW_SLIDER: return SliderText(value);
    case ONLINE_ROW_TEAM: {
        // The row's value is a team index; an index that yields no team shows no text.
        const TEAM_RECORD* team = Roster_GetTeam(static_cast<int32_t>(value));
        return team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE();
    }
    // Remaining kinds go by field, and a field without a label table is shown as a plain number.
    default: return ListText(r->field, static_cast<int32_t>(value));
    }
}

float OnlineSettingsRows_WidestText(int32_t row, uint32_t fontId)
{
    const ONLINE_SETTINGS_ROW* r = OnlineSettings_GetRow(row);
    if (r == nullptr) return 0.0f;
    switch (r->kind) {
    case ONLINE_ROW_SWITCH: return GameSettings_MaxTextWidth(0, 1, fontId, OPTIONS_ON_OFF_LABELS);
    case ONLINE_ROW_SLIDER: return Width(SliderText(1.0f), fontId);
    case ONLINE_ROW_TEAM: return Width(Number(static_cast<int32_t>(OnlineSettings_RowUpper(row))), fontId);
    default: break;
    }
    // Every value of the range, so the column fits whichever the row shows.
    float widest = 0.0f;
    // Both ends are included, and each value goes through the same lookup as the drawn text, so
    // numeric rows are covered too. A range of 1 to 3 measures three texts.
    for (int32_t v = r->lower; v <= r->upper; ++v) {
        const float w = Width(ListText(r->field, v), fontId);
        if (w > widest) widest = w;
    }
    return widest;
}

int32_t OnlineSettings_OpenSliders(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*)
{
    if (controller != nullptr) Menu_Push(controller, &GameSliderMenu_Setup);
    return 1;
}

int32_t OnlineSettings_AfterEdit(MENU_CONTROLLER* controller, MENU_ENTRY_STATE*)
{
    // Refreshed after an edit because one setting can affect the state of other rows.
    if (controller != nullptr) Menu_RefreshItems(controller, 1);
    return 1;
}
