// The game heap.
#include "core/gameheap.h"

#include <atomic>
#include <new>

#include "core/heapmutex.h"
#include "core/sysheap.h"

namespace {

struct GAME_HEAP_STATE {
    uint32_t size;
    std::atomic<ZQHEAP2_THREADSAFE*> heap;  // null until built
    THREAD_LOCK buildLock;                  // first use may come from any thread
    alignas(ZQHEAP2_THREADSAFE) unsigned char storage[sizeof(ZQHEAP2_THREADSAFE)];
};

// The heap lives for the whole process and is never destroyed: blocks may still be freed
// during static destruction.
GAME_HEAP_STATE& State() {
    // Initialising a function-local static runs once even when several threads arrive together, so
    // the size and the lock are set before any caller gets the pointer.
    static GAME_HEAP_STATE* state = [] {
        static GAME_HEAP_STATE s{};
        s.size = GAME_HEAP_SIZE;
        Lock_Init(&s.buildLock);
        return &s;
    }();
    return *state;
}

}  // namespace

ZQHEAP2_THREADSAFE* Main_FindGameHeap() {
    return State().heap.load(std::memory_order_acquire);
}

ZQHEAP2_THREADSAFE* Main_GetGameHeap() {
    GAME_HEAP_STATE& s = State();
    ZQHEAP2_THREADSAFE* heap = s.heap.load(std::memory_order_acquire);
    if (heap) return heap;
    Lock_Enter(&s.buildLock);
    // Looks again under the lock, because another thread may have built the heap since the first
    // load. The lock already orders this read, so relaxed is enough.
    heap = s.heap.load(std::memory_order_relaxed);
    if (!heap) {
        ZQHEAPINTERFACE* system = Heap_GetSystemHeap();
        void* memory = system->Alloc(s.size, 1, HEAP_MODE_DEFAULT, nullptr, 0);
        // When the allocation fails nothing is stored, so this call returns null and the next one
        // tries again.
        if (memory) {
            heap = new (s.storage) ZQHEAP2_THREADSAFE();
            Heap2ThreadSafe_Init(heap, 0, system, 0, nullptr);
            heap->embeddedHeap.gapSplitting = 0;
            heap->embeddedHeap.noGrowth = 0;
            heap->AddRegion(memory, s.size, nullptr, 0);
            // Stored last, after the region is added: a thread that gets the pointer from an
            // acquire load without taking the lock then sees a finished heap.
            s.heap.store(heap, std::memory_order_release);
        }
    }
    Lock_Leave(&s.buildLock);
    return heap;
}

int32_t Main_SetGameHeapSize(uint32_t bytes) {
    GAME_HEAP_STATE& s = State();
    if (bytes <= 144) return 0;
    Lock_Enter(&s.buildLock);
    // Taking the build lock keeps the size from changing between the allocation and AddRegion,
    // which both read it.
    int32_t taken = s.heap.load(std::memory_order_relaxed) ? 0 : 1;
    if (taken) s.size = bytes;
    Lock_Leave(&s.buildLock);
    return taken;
}
