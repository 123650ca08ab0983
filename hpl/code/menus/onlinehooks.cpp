/*
 * Fills one constant table with this game's functions and menus and gives its address to the
 * online menu code; the same install call also supplies the option rows of the online settings.
 */
#include "hpl/code/menus/onlinehooks.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/online/onlineleaderboard.h"
#include "common/code/menus/online/onlinelobby.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/online/onlinegame.h"
#include "common/code/shell/profile.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/onlinematchgame.h"
#include "hpl/code/menus/gameslidermenus.h"
#include "hpl/code/menus/onlinesettingsrows.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/teamselect.h"

namespace {

void LeaveOnlineGame()
{
    // With no online game active the hook does nothing, so it can be called without checking
    // first.
    if (OnlineGame_IsActive()) OnlineMatch_LeaveGame();
}
// The online home takes the menus' own input again once a game is quit.
void NoInputFilter(MENU_CONTROLLER* controller) { Menu_SetInputFilter(controller, nullptr); }

// Filled by position, so the entries must keep the order in which ONLINE_MENU_HOOKS declares its
// members. The null entries hold their places: dropping one would shift everything after it.
const ONLINE_MENU_HOOKS kHooks = {
    Game_IsActive,
    Game_Unload,
    Game_SetReturnMenu,
    nullptr,
    &Game_Menu,
    &TeamSelectMenu_OnlineMenu,
    &StreetMenu_PlayerSelectMenu,
    &OnlineLeaderboard_Menu,
    nullptr,
    nullptr,
    nullptr,
    &SlideOnNav_PauseMenu_MainBase,
    &TeamSelectMenu_QuickStartMenu,
    &SlideOnNav_OnlineGameSettingsMenu,
    &SlideOnNav_OnlineLeagueManageRosterMenu,
    &SlideOnNav_OnlineLeagueStatsMenu,
    SlideOnNav_OnLeave,
    Profile_ApplyAllControllerSettings,
    LeaveOnlineGame,
    NoInputFilter,
    OnlineMatch_PlayQuickMatch,
    OnlineMatch_HostLobbyMatch,
    OnlineMatch_HostedMatchJoined,
    OnlineMatch_PlayHostedMatch,
    OnlineMatch_JoinListedMatch,
    OnlineMatch_WithdrawHostedMatch,
    &GameSliderMenu_Setup,
};

}  // namespace

void OnlineMenuHooks_Install()
{
    // Only the address is passed, which is why the table has static storage.
    OnlineMenu_SetHooks(&kHooks);
    OnlineGameOptions_SetRows(OnlineSettingsRows_GetEntries());
}
