/*
 * Gives the four display settings from answers looked up under each function's own name, so
 * renaming a function here also changes the key its answer needs.
 */
#include "common/code/standins/textunits.h"

#include "common/code/standins/standin.h"

int32_t GameSettings_GetHeightUnit()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameSettings_GetWeightUnit()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameSettings_GetDateOrder()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

int32_t GameSettings_GetClock()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}
