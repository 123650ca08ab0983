// The preload read queue: reads files into memory buffers on the async worker, at most 5 MiB a
// request, choosing the next file by its ordering value. Touched on the main thread only, except
// the entry being read, whose destination the worker fills.
#pragma once

#include <cstdint>

#include "zqresource/asyncthread.h"

enum : int32_t {
    READQUEUE_IDLE = 0,  // never queued, cancelled or failed
    READQUEUE_DONE = 1,
    READQUEUE_QUEUED = 2,
    READQUEUE_READING = 3,
    READQUEUE_NAME_LENGTH = 32,  // 31 characters and the terminator
    READQUEUE_CHUNK_BYTES = 0x500000,
    READQUEUE_NO_ORDER = 0x7FFFFFFF,
};

struct READQUEUE_ENTRY {
    int32_t state = READQUEUE_IDLE;
    char16_t fileName[READQUEUE_NAME_LENGTH] = {};
    uint8_t* destination = nullptr;
    int32_t remaining = 0;
    int32_t offset = 0;
    READQUEUE_ENTRY* previous = this;  // linked to itself while in no queue
    READQUEUE_ENTRY* next = this;
};

class READQUEUE_ASYNC_REQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    void Execute() override;
    void Complete() override;
    int32_t result = 0;
};

struct READQUEUE {
    READQUEUE_ENTRY* reading;
    int32_t popupShowing;
    READQUEUE_ENTRY head;  // sentinel of the queue
    READQUEUE_ASYNC_REQUEST request;
    ZQASYNCTHREAD* worker;  // the program's worker unless a test gives another
};

void ReadQueue_Init();
// A test's worker (null: the program's).
void ReadQueue_SetWorker(ZQASYNCTHREAD* worker);
READQUEUE* ReadQueue_Get();
// Fills the entry (the name cut to 31 characters), state queued, at the tail.
void ReadQueue_Add(READQUEUE_ENTRY* entry, const char16_t* name, void* destination, int32_t offset, int32_t size);
void ReadQueue_Pump();
// 1 when the entry is no longer queued or read (it is then idle), 0 when its read could not
// be withdrawn without waiting (only without `wait`) or it could not be found in the queue.
int32_t ReadQueue_Cancel(READQUEUE_ENTRY* entry, int32_t wait);
void ReadQueue_Clear();
int32_t ReadQueue_IsWorkerBusy();
// The value the queue orders files by: the smaller is read first; READQUEUE_NO_ORDER for a file
// the device does not know.
int32_t ReadQueue_GetOrderingValue(const char16_t* name);
int32_t ReadQueue_MediaPopupCallback(void* data);
// How many read requests went to the worker since the init (for tests and the benchmark).
int32_t ReadQueue_GetRequestCount();
