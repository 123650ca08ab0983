// One frame of the floor shadow catcher for the cast of a game: 10 players, 3 referees and 2
// coaches standing about the court in the bind pose, and one ball: placement, footprint culling and
// both lights' capsules (their strips built; no command list, so nothing is recorded or rastered).
// "frame_share" is the frame's time as a share of a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/code/arena/floorsco.h"
#include "common/code/content/capsule.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "gfx/model.h"
#include "gfx/view.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/arenawriter.h"
#include "tools/game/peoplewriter.h"
#include "tools/rig/people.h"
#include "zqresource/context.h"

namespace {

// Times a frame in which a fixed cast and a ball are added to the shadow catcher and drawn. The
// setup loads capsule shapes from an archive it writes itself, binds a model for its skeleton,
// sets the camera, registers the casters and computes their bone matrices, so the loop only adds
// and draws. The counters are read before FloorSCO_Shutdown, and the teardown then puts the
// earlier view back.
constexpr double kFrameSeconds = 16.7e-3;
constexpr NAME_HASH kPackage = 0x5A5A0B03u;

// Builds an identity matrix with the translation in the last row: Placed(10, 0, 5) has 10, 0, 5, 1
// in row 3.
MATRIX4 Placed(float x, float y, float z)
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

void BM_FloorShadowFrame(benchmark::State& state)
{
    TestSupport_StartEngineResources();
    // The handler is registered before the shapes archive is loaded, so that its resources find
    // it.
    ScocsRes_RegisterHandler();
    TEMP_FOLDER tmp;
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    ArenaWriter_AddCasterShapes(&w, dram);
    const std::string path = tmp / "shapes.iff";
    if (!Archive_SaveFile(path, w.WriteStatic())) {
        state.SkipWithError("the shapes archive");
        return;
    }
    const std::u16string wide(path.begin(), path.end());
    ZQSTATICCONTEXT context;
    if (Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0, u"b", 1) != 1) {
        state.SkipWithError("the shapes load");
        return;
    }
    GameSettingsTest_BlankGame();
    ARENA_RECORD arena{};
    arena.kind = 1;
    // The record now points at a local, so it must not be read through after this function
    // returns.
    GameSettings_GetRecord()->arena = &arena;
    std::vector<uint8_t> main, graphics;
    Scene_Write(PeopleWriter_SkeletonScene(), &main, &graphics);
    // model is a view into main's own bytes, so main must not be resized or freed before
    // Model_Unbind.
    auto* model = reinterpret_cast<MODEL_INSTANCE*>(main.data());
    Model_Bind(model, nullptr);
    const SKELETON* skeleton = Model_GetSkeleton(model);
    View_Init();
    CAMERA_VIEW saved;
    // The current view is kept here because View_Apply below replaces it, and the teardown applies
    // it again.
    View_GetCurrent(&saved);
    alignas(16) CAMERA_VIEW view;
    View_InitPerspective(&view, nullptr);
    // The eye is raised and set back along negative z, looking at the origin, so the whole cast
    // stands in front of it.
    const VECTOR4 eye{0.0f, 600.0f, -2200.0f, 1.0f}, at{0.0f, 0.0f, 0.0f, 1.0f};
    View_LookAt(&view, &eye, &at);
    View_SetFov(&view, 0x2000);
    View_Apply(&view);

    FloorSCO_Init(0);
    struct CASTER {
        int32_t type;
        float x, z;
    };
    std::vector<CASTER> cast;
    // Players spread along x in steps of 130 while z cycles through four rows: player 5 stands at
    // x 50, z -240.
    for (int32_t i = 0; i < 10; ++i) cast.push_back({FLOORSCO_PLAYER, -600.0f + 130.0f * static_cast<float>(i), -300.0f + 60.0f * static_cast<float>(i % 4)});
    for (int32_t i = 0; i < 3; ++i) cast.push_back({FLOORSCO_REFEREE, -500.0f + 500.0f * static_cast<float>(i), 650.0f});
    for (int32_t i = 0; i < 2; ++i) cast.push_back({FLOORSCO_SIDELINE, -900.0f + 1800.0f * static_cast<float>(i), 800.0f});
    std::vector<std::vector<MATRIX4>> bones(cast.size(), std::vector<MATRIX4>(HUMAN_JOINTS));
    for (size_t c = 0; c < cast.size(); ++c) {
        // Identifiers start at 1, so no caster is registered under 0.
        FloorSCO_RegisterCaster(cast[c].type, static_cast<uintptr_t>(c + 1), skeleton);
        for (uint32_t b = 0; b < HUMAN_JOINTS; ++b) {
            const VECTOR4 p = HumanSkeleton_BindPosition(b);
            // The matrices carry no rotation: each is the joint's bind position moved to the
            // caster's spot and raised by 100.
            bones[c][b] = Placed(cast[c].x + p.x, 100.0f + p.y, cast[c].z + p.z);
        }
    }
    FloorSCO_AllocateFrameBuffer();
    const VECTOR4 ball{40.0f, 120.0f, 200.0f, 1.0f};
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (size_t c = 0; c < cast.size(); ++c) FloorSCO_AddCaster(cast[c].type, bones[c].data());
        FloorSCO_AddSphere(&ball, FLOORSCO_BALL_RADIUS);
        FloorSCO_Draw();
        // A separate sum is kept because frame_share needs the seconds as a number inside the
        // function.
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["casters"] = static_cast<double>(FloorSCO_GetState()->stats.drawnCasters);
    state.counters["capsules"] = static_cast<double>(FloorSCO_GetState()->stats.drawnCapsules);
    // With 1000 iterations taking 0.0334 s in all, a frame is 33.4 us and the share is 0.002.
    state.counters["frame_share"] = seconds / static_cast<double>(state.iterations()) / kFrameSeconds;
    FloorSCO_Shutdown();
    View_Apply(&saved);
    View_ModuleShutdown();
    // The casters were registered with this model's skeleton, so the model is unbound only after
    // the shadow catcher has shut down.
    Model_Unbind(model, nullptr);
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    ScocsRes_UnregisterHandler();
    GameSettingsTest_BlankGame();
}

}  // namespace

BENCHMARK(BM_FloorShadowFrame)->Unit(benchmark::kMicrosecond);
