// The ascending word copy and word fill against the C library's memcpy and memset, over a block
// that stays in the first-level cache and one that does not.
#include "core/memops.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Each benchmark allocates its buffers before the timed loop, then runs one operation over the
// whole destination per iteration and reports bytes per second. The argument is a size in bytes
// while the vectors hold four-byte words, so it must be a multiple of 4: 4096 gives 1024 words,
// but 4098 would also give 1024 and the memcpy would run past them.
struct Areas {
  explicit Areas(size_t bytes) : src(bytes / 4, 0x5A5A5A5Au), dst(bytes / 4) {}
  std::vector<uint32_t> src, dst;
};

void BM_MemCopyWords(benchmark::State& state)
{
  Areas a(static_cast<size_t>(state.range(0)));
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(Mem_CopyWords(a.dst.data(), a.src.data(), n));
    // Makes the stored words count as observed, so the compiler can't drop the copy as a dead
    // store.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_LibMemcpy(benchmark::State& state)
{
  Areas a(static_cast<size_t>(state.range(0)));
  const size_t n = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memcpy(a.dst.data(), a.src.data(), n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_MemFillWords(benchmark::State& state)
{
  Areas a(static_cast<size_t>(state.range(0)));
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    // All four bytes of the word are 0x3C, so this leaves the same contents as the memset below.
    benchmark::DoNotOptimize(Mem_FillWords(a.dst.data(), 0x3C3C3C3Cu, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_LibMemset(benchmark::State& state)
{
  Areas a(static_cast<size_t>(state.range(0)));
  const size_t n = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::memset(a.dst.data(), 0x3C, n));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Each pair takes the same two sizes, 4096 and 1048576 bytes, so its rates compare directly.
BENCHMARK(BM_MemCopyWords)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_LibMemcpy)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_MemFillWords)->Arg(4 << 10)->Arg(1 << 20);
BENCHMARK(BM_LibMemset)->Arg(4 << 10)->Arg(1 << 20);

}  // namespace
