/*
 * Collects injured players into one fixed row array and drives three list screens that differ in
 * their events and scene. A refresh asks a row source for row 0, 1, 2 and so on until it answers
 * null, then sorts what it got and pulls the cursor back inside the list. Filter, sort and enter
 * actions change the shared state first and refresh afterwards, because the refresh reads the
 * filter, the source flag and the sort from that state. The rows are borrowed roster pointers,
 * valid only as long as the roster records stay in place.
 */
#include "hpl/code/menus/injuriesmenu.h"

#include <algorithm>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/menus/playercard.h"
#include "hpl/code/menus/statsframe.h"

namespace {

enum : uint32_t {
    TEXT_ALL_TEAMS = 0xCA551053u,
    TEXT_NO_TEAM = 0x0E2DCE3Fu,
    TEXT_AVAILABLE = 0xDF7537E1u,
    TEXT_OUT = 0xFD971A11u,
    TEXT_TITLE = 0x0EF39799u,
    TEAM_LIST_MASK = 0x400015u,  // kinds 0, 2, 4 and 22
    PAGE_TEXT_TITLE = 19,
};

INJURY_LIST_STATE g_injuries = {INJURY_FILTER_ALL, 0, 0, {}, -1, 0, 0};

// An empty roster slot counts as not injured, so the walks below can pass slots in unchecked; type
// 0 is the healthy value.
bool IsInjured(const PLAYER_RECORD* p) { return p != nullptr && PlayerInjury_GetType(p) != 0; }

// A negative count becomes 0, which keeps the loops and the filter's wrap-around arithmetic free
// of a special case.
int32_t TeamListCount()
{
    const int32_t n = GameMode_GetListedTeamCount();
    return n > 0 ? n : 0;
}

// A missing player or name becomes the empty string, so CompareStrings has something to read and
// such rows sort ahead of named ones.
const char16_t* NameKey(const PLAYER_RECORD* p)
{
    const char16_t* s = p != nullptr ? RosterPlayer_GetDisplayNameString(p) : nullptr;
    return s != nullptr ? s : u"";
}

// Compares code unit by code unit, without regard to language or case: "Z" comes before "a". The
// terminating 0 is lower than any letter, so "Li" comes before "Lin".
int32_t CompareStrings(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        if (*a != *b) return *a < *b ? -1 : 1;
        if (*a == 0) return 0;
    }
}

// Negative when a goes first in ascending order, 0 on a tie. The default case serves the days
// column, so a new column needs its own case or it would sort by days.
int32_t Compare(int32_t column, const PLAYER_RECORD* a, const PLAYER_RECORD* b)
{
    switch (column) {
    case INJURY_COLUMN_NAME: return CompareStrings(NameKey(a), NameKey(b));
    case INJURY_COLUMN_TEAM: {
        // Teams sort by their index in the game mode and not by the name in the cell, so the order
        // can look unalphabetical.
        const int32_t ta = GameMode_GetTeamIndex(Injuries_TeamOf(a)), tb = GameMode_GetTeamIndex(Injuries_TeamOf(b));
        return ta == tb ? 0 : (ta < tb ? -1 : 1);
    }
    case INJURY_COLUMN_INJURY: return PlayerInjury_GetType(a) - PlayerInjury_GetType(b);
    case INJURY_COLUMN_STATUS: return PlayerInjury_IsPlayerAvailable(a) - PlayerInjury_IsPlayerAvailable(b);
    default: return PlayerInjury_GetDays(a) - PlayerInjury_GetDays(b);
    }
}

void ApplySort()
{
    if (g_injuries.sortColumn < 0) return;
    const int32_t column = g_injuries.sortColumn;
    const bool down = g_injuries.descending != 0;
    // Tied rows keep the order of the row source in both directions, since descending tests d > 0
    // and doesn't reverse an ascending result. The tests must stay strict: answering true for
    // equal rows would break the ordering std::stable_sort requires.
    std::stable_sort(g_injuries.rows, g_injuries.rows + g_injuries.count, [&](const PLAYER_RECORD* a, const PLAYER_RECORD* b) {
        const int32_t d = Compare(column, a, b);
        return down ? d > 0 : d < 0;
    });
}

}  // namespace

const INJURY_LIST_STATE* InjuryList_GetState() { return &g_injuries; }

