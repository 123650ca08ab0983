// One frame of the move system's work while a shot is in the air: the automatic block search
// (whether blocks are allowed, the nearest defender and attacker to the ball's coming point, the
// rim test and the block chooser over the 40-row air-move table) on the headless game's ten
// players, and beside it the box-out watch over the ten players (all asking to box out, the pairs
// it starts undone between frames) and the rebound timing planning the shot's lunges. Budget: 0.1 ms;
// "budget" reports the frame's time as a share of it (below 1 keeps within it).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/airmove.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/blockmove.h"
#include "basketball/code/ai/boxout.h"
#include "basketball/code/ai/screenmove.h"
#include "basketball/code/ai/standmove.h"
#include "basketball/code/mvs.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmclip.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/headless_game.h"
#include "tools/anim/clipwriter.h"

namespace {

constexpr double kBudgetSeconds = 0.1e-3;
constexpr float kBasketZ = 1272.54f;

struct alignas(16) CHUNK {
    uint8_t b[16];
};

// A one-second clip whose root rises 150 cm and runs 40 cm ahead, meeting the ball at 0.5 s,
// with a take-off window on the odd rows.
struct BENCH_CLIP {
    std::vector<CHUNK> memory;
    const ANM_CLIP* clip = nullptr;
    explicit BENCH_CLIP(bool window)
    {
        CLIP_WRITER_CLIP c;
        c.rate = 30;
        c.frames = 31;
        c.duration = 1.0f;
        c.entries.resize(1);
        c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
        c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
        for (uint32_t f = 0; f < c.frames; ++f) {
            const float k = static_cast<float>(f) / 30.0f;
            c.root.push_back({0, static_cast<int16_t>(150.0f * k * 8.0f), static_cast<int16_t>(40.0f * k * 8.0f), 0});
        }
        c.tokens.push_back({19, 0.5f, {}});
        if (window) {
            c.tokens.push_back({36, 0.2f, {}});
            c.tokens.push_back({37, 0.9f, {}});
        }
        const std::vector<uint8_t> bytes = ClipWriter_Write(c);
        memory.resize(bytes.size() / 16 + 2);
        std::memcpy(memory.data(), bytes.data(), bytes.size());
        ANM_CLIP* loaded = reinterpret_cast<ANM_CLIP*>(memory.data());
        const char* error = nullptr;
        if (Anm_CheckClip(memory.data()->b, static_cast<uint32_t>(bytes.size()), false, &error) && Anm_FixUpClip(loaded))
            clip = loaded;
    }
};

// A two-actor clip set over two bench clips, the second actor 60 cm behind the first.
struct BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

struct SHOT_COURT {
    HEADLESS_GAME game;
    BENCH_SET boxOutSet{};
    CONTROL_RECORD controls[10]{};
    COURT_ACTOR* players[10]{};
    int32_t playerCount = 0;
    BALL_BODY physics{};
    BALL_RECORD* ball = nullptr;
    BALL_BODY* poolPhysics = nullptr;
    COURT_ACTOR* defender = nullptr;
    std::unique_ptr<BENCH_CLIP> clips[2];
    bool ready = false;

    SHOT_COURT() = default;
    SHOT_COURT(const SHOT_COURT&) = delete;
    SHOT_COURT& operator=(const SHOT_COURT&) = delete;
    ~SHOT_COURT()
    {
        for (int32_t i = 0; i < playerCount; ++i) players[i]->control = nullptr;
        if (ball != nullptr && ball->physics == &physics) ball->physics = poolPhysics;
        for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) Mvs_SetBlockRow(i, nullptr, nullptr);
        Mvs_ClearBoxOutSets();
        game.Stop();
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }

