/*
 * Loads resource contexts on the async worker and links them into their tree on the main thread. A
 * load is described by a record the caller supplies: it enters the active list, its request is
 * submitted, Execute loads the context on the worker, and Complete takes the record out again,
 * links the context and calls back. A cancel either pulls the request out of the worker's queues
 * at once or marks the record, and Complete then undoes the load. The active list has no lock, so
 * it belongs to the main thread; the worker touches only the record it is running.
 * ContextManager_Init has to come first, and a shutdown cancels what is still active and waits for
 * it.
 */
#include "zqresource/contextmanager.h"

#include "zqresource/zqcontextset.h"
#include "zqresource/zqresource_local.h"

namespace {

using RECORD = ZQCONTEXTMANAGER_REQUEST;

void Record_CopyPath(RECORD* r, const char16_t* path)
{
    uint32_t n = 0;
    if (path != nullptr) {
        // Stops one short of the array, so there is always room for the terminator: a longer path
        // is cut, and a null path becomes an empty one.
        for (; n < CONTEXTMANAGER_PATH_LENGTH - 1 && path[n] != 0; ++n) r->path[n] = path[n];
    }
    r->path[n] = 0;
}

bool Record_IsIdle(const RECORD* r)
{
    // The list first: the worker writes the state of an active record.
    return r->next == r && r->request.idle.load() != 0 && r->state == CONTEXTMANAGER_STATE_FINISHED;
}

// With `uncancelledOnly` a cancelled load doesn't count, so Manager_Queue accepts a context whose
// earlier load is on its way out. The finishing paths pass false, because a cancelled load may
// still be running on the worker.
bool Manager_LoadsContext(ZQCONTEXTMANAGER* m, ZQRESOURCECONTEXT* context, bool uncancelledOnly)
{
    for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
        if (r->context == context && (!uncancelledOnly || r->cancel == 0)) return true;
    }
    return false;
}

// Cancelled loads count here as well: they may still be running on the worker.
bool Manager_LoadsSetMember(ZQCONTEXTMANAGER* m, ZQRESOURCECONTEXT* set)
{
    for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
        if (r->kind == CONTEXTMANAGER_KIND_SET_MEMBER && r->parent == set) return true;
    }
    return false;
}

void Record_Finish(RECORD* r)
{
    // Once it is out of the list and in the finished state, the record can be queued again,
    // provided the worker has marked its request idle.
    List_Unlink(r);
    r->state = CONTEXTMANAGER_STATE_FINISHED;
}

// The fields a callback reports, copied so the callback may reuse the record at once.
struct RECORD_COPY {
    uint32_t kind;
    ZQRESOURCE_GLOBAL* root;
    ZQRESOURCECONTEXT* parent;
    ZQRESOURCECONTEXT* context;
    NAME_HASH package;
    char16_t path[CONTEXTMANAGER_PATH_LENGTH];
    CONTEXTMANAGER_CALLBACK done;
    uintptr_t doneUser1, doneUser2;
    CONTEXTMANAGER_CALLBACK unload;
    uintptr_t unloadUser1, unloadUser2;

    explicit RECORD_COPY(const RECORD* r)
        : kind(r->kind),
          root(r->root),
          parent(r->parent),
          context(r->context),
          package(r->package),
          done(r->done),
          doneUser1(r->doneUser1),
          doneUser2(r->doneUser2),
          unload(r->unload),
          unloadUser1(r->unloadUser1),
          unloadUser2(r->unloadUser2)
    {
        for (uint32_t i = 0; i < CONTEXTMANAGER_PATH_LENGTH; ++i) path[i] = r->path[i];
    }
    void Done(int32_t result) const
    {
        if (done != nullptr)
            done(result, CONTEXTMANAGER_PHASE_LOAD, root, parent, context, package, path, doneUser1, doneUser2);
    }
    void Unloaded(int32_t result) const
    {
        // The unload callback comes from the cancel call. Manager_Submit clears it, so a load that
        // was never cancelled reports nothing here.
        if (unload != nullptr)
            unload(result, CONTEXTMANAGER_PHASE_UNLOAD, root, parent, context, package, path, unloadUser1, unloadUser2);
    }
};

// Unload keeping the reason of a failed load for whoever looks at the context afterwards.
int32_t Context_UnloadKeepingError(ZQRESOURCECONTEXT* context)
{
    const char* why = context->errorText;
    const int32_t r = context->Unload();
    context->errorText = why;
    return r;
}

