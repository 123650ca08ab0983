// The players of one frame: ten court players and five on the bench over the player writer's
// bodies (loaded as the game data is), fed their render states and run through the scene draw's
// player passes (prepare and sort, the sweat pass, rigs, materials, palettes and body draws, the
// end-of-frame hide) on the software device, against the budget of 3 ms for the recording. The device's
// playing of the frame is timed apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstring>
#include <string>
#include <vector>

#include "basketball/code/modelactor.h"
#include "basketball/code/playermodel.h"
#include "common/code/shell/settings.h"
#include "common/code/standins/standin.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/gputhread.h"
#include "gfx/view.h"
#include "host/gfx/gfx.h"
#include "basketball/code/gamedata.h"
#include "tests/support/engine_resources.h"
#include "tests/support/headless_machine.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/peoplewriter.h"
#include "tools/game/playerwriter.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr int32_t kCourt = 10, kBench = 5, kPlayers = kCourt + kBench;
constexpr NAME_HASH kPackage = 0x4A5B3C2Du;

class PLAYERS : public PLAYERGAMEDATA_ITERATOR {
 public:
  GAME_PLAYER* First() override
  {
    at = 0;
    return &list[0];
  }
  GAME_PLAYER* Next() override { return ++at < kPlayers ? &list[at] : nullptr; }
  GAME_PLAYER list[kPlayers]{};
  int32_t at = 0;
};

struct PLAYER_BENCH_ENV {
  PLAYER_BENCH_ENV()
  {
    HeadlessGfx_PrepareMachineChecked();
    Lib_RunInitFunctions(Lib_GetState());
    ok = Gfx_Init() == 1;
    TestSupport_StartEngineResources();
    DrawModules_Start();
    detail = Settings_GetValue(PLAYER_DETAIL_SETTING);
    Settings_SetValue(PLAYER_DETAIL_SETTING, 2);
    // The skeleton and the players' models, as the game data carries them.
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    w.SetData(w.AddResource(HUMAN_SKELETON_MODEL, RESOURCE_TYPE_SCNE), dram, SceneBytes(PeopleWriter_SkeletonScene()));
    PlayerWriter_AddGlobal(&w, dram);
    const std::string path = tmp / "players.iff";
    const std::u16string wide(path.begin(), path.end());
    ok = ok && Archive_SaveFile(path, w.WriteStatic()) &&
         Resource_LoadContext(Resource_GetGlobal(), &context, kPackage, wide.c_str(), 0, nullptr, nullptr, nullptr, 0,
                              u"players", 1) != 0;
    for (int32_t i = 0; i < kPlayers; ++i) {
      GAME_PLAYER& p = players.list[i];
      p.copy.height = 180.0f + static_cast<float>(i * 2);
      p.copy.word32 = static_cast<uint32_t>(i % 2) << 3;
      p.copy.word128 = static_cast<uint32_t>(i % 5) | 1u << 15;  // wrist bands and short socks
      p.uniformNumber = 1;
      for (int32_t j = 0; j < ACTOR_JOINTS; ++j) {
        pose[i][j] = MATRIX4{};
        for (int32_t k = 0; k < 4; ++k) pose[i][j].m[k][k] = 1.0f;
        world[i][j] = pose[i][j];
      }
      world[i][0].m[3][0] = -700.0f + 140.0f * static_cast<float>(i % kCourt);
      world[i][0].m[3][2] = i < kCourt ? static_cast<float>(i % 3) * 200.0f : 760.0f;
    }
    if (ok) PlayerModels_Setup(&players);
    View_InitPerspective(&view, nullptr);
    const VECTOR4 eye{0.0f, 700.0f, -2200.0f, 1.0f}, target{0.0f, 100.0f, 0.0f, 1.0f};
    View_LookAt(&view, &eye, &target);
  }
  ~PLAYER_BENCH_ENV()
  {
    PlayerModels_Teardown(&players);
    Frame();
    Resource_UnloadRootContext(Resource_GetGlobal(), kPackage);
    Settings_SetValue(PLAYER_DETAIL_SETTING, detail);
    DrawModules_Stop();
    Gfx_Shutdown();
    HeadlessGfx_Reset();
    StandIn_Reset();
  }
  PLAYER_BENCH_ENV(const PLAYER_BENCH_ENV&) = delete;
  PLAYER_BENCH_ENV& operator=(const PLAYER_BENCH_ENV&) = delete;

