// Stand-ins: the move system: the gameplay module's init, frame and shutdown hooks, placement and
// the pass receiver.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// The gameplay frame's hooks into the move system: init, per-frame steps and shutdown.
void ShotSelect_Init();
void Bench_InitMoves();
void Cheerleaders_InitMoves();
void Cameramen_InitMoves();
void Mascot_InitMoves();
void MopBoys_InitMoves();
void Anm_InitChannels();
void Anm_InitPlayerSlots();
void MoveSelect_Init();
void MoveSelect_Shutdown();
void Anm_ClearFrameRequests();
void Anm_UpdateActors();
void Mvs_ClearFrameFlags();
void Motion_Init();
void Mvs_Init();
void Motion_UpdateActors(float dt);
void Motion_SavePrevious();
void Mvs_UpdateAll();
void Motion_RestoreTeleported();
void Ball_UpdateFlight(float dt);
void Motion_UpdateVelocities();
void Motion_Shutdown();
// The receiver a pass request of the holder would go to (null unless a test sets one).
COURT_ACTOR* Pass_ChooseReceiver(COURT_ACTOR* holder, int32_t kind, int32_t slot, int32_t check, int32_t flags);
// 1 while the free-throw set-up lets a controller pause.
int32_t Mvs_FreeThrowAllowsPause();
// Placement: a teleport to the court point (mode 1), the facing, the standing state.
void Motion_PlaceActor(COURT_ACTOR* actor, int32_t mode, float x, float z);
void Mvs_StandActor(COURT_ACTOR* actor);
// The time step of the last ball physics step (float bits; 0 before the first).
float Ball_GetStepTime();
