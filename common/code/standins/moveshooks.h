// Stand-ins: the move system: the gameplay module's init, frame and shutdown hooks, placement and
// the pass receiver.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The gameplay frame's hooks into the move system: init, per-frame steps and shutdown.
void ShotSelect_Init();
void MoveSelect_Init();
void MoveSelect_Shutdown();
// 1 while the free-throw set-up lets a controller pause.
int32_t Mvs_FreeThrowAllowsPause();

struct BALL_RECORD;
// The move files' per-frame hooks, in the order the move frame runs them, the auto-block on the
// game ball and the courtside collision check after a cleared mark.

// The kind callbacks of the side-line actors' move files (kinds 2 to 9) and the two-player contact
// reactions (the bump answers 1 when it took the contact).

// The move files' inits, run by the move system's init in its order, and the free-throw shutdown.
