/*
 * Keeps one named bundle at a time in a single load target and tells the callers who asked for it
 * once it has arrived. A request hashes the name to a key and starts the load; the completion
 * callback only records the result. GameDataSet_UpdateWaiters, called repeatedly, then carries
 * that result through the barrier to the queued callbacks. GameDataSet_Init has to run after the
 * loader's context set is loaded, because the directory is looked up only there.
 */
#include "hpl/code/game/gamedataset.h"
#include "common/code/shell/gamequeries.h"

#include "common/code/online/inputsync.h"
#include "common/code/shell/loading.h"
#include "core/format.h"
#include "core/numfmt.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "zqresource/resource.h"

namespace {

constexpr const char16_t* kSourcePath = u"hpl/code/game/gamedataset.cpp";

GAMEDATASET_STATE g_sets;

// Leaves the directory and the load target alone, so a reset keeps the directory found by the last
// init.
void Clear()
{
    g_sets.holders = 0;
    g_sets.loadedSet = nullptr;
    g_sets.state = 0;
    g_sets.currentKey = 0;
    g_sets.waiterCount = 0;
}

// A failed load also moves the state to 1, so its waiters still pass the barrier and are called
// with 0.
int32_t OnSetLoaded(int32_t success, void*)
{
    g_sets.loadedSet = success ? static_cast<void*>(&g_sets.loadTarget) : nullptr;
    g_sets.state = 1;
    return 0;
}

}  // namespace

GAMEDATASET_STATE* GameDataSet_GetState() { return &g_sets; }

void GameDataSet_Init()
{
    Clear();
    const NAME_HASH key = Hash_Narrow("GAMEDATASET");
    // The registered context is taken as the data-set directory only when it is the game
    // loader's context set: a plain archive under that name cannot take members.
    ZQRESOURCECONTEXT* found = ResourceDir_FindContext(Resource_GetGlobal(), key);
    auto* set = static_cast<LOADER_ITEM_ZQCONTEXTSET_DYNAMIC*>(Loader_FindItem(GameLoader_GetItemTable(), key));
    g_sets.directory = set != nullptr && set->loadState == LOADER_ITEM_LOADED && found == &set->context ? &set->context : nullptr;
}

void GameDataSet_Reset() { Clear(); }

int32_t GameDataSet_Request(const char16_t* name, GAMEDATASET_CALLBACK callback)
{
    char16_t text[GAMEDATASET_NAME_LENGTH];
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&name)}};
    // A result of 255 already counts as too long, so a name that was cut off is not hashed into a
    // wrong key.
    if (name == nullptr || Fmt_Print(text, GAMEDATASET_NAME_LENGTH, u"gamedataset_%s", args) >= GAMEDATASET_NAME_LENGTH - 1) {
        return 0;
    }
    const uint32_t key = Hash_Wide(text);
    if (key == g_sets.currentKey) {
        // Here the request returns the callback's own answer, not a fixed 1.
        if (g_sets.loadedSet != nullptr && g_sets.state == 0) return callback ? callback(1) : 1;
        if (callback == nullptr) return 1;
        if (g_sets.waiterCount >= GAMEDATASET_WAITERS) return 0;
        g_sets.waiters[g_sets.waiterCount++] = callback;
        return 1;
    }
    // Tested after the key comparison, so a held set can still be requested again under its own
    // name.
    if (g_sets.holders > 0) return 0;
    g_sets.waiterCount = 0;
    if (callback != nullptr) g_sets.waiters[g_sets.waiterCount++] = callback;
    g_sets.currentKey = key;
    // The new set is not there until its own load completes.
    g_sets.loadedSet = nullptr;
    g_sets.state = 0;
    Loading_LoadIntoContext(Loading_GetManager(), g_sets.directory, key, &g_sets.loadTarget, OnSetLoaded, nullptr,
                            kSourcePath, __LINE__);
    return 1;
}

void GameDataSet_Hold() { ++g_sets.holders; }

void GameDataSet_Unhold()
{
    // An unhold without a matching hold is ignored; a negative count would let a later hold go
    // unnoticed.
    if (g_sets.holders > 0) --g_sets.holders;
}

void GameDataSet_UpdateWaiters()
{
    if (g_sets.state == 1) {
        InputSync_RequestBarrier(GAMEDATASET_BARRIER);
        g_sets.state = 2;
        return;
    }
    if (g_sets.state == 2 && InputSync_IsBarrierReached(GAMEDATASET_BARRIER) == 1) {
        // The idle state is restored before the callbacks run, so one that requests the same
        // loaded set again is answered at once instead of queued. The result is read once up
        // front, so each waiter gets the same value even if a callback starts another load, which
        // clears loadedSet.
        g_sets.state = 0;
        const int32_t available = g_sets.loadedSet != nullptr ? 1 : 0;
        const int32_t count = g_sets.waiterCount;
        g_sets.waiterCount = 0;
        for (int32_t i = 0; i < count; ++i) g_sets.waiters[i](available);
    }
}

void GameDataSet_InstallQueries()
{
    GAME_QUERIES* q = GameQuery_Get();
    q->dataSetRequest = GameDataSet_Request;
    q->dataSetHold = GameDataSet_Hold;
    q->dataSetUnhold = GameDataSet_Unhold;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (GameDataSet_InstallQueries(), true);

}  // namespace
