/*
 * Plays cues by hash in a fixed table of slots, where a non-null handle marks a slot as taken.
 * Cue_Play claims a slot, starts the macro with Cue_OnDone as its completion and that slot as the
 * data, and Cue_OnDone frees the slot before telling the caller. Cue_Update moves the cues that
 * have a position callback and passes on the listener. The delicate part is that a macro may
 * finish, and its callback may start another cue, before AudioEvent_Start has returned.
 */
#include "common/code/content/cue.h"

#include "audio/voicepool.h"
#include "common/code/audio/audioevent.h"
#include "common/code/audio/gamesound.h"

namespace {

struct CUE_PLAYER {
    CUE_SLOT slots[CUE_SLOT_COUNT];
    float timer;
    // While AudioEvent_Start runs for a slot: that slot, and whether the macro already finished.
    int32_t starting;
    int32_t finishedWhileStarting;
};

CUE_PLAYER g_cues;

// Marks the slot taken while its macro starts, so a cue started from inside the start (a done
// callback) cannot take it too.
AUDIO_EVENT* const kStarting = reinterpret_cast<AUDIO_EVENT*>(static_cast<uintptr_t>(1));

}  // namespace

void Cue_Init() {
    g_cues = CUE_PLAYER{};
    // No slot has index -1, whereas the zeroed value would name slot 0.
    g_cues.starting = -1;
}

AUDIO_EVENT* Cue_Play(const VECTOR4* position, const VECTOR4* velocity, uint32_t cueHash, float intensity,
                      CUE_POSITION_CALLBACK positionCallback, void* callbackData, CUE_DONE_CALLBACK doneCallback,
                      void* doneData) {
    const AUDIO_MACRO* macro = AudioMacro_Find(cueHash);
    if (macro == nullptr) return nullptr;
    int32_t index = -1;
    for (uint32_t i = 0; i < CUE_SLOT_COUNT && index < 0; ++i)
        if (g_cues.slots[i].handle == nullptr) index = static_cast<int32_t>(i);
    if (index < 0) return nullptr;

    VECTOR4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
    // The callback may leave its outputs untouched, so they start at zero and the cue is then
    // placed at the origin.
    VECTOR4 followedPosition = zero, followedVelocity = zero;
    if (positionCallback != nullptr) {
        positionCallback(callbackData, &followedPosition, &followedVelocity);
        position = &followedPosition;
        velocity = &followedVelocity;
    } else if (position != nullptr && velocity == nullptr) {
        velocity = &zero;
    }

    CUE_SLOT* slot = &g_cues.slots[index];
    *slot = CUE_SLOT{kStarting, positionCallback, callbackData, doneCallback, doneData};
    // Saved because a done callback can call Cue_Play again from inside the start. Say cue A ends
    // while starting: its slot is freed, the flag is set to 1, and the callback starts cue B in
    // the same slot. Restoring the flag afterwards lets A's call still see 1 and return without
    // overwriting the slot that B now owns.
    int32_t outerStarting = g_cues.starting, outerFinished = g_cues.finishedWhileStarting;
    g_cues.starting = index;
    g_cues.finishedWhileStarting = 0;
    AUDIO_EVENT* handle = AudioEvent_Start(macro, position, velocity, intensity, Cue_OnDone, slot);
    int32_t finished = g_cues.finishedWhileStarting;
    g_cues.starting = outerStarting;
    g_cues.finishedWhileStarting = outerFinished;

    // A macro that ended inside its own start has freed the slot and called back already.
    if (finished) return nullptr;
    slot->handle = handle;
    // A null handle has already freed the slot, so the callback may start a new cue in it.
    if (handle == nullptr && doneCallback != nullptr) doneCallback(doneData);
    return handle;
}

void Cue_OnDone(void* data) {
    CUE_SLOT* slot = static_cast<CUE_SLOT*>(data);
    if (slot < g_cues.slots || slot >= g_cues.slots + CUE_SLOT_COUNT) return;
    // Copied out before the slot is cleared, because the callback runs last and may reuse the slot
    // at once.
    CUE_DONE_CALLBACK done = slot->doneCallback;
    void* doneData = slot->doneData;
    *slot = CUE_SLOT{};
    // Has to be set before the callback runs, since a nested Cue_Play saves and restores this
    // flag.
    if (slot - g_cues.slots == g_cues.starting) g_cues.finishedWhileStarting = 1;
    if (done != nullptr) done(doneData);
}

void Cue_Update(float dt) {
    g_cues.timer += dt;
    for (CUE_SLOT& slot : g_cues.slots) {
        // A slot holding kStarting has no real handle yet, so it must not reach the audio calls
        // below.
        if (slot.handle == nullptr || slot.handle == kStarting || slot.positionCallback == nullptr) continue;
        VECTOR4 position = {0.0f, 0.0f, 0.0f, 0.0f}, velocity = {0.0f, 0.0f, 0.0f, 0.0f};
        slot.positionCallback(slot.callbackData, &position, &velocity);
        AudioEvent_SetPosition(slot.handle, &position);
        AudioEvent_SetVelocity(slot.handle, &velocity);
    }
    VECTOR4 listener, forward;
    GameSound_ListenerPosition(&listener);
    GameSound_ListenerForward(&forward);
    Snd_SetListenerPosition(&listener.x);
    Snd_SetListenerFront(&forward.x);
}

float Cue_FrameHook(float dt) { return dt; }
void Cue_GameUpdateHook() {}

const CUE_SLOT* Cue_GetSlot(uint32_t index) { return index < CUE_SLOT_COUNT ? &g_cues.slots[index] : nullptr; }
float Cue_GetTimer() { return g_cues.timer; }

// The velocity is read from the vector straight after the position, so object must point at two
// vectors in a row.
void CuePos_FromInstance(void* record, VECTOR4* position, VECTOR4* velocity) {
    const CUE_INSTANCE_SOURCE* source = static_cast<const CUE_INSTANCE_SOURCE*>(record);
    if (source == nullptr || source->object == nullptr) return;
    *position = source->object[0];
    *velocity = source->object[1];
}

void CuePos_FromVectors(void* record, VECTOR4* position, VECTOR4* velocity) {
    const CUE_VECTOR_SOURCE* source = static_cast<const CUE_VECTOR_SOURCE*>(record);
    if (source == nullptr || source->position == nullptr || source->velocity == nullptr) return;
    *position = *source->position;
    *velocity = *source->velocity;
}
