// The frame profile's counts, and the float depth format's direct path against the general one.
#include <cstring>
#include <vector>

#include "host/gfx/gfx_raster_local.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

class RasterProfileTest : public RasterTest {
 protected:
  // A triangle of pre-transformed vertices (any depths, clockwise on screen).
  void Triangle(float x0, float y0, float z0, float x1, float y1, float z1, float x2, float y2, float z2,
                uint32_t color) {
    // With rhw 1 at each corner there is no perspective, so depth and colour run linearly over the
    // screen.
    ScreenVertex v[3] = {{x0, y0, z0, 1.0f, color, 0, 0}, {x1, y1, z1, 1.0f, color, 0, 0}, {x2, y2, z2, 1.0f, color, 0, 0}};
    HostGfx_SetFVF(device_, kScreenFvf);
    // In a helper the assertion returns from Triangle alone; the scene that called it goes on
    // drawing.
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)), HOSTGFX_OK);
  }

  // Sloped triangles crossing at close depths under each depth function, early (fixed stages)
  // and late (alpha test on); the colour and depth bytes of the frame.
  std::vector<uint8_t> FloatDepthScene(HostGfxSurface* depth) {
    HostGfx_SetDepthStencilSurface(device_, depth);
    // Clears to 0.5 so the first triangle's depths lie right around the stored value. The non-zero
    // stencil shows up in the readback if a depth write disturbs it.
    HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL,
                  0xFF000000u, 0.5f, 0x5A);
    for (uint32_t func = 1; func <= 8; ++func) {
      HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, func);
      // Odd functions draw with the alpha test on and even ones with it off, so one scene takes
      // both the late and the early depth test.
      HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHATESTENABLE, func & 1);
      HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHAFUNC, 8);
      // Moves an edge by half a pixel per round, from 0.5 to 4, so the rounds do not cover exactly
      // the same pixels.
      const float shift = 0.5f * static_cast<float>(func);
      // 0.5000001 and 0.4999999 straddle the cleared 0.5, so the outcome hangs on the last bits of
      // the depth. The colour step times 8 is 0xF85018, which still fits below the alpha byte.
      Triangle(0, 0, 0.5f, 64, 4 + shift, 0.5000001f, 0, 64, 0.4999999f, 0xFF000000u | (func * 0x1F0A03u));
      // Spans the full depth range from 0 to 1. The product wraps at 32 bits, so alpha varies too:
      // for function 2 it is 0xFE204060.
      Triangle(64, 0, 0.0f, 64, 64, 1.0f, 0 + shift, 32, 0.5f, 0xFF102030u * func);
      // 1e-40 is a subnormal float, below the smallest normal one, and tests how the depth
      // encoding treats values next to zero.
      Triangle(0, 20, 1e-40f, 64, 30, 0.25f, 10, 64, 0.75f, 0xFF00FF00u ^ (func << 4));
    }
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHATESTENABLE, 0);
    std::vector<uint8_t> bytes;
    // Colour goes in first and depth second; the count of lit pixels in the test relies on that
    // split.
    for (HostGfxSurface* s : {back_, depth}) {
      HostGfxSurfaceDesc desc{};
      HostGfx_SurfaceGetDesc(s, &desc);
      for (uint32_t y = 0; y < desc.height; ++y)
        for (uint32_t x = 0; x < desc.width; ++x) {
          uint32_t v = 0;
          if (s == back_) {
            v = HostGfx_ReadPixel(s, x, y);
          } else {
            float z = 0.0f;
            uint32_t stencil = 0;
            HostGfx_ReadDepthStencil(s, x, y, &z, &stencil);
            std::memcpy(&v, &z, 4);
            // Folds the stencil into the low byte of the depth bits, so one word carries both: the
            // cleared 0.5 with stencil 0x5A reads as 0x3F00005A.
            v ^= stencil;
          }
          const uint8_t* b = reinterpret_cast<const uint8_t*>(&v);
          bytes.insert(bytes.end(), b, b + 4);
        }
    }
    return bytes;
  }
};

TEST_F(RasterProfileTest, TheFloatDepthFormatDrawsTheSameBytesByItsDirectPathAsByItsGeneralReading) {
  HostGfxSurface* depth = nullptr;
  ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, kWidth, kHeight, HOSTGFX_FMT_D24FS8, 0, 0, 0, &depth),
            HOSTGFX_OK);
  const std::vector<uint8_t> direct = FloatDepthScene(depth);
  // The switch takes no device, so it is not tied to this fixture's one; it is turned back on
  // before the next run, which must use the direct path again.
  Raster_SetDirectDepthPaths(false);
  const std::vector<uint8_t> general = FloatDepthScene(depth);
  Raster_SetDirectDepthPaths(true);
  HostGfx_SetRasterThreads(device_, 1);
  const std::vector<uint8_t> oneThread = FloatDepthScene(depth);
  HostGfx_SetRasterThreads(device_, 0);
  HostGfx_Release(depth);
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing both frames byte by byte.
  EXPECT_TRUE(direct == general) << "the direct float depth path must test and write as the format's own reading";
  EXPECT_TRUE(direct == oneThread) << "the frame must not depend on the thread count";
  uint32_t lit = 0;
  // Walks the colour half, 4 bytes a pixel. On a little-endian host the bytes tested are blue and
  // green; alpha is left out because the cleared background has it set as well.
  for (size_t i = 0; i < direct.size() / 2; i += 4) lit += direct[i] != 0 || direct[i + 1] != 0 ? 1 : 0;
  EXPECT_GT(lit, kWidth * kHeight / 2) << "the scene should draw over most of the frame";
}

