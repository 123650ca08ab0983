// Stand-ins: audio cues and crowd: what the gameplay frame and its presentation hold
// ask.
#pragma once

#include <cstdint>

void Crowd_Shutdown();
