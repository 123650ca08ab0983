/*
 * Logs the free-throw calls; the update logs the controller's address and the time step's bits.
 */
#include "common/code/standins/gamesetupgame.h"

#include "common/code/standins/standin.h"

void FreeThrow_ArmHint()
{
    STANDIN_RECORD();
}

void FreeThrow_Update(MENU_CONTROLLER* controller, float dt)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), StandIn_FloatWord(dt));
}



