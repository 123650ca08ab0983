#include "common/code/standins/directorhooks.h"

#include "common/code/standins/standin.h"

void Presentation_ClearSituation() { STANDIN_RECORD(); }

int32_t Director_GetTeamFormationIndex()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

int32_t Director_GetOfficialFormationIndex()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

