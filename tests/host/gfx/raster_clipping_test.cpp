// Depth clipping follows the device's clipping state: screen overlays drawn in front of an
// orthographic view's near plane still draw when clipping is off.
// Fans of slivers check that the walk of a triangle leaves no pixel out.
#include <cmath>
#include <vector>

#include "tests/host/gfx/raster_test_support.h"

TEST_F(RasterTest, WithClippingOffDepthOutsideTheRangeDrawsHeldToTheViewportDepths) {
  UseBuiltins("vs.colour", "ps.colour");
  UsePrimLayout();
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 8);  // always: the stored depth shows what was written
  struct Case {
    uint32_t clipping;
    float z;
    bool drawn;
    float depth;  // stored where drawn
  } cases[] = {
      {1, 0.5f, true, 0.5f},  {1, -0.25f, false, 0}, {1, 1.25f, false, 0},
      {0, 0.5f, true, 0.5f},  {0, -0.25f, true, 0},  {0, 1.25f, true, 1.0f},
  };
  for (const Case& c : cases) {
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CLIPPING, c.clipping);
    Clear(0xFF000000, 0.75f);
    PrimVertex v[4] = {{8, 4, c.z, 0xFFFFFFFF, 0, 0}, {24, 4, c.z, 0xFFFFFFFF, 0, 0},
                       {8, 20, c.z, 0xFFFFFFFF, 0, 0}, {24, 20, c.z, 0xFFFFFFFF, 0, 0}};
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(PrimVertex)), HOSTGFX_OK);
    EXPECT_EQ(Pixel(12, 10) == 0xFFFFFFFFu, c.drawn) << "clipping " << c.clipping << " z " << c.z;
    EXPECT_NEAR(Depth(12, 10), c.drawn ? c.depth : 0.75f, 1e-6) << "clipping " << c.clipping << " z " << c.z;
  }
}

TEST_F(RasterTest, WithClippingOffATriangleAcrossTheNearPlaneDrawsWhole) {
  UseBuiltins("vs.colour", "ps.colour");
  UsePrimLayout();
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 8);
  // Depth runs from -1 on the left to 1 on the right: clipping keeps only the right half.
  PrimVertex v[4] = {{0, 4, -1, 0xFFFFFFFF, 0, 0}, {32, 4, 1, 0xFFFFFFFF, 0, 0},
                     {0, 20, -1, 0xFFFFFFFF, 0, 0}, {32, 20, 1, 0xFFFFFFFF, 0, 0}};
  const struct {
    uint32_t clipping;
    bool left;
  } cases[] = {{1, false}, {0, true}};
  for (const auto& c : cases) {
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CLIPPING, c.clipping);
    Clear(0xFF000000);
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(PrimVertex)), HOSTGFX_OK);
    EXPECT_EQ(Pixel(4, 12) == 0xFFFFFFFFu, c.left) << "clipping " << c.clipping;
    EXPECT_EQ(Pixel(28, 12), 0xFFFFFFFFu) << "clipping " << c.clipping;
  }
}

// Fans of thin triangles round a centre on and far off the screen, out to a ring far past its
// edges, cover each pixel exactly once: added up, every pixel holds one step.
TEST_F(RasterTest, FansOfSliversCoverEveryPixelOnce) {
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 2);   // one
  HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 2);  // one
  HostGfx_SetFVF(device_, kScreenFvf);
  const float w = (float)params_.backBufferWidth, h = (float)params_.backBufferHeight;
  struct Case {
    float cx, cy, radius;
    int segments;
  } cases[] = {
      {w * 0.5f, h * 0.5f, 2.0f * w, 48},  // modest extents
      {w * 0.37f, h * 0.61f, 20000.0f, 97},  // edges too long for 32-bit edge values
      {-15000.0f, 7.5f, 30000.0f, 301},    // slivers crossing the screen at a graze
  };
  for (const Case& c : cases) {
    Clear(0x00000000);
    std::vector<ScreenVertex> fan;
    fan.push_back({c.cx, c.cy, 0.5f, 1.0f, 0x01010101u, 0, 0});
    for (int i = 0; i <= c.segments; ++i) {
      const float a = 6.2831853f * (float)(i % c.segments) / (float)c.segments;
      fan.push_back({c.cx + c.radius * std::cos(a), c.cy + c.radius * std::sin(a), 0.5f, 1.0f, 0x01010101u, 0, 0});
    }
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLEFAN, (uint32_t)c.segments, fan.data(),
                                      sizeof(ScreenVertex)),
              HOSTGFX_OK);
    uint32_t wrong = 0;
    for (uint32_t y = 0; y < (uint32_t)h; ++y)
      for (uint32_t x = 0; x < (uint32_t)w; ++x) wrong += (Pixel(x, y) & 0xFFFFFFu) != 0x010101u;  // alpha: the target may have none
    EXPECT_EQ(wrong, 0u) << "centre " << c.cx << ", " << c.cy << " radius " << c.radius;
  }
}
