/*
 * Logs all four arguments, but one answer serves every input and player slot, 70 unless set.
 */
#include "common/code/standins/league.h"

#include "common/code/standins/standin.h"

int32_t SimPlayer_GetRatingInput(int32_t input, int32_t playerSlot, int32_t a, int32_t b)
{
    STANDIN_RECORD(input, playerSlot, a, b);
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 70));
}