// Takes the caller's completion and the manager's work buffer into a filled-in load record and
// queues it on the worker.
int32_t Manager_Submit(ZQCONTEXTMANAGER* m, RECORD* r, CONTEXTMANAGER_CALLBACK done, uintptr_t user1,
                       uintptr_t user2, const char16_t* file, int32_t line)
{
    r->done = done;
    r->doneUser1 = user1;
    r->doneUser2 = user2;
    r->unload = nullptr;
    r->unloadUser1 = r->unloadUser2 = 0;
    // All loads can share the manager's one buffer because the worker runs a single request at a
    // time.
    r->workBuffer = m->workBuffer;
    r->workBufferSize = m->workBufferSize;
    r->sourceFile = file;
    r->sourceLine = line;
    r->cancel = 0;
    // Every field has to be written before the submit below: from then on the worker reads the
    // record and writes its state.
    r->state = CONTEXTMANAGER_STATE_QUEUED;
    r->request.manager = m;
    r->request.record = r;
    List_PushFront(&m->active, r);
    // A refused submit takes the record out of the list again. The return value of 0 is the only
    // sign of it, as `done` isn't called.
    if (AsyncThread_Submit(m->worker, &r->request) == ASYNC_INVALID_ID) {
        Record_Finish(r);
        return 0;
    }
    return 1;
}

// The context must be in no tree, because the worker fills it in while the main thread may be
// walking the tree.
int32_t Manager_Queue(ZQCONTEXTMANAGER* m, RECORD* r, ZQRESOURCE_GLOBAL* root, ZQRESOURCECONTEXT* parent,
                      ZQRESOURCECONTEXT* context, NAME_HASH package, const char16_t* path,
                      ZQRESOURCEHANDLER* defaultHandlers, ZQRESOURCEALLOCATOR* defaultAllocators,
                      ZQRESOURCEHANDLER* overrideHandlers, ZQRESOURCEALLOCATOR* overrideAllocators,
                      CONTEXTMANAGER_CALLBACK done, uintptr_t user1, uintptr_t user2, const char16_t* file, int32_t line)
{
    // Checked before the record is written, so a refused call leaves an active record alone.
    if (!m->initialised || r == nullptr || context == nullptr || !Record_IsIdle(r) || Context_IsLinked(context) ||
        Manager_LoadsContext(m, context, true))
        return 0;
    r->kind = CONTEXTMANAGER_KIND_LOAD;
    r->root = root;
    r->parent = parent;
    r->context = context;
    r->package = package;
    // The path is copied because the load outlives this call. The handler and allocator lists and
    // the source file name are kept as pointers, so they have to stay valid until the load is
    // finished.
    Record_CopyPath(r, path);
    r->defaultHandlers = defaultHandlers;
    r->defaultAllocators = defaultAllocators;
    r->overrideHandlers = overrideHandlers;
    r->overrideAllocators = overrideAllocators;
    return Manager_Submit(m, r, done, user1, user2, file, line);
}

}  // namespace

// A new record is idle from the start: linked to itself and in the finished state, which is what
// Record_IsIdle tests.
ZQCONTEXTMANAGER_REQUEST::ZQCONTEXTMANAGER_REQUEST()
    : cancel(0),
      kind(0),
      state(CONTEXTMANAGER_STATE_FINISHED),
      previous(this),
      next(this),
      root(nullptr),
      parent(nullptr),
      context(nullptr),
      package(0),
      path{},
      defaultHandlers(nullptr),
      defaultAllocators(nullptr),
      overrideHandlers(nullptr),
      overrideAllocators(nullptr),
      done(nullptr),
      doneUser1(0),
      doneUser2(0),
      unload(nullptr),
      unloadUser1(0),
      unloadUser2(0),
      workBuffer(nullptr),
      workBufferSize(0),
      sourceFile(nullptr),
      sourceLine(0)
{
}

ZQCONTEXTMANAGER_REQUEST::~ZQCONTEXTMANAGER_REQUEST()
{
    List_Unlink(this);
}

int32_t ContextManager_IsIdle(const ZQCONTEXTMANAGER_REQUEST* record)
{
    return Record_IsIdle(record) ? 1 : 0;
}

