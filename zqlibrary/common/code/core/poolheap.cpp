// ZQPOOLHEAP.
#include "core/poolheap.h"

#include <cstring>

#include "core/heap_local.h"

namespace {

inline uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Rounds up to whole 32-bit words: 32 blocks need one word, 33 need two.
uint32_t BitmapWords(uint32_t blocks) { return (blocks + 31) / 32; }

// Puts the block at the head of the list, so the block freed last is the next one handed out. The
// link is written over the start of the block itself. Counters are left to the callers.
void PushFree(ZQPOOLHEAP* pool, void* block) {
    POOL_FREE_LINK* link = static_cast<POOL_FREE_LINK*>(block);
    link->next = pool->freeList.next;
    link->prev = &pool->freeList;
    pool->freeList.next->prev = link;
    pool->freeList.next = link;
}

// The list is a ring through the pool's own head, so both neighbours exist even for a lone block.
// The block keeps its old links; it counts as off the list because its neighbours no longer point
// back at it.
void UnlinkFree(POOL_FREE_LINK* link) {
    link->prev->next = link->next;
    link->next->prev = link->prev;
}

// lastBlock is the start of the last block, so both ends are inclusive and the start of every
// block in the chunk matches.
inline bool InChunk(const POOL_CHUNK* c, uintptr_t a) {
    return a >= Addr(c->firstBlock) && a <= Addr(c->lastBlock);
}

// The chunk holding the address, or null.
POOL_CHUNK* FindChunk(ZQPOOLHEAP* pool, const void* address) {
    const uintptr_t a = Addr(address);
    // Neighbouring calls tend to hit the same chunk, so the last match is tried before the list is
    // walked. UnlinkChunk and PoolHeap_Trim must keep this pointer from outliving its record.
    if (pool->lastChunk && InChunk(pool->lastChunk, a)) return pool->lastChunk;
    for (POOL_CHUNK* c = pool->chunks.next; c != &pool->chunks; c = c->next) {
        if (InChunk(c, a)) {
            pool->lastChunk = c;
            return c;
        }
    }
    return nullptr;
}

// The chunk when the address is the start of one of its blocks, else null.
POOL_CHUNK* FindBlockChunk(ZQPOOLHEAP* pool, const void* block) {
    POOL_CHUNK* c = FindChunk(pool, block);
    // The distance from the first block must be a whole number of blocks: with 16-byte blocks,
    // offset 32 is block 2, while offset 40 leaves 8 and is refused.
    if (!c || (Addr(block) - Addr(c->firstBlock)) % pool->blockSize) return nullptr;
    return c;
}

// True when the block is on the free list: its links lead to neighbours that link back.
bool OnFreeList(ZQPOOLHEAP* pool, void* block) {
    POOL_FREE_LINK* link = static_cast<POOL_FREE_LINK*>(block);
    POOL_FREE_LINK* next = link->next;
    // In a block that is in use these words are the caller's data, so each must prove to be the
    // list head or a block start of this pool before it is followed.
    if (next != &pool->freeList && !FindBlockChunk(pool, next)) return false;
    POOL_FREE_LINK* prev = link->prev;
    if (prev != &pool->freeList && !FindBlockChunk(pool, prev)) return false;
    return next->prev == link && prev->next == link;
}

// Lays a chunk over memory: its record at the end, blocks from the aligned start. 0 when
// the memory holds no block.
int32_t SetUpChunk(ZQPOOLHEAP* pool, void* memory, uint32_t size, uint32_t owned) {
    const uintptr_t m = Addr(memory);
    if (!memory || size < sizeof(POOL_CHUNK) + 4) return 0;
    const uintptr_t record = (m + size - sizeof(POOL_CHUNK)) & ~uintptr_t(3);
    // The mask works only because the constructor makes the alignment a power of two.
    const uintptr_t first = (m + pool->alignment - 1) & ~uintptr_t(pool->alignment - 1);
    if (first + 4 >= record) return 0;
    const uint32_t usable = static_cast<uint32_t>(record - first - 4);
    uint32_t count;
    if (pool->useBitmap) {
        // Counted in bits, a block costs its size times 8 plus one bitmap bit. With 1000 usable
        // bytes and 16-byte blocks that is 8000 / 129 = 62 blocks. Rounding the bitmap to whole
        // words can need more room, which the loop below pays for by giving up blocks.
        count = static_cast<uint32_t>((uint64_t(usable) * 8) / (uint64_t(pool->blockSize) * 8 + 1));
        // The bitmap follows the last block, word-aligned, before the record.
        while (count && ((first + count * pool->blockSize + 3) & ~uintptr_t(3)) +
                                4 * BitmapWords(count) > record)
            count--;
    } else {
        count = usable / pool->blockSize;
    }
    if (count == 0) return 0;
    POOL_CHUNK* chunk = reinterpret_cast<POOL_CHUNK*>(record);
    std::memset(chunk, 0, sizeof(POOL_CHUNK));
    chunk->firstBlock = reinterpret_cast<uint8_t*>(first);
    chunk->lastBlock = chunk->firstBlock + (count - 1) * pool->blockSize;
    chunk->memory = static_cast<uint8_t*>(memory);
    chunk->blockCount = count;
    chunk->freeBlocks = count;
    chunk->owned = owned;
    if (pool->useBitmap) {
        chunk->bitmap = reinterpret_cast<uint32_t*>((first + count * pool->blockSize + 3) &
                                                    ~uintptr_t(3));
        std::memset(chunk->bitmap, 0, 4 * BitmapWords(count));
    }
    pool->freeCount += count;
    // Pushed from last to first, so the list hands out this chunk's blocks in rising address
    // order.
    for (uint32_t i = count; i-- > 0;) PushFree(pool, chunk->firstBlock + i * pool->blockSize);
    // New chunks go in at the front: chunks.next is the newest and chunks.prev the oldest, an
    // order RemoveRegion and the block iteration rely on.
    chunk->next = pool->chunks.next;
    chunk->prev = &pool->chunks;
    pool->chunks.next->prev = chunk;
    pool->chunks.next = chunk;
    pool->bitmapStale = 1;
    return 1;
}

// Forgets the cached chunk as well, since FindChunk would otherwise read a record whose memory may
// be gone.
void UnlinkChunk(ZQPOOLHEAP* pool, POOL_CHUNK* c) {
    c->prev->next = c->next;
    c->next->prev = c->prev;
    if (pool->lastChunk == c) pool->lastChunk = nullptr;
}

// Takes every block of the chunk off the free list (all of them must be free).
void DropChunkBlocks(ZQPOOLHEAP* pool, POOL_CHUNK* c) {
    // The links lie inside the blocks, so this has to run before the chunk's memory is given back.
    for (uint32_t i = 0; i < c->blockCount; i++)
        UnlinkFree(reinterpret_cast<POOL_FREE_LINK*>(c->firstBlock + i * pool->blockSize));
    pool->freeCount -= c->blockCount;
}

// Per chunk: the free block count, the highest used block and, with bitmaps, the bits.
void Survey(ZQPOOLHEAP* pool) {
    for (POOL_CHUNK* c = pool->chunks.next; c != &pool->chunks; c = c->next) {
        c->freeBlocks = 0;
        if (c->bitmap) {
            const uint32_t words = BitmapWords(c->blockCount);
            // A set bit means in use. All blocks start as used, and the free list walk then clears
            // the bit of each free one.
            for (uint32_t w = 0; w < words; w++) c->bitmap[w] = 0xFFFFFFFFu;
            // Bits beyond the last block stay clear: with 40 blocks the second word becomes 0xFF,
            // covering blocks 32 to 39.
            if (c->blockCount % 32) c->bitmap[words - 1] = (1u << (c->blockCount % 32)) - 1;
        }
    }
    POOL_CHUNK* c = nullptr;
    for (POOL_FREE_LINK* l = pool->freeList.next; l != &pool->freeList; l = l->next) {
        // The chunk of the previous link is kept while links stay within it, which saves a search
        // per link.
        if (!c || !InChunk(c, Addr(l))) c = FindChunk(pool, l);
        if (!c) continue;
        c->freeBlocks++;
        if (c->bitmap) {
            const uint32_t i = static_cast<uint32_t>((Addr(l) - Addr(c->firstBlock)) / pool->blockSize);
            c->bitmap[i / 32] &= ~(1u << (i % 32));
        }
    }
    for (c = pool->chunks.next; c != &pool->chunks; c = c->next) {
        // Stays null when the chunk has no bitmap or no block in use; PoolHeap_Trim does not
        // shrink such a chunk.
        c->highestUsed = nullptr;
        if (!c->bitmap) continue;
        for (uint32_t i = c->blockCount; i-- > 0;) {
            if (c->bitmap[i / 32] & (1u << (i % 32))) {
                c->highestUsed = c->firstBlock + i * pool->blockSize;
                break;
            }
        }
    }
    pool->bitmapStale = 0;
}

[[gnu::cold, gnu::noinline]] void ReportPoolFault(const char16_t* message) {
    HEAP_FAULT(message, u"ZQPOOLHEAP::Free");
}

}  // namespace

