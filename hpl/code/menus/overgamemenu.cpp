#include "hpl/code/menus/overgamemenu.h"

#include "common/code/online/inputsync.h"
#include "common/code/shell/padconfig.h"
#include "common/code/shell/padwatch.h"

void OverGameMenu_ContentOn(MENU_CONTROLLER*)
{
    // Slots 0 to 4 must stay connected, those that are: a slot nobody plugged in is not lost, and
    // asking for it would hold the menu behind the reconnect popup.
    uint32_t required = 0;
    for (int32_t slot = 0; slot < 5; ++slot)
        if (InputSync_IsPadConnected(slot, INPUT_LAYER_APPLIED)) required |= 1u << slot;
    PadWatch_SetRequired(required);
}

void OverGameMenu_ContentOff(MENU_CONTROLLER*)
{
    Content_SaveSettings();
}
