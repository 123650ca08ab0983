// One steal request against a dribbler: the pair part (the 62 main-table entries, both versions
// of each fitting, every one placed on the two players at its cost) and then the reach choice over
// the 41 reach entries with the aim point through the cone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/reach.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tools/anim/clipwriter.h"
#include "bench/bench_clips.h"

namespace {

// Laid out by hand so that it can be cast to SYNC_ANIM_SET below: the count comes first and the
// entries follow it inline, so the order and types of the fields must match what the pair code
// reads.
struct REACH_BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

// Points the game's own pair and reach tables at bench clips, times the two choices, then puts the
// shared state back. Every exit after the tables change must run through the teardown, because
// they hold pointers to locals.
void BM_StealRequestPairThenReach(benchmark::State& state)
{
    std::vector<uint64_t> memory[3];
    ANM_CLIP* victim = BenchClip_Load(memory[0], BenchClip_Running({{36, 0.5f, {}}, {82, 0.6f, {}}}));
    ANM_CLIP* thief = BenchClip_Load(memory[1], BenchClip_Running({{18, 0.5f, {}}, {39, 0.9f, {}}}));
    ANM_CLIP* reach = BenchClip_Load(memory[2], BenchClip_Running({{37, 0.4f, {}}}));
    // Leaving here needs no teardown, as no shared table has been changed yet.
    if (victim == nullptr || thief == nullptr || reach == nullptr) {
        state.SkipWithError("clip");
        return;
    }
    REACH_BENCH_SET set{2, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(victim)), 0.0f, 0.0f, 0},
                            {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thief)), 0.0f, 60.0f, 0x8000}}};
    int32_t n = 0;
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, &n);
    // A full copy, taken before the loop overwrites the entries, is what the teardown restores.
    std::vector<STEAL_PAIR_ENTRY> keep(table, table + n);
    for (int32_t i = 0; i < n; ++i) {
        STEAL_PAIR_ENTRY& e = table[i];
        e.sets[0] = e.sets[1] = reinterpret_cast<const SYNC_ANIM_SET*>(&set);
        e.distance[0] = 0.0f;
        e.distance[1] = 40.0f;
        // Direction and facing cover the whole circle, so no entry drops out by angle and the
        // search keeps its full length.
        e.direction[0] = e.facing[0] = -180;
        e.direction[1] = e.facing[1] = 180;
        e.minStealValue = 0.0f;
        e.mask = STEAL_PAIR_SIDE_RIGHT;
        // Measured last, once the entry has its clip sets and limits.
        Mvs_MeasureStealPairEntry(&e);
    }
    // The clips go in before Mvs_ReachInit so that it works from them; the teardown keeps the same
    // order.
    for (int32_t i = 0; i < REACH_ENTRIES; ++i) Mvs_GetReachEntry(i)->clips[0] = Mvs_GetReachEntry(i)->clips[1] = reach;
    Mvs_ReachInit();
    static const MOVE_DESCRIPTOR kDribble = {0x11u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    TEST_ACTOR handler, defender;
    defender.player.slot = 1;  // the handler keeps slot 0's dribble records
    handler.moveState.current = &kDribble;
    handler.moveState.moveFlags = 0x2;
    handler.motion.current.position = {0.0f, 0.0f, BASKET_Z - 600.0f, 1.0f};
    // 30 across and 60 nearer the basket than the handler, about 67 apart.
    defender.motion.current.position = {30.0f, 0.0f, BASKET_Z - 540.0f, 1.0f};
    Anm_SetActorFacing(&handler.actor, 0);
    Anm_SetActorFacing(&defender.actor, 0x8000);
    handler.instance.slotA->clip = victim;
    handler.instance.slotA->time = 0.2f;
    handler.actor.ballMask = ~0u;
    Ball_CreatePool(1);
    BALL_RECORD* ball = Ball_GetList();
    BALL_BODY body{};
    // The local body is lent only to a ball that has none; the position written below goes through
    // this pointer.
    if (ball->physics == nullptr) ball->physics = &body;
    Ball_SetGameBall(ball);
    Ball_AttachToPlayer(ball, &handler.actor);
    ball->physics->position = {10.0f, 90.0f, BASKET_Z - 590.0f, 1.0f};
    StandIn_Reset();
    // An ankle-breaker dribble that leaves the ball in hand A.
    PlayerMotion_GetSlot(&handler.actor)->state = 6;
    PlayerMotionDribble_GetRequest(&handler.actor)->rowWord = 2;
    // A fixed seed, set once outside the loop, gives each run the same sequence of draws.
    Rand_GlobalSeed(3);
    int32_t pairs = 0, reaches = 0;
    for (auto _ : state) {
        const STEAL_PAIR_ENTRY* entry = nullptr;
        int32_t mirrored = 0;
        float start = 0.0f;
        StandIn_ClearLog();
        pairs += Mvs_ChooseStealPair(table, n, &handler.actor, &defender.actor, 100.0f, &entry, &mirrored, &start);
        // Puts the last use far in the past, so the entry picked in one pass does not count as
        // recent in the next. These writes are part of the timed work.
        for (int32_t i = 0; i < REACH_ENTRIES; ++i) Mvs_GetReachEntry(i)->lastUsed = -1000000;
        REACH_PARAMS p{};
        // A negative result means no entry, so this adds 1 only for a pass that found a reach.
        reaches += Mvs_ReachChooseEntry(&defender.actor, &p) >= 0;
        benchmark::DoNotOptimize(entry);
        benchmark::DoNotOptimize(p);
    }
    // Without both kinds of success the time would describe a search that gives up. There is no
    // return, so the teardown still runs.
    if (pairs == 0 || reaches == 0) state.SkipWithError("no pair or no reach chosen");
    Ball_Release(ball, BALL_STATE_LOOSE);
    PlayerMotion_GetSlot(&handler.actor)->state = 0;
    PlayerMotionDribble_GetRequest(&handler.actor)->rowWord = 0;
    // Takes back only the lent body, which dies with this function.
    if (ball->physics == &body) ball->physics = nullptr;
    Ball_SetGameBall(nullptr);
    Ball_CreatePool(0);
    for (int32_t i = 0; i < REACH_ENTRIES; ++i) Mvs_GetReachEntry(i)->clips[0] = Mvs_GetReachEntry(i)->clips[1] = nullptr;
    Mvs_ReachInit();
    // Drops the pointers to the local set before it goes out of scope.
    for (int32_t i = 0; i < n; ++i) table[i] = keep[i];
    PlayerMotion_GetSlot(&handler.actor)->state = 0;
    PlayerMotionDribble_GetRequest(&handler.actor)->rowWord = 0;
    StandIn_Reset();
}
BENCHMARK(BM_StealRequestPairThenReach)->Unit(benchmark::kMicrosecond);

}  // namespace
