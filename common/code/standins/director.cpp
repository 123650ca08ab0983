#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"

int32_t Replay_IsPlaybackActive() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void GameDirector_QueueEvent(int32_t event) { STANDIN_RECORD(event); }

// The flag keeps what it was given, so a getter answers the last setting.
void Director_SetPostCallFlag(int32_t flag)
{
    STANDIN_RECORD(flag);
    StandIn_SetAnswer("Director_GetPostCallFlag", flag);
}

int32_t Director_GetPostCallFlag()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Dir_SetVariable71(float value) { STANDIN_RECORD(StandIn_FloatWord(value)); }

PLAYER_RECORD* GameAnalysis_GetPlayer1()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

PLAYER_RECORD* GameAnalysis_GetPlayer2()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

PLAYER_RECORD* Commentary_GetKeyMatchupHome()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

PLAYER_RECORD* Commentary_GetKeyMatchupAway()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}
