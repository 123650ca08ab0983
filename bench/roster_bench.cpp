// A checked roster load (check the stored image where it lies, copy it over the roster buffer,
// relocate) and a snapshot of a full-size image (about 1,600 players, a full pool), against a
// plain copy of the same bytes. The checked load should stay within 5 times the copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "common/code/roster/rostercheck.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/standins/standin.h"
#include "core/memops.h"
#include "tools/roster/rosterwriter.h"

namespace {

// Builds the input for the benchmarks below and brackets each one with Roster_Init and
// Roster_Shutdown. The block is four leading bytes followed by the image: the snapshot load takes
// all of it, while the plain copy, the check and the relocation start at the image itself. Timing
// the check and the relocation alone shows how the cost of a checked load divides.
struct ROSTER_BENCH {
    std::vector<uint8_t> block;  // snapshot block of the full-size image
    std::vector<uint8_t> copy;
    std::vector<uint8_t> snapshot;
    ROSTER_BENCH()
    {
        ROSTER_WRITER writer;
        RosterWriter_BuildLarge(&writer, 1600);
        block = RosterWriter_WriteSnapshot(writer.Write());
        copy.resize(block.size());
        Roster_Init();
        // Room for a full roster buffer plus the four bytes that precede an image in a snapshot
        // block.
        snapshot.resize(ROSTER_BUFFER_SIZE + 4);
    }
    // A copied object would run Roster_Shutdown a second time for a single Roster_Init.
    ROSTER_BENCH(const ROSTER_BENCH&) = delete;
    ROSTER_BENCH& operator=(const ROSTER_BENCH&) = delete;
    ~ROSTER_BENCH()
    {
        Roster_Shutdown();
        StandIn_Reset();
    }
};

void BM_RosterPlainCopy(benchmark::State& state)
{
    ROSTER_BENCH b;
    for (auto _ : state) {
        Mem_Copy(b.copy.data(), b.block.data() + 4, static_cast<uint32_t>(b.block.size() - 4));
        benchmark::DoNotOptimize(b.copy.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.block.size()));
}
BENCHMARK(BM_RosterPlainCopy);

void BM_RosterCheckedLoad(benchmark::State& state)
{
    ROSTER_BENCH b;
    for (auto _ : state) {
        // This reset is inside the timed loop, so its cost counts towards the load.
        StandIn_Reset();
        int32_t ok = Roster_LoadSnapshot(b.block.data(), static_cast<uint32_t>(b.block.size()), 0);
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.block.size()));
}
BENCHMARK(BM_RosterCheckedLoad);

void BM_RosterSnapshot(benchmark::State& state)
{
    ROSTER_BENCH b;
    StandIn_Reset();
    // Loaded once before timing, so that the saves write the full-size roster and not the one
    // Roster_Init left.
    Roster_LoadSnapshot(b.block.data(), static_cast<uint32_t>(b.block.size()), 0);
    for (auto _ : state) {
        StandIn_Reset();
        uint32_t n = Roster_SaveSnapshot(b.snapshot.data());
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.block.size()));
}
BENCHMARK(BM_RosterSnapshot);

}  // namespace

namespace {

void BM_RosterCheckOnly(benchmark::State& state)
{
    ROSTER_BENCH b;
    for (auto _ : state) {
        // Checks the image where it lies in the block, with no copy made first.
        ROSTER_CHECK c = Roster_CheckImage(b.block.data() + 4, static_cast<uint32_t>(b.block.size() - 4));
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_RosterCheckOnly);

void BM_RosterRelocateOnly(benchmark::State& state)
{
    ROSTER_BENCH b;
    for (auto _ : state) {
        state.PauseTiming();
        // Relocation is handed the writable copy, so each pass restores it from the untouched
        // block; otherwise the second pass would start from an image already relocated. The
        // restore is paused out of the timing.
        Mem_Copy(b.copy.data(), b.block.data() + 4, static_cast<uint32_t>(b.block.size() - 4));
        StandIn_Reset();
        state.ResumeTiming();
        Roster_RelocateImage(reinterpret_cast<ROSTER_IMAGE*>(b.copy.data()));
    }
}
BENCHMARK(BM_RosterRelocateOnly);

}  // namespace
