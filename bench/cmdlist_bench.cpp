// Recording and playing 10,000 small draws a frame through a command list on the host device:
// the cost per draw on the recording thread and on playback, and the allocations recording makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "gfx/cmdlist.h"
#include "gfx/cmdplay.h"
#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Every allocation of the binary is counted; the replacement pair is malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
// The array forms too: every allocation the deletes below free came from malloc.
void* operator new[](size_t size) { return operator new(size); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

constexpr uint32_t kDraws = 10000;
constexpr uint32_t kListBytes = 8u << 20;

struct Vertex {
  float x, y, z, rhw;
  uint32_t colour;
};

// A host device with a depth buffer, and a frame slot with one list bound to it.
struct Bench {
  HostGfxSystem* system = nullptr;
  HostGfxDevice* device = nullptr;
  HostGfxSurface* backBuffer = nullptr;
  HostGfxSurface* depth = nullptr;
  int backRecord = 0, depthRecord = 0;
  std::vector<uint8_t> memory = std::vector<uint8_t>(kListBytes);
  COMMAND_LIST list{};
  FRAME_SLOT slot{};
  Vertex vertices[3] = {{0, 0, 0, 1, ~0u}, {8, 0, 0, 1, ~0u}, {0, 8, 0, 1, ~0u}};
  int32_t frame = 0;

  Bench() {
    HostGfx_ResetMachine();
    system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    static int window;
    HostGfxPresentParams pp = TestWindowedParams(320, 180, &window);
    HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window, HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING, &pp, &device);
    HostGfx_GetBackBuffer(device, 0, 0, 0, &backBuffer);
    HostGfx_Release(backBuffer);
    HostGfx_GetDepthStencilSurface(device, &depth);
    HostGfx_Release(depth);
    HostGfxCaps caps{};
    HostGfx_GetDeviceCapsOf(device, &caps);
    CMDLIST_DEVICE_LINK link{};
    link.user = this;
    link.deviceForThread = [](void* u) { return static_cast<Bench*>(u)->device; };
    link.playedBackBuffer = [](void* u) { return static_cast<Bench*>(u)->backBuffer; };
    link.depthSurface = [](void* u) { return static_cast<Bench*>(u)->depth; };
    link.backBuffer = &backRecord;
    link.depthBuffer = &depthRecord;
    link.targetWidth = 320;
    link.targetHeight = 180;
    link.maxPrimitiveCount = caps.maxPrimitiveCount;
    CmdList_SetDeviceLink(&link);
    CmdList_Init(&list, memory.data(), CMDLIST_ID_MAIN, kListBytes);
    COMMAND_LIST* lists[1] = {&list};
    FrameSlot_SetLists(&slot, lists, nullptr, 1);
    HostGfx_BeginScene(device);
    HostGfx_SetFVF(device, HOSTGFX_FVF_XYZRHW | HOSTGFX_FVF_DIFFUSE);
  }
  ~Bench() {
    HostGfx_EndScene(device);
    CmdList_SetDeviceLink(nullptr);
    HostGfx_Release(device);
    HostGfx_Release(system);
  }

  // One frame of small draws: a state that mostly repeats, a constant, three vertices copied.
  void Record() {
    FrameSlot_Begin(&slot, ++frame);
    CmdList_ClearTargets(&list, nullptr);
    float constant[4] = {0, 0, 0, 1};
    for (uint32_t i = 0; i < kDraws; ++i) {
      CmdList_SetRenderState(&list, RS_ZWRITEENABLE, (i & 63) == 0, 1);
      constant[0] = static_cast<float>(i & 7);
      CmdList_SetShaderConstant(&list, 20, constant, 1);
      CmdList_DrawPrimitives(&list, HOSTGFX_PT_TRIANGLELIST, 3, vertices, sizeof(Vertex), 0);
    }
    FrameSlot_FinishLists(&slot);
  }
};

void BM_RecordSmallDraws(benchmark::State& state) {
  Bench bench;
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = g_allocations.load();
    bench.Record();
    allocations += g_allocations.load() - before;
    state.PauseTiming();
    CmdList_Rewind(&bench.list);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
  state.counters["ns_per_draw"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDraws,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["list_bytes"] = static_cast<double>(bench.list.highWater);
}
BENCHMARK(BM_RecordSmallDraws)->Unit(benchmark::kMillisecond);

// Playback alone: the software rasterizer is taken off the device, so the player, the state
// cache and the device's validation and counting are what is measured. With range(0) 1 the
// triangles are drawn as well.
void BM_PlaySmallDraws(benchmark::State& state) {
  Bench bench;
  if (state.range(0) == 0) HostGfx_SetRasterizer(bench.device, nullptr, nullptr);
  for (auto _ : state) {
    state.PauseTiming();
    bench.Record();
    state.ResumeTiming();
    FrameSlot_Play(&bench.slot);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kDraws);
  state.counters["ns_per_draw"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDraws,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaySmallDraws)->Arg(0)->Arg(1)->ArgName("drawn")->Unit(benchmark::kMillisecond);

}  // namespace
