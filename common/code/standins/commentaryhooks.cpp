#include "common/code/standins/commentaryhooks.h"

#include "common/code/standins/standin.h"

int32_t PostGameMenu_IsActive()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameplayModeWord()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t Game_GetHomeTeamSpeechSlot()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t Game_GetAwayTeamSpeechSlot()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id)
{
    STANDIN_RECORD(id);
    return reinterpret_cast<DIRECTOR_TEAM_NAME*>(StandIn_Answer(__func__));
}

