#include "common/code/standins/leaguemenushooks.h"

#include "common/code/standins/standin.h"

int32_t Menu_TimeoutHeld()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Menu_RefusesTimeout()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Overlay_IntroSkipTest()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t CoachClipboard_IsOpen()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void CoachClipboard_Request(int32_t away) { STANDIN_RECORD(away); }

void CoachClipboard_CloseAll() { STANDIN_RECORD(); }

void* CoachClipboard_GetTeamState(int32_t side)
{
    STANDIN_RECORD(side);
    return STANDIN_ANSWER(void*);
}

int32_t Street_UsesPlayerControllers(int32_t setting)
{
    STANDIN_RECORD(setting);
    return STANDIN_ANSWER(int32_t);
}

int32_t Street_GetPlayerController(PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

int32_t CoachClipboard_GetController(int32_t side)
{
    STANDIN_RECORD(side);
    return STANDIN_ANSWER(int32_t);
}
