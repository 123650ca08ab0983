// Fly-through camera paths: arena scenes whose cameras are the paths, named with their length in
// seconds at the end, loaded through the scene handler and played as the game's fly-through
// plays them: each path's duration read from its name, its camera taken as the view, and frames
// stepped until the paths have changed many times. Nothing reads past a name or a path table.
#include <cstring>

#include "common/code/display/display.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "hpl/code/game/flythrough.h"
#include "tests/support/scene_fixture.h"
#include "tools/fuzz/fuzz_scene.h"

namespace {

constexpr NAME_HASH kPackage = 0xF1700000u;

SCENE_DESC Paths(const std::vector<std::u16string>& names)
{
    SCENE_DESC d = Scene_TwoBoneQuad();
    d.cameras.clear();
    float focal = 35.0f;
    for (const std::u16string& name : names) {
        SCENE_CAMERA cam;
        cam.name = name;
        std::memcpy(&cam.word60, &focal, 4);
        cam.matrix.m[3][0] = static_cast<float>(d.cameras.size()) * 3.0f;
        d.cameras.push_back(cam);
    }
    return d;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Scene_WriteArchive(Paths({u"fly_court12", u"fly_baseline3", u"fly_roof40"}), FLYTHROUGH_MODEL_ARENA,
                                      RESOURCE_TYPE_SCNE));
    out->push_back(Scene_WriteArchive(Paths({u"nodigits", u"0", u"fly99999999999999999999"}), FLYTHROUGH_MODEL_ARENA,
                                      RESOURCE_TYPE_SCNE));
    out->push_back(Scene_WriteArchive(Paths({}), FLYTHROUGH_MODEL_OUTDOOR, RESOURCE_TYPE_SCNE));
}

void Play(MODEL_INSTANCE* m)
{
    Rand_GlobalSeed(0x5EED);
    FlyThrough_StartOn(m);
    FLYTHROUGH_STATE* fly = FlyThrough_Get();
    FUZZ_CHECK(fly->lastPath == static_cast<int32_t>(m->cameraCount) - 1, "the paths are not the model's cameras");
    for (int32_t i = -1; i <= fly->lastPath + 1 && i < 64; ++i) {
        const float seconds = FlyThrough_PathDuration(i, m);
        FUZZ_CHECK(seconds >= 0.0f, "a path lasts less than nothing");
        if (i >= 0 && i <= fly->lastPath && m->cameras != nullptr) {
            CAMERA_VIEW view;
            std::memset(&view, 0, sizeof view);
            View_SetFromSceneCamera(m, m->cameras[i].name, &view);
        }
    }
    for (int32_t frame = 0; frame < 240; ++frame) {
        FlyThrough_Update(nullptr);
        FUZZ_CHECK(fly->lastPath < 0 || (fly->path >= 0 && fly->path <= fly->lastPath), "the path left the table");
    }
    FlyThrough_Forget();
    m->flags &= ~FLYTHROUGH_MODEL_PLAYING;
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    StandIn_Reset();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("arena.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("arena.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            Fuzz_ForEachScene(&env, context.directory, kPackage, Play);
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    StandIn_Reset();
    env.CheckClean(before, "an arena scene");
}

const FUZZ_TARGET kTarget = {"flythrough", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
