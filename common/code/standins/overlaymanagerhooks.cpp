/*
 * Records the player-head calls without drawing anything, and answers the dunk-contest queries
 * with the values a test has set.
 */
#include "common/code/standins/overlaymanagerhooks.h"

#include "common/code/standins/standin.h"


void PlayerHeads_Start() { STANDIN_RECORD(); }
void PlayerHeads_Stop() { STANDIN_RECORD(); }
void PlayerHeads_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }
void PlayerHeads_Draw() { STANDIN_RECORD(); }
int32_t DunkContest_GetAttempt() { return STANDIN_ANSWER(int32_t); }
int32_t DunkContest_IsCancelled() { return STANDIN_ANSWER(int32_t); }
int32_t DunkOverlay_IsCancelled() { return STANDIN_ANSWER(int32_t); }
