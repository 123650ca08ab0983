// A whole computer game on the program's game module over the written game folder: two computer
// sides from the options' warm-up and intro through the opening jump ball to the final buzzer,
// with no input. The wall time of the game
// and the shares of the gameplay frame's steps (team play, behaviours, moves, motion, ball flight)
// are reported, with the game's frames; the argument is the period length in minutes.
// Compare with BM_GameplayFrame, the gameplay skeleton's frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/code/gamemodes/gamesettings.h"
#include "bench/whole_game_env.h"
#include "basketball/code/director/sequences.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/arena/crowdanim.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/uniformart.h"
#include "common/code/content/capsule.h"
#include "common/code/content/crowd.h"
#include "common/code/menus/layout.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "core/random.h"
#include "core/ticks.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/profmarker.h"
#include "host/gfx/gfx.h"
#include "host/os/files.h"
#include "host/os/os.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/loader/loader.h"
#include "tests/support/headless_game.h"
#include "tests/support/headless_machine.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/resource.h"

namespace {

void BM_WholeComputerGame(benchmark::State& state)
{
    WHOLE_GAME_ENV env(true);
    // The options' warm-up and intro before the opening tip, as the attract game and an exhibition
    // play them (once the toss after the intro never came and the game never ended), with the game
    // clock's own period length.
    GameSettings_GetRecord()->quarterLength = static_cast<int32_t>(state.range(0));
    if (!env.ready || !env.Load()) {
        state.SkipWithError("the game did not load");
        return;
    }
    const uint32_t steps[] = {GAMEPLAY_MARKER_TEAM_PLAY, GAMEPLAY_MARKER_BEHAVIOURS, GAMEPLAY_MARKER_MOVES, GAMEPLAY_MARKER_MOTION,
                              GAMEPLAY_MARKER_BALL_FLIGHT};
    const char* names[] = {"team_play", "behaviours", "moves", "motion", "ball_flight"};
    int64_t before[5] = {};
    // As the program without a display: nothing is drawn. HOOP_BENCH_GAME_PICTURES=1 keeps
    // pictures on, as with a display, for the digest to show that leaving them out changes no play.
    const char* pictures = std::getenv("HOOP_BENCH_GAME_PICTURES");
    Gfx_SetPicturesDrawn(pictures != nullptr && std::atoi(pictures) != 0 ? 1 : 0);
    Game_SetStepTiming(1);
    int64_t frames = 0, gameTicks = 0;
    uint32_t seed = 1;
    // HOOP_BENCH_GAME_HASH=N folds the state hash of every Nth frame into a digest that is printed
    // at the end of the game: work on speed must leave it where it was (the hashing slows the run).
    const char* hashWanted = std::getenv("HOOP_BENCH_GAME_HASH");
    const int32_t hashEvery = hashWanted != nullptr ? std::atoi(hashWanted) : 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t i = 0; i < 5; ++i) before[i] -= Prof_GetMarker(steps[i]).totalTicks;
        WHOLE_GAME_ENV::StartComputerGame(seed++);
        const int64_t start = Time_ReadTicks();
        state.ResumeTiming();
        int32_t n = 0;
        uint64_t digest = 1469598103934665603ull;
        for (; n < 10000000 && !(Game_GetState()->gameOver != 0 && Game_GetState()->periodEnded != 0 && GameEnd_IsRunning() != 0); ++n) {
            Game_MenuUpdate(nullptr);
            if (hashEvery > 0 && n % hashEvery == 0) digest = (digest ^ HeadlessGame_StateHash()) * 1099511628211ull;
        }
        if (hashEvery > 0) std::printf("seed %u: %d frames, state digest %016llx\n", seed - 1, n, static_cast<unsigned long long>(digest));
        state.PauseTiming();
        gameTicks += Time_ReadTicks() - start;
        frames += n;
        const bool over = Game_GetState()->gameOver != 0;
        Game_Unload();
        for (int32_t i = 0; i < 5; ++i) before[i] += Prof_GetMarker(steps[i]).totalTicks;
        state.ResumeTiming();
        if (!over) {
            state.SkipWithError("the game did not end");
            break;
        }
    }
    Game_SetStepTiming(0);
    Gfx_SetPicturesDrawn(1);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    for (int32_t i = 0; i < 5; ++i)
        state.counters[std::string("share_") + names[i]] = gameTicks > 0 ? static_cast<double>(before[i]) / static_cast<double>(gameTicks) : 0.0;
}
// A whole game takes minutes of wall time, too long for the smoke run of every benchmark: it is
// registered only when HOOP_BENCH_GAME_MINUTES names the period length (1 plays four one-minute
// periods, 12 the 48 minutes of a game). The goal for 12 is under 10 s.
[[maybe_unused]] const int kRegistered = [] {
    const char* minutes = std::getenv("HOOP_BENCH_GAME_MINUTES");
    const int n = minutes != nullptr ? std::atoi(minutes) : 0;
    if (n > 0) benchmark::RegisterBenchmark("BM_WholeComputerGame", BM_WholeComputerGame)->Arg(n)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
    return n;
}();

}  // namespace
