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
