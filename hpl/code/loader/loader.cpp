/*
 * Runs a list of load items one after another, driven by repeated calls to Loader_Update.
 * Loader_Evaluate marks the needed items and starts either a direct load or a wait for preloads,
 * which then turns into a load from memory. The counters started and finished are equal between
 * items and differ by one while an item is in flight. Loader_Unwind uses them to undo exactly the
 * part that was reached.
 */
#include "hpl/code/loader/loader.h"

#include "core/debugout.h"
#include "core/wstr.h"
#include "file/file.h"
#include "hpl/code/loader/readqueue.h"

void LOADER::Init(ITEM** itemArray, int32_t itemCount)
{
    items = itemArray;
    count = itemCount;
    state = LOADER_IDLE;
    started = 0;
    finished = 0;
    spare = 0;
}

void LOADER::Reset()
{
    items = nullptr;
    count = 0;
}

void Loader_Init(LOADER* loader, LOADER::ITEM** items, int32_t count) { loader->Init(items, count); }
void Loader_Reset(LOADER* loader) { loader->Reset(); }

int32_t Loader_Evaluate(LOADER* loader)
{
    for (int32_t i = 0; i < loader->count; ++i) {
        LOADER::ITEM* item = loader->items[i];
        // The answer is stored because loading and unwinding go by this flag: an item that later
        // changes its mind is still unloaded if it was marked here.
        item->active = item->IsNeeded();
    }
    // Only the idle and preloaded states move on. In other states the call just refreshes the
    // flags and returns the state number less one.
    if (loader->state == LOADER_IDLE) {
        loader->state = LOADER_LOADING;
        return 0;
    }
    if (loader->state == LOADER_PRELOADED) {
        loader->state = LOADER_PRELOADING;
        return 0;
    }
    return loader->state - 1;
}

namespace {

char16_t g_lastFailure[LOADER_DESCRIPTION_LINE];

// Names a failed item and its file in the debug output ("kind:name").
class FAILURE_REPORT : public LOADER::DESCRIPTION_CALLBACK {
public:
    void Describe(const char16_t* kind, const char16_t* name) override
    {
        if (written) return;  // the first line names the item
        written = 1;
        Str_CopyBounded(g_lastFailure, kind ? kind : u"", LOADER_DESCRIPTION_LINE);
        Str_AppendBounded(g_lastFailure, u":", LOADER_DESCRIPTION_LINE);
        Str_AppendBounded(g_lastFailure, name ? name : u"", LOADER_DESCRIPTION_LINE);
        DebugOutput_WriteWide(u"Loader: item failed to load: ");
        DebugOutput_WriteWide(g_lastFailure);
        DebugOutput_WriteWide(u"\n");
    }
    int32_t written = 0;
};

void ReportFailure(LOADER::ITEM* item)
{
    // A fresh report for each failure lets the next failed item write its own first line.
    FAILURE_REPORT report;
    item->Describe(&report);
}

int32_t PollPreloads(LOADER* loader)
{
    int32_t result = 1;
    int32_t busy = 0;
    for (int32_t i = 0; i < loader->count; ++i) {
        LOADER::ITEM* item = loader->items[i];
        if (!item->IsNeeded()) continue;
        const int32_t status = item->GetPreloadStatus();
        // Status 0 outranks 2 in the result whatever the item order, while busy separately
        // remembers that some item gave 2.
        if (status == 0) {
            result = 0;
        } else if (status == 2) {
            busy = 1;
            if (result == 1) result = 2;
        }
    }
    if (loader->state == LOADER_PRELOADED) return result;
    // Only an item with status 2 holds the loader back. Statuses 1 and 0 go on to loading and
    // return 2; statuses 1, 0 and 2 stay here and return 0.
    if (result == 1 || !busy) {
        loader->state = LOADER_LOADING_FROM_MEMORY;
        return 2;
    }
    return result;
}

// Loads in list order, at most one item in flight; a failed item counts as finished so the
// next call goes on with the one after it.
int32_t StepLoads(LOADER* loader, int32_t fromMemory)
{
    while (loader->finished < loader->count) {
        LOADER::ITEM* item = loader->items[loader->finished];
        // True once per item, so later polls of the item in flight do not start it again. With
        // started 0 and finished 0 the first item is started and started becomes 1.
        if (loader->started <= loader->finished) {
            if (item->active) {
                if (fromMemory) item->Attach();
                item->Load();
            }
            loader->started = loader->finished + 1;
        }
        if (!item->active) {
            // An item that is not needed still gives up its preload, since Unwind ends preloads
            // only for items not yet passed.
            if (fromMemory) item->EndPreload();
            ++loader->finished;
            continue;
        }
        const int32_t loadState = item->GetLoadState();
        if (loadState == LOADER_ITEM_LOADING) return LOADER_ITEM_LOADING;
        // The preload is dropped for a failed item too, before the failure is reported.
        if (fromMemory) {
            item->Detach();
            item->EndPreload();
        }
        ++loader->finished;
        if (loadState != LOADER_ITEM_LOADED) {
            ReportFailure(item);
            return loadState;
        }
    }
    // Reached when the whole list is done. The state does not change, so further updates keep
    // returning 1.
    return 1;
}

}  // namespace

