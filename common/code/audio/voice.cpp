/*
 * Plays queues of sound pieces (bank ranges, memory blocks, delays and callbacks) on voices that
 * each drive one audio stream. Voice_Play opens a voice with buffers and a place on the live list.
 * Voice_SetQueue or Voice_QueueSegments then loads a queue into the stream behind closed gates,
 * and Voice_Update walks it entry by entry each frame until the done callback runs. Streamed
 * voices pass through InputSync barriers before they advance or count as primed. Handles keep mix
 * settings and a priority while they have no voice, and claim voices from a pool, where they can
 * take one from a less important owner. The live list, fade list, stream slots and block arena are
 * shared in g_voices.
 */
#include "common/code/audio/voice.h"

#include <cstring>

#include "audio/voicepool.h"
#include "common/code/audio/gamesound.h"
#include "common/code/online/inputsync.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/maths.h"

namespace {

constexpr const char16_t* kSource = u"common/code/audio/voice.cpp";
// Marks an entry field with nothing in the stream behind it, so Voice_NextSegment skips opening a
// gate that holds this value.
constexpr int64_t kNoSerial = -1;
// A frame's walk over the queue: enough for every entry to advance once and a loop to requeue.
constexpr int32_t kMaxPasses = 2 * SOUND_QUEUE_ENTRIES + 4;

// State shared by every open voice. Voice_Play and Voice_Release keep it in balance: whatever one
// takes (list link, slot bit, count, arena blocks), the other gives back.
struct VOICE_SYSTEM {
    // Head of the open voices, chained through nextLive; a voice is on it from a successful
    // Voice_Play until Voice_Release.
    SOUND_VOICE* live;
    int32_t streamedCount;
    uint32_t slotMask;  // stream slots in use
    // Nesting count of Voice_PauseAll; a voice opened while it is above 0 starts paused.
    int32_t pauseDepth;
    uint8_t* arena;
    // Bit i stands for arena block i, set while a voice holds that block.
    uint32_t usedMask;
    SOUND_VOICE* fades;
};

VOICE_SYSTEM g_voices;

// Lock-step barriers of stream slot k: advance 5 + 2k, primed 4 + 2k.
int32_t AdvanceBarrier(const SOUND_VOICE* v) { return 5 + 2 * v->streamSlot; }
// The two numbers of a slot never meet those of another: slot 0 uses 4 and 5, slot 1 uses 6 and 7,
// slot 5 uses 14 and 15.
int32_t PrimedBarrier(const SOUND_VOICE* v) { return 4 + 2 * v->streamSlot; }

bool IsStreamEntry(const SOUND_QUEUE_ENTRY& e) { return e.kind == SOUND_ENTRY_BANK || e.kind == SOUND_ENTRY_MEMORY; }

SOUND Sound(SOUND_VOICE* v) { return AudioStream_GetSound(&v->stream); }

// ---- Voice arena ----

uint8_t* ArenaAlloc(int32_t n) {
    if (g_voices.arena == nullptr || n < 1 || n > VOICE_BLOCKS) return nullptr;
    const uint32_t run = (1u << n) - 1u;
    for (int32_t i = 0; i <= VOICE_BLOCKS - n; ++i) {
        if ((g_voices.usedMask & (run << i)) == 0) {
            g_voices.usedMask |= run << i;
            return g_voices.arena + i * VOICE_BLOCK_BYTES;
        }
    }
    return nullptr;
}

// n must be the count the run was allocated with, because no length is stored. A run at block 2
// with n = 2 clears bits 2 and 3.
void ArenaFree(uint8_t* block, int32_t n) {
    if (block == nullptr || g_voices.arena == nullptr || n < 1) return;
    const int32_t i = static_cast<int32_t>((block - g_voices.arena) / VOICE_BLOCK_BYTES);
    g_voices.usedMask &= ~(((1u << n) - 1u) << i);
}

// ---- The stream, as the voice drives it ----

// Drops what is queued so the stream can take a new queue; a paused voice stays held.
void FlushStream(SOUND_VOICE* v) {
    if (v->stream.active) AudioStream_Stop(&v->stream);
    if (v->pauseCount > 0)
        AudioStream_Pause(&v->stream);
    else
        AudioStream_Resume(&v->stream);
}

// Takes the engine sound away; the next queue starts the stream anew.
void StopStream(SOUND_VOICE* v) {
    if (Sound(v) != nullptr) AudioStream_Release(&v->stream);
}

// The stream plays from its engine sound: started for the first queue after a stop.
bool EnsureStarted(SOUND_VOICE* v) {
    if (v->stream.active) return true;
    if (!AudioStream_Start(&v->stream)) return false;
    // A stream just started would run at once, so a pause taken before the start is applied again
    // here.
    if (v->pauseCount > 0) AudioStream_Pause(&v->stream);
    return true;
}

// Gives the stream its format and, for coded formats, decoder memory from the voice's work buffer.
// The buffer is reused when the aligned start plus the needed size still fits, otherwise it is
// replaced. When no heap is there or the allocation fails, workSize is 0 and the stream gets null
// memory; the next call tries again.
void SetCodec(SOUND_VOICE* v, int32_t codec, int32_t channels) {
    if (!AudioStream_IsCodecFormat(codec)) {
        AudioStream_SetFormat(&v->stream, codec, nullptr);
        return;
    }
    uint32_t size = 0, alignment = 4;
    AudioStream_DecoderMemorySize(codec, static_cast<uint32_t>(channels), &size, &alignment);
    ZQHEAPINTERFACE* heap = Main_GetGameHeap();
    const uintptr_t at = reinterpret_cast<uintptr_t>(v->workBuffer);
    // Rounds up to the alignment, which has to be a power of two for the mask to work: address
    // 0x1004 with alignment 16 becomes 0x1010.
    const uintptr_t aligned = (at + alignment - 1) & ~static_cast<uintptr_t>(alignment - 1);
    const bool fits = v->workBuffer != nullptr && aligned + size <= at + static_cast<uint32_t>(v->workSize);
    // Read before the buffer can change, to tell below whether the stream still points at the old
    // memory.
    uint8_t* before = v->stream.decoderMemory;
    if (!fits) {
        if (v->workBuffer != nullptr && heap != nullptr) heap->Free(v->workBuffer, kSource, __LINE__);
        v->workBuffer = heap != nullptr ? static_cast<uint8_t*>(heap->Alloc(size, alignment, HEAP_MODE_DEFAULT, kSource,
                                                                            __LINE__))
                                        : nullptr;
        v->workSize = v->workBuffer != nullptr ? static_cast<int32_t>(size) : 0;
        v->workAlignment = static_cast<int32_t>(alignment);
    }
    uint8_t* memory = v->workBuffer != nullptr
                          ? reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(v->workBuffer) + alignment - 1) &
                                                       ~static_cast<uintptr_t>(alignment - 1))
                          : nullptr;
    // The stream takes new decoder memory only with a change of format.
    if (codec == v->stream.format && memory != before) AudioStream_SetFormat(&v->stream, 2, nullptr);
    AudioStream_SetFormat(&v->stream, codec, memory);
}

