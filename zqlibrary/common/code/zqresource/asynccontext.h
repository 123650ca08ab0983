// Async contexts: resources streamed on demand from a data file into a fixed number of slots,
// the least recently used slot reused first. Loading reads only the directory and reserves,
// for each block, room for one resource per slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zqresource/asyncthread.h"
#include "zqresource/context.h"

constexpr uint32_t ASYNCCONTEXT_MAGIC = 0xF0985030u;

// Where one resource's data for one block lies in the data file; stored size 0 = none.
struct ASYNC_STREAM_ENTRY {
    uint32_t fileOffset;
    uint32_t storedSize;
};
static_assert(sizeof(ASYNC_STREAM_ENTRY) == 8);

struct ASYNCCONTEXT_DIRECTORY {
    RESOURCE_DIRECTORY base;
    ASYNC_STREAM_ENTRY** streams;  // per resource in table order: blockCount entries
    const char16_t* dataPath;
};
static_assert(sizeof(ASYNCCONTEXT_DIRECTORY) == 40);
static_assert(offsetof(ASYNCCONTEXT_DIRECTORY, streams) == 0x20);

enum : int32_t {
    ASYNC_STATE_BOUND = 0,     // in a slot, its handler has loaded it
    ASYNC_STATE_ON_ITS_WAY = 1,  // wanted, being read, or waiting for its unload
    ASYNC_STATE_ABSENT = 2,
};

class ZQASYNCCONTEXT;

struct ASYNC_SLOT_LINKS {
    ASYNC_SLOT_LINKS* previous;
    ASYNC_SLOT_LINKS* next;
};

class ZQASYNCCONTEXT_ASYNCTHREADREQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    void Execute() override;
    uint32_t finished = 1;  // no read in flight
    ZQASYNCCONTEXT* context = nullptr;
    struct ASYNC_SLOT* slot = nullptr;
    RESOURCE_RECORD* record = nullptr;
};

struct ASYNC_SLOT : ASYNC_SLOT_LINKS {
    ZQASYNCCONTEXT_ASYNCTHREADREQUEST request;
    RESOURCE_RECORD* bound;          // its data is here and its handler has loaded it
    RESOURCE_RECORD* wanted;         // most recently requested into this slot
    RESOURCE_RECORD* readDone;       // written by the worker, read once the request is idle
    RESOURCE_RECORD* pendingUnload;  // evicted, its handler has not unloaded it yet
    RESOURCE_CALLBACK callback;
    uintptr_t user;
    uint32_t* offsets;  // this slot's offset in each block
    int32_t priority;
    NAME_HASH blockClass;
    uint32_t readResult;  // 1 when every block was read
};

class ZQASYNCCONTEXT : public ZQRESOURCECONTEXT {
public:
    using ASYNCTHREADREQUEST = ZQASYNCCONTEXT_ASYNCTHREADREQUEST;

    class UPDATE : public ZQLIBRARY::UPDATE_FUNCTION {
    public:
        void Update() override;
        ZQASYNCCONTEXT* context = nullptr;
    };

    ZQASYNCCONTEXT();
    ~ZQASYNCCONTEXT() override;
    int32_t Unload() override;
    // Needs a slot count of at least 1 and a work buffer (every read decodes through it).
    int32_t Load(const char16_t* path, NAME_HASH package, ZQRESOURCEALLOCATOR* overrideAllocators,
                 ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                 ZQRESOURCEHANDLER* defaultHandlers, void* workBuffer, uint32_t workBufferSize, const char16_t* file,
                 int32_t line) override;
    // The data of a bound resource; otherwise null, starting a read when it is not on its way.
    void* Lookup(RESOURCE_RECORD* record, NAME_HASH blockClass, int32_t priority, RESOURCE_CALLBACK callback,
                 uintptr_t user) override;
    virtual void Request(RESOURCE_RECORD* record, int32_t priority, NAME_HASH blockClass, RESOURCE_CALLBACK callback,
                         uintptr_t user);
    virtual int32_t GetState(RESOURCE_RECORD* record);
    // Engine update: unloads evicted resources, binds finished reads, starts new ones. The
    // callbacks it calls must not unload this context.
    void Service();

    uint32_t slotCount;     // set by the creator before Load
    ZQASYNCTHREAD* worker;  // null: reads run inline in Service
    UPDATE update;
    ASYNC_SLOT_LINKS slots;  // least recently used first
    ASYNC_SLOT* slotArray;
    uint32_t updateRegistered;
    void* workBuffer;
    uint32_t workBufferSize;
};
