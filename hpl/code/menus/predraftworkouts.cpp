/*
 * Plans the user team's workouts with draft prospects and plays them on their day. The week page
 * chooses a day and then a type, and the select page fills two groups of players for that type and
 * stores them through Workout_Schedule. Workouts_RunGame is entered twice for a workout: the first
 * pass saves the game settings and starts the game, the second restores them and credits the
 * scouting. The pages share g_week, which holds choices not yet stored, while the stored plan is
 * read again through Workout_GetPlan. The week page has to come first, since the select page takes
 * its date and type from there.
 */
#include "hpl/code/menus/predraftworkouts.h"

#include <algorithm>

#include "basketball/code/ai/drillchal.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "basketball/code/lineup.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/prospectcard.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/workoutscreens.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    SCRIMMAGE_GAME_TYPE = 7,
    MENU_PAD_SIDE = 2,
    CONTROLLER_SLOTS = 14,
    PAGE_TEXT_HINT = 10,  // the selection's completion hint
};

// The rule options a scrimmage sets, by type 2..4 (the one-player drill keeps its own): players a
// side, quarter minutes, a street game's points and winning margin, then injuries, fatigue, foul
// outs, the shot clock, substitutions and the defensive three seconds, all off.
constexpr uint32_t kScrimmageOptions[WORKOUT_SAVED_OPTIONS] = {
    OPTION_PLAYERS_PER_SIDE, OPTION_QUARTER_LENGTH, OPTION_STREET_GAME_POINT, OPTION_STREET_WIN_BY, OPTION_INJURIES,
    OPTION_FATIGUE,          OPTION_FOUL_OUT,       OPTION_SHOT_CLOCK,        OPTION_SUB_TYPE,      OPTION_DEFENSIVE_THREE_SECONDS,
};
// Indexed by type - 2, with the columns in the order of kScrimmageOptions, so the two tables must
// be changed together. Only the ten-player row has a 1 in the shot clock column.
constexpr int32_t kScrimmageValues[3][WORKOUT_SAVED_OPTIONS] = {
    {1, 2, 11, 2, 0, 0, 0, 0, 0, 0},  // two players: one on one
    {2, 2, 15, 2, 0, 0, 0, 0, 0, 0},  // four: two on two
    {5, 3, 21, 2, 0, 0, 0, 1, 0, 0},  // ten: five on five
};

// The day zones of the week and the type slider's zone.
constexpr NAME_HASH kDayZones[WORKOUT_DAYS] = {Hash_NarrowConst("workout_day0"), Hash_NarrowConst("workout_day1"),
                                               Hash_NarrowConst("workout_day2"), Hash_NarrowConst("workout_day3"),
                                               Hash_NarrowConst("workout_day4"), Hash_NarrowConst("workout_day5"),
                                               Hash_NarrowConst("workout_day6")};
constexpr NAME_HASH kTypeZone = Hash_NarrowConst("workout_type");

// One record serves both pages and also carries the saved game settings across a workout game. The
// player pointers in it are borrowed from the roster.
WORKOUT_WEEK_STATE g_week;

// The active team's user slot, which indexes the plan, the calendar bits and the prospects'
// counters. Callers that shift or index with it check its range first.
int32_t Slot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

void Message(MENU_CONTROLLER* menu, uint32_t id) { Franchise_ShowInfo(id | 1u, menu); }

// The day's calendar mark: the slot's planned bit, and its held bit above the sixteenth.
int32_t DayMark(PACKED_DATE date)
{
    // Walks the workout events by index until none is left and compares whole days, so the time
    // part of either date does not matter.
    for (int32_t n = 0; const CALENDAR_EVENT* e = Calendar_FindEvent(CALENDAR_EVENT_WORKOUT, n); ++n)
        if (Date_DaysBetween(Date_StripTime(e->date), Date_StripTime(date)) == 0) return e->parameter;
    // No event on that day. As -1 has every bit set, callers must test mark >= 0 before looking at
    // a slot's bit.
    return -1;
}

// What remains of a type's season allowance: with 3 uses a season and 1 planned, 2 are left. A
// negative stored count is taken as 0, and a missing plan or a type out of range leaves none. The
// result is not clamped, so callers test for more than 0.
int32_t UsesLeft(int32_t type)
{
    const WORKOUT_PLAN* plan = Workout_GetPlan(Slot());
    if (plan == nullptr || type < 1 || type > WORKOUT_TYPES) return 0;
    const int32_t used = plan->planned[type - 1];
    return Workouts_GetUsesPerSeason(type) - (used < 0 ? 0 : used);
}

// Compares record pointers over all the invite places. AddRow uses it to keep a chosen player out
// of the list, and WorkoutSelect_Pick to refuse him a second time.
bool Picked(const PLAYER_RECORD* p)
{
    for (const PLAYER_RECORD* q : g_week.players)
        if (q != nullptr && q == p) return true;
    return false;
}

bool AtPosition(const PLAYER_RECORD* p) { return g_week.position == WORKOUT_POSITION_ALL || p->position == g_week.position; }

// The one gate into the list: null, filtered out and already picked players are skipped, and once
// the rows are full further players are dropped.
void AddRow(PLAYER_RECORD* p)
{
    if (p != nullptr && g_week.rowCount < WORKOUT_SELECT_ROWS && AtPosition(p) && !Picked(p)) g_week.rows[g_week.rowCount++] = p;
}

