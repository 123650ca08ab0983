/*
 * Decodes Speex frames in a frame callback and passes the samples to a voice-queue function. A
 * decoder's memory block holds its bit reader, one frame of floats, a single stream record and the
 * slot buffers, so a decoder runs one stream at a time. Starting a stream links it into a
 * module-wide list; pump rounds then move it from coded input through the slots to the voice until
 * both are empty, unlink it and call its end callback. That callback may start or end streams or
 * pump again, and the list handling allows for this.
 */
#include "audio/speech.h"

#include "core/lib.h"
#include "core/maths.h"
#include "core/thread.h"

#include <speex/speex.h>

#include <cstring>

static_assert(sizeof(void*) != 4 || sizeof(SpeexBits) == 36, "the arena holds the bit reader");

namespace {

constexpr uint32_t kStreamBytes = 1348;

// The stream a running pump visits next; pumps nest when an end callback pumps again.
struct PUMP_WALK {
    SPEECH_STREAM* next;
    PUMP_WALK* outer;
};

struct SPEECH_MODULE {
    int32_t starts;
    SPEECH_DECODER* arena;
    SPEECH_STREAM* running;  // head of the list of running streams
    THREAD_LOCK lock;
    SPEECH_VOICE_QUEUE voiceQueue;
    const char* error;
    uint32_t rounds;  // pump rounds run, to see whether the frame callbacks reached it
    PUMP_WALK* walks;  // innermost running pump
};

SPEECH_MODULE g_speech = {0, nullptr, nullptr, {}, nullptr, "", 0, nullptr};

// The boundary must be a power of two for the mask to work: rounding 74 up to 4 gives 77 with the
// low two bits cleared, which is 76.
uint8_t* RoundUp(uint8_t* p, uintptr_t to)
{
    return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + to - 1) & ~(to - 1));
}

uint32_t RoundUp(uint32_t v, uint32_t to)
{
    return (v + to - 1) & ~(to - 1);
}

// Samples take two bytes, so a slot is 320 bytes in narrowband and 640 in wideband. The rounding
// keeps each following slot buffer on a 32-byte boundary.
uint32_t SlotBytes(uint32_t samplesPerFrame)
{
    return RoundUp(samplesPerFrame * 2, 32);
}

void Unlink(SPEECH_STREAM* s)
{
    // An end callback may end other streams (and free their memory): no pump may step onto them.
    for (PUMP_WALK* w = g_speech.walks; w; w = w->outer) {
        if (w->next == s) {
            // This has to happen before the stream's own links are cleared below, or the pump
            // would step to null and skip the rest of the list.
            w->next = s->next;
        }
    }
    if (s->previous) {
        s->previous->next = s->next;
    } else if (g_speech.running == s) {
        g_speech.running = s->next;
    }
    if (s->next) {
        s->next->previous = s->previous;
    }
    s->previous = nullptr;
    s->next = nullptr;
}

void Append(SPEECH_STREAM* s)
{
    s->next = nullptr;
    s->previous = nullptr;
    if (!g_speech.running) {
        g_speech.running = s;
        return;
    }
    SPEECH_STREAM* last = g_speech.running;
    while (last->next) {
        last = last->next;
    }
    last->next = s;
    s->previous = last;
}

// The voice has taken the buffer: the slot is free again.
void CompleteSlot(SPEECH_STREAM* s, int32_t success)
{
    // The slot is freed and the read index moved on before the submitting flag clears, so that
    // whoever claims the flag next finds the index already on the following slot.
    if (success) {
        s->slots[s->readIndex].state = SPEECH_SLOT_FREE;
        s->readIndex = (s->readIndex + 1) % SPEECH_RING_SLOTS;
    }
    Lock_Enter(&g_speech.lock);
    s->submitting = 0;
    Lock_Leave(&g_speech.lock);
}

