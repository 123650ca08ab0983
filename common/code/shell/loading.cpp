/*
 * Queues loads and unloads of resource contexts and passes each outcome to the caller's completion
 * as 1 or 0. A load first builds the caller's storage in place if nothing uses it, then takes an
 * idle record from a fixed table and gives both to the context manager. The manager answers
 * through Loading_DoneAdapter, while a load that can't be queued is answered at once with 0. The
 * manager's ring of active requests is the shared state behind the idle test, the count and the
 * storage check.
 */
#include "common/code/shell/loading.h"

#include <new>

#include "core/thread.h"
#include "zqresource/asynccontext.h"
#include "zqresource/asyncthread.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

LOADING_THREAD LOADING_MANAGER;

namespace {

// Words of the caller's completion as the engine carries them.
uintptr_t DoneWord(LOADING_DONE done) { return reinterpret_cast<uintptr_t>(done); }

// Finding a record doesn't reserve it: it stays idle until the manager takes it, so queue it
// before asking for another. Null means that all records are busy, and the callers then report the
// load as dropped.
CONTEXT_REQUEST* FindFreeRecord(LOADING_THREAD* m) {
    if (m->requestTable == nullptr) {
        Loading_Init(m);  // a request before the init registry ran
    }
    for (int32_t i = 0; i < m->requestCount; ++i) {
        CONTEXT_REQUEST* r = &m->requestTable[i];
        if (ContextManager_IsIdle(r)) {
            return r;
        }
    }
    return nullptr;
}

// The caller's allocators searched before the root's (or the set's): the first given wins.
ZQRESOURCEALLOCATOR* OverrideAllocators(ZQRESOURCEALLOCATOR* a, ZQRESOURCEALLOCATOR* b) { return a ? a : b; }

// Storage may be built afresh only while its context is out of every tree and no request
// loads it; otherwise the request is refused with the context left as it is.
bool StorageIsFree(LOADING_THREAD* m, ZQRESOURCECONTEXT* storage) {
    // Storage never built (zeroed memory) holds null links.
    if (storage->next == nullptr) {
        return true;
    }
    if (Context_IsLinked(storage)) {
        return false;
    }
    // The active list is a ring closed by its own head, so an empty one ends the loop at once.
    // This catches a context that a request holds while it is linked in no tree.
    for (CONTEXT_REQUEST* r = m->contextManager.active.next; r != &m->contextManager.active; r = r->next) {
        if (r->context == storage) {
            return false;
        }
    }
    return true;
}

// A load that cannot be queued is told so at once: a caller waiting for its completion would
// otherwise wait for ever.
void ReportDropped(LOADING_DONE done, void* data) {
    // The completion runs inside the caller's own Loading call, so whatever it reads through data
    // must be ready before that call.
    if (done != nullptr) {
        done(0, data);
    }
}

// A null set loads into the global root, any other set takes the context as its child. A null
// context or a full request table leaves queued at 0, so done still hears of it.
void QueueLoad(LOADING_THREAD* m, ZQRESOURCECONTEXT* context, NAME_HASH hash, const char16_t* fileName,
               ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
               LOADING_DONE done, void* doneData, const char16_t* sourcePath, int32_t sourceLine) {
    CONTEXT_REQUEST* r = FindFreeRecord(m);
    int32_t queued = 0;
    if (r != nullptr && context != nullptr) {
        if (set == nullptr) {
            queued = ContextManager_LoadIntoRoot(&m->contextManager, r, Resource_GetGlobal(), context, hash, fileName,
                                                 nullptr, nullptr, nullptr, OverrideAllocators(allocatorA, allocatorB),
                                                 Loading_DoneAdapter,
                                                 DoneWord(done), reinterpret_cast<uintptr_t>(doneData), sourcePath,
                                                 sourceLine);
        } else {
            queued = ContextManager_LoadChild(&m->contextManager, r, set, context, hash, fileName, nullptr, nullptr,
                                              nullptr, OverrideAllocators(allocatorA, allocatorB), Loading_DoneAdapter,
                                              DoneWord(done),
                                              reinterpret_cast<uintptr_t>(doneData), sourcePath, sourceLine);
        }
    }
    if (!queued) {
        ReportDropped(done, doneData);
    }
}

}  // namespace

