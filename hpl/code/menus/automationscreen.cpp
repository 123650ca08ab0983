#include "hpl/code/menus/automationscreen.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/menusequence.h"
#include "hpl/code/gamemodes/franchise.h"

namespace {

struct AUTOMATION_STATE {
    int32_t cursor;
    int32_t slot;
};
AUTOMATION_STATE g_automation;

int32_t UserTeams()
{
    const int32_t n = Franchise_CountUserTeams();
    return n < 1 ? 1 : n > FRANCHISE_SLOTS ? FRANCHISE_SLOTS : n;
}

void ShowSlot(MENU_CONTROLLER* menu)
{
    TEAM_RECORD* team = Franchise_GetUserSlotTeam(g_automation.slot);
    Franchise_SetActiveTeam(team);
    Logo_SetSlot(0, team);
    if (menu == nullptr) return;
    Menu_SetBannerText(menu, RosterTeam_GetNameText1(team));
    Menu_SetBannerMode(menu, Franchise_CountUserTeams());
}

void Step(int32_t direction)
{
    int32_t next = g_automation.cursor + direction;
    if (next < 0 || next >= AUTOMATION_ITEMS) return;
    if (!Automation_IsItemAvailable(next)) next += direction;
    if (next < 0 || next >= AUTOMATION_ITEMS) return;
    g_automation.cursor = next;
}

}  // namespace

int32_t Automation_GetCursor() { return g_automation.cursor; }
int32_t Automation_GetShownSlot() { return g_automation.slot; }
int32_t Automation_IsRolesOptionOn() { return GameSettings_GetRecord()->franchise524[1] != 0 ? 1 : 0; }

int32_t Automation_IsItemAvailable(int32_t item)
{
    if (item < 0 || item >= AUTOMATION_ITEMS) return 0;
    return item != AUTOMATION_ITEM_ROLES || Automation_IsRolesOptionOn() ? 1 : 0;
}

void Automation_Enter(MENU_CONTROLLER* menu)
{
    g_automation = AUTOMATION_STATE{};
    ShowSlot(menu);
    if (menu != nullptr) Menu_MarkStandardNodes(menu);
}

void Automation_Up() { Step(-1); }
void Automation_Down() { Step(1); }

void Automation_MoveTo(int32_t item)
{
    if (Automation_IsItemAvailable(item)) g_automation.cursor = item;
}

void Automation_Toggle()
{
    const int32_t item = g_automation.cursor, slot = g_automation.slot;
    if (!Automation_IsItemAvailable(item)) return;
    Franchise_SetSetting(item, slot, Franchise_GetSetting(item, slot) != 0 ? 0 : 1);
}

void Automation_NextTeam(MENU_CONTROLLER* menu)
{
    g_automation.slot = (g_automation.slot + 1) % UserTeams();
    ShowSlot(menu);
}

void Automation_PreviousTeam(MENU_CONTROLLER* menu)
{
    g_automation.slot = (g_automation.slot + UserTeams() - 1) % UserTeams();
    ShowSlot(menu);
}

namespace {

void Up(MENU_CONTROLLER*) { Automation_Up(); }
void Down(MENU_CONTROLLER*) { Automation_Down(); }
void Toggle(MENU_CONTROLLER*) { Automation_Toggle(); }

#define ACTION(name, function) const MENU_ACTION name[] = {MenuAction_Call(function), MenuAction_End()}
ACTION(kEnter, Automation_Enter);
ACTION(kContinue, MenuSequence_Continue);
ACTION(kToggle, Toggle);
ACTION(kNext, Automation_NextTeam);
ACTION(kPrevious, Automation_PreviousTeam);
ACTION(kUp, Up);
ACTION(kDown, Down);
#undef ACTION

const MENU_EVENT_PAIR kModeStartEvents[] = {
    {MENU_EVENT_READY, kEnter},    {MENU_EVENT_SELECT, kContinue}, {MENU_EVENT_CONFIRM, kToggle},
    {MENU_EVENT_PREVIOUS, kNext},  {MENU_EVENT_NEXT, kPrevious},   {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},      {MENU_EVENT_POINTER_CLICK, kToggle}, {0, nullptr},
};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_READY, kEnter},   {MENU_EVENT_CONFIRM, kToggle}, {MENU_EVENT_PREVIOUS, kNext},
    {MENU_EVENT_NEXT, kPrevious}, {MENU_EVENT_UP, kUp},          {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_POINTER_CLICK, kToggle}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION FranchiseMenu_Automation_ModeStart = Menu_StandardPage(
    u"FranchiseMenu_Automation_ModeStart", kModeStartEvents, u"franchise_customization", MENU_DEF_SELECT);
const MENU_DEFINITION FranchiseMenu_Automation =
    Menu_StandardPage(u"FranchiseMenu_Automation", kEvents, u"franchise_customization", MENU_DEF_BACK);
