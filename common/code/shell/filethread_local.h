// The file thread's object, shared by its own files only.
#pragma once

#include <atomic>
#include <cstdint>

#include "common/code/shell/filequeue.h"
#include "core/thread.h"

// One request as it travels in a queue message.
struct FILE_REQUEST {
    uint32_t kind;
    uintptr_t device;
    uintptr_t handle;
    uintptr_t buffer;
    uint32_t transfer[3];  // position low, position high, count
    uint32_t extra;        // carried, not used
    uintptr_t function;
    uintptr_t user;
    char16_t path[64];
    char16_t secondPath[64];  // carried, not used
};
static_assert(sizeof(FILE_REQUEST) == sizeof(FILE_MESSAGE));

struct FILE_COMPLETION {
    uint32_t kind;
    uintptr_t function;
    uintptr_t words[3];
};

class FILE_THREAD : public ZQTHREAD {
public:
    // Builds the queue and the events; FileThread_Start starts the worker.
    FILE_THREAD();
    uint32_t Run(uint32_t firstArgument, uint32_t secondArgument) override;  // FileThread_Run
    // Stops the worker before its queue and events go.
    ~FILE_THREAD() override;

    FILE_QUEUE queue;
    FILE_COMPLETION completion;
    THREAD_EVENT completionEvent;  // manual reset
    THREAD_EVENT acknowledgeEvent;  // auto-reset
    std::atomic<int32_t> stopping;
    int32_t inCompletion;  // main thread: a completion function is running
};
