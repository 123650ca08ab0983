// ZQEXTERNALHEAP: hands out address ranges inside ranges it was given, never touching that
// memory; its bookkeeping lives in node records the user supplies.
#pragma once

#include <cstdint>

#include "core/heap.h"

class ZQEXTERNALHEAP;

struct EXTERNAL_NODE {
    EXTERNAL_NODE* listNext;  // spare, free or allocated ring
    EXTERNAL_NODE* listPrev;
    EXTERNAL_NODE* addressNext;  // ring of every span in address order
    EXTERNAL_NODE* addressPrev;
    uintptr_t address;
    uint32_t length;
    ZQEXTERNALHEAP* owner;  // the heap while allocated, null when free or spare
    const char16_t* file;
    int32_t line;
};
static_assert(sizeof(EXTERNAL_NODE) == 36, "node record is nine words");

// A range given with AddRegion. Touching free memory of two regions joins into one span, so the
// heap keeps the ranges themselves to take one of them out again.
struct EXTERNAL_REGION {
    uintptr_t address;
    uint32_t length;
};

enum : uint32_t { EXTERNAL_HEAP_MAX_REGIONS = 32 };

class ZQEXTERNALHEAP : public ZQHEAPINTERFACE {
public:
    ZQEXTERNALHEAP();
    ZQEXTERNALHEAP(EXTERNAL_NODE* nodes, uint32_t count);

    // Clears the nodes and adds them to the spare nodes.
    void AddNodes(EXTERNAL_NODE* nodes, uint32_t count);

    // Mode 3 takes the span from the top of a free span, every other mode from the bottom.
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    void Free(void* address, const char16_t* file, int32_t line) override;
    int32_t Check() override;
    uint32_t GetAllocatedCount() override;
    uint32_t GetAllocatedBytes() override;
    uint32_t GetFreeCount() override;
    uint32_t GetFreeBytes() override;
    uint32_t GetAvailableCount() override;
    uint32_t GetLargestFree(uint32_t alignment) override;
    uint32_t GetPeakAllocatedBytes() override;
    uint32_t GetSize(HEAP_ITERATOR* iterator) override;
    uint32_t GetSize(void* address) override;
    const char16_t* GetFile(HEAP_ITERATOR* iterator) override;
    const char16_t* GetFile(void* address) override;
    int32_t GetLine(HEAP_ITERATOR* iterator) override;
    int32_t GetLine(void* address) override;
    int32_t IsFree(HEAP_ITERATOR* iterator) override;
    int32_t IsFree(void* address) override;
    int32_t IsValidBlock(void* address) override;
    int32_t Contains(const void* address) override;
    // 0 when the range overlaps one already managed, no spare node is left or the region table
    // is full.
    int32_t AddRegion(void* address, uint32_t length, const char16_t* file, int32_t line) override;
    // Removes the region that starts at the address, cutting it out of the free span that holds
    // it; 0 when no region starts there or part of it is in use.
    int32_t RemoveRegion(void* address) override;
    void* FirstBlock(HEAP_ITERATOR* iterator) override;
    void* NextBlock(HEAP_ITERATOR* iterator) override;

    EXTERNAL_NODE* largest;  // largest free span, or null
    uint32_t largestLength;
    uint32_t freeBytes;
    uint32_t totalBytes;
    uint32_t spareCount;
    uint32_t freeCount;
    uint32_t allocatedCount;
    EXTERNAL_NODE spare;      // sentinels of the four rings
    EXTERNAL_NODE freeSpans;  // in address order
    EXTERNAL_NODE allocated;
    EXTERNAL_NODE addressOrder;
    uint32_t roundSizes;  // kept 0
    EXTERNAL_REGION regions[EXTERNAL_HEAP_MAX_REGIONS];
    uint32_t regionCount;
};