// Sets up the stream for format f. Buffer sizes come from the channels the voice was opened with,
// not from f, so a format with fewer channels runs in the same buffers.
void Configure(SOUND_VOICE* v, const AUDIO_FORMAT* f) {
    AudioStream_SetChannelCount(&v->stream, static_cast<uint32_t>(f->channels));
    AudioStream_SetSampleRate(&v->stream, static_cast<uint32_t>(f->sampleRate));
    AudioStream_SetBlockSize(&v->stream, static_cast<uint32_t>(f->blockSize));
    AudioStream_SetOutputBuffer(&v->stream, v->sampleBuffer,
                                static_cast<uint32_t>(v->channels) * VOICE_SAMPLE_BYTES_PER_CHANNEL);
    AudioStream_SetReadBuffer(&v->stream, v->blockBuffer, static_cast<uint32_t>(v->channels) * VOICE_BLOCK_BYTES);
    SetCodec(v, f->codec, f->channels);
    // The block cap of coded formats follows the codec.
    AudioStream_SetBlockSize(&v->stream, static_cast<uint32_t>(f->blockSize));
}

// Queues an entry's data behind its own gate; the serial of the data, or none.
int64_t QueueData(SOUND_VOICE* v, const SOUND_QUEUE_ENTRY& e) {
    int64_t id = kNoSerial;
    if (e.kind == SOUND_ENTRY_BANK) {
        const BANK_SEGMENT& s = e.bank.segment;
        if (s.bank == nullptr) return kNoSerial;
        if (!AudioStream_QueueFile(&v->stream, s.bank->fileName, static_cast<uint32_t>(s.start),
                                   static_cast<uint32_t>(s.end), &id))
            return kNoSerial;
    } else if (!AudioStream_QueueData(&v->stream, e.memory.data, static_cast<uint32_t>(e.memory.length), &id)) {
        return kNoSerial;
    }
    return id;
}

int64_t& Queued(SOUND_QUEUE_ENTRY& e) { return e.kind == SOUND_ENTRY_BANK ? e.bank.queued : e.memory.queued; }
int64_t& Gate(SOUND_QUEUE_ENTRY& e) { return e.kind == SOUND_ENTRY_BANK ? e.bank.gate : e.memory.gate; }
int64_t& LookAhead(SOUND_QUEUE_ENTRY& e) { return e.kind == SOUND_ENTRY_BANK ? e.bank.lookAhead : e.memory.lookAhead; }
int32_t Loops(const SOUND_QUEUE_ENTRY& e) { return e.kind == SOUND_ENTRY_BANK ? e.bank.loop : e.memory.loop; }

// Puts a pause segment, the gate, in front of the entry's data, so the data can be read ahead but
// not heard until Voice_NextSegment removes the gate. The serials are reset first, so a stream
// that fails to start or has no room leaves the entry with kNoSerial.
void GateAndQueue(SOUND_VOICE* v, SOUND_QUEUE_ENTRY& e, bool lookAhead) {
    Queued(e) = kNoSerial;
    Gate(e) = kNoSerial;
    LookAhead(e) = kNoSerial;
    if (!EnsureStarted(v)) return;
    int64_t gate = kNoSerial;
    if (!AudioStream_QueuePause(&v->stream, &gate)) return;
    Gate(e) = gate;
    Queued(e) = QueueData(v, e);
    // A loop has its repeat queued straight behind the first copy, so the stream can run on
    // without a gap while Voice_Update queues another.
    if (lookAhead && Loops(e)) LookAhead(e) = QueueData(v, e);
}

// Leaves *out as it was when the bank or source is missing. Voice_SetQueue passes a zeroed format,
// so such an entry shows 0 channels and Voice_Reformat refuses it.
void FormatOf(const SOUND_QUEUE_ENTRY& e, AUDIO_FORMAT* out) {
    if (e.kind == SOUND_ENTRY_BANK && e.bank.segment.bank != nullptr)
        *out = e.bank.segment.bank->format;
    else if (e.kind == SOUND_ENTRY_MEMORY && e.memory.source != nullptr)
        *out = e.memory.source->format;
}

// Removes v from a singly linked list through the given link member, so one routine serves both
// the live and the fade list. Because p points at the link itself, the head needs no special case.
// A voice that is not on the list is left alone.
void Unlink(SOUND_VOICE** list, SOUND_VOICE* v, SOUND_VOICE* SOUND_VOICE::*link) {
    for (SOUND_VOICE** p = list; *p != nullptr; p = &((*p)->*link)) {
        if (*p == v) {
            *p = v->*link;
            v->*link = nullptr;
            return;
        }
    }
}

// The list has to be walked: nextFade is null both for the last voice on the list and for a voice
// that is not on it.
bool OnFadeList(const SOUND_VOICE* v) {
    for (const SOUND_VOICE* f = g_voices.fades; f != nullptr; f = f->nextFade)
        if (f == v) return true;
    return false;
}

