// Layouts as the menus load and run them: an archive holding a writer-made layout of 200 scene
// elements (each with a scene name, three bindings and a bone offset) loaded through the layout
// handler, against a plain read of the same file (warm file cache) and against the archive's load
// with a handler that touches nothing; the handler's check and fix-up alone over the same bytes
// in memory, against copying them in and summing them; and one update of that layout once bound,
// every element holding a scene.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_registry.h"
#include "common/code/menus/layout.h"
#include "gfx/model.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/context.h"

namespace {

std::vector<uint8_t> Stored()
{
    LAYOUT_WRITER_LAYOUT l;
    for (int32_t i = 0; i < 200; ++i) {
        const std::u16string name = u"row" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + i / 26));
        LAYOUT_WRITER_ELEMENT e = LayoutWriter_SceneElement(name.c_str(), (name + u"_scene").c_str());
        e.mode = i % 4;
        e.start = 0.0f;
        e.end = 2.0f + static_cast<float>(i % 3);
        e.loopIn = 0.5f;
        e.loopOut = 1.5f;
        e.objects = {{0x100u + static_cast<uint32_t>(i), 0x11u, {}}};
        e.texts = {{0x200u + static_cast<uint32_t>(i), 0x12u, {}}, {0x300u, 0x13u, {}}};
        e.bones = {{0x1u, 0x2u, 1.0f, 2.0f}};
        l.elements.push_back(e);
    }
    return LayoutWriter_Write(l);
}

struct LAYOUT_BENCH {
    std::vector<uint8_t> stored = Stored();
    std::vector<uint32_t> words = std::vector<uint32_t>(stored.size() / 4 + 1);
    uint8_t* Block() { return reinterpret_cast<uint8_t*>(words.data()); }
};

// A registry over a heap of its own with the layout handler, and the archive in its folder.
struct LAYOUT_ARCHIVE_ENV : BENCH_REGISTRY {
    LAYOUT_RESOURCE_HANDLER handler{LAYOUT_RESOURCE_TYPE};
    std::string path;

    LAYOUT_ARCHIVE_ENV() : BENCH_REGISTRY(8u << 20, "layout")
    {
        Resource_RegisterHandler(&global, &handler);
        path = folder + "/layout.iff";
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.SetData(w.AddResource(0x1A70u, LAYOUT_RESOURCE_TYPE), dram, Stored());
        Archive_SaveFile(path, w.WriteStatic());
    }
};

void BM_LayoutArchivePlainRead(benchmark::State& state)
{
    LAYOUT_ARCHIVE_ENV env;
    std::vector<uint8_t> buffer(std::filesystem::file_size(env.path));
    for (auto _ : state) {
        std::FILE* f = std::fopen(env.path.c_str(), "rb");
        const size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
        std::fclose(f);
        benchmark::DoNotOptimize(got);
    }
}
BENCHMARK(BM_LayoutArchivePlainRead);

void BM_LayoutArchiveLoad(benchmark::State& state)
{
    LAYOUT_ARCHIVE_ENV env;
    const std::u16string path(env.path.begin(), env.path.end());
    for (auto _ : state) {
        ZQSTATICCONTEXT context;
        if (!context.Load(path.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0,
                          u"bench", 1)) {
            state.SkipWithError(context.errorText != nullptr ? context.errorText : "load failed");
            break;
        }
        state.PauseTiming();
        context.Unload();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayoutArchiveLoad);

// The same archive with a handler for the layout type that touches nothing: the archive's load
// without the layout's check and fix-up.
class ACCEPTING_HANDLER : public ZQRESOURCEHANDLER {
public:
    ACCEPTING_HANDLER() : ZQRESOURCEHANDLER(LAYOUT_RESOURCE_TYPE) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

void BM_LayoutArchiveLoadWithoutFixUp(benchmark::State& state)
{
    LAYOUT_ARCHIVE_ENV env;
    ResourceHandler_Unlink(&env.handler);
    ACCEPTING_HANDLER accepting;
    Resource_RegisterHandler(&env.global, &accepting);
    const std::u16string path(env.path.begin(), env.path.end());
    for (auto _ : state) {
        ZQSTATICCONTEXT context;
        if (!context.Load(path.c_str(), 1, nullptr, &env.global.allocators, nullptr, &env.global.handlers, nullptr, 0,
                          u"bench", 1)) {
            state.SkipWithError("load failed");
            break;
        }
        state.PauseTiming();
        context.Unload();
        state.ResumeTiming();
    }
    ResourceHandler_Unlink(&accepting);
}
BENCHMARK(BM_LayoutArchiveLoadWithoutFixUp);

void BM_LayoutPlainRead(benchmark::State& state)
{
    LAYOUT_BENCH b;
    for (auto _ : state) {
        std::memcpy(b.Block(), b.stored.data(), b.stored.size());
        uint32_t sum = 0;
        for (size_t i = 0; i < b.stored.size() / 4; ++i) sum += b.words[i];
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.stored.size()));
}
BENCHMARK(BM_LayoutPlainRead);

void BM_LayoutLoadFixUp(benchmark::State& state)
{
    LAYOUT_BENCH b;
    for (auto _ : state) {
        std::memcpy(b.Block(), b.stored.data(), b.stored.size());
        const int32_t loaded = Layout_Load(b.Block(), static_cast<uint32_t>(b.stored.size()));
        if (!loaded) state.SkipWithError("the layout did not load");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(b.stored.size()));
}
BENCHMARK(BM_LayoutLoadFixUp);

void BM_LayoutUpdate(benchmark::State& state)
{
    LAYOUT_BENCH b;
    std::memcpy(b.Block(), b.stored.data(), b.stored.size());
    LAYOUT_INSTANCE* layout = reinterpret_cast<LAYOUT_INSTANCE*>(b.Block());
    if (!Layout_Load(b.Block(), static_cast<uint32_t>(b.stored.size()))) state.SkipWithError("the layout did not load");
    // Bound with no scene loaded, then every element given one, as a bound screen has them.
    Layout_Bind(layout, nullptr, 1);
    MODEL_INSTANCE scene = {};
    scene.endTime = 2.0f;
    for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(layout); e != nullptr;
         e = Layout_GetNextSceneElement(layout, e)) {
        e->scene = &scene;
        e->start = e->authoredStart;
        e->end = e->authoredEnd;
        e->flags |= LAYOUT_FLAG_VISIBLE;
    }
    for (auto _ : state) {
        Layout_UpdateBy(layout, nullptr, 1.0f / 60.0f);
        benchmark::DoNotOptimize(layout->first);
    }
    Layout_ClearPending();
    LayoutHandlers_Unregister();
}
BENCHMARK(BM_LayoutUpdate);

}  // namespace
