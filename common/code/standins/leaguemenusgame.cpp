#include "common/code/standins/leaguemenusgame.h"

#include "common/code/standins/standin.h"

void CoachSettings_ResetGame()
{
    STANDIN_RECORD();
}

void CoachSettings_EndGame()
{
    STANDIN_RECORD();
}

void CoachClipboard_InitGame()
{
    STANDIN_RECORD();
}

void CoachClipboard_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void PostGameMenu_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void PlayerEditData_InitGame()
{
    STANDIN_RECORD();
}

void PlayerEditData_EndGame()
{
    STANDIN_RECORD();
}

void PlayerEditData_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void LeagueMenuText_InitGame()
{
    STANDIN_RECORD();
}

void LeagueMenuText_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void LoadingScreen_Begin()
{
    STANDIN_RECORD();
}

int32_t LoadingScreen_RunUntilLoaded()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void LoadingScreen_DrawOverlay()
{
    STANDIN_RECORD();
}

void PauseMenu_Open(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
}

void PauseMenu_Close()
{
    STANDIN_RECORD();
}

void PracticeMenu_Open(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
}

int32_t TutorialMenu_IsOpen()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void TutorialMenu_Open(MENU_CONTROLLER* controller)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller));
}

void TutorialMenu_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}

void Timeout_RequestForPad(int32_t pad)
{
    STANDIN_RECORD(static_cast<intptr_t>(pad));
}

uint32_t StartupMenu_GetControllerMask()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(uint32_t);
}

int32_t StartupMenu_IsPending()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void PracticeOverlay_Draw()
{
    STANDIN_RECORD();
}
