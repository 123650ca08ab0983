// The director's kinds of the arena's camera flights (the stadium model's animations, kind 236)
// and of the three-point shootout (its namespace 250, the shooter 247 and 246, the ball state 249
// and 248), and the two commands that start a flight.
#pragma once

#include <cstdint>

#include "basketball/code/director/dirvalue.h"
#include "common/code/director/functions.h"

void DirCmd_PlayStadiumAnim(DIRECTOR_BYTE index);  // 127
void DirCmd_PlayRandomStadiumAnim();               // 128

const DIRVALUE_KIND_ENTRY* StadiumKinds_GetKindTables(uint32_t* count);
