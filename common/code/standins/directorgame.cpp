#include "common/code/standins/directorgame.h"

#include "common/code/standins/standin.h"

void ListLayout_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void ListLayout_Draw()
{
    STANDIN_RECORD();
}

void Director_SetOverrideMarker(int32_t value) { STANDIN_RECORD(value); }
