// The sideline module's 108-definition figure set over the sample models, placed at a street
// court's markers: one frame's FigureSet_Update, and one frame's update with its FigureSet_Draw
// (into one command list; every figure re-poses at its new time), in µs and as a share of the
// 60 Hz frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "basketball/code/figureset.h"
#include "basketball/code/sideline.h"
#include "common/code/standins/standin.h"
#include "gfx/skeleton.h"
#include "gfx/model.h"
#include "tests/support/engine_resources.h"
#include "tests/support/one_list_frame.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "zqresource/context.h"

namespace {

// Measures what a set of posed figures costs per frame, first the update alone, then the update
// followed by recording its draw. Each benchmark builds its own STREET_SET, which writes an
// archive to a temporary folder, loads it as a resource context and builds the figure set from the
// placement inside. If a step fails, set stays null and the benchmark skips its loop. Report turns
// the iteration count into time per iteration after the loop, before the set is torn down.
constexpr double kFrameUs = 1.0e6 / 60.0;
constexpr NAME_HASH kPackage = 0x5A5A0B06u;

struct STREET_SET {
    TEMP_FOLDER tmp;
    ZQSTATICCONTEXT context;
    FIGURE_SET* set = nullptr;
    int32_t loaded = 0;
    STREET_SET()
    {
        TestSupport_StartEngineResources();
        Model_Init();
        Model_InstallMaterialHooks();
        Model_InstallSubsystemHooks();  // the models' effects bind through the material module
        Model_RegisterHandlers(Resource_GetGlobal());
        std::vector<std::u16string> names;
        for (const FIGURE_DEFINITION* d = Sideline_GetFigureDefinitions(); d->name != nullptr; ++d) names.push_back(d->name);
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        ArenaWriter_AddPeople(&w, dram);
        ArenaWriter_AddFigurePlacement(&w, dram, Hash_Wide(u"streetplaces"), names);
        // Returning here leaves set null and loaded 0. The constructor has still completed, so the
        // destructor runs and must cope with a half-built set.
        if (!Archive_SaveFile(tmp / "street.iff", w.WriteStatic())) return;
        const std::string path = tmp / "street.iff";
        const std::u16string wide(path.begin(), path.end());
        loaded = Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"bench", 1);
        if (loaded) set = FigureSet_BuildFromPlacement(u"streetplaces", Sideline_GetFigureDefinitions());
    }
    ~STREET_SET()
    {
        // The set was built from the placement in the loaded context, so it is released before
        // that context is unloaded. The members context and tmp outlive this whole body.
        FigureSet_Release(set);
        if (loaded) Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
        Model_UnregisterHandlers();
        Model_SetSubsystemHooks(nullptr);
        Model_Shutdown();
        StandIn_Reset();
    }
};

void Report(benchmark::State& state, int32_t figures)
{
    state.counters["figures"] = figures;
    // kIsRate divides by the elapsed seconds and kInvert flips the result, which leaves
    // microseconds per iteration: 1000 iterations in 0.05 s give 0.001 / 0.05 = 0.02, inverted 50.
    state.counters["us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1.0e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Seconds per iteration over the frame's seconds.
    state.counters["frame_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameUs * 1.0e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FigureSetUpdate(benchmark::State& state)
{
    STREET_SET street;
    if (street.set == nullptr) {
        state.SkipWithError("the street set was not built");
        return;
    }
    float level = 0.0f;
    for (auto _ : state) {
        // The test comes before the step, so level climbs by 0.01 to just over 1.2, then drops to
        // 0 at once.
        level = level > 1.2f ? 0.0f : level + 0.01f;  // the crowd rises and settles
        FigureSet_Update(street.set, 1.0f / 60.0f, level, 0.0f, 0.0f);
        benchmark::ClobberMemory();
    }
    Report(state, FigureSet_GetCount(street.set));
}
BENCHMARK(BM_FigureSetUpdate)->Unit(benchmark::kMicrosecond);

void BM_FigureSetDraw(benchmark::State& state)
{
    STREET_SET street;
    if (street.set == nullptr) {
        state.SkipWithError("the street set was not built");
        return;
    }
    constexpr uint32_t kBytes = 4u << 20;
    ONE_LIST_FRAME frame(kBytes);
    int32_t n = 1, drawn = 0;
    for (auto _ : state) {
        // The list starts again over the same memory each iteration, so kBytes has to hold one
        // frame, not the whole run.
        CmdList_Init(&frame.list, frame.memory.data(), CMDLIST_ID_MAIN, kBytes);
        FrameSlot_Begin(&frame.slot, ++n);
        Mesh_SetDrawContext(&frame.slot);
        FigureSet_Update(street.set, 1.0f / 60.0f, 0.6f, 0.0f, 0.0f);  // every figure re-posed
        drawn = FigureSet_Draw(street.set);
        // frame is a local, so the draw context must not keep pointing at its slot once the loop
        // ends.
        Mesh_SetDrawContext(nullptr);
        benchmark::ClobberMemory();
    }
    Report(state, drawn);
}
BENCHMARK(BM_FigureSetDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
