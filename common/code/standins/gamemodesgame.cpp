/*
 * Logs the event-end query and the marker draw; the query returns the set answer.
 */
#include "common/code/standins/gamemodesgame.h"

#include "common/code/standins/standin.h"


int32_t SpecialMode_ReportsEnd()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


void Drill_DrawMarkers()
{
    STANDIN_RECORD();
}


