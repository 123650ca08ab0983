// The overlay manager's frame on the software device (null window): 50 running elements spread
// over the four lists, each a layout of one scene element over a plain scene, updated and drawn
// once a frame. Only the manager's update and draw are timed; the share of a 16.7 ms frame is
// the time per iteration over 16,700 us (aim: under 0.05 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_frame.h"
#include "common/code/menus/layout.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "tests/support/headless_machine.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/context.h"

namespace {

constexpr NAME_HASH kPackage = 0x0B3E0000u;
constexpr int32_t kElements = 50;
constexpr int32_t kLayouts = kElements;  // one id each: a re-added id would stop the one before
constexpr float kFrame = 1.0f / 60.0f;

NAME_HASH LayoutId(int32_t i) { return 0x0B3E1000u + static_cast<uint32_t>(i); }

struct OVERLAY_ENV {
    std::string folder;
    std::unique_ptr<ZQSTATICCONTEXT> context;
    bool ok = false;

    OVERLAY_ENV()
    {
        StandIn_Reset();
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        DrawModules_Start();
        LayoutHandlers_Register();
        for (int32_t i = 0; i < 8; ++i) Frame(nullptr);
        folder = (std::filesystem::temp_directory_path() / ("hoop_overlay_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"overlay_bench_scene", 10.0f));
        for (int32_t i = 0; i < kLayouts; ++i) {
            LAYOUT_WRITER_LAYOUT l;
            l.elements.push_back(LayoutWriter_SceneElement(u"main", u"overlay_bench_scene"));
            LayoutWriter_AddToArchive(&w, dram, LayoutId(i), l);
        }
        const std::string path = folder + "/overlays.iff";
        ok = ok && Archive_SaveFile(path, w.WriteStatic());
        const std::u16string wide(path.begin(), path.end());
        context = std::make_unique<ZQSTATICCONTEXT>();
        ok = ok && Resource_LoadContext(Resource_GetGlobal(), context.get(), kPackage, wide.c_str(), 0, nullptr, nullptr,
                                        nullptr, 0, u"overlay bench", 1) == 1;
        Overlay_Init(nullptr);
        for (int32_t i = 0; ok && i < kElements; ++i) {
            OVERLAY_ELEMENT* e = Overlay_Add(i % 4, LayoutId(i % kLayouts));
            ok = e != nullptr;
            if (!ok) break;
            OverlayElem_SetVisible(e, 1);
            OverlayElem_SetFreeWhenFinished(e, 0);
        }
        // The elements start on their first update.
        Overlay_UpdateAll(nullptr, kFrame);
    }
    ~OVERLAY_ENV()
    {
        Overlay_Reset();
        Frame(nullptr);
        Gfx_WaitForPusher();
        if (context != nullptr) context->Unload();
        LayoutHandlers_Unregister();
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        std::filesystem::remove_all(folder);
        StandIn_Reset();
    }
    OVERLAY_ENV(const OVERLAY_ENV&) = delete;
    OVERLAY_ENV& operator=(const OVERLAY_ENV&) = delete;

    template <typename F>
    static double Frame(F work)
    {
        const double seconds = BenchFrame_Draw(work);
        Gfx_WaitForPusher();
        return seconds;
    }
};

void BM_OverlayManagerFiftyElements(benchmark::State& state)
{
    OVERLAY_ENV env;
    if (!env.ok) {
        state.SkipWithError("the overlay layouts did not load");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const double s = OVERLAY_ENV::Frame([] {
            Overlay_UpdateAll(nullptr, kFrame);
            Overlay_DrawAll(nullptr);
        });
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["visible"] = benchmark::Counter(Overlay_CountVisible());
    int32_t n = 0;
    for (int32_t l = 0; l < 4; ++l)
        for (OVERLAY_ELEMENT* e = Overlay_FirstInList(l); e != nullptr; e = Overlay_NextInList(l, e)) ++n;
    state.counters["elements"] = benchmark::Counter(n);
    state.counters["ok"] = benchmark::Counter(env.ok);
    state.counters["share_of_16.7ms_percent"] =
        benchmark::Counter(total / static_cast<double>(state.iterations()) / 0.0167 * 100.0);
}

// The machine is shared: the median of five runs is the figure to read.
BENCHMARK(BM_OverlayManagerFiftyElements)
    ->UseManualTime()
    ->Iterations(300)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
