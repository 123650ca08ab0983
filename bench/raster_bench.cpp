// The software rasterizer filling a 1280 x 720 frame with 2,000 textured, depth-tested
// triangles (bilinear, mipmapped), through the built-in plain shaders, on 1 to all cores; and
// the same frame drawn as a game's pass is: 600 small draws of 24 vertex-coloured, depth-tested
// triangles each (about 4 million pixels covered).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "host/gfx/gfx.h"
#include "tests/support/hostgfx_params.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720, kTriangles = 2000, kSmallDraws = 600, kSmallTriangles = 24;

struct Vertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};

struct Scene {
  bool small = false;  // the pass of small vertex-coloured draws
  HostGfxSystem* system = nullptr;
  HostGfxDevice* device = nullptr;
  std::vector<HostGfxObject*> objects;
  std::vector<Vertex> vertices;

  explicit Scene(bool smallDraws) : small(smallDraws) {
    HostGfx_ResetMachine();
    system = HostGfx_CreateSystem(HOSTGFX_SDK_VERSION);
    static int window;
    HostGfxPresentParams pp = TestWindowedParams(kWidth, kHeight, &window);
    HostGfx_CreateDevice(system, 0, HOSTGFX_DEVTYPE_HAL, &window, HOSTGFX_CREATE_HARDWARE_VERTEXPROCESSING, &pp,
                         &device);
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
    uint8_t code[128];
    HostGfxVertexShader* vs = nullptr;
    HostGfx_BuiltinShaderCode(small ? "vs.colour" : "vs.plain", code, sizeof(code));
    HostGfx_CreateVertexShader(device, code, &vs);
    HostGfxPixelShader* ps = nullptr;
    HostGfx_BuiltinShaderCode(small ? "ps.colour" : "ps.plain", code, sizeof(code));
    HostGfx_CreatePixelShader(device, code, &ps);
    objects.push_back(vs);
    objects.push_back(ps);
    HostGfx_SetVertexShader(device, vs);
    HostGfx_SetPixelShader(device, ps);
    const HostGfxVertexElement elements[] = {
        {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
        {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
        {0, 16, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
        HOSTGFX_DECL_END,
    };
    HostGfxVertexDeclaration* decl = nullptr;
    HostGfx_CreateVertexDeclaration(device, elements, &decl);
    objects.push_back(decl);
    HostGfx_SetVertexDeclaration(device, decl);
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
  ~Scene() {
    for (HostGfxObject* o : objects) HostGfx_Release(o);
    HostGfx_Release(device);
    HostGfx_Release(system);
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
BENCHMARK(BM_RasterSmallDraws)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