// The slot's knowledge of a prospect.
int32_t Knowledge(const PLAYER_RECORD* p)
{
    // A player without a prospect entry, such as a free agent, counts as 0, which also sorts him
    // as unknown.
    const PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(p));
    const int32_t slot = Slot();
    return e != nullptr && slot >= 0 && slot < PROSPECT_SLOTS ? e->points[slot] : 0;
}

int32_t WorkoutsWith(const PLAYER_RECORD* p)
{
    const PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(p));
    const int32_t slot = Slot();
    return e != nullptr && slot >= 0 && slot < PROSPECT_SLOTS ? e->workouts[slot] : 0;
}

}  // namespace

const WORKOUT_WEEK_STATE* Workouts_GetState() { return &g_week; }

// ---- The week ----

void Workouts_LoadDay()
{
    // The date follows from the week's start and the day index, so both must be set before this is
    // called.
    g_week.date = Date_AddDays(g_week.weekStart, g_week.day);
    // Cleared ahead of the early return below, so a day without a usable plan shows as empty
    // instead of keeping the previous day's players and type.
    for (PLAYER_RECORD*& p : g_week.players) p = nullptr;
    g_week.type = 0;
    const WORKOUT_PLAN* plan = Workout_GetPlan(Slot());
    // The plan is indexed by weekday, not by date. Workouts_OnOpen starts the week on weekday 0,
    // so the weekday and the day index agree.
    const int32_t weekday = Date_GetWeekday(g_week.date);
    if (plan == nullptr || weekday < 0 || weekday >= WORKOUT_DAYS) return;
    for (int32_t i = 0; i < WORKOUT_INVITES; ++i) g_week.players[i] = plan->invited[weekday][i];
    // A type from save data outside the table reads as none.
    const int32_t type = plan->kind[weekday];
    g_week.type = type >= 1 && type <= WORKOUT_TYPES ? type : 0;
}

void Workouts_OnOpen(MENU_CONTROLLER*)
{
    // Wipes the whole record, including inGame and the saved game settings, so the week page must
    // not be opened between the two passes of Workouts_RunGame.
    g_week = WORKOUT_WEEK_STATE{};
    const PACKED_DATE today = Date_StripTime(GameMode_GetCurrentDate());
    const PACKED_DATE start = Calendar_FindEventDate(CALENDAR_EVENT_WORKOUT_WEEK, 0);
    // A date of 0 means the calendar has no workout week, and the week around today is used
    // instead.
    PACKED_DATE week = Date_StripTime(start != 0 ? start : today);
    // Steps back to weekday 0, at most six days: a start on weekday 3 takes three steps.
    for (int32_t i = 0; i < WORKOUT_DAYS - 1 && Date_GetWeekday(week) != 0; ++i) week = Date_PrevDay(week);
    g_week.weekStart = week;
    // Days already gone cannot be chosen. If the week began two days ago firstDay is 2; a week
    // still to come gives 0, and one long past leaves only its last day.
    g_week.firstDay = Math_ClampInt(Date_DaysBetween(week, today), 0, WORKOUT_DAYS - 1);
    g_week.day = g_week.firstDay;
    g_week.position = WORKOUT_POSITION_ALL;
    Workouts_LoadDay();
}

void Workouts_SelectDay(int32_t day)
{
    // The clamp lets callers pass day + 1 or day - 1 without checking. The reload also replaces
    // any type stepped to but not stored.
    g_week.day = Math_ClampInt(day, g_week.firstDay, WORKOUT_DAYS - 1);
    Workouts_LoadDay();
}

void Workouts_Step(MENU_CONTROLLER*, int32_t direction)
{
    // In type mode left and right change only g_week.type, stopping at 0 (none) and at the last
    // type. Nothing reaches the plan until WorkoutSelect_Confirm.
    if (g_week.mode == WORKOUT_MODE_TYPE) {
        g_week.type = Math_ClampInt(g_week.type + direction, 0, WORKOUT_TYPES);
        return;
    }
    Workouts_SelectDay(g_week.day + direction);
}

void Workouts_Act(MENU_CONTROLLER* menu)
{
    // Second stage of a choice: a type is needed, and it must have uses left, before the player
    // page is pushed on top. That page reads g_week.type when it opens.
    if (g_week.mode == WORKOUT_MODE_TYPE) {
        if (g_week.type == 0) {
            Message(menu, WORKOUT_TEXT_CHOOSE_TYPE);
        } else if (UsesLeft(g_week.type) > 0) {
            if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_PredraftWorkoutPlayerSelect);
        } else {
            Message(menu, WORKOUT_TEXT_NO_MORE_OF_TYPE);
        }
        return;
    }
    const int32_t mark = DayMark(g_week.date);
    const int32_t slot = Slot();
    // A day planned for this slot can only be cancelled. For slot 2 the planned bit is 1 << 2 = 4
    // and the held bit tested further down is 1 << 18. The function returns whatever the answer,
    // so a refusal leaves the day as it is.
    if (mark >= 0 && slot >= 0 && (mark & (1 << slot)) != 0) {
        if (Franchise_AskConfirm(WORKOUT_TEXT_ASK_CANCEL | 1u, menu)) {
            Workout_Cancel(g_week.date);
            // Reads the day back after the cancel so that its players and type match the plan
            // again.
            Workouts_LoadDay();
        }
        return;
    }
    if (mark >= 0 && slot >= 0 && (mark & (1 << (slot + 16))) != 0) {
        Message(menu, WORKOUT_TEXT_HELD);
        return;
    }
    // The day is free: the next confirm acts on the type instead of the day.
    g_week.mode = WORKOUT_MODE_TYPE;
}

