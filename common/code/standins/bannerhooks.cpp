/*
 * Banner queries that record and return a test's answer. Unset, the situation is 0, outside the 1
 * to 3 that hold the banner back.
 */
#include "common/code/standins/bannerhooks.h"

#include "common/code/standins/standin.h"

int32_t TeamAI_GetCourtSituation()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Camera_GetPresentationMode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


int32_t ThreePtShootout_GetRoundVariant()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}