    bool Build()
    {
        if (!game.Start()) return false;
        Game_SetPhase(PHASE_LIVE);
        GAME_STATE* g = Game_GetState();
        if (g->offence == nullptr || g->defence == nullptr) return false;
        clips[0] = std::make_unique<BENCH_CLIP>(false);
        clips[1] = std::make_unique<BENCH_CLIP>(true);
        if (clips[0]->clip == nullptr || clips[1]->clip == nullptr) return false;
        for (int32_t i = 0; i < BLOCK_TABLE_ROWS; ++i) Mvs_SetBlockRow(i, clips[i % 2]->clip, clips[(i + 1) % 2]->clip);
        // A half-court set: the attackers spread round the arc, each defender a step inside his man.
        const float xs[5] = {0.0f, 590.0f, -590.0f, 250.0f, -250.0f};
        const float zs[5] = {700.0f, 900.0f, 900.0f, 1150.0f, 1150.0f};
        COURT_ACTOR* a = g->offence->onCourt;
        COURT_ACTOR* d = g->defence->onCourt;
        for (int32_t n = 0; n < 5 && a != nullptr && d != nullptr; ++n) {
            Motion_PlaceActor(a, 1, xs[n], zs[n]);
            Motion_PlaceActor(d, 1, xs[n] * 0.9f, zs[n] + 90.0f);
            if (n == 0) defender = d;
            a = Actor_NextInKindList(a);
            d = Actor_NextInKindList(d);
            while (a != nullptr && a->team != g->offence) a = Actor_NextInKindList(a);
            while (d != nullptr && d->team != g->defence) d = Actor_NextInKindList(d);
        }
        // Every player asks to box out, faces the basket and has been in his move a while; every
        // box-out set plays the pair of bench clips.
        const ANGLE16 toBasket = static_cast<ANGLE16>(Game_GetOffenseDirection() > 0 ? 0 : 32768);
        for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr && playerCount < 10; p = Actor_NextInKindList(p)) {
            CONTROL_RECORD& k = controls[playerCount];
            k.controllerIndex = playerCount;
            k.stateBits = CONTROL_BOX_OUT;
            p->control = &k;
            Anm_SetActorFacing(p, toBasket);
            players[playerCount++] = p;
        }
        boxOutSet.count = 2;
        boxOutSet.entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0]->clip)), 0.0f, 0.0f, 0};
        boxOutSet.entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1]->clip)), 0.0f, -60.0f, 0};
        for (int32_t s = 0; s < BOX_OUT_STYLES; ++s)
            for (int32_t k = 0; k < BOX_OUT_SETS; ++k) {
                BOX_OUT_TABLE_SET ts = Mvs_GetBoxOutSet(s, k);
                for (int32_t i = 0; i < ts.count; ++i) ts.rows[i].set = reinterpret_cast<const SYNC_ANIM_SET*>(&boxOutSet);
            }
        Mvs_PrepareBoxOutRows();
        ball = Ball_GetGameBall();
        if (ball == nullptr || defender == nullptr) return false;
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_SHOT);
        poolPhysics = ball->physics;
        ball->physics = &physics;
        Ball_SetState(ball, BALL_STATE_SHOT);
        ball->shooter = g->offence->onCourt;
        ball->releaseTime = -1.0f;
        physics.position = {0.0f, 300.0f, 760.0f, 1.0f};
        physics.velocity = {0.0f, 350.0f, 650.0f, 0.0f};
        ready = true;
        return true;
    }
    // The pairs the last frame's watch started undone, and a new shot for the rebound timing.
    void NextFrame()
    {
        for (int32_t i = 0; i < playerCount; ++i) {
            COURT_ACTOR* p = players[i];
            p->moveState->lock &= ~MOVE_LOCK_LOCKED;
            if (p->moveState->current == &MoveDesc_BoxOut) Mvs_StartMove(p, &MoveDesc_Stand);
            p->moveState->lock &= ~MOVE_LOCK_LOCKED;
            p->moveState->timeInMove = 1.0f;
        }
        ball->releaseTime -= 1.0f;
    }
};

// The automatic block search of one frame, without starting the move (so every frame finds the
// same court): the tests, both nearest players and the defender's row choice.
const AIR_MOVE_ROW* AutoBlockSearch(SHOT_COURT& c, AIR_MOVE_CHOICE* choice)
{
    if (!Mvs_IsBlockAllowed(c.ball)) return nullptr;
    VECTOR4 p = c.physics.position;
    const float t = Mvs_GetBlockTuning()->predictAhead;
    p.x += c.physics.velocity.x * t;
    p.y += c.physics.velocity.y * t - 0.5f * BALL_GRAVITY * t * t;
    p.z += c.physics.velocity.z * t;
    COURT_ACTOR* defender = Mvs_FindNearestBlocker(c.ball, &p, 1);
    COURT_ACTOR* attacker = Mvs_FindNearestBlocker(c.ball, &p, 0);
    benchmark::DoNotOptimize(attacker);
    if (defender == nullptr || !Mvs_IsBallClearOfRim(&p)) return nullptr;
    static constexpr AIR_MOVE_LIMITS kLimits = {0x4000, 0.92f, 1.15f, 100.0f, -22.86f, 12.192f, 106.68f, 0};
    AirMove_SelectForBallPath(choice, defender, c.ball, &kLimits, Mvs_GetBlockTable(), BLOCK_TABLE_ROWS,
                              BLOCK_ROW_KINDS, 0, 1.0f, 0, 1);
    return choice->row;
}

void ReportBudget(benchmark::State& state)
{
    state.counters["budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ShotInAirAutoBlockSearch(benchmark::State& state)
{
    SHOT_COURT court;
    if (!court.Build()) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    SHOT_COURT* c = &court;
    AIR_MOVE_CHOICE choice;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AutoBlockSearch(*c, &choice));
        StandIn_ClearLog();
    }
    state.counters["rows"] = BLOCK_TABLE_ROWS;
    state.counters["found"] = choice.row != nullptr ? 1 : 0;  // the defender's row was chosen
    ReportBudget(state);
}
BENCHMARK(BM_ShotInAirAutoBlockSearch);

// One frame with a shot in the air: everything the move system does for it beside the players'
// own moves. The box-out watch for ten players and the rebound timing are added here.
void BM_ShotInAirFrame(benchmark::State& state)
{
    SHOT_COURT court;
    if (!court.Build()) {
        state.SkipWithError("the headless game did not start");
        return;
    }
    SHOT_COURT* c = &court;
    AIR_MOVE_CHOICE choice;
    int64_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c->NextFrame();
        StandIn_ClearLog();
        state.ResumeTiming();
        benchmark::DoNotOptimize(AutoBlockSearch(*c, &choice));
        Mvs_UpdateRebounds();
        Mvs_UpdateBoxOutWatch();
        state.PauseTiming();
        for (int32_t i = 0; i < c->playerCount; ++i) pairs += c->players[i]->moveState->current == &MoveDesc_BoxOut ? 1 : 0;
        state.ResumeTiming();
    }
    state.counters["boxOutPairs"] = static_cast<double>(pairs) / 2.0 / static_cast<double>(state.iterations());
    state.counters["lungePlanned"] = Mvs_GetReboundPlan()->planned;
    ReportBudget(state);
}
BENCHMARK(BM_ShotInAirFrame);

}  // namespace
