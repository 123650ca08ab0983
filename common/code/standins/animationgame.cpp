/*
 * Two game hooks that change nothing and just record the call.
 */
#include "common/code/standins/animationgame.h"

#include "common/code/standins/standin.h"


void Referee_ClearState()
{
    STANDIN_RECORD();
}

void PlayerModel_DrawHook()
{
    STANDIN_RECORD();
}