ZQPOOLHEAP::ZQPOOLHEAP(uint32_t size, uint32_t align, ZQHEAPINTERFACE* parentHeap,
                       uint32_t chunkBytes, uint32_t bitmap)
    : ZQHEAPINTERFACE(HEAP_ID_POOL),
      freeCount(0),
      allocatedCount(0),
      peakAllocatedCount(0),
      useBitmap(bitmap ? 1 : 0),
      blockSize(size < 8 ? 8 : size),
      alignment(Heap_RoundUpPow2(align < 4 ? 4 : align)),
      chunkSize(chunkBytes),
      parent(parentHeap),
      debugLevel(0),
      chunks{},
      freeList{},
      bitmapStale(0),
      lastChunk(nullptr) {
    // An empty ring is a head that points at itself, so inserting and unlinking need no null
    // checks.
    chunks.next = chunks.prev = &chunks;
    freeList.next = freeList.prev = &freeList;
}

ZQPOOLHEAP::ZQPOOLHEAP(void* memory, uint32_t memorySize, uint32_t size, uint32_t align,
                       uint32_t bitmap)
    : ZQPOOLHEAP(size, align, nullptr, 0, bitmap) {
    // Without a parent and with a chunk size of 0 the pool cannot grow by itself. If the memory is
    // too small for one block, the pool simply starts empty; AddRegion can still supply more.
    SetUpChunk(this, memory, memorySize, 0);
}

