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

int32_t CoachClipboard_GetPage(int32_t team)
{
    STANDIN_RECORD(team);
    return STANDIN_ANSWER(int32_t);
}
void CoachClipboard_Open(int32_t team, int32_t controller, int32_t page) { STANDIN_RECORD(team, controller, page); }
void CoachClipboard_MoveCursor(int32_t team, int32_t axis, int32_t direction) { STANDIN_RECORD(team, axis, direction); }
void CoachClipboard_ChooseItem(int32_t team, int32_t item) { STANDIN_RECORD(team, item); }
void CoachClipboard_Confirm(int32_t team, COURT_ACTOR* player) { STANDIN_RECORD(team, reinterpret_cast<intptr_t>(player)); }
void CoachClipboard_Close(int32_t team) { STANDIN_RECORD(team); }