namespace {

// A load taken off the worker before it ran (or dropped by it): reported cancelled, its context
// let go, and the unload callback told.
void Record_FinishCancelled(ZQCONTEXTMANAGER* m, RECORD* r)
{
    // Copied and finished before any callback runs, so a callback can put the same record to use
    // again.
    const RECORD_COPY c(r);
    Record_Finish(r);
    // Called before the test below, so a load that the callback queues for the same member or set
    // is seen there, and what it owns is left alone.
    c.Done(CONTEXTMANAGER_RESULT_CANCELLED);
    // A member load that never ran must not unload the member another load may own.
    if (c.kind == CONTEXTMANAGER_KIND_LOAD ||
        (!Manager_LoadsContext(m, c.context, false) && !Manager_LoadsSetMember(m, c.parent))) {
        Context_Unlink(c.context);
        Context_UnloadKeepingError(c.context);
    }
    c.Unloaded(CONTEXTMANAGER_RESULT_CANCELLED);
}

}  // namespace

void ZQCONTEXTMANAGER_ASYNCTHREADREQUEST::Execute()
{
    // Runs on the worker and leaves the tree alone: the context is linked by Complete. The cancel
    // mark isn't looked at here, so a load that has begun runs to its end.
    RECORD* r = record;
    int32_t loaded;
    if (r->kind == CONTEXTMANAGER_KIND_LOAD) {
        loaded = r->context->Load(r->path, r->package, r->overrideAllocators, r->defaultAllocators,
                                  r->overrideHandlers, r->defaultHandlers, r->workBuffer, r->workBufferSize,
                                  r->sourceFile, r->sourceLine);
    } else {
        loaded = ContextSet_LoadMember(static_cast<ZQCONTEXTSET*>(r->parent), r->context, r->package, 0);
    }
    r->state = loaded ? CONTEXTMANAGER_STATE_LOADED : CONTEXTMANAGER_STATE_FAILED;
}

void ZQCONTEXTMANAGER_ASYNCTHREADREQUEST::Complete()
{
    RECORD* r = record;
    ZQCONTEXTMANAGER* m = manager;
    const RECORD_COPY c(r);
    // Read before Record_Finish overwrites the state, and before a callback can queue the record
    // again and so clear its cancel mark.
    const uint32_t state = r->state;
    const uint32_t cancelled = r->cancel;
    Record_Finish(r);

    // A cancelled member load while another member load of the set is active must leave the set
    // and the member alone: that load owns the set's regions and its current member now.
    if (cancelled && c.kind == CONTEXTMANAGER_KIND_SET_MEMBER &&
        (Manager_LoadsContext(m, c.context, false) || Manager_LoadsSetMember(m, c.parent))) {
        c.Done(CONTEXTMANAGER_RESULT_CANCELLED);
        return;
    }
    if (state == CONTEXTMANAGER_STATE_LOADED) {
        // ContextManager_LoadIntoRoot sets only a root and ContextManager_LoadChild only a parent,
        // so a non-null root decides between the two.
        if (c.kind == CONTEXTMANAGER_KIND_LOAD && c.root != nullptr)
            Resource_LinkRootContext(c.root, c.context);
        else if (c.kind == CONTEXTMANAGER_KIND_LOAD)
            c.parent->AddChild(c.context);
        else
            ContextSet_LinkMember(static_cast<ZQCONTEXTSET*>(c.parent));
        c.Done(CONTEXTMANAGER_RESULT_SUCCESS);
    } else {
        // With `cancelled` set the unload is left to the block below, so the context isn't
        // unloaded twice.
        c.Done(CONTEXTMANAGER_RESULT_FAILURE);
        // Nothing of a failed load stays in memory unless the callback linked it somewhere.
        if (!cancelled && !Context_IsLinked(c.context) && c.context->directory != nullptr)
            Context_UnloadKeepingError(c.context);
    }
    // A load cancelled while running is still linked and reported first, then taken back. If it
    // loaded, `done` gets SUCCESS for the load phase, then the unload callback gets the result of
    // the Unload.
    if (cancelled) {
        Context_Unlink(c.context);
        const int32_t ok = Context_UnloadKeepingError(c.context);
        c.Unloaded(ok ? CONTEXTMANAGER_RESULT_SUCCESS : CONTEXTMANAGER_RESULT_FAILURE);
    }
}

