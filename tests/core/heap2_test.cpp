// ZQHEAP2: modes, alignment, coalescing, regions, growth, reallocation and the dump.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/heap.h"
#include "core/strbuf.h"
#include "core/sysheap.h"

namespace {

// Alignment remainders and range checks need integer arithmetic, and integers can be ordered even
// when two pointers do not belong to one array.
uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// A heap over memory of its own; regions are carved from one 16-aligned arena.
class Heap2Test : public ::testing::Test {
protected:
    // The heap starts with no memory and no parent, so a test must add a region before an
    // allocation can succeed. The arena gets its full size here and is not resized later, since
    // that would move the bytes under regions already handed out.
    void SetUp() override {
        Heap2_Init(&heap, 0, nullptr, 0, u"test");
        arena.assign(1 << 20, 0);
        next = RoundArena(0);
    }
    // Hands out the next piece of the arena and leaves at least 64 unused bytes behind it, so two
    // regions never touch. The arena end is not tested here: the sizes a test asks for must stay
    // below 1 MiB in total. The largest user takes 900000 + 32768 = 932768 bytes.
    uint8_t* Region(uint32_t size) {
        uint8_t* m = arena.data() + next;
        next = RoundArena(next + size + 64);
        return m;
    }
    // Rounds the address rather than the offset, because the vector's storage may itself start off
    // a 16-byte boundary. An address ending in 5 gives (16 - 5) & 15 = 11 bytes of padding; an
    // aligned one gives 16 & 15 = 0, which is why the second mask is there.
    size_t RoundArena(size_t offset) {
        uintptr_t a = Addr(arena.data() + offset);
        return offset + ((16 - (a & 15)) & 15);
    }
    // A walk of every block agrees with the counters, and allocated blocks keep their alignment.
    void ExpectWalkAgrees(ZQHEAPINTERFACE* h) {
        // The walk recounts from the blocks themselves what the heap keeps as running totals, so a
        // split, merge or free that forgets to update a counter shows up as a difference.
        HEAP_ITERATION walk(h);
        uint32_t freeCount = 0, freeBytes = 0, allocatedCount = 0;
        for (void* b = walk.FirstBlock(); b; b = walk.NextBlock()) {
            if (walk.IsFree()) {
                freeCount++;
                freeBytes += walk.GetSize();
            } else {
                allocatedCount++;
                EXPECT_EQ(Addr(b) % 16, 0u) << "every block address is a multiple of 16";
            }
        }
        EXPECT_EQ(freeCount, h->GetFreeCount());
        EXPECT_EQ(freeBytes, h->GetFreeBytes());
        EXPECT_EQ(allocatedCount, h->GetAllocatedCount());
    }

