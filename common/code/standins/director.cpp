#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"

int32_t Replay_IsPlaybackActive() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

GAME_PLAYER* Director_GetPlayerById(int32_t subject)
{
    STANDIN_RECORD(subject);
    return STANDIN_ANSWER(GAME_PLAYER*);
}

TEAM_RECORD* Director_GetTeamById(int32_t subject)
{
    STANDIN_RECORD(subject);
    return STANDIN_ANSWER(TEAM_RECORD*);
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
