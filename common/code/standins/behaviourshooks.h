// Stand-ins: the player behaviours' init, frame and practice hooks of the gameplay module.
#pragma once

#include <cstdint>

// The gameplay frame's hooks into the behaviours.
void Bhv_ClearPracticeFlag();
struct COURT_ACTOR;
// The team set piece by its code.
void SetPiece_StartByCode(int32_t code, COURT_ACTOR* player, int32_t value);

