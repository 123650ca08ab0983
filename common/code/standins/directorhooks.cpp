#include "common/code/standins/directorhooks.h"

#include "common/code/standins/standin.h"

int32_t Intro_IsRunning()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void HalftimeShow_Start() { STANDIN_RECORD(); }

int32_t HalftimeShow_IsRunning()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t HalftimeShow_IsDone()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void HalftimeShow_End() { STANDIN_RECORD(); }

void HalftimeShow_Skip() { STANDIN_RECORD(); }

void Presentation_ClearSituation() { STANDIN_RECORD(); }

