#include "common/code/standins/overlaymanagerhooks.h"

#include "common/code/standins/standin.h"

int32_t Text_GetPromptController() { return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1)); }
void Text_SetPromptController(int32_t controller) { STANDIN_RECORD(controller); }

int32_t EventScoreBug_Init()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void EventScoreBug_Shutdown() { STANDIN_RECORD(); }
void EventScoreBug_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
void EventScoreBug_Show() { STANDIN_RECORD(); }
void EventScoreBug_Hide() { STANDIN_RECORD(); }
int32_t EventScoreBug_IsShown()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
void EventScoreBug_Hold() { STANDIN_RECORD(); }
void EventScoreBug_Release() { STANDIN_RECORD(); }
void EventScoreBug_EnterMode5() { STANDIN_RECORD(); }
void EventScoreBug_StepMode() { STANDIN_RECORD(); }
int32_t OnlineSetup_GetPendingWord() { return STANDIN_ANSWER(int32_t); }