ZQCONTEXTMANAGER::ZQCONTEXTMANAGER() : initialised(0), worker(nullptr), workBuffer(nullptr), workBufferSize(0) {}

ZQCONTEXTMANAGER::~ZQCONTEXTMANAGER()
{
    ContextManager_Shutdown(this);
}

int32_t ContextManager_Init(ZQCONTEXTMANAGER* m, ZQASYNCTHREAD* worker, void* workBuffer, uint32_t workBufferSize)
{
    // A second call changes nothing and returns 0. The work buffer is only borrowed: it must
    // outlive the loads, since each record carries its address.
    if (m->initialised) return 0;
    m->worker = worker != nullptr ? worker : AsyncThread_Get();
    m->workBuffer = workBuffer;
    m->workBufferSize = workBufferSize;
    m->initialised = 1;
    return 1;
}

namespace {

void CancelAll(ZQCONTEXTMANAGER* m)
{
    for (;;) {
        RECORD* open = nullptr;
        // The scan starts over after each cancel, because the cancel can take records out of the
        // list and run callbacks that add others. Running loads stay in the list but are marked,
        // so they aren't picked twice.
        for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
            if (r->cancel == 0) {
                open = r;
                break;
            }
        }
        if (open == nullptr) break;
        ContextManager_Cancel(m, open, nullptr, 0, 0);
    }
}

// One round of waiting for the active loads; 1 once none is left.
int32_t WaitRound(ZQCONTEXTMANAGER* m)
{
    if (List_IsEmpty(&m->active)) return 1;
    // Within the worker's own update pass another engine update would not complete its requests,
    // so they are completed directly.
    if (m->worker != nullptr && m->worker->busy)
        AsyncThread_CompleteFinished(m->worker);
    else
        Lib_Update();
    // Without this the wait would never end once the worker's thread has stopped running its
    // queue.
    ContextManager_CancelStranded(m);
    if (List_IsEmpty(&m->active)) return 1;
    Thread_Sleep(1000);
    return 0;
}

}  // namespace

int32_t ContextManager_Shutdown(ZQCONTEXTMANAGER* m)
{
    if (!m->initialised) return 0;
    CancelAll(m);
    // CancelAll has already dropped the queued loads, so this mostly waits for the one that is
    // running. The worker itself isn't stopped.
    ContextManager_WaitIdle(m);
    m->initialised = 0;
    m->worker = nullptr;
    return 1;
}

int32_t ContextManager_ShutdownWithin(ZQCONTEXTMANAGER* m, int32_t rounds)
{
    if (!m->initialised) return 0;
    CancelAll(m);
    // Gives up after `rounds` rounds, and 0 rounds means no waiting at all. The result is 1 either
    // way, so it doesn't tell whether every load has ended.
    for (int32_t i = 0; i < rounds && !WaitRound(m); ++i) {
    }
    m->initialised = 0;
    m->worker = nullptr;
    return 1;
}

int32_t ContextManager_LoadIntoRoot(ZQCONTEXTMANAGER* m, RECORD* r, ZQRESOURCE_GLOBAL* root,
                                    ZQRESOURCECONTEXT* context, NAME_HASH package, const char16_t* path,
                                    ZQRESOURCEHANDLER* defaultHandlers, ZQRESOURCEALLOCATOR* defaultAllocators,
                                    ZQRESOURCEHANDLER* overrideHandlers, ZQRESOURCEALLOCATOR* overrideAllocators,
                                    CONTEXTMANAGER_CALLBACK done, uintptr_t user1, uintptr_t user2,
                                    const char16_t* file, int32_t line)
{
    if (root == nullptr) return 0;
    // Null default lists are replaced by the registry's; null override lists are passed on as they
    // are.
    return Manager_Queue(m, r, root, nullptr, context, package, path,
                         defaultHandlers != nullptr ? defaultHandlers : &root->handlers,
                         defaultAllocators != nullptr ? defaultAllocators : &root->allocators, overrideHandlers,
                         overrideAllocators, done, user1, user2, file, line);
}

