// Stand-ins: the player behaviours' init, frame and practice hooks of the gameplay module.
#pragma once

#include <cstdint>

// The gameplay frame's hooks into the behaviours.
void Bhv_ClearPracticeFlag();
struct COURT_ACTOR;
