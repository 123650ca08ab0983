// A resource registry of its own for one test: a fresh engine file system, a thread-safe heap
// over memory of its own (so leaks show as allocated blocks), the engine's allocators and
// handlers over it, and a temporary folder for archives written by tools/archive.
// Header-only: the test binaries that use it link the resource library and the writer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/heapmutex.h"
#include "file/file.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"

inline std::u16string Resource_Widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

class RESOURCE_TEST_ENV {
public:
    explicit RESOURCE_TEST_ENV(uint32_t heapBytes = 64u << 20) : memory(new uint8_t[heapBytes + 64])
    {
        ZQFILE* fs = File_GetSystem();
        FileSystem_Destroy(fs);
        FileSystem_Construct(fs);
        File_SetMountFunction(nullptr);
        FileSystem_Init(fs);
        Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, u"resource test");
        uint8_t* base = memory.get();
        base += (16 - reinterpret_cast<uintptr_t>(base) % 16) % 16;
        heap.AddRegion(base, heapBytes, u"test", 0);
        ResourceGlobal_Start(&global, &heap, nullptr, 0);
    }
    ~RESOURCE_TEST_ENV()
    {
        // Contexts still in the tree go with the registry.
        while (global.contexts.next != &global.contexts) {
            ZQRESOURCECONTEXT* c = Context_FromNode(global.contexts.next);
            Context_Unlink(c);
            c->Unload();
        }
    }

    // Writes the bytes into the temporary folder; the path as the engine takes it.
    std::u16string Save(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        EXPECT_TRUE(Archive_SaveFile(tmp / name, bytes));
        return Resource_Widen(tmp / name);
    }
    uint32_t AllocatedBlocks() { return heap.GetAllocatedCount(); }

    TEMP_FOLDER tmp;
    std::unique_ptr<uint8_t[]> memory;
    ZQHEAP2_THREADSAFE heap;
    ZQRESOURCE_GLOBAL global;
};

// Bytes of a recognisable pattern.
inline std::vector<uint8_t> Resource_Pattern(uint32_t size, uint32_t seed)
{
    std::vector<uint8_t> out(size);
    uint32_t x = seed * 2654435761u + 1u;
    for (uint32_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        out[i] = static_cast<uint8_t>((x >> 24) % 5 == 0 ? (x >> 16) : 'a' + (i / 7 + seed) % 13);
    }
    return out;
}

// A handler that records what it was asked and can be told to fail.
class RECORDING_HANDLER : public ZQRESOURCEHANDLER {
public:
    explicit RECORDING_HANDLER(NAME_HASH type) : ZQRESOURCEHANDLER(type) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        loads.push_back(record->name);
        if (onLoad) onLoad(record, directory);
        return record->name == failName ? 0 : 1;
    }
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY*) override
    {
        unloads.push_back(record->name);
        return 1;
    }
    std::vector<NAME_HASH> loads;
    std::vector<NAME_HASH> unloads;
    NAME_HASH failName = 0;
    void (*onLoad)(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) = nullptr;
};