// The queue ran past its last entry.
void Finish(SOUND_VOICE* v) {
    v->busy = 0;
    // The primed barrier may still be outstanding when a short queue ends before priming
    // completed, so it is signalled here rather than left open.
    if (v->streamed && !v->primed) InputSync_SignalBarrier(PrimedBarrier(v));
    v->primed = v->primedRequested = 0;
    // Copied out first because SoundQueue_Clear wipes both. The 0 passed below means the queue
    // played out; Voice_Stop passes 1.
    SOUND_QUEUE_DONE done = v->queue.done;
    void* user = v->queue.doneUser;
    // Cleared before the call, so a callback that queues the next piece on this voice keeps it.
    SoundQueue_Clear(&v->queue);
    if (done != nullptr) done(0, user);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Records

SOUND_VOICE::SOUND_VOICE() {
    AudioStream_Construct(&stream);
    std::memset(static_cast<void*>(&queue), 0, sizeof queue);
    for (SOUND_QUEUE_ENTRY& e : queue.entries) SoundQueueEntry_Init(&e);
    elapsed = 0.0f;
    hold = busy = 0;
    current = -1;
    delayTimer = 0.0f;
    nextLive = nullptr;
    advanceWait = advancePending = primed = primedRequested = 0;
    streamSlot = 0;
    group = nullptr;
    volume = 1.0f;
    pitch = 0.0f;
    output = -1;
    fadeTarget = fadeLeft = 0.0f;
    fadeDone = nullptr;
    fadeUser = nullptr;
    fadeVisited = 0;
    nextFade = nullptr;
    pauseCount = 0;
    nextInPool = nullptr;
    ownerPriority = 0;
    stealPending = 0;
    owner = nullptr;
    streamed = 0;
    channels = 0;
    workBuffer = nullptr;
    workSize = workAlignment = 0;
    mixMode = 0;
    effectiveVolume = 1.0f;
    pan = 0.0f;
    frontBack = 1.0f;
    for (float& l : levels) l = 0.0f;
    effectLevel = 0.0f;
    sampleBuffer = blockBuffer = nullptr;
}

SOUND_VOICE::~SOUND_VOICE() {
    // The release has to come first, since it still uses the queue, the stream and the buffers
    // that the rest of the destructor takes down.
    if (channels > 0) Voice_Release(this);
    SoundQueue_Destroy(&queue);
    AudioStream_Close(&stream);
    if (workBuffer != nullptr) {
        if (ZQHEAPINTERFACE* heap = Main_FindGameHeap()) heap->Free(workBuffer, kSource, __LINE__);
        workBuffer = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// The voice system

void VoiceSystem_Init() {
    g_voices.live = nullptr;
    g_voices.streamedCount = 0;
    g_voices.slotMask = 0;
    g_voices.pauseDepth = 0;
    g_voices.usedMask = 0;
    g_voices.fades = nullptr;
    if (g_voices.arena != nullptr) Snd_Free(g_voices.arena);
    g_voices.arena = static_cast<uint8_t*>(Snd_Alloc(VOICE_ARENA_BYTES, 16));
}

// Each Voice_Release unlinks the head, which is what ends the loop. The arena goes last because
// releasing a voice hands its blocks back to it.
void VoiceSystem_Shutdown() {
    while (g_voices.live != nullptr) Voice_Release(g_voices.live);
    if (g_voices.arena != nullptr) Snd_Free(g_voices.arena);
    g_voices = VOICE_SYSTEM{};
}

void Voice_UpdateAll(float dt) {
    for (SOUND_VOICE* v = g_voices.live; v != nullptr;) {
        // Read before the update, because Voice_Update can run callbacks, and a release from one
        // of them sets nextLive to null.
        SOUND_VOICE* next = v->nextLive;
        Voice_Update(v, dt);
        v = next;
    }
}

// Calls nest: the first one pauses every live voice and further ones just count, so each voice
// gains one pause per outermost pair with Voice_ResumeAll.
void Voice_PauseAll() {
    if (g_voices.pauseDepth++ != 0) return;
    for (SOUND_VOICE* v = g_voices.live; v != nullptr; v = v->nextLive) Voice_Pause(v);
}

void Voice_ResumeAll() {
    if (g_voices.pauseDepth <= 0) return;
    if (--g_voices.pauseDepth != 0) return;
    for (SOUND_VOICE* v = g_voices.live; v != nullptr; v = v->nextLive) Voice_Resume(v);
}

// Drops all fades without calling their callbacks and leaves each volume where it stood, unlike
// Voice_CancelFade.
void Voice_ClearFades() {
    while (g_voices.fades != nullptr) {
        SOUND_VOICE* v = g_voices.fades;
        g_voices.fades = v->nextFade;
        v->nextFade = nullptr;
    }
}

// Moves each fading voice one step. A callback may change the list, so the walk restarts from the
// head after each finished fade, and fadeVisited keeps voices already stepped from moving twice. A
// fade begun inside a callback has a clear mark at the head and takes its first step in this same
// call.
void Voice_UpdateFades(float dt) {
    for (SOUND_VOICE* v = g_voices.fades; v != nullptr; v = v->nextFade) v->fadeVisited = 0;
    SOUND_VOICE* v = g_voices.fades;
    while (v != nullptr) {
        if (v->fadeVisited) {
            v = v->nextFade;
            continue;
        }
        v->fadeVisited = 1;
        float volume = v->volume;
        // A fade of no time left ends at once (its step would divide by zero).
        if (dt > v->fadeLeft || v->fadeLeft <= 0.0f) {
            volume = v->fadeTarget;
        } else {
            // Dividing by the time left makes the ramp linear. From 1.0 to 0.0 with 0.5 s left and
            // dt 0.1 the volume becomes 0.8 with 0.4 s left, then 0.6 with 0.3 s left.
            volume += (v->fadeTarget - volume) * dt / v->fadeLeft;
            v->fadeLeft -= dt;
        }
        Voice_SetVolume(v, volume);
        // An exact comparison is enough, because the final step assigns the target itself. A voice
        // already at its target ends its fade on the first step.
        if (v->volume == v->fadeTarget) {
            Unlink(&g_voices.fades, v, &SOUND_VOICE::nextFade);
            VOICE_FADE_DONE done = v->fadeDone;
            // Cleared before the call, so a callback that starts another fade on this voice keeps
            // the new fadeDone.
            v->fadeDone = nullptr;
            if (done != nullptr) done(v->fadeUser);
            v = g_voices.fades;
            continue;
        }
        v = v->nextFade;
    }
}

SOUND_VOICE* VoiceSystem_FirstLive() { return g_voices.live; }
SOUND_VOICE* VoiceSystem_NextLive(const SOUND_VOICE* voice) { return voice != nullptr ? voice->nextLive : nullptr; }
uint32_t VoiceSystem_UsedBlocks() { return g_voices.usedMask; }
int32_t VoiceSystem_StreamedCount() { return g_voices.streamedCount; }
int32_t VoiceSystem_PauseDepth() { return g_voices.pauseDepth; }

// ---------------------------------------------------------------------------------------------
// Opening and release

int32_t Voice_Play(SOUND_VOICE* v, int32_t output, const AUDIO_FORMAT* format, int32_t streamed) {
    if (v->channels > 0) Voice_Release(v);
    if (format == nullptr || format->channels < 1 || format->channels > VOICE_STREAM_SLOTS) return 0;
    const int32_t n = format->channels;
    int32_t slot = 0;
    if (streamed) {
        // Each open streamed voice keeps a slot of its own until it is released; there are six.
        while (slot < VOICE_STREAM_SLOTS && (g_voices.slotMask & (1u << slot)) != 0) ++slot;
        if (slot == VOICE_STREAM_SLOTS) return 0;
    }
    uint8_t* blocks = ArenaAlloc(n);
    if (blocks == nullptr) return 0;
    uint8_t* samples = static_cast<uint8_t*>(Snd_Alloc(static_cast<uint32_t>(n) * VOICE_SAMPLE_BYTES_PER_CHANNEL, 16));
    if (samples == nullptr) {
        ArenaFree(blocks, n);
        return 0;
    }
    v->blockBuffer = blocks;
    v->sampleBuffer = samples;
    v->channels = n;
    AudioStream_Reset(&v->stream);
    AudioStream_SetSendIndex(&v->stream, output);
    Configure(v, format);
    // Reset before FlushStream, which reads it to choose between pausing and resuming the stream.
    v->pauseCount = 0;
    FlushStream(v);

    v->hold = v->busy = 0;
    v->advanceWait = v->advancePending = v->primed = v->primedRequested = 0;
    v->streamed = streamed ? 1 : 0;
    v->streamSlot = 0;
    if (streamed) {
        v->streamSlot = slot;
        g_voices.slotMask |= 1u << slot;
        ++g_voices.streamedCount;
    }
    SoundQueue_Clear(&v->queue);
    v->current = -1;
    v->pitch = 0.0f;
    v->group = nullptr;
    v->mixMode = 0;
    v->volume = 1.0f;
    v->effectiveVolume = 1.0f;
    v->pan = 0.0f;
    v->frontBack = 1.0f;
    v->effectLevel = 0.0f;
    Voice_ApplyMix(v);
    v->nextLive = g_voices.live;
    g_voices.live = v;
    v->output = output;
    // The pool link is cleared here, so a voice has to be opened before it is added to a pool;
    // opening it afterwards would cut the pool's chain at this voice.
    v->nextInPool = nullptr;
    v->ownerPriority = 0;
    v->stealPending = 0;
    v->owner = nullptr;
    // Gives the voice the pause the others already have, so the matching Voice_ResumeAll brings
    // its count back to 0.
    if (g_voices.pauseDepth > 0) Voice_Pause(v);
    return 1;
}

// Closes the voice and gives back everything Voice_Play took. It does nothing on a closed voice,
// so a second call is harmless.
void Voice_Release(SOUND_VOICE* v) {
    if (v->channels <= 0) return;
    // Whoever waits on the queue hears that it ended.
    if (v->busy) Voice_Stop(v);
    // The owning handle must not keep pointing at a closed voice; with voice null its calls only
    // store settings until it claims again.
    if (v->owner != nullptr) v->owner->voice = nullptr;
    v->owner = nullptr;
    if (v->streamed) {
        // Signalled before the slot is given up, because the next voice in this slot uses the same
        // two barrier numbers.
        InputSync_SignalBarrier(AdvanceBarrier(v));
        InputSync_SignalBarrier(PrimedBarrier(v));
        --g_voices.streamedCount;
        g_voices.slotMask &= ~(1u << v->streamSlot);
        v->streamed = 0;
    }
    if (OnFadeList(v)) Voice_CancelFade(v);
    // The stream has to let go of its sound before the sample and block buffers it works in are
    // freed.
    StopStream(v);
    AudioStream_Reset(&v->stream);
    Snd_Free(v->sampleBuffer);
    v->sampleBuffer = nullptr;
    ArenaFree(v->blockBuffer, v->channels);
    v->blockBuffer = nullptr;
    if (v->workBuffer != nullptr) {
        if (ZQHEAPINTERFACE* heap = Main_FindGameHeap()) heap->Free(v->workBuffer, kSource, __LINE__);
        v->workBuffer = nullptr;
        v->workSize = 0;
    }
    // Zeroed after ArenaFree, which needs the channel count to know how many blocks to return.
    v->channels = 0;
    v->pauseCount = 0;
    Unlink(&g_voices.live, v, &SOUND_VOICE::nextLive);
}

// ---------------------------------------------------------------------------------------------
// Queues on a voice

int32_t Voice_SetQueue(SOUND_VOICE* v, const SOUND_QUEUE* q) {
    if (v->busy || v->channels <= 0) return 0;
    // The voice has one stream and so one format, taken from the first bank or memory entry. This
    // must precede SoundQueue_Assign, because Voice_Reformat clears the voice's own queue. A queue
    // of delays and callbacks keeps the current format.
    for (int32_t i = 0; i < q->count; ++i) {
        if (!IsStreamEntry(q->entries[i])) continue;
        AUDIO_FORMAT f{};
        FormatOf(q->entries[i], &f);
        if (!Voice_Reformat(v, &f)) return 0;
        break;
    }
    SoundQueue_Assign(&v->queue, q);
    v->elapsed = 0.0f;
    v->busy = 1;
    v->hold = 1;
    v->current = -1;
    for (int32_t i = 0; i < v->queue.count; ++i) {
        SOUND_QUEUE_ENTRY& e = v->queue.entries[i];
        if (IsStreamEntry(e)) GateAndQueue(v, e, true);
    }
    return 1;
}

// Sets the queue and lifts the hold at once; Voice_NextSegment moves current from -1 to entry 0
// and opens the first gates.
int32_t Voice_QueueSegments(SOUND_VOICE* v, const SOUND_QUEUE* q) {
    if (!Voice_SetQueue(v, q)) return 0;
    if (v->hold) {
        v->hold = 0;
        Voice_NextSegment(v);
    }
    return 1;
}

// Adds q behind what is playing, or starts it when the voice is idle. The formats must match as
// the stream is not set up anew. On a busy voice the done callback of the queue already there
// stays in force and that of q is not taken over.
int32_t Voice_AppendSegments(SOUND_VOICE* v, const SOUND_QUEUE* q) {
    if (!v->busy) return Voice_QueueSegments(v, q);
    SOUND_QUEUE& mine = v->queue;
    if (q->sampleRate != mine.sampleRate || q->codec != mine.codec || q->channels != mine.channels) return 0;
    if (mine.count + q->count >= SOUND_QUEUE_ENTRIES) return 0;
    const int32_t oldCount = mine.count;
    for (int32_t i = 0; i < q->count; ++i) {
        SOUND_QUEUE_ENTRY& e = mine.entries[mine.count++];
        SoundQueueEntry_Assign(&e, &q->entries[i]);
        if (IsStreamEntry(e)) GateAndQueue(v, e, false);
    }
    mine.totalDuration += q->totalDuration;
    if (v->streamed) InputSync_SignalBarrier(AdvanceBarrier(v));
    v->advanceWait = v->advancePending = 0;
    // The voice had already run past its last entry and was waiting to finish. Stepping back lets
    // Voice_NextSegment land on the first new entry: with 3 old entries current goes 3, 2, then 3
    // again, which now exists.
    if (v->current == oldCount) {
        --v->current;
        Voice_NextSegment(v);
    }
    return 1;
}

// Moves to the next entry and prepares it. Past the end, and on a callback entry, it sets
// advancePending, so that a streamed voice meets the advance barrier before the queue ends or the
// callback runs.
void Voice_NextSegment(SOUND_VOICE* v) {
    ++v->current;
    if (v->current >= v->queue.count) {
        v->advancePending = 1;
        return;
    }
    SOUND_QUEUE_ENTRY& e = v->queue.entries[v->current];
    if (IsStreamEntry(e)) {
        // A run of stream entries plays without gaps: every gate of the run opens now.
        for (;;) {
            SOUND_QUEUE_ENTRY& s = v->queue.entries[v->current];
            if (Gate(s) != kNoSerial) AudioStream_RemoveSegment(&v->stream, Gate(s));
            Gate(s) = kNoSerial;
            if (v->current + 1 >= v->queue.count || !IsStreamEntry(v->queue.entries[v->current + 1])) break;
            // current ends on the last entry of the run, so Voice_Update waits for that one alone.
            // With bank, bank, delay, the first call opens both gates and leaves current at 1; the
            // next call reaches the delay at 2.
            ++v->current;
        }
    } else if (e.kind == SOUND_ENTRY_DELAY) {
        v->delayTimer = 0.0f;
    } else if (e.kind == SOUND_ENTRY_CALLBACK) {
        v->advancePending = 1;
    }
}

// Says whether the stream has read as much as it can for now: either nothing is left to read, or
// the next read no longer fits. With a read buffer of 4096 filled to 3072, a maxRead of 2048 and
// 10000 bytes left, the room of 1024 is too small, so the result is 1; filled to 1024 it would be
// 0.
int32_t Voice_IsStreamPrimed(SOUND_VOICE* v) {
    const AUDIO_STREAM& st = v->stream;
    uint64_t remaining = 0;
    // The active list is circular and closed by its own head, so the walk ends there and not at
    // null. Pause segments are the gates and carry no data.
    for (const AUDIO_SEGMENT* s = st.activeList.next; s != &st.activeList; s = s->next)
        if (s->kind != SEGMENT_PAUSE && s->bytesRead < s->length) remaining += s->length - s->bytesRead;
    if (remaining == 0) return 1;
    const uint32_t room = st.read.size > st.read.fill ? st.read.size - st.read.fill : 0;
    uint64_t next = st.maxRead < remaining ? st.maxRead : remaining;
    return room < next ? 1 : 0;
}

// Per-frame step: applies pitch and mix, tracks priming, then walks the queue as far as it can go
// now. Priming is checked before the hold, so a queue loaded with Voice_SetQueue can become primed
// while it waits to be started.
void Voice_Update(SOUND_VOICE* v, float dt) {
    // 1200 cents make an octave, so a pitch of 600 is passed on as 0.5. Voice_SetPitch only stores
    // the value; it takes effect here.
    AudioStream_SetPitch(&v->stream, v->pitch / 1200.0f);
    Voice_ApplyMix(v);
    if (!v->busy) return;
    if (!v->primed && Voice_IsStreamPrimed(v)) {
        // Request and test fall in separate updates, so a streamed voice counts as primed one
        // update after its request at the earliest.
        if (v->streamed && !v->primedRequested) {
            InputSync_RequestBarrier(PrimedBarrier(v));
            v->primedRequested = 1;
        } else if (!v->streamed || InputSync_IsBarrierReached(PrimedBarrier(v))) {
            v->primed = 1;
        }
    }
    if (v->hold) return;
    if (v->pauseCount == 0) v->elapsed += dt;
    for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
        // A paused voice keeps its place: its delays do not run on.
        const float step = pass == 0 && v->pauseCount == 0 ? dt : 0.0f;
        if (v->advancePending) {
            if (v->streamed) {
                if (!v->advanceWait) {
                    InputSync_RequestBarrier(AdvanceBarrier(v));
                    v->advanceWait = 1;
                }
                // advanceWait stays set across frames, so the barrier is requested once and then
                // polled until it is reached.
                if (!InputSync_IsBarrierReached(AdvanceBarrier(v))) return;
                v->advanceWait = 0;
            }
            v->advancePending = 0;
        }
        if (v->current >= v->queue.count) {
            Finish(v);
            return;
        }
        if (v->current < 0) return;
        SOUND_QUEUE_ENTRY& e = v->queue.entries[v->current];
        bool advance = false;
        switch (e.kind) {
        case SOUND_ENTRY_BANK:
        case SOUND_ENTRY_MEMORY:
            // current is the last entry of a run, so this waits until the whole run has been
            // played.
            if (AudioStream_GetSegmentState(&v->stream, Queued(e)) != SEGMENT_FINISHED) return;
            if (!Loops(e)) {
                advance = true;
                break;
            }
            // An endless loop: the look-ahead copy plays on and the data is queued once more.
            Queued(e) = LookAhead(e);
            LookAhead(e) = QueueData(v, e);
            if (Queued(e) == kNoSerial && LookAhead(e) == kNoSerial) return;  // the stream has no room now
            // The copy that just became current is checked in another pass right away, as it may
            // have finished too; kMaxPasses bounds this.
            continue;
        case SOUND_ENTRY_DELAY:
            v->delayTimer += step;
            // The comparison is strict. A delay of 0.05 s at 0.02 s a frame counts 0.02, 0.04,
            // 0.06 and ends in the third frame.
            advance = v->delayTimer > e.delay.seconds;
            break;
        case SOUND_ENTRY_CALLBACK:
            // A callback returning 0 holds the queue here and is called again in the next update;
            // a null function is passed over. The first argument is 0 in normal play and 1 when
            // the entry is skipped by a stop.
            advance = e.callback.function == nullptr || e.callback.function(0, e.callback.user) != 0;
            if (!v->busy) return;  // the callback stopped the voice
            break;
        default:
            advance = true;
            break;
        }
        if (!advance) return;
        Voice_NextSegment(v);
    }
}

// Ends the queue early. Callback entries not yet passed, the current one included, are called with
// 1 so their owners hear of it, and then the done callback gets 1 as well. An idle voice calls
// nothing.
void Voice_Stop(SOUND_VOICE* v) {
    if (!v->busy) return;
    if (v->streamed) {
        // Barriers this voice may have requested are signalled, since it will not come back to
        // wait on them.
        InputSync_SignalBarrier(AdvanceBarrier(v));
        InputSync_SignalBarrier(PrimedBarrier(v));
    }
    v->advanceWait = v->advancePending = v->primed = v->primedRequested = 0;
    StopStream(v);
    FlushStream(v);
    // Cleared before the callbacks run, so one that calls Voice_Stop itself returns at once
    // instead of repeating the loop.
    v->busy = 0;
    v->hold = 0;
    for (int32_t i = v->current < 0 ? 0 : v->current; i < v->queue.count; ++i) {
        SOUND_QUEUE_ENTRY& e = v->queue.entries[i];
        if (e.kind == SOUND_ENTRY_CALLBACK && e.callback.function != nullptr) e.callback.function(1, e.callback.user);
    }
    SOUND_QUEUE_DONE done = v->queue.done;
    void* user = v->queue.doneUser;
    SoundQueue_Clear(&v->queue);
    v->current = -1;
    if (done != nullptr) done(1, user);
}

// Sets an open voice up for another format and leaves it idle, with pause count and output kept.
// The stop comes before the format check, so the current queue ends even when the result is 0. A
// voice opened with 2 channels accepts 1 or 2; a closed one has 0 and accepts none.
int32_t Voice_Reformat(SOUND_VOICE* v, const AUDIO_FORMAT* f) {
    Voice_Stop(v);
    // The buffers were sized for the channels the voice was opened with.
    if (f == nullptr || f->channels < 1 || f->channels > v->channels) return 0;
    AudioStream_Resume(&v->stream);
    StopStream(v);
    Configure(v, f);
    FlushStream(v);
    v->hold = v->busy = 0;
    v->advanceWait = v->advancePending = v->primed = v->primedRequested = 0;
    SoundQueue_Clear(&v->queue);
    AudioStream_SetSendIndex(&v->stream, v->output);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// The mix

void Voice_ApplyMix(SOUND_VOICE* v) {
    SOUND s = Sound(v);
    if (s == nullptr) return;
    v->effectiveVolume = Math_Clamp01(v->group != nullptr ? VolumeGroup_Apply(v->group, v->volume) : v->volume);
    Snd_SetVolume(s, v->effectiveVolume);
    if (v->mixMode == 0) {
        if (Snd_CountVoices(s) == 2) {
            const float p = v->pan;
            // For a stereo sound each channel is panned by itself, and the pan squeezes one of
            // them across. Pan 0 gives -1 and 1, pan 0.5 gives 0 and 1, pan -0.5 gives -1 and 0,
            // and pan 1 puts both at 1.
            float left = -1.0f, right = 1.0f;
            if (p > 0.0f) left = 2.0f * p - 1.0f;
            if (p < 0.0f) right = 2.0f * p + 1.0f;
            Snd_SetHeadPan(s, left);
            Snd_SetHeadPan(Snd_NextVoice(s), right);
        } else {
            Snd_SetPan(s, v->pan);
        }
        Snd_SetAuxLevel(s, v->frontBack);
    } else {
        Snd_SetOutputMode(s, 2);
        for (int32_t c = 0; c < 6; ++c) Snd_SetLevels(s, c, v->levels[c]);
    }
    Snd_SetEq(s, 0, v->effectLevel, AUDIO_EFFECT_FLOOR);
}

void Voice_SetVolume(SOUND_VOICE* v, float volume) {
    v->volume = volume;
    v->effectiveVolume = Math_Clamp01(v->group != nullptr ? VolumeGroup_Apply(v->group, volume) : volume);
    Voice_ApplyMix(v);
}

// Does not touch the engine sound; the new group is heard with the next Voice_ApplyMix.
void Voice_SetVolumeGroup(SOUND_VOICE* v, const VOLUME_GROUP* group) {
    v->group = group;
    v->effectiveVolume = Math_Clamp01(group != nullptr ? VolumeGroup_Apply(group, v->volume) : v->volume);
}

void Voice_SetPitch(SOUND_VOICE* v, float cents) { v->pitch = cents; }

void Voice_SetPan(SOUND_VOICE* v, float pan) {
    // Callers pass 0 to 1 with 0.5 in the middle, and the voice stores -1 to 1: 0.25 becomes -0.5.
    // Voice_SetFrontBack converts the same way.
    v->pan = 2.0f * pan - 1.0f;
    Voice_ApplyMix(v);
}

void Voice_SetFrontBack(SOUND_VOICE* v, float frontBack) {
    v->frontBack = 2.0f * frontBack - 1.0f;
    Voice_ApplyMix(v);
}

void Voice_SetEffectLevel(SOUND_VOICE* v, float level) {
    v->effectLevel = level;
    if (SOUND s = Sound(v)) Snd_SetEq(s, 0, level, AUDIO_EFFECT_FLOOR);
}

void Voice_SetChannelLevels(SOUND_VOICE* v, float a, float b, float c, float d, float e, float f) {
    // The second and third arguments change places: levels[1] holds c and levels[2] holds b.
    const float inOrder[6] = {a, c, b, d, e, f};
    for (int32_t i = 0; i < 6; ++i) v->levels[i] = inOrder[i];
    // From here on Voice_ApplyMix uses the six levels and ignores pan and frontBack, until
    // Voice_SetPanMode switches back.
    v->mixMode = 1;
    if (SOUND s = Sound(v)) {
        Snd_SetOutputMode(s, 2);
        for (int32_t i = 0; i < 6; ++i) Snd_SetLevels(s, i, v->levels[i]);
    }
}

void Voice_SetPanMode(SOUND_VOICE* v) {
    v->mixMode = 0;
    if (SOUND s = Sound(v)) {
        Snd_SetOutputMode(s, 0);
        Voice_ApplyMix(v);
    }
}

// Changing the output stops the queue, callbacks included, because the engine sound is given up
// and the next queue starts the stream on the new send index.
void Voice_SetOutput(SOUND_VOICE* v, int32_t output) {
    Voice_Stop(v);
    v->output = output;
    StopStream(v);
    AudioStream_SetSendIndex(&v->stream, output);
    FlushStream(v);
    if (SOUND s = Sound(v); s != nullptr && (output == 0 || output == 1)) Snd_SetSendFlag(s, output, 1);
}

int32_t Voice_IsBusy(const SOUND_VOICE* v) { return v->busy; }
int32_t Voice_IsPrimed(const SOUND_VOICE* v) { return v->primed; }
// A loop is counted once in totalDuration while elapsed runs on, so the result can fall below
// zero.
float Voice_GetRemainingTime(const SOUND_VOICE* v) { return v->busy ? v->queue.totalDuration - v->elapsed : 0.0f; }

// Pauses nest: the stream stops on the first and runs again when Voice_Resume has matched every
// one. A voice paused by its handle and by Voice_PauseAll needs both undone.
void Voice_Pause(SOUND_VOICE* v) {
    if (v->pauseCount++ == 0) AudioStream_Pause(&v->stream);
}

void Voice_Resume(SOUND_VOICE* v) {
    if (v->pauseCount <= 0) return;
    if (--v->pauseCount == 0) AudioStream_Resume(&v->stream);
}

// Fades from the present volume. A voice already fading keeps its place on the list and takes the
// new target, time and callback; the callback it replaces is not called.
void Voice_FadeTo(SOUND_VOICE* v, VOICE_FADE_DONE done, float target, float seconds, void* user) {
    v->fadeTarget = target;
    v->fadeLeft = seconds;
    v->fadeDone = done;
    v->fadeUser = user;
    if (!OnFadeList(v)) {
        v->fadeVisited = 0;
        v->nextFade = g_voices.fades;
        g_voices.fades = v;
    }
}

// Stops the fade where it is, without jumping to the target, and still calls fadeDone, so whoever
// waits for the end is told.
void Voice_CancelFade(SOUND_VOICE* v) {
    if (!OnFadeList(v)) return;
    Unlink(&g_voices.fades, v, &SOUND_VOICE::nextFade);
    VOICE_FADE_DONE done = v->fadeDone;
    v->fadeDone = nullptr;
    if (done != nullptr) done(v->fadeUser);
}

// ---------------------------------------------------------------------------------------------
// Queue building

void SoundQueueEntry_Init(SOUND_QUEUE_ENTRY* entry) {
    std::memset(static_cast<void*>(entry), 0, sizeof *entry);
    entry->kind = SOUND_ENTRY_FREE;
}

// Balances the acquire made when a memory entry was added or copied. The entry is reset
// afterwards, so releasing it again does nothing.
void SoundQueueEntry_Release(SOUND_QUEUE_ENTRY* entry) {
    if (entry->kind == SOUND_ENTRY_MEMORY && entry->memory.release != nullptr)
        entry->memory.release(entry->memory.releaseArgument);
    SoundQueueEntry_Init(entry);
}

void SoundQueueEntry_Assign(SOUND_QUEUE_ENTRY* destination, const SOUND_QUEUE_ENTRY* source) {
    // Without this test the release below would wipe the source before it is copied.
    if (destination == source) return;
    SoundQueueEntry_Release(destination);
    std::memcpy(static_cast<void*>(destination), source, sizeof *destination);
    // Every copy holds its own acquisition.
    if (destination->kind == SOUND_ENTRY_MEMORY && destination->memory.acquire != nullptr)
        destination->memory.acquire(destination->memory.acquireArgument);
}

// For raw memory: it overwrites without releasing anything. A queue that already has entries goes
// through SoundQueue_Clear instead, or its acquisitions would be lost.
void SoundQueue_Init(SOUND_QUEUE* queue) {
    std::memset(static_cast<void*>(queue), 0, sizeof *queue);
    for (SOUND_QUEUE_ENTRY& e : queue->entries) SoundQueueEntry_Init(&e);
}

void SoundQueue_Clear(SOUND_QUEUE* queue) {
    for (SOUND_QUEUE_ENTRY& e : queue->entries) SoundQueueEntry_Release(&e);
    queue->count = 0;
    queue->sampleRate = queue->codec = queue->channels = 0;
    queue->totalDuration = 0.0f;
    queue->done = nullptr;
    queue->doneUser = nullptr;
}

void SoundQueue_Destroy(SOUND_QUEUE* queue) {
    for (int32_t i = SOUND_QUEUE_ENTRIES - 1; i >= 0; --i) SoundQueueEntry_Release(&queue->entries[i]);
    queue->count = 0;
}

void SoundQueue_Assign(SOUND_QUEUE* destination, const SOUND_QUEUE* source) {
    if (destination == source) return;
    SoundQueue_Clear(destination);
    const int32_t n = source->count < 0 ? 0 : source->count > SOUND_QUEUE_ENTRIES ? SOUND_QUEUE_ENTRIES : source->count;
    for (int32_t i = 0; i < n; ++i) SoundQueueEntry_Assign(&destination->entries[i], &source->entries[i]);
    destination->count = n;
    // The whole triple goes with the queue, so bank segments of its format may be appended.
    destination->sampleRate = source->sampleRate;
    destination->codec = source->codec;
    destination->channels = source->channels;
    destination->totalDuration = source->totalDuration;
    destination->done = source->done;
    destination->doneUser = source->doneUser;
}

namespace {

// The next slot, or null when the queue is full or ends in a looping bank segment.
SOUND_QUEUE_ENTRY* NextSlot(SOUND_QUEUE* q) {
    if (q->count < 0 || q->count >= SOUND_QUEUE_ENTRIES) return nullptr;
    if (q->count > 0) {
        const SOUND_QUEUE_ENTRY& last = q->entries[q->count - 1];
        if (last.kind == SOUND_ENTRY_BANK && last.bank.loop) return nullptr;
    }
    SOUND_QUEUE_ENTRY* e = &q->entries[q->count];
    SoundQueueEntry_Release(e);
    return e;
}

}  // namespace

// All bank segments of a queue share one format, because one stream plays them. A sampleRate of 0
// means no format yet, and the first bank segment sets it; after a 2-channel bank, a 1-channel one
// is refused. The checks come before any change, so a refusal leaves format, count and duration as
// they were.
int32_t SoundQueue_AddBankSegment(SOUND_QUEUE* q, const BANK_SEGMENT* segment, int32_t loop, float duration) {
    if (segment == nullptr || segment->bank == nullptr) return 0;
    const AUDIO_FORMAT& f = segment->bank->format;
    if (q->sampleRate != 0 && (q->sampleRate != f.sampleRate || q->codec != f.codec || q->channels != f.channels))
        return 0;
    SOUND_QUEUE_ENTRY* e = NextSlot(q);
    if (e == nullptr) return 0;
    if (q->sampleRate == 0) {
        q->sampleRate = f.sampleRate;
        q->codec = f.codec;
        q->channels = f.channels;
    }
    e->kind = SOUND_ENTRY_BANK;
    e->bank.loop = loop;
    e->bank.queued = e->bank.gate = e->bank.lookAhead = kNoSerial;
    e->bank.segment = *segment;
    q->totalDuration += duration;
    ++q->count;
    return 1;
}

int32_t SoundQueue_AddBankSegmentTimed(SOUND_QUEUE* q, const BANK_SEGMENT* segment, int32_t loop) {
    return SoundQueue_AddBankSegment(q, segment, loop, segment != nullptr ? segment->duration : 0.0f);
}

// Memory segments neither set nor check the queue's format.
int32_t SoundQueue_AddMemorySegment(SOUND_QUEUE* q, const SOUND_MEMORY_SOURCE* source, const void* data,
                                    int32_t length, int32_t loop, float duration, SOUND_MEMORY_CALLBACK acquire,
                                    void* acquireArgument, SOUND_MEMORY_CALLBACK release, void* releaseArgument) {
    if (length < 0) return 0;
    SOUND_QUEUE_ENTRY* e = NextSlot(q);
    if (e == nullptr) return 0;
    e->kind = SOUND_ENTRY_MEMORY;
    e->memory.loop = loop;
    e->memory.queued = e->memory.gate = e->memory.lookAhead = kNoSerial;
    e->memory.source = source;
    e->memory.data = data;
    e->memory.length = length;
    e->memory.acquire = acquire;
    e->memory.acquireArgument = acquireArgument;
    e->memory.release = release;
    e->memory.releaseArgument = releaseArgument;
    // This acquisition belongs to the queue's own entry and is undone by SoundQueueEntry_Release;
    // a refused segment is not acquired.
    if (acquire != nullptr) acquire(acquireArgument);
    q->totalDuration += duration;
    ++q->count;
    return 1;
}

int32_t SoundQueue_AddMemorySegmentTimed(SOUND_QUEUE* q, const SOUND_MEMORY_SOURCE* source, const void* data,
                                         int32_t length, int32_t loop, SOUND_MEMORY_CALLBACK acquire,
                                         void* acquireArgument, SOUND_MEMORY_CALLBACK release, void* releaseArgument) {
    return SoundQueue_AddMemorySegment(q, source, data, length, loop, source != nullptr ? source->duration : 0.0f,
                                       acquire, acquireArgument, release, releaseArgument);
}

int32_t SoundQueue_AddMemoryData(SOUND_QUEUE* q, const SOUND_MEMORY_SOURCE* source, const void* data, int32_t length,
                                 int32_t loop) {
    return SoundQueue_AddMemorySegmentTimed(q, source, data, length, loop, nullptr, nullptr, nullptr, nullptr);
}

int32_t SoundQueue_AddDelay(SOUND_QUEUE* q, float seconds) {
    SOUND_QUEUE_ENTRY* e = NextSlot(q);
    if (e == nullptr) return 0;
    e->kind = SOUND_ENTRY_DELAY;
    e->delay.seconds = seconds;
    q->totalDuration += seconds;
    ++q->count;
    return 1;
}

// Adds nothing to totalDuration, so time a callback spends holding the queue is not part of the
// remaining time.
int32_t SoundQueue_AddCallback(SOUND_QUEUE* q, SOUND_QUEUE_CALLBACK callback, void* user) {
    SOUND_QUEUE_ENTRY* e = NextSlot(q);
    if (e == nullptr) return 0;
    e->kind = SOUND_ENTRY_CALLBACK;
    e->callback.function = callback;
    e->callback.user = user;
    ++q->count;
    return 1;
}

void SoundQueue_SetDoneCallback(SOUND_QUEUE* q, SOUND_QUEUE_DONE done, void* user) {
    q->done = done;
    q->doneUser = user;
}

// A segment ends where the next one starts, so the bank needs one entry more than its
// segmentCount. With starts 0, 4096 and 10240, segment 1 covers 4096 to 10240. An index out of
// range gives an empty piece with no duration; starts out of order give an empty range but keep
// the duration.
BANK_SEGMENT AudioStreamBank_GetSegment(const AUDIO_STREAM_BANK* bank, int32_t index) {
    BANK_SEGMENT s{bank, 0, 0, 0.0f};
    if (bank == nullptr || index < 0 || index >= bank->segmentCount) return s;
    const uint32_t start = bank->entries[index].start;
    const uint32_t end = bank->entries[index + 1].start;
    s.duration = bank->entries[index].duration;
    if (start <= end) {
        s.start = static_cast<int32_t>(start);
        s.end = static_cast<int32_t>(end);
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Handles and pools

namespace {

void HandleDefaults(VOICE_HANDLE* h) {
    h->voice = nullptr;
    h->group = nullptr;
    h->volume = 1.0f;
    h->pitch = 0.0f;
    // Handle pan runs from 0 to 1, so 0.5 reaches the voice as 0, the middle.
    h->pan = 0.5f;
    h->frontBack = 1.0f;
    h->effectLevel = 0.0f;
    h->output = -1;
    h->channelMode = 0;
    for (float& l : h->levels) l = 0.0f;
}

}  // namespace

void VoiceHandle_Init(VOICE_HANDLE* h, VOICE_POOL* pool, int32_t priority, VOICE_STEAL_CALLBACK steal, int32_t user) {
    HandleDefaults(h);
    h->pool = pool;
    h->priority = priority;
    h->steal = steal;
    h->stealUser = user;
}

// Binds the handle to one voice for good: with no pool, VoiceHandle_Release leaves the voice in
// place, and the voice's owner is not set.
void VoiceHandle_InitFixed(VOICE_HANDLE* h, SOUND_VOICE* voice) {
    VoiceHandle_Init(h, nullptr, 0, nullptr, 0);
    h->voice = voice;
}

// Returns 0 when the handle has a voice it may use, 1 when a polite request is waiting for the
// present owner to let go, and 2 when there is none to be had. A handle whose own voice is marked
// for stealing also gets 2. A newly won voice receives the handle's stored settings.
int32_t VoiceHandle_Claim(VOICE_HANDLE* h, int32_t polite) {
    if (h->voice != nullptr) return h->voice->stealPending ? 2 : 0;
    if (h->pool == nullptr) return 2;
    const int32_t result = VoicePool_Claim(h->pool, h, polite);
    if (result == 0) VoiceHandle_Apply(h);
    return result;
}

void VoiceHandle_Detach(VOICE_HANDLE* h) {
    SOUND_VOICE* v = h->voice;
    if (v == nullptr) return;
    // Stopped while the handle still holds the voice, so the queue's callbacks run before the link
    // is broken.
    Voice_Stop(v);
    // A fixed handle is not registered as owner, and the voice may belong to another handle, so
    // the owner is cleared only if it is this one.
    if (v->owner == h) v->owner = nullptr;
    h->voice = nullptr;
}

void VoiceHandle_Release(VOICE_HANDLE* h) {
    if (h->voice == nullptr || h->pool == nullptr) return;
    VoiceHandle_Detach(h);
}

int32_t VoiceHandle_Play(VOICE_HANDLE* h, const SOUND_QUEUE* q) {
    if (h->voice != nullptr) {
        Voice_QueueSegments(h->voice, q);
        return 0;
    }
    // Without a voice the queue cannot play, so its callback entries are told at once with 1, as
    // Voice_Stop would do.
    for (int32_t i = 0; i < q->count && i < SOUND_QUEUE_ENTRIES; ++i) {
        const SOUND_QUEUE_ENTRY& e = q->entries[i];
        if (e.kind == SOUND_ENTRY_CALLBACK && e.callback.function != nullptr) e.callback.function(1, e.callback.user);
    }
    return 0;
}

int32_t VoiceHandle_Append(VOICE_HANDLE* h, const SOUND_QUEUE* q) {
    return h->voice != nullptr ? Voice_AppendSegments(h->voice, q) : 0;
}

// Brings a voice in line with the handle's stored settings. Voice_SetOutput stops the voice, so
// this belongs before a queue is started, as after a claim or a reformat.
void VoiceHandle_Apply(VOICE_HANDLE* h) {
    SOUND_VOICE* v = h->voice;
    if (v == nullptr) return;
    Voice_SetOutput(v, h->output);
    Voice_SetVolumeGroup(v, h->group);
    Voice_SetVolume(v, h->volume);
    Voice_SetPitch(v, h->pitch);
    Voice_SetEffectLevel(v, h->effectLevel);
    if (h->channelMode) {
        Voice_SetChannelLevels(v, h->levels[0], h->levels[1], h->levels[2], h->levels[3], h->levels[4], h->levels[5]);
    } else {
        Voice_SetPanMode(v);
        Voice_SetPan(v, h->pan);
        Voice_SetFrontBack(v, h->frontBack);
    }
}

void VoiceHandle_SetVolumeGroup(VOICE_HANDLE* h, const VOLUME_GROUP* group) {
    h->group = group;
    if (h->voice != nullptr) Voice_SetVolumeGroup(h->voice, group);
}

void VoiceHandle_SetVolume(VOICE_HANDLE* h, float volume) {
    h->volume = volume;
    if (h->voice != nullptr) Voice_SetVolume(h->voice, volume);
}

void VoiceHandle_SetPitch(VOICE_HANDLE* h, float cents) {
    h->pitch = cents;
    if (h->voice != nullptr) Voice_SetPitch(h->voice, cents);
}

void VoiceHandle_SetPan(VOICE_HANDLE* h, float pan) {
    h->pan = pan;
    if (h->voice != nullptr) Voice_SetPan(h->voice, pan);
}

void VoiceHandle_SetFrontBack(VOICE_HANDLE* h, float frontBack) {
    h->frontBack = frontBack;
    if (h->voice != nullptr) Voice_SetFrontBack(h->voice, frontBack);
}

void VoiceHandle_SetEffectLevel(VOICE_HANDLE* h, float level) {
    h->effectLevel = level;
    if (h->voice != nullptr) Voice_SetEffectLevel(h->voice, level);
}

void VoiceHandle_SetChannelLevels(VOICE_HANDLE* h, float a, float b, float c, float d, float e, float f) {
    const float levels[6] = {a, b, c, d, e, f};
    for (int32_t i = 0; i < 6; ++i) h->levels[i] = levels[i];
    // Nothing here but HandleDefaults sets this back to 0, so later claims keep using the six
    // levels.
    h->channelMode = 1;
    if (h->voice != nullptr) Voice_SetChannelLevels(h->voice, a, b, c, d, e, f);
}

void VoiceHandle_SetOutput(VOICE_HANDLE* h, int32_t output) {
    h->output = output;
    if (h->voice != nullptr) Voice_SetOutput(h->voice, output);
}

void VoiceHandle_Pause(VOICE_HANDLE* h) {
    if (h->voice != nullptr) Voice_Pause(h->voice);
}

void VoiceHandle_Resume(VOICE_HANDLE* h) {
    if (h->voice != nullptr) Voice_Resume(h->voice);
}

void VoiceHandle_Stop(VOICE_HANDLE* h) {
    if (h->voice != nullptr) Voice_Stop(h->voice);
}

int32_t VoiceHandle_Reformat(VOICE_HANDLE* h, const AUDIO_STREAM_BANK* bank) {
    if (h->voice == nullptr || bank == nullptr) return 0;
    const int32_t done = Voice_Reformat(h->voice, &bank->format);
    // Runs even after a refused format, since Voice_Reformat has stopped the voice either way.
    VoiceHandle_Apply(h);
    return done;
}

float VoiceHandle_GetRemainingTime(const VOICE_HANDLE* h) {
    return h->voice != nullptr ? Voice_GetRemainingTime(h->voice) : 0.0f;
}

int32_t VoiceHandle_IsBusy(const VOICE_HANDLE* h) { return h->voice != nullptr ? Voice_IsBusy(h->voice) : 0; }
// Without a voice there is nothing to wait for, so a caller polling for readiness is not held up.
int32_t VoiceHandle_IsPrimed(const VOICE_HANDLE* h) { return h->voice != nullptr ? Voice_IsPrimed(h->voice) : 1; }
SOUND_VOICE* VoiceHandle_GetVoice(const VOICE_HANDLE* h) { return h->voice; }

// Pushes at the head. A voice has a single nextInPool link, so it can be in one pool at a time.
void VoicePool_Add(VOICE_POOL* pool, SOUND_VOICE* voice) {
    voice->nextInPool = pool->head;
    pool->head = voice;
}

SOUND_VOICE* VoicePool_RemoveFirst(VOICE_POOL* pool) {
    SOUND_VOICE* v = pool->head;
    if (v != nullptr) {
        pool->head = v->nextInPool;
        v->nextInPool = nullptr;
    }
    return v;
}

// Picks a voice for h. A lower number is the higher priority: a free voice wins at once, otherwise
// only owners with a larger number than h can lose theirs. For a request of 3 with owners at 3, 5
// and 5 and 1.0, 2.0 and 0.5 s left, the first is passed over and the third is chosen.
int32_t VoicePool_Claim(VOICE_POOL* pool, VOICE_HANDLE* h, int32_t polite) {
    SOUND_VOICE* chosen = nullptr;
    bool free = false;
    for (SOUND_VOICE* v = pool->head; v != nullptr; v = v->nextInPool) {
        if (v->owner == nullptr) {
            chosen = v;
            free = true;
            break;
        }
        if (v->ownerPriority <= h->priority) continue;
        if (chosen == nullptr) {
            chosen = v;
            continue;
        }
        if (v->stealPending != chosen->stealPending) {
            // A voice already marked is preferred, so repeated polite requests stay with one voice
            // instead of marking more of them.
            if (v->stealPending) chosen = v;
            continue;
        }
        if (v->ownerPriority != chosen->ownerPriority) {
            if (v->ownerPriority > chosen->ownerPriority) chosen = v;
            continue;
        }
        // Between equals the voice nearest its end goes, which cuts off the least sound.
        if (Voice_GetRemainingTime(v) < Voice_GetRemainingTime(chosen)) chosen = v;
    }
    if (chosen == nullptr) return 2;
    if (polite && !free) {
        VOICE_HANDLE* owner = chosen->owner;
        // The argument 1 asks the owner to give up the voice in its own time. A result of 0 lets
        // it fade to silence over half a second; any other result, or no steal callback, leaves
        // the volume alone. The owner keeps the voice until it detaches, and a later claim then
        // finds it free.
        if (owner->steal != nullptr && owner->steal(1, owner->stealUser) == 0)
            Voice_FadeTo(chosen, nullptr, 0.0f, 0.5f, nullptr);
        chosen->stealPending = 1;
        return 1;
    }
    VOICE_HANDLE* old = chosen->owner;
    if (!polite && old != nullptr && old->steal != nullptr) old->steal(0, old->stealUser);
    // Ended before the takeover, so the old owner's fade does not go on pulling down the new
    // owner's volume.
    if (OnFadeList(chosen)) Voice_CancelFade(chosen);
    Voice_Stop(chosen);
    // The owner is read again instead of using old, because the steal callback or those run by
    // Voice_Stop may have detached the old handle already.
    if (chosen->owner != nullptr) chosen->owner->voice = nullptr;
    chosen->owner = h;
    chosen->ownerPriority = h->priority;
    chosen->stealPending = 0;
    h->voice = chosen;
    return 0;
}
