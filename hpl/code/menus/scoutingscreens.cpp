#include "hpl/code/menus/scoutingscreens.h"

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/menus/draftscreentexts.h"
#include "hpl/code/menus/franchisescreens_local.h"

namespace {

struct PLAYER_SCOUTING_STATE {
    int32_t list;
    int32_t cursor;
};
PLAYER_SCOUTING_STATE g_scouting;

struct SCOUT_AVAILABILITY_STATE {
    PROSPECT_ENTRY* prospect;
    int32_t selected;
};
SCOUT_AVAILABILITY_STATE g_availability;

int32_t Slot() { return Franchise_GetUserSlotOfTeam(Franchise_GetActiveTeam()); }

// The scouted list: the other teams' players, then the pool's, that the slot has scouted.
PLAYER_RECORD* NthScouted(int32_t n)
{
    const TEAM_RECORD* own = Franchise_GetActiveTeam();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr || team == own) continue;
        for (PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team); p != nullptr; p = RosterTeam_GetNextPlayer(team, p))
            if (PlayerScouting_IsScouted(p) && n-- == 0) return p;
    }
    for (int32_t i = 0; i < Roster_GetPoolCount(); ++i) {
        PLAYER_RECORD* p = Roster_GetPoolPlayer(i);
        if (PlayerScouting_IsScouted(p) && n-- == 0) return p;
    }
    return nullptr;
}

int32_t FirstAvailable()
{
    for (int32_t s = 0; s < SCOUTS_PER_TEAM; ++s)
        if (ScoutTrip_IsScoutFree(s)) return s;
    return 0;
}

void StepScout(int32_t direction)
{
    for (int32_t s = g_availability.selected + direction; s >= 0 && s < SCOUTS_PER_TEAM; s += direction)
        if (ScoutTrip_IsScoutFree(s)) {
            g_availability.selected = s;
            return;
        }
}

}  // namespace

int32_t PlayerScouting_GetList() { return g_scouting.list; }
void PlayerScouting_SetList(int32_t list)
{
    g_scouting.list = list < 0 ? 0 : list >= SCOUTING_LISTS ? SCOUTING_LISTS - 1 : list;
    g_scouting.cursor = 0;
}

int32_t PlayerScouting_IsScouted(const PLAYER_RECORD* player)
{
    const int32_t slot = Slot();
    return player != nullptr && slot >= 0 && slot < FRANCHISE_SLOTS && player->userSlots[slot] != 0 ? 1 : 0;
}

PLAYER_RECORD* PlayerScouting_GetRow(int32_t row)
{
    if (row < 0) return nullptr;
    if (g_scouting.list == SCOUTING_LIST_SCOUTED) return NthScouted(row);
    if (g_scouting.list == SCOUTING_LIST_POOL) return row < Roster_GetPoolCount() ? Roster_GetPoolPlayer(row) : nullptr;
    const TEAM_RECORD* team = GameMode_GetTeam(g_scouting.list);
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; p != nullptr && i < row; ++i) p = RosterTeam_GetNextPlayer(team, p);
    return p;
}

int32_t PlayerScouting_CountRows()
{
    int32_t n = 0;
    while (PlayerScouting_GetRow(n) != nullptr) ++n;
    return n;
}

void PlayerScouting_Scout(MENU_CONTROLLER* menu, PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    if (PlayerScouting_IsScouted(player)) {
        TEXT_HANDLE message = FranchiseScreen_TextWithPlayer(SCOUTING_TEXT_ALREADY_SCOUTED, player);
        Franchise_ShowInfo(message, menu);
        TextHandle_Release(&message);
        return;
    }
    TEXT_HANDLE question = FranchiseScreen_TextWithPlayer(SCOUTING_TEXT_ASK_SCOUT, player);
    const int32_t yes = Franchise_AskConfirm(question, menu);
    TextHandle_Release(&question);
    if (!yes) return;
    if (!Scouting_Spend(player, Slot())) Franchise_ShowInfo(SCOUTING_TEXT_NO_POINTS | 1u, menu);
}

void Scouting_SendScout(MENU_CONTROLLER* menu, PROSPECT_ENTRY* prospect)
{
    if (ScoutTrip_CanSend(prospect, menu)) ScoutAvailability_OpenFor(prospect, menu);
}

void ScoutAvailability_OpenFor(PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu)
{
    g_availability.prospect = prospect;
    if (menu != nullptr) Menu_Push(menu, &FranchiseMenu_ScoutAvailability);
}

int32_t ScoutAvailability_GetSelected() { return g_availability.selected; }