int32_t Injuries_CountTeam(const TEAM_RECORD* team)
{
    int32_t n = 0;
    for (int32_t i = 0; i < Franchise_GetTeamPlayerCount(team); ++i) n += IsInjured(team->players[i]);
    return n;
}

// The remainder left in n carries the search across teams. With n = 3 and two injured players
// here, n leaves as 1, and the next team's walk returns its second injured player.
PLAYER_RECORD* Injuries_GetTeamPlayer(const TEAM_RECORD* team, int32_t* n)
{
    for (int32_t i = 0; i < Franchise_GetTeamPlayerCount(team); ++i) {
        if (!IsInjured(team->players[i])) continue;
        if (*n == 0) return team->players[i];
        --*n;
    }
    return nullptr;
}

// Null stands for the whole league: the listed teams plus the pool. Injuries_GetRow walks the same
// sources, so rows 0 to count - 1 exist there.
int32_t Injuries_Count(const TEAM_RECORD* team)
{
    if (team != nullptr) return Injuries_CountTeam(team);
    int32_t n = 0;
    for (int32_t i = 0; i < TeamListCount(); ++i) n += Injuries_CountTeam(GameMode_GetNthListedTeam(i));
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) n += IsInjured(Roster_GetPoolPlayer(i));
    return n;
}

// Each call walks from the first team again, so filling the list costs a walk per row. Null marks
// the end of the rows and is what stops the refresh.
PLAYER_RECORD* Injuries_GetRow(const TEAM_RECORD* team, int32_t n)
{
    if (n < 0) return nullptr;
    if (team != nullptr) return Injuries_GetTeamPlayer(team, &n);
    for (int32_t i = 0; i < TeamListCount(); ++i)
        if (PLAYER_RECORD* p = Injuries_GetTeamPlayer(GameMode_GetNthListedTeam(i), &n)) return p;
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (!IsInjured(p)) continue;
        // The test uses n before the decrement: what the teams left over counts the injured pool
        // players still to skip.
        if (n-- == 0) return p;
    }
    return nullptr;
}

int32_t Injuries_GameCount() { return Injuries_CountTeam(Game_GetHomeTeam()) + Injuries_CountTeam(Game_GetAwayTeam()); }

// Home rows come first; the away team continues with whatever n the home team left.
PLAYER_RECORD* Injuries_GameGetRow(int32_t n)
{
    if (n < 0) return nullptr;
    if (PLAYER_RECORD* p = Injuries_GetTeamPlayer(Game_GetHomeTeam(), &n)) return p;
    return Injuries_GetTeamPlayer(Game_GetAwayTeam(), &n);
}

// ---- Filter ----

TEAM_RECORD* InjuryFilter_GetTeam()
{
    return g_injuries.filter < 0 ? nullptr : GameMode_GetNthListedTeam(g_injuries.filter);
}

TEXT_HANDLE InjuryFilter_NameText()
{
    const TEAM_RECORD* team = InjuryFilter_GetTeam();
    return team != nullptr ? RosterTeam_GetNameText1(team) : TEXT_HANDLE(TEXT_ALL_TEAMS | 1u);
}

// One more than the teams, for the choice that shows them all.
int32_t InjuryFilter_Count() { return TeamListCount() + 1; }

// Cycles through the teams and then the all choice. With 30 teams, 28 goes to 29, 29 to -1 and -1
// to 0; with no teams it stays at -1.
void InjuryFilter_Next()
{
    g_injuries.filter = g_injuries.filter + 1 >= TeamListCount() ? int32_t(INJURY_FILTER_ALL) : g_injuries.filter + 1;
    InjuryList_Refresh();
}

// The same cycle backwards: with 30 teams, -1 goes to 29 and 0 goes to -1.
void InjuryFilter_Previous()
{
    g_injuries.filter = g_injuries.filter < 0 ? TeamListCount() - 1 : g_injuries.filter - 1;
    if (g_injuries.filter < 0) g_injuries.filter = INJURY_FILTER_ALL;
    InjuryList_Refresh();
}

void InjuryFilter_Set(int32_t filter)
{
    g_injuries.filter = filter < 0 || filter >= TeamListCount() ? int32_t(INJURY_FILTER_ALL) : filter;
    InjuryList_Refresh();
}

