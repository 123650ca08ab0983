#include "common/code/standins/text.h"

#include "common/code/standins/standin.h"

void Presentation_SetFadeTime(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }

int32_t Settings_GetDateOrder()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

namespace {
TEXT_MEASURE_FN g_measure = nullptr;
}

float Text_MeasureHandleWidth(TEXT_HANDLE text, uint32_t font)
{
    return g_measure != nullptr ? g_measure(text, font) : 0.0f;
}

void TextStandIn_SetMeasure(TEXT_MEASURE_FN measure) { g_measure = measure; }

void ScreenFade_FromBlack(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }
