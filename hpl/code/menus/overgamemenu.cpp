#include "hpl/code/menus/overgamemenu.h"

#include "common/code/shell/padconfig.h"
#include "common/code/standins/textgame.h"

void OverGameMenu_ContentOn(MENU_CONTROLLER*)
{
    Content_SetRequest(0x1Fu);
    TextToken_InitPool();
}

void OverGameMenu_ContentOff(MENU_CONTROLLER*)
{
    TextToken_InitPool();
    Content_SaveSettings();
}
