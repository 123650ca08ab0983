// Sampling through draws (addressing, filters, mips, block and palette formats), the
// fixed-function stage and built-in shader code, and frames independent of the thread count.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "host/os/os.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF;

// Needs an exact match, alpha included. A blended or wrong pixel turns into '?', which then shows
// at its place in the compared string.
char Letter(uint32_t pixel) {
  switch (pixel) {
    case kRed: return 'R';
    case kGreen: return 'G';
    case kBlue: return 'B';
    case kWhite: return 'W';
  }
  return '?';
}

}  // namespace

TEST_F(RasterTest, AddressModesRepeatMirrorClampAndBorder) {
  const uint32_t texels[2] = {kRed, kGreen};
  HostGfxTexture* t = Texture(2, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 2, 1);
  HostGfx_SetTexture(device_, 0, t);
  // Blue is in neither texel, so a border sample cannot be mistaken for a texture sample.
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_BORDERCOLOR, kBlue);
  // u runs from -1 to 3 over 16 pixels: two pixels per texel step, texel steps -2 .. 5.
  struct Case {
    uint32_t mode;
    const char* expected;
  } cases[] = {
      {1, "RGRGRGRG"},  // wrap
      {2, "GRRGGRRG"},  // mirror
      {3, "RRRGGGGG"},  // clamp
      {4, "BBRGBBBB"},  // border
      {5, "GRRGGGGG"},  // mirror once
  };
  for (const Case& c : cases) {
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, c.mode);
    Clear(0xFF000000);
    // A u range of 4 over 16 pixels is 0.25 a pixel, and a texel is 0.5 wide. Pixel 0 has u = -1,
    // texel step -2: wrap turns that into texel 0, red, while mirror turns it into texel 1, green.
    // Past step 1, mirror once holds the last texel, where mirror turns back again.
    Quad(0, 0, 16, 2, 0.5f, kWhite, -1.0f, 0.0f, 3.0f, 1.0f);
    std::string got;
    // Takes the first pixel of each pair, one letter per texel step.
    for (uint32_t x = 0; x < 16; x += 2) got += Letter(Pixel(x, 0));
    EXPECT_EQ(got, c.expected) << "address mode " << c.mode;
  }
}

TEST_F(RasterTest, LinearFilterBlendsNeighbouringTexels) {
  const uint32_t texels[2] = {0xFF000000, kWhite};
  HostGfxTexture* t = Texture(2, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 2, 1);
  HostGfx_SetTexture(device_, 0, t);
  // Clamping matters at the ends: pixel 0 lies at -0.5 in texel space, and with wrapping it would
  // blend in half of the white texel from the other side.
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, 3);
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR);
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
  Clear(0xFF102030);
  // For x = 3 the position is 3 / 4 - 0.5 = 0.25, so a quarter of white: 63.75 rounds to 0x40. For
  // x = 5 it is 0.75, and 191.25 rounds to 0xBF.
  Quad(0, 0, 8, 1, 0.5f, kWhite);
  // Pixel x samples u = x / 8: texel space x / 4 - 0.5 between the two texel centres.
  const uint32_t expected[8] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFF404040,
                                0xFF808080, 0xFFBFBFBF, 0xFFFFFFFF, 0xFFFFFFFF};
  for (uint32_t x = 0; x < 8; ++x) EXPECT_EQ(Pixel(x, 0), expected[x]) << "x " << x;
}

TEST_F(RasterTest, MipLevelFollowsTheScreenFootprint) {
  HostGfxTexture* t = Texture(8, 8, 4, HOSTGFX_FMT_A8R8G8B8);
  // 8, 4, 2 and 1 texels: four levels down to a single texel.
  ASSERT_EQ(HostGfx_GetLevelCount(t), 4u);
  const uint32_t colours[4] = {kRed, kGreen, kBlue, kWhite};
  // One plain colour per level, so the pixel drawn tells which level was sampled.
  for (uint32_t level = 0; level < 4; ++level) {
    uint32_t size = 8u >> level;
    std::vector<uint32_t> pixels(size * size, colours[level]);
    Fill(t, level, pixels.data(), size, size);
  }
  HostGfx_SetTexture(device_, 0, t);
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_POINT);
  // The level is log2 of texels per pixel: 8 texels over 4 pixels give level 1, green, and over 1
  // pixel level 3, white. Enlarging to 16 gives -1, which is held at level 0. In the last case the
  // footprint asks for level 0, but the base level of 2 bars the finer ones, so blue shows.
  struct Case {
    float size;
    uint32_t maxMipLevel;
    uint32_t expected;
  } cases[] = {{8, 0, kRed}, {16, 0, kRed}, {4, 0, kGreen}, {2, 0, kBlue}, {1, 0, kWhite}, {8, 2, kBlue}};
  for (const Case& c : cases) {
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAXMIPLEVEL, c.maxMipLevel);
    Clear(0xFF000000);
    Quad(0, 0, c.size, c.size, 0.5f, kWhite);
    EXPECT_EQ(Pixel(0, 0), c.expected) << "quad " << c.size << " base level " << c.maxMipLevel;
  }
  // Trilinear halfway between levels 0 and 1 (a footprint of sqrt 2 texels).
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAXMIPLEVEL, 0);
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_LINEAR);
  Clear(0xFF000000);
  // 8 / 5.656854 is 1.41421 texels per pixel, whose log2 is 0.5, so red and green come in equal
  // parts of about 128. The tolerance of 3 leaves room for rounding in the level and the blend.
  Quad(0, 0, 5.656854f, 5.656854f, 0.5f, kWhite);
  uint32_t p = Pixel(0, 0);
  EXPECT_NEAR((int)((p >> 16) & 255), 128, 3);
  EXPECT_NEAR((int)((p >> 8) & 255), 128, 3);
}

