/*
 * Records the drill timer's calls for a test to read; the ball count is whatever answer the test
 * set.
 */
#include "common/code/standins/drillshooks.h"

#include "common/code/standins/standin.h"

int32_t Drill_GetBallCount()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void Drill_InitTimer() { STANDIN_RECORD(); }

void Drill_Update(float dt) { STANDIN_RECORD(StandIn_FloatWord(dt)); }

void Drill_ReleaseTimer() { STANDIN_RECORD(); }
