/*
 * Records the support and shoe colour queries and answers from set values. The support answers are
 * looked up per side, so home and away can differ.
 */
#include "common/code/standins/crowdpeople.h"

#include "common/code/standins/standin.h"


int32_t GameTeam_GetSupportByte(int32_t side)
{
    STANDIN_RECORD(side);
    return static_cast<int32_t>(StandIn_AnswerOfIndex("GameTeam_GetSupportByte", static_cast<uint32_t>(side), 0));
}

float GameTeam_GetSupportFloat(int32_t side)
{
    STANDIN_RECORD(side);
    // The answer holds float bits, not a whole number; the default 0 decodes to 0.0.
    return StandIn_WordFloat(StandIn_AnswerOfIndex("GameTeam_GetSupportFloat", static_cast<uint32_t>(side), 0));
}

int32_t TeamGame_GetShoeColour(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return STANDIN_ANSWER(int32_t);
}
