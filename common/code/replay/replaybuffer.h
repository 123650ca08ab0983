// The replay ring buffer: tagged variable-length records grouped into frames, recorded at the
// head and dropped at the tail, played back from a position by the streams that own them. A
// buffer is stored byte for byte (saved replays), so its header and records are a stored format.
#pragma once

#include <cstddef>
#include <cstdint>

// Record kinds (bits 16-18 of a record's header word).
enum : uint32_t {
    REPLAY_KIND_STATIC = 0,
    REPLAY_KIND_EVENT = 1,
    REPLAY_KIND_SAMPLE = 2,
    REPLAY_KIND_STATE = 3,
    REPLAY_KIND_MARKER = 4,
    REPLAY_KIND_FRAME = 5,
    REPLAY_KIND_WRAP = 6,
    REPLAY_KIND_END = 7,
};

enum : uint32_t {
    REPLAY_RECORD_WRAP = 0x000E0000u,
    REPLAY_RECORD_END = 0x000F0000u,
    REPLAY_HEADER_SIZE = 124,
    REPLAY_MIN_BUFFER = 136,
    REPLAY_MAX_RECORD = 8191u * 4u,  // the 13-bit size field, in bytes
    REPLAY_MAX_REQUIRED = 32,
    REPLAY_FLAG_COUNT_SHIFT = 24,
    REPLAY_FLAG_COUNT_MASK = 0x3F000000u,
    REPLAY_FLAG_STATIC = 0x40000000u,
    REPLAY_FLAG_BACKWARDS = 0x80000000u,
};

// A record's stream id from two letters, the first in the low byte.
constexpr uint16_t ReplayStreamId(char a, char b)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(a) | (static_cast<uint8_t>(b) << 8));
}

struct REPLAY_RECORD {
    uint32_t header;  // id (0-15), kind (16-18), size in words with the header (19-31)
};
static_assert(sizeof(REPLAY_RECORD) == 4);

// Payload of a frame record. Completed frames are a list in recording order whose sentinel is the
// pair of header words at +28 and +32 of the buffer.
struct REPLAY_FRAME {
    REPLAY_FRAME* next;
    REPLAY_FRAME* previous;
    uint32_t tag;
    float duration;  // seconds, > 0
};
static_assert(sizeof(REPLAY_FRAME) == 16);

struct REPLAY_BUFFER {
    uint8_t* dataStart;          // +0
    uint8_t* dataEnd;            // +4
    uint8_t* ringStart;          // +8
    uint8_t* ringLimit;          // +12
    uint8_t* tail;               // +16
    uint8_t* head;               // +20
    REPLAY_FRAME* openFrame;     // +24
    REPLAY_FRAME* firstFrame;    // +28 sentinel's next
    REPLAY_FRAME* lastFrame;     // +32 sentinel's previous
    uint32_t reserved[2];        // +36
    REPLAY_FRAME* playFrame;     // +44
    float playTime;              // +48
    REPLAY_FRAME* moveFrame;     // +52
    uint32_t flags;              // +56
    uint16_t required[REPLAY_MAX_REQUIRED];  // +60
};
static_assert(sizeof(REPLAY_BUFFER) == REPLAY_HEADER_SIZE);
static_assert(offsetof(REPLAY_BUFFER, firstFrame) == 28 && offsetof(REPLAY_BUFFER, lastFrame) == 32);
static_assert(offsetof(REPLAY_BUFFER, playFrame) == 44 && offsetof(REPLAY_BUFFER, flags) == 56);
static_assert(offsetof(REPLAY_BUFFER, required) == 60);

// A stream's play callback. Events: (buffer, payload, null, backwards ? 1 : 0); samples: (buffer,
// payload, null, fraction of the frame); states: (buffer, earlier, later, fraction between them).
typedef void (*REPLAY_PLAY_FN)(REPLAY_BUFFER* buffer, const void* a, const void* b, float value);
// Pack and unpack turn pointers inside one payload into storable values and back.
typedef void (*REPLAY_CONVERT_FN)(void* payload, uint32_t size);
// Check of one stored payload before it is unpacked: 1 when its sizes and counts fit.
typedef int32_t (*REPLAY_CHECK_FN)(const void* payload, uint32_t size);

struct REPLAY_STREAM {
    uint16_t id;
    REPLAY_STREAM* next;      // global stream list; both null while not registered
    REPLAY_STREAM* previous;
    REPLAY_CONVERT_FN pack;
    REPLAY_CONVERT_FN unpack;
    REPLAY_PLAY_FN play;
    REPLAY_CHECK_FN check;
};

// ---- Set-up ----
REPLAY_BUFFER* ReplayBuffer_Init(void* memory, uint32_t size);
void ReplayBuffer_Reset(REPLAY_BUFFER* buffer);
int32_t ReplayBuffer_AddRequiredStream(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream);
int32_t ReplayBuffer_GetRequiredCount(const REPLAY_BUFFER* buffer);

