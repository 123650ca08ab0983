// One frame's AI load on a staged court of ten players: the shot value of every player, the ball
// handler's pass plans with their lane evaluation to his four teammates, and one offensive
// formation. The budget is 0.2 ms on one core (1.2 % of a 60 fps frame); "budget" reports the
// frame's time as a share of it (below 1 keeps within it).
#include <benchmark/benchmark.h>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/passlane.h"
#include "basketball/code/ai/passplan.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/floorspot.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/scripted_game.h"

namespace {

constexpr double kBudgetSeconds = 0.2e-3;

// Home attacks +z from a spread half court; the away side guards a step inside each attacker.
struct AI_COURT : StatsGame {
    AI_COURT()
    {
        SetUp();
        Motion_InitRecords(0);
        FloorSpot_InitMirrorTables();
        Rand_GlobalSeed(11);
        const float xs[5] = {0.0f, 590.0f, -590.0f, 250.0f, -250.0f};
        const float zs[5] = {500.0f, 760.0f, 760.0f, 1150.0f, 1150.0f};
        for (int32_t n = 0; n < 5; ++n) {
            Actor(0, n)->motion->current.position = VECTOR4{xs[n], 0.0f, zs[n], 1.0f};
            Actor(1, n)->motion->current.position = VECTOR4{xs[n] * 0.85f, 0.0f, zs[n] + 90.0f, 1.0f};
        }
        Ball_SetGameBall(&ball);
        ball.holder = Actor(0, 0);
    }
    AI_COURT(const AI_COURT&) = delete;
    AI_COURT& operator=(const AI_COURT&) = delete;
    ~AI_COURT()
    {
        Ball_SetGameBall(nullptr);
        TearDown();
    }
};

float ShotValues(AI_COURT& c)
{
    float sum = 0.0f;
    for (int32_t s = 0; s < 2; ++s) {
        for (int32_t n = 0; n < 5; ++n) {
            SHOT_VALUE_QUERY q = {18.0f, 0.5f, 0, 0, 0.0f};
            sum += Shot_GetShotValue(c.Actor(s, n), c.Actor(s, n), &q);
        }
    }
    return sum;
}

float PassPlans(AI_COURT& c)
{
    float sum = 0.0f;
    for (int32_t n = 1; n < 5; ++n) {
        PASS_PLAN request = {};
        Pass_PlanTarget(&request, c.Actor(0, 0), c.Actor(0, n), 0);
        PassLane_Evaluate(&request, c.Actor(0, 0), c.Actor(0, n), 0);
        sum += request.pressure;
    }
    return sum;
}

uint32_t Formation(AI_COURT& c)
{
    FLOOR_SPOT_SET set;
    FloorSpot_BuildForHandler(&set, c.Side(0), c.Actor(0, 0));
    return set.placed;
}

void ReportBudget(benchmark::State& state)
{
    // elapsed / (iterations x budget): the frame's share of the budget (printed with a time unit).
    state.counters["budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AiShotValues10(benchmark::State& state)
{
    AI_COURT c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShotValues(c));
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_AiShotValues10);

void BM_AiPassPlans4(benchmark::State& state)
{
    AI_COURT c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PassPlans(c));
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_AiPassPlans4);

void BM_AiFormation(benchmark::State& state)
{
    AI_COURT c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Formation(c));
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_AiFormation);

void BM_AiFrameLoad(benchmark::State& state)
{
    AI_COURT c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShotValues(c));
        benchmark::DoNotOptimize(PassPlans(c));
        benchmark::DoNotOptimize(Formation(c));
        StandIn_ClearLog();
    }
    ReportBudget(state);
}
BENCHMARK(BM_AiFrameLoad);

}  // namespace
