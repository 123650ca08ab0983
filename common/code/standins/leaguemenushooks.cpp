/*
 * Logs the intro skip test and returns the answer set for it.
 */
#include "common/code/standins/leaguemenushooks.h"

#include "common/code/standins/standin.h"

int32_t Overlay_IntroSkipTest()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


