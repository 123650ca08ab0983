// A set of four resource allocators, one per memory kind (a context's own bookkeeping, main
// memory, video memory, sound memory), that a load is given so that an archive's blocks come
// from chosen heaps. The set's list head is what a load takes as its allocator.
#pragma once

#include <cstdint>

#include "zqresource/resource.h"

class ZQHEAPINTERFACE;

enum : uint32_t {
    ALLOCATORSET_CONTEXT_DATA = 0x306CD146u,
    ALLOCATORSET_MAIN_MEMORY = 0xBB05A9C1u,
    ALLOCATORSET_VIDEO_MEMORY = 0x411536D5u,
    ALLOCATORSET_SOUND_MEMORY = 0x76CBC6E7u,
    ALLOCATORSET_COUNT = 4,
};

class RESOURCE_ALLOCATOR_SET : public ZQRESOURCEALLOCATOR_SENTINEL {
public:
    RESOURCE_ALLOCATOR_SET();   // AllocatorSet_Construct
    ~RESOURCE_ALLOCATOR_SET() override;  // AllocatorSet_Destroy

    int32_t initialised;
    ZQRESOURCEGLOBAL_HEAP_ALLOCATOR allocators[ALLOCATORSET_COUNT];
    ZQRESOURCEALLOCATOR_SENTINEL list;  // heads the list of the four
};

void AllocatorSet_Construct(RESOURCE_ALLOCATOR_SET* set);
// Fills and links the four (nothing when initialised). Null heaps: the game heap for A and for
// B (video memory is main memory here), the sound heap for C. A non-zero level allocates from
// the top of each heap.
void AllocatorSet_Init(RESOURCE_ALLOCATOR_SET* set, ZQHEAPINTERFACE* heapA, ZQHEAPINTERFACE* heapB, int32_t level,
                       ZQHEAPINTERFACE* heapC);
void AllocatorSet_InitDefault(RESOURCE_ALLOCATOR_SET* set, ZQHEAPINTERFACE* heapA, ZQHEAPINTERFACE* heapB,
                              ZQHEAPINTERFACE* heapC);
// Unlinks the four and clears the flag (nothing when not initialised).
void AllocatorSet_Release(RESOURCE_ALLOCATOR_SET* set);
// Releases and unlinks the set itself.
void AllocatorSet_Destroy(RESOURCE_ALLOCATOR_SET* set);
// The list head a load takes.
ZQRESOURCEALLOCATOR* AllocatorSet_GetList(RESOURCE_ALLOCATOR_SET* set);
