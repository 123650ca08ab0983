// The VIP system in a live frame: the VIP update with the home side recording its user and the
// away side playing back the sample VIP, and one clustering job over 160 points as the playback
// runs one a frame. Compare with BM_GameplayFrame of the same run; "share60Hz" is the part of a
// 60 Hz frame's 16.7 ms the work takes.
#include <benchmark/benchmark.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/cluster.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "common/code/shell/profile.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "bench/bench_game.h"
#include "tools/saves/vipwriter.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void Share(benchmark::State& state)
{
    state.counters["share60Hz"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameSeconds,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The profiles the game binds: a user on the home side and the sample VIP for the away side,
// made before the game starts and reset after it stops.
struct VIP_PROFILES {
    VIP_PROFILES()
    {
        Profile_ResetModuleForTest();
        Profile_Create(0, u"Ann", 0, 0);
        Profile_Create(3, u"Vip", 0, 0);
        VipWriter_Fill(Profile_GetVipBlock(3), VIP_WRITER_SAMPLE_SEED, u"Vip");
    }
    ~VIP_PROFILES() { Profile_ResetModuleForTest(); }
};

HEADLESS_GAME_OPTIONS VipOptions()
{
    HEADLESS_GAME_OPTIONS o;
    o.controllerSides[0] = 1;
    o.vipProfiles[1] = 3;
    return o;
}

// A game whose home user records and whose away side plays back the sample VIP.
class VIP_GAME : private VIP_PROFILES, public BENCH_GAME {
public:
    explicit VIP_GAME(benchmark::State& state) : VIP_PROFILES(), BENCH_GAME(state, VipOptions()) {}
};

void BM_VipUpdateRecordingOffence(benchmark::State& state)
{
    VIP_GAME g(state);
    if (!g.Started()) return;
    g.Game().Run(30);
    for (auto _ : state) {
        Vip_Update();
        TimerRoot_Get()->time += 1.0f / 60.0f;
        StandIn_ClearLog();
    }
    Share(state);
}
BENCHMARK(BM_VipUpdateRecordingOffence)->Unit(benchmark::kMicrosecond);

void BM_VipUpdatePlaybackOffence(benchmark::State& state)
{
    VIP_GAME g(state);
    if (!g.Started()) return;
    Game_GetState()->offence = TeamAI_GetAwayRecord();
    Ball_AttachToPlayer(Ball_GetGameBall(), TeamAI_GetAwayRecord()->onCourt);
    g.Game().Run(30);
    for (auto _ : state) {
        Vip_Update();
        TimerRoot_Get()->time += 1.0f / 60.0f;
        StandIn_ClearLog();
    }
    Share(state);
}
BENCHMARK(BM_VipUpdatePlaybackOffence)->Unit(benchmark::kMicrosecond);

// One clustering job of the playback: 160 points, six clusters, five passes.
CLUSTER_POINT g_benchPoints[CLUSTER_MAX_POINTS];

int32_t Fetch(int32_t, CLUSTER_POINT* out, int32_t capacity)
{
    for (int32_t i = 0; i < capacity && i < CLUSTER_MAX_POINTS; ++i) out[i] = g_benchPoints[i];
    return CLUSTER_MAX_POINTS;
}

void Seed(int32_t, CLUSTER_RECORD* clusters, int32_t k)
{
    for (int32_t i = 0; i < k; ++i) {
        clusters[i] = CLUSTER_RECORD{};
        clusters[i].id = static_cast<int8_t>(i);
        clusters[i].centreX = g_benchPoints[i * 25].cellX;
        clusters[i].centreZ = g_benchPoints[i * 25].cellZ;
    }
}

void BM_VipClusterJob(benchmark::State& state)
{
    uint32_t r = 71;
    for (CLUSTER_POINT& p : g_benchPoints) {
        r = r * 1664525u + 1013904223u;
        p = CLUSTER_POINT{static_cast<int8_t>(static_cast<int32_t>((r >> 8) % 45) - 22), static_cast<int8_t>(static_cast<int32_t>((r >> 16) % 40) + 2), -1};
    }
    for (auto _ : state) {
        Cluster_Begin(0, 6, 5, Fetch, Seed, nullptr);
        benchmark::DoNotOptimize(Cluster_Run());
    }
    Share(state);
}
BENCHMARK(BM_VipClusterJob)->Unit(benchmark::kMicrosecond);

}  // namespace
