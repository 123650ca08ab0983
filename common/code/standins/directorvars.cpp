/*
 * Records the director's calls and links timer 71's setter to its getter through the shared answer
 * store.
 */
#include "common/code/standins/directorvars.h"

#include "common/code/standins/standin.h"

float GameTimer71_Get()
{
    STANDIN_RECORD();
    // This timer's answer is a plain whole number converted to float, so a set 3 reads as 3.0.
    return static_cast<float>(StandIn_Answer(__func__));
}

void GameTimer71_Set(int32_t value)
{
    STANDIN_RECORD(value);
    // Uses the getter's name because __func__ would store the value under the setter, where the
    // getter never looks.
    StandIn_SetAnswer("GameTimer71_Get", value);
}

void DirectorVars_Init() {
    STANDIN_RECORD();
}

void DirectorVars_Draw() {
    STANDIN_RECORD();
}

GAME_EVENT* GameDirector_CurrentGameEvent()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(GAME_EVENT*);
}

PLAYER_RECORD* GameDirector_LastEvent210Player()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}
