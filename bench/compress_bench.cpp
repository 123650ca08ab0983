// Decoding speed of the engine's compressed-data format against zlib on the same 4 MiB of data.
#include "file/compress.h"
#include "tests/support/compress_sample.h"
#include "tools/compress/encoder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

// Each benchmark encodes the sample before its timed loop, decodes it into a buffer of the full
// 4,194,304 bytes inside the loop, and compares the result with the sample afterwards, so only
// decoding is timed. The sample and the encoded streams are built on first use and kept for later
// runs.
constexpr uint32_t DATA_SIZE = 4u << 20;

const std::vector<uint8_t>& SampleData()
{
    static const std::vector<uint8_t> data = CompressibleSample(DATA_SIZE, 2024);
    return data;
}

// The cache has one slot per method number, including the last, so a method above
// COMPRESSED_METHOD_LAST would index past the array. An empty slot means not encoded yet. The
// returned reference stays valid because the array is static.
const std::vector<uint8_t>& Encoded(uint32_t method)
{
    static std::vector<uint8_t> cache[COMPRESSED_METHOD_LAST + 1];
    if (cache[method].empty()) {
        cache[method] = Compress_EncodeToVector(SampleData().data(), DATA_SIZE, method);
    }
    return cache[method];
}

struct MEMORY_READER {
    const uint8_t* data;
    uint32_t size;
    uint32_t offset;
};

// Hands out the smaller of what is asked for and what is left, and 0 at the end. A 100,000-byte
// stream read in 65,536-byte requests gives 65,536, then 34,464, then 0. The subtraction cannot
// wrap while offset stays at or below size, which this function keeps.
int32_t ReadMemory(void* argument, void* where, uint32_t count)
{
    MEMORY_READER& r = *static_cast<MEMORY_READER*>(argument);
    const uint32_t n = count < r.size - r.offset ? count : r.size - r.offset;
    std::memcpy(where, r.data + r.offset, n);
    r.offset += n;
    return int32_t(n);
}

void Report(benchmark::State& state, size_t encodedSize)
{
    // Counts decoded bytes, not encoded ones, so speeds compare directly between formats of
    // different ratio. A ratio of 2 means the data shrank to half.
    state.SetBytesProcessed(int64_t(state.iterations()) * DATA_SIZE);
    state.counters["ratio"] = double(DATA_SIZE) / double(encodedSize);
}

void BM_DecompressBuffer(benchmark::State& state)
{
    const std::vector<uint8_t>& encoded = Encoded(uint32_t(state.range(0)));
    std::vector<uint8_t> out(DATA_SIZE);
    for (auto _ : state) {
        const DECOMPRESS_RESULT r = Decompress_Buffer(encoded.data(), uint32_t(encoded.size()), out.data(), DATA_SIZE, nullptr);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    // The buffer holds the last pass's output, so that is the pass checked here.
    if (out != SampleData()) {
        state.SkipWithError("wrong output");
    }
    Report(state, encoded.size());
}

// Streamed through a reader, with the input buffer a file device's read-and-decompress would use.
void BM_DecompressRead(benchmark::State& state)
{
    const std::vector<uint8_t>& encoded = Encoded(uint32_t(state.range(0)));
    std::vector<uint8_t> out(DATA_SIZE);
    std::vector<uint8_t> input(uint32_t(state.range(1)));
    for (auto _ : state) {
        // The reader is made anew for each pass, since the previous pass moved its offset through
        // the stream.
        MEMORY_READER reader { encoded.data(), uint32_t(encoded.size()), 0 };
        const DECOMPRESS_RESULT r = Decompress_Read(ReadMemory, &reader, out.data(), DATA_SIZE, input.data(),
            uint32_t(input.size()), nullptr);
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    if (out != SampleData()) {
        state.SkipWithError("wrong output");
    }
    Report(state, encoded.size());
}

void BM_ZlibUncompress(benchmark::State& state)
{
    const std::vector<uint8_t>& data = SampleData();
    // bound goes in as the capacity for the worst case and comes back as the real encoded length,
    // to which the vector is then cut.
    uLongf bound = compressBound(DATA_SIZE);
    std::vector<uint8_t> encoded(bound);
    compress2(encoded.data(), &bound, data.data(), DATA_SIZE, Z_DEFAULT_COMPRESSION);
    encoded.resize(bound);
    std::vector<uint8_t> out(DATA_SIZE);
    for (auto _ : state) {
        // uncompress reads size as the room available and overwrites it with the length produced,
        // so it is set again for each pass.
        uLongf size = DATA_SIZE;
        const int r = uncompress(out.data(), &size, encoded.data(), uLong(encoded.size()));
        benchmark::DoNotOptimize(r);
        benchmark::ClobberMemory();
    }
    if (out != data) {
        state.SkipWithError("wrong output");
    }
    Report(state, encoded.size());
}

}  // namespace

BENCHMARK(BM_DecompressBuffer)->Arg(8)->Arg(12)->Arg(15)->Unit(benchmark::kMillisecond);
// Method 12 runs with both 65,536 and 4,096 bytes of input buffer, which shows the cost of
// refilling a buffer sixteen times smaller.
BENCHMARK(BM_DecompressRead)->Args({ 8, 65536 })->Args({ 12, 65536 })->Args({ 15, 65536 })->Args({ 12, 4096 })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);
