// The group-scene choice over the 30-row phase-15 table (four-role rows drawing on both teams'
// courts and benches) and reaction starts for every player and bench player over the 80-entry
// gather-row table, on the headless game.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/emotionpick.h"
#include "basketball/code/ai/groupscene.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "bench/bench_game.h"
#include "tools/anim/clipwriter.h"

namespace {

// Makes clips in memory, points the game's scene and reaction tables at them, and times the code
// that chooses and starts from those tables. The tables refer to objects local to each benchmark,
// so both functions clear them before returning. This box owns a clip's bytes, and its pointer
// leads into its own memory, so it has to outlive every table entry that uses it.
struct BENCH_CLIP {
    std::vector<uint64_t> memory;
    ANM_CLIP* clip = nullptr;
};

// Fills the box with a 31-frame clip whose root moves evenly along one axis. The stored value is
// forward times 8 at the last frame: with forward 100, frame 15 holds 400 and frame 30 holds 800.
// It must fit 16 signed bits, so forward has to stay below 4096.
ANM_CLIP* MakeClip(BENCH_CLIP* box, float forward)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 31;
    c.duration = 1.0f;
    c.entries.resize(1);
    c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    c.entries[0].translations = {{0.0f, 0.0f, 0.0f}};
    for (uint32_t f = 0; f < c.frames; ++f)
        c.root.push_back({0, 0, static_cast<int16_t>(forward * 8.0f * static_cast<float>(f) / 30.0f), 0});
    const std::vector<uint8_t> bytes = ClipWriter_Write(c);
    // Whole 64-bit words give the clip 8-byte alignment. The size is rounded up with zeroed room
    // to spare: 100 bytes take 14 words, or 112 bytes.
    box->memory.assign(bytes.size() / 8 + 2, 0);
    std::memcpy(box->memory.data(), bytes.data(), bytes.size());
    const char* error = nullptr;
    Anm_CheckClip(reinterpret_cast<uint8_t*>(box->memory.data()), static_cast<uint32_t>(bytes.size()), false, &error);
    box->clip = reinterpret_cast<ANM_CLIP*>(box->memory.data());
    Anm_FixUpClip(box->clip);
    return box->clip;
}

struct BENCH_SET {
    uint32_t count;
    ANM_CLIP_SET_ENTRY entries[SCENE_ROLES];
};

void BM_GroupSceneChoice(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    Game_GetState()->phase = 15;
    BENCH_CLIP still;
    MakeClip(&still, 0.0f);
    BENCH_SET set{4, {}};
    // The two offsets put the four entries on the corners of a square: (0, 0), (60, 0), (0, 60)
    // and (60, 60).
    for (int32_t i = 0; i < 4; ++i)
        set.entries[i] = ANM_CLIP_SET_ENTRY{static_cast<uint32_t>(reinterpret_cast<uintptr_t>(still.clip)),
                                            60.0f * static_cast<float>(i % 2), 60.0f * static_cast<float>(i / 2), 0};
    int32_t n = 0;
    SCENE_ROW* rows = GroupScene_GetPhaseRows(5, &n);
    // Every row gets the same set, roles, weight and costs, so no row is favoured over another.
    for (int32_t r = 0; r < n; ++r) {
        rows[r] = SCENE_ROW{};
        rows[r].normal = &set;
        static const int32_t kRelations[4] = {1, 10, 15, 10};
        for (int32_t i = 0; i < 4; ++i)
            rows[r].roles[i] = SCENE_ROLE{kRelations[i], 0, 0, 1.0f, 1.0f, EMOTION_ANY_PLAYER};
        rows[r].tagsLow = SCENE_ROW_NO_CLEARANCE;
        rows[r].weight = 1.0f;
        rows[r].costA = rows[r].costB = 1.0f;
    }
    COURT_ACTOR* leader = TeamAI_GetHomeRecord()->onCourt;
    const bool oneRow = state.range(0) != 0;  // 1: the weighted one-row choice; 0: every row tried
    for (auto _ : state) {
        SCENE out{};
        benchmark::DoNotOptimize(oneRow ? GroupScene_ChooseByPhase(leader, &out, 4)
                                        : GroupScene_TryStartByPhase(leader, &out, 4));
    }
    // The rows still point at the local set, which must not be reached once this function returns.
    GroupScene_ClearPhaseRows();
}
BENCHMARK(BM_GroupSceneChoice)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReactionStarts(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    Game_GetState()->phase = 7;
    StandIn_SetAnswer("Game_IsGatherFlagSet", 1);
    GameFlow_GetState()->intensity = 2.0f;  // level 3: row 1 always
    // Sized once, up front; a column may therefore hold at most 80 entries, as i indexes this
    // vector directly.
    std::vector<BENCH_CLIP> clips(80);
    int32_t count = 0;
    for (int32_t column = 0; column < 2; ++column) {
        REACTION_ENTRY* entries = Reaction_GetEntries(1, column, &count);
        for (int32_t i = 0; i < count; ++i)
            entries[i].ref = CLIP_REF{MakeClip(&clips[i], 100.0f + static_cast<float>(i)), nullptr, CLIP_REF_CLIP};
    }
    Reaction_PrepareAllTables();
    // Gathered before the loop so that walking the two lists is not timed.
    std::vector<COURT_ACTOR*> actors;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) actors.push_back(a);
    for (COURT_ACTOR* a = Actor_GetBenchList(); a != nullptr; a = Actor_NextInKindList(a)) actors.push_back(a);
    for (auto _ : state) {
        for (COURT_ACTOR* a : actors) {
            // Cleared before each start, so a lock left from the previous pass does not carry
            // over.
            a->moveState->lock = 0;
            VECTOR4 p{};
            Actor_GetPosition(a, &p);
            // A point on the floor 300 further along z than the actor: from z = 100 the target is
            // at 400.
            const VECTOR4 target{p.x, 0.0f, p.z + 300.0f, 1.0f};
            benchmark::DoNotOptimize(Reaction_Start(a, &target, 0));
        }
    }
    // An iteration starts a reaction for all of them, so dividing its time by this count gives the
    // cost of one.
    state.counters["actors"] = static_cast<double>(actors.size());
    Emotion_ResetTables();
}
BENCHMARK(BM_ReactionStarts)->Unit(benchmark::kMicrosecond);

}  // namespace
