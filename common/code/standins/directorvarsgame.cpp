/*
 * Records both recent-game statistic queries and returns a float decoded from the set bits.
 */
#include "common/code/standins/directorvarsgame.h"

#include "common/code/standins/standin.h"

float DirStat_GetRecentHigh(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), stat, indexFlag);
    // The default is -1.0 rather than 0, so a missing game stays distinct from a real statistic of
    // zero. A set answer must be given as float bits.
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(-1.0f)));  // no recent game
}

float DirStat_GetRecentLow(const PLAYER_RECORD* player, int32_t stat, int32_t indexFlag)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), stat, indexFlag);
    return StandIn_WordFloat(StandIn_AnswerOr(__func__, StandIn_FloatWord(-1.0f)));  // no recent game
}
