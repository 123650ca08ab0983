#include "common/code/standins/gameplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

COURT_ACTOR* Game_GetBallHolder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

int32_t Player_GetSideBits(const GAME_PLAYER* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t GameType_Is7Sub4Or5()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

float Gameplay_GetTime()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

BALL_RECORD* Ball_GetGameBall()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(BALL_RECORD*);
}

BALL_RECORD* Ball_GetList()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(BALL_RECORD*);
}