// Decodes the next frame into the slot at the write index. False when nothing was decoded.
bool DecodeOne(SPEECH_STREAM* s)
{
    SPEECH_DECODER* d = s->decoder;
    // A round that reaches the frame limit leaves the remaining input in place, and the next pump
    // carries on from there.
    if (s->remaining <= 0 || s->framesThisRound >= SPEECH_FRAMES_PER_ROUND) {
        return false;
    }
    SPEECH_SLOT& slot = s->slots[s->writeIndex];
    if (slot.state != SPEECH_SLOT_FREE) {
        return false;
    }
    slot.outputPosition = s->outputPosition;
    slot.input = s->input;
    if (!SpeechCodec_DecodeFrame(d, s->input, d->codedBytesPerFrame, d->frame)) {
        // Frames are read whole at a fixed size: after a bad one the rest cannot be trusted.
        s->remaining = 0;
        s->endStatus = SPEECH_END_BAD_DATA;
        g_speech.error = "speech frame does not decode";
        return false;
    }
    for (uint32_t i = 0; i < d->samplesPerFrame; i++) {
        slot.buffer[i] = SpeechCodec_ToSample(d->frame[i]);
    }
    // Output positions count bytes, not samples: each narrowband frame moves the position on by
    // 320. The slot recorded its own position above, before this step.
    s->outputPosition += slot.byteSize;
    s->input += d->codedBytesPerFrame;
    s->remaining -= static_cast<int32_t>(d->codedBytesPerFrame);
    s->writeIndex = (s->writeIndex + 1) % SPEECH_RING_SLOTS;
    slot.state = SPEECH_SLOT_DECODED;
    s->framesThisRound++;
    return true;
}

// Hands decoded slots to the voice in ring order. Returns whether any was queued; inUse
// tells whether a slot is still decoded or queued.
bool QueueDecoded(SPEECH_STREAM* s, bool* inUse)
{
    bool queued = false;
    for (;;) {
        Lock_Enter(&g_speech.lock);
        if (s->submitting) {
            Lock_Leave(&g_speech.lock);
            *inUse = true;
            return queued;
        }
        // The flag claims the slot at the read index; the lock is held just long enough to test
        // and set it, not during the voice call. The completion call clears it again, which lets
        // the loop claim the next slot.
        s->submitting = 1;
        Lock_Leave(&g_speech.lock);

        SPEECH_SLOT& slot = s->slots[s->readIndex];
        if (slot.state != SPEECH_SLOT_DECODED) {
            Lock_Enter(&g_speech.lock);
            s->submitting = 0;
            Lock_Leave(&g_speech.lock);
            *inUse = slot.state != SPEECH_SLOT_FREE;
            return queued;
        }
        slot.state = SPEECH_SLOT_QUEUED;
        // Without a voice queue the slot still completes, so the stream runs through its input and
        // ends as usual.
        if (g_speech.voiceQueue) {
            g_speech.voiceQueue(s->voice, slot.outputPosition, slot.buffer, slot.byteSize);
        }
        s->completion(s->self, 1);
        queued = true;
    }
}

// One pump round; true when the stream has ended.
bool Process(SPEECH_STREAM* s)
{
    s->framesThisRound = 0;
    bool inUse = false;
    // Decoding and queueing alternate, so a slot is normally free again before the next frame
    // needs one. With 114 bytes in mode 0, three passes each decode 38 bytes and queue the result;
    // the fourth does neither and ends the loop.
    for (;;) {
        const bool decoded = DecodeOne(s);
        const bool queued = QueueDecoded(s, &inUse);
        if (!decoded && !queued) {
            break;
        }
    }
    // Input that has run out is not enough: slots filled before a stop or a bad frame must reach
    // the voice before the end is reported.
    return s->remaining <= 0 && !inUse;
}

void Finish(SPEECH_STREAM* s, bool report)
{
    // The stream is unlinked and the decoder marked idle before the callback, because
    // SpeechStream_Start refuses a busy decoder. A new stream on this decoder reuses the same
    // record, so callers must not read the old stream through the pointer after this returns.
    Unlink(s);
    s->decoder->active = nullptr;
    s->inUse = 0;
    if (report && s->endCallback) {
        // The callback may start the decoder's next stream: it is appended behind.
        s->endCallback(s->endStatus, s->user);
    }
}

}  // namespace

void SpeechCodec_StartModule()
{
    if (g_speech.starts++ != 0) {
        return;
    }
    g_speech.arena = nullptr;
    g_speech.running = nullptr;
    // The first start clears the voice queue, so SpeechCodec_SetVoiceQueue has to be called after
    // it. Further starts only raise the count and keep the queue.
    g_speech.voiceQueue = nullptr;
    g_speech.error = "";
    Lock_Init(&g_speech.lock);
    Lib_StartFrameCallbacks();
    Lib_AddFrameCallback(SpeechCodec_Pump, LIB_PLACE_END);
}

