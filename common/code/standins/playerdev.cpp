/*
 * Logs the player's address and leaves the player's record unchanged.
 */
#include "common/code/standins/playerdev.h"

#include "common/code/standins/standin.h"

void PlayerDev_Develop(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
