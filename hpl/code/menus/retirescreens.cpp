/*
 * Collects the season's retiring players and coaches into two fixed lists, shows each list on its
 * own screen and then carries the retirements out. The capture functions read the retired and
 * leaving marks together with the team each person still belongs to, so they must run before the
 * clean-up. The screens read only the captured rows. Opening prefers the player list, and
 * finishing it leads to the coach list when that has rows. Whichever screen comes last runs the
 * clean-up, empties both lists and returns to the hub.
 */
#include "hpl/code/menus/retirescreens.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/teamrec.h"
#include "common/code/menus/menusequence.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"
#include "hpl/code/ratings/playerratings.h"

namespace {

// A staff record with this team id belongs to no team, and the coach capture passes over it.
constexpr uint16_t kNoTeam = 0xFFFFu;

// Only the first count rows are meaningful; rows past that may still hold an earlier capture.
struct RETIREMENT_LIST {
    RETIREMENT_ROW rows[RETIREMENT_ROWS];
    int32_t count;
};
// Indexed by the list constants, so the player and coach constants must be 0 and 1 in some order.
RETIREMENT_LIST g_lists[2];

// Any other list number gives null, which the readers below turn into zero rows or no row.
RETIREMENT_LIST* List(int32_t list) { return list == RETIREMENT_PLAYERS || list == RETIREMENT_COACHES ? &g_lists[list] : nullptr; }

// Joins the parts with one space and skips a part that is null or empty, so a lone last name gets
// no leading space. The output must have room for RETIREMENT_NAME_CHARS characters. Longer names
// are cut: with room for 8, "Al" and "Stone" would become "Al Ston" and the terminator.
void CopyName(char16_t* out, const char16_t* first, const char16_t* last)
{
    int32_t n = 0;
    for (const char16_t* part : {first, last}) {
        if (part == nullptr || part[0] == 0) continue;
        if (n > 0 && n < RETIREMENT_NAME_CHARS - 1) out[n++] = u' ';
        for (int32_t i = 0; part[i] != 0 && n < RETIREMENT_NAME_CHARS - 1; ++i) out[n++] = part[i];
    }
    out[n] = 0;
}

// Returns a cleared row for the caller to fill, or null when the list is full. The row is counted
// at once, so it must be filled completely before the list is read.
RETIREMENT_ROW* Add(RETIREMENT_LIST* list)
{
    if (list->count >= RETIREMENT_ROWS) return nullptr;
    RETIREMENT_ROW* row = &list->rows[list->count++];
    *row = RETIREMENT_ROW{};
    return row;
}

// Takes one year off the stored count without going below zero: 5 gives 4, and both 1 and 0 give
// 0.
int32_t Served(int32_t years) { return years > 0 ? years - 1 : 0; }

}  // namespace

// Setting the counts to zero is enough, because no row at or past the count is handed out and a
// reused row is cleared first.
void Retirements_Reset()
{
    g_lists[RETIREMENT_PLAYERS].count = 0;
    g_lists[RETIREMENT_COACHES].count = 0;
}

// Starts the list afresh, so a second capture replaces the first. Rows come out in team order and,
// within a team, in roster order.
void Retirements_CapturePlayers()
{
    RETIREMENT_LIST* list = &g_lists[RETIREMENT_PLAYERS];
    list->count = 0;
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        for (const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); team != nullptr && p != nullptr;
             p = RosterTeam_GetNextPlayer(team, p)) {
            if (!Franchise_IsRetired(p)) continue;
            RETIREMENT_ROW* row = Add(list);
            // A full list ends the whole capture, so retirees on later teams do not appear.
            if (row == nullptr) return;
            // The display name is already a single string, so there is no second part to join.
            CopyName(row->name, RosterPlayer_GetDisplayNameString(p), nullptr);
            row->team = team;
            row->years = Served(Player_GetYearsOfService(p));
            row->age = RosterPlayer_GetAge(p);
        }
    }
}

// Walks all staff records instead of going team by team, so the rows follow record order. Only
// staff who are leaving and still have a team are listed.
void Retirements_CaptureCoaches()
{
    RETIREMENT_LIST* list = &g_lists[RETIREMENT_COACHES];
    list->count = 0;
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        const STAFF_RECORD* m = Roster_GetRecord68(i);
        if (m == nullptr || Staff_GetState(m) != STAFF_STATE_LEAVING || m->teamId == kNoTeam) continue;
        RETIREMENT_ROW* row = Add(list);
        if (row == nullptr) return;
        CopyName(row->name, m->firstName, m->lastName);
        // The lookup may find no team; the row is kept, and its team cell then shows the no-team
        // text.
        row->team = Roster_FindTeamById(m->teamId, nullptr);
        row->years = Served(Staff_GetCareerYears(m));
        // A negative age means there is none to show, which keeps it apart from a real age of 0.
        row->age = -1;
    }
}

