#include "common/code/standins/arenagame.h"

#include "common/code/standins/standin.h"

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
