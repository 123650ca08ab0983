#include "common/code/standins/leaguemenushooks.h"

#include "common/code/standins/standin.h"

int32_t Menu_TimeoutHeld()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
int32_t Overlay_IntroSkipTest()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t PlayerOfTheGame_GetClipCount()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t TopThreePlays_IsOutroWipe()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void PlayerCard_SetTeam(TEAM_RECORD* team) { STANDIN_RECORD(reinterpret_cast<intptr_t>(team)); }
void PlayerCard_Open(MENU_CONTROLLER* controller, void* playerOrLine)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(controller), reinterpret_cast<intptr_t>(playerOrLine));
}
int32_t Bracket_GetSelection()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}
void Bracket_SetSelection(int32_t selection) { STANDIN_RECORD(selection); }
void PlayoffsMenu_RestorePage(MENU_CONTROLLER* controller) { STANDIN_RECORD(reinterpret_cast<intptr_t>(controller)); }
