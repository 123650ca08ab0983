// The game's HUD slot with the court radar (gameplay camera 4, ten players and the ball) and the
// sample folder's coach clipboard layout of 100 text bindings, drawn once a frame in the sample
// exhibition on the software device, with the sample wording and fonts ("texts_per_frame" is how
// many of its texts were formatted and drawn). Only the slot's update and draw and the clipboard's draw are timed; the share
// of a 16.7 ms frame is the time per iteration over 16,700 us (aim: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/gamestate.h"
#include "bench/bench_frame.h"
#include "bench/bench_overlay_texts.h"
#include "common/code/overlay2/overlaytext.h"
#include "hpl/code/game/game.h"
#include "hpl/code/menus/coachclipboard.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/camera/cameragameplay.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "gfx/texture.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/game/hudslot.h"
#include "hpl/code/overlay/courtradar.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"
#include "tools/archive/archive.h"
#include "tools/game/overlaywriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

int32_t FewFrames(float) { return 0; }

class HUD_GAME : public ShellTest {
public:
    LAYOUT_INSTANCE* clipboard = nullptr;

    bool Begin()
    {
        SetUp();
        Texture_InitModule();
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        Volume_RegisterHandler();
        FxTweakables_RegisterHandlers();
        in_a_game::WriteGameFolder(tmp_, previous_, sizeof previous_);
        in_a_game::SetUpExhibition();
        // Twelve-minute quarters, each update a 60th of a second as a frame of the program.
        GameSettings_GetRecord()->quarterLength = 12;
        Game_SetHeadlessStep(1.0f / 60.0f);
        GameData_Prepare(nullptr);
        for (int32_t frames = 0; frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1; ++frames) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
        }
        Game_Start(1, FewFrames);
        started_ = Game_IsLoaded() == 1;
        if (!started_) return false;
        // The clipboard's layout of the sample folder's overlay archive, with the sample wording
        // and fonts; the clipboard's lists, as a timeout builds them, name a player on every line.
        clipboard = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, OVERLAYWRITER_CLIPBOARD, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
        if (clipboard == nullptr || !texts_.Load(tmp_.Path())) return false;
        CoachClipboard_RebuildAll();
        static const LAYOUT_CALLBACK_TABLE kNone = {};
        Layout_Bind(clipboard, &kNone, 1);
        Camera_SelectGameplayCamera(COURT_RADAR_CAMERA_TYPE);
        for (int32_t i = 0; i < 300; ++i) Game_MenuUpdate(nullptr);
        Game_SetPhase(PHASE_LIVE);
        return HudSlot_GetModule() != nullptr;
    }
    void End()
    {
        clipboard = nullptr;
        texts_.RestoreTable();
        if (started_) Game_Unload();
        Game_SetHeadlessStep(0.0f);
        texts_.Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previous_);
        Volume_UnregisterHandler();
        FxTweakables_UnregisterHandlers();
        LayoutHandlers_Unregister();
        Texture_ShutdownModule();
        TearDown();
    }
    void TestBody() override {}

private:
    TEMP_FOLDER tmp_;
    char previous_[1024] = {};
    bool started_ = false;
    BENCH_OVERLAY_TEXTS texts_;
};

int32_t g_formatted = 0;
int32_t CountFormat(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    ++g_formatted;
    return Loc_FormatText(text, args, id);
}

void BM_HudSlotRadarAndClipboard(benchmark::State& state)
{
    HUD_GAME game;
    if (!game.Begin()) {
        state.SkipWithError("the exhibition, its HUD slot or the clipboard layout did not start");
        game.End();
        return;
    }
    LAYOUT_INSTANCE* clipboard = game.clipboard;
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(CountFormat);
    g_formatted = 0;
    double total = 0.0;
    double hud = 0.0;
    for (auto _ : state) {
        double part = 0.0;
        const double s = BenchFrame_Draw([clipboard, &part] {
            const auto start = std::chrono::steady_clock::now();
            HudSlot_Update(kFrame);
            HudSlot_Draw();
            part = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            Layout_Draw(clipboard, nullptr);
        });
        Gfx_WaitForPusher();
        total += s;
        hud += part;
        state.SetIterationTime(s);
    }
    OverlayText_SetSink(previous);
    state.counters["markers"] = benchmark::Counter(CourtRadar_GetState()->markersDrawn);
    const double n = static_cast<double>(state.iterations());
    state.counters["hud_and_radar_us"] = benchmark::Counter(hud / n * 1e6);
    state.counters["clipboard_us"] = benchmark::Counter((total - hud) / n * 1e6);
    state.counters["texts_per_frame"] = benchmark::Counter(g_formatted / static_cast<double>(state.iterations()));
    state.counters["share_of_16.7ms_percent"] =
        benchmark::Counter(total / static_cast<double>(state.iterations()) / 0.0167 * 100.0);
    game.End();
}

BENCHMARK(BM_HudSlotRadarAndClipboard)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
