// Misuse of the heaps: foreign addresses, double frees and damaged guards are reported through
// the assertion path, the operation is refused, and the heap stays usable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/extheap.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "core/poolheap.h"

namespace {

// Holds copies of the texts, so they can be compared after the handler has returned and its
// pointers may no longer be valid.
struct REPORT {
    std::u16string message;
    std::u16string function;
};
// The handler is a plain function without a user pointer, so it reaches the running fixture's list
// through this global. It is set only between SetUp and TearDown.
std::vector<REPORT>* g_reports;

int32_t Capture(const char16_t* message, uint32_t, const char16_t*, const char16_t* function) {
    g_reports->push_back({message ? message : u"", function ? function : u""});
    return 0;  // ignored: the caller goes on
}

// Routes assertion reports into a list for the length of one test. A test misuses a heap, reads
// the report with Reported, which also empties the list, and then calls ExpectUsable, which
// requires that list to be empty.
class HeapFault : public ::testing::Test {
protected:
    void SetUp() override {
        g_reports = &reports;
        // The previous handler must be fetched before it is replaced, or TearDown would have
        // nothing to restore.
        saved = Lib_GetAssertHandler();
        Lib_SetAssertHandler(Capture);
        Heap2_Init(&heap, 0, nullptr, 0, nullptr);
        ASSERT_TRUE(heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0));
    }
    void TearDown() override {
        // Restored before the pointer is cleared, so Capture cannot run with a null list. The heap
        // member is destroyed later, under the restored handler.
        Lib_SetAssertHandler(saved);
        g_reports = nullptr;
    }
    // The one report since the last call, as "function: message".
    std::u16string Reported() {
        std::u16string text;
        // With no report or several, the text becomes a count such as "reports: 0", which matches
        // no expected message, so one comparison checks both number and wording. The count is
        // written as one digit, good up to 9.
        if (reports.size() == 1) text = reports[0].function + u": " + reports[0].message;
        else text = u"reports: " + std::u16string(1, char16_t(u'0' + reports.size()));
        reports.clear();
        return text;
    }
    // Call it only after the expected report has been read; one still in the list would fail the
    // last check.
    void ExpectUsable(ZQHEAPINTERFACE* h) {
        EXPECT_EQ(h->Check(), 1) << "the heap is still consistent";
        void* p = h->Alloc(64, 0, HEAP_MODE_DEFAULT, nullptr, 0);
        EXPECT_NE(p, nullptr) << "and still allocates";
        h->Free(p, nullptr, 0);
        EXPECT_TRUE(reports.empty());
    }

    std::vector<REPORT> reports;
    LIB_REPORT_HANDLER saved = nullptr;
    // The parentheses choose the constructor that takes a count; braces would be read as a list of
    // elements. Declared before the heap, the memory is destroyed after it.
    std::vector<uint8_t> memory = std::vector<uint8_t>(16384);
    ZQHEAP2 heap;
};

const std::u16string kNotABlock =
    u"ZQHEAP2::Free: free of an address that is not an allocated block of this heap";