  static std::vector<uint8_t> SceneBytes(const SCENE_DESC& desc)
  {
    std::vector<uint8_t> main, graphics;
    Scene_Write(desc, &main, &graphics);
    return main;
  }

  // One frame; the seconds of the players' recording and of the device's playing after it, and the
  // processor seconds of that playing over all the device's threads (steadier than the wall time
  // on a busy machine).
  void Frame(double* recording = nullptr, double* playing = nullptr, double* playingCpu = nullptr)
  {
    Gfx_BeginFrame();
    const auto start = std::chrono::steady_clock::now();
    View_Apply(&view);
    for (int32_t i = 0; i < kPlayers && ok; ++i) {
      PLAYER_RENDER_STATE s;
      s.placement = i < kCourt ? 3 : 1;
      s.tableSelect = 1;
      s.localPose = pose[i];
      s.worldJoints = world[i];
      s.sweatStep = 1.0f / 60.0f;
      s.sweatEnable = 1;  // the sweat pass updates the most due maps
      PlayerModel_Update(&players.list[i], &s);
    }
    for (int32_t pass : {2, 4, 1, 6}) Player_DrawPass(pass);
    const auto recorded = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    Gfx_EndFrame();
    GpuThread_WaitRequest(&Gfx_GetDevice()->pusher, nullptr);
    const auto end = std::chrono::steady_clock::now();
    if (playingCpu != nullptr) *playingCpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    StandIn_ClearLog();
    if (recording != nullptr) *recording = std::chrono::duration<double>(recorded - start).count();
    if (playing != nullptr) *playing = std::chrono::duration<double>(end - recorded).count();
  }

  TEMP_FOLDER tmp;
  ZQSTATICCONTEXT context;
  PLAYERS players;
  alignas(16) MATRIX4 pose[kPlayers][ACTOR_JOINTS];
  alignas(16) MATRIX4 world[kPlayers][ACTOR_JOINTS];
  CAMERA_VIEW view;
  int32_t detail = 0;
  bool ok = false;
};

void BM_PlayerDrawFrame(benchmark::State& state)
{
  PLAYER_BENCH_ENV env;
  if (!env.ok || PlayerModels_FirstNode() == nullptr || PlayerModels_GetHumanSkeleton() == nullptr) {
    state.SkipWithError("the device or the players' models did not start");
    return;
  }
  double recordingTotal = 0.0, playingTotal = 0.0, playingCpuTotal = 0.0;
  int64_t frames = 0;
  const uint32_t primitives = HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device);
  for (auto _ : state) {
    double recording = 0.0, playing = 0.0, playingCpu = 0.0;
    env.Frame(&recording, &playing, &playingCpu);
    state.SetIterationTime(recording);
    recordingTotal += recording;
    playingTotal += playing;
    playingCpuTotal += playingCpu;
    ++frames;
  }
  state.counters["players"] = kPlayers;
  state.counters["triangles"] =
      frames > 0 ? static_cast<double>(HostGfx_GetPrimitiveCount(Gfx_GetDevice()->device) - primitives) / static_cast<double>(frames) : 0.0;
  state.counters["record_ms"] = frames > 0 ? 1000.0 * recordingTotal / static_cast<double>(frames) : 0.0;
  state.counters["play_ms"] = frames > 0 ? 1000.0 * playingTotal / static_cast<double>(frames) : 0.0;
  state.counters["play_cpu_ms"] = frames > 0 ? 1000.0 * playingCpuTotal / static_cast<double>(frames) : 0.0;
  state.counters["budget_share"] = frames > 0 ? recordingTotal / static_cast<double>(frames) / 0.003 : 0.0;
}
BENCHMARK(BM_PlayerDrawFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