int32_t Retirements_CountRows(int32_t list)
{
    const RETIREMENT_LIST* l = List(list);
    return l != nullptr ? l->count : 0;
}

// The pointer leads into the shared list, so its contents change with the next capture and it
// should not be kept.
const RETIREMENT_ROW* Retirements_GetRow(int32_t list, int32_t row)
{
    const RETIREMENT_LIST* l = List(list);
    return l != nullptr && row >= 0 && row < l->count ? &l->rows[row] : nullptr;
}

TEXT_HANDLE Retirements_CellText(int32_t list, int32_t row, int32_t column)
{
    const RETIREMENT_ROW* r = Retirements_GetRow(list, row);
    if (r == nullptr) return TEXT_HANDLE();
    TEXT_HANDLE out{};
    switch (column) {
    case RETIREMENT_COLUMN_NAME: TextHandle_MakeFromString(&out, r->name, -1); break;
    case RETIREMENT_COLUMN_TEAM: out = r->team != nullptr ? FranchiseScreen_TeamName(r->team) : TEXT_HANDLE(RETIRE_TEXT_NO_TEAM | 1u); break;
    case RETIREMENT_COLUMN_YEARS: out = FranchiseScreen_TextWithInt(RETIRE_TEXT_NUMBER, r->years); break;
    case RETIREMENT_COLUMN_AGE:
        // A negative age leaves the cell empty, as does an unknown column.
        if (r->age >= 0) out = FranchiseScreen_TextWithInt(RETIRE_TEXT_NUMBER, r->age);
        break;
    default: break;
    }
    return out;
}

// Returns 1 when a screen was pushed and 0 when there is nobody to show, so the caller can tell
// whether to go on by itself. The coach list is opened directly only when no player retired;
// otherwise the player screen leads to it.
int32_t Retirements_Open(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return 0;
    if (Retirements_CountRows(RETIREMENT_PLAYERS) > 0) {
        Menu_Push(menu, &FranchiseMenu_Retire);
        return 1;
    }
    if (Retirements_CountRows(RETIREMENT_COACHES) > 0) {
        Menu_Push(menu, &FranchiseMenu_RetireCoach);
        return 1;
    }
    return 0;
}

namespace {

// The retirements themselves; the season's close has already run them once, and a second run
// finds nobody left to move.
void CarryOut(MENU_CONTROLLER* menu)
{
    MenuSequence_End(menu);
    Staff_RegenerateLeaving();
    Franchise_RetirementCleanUp(menu);
}

}  // namespace

void RetirePlayers_Finish(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    // The season's screens follow one another here: the coach list comes next when it has rows.
    if (Retirements_CountRows(RETIREMENT_COACHES) > 0) {
        // The player screen is replaced, not covered, and the function returns before the
        // clean-up. The coach screen's finish then does that work, so it runs once for both lists.
        Menu_Replace(menu, &FranchiseMenu_RetireCoach);
        return;
    }
    CarryOut(menu);
    // The lists are emptied only once the retirements are done, so a later open finds no rows from
    // this season.
    Retirements_Reset();
    FranchiseHub_Return(menu);
}

// Coaches always come last, so there is no further list to check for before the clean-up.
void RetireCoaches_Finish(MENU_CONTROLLER* menu)
{
    if (menu == nullptr) return;
    CarryOut(menu);
    Retirements_Reset();
    FranchiseHub_Return(menu);
}

