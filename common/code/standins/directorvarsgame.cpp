#include "common/code/standins/directorvarsgame.h"

#include "common/code/standins/standin.h"

void DirectorVars_InitGame()
{
    STANDIN_RECORD();
}

void DirectorVars_EndGame()
{
    STANDIN_RECORD();
}

void GameDirector_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void GameDirector_PostEvent(int32_t event)
{
    STANDIN_RECORD(static_cast<intptr_t>(event));
}