void SpeechCodec_StopModule()
{
    // A stop without a matching start does nothing. Streams still running at the last stop are not
    // ended here and their decoders stay busy; SpeechDecoder_Destroy drops them without an end
    // callback while the module is stopped.
    if (g_speech.starts <= 0 || --g_speech.starts != 0) {
        return;
    }
    Lock_Destroy(&g_speech.lock);
    Lib_RemoveFrameCallback(SpeechCodec_Pump);
    Lib_StopFrameCallbacks();
}

void SpeechCodec_SetVoiceQueue(SPEECH_VOICE_QUEUE queue)
{
    g_speech.voiceQueue = queue;
}

void SpeechCodec_Pump()
{
    g_speech.rounds++;
    // The walk record lives on this call's stack and links to the pump it is nested in, so Unlink
    // can correct the next pointer of each one. It must be taken off the chain before the function
    // returns.
    PUMP_WALK walk = {nullptr, g_speech.walks};
    g_speech.walks = &walk;
    for (SPEECH_STREAM* s = g_speech.running; s; s = walk.next) {
        walk.next = s->next;
        // A stream finished from an end callback during this round is not played again.
        if (s->inUse == SPEECH_STREAM_RUNNING && Process(s)) {
            Finish(s, true);
        }
    }
    g_speech.walks = walk.outer;
}

// A later success does not clear the text; only the first module start resets it.
const char* SpeechCodec_LastError()
{
    return g_speech.error;
}

uint32_t SpeechCodec_FrameTime(uint32_t mode, uint32_t frames)
{
    // One narrowband frame gives 160 << 16 = 10485760. The sample count must stay below 65536 to
    // fit: 409 narrowband frames make 65440 samples, while 410 make 65600 and overflow.
    return (frames * SpeechCodec_SamplesPerFrame(mode)) << 16;
}

uint32_t SpeechCodec_CodedBytesPerFrame(uint32_t mode)
{
    static const uint32_t bytes[SPEECH_MODE_COUNT] = {38, 10, 28, 62, 70, 20, 42, 106};
    return mode < SPEECH_MODE_COUNT ? bytes[mode] : 0;
}

uint32_t SpeechCodec_SamplesPerFrame(uint32_t mode)
{
    return mode < 4 ? 160 : (mode < SPEECH_MODE_COUNT ? 320 : 0);
}

// The answer is the same for every mode. SpeechCodec_InitDecoder itself takes only the bit reader
// and one coded frame from the arena: 36 + 38 = 74 bytes in mode 0 with 32-bit pointers.
void SpeechCodec_GetDecoderSize(uint32_t, uint32_t* size, uint32_t* alignment)
{
    *size = SPEECH_ARENA_SIZE;
    *alignment = 16;
}

// The system's Speex allocates its decoder state itself; the arena holds the bit reader and
// the buffer it reads frames from.
int32_t SpeechCodec_InitDecoder(SPEECH_DECODER* decoder, uint32_t mode, uint8_t* memory)
{
    if (mode >= SPEECH_MODE_COUNT) {
        return 0;
    }
    decoder->codedBytesPerFrame = SpeechCodec_CodedBytesPerFrame(mode);
    Scratch_SetArena(decoder);
    decoder->arenaBase = memory;
    decoder->arenaSize = SPEECH_ARENA_SIZE;
    decoder->arenaUsed = 0;
    // Scratch_Alloc does not align its blocks, so the bit reader is taken first, at the very start
    // of the memory; the byte buffer after it can lie anywhere.
    auto* bits = static_cast<SpeexBits*>(Scratch_Alloc(sizeof(SpeexBits)));
    void* buffer = Scratch_Alloc(decoder->codedBytesPerFrame);
    decoder->bits = bits;
    speex_bits_init_buffer(bits, buffer, static_cast<int>(decoder->codedBytesPerFrame));
    const SpeexMode* speexMode = speex_lib_get_mode(mode < 4 ? SPEEX_MODEID_NB : SPEEX_MODEID_WB);
    decoder->state = speex_decoder_init(speexMode);
    int32_t ok = 0;
    if (decoder->state) {
        int enhance = 0;
        // Turns off the decoder's perceptual enhancement.
        speex_decoder_ctl(decoder->state, SPEEX_SET_ENH, &enhance);
        int frameSize = 0;
        speex_mode_query(speexMode, SPEEX_MODE_FRAME_SIZE, &frameSize);
        decoder->samplesPerFrame = static_cast<uint32_t>(frameSize);
        ok = 1;
    }
    Scratch_SetArena(nullptr);
    return ok;
}

