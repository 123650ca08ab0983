#include "common/code/standins/franchisescreens.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"
#include "common/code/standins/standinscreen.h"


void SlideOnNav_OpenFranchiseBar(MENU_CONTROLLER* controller, const MENU_DEFINITION* definition, int32_t baseLevel)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(definition), baseLevel);
}

void MenuFlow_Continue(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }
void MenuFlow_End(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }
void Lineup_SetOverride(int32_t on, PLAYER_RECORD* const* side0, PLAYER_RECORD* const* side1, int32_t mode)
{
    STANDIN_RECORD(on, reinterpret_cast<intptr_t>(side0), reinterpret_cast<intptr_t>(side1), mode);
}