namespace {

void PlayersReady(MENU_CONTROLLER* menu)
{
    Franchise_ShowInfo(RETIRE_TEXT_PLAYERS | 1u, menu);
    Menu_MarkStandardNodes(menu);
}
void CoachesReady(MENU_CONTROLLER* menu)
{
    Franchise_ShowInfo(RETIRE_TEXT_COACHES | 1u, menu);
    Menu_MarkStandardNodes(menu);
}

// ---- The list widget: a row a retiree, his name, team, years and (players) age ----

int32_t PlayerRows() { return Retirements_CountRows(RETIREMENT_PLAYERS); }
int32_t CoachRows() { return Retirements_CountRows(RETIREMENT_COACHES); }
// Ids start at 1, so row 0 gets id 1 and no row has the id 0. The cells do not use the id; they
// take the row number itself.
uint32_t RowId(int32_t row) { return static_cast<uint32_t>(row + 1); }
TEXT_HANDLE PlayerCell(int32_t row, int32_t column) { return Retirements_CellText(RETIREMENT_PLAYERS, row, column); }
TEXT_HANDLE CoachCell(int32_t row, int32_t column) { return Retirements_CellText(RETIREMENT_COACHES, row, column); }

const LIST_BINDING kPlayerCount = {ListFn(&PlayerRows), ListArgs(0), {}};
const LIST_BINDING kCoachCount = {ListFn(&CoachRows), ListArgs(0), {}};
const LIST_BINDING kRowId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
// The column constant stands in the second slot because it fills the cell function's second
// argument; the first slot stays 0, as the row is supplied by the list.
#define CELL(fn, c) {ListFn(&fn), ListArgs(2, LIST_ARG_ROW, LIST_ARG_CONSTANT), {0, c, 0, 0}}
const LIST_BINDING kPlayerCells[4] = {CELL(PlayerCell, RETIREMENT_COLUMN_NAME), CELL(PlayerCell, RETIREMENT_COLUMN_TEAM),
                                      CELL(PlayerCell, RETIREMENT_COLUMN_YEARS), CELL(PlayerCell, RETIREMENT_COLUMN_AGE)};
// Coaches have no age column, in keeping with the -1 stored at capture.
const LIST_BINDING kCoachCells[3] = {CELL(CoachCell, RETIREMENT_COLUMN_NAME), CELL(CoachCell, RETIREMENT_COLUMN_TEAM),
                                     CELL(CoachCell, RETIREMENT_COLUMN_YEARS)};
#undef CELL

constexpr LIST_COLUMN Column(const LIST_BINDING* value)
{
    return LIST_COLUMN{ListFormat(LIST_KIND_TEXT, 0, 0), value, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
}
const LIST_COLUMN kPlayerColumns[4] = {Column(&kPlayerCells[0]), Column(&kPlayerCells[1]), Column(&kPlayerCells[2]), Column(&kPlayerCells[3])};
const LIST_COLUMN kCoachColumns[3] = {Column(&kCoachCells[0]), Column(&kCoachCells[1]), Column(&kCoachCells[2])};
const LIST_COLUMN* const kPlayerList[] = {&kPlayerColumns[0], &kPlayerColumns[1], &kPlayerColumns[2], &kPlayerColumns[3], nullptr};
const LIST_COLUMN* const kCoachList[] = {&kCoachColumns[0], &kCoachColumns[1], &kCoachColumns[2], nullptr};
// There is no title binding, and the descriptors below bind no page count, so each list is a
// single plain page.
const LIST_COLUMN_SET kPlayerSet = {nullptr, nullptr, &kPlayerCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kPlayerList};
const LIST_COLUMN_SET kCoachSet = {nullptr, nullptr, &kCoachCount, &kRowId, 0, nullptr, nullptr, nullptr, nullptr, 0, kCoachList};
const LIST_COLUMN_SET* const kPlayerSets[] = {&kPlayerSet, nullptr};
const LIST_COLUMN_SET* const kCoachSets[] = {&kCoachSet, nullptr};
constexpr uint32_t kListFlags = LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR;
const LIST_DESCRIPTOR kPlayerDescriptor = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0,
                                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPlayerSets};
const LIST_DESCRIPTOR kCoachDescriptor = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kListFlags, 0,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kCoachSets};
const LIST_PLACEMENT kPlayerPlacement[] = {{&kPlayerDescriptor, 40.0f, 600.0f, 120.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};
const LIST_PLACEMENT kCoachPlacement[] = {{&kCoachDescriptor, 40.0f, 600.0f, 120.0f, 440.0f}, {nullptr, 0, 0, 0, 0}};

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kPlayersReady, PlayersReady);
ACTION(kPlayersDone, RetirePlayers_Finish);
ACTION(kCoachesReady, CoachesReady);
ACTION(kCoachesDone, RetireCoaches_Finish);
#undef ACTION

// Select is the event that ends the screen, and it leads to the finish function that carries on
// the sequence.
const MENU_EVENT_PAIR kPlayerEvents[] = {{MENU_EVENT_READY, kPlayersReady}, {MENU_EVENT_SELECT, kPlayersDone}, {0, nullptr}};
const MENU_EVENT_PAIR kCoachEvents[] = {{MENU_EVENT_READY, kCoachesReady}, {MENU_EVENT_SELECT, kCoachesDone}, {0, nullptr}};

// List menus: the list widget's own handler runs them.
constexpr MENU_DEFINITION ListScreen(const char16_t* name, const MENU_EVENT_PAIR* events, const LIST_PLACEMENT* placement)
{
    // The definition sets the select flag and no back flag, in line with the events, where only
    // select leads on.
    return MENU_DEFINITION{nullptr, name,    events,  Menu_ListMenuHandler, 0,       nullptr,   1,             nullptr,
                           nullptr, nullptr, nullptr, nullptr,              nullptr, nullptr,   placement,     u"retirements",
                           nullptr, nullptr, 0,       0,                    MENU_DEF_SELECT, 0};
}

}  // namespace

const MENU_DEFINITION FranchiseMenu_Retire = ListScreen(u"FranchiseMenu_Retire", kPlayerEvents, kPlayerPlacement);
const MENU_DEFINITION FranchiseMenu_RetireCoach = ListScreen(u"FranchiseMenu_RetireCoach", kCoachEvents, kCoachPlacement);
