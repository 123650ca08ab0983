/*
 * Logs the reset and returns the set answer, resetting nothing.
 */
#include "common/code/standins/teamplayhooks.h"

#include "common/code/standins/standin.h"






int32_t Ctrl_ResetForPlay()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
