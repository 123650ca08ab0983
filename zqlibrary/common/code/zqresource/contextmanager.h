// The context manager: queued loads of archives into contexts and of context-set members on the
// async worker, linked into the tree on the main thread, with cancellation and unloading.
// Every call is made on the main thread.
#pragma once

#include <cstdint>

#include "zqresource/asyncthread.h"
#include "zqresource/context.h"

class ZQCONTEXTMANAGER;
struct ZQCONTEXTMANAGER_REQUEST;
class ZQCONTEXTSET;

enum : int32_t {
    CONTEXTMANAGER_RESULT_SUCCESS = 0,
    CONTEXTMANAGER_RESULT_FAILURE = 1,
    CONTEXTMANAGER_RESULT_CANCELLED = 2,
    CONTEXTMANAGER_PHASE_LOAD = 0,
    CONTEXTMANAGER_PHASE_UNLOAD = 2,
};

enum : uint32_t {
    CONTEXTMANAGER_KIND_LOAD = 0,
    CONTEXTMANAGER_KIND_SET_MEMBER = 1,
    CONTEXTMANAGER_STATE_QUEUED = 0,
    CONTEXTMANAGER_STATE_LOADED = 1,
    CONTEXTMANAGER_STATE_FAILED = 2,
    CONTEXTMANAGER_STATE_FINISHED = 3,
    CONTEXTMANAGER_PATH_LENGTH = 256,
};

typedef void (*CONTEXTMANAGER_CALLBACK)(int32_t result, int32_t phase, ZQRESOURCE_GLOBAL* root,
                                        ZQRESOURCECONTEXT* parent, ZQRESOURCECONTEXT* context, NAME_HASH package,
                                        const char16_t* path, uintptr_t user1, uintptr_t user2);

class ZQCONTEXTMANAGER_ASYNCTHREADREQUEST : public ZQASYNCTHREAD::REQUEST {
public:
    void Execute() override;
    void Complete() override;
    ZQCONTEXTMANAGER* manager = nullptr;
    ZQCONTEXTMANAGER_REQUEST* record = nullptr;
};

struct ZQCONTEXTMANAGER_REQUEST {
    ZQCONTEXTMANAGER_REQUEST();
    ~ZQCONTEXTMANAGER_REQUEST();
    ZQCONTEXTMANAGER_REQUEST(const ZQCONTEXTMANAGER_REQUEST&) = delete;
    ZQCONTEXTMANAGER_REQUEST& operator=(const ZQCONTEXTMANAGER_REQUEST&) = delete;

    uint32_t cancel;  // cancelled, or to be unloaded as soon as it completes
    uint32_t kind;
    uint32_t state;
    ZQCONTEXTMANAGER_REQUEST* previous;  // the manager's active list
    ZQCONTEXTMANAGER_REQUEST* next;
    ZQCONTEXTMANAGER_ASYNCTHREADREQUEST request;
    ZQRESOURCE_GLOBAL* root;
    ZQRESOURCECONTEXT* parent;  // parent context, or the set of a member load
    ZQRESOURCECONTEXT* context;
    NAME_HASH package;
    char16_t path[CONTEXTMANAGER_PATH_LENGTH];
    ZQRESOURCEHANDLER* defaultHandlers;
    ZQRESOURCEALLOCATOR* defaultAllocators;
    ZQRESOURCEHANDLER* overrideHandlers;
    ZQRESOURCEALLOCATOR* overrideAllocators;
    CONTEXTMANAGER_CALLBACK done;
    uintptr_t doneUser1;
    uintptr_t doneUser2;
    CONTEXTMANAGER_CALLBACK unload;
    uintptr_t unloadUser1;
    uintptr_t unloadUser2;
    void* workBuffer;
    uint32_t workBufferSize;
    const char16_t* sourceFile;
    int32_t sourceLine;
};

class ZQCONTEXTMANAGER {
public:
    using ASYNCTHREADREQUEST = ZQCONTEXTMANAGER_ASYNCTHREADREQUEST;

    ZQCONTEXTMANAGER();
    ~ZQCONTEXTMANAGER();  // shuts down
    ZQCONTEXTMANAGER(const ZQCONTEXTMANAGER&) = delete;
    ZQCONTEXTMANAGER& operator=(const ZQCONTEXTMANAGER&) = delete;

    ZQCONTEXTMANAGER_REQUEST active;  // head of the active list
    uint32_t initialised;
    ZQASYNCTHREAD* worker;
    void* workBuffer;
    uint32_t workBufferSize;
};

