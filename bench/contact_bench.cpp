// Player contact in a live game: one contact update for the ten players packed close enough to
// touch, the officials and every side-line actor; and the ball's sweep against the bodies for the
// steps of one frame's flight (a 60 Hz frame flies two 1/128 s steps), through the cluster and
// clear of it. Compare with BM_GameplayFrame of the same run; "share60Hz" is the part of a 60 Hz
// frame's 16.7 ms the work of one frame takes.
#include <benchmark/benchmark.h>

#include <vector>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/contact.h"
#include "bench/bench_game.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int32_t kStepsAFrame = 2;

// The ten players on a 5 x 2 grid 45 cm apart, each within reach of his neighbours.
struct CLUSTER {
    std::vector<COURT_ACTOR*> players;
    std::vector<VECTOR4> spots;
    explicit CLUSTER()
    {
        int32_t i = 0;
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p), ++i) {
            const VECTOR4 at{-90.0f + 45.0f * static_cast<float>(i % 5), 0.0f, 300.0f + 45.0f * static_cast<float>(i / 5), 1.0f};
            Motion_PlaceActor(p, 0, at.x, at.z);
            players.push_back(p);
            spots.push_back(at);
        }
    }
    // Back where they stood: the pushes of the last update undone.
    void Restore() const
    {
        for (size_t i = 0; i < players.size(); ++i) {
            MOTION_RECORD* m = players[i]->motion;
            Actor_SetPositionXZ(players[i], spots[i].x, spots[i].z);
            m->previous.position = m->current.position;
        }
    }
};

// Seconds a frame over the 60th of a second a frame may take.
void Share(benchmark::State& state)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["share60Hz"] = benchmark::Counter(frames / 60.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ContactUpdateAll(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    b.Game().Step(kFrame);
    CLUSTER cluster;
    int32_t actors = 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) actors += a->contact != nullptr ? 1 : 0;
    int64_t touches = 0;
    for (auto _ : state) {
        cluster.Restore();
        Contact_UpdateAll(kFrame);
        touches += Contact_HadPlayerContactNow(cluster.players[0]);
    }
    state.counters["actors"] = actors;
    state.counters["touching"] = static_cast<double>(touches) / static_cast<double>(state.iterations());
    Share(state);
}
BENCHMARK(BM_ContactUpdateAll)->Unit(benchmark::kMicrosecond);

int32_t IgnoreTouch(COURT_ACTOR*, BALL_RECORD*, const VECTOR4*, const VECTOR4*, BALL_SPHERE_HIT*) { return 2; }

// Argument 1: the ball's path runs through the cluster; 0: it passes 5 m clear of everyone.
void BM_ContactSweepBallFlightFrame(benchmark::State& state)
{
    BENCH_GAME b(state, true);
    if (!b.Started()) return;
    b.Game().Step(kFrame);
    CLUSTER cluster;
    b.Game().Step(kFrame);  // posed where they stand
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
    ball->state = BALL_STATE_LOOSE;
    // Everyone's body is swept and no one takes the ball or bends it: the sweep goes through all.
    for (COURT_ACTOR* p : cluster.players) {
        p->contact->touchCallback = IgnoreTouch;
        p->contact->jointMask = 0xFFFFFFFFu;
    }
    // One 1/128 s step of a ball at 10 m/s, low through the middle of the cluster or far from it.
    const float z = state.range(0) != 0 ? 322.0f : -500.0f;
    alignas(16) BALL_BODY from{}, to{};
    from.position = VECTOR4{-8.0f, 20.0f, z, 1.0f};
    to.position = VECTOR4{0.0f, 20.0f, z, 1.0f};
    float sum = 0.0f;
    for (auto _ : state) {
        for (int32_t s = 0; s < kStepsAFrame; ++s) sum += Contact_SweepBall(ball, &to.position, 1.0f / 128.0f, &from.position);
    }
    benchmark::DoNotOptimize(sum);
    Share(state);
}
BENCHMARK(BM_ContactSweepBallFlightFrame)->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

}  // namespace
