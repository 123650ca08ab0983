#include "common/code/standins/directorvarsgame.h"

#include "common/code/director/director.h"
#include "common/code/director/dispatch.h"
#include "common/code/standins/standin.h"

void DirectorVars_InitGame()
{
    STANDIN_RECORD();
}

void DirectorVars_EndGame()
{
    STANDIN_RECORD();
}

// Until the game side of the event channel is built, its two entries hand the frame and a bare
// event of the type to the director, so the program's presentation runs.
void GameDirector_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
    Director_Advance(dt);
}

void GameDirector_PostEvent(int32_t event)
{
    STANDIN_RECORD(static_cast<intptr_t>(event));
    DIRECTOR_EVENT e{};
    e.type = static_cast<uint32_t>(event);
    Director_HandleEvent(&e);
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
