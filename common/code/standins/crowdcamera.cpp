/*
 * Records the hold query and returns the set answer.
 */
#include "common/code/standins/crowdcamera.h"

#include "common/code/standins/standin.h"

int32_t Sideline_IsHoldClear()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