void Workouts_AdvanceToDay(MENU_CONTROLLER* menu)
{
    if (Franchise_AskConfirm(WORKOUT_TEXT_ASK_ADVANCE | 1u, menu)) Season_SimulateToDate(Date_WithEndOfDayTime(g_week.date), menu, 1);
}

void Workouts_OnBack(MENU_CONTROLLER* menu)
{
    // Backing out of type mode stays on the page. The reload drops the type stepped to, and back
    // is marked as handled; only from day mode does the standard back run.
    if (g_week.mode == WORKOUT_MODE_TYPE) {
        g_week.mode = WORKOUT_MODE_DAY;
        Workouts_LoadDay();
        if (menu != nullptr) Menu_MarkBackHandled(menu);
        return;
    }
    if (menu != nullptr) SlideOnNav_StandardBack(menu);
}

namespace {

int32_t DayZone(NAME_HASH zone)
{
    // Zone 0 means nothing is under the pointer and never matches. The result -1 covers that and
    // every zone that is not a day.
    for (int32_t d = 0; d < WORKOUT_DAYS; ++d)
        if (zone != 0 && zone == kDayZones[d]) return d;
    return -1;
}

// Keeps pointer events from acting on the page while an overlay or a popup is in front of it.
bool PointerFree(MENU_CONTROLLER* menu) { return menu != nullptr && !Menu_IsUnderOverlay(menu) && !Popup_IsShowing(menu); }

}  // namespace

void Workouts_OnHover(MENU_CONTROLLER* menu)
{
    // Hovering must not move the day once its type is being chosen, or the type would end up on
    // another date.
    if (!PointerFree(menu) || g_week.mode != WORKOUT_MODE_DAY) return;
    const int32_t day = DayZone(FranchiseScreen_HoveredElement(menu));
    // firstDay is never negative, so this test rejects the -1 of DayZone as well as past days.
    // Skipping the current day avoids reloading it on each hover event.
    if (day >= g_week.firstDay && day != g_week.day) Workouts_SelectDay(day);
}

void Workouts_OnClick(MENU_CONTROLLER* menu)
{
    if (!PointerFree(menu)) return;
    const NAME_HASH zone = FranchiseScreen_HoveredElement(menu);
    if (zone == kTypeZone && g_week.mode == WORKOUT_MODE_TYPE) {
        // The zone is split by the pointer's horizontal fraction: 0.09 to 0.2 steps back, 0.79 to
        // 0.9 steps on and 0.3 to 0.6 confirms. A click in the gaps, say at 0.25, does nothing.
        const float x = menu->hoverFraction;
        if (x >= 0.09f && x <= 0.2f) Workouts_Step(menu, -1);
        else if (x >= 0.79f && x <= 0.9f) Workouts_Step(menu, 1);
        else if (x >= 0.3f && x <= 0.6f) Workouts_Act(menu);
        return;
    }
    // A day before today is never chosen, by pointer no more than by keys.
    const int32_t day = DayZone(zone);
    if (day >= 0 && g_week.mode == WORKOUT_MODE_DAY && day >= g_week.firstDay) {
        // Selecting comes first because Workouts_Act works on g_week.date. One click on a free day
        // thus moves straight on to type mode.
        Workouts_SelectDay(day);
        Workouts_Act(menu);
    }
}

int32_t Workouts_GetUsesLeft(int32_t type) { return UsesLeft(type); }

TEXT_HANDLE Workouts_DayText(int32_t day)
{
    const WORKOUT_PLAN* plan = Workout_GetPlan(Slot());
    const int32_t weekday = Date_GetWeekday(Date_AddDays(g_week.weekStart, day));
    if (plan == nullptr || day < 0 || day >= WORKOUT_DAYS || weekday < 0 || weekday >= WORKOUT_DAYS) return TEXT_HANDLE();
    const int32_t type = plan->kind[weekday];
    // An unplanned day, or a stored type out of range, shows the first type text, the one for type
    // 0.
    if (type < 1 || type > WORKOUT_TYPES) return TEXT_HANDLE(WORKOUT_TEXT_TYPE_FIRST | 1u);
    // The ten-player type has too many names for a line.
    if (type == WORKOUT_TYPES) return TEXT_HANDLE((WORKOUT_TEXT_TYPE_FIRST + 2u * WORKOUT_TYPES) | 1u);
    // A literal text holds its characters by reference: each day's line has a buffer of its own
    // that outlives the call (a held text of the day shows the day's latest line).
    static char16_t lines[WORKOUT_DAYS][128];
    char16_t* line = lines[day];
    int32_t n = 0;
    for (const PLAYER_RECORD* p : plan->invited[weekday]) {
        // Empty places are skipped before any separator is written, so the gap between the two
        // groups leaves no stray comma.
        const char16_t* name = p != nullptr ? RosterPlayer_GetDisplayNameString(p) : nullptr;
        if (name == nullptr || name[0] == 0) continue;
        // A separator needs two characters, hence 126 here against 127 for the names. n never
        // passes 127, which leaves the last of the 128 places for the terminator; longer lines are
        // cut.
        if (n > 0 && n < 126) {
            line[n++] = u',';
            line[n++] = u' ';
        }
        for (int32_t i = 0; name[i] != 0 && n < 127; ++i) line[n++] = name[i];
    }
    line[n] = 0;
    TEXT_HANDLE out{};
    TextHandle_MakeFromString(&out, line, n);
    return out;
}

