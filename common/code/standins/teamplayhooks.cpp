#include "common/code/standins/teamplayhooks.h"

#include "common/code/standins/standin.h"

void TeamTimers_Init() { STANDIN_RECORD(); }

void Strategy_Init() { STANDIN_RECORD(); }

void TeamTimers_Update() { STANDIN_RECORD(); }

int32_t Strategy_GetState()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Control_EndTimeout() { STANDIN_RECORD(); }

int32_t Ctrl_ResetForPlay()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