int32_t ScoutAvailability_IsCursorShown()
{
    return g_availability.prospect != nullptr && ScoutTrip_IsScoutFree(FirstAvailable()) ? 1 : 0;
}

void ScoutAvailability_Assign(MENU_CONTROLLER* menu)
{
    if (g_availability.prospect == nullptr || !ScoutTrip_IsScoutFree(g_availability.selected)) return;
    ScoutTrip_SendForActiveTeam(g_availability.prospect, g_availability.selected);
    g_availability.prospect = nullptr;
    if (menu != nullptr) Menu_Pop(menu);
}

namespace {

void ScoutingOpen(MENU_CONTROLLER*) { PlayerScouting_SetList(Franchise_GetActiveTeamIndex() >= 0 ? Franchise_GetActiveTeamIndex() : 0); }
void ScoutingReady(MENU_CONTROLLER* menu)
{
    TEXT_HANDLE points = FranchiseScreen_TextWithInt(SCOUTING_TEXT_POINTS, Scouting_GetTrips(Slot()));
    Menu_SetPageText(menu, 11, points);
    TextHandle_Release(&points);
    Menu_MarkStandardNodes(menu);
}
void ScoutingConfirm(MENU_CONTROLLER* menu) { PlayerScouting_Scout(menu, PlayerScouting_GetRow(g_scouting.cursor)); }
void ScoutingHelp(MENU_CONTROLLER* menu) { Franchise_ShowInfo(SCOUTING_TEXT_HELP | 1u, menu); }
void ScoutingUp(MENU_CONTROLLER*)
{
    if (g_scouting.cursor > 0) --g_scouting.cursor;
}
void ScoutingDown(MENU_CONTROLLER*)
{
    if (PlayerScouting_GetRow(g_scouting.cursor + 1) != nullptr) ++g_scouting.cursor;
}
void NextList(MENU_CONTROLLER*) { PlayerScouting_SetList((g_scouting.list + 1) % SCOUTING_LISTS); }
void PreviousList(MENU_CONTROLLER*) { PlayerScouting_SetList((g_scouting.list + SCOUTING_LISTS - 1) % SCOUTING_LISTS); }

void AvailabilityOpen(MENU_CONTROLLER*) { g_availability.selected = FirstAvailable(); }
void AvailabilityBack(MENU_CONTROLLER*) { g_availability.prospect = nullptr; }
void Previous(MENU_CONTROLLER*) { StepScout(-1); }
void Next(MENU_CONTROLLER*) { StepScout(1); }

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kScoutingOpen, ScoutingOpen);
ACTION(kScoutingReady, ScoutingReady);
ACTION(kScoutingConfirm, ScoutingConfirm);
ACTION(kScoutingHelp, ScoutingHelp);
ACTION(kScoutingUp, ScoutingUp);
ACTION(kScoutingDown, ScoutingDown);
ACTION(kNextList, NextList);
ACTION(kPreviousList, PreviousList);
ACTION(kAvailabilityOpen, AvailabilityOpen);
ACTION(kAvailabilityBack, AvailabilityBack);
ACTION(kAssign, ScoutAvailability_Assign);
ACTION(kPrevious, Previous);
ACTION(kNext, Next);
#undef ACTION

const MENU_EVENT_PAIR kScoutingEvents[] = {
    {MENU_EVENT_ENTER, kScoutingOpen},     {MENU_EVENT_READY, kScoutingReady}, {MENU_EVENT_CONFIRM, kScoutingConfirm},
    {MENU_EVENT_ALTERNATE, kScoutingHelp}, {MENU_EVENT_UP, kScoutingUp},       {MENU_EVENT_DOWN, kScoutingDown},
    {MENU_EVENT_PREVIOUS, kNextList},      {MENU_EVENT_NEXT, kPreviousList},   {0, nullptr},
};
const MENU_EVENT_PAIR kAvailabilityEvents[] = {
    {MENU_EVENT_ENTER, kAvailabilityOpen}, {MENU_EVENT_BACK, kAvailabilityBack}, {MENU_EVENT_CONFIRM, kAssign},
    {MENU_EVENT_LEFT, kPrevious},          {MENU_EVENT_RIGHT, kNext},            {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_PlayerScouting =
    Menu_StandardPage(u"FranchiseMenu_PlayerScouting", kScoutingEvents, u"team_goals", MENU_DEF_BASE | MENU_DEF_BACK);
const MENU_DEFINITION FranchiseMenu_ScoutAvailability = Menu_StandardPage(
    u"FranchiseMenu_ScoutAvailability", kAvailabilityEvents, u"scout_availability", MENU_DEF_BASE | MENU_DEF_BACK);
