/*
 * Records the option query and returns the test's answer, else 0.
 */
#include "common/code/standins/arenaservices.h"

#include "common/code/standins/standin.h"
#include "core/maths.h"


int32_t GameSettings_IsReboundTargetOn()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

