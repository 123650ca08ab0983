/*
 * Records the director queries and returns the set answers; the pointer answer is handed on as
 * set, so its owner must keep the player record alive.
 */
#include "common/code/standins/director.h"

#include "common/code/standins/standin.h"


PLAYER_RECORD* Director_GetSpotlightPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(PLAYER_RECORD*);
}

int32_t PresSeq_GetFirstEntryValue()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}










int32_t Director_GetPlayerMark(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}
