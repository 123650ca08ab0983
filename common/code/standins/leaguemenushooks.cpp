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

#define CLIPBOARD_WORD(name, ...)       \
    {                                   \
        STANDIN_RECORD(__VA_ARGS__);    \
        return STANDIN_ANSWER(int32_t); \
    }
int32_t CoachClipboard_IsOpenForActivePad(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_HasActivePad(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_HasNoCoach() CLIPBOARD_WORD(__func__)
int32_t CoachClipboard_IsTimeoutChoiceOpen() CLIPBOARD_WORD(__func__)
int32_t CoachClipboard_GetTimeoutChoice() CLIPBOARD_WORD(__func__)
int32_t CoachClipboard_IsAutoSubs(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_GetPanelLock(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_GetSubLineIndex(int32_t team, int32_t line) CLIPBOARD_WORD(__func__, team, line)
int32_t CoachClipboard_GetSelectedColumn(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_IsCellSelected(int32_t team, int32_t line, int32_t column) CLIPBOARD_WORD(__func__, team, line, column)
int32_t CoachClipboard_GetRecSubsSelection(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_GetLineupSetting(int32_t team, int32_t row) CLIPBOARD_WORD(__func__, team, row)
int32_t CoachClipboard_IsLineupDefault(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_GetLineupMode(int32_t team) CLIPBOARD_WORD(__func__, team)
int32_t CoachClipboard_ShowsLowEnergyBar() CLIPBOARD_WORD(__func__)
#undef CLIPBOARD_WORD

#define CLIPBOARD_PLAYER(fn)                                    \
    PLAYER_RECORD* fn(int32_t team, int32_t line)               \
    {                                                           \
        STANDIN_RECORD(team, line);                             \
        return STANDIN_ANSWER(PLAYER_RECORD*);                  \
    }
CLIPBOARD_PLAYER(CoachClipboard_GetLinePlayer)
CLIPBOARD_PLAYER(CoachClipboard_GetOpposingPlayer)
CLIPBOARD_PLAYER(CoachClipboard_GetDefAssignment)
CLIPBOARD_PLAYER(CoachClipboard_GetGuardAssignment)
CLIPBOARD_PLAYER(CoachClipboard_GetSubEntry)
#undef CLIPBOARD_PLAYER

float CoachClipboard_GetSetting(int32_t team, int32_t setting)
{
    STANDIN_RECORD(team, setting);
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

float CoachClipboard_GetSettingMax()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(1.0f)));
}

PLAYER_RECORD* PlayerOfTheGame_Get()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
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

int32_t CoachSettings_GetNoticeSetting(int32_t side)
{
    STANDIN_RECORD(side);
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