// ---- Choosing the players ----

void WorkoutSelect_BuildRows()
{
    // Rebuilt from nothing after every pick, undo, filter or source change, since AddRow filters
    // by the picks and position of the moment.
    g_week.rowCount = 0;
    switch (g_week.source) {
    case WORKOUT_SOURCE_PROSPECTS:
        for (int32_t i = 0; i < PROSPECT_COUNT; ++i) {
            const PROSPECT_ENTRY* e = ProspectList_GetEntry(i);
            // A negative draftedBy marks a prospect no team has drafted yet; the others cannot be
            // invited.
            if (e != nullptr && e->draftedBy < 0) AddRow(e->player);
        }
        // Best known first, then by rating.
        std::stable_sort(g_week.rows, g_week.rows + g_week.rowCount, [](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
            const int32_t ka = Knowledge(a), kb = Knowledge(b);
            if (ka != kb) return ka > kb;
            return RosterPlayer_GetOverallRating(a) > RosterPlayer_GetOverallRating(b);
        });
        break;
    case WORKOUT_SOURCE_TEAM: {
        const TEAM_RECORD* team = Franchise_GetActiveTeam();
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p)) AddRow(p);
        // The sort is stable, so players of equal rating keep their roster order and do not change
        // places from one rebuild to the next.
        std::stable_sort(g_week.rows, g_week.rows + g_week.rowCount, [](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
            return RosterPlayer_GetOverallRating(a) > RosterPlayer_GetOverallRating(b);
        });
        break;
    }
    default:
        // Free agents are not sorted; they stay in pool order.
        for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) AddRow(Roster_GetPoolPlayer(i));
        break;
    }
    // A pick shortens the list: with the cursor on row 9 of 10, the rebuild leaves 9 rows and the
    // cursor moves to 8. An empty list gives cursor 0 and no highlighted player.
    g_week.cursor = Math_ClampInt(g_week.cursor, 0, g_week.rowCount > 0 ? g_week.rowCount - 1 : 0);
    g_week.highlighted = g_week.rowCount > 0 ? g_week.rows[g_week.cursor] : nullptr;
}

void WorkoutSelect_OnOpen(MENU_CONTROLLER*)
{
    // The places may still hold players loaded from the plan, and Picked would hide those from the
    // list.
    for (PLAYER_RECORD*& p : g_week.players) p = nullptr;
    g_week.picked = 0;
    g_week.pickedInGroup[0] = g_week.pickedInGroup[1] = 0;
    g_week.group = 0;
    // The type chosen on the week page fixes how many players must be picked; it is deliberately
    // not reset here.
    g_week.required = Workouts_GetPlayerCount(g_week.type);
    g_week.position = WORKOUT_POSITION_ALL;
    g_week.source = WORKOUT_SOURCE_PROSPECTS;
    g_week.cursor = 0;
    // Has to come last, as it reads the source, position, picks and cursor set above.
    WorkoutSelect_BuildRows();
}

int32_t WorkoutSelect_Pick(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    // Returns 1 only if the player was taken. A complete selection takes no more, and a player
    // already in a place is refused.
    if (player == nullptr || g_week.picked >= g_week.required || Picked(player)) return 0;
    // The limit counts this slot's own workouts with the prospect, and applies only while the
    // prospects are listed.
    if (g_week.source == WORKOUT_SOURCE_PROSPECTS && WorkoutsWith(player) >= WORKOUT_PROSPECT_LIMIT) {
        TEXT_HANDLE text = FranchiseScreen_TextWithPlayer(WORKOUT_TEXT_TWO_WORKOUTS, player);
        Franchise_ShowInfo(text, menu);
        // The text was built for this message, so its handle is released once the message has been
        // shown.
        TextHandle_Release(&text);
        return 0;
    }
    const int32_t group = g_week.group;
    // Each group has its own block of places: the first group fills from 0, the second from
    // WORKOUT_GROUP_SLOTS. The second player of the second group therefore lands at
    // WORKOUT_GROUP_SLOTS + 1, however small the first group is.
    const int32_t index = group * WORKOUT_GROUP_SLOTS + g_week.pickedInGroup[group];
    if (g_week.pickedInGroup[group] >= WORKOUT_GROUP_SLOTS || index >= WORKOUT_INVITES) return 0;
    g_week.players[index] = player;
    ++g_week.pickedInGroup[group];
    ++g_week.picked;
    // Half the players picked: the second group, of the team's own players except for the one-
    // and ten-player types.
    if (group == 0 && g_week.picked == Workouts_GetFirstGroupSize(g_week.type) && g_week.picked < g_week.required) {
        g_week.group = 1;
        if (g_week.type != 1 && g_week.type != WORKOUT_TYPES) g_week.source = WORKOUT_SOURCE_TEAM;
    }
    WorkoutSelect_BuildRows();
    return 1;
}

