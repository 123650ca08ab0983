#include "common/code/standins/arenagame.h"

#include "common/code/standins/standin.h"

void CourtsideObjects_InitGame(int32_t flag)
{
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

void CourtsideObjects_EndGame(int32_t flag)
{
    STANDIN_RECORD(static_cast<intptr_t>(flag));
}

void CourtsideObjects_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void StadiumDunkZones_InitGame()
{
    STANDIN_RECORD();
}

void StadiumDunkZones_EndGame()
{
    STANDIN_RECORD();
}

void StadiumDunkZones_UpdateSound()
{
    STANDIN_RECORD();
}

void SpecialRules_InitGame()
{
    STANDIN_RECORD();
}

int32_t CourtsidePresentation_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ScoreboardNodes_Draw()
{
    STANDIN_RECORD();
}


void CourtSideObjects_RequestReset() { STANDIN_RECORD(); }