TEST_F(RasterTest, BlockCompressedTexelsDecode) {
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
  // DXT1, four-colour block (c0 > c1): red, blue and the two thirds between, one row each index.
  uint8_t four[8] = {0x00, 0xF8, 0x1F, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};  // indices 0 1 2 3 per row
  // DXT1, three-colour block (c0 <= c1): index 2 the average, index 3 transparent black.
  uint8_t three[8] = {0x1F, 0x00, 0x00, 0xF8, 0xE4, 0xE4, 0xE4, 0xE4};
  // 0xE4 holds the two-bit indices 0, 1, 2, 3 from its low bits up, one per texel. The end colours
  // are little-endian 16-bit words: 0xF800 is red and 0x001F blue, and their order as numbers
  // selects the block mode. Two thirds of red with one third of blue gives 0xAA0055.
  struct Case {
    const uint8_t* block;
    uint32_t expected[4];
  } cases[] = {
      {four, {0xFFFF0000, 0xFF0000FF, 0xFFAA0055, 0xFF5500AA}},
      {three, {0xFF0000FF, 0xFFFF0000, 0xFF800080, 0x00000000}},
  };
  for (const Case& c : cases) {
    HostGfxTexture* t = Texture(4, 4, 1, HOSTGFX_FMT_DXT1);
    HostGfxLockedRect r;
    ASSERT_EQ(HostGfx_TextureLockRect(t, 0, &r, nullptr, 0), HOSTGFX_OK);
    // A 4 by 4 texture is a single block, so one copy of 8 bytes fills it and the pitch plays no
    // part.
    std::memcpy(r.bits, c.block, 8);
    HostGfx_TextureUnlockRect(t, 0);
    HostGfx_SetTexture(device_, 0, t);
    // Differs from each expected texel, so a pixel left undrawn fails.
    Clear(0xFF123456);
    Quad(0, 0, 4, 4, 0.5f, kWhite);
    for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, 1), c.expected[x]) << "texel " << x;
  }
  // DXT5: eight-alpha block 255 .. 0; white colour.
  uint8_t dxt5[16] = {255, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
  // Texels 0..3 of the first row take alpha indices 0, 1, 2, 7.
  uint32_t bits = 0 | (1u << 3) | (2u << 6) | (7u << 9);
  // Three bits per texel from the low end: 1 << 3, 2 << 6 and 7 << 9 add up to 0xE88, stored low
  // byte first as 0x88 and 0x0E. The other texels keep index 0.
  dxt5[2] = (uint8_t)bits, dxt5[3] = (uint8_t)(bits >> 8);
  HostGfxTexture* t = Texture(4, 4, 1, HOSTGFX_FMT_DXT5);
  HostGfxLockedRect r;
  ASSERT_EQ(HostGfx_TextureLockRect(t, 0, &r, nullptr, 0), HOSTGFX_OK);
  std::memcpy(r.bits, dxt5, 16);
  HostGfx_TextureUnlockRect(t, 0);
  HostGfx_SetTexture(device_, 0, t);
  Clear(0xFF000000);
  Quad(0, 0, 4, 4, 0.5f, kWhite);
  // With the first end value 255 above the second, 0, six steps lie between them. Index 2 is 6 / 7
  // of 255, 218.6 rounded to 219; index 7 is 1 / 7, 36.4 rounded to 36.
  const uint32_t alphas[4] = {255, 0, 219, 36};
  for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, 0), (alphas[x] << 24) | 0xFFFFFF) << "texel " << x;
}

