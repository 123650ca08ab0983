// Stand-ins: replays: the recorder's hooks in the gameplay frame and the action replay's playback
// test.
#pragma once

#include <cstdint>

// The action replay's playback test.
int32_t ActionReplay_IsPlaying();
