// The game's HUD slot with the court radar (gameplay camera 4, ten players and the ball) and a coach
// clipboard layout of 100 text bindings, drawn once a frame in the sample exhibition on the
// software device. Only the slot's update and draw and the clipboard's draw are timed; the share
// of a 16.7 ms frame is the time per iteration over 16,700 us (aim: under 0.2 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "basketball/code/ai/volume.h"
#include "basketball/code/gamestate.h"
#include "bench/bench_frame.h"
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
constexpr NAME_HASH kPackage = 0x0B3E6000u;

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
        StandIn_SetAnswer("GameOptions_GetQuarterLength", 12);
        StandIn_SetAnswer("SlowMotionSequence_ScaleTime", StandIn_FloatWord(1.0f / 60.0f));
        GameData_Prepare(nullptr);
        for (int32_t frames = 0; frames < 10000 && Loader_Update(GameLoader_GetItemTable()) != 1; ++frames) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
        }
        Game_Start(1, FewFrames);
        started_ = Game_IsLoaded() == 1;
        if (!started_) return false;
        // The clipboard's layout from its writer, loaded beside the game.
        ARCHIVE_WRITER w;
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        MenuWriter_AddScene(&w, dram, OverlayWriter_ClipboardScene());
        LayoutWriter_AddToArchive(&w, dram, OVERLAYWRITER_CLIPBOARD, OverlayWriter_ClipboardLayout());
        const std::string path = tmp_ / "clipboard.iff";
        if (!Archive_SaveFile(path, w.WriteStatic())) return false;
        const std::u16string wide(path.begin(), path.end());
        context_ = std::make_unique<ZQSTATICCONTEXT>();
        if (Resource_LoadContext(Resource_GetGlobal(), context_.get(), kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                 u"clipboard bench", 1) != 1)
            return false;
        clipboard = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, OVERLAYWRITER_CLIPBOARD, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
        if (clipboard == nullptr) return false;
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
        if (context_ != nullptr) context_->Unload();
        context_.reset();
        if (started_) Game_Unload();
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
    std::unique_ptr<ZQSTATICCONTEXT> context_;
};

void BM_HudSlotRadarAndClipboard(benchmark::State& state)
{
    HUD_GAME game;
    if (!game.Begin()) {
        state.SkipWithError("the exhibition, its HUD slot or the clipboard layout did not start");
        game.End();
        return;
    }
    LAYOUT_INSTANCE* clipboard = game.clipboard;
    double total = 0.0;
    for (auto _ : state) {
        const double s = BenchFrame_Draw([clipboard] {
            HudSlot_Update(kFrame);
            HudSlot_Draw();
            Layout_Draw(clipboard, nullptr);
        });
        Gfx_WaitForPusher();
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["markers"] = benchmark::Counter(CourtRadar_GetState()->markersDrawn);
    state.counters["share_of_16.7ms_percent"] =
        benchmark::Counter(total / static_cast<double>(state.iterations()) / 0.0167 * 100.0);
    game.End();
}

BENCHMARK(BM_HudSlotRadarAndClipboard)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
