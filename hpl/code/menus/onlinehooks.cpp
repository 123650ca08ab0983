#include "hpl/code/menus/onlinehooks.h"

#include "common/code/menus/online/onlinemenu.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/streetmenu.h"
#include "hpl/code/menus/teamselect.h"

namespace {

const ONLINE_MENU_HOOKS kHooks = {
    Game_IsActive,
    Game_Unload,
    Game_SetReturnMenu,
    nullptr,
    &Game_Menu,
    &TeamSelectMenu_OnlineMenu,
    &StreetMenu_PlayerSelectMenu,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    &SlideOnNav_PauseMenu_MainBase,
};

}  // namespace

void OnlineMenuHooks_Install() { OnlineMenu_SetHooks(&kHooks); }
