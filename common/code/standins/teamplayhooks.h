// Stand-ins: team play: the gameplay module's init, frame and shutdown hooks, practice modes and
// controllers.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct CONTROL_RECORD;

// The gameplay frame's hooks into team play: init, per-frame steps and shutdown.
void TeamTimers_Init();
void Strategy_Init();
void TeamTimers_Update();
// The practice modes' hooks.
void Practice0_Init();
void Practice0_Update();
void Practice0_Shutdown();
void Practice1_Init();
void Practice1_Update();
void Practice1_Shutdown();
void Practice2_Init();
void Practice2_Update();
void Practice2_Shutdown();
void Practice3_Init();
void Practice3_Update();
void Practice3_Shutdown();
// The late-game strategy's state.
int32_t Strategy_GetState();
void Control_EndTimeout();
int32_t Ctrl_ResetForPlay();
