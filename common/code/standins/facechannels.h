// Stand-ins: a head model's facial channels (acquired against the first head's, written from a
// face record). Each records its call; the acquire answers 0 (no
// channels) unless a test sets 1.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct MODEL_INSTANCE;

int32_t FaceChannels_Acquire(MODEL_INSTANCE* head);
void FaceChannels_Apply(float* weights, const float* faceRecord);
void FaceChannels_Release(MODEL_INSTANCE* head);

// What the coach-mode label reads of the game module and the sides: a side's coach-mode switch
// and the game's presentation state word (0 unless a test sets answers, "CoachMode_IsSwitchOn#side").
int32_t CoachMode_IsSwitchOn(int32_t side);
int32_t Game_GetPresentationState();
