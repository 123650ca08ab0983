// The file thread's request queue: a ring of 64 fixed messages guarded by a lock, with a
// not-empty event the worker waits on and an empty event that tells it stands idle. A full ring
// refuses the post (one slot stays free, so a full ring never reads as an empty one).
#pragma once

#include <atomic>
#include <cstdint>

#include "core/thread.h"

enum : uint32_t {
    FILE_QUEUE_LENGTH = 64,
    FILE_MESSAGE_WORDS = 74,
};

struct FILE_MESSAGE {
    uint32_t words[FILE_MESSAGE_WORDS];  // word 0 the kind
};
static_assert(sizeof(FILE_MESSAGE) == 296);

struct FILE_QUEUE {
    FILE_MESSAGE ring[FILE_QUEUE_LENGTH];
    uint32_t readIndex;   // 0 to 63
    uint32_t writeIndex;  // 0 to 63
    THREAD_LOCK lock;
    THREAD_EVENT notEmpty;  // manual reset
    THREAD_EVENT empty;     // manual reset; set while the worker waits on an empty ring
    std::atomic<int32_t> closing;  // set by FileQueue_Close: Get returns 0 from then on
};

// The lock, both events (the empty event set: nothing is queued) and both indices at 0.
void FileQueue_Init(FILE_QUEUE* queue);
// 1 when the message was copied in; 0 when the ring already holds 63 messages.
int32_t FileQueue_Post(FILE_QUEUE* queue, const FILE_MESSAGE* message);
// Waits without limit for a message and copies it out: 1; 0 once the queue is closing.
int32_t FileQueue_Get(FILE_QUEUE* queue, FILE_MESSAGE* out);
// The state of the empty event.
int32_t FileQueue_IsEmpty(FILE_QUEUE* queue);
// Messages in the ring (not the one a worker holds).
uint32_t FileQueue_Count(FILE_QUEUE* queue);
// Wakes a waiting Get, which then returns 0.
void FileQueue_Close(FILE_QUEUE* queue);
// Closes the events and the lock; no thread may wait on them any more.
void FileQueue_Destroy(FILE_QUEUE* queue);
