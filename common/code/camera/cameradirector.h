// The camera director: the presentation director runs numbered camera shots on four channels,
// stacked like the camera slots, each driving the live slot or a staging slot in which the next
// camera is prepared and later cut or blended in. Each channel has 24 shot timers, whose firing
// is posted to the director as event 230, and six registers the scripts set and read. Reel marks
// fire timer 8 as a replay passes moments of an event type.
#pragma once

#include <cstdint>

#include "common/code/camera/camera.h"

enum : int32_t {
    CAMERA_DIRECTOR_CHANNELS = 4,
    SHOT_TIMERS = 24,
    SHOT_REGISTERS = 6,
    REEL_MARKS = 32,
    SHOT_TIMER_REEL_MARK = 8,
    CAMERA_DIRECTOR_TIMER_EVENT = 230,
};

struct SHOT_TIMER {
    int32_t active;
    float elapsed;
    float duration;
    float delay;  // seconds before a delayed start makes it active
    int32_t oneShot;
    int32_t held;
    int32_t shared;  // copied into a pushed channel, stopped with it
};

struct CAMERA_DIRECTOR_CHANNEL {
    int32_t shotId;
    int32_t lastFired;
    int32_t cutCount;  // 1 when a shot starts, raised by every cut
    int32_t spare;
    float shotTime;
    float timeSinceCut;
    float cutCountdown;  // 0: no cut pending
    CAMERA_SLOT* driven;
    SHOT_TIMER timers[SHOT_TIMERS];
    int32_t registers[SHOT_REGISTERS];
};

struct REEL_MARK {
    int32_t active;
    int32_t fired;
    int32_t tag;
    float time;
    int32_t eventType;
    float offset;
};

void CameraDirector_Init();
// The state cleared (as the camera stops).
void CameraDirector_Clear();
void CameraDirector_StartShot(int32_t id);
void CameraDirector_PushShot(int32_t id);
void CameraDirector_PopShot();
void CameraDirector_RemoveShot(int32_t id);
void CameraDirector_EndShots();
void CameraDirector_BeginStaging();
void CameraDirector_CutIn(float seconds);
void CameraDirector_CutNow();
void CameraDirector_BlendCut(float seconds);
void CameraDirector_RestartGameplay();
void CameraDirector_Update(float dt);
// Ends the shots early when the presentation no longer wants them (a button during a replay
// shot, live play resuming).
void CameraDirector_CheckEndShots();

int32_t CameraDirector_IsEnabled();
int32_t CameraDirector_HasActiveShot();
int32_t CameraDirector_GetChannel();
int32_t CameraDirector_GetShotId();
int32_t CameraDirector_GetShotIdBelow();
int32_t CameraDirector_GetLastFiredTimer();
int32_t CameraDirector_GetCutCount();
float CameraDirector_GetShotTime();
float CameraDirector_GetTimeSinceCut();
CAMERA_SLOT* CameraDirector_GetDrivenSlot();
// The stack index of the slot the current channel drives; -1 while it drives the staging slot.
int32_t CameraDirector_GetShotSlot();
CAMERA_SLOT* CameraDirector_GetStagingSlot();
const CAMERA_DIRECTOR_CHANNEL* CameraDirector_GetChannelRecord(int32_t channel);
void CameraDirector_SetPaused(int32_t paused);
void CameraDirector_ResetCutCount();
void CameraDirector_ClearRegisters();
void CameraDirector_SetRegister(int32_t index, int32_t value);
int32_t CameraDirector_GetRegister(int32_t index);
void CameraDirector_SetFocusBlendCurve(int32_t curve);
void CameraDirector_SetLensBlendCurve(int32_t curve);
int32_t CameraDirector_GetFocusBlendCurve();
int32_t CameraDirector_GetLensBlendCurve();

// Shot timers of the current channel; numbers outside 0 to 23 are ignored.
void ShotTimer_Start(int32_t i, float mean, float spread);
void ShotTimer_StartOnce(int32_t i, float mean, float spread);
void ShotTimer_StartShared(int32_t i, float mean, float spread);
void ShotTimer_StartDelayed(int32_t i, float mean, float spread, float delay);
void ShotTimer_Restart(int32_t i);
void ShotTimer_Stop(int32_t i);
void ShotTimer_StopAll();
void ShotTimer_Hold(int32_t i);
void ShotTimer_Release(int32_t i);
void ShotTimer_HoldAll();
void ShotTimer_ReleaseAll();
void ShotTimer_Fire(int32_t i);
// Timer i of the current channel; null outside.
const SHOT_TIMER* ShotTimer_Get(int32_t i);

void ReelMarks_Clear();
void ReelMarks_AddForEvent(int32_t tag, int32_t eventType, float offset);
int32_t ReelMarks_GetFiredTag();
int32_t ReelMarks_GetFiredEventType();
float ReelMarks_GetFiredOffset();
void ReelMarks_Update(float dt);
const REEL_MARK* ReelMarks_Get(int32_t i);

// The replay record being played, by preference: none while the shell blocks, the arena big
// screen's, the highlight editor's clip, the highlight reel's, the instant replay's, the action
// replay's; null when none plays.
void* Camera_GetReplaySource();
