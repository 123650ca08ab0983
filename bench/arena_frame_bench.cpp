// The arena's share of a game frame, in an exhibition of the sample folder's archives started by
// the game module on the software device at 640 x 480 (null window). Two benchmarks:
// - BM_ArenaShareOfAGameFrame: per frame, the arena core's modules as the scene draw calls them
//   (the stadium's update, its reflection-view and main-view draws, the court floor, the
//   frame-buffer effects' scene) recorded into a frame, then the frame played; against the same
//   game's whole scene draw recorded and played in the next frame. "arena_ms" is the arena's
//   recording, "arena_frame_ms" its frame with the play, "scene_ms" the whole scene's recording,
//   "share16" the arena's recording over 16.7 ms and "share_of_scene" over the scene's.
// - BM_GameFrameRaster: the device's drawing of the same game's whole frames at 1280 x 720.
// - BM_ShadowsBasketsAndBalls: per frame, the floor shadow catcher over the casters the game's
//   people and balls reported in the frame before, the balls' hand-over, draw and backboard image
//   and the baskets' three passes with their update; command recording only (the played frame is
//   waited for outside the timing). "shadows_us", "baskets_us", "balls_us" and their sum as a share
//   of 16.7 ms (aim: under 1 ms together).
#include <benchmark/benchmark.h>

#include <chrono>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/fxtweakables.h"
#include "common/code/arena/stadium.h"
#include "common/code/shell/settings.h"
#include "common/code/camera/camera.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/texture.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamedraw.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/gfx_device_fixture.h"
#include "common/code/menus/layout.h"
#include "tests/support/in_a_game.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"

namespace {

constexpr double kFrameSeconds = 16.7e-3;
constexpr float kStep = 1.0f / 60.0f;

int32_t NoFrames(float) { return 0; }

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The arena's program-path game, as its tests start it, on a 640 x 480 back buffer.
class ARENA_GAME : public ShellTest {
public:
    // floatDepth: the float depth format the program's own mode chooses.
    bool Begin(int32_t width = 640, int32_t height = 480, bool floatDepth = false)
    {
        SetUp();
        config_ = GfxDeviceConfig::Take();
        HeadlessGfx_PrepareMachineChecked();
        DISPLAY_MODE& mode = Gfx_GetDevice()->displayMode;
        mode.outputWidth = mode.backBufferWidth = width;
        mode.outputHeight = mode.backBufferHeight = height;
        if (floatDepth) mode.floatDepth = 1, mode.depthBits = 24, mode.stencilBits = 8;
        if (Gfx_Init() != 1) return false;
        gfx_ = true;
        Texture_InitModule();
        in_a_game::InstallModels();
        LayoutHandlers_Register();  // the overlays' and the paused game's layouts, as the program's start does
        Texture_RegisterResourceHandler(Resource_GetGlobal());
        Volume_RegisterHandler();
        FxTweakables_RegisterHandlers();
        in_a_game::WriteGameFolder(tmp_, previous_, sizeof previous_);
        for (const char* team : {"home101.iff", "away102.iff"}) Archive_SaveFile(tmp_ / team, PeopleWriter_TeamArchive(team));
        // The players' heads: the court bodies draw and cast their shadows with them.
        for (int32_t i = 0; i < 2 * in_a_game::kTeams; ++i)
            Archive_SaveFile(tmp_ / HEADLESS_GAME::DressedPlayerFile("png", i), PlayerWriter_HeadArchive(static_cast<uint32_t>(100 + i)));
        in_a_game::SetUpExhibition();
        GameData_Prepare(nullptr);
        for (int32_t frames = 0; frames < 20000 && Loader_Update(GameLoader_GetItemTable()) != 1; ++frames) {
            Lib_Update();
            Os_SleepMicroseconds(1000);
        }
        Game_Start(1, NoFrames);
        started_ = Game_IsLoaded() == 1;
        if (!started_) return false;
        // A few frames of play so that the people stand posed and the camera has its view.
        for (int32_t i = 0; i < 20; ++i) Step(true);
        return Stadium_GetState()->loaded == 1 && Basket_GetState()->loaded == 1;
    }
    void End()
    {
        if (started_) Game_Unload();
        in_a_game::ReleaseGame();
        in_a_game::ReleaseModelsAndFolder(previous_);
        LayoutHandlers_Unregister();
        Texture_UnregisterResourceHandler();
        FxTweakables_UnregisterHandlers();
        Volume_UnregisterHandler();
        Texture_ShutdownModule();
        if (gfx_) Gfx_Shutdown();
        HeadlessGfx_Reset();
        config_.Restore();
        TearDown();
    }
    void TestBody() override {}

