// ZQSYSTEMHEAP.
#include "core/sysheap.h"

#include <new>

#include "host/os/os.h"

ZQSYSTEMHEAP::ZQSYSTEMHEAP() : ZQHEAPINTERFACE(HEAP_ID_SYSTEM) {}

void* ZQSYSTEMHEAP::Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                          int32_t line) {
    // A zero-size request returns null before the allocator is reached, so it never counts as an
    // out-of-memory failure.
    if (size == 0) return nullptr;
    // Modes from HEAP_MODE_DEFAULT upward mean no choice was made and take this heap's default.
    // The mode does not reach the platform allocator; it only travels on to the failure path.
    if (mode >= HEAP_MODE_DEFAULT) mode = defaultMode;
    if (alignment == 0) alignment = defaultAlignment;
    void* block = Os_AllocAligned(size, alignment);
    if (block) return block;
    return AllocFailed(size, alignment, mode, file, line);
}

void* ZQSYSTEMHEAP::Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                            const char16_t* file, int32_t line) {
    if (!block) return Alloc(size, alignment, mode, file, line);
    if (size == 0) {
        Os_FreeAligned(block);
        return nullptr;
    }
    if (mode >= HEAP_MODE_DEFAULT) mode = defaultMode;
    if (alignment == 0) alignment = defaultAlignment;
    // The result goes into its own variable because on failure the old block is still allocated
    // and still belongs to the caller.
    void* moved = Os_ReallocAligned(block, size, alignment);
    if (moved) return moved;
    // Another heap's block could not take over this one's contents: the handler is told, and
    // the caller keeps the old block.
    if (outOfMemoryHandler) outOfMemoryHandler(this, size, alignment, mode, file, line);
    if (breakOnFailure) Os_DebugBreak();
    return nullptr;
}

void ZQSYSTEMHEAP::Free(void* block, const char16_t*, int32_t) {
    if (block) Os_FreeAligned(block);
}

int32_t ZQSYSTEMHEAP::Check() { return 1; }
// The iterator overloads read only what FirstBlock stored. After its zeros the size is 0 and
// IsFree answers 1.
uint32_t ZQSYSTEMHEAP::GetSize(HEAP_ITERATOR* it) { return it->walk[0]; }
uint32_t ZQSYSTEMHEAP::GetSize(void* block) { return block ? Os_AllocSize(block) : 0; }
int32_t ZQSYSTEMHEAP::IsFree(HEAP_ITERATOR* it) { return it->walk[1] ? 0 : 1; }
int32_t ZQSYSTEMHEAP::IsFree(void*) { return 0; }

void* ZQSYSTEMHEAP::FirstBlock(HEAP_ITERATOR* it) {
    it->block = nullptr;
    it->walk[0] = it->walk[1] = 0;
    return nullptr;
}
void* ZQSYSTEMHEAP::NextBlock(HEAP_ITERATOR* it) {
    it->block = nullptr;
    return nullptr;
}

ZQSYSTEMHEAP* Heap_GetSystemHeap() {
    // Never destroyed: other heaps give memory back to it during static destruction.
    alignas(ZQSYSTEMHEAP) static unsigned char storage[sizeof(ZQSYSTEMHEAP)];
    // The static is a pointer into raw storage, so no destructor is registered for the object it
    // points to. Initialisation of a local static runs once, even when several threads make the
    // first call together.
    static ZQSYSTEMHEAP* heap = new (storage) ZQSYSTEMHEAP();
    return heap;
}

ZQHEAPINTERFACE* DebugHeap_GetParentHeap() {
    return Heap_GetSystemHeap();
}

uint32_t DebugHeap_GetCheckLevel() {
    return 0;
}

uint32_t DebugHeap_GetOption() {
    return 0;
}