void WorkoutSelect_Undo(MENU_CONTROLLER* menu)
{
    // With nothing left to take back, back leaves the page.
    if (g_week.picked == 0) {
        if (menu != nullptr) {
            Menu_MarkBackHandled(menu);
            Menu_Pop(menu);
        }
        return;
    }
    // Chosen by the counts, not by g_week.group: right after the first group fills, the current
    // group is already 1 but holds nobody, and the latest pick is still in the first.
    int32_t group = g_week.pickedInGroup[1] > 0 ? 1 : 0;
    --g_week.pickedInGroup[group];
    --g_week.picked;
    // The count has just been lowered, so it is now the index of the latest pick within its group.
    g_week.players[group * WORKOUT_GROUP_SLOTS + g_week.pickedInGroup[group]] = nullptr;
    // An emptied second group hands back to the first and its prospects.
    if (group == 1 && g_week.pickedInGroup[1] == 0) group = 0;
    if (g_week.group == 1 && group == 0) {
        g_week.group = 0;
        g_week.source = WORKOUT_SOURCE_PROSPECTS;
    }
    if (menu != nullptr) Menu_MarkBackHandled(menu);
    WorkoutSelect_BuildRows();
}

void WorkoutSelect_Confirm(MENU_CONTROLLER* menu)
{
    // Only a complete selection can be stored. The test for 0 matters because no picks would
    // otherwise equal no required players.
    if (g_week.required == 0 || g_week.picked != g_week.required) return;
    Workout_Schedule(g_week.date, g_week.players, g_week.type);
    g_week.mode = WORKOUT_MODE_DAY;
    // Returns to the week page already below this one; the reload then shows the day as the plan
    // now holds it.
    if (menu != nullptr) Menu_PopTo(menu, &FranchiseMenu_PredraftWorkouts);
    Workouts_LoadDay();
}

void WorkoutSelect_StepPosition(int32_t direction)
{
    // Wraps both ways through the positions and the "all" entry. The remainder of a negative
    // number is negative in C++, so the count is added before the second remainder: from 0 a step
    // of -1 gives WORKOUT_POSITION_ALL.
    g_week.position = ((g_week.position + direction) % (WORKOUT_POSITION_ALL + 1) + WORKOUT_POSITION_ALL + 1) % (WORKOUT_POSITION_ALL + 1);
    WorkoutSelect_BuildRows();
}

void WorkoutSelect_StepSource(int32_t direction)
{
    // Only the second group chooses between the team and the free agents, never for ten players.
    if (g_week.group != 1 || g_week.type == WORKOUT_TYPES || g_week.type == 1) return;
    // With two sources to choose from, a step either way is the same swap.
    g_week.source = g_week.source == WORKOUT_SOURCE_TEAM ? WORKOUT_SOURCE_FREE_AGENTS : WORKOUT_SOURCE_TEAM;
    (void)direction;
    WorkoutSelect_BuildRows();
}

TEXT_HANDLE WorkoutSelect_SourceText()
{
    // Consecutive texts are two ids apart and are used with the low bit set, so source 1 is the
    // first id plus 2. The clamp keeps an odd value within the sources' texts.
    return TEXT_HANDLE((WORKOUT_TEXT_SOURCE_FIRST + 2u * static_cast<uint32_t>(Math_ClampInt(g_week.source, 0, WORKOUT_SOURCES - 1))) | 1u);
}

PLAYER_RECORD* WorkoutSelect_SlotPlayer(int32_t slot)
{
    if (slot < 0 || slot >= WORKOUT_INVITES) return nullptr;
    if (g_week.players[slot] != nullptr) return g_week.players[slot];
    // The slot being filled shows the row under the cursor.
    const int32_t next = g_week.group * WORKOUT_GROUP_SLOTS + g_week.pickedInGroup[g_week.group];
    // The preview ends when the selection is complete, so the highlighted row never looks like one
    // player too many.
    return slot == next && g_week.picked < g_week.required ? g_week.highlighted : nullptr;
}

// ---- The workout game ----

