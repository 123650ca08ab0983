// Stand-ins: replays: the recorder's hooks in the gameplay frame and the action replay's playback
// test.
#pragma once

#include <cstdint>

// The replay recorder's hooks in the gameplay frame, and the action replay's playback test.
void Replay_InitRecorder();
void Replay_RecordFrame();
void Replay_ShutdownRecorder();
void Replay_SuspendRecording(int32_t reason);
void Replay_ResumeRecording(int32_t reason);
int32_t Replay_IsLiveRecordingEnabled();
int32_t ActionReplay_IsPlaying();
int32_t Game_IsSpecialEventType();
