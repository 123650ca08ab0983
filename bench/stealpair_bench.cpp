// The pair part of a steal request against a dribbler: the 62 main-table entries, both versions
// of each fitting, every one placed on the two players at its cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/playermotion.h"
#include "basketball/code/ai/stealpair.h"
#include "common/code/animation/anmactor.h"
#include "common/code/animation/anminstance.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/basketball/actor_fixture.h"
#include "tools/anim/clipwriter.h"
#include "bench/bench_clips.h"

namespace {

// Passed to the pair table through a cast to SYNC_ANIM_SET, so the count and the entries after it
// must keep that type's layout.
struct STEAL_BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

void BM_StealPairChoice(benchmark::State& state)
{
    std::vector<uint64_t> memory[2];
    ANM_CLIP* victim = BenchClip_Load(memory[0], BenchClip_Running({{36, 0.5f, {}}, {82, 0.6f, {}}}));
    ANM_CLIP* thief = BenchClip_Load(memory[1], BenchClip_Running({{18, 0.5f, {}}, {39, 0.9f, {}}}));
    if (victim == nullptr || thief == nullptr) {
        state.SkipWithError("clip");
        return;
    }
    // Entry 0 is the victim at the origin, entry 1 the thief 60 units away and turned by half a
    // circle. Clip addresses are stored in 32 bits.
    STEAL_BENCH_SET set{2, {{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(victim)), 0.0f, 0.0f, 0},
                            {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(thief)), 0.0f, 60.0f, 0x8000}}};
    int32_t n = 0;
    STEAL_PAIR_ENTRY* table = Mvs_GetStealPairTable(0, &n);
    // The table is the game's own and is changed in place below, so the entries are copied first
    // and put back at the end.
    std::vector<STEAL_PAIR_ENTRY> keep(table, table + n);
    for (int32_t i = 0; i < n; ++i) {
        STEAL_PAIR_ENTRY& e = table[i];
        e.sets[0] = e.sets[1] = reinterpret_cast<const SYNC_ANIM_SET*>(&set);
        // The widest limits, 0 to 40 in distance and the full circle in direction and facing, let
        // every entry go on to placement, the costly part being measured.
        e.distance[0] = 0.0f;
        e.distance[1] = 40.0f;
        e.direction[0] = e.facing[0] = -180;
        e.direction[1] = e.facing[1] = 180;
        e.minStealValue = 0.0f;
        e.mask = STEAL_PAIR_SIDE_RIGHT;  // a hand-2 dribble fits both versions
        // Measuring comes after the sets are replaced, so that the entry's figures belong to the
        // bench clips.
        Mvs_MeasureStealPairEntry(&e);
    }
    static const MOVE_DESCRIPTOR kDribble = {0x11u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    TEST_ACTOR handler, defender;
    defender.player.slot = 1;  // the handler keeps slot 0's dribble records
    handler.moveState.current = &kDribble;
    handler.moveState.moveFlags = 0x2;
    // The players stand 60 units apart and face opposite ways, just as the set places its two
    // roles.
    handler.motion.current.position = {0.0f, 0.0f, BASKET_Z - 600.0f, 1.0f};
    defender.motion.current.position = {0.0f, 0.0f, BASKET_Z - 540.0f, 1.0f};
    Anm_SetActorFacing(&handler.actor, 0);
    Anm_SetActorFacing(&defender.actor, 0x8000);
    handler.instance.slotA->clip = victim;
    handler.instance.slotA->time = 0.2f;
    StandIn_Reset();
    // An ankle-breaker dribble that leaves the ball in hand A.
    PlayerMotion_GetSlot(&handler.actor)->state = 6;
    PlayerMotionDribble_GetRequest(&handler.actor)->rowWord = 2;
    Rand_GlobalSeed(3);
    int32_t chosen = 0;
    for (auto _ : state) {
        const STEAL_PAIR_ENTRY* entry = nullptr;
        int32_t mirrored = 0;
        float start = 0.0f;
        StandIn_ClearLog();
        // The results are summed over the loop so that a run in which no pair was ever found ends
        // as an error, not as a misleadingly fast time.
        chosen += Mvs_ChooseStealPair(table, n, &handler.actor, &defender.actor, 100.0f, &entry, &mirrored, &start);
        benchmark::DoNotOptimize(entry);
    }
    if (chosen == 0) state.SkipWithError("no pair chosen");
    // The library may call this function several times while it settles the iteration count.
    // Without this, the next call would save the changed entries as the originals, and other users
    // of the table would see them too.
    for (int32_t i = 0; i < n; ++i) table[i] = keep[i];
    // The motion slot and the dribble request are reached through the actor's slot number and are
    // not part of the local actor, so they are cleared by hand.
    PlayerMotion_GetSlot(&handler.actor)->state = 0;
    PlayerMotionDribble_GetRequest(&handler.actor)->rowWord = 0;
    StandIn_Reset();
}
BENCHMARK(BM_StealPairChoice)->Unit(benchmark::kMicrosecond);

}  // namespace