namespace {

void StartGame(MENU_CONTROLLER* menu)
{
    GAME_SETTINGS* settings = GameSettings_GetRecord();
    // Everything the workout changes is saved before the first change, for FinishGame to put back.
    g_week.savedGameType = settings->gameType;
    g_week.savedArena = GameSettings_GetArena();
    g_week.savedDrillMode = DrillChal_GetMode();
    for (int32_t i = 0; i < WORKOUT_SAVED_OPTIONS; ++i) g_week.savedOptions[i] = GameSettings_GetOptionWord(kScrimmageOptions[i]);
    // Set before any path leaves this function, so the next activation of the page takes the
    // FinishGame branch.
    g_week.inGame = 1;
    Franchise_UnloadDeskResources();
    GameSettings_SnapshotOptions();
    // The game returns to this same page, which is what brings about the second pass.
    Game_SetReturnMenu(&FranchiseMenu_DoPredraftWorkout);

    const WORKOUT_PLAN* plan = Workout_GetPlan(Slot());
    // The plan is looked up by today's date, not by the day last selected on the week page, so
    // this pass does not depend on that page.
    const int32_t weekday = Date_GetWeekday(GameMode_GetCurrentDate());
    const bool valid = plan != nullptr && weekday >= 0 && weekday < WORKOUT_DAYS;
    const int32_t type = valid ? plan->kind[weekday] : 0;
    // One player means a drill, not a scrimmage: the rule options and the lineup are left alone,
    // and only the first invited player is used.
    if (type == 1) {
        DrillChal_SetMode(4);
        Development_StartForPlayer(menu, plan->invited[weekday][0]);
        return;
    }
    if (type < 2 || type > WORKOUT_TYPES) {
        // Nothing planned today after all: straight to the second pass.
        if (menu != nullptr) Menu_PopToBaseAndReplace(menu, &FranchiseMenu_DoPredraftWorkout);
        return;
    }
    settings->gameType = SCRIMMAGE_GAME_TYPE;
    // The preset goes before the option words, which then have the last say. Type 3 uses row 1:
    // two a side, quarters of 2 minutes, 15 points and a margin of 2.
    GameSettings_ApplyRulePreset();
    for (int32_t i = 0; i < WORKOUT_SAVED_OPTIONS; ++i) GameSettings_SetOptionWord(kScrimmageOptions[i], kScrimmageValues[type - 2][i]);
    // The two sides are the two blocks of places WorkoutSelect_Pick filled, so the second starts
    // at WORKOUT_GROUP_SLOTS whatever the type.
    Lineup_SetOverride(1, &plan->invited[weekday][0], &plan->invited[weekday][WORKOUT_GROUP_SLOTS], type);
    if (const TEAM_RECORD* team = Franchise_GetActiveTeam(); team != nullptr && team->arena != nullptr) GameSettings_SetArena(team->arena);
    // Every controller is first taken off its side, so that only the pad that opened the menu
    // plays. Without a menu no pad is assigned.
    for (int32_t slot = 0; slot < CONTROLLER_SLOTS; ++slot) GameSettings_SetControllerSide(slot, 0);
    const int32_t pad = menu != nullptr ? Menu_GetPad(menu) : -1;
    if (pad >= 0) {
        GameSettings_SetControllerSide(pad, MENU_PAD_SIDE);
        GameSettings_SetSavedControllerSide(pad, MENU_PAD_SIDE);
    }
    if (menu != nullptr) Menu_PopToBaseAndReplace(menu, &Game_Menu);
}

void FinishGame(MENU_CONTROLLER* menu)
{
    // Cleared first, so the next workout day begins with StartGame again.
    g_week.inGame = 0;
    // Takes the invited players out of the lineup again, so later games do not start with them.
    Lineup_SetOverride(0, nullptr, nullptr, 0);
    // The snapshot first: without one it would bring the defaults back over the saved words.
    GameSettings_RestoreOptions();
    GameSettings_GetRecord()->gameType = g_week.savedGameType;
    if (g_week.savedArena != nullptr) GameSettings_SetArena(g_week.savedArena);
    DrillChal_SetMode(g_week.savedDrillMode);
    // Written after the snapshot is restored, so these words end with the values saved in
    // StartGame.
    for (int32_t i = 0; i < WORKOUT_SAVED_OPTIONS; ++i) GameSettings_SetOptionWord(kScrimmageOptions[i], g_week.savedOptions[i]);
    // A game left before its end (codes 0 and 1) teaches the scouts nothing.
    const int32_t end = Game_GetEndRequest();
    if (end != 0 && end != 1) {
        const WORKOUT_PLAN* plan = Workout_GetPlan(Slot());
        // Today's plan is looked up again, so the date must still be the one the game was started
        // on.
        const int32_t weekday = Date_GetWeekday(GameMode_GetCurrentDate());
        const TEAM_RECORD* team = Franchise_GetActiveTeam();
        if (plan != nullptr && weekday >= 0 && weekday < WORKOUT_DAYS) {
            for (const PLAYER_RECORD* p : plan->invited[weekday]) {
                PROSPECT_ENTRY* e = ProspectList_GetEntry(ProspectList_FindIndex(p));
                // Only prospects not yet drafted gain points. The team's own players and free
                // agents in the second group are passed over, as are empty places.
                if (p != nullptr && e != nullptr && e->draftedBy < 0) ProspectList_AddPoints(e, team, WORKOUT_SCOUTING_GAIN);
            }
        }
        Franchise_LoadDeskResources(1);
        Message(menu, WORKOUT_TEXT_DONE);
    }
    // The hub is returned to whether the game was finished or left early.
    if (menu != nullptr) FranchiseHub_Return(menu);
}

}  // namespace

void Workouts_RunGame(MENU_CONTROLLER* menu)
{
    // The page runs this on each activation, and inGame tells the start from the return.
    if (g_week.inGame == 0)
        StartGame(menu);
    else
        FinishGame(menu);
}

// ---- The layouts ----

