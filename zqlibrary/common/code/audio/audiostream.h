// Audio streams: a queue of up to 41 segments (file ranges or memory blocks) read in pieces on
// the async worker into a read ring, then copied (PCM, ADPCM) or decoded (Speex formats 9 to 16)
// into one looping voice per channel just ahead of its play cursor, frame by frame.
#pragma once

#include <atomic>
#include <cstdint>

#include "audio/speech.h"
#include "audio/voicepool.h"
#include "file/filedevice.h"
#include "zqresource/asyncthread.h"

class ZQHEAPINTERFACE;
struct AUDIO_STREAM;
struct AUDIO_SEGMENT;

enum : uint32_t {
    STREAM_MAX_CHANNELS = 6,
    STREAM_SEGMENTS = 41,
    STREAM_PIECES = 32,
    STREAM_CHUNKS = 32,
    STREAM_UNSET = 0x7FFFFFFFu,
    STREAM_MAX_CODED_BLOCK = 4864,
};

// Segment kinds and states.
enum : int32_t {
    SEGMENT_PAUSE = 0,
    SEGMENT_FILE = 1,
    SEGMENT_MEMORY = 2,
    SEGMENT_FINISHED = 0,
    SEGMENT_PLAYING = 1,
    SEGMENT_BUFFERED = 2,
    SEGMENT_BUFFERING = 3,
    SEGMENT_PENDING = 4,
};

// Callback codes.
enum : int32_t {
    STREAM_EVENT_STARTED = 0,
    STREAM_EVENT_UNDERRUN = 1,
    STREAM_EVENT_RESUMED = 2,
};

// Read block and channel states.
enum : int32_t {
    READ_IDLE = 0,
    READ_PLANNED = 1,
    READ_IN_FLIGHT = 2,
    READ_DONE = 3,
    READ_FAILED = 4,
    READ_CANCEL = 5,
    WRITE_IDLE = 0,
    WRITE_BUSY = 1,
    WRITE_DONE = 2,
    WRITE_FAILED = 3,
    WRITE_CANCEL = 4,
};

typedef void (*AUDIO_STREAM_CALLBACK)(AUDIO_STREAM* stream, int32_t code, void* user);

struct AUDIO_SEGMENT {
    AUDIO_SEGMENT* next;
    AUDIO_SEGMENT* previous;
    AUDIO_STREAM* stream;
    int32_t kind;
    int64_t id;
    uint32_t length;     // coded bytes
    uint32_t pcmLength;
    uint32_t bytesRead;
    uint32_t submitted;  // PCM bytes written to the voices
    uint32_t played;     // PCM bytes
    uint32_t channel;    // block walk: current channel, offset and block size
    uint32_t offset;
    uint32_t blockSize;
    uint64_t start;      // file offset, or the memory address
    const char16_t* fileName;
    uint32_t readFailures;  // reads of this segment that failed in a row
    uint32_t channelTaken[STREAM_MAX_CHANNELS];  // coded bytes of each channel taken from the ring
};

struct STREAM_PIECE {
    uint32_t bytes;
    AUDIO_SEGMENT* segment;
    uint32_t channel;
};

struct STREAM_CHUNK {
    uint32_t pcmBytes;
    uint32_t codedBytes;
    AUDIO_SEGMENT* segment;
};

struct STREAM_CHANNEL {
    std::atomic<int32_t> state;
    uint8_t* buffer;
    uint32_t size;
    int32_t descriptorWord;
    uint32_t position;  // last known play cursor
    uint32_t queued;    // written, not yet played
    STREAM_CHUNK pending;
    uint32_t hasPending;
    std::atomic<int32_t> badData;  // the pending chunk's frames did not decode
    STREAM_CHUNK chunks[STREAM_CHUNKS];  // queue in play order
    uint32_t chunkFirst, chunkCount;
    float urgency;
    AUDIO_STREAM* stream;
};