TEST_F(RasterTest, PalettizedTexelsReadTheCurrentPalette) {
  // The support flag is set in the machine's format table before the texture is created in that
  // format.
  HostGfx_MachineFormat(HostGfx_GetMachineConfig(), HOSTGFX_FMT_P8)->flags |= HOSTGFX_SUPPORT_TEXTURE;
  HostGfxTexture* t = Texture(4, 1, 1, HOSTGFX_FMT_P8);
  ASSERT_NE(t, nullptr);
  HostGfxLockedRect r;
  ASSERT_EQ(HostGfx_TextureLockRect(t, 0, &r, nullptr, 0), HOSTGFX_OK);
  const uint8_t indices[4] = {0, 1, 2, 255};
  // One row of four one-byte indices. The last one, 255, reaches the end of the palette.
  std::memcpy(r.bits, indices, 4);
  HostGfx_TextureUnlockRect(t, 0);
  uint32_t palette[256] = {};
  // Palette entries keep red in the low byte, the reverse of the texel constants above: 0xFF0000FF
  // is red here, but blue as kBlue.
  palette[0] = 0xFF0000FF;  // red, green, blue, flags bytes: red
  palette[1] = 0xFF00FF00;
  palette[2] = 0xFFFF0000;
  // The alpha of 0x80 must arrive in the pixel, which shows that the palette's flags byte is used
  // as alpha.
  palette[255] = 0x80FFFFFF;
  ASSERT_EQ(HostGfx_SetPaletteEntries(device_, 3, palette), HOSTGFX_OK);
  // Filling palette 3 is not enough; it must also be the current one when the quad is drawn.
  ASSERT_EQ(HostGfx_SetCurrentTexturePalette(device_, 3), HOSTGFX_OK);
  HostGfx_SetTexture(device_, 0, t);
  Clear(0xFF000000);
  Quad(0, 0, 4, 1, 0.5f, kWhite);
  EXPECT_EQ(Pixel(0, 0), kRed);
  EXPECT_EQ(Pixel(1, 0), kGreen);
  EXPECT_EQ(Pixel(2, 0), kBlue);
  EXPECT_EQ(Pixel(3, 0), 0x80FFFFFFu);
}

TEST_F(RasterTest, FixedStageModulatesTextureAndDiffuse) {
  const uint32_t texel = 0x80FF8040;
  HostGfxTexture* t = Texture(1, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, &texel, 1, 1);
  // Without a texture the diffuse colour shows.
  Clear(0xFF000000);
  Quad(0, 0, 4, 4, 0.5f, 0xFF336699);
  EXPECT_EQ(Pixel(1, 1), 0xFF336699u);
  // Colour: texture times diffuse; alpha: the texture's (stage 0's defaults).
  HostGfx_SetTexture(device_, 0, t);
  Clear(0xFF000000);
  Quad(0, 0, 4, 4, 0.5f, 0x40808080);
  // Per channel, texture times diffuse over 255: 0xFF by 0x80 gives 0x80, 0x80 by 0x80 gives 0x40,
  // and 0x40 by 0x80 gives 0x20. Alpha is the texture's 0x80, not the diffuse 0x40.
  EXPECT_EQ(Pixel(1, 1), 0x80804020u);
  // Select the diffuse colour only.
  HostGfx_SetTextureStageState(device_, 0, 1, 2);
  HostGfx_SetTextureStageState(device_, 0, 2, 0);
  Clear(0xFF000000);
  Quad(0, 0, 4, 4, 0.5f, 0x40808080);
  EXPECT_EQ(Pixel(1, 1), 0x80808080u);
}

// Takes each built-in shader through the whole round: entry to code, code to size, name back to
// entry, code to shader object, and the object back to its entry.
TEST_F(RasterTest, BuiltinShaderCodeIsATagRecordTheDeviceAccepts) {
  for (uint32_t i = 0; i < HostGfx_GetBuiltinShaderCount(); ++i) {
    const HostGfxShaderEntry* e = HostGfx_GetBuiltinShader(i);
    uint8_t code[128];
    uint32_t size = HostGfx_BuiltinShaderCode(e->name, code, sizeof(code));
    ASSERT_GT(size, 0u) << e->name;
    // The size must be recoverable from the code bytes alone, since shader creation receives a
    // pointer and no length.
    EXPECT_EQ(HostGfx_GetShaderCodeSize(code), size) << e->name;
    // Compares pointers: the lookup must return the very entry of the table, not an equal one.
    EXPECT_EQ(HostGfx_FindShader(e->name), e) << e->name;
    // Common base of both shader kinds, so the entry check and the release below serve either
    // branch.
    HostGfxObject* shader = nullptr;
    if (e->stage == HOSTGFX_SHADER_VERTEX) {
      HostGfxVertexShader* s = nullptr;
      ASSERT_EQ(HostGfx_CreateVertexShader(device_, code, &s), HOSTGFX_OK) << e->name;
      shader = s;
    } else {
      HostGfxPixelShader* s = nullptr;
      ASSERT_EQ(HostGfx_CreatePixelShader(device_, code, &s), HOSTGFX_OK) << e->name;
      shader = s;
    }
    EXPECT_STREQ(HostGfx_GetShaderEntry(shader)->name, e->name);
    HostGfx_Release(shader);
  }
  uint8_t code[128];
  // A result of 0 stands for both failures: an unknown name, and a buffer too small to hold the
  // code, here 8 bytes.
  EXPECT_EQ(HostGfx_BuiltinShaderCode("vs.nothing", code, sizeof(code)), 0u);
  EXPECT_EQ(HostGfx_BuiltinShaderCode("vs.plain", code, 8), 0u);
}

