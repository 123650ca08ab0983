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

float DirStat_GetRecentHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), stat, indexFlag);
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(-1.0f)));  // no recent game
}

float DirStat_GetRecentLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), stat, indexFlag);
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(-1.0f)));  // no recent game
}