struct STREAM_READ_BLOCK {
    std::atomic<int32_t> state;
    uint8_t* ring;
    uint32_t size;
    uint32_t readPosition;
    uint32_t fill;
    uint64_t totalRead;
    STREAM_PIECE inFlight[STREAM_PIECES];
    uint32_t inFlightCount;
    uint32_t writeOffset, writeLength;
    STREAM_PIECE completed[STREAM_PIECES];  // queue, oldest first
    uint32_t completedFirst, completedCount;
    float urgency;
    ZQFILEHANDLE file;
    uint32_t fileOpen;
    NAME_HASH fileHash;
    AUDIO_STREAM* stream;
};

class ZQAUDIOSTREAM_ASYNCTHREADREQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    void Execute() override;
    ~ZQAUDIOSTREAM_ASYNCTHREADREQUEST() override;

    AUDIO_STREAM* owner = nullptr;
    ZQFILEHANDLE* file = nullptr;
    uint8_t* destination = nullptr;
    uint64_t fileOffset = 0;
    uint32_t length = 0;
    void (*completion)(AUDIO_STREAM* stream, int32_t success) = nullptr;
};

struct AUDIO_STREAM {
    STREAM_CHANNEL channels[STREAM_MAX_CHANNELS];
    STREAM_READ_BLOCK read;
    AUDIO_STREAM* previous;
    AUDIO_STREAM* next;
    int32_t busy;
    float pitch;
    int32_t active;
    int32_t paused;
    int32_t starved;
    int32_t resync;          // after an underrun: channels behind the restart point drop their data
    int64_t resyncSegment;   // the restart point: this segment's id, and coded bytes of each channel
    uint32_t resyncPoint;
    uint32_t channelCount;
    uint32_t blockSize;
    uint32_t guard;
    uint32_t sampleRate;
    int32_t format;
    uint32_t maxRead;
    float bufferingTime;
    AUDIO_STREAM_CALLBACK callback;
    void* user;
    int32_t startedOnce;
    int64_t nextSegmentId;
    AUDIO_SEGMENT activeList;  // sentinel, queue order
    AUDIO_SEGMENT freeList;    // sentinel
    AUDIO_SEGMENT segments[STREAM_SEGMENTS];
    int32_t sendIndex;
    SOUND sound;
    SOUND_RESOURCE voiceResource;
    SOUND_DESCRIPTOR voiceDescriptors[STREAM_MAX_CHANNELS];
    uint8_t* outputBlock;
    uint32_t outputSize;
    SPEECH_DECODER* decoders;  // per channel, at the start of the decoder memory
    uint8_t* decoderMemory;
    uint32_t underruns;
    int64_t lastLook;  // voice-pool ticks when the play cursors were last read
    ZQAUDIOSTREAM_ASYNCTHREADREQUEST request;
};