int32_t SpeechCodec_DecodeFrame(SPEECH_DECODER* decoder, const uint8_t* data, uint32_t byteCount, float* out)
{
    auto* bits = static_cast<SpeexBits*>(decoder->bits);
    // The bit reader was lent a buffer of exactly one coded frame and cannot grow it. A longer
    // input would be cut short by Speex, so it is refused instead.
    if (byteCount > static_cast<uint32_t>(bits->buf_size)) {
        return 0;
    }
    speex_bits_read_from(bits, reinterpret_cast<const char*>(data), static_cast<int>(byteCount));
    // Negative: an end-of-stream marker or a corrupt frame, neither of which coded speech has.
    return speex_decode(decoder->state, bits, out) == 0 ? 1 : 0;
}

// Each pointer is tested and then cleared, so a decoder whose set-up failed halfway can be passed
// in, and a second call finds nothing to release.
void SpeechCodec_DestroyDecoder(SPEECH_DECODER* decoder)
{
    Scratch_SetArena(decoder);
    if (decoder->bits) {
        speex_bits_destroy(static_cast<SpeexBits*>(decoder->bits));
        decoder->bits = nullptr;
    }
    if (decoder->state) {
        speex_decoder_destroy(decoder->state);
        decoder->state = nullptr;
    }
    Scratch_SetArena(nullptr);
}

int16_t SpeechCodec_ToSample(float sample)
{
    if (sample > 32000.0f) {
        return 32000;
    }
    if (sample < -32000.0f) {
        return -32000;
    }
    return static_cast<int16_t>(Math_FloatToInt(sample));
}

int32_t SpeechDecoder_GetMemorySize(uint32_t mode, uint32_t* size, uint32_t* alignment)
{
    const uint32_t samples = SpeechCodec_SamplesPerFrame(mode);
    if (samples == 0) {
        *size = 0;
        *alignment = 0;
        return 0;
    }
    uint32_t arena, arenaAlignment;
    SpeechCodec_GetDecoderSize(mode, &arena, &arenaAlignment);
    *alignment = arenaAlignment > 32 ? arenaAlignment : 32;
    // In mode 0 this is 42668 + 640 = 43308 for arena and floats, then 44656 with the stream
    // record. That rounds up to 44672, and 64 slots of 320 bytes bring the total to 65152.
    const uint32_t head = RoundUp(arena + samples * 4, 4) + kStreamBytes;
    *size = RoundUp(head, 32) + SPEECH_RING_SLOTS * SlotBytes(samples);
    return 1;
}

int32_t SpeechDecoder_Init(SPEECH_DECODER* decoder, uint32_t mode, uint8_t* memory)
{
    std::memset(decoder, 0, sizeof *decoder);
    uint32_t size, alignment;
    if (!SpeechDecoder_GetMemorySize(mode, &size, &alignment) || !memory) {
        g_speech.error = "unknown speech mode";
        return 0;
    }
    std::memset(memory, 0, size);
    if (!SpeechCodec_InitDecoder(decoder, mode, memory)) {
        g_speech.error = "speech codec did not start";
        return 0;
    }
    // The float frame follows the arena bytes actually used, not the full arena size: after 74
    // used bytes it starts at offset 76. The stream record and the slot buffers come next, in that
    // order.
    decoder->frame = reinterpret_cast<float*>(RoundUp(memory + decoder->arenaUsed, 4));
    decoder->stream = reinterpret_cast<SPEECH_STREAM*>(
        RoundUp(reinterpret_cast<uint8_t*>(decoder->frame + decoder->samplesPerFrame), 4));
    uint8_t* buffer = RoundUp(reinterpret_cast<uint8_t*>(decoder->stream) + kStreamBytes, 32);
    const uint32_t slotBytes = SlotBytes(decoder->samplesPerFrame);
    for (SPEECH_SLOT& slot : decoder->stream->slots) {
        slot.buffer = reinterpret_cast<int16_t*>(buffer);
        slot.byteSize = 2 * decoder->samplesPerFrame;
        buffer += slotBytes;
    }
    return 1;
}

