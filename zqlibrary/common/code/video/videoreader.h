// The movie stream reader: the 4,096-byte header, then a chain of chunks read into a ring of
// four slots (from a file through the codec file thread, or pointed at in memory), handed
// out one frame record at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "video/codecfile.h"

class ZQHEAPINTERFACE;

enum : int32_t {
    VIDEO_STATE_CLOSED = 0,
    VIDEO_STATE_OPENED = 1,
    VIDEO_STATE_HEADER_REQUESTED = 2,
    VIDEO_STATE_HEADER_READY = 3,
    VIDEO_STATE_STREAMING = 4,
    VIDEO_STATE_FRAMES = 5,
    VIDEO_STATE_END = 6,
    VIDEO_STATE_OPEN_FAILED = 7,
    VIDEO_STATE_ERROR = 8,
};

enum : uint32_t {
    VIDEO_HEADER_SIZE = 4096,
    VIDEO_RING_SLOTS = 4,
    VIDEO_CHUNK_HEAD = 8,
    VIDEO_FRAME_ENTRY = 12,
    VIDEO_VERSION = 2,
    VIDEO_SOURCE_FILE = 0,
    VIDEO_SOURCE_MEMORY = 1,
};

// The stored header's fields (little-endian); the rest of the 4,096 bytes is not read.
struct VIDEO_FILE_HEADER {
    uint16_t version;
    uint16_t motionParameter;  // nonzero: vertical vector bytes biased by 64, else 32
    int32_t width;
    int32_t height;
    int32_t frameCount;
    uint32_t rateNumerator;
    uint32_t rateDenominator;
    int32_t audioChannels;     // 0: no audio
    int32_t audioSampleRate;
    int32_t audioBytesPerSample;
    int32_t audioKind;         // 1 PCM, 6 block-interleaved IMA ADPCM
    uint32_t chunkBufferSize;  // the largest chunk
    uint32_t unused44;
    uint32_t firstChunkSize;
    int32_t audioBlockAlign;
};
static_assert(sizeof(VIDEO_FILE_HEADER) == 56);
static_assert(offsetof(VIDEO_FILE_HEADER, width) == 4);
static_assert(offsetof(VIDEO_FILE_HEADER, audioChannels) == 24);
static_assert(offsetof(VIDEO_FILE_HEADER, chunkBufferSize) == 40);
static_assert(offsetof(VIDEO_FILE_HEADER, firstChunkSize) == 48);
static_assert(offsetof(VIDEO_FILE_HEADER, audioBlockAlign) == 52);

struct VIDEO_FRAME_RECORD {
    int32_t frameNumber;
    const uint8_t* videoData;  // null when the frame has no video
    uint32_t videoSize;
    const uint8_t* audioData;  // null when the frame has no audio
    uint32_t audioSize;
};

struct VIDEO_STREAM_READER {
    int32_t sourceKind;  // VIDEO_SOURCE_*
    int32_t state;       // VIDEO_STATE_*
    const uint8_t* base;
    uint32_t size;
    uint64_t position;   // memory: read offset; file: offset of the next chunk request
    const VIDEO_FILE_HEADER* header;  // null until the header is in; then &fields
    VIDEO_FILE_HEADER fields;
    alignas(8) uint8_t headerBuffer[VIDEO_HEADER_SIZE];
    ZQHEAPINTERFACE* heap;
    uint8_t* ring;       // file sources: four chunk buffers in one block
    const uint8_t* slot[VIDEO_RING_SLOTS];
    uint32_t slotSize[VIDEO_RING_SLOTS];
    uint32_t readSlot;
    uint32_t newestSlot;
    int32_t nextFrame;
    uint32_t nextFrameInChunk;
    int32_t loop;
    int32_t endOfData;
    VIDEO_FRAME_RECORD frame;
    const char* error;   // why the state became 7 or 8 ("" otherwise)
    int32_t fileReady;   // the file thread and its events exist
    CODECFILE file;
};

void VideoReader_Init(VIDEO_STREAM_READER* reader);
// State 1, or 7 when the file does not open.
int32_t VideoReader_OpenFile(VIDEO_STREAM_READER* reader, const char16_t* name, ZQHEAPINTERFACE* heap);
int32_t VideoReader_OpenMemory(VIDEO_STREAM_READER* reader, const void* base, uint32_t size);
int32_t VideoReader_Step(VIDEO_STREAM_READER* reader);
// Null before state 3.
const VIDEO_FILE_HEADER* VideoReader_GetHeader(VIDEO_STREAM_READER* reader);
void VideoReader_StartStreaming(VIDEO_STREAM_READER* reader, int32_t loop);
// Only in state 5; null when no frame is ready (yet).
const VIDEO_FRAME_RECORD* VideoReader_NextFrame(VIDEO_STREAM_READER* reader);
// Puts the reader in state 8 with the reason (the decoder's verdict on a frame's data).
void VideoReader_Fail(VIDEO_STREAM_READER* reader, const char* reason);
// Ends the file thread, frees the ring and closes the file: state 0.
void VideoReader_Close(VIDEO_STREAM_READER* reader);
void VideoReader_Destroy(VIDEO_STREAM_READER* reader);
