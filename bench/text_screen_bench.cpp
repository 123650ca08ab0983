// A full 1280 x 720 screen of text on the software device, at the sizes a screen sets it: 2,000
// glyphs of the sample texts in lines of 8 to 32 pixels (the styles' scales 0.25 to 1), in four
// columns, each line (texts set one after another while they fit) one draw as the text module draws a string: the glyph page the font writer
// makes of the sample typeface (32-bit texels, three levels, sampled trilinearly with its bias),
// each glyph its own quad at its pen's sub-pixel place, pre-transformed through ps.text and
// blended over the scene by source alpha. Against the same screen drawn with blocks: the same
// quads and blend through ps.colour, no texture. The time is the wall time of one screen's draws
// and their finish; the text-over-blocks ratio is the one benchmark's time over the other's at the
// same thread count. The aim is a screen of text under 1 ms on 8 threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_device.h"
#include "tools/text/fontwriter.h"
#include "tools/text/textwriter.h"

namespace {

constexpr uint32_t kWidth = 1280, kHeight = 720, kGlyphs = 2000, kColumns = 4;
constexpr float kLineUnits = 64.0f / 3.0f;  // the font's line in font units (32 pixels at scale 1)
constexpr float kSizes[] = {32, 24, 20, 16, 12, 8, 16, 12};  // pixels a line, cycled line by line

struct Vertex {
  float x, y, z, rhw;
  uint32_t color;
  float u, v;
};
constexpr uint32_t kFvf = HOSTGFX_FVF_XYZRHW | HOSTGFX_FVF_DIFFUSE | (1u << HOSTGFX_FVF_TEXCOUNT_SHIFT);

struct Line {
  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;
};

// The sample font's page and glyphs, written once.
const FONT_WRITER_INFO& Font() {
  static const FONT_WRITER_INFO info = [] {
    FONT_WRITER_INFO out;
    FONT_WRITER_FACE face;
    face.typeface = FontWriter_TypefacePath(false);
    std::vector<char16_t> characters;
    for (char16_t c = 0x20; c < 0x7F; ++c) characters.push_back(c);
    std::vector<uint8_t> main, graphics;
    std::string error;
    FontWriter_Write(face, characters, &main, &graphics, &error, &out);
    return out;
  }();
  return info;
}

// The lines of the screen: sample texts set glyph by glyph at their advances, column by column,
// until the screen holds kGlyphs glyphs.
std::vector<Line> Lines() {
  const FONT_WRITER_INFO& font = Font();
  const FONT_WRITER_GLYPH* glyphOf[128] = {};
  for (const FONT_WRITER_GLYPH& g : font.glyphs)
    if (g.character < 128) glyphOf[g.character] = &g;
  std::vector<std::u16string> texts;
  for (const TEXT_TABLE_ROW& r : TextSample_Rows(false)) {
    std::u16string t;
    for (char16_t c : r.text)
      if (c < 128 && glyphOf[c] != nullptr) t.push_back(c);
    if (t.size() >= 8) texts.push_back(t);
  }
  std::vector<Line> lines;
  const float columnWidth = (float)kWidth / kColumns;
  uint32_t glyphs = 0, text = 0, size = 0, column = 0;
  float top = 4.0f;
  const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFFD040u, 0xFFC0E0FFu, 0xFF80FF80u};
  while (glyphs < kGlyphs && !texts.empty()) {
    const float pixels = kSizes[size++ % (sizeof(kSizes) / sizeof(kSizes[0]))];
    if (top + pixels > (float)kHeight) {
      if (++column == kColumns) break;
      top = 4.0f;
    }
    const float scale = pixels / kLineUnits;  // pixels a font unit
    const float baseline = top + pixels * 0.76f;
    float pen = (float)column * columnWidth + 6.25f;
    const float end = (float)(column + 1) * columnWidth - 6.0f;
    const uint32_t colour = colours[lines.size() % 4];
    Line line;
    std::u16string set;
    for (uint32_t i = 0; i < 16; ++i) set += texts[text++ % texts.size()] + u"  ";
    for (char16_t c : set) {
      const FONT_WRITER_GLYPH& g = *glyphOf[c];
      if (pen + g.advance * scale > end || glyphs == kGlyphs) break;
      const float x0 = pen + g.box[0] * scale, x1 = pen + g.box[2] * scale;
      const float y0 = baseline + g.box[1] * scale, y1 = baseline + g.box[3] * scale;
      const uint16_t first = (uint16_t)line.vertices.size();
      line.vertices.push_back(Vertex{x0, y0, 0.5f, 1.0f, colour, g.uv[0], g.uv[1]});
      line.vertices.push_back(Vertex{x1, y0, 0.5f, 1.0f, colour, g.uv[2], g.uv[1]});
      line.vertices.push_back(Vertex{x0, y1, 0.5f, 1.0f, colour, g.uv[0], g.uv[3]});
      line.vertices.push_back(Vertex{x1, y1, 0.5f, 1.0f, colour, g.uv[2], g.uv[3]});
      for (uint16_t k : {0, 2, 1, 1, 2, 3}) line.indices.push_back((uint16_t)(first + k));
      pen += g.advance * scale;
      ++glyphs;
    }
    top += pixels;
    if (!line.indices.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

struct TextScreen {
  bool text = true;  // false: blocks
  BenchDevice bench{kWidth, kHeight};
  HostGfxDevice* device = bench.device;
  std::vector<HostGfxObject*>& objects = bench.objects;
  std::vector<Line> lines = Lines();

  explicit TextScreen(bool glyphs) : text(glyphs) {
    bench.UseBuiltins(nullptr, text ? "ps.text" : "ps.colour");
    HostGfx_SetFVF(device, kFvf);
    if (text) {
      const FONT_WRITER_INFO& font = Font();
      HostGfxTexture* page = nullptr;
      HostGfx_CreateTexture(device, font.pageWidth, font.pageHeight, font.pageLevels, 0, HOSTGFX_FMT_A8R8G8B8,
                            HOSTGFX_POOL_MANAGED, &page);
      objects.push_back(page);
      size_t at = 0;
      for (uint32_t level = 0; level < font.pageLevels; ++level) {
        HostGfxSurfaceDesc desc;
        HostGfx_TextureGetLevelDesc(page, level, &desc);
        HostGfxLockedRect r;
        HostGfx_TextureLockRect(page, level, &r, nullptr, 0);
        for (uint32_t y = 0; y < desc.height; ++y, at += 4 * desc.width)
          std::memcpy(static_cast<uint8_t*>(r.bits) + y * r.pitch, font.pagePixels.data() + at, 4 * desc.width);
        HostGfx_TextureUnlockRect(page, level);
      }
      // The page's own sampler: clamped, linear within and between levels, a finer level's bias.
      const float bias = -0.75f;
      uint32_t biasBits;
      std::memcpy(&biasBits, &bias, 4);
      HostGfx_SetTexture(device, 0, page);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_LINEAR);
      HostGfx_SetSamplerState(device, 0, HOSTGFX_SAMP_MIPMAPLODBIAS, biasBits);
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
  }

  // The glyphs' quads, in pixels.
  double Pixels() const {
    double n = 0;
    for (const Line& l : lines)
      for (size_t i = 0; i + 3 < l.vertices.size(); i += 4)
        n += (double)(l.vertices[i + 1].x - l.vertices[i].x) * (double)(l.vertices[i + 2].y - l.vertices[i].y);
    return n;
  }
  uint32_t Glyphs() const {
    uint32_t n = 0;
    for (const Line& l : lines) n += (uint32_t)l.indices.size() / 6;
    return n;
  }

  void Screen() {
    HostGfx_BeginScene(device);
    for (const Line& l : lines)
      HostGfx_DrawIndexedPrimitiveUP(device, HOSTGFX_PT_TRIANGLELIST, 0, (uint32_t)l.vertices.size(),
                                     (uint32_t)l.indices.size() / 3, l.indices.data(), HOSTGFX_FMT_INDEX16,
                                     l.vertices.data(), sizeof(Vertex));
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
  state.counters["glyphs"] = screen.Glyphs();
  state.counters["draws"] = (double)screen.lines.size();
  state.counters["pixels"] = screen.Pixels();
}

void BM_DeviceTextScreen(benchmark::State& state) { Run(state, true); }
void BM_DeviceTextScreenAsBlocks(benchmark::State& state) { Run(state, false); }

}  // namespace

BENCHMARK(BM_DeviceTextScreen)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DeviceTextScreenAsBlocks)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