TEST_F(RasterTest, DebugTextGlyphMaskAndCopyShaders) {
  // An alpha-only glyph texture: the text shader takes colour from the vertices and the
  // texture's alpha as coverage.
  const uint32_t glyph[2] = {0xFF000000, 0x00FFFFFF};
  HostGfxTexture* t = Texture(2, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, glyph, 2, 1);
  HostGfx_SetTexture(device_, 0, t);
  UseBuiltins("vs.plain", "ps.text");
  UsePrimLayout();
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 5);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 6);
  Clear(0xFF000000);
  // Strip order: top left, top right, bottom left, bottom right, two triangles sharing the
  // diagonal.
  PrimVertex v[4] = {{0, 0, 0.5f, 0xFF00FF00, 0, 0}, {8, 0, 0.5f, 0xFF00FF00, 1, 0},
                     {0, 4, 0.5f, 0xFF00FF00, 0, 1}, {8, 4, 0.5f, 0xFF00FF00, 1, 1}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(PrimVertex));
  // Pixel 1 has u = 1 / 8 and falls on the opaque texel, pixel 6 has u = 6 / 8 and falls on the
  // transparent one. Alpha is masked off, since the check is about colour.
  EXPECT_EQ(Pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(6, 1) & 0xFFFFFF, 0x000000u);
  // The copy pair takes positions in clip space: a full-target quad shows the texture.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 0);
  UseBuiltins("vs.copy", "ps.copy");
  // Clip space has y upwards, so the corner (-1, 1) is the top left of the target and takes
  // texture coordinate (0, 0).
  PrimVertex full[4] = {{-1, 1, 0.5f, 0, 0, 0}, {1, 1, 0.5f, 0, 1, 0}, {-1, -1, 0.5f, 0, 0, 1}, {1, -1, 0.5f, 0, 1, 1}};
  Clear(0xFF000000);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, full, sizeof(PrimVertex));
  EXPECT_EQ(Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(Pixel(kWidth - 1, kHeight - 1), 0x00FFFFFFu);
}

// ---------------------------------------------------------------------------------------------
// A frame of many overlapping textured, depth-tested and partly blended triangles, drawn into a
// larger target with one thread and with every core.

namespace {

// Fixed seeds make each call of Render build the same vertices, so a difference between two frames
// comes from the rasterizer.
struct Lcg {
  uint32_t s;
  uint32_t Next() { return s = s * 1664525u + 1013904223u; }
  // Keeps the upper 24 bits, which a float holds exactly, so the result never rounds up to 1.
  float Unit() { return (float)(Next() >> 8) / 16777216.0f; }
};

}  // namespace

// The surfaces and the texture are made once in SetUp and shared by the Render calls of a test.
// Each call binds and clears them afresh, so one frame leaves nothing behind for the next.
class RasterFrameTest : public RasterTest {
 protected:
  static constexpr uint32_t kW = 320, kH = 240;

