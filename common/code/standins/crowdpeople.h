// Stand-ins: what the crowd's people and the shoe catalogue ask of subsystems not built yet: the fan support
// of a side's game record and a team game record's shoe colour byte. Each records its call and answers what a test sets (0).
#pragma once

#include <cstdint>

// The side's (0 home, 1 away) support byte and support float of its team game record.
int32_t GameTeam_GetSupportByte(int32_t side);
float GameTeam_GetSupportFloat(int32_t side);
struct TEAM_RECORD;
int32_t TeamGame_GetShoeColour(const TEAM_RECORD* team);
