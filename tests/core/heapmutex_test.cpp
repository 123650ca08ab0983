// ZQMUTEXHEAP, ZQHEAP2_THREADSAFE, the game heap and the global entry points.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/sysheap.h"

namespace {

// Tests a heap behind a lock in three ways: attaching and detaching the wrapper by hand, letting
// four threads work on one combined heap, and going through the process-wide heap that serves
// Mem_Alloc and Mem_Free. Hand-built heaps lie over vectors declared before them, so the memory
// still exists when the heap is destroyed. The game heap tests share a single heap that lives on
// from test to test. Its size therefore has to be set before first use, and its counters are
// compared with earlier readings instead of fixed numbers.
uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(MutexHeap, AttachCopiesDefaultsAndBecomesTheFrontHeap) {
    std::vector<uint8_t> memory(8192);
    // The heap and its lock come from new because the attach below passes 1 as its last argument,
    // which hands both to the wrapper. Objects on the stack would be deleted wrongly here.
    ZQHEAP2* inner = new ZQHEAP2();
    Heap2_Init(inner, 0, nullptr, 0, nullptr);
    inner->SetDefaultAlignment(32);
    inner->SetDefaultMode(HEAP_MODE_HIGH);
    ASSERT_TRUE(inner->AddRegion(memory.data(), 8192, nullptr, 0));
    THREAD_LOCK* lock = new THREAD_LOCK{};
    Lock_Init(lock);
    {
        ZQMUTEXHEAP wrapper;
        EXPECT_EQ(wrapper.frontHeap, &wrapper);
        EXPECT_EQ(wrapper.heapId, HEAP_ID_MUTEX);
        EXPECT_EQ(wrapper.Alloc(16, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr) << "unattached";
        MutexHeap_Attach(&wrapper, lock, inner, 1);
        // Attaching takes the inner heap's defaults over, so the wrapper reports 32 and the high
        // mode although nothing was set on it directly.
        EXPECT_EQ(wrapper.GetDefaultAlignment(), 32u);
        EXPECT_EQ(wrapper.GetDefaultMode(), HEAP_MODE_HIGH);
        EXPECT_EQ(inner->frontHeap, &wrapper);
        // Alignment 0 and the default mode both fall back to the stored defaults: the address is a
        // multiple of 32 and the block is cut from the top of the region.
        void* p = wrapper.Alloc(100, 0, HEAP_MODE_DEFAULT, u"w", 5);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Addr(p) % 32, 0u);
        EXPECT_EQ(wrapper.GetSize(p), 100u);
        EXPECT_EQ(wrapper.GetLine(p), 5);
        EXPECT_EQ(wrapper.GetAlignment(p), 0u) << "alignment queries are not forwarded";
        EXPECT_EQ(wrapper.GetAllocatedCount(), 1u);
        wrapper.SetDefaultMode(HEAP_MODE_FIRST_FIT);
        EXPECT_EQ(inner->GetDefaultMode(), HEAP_MODE_FIRST_FIT);
        HEAP_ITERATION walk(&wrapper);
        int blocks = 0;
        for (void* b = walk.FirstBlock(); b; b = walk.NextBlock()) blocks++;
        EXPECT_EQ(blocks, 2) << "the free front and the allocation at the top";
    }
    // The owning wrapper destroyed the inner heap and the lock (leak checkers see it).
}

// With 0 as the last argument of the attach, the heap and lock stay the caller's, so both can be
// stack objects. Detaching clears the links on both sides, and a block allocated through the
// wrapper stays valid and is then freed through the inner heap.
TEST(MutexHeap, DetachWithoutOwnershipLeavesTheInnerHeap) {
    std::vector<uint8_t> memory(4096);  // outlives the heap
    ZQHEAP2 inner;
    Heap2_Init(&inner, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(inner.AddRegion(memory.data(), 4096, nullptr, 0));
    THREAD_LOCK lock{};
    Lock_Init(&lock);
    ZQMUTEXHEAP wrapper;
    MutexHeap_Attach(&wrapper, &lock, &inner, 0);
    void* p = wrapper.Alloc(10, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    MutexHeap_Detach(&wrapper);
    EXPECT_EQ(inner.frontHeap, nullptr);
    EXPECT_EQ(wrapper.innerHeap, nullptr);
    EXPECT_TRUE(inner.IsValidBlock(p));
    inner.Free(p, nullptr, 0);
    // The wrapper never owned this lock, so the test destroys it itself.
    Lock_Destroy(&lock);
}

// Four threads hammer one thread-safe heap with random allocations, reallocations and frees in
// every mode and alignment, with growth from the system heap; afterwards a walk of the blocks
// agrees with the counters and every block kept its alignment and contents.
TEST(ThreadSafeHeap, FourThreadsKeepItConsistent) {
    std::vector<uint8_t> region(1 << 19);  // outlives the heap
    ZQHEAP2_THREADSAFE heap;
    Heap2ThreadSafe_Init(&heap, 0, Heap_GetSystemHeap(), 0, u"hammer");
    // Growth steps of 256 KB exceed the largest request of 99,999 bytes. The first region is 512
    // KB.
    heap.embeddedHeap.growthSize = 1 << 18;
    ASSERT_TRUE(heap.AddRegion(region.data(), static_cast<uint32_t>(region.size()), nullptr, 0));
    EXPECT_EQ(heap.embeddedHeap.frontHeap, &heap);

    // One block a worker still holds. All its bytes carry the same tag, so a write by another
    // block's owner shows up as a foreign byte when the block is next checked.
    struct Live {
        uint8_t* p;
        uint32_t size, alignment;
        uint8_t tag;
    };
    std::atomic<int> failures{0};
    // The outer vector gets its four lists before the threads start and is not resized afterwards.
    // Each worker touches only its own list, so the lists need no lock; the failure counter is
    // shared and therefore atomic.
    std::vector<std::vector<Live>> kept(4);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    auto worker = [&](int index) {
        // Fixed seeds of 1000 to 1003 give each thread the same sequence of random numbers in
        // every run, though the interleaving of the threads still varies.
        std::mt19937 rng(1000 + index);
        const uint32_t alignments[] = {0, 1, 4, 8, 16, 32, 64, 128, 256};
        std::vector<Live>& live = kept[index];
        for (int step = 0; step < 40000 && std::chrono::steady_clock::now() < deadline; step++) {
            const uint32_t op = rng() % 10;
            const uint32_t mode = rng() % 5;
            const uint32_t alignment = alignments[rng() % 9];
            // About one request in sixteen may reach 99,999 bytes; the others stay below 512. Of
            // ten operations four allocate, two reallocate and four free, which keeps the number
            // of live blocks roughly level.
            const uint32_t size = rng() % 16 == 0 ? rng() % 100000 : rng() % 512;
            // Size 0 is served as one byte with alignment 1.
            const uint32_t need = alignment < 16 || size == 0 ? 16 : alignment;
            if (op < 4 || live.empty()) {
                uint8_t* p = static_cast<uint8_t*>(heap.Alloc(size, alignment, mode, nullptr, index));
                if (!p || Addr(p) % need) failures++;
                if (!p) continue;
                uint8_t tag = static_cast<uint8_t>(rng());
                std::memset(p, tag, size ? size : 1);
                // A zero-size request is recorded the way the heap serves it, as 1 byte with
                // alignment 1, so that the later content and alignment checks use the real values.
                live.push_back({p, size ? size : 1, size ? alignment : 1, tag});
            } else if (op < 6) {
                Live& l = live[rng() % live.size()];
                const uint32_t newSize = size ? size : 1;
            if (!size) continue;
                uint8_t* p = static_cast<uint8_t*>(heap.Realloc(l.p, newSize, alignment, mode, nullptr, index));
                if (!p || Addr(p) % need) failures++;
                // When the call fails the entry keeps its old pointer and size, so the block is
                // still tracked.
                if (!p) continue;
                // Only the shorter of both lengths survives a reallocation. Going from 300 to 120
                // bytes checks 120, and going from 120 to 300 checks 120 as well.
                const uint32_t keep = newSize < l.size ? newSize : l.size;
                for (uint32_t i = 0; i < keep; i++)
                    if (p[i] != l.tag) {
                        failures++;
                        break;
                    }
                // Refilling the whole new length gives the added bytes the tag too; otherwise the
                // next check of this block would read bytes nobody wrote.
                std::memset(p, l.tag, newSize);
                l = {p, newSize, alignment, l.tag};
            } else {
                size_t i = rng() % live.size();
                for (uint32_t k = 0; k < live[i].size; k++)
                    if (live[i].p[k] != live[i].tag) {
                        failures++;
                        break;
                    }
                heap.Free(live[i].p, nullptr, 0);
                // The last entry fills the gap, so removal is quick and the order of the list is
                // lost, which the random picks do not mind.
                live[i] = live.back();
                live.pop_back();
            }
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; i++) threads.emplace_back(worker, i);
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);

    uint32_t liveCount = 0;
    for (auto& list : kept) liveCount += static_cast<uint32_t>(list.size());
    // The threads have been joined, so nothing changes the heap while the walk and the counters
    // are compared.
    EXPECT_EQ(heap.Check(), 1);
    {
        HEAP_ITERATION walk(&heap);
        uint32_t freeCount = 0, freeBytes = 0, allocatedCount = 0;
        for (void* b = walk.FirstBlock(); b; b = walk.NextBlock()) {
            if (walk.IsFree()) {
                freeCount++;
                freeBytes += walk.GetSize();
            } else {
                allocatedCount++;
                EXPECT_EQ(Addr(b) % 16, 0u);
            }
        }
        EXPECT_EQ(freeCount, heap.GetFreeCount());
        EXPECT_EQ(freeBytes, heap.GetFreeBytes());
        EXPECT_EQ(allocatedCount, heap.GetAllocatedCount());
        EXPECT_EQ(allocatedCount, liveCount);
    }
    for (auto& list : kept)
        for (Live& l : list) {
            // The embedded heap is asked directly, since the first test shows the wrapper
            // answering 0 to alignment queries. A request with alignment 0 is recorded as 4, while
            // the address itself is still a multiple of 16.
            EXPECT_EQ(heap.embeddedHeap.GetAlignment(static_cast<void*>(l.p)),
                      l.alignment ? l.alignment : 4u);
            EXPECT_EQ(Addr(l.p) % (l.alignment < 16 ? 16 : l.alignment), 0u);
            heap.Free(l.p, nullptr, 0);
        }
    EXPECT_EQ(heap.GetAllocatedCount(), 0u);
    EXPECT_EQ(heap.GetFreeCount(), 1u) << "grown regions went back; the first region is whole";
    EXPECT_EQ(heap.Check(), 1);
}

// The game heap is built small for tests before anything uses it.
class GameHeap : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Main_SetGameHeapSize(8 << 20); }
};

// The first Main_GetGameHeap builds the heap and later calls return the same pointer. From then on
// a new size is refused with 0.
TEST_F(GameHeap, IsBuiltOnceAndRefusesANewSizeAfterwards) {
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    ASSERT_NE(heap, nullptr);
    EXPECT_EQ(Main_GetGameHeap(), heap);
    EXPECT_EQ(Main_FindGameHeap(), heap);
    EXPECT_EQ(Main_SetGameHeapSize(1 << 20), 0);
    EXPECT_EQ(heap->heapId, HEAP_ID_MUTEX);
    EXPECT_EQ(heap->embeddedHeap.parent, Heap_GetSystemHeap());
    EXPECT_EQ(heap->embeddedHeap.guardSize, 0u);
}

TEST_F(GameHeap, MemAllocAndFreeGoThroughIt) {
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    // Other tests use the same heap, so the count is taken first and the checks look only at the
    // difference.
    const uint32_t before = heap->GetAllocatedCount();
    void* p = Mem_Alloc(100, 0, u"game.cpp", 42);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(heap->IsValidBlock(p));
    EXPECT_EQ(std::u16string(heap->GetFile(p)), u"game.cpp");
    EXPECT_EQ(heap->GetLine(p), 42);
    void* q = Mem_Alloc(100, 64, nullptr, 0);
    EXPECT_EQ(Addr(q) % 64, 0u);
    EXPECT_EQ(heap->GetAllocatedCount(), before + 2);
    Mem_Free(p);
    Mem_FreeWith(q, u"here", 1);
    // Freeing null is accepted and leaves the allocated count alone.
    Mem_Free(nullptr);
    EXPECT_EQ(heap->GetAllocatedCount(), before);
    EXPECT_EQ(heap->Check(), 1);
}

TEST_F(GameHeap, MemFreeFindsTheBlocksOwnHeap) {
    // The game heap exists before the second heap is made, so Mem_Free has more than one heap to
    // tell apart. It receives only the pointer and must still return the block to the heap it came
    // from.
    Main_GetGameHeap();
    std::vector<uint8_t> memory(8192);
    ZQHEAP2 other;
    Heap2_Init(&other, 0, nullptr, 0, nullptr);
    ASSERT_TRUE(other.AddRegion(memory.data(), 8192, nullptr, 0));
    void* p = Mem_AllocFrom(64, &other, 0, HEAP_MODE_HIGH, u"other", 3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(other.GetAllocatedCount(), 1u);
    Mem_Free(p);
    EXPECT_EQ(other.GetAllocatedCount(), 0u);
    // With no file given the block's own file and line are recorded with the free block.
    EXPECT_EQ(other.GetFreeCount(), 1u);
}

TEST_F(GameHeap, GrowsBeyondItsRegionAndShrinksBack) {
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    const uint32_t regionsFree = heap->GetFreeBytes();
    // The request is 1 MB larger than all free bytes together, so no existing region can serve it
    // and a new one has to come from the parent.
    void* big = Mem_Alloc(regionsFree + (1 << 20), 0, nullptr, 0);
    ASSERT_NE(big, nullptr) << "the game heap grows from the system heap";
    // The regions form a ring through the list head. With a single region, next->next arrives back
    // at the head; after growth there is another region in between.
    EXPECT_FALSE(heap->embeddedHeap.regions.next->next == &heap->embeddedHeap.regions);
    Mem_Free(big);
    EXPECT_TRUE(heap->embeddedHeap.regions.next->next == &heap->embeddedHeap.regions)
        << "the grown region went back once empty";
}

}  // namespace
