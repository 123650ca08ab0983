// The software rasterizer filling a 1280 x 720 frame with 2,000 textured, depth-tested
// triangles (bilinear, mipmapped), through the built-in plain shaders, on 1 to all cores; and
// the same frame drawn as a game's pass is: 600 small draws of 24 vertex-coloured, depth-tested
// triangles each (about 4 million pixels covered).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_device.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720, kTriangles = 2000, kSmallDraws = 600, kSmallTriangles = 24;

struct Vertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

struct Scene {
  bool small = false;  // the pass of small vertex-coloured draws
  BenchDevice bench{kWidth, kHeight};
  HostGfxDevice* device = bench.device;
  std::vector<HostGfxObject*>& objects = bench.objects;
  std::vector<Vertex> vertices;

  explicit Scene(bool smallDraws) : small(smallDraws) {
    // A 256 x 256 texture with its mips, of noise.
    HostGfxTexture* texture = nullptr;
    HostGfx_CreateTexture(device, 256, 256, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &texture);
    objects.push_back(texture);
    std::mt19937 rng(1);
    for (uint32_t level = 0; level < HostGfx_GetLevelCount(texture); ++level) {
      HostGfxSurfaceDesc desc;
      HostGfx_TextureGetLevelDesc(texture, level, &desc);
      HostGfxLockedRect r;
      HostGfx_TextureLockRect(texture, level, &r, nullptr, 0);
      for (uint32_t y = 0; y < desc.height; ++y)
        for (uint32_t x = 0; x < desc.width; ++x)
          static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(r.bits) + y * r.pitch))[x] = rng() | 0xFF000000u;
      HostGfx_TextureUnlockRect(texture, level);
    }
    HostGfx_SetTexture(device, 0, texture);
    HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
    HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR);
    HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_POINT);
    bench.UseBuiltins(small ? "vs.colour" : "vs.plain", small ? "ps.colour" : "ps.plain");
    bench.UsePrimLayout();
    const float rows[16] = {2.0f / kWidth, 0, 0, -1.0f, 0, -2.0f / kHeight, 0, 1.0f, 0, 0, 1, 0, 0, 0, 0, 1};
    HostGfx_SetVertexShaderConstantF(device, 0, rows, 4);
    const float white[4] = {1, 1, 1, 1};
    HostGfx_SetPixelShaderConstantF(device, 0, white, 1);
    HostGfx_SetRenderState(device, HOSTGFX_RS_CULLMODE, 1);
    // Triangles of about 780 pixels each: the frame is covered about 1.7 times over, and about 1.1
    // million of the 1.55 million covered pixels pass the depth test.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    if (small) {
      // Clusters of 24 triangles of about 280 pixels, as a body part or a seat row is drawn.
      for (uint32_t i = 0; i < kSmallDraws; ++i) {
        float cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, z = unit(rng);
        for (uint32_t t = 0; t < kSmallTriangles; ++t) {
          float tx = cx + (unit(rng) - 0.5f) * 60.0f, ty = cy + (unit(rng) - 0.5f) * 60.0f;
          for (int k = 0; k < 3; ++k)
            vertices.push_back(Vertex{tx + (unit(rng) - 0.5f) * 60.0f, ty + (unit(rng) - 0.5f) * 60.0f,
                                      z + unit(rng) * 0.01f, 0xFF000000u | (uint32_t)rng(), 0.0f, 0.0f});
        }
      }
      return;
    }
    for (uint32_t i = 0; i < kTriangles; ++i) {
      float cx = unit(rng) * kWidth, cy = unit(rng) * kHeight, z = unit(rng);
      for (int k = 0; k < 3; ++k)
        vertices.push_back(Vertex{cx + (unit(rng) - 0.5f) * 100.0f, cy + (unit(rng) - 0.5f) * 100.0f, z,
                                  0xFF000000u | (uint32_t)rng(), unit(rng) * 2.0f, unit(rng) * 2.0f});
    }
  }
  void Frame() {
    HostGfx_Clear(device, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    HostGfx_BeginScene(device);
    if (small) {
      for (uint32_t i = 0; i < kSmallDraws; ++i)
        HostGfx_DrawPrimitiveUP(device, HOSTGFX_PT_TRIANGLELIST, kSmallTriangles,
                                vertices.data() + (size_t)i * kSmallTriangles * 3, sizeof(Vertex));
    } else {
      HostGfx_DrawPrimitiveUP(device, HOSTGFX_PT_TRIANGLELIST, kTriangles, vertices.data(), sizeof(Vertex));
    }
    HostGfx_EndScene(device);
    // The pixels, as a present would read them.
    HostGfxSurface* back = nullptr;
    HostGfx_GetBackBuffer(device, 0, 0, 0, &back);
    benchmark::DoNotOptimize(HostGfx_ReadPixel(back, kWidth / 2, kHeight / 2));
    HostGfx_Release(back);
  }
};

// A crowd as the arena draws it: 245 spectators, each one indexed draw of the same 80-triangle
// mesh from vertex and index buffers, its seat in a vertex constant set before the draw,
// vertex-coloured and depth-tested, each triangle of 15 pixels or so.
struct CrowdScene {
  static constexpr uint32_t kSpectators = 245, kRows = 8, kColumns = 5;  // 80 triangles a mesh
  BenchDevice bench{kWidth, kHeight};
  HostGfxDevice* device = bench.device;
  std::vector<HostGfxObject*>& objects = bench.objects;
  std::vector<float> seats;