namespace {

// User word: the day of the week 0..6.
void DayNumber(void* arguments)
{
    const int32_t day = static_cast<int32_t>(FranchiseScreen_LayoutUser(arguments));
    // Shows the day of the month: in a week starting on the 12th, user word 3 gives 15. Adding
    // days to the date carries over a month's end.
    const int32_t date = static_cast<int32_t>(Date_GetDay(Date_AddDays(g_week.weekStart, day)));
    FranchiseScreen_SetLayoutText(arguments, FranchiseScreen_TextWithInt(WORKOUT_TEXT_DAY_NUMBER, date));
}
void DayLine(void* arguments)
{
    FranchiseScreen_SetLayoutText(arguments, Workouts_DayText(static_cast<int32_t>(FranchiseScreen_LayoutUser(arguments))));
}
void TypeName(void* arguments)
{
    // Type 0 has a text of its own, and type 3 is the first id plus 6.
    FranchiseScreen_SetLayoutText(arguments, TEXT_HANDLE((WORKOUT_TEXT_TYPE_FIRST + 2u * static_cast<uint32_t>(Math_ClampInt(g_week.type, 0, WORKOUT_TYPES))) | 1u));
}
void SourceName(void* arguments) { FranchiseScreen_SetLayoutText(arguments, WorkoutSelect_SourceText()); }
void PositionName(void* arguments)
{
    FranchiseScreen_SetLayoutText(arguments, g_week.position == WORKOUT_POSITION_ALL ? TEXT_HANDLE(WORKOUT_TEXT_ALL_POSITIONS | 1u)
                                                                                    : Position_GetText(static_cast<uint32_t>(g_week.position)));
}
// User word: the slot 0..9; slots beyond their group's size stay empty.
void SlotName(void* arguments)
{
    const int32_t slot = static_cast<int32_t>(FranchiseScreen_LayoutUser(arguments));
    // For four players in halves, places 0 and 1 and the first two from WORKOUT_GROUP_SLOTS are
    // used. It relies on g_week.required, which WorkoutSelect_OnOpen sets.
    const int32_t first = Workouts_GetFirstGroupSize(g_week.type), second = g_week.required - first;
    const bool used = slot < WORKOUT_GROUP_SLOTS ? slot < first : slot - WORKOUT_GROUP_SLOTS < second;
    FranchiseScreen_SetLayoutText(arguments, used ? FranchiseScreen_PlayerName(WorkoutSelect_SlotPlayer(slot)) : TEXT_HANDLE());
}

// Two entries for each day, its number and its line of names, both given the day index as user
// word.
#define DAY(n) {0, Hash_NarrowConst("WORKOUT_DAY" #n), DayNumber, n}, {0, Hash_NarrowConst("WORKOUT_LINE" #n), DayLine, n}
const LAYOUT_TEXT_ENTRY kWeekTexts[] = {
    DAY(0), DAY(1), DAY(2), DAY(3), DAY(4), DAY(5), DAY(6), {0, Hash_NarrowConst("WORKOUT_TYPE"), TypeName, 0}, {0, 0, nullptr, 0},
};
#undef DAY
#define SLOT(n) {0, Hash_NarrowConst("WORKOUT_SLOT" #n), SlotName, n}
// The user word of each slot entry is its place in g_week.players, and the empty entry closes the
// table.
const LAYOUT_TEXT_ENTRY kSelectTexts[] = {
    {0, Hash_NarrowConst("WORKOUT_SOURCE"), SourceName, 0}, {0, Hash_NarrowConst("WORKOUT_POSITION"), PositionName, 0},
    SLOT(0), SLOT(1), SLOT(2), SLOT(3), SLOT(4), SLOT(5), SLOT(6), SLOT(7), SLOT(8), SLOT(9), {0, 0, nullptr, 0},
};
#undef SLOT

}  // namespace

