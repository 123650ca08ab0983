// The creation queue: archive loads gathered while a game's players are prepared and handed to
// the loading manager in one batch, ordered by a sort key the file system keeps per file. The
// priority heap that orders it is shared with the player-texture build queue.
#pragma once

#include <cstdint>

#include "core/hash.h"

class ZQSTATICCONTEXT;
class ZQASYNCCONTEXT;
class ZQRESOURCEALLOCATOR;

// Answers a negative number when the first value must come out before the second.
typedef int32_t (*HEAP_COMPARE)(uint32_t a, uint32_t b);

// A binary heap of 32-bit values in the caller's array, smallest at the root.
struct PRIORITY_HEAP {
    uint32_t* values;
    int32_t capacity;
    int32_t last;  // index of the last used slot, -1 when empty
    HEAP_COMPARE compare;
};
static_assert(sizeof(PRIORITY_HEAP) == 16);

void Heap_Init(PRIORITY_HEAP* heap, uint32_t* values, int32_t capacity, HEAP_COMPARE compare);
// 0 (and nothing stored) when the heap is full.
int32_t Heap_Push(PRIORITY_HEAP* heap, uint32_t value);
// The root, removed; 0 from an empty heap.
uint32_t Heap_Pop(PRIORITY_HEAP* heap);
// The root, kept; 0 from an empty heap.
uint32_t Heap_Top(const PRIORITY_HEAP* heap);
int32_t Heap_IsEmpty(const PRIORITY_HEAP* heap);
int32_t Heap_GetCount(const PRIORITY_HEAP* heap);

enum : int32_t { CREATEQUEUE_CAPACITY = 256 };

// A completion: success 1 when the archive loaded, 0 when it did not.
typedef int32_t (*CREATEQUEUE_DONE)(int32_t success, void* data);

// Empties the queue; queued paths and contexts are forgotten, nothing is issued.
void CreateQueue_Reset();
// Queue a load of the file into an asynchronous context built in `context` with `entryCount`
// entries, or into a static context. 1 when queued; 0 when the file does not exist, the queue
// is full or an argument is missing. The path and the context must live until the flush.
int32_t CreateQueue_AddAsync(const char16_t* path, ZQASYNCCONTEXT* context, NAME_HASH id, int32_t entryCount,
                             CREATEQUEUE_DONE done, void* data);
int32_t CreateQueue_AddStatic(const char16_t* path, ZQSTATICCONTEXT* context, NAME_HASH id,
                              ZQRESOURCEALLOCATOR* allocator, CREATEQUEUE_DONE done, void* data);
// Issues every queued load to the loading manager, smallest sort key first, and empties the queue.
void CreateQueue_Flush();
int32_t CreateQueue_GetCount();
