// The set play's cost in a frame: the runner's update of a running play (the sample "Motion Clear
// Out", whose REPEAT keeps it going) plus the set-up's step for the five (the slot moves and the
// readiness test), against one whole gameplay frame of the headless game in the same run. Target:
// under 0.01 ms a frame, well under a hundredth of the 16.7 ms of a 60 Hz frame. Peer:
// BM_GameplaySkeletonFrame.
#include <benchmark/benchmark.h>

#include <vector>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/playrun.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "bench/bench_game.h"
#include "common/code/standins/standin.h"
#include "tools/plays/playswriter.h"

namespace {

void BM_PlayRunFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    const std::vector<uint8_t> book = Plays_SampleFile();
    if (!Playbook_Load(book.data(), static_cast<uint32_t>(book.size()))) {
        state.SkipWithError("the sample playbook did not load");
        return;
    }
    TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    PLAY_RUN_STATE* run = PlayRun_Get();
    for (int32_t i = 0; i < PLAY_PLAYERS; ++i) run->players[i] = TeamAI_FindPlayerById(home, i + 1);
    Ball_AttachToPlayer(Ball_GetGameBall(), run->players[0]);
    Play_Begin(run, Play_Get(PlayRef_Make(0, 1)), 1.0f, 0);
    TeamPlay_GetBlock(home)->state = TEAM_STATE_RUN_PLAY;
    for (auto _ : state) {
        Play_Update(run, 1.0f / 60.0f);
        PlayRun_MoveSlots(home, 0);
        benchmark::DoNotOptimize(PlayRun_AreSlotsReady(home));
        StandIn_ClearLog();
        if (run->finished) Play_Begin(run, run->play, 1.0f, 0);
    }
    Playbook_Release();
}
BENCHMARK(BM_PlayRunFrame);

void BM_GameplaySkeletonFrame(benchmark::State& state)
{
    BENCH_GAME game(state, true);
    if (!game.Started()) return;
    for (auto _ : state) {
        game.Game().Step();
        StandIn_ClearLog();
    }
}
BENCHMARK(BM_GameplaySkeletonFrame);

}  // namespace
