// A resource registry for the benchmarks: the engine's file system made fresh, a thread-safe heap
// over memory of its own with the engine's allocators and handlers over it, and a folder of its
// own for the archives they write. Header-only.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/heapmutex.h"
#include "file/file.h"
#include "zqresource/context.h"

struct BENCH_REGISTRY {
    std::unique_ptr<uint8_t[]> memory;
    ZQHEAP2_THREADSAFE heap;
    ZQRESOURCE_GLOBAL global;
    std::string folder;

    BENCH_REGISTRY(uint32_t heapBytes, const char* name) : memory(new uint8_t[heapBytes + 16])
    {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, u"bench");
        uint8_t* base = memory.get();
        base += (16 - reinterpret_cast<uintptr_t>(base) % 16) % 16;
        heap.AddRegion(base, heapBytes, u"bench", 0);
        ResourceGlobal_Start(&global, &heap, nullptr, 0);
        folder = (std::filesystem::temp_directory_path() /
                  ("hoop_" + std::string(name) + "_bench_" + std::to_string(getpid())))
                     .string();
        std::filesystem::create_directories(folder);
    }
    BENCH_REGISTRY(const BENCH_REGISTRY&) = delete;
    BENCH_REGISTRY& operator=(const BENCH_REGISTRY&) = delete;
    ~BENCH_REGISTRY()
    {
        // Contexts still in the tree go with the registry.
        while (global.contexts.next != &global.contexts) {
            ZQRESOURCECONTEXT* c = Context_FromNode(global.contexts.next);
            Context_Unlink(c);
            c->Unload();
        }
        std::filesystem::remove_all(folder);
    }
};