// The null requestTable marks a manager not yet set up, which FindFreeRecord tests for.
LOADING_THREAD::LOADING_THREAD() : unloadDone(0), requestCount(0), requestTable(nullptr) {
    Lib_RegisterInitFunction(this, 0);
}

// The program shuts the manager in its exit steps; one still open at the process's end (a check
// that left a load running) waits two seconds at most, as the engine that finishes loads may be
// gone by then.
LOADING_THREAD::~LOADING_THREAD() { ContextManager_ShutdownWithin(&contextManager, 2000); }

void LOADING_THREAD::Run() { Loading_Init(this); }

LOADING_THREAD* Loading_GetManager() { return &LOADING_MANAGER; }

// The request table and the staging buffer are members of the manager itself, so it must outlive
// every load it has queued.
void Loading_Init(LOADING_THREAD* m) {
    m->requestCount = LOADING_REQUEST_COUNT;
    m->requestTable = m->requests;
    ContextManager_Init(&m->contextManager, AsyncThread_Get(), m->staging, LOADING_STAGING_BYTES);
}

void Loading_Shutdown(LOADING_THREAD* m) { ContextManager_Shutdown(&m->contextManager); }

void Loading_DoneAdapter(int32_t status, int32_t type, ZQRESOURCE_GLOBAL*, ZQRESOURCECONTEXT*, ZQRESOURCECONTEXT*,
                         NAME_HASH, const char16_t*, uintptr_t done, uintptr_t doneData) {
    // The callback carries no manager, so the flag is set on LOADING_MANAGER itself. It is set
    // before the type filter and without regard to status, so it tells that the unload ended, not
    // that it succeeded.
    if (type == CONTEXTMANAGER_PHASE_UNLOAD) {
        LOADING_MANAGER.unloadDone = 1;
    }
    if (type < 0 || type > 2) {
        return;
    }
    LOADING_DONE function = reinterpret_cast<LOADING_DONE>(done);
    if (function != nullptr) {
        function(status == CONTEXTMANAGER_RESULT_SUCCESS ? 1 : 0, reinterpret_cast<void*>(doneData));
    }
}

void Loading_LoadStaticContext(LOADING_THREAD* m, ZQSTATICCONTEXT* storage, NAME_HASH hash, const char16_t* fileName,
                               ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                               LOADING_DONE done, void* doneData, const char16_t* sourcePath,
                               int32_t sourceLine) {
    // Storage in use keeps its object, as building over it would wipe links that a tree or a
    // request still follows. The load goes on to QueueLoad either way, and null storage is dropped
    // there.
    if (storage != nullptr && StorageIsFree(m, storage)) {
        // Only the constructor runs; an object left here by an earlier load is not destroyed
        // first.
        new (storage) ZQSTATICCONTEXT();
    }
    QueueLoad(m, storage, hash, fileName, set, allocatorA, allocatorB, done, doneData, sourcePath, sourceLine);
}

void Loading_LoadContextSet(LOADING_THREAD* m, ZQCONTEXTSET* storage, NAME_HASH hash, const char16_t* fileName,
                            ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                            LOADING_DONE done, void* doneData, const char16_t* sourcePath, int32_t sourceLine) {
    if (storage != nullptr && StorageIsFree(m, storage)) {
        new (storage) ZQCONTEXTSET();
    }
    QueueLoad(m, storage, hash, fileName, set, allocatorA, allocatorB, done, doneData, sourcePath, sourceLine);
}

void Loading_LoadAsyncContext(LOADING_THREAD* m, ZQASYNCCONTEXT* storage, NAME_HASH hash, const char16_t* fileName,
                              int32_t entryCount, ZQASYNCTHREAD* worker, ZQCONTEXTSET* set,
                              ZQRESOURCEALLOCATOR* allocatorA, ZQRESOURCEALLOCATOR* allocatorB,
                              LOADING_DONE done, void* doneData, const char16_t* sourcePath,
                              int32_t sourceLine) {
    // Null has to leave early, since StorageIsFree reads the storage's links.
    if (storage == nullptr) {
        ReportDropped(done, doneData);
        return;
    }
    if (StorageIsFree(m, storage)) {
        new (storage) ZQASYNCCONTEXT();
        // Both fields are set after construction, which would overwrite them, and before the load
        // is queued. A negative count becomes 0: -1 cast directly would ask for 4294967295 slots.
        storage->slotCount = entryCount > 0 ? static_cast<uint32_t>(entryCount) : 0u;
        storage->worker = worker ? worker : AsyncThread_Get();
    }
    QueueLoad(m, storage, hash, fileName, set, allocatorA, allocatorB, done, doneData, sourcePath, sourceLine);
}

