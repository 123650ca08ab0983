// Stand-ins: audio cues, commentary and crowd: what the gameplay frame and its presentation hold
// ask.
#pragma once

#include <cstdint>

void Crowd_Shutdown();
int32_t Commentary_IsSpeaking();
void Commentary_OnHoldEnd();
void Commentary_StopSpeech();
