/*
 * Records the menu that asked for the all-star game; prepares nothing.
 */
#include "common/code/standins/franchise.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"


void Franchise_PrepareAllStarGame(MENU_CONTROLLER* menu)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(menu));
}

