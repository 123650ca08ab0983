/*
 * Logs gameplay calls without touching the ball; floats go in as their bits, so a reach of 1.0 is
 * logged as 0x3F800000.
 */
#include "common/code/standins/gameplay.h"

#include <cstdint>

#include "common/code/standins/standin.h"

#include "core/maths.h"

void Gameplay_NotifyRimGrab() { STANDIN_RECORD(); }

void Ball_SetHandReach(BALL_RECORD* ball, float reach)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), StandIn_FloatWord(reach));
}

int32_t Gameplay_GetRunState()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

