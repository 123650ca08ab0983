// One gameplay frame of a regular game (the pools' 60 actors, one ball) from the tip-off that the
// headless game waits in: the frame's order, clamps, hidden-player walks, head tracking and model
// clocks with every built system's update. And the figure each issue reports: 600 frames of live
// play after the opening tip of a computer-against-computer game on the program's game module,
// every built system running, as time a frame and as a share of the 58 us a frame that plays a
// 48-minute game headless in 10 s.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/bench_game.h"
#include "bench/whole_game_env.h"

namespace {

constexpr double kFrameBudgetSeconds = 58e-6;
constexpr int32_t kLiveFrames = 600;

void BM_GameplayFrame(benchmark::State& state)
{
    BENCH_GAME b(state);
    if (!b.Started()) return;
    for (auto _ : state) {
        b.Game().Step(1.0f / 60.0f);
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

// How much the ten on-court players moved over the timed frames and how many of those frames
// were live play: a figure of players who stand still measures less than a game.
class LIVE_PLAY_WATCH {
public:
    void Begin()
    {
        *this = LIVE_PLAY_WATCH{};
        Look();
    }
    void Frame()
    {
        ++m_frames;
        m_live += Game_GetPhase() == PHASE_LIVE ? 1 : 0;
        Look();
    }
    // Metres walked or run by the ten together, and the players who covered a metre or more.
    double MetresRun() const { return m_path / 100.0; }
    int32_t Movers() const
    {
        int32_t n = 0;
        for (const SEEN& s : m_seen) n += s.path >= 100.0 ? 1 : 0;
        return n;
    }
    int32_t LiveFrames() const { return m_live; }
    // Live play over the frames watched: the phase live in most of them, the ten together running
    // 20 m (the benchmark's seed gives several times that), six of them a metre or more each.
    // Players who stand still cover a few centimetres.
    bool Played() const { return 2 * m_live > m_frames && MetresRun() >= 20.0 && Movers() >= 6; }

private:
    struct SEEN {
        const COURT_ACTOR* actor = nullptr;
        float x = 0.0f, z = 0.0f;
        double path = 0.0;  // cm
    };
    void Look()
    {
        int32_t i = 0;
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr && i < kPlayers; a = Actor_NextInKindList(a), ++i) {
            SEEN& s = m_seen[i];
            const VECTOR4& at = a->motion->current.position;
            // A player who came on in a substitution starts his own count where he stands.
            if (s.actor != a) s = SEEN{a, at.x, at.z, 0.0};
            const double step = std::hypot(at.x - s.x, at.z - s.z);
            s.path += step;
            m_path += step;
            s.x = at.x;
            s.z = at.z;
        }
    }
    static constexpr int32_t kPlayers = 10;
    SEEN m_seen[kPlayers];
    double m_path = 0.0;
    int32_t m_frames = 0;
    int32_t m_live = 0;
};

// An iteration is 600 frames of the game module in live play after the opening tip of a
// computer-against-computer game on the written game folder; the game's start and its frames up
// to the tip are not timed. Every iteration plays the same seed from a fresh start.
void BM_HeadlessGameLivePlay(benchmark::State& state)
{
    // The dressed roster: the smoke run fails on a loader item that does not load.
    WHOLE_GAME_ENV env(true);
    // Straight to the tip-off of a twelve-minute quarter, without the warm-up and intro.
    GameSettings_GetRecord()->intro = 0;
    GameSettings_GetRecord()->quarterLength = 12;
    if (!env.ready || !env.Load()) {
        state.SkipWithError("the game did not load");
        return;
    }
    // Watched in the timed frames: ten distances a frame, a few hundred nanoseconds of the 600.
    LIVE_PLAY_WATCH watch;
    double metres = 0.0, movers = 0.0, live = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = WHOLE_GAME_ENV::StartComputerGame(1) && WHOLE_GAME_ENV::RunUntilLiveAfterTip(60 * 90);
        watch.Begin();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the computer game did not reach live play after the tip");
            break;
        }
        for (int32_t f = 0; f < kLiveFrames; ++f) {
            Game_MenuUpdate(nullptr);
            watch.Frame();
        }
        state.PauseTiming();
        Game_Unload();
        state.ResumeTiming();
        metres += watch.MetresRun();
        movers += watch.Movers();
        live += watch.LiveFrames();
        if (!watch.Played()) {
            state.SkipWithError("the players stood still or play was not live in the timed frames");
            break;
        }
    }
    if (Game_IsLoaded() != 0) Game_Unload();
    const double frames = static_cast<double>(state.iterations()) * kLiveFrames;
    state.counters["us_per_frame"] = benchmark::Counter(frames / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget"] =
        benchmark::Counter(frames * kFrameBudgetSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["metres_run"] = benchmark::Counter(metres, benchmark::Counter::kAvgIterations);
    state.counters["movers"] = benchmark::Counter(movers, benchmark::Counter::kAvgIterations);
    state.counters["live_share"] = frames > 0 ? live / frames : 0.0;
}
BENCHMARK(BM_HeadlessGameLivePlay)->Unit(benchmark::kMillisecond);

}  // namespace
