// Stand-ins: the language settings.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
void Presentation_SetFadeTime(float seconds);

// 0 month first, 1 day first.
int32_t Settings_GetDateOrder();


// Rendered width of a text in a font, in pixels. The stand-in records nothing and answers through
// the measure a test installs (none: 0), so tests can give every character a fixed width.
typedef float (*TEXT_MEASURE_FN)(TEXT_HANDLE text, uint32_t font);
float Text_MeasureHandleWidth(TEXT_HANDLE text, uint32_t font);
void TextStandIn_SetMeasure(TEXT_MEASURE_FN measure);

// Fades the screen in from black over the seconds.
void ScreenFade_FromBlack(float seconds);