    // One game frame: the update and, when asked, the game's whole draw; then the frame played.
    double Step(bool draw)
    {
        Lib_Update();
        Game_MenuUpdate(nullptr);
        Gfx_BeginFrame();
        const auto start = std::chrono::steady_clock::now();
        if (draw) Game_Draw();
        const double s = Seconds(start);
        Finish();
        return s;
    }
    static void Finish()
    {
        Gfx_EndFrame();
        GFX_DEVICE* device = Gfx_GetDevice();
        for (int32_t i = 0; i < device->slotCount; ++i) FrameSlot_Wait(&device->slots[i], 0);
        Gfx_WaitForPusher();
    }

private:
    GfxDeviceConfig config_;
    TEMP_FOLDER tmp_;
    char previous_[1024] = {};
    bool gfx_ = false;
    bool started_ = false;
};

void BM_ArenaShareOfAGameFrame(benchmark::State& state)
{
    ARENA_GAME game;
    if (!game.Begin()) {
        state.SkipWithError("the exhibition or its arena did not start");
        game.End();
        return;
    }
    const int32_t width = FrameBufferEffect_GetBackBufferWidth(), height = FrameBufferEffect_GetBackBufferHeight();
    double arena = 0.0, arenaFrame = 0.0, scene = 0.0;
    for (auto _ : state) {
        // The arena core alone, in the game camera's view.
        Gfx_BeginFrame();
        CAMERA_VIEW saved;
        View_GetCurrent(&saved);
        Game_ApplyView(Camera_GetView());
        const auto start = std::chrono::steady_clock::now();
        Stadium_Update(kStep);
        Game_BeginReflection();
        Stadium_DrawModule();
        Game_EndReflection();
        FrameBufferEffect_BeginScene();
        Floor_DrawModule();
        Stadium_DrawModule();
        FrameBufferEffect_EndScene();
        const double recorded = Seconds(start);
        View_Apply(&saved);
        ARENA_GAME::Finish();
        const double played = Seconds(start);
        // The whole game frame's scene, next frame.
        const double whole = game.Step(true);
        arena += recorded;
        arenaFrame += played;
        scene += whole;
        state.SetIterationTime(recorded);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["width"] = width;
    state.counters["height"] = height;
    state.counters["arena_ms"] = arena / n * 1e3;
    state.counters["arena_frame_ms"] = arenaFrame / n * 1e3;
    state.counters["scene_ms"] = scene / n * 1e3;
    state.counters["share16"] = arena / n / kFrameSeconds;
    state.counters["share_of_scene"] = scene > 0.0 ? arena / scene : 0.0;
    game.End();
}

void BM_ShadowsBasketsAndBalls(benchmark::State& state)
{
    ARENA_GAME game;
    if (!game.Begin()) {
        state.SkipWithError("the exhibition or its arena did not start");
        game.End();
        return;
    }
    double shadows = 0.0, baskets = 0.0, balls = 0.0;
    int64_t casters = 0;
    for (auto _ : state) {
        // A whole game frame first: its people and balls report the casters this frame draws.
        game.Step(true);
        casters += FloorSCO_GetState()->instanceCount;
        Lib_Update();
        Game_MenuUpdate(nullptr);
        Gfx_BeginFrame();
        CAMERA_VIEW saved;
        View_GetCurrent(&saved);
        Game_ApplyView(Camera_GetView());
        auto start = std::chrono::steady_clock::now();
        FloorSCO_Draw();
        const double s = Seconds(start);
        start = std::chrono::steady_clock::now();
        Basket_Update(0, kStep);
        Basket_DrawModule(0);
        Basket_DrawModule(1);
        Basket_DrawModule(2);
        const double b = Seconds(start);
        start = std::chrono::steady_clock::now();
        Ball_PrepareDraw();
        Ball_DrawModule();
        Ball_DrawBasketReflection();
        const double l = Seconds(start);
        View_Apply(&saved);
        ARENA_GAME::Finish();
        shadows += s;
        baskets += b;
        balls += l;
        state.SetIterationTime(s + b + l);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["casters"] = static_cast<double>(casters) / n;
    state.counters["shadows_us"] = shadows / n * 1e6;
    state.counters["baskets_us"] = baskets / n * 1e6;
    state.counters["balls_us"] = balls / n * 1e6;
    state.counters["share16"] = (shadows + baskets + balls) / n / kFrameSeconds;
    game.End();
}

// The device's share of a game frame drawn at 1280 x 720 with the program's float depth: the exhibition's frames, each its whole
// draw recorded and played, on 1 or more raster threads; the time is the device's drawing of the
// frame (its passes' draws, clears and copies, from the frame profile), with "passes",
// "draws", "shaded" (pixels) and "frame_ms" (the whole step) beside it. The frames are the same
// from run to run, so two builds compare side by side.
void BM_GameFrameRaster(benchmark::State& state)
{
    ARENA_GAME game;
    if (!game.Begin(1280, 720, true)) {
        state.SkipWithError("the exhibition or its arena did not start");
        game.End();
        return;
    }
    HostGfxDevice* device = Gfx_GetDevice()->device;
    HostGfx_SetRasterThreads(device, static_cast<uint32_t>(state.range(0)));
    double drawing = 0.0, frames = 0.0, shaded = 0.0, draws = 0.0, passes = 0.0;
    for (auto _ : state) {
        HostGfx_SetProfiling(device, true);
        const auto start = std::chrono::steady_clock::now();
        game.Step(true);
        const double whole = Seconds(start);
        HostGfxFrameProfile profile;
        HostGfx_GetProfile(device, &profile);
        HostGfx_SetProfiling(device, false);
        double ns = 0.0;
        for (uint32_t i = 0; i < profile.passCount; ++i) {
            ns += static_cast<double>(profile.passes[i].nanoseconds);
            shaded += static_cast<double>(profile.passes[i].shaded);
            draws += static_cast<double>(profile.passes[i].draws);
        }
        passes += profile.passCount;
        drawing += ns * 1e-9;
        frames += whole;
        state.SetIterationTime(ns * 1e-9);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["threads"] = static_cast<double>(HostGfx_GetRasterThreads(device));
    state.counters["passes"] = passes / n;
    state.counters["draws"] = draws / n;
    state.counters["shaded"] = shaded / n;
    state.counters["frame_ms"] = frames / n * 1e3;
    HostGfx_SetRasterThreads(device, 0);
    game.End();
}

BENCHMARK(BM_GameFrameRaster)->Arg(1)->Arg(4)->Arg(8)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArenaShareOfAGameFrame)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowsBasketsAndBalls)->UseManualTime()->Iterations(120)->Unit(benchmark::kMicrosecond);

}  // namespace
