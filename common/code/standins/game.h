// Stand-ins: the game's line-up code.
#pragma once

#include <cstdint>

// Declares the line-up calls; forward declarations are enough because both records pass only by
// pointer.
struct TEAM_RECORD;
struct PLAYER_RECORD;

int32_t Lineup_Reset(TEAM_RECORD* team, int32_t full);
void Lineup_DistributeMinutes(TEAM_RECORD* team, int32_t full, int32_t mode);
void Lineup_RemovePlayer(TEAM_RECORD* team, PLAYER_RECORD* player, int32_t withStarters);