// ---- Rows ----

void InjuryList_Refresh()
{
    // The array is refilled from the start, ending at the first null row or at INJURY_ROWS_MOST.
    // In a game the filter has no effect, as that source takes no team.
    g_injuries.count = 0;
    const TEAM_RECORD* team = InjuryFilter_GetTeam();
    for (int32_t n = 0; g_injuries.count < INJURY_ROWS_MOST; ++n) {
        PLAYER_RECORD* p = g_injuries.inGame ? Injuries_GameGetRow(n) : Injuries_GetRow(team, n);
        if (p == nullptr) break;
        g_injuries.rows[g_injuries.count++] = p;
    }
    ApplySort();
    // A shorter list can leave the cursor past its end: 7 with five rows becomes 4. An empty list
    // puts it at 0, where InjuryList_GetRow answers null.
    if (g_injuries.cursor >= g_injuries.count) g_injuries.cursor = g_injuries.count > 0 ? g_injuries.count - 1 : 0;
}

void InjuryList_Sort(int32_t column)
{
    if (column < 0 || column >= INJURY_COLUMNS) return;
    // The direction must be worked out before sortColumn is overwritten, or each request would
    // look like a repeat of the same column.
    g_injuries.descending = column == g_injuries.sortColumn ? !g_injuries.descending : 0;
    g_injuries.sortColumn = column;
    InjuryList_Refresh();
    g_injuries.cursor = 0;
}

PLAYER_RECORD* InjuryList_GetRow(int32_t row) { return row >= 0 && row < g_injuries.count ? g_injuries.rows[row] : nullptr; }

// ---- Cells ----

TEAM_RECORD* Injuries_TeamOf(const PLAYER_RECORD* p)
{
    if (p == nullptr) return nullptr;
    // During a game only the two playing teams are searched; a player on neither gets null even if
    // a listed team has him.
    if (Game_IsActive()) {
        if (RosterTeam_HasPlayer(Game_GetHomeTeam(), p)) return Game_GetHomeTeam();
        return RosterTeam_HasPlayer(Game_GetAwayTeam(), p) ? Game_GetAwayTeam() : nullptr;
    }
    for (int32_t i = 0, n = TeamList_Count(TEAM_LIST_MASK); i < n; ++i) {
        TEAM_RECORD* t = TeamList_GetNth(TEAM_LIST_MASK, i);
        if (RosterTeam_HasPlayer(t, p)) return t;
    }
    return nullptr;
}

TEXT_HANDLE InjuryCell_Team(const PLAYER_RECORD* p)
{
    const TEAM_RECORD* team = Injuries_TeamOf(p);
    return team != nullptr ? RosterTeam_GetNameText2(team) : TEXT_HANDLE(TEXT_NO_TEAM | 1u);
}

uint32_t InjuryCell_StatusText(const PLAYER_RECORD* p)
{
    // A null player reads as out.
    return (p != nullptr && PlayerInjury_IsPlayerAvailable(p) ? TEXT_AVAILABLE : TEXT_OUT) | 1u;
}

// ---- Screens ----