  // Draws the frame with the given number of threads, 0 for every core, and returns its colours
  // row by row. The target stays bound; TearDown puts the base surfaces back.
  std::vector<uint32_t> Render(uint32_t threads) {
    HostGfx_SetRasterThreads(device_, threads);
    HostGfx_SetRenderTarget(device_, 0, target_);
    HostGfx_SetDepthStencilSurface(device_, zbuffer_);
    HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
    HostGfx_SetTexture(device_, 0, texture_);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_LINEAR);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_LINEAR);
    Lcg rng{12345};
    std::vector<ScreenVertex> v;
    std::vector<uint16_t> indices;
    // 1500 triangles make 4500 vertices, so the largest index is 4499 and fits 16 bits. The first
    // 1200 triangles are drawn opaque and the last 300 blended.
    for (uint32_t i = 0; i < 1500; ++i) {
      float cx = rng.Unit() * 360.0f - 20.0f, cy = rng.Unit() * 280.0f - 20.0f;
      for (int k = 0; k < 3; ++k) {
        float rhw = 0.25f + rng.Unit();
        // The forced bit keeps vertex alpha at 0x40 or more. Braces fix the order of the random
        // draws from left to right.
        v.push_back(ScreenVertex{cx + rng.Unit() * 80.0f - 40.0f, cy + rng.Unit() * 80.0f - 40.0f, rng.Unit(), rhw,
                                 rng.Next() | 0x40000000u, rng.Unit() * 4.0f, rng.Unit() * 4.0f});
        // The size is read before the push, so entry i holds i, and the indexed draw uses the
        // vertices in their stored order.
        indices.push_back((uint16_t)indices.size());
      }
    }
    HostGfx_SetFVF(device_, kScreenFvf);
    // Opaque, then blended, as one indexed draw each.
    EXPECT_EQ(HostGfx_DrawIndexedPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 0, 3600, 1200, indices.data(),
                                             HOSTGFX_FMT_INDEX16, v.data(), sizeof(ScreenVertex)),
              HOSTGFX_OK);
    // Turned on between the two draws, so the blended triangles fall on the finished opaque ones,
    // where the order of overlapping pixels shows in the result.
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 5);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 6);
    // Starts at vertex 3600, right after the 1200 opaque triangles; 300 more use up the remaining
    // 900 vertices.
    EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 300, v.data() + 3600, sizeof(ScreenVertex)),
              HOSTGFX_OK);
    // Without this the next Render on the same device would blend its opaque part too, and the
    // frames would differ for a reason other than threads.
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 0);
    std::vector<uint32_t> out(kW * kH);
    for (uint32_t y = 0; y < kH; ++y)
      for (uint32_t x = 0; x < kW; ++x) out[y * kW + x] = HostGfx_ReadPixel(target_, x, y);
    return out;
  }

  void SetUp() override {
    RasterTest::SetUp();
    // A fatal failure in SetUp makes googletest skip the test body, so Render does not run with
    // null surfaces.
    ASSERT_EQ(HostGfx_CreateRenderTarget(device_, kW, kH, HOSTGFX_FMT_A8R8G8B8, 0, 0, 1, &target_), HOSTGFX_OK);
    ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, kW, kH, HOSTGFX_FMT_D24S8, 0, 0, 0, &zbuffer_), HOSTGFX_OK);
    owned_.push_back(target_);
    owned_.push_back(zbuffer_);
    // A level count of 0 asks for the full chain, here 16, 8, 4, 2 and 1.
    texture_ = Texture(16, 16, 0, HOSTGFX_FMT_A8R8G8B8);
    // One generator runs on through the levels, so each gets its own noise and a wrong mip choice
    // changes the picture.
    Lcg rng{7};
    for (uint32_t level = 0; level < HostGfx_GetLevelCount(texture_); ++level) {
      uint32_t size = 16u >> level;
      std::vector<uint32_t> pixels(size * size);
      for (uint32_t& p : pixels) p = rng.Next();
      Fill(texture_, level, pixels.data(), size, size);
    }
  }
  // Moves the device off this class's surfaces and texture before the base class tears down.
  void TearDown() override {
    HostGfx_SetRenderTarget(device_, 0, back_);
    HostGfx_SetDepthStencilSurface(device_, depth_);
    HostGfx_SetTexture(device_, 0, nullptr);
    RasterTest::TearDown();
  }

  HostGfxSurface* target_ = nullptr;
  HostGfxSurface* zbuffer_ = nullptr;
  HostGfxTexture* texture_ = nullptr;
};

TEST_F(RasterFrameTest, FrameIsByteIdenticalForAnyThreadCount) {
  std::vector<uint32_t> one = Render(1);
  uint32_t background = 0;
  for (uint32_t p : one) background += p == 0xFF203040u;
  // Fewer than 19200 of the 76800 pixels may keep the clear colour; a nearly empty frame would
  // match itself at any thread count and prove little.
  EXPECT_LT(background, kW * kH / 4) << "the frame should be mostly covered";
  std::vector<uint32_t> all = Render(0);
  // 0 was asked for, but the getter must report the resolved count.
  EXPECT_GT(HostGfx_GetRasterThreads(device_), 0u);
  EXPECT_TRUE(one == all) << "one thread and every core differ";
  // Three splits the work differently from one thread and, on most machines, from all cores.
  std::vector<uint32_t> three = Render(3);
  EXPECT_TRUE(one == three) << "one thread and three differ";
}

