/*
 * Lets two teams be picked and starts a game between them. The event table leads to the handlers
 * here, which share one state record, g_startup. Entering resets the picks and the focus; up and
 * down move the pick of the side in focus. The first select only shifts the focus, the second
 * checks both picks, fills the game settings and then pushes Game_Menu. StartupMenu_GetState hands
 * out the live record, not a copy.
 */
#include "common/code/standins/startupmenu.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/textbox.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"
#include "hpl/code/game/game.h"

namespace {

STARTUP_MENU_STATE g_startup;

int32_t TeamCount() { return Roster_GetTeamCountWithExtra(); }

// The next position in that direction that holds a team (the league's positions may be empty).
void Step(int32_t by)
{
    const int32_t n = TeamCount();
    int32_t& t = g_startup.team[g_startup.side];
    // With no teams n is 0, so the loop is skipped and the modulo never divides by zero.
    for (int32_t i = 0; i < n; ++i) {
        // Adding n keeps the result from going negative: with 3 teams, one step back from 0 gives
        // -1, then 2. After n fruitless tries an in-range pick is back where it began.
        t = ((t + by) % n + n) % n;
        if (Roster_GetTeamOrExtra(t) != nullptr) return;
    }
}

void OnEnter(MENU_CONTROLLER*)
{
    g_startup.side = 0;
    g_startup.team[0] = 0;
    // With fewer than two positions both picks are 0, and select then refuses to start.
    g_startup.team[1] = TeamCount() > 1 ? 1 : 0;
}

void OnUp(MENU_CONTROLLER*) { Step(-1); }
void OnDown(MENU_CONTROLLER*) { Step(1); }

void OnSelect(MENU_CONTROLLER* controller)
{
    if (g_startup.side == 0) {
        g_startup.side = 1;
        return;
    }
    TEAM_RECORD* home = Roster_GetTeamOrExtra(g_startup.team[0]);
    TEAM_RECORD* away = Roster_GetTeamOrExtra(g_startup.team[1]);
    // Up and down can bring both sides to one team or leave a pick on an empty position; select
    // then does nothing and the focus stays on the away side.
    if (home == nullptr || away == nullptr || home == away) return;
    GameSettings_SetGameType(0);
    GameSettings_SetHomeTeam(home);
    GameSettings_SetAwayTeam(away);
    GameSettings_SetArena(home->arena);
    ++g_startup.starts;
    Menu_Push(controller, &Game_Menu);
}

void OnDraw(MENU_CONTROLLER*)
{
    for (int32_t side = 0; side < 2; ++side) {
        const TEAM_RECORD* team = Roster_GetTeamOrExtra(g_startup.team[side]);
        if (team == nullptr) continue;
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetColour(&box, side == g_startup.side ? 0xFFFFFF00u : 0xFFFFFFFFu);
        TextBox_SetAlign(&box, TEXTBOX_ALIGN_CENTRE);
        TextBox_SetPosition(&box, side == 0 ? 160.0f : 480.0f, 240.0f, 20.0f);
        TEXT_HANDLE name = RosterTeam_GetNameText1(team);
        TextBox_DrawHandle(&box, name);
        TextHandle_Release(&name);
    }
}

const MENU_ACTION kEnter[] = {MenuAction_Call(OnEnter), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(OnUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(OnDown), MenuAction_End()};
const MENU_ACTION kSelect[] = {MenuAction_Call(OnSelect), MenuAction_End()};
const MENU_ACTION kDraw[] = {MenuAction_Call(OnDraw), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kEnter}, {MENU_EVENT_UP, kUp},       {MENU_EVENT_DOWN, kDown},
    {MENU_EVENT_SELECT, kSelect}, {MENU_EVENT_DRAW, kDraw}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION StartupMenu = {
    nullptr, u"StartupMenu", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, MENU_DEF_SELECT | MENU_DEF_BACK, 0,
};

const STARTUP_MENU_STATE* StartupMenu_GetState() { return &g_startup; }
