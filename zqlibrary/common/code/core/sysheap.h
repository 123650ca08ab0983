// ZQSYSTEMHEAP: the heap over the platform's aligned system allocator, parent of the game heap.
#pragma once

#include <cstdint>

#include "core/heap.h"

class ZQSYSTEMHEAP : public ZQHEAPINTERFACE {
public:
    ZQSYSTEMHEAP();

    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    // Size 0 frees the block and returns null; on failure the old block is kept.
    void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                  const char16_t* file, int32_t line) override;
    void Free(void* block, const char16_t* file, int32_t line) override;
    int32_t Check() override;
    uint32_t GetSize(HEAP_ITERATOR* iterator) override;
    uint32_t GetSize(void* block) override;
    int32_t IsFree(HEAP_ITERATOR* iterator) override;
    int32_t IsFree(void* block) override;
    // The platform allocator offers no walk of its blocks: iteration finds none.
    void* FirstBlock(HEAP_ITERATOR* iterator) override;
    void* NextBlock(HEAP_ITERATOR* iterator) override;
};

// The one system heap (default alignment 4, default mode FAST), built on first use and kept
// for the whole process.
ZQSYSTEMHEAP* Heap_GetSystemHeap();

// The debug heap's settings, each asked once while that heap is made: its parent (the system
// heap), the checking level of its inner general heap (0, no extra checks) and the word handed
// to the inner heap's break-on-failure setter (0, the value it already has).
ZQHEAPINTERFACE* DebugHeap_GetParentHeap();
uint32_t DebugHeap_GetCheckLevel();
uint32_t DebugHeap_GetOption();
