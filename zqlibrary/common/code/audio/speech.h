// Speech frame decoding: Speex-coded frames turned into 16-bit sound buffers, handed to a
// sound voice frame by frame through a ring of 64 buffers, driven by a per-frame pump.
#pragma once

#include <cstddef>
#include <cstdint>

struct SPEECH_STREAM;

enum : uint32_t {
    SPEECH_MODE_COUNT = 8,              // 0-3 narrowband (160 samples), 4-7 wideband (320)
    SPEECH_ARENA_SIZE = 42668,          // scratch arena one decoder reports it needs
    SPEECH_RING_SLOTS = 64,
    SPEECH_STREAM_RUNNING = 0xBEDABABA,  // in-use stamp of a running stream
    SPEECH_FRAMES_PER_ROUND = 32768,
};

// End status of a stream, passed to its end callback.
enum : int32_t {
    SPEECH_END_STOPPED = 0,   // SpeechStream_Stop dropped the remaining input
    SPEECH_END_FINISHED = 1,  // the input ran out
    SPEECH_END_BAD_DATA = 2,  // a frame did not decode; the rest of the input was dropped
};

enum : uint32_t { SPEECH_SLOT_FREE = 0, SPEECH_SLOT_DECODED = 2, SPEECH_SLOT_QUEUED = 3 };

typedef void (*SPEECH_END_CALLBACK)(int32_t status, void* user);
typedef void (*SPEECH_COMPLETION)(SPEECH_STREAM* stream, int32_t success);

// Where decoded buffers go: the sound voice's queue. The voice copies the data before it
// returns. With none set, buffers are dropped as a voice of -1 would.
typedef void (*SPEECH_VOICE_QUEUE)(int32_t voice, uint32_t outputPosition, const void* data, uint32_t byteCount);

// One decoder, also the scratch arena record while Speex is set up or torn down.
struct SPEECH_DECODER {
    void* state;               // Speex decoder state
    void* bits;                // Speex bit reader, from the arena
    uint8_t* arenaBase;        // start of the decoder's memory block
    float* frame;              // samples per frame floats
    SPEECH_STREAM* stream;     // the stream record in the memory block
    SPEECH_STREAM* active;     // null when idle
    uint32_t arenaSize;
    uint32_t arenaUsed;
    uint32_t codedBytesPerFrame;
    uint32_t samplesPerFrame;
};
static_assert(sizeof(void*) != 4 || sizeof(SPEECH_DECODER) == 40);

struct SPEECH_SLOT {
    uint32_t state;
    uint32_t outputPosition;
    int16_t* buffer;
    uint32_t byteSize;
    const uint8_t* input;  // the coded frame it came from
};

struct SPEECH_STREAM {
    SPEECH_STREAM* self;
    SPEECH_COMPLETION completion;
    int32_t voice;
    uint32_t inUse;
    uint32_t outputPosition;
    const uint8_t* input;
    int32_t remaining;
    SPEECH_DECODER* decoder;
    SPEECH_END_CALLBACK endCallback;
    void* user;
    uint32_t framesThisRound;
    uint32_t writeIndex;
    uint32_t readIndex;
    uint32_t submitting;  // guarded by the module lock
    int32_t endStatus;
    SPEECH_SLOT slots[SPEECH_RING_SLOTS];
    SPEECH_STREAM* previous;
    SPEECH_STREAM* next;
};
static_assert(sizeof(void*) != 4 || sizeof(SPEECH_STREAM) == 337 * 4);

// Counted start and stop of the module; the first start adds the pump as a frame callback.
void SpeechCodec_StartModule();
void SpeechCodec_StopModule();
// Sets where decoded buffers are queued (the sound voices).
void SpeechCodec_SetVoiceQueue(SPEECH_VOICE_QUEUE queue);
// The frame callback: drives every running stream and reports the ones that ended.
void SpeechCodec_Pump();
// Why the last call that failed did ("" when none did).
const char* SpeechCodec_LastError();

// frames x samples per frame in 16.16 fixed point.
uint32_t SpeechCodec_FrameTime(uint32_t mode, uint32_t frames);
uint32_t SpeechCodec_CodedBytesPerFrame(uint32_t mode);  // 0 for an unknown mode
uint32_t SpeechCodec_SamplesPerFrame(uint32_t mode);     // 0 for an unknown mode
void SpeechCodec_GetDecoderSize(uint32_t mode, uint32_t* size, uint32_t* alignment);
int32_t SpeechCodec_InitDecoder(SPEECH_DECODER* decoder, uint32_t mode, uint8_t* memory);
// Decodes one frame of byteCount bytes into samplesPerFrame floats; 0 when Speex rejects it.
int32_t SpeechCodec_DecodeFrame(SPEECH_DECODER* decoder, const uint8_t* data, uint32_t byteCount, float* out);
void SpeechCodec_DestroyDecoder(SPEECH_DECODER* decoder);
// A decoded sample as stored: limited to +-32000, truncated toward zero.
int16_t SpeechCodec_ToSample(float sample);

// Memory block size and alignment a decoder of the mode needs; 0 for an unknown mode.
int32_t SpeechDecoder_GetMemorySize(uint32_t mode, uint32_t* size, uint32_t* alignment);
int32_t SpeechDecoder_Init(SPEECH_DECODER* decoder, uint32_t mode, uint8_t* memory);
// Pumps until the decoder's stream has ended, then releases the Speex state.
void SpeechDecoder_Destroy(SPEECH_DECODER* decoder);
int32_t SpeechDecoder_IsBusy(const SPEECH_DECODER* decoder);

// Starts decoding inputLength bytes (whole coded frames) onto the voice. Null, with the
// reason in SpeechCodec_LastError, when the decoder is not ready, already busy, or the input
// is not a whole number of frames.
SPEECH_STREAM* SpeechStream_Start(SPEECH_DECODER* decoder, int32_t voice, uint32_t outputPosition,
                                  const uint8_t* input, uint32_t inputLength, SPEECH_END_CALLBACK endCallback,
                                  void* user);
// Drops the stream's remaining input; it ends with status SPEECH_END_STOPPED.
void SpeechStream_Stop(SPEECH_DECODER* decoder);

// Allocation hooks of the codec library: bump allocation from the current arena.
void Scratch_SetArena(SPEECH_DECODER* decoder);
void* Scratch_Alloc(uint32_t size);
void* Scratch_Realloc(void* block, uint32_t size);
void Scratch_Free(void* block);
