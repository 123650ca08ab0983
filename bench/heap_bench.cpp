// Small mixed-size allocate+free: the general heap, the thread-safe heap and glibc malloc/free
// on the same sequence of sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "core/heap.h"
#include "core/heapmutex.h"
#include "core/thread.h"

namespace {

// Must not exceed SIZES, since the first fill reads sizes[0] to sizes[SLOTS - 1]. At 256 bytes at
// most, the live blocks request no more than 128 KiB of the 8 MiB region.
constexpr uint32_t SLOTS = 512;    // live blocks while the workload runs
constexpr uint32_t SIZES = 4096;   // a repeating sequence of request sizes

const std::vector<uint32_t>& Sizes() {
    static const std::vector<uint32_t> sizes = [] {
        // The fixed seed makes mt19937 produce the same sequence in each run, so the allocators
        // are compared on identical requests.
        std::mt19937 rng(7);
        std::vector<uint32_t> s(SIZES);
        for (uint32_t& v : s) v = 8 + rng() % 249;  // 8 to 256 bytes
        return s;
    }();
    return sizes;
}

// Each step frees the oldest of SLOTS live blocks and allocates the next size in its place.
template <typename ALLOC, typename FREE>
void RunWorkload(benchmark::State& state, ALLOC alloc, FREE release) {
    const std::vector<uint32_t>& sizes = Sizes();
    std::vector<void*> slots(SLOTS);
    // Filling the slots happens before the timed loop, so the steps measured start with all 512
    // blocks live.
    for (uint32_t i = 0; i < SLOTS; i++) slots[i] = alloc(sizes[i]);
    // The fill used sizes 0 to 511, so the loop carries on at 512. Because 4096 is a multiple of
    // 512, slot k is only ever given sizes k, k + 512, k + 1024 and so on, eight in all.
    uint32_t at = 0, next = SLOTS;
    for (auto _ : state) {
        // Freeing comes first, so the count drops to 511 and the allocator may reuse this block
        // for the request that follows.
        release(slots[at]);
        void* p = alloc(sizes[next]);
        // Touches the block, so the cost of reaching its memory is counted. It also means alloc
        // must not return null here.
        static_cast<char*>(p)[0] = 1;
        slots[at] = p;
        benchmark::DoNotOptimize(p);
        at = (at + 1) % SLOTS;
        next = (next + 1) % SIZES;
    }
    // Returns the remaining blocks outside the timing, which leaves nothing live when the caller's
    // heap goes out of scope.
    for (void* p : slots) release(p);
    state.SetItemsProcessed(state.iterations());
}

// Batches: allocate 64 blocks of mixed sizes, then free them in allocation order.
template <typename ALLOC, typename FREE>
void RunBatches(benchmark::State& state, ALLOC alloc, FREE release) {
    const std::vector<uint32_t>& sizes = Sizes();
    void* batch[64];
    uint32_t next = 0;
    for (auto _ : state) {
        for (uint32_t i = 0; i < 64; i++) {
            batch[i] = alloc(sizes[next]);
            static_cast<char*>(batch[i])[0] = 1;
            // 64 divides 4096, so a batch never straddles the wrap and the sequence repeats after
            // 64 batches.
            next = (next + 1) % SIZES;
        }
        benchmark::DoNotOptimize(batch[0]);
        for (uint32_t i = 0; i < 64; i++) release(batch[i]);
    }
    // One iteration is 64 allocations and 64 frees; scaling by 64 makes the item rate comparable
    // with the other two workloads, though the time per iteration still covers the whole batch.
    state.SetItemsProcessed(state.iterations() * 64);
}

// Pairs: each allocation is freed at once, sizes mixed.
template <typename ALLOC, typename FREE>
void RunPairs(benchmark::State& state, ALLOC alloc, FREE release) {
    const std::vector<uint32_t>& sizes = Sizes();
    uint32_t next = 0;
    for (auto _ : state) {
        void* p = alloc(sizes[next]);
        static_cast<char*>(p)[0] = 1;
        // Lets the pointer escape. Without this a compiler may remove a malloc and free pair whose
        // block is otherwise unused, and the glibc run would measure an empty loop.
        benchmark::DoNotOptimize(p);
        release(p);
        next = (next + 1) % SIZES;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Heap2_SmallMixed(benchmark::State& state) {
    // Static because the library may call this function several times while it settles on an
    // iteration count. The 8 MiB is allocated and zero-filled once, while the heap object below is
    // set up afresh over it on each call.
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2 heap;
    Heap2_Init(&heap, 0, nullptr, 0, nullptr);
    // The region has to be added after the init and before the first Alloc, as it is the memory
    // the blocks come from.
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    ZQHEAPINTERFACE* h = &heap;
    RunWorkload(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2_SmallMixed);

void BM_Heap2ThreadSafe_SmallMixed(benchmark::State& state) {
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2_THREADSAFE heap;
    Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, nullptr);
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    // Calls go through the same interface type as for the general heap, so the two runs differ in
    // the heap object and not in how it is called.
    ZQHEAPINTERFACE* h = &heap;
    RunWorkload(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2ThreadSafe_SmallMixed);

void BM_Glibc_SmallMixed(benchmark::State& state) {
    RunWorkload(
        state, [](uint32_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_Glibc_SmallMixed);

void BM_Heap2_Batches(benchmark::State& state) {
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2 heap;
    Heap2_Init(&heap, 0, nullptr, 0, nullptr);
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    ZQHEAPINTERFACE* h = &heap;
    RunBatches(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2_Batches);

void BM_Heap2ThreadSafe_Batches(benchmark::State& state) {
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2_THREADSAFE heap;
    Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, nullptr);
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    ZQHEAPINTERFACE* h = &heap;
    RunBatches(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2ThreadSafe_Batches);

void BM_Glibc_Batches(benchmark::State& state) {
    RunBatches(state, [](uint32_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_Glibc_Batches);

}  // namespace

namespace {

void BM_Heap2_Pairs(benchmark::State& state) {
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2 heap;
    Heap2_Init(&heap, 0, nullptr, 0, nullptr);
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    ZQHEAPINTERFACE* h = &heap;
    RunPairs(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2_Pairs);

void BM_Heap2ThreadSafe_Pairs(benchmark::State& state) {
    static std::vector<uint8_t> memory(8 << 20);
    ZQHEAP2_THREADSAFE heap;
    Heap2ThreadSafe_Init(&heap, 0, nullptr, 0, nullptr);
    heap.AddRegion(memory.data(), static_cast<uint32_t>(memory.size()), nullptr, 0);
    ZQHEAPINTERFACE* h = &heap;
    RunPairs(
        state, [h](uint32_t size) { return h->Alloc(size, 0, HEAP_MODE_DEFAULT, nullptr, 0); },
        [h](void* p) { h->Free(p, nullptr, 0); });
}
BENCHMARK(BM_Heap2ThreadSafe_Pairs);

void BM_Glibc_Pairs(benchmark::State& state) {
    RunPairs(state, [](uint32_t size) { return std::malloc(size); }, [](void* p) { std::free(p); });
}
BENCHMARK(BM_Glibc_Pairs);

}  // namespace

namespace {

// The floor the thread-safe heap stands on: one uncontended enter and leave of its lock, as
// every allocation and every free takes it.
void BM_ThreadLock_EnterLeave(benchmark::State& state) {
    THREAD_LOCK lock;
    Lock_Init(&lock);
    for (auto _ : state) {
        Lock_Enter(&lock);
        // Makes the compiler assume memory is read and written here, so it keeps the enter and the
        // leave apart around an otherwise empty section.
        benchmark::ClobberMemory();
        Lock_Leave(&lock);
    }
    Lock_Destroy(&lock);
    // An item is one enter and leave. A RunWorkload or RunPairs item holds one allocation and one
    // free, so about twice this time is the locking share of a thread-safe item.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ThreadLock_EnterLeave);

}  // namespace
