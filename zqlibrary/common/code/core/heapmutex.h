// ZQMUTEXHEAP serialises another heap with a lock; ZQHEAP2_THREADSAFE is one with its own lock
// and its own ZQHEAP2, the kind the game heap is.
#pragma once

#include <cstdint>

#include "core/heap.h"
#include "core/thread.h"

class ZQMUTEXHEAP : public ZQHEAPINTERFACE {
public:
    ZQMUTEXHEAP();
    ~ZQMUTEXHEAP() override;

    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    void* Realloc(void* block, uint32_t size, uint32_t alignment, uint32_t mode,
                  const char16_t* file, int32_t line) override;
    void Free(void* block, const char16_t* file, int32_t line) override;
    void* ResizeAt(void* block, void* newStart, uint32_t size, const char16_t* file,
                   int32_t line) override;
    int32_t SplitAllocation(void* block, void* first, uint32_t firstSize, void* second,
                            uint32_t secondSize, const char16_t* file, int32_t line) override;
    int32_t Check() override;
    uint32_t GetAllocatedCount() override;
    uint32_t GetAllocatedBytes() override;
    uint32_t GetFreeCount() override;
    uint32_t GetFreeBytes() override;
    uint32_t GetAvailableCount() override;
    uint32_t GetLargestFree(uint32_t alignment) override;
    uint32_t GetPeakAllocatedBytes() override;
    uint32_t GetSize(HEAP_ITERATOR* iterator) override;
    uint32_t GetSize(void* block) override;
    uint32_t GetAlignment(HEAP_ITERATOR* iterator) override;  // 0: not forwarded
    uint32_t GetAlignment(void* block) override;              // 0: not forwarded
    uint32_t GetMode(HEAP_ITERATOR* iterator) override;
    uint32_t GetMode(void* block) override;
    const char16_t* GetFile(HEAP_ITERATOR* iterator) override;
    const char16_t* GetFile(void* block) override;
    int32_t GetLine(HEAP_ITERATOR* iterator) override;
    int32_t GetLine(void* block) override;
    int32_t IsFree(HEAP_ITERATOR* iterator) override;
    int32_t IsFree(void* block) override;
    int32_t IsValidBlock(void* block) override;
    int32_t Contains(const void* address) override;
    int32_t AddRegion(void* memory, uint32_t size, const char16_t* file, int32_t line) override;
    int32_t RemoveRegion(void* memory) override;
    void* FirstBlock(HEAP_ITERATOR* iterator) override;
    void* NextBlock(HEAP_ITERATOR* iterator) override;
    // Holds the lock from BeginIteration to EndIteration.
    void BeginIteration(HEAP_ITERATOR* iterator) override;
    void EndIteration(HEAP_ITERATOR* iterator) override;
    uint32_t GetBreakOnFailure() override;
    uint32_t GetDefaultAlignment() override;
    uint32_t GetDefaultMode() override;
    HEAP_OUT_OF_MEMORY_HANDLER GetOutOfMemoryHandler() override;
    void SetBreakOnFailure(uint32_t breakOnFailure) override;
    void SetDefaultAlignment(uint32_t alignment) override;
    void SetDefaultMode(uint32_t mode) override;
    void SetOutOfMemoryHandler(HEAP_OUT_OF_MEMORY_HANDLER handler) override;

    uint32_t owns;  // 1: the wrapper destroys the inner heap and frees the lock
    THREAD_LOCK* lock;
    ZQHEAPINTERFACE* innerHeap;
};

class ZQHEAP2_THREADSAFE : public ZQMUTEXHEAP {
public:
    ZQHEAP2_THREADSAFE();
    ~ZQHEAP2_THREADSAFE() override;

    // As the wrapper's, with the embedded heap's common case run in place under the lock.
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    void Free(void* block, const char16_t* file, int32_t line) override;

    THREAD_LOCK embeddedLock;
    ZQHEAP2 embeddedHeap;
};

// An unattached wrapper: no lock, no inner heap, its front heap is itself.
ZQMUTEXHEAP* MutexHeap_Construct(void* memory);
// Wraps `inner` with `lock`; the inner heap's blocks are then freed through the wrapper. With
// `owns`, both were made with new, and the wrapper destroys them when it detaches.
void MutexHeap_Attach(ZQMUTEXHEAP* wrapper, THREAD_LOCK* lock, ZQHEAPINTERFACE* inner,
                      uint32_t owns);
void MutexHeap_Detach(ZQMUTEXHEAP* wrapper);
void Heap2ThreadSafe_Init(ZQHEAP2_THREADSAFE* wrapper, uint32_t guardSize,
                          ZQHEAPINTERFACE* parent, uint32_t spare, const char16_t* name);
