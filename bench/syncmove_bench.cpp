// The synchronized moves' candidate choice: 32 candidates of two roles, each role enumerated over
// one side's five players (25 bindings, both variants), on still clips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/syncmove.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/anmactor.h"
#include "tests/basketball/actor_fixture.h"
#include "tools/anim/clipwriter.h"

namespace {

// A count followed directly by its entries, the form in which a candidate's set is read through
// its address; the order of the members matters.
struct SYNC_BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[2];
};

void BM_SyncMoveChooseBest(benchmark::State& state)
{
    CLIP_WRITER_CLIP still;
    still.rate = 30;
    // 31 frames have 30 steps between them, which at 30 frames a second makes the duration of 1.0
    // s.
    still.frames = 31;
    still.duration = 1.0f;
    still.entries.resize(1);
    still.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    still.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
    for (uint32_t f = 0; f < still.frames; ++f) still.root.push_back({0, 0, static_cast<int16_t>(f), 0});
    const std::vector<uint8_t> bytes = ClipWriter_Write(still);
    std::vector<uint64_t> memory[2];
    ANM_CLIP* clips[2];
    for (int32_t k = 0; k < 2; ++k) {
        // Whole 64-bit words give the clip 8-byte alignment. The division rounds down, so the
        // extra words cover the remainder: 100 bytes get 14 words, or 112 bytes.
        memory[k].assign(bytes.size() / 8 + 2, 0);
        std::memcpy(memory[k].data(), bytes.data(), bytes.size());
        const char* error = nullptr;
        // The check comes before the fix-up, which then works only on bytes that have passed it.
        if (!Anm_CheckClip(reinterpret_cast<uint8_t*>(memory[k].data()), static_cast<uint32_t>(bytes.size()), false,
                           &error)) {
            state.SkipWithError("clip");
            return;
        }
        clips[k] = reinterpret_cast<ANM_CLIP*>(memory[k].data());
        Anm_FixUpClip(clips[k]);
    }

    // The teams, the links and the request keep pointers to these elements, so the vector must not
    // grow after this.
    std::vector<TEST_ACTOR> actors(10);
    TEAM_AI_RECORD home{}, away{};
    home.opponent = &away;
    away.opponent = &home;
    home.onCourt = &actors[0].actor;
    away.onCourt = &actors[5].actor;
    for (int32_t i = 0; i < 10; ++i) {
        COURT_ACTOR* a = &actors[i].actor;
        a->team = i < 5 ? &home : &away;
        // Chains each side's five players from its onCourt head: 0 to 4 and 5 to 9. Players 4 and
        // 9 get no link, which keeps the home chain from running on into the away side.
        if (i != 4 && i != 9) a->listLinkB = reinterpret_cast<intptr_t>(&actors[i + 1].actor);
        // Each side stands in a row at x = -300, -150, 0, 150 and 300, with the rows 120 units
        // apart and facing each other. Player 2 is at (0, -60) opposite player 7 at (0, 60).
        actors[i].motion.current.position = {static_cast<float>(i % 5) * 150.0f - 300.0f, 0.0f,
                                             i < 5 ? -60.0f : 60.0f, 1.0f};
        Anm_SetActorFacing(a, i < 5 ? 0 : 0x8000);
    }

    SYNC_BENCH_SET sets[32];
    SYNC_MOVE_CANDIDATE table[32] = {};
    for (int32_t c = 0; c < 32; ++c) {
        sets[c].count = 2;
        sets[c].entries[0] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[0])), 0.0f, 0.0f, 0};
        // Each candidate wants the second role somewhere else: x from -40 to 30, z from 80 to 173,
        // and a heading up to 3200 units off the half turn. Candidate 16 has x = -40, z = 128 and
        // exactly 0x8000.
        sets[c].entries[1] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(clips[1])),
                              static_cast<float>(c % 8) * 10.0f - 40.0f, 80.0f + static_cast<float>(c) * 3.0f,
                              0x8000 + (c - 16) * 200};
        // Both variants use the same set. The table holds its address, so sets has to stay in
        // place for as long as the table is searched.
        table[c].sets[0] = table[c].sets[1] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&sets[c]));
        table[c].roles[0] = {7, 0, 1.0f, 1.0f};
        table[c].roles[1] = {11, 0, 1.0f, 1.0f};
        table[c].flags = SYNC_FLAG_NO_PATH_TEST;
        // Preferences repeat 0, 1, 2, 3, so candidates 0 and 4 are equal here and differ by their
        // placement.
        table[c].preference = static_cast<float>(c % 4);
        table[c].distanceWeight = 1.0f;
        table[c].headingWeight = 1.0f;
    }
    SYNC_MOVE_REQUEST request{};
    // The request names the middle player of the home side and leaves its other fields zero.
    request.actors[0] = &actors[2].actor;
    SYNC_MOVE_SOLUTION solution{};
    float cost = 0.0f;
    for (auto _ : state) {
        cost = SyncMove_ChooseBest(table, 32, &request, &solution);
        benchmark::DoNotOptimize(cost);
        // Makes the compiler treat memory as read and changed, so the writes to solution can't be
        // dropped and the inputs are loaded anew in each iteration.
        benchmark::ClobberMemory();
    }
    state.counters["cost"] = cost;  // a fit was found: well below FLT_MAX
}
BENCHMARK(BM_SyncMoveChooseBest)->Unit(benchmark::kMicrosecond);

}  // namespace
