#include "common/code/standins/crowdcamera.h"

#include "common/code/standins/standin.h"

void Crowd_SetCameraSetting(float value) { STANDIN_RECORD(StandIn_FloatWord(value)); }

int32_t Sideline_IsHoldClear()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
