// Depth clipping follows the device's clipping state: screen overlays drawn in front of an
// orthographic view's near plane still draw when clipping is off.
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
