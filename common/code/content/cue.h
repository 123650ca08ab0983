// The cue player: named sound cues started through the macro layer from a table of 48 slots, so
// that a moving source can be followed every frame and the caller hears when its cue ends.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct AUDIO_EVENT;

typedef void (*CUE_POSITION_CALLBACK)(void* data, VECTOR4* position, VECTOR4* velocity);
typedef void (*CUE_DONE_CALLBACK)(void* data);

enum : uint32_t { CUE_SLOT_COUNT = 48 };

struct CUE_SLOT {
    AUDIO_EVENT* handle;  // null: slot free
    CUE_POSITION_CALLBACK positionCallback;
    void* callbackData;
    CUE_DONE_CALLBACK doneCallback;
    void* doneData;
};
static_assert(sizeof(void*) != 4 || sizeof(CUE_SLOT) == 20);

// What CuePos_FromInstance reads: a scene object's position, its velocity right after it.
struct CUE_INSTANCE_SOURCE {
    const VECTOR4* object;  // two vectors: position, velocity
};
// What CuePos_FromVectors reads.
struct CUE_VECTOR_SOURCE {
    const VECTOR4* position;
    const VECTOR4* velocity;
};

void Cue_Init();
// The playing macro's handle, or null when nothing plays: an unknown cue or all slots busy (no
// callback), or a macro that did not start or ended while starting (the done callback has run).
AUDIO_EVENT* Cue_Play(const VECTOR4* position, const VECTOR4* velocity, uint32_t cueHash, float intensity,
                      CUE_POSITION_CALLBACK positionCallback, void* callbackData, CUE_DONE_CALLBACK doneCallback,
                      void* doneData);
// The macro layer's completion: frees the slot, then calls its done callback.
void Cue_OnDone(void* slot);
void Cue_Update(float dt);
// The per-frame hooks of GameFrame (returns its argument) and of the game module's update.
float Cue_FrameHook(float dt);
void Cue_GameUpdateHook();

const CUE_SLOT* Cue_GetSlot(uint32_t index);
float Cue_GetTimer();

// Ready-made position callbacks over the two source records above; a null record or a null
// pointer in it leaves the outputs untouched.
void CuePos_FromInstance(void* record, VECTOR4* position, VECTOR4* velocity);
void CuePos_FromVectors(void* record, VECTOR4* position, VECTOR4* velocity);