// ---- Writing: the payload of the new record, or null ----
void* ReplayBuffer_Write(REPLAY_BUFFER* buffer, uint16_t streamId, uint32_t kind, const void* data, uint32_t length);
void* ReplayBuffer_WriteStatic(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length);
void* ReplayBuffer_WriteEvent(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length);
void* ReplayBuffer_WriteSample(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length);
void* ReplayBuffer_WriteState(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream, const void* data, uint32_t length);
void* ReplayBuffer_WriteMarker(REPLAY_BUFFER* buffer, const REPLAY_STREAM* stream);
void ReplayBuffer_BeginFrame(REPLAY_BUFFER* buffer, uint32_t tag, float duration);
void ReplayBuffer_EndFrame(REPLAY_BUFFER* buffer);
void ReplayBuffer_DiscardOpenFrame(REPLAY_BUFFER* buffer);

// ---- Playable range and position ----
REPLAY_FRAME* ReplayBuffer_FindFirstPlayable(const REPLAY_BUFFER* buffer, REPLAY_FRAME* from);
REPLAY_FRAME* ReplayBuffer_FindLastPlayable(const REPLAY_BUFFER* buffer, REPLAY_FRAME* from);
REPLAY_RECORD* ReplayBuffer_FindInFrame(const REPLAY_BUFFER* buffer, const REPLAY_FRAME* frame, uint16_t id);
// The records of a frame (the open one too) in recording order, wraps followed; null at its end.
REPLAY_RECORD* ReplayBuffer_FirstInFrame(const REPLAY_BUFFER* buffer, const REPLAY_FRAME* frame);
REPLAY_RECORD* ReplayBuffer_NextInFrame(const REPLAY_BUFFER* buffer, const REPLAY_RECORD* record);
float ReplayBuffer_GetDuration(const REPLAY_BUFFER* buffer);
float ReplayBuffer_GetTime(const REPLAY_BUFFER* buffer);
float ReplayBuffer_GetTagTime(const REPLAY_BUFFER* buffer, uint32_t tag);
int32_t ReplayBuffer_SetTime(REPLAY_BUFFER* buffer, float time);
int32_t ReplayBuffer_Advance(REPLAY_BUFFER* buffer, float step);
void ReplayBuffer_Play(REPLAY_BUFFER* buffer);
// The payloads of the state pair of stream `id` around the playback position and the fraction
// between them, as the play would deliver them; 0 when there is no such pair.
int32_t ReplayBuffer_GetStatePair(const REPLAY_BUFFER* buffer, uint16_t id, const void** a, const void** b,
                                  float* fraction);

// ---- Clips and storage ----
int32_t ReplayBuffer_FindClipFrames(const REPLAY_BUFFER* buffer, float from, float to, REPLAY_FRAME** first,
                                    REPLAY_FRAME** last);
uint32_t ReplayBuffer_GetClipSize(const REPLAY_BUFFER* buffer, float from, float to, const uint16_t* excluded,
                                  int32_t count);
int32_t ReplayBuffer_CopyClip(REPLAY_BUFFER* target, const REPLAY_BUFFER* source, float from, float to, int32_t count,
                              const uint16_t* excluded);
void ReplayBuffer_Pack(REPLAY_BUFFER* buffer);
void ReplayBuffer_Unpack(REPLAY_BUFFER* buffer);
// Checks a buffer in stored form over `size` bytes before it is unpacked: every offset, record
// size, frame link and stream payload. 1 when it may be unpacked; else 0 with `error` (if given)
// naming the first fault. Nothing is changed either way.
int32_t ReplayBuffer_CheckStored(const REPLAY_BUFFER* buffer, uint32_t size, const char** error);
uint32_t ReplayBuffer_GetUsedSize(const REPLAY_BUFFER* buffer);
// Ends the buffer just past its head, so a copied clip takes no more than its records: the new
// size, or 0 for a buffer whose ring has wrapped or that holds no frame.
uint32_t ReplayBuffer_Trim(REPLAY_BUFFER* buffer);

// ---- Records ----
uint16_t ReplayRecord_GetStreamId(const REPLAY_RECORD* record);
uint32_t ReplayRecord_GetKind(const REPLAY_RECORD* record);
uint32_t ReplayRecord_GetSize(const REPLAY_RECORD* record);
void* ReplayRecord_GetPayload(REPLAY_RECORD* record);
uint32_t ReplayRecord_GetPayloadSize(const REPLAY_RECORD* record);
void ReplayRecord_SetHeader(REPLAY_RECORD* record, uint32_t sizeBytes, uint32_t kind, uint16_t id);
REPLAY_RECORD* ReplayBuffer_FirstStatic(const REPLAY_BUFFER* buffer);
REPLAY_RECORD* ReplayRecord_NextStatic(const REPLAY_RECORD* record);

// ---- Stream registry ----
int32_t ReplayStream_Register(REPLAY_STREAM* stream, int32_t allowDuplicate);
int32_t ReplayStream_Unregister(REPLAY_STREAM* stream);
REPLAY_STREAM* ReplayStream_Find(uint16_t id);
REPLAY_STREAM* ReplayStream_FindSelf(const REPLAY_STREAM* stream);
