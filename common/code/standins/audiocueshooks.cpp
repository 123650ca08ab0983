#include "common/code/standins/audiocueshooks.h"

#include "common/code/standins/standin.h"

void Crowd_Shutdown() { STANDIN_RECORD(); }

int32_t Commentary_IsSpeaking()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Commentary_OnHoldEnd() { STANDIN_RECORD(); }

void Commentary_StopSpeech() { STANDIN_RECORD(); }
