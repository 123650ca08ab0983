/*
 * Records the tutorial and drill loading calls, with the frame time as float bits.
 */
#include "common/code/standins/drillsgame.h"

#include "common/code/standins/standin.h"

void Tutorial_InitModule()
{
    STANDIN_RECORD();
}

void Tutorial_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}


void Drill_LoadResources()
{
    STANDIN_RECORD();
}