int32_t Loader_Update(LOADER* loader)
{
    // Runs in every state, before items are polled, so that they see the reads it completes.
    ReadQueue_Pump();
    switch (loader->state) {
    case LOADER_BUSY:
        return 2;
    case LOADER_PRELOADED:
    case LOADER_PRELOADING:
        return PollPreloads(loader);
    case LOADER_LOADING:
        return StepLoads(loader, 0);
    case LOADER_LOADING_FROM_MEMORY:
        return StepLoads(loader, 1);
    default:
        // An idle loader gives 1, the same result as a finished load.
        return 1;
    }
}

void Loader_Unwind(LOADER* loader)
{
    const int32_t state = loader->state;
    if (state < LOADER_PRELOADING || state > 7) return;
    // No item has been started by the loader while it waits for preloads, so there is nothing to
    // unload and the next Evaluate can resume the wait.
    if (state == LOADER_PRELOADING) {
        loader->state = LOADER_PRELOADED;
        return;
    }
    const int32_t fromMemory = state == LOADER_LOADING_FROM_MEMORY;
    // With started 3 and finished 2, item 2 is in flight: it is unloaded first, then items 1 and
    // 0.
    if (loader->started > loader->finished && loader->finished < loader->count) {
        LOADER::ITEM* inFlight = loader->items[loader->finished];
        if (inFlight->active) {
            inFlight->Unload();
            if (fromMemory) {
                inFlight->Detach();
                inFlight->EndPreload();
            }
        }
    }
    // Reverse order takes down later items before the earlier ones they were loaded after. Failed
    // items count as finished, so they get Unload as well.
    for (int32_t i = loader->finished - 1; i >= 0; --i) {
        LOADER::ITEM* item = loader->items[i];
        if (item->active) item->Unload();
    }
    if (fromMemory) {
        // Items never started still hold their preloads; finished ones gave theirs up in
        // StepLoads.
        for (int32_t i = loader->started; i < loader->count; ++i) loader->items[i]->EndPreload();
    }
    loader->state = LOADER_IDLE;
    loader->started = 0;
    loader->finished = 0;
}

void Loader_DescribeAll(LOADER* loader, LOADER::DESCRIPTION_CALLBACK* callback)
{
    for (int32_t i = 0; i < loader->count; ++i) {
        if (loader->items[i]->IsNeeded()) loader->items[i]->Describe(callback);
    }
}

const char16_t* Loader_GetLastFailure() { return g_lastFailure; }

LOADER::ITEM* Loader_FindItem(LOADER* loader, NAME_HASH hash)
{
    for (int32_t i = 0; i < loader->count; ++i) {
        // The key is cleared for each item so that one leaving it unset cannot match on its
        // predecessor's hash. The first match wins.
        NAME_HASH key = 0;
        loader->items[i]->GetContextHash(&key);
        if (key == hash) return loader->items[i];
    }
    return nullptr;
}

void Loader_LoadItem(LOADER* loader, NAME_HASH hash)
{
    // Bypasses the counters and the active flag, so Unwind does not learn of a load made here; the
    // caller has to pair it with Loader_UnloadItem. An unknown hash does nothing.
    if (LOADER::ITEM* item = Loader_FindItem(loader, hash)) item->Load();
}

void Loader_UnloadItem(LOADER* loader, NAME_HASH hash)
{
    if (LOADER::ITEM* item = Loader_FindItem(loader, hash)) item->Unload();
}

int32_t Loader_IsItemPreloaded(LOADER* loader, NAME_HASH hash)
{
    LOADER::ITEM* item = Loader_FindItem(loader, hash);
    return item && item->GetPreloadStatus() == 1 ? 1 : 0;
}

GAME_DESCRIPTION_CALLBACK::GAME_DESCRIPTION_CALLBACK(const char16_t* path)
{
    FileHandle_Init(&file);
    // Any earlier file at the path is removed, so the output starts empty. If creation fails, open
    // stays 0 and Describe writes nothing.
    File_DeleteFile(path);
    open = File_CreateForWrite(&file, path) ? 1 : 0;
}

GAME_DESCRIPTION_CALLBACK::~GAME_DESCRIPTION_CALLBACK()
{
    if (open) FileHandle_Close(&file);
}

void GAME_DESCRIPTION_CALLBACK::Describe(const char16_t* kind, const char16_t* name)
{
    if (!open) return;
    // "kind:name\n" of at most 256 characters, each narrowed; a line feed goes out as CR LF.
    char line[LOADER_DESCRIPTION_LINE * 2 + 2];
    int32_t length = 0;
    int32_t characters = 0;
    auto put = [&](char16_t c) {
        // The line end always fits: the text stops one character short of the limit.
        if (c != u'\n' && characters >= LOADER_DESCRIPTION_LINE - 1) return;
        ++characters;
        if (c == u'\n') line[length++] = '\r';
        // Only the low byte is kept, so characters above 0xFF change: U+0141 comes out as 'A'
        // (0x41).
        line[length++] = static_cast<char>(c & 0xFF);
    };
    // A null kind or name adds no characters, but the colon and the line end are still written.
    for (const char16_t* p = kind; p && *p; ++p) put(*p);
    put(u':');
    for (const char16_t* p = name; p && *p; ++p) put(*p);
    put(u'\n');
    FileHandle_Write(&file, line, file.position, static_cast<uint32_t>(length));
}
