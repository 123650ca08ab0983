#include "common/code/standins/overlaymanagerhooks.h"

#include "common/code/standins/standin.h"

int32_t Text_GetPromptController() { return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1)); }
void Text_SetPromptController(int32_t controller) { STANDIN_RECORD(controller); }

void PlayerHeads_Start() { STANDIN_RECORD(); }
void PlayerHeads_Stop() { STANDIN_RECORD(); }
void PlayerHeads_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
void PlayerHeads_Draw() { STANDIN_RECORD(); }
int32_t DunkContest_GetAttempt() { return STANDIN_ANSWER(int32_t); }
int32_t DunkContest_IsCancelled() { return STANDIN_ANSWER(int32_t); }
int32_t DunkOverlay_IsCancelled() { return STANDIN_ANSWER(int32_t); }
float Move_GetTimedSequenceClock() { return StandIn_WordFloat(StandIn_Answer(__func__)); }
