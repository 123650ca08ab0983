// The score bug's texts through its callbacks against formatting the same texts directly with
// Loc_FormatText, in an exhibition of the sample folder's archives started by the game module on
// the software device (null window), one overlay draw a frame. Each text callback the running
// overlays bind (the score bug's, the teams' and the players') is timed as the draw calls it: its
// reads of the game, its arguments and its formatting. A sink times the formatting step each
// callback hands to Loc_FormatText, which is the same formatting done directly. "ratio" is the
// callbacks' time over the formatting's (aim: within 1.5); the sink's own clock reads are taken
// out of the callbacks' time. "draw_us" is the whole overlay draw, for reference.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <list>
#include <utility>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/volume.h"
#include "bench/bench_frame.h"
#include "bench/bench_overlay_texts.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/txt/localize.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/overlay/scorebug.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/in_a_game.h"

namespace {

double g_formatSeconds = 0.0;
double g_callbackSeconds = 0.0;
int32_t g_formatted = 0;
int32_t g_called = 0;

int32_t TimedFormat(ZQTEXT2* text, FORMAT_ARGS* args, uint32_t id)
{
    const auto start = std::chrono::steady_clock::now();
    const int32_t result = Loc_FormatText(text, args, id);
    g_formatSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++g_formatted;
    return result;
}

// The time of one pair of clock reads, as the sink spends it inside a callback.
double ClockPairSeconds()
{
    constexpr int32_t kPairs = 10000;
    double sum = 0.0;
    for (int32_t i = 0; i < kPairs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        sum += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kPairs; ++i) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(a);
    }
    const double one = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kPairs;
    return sum / kPairs + one;
}

int32_t FewFrames(float) { return 0; }

// Every text callback of the running overlays goes through a timing stand-in while alive: the
// bindings' functions and the bound tables' text entries are put back as they were.
constexpr int32_t kTimed = 64;
MENU_CALLBACK g_original[kTimed];

template <int32_t I>
void TimedCallback(void* arguments)
{
    ++g_called;
    const auto start = std::chrono::steady_clock::now();
    g_original[I](arguments);
    g_callbackSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <int32_t... I>
constexpr std::array<MENU_CALLBACK, sizeof...(I)> Trampolines(std::integer_sequence<int32_t, I...>)
{
    return {TimedCallback<I>...};
}
constexpr std::array<MENU_CALLBACK, kTimed> kTrampolines = Trampolines(std::make_integer_sequence<int32_t, kTimed>());

class CALLBACKS_TIMED {
public:
    CALLBACKS_TIMED()
    {
        for (int32_t l = 0; l < 4; ++l) {
            for (OVERLAY_ELEMENT* o = Overlay_FirstInList(l); o != nullptr; o = Overlay_NextInList(l, o)) {
                LAYOUT_INSTANCE* layout = o->layout;
                if (layout == nullptr) continue;
                if (layout->textEntries != nullptr) {
                    auto& copy = tables_.emplace_back();
                    for (const LAYOUT_TEXT_ENTRY* e = layout->textEntries; e->function != nullptr; ++e) {
                        copy.push_back(*e);
                        copy.back().function = Take(e->function);
                    }
                    copy.push_back(LAYOUT_TEXT_ENTRY{});
                    entries_.push_back({layout, layout->textEntries});
                    layout->textEntries = copy.data();
                }
                for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(layout); e != nullptr;
                     e = Layout_GetNextSceneElement(layout, e)) {
                    for (LAYOUT_BINDING* b = e->textBindings; b != nullptr; b = b->next) {
                        if (b->function == nullptr) continue;
                        bindings_.push_back({b, b->function});
                        b->function = Take(b->function);
                    }
                }
            }
        }
    }
    ~CALLBACKS_TIMED()
    {
        for (const auto& [layout, entries] : entries_) layout->textEntries = entries;
        for (const auto& [b, f] : bindings_) b->function = f;
    }
    CALLBACKS_TIMED(const CALLBACKS_TIMED&) = delete;
    CALLBACKS_TIMED& operator=(const CALLBACKS_TIMED&) = delete;
    int32_t Timed() const { return used_; }
    bool Complete() const { return !full_; }

private:
    MENU_CALLBACK Take(MENU_CALLBACK f)
    {
        if (used_ == kTimed) {
            full_ = true;
            return f;
        }
        g_original[used_] = f;
        return kTrampolines[used_++];
    }
    int32_t used_ = 0;
    bool full_ = false;
    std::list<std::vector<LAYOUT_TEXT_ENTRY>> tables_;
    std::vector<std::pair<LAYOUT_INSTANCE*, const LAYOUT_TEXT_ENTRY*>> entries_;
    std::vector<std::pair<LAYOUT_BINDING*, MENU_CALLBACK>> bindings_;
};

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
        // The sample folder's overlay wording and fonts, as the program has them from its start.
        if (!texts_.Load(tmp_.Path())) return false;
        return started_ && ScoreBug_GetStandardElement() != nullptr;
    }
    void End()
    {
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
    if (ScoreBug_GetStandardElement()->layout == nullptr) {
        state.SkipWithError("the score bug has no layout");
        game.End();
        return;
    }
    const double clockPair = ClockPairSeconds();
    const OVERLAY_TEXT_SINK previous = OverlayText_SetSink(TimedFormat);
    double draw = 0.0;
    g_formatSeconds = g_callbackSeconds = 0.0;
    g_formatted = g_called = 0;
    bool complete = true;
    for (auto _ : state) {
        const CALLBACKS_TIMED timed;
        complete = complete && timed.Complete();
        const double s = BenchFrame_Draw([] { Overlay_DrawAll(nullptr); });
        Gfx_WaitForPusher();
        draw += s;
        state.SetIterationTime(s);
    }
    OverlayText_SetSink(previous);
    const double n = static_cast<double>(state.iterations());
    const double callbacks = g_callbackSeconds - clockPair * g_formatted;
    state.counters["texts_per_draw"] = benchmark::Counter(g_formatted / n);
    state.counters["callbacks_per_draw"] = benchmark::Counter(g_called / n);
    state.counters["all_timed"] = benchmark::Counter(complete ? 1 : 0);
    state.counters["draw_us"] = benchmark::Counter(draw / n * 1e6);
    state.counters["callbacks_us"] = benchmark::Counter(callbacks / n * 1e6);
    state.counters["format_us"] = benchmark::Counter(g_formatSeconds / n * 1e6);
    state.counters["ratio"] = benchmark::Counter(g_formatSeconds > 0.0 ? callbacks / g_formatSeconds : 0.0);
    game.End();
}

BENCHMARK(BM_ScoreBugDrawAgainstItsFormatting)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
