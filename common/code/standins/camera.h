// Camera, replays and highlights: the start-up resets and what gameplay asks of replays.
#pragma once

#include <cstdint>

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct VECTOR4;
// The presentation speed object and the warm-up camera target.
void PresentationSpeed_Set(float speed);
void Camera_SetWarmupTarget(const VECTOR4* spot, float radius);


// 1 while a clip save of the replay side runs; the clip table cleared before a save.
int32_t ReplayClip_IsSavePending();
void ReplayClip_ClearTable();
typedef void (*REPLAY_CLIP_DONE)(uint32_t clip);
// The stand-in takes the request only when a test set its answer nonzero; a taken request
// completes when the test calls StandInReplay_FinishSave.
void ReplayClip_RequestSave(REPLAY_CLIP_DONE done);
// Completes the taken request with clip; 0 when none is waiting.
int32_t StandInReplay_FinishSave(uint32_t clip);

// The camera framing reset when a presentation hold is skipped.
void Camera_ResetFraming();


