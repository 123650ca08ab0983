// Presentation director: its handler, globals and archive, and the instant-replay playback test.
#pragma once

#include <cstdint>

void Director_RegisterHandler();
void Director_InitGlobals();
void Director_QueueArchive();
// 1 while the common instant-replay playback runs (the answer a test sets).
int32_t Replay_IsPlaybackActive();
