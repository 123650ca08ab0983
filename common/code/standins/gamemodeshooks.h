// Stand-ins: game modes and special modes: the gameplay module's hooks and tests.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct VECTOR4;

// The special modes' hooks in the gameplay init, frame and shutdown.
void PlayCall_InitCourtSpots();
// The replay menu is open (it holds substitutions back; 0 unless set).
// 1 when the options switch action replays off (the answer; 0, replays on, unless set).
int32_t GameSettings_IsReplayDisabled();

// The in-game practice menu of the practice kinds 0 to 3 (it writes the practice selection).
void PracticeMenu_OpenInGame();
