/*
 * Records the panel's frame time and draws or moves nothing.
 */
#include "common/code/standins/arena.h"

#include "common/code/standins/standin.h"

void SlidePanel_Update(float seconds) { STANDIN_RECORD(StandIn_FloatWord(seconds)); }