TEST_F(RasterProfileTest, TheFrameProfileCountsEachPassesDrawsPixelsClearsAndCopies) {
  HostGfx_SetProfiling(device_, true);
  EXPECT_TRUE(HostGfx_IsProfiling(device_));
  // Under this function the quad at 0.75 fails behind the one at 0.25, and the one at 0.1 passes.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 4);
  Clear(0xFF000000, 1.0f);
  Quad(0, 0, kWidth, kHeight, 0.25f, 0xFFFF0000);  // the whole target
  Quad(0, 0, kWidth, kHeight, 0.75f, 0xFF00FF00);  // hidden behind it
  // Its 64 pixels are both covered and shaded, hence 2 * area + 64 covered against area + 64
  // shaded.
  Quad(0, 0, 8, 8, 0.1f, 0xFF0000FF);
  // A second pass into a smaller target, and a copy back into the first.
  HostGfxSurface* target = nullptr;
  ASSERT_EQ(HostGfx_CreateRenderTarget(device_, 16, 16, HOSTGFX_FMT_A8R8G8B8, 0, 0, 0, &target), HOSTGFX_OK);
  HostGfx_SetRenderTarget(device_, 0, target);
  // With the depth test off, this draw forms a second kind in the profile as well as a second
  // pass.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
  Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);
  // Going back to the first target opens no third pass: the copy below is counted in that target's
  // existing entry.
  HostGfx_SetRenderTarget(device_, 0, back_);
  HostGfxRect from{0, 0, 16, 16}, to{0, 0, 16, 16};
  ASSERT_EQ(HostGfx_StretchRect(device_, target, &from, back_, &to, HOSTGFX_TEXF_POINT), HOSTGFX_OK);
  ASSERT_EQ(HostGfx_EndScene(device_), HOSTGFX_OK);
  // The frame is counted as finished with this call, so the profile is read after it.
  ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  // Released before the profile is read, which must still report the target's width of 16.
  HostGfx_Release(target);

  HostGfxFrameProfile p;
  HostGfx_GetProfile(device_, &p);
  EXPECT_EQ(p.frames, 1u);
  // Fatal, because the checks below index both entries.
  ASSERT_EQ(p.passCount, 2u) << "the back buffer's work and the small target's, each one pass";
  const HostGfxPassProfile& screen = p.passes[0];
  const uint64_t area = static_cast<uint64_t>(kWidth) * kHeight;
  EXPECT_EQ(screen.ordinal, 0u);
  EXPECT_EQ(screen.width, kWidth);
  EXPECT_EQ(screen.draws, 3u);
  // A quad is two triangles, so three quads make six.
  EXPECT_EQ(screen.primitives, 6u);
  EXPECT_EQ(screen.covered, 2 * area + 64) << "every pixel inside a primitive, hidden or not";
  EXPECT_EQ(screen.shaded, area + 64) << "only the pixels past the depth test";
  // The two quads of the target's full size count; the 8 by 8 one does not.
  EXPECT_EQ(screen.fullTarget, 2u);
  EXPECT_EQ(screen.clears, 1u);
  EXPECT_EQ(screen.cleared, 2 * area) << "colour and depth, each pixel apiece";
  EXPECT_EQ(screen.copies, 1u);
  // 16 by 16 pixels copied.
  EXPECT_EQ(screen.copied, 256u);
  EXPECT_EQ(screen.frames, 1u);
  const HostGfxPassProfile& small = p.passes[1];
  EXPECT_EQ(small.ordinal, 1u);
  EXPECT_EQ(small.width, 16u);
  EXPECT_EQ(small.draws, 1u);
  EXPECT_EQ(small.shaded, 16u);
  ASSERT_EQ(p.kindCount, 2u) << "depth-tested draws and the one without, by target";
  EXPECT_EQ(p.kinds[0].draws, 3u);
  EXPECT_EQ(p.kinds[0].zTest, 1u);
  EXPECT_EQ(p.kinds[1].draws, 1u);
  EXPECT_EQ(p.kinds[1].zTest, 0u);

  // Stopping forgets the sums; draws while stopped count nothing.
  HostGfx_SetProfiling(device_, false);
  // The scene was ended before Present, so a new one has to be opened for the next draw.
  ASSERT_EQ(HostGfx_BeginScene(device_), HOSTGFX_OK);
  Quad(0, 0, 8, 8, 0.1f, 0xFF0000FF);
  HostGfx_GetProfile(device_, &p);
  EXPECT_EQ(p.frames, 0u);
  EXPECT_EQ(p.passCount, 0u);
}

}  // namespace