TEST_F(HeapFault, FreeOfAnAddressTheHeapDoesNotOwn) {
    int32_t local[16] = {};
    void* p = heap.Alloc(100, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    const uint32_t allocated = heap.GetAllocatedCount();
    // Each address fails in its own way: p + 32 is aligned and inside the region but has no header
    // before it, p + 4 is misaligned, and 0x10 is aligned but far outside, so it must be refused
    // without reading memory near it.
    struct Case {
        const char* what;
        void* address;
    } cases[] = {
        {"stack memory", local},
        {"inside a block", static_cast<uint8_t*>(p) + 32},
        {"off a 16-byte boundary", static_cast<uint8_t*>(p) + 4},
        {"a wild address", reinterpret_cast<void*>(uintptr_t(0x10))},
    };
    for (const Case& c : cases) {
        heap.Free(c.address, nullptr, 0);
        EXPECT_EQ(Reported(), kNotABlock) << c.what;
        EXPECT_EQ(heap.GetAllocatedCount(), allocated) << c.what;
    }
    ExpectUsable(&heap);
}

TEST_F(HeapFault, DoubleFree) {
    // Sizes of whole 16-byte units leave no slack for b's free header to move into.
    void* a = heap.Alloc(96, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
    void* b = heap.Alloc(96, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
    // Keeps b from merging with the free space behind it, just as a does in front.
    void* c = heap.Alloc(96, 0, HEAP_MODE_FIRST_FIT, nullptr, 0);
    heap.Free(b, nullptr, 0);
    const uint32_t freeBytes = heap.GetFreeBytes();
    heap.Free(b, nullptr, 0);  // its neighbours are in use: the free header is still there
    EXPECT_EQ(Reported(), u"ZQHEAP2::Free: block freed twice");
    EXPECT_EQ(heap.GetFreeBytes(), freeBytes);
    heap.Free(a, nullptr, 0);  // a swallows b's header
    // The free of a merged both blocks, so b's address now lies inside a larger free block and the
    // heap can no longer tell that it was once a block. Hence the more general message.
    heap.Free(b, nullptr, 0);
    EXPECT_EQ(Reported(), kNotABlock);
    ExpectUsable(&heap);
    heap.Free(c, nullptr, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(HeapFault, DamagedGuardIsReportedWhenTheBlockIsFreed) {
    std::vector<uint8_t> region(8192);  // outlives the heap
    ZQHEAP2 guarded;
    Heap2_Init(&guarded, 8, nullptr, 0, nullptr);
    Heap2_SetDebugLevel(&guarded, 3);
    ASSERT_TRUE(guarded.AddRegion(region.data(), 8192, nullptr, 0));
    // With 8 guard bytes on each side of 20 data bytes, the guards cover -8 to -1 and 20 to 27.
    // These are the front byte next to the data and the first and last byte of the tail.
    for (int where : {-1, 20, 27}) {
        uint8_t* p = static_cast<uint8_t*>(guarded.Alloc(20, 0, HEAP_MODE_DEFAULT, nullptr, 0));
        p[where] = 0;  // one byte before or behind the data
        guarded.Free(p, nullptr, 0);
        EXPECT_EQ(Reported(), u"ZQHEAP2::Free: guard bytes of the block are damaged") << where;
    }
    uint8_t* intact = static_cast<uint8_t*>(guarded.Alloc(20, 0, HEAP_MODE_DEFAULT, nullptr, 0));
    // Offset 19 is the last byte the caller owns, so writing it must not count as damage.
    intact[19] = 1;
    guarded.Free(intact, nullptr, 0);
    EXPECT_TRUE(reports.empty());
    ExpectUsable(&guarded);
}

TEST_F(HeapFault, ReallocResizeAndSplitOfAForeignAddressAreRefused) {
    int32_t local[8] = {};
    EXPECT_EQ(heap.Realloc(local, 100, 0, HEAP_MODE_DEFAULT, nullptr, 0), nullptr);
    EXPECT_EQ(Reported(),
              u"ZQHEAP2::Realloc: reallocation of an address that is not an allocated block of this heap");
    EXPECT_EQ(heap.ResizeAt(local, local, 16, nullptr, 0), nullptr);
    // Only the function name is compared. The prefix still proves a single report, since any other
    // count gives a text that starts with "reports: ".
    EXPECT_EQ(Reported().substr(0, 18), u"ZQHEAP2::ResizeAt:");
    EXPECT_EQ(heap.SplitAllocation(local, local, 4, local + 4, 4, nullptr, 0), 0);
    EXPECT_EQ(Reported().substr(0, 26), u"ZQHEAP2::SplitAllocation: ");
    ExpectUsable(&heap);
}

TEST_F(HeapFault, ThreadSafeHeapAndMemFreeReportThroughTheOwningHeap) {
    // The size, 4 MiB, is set before the heap is first fetched.
    Main_SetGameHeapSize(4 << 20);
    ZQHEAP2_THREADSAFE* game = Main_GetGameHeap();
    ASSERT_NE(game, nullptr);
    void* p = Mem_Alloc(48, 0, nullptr, 0);
    Mem_Free(p);
    Mem_Free(p);
    // The wording is left open, because it depends on whether the first free merged the block into
    // a neighbour.
    EXPECT_FALSE(reports.empty()) << "a second Mem_Free of the same block is reported";
    reports.clear();
    void* q = Mem_Alloc(48, 0, nullptr, 0);
    Mem_Free(static_cast<uint8_t*>(q) + 16);
    // The report names ZQHEAP2::Free even though the call came through Mem_Free and a thread-safe
    // heap.
    EXPECT_EQ(Reported(), kNotABlock);
    Mem_Free(q);
    ExpectUsable(game);
}

TEST_F(HeapFault, PoolRefusesForeignBlocksAndDoubleFrees) {
    alignas(16) static uint8_t chunk[1024];
    ZQPOOLHEAP pool(chunk, sizeof(chunk), 32, 16, 0);
    void* a = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    void* b = pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    const uint32_t freeCount = pool.GetFreeCount();
    int32_t local[8];
    pool.Free(local, nullptr, 0);
    EXPECT_EQ(Reported(), u"ZQPOOLHEAP::Free: free of an address that is not a block of this pool");
    // Inside the pool's memory but 8 bytes into a 32-byte block, so a range check alone would let
    // it through.
    pool.Free(static_cast<uint8_t*>(a) + 8, nullptr, 0);
    EXPECT_EQ(Reported(), u"ZQPOOLHEAP::Free: free of an address that is not a block of this pool");
    pool.Free(a, nullptr, 0);
    pool.Free(a, nullptr, 0);
    EXPECT_EQ(Reported(), u"ZQPOOLHEAP::Free: block freed twice");
    // Two frees of a raise the count by one only.
    EXPECT_EQ(pool.GetFreeCount(), freeCount + 1);
    EXPECT_EQ(pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0), a);
    // The block freed last comes out first. Had the second free linked a into the list again, this
    // call would return it once more while it is in use.
    EXPECT_NE(pool.Alloc(32, 0, HEAP_MODE_DEFAULT, nullptr, 0), a) << "the free list is intact";
    pool.Free(b, nullptr, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(HeapFault, ExternalHeapRefusesAnUnknownSpan) {
    EXTERNAL_NODE nodes[8];
    ZQEXTERNALHEAP ext(nodes, 8);
    // 0x4000 is only a number here: the heap keeps its records in the nodes and does not touch the
    // memory it manages, so the range need not exist.
    ASSERT_TRUE(ext.AddRegion(reinterpret_cast<void*>(uintptr_t(0x4000)), 0x1000, nullptr, 0));
    void* p = ext.Alloc(0x100, 0, HEAP_MODE_DEFAULT, nullptr, 0);
    ext.Free(static_cast<uint8_t*>(p) + 0x10, nullptr, 0);
    EXPECT_EQ(Reported(),
              u"ZQEXTERNALHEAP::Free: free of an address that is not an allocated span of this heap");
    ext.Free(p, nullptr, 0);
    ext.Free(p, nullptr, 0);
    EXPECT_EQ(Reported().substr(0, 22), u"ZQEXTERNALHEAP::Free: ");
    EXPECT_EQ(ext.Check(), 1);
    // The 0x100 bytes came back exactly once and make up the full 0x1000 with the other 0xF00.
    EXPECT_EQ(ext.GetFreeBytes(), 0x1000u);
}

// With the default handlers a confirmed report is printed and ends the process: never silent.
TEST(HeapFaultDeathTest, DefaultHandlerPrintsTheAssertionText) {
    // In this style the child process runs the test binary anew up to this statement, instead of
    // continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The body runs in the child, so neither the exit nor the changed console setting reaches the
    // other tests. The second allocation stays in use, so the freed block can keep its header and
    // the report says "freed twice".
    EXPECT_EXIT(
        {
            Lib_GetBootData()->consoleOutput = 0;  // the text goes to the debugger output
            std::vector<uint8_t> memory(4096);
            ZQHEAP2 h;
            Heap2_Init(&h, 0, nullptr, 0, nullptr);
            h.AddRegion(memory.data(), 4096, nullptr, 0);
            void* a = h.Alloc(16, 0, HEAP_MODE_DEFAULT, nullptr, 0);
            h.Alloc(16, 0, HEAP_MODE_DEFAULT, nullptr, 0);
            h.Free(a, nullptr, 0);
            h.Free(a, nullptr, 0);
        },
        ::testing::ExitedWithCode(1), "heap2.cpp:[0-9]+:1 : assert failed in ZQHEAP2::Free\\(\\) : block freed twice");
}

}  // namespace
