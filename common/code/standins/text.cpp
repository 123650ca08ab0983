/*
 * Records the fade time's bits and has no other effect.
 */
#include "common/code/standins/text.h"

#include "common/code/standins/standin.h"

void Presentation_SetFadeTime(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }

