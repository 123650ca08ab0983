// Crowd sound channels: looping game sounds whose volume, pitch and EQ centre follow constants,
// curves and ramps set by the crowd logic, with the volumes recorded into replays.
#pragma once

#include <cstdint>

#include "common/code/audio/gamesound.h"

enum : int32_t {
    CROWD_ROW_VOLUME = 0,
    CROWD_ROW_PITCH = 1,
    CROWD_ROW_EQ = 2,
    CROWD_MODE_CONSTANT = 0,
    CROWD_MODE_CURVE = 1,
    CROWD_MODE_RAMP = 2,
    CROWD_CURVE_MAX_KEYS = 8,
    CROWD_REPLAY_STREAM = 0x4333,
};

// A key count followed by up to 8 {time, value} pairs.
struct CROWD_CURVE {
    int32_t count;
    float keys[2 * CROWD_CURVE_MAX_KEYS];
};

struct CROWD_SOUND_CHANNEL {
    int32_t soundIndex;
    int32_t playing;
    float base[3];
    float current[3];
    float rampStart[3];
    float lastValue[3];
    int32_t mode[3];
    const CROWD_CURVE* curve[3];
    float time[3];
    SOUND_HANDLE sound;
};

void CrowdSound_InitSoundChannel(CROWD_SOUND_CHANNEL* channel, int32_t soundIndex);
void CrowdSound_Begin(CROWD_SOUND_CHANNEL* channels, int32_t count);
void CrowdSound_End();
void CrowdChannels_Update(float frameTime);
void CrowdSound_PauseAll();
void CrowdSound_ResumeAll();
CROWD_SOUND_CHANNEL* CrowdSound_GetChannel(int32_t index);
void CrowdSound_SetMaster(const void* master);
void CrowdSound_SetMasterScale(float scale);
// Starts a curve or ramp on a row from its last evaluated value. A curve of 0 or more than 8
// keys is refused (0) and the row is left as it was.
int32_t CrowdSound_StartCurve(CROWD_SOUND_CHANNEL* channel, int32_t row, int32_t mode, const CROWD_CURVE* curve);

void CrowdSound_Start(CROWD_SOUND_CHANNEL* channel);
void CrowdSound_Stop(CROWD_SOUND_CHANNEL* channel);
void CrowdSound_SetVolume(CROWD_SOUND_CHANNEL* channel, float volume);
void CrowdSound_SetPitch(CROWD_SOUND_CHANNEL* channel, float pitch);
void CrowdSound_SetEqCentre(CROWD_SOUND_CHANNEL* channel, float hz);
// The value of a row now (stored as its last value).
float CrowdSound_EvaluateRow(CROWD_SOUND_CHANNEL* channel, int32_t row);
// The replay stream's apply step, with the recorded volumes.
void CrowdSound_ApplyRecord(const float* volumes);