// Configuration.
void AudioStream_Construct(AUDIO_STREAM* stream);
void AudioStream_SetDefaults(AUDIO_STREAM* stream);
void AudioStream_SetOutputBuffer(AUDIO_STREAM* stream, uint8_t* address, uint32_t size);
int32_t AudioStream_GetOutputBuffer(AUDIO_STREAM* stream, uint8_t** address, uint32_t* size);
void AudioStream_SetReadBuffer(AUDIO_STREAM* stream, uint8_t* address, uint32_t size);
int32_t AudioStream_GetReadBuffer(AUDIO_STREAM* stream, uint8_t** address, uint32_t* size);
void AudioStream_SetFormat(AUDIO_STREAM* stream, int32_t format, uint8_t* decoderMemory = nullptr);
// Bytes and alignment of decoder memory a coded format needs for that many channels.
void AudioStream_DecoderMemorySize(int32_t format, uint32_t channels, uint32_t* size, uint32_t* alignment);
void AudioStream_SetChannelCount(AUDIO_STREAM* stream, uint32_t count);
uint32_t AudioStream_GetChannelCount(AUDIO_STREAM* stream);
void AudioStream_SetSampleRate(AUDIO_STREAM* stream, uint32_t rate);
uint32_t AudioStream_GetSampleRate(AUDIO_STREAM* stream);
void AudioStream_SetGuard(AUDIO_STREAM* stream, uint32_t bytes);
uint32_t AudioStream_GetGuard(AUDIO_STREAM* stream);
void AudioStream_SetSendIndex(AUDIO_STREAM* stream, int32_t index);
int32_t AudioStream_GetSendIndex(AUDIO_STREAM* stream);
void AudioStream_SetPitch(AUDIO_STREAM* stream, float pitch);
float AudioStream_GetPitch(AUDIO_STREAM* stream);
void AudioStream_SetBlockSize(AUDIO_STREAM* stream, uint32_t bytes);
uint32_t AudioStream_GetBlockSize(AUDIO_STREAM* stream);
void AudioStream_SetMaxRead(AUDIO_STREAM* stream, uint32_t bytes);
uint32_t AudioStream_GetMaxRead(AUDIO_STREAM* stream);
void AudioStream_SetBufferingTime(AUDIO_STREAM* stream, float seconds);
float AudioStream_GetBufferingTime(AUDIO_STREAM* stream);
void AudioStream_SetCallback(AUDIO_STREAM* stream, AUDIO_STREAM_CALLBACK callback, void* user);
SOUND AudioStream_GetSound(AUDIO_STREAM* stream);
uint32_t AudioStream_GetUnderruns(AUDIO_STREAM* stream);
void AudioStream_SetUnderruns(AUDIO_STREAM* stream, uint32_t count);
int32_t AudioStream_IsCodecFormat(int32_t format);
void* AudioStream_AllocSoundMemory(uint32_t bytes);
void AudioStream_FreeSoundMemory(void* address);
void* AudioStream_AllocMemory(uint32_t bytes);
void AudioStream_FreeMemory(void* address);

// Size conversions and durations of a format.
uint32_t AudioStream_CodedToPcm(int32_t format, uint32_t coded);
uint32_t AudioStream_PcmToCoded(int32_t format, uint32_t pcm);
float AudioStream_Duration(int32_t format, uint32_t bytes, uint32_t rate);

// Segment queue: false (id -1) when all 41 records are in use.
bool AudioStream_QueueFile(AUDIO_STREAM* stream, const char16_t* fileName, uint64_t start, uint64_t end, int64_t* id);
bool AudioStream_QueueData(AUDIO_STREAM* stream, const void* address, uint32_t length, int64_t* id);
bool AudioStream_QueuePause(AUDIO_STREAM* stream, int64_t* id);
bool AudioStream_RemoveSegment(AUDIO_STREAM* stream, int64_t id);
int32_t AudioStream_GetSegmentState(AUDIO_STREAM* stream, int64_t id);

// Playback. Start is refused (false) when the stream is not configured for playing: a channel
// count outside 1..6, no sample rate, a block size of 0, no output or read buffer, or no SOUND.
bool AudioStream_Start(AUDIO_STREAM* stream);
void AudioStream_Stop(AUDIO_STREAM* stream);
void AudioStream_Release(AUDIO_STREAM* stream);
void AudioStream_ReleaseAll();
// Stops every stream of the list; each keeps its set-up and may be started again.
void AudioStream_StopAll();
void AudioStream_Reset(AUDIO_STREAM* stream);
void AudioStream_Close(AUDIO_STREAM* stream);
void AudioStream_Pause(AUDIO_STREAM* stream);
void AudioStream_Resume(AUDIO_STREAM* stream);
void AudioStream_PauseAll();
void AudioStream_ResumeAll();

// Module.
void AudioStream_SetHeap(ZQHEAPINTERFACE* heap);
void AudioStream_SetAsyncThread(ZQASYNCTHREAD* worker);
void AudioStream_SetStatusDisplay(int32_t enabled, int32_t segmentDetail);
void AudioStream_DrawStatus();
void AudioStream_Init();
void AudioStream_Shutdown();
void AudioStream_Update();
// Puts the streams in the library's audio-stream slot and the game heap in its sound-heap slot.
void AudioStream_InstallModule();
