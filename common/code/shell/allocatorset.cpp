/*
 * Fills four heap-backed allocators from a fixed table and links them under the set's list head,
 * so that a load given that head draws its blocks from the chosen heaps. The initialised flag ties
 * the steps together: filling sets it, releasing clears it, and each does nothing when already
 * done. Other heaps or another level therefore need a release before the next fill.
 */
#include "common/code/shell/allocatorset.h"

#include "audio/voicepool.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"

namespace {

struct ALLOCATOR_ROW {
    NAME_HASH id;
    uint32_t flag;  // video memory blocks are staged
};
// Row i describes allocators[i] and is paired with heaps[i] in AllocatorSet_Init, so a moved row
// needs the same move there; the assert below checks only the count.
constexpr ALLOCATOR_ROW kRows[] = {
    {ALLOCATORSET_CONTEXT_DATA, 0},
    {ALLOCATORSET_MAIN_MEMORY, 0},
    {ALLOCATORSET_VIDEO_MEMORY, 1},
    {ALLOCATORSET_SOUND_MEMORY, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == ALLOCATORSET_COUNT);

}  // namespace

RESOURCE_ALLOCATOR_SET::RESOURCE_ALLOCATOR_SET() : initialised(0) {}

RESOURCE_ALLOCATOR_SET::~RESOURCE_ALLOCATOR_SET() { AllocatorSet_Release(this); }

void AllocatorSet_Construct(RESOURCE_ALLOCATOR_SET* set) {
    AllocatorSet_Release(set);
    ResourceAllocator_Unlink(set);
}

void AllocatorSet_Init(RESOURCE_ALLOCATOR_SET* set, ZQHEAPINTERFACE* heapA, ZQHEAPINTERFACE* heapB, int32_t level,
                       ZQHEAPINTERFACE* heapC) {
    if (set->initialised) {
        return;
    }
    ZQHEAPINTERFACE* game = Main_GetGameHeap();
    // Heap A serves two rows. With only heapA given, the four rows get A, A, the game heap and the
    // sound heap.
    ZQHEAPINTERFACE* heaps[ALLOCATORSET_COUNT] = {heapA ? heapA : game, heapA ? heapA : game,
                                                  heapB ? heapB : game, heapC ? heapC : Snd_GetHeap()};
    for (int32_t i = 0; i < static_cast<int32_t>(ALLOCATORSET_COUNT); ++i) {
        ZQRESOURCEGLOBAL_HEAP_ALLOCATOR& a = set->allocators[i];
        a.classHash = kRows[i].id;
        a.staged = kRows[i].flag;
        a.high = level != 0 ? 1u : 0u;
        a.heap = heaps[i];
        ResourceAllocator_Link(&set->list, &a);
    }
    set->initialised = 1;
}

void AllocatorSet_InitDefault(RESOURCE_ALLOCATOR_SET* set, ZQHEAPINTERFACE* heapA, ZQHEAPINTERFACE* heapB,
                              ZQHEAPINTERFACE* heapC) {
    AllocatorSet_Init(set, heapA, heapB, 1, heapC);
}

void AllocatorSet_Release(RESOURCE_ALLOCATOR_SET* set) {
    if (!set->initialised) {
        return;
    }
    for (ZQRESOURCEGLOBAL_HEAP_ALLOCATOR& a : set->allocators) {
        ResourceAllocator_Unlink(&a);
    }
    set->initialised = 0;
}

void AllocatorSet_Destroy(RESOURCE_ALLOCATOR_SET* set) {
    AllocatorSet_Release(set);
    ResourceAllocator_Unlink(set);
}

ZQRESOURCEALLOCATOR* AllocatorSet_GetList(RESOURCE_ALLOCATOR_SET* set) { return &set->list; }