// "Every core" means the cores the process may run on: limited to one, a draw uses one thread.
TEST_F(RasterFrameTest, EveryCoreMeansTheCoresOfTheProcessAffinity) {
  uint32_t process = 0, system = 0;
  ASSERT_EQ(Os_GetProcessAffinityMask(&process, &system), 1);
  if (Os_GetProcessorCount() > 32) GTEST_SKIP() << "the 32-bit mask cannot restore every processor";
  // The test run's own cap on the default is not what this checks.
  const char* cap = std::getenv("HOOP_RASTER_THREADS");
  // Copies the text, because the pointer from getenv may no longer be valid once the variable is
  // changed.
  const std::string kept = cap != nullptr ? cap : "";
  unsetenv("HOOP_RASTER_THREADS");
  HostGfx_SetRasterThreads(device_, 0);
  // One thread per set bit of the affinity mask: a mask of 0xF gives 4.
  EXPECT_EQ(HostGfx_GetRasterThreads(device_), static_cast<uint32_t>(__builtin_popcount(process)));
  // A value and its negation share just the lowest set bit: 1100 in binary gives 0100. The process
  // is left with one processor it was already allowed to use.
  ASSERT_EQ(Os_SetProcessAffinityMask(process & (0u - process)), 1);
  // No new call to SetRasterThreads comes in between, so the count must follow the affinity at the
  // time it is asked for.
  EXPECT_EQ(HostGfx_GetRasterThreads(device_), 1u);
  std::vector<uint32_t> limited = Render(0);
  // Put back before the comparison, so the rest of the run has its processors again.
  ASSERT_EQ(Os_SetProcessAffinityMask(process), 1);
  EXPECT_TRUE(limited == Render(1)) << "the frame is the same";
  if (cap != nullptr) setenv("HOOP_RASTER_THREADS", kept.c_str(), 1);
}

TEST_F(RasterFrameTest, TheThreadsSettingCapsEveryCoreButNotAnAskedCount) {
  const char* cap = std::getenv("HOOP_RASTER_THREADS");
  const std::string kept = cap != nullptr ? cap : "";
  const uint32_t cores = static_cast<uint32_t>(Os_GetUsableProcessorCount());
  // A number caps the default, but not above the usable cores, as 999 shows. Zero, text with a
  // trailing letter and the empty string must leave the default as it is.
  const struct {
    const char* setting;
    uint32_t threads;
  } cases[] = {{"1", 1u}, {"0", cores}, {"2x", cores}, {"", cores}, {"999", cores}};
  // 0 leaves the choice to the default, the one case in which the variable counts.
  HostGfx_SetRasterThreads(device_, 0);
  for (const auto& c : cases) {
    // Changed after the call above, so the getter must read the variable anew on each ask.
    setenv("HOOP_RASTER_THREADS", c.setting, 1);
    EXPECT_EQ(HostGfx_GetRasterThreads(device_), std::min(c.threads, std::max(cores, 1u))) << '"' << c.setting << '"';
  }
  setenv("HOOP_RASTER_THREADS", "1", 1);
  HostGfx_SetRasterThreads(device_, 2);
  // The variable says 1 and the program 2: the answer is 2, or 1 on a machine with a single usable
  // core.
  EXPECT_EQ(HostGfx_GetRasterThreads(device_), std::min(2u, cores)) << "a count the program asks for stands";
  // Restores the variable as it was found, keeping apart one that was unset from one that was
  // empty.
  if (cap != nullptr) setenv("HOOP_RASTER_THREADS", kept.c_str(), 1);
  else unsetenv("HOOP_RASTER_THREADS");
}

