#include "common/code/standins/text.h"

#include "common/code/standins/standin.h"

void Presentation_SetFadeTime(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }

int32_t Settings_GetDateOrder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void ScreenFade_FromBlack(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }
