/*
 * Answers the commentary's queries from values looked up by name, recording the call first. The
 * fallback differs: -1 for the two contest queries, 13 for the vector class.
 */
#include "common/code/standins/variantsources.h"

#include "common/code/standins/standin.h"

int32_t DunkContest_GetDunkValue()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

int32_t DunkContest_GetQueryValue()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, -1));
}

int32_t SpecialEvent_GetCode()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

float SpecialMode_GetValue()
{
    STANDIN_RECORD();
    return StandIn_WordFloat(StandIn_Answer(__func__));
}

// Two results need two answers, so each has its own suffixed key; both pointers must be valid.
void League_GetDivisionValues(const TEAM_RECORD* team, int32_t* first, int32_t* second)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    *first = static_cast<int32_t>(StandIn_Answer("League_GetDivisionValues.first"));
    *second = static_cast<int32_t>(StandIn_Answer("League_GetDivisionValues.second"));
}

int32_t Game_GetTeamRunValues(const TEAM_RECORD* team, int32_t runs[10])
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    // Clears all ten counts so the caller reads defined values beside the 0 result.
    for (int32_t i = 0; i < 10; ++i) runs[i] = 0;
    return 0;
}

int32_t DirectorVector_Classify(const VECTOR4* vector)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(vector));
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 13));
}