const LAYOUT_CALLBACK_TABLE Workouts_LayoutCallbacks = {kWeekTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
const LAYOUT_CALLBACK_TABLE WorkoutSelect_LayoutCallbacks = {kSelectTexts, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// ---- Menu records ----

namespace {

void WeekReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
void WeekLeft(MENU_CONTROLLER* menu) { Workouts_Step(menu, -1); }
void WeekRight(MENU_CONTROLLER* menu) { Workouts_Step(menu, 1); }

void SelectReady(MENU_CONTROLLER* menu) { Menu_MarkStandardNodes(menu); }
void SelectFrame(MENU_CONTROLLER* menu)
{
    // The up and down handlers move only the cursor, so the highlighted player is brought up to
    // date here each frame. The clamp covers a cursor beyond a shortened list.
    g_week.highlighted = g_week.rowCount > 0 ? g_week.rows[Math_ClampInt(g_week.cursor, 0, g_week.rowCount - 1)] : nullptr;
    // The hint appears once the selection is complete; an empty text takes it away again after an
    // undo.
    Menu_SetPageText(menu, PAGE_TEXT_HINT, g_week.picked == g_week.required ? TEXT_HANDLE(WORKOUT_TEXT_CONFIRM_HINT | 1u) : TEXT_HANDLE());
}
void SelectUp(MENU_CONTROLLER*)
{
    if (g_week.cursor > 0) --g_week.cursor;
}
void SelectDown(MENU_CONTROLLER*)
{
    // Stops at the last row instead of wrapping, and does not move at all in an empty list.
    if (g_week.cursor + 1 < g_week.rowCount) ++g_week.cursor;
}
void SelectPick(MENU_CONTROLLER* menu)
{
    if (g_week.rowCount > 0) WorkoutSelect_Pick(menu, g_week.rows[Math_ClampInt(g_week.cursor, 0, g_week.rowCount - 1)]);
}
void PositionNext(MENU_CONTROLLER*) { WorkoutSelect_StepPosition(1); }
void PositionPrevious(MENU_CONTROLLER*) { WorkoutSelect_StepPosition(-1); }
void SourceNext(MENU_CONTROLLER*) { WorkoutSelect_StepSource(1); }
void SourcePrevious(MENU_CONTROLLER*) { WorkoutSelect_StepSource(-1); }
void SelectCard(MENU_CONTROLLER* menu)
{
    if (g_week.highlighted == nullptr) return;
    // ProspectCard_Open is handed only the menu, so the player is set in portrait slot 0 before
    // either card opens.
    Portrait_SetPlayer(0, g_week.highlighted);
    if (g_week.source == WORKOUT_SOURCE_PROSPECTS)
        ProspectCard_Open(menu);
    else
        PlayerCard_OpenForPlayer(menu, g_week.highlighted);
}

// Wraps one handler as an action list with its end marker, the form the event tables below point
// to.
#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kWeekOpen, Workouts_OnOpen);
ACTION(kWeekReady, WeekReady);
ACTION(kWeekBack, Workouts_OnBack);
ACTION(kWeekAdvance, Workouts_AdvanceToDay);
ACTION(kWeekAct, Workouts_Act);
ACTION(kWeekLeft, WeekLeft);
ACTION(kWeekRight, WeekRight);
ACTION(kWeekHover, Workouts_OnHover);
ACTION(kWeekClick, Workouts_OnClick);
ACTION(kSelectOpen, WorkoutSelect_OnOpen);
ACTION(kSelectReady, SelectReady);
ACTION(kSelectFrame, SelectFrame);
ACTION(kSelectUndo, WorkoutSelect_Undo);
ACTION(kSelectConfirm, WorkoutSelect_Confirm);
ACTION(kSelectPick, SelectPick);
ACTION(kSelectUp, SelectUp);
ACTION(kSelectDown, SelectDown);
ACTION(kPositionNext, PositionNext);
ACTION(kPositionPrevious, PositionPrevious);
ACTION(kSourceNext, SourceNext);
ACTION(kSourcePrevious, SourcePrevious);
ACTION(kSelectCard, SelectCard);
ACTION(kRunGame, Workouts_RunGame);
#undef ACTION

// Confirm acts on the selected day or type, while select simulates ahead to that day.
const MENU_EVENT_PAIR kWeekEvents[] = {
    {MENU_EVENT_ENTER, kWeekOpen},     {MENU_EVENT_READY, kWeekReady},     {MENU_EVENT_BACK, kWeekBack},
    {MENU_EVENT_SELECT, kWeekAdvance}, {MENU_EVENT_CONFIRM, kWeekAct},     {MENU_EVENT_LEFT, kWeekLeft},
    {MENU_EVENT_RIGHT, kWeekRight},    {MENU_EVENT_POINTER_OVER, kWeekHover}, {MENU_EVENT_POINTER_CLICK, kWeekClick},
    {0, nullptr},
};
// Confirm picks the highlighted player and select stores the finished selection. Back undoes a
// pick, and leaves only when there is none.
const MENU_EVENT_PAIR kSelectEvents[] = {
    {MENU_EVENT_ENTER, kSelectOpen},         {MENU_EVENT_READY, kSelectReady},   {MENU_EVENT_FRAME, kSelectFrame},
    {MENU_EVENT_BACK, kSelectUndo},          {MENU_EVENT_SELECT, kSelectConfirm}, {MENU_EVENT_CONFIRM, kSelectPick},
    {MENU_EVENT_UP, kSelectUp},              {MENU_EVENT_DOWN, kSelectDown},     {MENU_EVENT_PREVIOUS, kPositionNext},
    {MENU_EVENT_NEXT, kPositionPrevious},    {MENU_EVENT_INCREASE, kSourceNext}, {MENU_EVENT_DECREASE, kSourcePrevious},
    {MENU_EVENT_BUTTON_8000, kSelectCard},   {0, nullptr},
};
// The run page reacts only to being activated, which happens both on the way into the game and on
// the way back.
const MENU_EVENT_PAIR kRunEvents[] = {{MENU_EVENT_ACTIVATE, kRunGame}, {0, nullptr}};

}  // namespace

const MENU_DEFINITION FranchiseMenu_PredraftWorkouts =
    Menu_StandardPage(u"FranchiseMenu_PredraftWorkouts", kWeekEvents, u"offseason_scouting", MENU_DEF_BACK | MENU_DEF_SELECT,
                      &Workouts_LayoutCallbacks);
const MENU_DEFINITION FranchiseMenu_PredraftWorkoutPlayerSelect = Menu_StandardPage(
    u"FranchiseMenu_PredraftWorkoutPlayerSelect", kSelectEvents, u"franchise_playerselect", MENU_DEF_BACK | MENU_DEF_SELECT,
    &WorkoutSelect_LayoutCallbacks);
// Has no layout of its own; it serves as the step around the game.
const MENU_DEFINITION FranchiseMenu_DoPredraftWorkout =
    Menu_StandardPage(u"FranchiseMenu_DoPredraftWorkout", kRunEvents, nullptr, MENU_DEF_BASE);
