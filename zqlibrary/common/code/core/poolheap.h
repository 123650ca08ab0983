// ZQPOOLHEAP: fixed-size blocks carved from chunks, optionally with a usage bitmap per chunk.
#pragma once

#include <cstdint>

#include "core/heap.h"

// Placed at the end of each chunk's memory.
struct POOL_CHUNK {
    POOL_CHUNK* next;
    POOL_CHUNK* prev;
    uint8_t* firstBlock;
    uint8_t* lastBlock;
    uint32_t* bitmap;     // 1 bit a block, 1 = in use; null without a bitmap
    uint8_t* highestUsed;  // last block in use after a refresh, null when none
    uint8_t* memory;
    uint32_t blockCount;
    uint32_t freeBlocks;  // computed by a refresh
    uint32_t owned;       // 1 when the memory came from the parent and goes back to it
};
static_assert(sizeof(POOL_CHUNK) == 40, "chunk record is ten words");

// The two links a free block holds in its first words.
struct POOL_FREE_LINK {
    POOL_FREE_LINK* next;  // toward the far end of the free list
    POOL_FREE_LINK* prev;
};

class ZQPOOLHEAP : public ZQHEAPINTERFACE {
public:
    // Blocks of at least 8 bytes, alignment at least 4; `chunkSize` 0 = the pool does not grow.
    ZQPOOLHEAP(uint32_t blockSize, uint32_t alignment, ZQHEAPINTERFACE* parent, uint32_t chunkSize,
               uint32_t useBitmap);
    // A pool over the caller's memory, which the pool never gives back.
    ZQPOOLHEAP(void* memory, uint32_t memorySize, uint32_t blockSize, uint32_t alignment,
               uint32_t useBitmap);
    ~ZQPOOLHEAP() override;

    // A block of the pool's size; a request larger than the block size is refused.
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t mode, const char16_t* file,
                int32_t line) override;
    void Free(void* block, const char16_t* file, int32_t line) override;
    uint32_t GetAllocatedCount() override;
    uint32_t GetAllocatedBytes() override;
    uint32_t GetFreeCount() override;
    uint32_t GetFreeBytes() override;
    uint32_t GetAvailableCount() override;
    uint32_t GetPeakAllocatedBytes() override;
    uint32_t GetSize(HEAP_ITERATOR* iterator) override;
    uint32_t GetSize(void* block) override;
    int32_t IsFree(HEAP_ITERATOR* iterator) override;
    int32_t IsFree(void* block) override;
    int32_t IsValidBlock(void* block) override;
    int32_t Contains(const void* address) override;
    int32_t AddRegion(void* memory, uint32_t size, const char16_t* file, int32_t line) override;
    int32_t RemoveRegion(void* memory) override;
    void* FirstBlock(HEAP_ITERATOR* iterator) override;
    void* NextBlock(HEAP_ITERATOR* iterator) override;

    uint32_t freeCount;
    uint32_t allocatedCount;
    uint32_t peakAllocatedCount;
    uint32_t useBitmap;
    uint32_t blockSize;
    uint32_t alignment;
    uint32_t chunkSize;
    ZQHEAPINTERFACE* parent;
    uint32_t debugLevel;
    POOL_CHUNK chunks;         // sentinel; newest chunk first
    POOL_FREE_LINK freeList;   // sentinel; blocks are taken from and returned to its next end
    uint32_t bitmapStale;
    POOL_CHUNK* lastChunk;     // cache for address lookups
};

// Gives every owned chunk whose blocks are all free back to the parent; with `shrink`, also
// cuts owned chunks after their highest used block (needs the usage bitmap). Returns the
// number of chunks given back.
uint32_t PoolHeap_Trim(ZQPOOLHEAP* pool, uint32_t shrink);