  CrowdScene() {
    bench.UseBuiltins("vs.colour", "ps.colour");
    bench.UsePrimLayout();
    // A grid of (kColumns + 1) x (kRows + 1) vertices, 5 x 3 pixels a cell, about 25 x 24 in all.
    std::mt19937 rng(5);
    std::vector<Vertex> vertices;
    for (uint32_t r = 0; r <= kRows; ++r)
      for (uint32_t c = 0; c <= kColumns; ++c)
        vertices.push_back(Vertex{(float)c * 5.0f, (float)r * 3.0f, 0.0f, 0xFF000000u | (uint32_t)rng(), 0.0f, 0.0f});
    std::vector<uint16_t> indices;
    for (uint32_t r = 0; r < kRows; ++r)
      for (uint32_t c = 0; c < kColumns; ++c) {
        const uint16_t a = (uint16_t)(r * (kColumns + 1) + c), b = (uint16_t)(a + 1), d = (uint16_t)(a + kColumns + 1);
        for (uint16_t i : {a, b, d, b, (uint16_t)(d + 1), d}) indices.push_back(i);
      }
    HostGfxVertexBuffer* vb = nullptr;
    HostGfxIndexBuffer* ib = nullptr;
    HostGfx_CreateVertexBuffer(device, (uint32_t)(vertices.size() * sizeof(Vertex)), 0, 0, HOSTGFX_POOL_MANAGED, &vb);
    HostGfx_CreateIndexBuffer(device, (uint32_t)(indices.size() * 2), 0, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED, &ib);
    void* at = nullptr;
    HostGfx_VertexBufferLock(vb, 0, 0, &at, 0);
    std::memcpy(at, vertices.data(), vertices.size() * sizeof(Vertex));
    HostGfx_VertexBufferUnlock(vb);
    HostGfx_IndexBufferLock(ib, 0, 0, &at, 0);
    std::memcpy(at, indices.data(), indices.size() * 2);
    HostGfx_IndexBufferUnlock(ib);
    objects.push_back(vb);
    objects.push_back(ib);
    HostGfx_SetStreamSource(device, 0, vb, 0, sizeof(Vertex));
    HostGfx_SetIndices(device, ib);
    HostGfx_SetRenderState(device, HOSTGFX_RS_CULLMODE, 1);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (uint32_t i = 0; i < kSpectators; ++i) seats.push_back(unit(rng) * (kWidth - 30.0f)), seats.push_back(unit(rng) * (kHeight - 30.0f));
  }
  ~CrowdScene() {
    HostGfx_SetStreamSource(device, 0, nullptr, 0, 0);
    HostGfx_SetIndices(device, nullptr);
  }

  void Frame() {
    HostGfx_Clear(device, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    HostGfx_BeginScene(device);
    const uint32_t vertices = (kRows + 1) * (kColumns + 1);
    for (uint32_t i = 0; i < kSpectators; ++i) {
      // The seat moves the mesh: pixel coordinates into clip space, offset by the seat.
      const float x = seats[2 * i], y = seats[2 * i + 1];
      const float rows[16] = {2.0f / kWidth, 0, 0, 2.0f * x / kWidth - 1.0f, 0, -2.0f / kHeight, 0, 1.0f - 2.0f * y / kHeight,
                              0, 0, 1, (float)i / kSpectators, 0, 0, 0, 1};
      HostGfx_SetVertexShaderConstantF(device, 0, rows, 4);
      HostGfx_DrawIndexedPrimitive(device, HOSTGFX_PT_TRIANGLELIST, 0, 0, vertices, 0, kRows * kColumns * 2);
    }
    HostGfx_EndScene(device);
    HostGfxSurface* back = nullptr;
    HostGfx_GetBackBuffer(device, 0, 0, 0, &back);
    benchmark::DoNotOptimize(HostGfx_ReadPixel(back, kWidth / 2, kHeight / 2));
    HostGfx_Release(back);
  }
};

void BM_RasterCrowd(benchmark::State& state) {
  CrowdScene scene;
  HostGfx_SetRasterThreads(scene.device, (uint32_t)state.range(0));
  state.SetLabel(std::to_string(HostGfx_GetRasterThreads(scene.device)) + " threads");
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RasterFrame(benchmark::State& state) {
  Scene scene(false);
  HostGfx_SetRasterThreads(scene.device, (uint32_t)state.range(0));
  state.SetLabel(std::to_string(HostGfx_GetRasterThreads(scene.device)) + " threads");
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

void BM_RasterSmallDraws(benchmark::State& state) {
  Scene scene(true);
  HostGfx_SetRasterThreads(scene.device, (uint32_t)state.range(0));
  state.SetLabel(std::to_string(HostGfx_GetRasterThreads(scene.device)) + " threads");
  for (auto _ : state) scene.Frame();
  state.counters["fps"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

// 0: every core.
BENCHMARK(BM_RasterFrame)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterCrowd)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RasterSmallDraws)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
