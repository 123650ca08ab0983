// One frame of the close crowd and the aisle walkers: the crowd scene's step with its 60 actors
// each posed (one clip sample and one skeleton composition an actor) and 100 walkers stepped and
// posed along their paths, against one plain clip sample of the animation layer for each of the
// 160. Reported per frame; the share of a 60 Hz frame is the time over 16.7 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_handlers.h"
#include "common/code/animation/anmsample.h"
#include "common/code/arena/crowdanim.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "common/code/arena/stadium.h"
#include "tools/anim/clipwriter.h"
#include "tools/archive/archive.h"
#include "tools/content/crowdwriter.h"
#include "tools/game/crowdscenewriter.h"
#include "tools/game/pedestrianwriter.h"
#include "tools/scene/scene.h"
#include "zqresource/context.h"

namespace {

// Builds two archives in a temporary folder, loads them through the resource system and times work
// on what they hold. One fixture does the setup in its constructor and undoes it in its
// destructor, so neither falls inside a timed loop. Both benchmarks make their own fixture and ask
// Ready before looping, because the timed methods do not check for missing data. One loop then
// advances the whole scene by a frame, while the other samples a single clip at a moving time.
constexpr float kFrame = 1.0f / 60.0f;

class CROWDSCENE_BENCH {
public:
    // The process id in the folder name keeps two benchmark processes running at once from writing
    // over each other's archives.
    CROWDSCENE_BENCH()
        : folder((std::filesystem::temp_directory_path() / ("hoop_crowdscene_bench_" + std::to_string(getpid()))).string())
    {
        std::filesystem::create_directories(folder);
        Lib_RunInitFunctions(Lib_GetState());
        BenchGameHandlers_Register();
        ARCHIVE_WRITER crowd;
        const uint32_t dram = crowd.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        // The returned index is dropped because no resource here puts data in this block;
        // everything below goes to the DRAM one.
        crowd.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        // The crowd archive's machines, clips, actor models and placement (its textures need a device).
        for (int32_t m = 0; m < 2; ++m)
            crowd.SetData(crowd.AddResource(CROWDANIM_MACHINE_NAMES[m], CROWDANIM_FSM_TYPE), dram,
                          CrowdFsmWriter_Write(CrowdSceneWriter_Machine(m)));
        // Each clip goes in twice, plain and mirrored, under two different names.
        for (int32_t c = 0; c < CROWD_CLIPS; ++c)
            for (bool mirrored : {false, true})
                ClipWriter_Add(&crowd, dram, CrowdSceneWriter_ClipName(c, mirrored), CLIP_WRITER_SINGLE,
                               CrowdSceneWriter_Clip(c, mirrored));
        // Only the main stream of each model is stored; the graphics stream is written because
        // Scene_Write fills both, then discarded.
        for (int32_t m = 0; m < 5; ++m) {
            std::vector<uint8_t> main, graphics;
            Scene_Write(CrowdSceneWriter_ActorModel(m), &main, &graphics);
            crowd.SetData(crowd.AddResource(CROWD_ACTOR_MODELS[m], RESOURCE_TYPE_SCNE), dram, main);
        }
        CrowdWriter_AddToArchive(&crowd, dram, CROWD_PLACEMENT_NAME, CrowdSceneWriter_Placement());
        loadedCrowd = Load(crowd, "crowd.iff", CROWDANIM_PACKAGE, &crowdContext);
        // A hundred paths there and back, each its own aisle.
        std::vector<PEDESTRIAN_WRITER_POINT> points;
        for (int32_t p = 1; p <= PEDESTRIAN_MAX; ++p) {
            // Paths are numbered from 1 and stand 40 apart: path 1 is at x = -1960, path 2 at
            // -1920 and path 100 at 2000.
            const float x = -2000.0f + 40.0f * static_cast<float>(p);
            // Points 1 and 3 share z = -1200 and point 2 lies at 1200, so a path ends where it
            // began.
            for (int32_t i = 1; i <= 3; ++i)
                points.push_back({"pedwalk", p, i, "a", x, 0.0f, i == 2 ? 1200.0f : -1200.0f});
        }
        ARCHIVE_WRITER paths;
        const uint32_t pathBlock = paths.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        std::vector<uint8_t> main, graphics;
        Scene_Write(PedestrianWriter_PathModel(points), &main, &graphics);
        paths.SetData(paths.AddResource(PEDESTRIAN_PATH_MODEL, STADIUM_SCENE_TYPE), pathBlock, main);
        ClipWriter_Add(&paths, pathBlock, Hash_Narrow("pedwalk"), CLIP_WRITER_SINGLE, PedestrianWriter_WalkClip(31, 120.0f));
        loadedPaths = Load(paths, "paths.iff", STADIUM_PACKAGE, &pathContext);
        // Both inits come after the two loads, and Ready later compares the counts they leave with
        // the full numbers.
        CrowdScene_Init();
        CrowdPedestrians_Init(0);
        // Borrowed from the crowd archive, so it is good only until the destructor unloads that
        // context. A failed lookup leaves null, which Ready reports.
        clip = static_cast<const ANM_CLIP*>(Resource_Query(
            Resource_GetGlobal(), 0,
            RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, CrowdSceneWriter_ClipName(CROWD_CLIP_CHEER, false), ANM_TYPE_SINGLE_ACTOR, nullptr, 0}));
    }
    ~CROWDSCENE_BENCH()
    {
        // The walkers and the scene shut down before the contexts holding their data are unloaded,
        // and the handlers go last because they were registered before the first load.
        CrowdPedestrians_Shutdown();
        CrowdScene_Shutdown();
        if (loadedPaths) Resource_UnloadRootContext(Resource_GetGlobal(), STADIUM_PACKAGE);
        if (loadedCrowd) Resource_UnloadRootContext(Resource_GetGlobal(), CROWDANIM_PACKAGE);
        BenchGameHandlers_Unregister();
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // which would end the program from a destructor.
        std::filesystem::remove_all(folder, ignored);
    }
    // A copy would run the same teardown a second time, so copying is ruled out.
    CROWDSCENE_BENCH(const CROWDSCENE_BENCH&) = delete;
    CROWDSCENE_BENCH& operator=(const CROWDSCENE_BENCH&) = delete;

