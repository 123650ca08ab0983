// A resource registry for the archive targets: the engine's allocators and handlers over a heap
// of the fuzzer's own (so every block not given back shows in its count), a handler that holds
// the loader to its rules, and allocators that refuse, so the failure paths run too.
#pragma once

#include <memory>
#include <vector>
#include <set>
#include <string>

#include "core/heapmutex.h"
#include "file/file.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

constexpr NAME_HASH FUZZ_TYPE = 0x46555A5Au;  // the recording handler's type

// Each record's Unload must follow its own successful Load, once; the data it is handed must be
// readable.
class FUZZ_HANDLER : public ZQRESOURCEHANDLER {
public:
    FUZZ_HANDLER() : ZQRESOURCEHANDLER(FUZZ_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        FUZZ_CHECK(live.count(record) == 0, "Load of a record that is loaded already");
        // Touch the first word of each block the record has data in: it must be memory.
        volatile uint32_t sum = 0;
        for (NAME_HASH c : {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_VRAM, RESOURCE_CLASS_SRAM}) {
            if (const uint8_t* p = static_cast<const uint8_t*>(Resource_FindBlock(directory, record, c))) sum = sum + *p;
        }
        ++loads;
        // Every seventh record is refused, so the loaders' failure paths run.
        if ((record->name % 7u) == 3u) return 0;
        live.insert(record);
        return 1;
    }
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY*) override
    {
        FUZZ_CHECK(live.erase(record) == 1, "Unload of a record whose Load did not succeed");
        return 1;
    }
    std::set<RESOURCE_RECORD*> live;
    uint32_t loads = 0;
};

// Hands out nothing: a block of its class cannot be had.
class FUZZ_REFUSING_ALLOCATOR : public ZQRESOURCEALLOCATOR {
public:
    FUZZ_REFUSING_ALLOCATOR(NAME_HASH c, uint32_t staged) : ZQRESOURCEALLOCATOR(c, staged) {}
    void* Alloc(uint32_t, uint32_t, const char16_t*, int32_t) override { return nullptr; }
    int32_t Free(void* pointer) override
    {
        FUZZ_CHECK(pointer == nullptr, "a block the allocator refused was freed");
        return 1;
    }
};

class FUZZ_RESOURCE_ENV {
public:
    explicit FUZZ_RESOURCE_ENV(uint32_t heapBytes = 32u << 20) : memory(new uint8_t[heapBytes + 64])
    {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, u"fuzz");
        uint8_t* base = memory.get();
        base += (16 - reinterpret_cast<uintptr_t>(base) % 16) % 16;
        heap.AddRegion(base, heapBytes, u"fuzz", 0);
        ResourceGlobal_Start(&global, &heap, nullptr, 0);
        Resource_RegisterHandler(&global, &handler);
        ResourceAllocator_Link(&refusing, &refuseVram);
        ResourceAllocator_Link(&refusing, &refuseVramHigh);
        work.reset(new uint8_t[RESOURCE_WORK_BUFFER_MIN]);
    }
    // After an input: nothing of it may be left.
    void CheckClean(uint32_t blocksBefore, const char* what)
    {
        FUZZ_CHECK(global.contexts.next == &global.contexts, "%s left a context in the tree", what);
        FUZZ_CHECK(handler.live.empty(), "%s left %zu records loaded", what, handler.live.size());
        const uint32_t now = heap.GetAllocatedCount();
        FUZZ_CHECK(now == blocksBefore, "%s kept %d heap blocks", what, static_cast<int32_t>(now - blocksBefore));
    }
    // The engine's path of a scratch file.
    static std::u16string Path(const char* leaf)
    {
        std::string p = Fuzz_ScratchPath(leaf);
        return std::u16string(p.begin(), p.end());
    }

    std::unique_ptr<uint8_t[]> memory;
    ZQHEAP2_THREADSAFE heap;
    ZQRESOURCE_GLOBAL global;
    FUZZ_HANDLER handler;
    ZQRESOURCEALLOCATOR_SENTINEL refusing;  // override list: no VRAM to be had
    FUZZ_REFUSING_ALLOCATOR refuseVram{RESOURCE_CLASS_VRAM, 1};
    FUZZ_REFUSING_ALLOCATOR refuseVramHigh{RESOURCE_CLASS_VRAM_HIGH, 1};
    std::unique_ptr<uint8_t[]> work;
};

// Queries every record of a loaded context by name and type, in each block class.
inline void Fuzz_QueryAll(FUZZ_RESOURCE_ENV* env, RESOURCE_DIRECTORY* directory, NAME_HASH package)
{
    if (directory == nullptr) return;
    for (uint32_t i = 0; i < directory->resourceCount && i < 4096; ++i) {
        const RESOURCE_RECORD* r = directory->resources[i];
        for (NAME_HASH c : {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_VRAM, RESOURCE_CLASS_SRAM})
            Resource_Query(&env->global, 0, RESOURCE_KEY{c, package, r->name, r->type, nullptr, 0});
    }
}

// One resource of `type` holding the input, in a block of `blockClass`, written into a static
// archive and loaded as `package`; when it loads, `use` gets its main data (found again by name
// and type), then the archive is unloaded and nothing of it may be left. 1 when it loaded.
template <typename USE>
int32_t Fuzz_LoadOneResource(FUZZ_RESOURCE_ENV* env, NAME_HASH package, NAME_HASH name, NAME_HASH type,
                             const uint8_t* data, uint32_t size, const char* leaf, const char* what, USE use,
                             NAME_HASH blockClass = RESOURCE_CLASS_DRAM)
{
    ARCHIVE_WRITER w;
    w.AddBlock(blockClass, blockClass, 16);
    w.SetData(w.AddResource(name, type), 0, data, size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(leaf), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path(leaf);
    const uint32_t before = env->heap.GetAllocatedCount();
    int32_t loaded;
    {
        ZQSTATICCONTEXT context;
        loaded = Resource_LoadContext(&env->global, &context, package, path.c_str(), 0, nullptr, nullptr,
                                      env->work.get(), RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1);
        if (loaded) {
            void* d = Resource_Query(&env->global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
            FUZZ_CHECK(d != nullptr, "%s loaded but cannot be found", what);
            use(d);
            FUZZ_CHECK(Resource_UnloadRootContext(&env->global, package) == 1, "the loaded context is not a root");
        }
    }
    env->CheckClean(before, what);
    return loaded;
}
