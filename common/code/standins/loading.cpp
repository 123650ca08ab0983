/*
 * Carries out load and unload requests at once on the calling thread, so a done callback runs
 * before the request returns. The static-context and context-set loads construct the context in
 * the caller's storage, then share LoadInto, which attaches the result to the global root or to a
 * parent set. Loading into a set replaces one member, and unloading finds its context by name
 * under the root.
 */
#include "common/code/standins/loading.h"

#include <new>

#include "common/code/standins/standin.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"
#include "zqresource/zqcontextset.h"

LOADING_THREAD LOADING_MANAGER = {0};

namespace {

// The staging buffer a load reads through.
alignas(16) uint8_t g_staging[0x80000];

// Callbacks take the result first and the caller's data second; a null callback is allowed.
void Finish(LOADING_DONE done, void* data, int32_t ok)
{
    if (done != nullptr) done(ok, data);
}

void LoadInto(ZQRESOURCECONTEXT* context, NAME_HASH hash, const char16_t* fileName, ZQCONTEXTSET* set,
              LOADING_DONE done, void* doneData, const char16_t* sourcePath, int32_t sourceLine)
{
    ZQRESOURCE_GLOBAL* root = Resource_GetGlobal();
    int32_t ok = 0;
    // A context that is already linked is not loaded again; the callback then gets 0.
    if (!Context_IsLinked(context)) {
        if (set == nullptr) {
            ok = Resource_LoadContext(root, context, hash, fileName, 0, nullptr, nullptr, g_staging, sizeof(g_staging),
                                      sourcePath, sourceLine);
        } else {
            ok = context->Load(fileName, hash, nullptr, &root->allocators, nullptr, &root->handlers, g_staging,
                               sizeof(g_staging), sourcePath, sourceLine);
            // Only a successful load joins the set, so a failed context never becomes its child.
            if (ok) set->AddChild(context);
        }
    }
    Finish(done, doneData, ok);
}

}  // namespace

void Loading_LoadStaticContext(LOADING_THREAD*, ZQSTATICCONTEXT* context, NAME_HASH hash, const char16_t* fileName,
                               ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR*, ZQRESOURCEALLOCATOR*, LOADING_DONE done,
                               void* doneData, const char16_t* sourcePath, int32_t sourceLine)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(context), static_cast<intptr_t>(hash));
    // A null context ends the request here, without a callback.
    if (context == nullptr) return;
    // Constructs in place without destroying what the storage held before; the storage stays the
    // caller's.
    new (context) ZQSTATICCONTEXT();
    LoadInto(context, hash, fileName, set, done, doneData, sourcePath, sourceLine);
}

void Loading_LoadContextSet(LOADING_THREAD*, ZQCONTEXTSET* context, NAME_HASH hash, const char16_t* fileName,
                            ZQCONTEXTSET* set, ZQRESOURCEALLOCATOR*, ZQRESOURCEALLOCATOR*, LOADING_DONE done,
                            void* doneData, const char16_t* sourcePath, int32_t sourceLine)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(context), static_cast<intptr_t>(hash));
    if (context == nullptr) return;
    new (context) ZQCONTEXTSET();
    LoadInto(context, hash, fileName, set, done, doneData, sourcePath, sourceLine);
}

void Loading_LoadIntoContext(LOADING_THREAD*, ZQCONTEXTSET* set, NAME_HASH memberHash, ZQRESOURCECONTEXT* member,
                             LOADING_DONE done, void* doneData, const char16_t*, int32_t)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(set), static_cast<intptr_t>(memberHash));
    if (set == nullptr || member == nullptr) return;
    // The member leaves its old list before its contents are unloaded and replaced.
    if (Context_IsLinked(member)) Context_Unlink(member);
    member->Unload();
    int32_t ok = 0;
    // A set that is not linked itself takes no member: the callback gets 0, though the member's
    // old contents are already gone.
    if (Context_IsLinked(set)) ok = ContextSet_LoadMember(set, member, memberHash, 1);
    Finish(done, doneData, ok);
}

int32_t Loading_UnloadByName(LOADING_THREAD* manager, LOADING_DONE done, NAME_HASH hash, void* doneData)
{
    STANDIN_RECORD(static_cast<intptr_t>(hash));
    // Cleared before the lookup, so it stays 0 when the name is not found; that case returns 3 and
    // makes no callback.
    manager->unloadDone = 0;
    ZQRESOURCECONTEXT* context = Resource_FindRootContext(Resource_GetGlobal(), hash);
    if (context == nullptr) return 3;
    Context_Unlink(context);
    int32_t ok = context->Unload();
    // Set before the callback runs, so the callback already sees the unload as done.
    manager->unloadDone = 1;
    Finish(done, doneData, ok ? 1 : 0);
    // Means the context was found; whether its unload succeeded is told only to the callback.
    return 1;
}

int32_t Loading_IsIdle(LOADING_THREAD*)
{
    STANDIN_RECORD();
    // No request is still running once its call has returned, so there is nothing to wait for.
    return 1;
}

void Loading_WaitIdle(LOADING_THREAD*)
{
    STANDIN_RECORD();
}
