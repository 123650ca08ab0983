/*
 * Models the bookkeeping of a queued-segment player without producing sound. MusicList_GetStream
 * turns a stream into a segment, SoundQueue_AddSegment stores it as a pending entry, and
 * SoundQueue_Play takes the queue once a player has been set up and has acquired a voice. Pending
 * entries report through their callbacks when released, or when played without a voice.
 */
#include "common/code/standins/soundqueue.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

// Only its address matters: every player that acquires a voice holds this same pointer.
int32_t g_voice;  // what a held voice points at

}  // namespace

// A null source returns x unchanged. For x 0.8, a constant 0.5 followed by a pointer to 0.25 gives
// 0.1; unknown kinds and null pointers leave x as it is.
float VolumeSource_GetLevel(const VOLUME_SOURCE* source, float x) {
    for (const VOLUME_SOURCE* s = source; s != nullptr; s = s->next) {
        if (s->kind == 0) x *= s->value;
        if (s->kind == 1 && s->pointer != nullptr) x *= *s->pointer;
    }
    return x;
}

int32_t MusicList_GetStream(MUSIC_LIST* list, SOUND_SEGMENT* out, int32_t index) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), index);
    *out = SOUND_SEGMENT{list, 0, 0, 0};
    if (list == nullptr) return index;
    // A negative index is refused as well as one past the end.
    if (index < 0 || index >= list->count) {
        out->list = nullptr;
        list->currentStream = 0;
        return index;
    }
    const MUSIC_STREAM& s = list->streams[index];
    out->word = s.word;
    // A stream from 100 to 40 keeps 0 for both ends but still carries its third word.
    if (s.end >= s.start) {
        out->start = s.start;
        out->end = s.end;
    }
    return index;
}

void SoundQueueEntry_Init(SOUND_QUEUE_ENTRY* entry) { std::memset(entry, 0, sizeof(*entry)); }

void SoundQueue_SetEndCallback(SOUND_QUEUE* list, SOUND_QUEUE_CALLBACK callback, void* data) {
    list->endCallback = callback;
    list->endData = data;
}

void SoundQueue_AddSegment(SOUND_QUEUE* list, const SOUND_SEGMENT* segment, int32_t) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(list), static_cast<intptr_t>(segment->start),
                   static_cast<intptr_t>(segment->end));
    // A full queue drops the segment silently, though the call has already been logged.
    if (list->count >= SOUND_QUEUE_ENTRIES) return;
    SOUND_QUEUE_ENTRY& e = list->entries[list->count++];
    // The entry's callback and data are not touched, so entries must be initialised before use or
    // a later release could call through garbage.
    e.state = 2;
    e.segment = *segment;
}

void SoundQueueEntry_Release(SOUND_QUEUE_ENTRY* entry) {
    // The callback runs while the entry still reads as pending. Clearing the state afterwards
    // makes a second release silent.
    if (entry->state == 2 && entry->callback != nullptr) entry->callback(entry->data, 1);
    entry->state = 0;
}

void SoundQueue_Clear(SOUND_QUEUE* list) {
    // Walks all the slots, not just the counted ones; the queue's end callback is not called.
    for (SOUND_QUEUE_ENTRY& e : list->entries) SoundQueueEntry_Release(&e);
    list->count = 0;
}

void SoundQueue_DestroyList(SOUND_QUEUE* list) {
    // Releases from last to first, so callbacks arrive in the opposite order to SoundQueue_Clear.
    for (int32_t i = SOUND_QUEUE_ENTRIES - 1; i >= 0; --i) SoundQueueEntry_Release(&list->entries[i]);
    list->count = 0;
}

int32_t SoundQueue_InitPlayer(SOUND_QUEUE_PLAYER* player, AUDIO_OUTPUT* output, int32_t priority, int32_t wordC,
                              int32_t wordD) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(output));
    // Must come before the non-zero defaults below. A voice already held is forgotten, not
    // released.
    std::memset(player, 0, sizeof(*player));
    player->output = output;
    player->priority = priority;
    player->wordC = wordC;
    player->wordD = wordD;
    player->sendIndex = -1;
    player->volume = 1.0f;
    player->levels[0] = 0.5f;
    player->levels[1] = 1.0f;
    return 0;
}

int32_t SoundQueue_Acquire(SOUND_QUEUE_PLAYER* player, int32_t ask) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), ask);
    // A player that already has a voice succeeds without the set answer being consulted.
    if (player->voice != nullptr) return 0;
    const int32_t answer = STANDIN_ANSWER(int32_t);
    // Zero means success; any other answer leaves the player without a voice.
    if (answer == 0) player->voice = &g_voice;
    return answer;
}

void SoundQueue_Release(SOUND_QUEUE_PLAYER* player) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    player->voice = nullptr;
    // Pauses belong to the held voice, so the next one starts unpaused.
    player->pauseCount = 0;
}

void SoundQueue_Destroy(SOUND_QUEUE_PLAYER* player) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    if (player->output != nullptr || player->voice != nullptr) {
        player->voice = nullptr;
        player->pauseCount = 0;
    }
}

void SoundQueue_SetSource(SOUND_QUEUE_PLAYER* player, const MUSIC_LIST* list) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(list));
}

int32_t SoundQueue_Stop(SOUND_QUEUE_PLAYER* player) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // Stopping drops all counted pauses but keeps the voice.
    player->pauseCount = 0;
    return 0;
}

void SoundQueue_Pause(SOUND_QUEUE_PLAYER* player) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    // Pauses nest: two need two resumes. Without a voice nothing is counted.
    if (player->voice != nullptr) ++player->pauseCount;
}

void SoundQueue_Resume(SOUND_QUEUE_PLAYER* player) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    if (player->voice != nullptr && player->pauseCount > 0) --player->pauseCount;
}

void SoundQueue_SetVolumeSource(SOUND_QUEUE_PLAYER* player, const VOLUME_SOURCE* source) {
    // Keeps the pointer, not a copy, so the chain must outlive its use by the player.
    player->volumeSource = source;
}

void SoundQueue_SetVolume(SOUND_QUEUE_PLAYER* player, float volume) { player->volume = volume; }

int32_t SoundQueue_Play(SOUND_QUEUE_PLAYER* player, SOUND_QUEUE* list) {
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), reinterpret_cast<intptr_t>(list));
    // Without a voice nothing can play, so each pending entry is told at once with result 1. The
    // entries stay pending and the return value is still 0.
    if (player->voice == nullptr) {
        for (SOUND_QUEUE_ENTRY& e : list->entries) {
            if (e.state == 2 && e.callback != nullptr) e.callback(e.data, 1);
        }
    }
    return 0;
}

AUDIO_OUTPUT* MenuMusic_GetOutput() {
    STANDIN_RECORD();
    return STANDIN_ANSWER(AUDIO_OUTPUT*);
}
