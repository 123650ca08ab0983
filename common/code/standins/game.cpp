/*
 * Logs line-up requests with their record addresses and changes neither team nor player. Only the
 * reset returns something, the answer set for it, so callers see no new line-up afterwards.
 */
#include "common/code/standins/game.h"

#include "common/code/standins/standin.h"

int32_t Lineup_Reset(TEAM_RECORD* team, int32_t full)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team), full);
    return STANDIN_ANSWER(int32_t);
}

void Lineup_DistributeMinutes(TEAM_RECORD* team, int32_t full, int32_t mode)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team), full, mode);
}

void Lineup_RemovePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t withStarters)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team), reinterpret_cast<intptr_t>(player), withStarters);
}
