// Stand-ins: what the crowd's people ask of subsystems not built yet: the game-flow situation flag
// word, the web-portal arena screen, the franchise-training flag of the game settings and the
// fan support of a side's game record. Each records its call and answers what a test sets (0).
#pragma once

#include <cstdint>

uint32_t GameFlow_GetFlags();
int32_t FranchiseMenu_HPLdotcom();
int32_t GameSettings_IsFranchiseTraining();
// The side's (0 home, 1 away) support byte and support float of its team game record.
int32_t GameTeam_GetSupportByte(int32_t side);
float GameTeam_GetSupportFloat(int32_t side);
