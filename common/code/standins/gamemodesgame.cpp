#include "common/code/standins/gamemodesgame.h"

#include "common/code/standins/standin.h"

void AllStarEvent_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}


int32_t SpecialMode_ReportsEnd()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


void Drill_DrawMarkers()
{
    STANDIN_RECORD();
}

void DunkContest_GetDunkNameText(TEXT_HANDLE* out, int32_t row)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(out), row);
}

void DunkContest_GetPropNameText(TEXT_HANDLE*) { STANDIN_RECORD(); }
void DunkContest_GetPlacementText(TEXT_HANDLE*) { STANDIN_RECORD(); }

