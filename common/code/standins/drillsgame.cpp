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

uint32_t DrillChal_GetControllerMask()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}

void Drill_LoadResources()
{
    STANDIN_RECORD();
}

