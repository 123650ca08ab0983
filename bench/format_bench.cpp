// A typical statistics line through composite formatting against snprintf of the same narrow text.
#include "core/numfmt.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Compares three ways to format the same line of statistics: composed to narrow text, composed to
// char16_t text, and snprintf. All three loops step through one shared table, so they format the
// same values in the same order.
struct LINE {
    int32_t points;
    int32_t rebounds;
    float efficiency;
};

const LINE kLines[8] = {{27, 11, 31.25f}, {8, 3, 9.5f},    {41, 7, 44.75f}, {0, 0, 0.0f},
                        {19, 14, 27.1f},  {12, 2, 10.4f}, {33, 9, 38.6f},  {5, 12, 15.05f}};

void BM_ComposeStatLine(benchmark::State& state)
{
    char out[64];
    size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index over the eight entries, so step 9 reads entry 1. It works only
        // while the table's length is a power of two and matches the mask.
        const LINE& line = kLines[i++ & 7];
        auto args = Fmt_Args(&line.points, &line.rebounds, &line.efficiency);
        benchmark::DoNotOptimize(Fmt_ComposeNarrow(out, sizeof(out), u"{0} PTS, {1} REB, {2:F1} EFF", args));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ComposeStatLine);

void BM_ComposeStatLineWide(benchmark::State& state)
{
    char16_t out[64];
    size_t i = 0;
    for (auto _ : state) {
        const LINE& line = kLines[i++ & 7];
        auto args = Fmt_Args(&line.points, &line.rebounds, &line.efficiency);
        // The capacity is given in characters; sizeof(out) would be 128 here, twice the room there
        // is.
        benchmark::DoNotOptimize(Fmt_Compose(out, 64, u"{0} PTS, {1} REB, {2:F1} EFF", args));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ComposeStatLineWide);

void BM_SnprintfStatLine(benchmark::State& state)
{
    char out[64];
    size_t i = 0;
    for (auto _ : state) {
        const LINE& line = kLines[i++ & 7];
        benchmark::DoNotOptimize(std::snprintf(out, sizeof(out), "%d PTS, %d REB, %.1f EFF", line.points,
                                               line.rebounds, static_cast<double>(line.efficiency)));
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SnprintfStatLine);

}  // namespace