namespace {

// Sets the whole selection before the refresh. With sortColumn at -1 the rows stay in source
// order, and the next sort starts ascending whatever descending still holds.
void EnterGame(MENU_CONTROLLER*)
{
    g_injuries.inGame = 1;
    g_injuries.filter = INJURY_FILTER_ALL;
    g_injuries.sortColumn = -1;
    g_injuries.cursor = 0;
    InjuryList_Refresh();
}
void EnterFrontEnd(MENU_CONTROLLER*)
{
    GameMode_InitFocusTeam();
    g_injuries.inGame = 0;
    g_injuries.filter = INJURY_FILTER_ALL;
    g_injuries.sortColumn = -1;
    g_injuries.cursor = 0;
    InjuryList_Refresh();
}
void SetUp(MENU_CONTROLLER* c)
{
    // An online league refreshes the rows here and leaves the page title and standard nodes
    // untouched.
    if (GameMode_GetType() == LEAGUE_MODE_ONLINE) {
        InjuryList_Refresh();
        return;
    }
    Menu_SetPageText(c, PAGE_TEXT_TITLE, TEXT_HANDLE(TEXT_TITLE | 1u));
    Menu_MarkStandardNodes(c);
}
// Runs each frame so the portrait follows the cursor; on an empty list both calls get null.
void Frame(MENU_CONTROLLER*)
{
    PLAYER_RECORD* p = InjuryList_GetRow(g_injuries.cursor);
    Portrait_SetPlayer(0, p);
    Portrait_SetTeam(0, p != nullptr ? RosterPlayer_FindTeam(p) : nullptr);
}
// The first press sorts by days, ascending; later presses pass the current column again and so
// flip its direction.
void Sort(MENU_CONTROLLER*) { InjuryList_Sort(g_injuries.sortColumn < 0 ? int32_t(INJURY_COLUMN_DAYS) : g_injuries.sortColumn); }
void Card(MENU_CONTROLLER* c)
{
    PlayerCard_SetNextTeam(Injuries_TeamOf(InjuryList_GetRow(g_injuries.cursor)));
    PlayerCard_OpenForPlayer(c, InjuryList_GetRow(g_injuries.cursor));
}
void Up(MENU_CONTROLLER*)
{
    if (g_injuries.cursor > 0) --g_injuries.cursor;
}
// Stops at the last row; with no rows 0 + 1 < 0 fails and the cursor stays at 0.
void Down(MENU_CONTROLLER*)
{
    if (g_injuries.cursor + 1 < g_injuries.count) ++g_injuries.cursor;
}
void NextTeam(MENU_CONTROLLER*) { InjuryFilter_Next(); }
void PreviousTeam(MENU_CONTROLLER*) { InjuryFilter_Previous(); }
// The screen has no list widget: the help bar's arrows step the team filter.
void Arrows(MENU_CONTROLLER* c) { StatsFrame_HelpBarArrows(c); }

#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kEnterGame, EnterGame);
A(kEnterFrontEnd, EnterFrontEnd);
A(kSetUp, SetUp);
A(kFrame, Frame);
A(kSort, Sort);
A(kCard, Card);
A(kUp, Up);
A(kDown, Down);
A(kNextTeam, NextTeam);
A(kPreviousTeam, PreviousTeam);
A(kArrows, Arrows);
#undef A

// No sort, filter or card event here, so this screen keeps its home-then-away order. The zero pair
// ends the table.
const MENU_EVENT_PAIR kGameEvents[] = {{MENU_EVENT_ENTER, kEnterGame}, {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown},
                                       {0, nullptr}};
const MENU_EVENT_PAIR kFrontEndEvents[] = {
    {MENU_EVENT_ENTER, kEnterFrontEnd}, {MENU_EVENT_READY, kSetUp},     {MENU_EVENT_FRAME, kFrame},
    {MENU_EVENT_ALTERNATE, kSort},      {MENU_EVENT_BUTTON_8000, kCard}, {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},           {MENU_EVENT_INCREASE, kNextTeam}, {MENU_EVENT_DECREASE, kPreviousTeam},
    {MENU_EVENT_POINTER_CLICK, kArrows}, {0, nullptr}};
// The front-end events without the frame and pointer-click pairs, so this screen doesn't feed the
// portrait from here.
const MENU_EVENT_PAIR kFranchiseEvents[] = {
    {MENU_EVENT_ENTER, kEnterFrontEnd}, {MENU_EVENT_READY, kSetUp},      {MENU_EVENT_ALTERNATE, kSort},
    {MENU_EVENT_BUTTON_8000, kCard},    {MENU_EVENT_UP, kUp},            {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_INCREASE, kNextTeam},   {MENU_EVENT_DECREASE, kPreviousTeam}, {0, nullptr}};

constexpr MENU_DEFINITION Screen(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene)
{
    return Menu_StandardPage(name, events, scene, MENU_DEF_BACK);
}

}  // namespace

const MENU_DEFINITION InjuriesMenu = Screen(u"InjuriesMenu", kGameEvents, u"spreadsheet_panel");
const MENU_DEFINITION InjuriesMenu_FrontEndMenu = Screen(u"InjuriesMenu_FrontEndMenu", kFrontEndEvents, u"teamroster");
const MENU_DEFINITION InjuriesMenu_FranchiseMenu = Screen(u"InjuriesMenu_FranchiseMenu", kFranchiseEvents, u"hpl_com_spreadsheet");
