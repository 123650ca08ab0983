/*
 * Serves leader entries from answers set per record.
 */
#include "common/code/standins/teamleaders.h"

#include "common/code/standins/standin.h"

namespace {

// Gives each entry its own number: side 1, list 2, index 3 is 16 + 10 + 3 = 29. A side uses 0 to
// 14, so 16 per side keeps the two apart.
uint32_t Index(int32_t side, int32_t list, int32_t index) { return static_cast<uint32_t>(side * 16 + list * 5 + index); }

}  // namespace

PLAYER_RECORD* TeamLeaders_GetPlayer(int32_t side, int32_t list, int32_t index)
{
    STANDIN_RECORD(side, list, index);
    return reinterpret_cast<PLAYER_RECORD*>(StandIn_AnswerOfIndex(__func__, Index(side, list, index), 0));
}

float TeamLeaders_GetRankValue(int32_t side, int32_t index)
{
    STANDIN_RECORD(side, index);
    return StandIn_WordFloat(StandIn_AnswerOfIndex(__func__, Index(side, TEAM_LEADER_LIST_A, index), 0));
}