ZQPOOLHEAP::~ZQPOOLHEAP() {
    POOL_CHUNK* c = chunks.next;
    while (c != &chunks) {
        // Read before the free, because the chunk record lies inside the memory being released.
        // Memory supplied by the caller is not freed here.
        POOL_CHUNK* next = c->next;
        if (c->owned && parent) parent->Free(c->memory, nullptr, 0);
        c = next;
    }
    chunks.next = chunks.prev = &chunks;
    freeList.next = freeList.prev = &freeList;
}

void* ZQPOOLHEAP::Alloc(uint32_t size, uint32_t align, uint32_t mode, const char16_t* file,
                        int32_t line) {
    // Every request gets a whole block, so a smaller size, even 0, takes blockSize bytes.
    if (size > blockSize) return AllocFailed(size, align, mode, file, line);
    // Grows by one chunk only when no free block is left. Memory that cannot hold a block goes
    // straight back to the parent, and the request fails.
    if (freeList.next == &freeList) {
        if (!parent || !chunkSize) return AllocFailed(size, align, mode, file, line);
        void* memory = parent->Alloc(chunkSize, alignment, HEAP_MODE_DEFAULT, nullptr, 0);
        if (!memory) return AllocFailed(size, align, mode, file, line);
        if (!SetUpChunk(this, memory, chunkSize, 1)) {
            parent->Free(memory, nullptr, 0);
            return AllocFailed(size, align, mode, file, line);
        }
    }
    POOL_FREE_LINK* link = freeList.next;
    UnlinkFree(link);
    allocatedCount++;
    if (allocatedCount > peakAllocatedCount) peakAllocatedCount = allocatedCount;
    freeCount--;
    bitmapStale = 1;
    return link;
}

