// The loading manager: the program's one queue of archive loads into resource contexts. Loads
// run on the engine's async worker one at a time, in the order queued, and complete on the
// main thread during the engine update. 256 request records and a 512 KiB staging buffer live
// inside the one manager; nothing is allocated per request.
#pragma once

#include <cstdint>

#include "core/hash.h"
#include "core/lib.h"
#include "zqresource/contextmanager.h"

class ZQCONTEXTSET;
class ZQASYNCCONTEXT;
class ZQRESOURCEALLOCATOR;

enum : uint32_t {
    LOADING_REQUEST_COUNT = 256,
    LOADING_STAGING_BYTES = 0x80000,
    LOADING_FILE_NAME_LENGTH = CONTEXTMANAGER_PATH_LENGTH,  // 255 characters and the terminator
};

// A context load's record (the engine's).
typedef ZQCONTEXTMANAGER_REQUEST CONTEXT_REQUEST;

// The caller's completion: success 1 when the load or the unload succeeded, 0 when it failed,
// was cancelled or was dropped. The result is ignored.
typedef int32_t (*LOADING_DONE)(int32_t success, void* data);

class LOADING_THREAD : public ZQLIBRARY::INIT_FUNCTION {
public:
    LOADING_THREAD();
    ~LOADING_THREAD() override;
    void Run() override;  // Loading_Init

    int32_t unloadDone;  // set whenever an unload report passes the done adapter
    CONTEXT_REQUEST requests[LOADING_REQUEST_COUNT];
    ZQCONTEXTMANAGER contextManager;
    alignas(16) uint8_t staging[LOADING_STAGING_BYTES];
    int32_t requestCount;  // 0 until the init run
    CONTEXT_REQUEST* requestTable;
};

// The one manager, built before the main routine and started by the init registry (or by
// its first request, whichever comes first).
extern LOADING_THREAD LOADING_MANAGER;
LOADING_THREAD* Loading_GetManager();

// Builds a ZQSTATICCONTEXT in the storage (when not null and not in use: a context that is
// loaded or being loaded is left as it is, and the request refused) and queues a load of the file into it:
// under the global resource root without a set, as a member of the set with one. A load that
// cannot be queued (every record busy, the manager stopped, the context already loaded or
// already being loaded) is dropped and its done function told 0 at once.
void Loading_LoadStaticContext(LOADING_THREAD* manager, ZQSTATICCONTEXT* storage, NAME_HASH hash, const char16_t* fileName,
                               ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                               LOADING_DONE done, void* doneData, const char16_t* sourcePath,
                               int32_t sourceLine);
// The same with a ZQCONTEXTSET built in the storage.
void Loading_LoadContextSet(LOADING_THREAD* manager, ZQCONTEXTSET* storage, NAME_HASH hash, const char16_t* fileName,
                            ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                            LOADING_DONE done, void* doneData, const char16_t* sourcePath, int32_t sourceLine);
// The same with a ZQASYNCCONTEXT (entry count and worker stored in it; a null worker is the
// engine's). The storage must not be null.
void Loading_LoadAsyncContext(LOADING_THREAD* manager, ZQASYNCCONTEXT* storage, NAME_HASH hash, const char16_t* fileName,
                              int32_t entryCount, ZQASYNCTHREAD* worker, ZQCONTEXTSET* set,
                              ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                              LOADING_DONE done, void* doneData, const char16_t* sourcePath,
                              int32_t sourceLine);
// Unloads the member context at once, then (when the set is loaded) queues the load of the
// set's member named memberHash into it.
void Loading_LoadIntoContext(LOADING_THREAD* manager, ZQCONTEXTSET* set, NAME_HASH memberHash,
                             ZQRESOURCECONTEXT* member, LOADING_DONE done, void* doneData,
                             const char16_t* sourcePath, int32_t sourceLine);

// 3 when nothing with that hash is loaded or queued; 1 unloaded (or cancelled before it ran);
// 2 the load is running and its completion unloads it; 0 with the manager stopped. Without a
// done function an unload that did not finish at once is waited for.
int32_t Loading_UnloadByName(LOADING_THREAD* manager, LOADING_DONE done, NAME_HASH hash, void* doneData);
int32_t Loading_Unload(LOADING_THREAD* manager, ZQRESOURCECONTEXT* context, LOADING_DONE done,
                       void* doneData);

int32_t Loading_IsIdle(LOADING_THREAD* manager);
// 1 while the context is loaded or a request loads it (a new load into it would be refused).
int32_t Loading_IsContextInUse(LOADING_THREAD* manager, ZQRESOURCECONTEXT* context);
void Loading_WaitIdle(LOADING_THREAD* manager);
// Runs the completions of the loads the worker has finished now, on the calling (main) thread,
// instead of at the next engine update: a loading screen that queues the next archive as soon as
// the last one is in calls it between its frames, so its load does not wait a frame per archive.
void Loading_CompleteFinished(LOADING_THREAD* manager);

void Loading_Init(LOADING_THREAD* manager);
void Loading_Shutdown(LOADING_THREAD* manager);

// How many records are outstanding.
int32_t Loading_CountOutstanding(LOADING_THREAD* manager);

// The done adapter installed with every request: passes (status == 0) to the caller's done
// function for loads, cancellations and unloads.
void Loading_DoneAdapter(int32_t status, int32_t type, ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* parent,
                         ZQRESOURCECONTEXT* context, NAME_HASH hash, const char16_t* name, uintptr_t done,
                         uintptr_t doneData);
