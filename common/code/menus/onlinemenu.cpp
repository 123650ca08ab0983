/*
 * Keeps one record with the online screens' controller and three flags, reached through small
 * accessors. The flag setters fold a non-zero value to 1, so readers may compare with 1.
 */
#include "common/code/menus/onlinemenu.h"

#include "common/code/online/onlineticker.h"
#include "common/code/shell/gameloop.h"

namespace {

struct ONLINE_MENU_STATE {
    MENU_CONTROLLER* controller = nullptr;
    int32_t modeFlag = 0;
    int32_t leagueViewFlag = 0;
    int32_t resetting = 0;
};
ONLINE_MENU_STATE g_onlineMenu;

}  // namespace

// The fallback is looked up on each call and not stored, so a controller set later takes over at
// once.
MENU_CONTROLLER* OnlineMenu_GetController()
{
    return g_onlineMenu.controller != nullptr ? g_onlineMenu.controller : Main_GetMenuSystem();
}
void OnlineMenu_SetController(MENU_CONTROLLER* controller) { g_onlineMenu.controller = controller; }

int32_t OnlineMenu_GetModeFlag() { return g_onlineMenu.modeFlag; }
void OnlineMenu_SetModeFlag(int32_t value) { g_onlineMenu.modeFlag = value != 0 ? 1 : 0; }
int32_t OnlineMenu_GetLeagueViewFlag() { return g_onlineMenu.leagueViewFlag; }
void OnlineMenu_SetLeagueViewFlag(int32_t value) { g_onlineMenu.leagueViewFlag = value != 0 ? 1 : 0; }
int32_t OnlineMenu_IsResetting() { return g_onlineMenu.resetting; }
void OnlineMenu_SetResetting(int32_t value) { g_onlineMenu.resetting = value != 0 ? 1 : 0; }
int32_t OnlineMenu_GetMainFlag() { return 0; }

int32_t OnlineMenu_ResetServices()
{
    OnlineTicker_Stop();
    return 1;
}

// Assigning a fresh record applies the member initialisers, so a field added with one is reset
// here too.
void OnlineMenu_ResetState() { g_onlineMenu = ONLINE_MENU_STATE{}; }