// A null worker means the program's (AsyncThread_Get). 0 when already initialised.
int32_t ContextManager_Init(ZQCONTEXTMANAGER* manager, ZQASYNCTHREAD* worker, void* workBuffer, uint32_t workBufferSize);
// Cancels what is queued, waits for what runs, and forgets the worker. 1 when it was initialised.
int32_t ContextManager_Shutdown(ZQCONTEXTMANAGER* manager);
// The same at the process's end, when the engine may no longer run what a load needs to finish:
// the loads are cancelled and waited for through at most `rounds` rounds, then let go.
int32_t ContextManager_ShutdownWithin(ZQCONTEXTMANAGER* manager, int32_t rounds);
// 1 when queued. Null default lists mean the root's handler and allocator lists.
int32_t ContextManager_LoadIntoRoot(ZQCONTEXTMANAGER* manager, ZQCONTEXTMANAGER_REQUEST* record, ZQRESOURCE_GLOBAL* root,
                                    ZQRESOURCECONTEXT* context, NAME_HASH package, const char16_t* path,
                                    ZQRESOURCEHANDLER* defaultHandlers, ZQRESOURCEALLOCATOR* defaultAllocators,
                                    ZQRESOURCEHANDLER* overrideHandlers, ZQRESOURCEALLOCATOR* overrideAllocators,
                                    CONTEXTMANAGER_CALLBACK done, uintptr_t user1, uintptr_t user2,
                                    const char16_t* file, int32_t line);
// 1 when queued. Null default lists mean the parent's default lists.
int32_t ContextManager_LoadChild(ZQCONTEXTMANAGER* manager, ZQCONTEXTMANAGER_REQUEST* record, ZQRESOURCECONTEXT* parent,
                                 ZQRESOURCECONTEXT* context, NAME_HASH package, const char16_t* path,
                                 ZQRESOURCEHANDLER* defaultHandlers, ZQRESOURCEALLOCATOR* defaultAllocators,
                                 ZQRESOURCEHANDLER* overrideHandlers, ZQRESOURCEALLOCATOR* overrideAllocators,
                                 CONTEXTMANAGER_CALLBACK done, uintptr_t user1, uintptr_t user2,
                                 const char16_t* file, int32_t line);
// 1 when queued; refused while the set is outside the tree. Earlier queued loads of the same
// member context are cancelled first.
int32_t ContextManager_LoadSetMember(ZQCONTEXTMANAGER* manager, ZQCONTEXTMANAGER_REQUEST* record, ZQCONTEXTSET* set,
                                     ZQRESOURCECONTEXT* member, NAME_HASH package, CONTEXTMANAGER_CALLBACK done,
                                     uintptr_t user1, uintptr_t user2, const char16_t* file, int32_t line);
// 1 when the load was cancelled before it ran. A running load is marked: its completion
// reports, then unloads the context and calls the unload callback.
int32_t ContextManager_Cancel(ZQCONTEXTMANAGER* manager, ZQCONTEXTMANAGER_REQUEST* record,
                              CONTEXTMANAGER_CALLBACK unload, uintptr_t user1, uintptr_t user2);
// 1 done, 2 the context's load is running and it will be unloaded when it completes, 0 when
// the manager is not initialised.
int32_t ContextManager_Unload(ZQCONTEXTMANAGER* manager, ZQRESOURCECONTEXT* context, CONTEXTMANAGER_CALLBACK unload,
                              uintptr_t user1, uintptr_t user2);
// As ContextManager_Unload, or 3 when neither a root context nor an active request has the
// package hash.
int32_t ContextManager_UnloadByName(ZQCONTEXTMANAGER* manager, ZQRESOURCE_GLOBAL* root, NAME_HASH package,
                                    CONTEXTMANAGER_CALLBACK unload, uintptr_t user1, uintptr_t user2);
// Cancels the loads that an ended worker (AsyncThread_HasEnded) will never run, each reported as
// a cancel before it ran is, so that a wait for the active list ends. How many; 0 while the
// worker runs.
int32_t ContextManager_CancelStranded(ZQCONTEXTMANAGER* manager);
// Runs engine updates until the active list is empty.
void ContextManager_WaitIdle(ZQCONTEXTMANAGER* manager);
int32_t ContextManager_IsIdle(const ZQCONTEXTMANAGER_REQUEST* record);