TEST_F(RasterTest, TexelFormatsDecodeThroughADraw) {
  // One texel of each format, drawn with the fixed stage (texture colour times white, texture
  // alpha) onto an A8R8G8B8 target.
  struct Case {
    // The bytes stand in memory order, low byte first: 78 56 34 12 is the word 0x12345678.
    // A8B8G8R8 reads the same word with red and blue swapped. For A4R4G4B4 the word is 0x8F00, and
    // each 4-bit value is doubled up: 8 becomes 0x88, F becomes 0xFF. Formats with X in place of
    // alpha, and those without alpha, read as opaque; A8 has no colour and reads black.
    uint32_t format;
    uint8_t bytes[8];
    uint32_t expected;
  } cases[] = {
      {HOSTGFX_FMT_A8R8G8B8, {0x78, 0x56, 0x34, 0x12}, 0x12345678},
      {HOSTGFX_FMT_X8R8G8B8, {0x78, 0x56, 0x34, 0x12}, 0xFF345678},
      {HOSTGFX_FMT_A8B8G8R8, {0x78, 0x56, 0x34, 0x12}, 0x12785634},
      {HOSTGFX_FMT_R5G6B5, {0x00, 0xF8}, 0xFFFF0000},
      {HOSTGFX_FMT_A1R5G5B5, {0x00, 0x7C}, 0x00FF0000},
      {HOSTGFX_FMT_X1R5G5B5, {0x00, 0x7C}, 0xFFFF0000},
      {HOSTGFX_FMT_A4R4G4B4, {0x00, 0x8F}, 0x88FF0000},
      {HOSTGFX_FMT_X4R4G4B4, {0x00, 0x8F}, 0xFFFF0000},
      {HOSTGFX_FMT_A8, {0x80}, 0x80000000},
      {HOSTGFX_FMT_L8, {0x40}, 0xFF404040},
      {HOSTGFX_FMT_A8L8, {0x40, 0x80}, 0x80404040},
  };
  for (const Case& c : cases) {
    HostGfx_MachineFormat(HostGfx_GetMachineConfig(), c.format)->flags |= HOSTGFX_SUPPORT_TEXTURE;
    HostGfxTexture* t = Texture(1, 1, 1, c.format);
    // Records the failure and goes on, so one format that cannot be made does not hide the others.
    if (!t) {
      ADD_FAILURE() << "format " << c.format << " cannot be made";
      continue;
    }
    HostGfxLockedRect r;
    ASSERT_EQ(HostGfx_TextureLockRect(t, 0, &r, nullptr, 0), HOSTGFX_OK);
    // Copies one texel's worth: 2 bytes for a 16-bit format, 1 for A8 and L8. The unused bytes of
    // a case are zero and stay behind.
    std::memcpy(r.bits, c.bytes, HostGfx_FormatBits(c.format) / 8);
    HostGfx_TextureUnlockRect(t, 0);
    HostGfx_SetTexture(device_, 0, t);
    Clear(0xFF123456);
    Quad(0, 0, 2, 2, 0.5f, kWhite);
    EXPECT_EQ(Pixel(0, 0), c.expected) << "format " << c.format;
  }
}

TEST_F(RasterTest, DeclarationTypesFeedTheShaders) {
  // Positions as normalised shorts, colour as normalised bytes, texcoords as half floats.
  struct Packed {
    int16_t x, y;    // SHORT2N: -1..1 is the whole target
    uint8_t rgba[4]; // UBYTE4N
    uint16_t u, v;   // FLOAT16_2
  };
  const HostGfxVertexElement elements[] = {
      {0, 0, HOSTGFX_DECLTYPE_SHORT2N, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      {0, 4, HOSTGFX_DECLTYPE_UBYTE4N, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
      {0, 8, HOSTGFX_DECLTYPE_FLOAT16_2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
      HOSTGFX_DECL_END,
  };
  HostGfxVertexDeclaration* decl = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
  owned_.push_back(decl);
  const uint32_t texels[2] = {kWhite, 0xFF808080};
  HostGfxTexture* t = Texture(2, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 2, 1);
  HostGfx_SetTexture(device_, 0, t);
  UseBuiltins("vs.copy", "ps.plain");
  // ps.plain reads COLOR0, which vs.copy does not write: use the fixed vertex stage instead.
  HostGfx_SetVertexShader(device_, nullptr);
  HostGfx_SetVertexDeclaration(device_, decl);
  const float white[4] = {1, 1, 1, 1};
  HostGfx_SetPixelShaderConstantF(device_, 0, white, 1);
  // 0x3C00 has exponent bits 15, equal to the half float's bias, and no fraction: 2^0 = 1.
  const uint16_t zero = 0x0000, one = 0x3C00;  // half floats 0 and 1
  // Dividing by 32767 takes these to exactly -1 and 1, so the quad spans the whole target.
  Packed v[4] = {{-32767, 32767, {255, 0, 0, 255}, zero, zero},
                 {32767, 32767, {255, 0, 0, 255}, one, zero},
                 {-32767, -32767, {255, 0, 0, 255}, zero, one},
                 {32767, -32767, {255, 0, 0, 255}, one, one}};
  Clear(0xFF000000);
  ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(Packed)), HOSTGFX_OK);
  EXPECT_EQ(Pixel(2, 2), 0xFFFF0000u) << "red vertex colour on the white texel";
  // The right half shows the second texel: its 0x80 times full red leaves 0x80 in red and nothing
  // in the other channels.
  EXPECT_EQ(Pixel(kWidth - 2, 2), 0xFF800000u) << "on the grey texel";
}

TEST_F(RasterTest, SamplingTheTargetBeingDrawnStaysOnOneThread) {
  // A render-target texture drawn into while bound: the result must not depend on threads.
  HostGfxTexture* rt = nullptr;
  ASSERT_EQ(HostGfx_CreateTexture(device_, 128, 128, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                                  HOSTGFX_POOL_DEFAULT, &rt),
            HOSTGFX_OK);
  owned_.push_back(rt);
  HostGfxSurface* level = nullptr;
  // The surface comes with a reference of its own, given back at the end of the test; the texture
  // itself is kept in owned_.
  ASSERT_EQ(HostGfx_TextureGetSurfaceLevel(rt, 0, &level), HOSTGFX_OK);
  // Draws the whole smear from a cleared target, so both calls start alike. The texture is unbound
  // and the target restored before it returns.
  auto render = [&](uint32_t threads) {
    HostGfx_SetRasterThreads(device_, threads);
    HostGfx_SetRenderTarget(device_, 0, level);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
    // The first quad must be plain colour, and the target is not yet to be read.
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // A coloured band in rows 0 to 7, the rest black. The passes below start at row 4 and drag it
    // down the target.
    Quad(0, 0, 128, 8, 0.5f, 0xFFFF8040);
    HostGfx_SetTexture(device_, 0, rt);
    // Each row samples the row above it, shifted: a smear that depends on drawing order.
    for (int i = 0; i < 4; ++i) Quad(0, 4, 128, 128, 0.5f, kWhite, 0.01f, 0.0f, 1.01f, 0.95f);
    std::vector<uint32_t> out(128 * 128);
    for (uint32_t y = 0; y < 128; ++y)
      for (uint32_t x = 0; x < 128; ++x) out[y * 128 + x] = HostGfx_ReadPixel(level, x, y);
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_SetRenderTarget(device_, 0, back_);
    return out;
  };
  std::vector<uint32_t> one = render(1);
  // Pixels read what earlier pixels have just written, so work split by rows would read rows not
  // yet finished. Equal frames need one fixed drawing order.
  EXPECT_TRUE(one == render(0));
  HostGfx_Release(level);
}

TEST_F(RasterTest, SrgbTexturesReadAsLinear) {
  const uint32_t texel = 0xFF80BC00;  // sRGB 0.5 and 0.737
  HostGfxTexture* t = Texture(1, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, &texel, 1, 1);
  HostGfx_SetTexture(device_, 0, t);
  HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_SRGBTEXTURE, 1);
  Clear(0xFF000000);
  Quad(0, 0, 2, 2, 0.5f, kWhite);
  // 0x80 is 0.502 as sRGB and 0.216 linear, times 255 gives 55 or 0x37; 0xBC comes out at 0.503
  // and gives 0x80. Alpha is not converted.
  EXPECT_EQ(Pixel(0, 0), 0xFF378000u) << "linear 0.216 and 0.503";
  // Read as sRGB and written as sRGB: the stored value comes back.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRGBWRITEENABLE, 1);
  Clear(0xFF000000);
  Quad(0, 0, 2, 2, 0.5f, kWhite);
  EXPECT_EQ(Pixel(0, 0), texel);
}

