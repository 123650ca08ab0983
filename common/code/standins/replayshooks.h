// Stand-ins: replays: the recorder's hooks in the gameplay frame and the action replay's playback
// test.
#pragma once

#include <cstdint>

// The court recorder's hooks in the gameplay frame, and the action replay's playback test.
void Replay_InitCourtRecorder();
void Replay_RecordFrame();
void Replay_ShutdownCourtRecorder();
int32_t ActionReplay_IsPlaying();
int32_t Game_IsSpecialEventType();
