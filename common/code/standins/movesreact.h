// Stand-ins: move-system services of other move files that the emotion moves and group scenes
// call (the shot-in-flight test, the control-mode move tick).
#pragma once

#include <cstdint>

struct COURT_ACTOR;

void Mvs_UpdateStateMove(COURT_ACTOR* actor);
