// One shot's release (planning, the trial search and the launch) for a long miss and a close make,
// and at its worst (32 trials that never end as planned); the peer is one real flight of the same
// shot, every step of it. "game" is the share of a headless 48-minute game's 10 s that 200 such
// releases take. Then the ball-in-hand track for ten players a frame, built anew (every clip
// changes) and only evaluated (the usual frame); "budget" is its share of the 58 us frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballflight.h"
#include "basketball/code/ai/balltrack.h"
#include "basketball/code/ai/predictor.h"
#include "basketball/code/ai/shotplan.h"
#include "basketball/code/ai/shotrelease.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tests/basketball/ai/volume_fixture.h"
#include "tests/common/animation/clip_fixture.h"

namespace {

constexpr double kFrameBudget = 58e-6;
constexpr double kGameBudget = 10.0;
constexpr double kShotsAGame = 200.0;
constexpr float kRingZ = 1272.54f;

struct SHOT_COURT {
    BALL_RECORD* ball = nullptr;
    SHOT_COURT()
    {
        StandIn_Reset();
        Ball_CreatePool(1);
        Ball_InitBodies();
        ball = Ball_GetGameBall();
    }
    ~SHOT_COURT()
    {
        Predictor_Stop();
        Ball_FreeBodies();
        Ball_ReleasePool();
        StandIn_Reset();
    }
    void Place(float out)
    {
        BALL_BODY* b = ball->physics;
        BallBody_InitMass(b);
        b->orientation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
        b->position = VECTOR4{0.0f, 230.0f, kRingZ - out, 1.0f};
        b->velocity = b->spin = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        BallBody_SyncPositionFromCm(b);
        BallBody_SyncFromCm(b);
        ball->state = BALL_STATE_SHOT;
        ball->flags = 0;
        ball->unspentStepTime = 0.0f;
    }
};

void ReportGame(benchmark::State& state)
{
    state.counters["game"] = benchmark::Counter(static_cast<double>(state.iterations()) * kGameBudget / kShotsAGame,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Release(benchmark::State& state, float out, float p, bool walled = false)
{
    SHOT_COURT c;
    // A wall across the court, higher than any arc, just ahead of the release.
    std::unique_ptr<STATIC_VOLUMES> wall;
    if (walled) {
        const float z = kRingZ - out + 20.0f;
        wall = std::make_unique<STATIC_VOLUMES>(std::vector<VOLUME_WRITER_ELEMENT>{
            VolumeWriter_Box(1, VECTOR4{-1000.0f, -100.0f, z, 1.0f}, VECTOR4{1000.0f, 2000.0f, z + 10.0f, 1.0f})});
    }
    Rand_GlobalSeed(3);
    int64_t tries = 0;
    for (auto _ : state) {
        c.Place(out);
        Shot_ReleaseJumpShot(c.ball, 1, p, 0, 0);
        tries += Shot_GetPlan()->tries;
        StandIn_ClearLog();
    }
    state.counters["tries"] = static_cast<double>(tries) / static_cast<double>(state.iterations());
    ReportGame(state);
}

void BM_ShotReleaseLongMiss(benchmark::State& state) { Release(state, 731.52f, 0.0f); }
BENCHMARK(BM_ShotReleaseLongMiss)->Unit(benchmark::kMicrosecond);

void BM_ShotReleaseCloseMake(benchmark::State& state) { Release(state, 150.0f, 1.0f); }
BENCHMARK(BM_ShotReleaseCloseMake)->Unit(benchmark::kMicrosecond);

void BM_ShotReleaseThirtyTwoTouchedTrials(benchmark::State& state)
{
    // A wall a step or two ahead: no trial can go in, and all 32 end there.
    Release(state, 731.52f, 1.0f, true);
}
BENCHMARK(BM_ShotReleaseThirtyTwoTouchedTrials)->Unit(benchmark::kMicrosecond);

void BM_ShotReleaseHeaveMadeFromHalfCourt(benchmark::State& state)
{
    // A made heave from 20 m: the trials fly their whole arcs, and many of them miss.
    Release(state, 2000.0f, 1.0f);
}
BENCHMARK(BM_ShotReleaseHeaveMadeFromHalfCourt)->Unit(benchmark::kMicrosecond);

void BM_ShotRealFlightOfTheLongMiss(benchmark::State& state)
{
    SHOT_COURT c;
    Rand_GlobalSeed(3);
    c.Place(731.52f);
    Shot_ReleaseJumpShot(c.ball, 1, 0.0f, 0, 0);
    const BALL_BODY launched = *c.ball->physics;
    const BALL_RECORD record = *c.ball;
    for (auto _ : state) {
        *c.ball->physics = launched;
        BALL_BODY* keep = c.ball->physics;
        *c.ball = record;
        c.ball->physics = keep;
        for (int32_t i = 0; i < 256 && c.ball->state != BALL_STATE_LOOSE; ++i) Ball_SimulateStep(c.ball, 1);
        StandIn_ClearLog();
    }
    ReportGame(state);
}
BENCHMARK(BM_ShotRealFlightOfTheLongMiss)->Unit(benchmark::kMicrosecond);

// Ten players each holding a ball clip: a looping dribble with a release, a floor touch and a catch.
struct TRACK_COURT {
    std::vector<std::unique_ptr<TEST_ACTOR>> actors;
    std::vector<std::unique_ptr<CLIP_MEMORY>> clips;
    TRACK_COURT()
    {
        StandIn_Reset();
        BallTrack_InitAll(10);
        for (int32_t k = 0; k < 2; ++k) {
            CLIP_WRITER_CLIP c = ClipFixture_OneSecond();
            c.entries.resize(21);
            c.entries[20].translations.assign(c.frames, CLIP_WRITER_VEC3{20.0f, 100.0f, 25.0f});
            c.entries[14].translations.assign(c.frames, CLIP_WRITER_VEC3{-20.0f, 100.0f, 25.0f});
            c.flags = ANM_CLIP_LOOPING;
            c.tokens = {{21, 0.0f, {}}, {24, 0.2f, {}}, {49, 0.35f, {}}, {21, 0.5f, {}}, {24, 0.7f, {}}, {49, 0.85f, {}}};
            if (k == 1) c.tokens.push_back({22, 0.95f, {}});
            clips.push_back(std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c)));
            clips.back()->Loaded();
        }
        for (int32_t i = 0; i < 10; ++i) {
            actors.push_back(std::make_unique<TEST_ACTOR>());
            actors.back()->player.slot = i;
            actors.back()->instance.slotA->clip = clips[0]->Clip();
            Anm_WritePose(&actors.back()->instance)->entry[20].translation = {20.0f, 100.0f, 25.0f, 1.0f};
        }
    }
    ~TRACK_COURT()
    {
        BallTrack_FreeAll();
        StandIn_Reset();
    }
};

// One frame of the ten placements; rebuild: each player's clip changes, so his track is built anew.
void TrackFrames(benchmark::State& state, bool rebuild)
{
    TRACK_COURT c;
    int32_t k = 0;
    float t = 0.0f;
    for (auto _ : state) {
        k ^= 1;
        t = t > 0.98f ? 0.0f : t + 1.0f / 60.0f;
        for (int32_t i = 0; i < 10; ++i) {
            TEST_ACTOR& a = *c.actors[static_cast<size_t>(i)];
            if (rebuild) a.instance.slotA->clip = c.clips[static_cast<size_t>(k)]->Clip();
            a.instance.slotA->time = rebuild ? 0.1f * static_cast<float>(i) : t;
            VECTOR4 p;
            QUATERNION q;
            BallTrack_GetBallPlacement(&a.actor, &p, &q);
            benchmark::DoNotOptimize(p);
        }
    }
    state.counters["budget"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudget,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BallTrackTenPlayersBuiltAnew(benchmark::State& state) { TrackFrames(state, true); }
BENCHMARK(BM_BallTrackTenPlayersBuiltAnew)->Unit(benchmark::kMicrosecond);

void BM_BallTrackTenPlayersEvaluated(benchmark::State& state) { TrackFrames(state, false); }
BENCHMARK(BM_BallTrackTenPlayersEvaluated)->Unit(benchmark::kMicrosecond);

}  // namespace
