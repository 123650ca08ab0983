// Context sets: fixed memory reserved once for a family of interchangeable archives, into which
// one member at a time is loaded. Swapping members never grows or fragments the heaps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zqresource/context.h"

constexpr uint32_t CONTEXTSET_MAGIC = 0xE4791207u;
// Every member loads under this package hash, whichever member it is.
constexpr NAME_HASH CONTEXTSET_MEMBER_PACKAGE = 0xA88BB8B5u;

struct CONTEXTSET_MEMBER_ENTRY {
    NAME_HASH package;
    const char16_t* path;  // zero-terminated, inside the directory
};
static_assert(sizeof(CONTEXTSET_MEMBER_ENTRY) == 8);

struct CONTEXTSET_DIRECTORY {
    RESOURCE_DIRECTORY base;
    uint32_t memberCount;
    CONTEXTSET_MEMBER_ENTRY* members;
    uint32_t arenaSize;  // for the largest member directory
    uint32_t arenaAlignment;
};
static_assert(sizeof(CONTEXTSET_DIRECTORY) == 48);
static_assert(offsetof(CONTEXTSET_DIRECTORY, members) == 0x24);

class ZQCONTEXTSET : public ZQRESOURCECONTEXT {
public:
    // Hands out one reserved region. It refuses a request larger than the region, and a second
    // request while the region is in use, so a member that does not fit cannot overlap memory.
    class OVERRIDE_ALLOCATOR : public ZQRESOURCEALLOCATOR {
    public:
        void* Alloc(uint32_t size, uint32_t alignment, const char16_t* file, int32_t line) override;
        int32_t Free(void* pointer) override;  // 1; nothing is released
        uint32_t regionSize = 0;
        uint32_t regionAlignment = 0;
        uint8_t* regionBase = nullptr;
        uint32_t inUse = 0;
    };

    ZQCONTEXTSET();
    ~ZQCONTEXTSET() override;
    int32_t Unload() override;
    int32_t Load(const char16_t* path, NAME_HASH package, ZQRESOURCEALLOCATOR* overrideAllocators,
                 ZQRESOURCEALLOCATOR* defaultAllocators, ZQRESOURCEHANDLER* overrideHandlers,
                 ZQRESOURCEHANDLER* defaultHandlers, void* workBuffer, uint32_t workBufferSize, const char16_t* file,
                 int32_t line) override;
    // A set answers no queries itself; its linked member does, as its child.
    void* Query(int32_t priority, NAME_HASH name, NAME_HASH type, NAME_HASH blockClass, RESOURCE_CALLBACK callback,
                uintptr_t user) override;
    void* Lookup(RESOURCE_RECORD* record, NAME_HASH blockClass, int32_t priority, RESOURCE_CALLBACK callback,
                 uintptr_t user) override;

    OVERRIDE_ALLOCATOR* memberAllocators;  // blockCount + 1 (the last serves the arena), or null
    ZQRESOURCEALLOCATOR_SENTINEL memberAllocatorList;
    ZQRESOURCECONTEXT* current;
    void* workBuffer;
    uint32_t workBufferSize;
    void* arena;
};

// Loads the member with that package hash into `member` (unloading the current one first); the
// member context must outlive the set's Unload, which unloads it.
// With `link` it becomes the set's child on success. 0 when the set does not list it.
int32_t ContextSet_LoadMember(ZQCONTEXTSET* set, ZQRESOURCECONTEXT* member, NAME_HASH package, int32_t link);
int32_t ContextSet_IsMember(ZQCONTEXTSET* set, NAME_HASH package);
// Links the current member at the front of the set's children; returns it (null when none).
ZQRESOURCECONTEXT* ContextSet_LinkMember(ZQCONTEXTSET* set);
// Unloads the current member, which stays recorded as current.
void ContextSet_UnloadMember(ZQCONTEXTSET* set);
