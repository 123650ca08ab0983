// ZQPOOLHEAP and ZQEXTERNALHEAP: allocation, freeing, trimming and coalescing.
#include <gtest/gtest.h>

#include <vector>

#include "core/extheap.h"
#include "core/heap.h"
#include "core/poolheap.h"

namespace {

// Checks two allocators that hand out memory in different ways. The pool heap cuts chunks into
// equal blocks, can take further chunks from a parent heap and gives them back when trimmed. The
// external heap manages address ranges through separate nodes, so its tests use made-up addresses
// that are never read or written. Both are driven through the shared heap calls for allocating,
// freeing, adding and removing regions and walking blocks, and the expected counts and addresses
// follow from the sizes passed in.
uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }
// Turns a plain number into a pointer for the external heap. The result is only compared and
// passed along, never dereferenced.
void* At(uintptr_t a) { return reinterpret_cast<void*>(a); }

// The buffer starts on a multiple of 16, so a pool asking for alignment 16 can place its first
// block at the very start and the block counts come out exact.
struct Aligned16 {
    alignas(16) uint8_t bytes[4096];
};

// A block size of 4 is raised to 8 and an alignment of 2 to 4.
TEST(PoolHeap, MinimumsApply) {
    ZQPOOLHEAP pool(4, 2, nullptr, 0, 0);
    EXPECT_EQ(pool.blockSize, 8u);
    EXPECT_EQ(pool.alignment, 4u);
    EXPECT_EQ(pool.heapId, HEAP_ID_POOL);
}

