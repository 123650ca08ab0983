// The overlay scenes' frame on the software device (null window): three running slots over a
// plain scene, one of them a statistics table of 24 cells (style 1: six lines of a label and three
// subjects), updated and drawn once a frame. Only the scenes' update and draw are timed; the share
// of a 16.7 ms frame is the time per iteration over 16,700 us (aim: under 0.3 ms).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_frame.h"
#include "common/code/menus/layout.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaypanel.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "tests/support/headless_machine.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/context.h"

namespace {

// SCENE_ENV starts the headless graphics, writes and loads a small archive, fills every overlay
// slot and steps the scenes until they run. The benchmark then only updates and draws, through the
// same Frame helper the set-up uses, and reports the seconds that helper returns. Any failed step
// clears ok, which skips the later loading and showing and makes the benchmark report an error.
// The destructor runs in either case and takes down the graphics, pools and hooks, which are
// global.
constexpr NAME_HASH kPackage = 0x0B3E5000u;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float U = OVERLAY_SCENE_UNLIMITED;

// Records pick a descriptor by its index here. Entry 0 is left empty and no record below uses it;
// slot 0 takes entry 2, with the table, and the other slots take entry 1. The count given to
// OverlayScene_RegisterDescs must follow the size of this array.
const OVERLAY_SCENE_DESC kDescs[] = {
    {},
    // A held scene, and the same with a style-1 table with its header row.
    {nullptr, u"scene_bench", nullptr, nullptr, -1, 0, 0, 0, 0, 0, 0, 0, 6, nullptr, nullptr, nullptr, nullptr, U, 1,
     0.0f, 0.5f, 0.75f, 0.5f, nullptr, nullptr, nullptr, 0.0f, {0, 0, 0}, 0},
    {nullptr, u"scene_bench", nullptr, nullptr, -1, 1, 1, 0, 0, 0, 0, 0, 6, nullptr, nullptr, nullptr, nullptr, U, 1,
     0.0f, 0.5f, 0.75f, 0.5f, nullptr, nullptr, nullptr, 0.0f, {0, 0, 0}, 0},
};
void Register() { OverlayScene_RegisterDescs(kDescs, 3); }
const OVERLAY_SCENE_HOOKS kHooks = {Register, nullptr, nullptr, nullptr, nullptr, nullptr};

// Kept at namespace scope because the subjects hold pointers to these records, which must stay
// valid after the local record that carries them is gone. There is one for each value column of
// the table.
TEAM_RECORD g_teams[3];

struct SCENE_ENV {
    std::string folder;
    std::unique_ptr<ZQSTATICCONTEXT> context;
    bool ok = false;

