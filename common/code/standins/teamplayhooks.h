// Stand-ins: team play: the gameplay module's init, frame and shutdown hooks, practice modes and
// controllers.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct CONTROL_RECORD;

// The gameplay frame's hooks into team play: init, per-frame steps and shutdown.
// The late-game strategy's state.
int32_t Ctrl_ResetForPlay();
