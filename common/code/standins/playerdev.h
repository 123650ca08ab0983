// Stand-in: the franchise's off-season development of a player (recorded with the player).
#pragma once

struct PLAYER_RECORD;

void PlayerDev_Develop(PLAYER_RECORD* player);
