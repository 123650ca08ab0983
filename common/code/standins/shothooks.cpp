/*
 * Logs the question and returns the set answer as the permission.
 */
#include "common/code/standins/shothooks.h"

#include "common/code/standins/standin.h"

int32_t DrillChal_AllowsDunk()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
