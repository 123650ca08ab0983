// The score bug's draw in an exhibition of the sample folder's archives, started by the game
// module on the software device (null window): one overlay draw a frame, its layout reaching the
// score bug's, the teams' and the players' callbacks, each formatting its text. The same texts are
// formatted directly with Loc_FormatText inside the same draw (a sink times each formatting step
// the callbacks hand over), so "ratio" is the whole draw over the bare formatting of its texts
// (aim: within 1.5).
#include <benchmark/benchmark.h>

#include <chrono>

#include "basketball/code/ai/volume.h"
#include "bench/bench_frame.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/menus/layout.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/txt/localize.h"
#include "gfx/texture.h"
#include "hpl/code/game/gamedraw.h"
#include "hpl/code/overlay/scorebug.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

double g_formatSeconds = 0.0;
int32_t g_formatted = 0;

int32_t TimedFormat(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    const auto start = std::chrono::steady_clock::now();
    const int32_t result = Loc_FormatText(text, args, id);
    g_formatSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++g_formatted;
    return result;
}

int32_t FewFrames(float) { return 0; }

// The score bug's game, as its program-path test starts it.
class SCOREBUG_GAME : public ShellTest {
public:
    bool Begin()
    {
        SetUp();
        Texture_InitModule();
        in_a_game::InstallModels();
        LayoutHandlers_Register();
        // The stadium's archive holds collision volumes and tweakable sets, as the program loads it.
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
        return started_ && ScoreBug_GetStandardElement() != nullptr;
    }
    void End()
    {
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
};

void BM_ScoreBugDrawAgainstItsFormatting(benchmark::State& state)
{
    SCOREBUG_GAME game;
    if (!game.Begin()) {
        state.SkipWithError("the exhibition or its score bug did not start");
        game.End();
        return;
    }
    // A few frames of play so that every text the bug shows has its values.
    for (int32_t i = 0; i < 30; ++i) Game_MenuUpdate(nullptr);
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(TimedFormat);
    double draw = 0.0;
    g_formatSeconds = 0.0;
    g_formatted = 0;
    for (auto _ : state) {
        const double s = BenchFrame_Draw([] { Game_DrawOverlays(); });
        Gfx_WaitForPusher();
        draw += s;
        state.SetIterationTime(s);
    }
    OverlayText_SetSink(previous);
    const double n = static_cast<double>(state.iterations());
    state.counters["texts_per_draw"] = benchmark::Counter(g_formatted / n);
    state.counters["draw_us"] = benchmark::Counter(draw / n * 1e6);
    state.counters["format_us"] = benchmark::Counter(g_formatSeconds / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(g_formatSeconds > 0.0 ? draw / g_formatSeconds : 0.0);
    game.End();
}

BENCHMARK(BM_ScoreBugDrawAgainstItsFormatting)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
