// Archive loading against a plain read of the same file (warm file cache), and directory
// lookup by name hash at 100 and 100,000 resources.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_registry.h"
#include "core/heapmutex.h"
#include "file/file.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"

namespace {

// Two benchmarks share one archive image, built in memory once per process and written into the
// folder of the BENCH_ENV that each run creates, then read back raw or loaded through a
// ZQSTATICCONTEXT. The lookup benchmark writes an archive of names without data, loads it before
// the timed loop and times Directory_Find. Contexts take their allocators and handlers from the
// environment's registry, so an environment has to outlive the contexts loaded against it.
constexpr NAME_HASH TYPE_BENCH = Hash_NarrowConst("BNCH");
constexpr uint32_t RESOURCE_COUNT = 4000;
constexpr uint32_t RESOURCE_SIZE = 8192;  // 4,000 of them: 32 MiB, half in a compressed block

class NOP_HANDLER : public ZQRESOURCEHANDLER {
public:
    NOP_HANDLER() : ZQRESOURCEHANDLER(TYPE_BENCH) {}
    // Does no work per resource, so a handler's own cost stays out of the load times.
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

// One registry over a heap of its own with the handler of the benchmark's type.
struct BENCH_ENV : BENCH_REGISTRY {
    NOP_HANDLER handler;
    // The base is built before this body runs, so the registry exists when the handler is
    // registered. It is registered by address, so it has to be a member and not a local.
    BENCH_ENV() : BENCH_REGISTRY(96u << 20, "resource") { Resource_RegisterHandler(&global, &handler); }
};

// Game-like data: short words, runs and noise, so the compressed half packs to about a third.
std::vector<uint8_t> Sample(uint32_t size, uint32_t seed)
{
    static const char* const words[] = {"basket", "rebound", "court", "dribble", "pass", "shot ", "clock", "  "};
    std::vector<uint8_t> out;
    out.reserve(size + 64);
    uint32_t x = seed * 2654435761u + 7u;
    while (out.size() < size) {
        x = x * 1664525u + 1013904223u;
        // The top byte picks the piece: 0 to 179 a word (about 70 percent of draws), 180 to 219 a
        // run of 1 to 40 equal bytes, 220 to 255 up to 31 noise bytes. A noise length of 0 appends
        // nothing and the loop draws again.
        const uint32_t pick = x >> 24;
        if (pick < 180) {
            const char* w = words[pick % 8];
            out.insert(out.end(), w, w + std::strlen(w));
        } else if (pick < 220) {
            out.insert(out.end(), 1 + (x >> 8) % 40, uint8_t(x >> 4));
        } else {
            for (uint32_t i = (x >> 10) % 32; i > 0; --i) {
                x = x * 1664525u + 1013904223u;
                out.push_back(uint8_t(x >> 23));
            }
        }
    }
    // The last piece can overshoot, by at most 39 bytes with a run, so the tail is cut. The 64
    // spare bytes reserved above cover that without a reallocation.
    out.resize(size);
    return out;
}

// The archive written into the environment's folder (its bytes are made once).
std::string ArchivePath(const BENCH_ENV& env)
{
    static const std::vector<uint8_t> bytes = [] {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_DRAM_HIGH, RESOURCE_CLASS_SRAM, 16, 12);
        for (uint32_t j = 0; j < RESOURCE_COUNT; ++j) {
            uint32_t r = w.AddResource(Hash_NarrowConst("resource") + j * 7919u, TYPE_BENCH);
            // Even j fill the first block and odd j the second, 2,000 resources each. Seeding with
            // j makes the contents differ but repeatable.
            w.SetData(r, j % 2, Sample(RESOURCE_SIZE, j));
        }
        return w.WriteStatic();
    }();
    const std::string path = env.folder + "/big.iff";
    Archive_SaveFile(path, bytes);
    return path;
}

void BM_PlainRead(benchmark::State& state)
{
    BENCH_ENV env;
    const std::string path = ArchivePath(env);
    const uint64_t size = std::filesystem::file_size(path);
    std::vector<uint8_t> buffer(size);
    for (auto _ : state) {
        // Opening and closing are timed because loading by path needs them too; the buffer is
        // allocated once, outside the loop.
        std::FILE* f = std::fopen(path.c_str(), "rb");
        size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// range(0): 1 decodes through the work buffer, 0 in place with the block's slack.
void BM_LoadArchive(benchmark::State& state)
{
    BENCH_ENV env;
    const std::string narrow = ArchivePath(env);
    const std::u16string path(narrow.begin(), narrow.end());
    const uint64_t size = std::filesystem::file_size(narrow);
    std::vector<uint8_t> work(RESOURCE_WORK_BUFFER_MIN);
    const bool withWork = state.range(0) != 0;
    for (auto _ : state) {
        // A fresh context each pass, so no pass starts from one already loaded. Unload is kept out
        // of the timing.
        ZQSTATICCONTEXT context;
        if (!context.Load(path.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers,
                          withWork ? work.data() : nullptr, withWork ? uint32_t(work.size()) : 0, u"bench", 1)) {
            state.SkipWithError(context.errorText ? context.errorText : "load failed");
            break;
        }
        state.PauseTiming();
        context.Unload();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    // The byte rate above counts the file's size, to set beside BM_PlainRead. This counter takes
    // the unpacked data instead, 4,000 * 8,192 = 32,768,000 bytes a pass.
    state.counters["loaded_bytes_per_second"] = benchmark::Counter(
        double(state.iterations()) * RESOURCE_COUNT * RESOURCE_SIZE, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LoadArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A loaded directory of `count` resources with no data, and its names in a scattered order.
struct LOOKUP_SET {
    ZQSTATICCONTEXT context;
    std::vector<NAME_HASH> names;
};

std::unique_ptr<LOOKUP_SET> LookupSet(BENCH_ENV& env, uint32_t count)
{
    std::unique_ptr<LOOKUP_SET> set(new LOOKUP_SET);
    ARCHIVE_WRITER w;
    for (uint32_t j = 0; j < count; ++j) {
        NAME_HASH name = Hash_Narrow(("lookup" + std::to_string(j)).c_str());
        w.AddResource(name, TYPE_BENCH);
        set->names.push_back(name);
    }
    std::string p = env.folder + "/lookup" + std::to_string(count) + ".iff";
    Archive_SaveFile(p, w.WriteStatic());
    std::u16string wide(p.begin(), p.end());
    set->context.Load(wide.c_str(), 2, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0,
                      u"bench", 1);
    return set;
}

void BM_DirectoryFind(benchmark::State& state)
{
    BENCH_ENV env;
    const std::unique_ptr<LOOKUP_SET> set = LookupSet(env, uint32_t(state.range(0)));
    uint32_t i = 0;
    const uint32_t n = uint32_t(set->names.size());
    for (auto _ : state) {
        RESOURCE_RECORD* r = Directory_Find(set->context.directory, set->names[i], TYPE_BENCH);
        benchmark::DoNotOptimize(r);
        // The names are stored in creation order; this stride scatters the lookups. 7919 shares no
        // factor with the sizes used, so every name is visited before one repeats: with n = 100
        // the indices run 0, 19, 38, 57, 76, 95, 14.
        i = (i + 7919u) % n;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    set->context.Unload();
}
BENCHMARK(BM_DirectoryFind)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