void SpeechDecoder_Destroy(SPEECH_DECODER* decoder)
{
    // Every module's frame work goes on while the stream drains. When the pump cannot run
    // from the table (the module was stopped, or this is called from inside a frame callback)
    // the stream is drained here, or dropped when the module is gone.
    while (SPEECH_STREAM* s = decoder->active) {
        if (g_speech.starts <= 0) {
            Finish(s, false);
            break;
        }
        // An unchanged round count after the callbacks ran means the pump was not reached, so one
        // round is run by hand. The loop reads the active stream afresh each time, because an end
        // callback may have started another on this decoder.
        const uint32_t rounds = g_speech.rounds;
        Lib_RunFrameCallbacks();
        if (decoder->active == s && g_speech.rounds == rounds && Process(s)) {
            Finish(s, true);
        }
    }
    SpeechCodec_DestroyDecoder(decoder);
}

int32_t SpeechDecoder_IsBusy(const SPEECH_DECODER* decoder)
{
    return decoder->active != nullptr;
}

SPEECH_STREAM* SpeechStream_Start(SPEECH_DECODER* decoder, int32_t voice, uint32_t outputPosition,
                                  const uint8_t* input, uint32_t inputLength, SPEECH_END_CALLBACK endCallback,
                                  void* user)
{
    if (g_speech.starts <= 0) {
        g_speech.error = "speech module is not started";
        return nullptr;
    }
    if (!decoder->state || !decoder->stream) {
        g_speech.error = "speech decoder is not initialised";
        return nullptr;
    }
    if (decoder->active) {
        g_speech.error = "speech decoder already runs a stream";
        return nullptr;
    }
    // The remaining count is signed, hence the upper limit. In mode 0, 114 bytes are three frames
    // and pass, while 100 are refused. A length of zero is accepted, even with null input, and the
    // stream ends as finished on its first round.
    if (inputLength % decoder->codedBytesPerFrame != 0 || inputLength > 0x7FFFFFFFu || (!input && inputLength)) {
        g_speech.error = "speech input is not a whole number of coded frames";
        return nullptr;
    }
    SPEECH_STREAM* s = decoder->stream;
    // Keep the slot buffers laid out by the init; everything else starts afresh.
    for (SPEECH_SLOT& slot : s->slots) {
        slot.state = SPEECH_SLOT_FREE;
        slot.outputPosition = 0;
        slot.input = nullptr;
    }
    s->self = s;
    s->completion = CompleteSlot;
    s->voice = voice;
    s->inUse = SPEECH_STREAM_RUNNING;
    s->outputPosition = outputPosition;
    s->input = input;
    s->remaining = static_cast<int32_t>(inputLength);
    s->decoder = decoder;
    s->endCallback = endCallback;
    s->user = user;
    s->framesThisRound = 0;
    s->writeIndex = 0;
    s->readIndex = 0;
    s->submitting = 0;
    s->endStatus = SPEECH_END_FINISHED;
    decoder->active = s;
    Append(s);
    return s;
}

void SpeechStream_Stop(SPEECH_DECODER* decoder)
{
    SPEECH_STREAM* s = decoder->active;
    // Only the input is dropped; the stream stays linked, and a later pump round reports its end.
    // Once the input has run out or a frame has failed, nothing changes and the earlier end status
    // stands.
    if (s && s->remaining > 0) {
        s->remaining = 0;
        s->endStatus = SPEECH_END_STOPPED;
    }
}

void Scratch_SetArena(SPEECH_DECODER* decoder)
{
    // There is one current arena for the whole module. Set-up and teardown put null back when
    // done, so allocations outside them fail.
    g_speech.arena = decoder;
}

void* Scratch_Alloc(uint32_t size)
{
    SPEECH_DECODER* a = g_speech.arena;
    // Comparing with the space left, rather than adding to the used count, keeps a huge size from
    // wrapping round and passing.
    if (!a || size > a->arenaSize - a->arenaUsed) {
        return nullptr;
    }
    void* block = a->arenaBase + a->arenaUsed;
    std::memset(block, 0, size);
    a->arenaUsed += size;
    return block;
}

void* Scratch_Realloc(void*, uint32_t)
{
    return nullptr;
}

// Blocks are not given back one by one; the used count returns to zero only when the decoder is
// initialised again.
void Scratch_Free(void*) {}
