// The ball's flight in one gameplay frame of 1/60 s with the trajectory predictor: while the
// predictor fills (a fresh prediction of a shot: 17 snapshots, 68 flight steps of the copy and
// the ball's own two), at its worst (96 snapshots, 384 steps in one call) and once it is full
// (about half a snapshot a frame); the peer is one bare integrator step. "budget" is the time as a
// share of the whole simulation frame of a headless 48-minute game in 10 s (about 58 us).
#include <benchmark/benchmark.h>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/predictor.h"
#include "common/code/standins/standin.h"

namespace {

constexpr double kBudgetSeconds = 58e-6;
constexpr float kFrame = 1.0f / 60.0f;

void ReportBudget(benchmark::State& state)
{
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The game ball with its body: a shot high over the court that meets nothing for many seconds.
struct BALL_COURT {
    BALL_RECORD* ball = nullptr;
    BALL_COURT()
    {
        StandIn_Reset();
        Ball_CreatePool(1);
        Ball_InitBodies();
        ball = Ball_GetGameBall();
        Launch();
    }
    ~BALL_COURT()
    {
        Predictor_Stop();
        Ball_FreeBodies();
        Ball_ReleasePool();
        StandIn_Reset();
    }
    void Launch()
    {
        Predictor_Stop();
        BALL_BODY* b = ball->physics;
        BallBody_InitMass(b);
        b->orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        b->position = VECTOR4{0.0f, 50000.0f, 0.0f, 1.0f};
        b->velocity = VECTOR4{80.0f, 600.0f, 120.0f, 0.0f};
        b->spin = VECTOR4{0.0f, 0.0f, -4096.0f, 0.0f};
        BallBody_SyncPositionFromCm(b);
        BallBody_SyncFromCm(b);
        ball->state = BALL_STATE_LOOSE;
        ball->flags = 0;
        ball->unspentStepTime = 0.0f;
    }
};

void BM_BallFlightFrameWhileThePredictorFills(benchmark::State& state)
{
    BALL_COURT c;
    for (auto _ : state) {
        c.Launch();
        Predictor_Start(c.ball);
        Ball_UpdateFlight(kFrame);
        StandIn_ClearLog();
    }
    ReportBudget(state);
}
BENCHMARK(BM_BallFlightFrameWhileThePredictorFills);

void BM_BallPredictorWorstAdvance(benchmark::State& state)
{
    BALL_COURT c;
    for (auto _ : state) {
        c.Launch();
        Predictor_Start(c.ball);
        Predictor_Advance(c.ball, 3.0f);  // 96 snapshots, 384 steps
        StandIn_ClearLog();
    }
    ReportBudget(state);
}
BENCHMARK(BM_BallPredictorWorstAdvance);

void BM_BallFlightFrameWithThePredictorFull(benchmark::State& state)
{
    BALL_COURT c;
    int32_t frames = 0;
    for (auto _ : state) {
        if (frames++ % 600 == 0) {  // ten seconds of flight, then a fresh one filled ahead
            state.PauseTiming();
            c.Launch();
            Predictor_Start(c.ball);
            for (int32_t i = 0; i < 6; ++i) Predictor_Advance(c.ball, 0.0f);
            state.ResumeTiming();
        }
        Ball_UpdateFlight(kFrame);
        StandIn_ClearLog();
    }
    state.counters["running"] = Predictor_IsRunning(c.ball);
    ReportBudget(state);
}
BENCHMARK(BM_BallFlightFrameWithThePredictorFull);

void BM_BallBodyIntegratorStep(benchmark::State& state)
{
    BALL_COURT c;
    alignas(16) BALL_BODY next{};
    for (auto _ : state) {
        BallBody_IntegrateGravity(&next, c.ball->physics, 1.0f / 128.0f, 0);
        benchmark::DoNotOptimize(next);
    }
    ReportBudget(state);
}
BENCHMARK(BM_BallBodyIntegratorStep);

}  // namespace
