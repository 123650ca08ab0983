// Stand-ins: what the player render models call of services not built yet: the player ground shadow. Each records its call; answers are null or 0 unless a test sets them.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct MODEL_INSTANCE;
struct SKELETON;

// The player ground shadow: its scene of an index, and one player's shadow added for the frame.
void PlayerShadow_Add(SKELETON* skeleton, const MATRIX4* joints);

// 1 when the player-shadow module's mode word is not 2 (1 unless set).
int32_t PlayerShadow_ModeIsNotTwo();