    // Must be true before Frame or Samples is called: they loop to the fixed maximums and use the
    // clip without a test of their own.
    bool Ready() const
    {
        return loadedCrowd && loadedPaths && clip != nullptr && CrowdScene_GetActorCount() == CROWDANIM_ACTORS &&
               CrowdPedestrians_GetCount() == PEDESTRIAN_MAX;
    }
    // The frame: the scene's step, every actor posed as the draw asks, every walker posed.
    void Frame()
    {
        CrowdScene_Update(kFrame);
        for (int32_t k = 0; k < CROWDANIM_ACTORS; ++k) benchmark::DoNotOptimize(CrowdAnim_GetActorMatrices(k));
        for (int32_t i = 0; i < PEDESTRIAN_MAX; ++i) CrowdPedestrian_Step(CrowdPedestrians_Get(i), kFrame, 1, nullptr);
    }
    // One plain clip sample for each of the 160.
    void Samples(float t)
    {
        ANM_POSE pose;
        // 60 actors and 100 walkers make 160 samples, all of the same clip at the same time t.
        for (int32_t i = 0; i < CROWDANIM_ACTORS + PEDESTRIAN_MAX; ++i) {
            Anm_SampleClipPose(clip, nullptr, t, 0xFFFFFFull, &pose);
            benchmark::DoNotOptimize(pose);
        }
    }

private:
    int32_t Load(const ARCHIVE_WRITER& w, const char* name, NAME_HASH package, ZQSTATICCONTEXT* context)
    {
        const std::string path = folder + "/" + name;
        Archive_SaveFile(path, w.WriteStatic());
        // Widens byte by byte with no decoding, so the path has to be plain ASCII.
        const std::u16string wide(path.begin(), path.end());
        return Resource_LoadContext(Resource_GetGlobal(), context, package, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                                    u"crowd scene bench", __LINE__) == 1;
    }

    std::string folder;
    ZQSTATICCONTEXT crowdContext, pathContext;
    // Each is 1 after a successful load and 0 otherwise, so the destructor unloads only what was
    // loaded.
    int32_t loadedCrowd = 0, loadedPaths = 0;
    const ANM_CLIP* clip = nullptr;
};

void BM_CrowdSceneAndWalkersFrame(benchmark::State& state)
{
    CROWDSCENE_BENCH b;
    if (!b.Ready()) {
        state.SkipWithError("the crowd archive or the walkers' paths did not load");
        return;
    }
    for (auto _ : state) b.Frame();
}
BENCHMARK(BM_CrowdSceneAndWalkersFrame)->Unit(benchmark::kMicrosecond);

void BM_CrowdPlainClipSamples(benchmark::State& state)
{
    CROWDSCENE_BENCH b;
    if (!b.Ready()) {
        state.SkipWithError("the crowd archive or the walkers' paths did not load");
        return;
    }
    float t = 0.0f;
    for (auto _ : state) {
        b.Samples(t);
        // Moves the sample time on by a frame and returns to 0 once it has passed half a second,
        // so successive iterations do not repeat one time.
        t = t > 0.5f ? 0.0f : t + kFrame;
    }
}
BENCHMARK(BM_CrowdPlainClipSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