void ZQPOOLHEAP::Free(void* block, const char16_t*, int32_t) {
    if (!block) return;
    // This test comes first because OnFreeList reads links from the block, which must therefore be
    // known to belong to the pool. Either fault is reported and leaves the list and the counters
    // unchanged.
    if (!FindBlockChunk(this, block)) {
        ReportPoolFault(u"free of an address that is not a block of this pool");
        return;
    }
    if (OnFreeList(this, block)) {
        ReportPoolFault(u"block freed twice");
        return;
    }
    PushFree(this, block);
    allocatedCount--;
    freeCount++;
    bitmapStale = 1;
}

uint32_t ZQPOOLHEAP::GetAllocatedCount() { return allocatedCount; }
uint32_t ZQPOOLHEAP::GetAllocatedBytes() { return blockSize * allocatedCount; }
uint32_t ZQPOOLHEAP::GetFreeCount() { return freeCount; }
uint32_t ZQPOOLHEAP::GetFreeBytes() { return blockSize * freeCount; }
// Counts blocks already in the pool, not those a further chunk from the parent would add.
uint32_t ZQPOOLHEAP::GetAvailableCount() { return freeCount; }
uint32_t ZQPOOLHEAP::GetPeakAllocatedBytes() { return blockSize * peakAllocatedCount; }
uint32_t ZQPOOLHEAP::GetSize(HEAP_ITERATOR*) { return blockSize; }
uint32_t ZQPOOLHEAP::GetSize(void*) { return blockSize; }

int32_t ZQPOOLHEAP::IsFree(void* block) {
    // Without bitmaps the answer is 0 even for a block on the free list.
    if (!useBitmap) return 0;
    POOL_CHUNK* c = FindBlockChunk(this, block);
    if (!c) return 0;
    // The first query after a change pays for a full survey; further ones read the bits until the
    // pool changes again.
    if (bitmapStale) Survey(this);
    const uint32_t i = static_cast<uint32_t>((Addr(block) - Addr(c->firstBlock)) / blockSize);
    return (c->bitmap[i / 32] & (1u << (i % 32))) ? 0 : 1;
}
int32_t ZQPOOLHEAP::IsFree(HEAP_ITERATOR* it) { return IsFree(it->block); }

int32_t ZQPOOLHEAP::IsValidBlock(void* block) { return FindBlockChunk(this, block) != nullptr; }
int32_t ZQPOOLHEAP::Contains(const void* address) { return FindChunk(this, address) != nullptr; }

int32_t ZQPOOLHEAP::AddRegion(void* memory, uint32_t size, const char16_t*, int32_t) {
    return SetUpChunk(this, memory, size, 0);
}

int32_t ZQPOOLHEAP::RemoveRegion(void* memory) {
    // The newest chunk whose memory holds the address: a chunk merely below it is another
    // region, and removing it would strand the caller's blocks.
    const uintptr_t a = Addr(memory);
    POOL_CHUNK* c = chunks.next;
    while (c != &chunks && (Addr(c->memory) > a || a >= Addr(c) + sizeof(POOL_CHUNK))) c = c->next;
    // Chunks taken from the parent are refused; they leave through PoolHeap_Trim or the
    // destructor.
    if (c == &chunks || c->owned) return 0;
    // Blocks still in use would be left pointing at memory the pool no longer has.
    Survey(this);
    if (c->freeBlocks != c->blockCount) return 0;
    DropChunkBlocks(this, c);
    UnlinkChunk(this, c);
    bitmapStale = 1;
    return 1;
}

