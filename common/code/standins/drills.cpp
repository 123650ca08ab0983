#include "common/code/standins/drills.h"

#include "common/code/standins/standin.h"

void DrillChal_Reset() {
    STANDIN_RECORD();
}

int32_t Drill_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t DrillChal_IsActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
