// Game data sets: "gamedataset.iff" (a context set whose members are the sets
// "gamedataset_<name>") loaded by the game loader's context-set item through the loading
// manager, then sets asked for by name as the game asks for them: each request's callback runs
// once, with 1 when its set loaded, and the item's unload takes the set and its member away.
#include <cstring>

#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "core/ticks.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/loader/loader_items.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

const char* const kSets[2] = {"gamedataset_announcers", "gamedataset_finals"};
const char* const kLeaves[2] = {"gamedataset_announcers.iff", "gamedataset_finals.iff"};
int32_t g_calls[2];
int32_t g_available[2];

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (uint32_t variant = 0; variant < 2; ++variant) {
        ARCHIVE_WRITER a, b;
        uint32_t k = 0;
        for (ARCHIVE_WRITER* w : {&a, &b}) {
            w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16, variant ? 0 : 5);
            for (uint32_t j = 0; j < 2 + k; ++j)
                w->SetData(w->AddResource(200 + j, FUZZ_TYPE), 0, std::vector<uint8_t>(80 + 60 * k, static_cast<uint8_t>('a' + j)));
            ++k;
        }
        std::vector<CONTEXTSET_REGION> regions;
        uint32_t arena = 0;
        Archive_FitContextSet({&a, &b}, &regions, &arena);
        std::vector<CONTEXTSET_MEMBER> members;
        for (uint32_t i = 0; i < 2; ++i)
            members.push_back({Hash_Narrow(kSets[i]), std::u16string(kLeaves[i], kLeaves[i] + std::strlen(kLeaves[i]))});
        const FUZZ_INPUT set = Archive_WriteContextSet(regions, members, arena, 16);
        out->push_back(Fuzz_JoinParts({set, a.WriteStatic(), b.WriteStatic()}));
    }
}

// Engine updates until `done` says so or two seconds have passed.
template <typename DONE>
void UpdateUntil(DONE done)
{
    const int64_t end = Time_ReadTicks() + Time_SecondsToTicks(2.0f);
    while (!done() && Time_ReadTicks() < end) {
        Lib_Update();
        Thread_Sleep(100);
    }
}

// The resources' blocks come from a heap of one fixed region: a set that asks for more than it
// holds is refused by the allocator, as the program's heap refuses what the system cannot give.
ZQHEAP2_THREADSAFE* BoundedHeap()
{
    static ZQHEAP2_THREADSAFE* heap = [] {
        constexpr uint32_t kBytes = 48u << 20;
        uint8_t* memory = new uint8_t[kBytes + 16];
        memory += (16 - reinterpret_cast<uintptr_t>(memory) % 16) % 16;
        ZQHEAP2_THREADSAFE* h = new ZQHEAP2_THREADSAFE();
        Heap2ThreadSafe_Init(h, 0, nullptr, 0, u"fuzz");
        h->AddRegion(memory, kBytes, u"fuzz", 0);
        return h;
    }();
    return heap;
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_HANDLER handler;
    static const bool started = [] {
        Lib_RunInitFunctions(Lib_GetState());
        Loading_Init(Loading_GetManager());
        Lib_StartFrameCallbacks();
        ZQRESOURCE_GLOBAL* g = Resource_GetGlobal();
        for (ZQRESOURCEGLOBAL_HEAP_ALLOCATOR* a : {&g->contextData, &g->contextDataHigh, &g->dram, &g->dramHigh,
                                                   &g->vram, &g->vramHigh, &g->sram, &g->sramHigh})
            a->heap = BoundedHeap();
        Resource_RegisterHandler(g, &handler);
        return true;
    }();
    (void)started;
    const uint32_t blocks = BoundedHeap()->GetAllocatedCount();
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 3);
    const char* names[3] = {"gamedataset.iff", kLeaves[0], kLeaves[1]};
    for (uint32_t i = 0; i < 3; ++i) {
        const FUZZ_PART p = i < parts.size() ? parts[i] : FUZZ_PART{data, 0};
        FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(names[i]), p.data, p.size), "scratch file not written");
    }
    const NAME_HASH key = Hash_Narrow("GAMEDATASET");
    {
        LOADER_ITEM_ZQCONTEXTSET item(key, u"gamedataset.iff");
        item.Load();
        UpdateUntil([&] { return item.GetLoadState() != LOADER_ITEM_LOADING; });
        GameDataSet_Init();
        // The game finds the directory through its loader's item table; here the item is ours.
        GAMEDATASET_STATE* s = GameDataSet_GetState();
        s->directory = item.GetLoadState() == LOADER_ITEM_LOADED ? &item.context : nullptr;
        if (s->directory != nullptr) {
            for (const char16_t* name : {u"announcers", u"finals", u"announcers", u"absent"}) {
                std::memset(g_calls, 0, sizeof g_calls);
                GameDataSet_Request(name, [](int32_t available) {
                    g_available[0] = available;
                    return ++g_calls[0];
                });
                GameDataSet_Request(name, [](int32_t available) {
                    g_available[1] = available;
                    return ++g_calls[1];
                });
                UpdateUntil([&] {
                    GameDataSet_UpdateWaiters();
                    return g_calls[0] != 0 && g_calls[1] != 0;
                });
                FUZZ_CHECK(g_calls[0] == 1 && g_calls[1] == 1, "a request's callback ran %d and %d times", g_calls[0],
                           g_calls[1]);
                FUZZ_CHECK(g_available[0] == g_available[1], "two waiters of one set were told apart");
            }
        }
        GameDataSet_Reset();
        item.Unload();
        Loading_WaitIdle(Loading_GetManager());
        FUZZ_CHECK(Resource_FindRootContext(Resource_GetGlobal(), key) == nullptr, "the data sets stayed loaded");
    }
    FUZZ_CHECK(handler.live.empty(), "a data set left %zu records loaded", handler.live.size());
    FUZZ_CHECK(BoundedHeap()->GetAllocatedCount() == blocks, "a data set kept %d heap blocks",
               static_cast<int32_t>(BoundedHeap()->GetAllocatedCount() - blocks));
}

const FUZZ_TARGET kTarget = {"gamedataset", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