// Visits chunks from oldest to newest and blocks by rising address, free ones included. The
// iterator holds the address of the chunk record, so the chunk must not be removed or trimmed
// between steps.
void* ZQPOOLHEAP::FirstBlock(HEAP_ITERATOR* it) {
    POOL_CHUNK* oldest = chunks.prev;
    it->word = static_cast<uint32_t>(Addr(oldest));
    it->block = oldest == &chunks ? nullptr : oldest->firstBlock;
    return it->block;
}

void* ZQPOOLHEAP::NextBlock(HEAP_ITERATOR* it) {
    if (!it->block) return nullptr;
    POOL_CHUNK* c = reinterpret_cast<POOL_CHUNK*>(static_cast<uintptr_t>(it->word));
    uint8_t* b = static_cast<uint8_t*>(it->block);
    if (b < c->lastBlock) {
        it->block = b + blockSize;
        return it->block;
    }
    // Towards prev lie the newer chunks; reaching the list head ends the walk with a null block.
    c = c->prev;
    it->word = static_cast<uint32_t>(Addr(c));
    it->block = c == &chunks ? nullptr : c->firstBlock;
    return it->block;
}

// Gives wholly free parent chunks back and, with shrink set, cuts the free tail off the others.
// The result counts only chunks released whole, not shrunken ones.
uint32_t PoolHeap_Trim(ZQPOOLHEAP* pool, uint32_t shrink) {
    Survey(pool);
    uint32_t released = 0;
    POOL_CHUNK* c = pool->chunks.next;
    while (c != &pool->chunks) {
        // Taken first, because the record of c may be freed or overwritten below.
        POOL_CHUNK* next = c->next;
        if (c->owned && pool->parent && c->freeBlocks == c->blockCount) {
            DropChunkBlocks(pool, c);
            UnlinkChunk(pool, c);
            pool->parent->Free(c->memory, nullptr, 0);
            released++;
        } else if (shrink && c->owned && pool->parent && c->bitmap && c->highestUsed &&
                   c->highestUsed < c->lastBlock) {
            // Keeps everything up to the highest used block. If that is block 3 of 10, keep is 4:
            // blocks 4 to 9 leave the free list and freeCount drops by 6. Free blocks below it
            // stay available.
            const uint32_t keep =
                static_cast<uint32_t>((c->highestUsed - c->firstBlock) / pool->blockSize) + 1;
            for (uint32_t i = keep; i < c->blockCount; i++)
                UnlinkFree(reinterpret_cast<POOL_FREE_LINK*>(c->firstBlock + i * pool->blockSize));
            pool->freeCount -= c->blockCount - keep;
            const uintptr_t bitmap =
                (Addr(c->firstBlock) + keep * pool->blockSize + 3) & ~uintptr_t(3);
            const uintptr_t record = bitmap + 4 * BitmapWords(keep);
            // The record and bitmap move down (they may overlap their old place).
            POOL_CHUNK moved = *c;
            // The bits move before the new record is written, since that record may land on the
            // old bitmap.
            std::memmove(reinterpret_cast<void*>(bitmap), c->bitmap, 4 * BitmapWords(keep));
            POOL_CHUNK* nc = reinterpret_cast<POOL_CHUNK*>(record);
            *nc = moved;
            nc->bitmap = reinterpret_cast<uint32_t*>(bitmap);
            nc->blockCount = keep;
            // The cut blocks were all free: with 8 of 10 free and 4 kept, 8 - 6 leaves 2.
            nc->freeBlocks = moved.freeBlocks - (moved.blockCount - keep);
            // From the copy: the new record may lie over the old one.
            nc->lastBlock = moved.firstBlock + (keep - 1) * pool->blockSize;
            // The neighbours, which may be the list head itself, still point at the old record.
            nc->prev->next = nc;
            nc->next->prev = nc;
            if (pool->lastChunk == c) pool->lastChunk = nc;
            // The memory shrinks where it lies: its blocks in use must not move.
            pool->parent->ResizeAt(nc->memory, nc->memory,
                                   static_cast<uint32_t>(record + sizeof(POOL_CHUNK) -
                                                         Addr(nc->memory)),
                                   nullptr, 0);
        }
        c = next;
    }
    pool->bitmapStale = 1;
    return released;
}
