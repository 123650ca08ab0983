/*
 * Logs the participant lookup and each added winner; no winner list is kept here.
 */
#include "common/code/standins/leaguemenus.h"

#include "common/code/standins/standin.h"


int32_t PlayerSelect_GetController(int32_t side, int32_t index)
{
    STANDIN_RECORD(side, index);
    // Side 1, index 2 looks up answer 10; indices below 8 keep the sides apart.
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(side * 8 + index), -1));
}
void PlayerSelect_AddWinner(int32_t controller) { STANDIN_RECORD(controller); }
