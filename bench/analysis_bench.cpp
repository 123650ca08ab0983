// The game analysis and the court light map against the headless budget of about 58 us a frame:
// one run of the analysis and the ranking over two teams of 13 (it reruns at most once per
// gameplay time, so it costs once at a break, not every frame), and the light-map tint of one
// model (one sample per model per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "basketball/code/director/gameanalysis.h"
#include "basketball/code/director/lightmap.h"
#include "bench/bench_game.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/texformat.h"
#include "gfx/texture.h"
#include "basketball/code/gamedata.h"

namespace {

void BM_GameAnalysisRun(benchmark::State& state)
{
    BENCH_GAME game(state);
    if (!game.Started()) return;
    // Every statistic is read whatever its value: the game's own (empty) lines cost as a full game's.
    for (auto _ : state) {
        GameAnalysis_Run();
        GameAnalysis_RankTeams();
        benchmark::DoNotOptimize(GameAnalysis_GetPlayer1());
    }
    GameAnalysis_Reset();
}
BENCHMARK(BM_GameAnalysisRun)->Unit(benchmark::kMicrosecond);

void BM_LightMapTintPerModel(benchmark::State& state)
{
    TEXTURE_RECORD map{};
    std::vector<uint8_t> texels(64 * 32, 128);
    map.format = TEXFMT_L8;
    map.element.code = TEXFMT_L8;
    map.width = 64;
    map.height = 32;
    map.depth = 1;
    map.flags = TEXTURE_KIND_2D | 1u << TEXFLAG_LEVELS_SHIFT;
    map.pixels = texels.data();
    if (!LightMap_Use(&map)) {
        state.SkipWithError("the light map was refused");
        return;
    }
    MATRIX4 world{};
    world.m[3][0] = 321.0f;
    world.m[3][2] = -777.0f;
    SCENE_NODE node{};
    node.boneMatrices = &world;
    MODEL_INSTANCE model{};
    model.nodeCount = 1;
    model.nodes = &node;
    float tint[4];
    for (auto _ : state) {
        LightMap_ModelTint(&model, 0, tint);
        benchmark::DoNotOptimize(tint[0]);
    }
    LightMap_Shutdown();
}
BENCHMARK(BM_LightMapTintPerModel);

}  // namespace
