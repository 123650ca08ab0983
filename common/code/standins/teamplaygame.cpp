/*
 * Logs the frame time as float bits and updates nothing.
 */
#include "common/code/standins/teamplaygame.h"

#include "common/code/standins/standin.h"

void DefenseSet_Update(float dt)
{
    STANDIN_RECORD(StandIn_FloatWord(dt));
}