    std::vector<uint8_t> arena;  // outlives the heaps over it
    size_t next = 0;
    // Declared last and therefore destroyed first, while the arena its regions lie in still
    // exists.
    ZQHEAP2 heap;
};

// A request for nothing still yields a distinct block that can be freed. It reports alignment 1,
// whereas a sized request with alignment 0 reports 4.
TEST_F(Heap2Test, ZeroSizeGivesAOneByteBlock) {
    ASSERT_TRUE(heap.AddRegion(Region(4096), 4096, u"r", 1));
    void* p = heap.Alloc(0, 0, HEAP_MODE_DEFAULT, u"f", 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(heap.GetSize(p), 1u);
    EXPECT_EQ(heap.GetAlignment(p), 1u);
    EXPECT_TRUE(heap.IsValidBlock(p));
    EXPECT_FALSE(heap.IsFree(p));
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, AddressesKeepTheirAlignmentInEveryMode) {
    ASSERT_TRUE(heap.AddRegion(Region(65536), 65536, nullptr, 0));
    // The second number is what the address must be a multiple of: requests below 16 are still
    // placed on 16, larger ones on their own value.
    struct Case {
        uint32_t alignment, multiple;
    } cases[] = {{0, 16}, {1, 16}, {4, 16}, {8, 16}, {16, 16}, {32, 32}, {64, 64}, {256, 256}};
    // The blocks are not freed between rounds, so later modes have to place theirs around those of
    // earlier ones.
    for (uint32_t mode = 0; mode <= HEAP_MODE_DEFAULT; mode++) {
        for (const Case& c : cases) {
            void* p = heap.Alloc(40, c.alignment, mode, nullptr, 0);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(Addr(p) % c.multiple, 0u) << "alignment " << c.alignment << " mode " << mode;
            // The block remembers the alignment asked for, not the stricter one it got: a request
            // for 8 lies on 16 but reads back as 8. Only 0 is replaced, by the default of 4.
            EXPECT_EQ(heap.GetAlignment(p), c.alignment ? c.alignment : 4u);
            // The mode is resolved before it is recorded, so a block asked for with DEFAULT reads
            // back as 0.
            EXPECT_EQ(heap.GetMode(p), mode == HEAP_MODE_DEFAULT ? 0u : mode);
        }
    }
    EXPECT_EQ(heap.Check(), 1);
    ExpectWalkAgrees(&heap);
}

TEST_F(Heap2Test, BestFitTakesTheExactBlockElseTheLargest) {
    // A region of n + 112 bytes holds one free block of capacity n.
    uint8_t* big = Region(1112);
    uint8_t* small = Region(212);
    ASSERT_TRUE(heap.AddRegion(big, 1112, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(small, 212, nullptr, 0));
    ASSERT_EQ(heap.GetFreeCount(), 2u);
    // The capacities are 1112 - 112 = 1000 and 212 - 112 = 100, which makes 1100 in all.
    ASSERT_EQ(heap.GetFreeBytes(), 1100u);

    void* p = heap.Alloc(100, 0, HEAP_MODE_BEST_FIT, nullptr, 0);
    EXPECT_TRUE(Addr(p) >= Addr(small) && Addr(p) < Addr(small) + 212) << "100 takes the 100-byte block";
    // Freeing restores the two original free blocks, so the next request chooses between 100 and
    // 1000 again. 50 matches neither exactly and goes to the larger, although the 100-byte block
    // would hold it.
    heap.Free(p, nullptr, 0);
    void* q = heap.Alloc(50, 0, HEAP_MODE_BEST_FIT, nullptr, 0);
    EXPECT_TRUE(Addr(q) >= Addr(big) && Addr(q) < Addr(big) + 1112) << "50 takes the 1000-byte block";
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, HighPlacesDataAtTheTopAndFirstFitTakesTheLowest) {
    uint8_t* m = Region(4096);
    ASSERT_TRUE(heap.AddRegion(m, 4096, nullptr, 0));
    // The last 32 bytes of a region are kept for the end sentinel, whose address is rounded down
    // to 4. Here that is m + 4064.
    const uintptr_t end = (Addr(m) + 4096 - 32) & ~uintptr_t(3);  // the end sentinel
    void* high = heap.Alloc(100, 0, HEAP_MODE_HIGH, nullptr, 0);
    // The data is pushed against the sentinel and then rounded down to 16: 4064 - 100 = 3964
    // becomes m + 3952, which leaves 12 bytes of slack behind the data.
    EXPECT_EQ(Addr(high), (end - 100) & ~uintptr_t(15));
    void* low = heap.Alloc(100, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
    // 80 bytes at the start of a region go to bookkeeping. With the 32 at the end they make up the
    // 112 bytes by which a region exceeds its capacity.
    EXPECT_EQ(Addr(low), Addr(m) + 80) << "the lowest free address: the region's first data";
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, FreeingNeighboursLeavesOneBlockOfBothCapacitiesAndAHeader) {
    // Runs with and without guard bytes, because each block then costs 32 or 32 + 2 * 8 = 48 bytes
    // beyond its data, and a merge has to win back that whole amount.
    for (uint32_t guard : {0u, 8u}) {
        ZQHEAP2 h;
        Heap2_Init(&h, guard, nullptr, 0, nullptr);
        ASSERT_TRUE(h.AddRegion(Region(8192), 8192, nullptr, 0));
        void* a = h.Alloc(96, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
        void* b = h.Alloc(160, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
        // Stays allocated between b and the free tail. Without it b would merge with the tail, and
        // one free block would be left instead of two.
        void* guardBlock = h.Alloc(16, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
        ASSERT_TRUE(a && b && guardBlock);
        const uint32_t freeBefore = h.GetFreeBytes();
        // Measured from the distance between the two blocks instead of assumed to be 96, so that
        // rounding inside the heap is included.
        const uint32_t capA = Addr(b) - Addr(a) - 32 - 2 * guard;
        h.Free(a, nullptr, 0);
        h.Free(b, nullptr, 0);
        // Solves for b's capacity on the assumption that the merge also recovered one header and
        // two guards. Had the header stayed lost, the result would come out 32 too small, 128
        // instead of 160, and the lower bound below would fail.
        const uint32_t capB = h.GetFreeBytes() - freeBefore - capA - 32 - 2 * guard;
        EXPECT_EQ(h.GetFreeCount(), 2u) << "the two neighbours merged into one, beside the tail";
        EXPECT_EQ(h.GetFreeBytes(), freeBefore + capA + capB + 32 + 2 * guard);
        EXPECT_GE(capB, 160u);
        EXPECT_EQ(h.Check(), 1);
    }
}

// For 145 bytes the sentinel lies at 145 - 32 = 113, rounded down to 112, and the data starts at
// 80, so 112 - 80 = 32 bytes remain. This is the smallest region the heap takes.
TEST_F(Heap2Test, RegionOf144BytesIsRefusedAnd145GivesCapacity32) {
    EXPECT_FALSE(heap.AddRegion(Region(144), 144, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(Region(145), 145, nullptr, 0));
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    EXPECT_EQ(heap.GetFreeBytes(), 32u);
    EXPECT_EQ(heap.GetLargestFree(16), 32u);
}

TEST_F(Heap2Test, OverlappingRegionIsRefused) {
    uint8_t* m = Region(4096);
    ASSERT_TRUE(heap.AddRegion(m, 4096, nullptr, 0));
    // The second range lies wholly inside the first. Accepting it would write a region's
    // bookkeeping over a free block already in use by the heap, so the heap must also pass its
    // check afterwards.
    EXPECT_FALSE(heap.AddRegion(m + 1024, 1024, nullptr, 0));
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, ReallocKeepsTheAddressWhenItFitsAndTheContentsWhenItMoves) {
    ASSERT_TRUE(heap.AddRegion(Region(16384), 16384, nullptr, 0));
    uint8_t* p = static_cast<uint8_t*>(heap.Alloc(200, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    for (int i = 0; i < 200; i++) p[i] = static_cast<uint8_t>(i);
    EXPECT_EQ(heap.Realloc(p, 50, 0, HEAP_MODE_DEFAULT, nullptr, 0), p) << "smaller stays put";
    EXPECT_EQ(heap.GetSize(p), 50u);
    // Block the space after it so growing must move.
    void* wall = heap.Alloc(32, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
    // Guards the setup: a wall below p would not stop p from growing in place, and the move would
    // go untested.
    ASSERT_GT(Addr(wall), Addr(p));
    uint8_t* q = static_cast<uint8_t*>(heap.Realloc(p, 3000, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    ASSERT_NE(q, nullptr);
    // Only 50 bytes are compared, because the block had been shrunk to 50 and the heap owes
    // nothing for the bytes past that size.
    for (int i = 0; i < 50; i++) ASSERT_EQ(q[i], i) << "contents survive the move";
    EXPECT_EQ(heap.GetSize(q), 3000u);
    EXPECT_EQ(heap.Check(), 1);
    ExpectWalkAgrees(&heap);
}

// Fault mended: a reallocation that cannot be met keeps the old block.
TEST_F(Heap2Test, FailedReallocKeepsTheOldBlock) {
    ASSERT_TRUE(heap.AddRegion(Region(4096), 4096, nullptr, 0));
    uint8_t* p = static_cast<uint8_t*>(heap.Alloc(64, 0, HEAP_MODE_DEFAULT, u"keep", 7));
    std::memset(p, 0x5A, 64);
    // 1 MiB cannot come out of a 4096-byte region, and this heap has no parent to grow from. The
    // caller still owns p after the null result and has to free it.
    EXPECT_EQ(heap.Realloc(p, 1 << 20, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
    EXPECT_FALSE(heap.IsFree(p));
    EXPECT_EQ(heap.GetSize(p), 64u);
    for (int i = 0; i < 64; i++) ASSERT_EQ(p[i], 0x5A);
    EXPECT_EQ(heap.GetAllocatedCount(), 1u);
    EXPECT_EQ(heap.Check(), 1);
    heap.Free(p, nullptr, 0);
    EXPECT_EQ(heap.GetAllocatedCount(), 0u);
}

TEST_F(Heap2Test, SetDefaultModeFourLeavesFast) {
    // Sets another mode first, so that FAST below is the outcome of the call and not just the
    // initial value.
    heap.SetDefaultMode(HEAP_MODE_HIGH);
    EXPECT_EQ(heap.GetDefaultMode(), HEAP_MODE_HIGH);
    // DEFAULT means "use the heap's default mode" and cannot be that default itself, so FAST is
    // stored in its place.
    heap.SetDefaultMode(HEAP_MODE_DEFAULT);
    EXPECT_EQ(heap.GetDefaultMode(), HEAP_MODE_FAST);
    EXPECT_EQ(heap.GetDefaultAlignment(), 4u);
    EXPECT_EQ(heap.heapId, HEAP_ID_HEAP2);
}

TEST_F(Heap2Test, DumpHasAHeaderAndOneRowPerBlock) {
    ASSERT_TRUE(heap.AddRegion(Region(4096), 4096, nullptr, 0));
    void* p = heap.Alloc(24, 0, HEAP_MODE_FIRST_FIT, u"main", 12);
    ASSERT_NE(p, nullptr);
    char text[2048];
    ZQSTRINGBUFFER out(text, sizeof(text));
    Heap_DumpCsv(&heap, &out, 0);
    std::string dump(out.GetNarrow());
    std::vector<std::string> lines;
    // Collects only rows that end in a newline; an unfinished last row would be missing from the
    // count. The three expected are the header, the allocated block and the free rest of the
    // region.
    for (size_t at = 0, nl; (nl = dump.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(dump.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 3u) << dump;
    EXPECT_EQ(lines[0], "Heap,Block,IsFree,Size,AllocateMode,File,Line");
    char expect[128];
    // Addresses are printed as eight hexadecimal digits, so both are cut to 32 bits here to match
    // the columns.
    snprintf(expect, sizeof(expect), "0x%08x,0x%08x,ALLOCATED,24,FIRST_FIT,main,12",
             static_cast<unsigned>(Addr(&heap)), static_cast<unsigned>(Addr(p)));
    EXPECT_EQ(lines[1], expect);
    EXPECT_NE(lines[2].find(",FREE,"), std::string::npos);
    EXPECT_NE(lines[2].find(",,"), std::string::npos) << "a free row has an empty mode";
}

TEST_F(Heap2Test, DumpRowHookIsCalledForEveryRow) {
    ASSERT_TRUE(heap.AddRegion(Region(4096), 4096, nullptr, 0));
    heap.Alloc(24, 0, HEAP_MODE_FIRST_FIT, u"main", 12);
    void* oldUser = nullptr;
    // The hook is shared by all heaps, not kept in one of them. The old hook and its user pointer
    // are saved together and put back before the local counter goes out of scope.
    HEAP_DUMP_ROW_HOOK old = Heap_GetDumpRowHook(&oldUser);
    int calls = 0;
    // A lambda without captures converts to a plain function pointer, so the counter has to travel
    // through the user pointer.
    Heap_SetDumpRowHook(
        [](ZQHEAPINTERFACE*, ZQSTRINGBUFFER* out, void*, uint32_t argument, void* user) {
            ++*static_cast<int*>(user);
            out->AppendNarrowString(argument == 7 ? ",seven" : ",other");
        },
        &calls);
    char text[2048];
    ZQSTRINGBUFFER out(text, sizeof(text));
    Heap_DumpCsv(&heap, &out, 7);
    Heap_SetDumpRowHook(old, oldUser);
    // One call for the allocated row and one for the free row; the header row does not call the
    // hook.
    EXPECT_EQ(calls, 2);
    // The hook's text comes after the last column and before the newline, so a hook can add
    // columns to a row. The 7 given to the dump arrives as its argument.
    EXPECT_NE(std::string(text).find(",main,12,seven\n"), std::string::npos) << text;
}

TEST_F(Heap2Test, GrowsFromItsParentAndGivesEmptyRegionsBack) {
    ZQHEAP2 parent;
    Heap2_Init(&parent, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(parent.AddRegion(Region(600000), 600000, nullptr, 0));
    // Declared after its parent and so destroyed before it, which matters because a dying child
    // hands its regions back.
    ZQHEAP2 child;
    Heap2_Init(&child, 0, &parent, 0, nullptr);
    child.growthSize = 65536;
    // The child has no region of its own, so this first request makes it take one from the parent,
    // where the whole region counts as a single allocated block.
    void* a = child.Alloc(1000, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(parent.GetAllocatedCount(), 1u);
    EXPECT_EQ(parent.GetSize(static_cast<void*>(nullptr)), 0u) << "a null block has no size";
    // 100000 bytes exceed both what is left of the first region and the growth size of 65536, so a
    // second region is taken, large enough for the request and its alignment.
    void* big = child.Alloc(100000, 64, HEAP_MODE_DEFAULT, nullptr, 0);
    ASSERT_NE(big, nullptr) << "a request above the growth size grows by what it needs";
    EXPECT_EQ(Addr(big) % 64, 0u);
    EXPECT_EQ(parent.GetAllocatedCount(), 2u);
    EXPECT_EQ(child.Check(), 1);
    // The second region holds nothing but this block, so it returns to the parent at once while
    // the first stays for a.
    child.Free(big, nullptr, 0);
    EXPECT_EQ(parent.GetAllocatedCount(), 1u);
    child.Free(a, nullptr, 0);
    EXPECT_EQ(parent.GetAllocatedCount(), 0u) << "empty grown regions go back to the parent";
    EXPECT_EQ(child.GetFreeCount(), 0u);
    // The parent still has room, so the null result below comes from the flag alone.
    child.noGrowth = 1;
    EXPECT_EQ(child.Alloc(10, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
}

TEST_F(Heap2Test, DestructionGivesGrownRegionsBack) {
    ZQHEAP2 parent;
    Heap2_Init(&parent, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(parent.AddRegion(Region(300000), 300000, nullptr, 0));
    {
        ZQHEAP2 child;
        Heap2_Init(&child, 0, &parent, 0, nullptr);
        child.growthSize = 65536;
        // The blocks are deliberately left allocated. Their data alone is 100 * 1000 = 100000
        // bytes, more than one region of 65536 can hold, so the destructor has at least two
        // regions to return.
        for (int i = 0; i < 100; i++) ASSERT_NE(child.Alloc(1000, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
        EXPECT_GE(parent.GetAllocatedCount(), 2u);
    }
    EXPECT_EQ(parent.GetAllocatedCount(), 0u);
    EXPECT_EQ(parent.Check(), 1);
}

TEST_F(Heap2Test, OutOfMemoryHandlerNamesAnotherHeap) {
    ASSERT_TRUE(heap.AddRegion(Region(1024), 1024, nullptr, 0));
    // Static because the handler is a plain function pointer and cannot capture a local variable.
    static ZQHEAP2* spare;
    ZQHEAP2 other;
    Heap2_Init(&other, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(other.AddRegion(Region(8192), 8192, nullptr, 0));
    spare = &other;
    heap.SetOutOfMemoryHandler([](ZQHEAPINTERFACE*, uint32_t, uint32_t, uint32_t, const char16_t*,
                                  int32_t) -> ZQHEAPINTERFACE* { return spare; });
    // 4000 bytes do not fit the 1024-byte region, so the handler is asked and the heap it returns
    // serves the request. The block then belongs to that heap and not to the one that was called.
    void* p = heap.Alloc(4000, 0, HEAP_MODE_DEFAULT, u"x", 1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(other.IsValidBlock(p));
    EXPECT_FALSE(heap.Contains(p));
    // With no handler the same request simply fails. Clearing it also means the pointer to the
    // local heap is not used again.
    heap.SetOutOfMemoryHandler(nullptr);
    EXPECT_EQ(heap.Alloc(4000, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
}

TEST_F(Heap2Test, LargeRequestAboveEveryFreeBlockFails) {
    ASSERT_TRUE(heap.AddRegion(Region(65536), 65536, nullptr, 0));
    EXPECT_EQ(heap.Alloc(70000, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
    EXPECT_EQ(heap.Alloc(70000, 0, HEAP_MODE_BEST_FIT, nullptr, 0), nullptr);
    // By the 112-byte rule this is 65536 - 112 = 65424. The query and the allocation must use the
    // same alignment, since a stricter one can cost bytes at the front.
    const uint32_t largest = heap.GetLargestFree(0);
    void* p = heap.Alloc(largest, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_NE(p, nullptr) << "GetLargestFree is what one allocation can have";
    EXPECT_EQ(heap.GetFreeCount(), 0u);
}

TEST_F(Heap2Test, RemoveRegionForgetsItsBlocks) {
    uint8_t* a = Region(4096);
    uint8_t* b = Region(4096);
    // The higher region is added first, so that HIGH has to go by address and not by the order of
    // adding.
    ASSERT_TRUE(heap.AddRegion(b, 4096, nullptr, 0));
    ASSERT_TRUE(heap.AddRegion(a, 4096, nullptr, 0));
    void* p = heap.Alloc(100, 0, HEAP_MODE_HIGH, nullptr, 0);
    ASSERT_TRUE(Addr(p) > Addr(b)) << "HIGH takes the highest region";
    // A region is named by its exact start; an address inside it is refused and changes nothing.
    EXPECT_FALSE(heap.RemoveRegion(a + 16));
    // The region goes even though p is still allocated in it. Its blocks leave the counters with
    // it, and p must not be freed afterwards.
    EXPECT_TRUE(heap.RemoveRegion(b));
    EXPECT_EQ(heap.GetAllocatedCount(), 0u);
    EXPECT_EQ(heap.GetFreeCount(), 1u);
    EXPECT_FALSE(heap.Contains(p));
    EXPECT_TRUE(heap.Contains(a + 100));
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, ResizeAtMovesTheStartWithoutMovingData) {
    ASSERT_TRUE(heap.AddRegion(Region(8192), 8192, nullptr, 0));
    uint8_t* p = static_cast<uint8_t*>(heap.Alloc(512, 64, HEAP_MODE_FIRST_FIT, nullptr, 0));
    for (int i = 0; i < 512; i++) p[i] = static_cast<uint8_t>(i * 7);
    // The refusal leaves p as it was, which is why the next call can still use it.
    EXPECT_EQ(heap.ResizeAt(p, p + 8, 100, nullptr, 0), nullptr) << "a start off 16 is refused";
    uint8_t* q = static_cast<uint8_t*>(heap.ResizeAt(p, p + 256, 128, nullptr, 0));
    ASSERT_EQ(q, p + 256);
    for (int i = 0; i < 128; i++) ASSERT_EQ(q[i], static_cast<uint8_t>((i + 256) * 7));
    EXPECT_EQ(heap.GetSize(q), 128u);
    // The alignment is carried over from the original block; the new start, 256 bytes further on,
    // is still a multiple of 64.
    EXPECT_EQ(heap.GetAlignment(q), 64u);
    // The 256 bytes given up in front may form a free block at p or become part of one, so p may
    // be unknown or free, but not allocated.
    EXPECT_FALSE(heap.IsValidBlock(p) && !heap.IsFree(p));
    EXPECT_EQ(heap.Check(), 1);
}

TEST_F(Heap2Test, SplitAllocationMakesTwoBlocks) {
    ASSERT_TRUE(heap.AddRegion(Region(8192), 8192, nullptr, 0));
    uint8_t* p = static_cast<uint8_t*>(heap.Alloc(1024, 256, HEAP_MODE_FIRST_FIT, nullptr, 0));
    ASSERT_NE(p, nullptr);
    // The first part ends at 100 and the second would start at 110, which leaves 10 bytes where a
    // 32-byte header has to fit.
    EXPECT_EQ(heap.SplitAllocation(p, p, 100, p + 110, 100, nullptr, 0), 0) << "too close";
    // 512 + 600 = 1112 reaches past the 1024 bytes of the block. After both refusals the block is
    // still whole, and the valid split below works on it.
    EXPECT_EQ(heap.SplitAllocation(p, p, 100, p + 512, 600, nullptr, 0), 0) << "past the end";
    ASSERT_EQ(heap.SplitAllocation(p, p, 100, p + 512, 256, u"s", 9), 1);
    EXPECT_EQ(heap.GetAllocatedCount(), 2u);
    EXPECT_EQ(heap.GetSize(p), 100u);
    EXPECT_EQ(heap.GetSize(p + 512), 256u);
    EXPECT_EQ(heap.GetAlignment(p + 512), 256u);
    EXPECT_EQ(heap.Check(), 1);
    heap.Free(p, nullptr, 0);
    heap.Free(p + 512, nullptr, 0);
    EXPECT_EQ(heap.GetAllocatedCount(), 0u);
    // Both parts and the gaps between them merge back into the one block the region started with.
    EXPECT_EQ(heap.GetFreeCount(), 1u);
}

TEST_F(Heap2Test, DebugLevelsFillNewAndFreedData) {
    ZQHEAP2 h;
    Heap2_Init(&h, 8, nullptr, 0, nullptr);
    // Set before the region is added and before the first block exists, so that every block of
    // this heap is handled under one level.
    Heap2_SetDebugLevel(&h, 2);
    ASSERT_TRUE(h.AddRegion(Region(4096), 4096, nullptr, 0));
    uint8_t* p = static_cast<uint8_t*>(h.Alloc(20, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    for (int i = 0; i < 20; i++) ASSERT_EQ(p[i], 0x8E);
    for (int i = 1; i <= 8; i++) ASSERT_EQ(p[-i], 0x87) << "front guard";
    // The tail guard starts directly behind the 20 requested bytes, not behind the rounded
    // capacity, so an overrun by a single byte hits it.
    for (int i = 20; i < 28; i++) ASSERT_EQ(p[i], 0x87) << "tail guard";
    h.Free(p, nullptr, 0);
    // Reading after the free works here because the arena still owns the memory and the heap has
    // not reused it.
    EXPECT_EQ(p[0], 0x86);
}

// The new-data fill is for fresh memory only: contents carried through a resize or a split stay.
TEST_F(Heap2Test, DebugFillsLeaveContentsThatAResizeOrSplitKeeps) {
    for (uint32_t level : {1u, 3u}) {
        SCOPED_TRACE(level);
        ZQHEAP2 h;
        Heap2_Init(&h, 8, nullptr, 0, nullptr);
        Heap2_SetDebugLevel(&h, level);
        ASSERT_TRUE(h.AddRegion(Region(16384), 16384, nullptr, 0));
        // Compares every byte, because a fill that touched only part of the kept data would slip
        // past a check of the first one.
        auto filled = [](uint8_t* p, uint32_t n, uint8_t v) {
            for (uint32_t i = 0; i < n; i++)
                if (p[i] != v) return false;
            return true;
        };
        uint8_t* p = static_cast<uint8_t*>(h.Alloc(512, 0, HEAP_MODE_DEFAULT, nullptr, 0));
        std::memset(p, 0x11, 512);
        EXPECT_EQ(h.Realloc(p, 256, 0, HEAP_MODE_DEFAULT, nullptr, 0), p);
        EXPECT_TRUE(filled(p, 256, 0x11)) << "shrunk in place";
        // Only the first 256 bytes are owed to the caller; the rest of the 1024 is new and may be
        // filled.
        uint8_t* q = static_cast<uint8_t*>(h.Realloc(p, 1024, 0, HEAP_MODE_DEFAULT, nullptr, 0));
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(filled(q, 256, 0x11)) << "grown";
        EXPECT_EQ(h.Realloc(q, 1 << 20, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
        EXPECT_TRUE(filled(q, 256, 0x11)) << "a failed reallocation";
        // Overwrites all 1024 bytes, so that the second part at offset 512 has known contents as
        // well.
        std::memset(q, 0x22, 1024);
        ASSERT_EQ(h.SplitAllocation(q, q, 100, q + 512, 256, nullptr, 0), 1);
        EXPECT_TRUE(filled(q, 100, 0x22) && filled(q + 512, 256, 0x22)) << "both parts of a split";
        EXPECT_EQ(h.Check(), 1);
        h.Free(q, nullptr, 0);
        h.Free(q + 512, nullptr, 0);
        EXPECT_EQ(h.GetAllocatedCount(), 0u);
    }
}

// Random allocations, reallocations and frees in every mode and alignment, with growth; the
// structure stays consistent throughout and counts match a walk of the blocks.
TEST_F(Heap2Test, RandomWorkloadStaysConsistent) {
    ZQHEAP2 parent;
    Heap2_Init(&parent, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(parent.AddRegion(Region(900000), 900000, nullptr, 0));
    ZQHEAP2 h;
    Heap2_Init(&h, 0, &parent, 0, nullptr);
    h.growthSize = 65536;
    ASSERT_TRUE(h.AddRegion(Region(32768), 32768, nullptr, 0));
    // The fixed seed makes each run repeat the same sequence, so a failing step number can be
    // reproduced.
    std::mt19937 rng(12345);
    struct Live {
        uint8_t* p;
        uint32_t size, alignment;
        uint8_t tag;
    };
    std::vector<Live> live;
    const uint32_t alignments[] = {0, 4, 8, 16, 32, 64, 128};
    for (int step = 0; step < 6000; step++) {
        // 0 to 3 allocate, 4 and 5 reallocate, 6 to 9 free. Allocations and frees are equally
        // likely, which keeps the live set small enough for the parent's memory, as the null
        // checks need.
        uint32_t op = rng() % 10;
        uint32_t mode = rng() % 5;
        uint32_t alignment = alignments[rng() % 7];
        // About one request in eight may reach 19999 bytes, which forces growth; the others stay
        // below 300 and fragment the regions.
        uint32_t size = rng() % 8 == 0 ? rng() % 20000 : rng() % 300;
        if (op < 4 || live.empty()) {
            uint8_t* p = static_cast<uint8_t*>(h.Alloc(size, alignment, mode, nullptr, step));
            ASSERT_NE(p, nullptr);
            // A zero-size block is only held to the basic 16, whatever alignment was asked for.
            uint32_t a = size == 0 ? 16 : (alignment < 16 ? 16 : alignment);
            ASSERT_EQ(Addr(p) % a, 0u);
            uint8_t tag = static_cast<uint8_t>(step);
            // Fills the block with its own tag, so that overlap with a block of another tag is
            // found when either is next read.
            std::memset(p, tag, size);
            live.push_back({p, size, alignment, tag});
        } else if (op < 6) {
            Live& l = live[rng() % live.size()];
            uint8_t* p = static_cast<uint8_t*>(h.Realloc(l.p, size, alignment, mode, nullptr, step));
            ASSERT_NE(p, nullptr);
            uint32_t keep = size < l.size ? size : l.size;
            for (uint32_t i = 0; i < keep; i++) ASSERT_EQ(p[i], l.tag) << "realloc keeps data";
            uint32_t a = alignment < 16 ? 16 : alignment;
            ASSERT_EQ(Addr(p) % a, 0u);
            std::memset(p, l.tag, size);
            l.p = p;
            // Reallocating to 0 keeps a one-byte block here, so the record says 1 and that byte
            // gets the tag, or the later comparison would read an unset value.
            l.size = size == 0 ? 1 : size;
            if (size == 0) p[0] = l.tag;
        } else {
            size_t i = rng() % live.size();
            for (uint32_t k = 0; k < live[i].size; k++) ASSERT_EQ(live[i].p[k], live[i].tag);
            h.Free(live[i].p, nullptr, 0);
            // The order of the live blocks does not matter, so the last one fills the hole and
            // nothing has to shift.
            live[i] = live.back();
            live.pop_back();
        }
        if (step % 500 == 0) {
            ASSERT_EQ(h.Check(), 1) << "step " << step;
            ExpectWalkAgrees(&h);
        }
    }
    ASSERT_EQ(h.Check(), 1);
    ExpectWalkAgrees(&h);
    for (Live& l : live) h.Free(l.p, nullptr, 0);
    EXPECT_EQ(h.GetAllocatedCount(), 0u);
    EXPECT_EQ(h.GetAllocatedBytes(), 0u);
    // The region added by hand stays with h, so only regions taken from the parent are counted
    // here.
    EXPECT_EQ(parent.GetAllocatedCount(), 0u) << "every grown region went back";
    EXPECT_EQ(h.Check(), 1);
}

TEST(SystemHeap, ZeroSizeIsNullAndAlignmentZeroIsFour) {
    ZQSYSTEMHEAP* sys = Heap_GetSystemHeap();
    EXPECT_EQ(sys, Heap_GetSystemHeap());
    EXPECT_EQ(sys->heapId, HEAP_ID_SYSTEM);
    // Unlike ZQHEAP2, the system heap gives no block for size 0.
    EXPECT_EQ(sys->Alloc(0, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
    EXPECT_EQ(sys->GetDefaultAlignment(), 4u);
    void* p = sys->Alloc(100, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Addr(p) % 4, 0u);
    EXPECT_EQ(sys->GetSize(p), 100u);
    void* q = sys->Alloc(100, 4096, HEAP_MODE_DEFAULT, nullptr, 0);
    EXPECT_EQ(Addr(q) % 4096, 0u);
    std::memset(q, 3, 100);
    q = sys->Realloc(q, 5000, 4096, HEAP_MODE_DEFAULT, nullptr, 0);
    ASSERT_NE(q, nullptr);
    // Byte 99 is the last one written before the move, so it shows that the whole old size was
    // copied.
    EXPECT_EQ(static_cast<uint8_t*>(q)[99], 3);
    // The block is gone after this call, so only p is left to free below.
    EXPECT_EQ(sys->Realloc(q, 0, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr) << "size 0 frees";
    sys->Free(p, nullptr, 0);
    EXPECT_EQ(sys->Check(), 1);
}

}  // namespace

TEST_F(Heap2Test, AlignmentBeyondTheAddressSpaceIsRefusedInEveryMode) {
    ASSERT_TRUE(heap.AddRegion(Region(4096), 4096, nullptr, 0));
    // Rounding up to 0x80000000 can overflow in 32 bits: 0x90000000 + 0x7FFFFFFF wraps to
    // 0x0FFFFFFF, which would look like a low, valid address. Each placement mode has to refuse
    // such a result.
    for (uint32_t mode : {HEAP_MODE_FAST, HEAP_MODE_FIRST_FIT, HEAP_MODE_BEST_FIT, HEAP_MODE_HIGH}) {
        SCOPED_TRACE(mode);
        void* p = heap.Alloc(64, 0x80000000u, mode, nullptr, 0);
        if (p) {
            EXPECT_EQ(Addr(p) % 0x80000000u, 0u) << "only a truly aligned block may be given";
        }
        EXPECT_TRUE(heap.Contains(p) || !p);
        EXPECT_EQ(heap.Check(), 1);
    }
    // A wrapped subtraction would give a huge size, so the region's own size serves as the upper
    // bound.
    EXPECT_LE(heap.GetLargestFree(0x80000000u), 4096u);
    ExpectWalkAgrees(&heap);
}
