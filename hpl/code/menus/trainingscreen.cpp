/*
 * Plans practices for the active user team over the seven days that begin the day after the
 * current date. One shared state holds the day, the edit row and the practice being edited, while
 * the franchise calendar holds the saved practices. Choosing a day loads its calendar event into
 * the state, and confirming on an edit row writes the state back as an event. Buttons and pointer
 * run through the same step and act functions, and the layout callbacks only read the state.
 * Opening has to come first, because it sets the week start from which the dates are counted.
 */
#include "hpl/code/menus/trainingscreen.h"

#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/training.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/ratings/playerratings.h"
#include "gfx/material.h"
#include "common/code/menus/menucallback.h"
#include "core/maths.h"

namespace {

// Training_Act works only in phases 11 to 13. NO_EFFECT fills the unused slots of the effect table
// and must stay apart from real rating numbers.
enum : int32_t {
    PHASE_REGULAR_FIRST = 11,
    PHASE_REGULAR_LAST = 12,
    PHASE_PLAYOFFS = 13,
    ALL_STAR_TEAM = 30,
    NO_EFFECT = 255,
};

// Practice type 1..8, effect row 0..5: the rating trained (255 none) and its base boost.
struct TRAINING_EFFECT {
    uint8_t rating;
    // The intensity is added to this, so a base of 0 still yields a gain once an intensity is
    // chosen.
    uint8_t boost;
};
// The first index is the practice type minus 1, and used slots come before the unused ones. Type
// 1, for example, trains ratings 10, 11 and 27 with a base of 1 each.
constexpr TRAINING_EFFECT kEffects[TRAINING_TYPES][TRAINING_EFFECT_ROWS] = {
    {{10, 1}, {11, 1}, {27, 1}, {NO_EFFECT, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{23, 1}, {24, 1}, {15, 0}, {25, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{4, 1}, {5, 1}, {27, 1}, {19, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{15, 0}, {16, 0}, {18, 0}, {26, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{3, 2}, {23, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{0, 1}, {4, 1}, {5, 1}, {14, 1}, {23, 0}, {27, 0}},
    {{1, 2}, {2, 2}, {NO_EFFECT, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}, {NO_EFFECT, 0}},
    {{0, 1}, {1, 1}, {2, 1}, {4, 0}, {5, 0}, {NO_EFFECT, 0}},
};

// The focus index and the player pointer describe the same choice and are changed together: whole
// team goes with a null player, otherwise the index is the player's place among the available
// ones.
TRAINING_STATE g_training;

// Day 0 is the week start itself, so a cursor on day 3 gives the week start plus three days.
PACKED_DATE SelectedDate() { return Date_AddDays(static_cast<PACKED_DATE>(g_training.weekStart), g_training.day); }

int32_t Slot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

// Each user slot has its own event type, so several user teams can hold practices on the same day.
// Without a slot the result is -1, which callers check before they touch the calendar.
int32_t EventType() { return Slot() >= 0 ? CALENDAR_EVENT_TRAINING_START + Slot() : -1; }

// The team's players who can practise (not injured), in roster order.
int32_t CountAvailable()
{
    // The injury test and roster order must match NthAvailable, since the focus index runs from 0
    // to this count minus 1.
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    int32_t n = 0;
    for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        n += p->injuryDays == 0 ? 1 : 0;
    return n;
}

// The index counts down on healthy players only, because the injury test comes first. With n = 1
// and a roster of healthy, injured, healthy, the third player is returned. An index past the end
// gives null.
PLAYER_RECORD* NthAvailable(int32_t n)
{
    const TEAM_RECORD* team = Franchise_GetActiveTeam();
    for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
        if (p->injuryDays == 0 && n-- == 0) return p;
    return nullptr;
}

void Message(MENU_CONTROLLER* menu, uint32_t id) { Franchise_ShowInfo(id | 1u, menu); }

// A day on which the active team or the all-star game plays takes no practice.
bool GameDay(PACKED_DATE date)
{
    // The team's own game settles it; otherwise the day's games are searched for the all-star team
    // on either side.
    if (Schedule_FindTeamGameOnDay(date, Franchise_GetActiveTeam()) != nullptr) return true;
    for (int32_t n = 0; n < Schedule_CountGamesOnDay(date); ++n) {
        const SCHEDULE_GAME* game = Schedule_GetGameOnDay(date, n);
        if (game != nullptr && (game->home == ALL_STAR_TEAM || game->away == ALL_STAR_TEAM)) return true;
    }
    return false;
}

// Writes the edited practice to the selected day. The day's old event is removed first, so saving
// replaces a practice instead of adding a second one. A team without a user slot saves nothing.
void Save(MENU_CONTROLLER* menu, PACKED_DATE date)
{
    const int32_t type = EventType();
    if (type < 0) return;
    Calendar_RemoveEventOnDay(type, date);
    // Type 0 means no practice is chosen. An edit row can be reached in that condition through
    // Training_SetRow, which fills in no defaults.
    if (g_training.type < 1) {
        Message(menu, TRAINING_TEXT_CHOOSE_TYPE);
        return;
    }
    // Both a whole-team practice and a player without a roster index are stored as
    // TRAINING_NO_PLAYER.
    const int32_t index = g_training.player != nullptr ? Roster_GetPlayerIndex(g_training.player) : int32_t(TRAINING_NO_PLAYER);
    Training_Schedule(Training_Make(g_training.type, g_training.intensity, Slot(), index < 0 ? int32_t(TRAINING_NO_PLAYER) : index),
                      date);
    g_training.row = TRAINING_ROW_DAY;
}

}  // namespace

const TRAINING_STATE* Training_GetState() { return &g_training; }

// Types count from 1 but the table from 0. An argument out of range and an unused slot both give
// -1, so callers need only one test.
int32_t Training_GetEffectRating(int32_t type, int32_t row)
{
    if (type < 1 || type > TRAINING_TYPES || row < 0 || row >= TRAINING_EFFECT_ROWS) return -1;
    const uint8_t r = kEffects[type - 1][row].rating;
    return r == NO_EFFECT ? -1 : r;
}

// The rating lookup also checks the arguments before the table is read. Type 5, row 0 has a base
// of 2, so intensity 1 gives a boost of 3.
int32_t Training_GetEffectBoost(int32_t type, int32_t row, int32_t intensity)
{
    if (Training_GetEffectRating(type, row) < 0) return -1;
    return kEffects[type - 1][row].boost + intensity;
}

// Resets the practice first, so a day without an event reads as type 0, intensity 0 and whole
// team. Day, row and week start are kept, but unsaved edits are lost; the back action relies on
// that.
void Training_LoadDay()
{
    g_training.type = 0;
    g_training.intensity = 0;
    g_training.player = nullptr;
    g_training.focus = TRAINING_WHOLE_TEAM;
    const int32_t type = EventType();
    const CALENDAR_EVENT* e = type >= 0 ? Calendar_FindEventOnDay(SelectedDate(), type) : nullptr;
    if (e == nullptr) return;
    TRAINING_PLAN plan{};
    Training_Decode(&plan, static_cast<uint32_t>(e->parameter));
    // The plan's focus is the practice type, unlike the state's focus, which is a player index.
    // Clamping keeps decoded values within the effect table and the text ranges.
    g_training.type = Math_ClampInt(plan.focus, 0, TRAINING_TYPES);
    g_training.intensity = Math_ClampInt(plan.intensity, 0, TRAINING_INTENSITIES);
    // A focus player from save data who is no longer an available player of the team is dropped.
    for (int32_t i = 0; plan.player != nullptr && i < CountAvailable(); ++i)
        if (NthAvailable(i) == plan.player) {
            // The plan names a player, but stepping needs his place in the available list, so the
            // search recovers that index along with him.
            g_training.player = plan.player;
            g_training.focus = i;
        }
}

// The week start must be set before the day is loaded, because the selected date is built from it.
void Training_OnOpen(MENU_CONTROLLER*)
{
    g_training = TRAINING_STATE{};
    g_training.weekStart = Date_StripTime(Date_NextDay(GameMode_GetCurrentDate()));
    g_training.focus = TRAINING_WHOLE_TEAM;
    Training_LoadDay();
}

// Moves only the row: nothing is loaded, saved or given a default value.
void Training_SetRow(int32_t row) { g_training.row = Math_ClampInt(row, TRAINING_ROW_DAY, TRAINING_ROW_FOCUS); }

namespace {

// Walks a ring made of the whole team and the available players. With three players, right goes
// whole team, 0, 1, 2, whole team, and left goes the other way round. With none available it stays
// on the whole team.
void StepFocus(int32_t direction)
{
    const int32_t n = CountAvailable();
    if (direction > 0)
        g_training.focus = g_training.focus == TRAINING_WHOLE_TEAM ? (n > 0 ? 0 : int32_t(TRAINING_WHOLE_TEAM))
                           : g_training.focus + 1 >= n           ? int32_t(TRAINING_WHOLE_TEAM)
                                                                 : g_training.focus + 1;
    else
        g_training.focus = g_training.focus == TRAINING_WHOLE_TEAM ? (n > 0 ? n - 1 : int32_t(TRAINING_WHOLE_TEAM))
                           : g_training.focus == 0                ? int32_t(TRAINING_WHOLE_TEAM)
                                                                 : g_training.focus - 1;
    // The pointer is looked up again after each step so that it matches the new index.
    g_training.player = g_training.focus == TRAINING_WHOLE_TEAM ? nullptr : NthAvailable(g_training.focus);
}

// Changes the value of the current row. Day, type and intensity stop at their ends, while the
// focus wraps around.
void Step(int32_t direction)
{
    switch (g_training.row) {
    case TRAINING_ROW_DAY:
        g_training.day = Math_ClampInt(g_training.day + direction, 0, TRAINING_DAYS - 1);
        // The state still holds the previous day's practice until this reload.
        Training_LoadDay();
        break;
    // The lower bound is 1 here, since 0 stands for no practice and is not a choice while editing.
    case TRAINING_ROW_TYPE: g_training.type = Math_ClampInt(g_training.type + direction, 1, TRAINING_TYPES); break;
    case TRAINING_ROW_INTENSITY: g_training.intensity = Math_ClampInt(g_training.intensity + direction, 1, TRAINING_INTENSITIES); break;
    default: StepFocus(direction); break;
    }
}

}  // namespace

void Training_Left(MENU_CONTROLLER*) { Step(-1); }
void Training_Right(MENU_CONTROLLER*) { Step(1); }

// The checks on phase and date come first and apply to saving as well. After them the row decides:
// an edit row saves, while the day row offers to delete an existing practice or starts a new one.
void Training_Act(MENU_CONTROLLER* menu)
{
    const int32_t phase = GameMode_GetPhase();
    const PACKED_DATE date = SelectedDate();
    if (phase < PHASE_REGULAR_FIRST || phase > PHASE_PLAYOFFS) return;
    if (phase == PHASE_PLAYOFFS) {
        // A negative round means the date belongs to no playoff round. Otherwise the team must
        // still be in the bracket for that round.
        const int32_t round = Playoffs_GetRoundOfDate(date);
        if (round < 0) {
            Message(menu, TRAINING_TEXT_NO_TRAINING);
            return;
        }
        if (!Bracket_IsTeamInRound(GameMode_GetTeamIndex(Franchise_GetActiveTeam()), round)) {
            Message(menu, TRAINING_TEXT_ELIMINATED);
            return;
        }
    }
    const SCHEDULE_GAME* last = Schedule_GetLastGame();
    // Both dates lose their time of day, so the day of the last game itself still passes and only
    // later days are refused. An empty schedule is refused too.
    if (last == nullptr || Date_StripTime(date) > Date_StripTime(last->date)) {
        Message(menu, TRAINING_TEXT_NO_TRAINING);
        return;
    }
    if (g_training.row > TRAINING_ROW_DAY) {
        Save(menu, date);
        return;
    }
    if (GameDay(date)) return;
    const int32_t type = EventType();
    if (type >= 0 && Calendar_HasEventTypeOnDay(date, type)) {
        // The press ends here whether or not the deletion is confirmed, so it never also starts a
        // new practice. After a deletion the reload clears the practice from the state.
        if (Franchise_AskConfirm(TRAINING_TEXT_ASK_DELETE | 1u, menu)) {
            Calendar_RemoveEventOnDay(type, date);
            Training_LoadDay();
        }
        return;
    }
    // A day without an event was loaded with zeros, so editing starts from type 1 and intensity 1
    // for the whole team. Nothing reaches the calendar until the next press saves it.
    g_training.type = g_training.type < 1 ? 1 : g_training.type;
    g_training.intensity = g_training.intensity < 1 ? 1 : g_training.intensity;
    g_training.focus = TRAINING_WHOLE_TEAM;
    g_training.player = nullptr;
    g_training.row = TRAINING_ROW_TYPE;
}

// Back works in two stages: from an edit row it returns to the day row and reloads the stored
// practice, dropping the edits. Only from the day row does it go on to the standard back action.
void Training_OnBack(MENU_CONTROLLER* menu)
{
    if (g_training.row > TRAINING_ROW_DAY) {
        g_training.row = TRAINING_ROW_DAY;
        Training_LoadDay();
        if (menu != nullptr) Menu_MarkBackHandled(menu);
        return;
    }
    if (menu != nullptr) SlideOnNav_StandardBack(menu);
}

namespace {

// The day zones of the week and the zones of the three edit rows.
constexpr NAME_HASH kDayZones[TRAINING_DAYS] = {Hash_NarrowConst("training_day0"), Hash_NarrowConst("training_day1"),
                                                Hash_NarrowConst("training_day2"), Hash_NarrowConst("training_day3"),
                                                Hash_NarrowConst("training_day4"), Hash_NarrowConst("training_day5"),
                                                Hash_NarrowConst("training_day6")};
// The order must follow the edit rows from TRAINING_ROW_TYPE on, because Hover adds the index
// found here to that row.
constexpr NAME_HASH kRowZones[TRAINING_ROW_FOCUS] = {Hash_NarrowConst("training_row1"), Hash_NarrowConst("training_row2"),
                                                     Hash_NarrowConst("training_row3")};

// Returns the position of the zone in the list, or -1. The value 0 counts as no element and never
// matches.
template <int32_t N>
int32_t ZoneIndex(const NAME_HASH (&zones)[N], NAME_HASH zone)
{
    for (int32_t i = 0; i < N; ++i)
        if (zone != 0 && zones[i] == zone) return i;
    return -1;
}

bool PointerFree(MENU_CONTROLLER* menu) { return menu != nullptr && !Menu_IsUnderOverlay(menu) && !Popup_IsShowing(menu); }

// Hovering while editing picks the row under the pointer, while choosing a day the day.
void Hover(MENU_CONTROLLER* menu)
{
    const NAME_HASH zone = FranchiseScreen_HoveredElement(menu);
    if (g_training.row > TRAINING_ROW_DAY) {
        const int32_t row = ZoneIndex(kRowZones, zone);
        if (row >= 0) g_training.row = TRAINING_ROW_TYPE + row;
        return;
    }
    const int32_t day = ZoneIndex(kDayZones, zone);
    // The reload runs only when the pointer reaches a different day, as the current one is already
    // loaded.
    if (day >= 0 && day != g_training.day) {
        g_training.day = day;
        Training_LoadDay();
    }
}

}  // namespace

void Training_OnHover(MENU_CONTROLLER* menu)
{
    if (PointerFree(menu)) Hover(menu);
}

// The hover step runs first, so the arrows and the act work on the row or day under the pointer.
// On an edit row the middle range saves, and a click in a gap, such as at 0.25, only selects the
// row.
void Training_OnClick(MENU_CONTROLLER* menu)
{
    if (!PointerFree(menu)) return;
    const NAME_HASH zone = FranchiseScreen_HoveredElement(menu);
    if (g_training.row > TRAINING_ROW_DAY && ZoneIndex(kRowZones, zone) >= 0) {
        Hover(menu);
        // Across the row: its left arrow, its right arrow, or the value between them.
        const float x = menu->hoverFraction;
        if (x >= 0.09f && x <= 0.2f) Training_Left(menu);
        else if (x >= 0.79f && x <= 0.9f) Training_Right(menu);
        else if (x >= 0.3f && x <= 0.6f) Training_Act(menu);
        return;
    }
    if (g_training.row == TRAINING_ROW_DAY && ZoneIndex(kDayZones, zone) >= 0) {
        Hover(menu);
        Training_Act(menu);
    }
}

// The index matters only for days and effects. A day outside the week, an unused effect slot or an
// unknown field gives an empty text.
TEXT_HANDLE Training_FieldText(int32_t field, int32_t index)
{
    switch (field) {
    case TRAINING_FIELD_DAY:
        if (index < 0 || index >= TRAINING_DAYS) return TEXT_HANDLE();
        return FranchiseScreen_TextWithInt(TRAINING_TEXT_DAY,
                                           static_cast<int32_t>(Date_GetDay(Date_AddDays(static_cast<PACKED_DATE>(g_training.weekStart), index))));
    case TRAINING_FIELD_TYPE:
        // Text ids lie two apart and are passed with the lowest bit set, so type 3 uses the first
        // id plus 6. The first entry serves type 0.
        return TEXT_HANDLE((TRAINING_TEXT_TYPE_FIRST + 2u * static_cast<uint32_t>(Math_ClampInt(g_training.type, 0, TRAINING_TYPES))) | 1u);
    case TRAINING_FIELD_INTENSITY:
        return TEXT_HANDLE((TRAINING_TEXT_INTENSITY_FIRST + 2u * static_cast<uint32_t>(Math_ClampInt(g_training.intensity, 0, TRAINING_INTENSITIES))) | 1u);
    case TRAINING_FIELD_FOCUS:
        return g_training.player != nullptr ? FranchiseScreen_PlayerName(g_training.player) : TEXT_HANDLE(TRAINING_TEXT_WHOLE_TEAM | 1u);
    case TRAINING_FIELD_EFFECT: {
        const int32_t rating = Training_GetEffectRating(g_training.type, index);
        if (rating < 0) return TEXT_HANDLE();
        TEXT_HANDLE name = Rating_GetNameText(rating), format = TRAINING_TEXT_EFFECT | 1u, out{};
        int32_t boost = Training_GetEffectBoost(g_training.type, index, g_training.intensity);
        // The arguments hold the addresses of locals, so the text must be formatted before they go
        // out of scope, and the name is released only after that.
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&boost)}};
        TextHandle_MakeFormatted(&out, &format, args);
        TextHandle_Release(&name);
        return out;
    }
    case TRAINING_FIELD_EFFECTS_HEADER: return TEXT_HANDLE(TRAINING_TEXT_EFFECTS_HEADER | 1u);
    default: return TEXT_HANDLE();
    }
}

namespace {

// User word: field x 16 + index.
void FieldText(void* arguments)
{
    // Undoes the packing of the FIELD macro: effect row 3 is stored as the field times 16 plus 3,
    // and the division and remainder give both back. An index must therefore stay below 16.
    const uint32_t user = FranchiseScreen_LayoutUser(arguments);
    FranchiseScreen_SetLayoutText(arguments, Training_FieldText(static_cast<int32_t>(user / 16), static_cast<int32_t>(user % 16)));
}

// Shows or hides a material through its layer mask, with all bits set or none. A node without an
// object is left alone.
void ShowMaterial(void* arguments, bool shown)
{
    if (MATERIAL* m = static_cast<MATERIAL*>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->object)) Material_SetLayerMask(m, shown ? 0xFFFFFFFFu : 0u);
}
// User word: the edit row 1..3 the cursor stands for.
void RowCursor(void* arguments)
{
    // The user words start at 1, so no row cursor shows while the day row is active.
    ShowMaterial(arguments, static_cast<int32_t>(static_cast<LAYOUT_NODE_CONTEXT*>(arguments)->user.word) == g_training.row);
}
void DayRim(void* arguments) { ShowMaterial(arguments, g_training.row == TRAINING_ROW_DAY); }
void Hidden(void* arguments) { ShowMaterial(arguments, false); }

#define FIELD(name, field, index) {0, Hash_NarrowConst(name), FieldText, (field) * 16u + (index)}
// The entry with a null callback ends the list and has to stay last.
const LAYOUT_TEXT_ENTRY kTexts[] = {
    FIELD("TRAINING_DAY0", TRAINING_FIELD_DAY, 0),    FIELD("TRAINING_DAY1", TRAINING_FIELD_DAY, 1),
    FIELD("TRAINING_DAY2", TRAINING_FIELD_DAY, 2),    FIELD("TRAINING_DAY3", TRAINING_FIELD_DAY, 3),
    FIELD("TRAINING_DAY4", TRAINING_FIELD_DAY, 4),    FIELD("TRAINING_DAY5", TRAINING_FIELD_DAY, 5),
    FIELD("TRAINING_DAY6", TRAINING_FIELD_DAY, 6),    FIELD("TRAINING_TYPE", TRAINING_FIELD_TYPE, 0),
    FIELD("TRAINING_INTENSITY", TRAINING_FIELD_INTENSITY, 0), FIELD("TRAINING_FOCUS", TRAINING_FIELD_FOCUS, 0),
    FIELD("TRAINING_EFFECTS", TRAINING_FIELD_EFFECTS_HEADER, 0),
    FIELD("TRAINING_EFFECT0", TRAINING_FIELD_EFFECT, 0), FIELD("TRAINING_EFFECT1", TRAINING_FIELD_EFFECT, 1),
    FIELD("TRAINING_EFFECT2", TRAINING_FIELD_EFFECT, 2), FIELD("TRAINING_EFFECT3", TRAINING_FIELD_EFFECT, 3),
    FIELD("TRAINING_EFFECT4", TRAINING_FIELD_EFFECT, 4), FIELD("TRAINING_EFFECT5", TRAINING_FIELD_EFFECT, 5),
    {0, 0, nullptr, 0},
};
#undef FIELD
// The three cursors carry their edit row as the user word, so exactly the one for the current row
// is visible.
const LAYOUT_OBJECT_ENTRY kObjects[] = {
    {0, u"cursor_mat", RowCursor, TRAINING_ROW_TYPE},
    {0, u"cursor_mat1", RowCursor, TRAINING_ROW_INTENSITY},
    {0, u"cursor_mat2", RowCursor, TRAINING_ROW_FOCUS},
    {0, u"dateboxrim_mat", DayRim, 0},
    {0, u"grayout_mat", Hidden, 0},
    {0, nullptr, nullptr, 0},
};

}  // namespace

const LAYOUT_CALLBACK_TABLE Training_LayoutCallbacks = {kTexts, nullptr, kObjects, nullptr, nullptr, nullptr, nullptr, nullptr};

namespace {

void Ready(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
void Help(MENU_CONTROLLER* menu) { Message(menu, TRAINING_TEXT_HELP); }
// Stops at the first edit row and does nothing on the day row, so up never leaves editing; that
// takes a save or the back action.
void RowUp(MENU_CONTROLLER*)
{
    if (g_training.row > TRAINING_ROW_TYPE) --g_training.row;
}
// Naming the two rows keeps the day row out: editing starts through Training_Act, which fills in
// the defaults.
void RowDown(MENU_CONTROLLER*)
{
    if (g_training.row == TRAINING_ROW_TYPE || g_training.row == TRAINING_ROW_INTENSITY) ++g_training.row;
}

// Builds a list with one call and the end marker that closes it.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kOpen, Training_OnOpen);
ACTION(kReady, Ready);
ACTION(kBack, Training_OnBack);
ACTION(kAct, Training_Act);
ACTION(kHelp, Help);
ACTION(kRowUp, RowUp);
ACTION(kRowDown, RowDown);
ACTION(kLeft, Training_Left);
ACTION(kRight, Training_Right);
ACTION(kHover, Training_OnHover);
ACTION(kClick, Training_OnClick);
#undef ACTION

// Select and confirm share one action, so either one saves, deletes or starts a practice depending
// on the row. The null pair ends the table.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen}, {MENU_EVENT_READY, kReady}, {MENU_EVENT_BACK, kBack},   {MENU_EVENT_SELECT, kAct},
    {MENU_EVENT_CONFIRM, kAct}, {MENU_EVENT_ALTERNATE, kHelp}, {MENU_EVENT_UP, kRowUp}, {MENU_EVENT_DOWN, kRowDown},
    {MENU_EVENT_LEFT, kLeft},  {MENU_EVENT_RIGHT, kRight},  {MENU_EVENT_POINTER_OVER, kHover}, {MENU_EVENT_POINTER_CLICK, kClick},
    {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Training =
    Menu_StandardPage(u"FranchiseMenu_Training", kEvents, u"training", MENU_DEF_BACK | MENU_DEF_SELECT, &Training_LayoutCallbacks);