// Of 4096 bytes, 40 + 4 are kept back for the pool's own use. The other 4052 hold 63 blocks of 64
// bytes with 20 bytes left over. The first block lies at the start of the buffer, so that overhead
// does not sit in front of the blocks.
TEST(PoolHeap, ChunkOf4096With64ByteBlocksHolds63) {
    static Aligned16 memory;
    ZQPOOLHEAP pool(memory.bytes, sizeof(memory.bytes), 64, 16, 0);
    EXPECT_EQ(pool.GetFreeCount(), (4096u - 40 - 4) / 64);
    EXPECT_EQ(pool.GetFreeBytes(), 63u * 64);
    void* first = pool.Alloc(64, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_EQ(first, memory.bytes) << "the lowest block goes first";
    void* second = pool.Alloc(64, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_EQ(Addr(second), Addr(memory.bytes) + 64);
    pool.Free(second, nullptr, 0);
    // The second block was freed last, so it comes back before the untouched blocks behind it.
    EXPECT_EQ(pool.Alloc(64, 0, HEAP_MODE_DEFAULT, nullptr, 0), second) << "a freed block is reused first";
    // Blocks have one fixed size, so a request of 65 bytes fails although 61 blocks are free.
    EXPECT_EQ(pool.Alloc(65, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr) << "more than a block";
    EXPECT_EQ(pool.GetAllocatedCount(), 2u);
    EXPECT_EQ(pool.GetSize(first), 64u);
}

// Without a parent the pool cannot grow: 256 - 44 leaves 212 bytes, which is 3 blocks of 64. The
// fourth request returns null and ends the loop, and the peak stands at 192 bytes.
TEST(PoolHeap, EmptyPoolWithoutParentFails) {
    static Aligned16 memory;
    ZQPOOLHEAP pool(memory.bytes, 256, 64, 16, 0);
    std::vector<void*> taken;
    while (void* p = pool.Alloc(64, 0, HEAP_MODE_DEFAULT, nullptr, 0)) taken.push_back(p);
    EXPECT_EQ(taken.size(), (256u - 40 - 4) / 64);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    EXPECT_EQ(pool.GetPeakAllocatedBytes(), 64u * taken.size());
}

TEST(PoolHeap, BitmapAnswersIsFreeAndIterationVisitsEveryBlock) {
    static Aligned16 memory;
    ZQPOOLHEAP pool(memory.bytes, 1024, 32, 16, 1);
    const uint32_t n = pool.GetFreeCount();
    // With the last constructor argument set to 1, every block costs one more bit, so the count is
    // worked out in bits. 980 bytes are 7840 bits, and a block takes 32 * 8 + 1 = 257 of them,
    // which gives 30 blocks.
    EXPECT_EQ(n, ((1024u - 40 - 4) * 8) / (32 * 8 + 1));
    void* a = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    void* b = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    pool.Free(a, nullptr, 0);
    EXPECT_TRUE(pool.IsFree(a));
    EXPECT_FALSE(pool.IsFree(b));
    HEAP_ITERATION walk(&pool);
    uint32_t blocks = 0, used = 0;
    uintptr_t last = 0;
    for (void* p = walk.FirstBlock(); p; p = walk.NextBlock()) {
        // Strictly rising addresses show that the walk goes upwards and visits no block twice.
        // Together with the count it proves that each block is seen once.
        EXPECT_GT(Addr(p), last);
        last = Addr(p);
        blocks++;
        used += walk.IsFree() ? 0 : 1;
    }
    EXPECT_EQ(blocks, n);
    EXPECT_EQ(used, 1u);
}

TEST(PoolHeap, GrowsFromItsParentAndTrimGivesFreeChunksBack) {
    std::vector<uint8_t> memory(65536);
    ZQHEAP2 parent;
    Heap2_Init(&parent, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(parent.AddRegion(memory.data(), 65536, nullptr, 0));
    {
        // The pool sits in an inner scope so that its destructor runs while the parent is still
        // alive to take the chunks back and be checked afterwards.
        ZQPOOLHEAP pool(48, 16, &parent, 1024, 1);
        std::vector<void*> blocks;
        // 60 blocks of 48 bytes are 2880 bytes, more than two chunks of 1024 can hold, so the pool
        // must ask its parent at least three times.
        for (int i = 0; i < 60; i++) {
            void* p = pool.Alloc(48, 0, HEAP_MODE_DEFAULT, nullptr, 0);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Addr(p) % 16, 0u);
            blocks.push_back(p);
        }
        const uint32_t chunks = parent.GetAllocatedCount();
        EXPECT_GE(chunks, 3u);
        // Free everything but the very first block: every later chunk empties.
        for (size_t i = 1; i < blocks.size(); i++) pool.Free(blocks[i], nullptr, 0);
        // With 0 the trim returns only chunks that are wholly free and reports how many went. The
        // first chunk stays because its first block is still in use.
        EXPECT_EQ(PoolHeap_Trim(&pool, 0), chunks - 1);
        EXPECT_EQ(parent.GetAllocatedCount(), 1u);
        EXPECT_EQ(pool.GetAllocatedCount(), 1u);
        // Shrinking cuts the last chunk after its one used block, in place.
        const uint32_t before = parent.GetAllocatedBytes();
        // With 1 the trim also shortens a chunk that is partly used. No chunk is given back, so
        // the result is 0, yet the parent's allocated bytes fall and the pool is left without a
        // free block.
        EXPECT_EQ(PoolHeap_Trim(&pool, 1), 0u);
        EXPECT_LT(parent.GetAllocatedBytes(), before);
        EXPECT_EQ(pool.GetFreeCount(), 0u);
        EXPECT_TRUE(pool.IsValidBlock(blocks[0]));
        EXPECT_EQ(parent.Check(), 1);
        // The pool still works after the cut.
        void* again = pool.Alloc(48, 0, HEAP_MODE_DEFAULT, nullptr, 0);
        EXPECT_NE(again, nullptr);
        pool.Free(again, nullptr, 0);
        pool.Free(blocks[0], nullptr, 0);
    }
    EXPECT_EQ(parent.GetAllocatedCount(), 0u) << "the destructor gave every owned chunk back";
}

TEST(PoolHeap, ShrinkingAChunkTwiceKeepsItsBlocks) {
    std::vector<uint8_t> memory(16384);
    ZQHEAP2 parent;
    Heap2_Init(&parent, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(parent.AddRegion(memory.data(), 16384, nullptr, 0));
    ZQPOOLHEAP pool(24, 16, &parent, 1024, 1);
    std::vector<void*> blocks;
    // Takes blocks until the first chunk is used up. The loop also stops if the parent ever shows
    // a second chunk, so the cuts below work on a single one.
    do blocks.push_back(pool.Alloc(24, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    while (parent.GetAllocatedCount() == 1 && pool.GetFreeCount() > 0);
    // Each cut moves the chunk record down by less than its own size, so the new record
    // lies over the old one.
    for (uint32_t keep : {20u, 19u, 17u}) {
        SCOPED_TRACE(keep);
        // Blocks are released from the back, so the ones still in use form an unbroken run at the
        // front and the chunk's free tail can be cut off.
        while (blocks.size() > keep) {
            pool.Free(blocks.back(), nullptr, 0);
            blocks.pop_back();
        }
        EXPECT_EQ(PoolHeap_Trim(&pool, 1), 0u);
        EXPECT_EQ(pool.GetFreeCount(), 0u);
        // After each cut the surviving blocks must still belong to the pool and count as used,
        // which a damaged chunk record would spoil. The walk below then has to meet exactly the
        // kept number.
        for (void* p : blocks) EXPECT_TRUE(pool.IsValidBlock(p) && !pool.IsFree(p));
        uint32_t walked = 0;
        HEAP_ITERATION walk(&pool);
        for (void* b = walk.FirstBlock(); b; b = walk.NextBlock()) walked++;
        EXPECT_EQ(walked, keep);
        EXPECT_EQ(parent.Check(), 1);
    }
    for (void* p : blocks) pool.Free(p, nullptr, 0);
    // Once the last blocks are freed the whole chunk is empty, so the trim hands it back and the
    // parent holds nothing.
    EXPECT_EQ(PoolHeap_Trim(&pool, 0), 1u);
    EXPECT_EQ(parent.GetAllocatedCount(), 0u);
}

TEST(PoolHeap, RemoveRegionRefusesOwnedChunksAndBlocksInUse) {
    static Aligned16 a, b;
    ZQPOOLHEAP pool(a.bytes, 512, 32, 16, 0);
    ASSERT_TRUE(pool.AddRegion(b.bytes, 512, nullptr, 0));
    // Each 512-byte buffer gives (512 - 44) / 32 = 14 blocks, 28 together. Removing one buffer
    // leaves 14.
    const uint32_t total = pool.GetFreeCount();
    std::vector<void*> taken;
    while (void* p = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0)) taken.push_back(p);
    EXPECT_FALSE(pool.RemoveRegion(b.bytes)) << "blocks of it are in use";
    for (void* p : taken) pool.Free(p, nullptr, 0);
    ASSERT_TRUE(pool.RemoveRegion(b.bytes)) << "the newest chunk starting at or below it";
    EXPECT_EQ(pool.GetFreeCount(), total / 2);
    while (void* p = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0)) EXPECT_FALSE(pool.Contains(p) == 0);
}

// The pool starts with the higher kilobyte and gets the lower one afterwards, so neither age nor
// address order alone leads to the right chunk. The offset 3000 lies past both, since together
// they end at 2048.
TEST(PoolHeap, RemoveRegionTakesOnlyTheChunkHoldingTheAddress) {
    static Aligned16 memory;
    uint8_t* low = memory.bytes;
    uint8_t* high = memory.bytes + 1024;
    ZQPOOLHEAP pool(high, 1024, 32, 16, 0);
    ASSERT_TRUE(pool.AddRegion(low, 1024, nullptr, 0)) << "newer, and lower in memory";
    EXPECT_FALSE(pool.RemoveRegion(memory.bytes + 3000)) << "no chunk holds it";
    ASSERT_TRUE(pool.RemoveRegion(high));
    EXPECT_FALSE(pool.Contains(high + 32));
    EXPECT_TRUE(pool.Contains(low + 32)) << "the newer chunk below stays";
    void* p = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_TRUE(Addr(p) >= Addr(low) && Addr(p) < Addr(high));
}

// ---------------------------------------------------------------------------------------------

class ExternalHeap : public ::testing::Test {
protected:
    // The heap borrows the node array and does not allocate nodes. Being declared before the heap,
    // the array also outlives it.
    ExternalHeap() : heap(nodes, 16) {}
    EXTERNAL_NODE nodes[16];
    ZQEXTERNALHEAP heap;
};

// The range runs from 0x1000 to 0x9000. The fast mode serves from the bottom, giving 0x1000, and
// the high mode from the top, giving 0x9000 - 0x100 = 0x8F00. Freeing both must merge the three
// free pieces back into one span of 0x8000.
TEST_F(ExternalHeap, BottomAndTopAllocationsAndTheirCoalescing) {
    ASSERT_TRUE(heap.AddRegion(At(0x1000), 0x8000, nullptr, 0));
    EXPECT_EQ(heap.heapId, HEAP_ID_EXTERNAL);
    void* low = heap.Alloc(0x100, 0x100, HEAP_MODE_FAST, u"lo", 1);
    void* high = heap.Alloc(0x100, 0x100, HEAP_MODE_HIGH, u"hi", 2);
    EXPECT_EQ(Addr(low), 0x1000u);
    EXPECT_EQ(Addr(high), 0x8F00u);
    EXPECT_EQ(heap.GetSize(high), 0x100u);
    EXPECT_EQ(heap.GetLine(high), 2);
    EXPECT_EQ(heap.GetAllocatedBytes(), 0x200u);
    EXPECT_EQ(heap.Check(), 1);
    heap.Free(low, nullptr, 0);
    heap.Free(high, nullptr, 0);
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    EXPECT_EQ(heap.GetFreeBytes(), 0x8000u);
    EXPECT_EQ(heap.GetLargestFree(0), 0x8000u);
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(ExternalHeap, HighEndAllocationOf100BytesAligned16) {
    ASSERT_TRUE(heap.AddRegion(At(0x1000), 0x1000, nullptr, 0));
    // The end of the range is 0x2000. Taking off 100 bytes (0x64) gives 0x1F9C, which is rounded
    // down to a multiple of 16: 0x1F90.
    EXPECT_EQ(Addr(heap.Alloc(100, 16, HEAP_MODE_HIGH, nullptr, 0)), 0x1F90u);
}

TEST_F(ExternalHeap, OverlappingRangeIsRefusedAndTouchingRangesJoin) {
    ASSERT_TRUE(heap.AddRegion(At(0x1000), 0x8000, nullptr, 0));
    // The range held is 0x1000 up to, but not including, 0x9000. One candidate starts inside it
    // and the other runs into it from below. Ranges that begin at 0x9000 or end at 0x1000 only
    // touch it, so they are accepted and merged into 0x9800 bytes.
    EXPECT_FALSE(heap.AddRegion(At(0x8000), 0x2000, nullptr, 0));
    EXPECT_FALSE(heap.AddRegion(At(0x0800), 0x1000, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(At(0x9000), 0x1000, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(At(0x0800), 0x0800, nullptr, 0)) << "below, touching";
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    EXPECT_EQ(heap.GetFreeBytes(), 0x9800u);
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(ExternalHeap, RangePastTheTopOfTheAddressSpaceIsRefused) {
    // The last 4 KB of the address space. Adding 0x1000 to this start wraps to 0, which must still
    // count as a valid end, while 0x2000 goes past it.
    const uintptr_t top = UINTPTR_MAX - 0xFFF;
    EXPECT_FALSE(heap.AddRegion(At(top), 0x2000, nullptr, 0));
    EXPECT_EQ(heap.GetAvailableCount(), 16u) << "no node was taken";
    ASSERT_TRUE(heap.AddRegion(At(top), 0x1000, nullptr, 0)) << "ending exactly at the top";
    EXPECT_EQ(Addr(heap.Alloc(0x100, 0x100, HEAP_MODE_HIGH, nullptr, 0)), top + 0xF00);
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(ExternalHeap, ExactAlignedFitNeedsNoSplitButTwoSpareNodes) {
    EXTERNAL_NODE few[3];
    // The region uses one of the three nodes. An exact fit turns that free node into the allocated
    // one, so two remain spare before and after. The rule still asks for two spare nodes in
    // advance, which is why the two-node heap below fails even on a small request.
    ZQEXTERNALHEAP small(few, 3);
    ASSERT_TRUE(small.AddRegion(At(0x2000), 0x100, nullptr, 0));
    EXPECT_EQ(small.GetAvailableCount(), 2u);
    EXPECT_EQ(Addr(small.Alloc(0x100, 0x100, HEAP_MODE_FAST, nullptr, 0)), 0x2000u);
    EXPECT_EQ(small.GetAvailableCount(), 2u) << "taken whole, no node used";
    EXPECT_EQ(small.GetFreeCount(), 0u);
    EXTERNAL_NODE one[2];
    ZQEXTERNALHEAP tight(one, 2);
    ASSERT_TRUE(tight.AddRegion(At(0x2000), 0x1000, nullptr, 0));
    EXPECT_EQ(tight.Alloc(0x10, 0, HEAP_MODE_FAST, nullptr, 0), nullptr)
        << "with one spare node every allocation fails";
}

TEST_F(ExternalHeap, ReleasingTheMiddleThenItsNeighboursLeavesOneSpan) {
    ASSERT_TRUE(heap.AddRegion(At(0x10000), 0x3000, nullptr, 0));
    void* a = heap.Alloc(0x1000, 0, HEAP_MODE_FAST, nullptr, 0);
    void* b = heap.Alloc(0x1000, 0, HEAP_MODE_FAST, nullptr, 0);
    void* c = heap.Alloc(0x1000, 0, HEAP_MODE_FAST, nullptr, 0);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(heap.GetFreeCount(), 0u);
    // The middle span has used neighbours on both sides, so it stays alone at first. Freeing the
    // left one joins two spans, and freeing the right one joins all, which returns the spare
    // nodes: 15 of 16, with one describing the whole range.
    heap.Free(b, nullptr, 0);
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    heap.Free(a, nullptr, 0);
    heap.Free(c, nullptr, 0);
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    EXPECT_EQ(heap.GetFreeBytes(), 0x3000u);
    EXPECT_EQ(heap.GetAvailableCount(), 15u);
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(ExternalHeap, RemoveRegionTakesOnlyAFreeRangeAndKeepsTheLargestKnown) {
    ASSERT_TRUE(heap.AddRegion(At(0x1000), 0x4000, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(At(0x10000), 0x1000, nullptr, 0));
    void* p = heap.Alloc(0x100, 0, HEAP_MODE_FAST, nullptr, 0);
    EXPECT_EQ(Addr(p), 0x10000u) << "best fit: the smaller span";
    EXPECT_FALSE(heap.RemoveRegion(At(0x10000))) << "a span in use cannot go";
    // 0x2000 lies inside the first region but is not where a region starts, so nothing is removed.
    EXPECT_FALSE(heap.RemoveRegion(At(0x2000)));
    ASSERT_TRUE(heap.RemoveRegion(At(0x1000)));
    // What remains is the second region less the block in use: 0x1000 - 0x100 = 0xF00.
    EXPECT_EQ(heap.GetFreeBytes(), 0xF00u);
    EXPECT_EQ(heap.Check(), 1);
    EXPECT_NE(heap.Alloc(0x800, 0, HEAP_MODE_FAST, nullptr, 0), nullptr)
        << "the remaining span is still found after the largest one went";
}

TEST_F(ExternalHeap, AddedNodesBecomeSpare) {
    EXTERNAL_NODE more[4];
    EXPECT_EQ(heap.GetAvailableCount(), 16u);
    heap.AddNodes(more, 4);
    EXPECT_EQ(heap.GetAvailableCount(), 20u);
}

TEST_F(ExternalHeap, IterationVisitsSpansInAddressOrder) {
    ASSERT_TRUE(heap.AddRegion(At(0x1000), 0x1000, nullptr, 0));
    // The block is cut from the top, at 0x2000 - 0x100 = 0x1F00, which leaves a free span at
    // 0x1000. The walk must report the free one first.
    heap.Alloc(0x100, 0, HEAP_MODE_HIGH, u"top", 4);
    HEAP_ITERATION walk(&heap);
    std::vector<std::pair<uintptr_t, int>> seen;
    for (void* b = walk.FirstBlock(); b; b = walk.NextBlock()) seen.push_back({Addr(b), walk.IsFree()});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(uintptr_t(0x1000), 1));
    EXPECT_EQ(seen[1], std::make_pair(uintptr_t(0x1F00), 0));
    EXPECT_TRUE(heap.Contains(At(0x1F80)));
    EXPECT_FALSE(heap.Contains(At(0x2000)));
    EXPECT_TRUE(heap.IsFree(At(0x1000)));
    EXPECT_FALSE(heap.IsFree(At(0x1F00)));
}

TEST_F(ExternalHeap, JoinedRegionsAreStillRemovedOneByOne) {
    // Both removal orders are tried because the region to cut lies once at the front and once at
    // the back of the joined span.
    const struct {
        uintptr_t removeFirst, removeSecond;
    } orders[] = {{0x1000, 0x2000}, {0x2000, 0x1000}};
    for (const auto& order : orders) {
        EXTERNAL_NODE own[8];
        ZQEXTERNALHEAP h(own, 8);
        ASSERT_TRUE(h.AddRegion(At(0x1000), 0x1000, nullptr, 0));
        ASSERT_TRUE(h.AddRegion(At(0x2000), 0x1000, nullptr, 0));
        ASSERT_EQ(h.GetFreeCount(), 1u) << "touching regions join into one free span";
        ASSERT_TRUE(h.RemoveRegion(At(order.removeFirst)));
        EXPECT_EQ(h.GetFreeBytes(), 0x1000u) << "only the named region goes";
        EXPECT_EQ(h.Check(), 1);
        EXPECT_FALSE(h.RemoveRegion(At(order.removeFirst))) << "it is gone";
        ASSERT_TRUE(h.RemoveRegion(At(order.removeSecond))) << "the other one can still be removed";
        EXPECT_EQ(h.GetFreeBytes(), 0u);
        // With both regions gone every node is spare again, so neither joining nor cutting has
        // lost one.
        EXPECT_EQ(h.GetAvailableCount(), 8u);
        EXPECT_EQ(h.Check(), 1);
    }
}

TEST_F(ExternalHeap, RemovingTheMiddleOfThreeJoinedRegionsKeepsBothEnds) {
    for (uintptr_t a : {0x1000u, 0x2000u, 0x3000u}) ASSERT_TRUE(heap.AddRegion(At(a), 0x1000, nullptr, 0));
    ASSERT_TRUE(heap.RemoveRegion(At(0x2000)));
    // Cutting the middle out of one joined span leaves two, at 0x1000 and 0x3000. The high mode
    // then fills the upper one completely, so that region can no longer be removed while the lower
    // one can.
    EXPECT_EQ(heap.GetFreeCount(), 2u);
    EXPECT_EQ(heap.GetFreeBytes(), 0x2000u);
    EXPECT_EQ(heap.Check(), 1);
    EXPECT_EQ(Addr(heap.Alloc(0x1000, 0, HEAP_MODE_HIGH, nullptr, 0)), 0x3000u);
    EXPECT_FALSE(heap.RemoveRegion(At(0x3000))) << "in use";
    EXPECT_TRUE(heap.RemoveRegion(At(0x1000)));
}

}  // namespace