    SCENE_ENV()
    {
        StandIn_Reset();
        HeadlessGfx_PrepareMachineChecked();
        Lib_RunInitFunctions(Lib_GetState());
        ok = Gfx_Init() == 1;
        DrawModules_Start();
        LayoutHandlers_Register();
        InputSync_Init();
        TextPool_Init(4096, Main_GetGameHeap());
        for (int32_t i = 0; i < 8; ++i) Frame(nullptr);
        folder = (std::filesystem::temp_directory_path() / ("hoop_scene_bench_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"scene_bench", 2.0f));
        const std::string path = folder + "/scenes.iff";
        ok = ok && Archive_SaveFile(path, w.WriteStatic());
        // A byte-by-byte widening, correct for an ASCII path only.
        const std::u16string wide(path.begin(), path.end());
        context = std::make_unique<ZQSTATICCONTEXT>();
        ok = ok && Resource_LoadContext(Resource_GetGlobal(), context.get(), kPackage, wide.c_str(), 0, nullptr, nullptr,
                                        nullptr, 0, u"scene bench", 1) == 1;
        // The hooks go in before OverlayScene_InitAll, as the descriptors are registered through
        // the first of them.
        OverlayScene_SetHooks(&kHooks);
        OverlayScene_InitAll();
        for (int32_t slot = 0; ok && slot < OVERLAY_SCENE_SLOTS; ++slot) {
            OVERLAY_SCENE r;
            OverlayScene_ResetRecord(&r);
            r.slot = slot;
            r.descriptor = slot == 0 ? 2 : 1;
            if (slot == 0) {
                for (TEAM_RECORD& t : g_teams) r.subjects[r.subjectCount++] = OVERLAY_SUBJECT{OVERLAY_SUBJECT_TEAM, &t};
                OverlayPanel_ResetTable(&r.panel);
                // Four cells make a line: a label and one value per team. Six such lines give the
                // 24 cells, and in the loop below cells 0, 4, 8 and so on are the labels.
                r.panel.lineLength = 4;
                r.panel.lineCount = 6;
                for (int32_t c = 0; c < OVERLAY_PANEL_CELLS; ++c) {
                    TEXT_HANDLE text;
                    TextHandle_MakeFromString(&text, c % 4 == 0 ? u"FG%" : u"12-20", -1);
                    OverlayPanel_AddCell(&r.panel, 0, OVERLAY_ALIGN_CENTRE, text);
                    // The loop made this handle, so it releases it on every pass; otherwise each
                    // cell would leave one behind in the pool.
                    TextHandle_Release(&text);
                }
            }
            // Success means getting back the very slot that was asked for; any other result stops
            // the set-up. The local record is released either way.
            ok = OverlayScene_Show(&r) == slot;
            OverlayScene_ReleaseRecord(&r);
        }
        // Each slot takes the barriers in turn before it runs.
        for (int32_t i = 0; ok && i < 30; ++i) OverlayScene_UpdateAll(kFrame);
        // After 30 steps, half a second of scene time, a slot that still isn't running fails the
        // set-up, so the benchmark can't time idle scenes.
        for (int32_t slot = 0; ok && slot < OVERLAY_SCENE_SLOTS; ++slot) ok = OverlayScene_IsRunning(OverlayScene_GetSlot(slot)) == 1;
    }
    ~SCENE_ENV()
    {
        OverlayScene_StopAll();
        OverlayScene_SetHooks(nullptr);
        OverlayScene_RegisterDescs(nullptr, 0);
        // With the scenes stopped, one more empty frame is drawn and the pusher drained, so that
        // nothing queued still refers to the context's resources when it is unloaded.
        Frame(nullptr);
        Gfx_WaitForPusher();
        if (context != nullptr) context->Unload();
        TextPool_Shutdown();
        InputSync_Shutdown();
        LayoutHandlers_Unregister();
        DrawModules_Stop();
        Gfx_Shutdown();
        HeadlessGfx_Reset();
        std::filesystem::remove_all(folder);
        StandIn_Reset();
    }
    // A copy would shut the same global systems down a second time.
    SCENE_ENV(const SCENE_ENV&) = delete;
    SCENE_ENV& operator=(const SCENE_ENV&) = delete;

    template <typename F>
    static double Frame(F work)
    {
        // The time is taken before the wait, so draining the pusher is left out of the result.
        // Waiting each time keeps one frame's work from running into the next.
        const double seconds = BenchFrame_Draw(work);
        Gfx_WaitForPusher();
        return seconds;
    }
};

void BM_OverlaySceneThreeSlots(benchmark::State& state)
{
    SCENE_ENV env;
    if (!env.ok) {
        state.SkipWithError("the overlay scenes did not start");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const double s = SCENE_ENV::Frame([] {
            OverlayScene_UpdateAll(kFrame);
            OverlayScene_DrawAll();
        });
        total += s;
        // UseManualTime makes this value the reported time, so it has to be set in every
        // iteration.
        state.SetIterationTime(s);
    }
    state.counters["active"] = benchmark::Counter(OverlayScene_CountActive());
    state.counters["table_rows"] = benchmark::Counter(OverlayPanel_LastDrawnRows());
    // Average seconds per frame as a percentage of 0.0167 s: an average of 0.1 ms gives about 0.6.
    state.counters["share_of_16.7ms_percent"] =
        benchmark::Counter(total / static_cast<double>(state.iterations()) / 0.0167 * 100.0);
}

// A fixed iteration count spares the trial runs the library would otherwise make to choose one,
// each of which would build the whole environment again.
BENCHMARK(BM_OverlaySceneThreeSlots)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