int32_t ContextManager_LoadChild(ZQCONTEXTMANAGER* m, RECORD* r, ZQRESOURCECONTEXT* parent, ZQRESOURCECONTEXT* context,
                                 NAME_HASH package, const char16_t* path, ZQRESOURCEHANDLER* defaultHandlers,
                                 ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                                 ZQRESOURCEALLOCATOR* overrideAllocators, CONTEXTMANAGER_CALLBACK done, uintptr_t user1,
                                 uintptr_t user2, const char16_t* file, int32_t line)
{
    if (parent == nullptr) return 0;
    // The parent's default lists are read now, when the load is queued, not when it runs.
    return Manager_Queue(m, r, nullptr, parent, context, package, path,
                         defaultHandlers != nullptr ? defaultHandlers : parent->defaultHandlers,
                         defaultAllocators != nullptr ? defaultAllocators : parent->defaultAllocators,
                         overrideHandlers, overrideAllocators, done, user1, user2, file, line);
}

int32_t ContextManager_LoadSetMember(ZQCONTEXTMANAGER* m, RECORD* r, ZQCONTEXTSET* set, ZQRESOURCECONTEXT* member,
                                     NAME_HASH package, CONTEXTMANAGER_CALLBACK done, uintptr_t user1, uintptr_t user2,
                                     const char16_t* file, int32_t line)
{
    // The set has to be in a tree already, unlike the contexts given to Manager_Queue, which must
    // not be.
    if (!m->initialised || r == nullptr || set == nullptr || member == nullptr || !Record_IsIdle(r) ||
        !Context_IsLinked(set))
        return 0;
    // Earlier member loads of the same set give way (whichever member they load: only one can be
    // current): queued ones are dropped, a running one finishes.
    for (;;) {
        RECORD* earlier = nullptr;
        for (RECORD* a = m->active.next; a != &m->active; a = a->next) {
            if ((a->context == member || (a->kind == CONTEXTMANAGER_KIND_SET_MEMBER && a->parent == set)) &&
                a->cancel == 0) {
                earlier = a;
                break;
            }
        }
        if (earlier == nullptr) break;
        // If the earlier load is running it stays active with this mark. When it completes, the
        // new record is normally in the list, so Complete reports it cancelled and leaves set and
        // member alone.
        earlier->cancel = 1;
        earlier->unload = nullptr;
        if (AsyncThread_CancelRequest(m->worker, &earlier->request, 0)) {
            // Finished here and not through Record_FinishCancelled, so the member about to be
            // loaded isn't unloaded. The scan then starts over, as the callback may have changed
            // the list.
            const RECORD_COPY c(earlier);
            Record_Finish(earlier);
            c.Done(CONTEXTMANAGER_RESULT_CANCELLED);
        }
    }
    // The member in the tree goes now, on this thread: unloaded by the worker it would leave the
    // tree while lookups walk it. With another load for the set active the worker owns the member.
    bool setBusy = false;
    // Loads that could not be taken off the worker are still in the list, cancelled or not, and
    // make the set busy.
    for (RECORD* a = m->active.next; a != &m->active; a = a->next) setBusy = setBusy || a->parent == set;
    if (!setBusy && set->current != nullptr && Context_IsLinked(set->current)) {
        set->current->Unload();
        set->current = nullptr;
    }
    r->kind = CONTEXTMANAGER_KIND_SET_MEMBER;
    r->root = nullptr;
    r->parent = set;
    r->context = member;
    r->package = package;
    r->path[0] = 0;
    // Not used for members: Execute hands ContextSet_LoadMember just the set, the member and the
    // package.
    r->defaultHandlers = nullptr;
    r->defaultAllocators = nullptr;
    r->overrideHandlers = nullptr;
    r->overrideAllocators = nullptr;
    return Manager_Submit(m, r, done, user1, user2, file, line);
}

int32_t ContextManager_Cancel(ZQCONTEXTMANAGER* m, RECORD* r, CONTEXTMANAGER_CALLBACK unload, uintptr_t user1,
                              uintptr_t user2)
{
    // A record linked to itself is in no active list, so there is nothing to cancel; a second
    // cancel doesn't replace the first one's callback.
    if (!m->initialised || r == nullptr || r->cancel || r->next == r) return 0;
    r->cancel = 1;
    r->unload = unload;
    r->unloadUser1 = user1;
    r->unloadUser2 = user2;
    // This also succeeds for a load that has executed but not been completed yet, so the context
    // may already hold data when Record_FinishCancelled unloads it. A result of 0 here means it is
    // running: the mark stays, and Complete calls back later.
    if (!AsyncThread_CancelRequest(m->worker, &r->request, 0)) return 0;
    Record_FinishCancelled(m, r);
    return 1;
}

