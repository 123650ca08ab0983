// Stand-ins: the player behaviours' init, frame and practice hooks of the gameplay module.
#pragma once

#include <cstdint>

// The gameplay frame's hooks into the behaviours.
void Bhv_InitAll();
void Bhv_ClearPracticeFlag();
void Bhv_UpdateAll();
void Practice_ClearHiddenCounts();
void Bhv_StartGroupWalk(int32_t group, int32_t flags);