TEST_F(RasterTest, WireframeDrawsEdgesAndFlatShadingTheFirstColour) {
  // A right triangle with its slanted side along x + y = 32, so (8, 8) lies well inside and away
  // from the three edges.
  ScreenVertex v[3] = {{2, 2, 0.5f, 1, 0xFFFF0000, 0, 0}, {30, 2, 0.5f, 1, 0xFF00FF00, 0, 0},
                       {2, 30, 0.5f, 1, 0xFF0000FF, 0, 0}};
  HostGfx_SetFVF(device_, kScreenFvf);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_FILLMODE, 2);
  Clear(0xFF000000);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, v, sizeof(ScreenVertex));
  // Compared with the background instead of an exact colour, because the colour runs along the
  // edge from one vertex to the next.
  EXPECT_NE(Pixel(10, 2), 0xFF000000u) << "top edge";
  EXPECT_NE(Pixel(2, 10), 0xFF000000u) << "left edge";
  EXPECT_EQ(Pixel(8, 8), 0xFF000000u) << "inside stays empty";
  HostGfx_SetRenderState(device_, HOSTGFX_RS_FILLMODE, 3);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SHADEMODE, 1);
  Clear(0xFF000000);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, v, sizeof(ScreenVertex));
  // Two far-apart pixels with the same red show that the first vertex's colour holds over the
  // whole face.
  EXPECT_EQ(Pixel(8, 8), 0xFFFF0000u);
  EXPECT_EQ(Pixel(20, 4), 0xFFFF0000u);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SHADEMODE, 2);
  Clear(0xFF000000);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, v, sizeof(ScreenVertex));
  // At (20, 4) green has a weight of 18 / 28, blue 2 / 28 and red the remaining 8 / 28, so pure
  // red would mean flat shading was still on.
  EXPECT_NE(Pixel(20, 4), 0xFFFF0000u) << "Gouraud blends toward green";
}