int32_t ContextManager_CancelStranded(ZQCONTEXTMANAGER* m)
{
    if (!m->initialised || m->worker == nullptr || !AsyncThread_HasEnded(m->worker)) return 0;
    // A callback may queue again (and that load is stranded as well): the pass is bounded by
    // what was active when it began, and the next wait round takes the rest.
    int32_t rounds = 0;
    for (RECORD* r = m->active.next; r != &m->active; r = r->next) ++rounds;
    int32_t cancelled = 0;
    // Example: B and A are stranded, B first in the list, so two rounds are made. If B's callback
    // queues C, C goes to the front and the second round takes it; A is left for the next wait
    // round.
    while (rounds-- > 0) {
        RECORD* stranded = nullptr;
        for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
            // Out of the worker's queues, or dropped from them when the worker stopped.
            if (AsyncThread_CancelRequest(m->worker, &r->request, 0) || r->request.idle.load() != 0) {
                stranded = r;
                break;
            }
        }
        if (stranded == nullptr) break;
        // Set for loads nobody cancelled. One that was cancelled earlier still has its unload
        // callback, which is called now.
        stranded->cancel = 1;
        Record_FinishCancelled(m, stranded);
        ++cancelled;
    }
    return cancelled;
}

int32_t ContextManager_Unload(ZQCONTEXTMANAGER* m, ZQRESOURCECONTEXT* context, CONTEXTMANAGER_CALLBACK unload,
                              uintptr_t user1, uintptr_t user2)
{
    if (!m->initialised) return 0;
    // Loads into this context come first. The scan starts over each time, as cancelling or waiting
    // changes the list.
    for (;;) {
        RECORD* child = nullptr;
        for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
            if (r->parent == context && r->cancel == 0) {
                child = r;
                break;
            }
        }
        if (child == nullptr) break;
        // A child already running loads into memory of this context (a set's member regions) and
        // is linked to it on completion: let it finish and unload before this context goes.
        if (!ContextManager_Cancel(m, child, nullptr, 0, 0) && child->next != child)
            AsyncThread_WaitForRequest(m->worker, &child->request);
    }
    // While its own load is active the context isn't unloaded directly; that load is cancelled. 1
    // means it is already dropped, 2 that it is still running and gets unloaded on completion. A
    // load cancelled before keeps the callback it has, and the one passed here isn't used.
    for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
        if (r->context == context) {
            if (r->cancel) return 2;
            return ContextManager_Cancel(m, r, unload, user1, user2) ? 1 : 2;
        }
    }
    // Read before Unload, so the callback gets the package the context had while loaded.
    const NAME_HASH package = context->package;
    // Out of the tree first, so no lookup can reach the context while it is being unloaded.
    Context_Unlink(context);
    const int32_t ok = context->Unload();
    if (unload != nullptr)
        unload(ok ? CONTEXTMANAGER_RESULT_SUCCESS : CONTEXTMANAGER_RESULT_FAILURE, CONTEXTMANAGER_PHASE_UNLOAD, nullptr,
               nullptr, context, package, u"", user1, user2);
    return 1;
}

int32_t ContextManager_UnloadByName(ZQCONTEXTMANAGER* m, ZQRESOURCE_GLOBAL* root, NAME_HASH package,
                                    CONTEXTMANAGER_CALLBACK unload, uintptr_t user1, uintptr_t user2)
{
    if (!m->initialised) return 0;
    // Contexts linked under the root come first, then loads still active, whatever their root or
    // parent; new records go to the front, so the latest load of that package is found. With a
    // null root only the loads are searched.
    ZQRESOURCECONTEXT* context = root != nullptr ? Resource_FindRootContext(root, package) : nullptr;
    if (context == nullptr) {
        for (RECORD* r = m->active.next; r != &m->active; r = r->next) {
            if (r->package == package) {
                context = r->context;
                break;
            }
        }
    }
    // 3 means neither a linked context nor a load has this package; other values are those of
    // ContextManager_Unload.
    if (context == nullptr) return 3;
    return ContextManager_Unload(m, context, unload, user1, user2);
}

void ContextManager_WaitIdle(ZQCONTEXTMANAGER* m)
{
    // Nothing is cancelled here unless the worker has ended. Completions run inside this call, and
    // loads that their callbacks queue are waited for as well.
    while (!WaitRound(m)) {
    }
}
