// Playing a reel: the play position stepped and sought along the timeline, the events taking
// effect as it passes them (either way), the camera in force, the freeze, flash, sticker and wipe,
// the intro before time 0, and the three sound-effect voices.
#pragma once

#include <cstdint>

struct REPLAY_BUFFER;

void ReelPlay_Seek(float reelTime);
void ReelPlay_Step(float step);
void ReelPlay_ApplyEvent(int32_t index, float rangeStart, float step);
void ReelPlay_ApplyRange(float rangeStart, float step);
void ReelPlay_ApplyCamera();
void ReelPlay_DefaultCamera();
void ReelPlay_TakeCurrentCamera();
// A track set to a source time (held within its duration) and the replay shown there.
void ReelPlay_SetSource(REPLAY_BUFFER* track, float sourceTime);
void ReelPlay_StopWipe();

// ---- Sound effects ----
// Plays the effect in the voice slot: 1 started, 0 not found (the slot stays empty).
int32_t ReelSfx_Play(int32_t effect, int32_t slot);
void ReelSfx_StopAll();
void ReelSfx_PauseAll();
void ReelSfx_ResumeAll();

// ---- Music ----
// The jukebox's track from the section on, on the game's music voice (nothing without one).
void ReelMusic_Play(int32_t track, int32_t section);
// The sound or music list's preview of the row the cursor moves to (direction -1 up, +1 down).
void ReelMusic_Preview(int32_t direction);
int32_t ReelMusic_IsPlaying();

// ---- Cameras ----
// Where the gameplay camera looks while the editor runs: 1 with the point, 0 before the playback
// screen was entered.
int32_t ReelPlay_FocusRequest(float* lookAt, float* second);
void ReelPlay_StartFreeCamera();
void ReelPlay_SteerFreeCamera();
// The steering record started at the fixed distance, elevation and factor of the trim and the
// camera placement.
void ReelPlay_StartSteeringController();

// ---- Picture export ----
void ReelExport_Tick();
void ReelExport_Start();
void ReelExport_Frame();
void ReelExport_CaptureDone();
// The main pass may draw a frame: 1 (the export's frame state goes from 1 to 2) or no export runs.
int32_t ReelExport_MayDraw();
// The 2D pass after a drawn frame: a frame now waits to be handed over.
void ReelExport_FrameDrawn();