void Loading_LoadIntoContext(LOADING_THREAD* m, ZQCONTEXTSET* set, NAME_HASH memberHash, ZQRESOURCECONTEXT* member,
                             LOADING_DONE done, void* doneData, const char16_t* sourcePath,
                             int32_t sourceLine) {
    // The member is unloaded before anything is checked, so it stays unloaded even when the new
    // load is then refused and done gets 0.
    if (member != nullptr) {
        member->Unload();
    }
    CONTEXT_REQUEST* r = FindFreeRecord(m);
    int32_t queued = 0;
    if (r != nullptr && set != nullptr && Context_IsLinked(set)) {
        queued = ContextManager_LoadSetMember(&m->contextManager, r, set, member, memberHash, Loading_DoneAdapter,
                                              DoneWord(done), reinterpret_cast<uintptr_t>(doneData), sourcePath,
                                              sourceLine);
    }
    if (!queued) {
        ReportDropped(done, doneData);
    }
}

int32_t Loading_UnloadByName(LOADING_THREAD* m, LOADING_DONE done, NAME_HASH hash, void* doneData) {
    // Cleared before the call, because the adapter may run inside it and a later clear would lose
    // its mark.
    m->unloadDone = 0;
    const int32_t result = ContextManager_UnloadByName(&m->contextManager, Resource_GetGlobal(), hash,
                                                       Loading_DoneAdapter, DoneWord(done),
                                                       reinterpret_cast<uintptr_t>(doneData));
    // Waits only when no completion was given and the unload is still under way. With result 1, a
    // null done and the flag at 0 it blocks until every active request has ended, not just this
    // one; with a done it returns at once.
    if (result != 3 && result != 0 && done == nullptr && m->unloadDone == 0) {
        Loading_WaitIdle(m);
    }
    return result;
}

int32_t Loading_Unload(LOADING_THREAD* m, ZQRESOURCECONTEXT* context, LOADING_DONE done, void* doneData) {
    m->unloadDone = 0;
    if (context == nullptr) {
        // The same value that Loading_UnloadByName treats as nothing to wait for; done is not
        // called.
        return 3;
    }
    return ContextManager_Unload(&m->contextManager, context, Loading_DoneAdapter, DoneWord(done),
                                 reinterpret_cast<uintptr_t>(doneData));
}

int32_t Loading_IsContextInUse(LOADING_THREAD* m, ZQRESOURCECONTEXT* context) {
    return context != nullptr && !StorageIsFree(m, context) ? 1 : 0;
}

int32_t Loading_IsIdle(LOADING_THREAD* m) {
    return m->contextManager.active.next == &m->contextManager.active ? 1 : 0;
}

void Loading_WaitIdle(LOADING_THREAD* m) {
    if (Loading_IsIdle(m)) {
        return;
    }
    // One update pass comes before the loop, so work that it completes costs no sleep.
    Lib_RunUpdateFunctions();
    while (!Loading_IsIdle(m)) {
        Lib_RunUpdateFunctions();
        // Once the program quits the worker ends and runs no more of its queue; what is left
        // there is cancelled, or the program would wait for it for ever on its way out.
        if (ContextManager_CancelStranded(&m->contextManager) > 0) continue;
        Thread_Sleep(1000);
    }
}

void Loading_CompleteFinished(LOADING_THREAD* m) {
    if (m->contextManager.worker != nullptr) {
        AsyncThread_CompleteFinished(m->contextManager.worker);
    }
}

// Walks the whole ring, so the cost grows with the requests; the result is 0 exactly when
// Loading_IsIdle gives 1.
int32_t Loading_CountOutstanding(LOADING_THREAD* m) {
    int32_t n = 0;
    for (CONTEXT_REQUEST* r = m->contextManager.active.next; r != &m->contextManager.active; r = r->next) {
        ++n;
    }
    return n;
}
