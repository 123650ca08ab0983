// A full 1280 x 720 screen of text on the software device: 2,000 glyphs of 16 x 28 pixels in 25
// lines of 80, each line one draw, as the text module draws a string: pre-transformed quads
// through ps.text, blended over the scene by source alpha, sampling a 32-bit glyph page with its
// mips trilinearly. Against the same screen drawn with blocks: the same quads and blend through
// ps.colour, no texture. The time is the wall time of one screen's draws and their finish; the
// text-over-blocks ratio is the one benchmark's time over the other's at the same thread count.
// The aim is a screen of text under 1 ms on 8 threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_device.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720, kColumns = 80, kLines = 25, kGlyphW = 16, kGlyphH = 28;
constexpr uint32_t kPage = 512, kCells = kPage / 32;  // a page of 16 x 16 cells of 32 x 32 texels

struct Vertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kFvf = HOSTGFX_FVF_XYZRHW | HOSTGFX_FVF_DIFFUSE | (1u << HOSTGFX_FVF_TEXCOUNT_SHIFT);

struct TextScreen {
  bool text = true;  // false: blocks
  BenchDevice bench{kWidth, kHeight};
  HostGfxDevice* device = bench.device;
  std::vector<HostGfxObject*>& objects = bench.objects;
  std::vector<Vertex> lines[kLines];
  std::vector<uint16_t> indices;

  explicit TextScreen(bool glyphs) : text(glyphs) {
    bench.UseBuiltins(nullptr, text ? "ps.text" : "ps.colour");
    HostGfx_SetFVF(device, kFvf);
    if (text) {
      // A glyph page: white texels whose alpha draws a rounded block in each cell, with its mips.
      HostGfxTexture* page = nullptr;
      HostGfx_CreateTexture(device, kPage, kPage, 0, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &page);
      objects.push_back(page);
      for (uint32_t level = 0; level < HostGfx_GetLevelCount(page); ++level) {
        HostGfxSurfaceDesc desc;
        HostGfx_TextureGetLevelDesc(page, level, &desc);
        HostGfxLockedRect r;
        HostGfx_TextureLockRect(page, level, &r, nullptr, 0);
        const uint32_t cell = desc.width / kCells > 0 ? desc.width / kCells : 1;
        for (uint32_t y = 0; y < desc.height; ++y)
          for (uint32_t x = 0; x < desc.width; ++x) {
            const uint32_t cx = x % cell, cy = y % cell;
            const bool ink = cx * 4 >= cell && cx * 4 < cell * 3 && cy * 8 >= cell && cy * 8 < cell * 7;
            static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(r.bits) + y * r.pitch))[x] =
                (ink ? 0xFF000000u : 0x00000000u) | 0x00FFFFFFu;
          }
        HostGfx_TextureUnlockRect(page, level);
      }
      HostGfx_SetTexture(device, 0, page);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_ADDRESSU, 3);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_ADDRESSV, 3);
    }
    const float white[4] = {1, 1, 1, 1};
    HostGfx_SetPixelShaderConstantF(device, 0, white, 1);
    HostGfx_SetRenderState(device, HOSTGFX_RS_CULLMODE, 1);
    HostGfx_SetRenderState(device, HOSTGFX_RS_ZENABLE, 0);
    HostGfx_SetRenderState(device, HOSTGFX_RS_ALPHABLENDENABLE, 1);
    HostGfx_SetRenderState(device, HOSTGFX_RS_SRCBLEND, 5);   // source alpha
    HostGfx_SetRenderState(device, HOSTGFX_RS_DESTBLEND, 6);  // inverse source alpha
    std::mt19937 rng(3);
    for (uint32_t line = 0; line < kLines; ++line) {
      for (uint32_t column = 0; column < kColumns; ++column) {
        const float x0 = (float)(column * kGlyphW), y0 = (float)(line * (kHeight / kLines));
        const float x1 = x0 + kGlyphW, y1 = y0 + kGlyphH;
        const uint32_t glyph = rng() % (kCells * kCells);
        const float u0 = (float)(glyph % kCells) / kCells, v0 = (float)(glyph / kCells) / kCells;
        const float u1 = u0 + 1.0f / kCells, v1 = v0 + 1.0f / kCells;
        const uint32_t colour = 0xFF000000u | (rng() & 0xFFFFFFu);
        lines[line].push_back(Vertex{x0, y0, 0.5f, 1.0f, colour, u0, v0});
        lines[line].push_back(Vertex{x1, y0, 0.5f, 1.0f, colour, u1, v0});
        lines[line].push_back(Vertex{x1, y1, 0.5f, 1.0f, colour, u1, v1});
        lines[line].push_back(Vertex{x0, y1, 0.5f, 1.0f, colour, u0, v1});
      }
    }
    for (uint32_t g = 0; g < kColumns; ++g)
      for (uint16_t k : {0, 1, 2, 0, 2, 3}) indices.push_back((uint16_t)(4 * g + k));
  }

  void Screen() {
    HostGfx_BeginScene(device);
    for (uint32_t line = 0; line < kLines; ++line)
      HostGfx_DrawIndexedPrimitiveUP(device, HOSTGFX_PT_TRIANGLELIST, 0, kColumns * 4, kColumns * 2, indices.data(),
                                     HOSTGFX_FMT_INDEX16, lines[line].data(), sizeof(Vertex));
    HostGfx_EndScene(device);
    // The pixels, as a present would read them (held draws finish here).
    HostGfxSurface* back = nullptr;
    HostGfx_GetBackBuffer(device, 0, 0, 0, &back);
    benchmark::DoNotOptimize(HostGfx_ReadPixel(back, kWidth / 2, kHeight / 2));
    HostGfx_Release(back);
  }
};

void Run(benchmark::State& state, bool text) {
  TextScreen screen(text);
  HostGfx_SetRasterThreads(screen.device, (uint32_t)state.range(0));
  state.SetLabel(std::to_string(HostGfx_GetRasterThreads(screen.device)) + " threads");
  HostGfx_Clear(screen.device, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF204060u, 1.0f, 0);
  for (auto _ : state) screen.Screen();
  state.counters["glyphs"] = kColumns * kLines;
}

void BM_DeviceTextScreen(benchmark::State& state) { Run(state, true); }
void BM_DeviceTextScreenAsBlocks(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_DeviceTextScreen)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceTextScreenAsBlocks)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
