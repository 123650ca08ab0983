// Stand-ins: the player behaviours' init, frame and practice hooks of the gameplay module.
#pragma once

#include <cstdint>

// The gameplay frame's hooks into the behaviours.
void Bhv_ClearPracticeFlag();
void Practice_ClearHiddenCounts();
void Bhv_StartGroupWalk(int32_t group, int32_t flags);

struct COURT_ACTOR;
// Behaviour files still to come, as the behaviour init and update call them (recorded in order).
void SetPiece_Reset();
// The team set pieces: the kind-0 and kind-2 starts and a set piece by its code.
int32_t SetPiece_TryStart0(COURT_ACTOR* player, int32_t value);
int32_t SetPiece_TryStart2(COURT_ACTOR* player, int32_t value);
void SetPiece_StartByCode(int32_t code, COURT_ACTOR* player, int32_t value);

