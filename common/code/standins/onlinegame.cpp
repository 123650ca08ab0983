/*
 * Records the slot asked about and allows the pause by default, answering 1.
 */
#include "common/code/standins/onlinegame.h"

#include "common/code/standins/standin.h"

int32_t OnlineSettings_MayPause(int32_t slot)
{
    STANDIN_RECORD(static_cast<intptr_t>(slot));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1));
}
