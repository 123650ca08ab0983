// Movie decoding: a writer-made 640 x 352 movie decoded and packed frame by frame (four catch-up
// frames must fit in half a 60 Hz frame, so one frame in 2 ms), and the 16-bit transform against a
// plain double-precision inverse DCT.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/heap.h"
#include "tools/video/moviewriter.h"
#include "tools/video/videowriter.h"
#include "video/videoblock.h"
#include "video/videodecoder.h"

namespace {

constexpr int32_t kWidth = 640, kHeight = 352;

MOVIE_BLOCK BenchBlock(uint32_t i)
{
    MOVIE_BLOCK b{};
    // Four densities of coefficients, chosen by i: a lone first value from -8 to 8, three fixed
    // values, the first ten, or every third of the 64 (22 places). With i = 20, case 0 gives 20 %
    // 17 - 8 = -5.
    switch (i % 4) {
    case 0: b[0] = static_cast<int16_t>(i % 17) - 8; break;
    case 1: b[0] = 5; b[1] = -2; b[2] = 1; break;
    case 2: for (int z = 0; z < 10; z++) b[z] = static_cast<int16_t>((i + z) % 5) - 2; break;
    default: for (int z = 0; z < 64; z += 3) b[z] = static_cast<int16_t>((i * 7 + z) % 5) - 2; break;
    }
    return b;
}

std::vector<uint8_t> BenchMovie()
{
    MOVIE_SPEC m;
    m.width = kWidth;
    m.height = kHeight;
    m.framesPerChunk = 4;
    // Counts of 8x8 blocks: 80 * 44 = 3520 luma and 80 * 22 = 1760 chroma, the latter being both
    // half-size planes together. That is four luma and two chroma blocks for each of the 880
    // macroblocks.
    const int32_t luma = (kWidth / 8) * (kHeight / 8), chroma = (kWidth / 8) * (kHeight / 16);
    const int32_t macroblocks = (kWidth / 16) * (kHeight / 16);
    for (int32_t f = 0; f < 8; f++) {
        MOVIE_FRAME_SPEC s;
        // Only frame 0 is a key frame, and it gets no vectors; the other seven carry one vector
        // and one flag per macroblock.
        s.key = s.intra = f == 0;
        s.rangeCoded = f % 2;
        // Methods run 0, 1, 4 while range coding alternates, so the eight frames cover all six
        // pairings.
        s.vectorMethod = f % 3 == 0 ? 0 : (f % 3 == 1 ? 1 : 4);
        s.modes[0][0] = 0x1B;
        if (!s.key) {
            for (int32_t i = 0; i < macroblocks; i++) {
                s.vectors.push_back(MOTION_VECTOR{static_cast<int16_t>(i % 5 - 2), static_cast<int16_t>(i % 3 - 1)});
                s.vectorFlags.push_back(static_cast<uint8_t>(i % 2));
            }
        }
        // Adding f shifts the pattern, so a given block changes its density from one frame to the
        // next.
        for (int32_t i = 0; i < luma; i++) s.luma.push_back(BenchBlock(static_cast<uint32_t>(i + f)));
        for (int32_t i = 0; i < chroma; i++) s.chroma.push_back(BenchBlock(static_cast<uint32_t>(i * 3 + f)));
        m.frames.push_back(s);
    }
    return MovieWriter_Write(m);
}

void BM_MovieDecodeAndPack(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the movie is then written only once.
    static const std::vector<uint8_t> movie = BenchMovie();
    VIDEO_COUNTING_HEAP heap;
    auto* d = new VIDEO_DECODER;
    Video_Construct(d, &heap);
    // The timed loop runs for far more than eight frames, so the movie has to repeat for the
    // reader to keep supplying them.
    Video_SetLoop(d, 1);
    Video_OpenMemory(d, movie.data(), static_cast<uint32_t>(movie.size()));
    std::vector<uint8_t> memory, out(static_cast<size_t>(kWidth) * kHeight * 4);
    int32_t fresh = 0;
    // Picture memory can be sized only once the header has been read, so updates run until that
    // state appears and the decoder starts, at most eight times. The vector then stays untouched,
    // as the decoder works in it.
    for (int i = 0; i < 8 && !d->started; i++) {
        if (Video_Update(d, 0, out.data(), kWidth * 4, &fresh) == VIDEO_STATE_HEADER_READY) {
            memory.assign(d->pictureMemorySize, 0);
            Video_SetPictureMemory(d, memory.data());
        }
    }
    for (auto _ : state) {
        // Frames are taken straight from the reader rather than through Video_Update, so the time
        // covers the reader's steps, the decode and the packing.
        const VIDEO_FRAME_RECORD* frame = nullptr;
        while ((frame = VideoReader_NextFrame(&d->reader)) == nullptr) VideoReader_Step(&d->reader);
        if (!Video_DecodeFrame(d, frame)) {
            state.SkipWithError(Video_GetError(d));
            break;
        }
        Video_PackOutput(d, out.data(), kWidth * 4);
        benchmark::DoNotOptimize(out.data());
    }
    Video_Destroy(d);
    delete d;
}
BENCHMARK(BM_MovieDecodeAndPack)->Unit(benchmark::kMicrosecond);

void BM_VideoTransform8x8(benchmark::State& state)
{
    int16_t in[64];
    // Fixed values from -30 to 30, the same as the double version uses: i = 2 gives 74 % 61 - 30 =
    // -17.
    for (int i = 0; i < 64; i++) in[i] = static_cast<int16_t>((i * 37) % 61 - 30);
    for (auto _ : state) {
        int16_t block[64];
        // The transform overwrites its block, so each pass starts from a fresh copy; the small
        // copy is timed too.
        std::memcpy(block, in, sizeof block);
        Video_InverseTransform(block, VIDEO_PATH_8X8);
        benchmark::DoNotOptimize(block);
    }
}
BENCHMARK(BM_VideoTransform8x8);

// Separable double-precision inverse DCT with a cosine table.
void BM_DoubleIdct8x8(benchmark::State& state)
{
    // c[x][u] is the weight of frequency u at sample x, with the orthonormal scale: sqrt(1/8) for
    // u = 0 and 1/2 otherwise. It is filled before the loop, so no cosine is timed.
    double c[8][8];
    for (int x = 0; x < 8; x++)
        for (int u = 0; u < 8; u++) c[x][u] = (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * 3.14159265358979323846 / 16);
    double in[64];
    for (int i = 0; i < 64; i++) in[i] = (i * 37) % 61 - 30;
    for (auto _ : state) {
        double tmp[64], out[64];
        // Rows first, into tmp, then columns from tmp. Splitting the sum takes 2 * 64 * 8 = 1024
        // multiplications instead of the 4096 of a direct 64 by 64 sum.
        for (int v = 0; v < 8; v++)
            for (int x = 0; x < 8; x++) {
                double s = 0;
                for (int u = 0; u < 8; u++) s += c[x][u] * in[8 * v + u];
                tmp[8 * v + x] = s;
            }
        // Each output needs a whole column of tmp, so this pass cannot begin until every row is
        // done.
        for (int x = 0; x < 8; x++)
            for (int y = 0; y < 8; y++) {
                double s = 0;
                for (int v = 0; v < 8; v++) s += c[y][v] * tmp[8 * v + x];
                out[8 * y + x] = s;
            }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_DoubleIdct8x8);

}  // namespace
