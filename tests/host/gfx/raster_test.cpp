// The rasterizer's pipeline: coverage, depth, blending, culling, masks, primitives.
#include <cmath>
#include <cstdlib>

#include "tests/host/gfx/raster_test_support.h"

namespace {

// The shift must be 0, 8, 16 or 24. The result is signed so that subtracting two channels in Near
// can go below zero instead of wrapping.
int Channel(uint32_t argb, int shift) { return (int)((argb >> shift) & 255); }
// Compares alpha, red, green and blue separately, so a large error in one channel cannot hide
// behind the others. The tolerance is in steps of 1/255 and is inclusive.
bool Near(uint32_t a, uint32_t b, int tolerance = 1) {
  for (int s = 0; s < 32; s += 8)
    if (std::abs(Channel(a, s) - Channel(b, s)) > tolerance) return false;
  return true;
}

}  // namespace

TEST_F(RasterTest, TexturedQuadLandsOnTheExpectedPixels) {
  // 4 x 4 texels, each a distinct colour, drawn 2:1 onto pixels 8..15 x 4..11.
  uint32_t texels[16];
  // Red climbs and blue falls by 0x10 per texel, which keeps both inside a byte for all sixteen:
  // texel 5 is 0xFF5080AF, texel 15 is 0xFFF0800F. A swapped row, column or channel therefore
  // shows up as a wrong colour.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 0x10u << 16) | (0x80u << 8) | (255 - i * 0x10u);
  HostGfxTexture* t = Texture(4, 4, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 4, 4);
  HostGfx_SetTexture(device_, 0, t);
  Clear(0xFF102030);
  Quad(8, 4, 16, 12, 0.5f, 0xFFFFFFFF);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      uint32_t expected = 0xFF102030;
      // The quad owns its left and top edges but not its right and bottom ones. Each texel covers
      // 2 x 2 pixels: pixel (11, 6) gives row 1, column 1, so texel 5.
      if (x >= 8 && x < 16 && y >= 4 && y < 12) expected = texels[((y - 4) / 2) * 4 + (x - 8) / 2];
      // The assertion leaves the test at the first wrong pixel, so one broken rule does not report
      // the whole target.
      ASSERT_EQ(Pixel(x, y), expected) << "pixel " << x << "," << y;
    }
}

TEST_F(RasterTest, BuiltinPlainShadersDrawThePrimitiveLayout) {
  uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  HostGfxTexture* t = Texture(2, 2, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 2, 2);
  HostGfx_SetTexture(device_, 0, t);
  UseBuiltins("vs.plain", "ps.plain");
  UsePrimLayout();
  const float half[4] = {1.0f, 1.0f, 1.0f, 0.5f};  // Diffuse scales alpha only
  // This has to follow UsePrimLayout, which writes white into the same pixel shader constant and
  // would bring alpha back to 0xFF.
  HostGfx_SetPixelShaderConstantF(device_, 0, half, 1);
  Clear(0xFF000000);
  // A quad as a fan of four vertices, colour modulating to half green.
  PrimVertex v[4] = {{20, 0, 0.5f, 0xFF00FFFF, 0, 0},
                     {40, 0, 0.5f, 0xFF00FFFF, 1, 0},
                     {40, 20, 0.5f, 0xFF00FFFF, 1, 1},
                     {20, 20, 0.5f, 0xFF00FFFF, 0, 1}};
  // The count is in triangles, not vertices: a fan of four vertices makes two. The expected
  // colours stay at full strength beside an alpha of 0x80, so alpha is stored here and not blended
  // with.
  ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLEFAN, 2, v, sizeof(PrimVertex)), HOSTGFX_OK);
  // Vertex colour 0x00FFFF (no red) times the texels; the target is X-less A8R8G8B8 so alpha lands.
  EXPECT_EQ(Pixel(25, 5), 0x80000000u);         // red texel, no red in the vertex colour
  // Pixel (35, 5) is at u = 15/20 = 0.75 and v = 5/20 = 0.25, inside the second texel of the first
  // row.
  EXPECT_EQ(Pixel(35, 5), 0x8000FF00u);         // green
  EXPECT_EQ(Pixel(25, 15), 0x800000FFu);        // blue
  EXPECT_EQ(Pixel(35, 15), 0x8000FFFFu);        // white
  // Pixel 19 is just left of the quad, and 40 is its right edge, which is not covered; both keep
  // the clear colour.
  EXPECT_EQ(Pixel(19, 5), 0xFF000000u);
  EXPECT_EQ(Pixel(40, 5), 0xFF000000u);
}

TEST_F(RasterTest, DepthFunctionsCompareTheIncomingDepthWithTheStoredOne) {
  // Each row draws at depth z over a buffer cleared to 0.5. The rows at exactly 0.5 separate
  // strict functions from inclusive ones: function 2 rejects 0.5 and function 4 accepts it.
  struct Case {
    uint32_t func;
    float z;
    bool drawn;
  } cases[] = {
      {1, 0.25f, false}, {2, 0.25f, true},  {2, 0.5f, false}, {2, 0.75f, false}, {3, 0.5f, true},
      {3, 0.25f, false}, {4, 0.5f, true},   {4, 0.75f, false}, {5, 0.75f, true}, {5, 0.5f, false},
      {6, 0.5f, false},  {6, 0.25f, true},  {7, 0.5f, true},  {7, 0.25f, false}, {8, 0.75f, true},
  };
  for (const Case& c : cases) {
    Clear(0xFF000000, 0.5f);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, c.func);
    Quad(0, 0, 8, 8, c.z, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(4, 4), c.drawn ? 0xFFFFFFFFu : 0xFF000000u) << "function " << c.func << " z " << c.z;
    // Depth is checked for rejected quads too, since a failed test must leave 0.5 in place. The
    // small tolerance allows for the rounding of a stored depth.
    EXPECT_NEAR(Depth(4, 4), c.drawn ? c.z : 0.5f, 1e-6) << "function " << c.func << " z " << c.z;
  }
  // Without depth writes the test still applies but the buffer keeps its value.
  Clear(0xFF000000, 0.5f);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 2);
  // Render states persist between draws, so function 2 and disabled writes both apply to the next
  // quad: 0.25 passes against 0.5, yet 0.5 has to remain.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, 0);
  Quad(0, 0, 8, 8, 0.25f, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(4, 4), 0xFFFFFFFFu);
  EXPECT_NEAR(Depth(4, 4), 0.5f, 1e-6);
  // Depth disabled: drawn whatever the buffer holds.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
  // Function 2 is still set and 0.75 would fail it against 0.0, so a green pixel shows that the
  // comparison was skipped.
  Clear(0xFF000000, 0.0f);
  Quad(0, 0, 8, 8, 0.75f, 0xFF00FF00);
  EXPECT_EQ(Pixel(4, 4), 0xFF00FF00u);
}

TEST_F(RasterTest, NearerQuadHidesAFartherOneWhateverTheOrder) {
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 4);
  // Depth is cleared to the helper's default of 1.0, so both quads pass where they do not overlap.
  Clear(0xFF000000);
  // The nearer quad goes first, so at (12, 12), where the two overlap, the depth test alone keeps
  // the later quad out. Pixel (20, 20) belongs to the second quad only.
  Quad(0, 0, 16, 16, 0.25f, 0xFFFF0000);
  Quad(8, 8, 24, 24, 0.75f, 0xFF0000FF);
  EXPECT_EQ(Pixel(12, 12), 0xFFFF0000u);
  EXPECT_EQ(Pixel(20, 20), 0xFF0000FFu);
}

TEST_F(RasterTest, BlendFactorsAndOperations) {
  // No vertex shader is needed because Quad sends vertices already in screen space. The pixel
  // shader passes the vertex colour on, which makes it the blend source.
  UseBuiltins(nullptr, "ps.colour");
  // Source (vertex colour) and destination (cleared) colours, factors, operation, result.
  const uint32_t S = 0x80FF4000, D = 0x400080FF;
  // For factors 5 and 6 the source alpha is 0x80, about 0.502. Red is 255 * 0.502 = 0x80, green 64
  // * 0.502 + 128 * 0.498 = 0x60, blue 255 * 0.498 = 0x7F, and alpha 0x60. The row with source
  // factor 12 expects the same result although its destination factor is 1, because 12 sets both
  // factors.
  struct Case {
    uint32_t src, dst, op;
    uint32_t expected;
  } cases[] = {
      {2, 1, 1, S},                    // one, zero, add
      {1, 2, 1, D},                    // zero, one
      {2, 2, 1, 0xC0FFC0FF},           // one + one saturates
      {5, 6, 1, 0x6080607F},           // source alpha, inverse source alpha
      {7, 8, 1, 0x504070BF},           // destination alpha 0x40 and its inverse
      {9, 1, 1, 0x20002000},           // destination colour times source
      {3, 1, 1, 0x40FF1000},           // source colour squared
      {4, 2, 1, 0x8000B0FF},           // inverse source colour, plus destination
      {2, 2, 2, 0x40FF0000},           // subtract, clamped at zero
      {2, 2, 3, 0x000040FF},           // reverse subtract
      {2, 2, 4, 0x40004000},           // minimum
      {2, 2, 5, 0x80FF80FF},           // maximum
      {14, 1, 1, 0x40802000},          // blend factor (0x80808080 set below) times source
      {12, 1, 1, 0x6080607F},          // both source alpha: source alpha and its inverse
      {11, 1, 1, 0x80802000},          // saturated source alpha: min(0x80, 0xFF - 0x40) = 0x80, alpha one
  };
  HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDFACTOR, 0x80808080);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
  for (const Case& c : cases) {
    // The destination is restored for each row; otherwise a row would blend over the previous
    // row's result.
    Clear(D);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, c.src);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, c.dst);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDOP, c.op);
    Quad(0, 0, 4, 4, 0.5f, S);
    // Two steps of tolerance per channel absorb the rounding of factors and products, such as 0x40
    // * 0x80 / 255 = 32.1.
    EXPECT_TRUE(Near(Pixel(1, 1), c.expected, 2))
        << std::hex << "src " << c.src << " dst " << c.dst << " op " << c.op << ": got " << Pixel(1, 1)
        << " expected " << c.expected;
  }
  // Separate alpha: colour adds, alpha keeps the destination.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SEPARATEALPHABLENDENABLE, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 2);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 2);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDOP, 1);
  // Colour still adds one to one: 0x40 + 0x80 gives green 0xC0, while red and blue reach 0xFF.
  // Alpha takes zero times the source plus one times the destination, so it stays 0x40; without
  // the separate factors it would be 0xC0.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLENDALPHA, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLENDALPHA, 2);
  Clear(D);
  Quad(0, 0, 4, 4, 0.5f, S);
  EXPECT_TRUE(Near(Pixel(1, 1), 0x40FFC0FF, 1)) << std::hex << Pixel(1, 1);
}

TEST_F(RasterTest, CullingByWindingOnScreen) {
  // Clockwise on screen (y down) faces the viewer.
  ScreenVertex cw[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {16, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                        {0, 16, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  // Swapping the last two vertices reverses the winding but covers the same area, so pixel (2, 2)
  // lies inside both triangles and only culling can make a difference.
  ScreenVertex ccw[3] = {cw[0], cw[2], cw[1]};
  struct Case {
    uint32_t cull;
    bool clockwiseDrawn, counterDrawn;
  } cases[] = {{1, true, true}, {2, false, true}, {3, true, false}};
  // These draws bypass Quad, which normally sets the vertex format, so the format has to be set
  // here.
  HostGfx_SetFVF(device_, kScreenFvf);
  for (const Case& c : cases) {
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CULLMODE, c.cull);
    Clear(0xFF000000);
    HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, cw, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(2, 2) == 0xFFFFFFFFu, c.clockwiseDrawn) << "cull " << c.cull;
    Clear(0xFF000000);
    HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, ccw, sizeof(ScreenVertex));
    EXPECT_EQ(Pixel(2, 2) == 0xFFFFFFFFu, c.counterDrawn) << "cull " << c.cull;
  }
}

TEST_F(RasterTest, SharedEdgesLightEveryPixelOnce) {
  // Two triangles of a quad blended additively: any pixel drawn twice would be brighter.
  UseBuiltins(nullptr, "ps.colour");
  // With both factors at one, a pixel hit by both triangles would become 0x404040 instead of
  // 0x202020.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 2);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 2);
  Clear(0xFF000000);
  // A slanted quad whose diagonal crosses pixel centres.
  ScreenVertex v[6] = {{2, 2, 0.5f, 1, 0xFF202020, 0, 0},  {30, 4, 0.5f, 1, 0xFF202020, 0, 0},
                       {4, 28, 0.5f, 1, 0xFF202020, 0, 0}, {30, 4, 0.5f, 1, 0xFF202020, 0, 0},
                       {32, 30, 0.5f, 1, 0xFF202020, 0, 0}, {4, 28, 0.5f, 1, 0xFF202020, 0, 0}};
  HostGfx_SetFVF(device_, kScreenFvf);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 2, v, sizeof(ScreenVertex));
  uint32_t lit = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      // Alpha is dropped because the cleared 0xFF already saturates and cannot show a second hit.
      uint32_t p = Pixel(x, y) & 0xFFFFFF;
      ASSERT_TRUE(p == 0 || p == 0x202020) << "pixel " << x << "," << y << " drawn more than once";
      lit += p != 0;
    }
  // The quad's area is 724 pixels and each triangle's is 362, so the bound leaves room for edge
  // rules but fails if either triangle is missing.
  EXPECT_GT(lit, 600u);
}

TEST_F(RasterTest, AlphaTestScissorAndColourMask) {
  UseBuiltins(nullptr, "ps.colour");
  // The incoming alpha is compared with the reference, in that order. Function 5 passes 0x81 and
  // rejects 0x80 against 0x80, so it is strict; function 2 rejects 0x20 against 0x10.
  struct Case {
    uint32_t func, ref, alpha;
    bool drawn;
  } alpha[] = {{5, 0x80, 0x81, true}, {5, 0x80, 0x80, false}, {7, 0x80, 0x80, true}, {2, 0x10, 0x20, false}};
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHATESTENABLE, 1);
  for (const Case& c : alpha) {
    Clear(0xFF000000);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHAFUNC, c.func);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHAREF, c.ref);
    Quad(0, 0, 4, 4, 0.5f, (c.alpha << 24) | 0xFFFFFF);
    EXPECT_EQ((Pixel(1, 1) & 0xFFFFFF) == 0xFFFFFF, c.drawn) << "func " << c.func << " alpha " << c.alpha;
  }
  // The last row leaves function 2 with reference 0x10 in force, which would reject the opaque
  // quads drawn below.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHATESTENABLE, 0);

  // Right and bottom are exclusive: columns 10 to 19 and rows 5 to 14 may be drawn. The quad below
  // is far larger, so these edges come from the scissor alone.
  HostGfxRect scissor{10, 5, 20, 15};
  HostGfx_SetScissorRect(device_, &scissor);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SCISSORTESTENABLE, 1);
  Clear(0xFF000000);
  Quad(0, 0, 64, 32, 0.5f, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(10, 5), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(19, 14), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(9, 5), 0xFF000000u);
  EXPECT_EQ(Pixel(20, 14), 0xFF000000u);
  EXPECT_EQ(Pixel(10, 15), 0xFF000000u);
  // The remaining checks read pixel (1, 1), which lies outside the scissor rectangle.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SCISSORTESTENABLE, 0);

  // Red and alpha masked out.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_COLORWRITEENABLE, 0x6);
  // Each channel gets a different value, so the result shows which ones were kept: alpha 0x11 and
  // red 0x22 stay, green and blue become 0xFF.
  Clear(0x11223344);
  Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(1, 1), 0x1122FFFFu);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_COLORWRITEENABLE, 0);
  // The previous quad left 0xFFFF in green and blue, so the expected 0x3344 also requires that a
  // clear ignores the write mask.
  Clear(0x11223344);
  Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(1, 1), 0x11223344u);
}

TEST_F(RasterTest, StripsFansAndListsCoverTheSameQuad) {
  ScreenVertex a{4, 4, 0.5f, 1, 0xFFFFFFFF, 0, 0}, b{20, 4, 0.5f, 1, 0xFFFFFFFF, 0, 0};
  ScreenVertex c{4, 20, 0.5f, 1, 0xFFFFFFFF, 0, 0}, d{20, 20, 0.5f, 1, 0xFFFFFFFF, 0, 0};
  ScreenVertex list[6] = {a, b, c, b, d, c};
  // The second triangle of the strip, b c d, winds counter-clockwise as listed. The rasterizer has
  // to flip every odd triangle of a strip, or culling would remove this one.
  ScreenVertex strip[4] = {a, b, c, d};
  // A fan walks round the perimeter, so d comes before c: the triangles are a b d and a d c, both
  // clockwise. The strip's order would make a c d, which winds the other way.
  ScreenVertex fan[4] = {a, b, d, c};
  HostGfx_SetRenderState(device_, HOSTGFX_RS_CULLMODE, 3);  // a wrongly wound triangle would vanish
  HostGfx_SetFVF(device_, kScreenFvf);
  struct Case {
    uint32_t type;
    const ScreenVertex* v;
  } cases[] = {{HOSTGFX_PT_TRIANGLELIST, list}, {HOSTGFX_PT_TRIANGLESTRIP, strip}, {HOSTGFX_PT_TRIANGLEFAN, fan}};
  for (const Case& k : cases) {
    Clear(0xFF000000);
    HostGfx_DrawPrimitiveUP(device_, k.type, 2, k.v, sizeof(ScreenVertex));
    uint32_t lit = 0;
    for (uint32_t y = 0; y < kHeight; ++y)
      for (uint32_t x = 0; x < kWidth; ++x) {
        bool inside = x >= 4 && x < 20 && y >= 4 && y < 20;
        EXPECT_EQ(Pixel(x, y) == 0xFFFFFFFFu, inside) << "type " << k.type << " pixel " << x << "," << y;
        lit += inside;
      }
    EXPECT_EQ(lit, 256u);
  }
}

TEST_F(RasterTest, LinesAndPointsLightTheirPixels) {
  HostGfx_SetFVF(device_, kScreenFvf);
  Clear(0xFF000000);
  ScreenVertex line[2] = {{2, 3, 0.5f, 1, 0xFFFF0000, 0, 0}, {10, 3, 0.5f, 1, 0xFFFF0000, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_LINELIST, 1, line, sizeof(ScreenVertex));
  // Both end points of the line are lit, giving nine pixels from 2 to 10, unlike a triangle, whose
  // right edge is left out.
  for (uint32_t x = 0; x < 14; ++x) EXPECT_EQ(Pixel(x, 3) == 0xFFFF0000u, x >= 2 && x <= 10) << "x " << x;
  EXPECT_EQ(Pixel(5, 2), 0xFF000000u);
  // A steep strip: one pixel per row.
  ScreenVertex strip[3] = {{30, 0, 0.5f, 1, 0xFF00FF00, 0, 0}, {30, 10, 0.5f, 1, 0xFF00FF00, 0, 0},
                           {40, 20, 0.5f, 1, 0xFF00FF00, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_LINESTRIP, 2, strip, sizeof(ScreenVertex));
  for (uint32_t y = 0; y <= 10; ++y) EXPECT_EQ(Pixel(30, y), 0xFF00FF00u) << "y " << y;
  // The second segment is an exact diagonal from (30, 10) to (40, 20), so (35, 15) is on it.
  EXPECT_EQ(Pixel(35, 15), 0xFF00FF00u);
  // Points: one pixel at size 1, a 4 x 4 square at size 4.
  ScreenVertex points[2] = {{50, 5, 0.5f, 1, 0xFF0000FF, 0, 0}, {56, 20, 0.5f, 1, 0xFF0000FF, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_POINTLIST, 1, points, sizeof(ScreenVertex));
  EXPECT_EQ(Pixel(50, 5), 0xFF0000FFu);
  EXPECT_EQ(Pixel(51, 5), 0xFF000000u);
  EXPECT_EQ(Pixel(50, 6), 0xFF000000u);
  const float four = 4.0f;
  uint32_t bits;
  // The render state takes an integer but holds the float's bit pattern, here 0x40800000. A plain
  // conversion would pass the integer 4, a tiny number when read as a float.
  std::memcpy(&bits, &four, 4);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_POINTSIZE, bits);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_POINTLIST, 1, &points[1], sizeof(ScreenVertex));
  uint32_t lit = 0;
  // The window is larger than the expected square on every side, so a point drawn too big or off
  // centre changes the count or the corner checks. The first point, in row 5, is outside it.
  for (uint32_t y = 15; y < 25; ++y)
    for (uint32_t x = 50; x < 62; ++x) lit += Pixel(x, y) == 0xFF0000FFu;
  EXPECT_EQ(lit, 16u);
  // Size 4 around (56, 20) spans 54 up to but not including 58 across, and 18 up to 22 down. This
  // is its first pixel and (57, 21) its last.
  EXPECT_EQ(Pixel(54, 18), 0xFF0000FFu);
  EXPECT_EQ(Pixel(57, 21), 0xFF0000FFu);
}

TEST_F(RasterTest, ClippedGeometryStaysInsideTheTargetAndTheNearPlane) {
  UseBuiltins("vs.colour", "ps.colour");
  UsePrimLayout();
  Clear(0xFF000000);
  // A huge triangle far outside the screen, covering all of it.
  PrimVertex big[3] = {{-10000, -10000, 0.5f, 0xFFFFFFFF, 0, 0}, {10000, -10000, 0.5f, 0xFFFFFFFF, 0, 0},
                       {-10000, 30000, 0.5f, 0xFFFFFFFF, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, big, sizeof(PrimVertex));
  // Opposite corners of the target are read, so clipping the huge triangle must not lose either
  // end of the screen.
  EXPECT_EQ(Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(63, 31), 0xFFFFFFFFu);
  // Behind the near plane (z < 0): nothing; across it: only the part in front.
  Clear(0xFF000000);
  // UsePrimLayout's transform leaves z unchanged and w at 1, so the near plane lies at z = 0.
  PrimVertex behind[3] = {{0, 0, -0.5f, 0xFFFFFFFF, 0, 0}, {64, 0, -0.5f, 0xFFFFFFFF, 0, 0},
                          {0, 32, -0.5f, 0xFFFFFFFF, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, behind, sizeof(PrimVertex));
  EXPECT_EQ(Pixel(4, 4), 0xFF000000u);
  // Depth runs from -1 at x = 0 to 1 at x = 64, so it is x / 32 - 1 and crosses zero at x = 32.
  // Pixel 8 has z = -0.75 and is cut; pixel 48 has 0.5 and is kept.
  PrimVertex across[4] = {{0, 0, -1.0f, 0xFFFFFFFF, 0, 0}, {64, 0, 1.0f, 0xFFFFFFFF, 0, 0},
                          {0, 32, -1.0f, 0xFFFFFFFF, 0, 0}, {64, 32, 1.0f, 0xFFFFFFFF, 0, 0}};
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, across, sizeof(PrimVertex));
  EXPECT_EQ(Pixel(8, 16), 0xFF000000u);
  EXPECT_EQ(Pixel(48, 16), 0xFFFFFFFFu);
}

TEST_F(RasterTest, PerspectiveCorrectInterpolation) {
  // A quad whose right edge is four times as far: the texel halfway across the screen is
  // from the first fifth of the texture, not from its middle.
  uint32_t texels[16];
  // The blue channel names the texel: texel 3 is 0xFF000030. Plain screen-space interpolation
  // would give u = 0.5 at the middle, so texel 8 and 0xFF000080.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i << 4);
  HostGfxTexture* t = Texture(16, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 16, 1);
  HostGfx_SetTexture(device_, 0, t);
  ScreenVertex v[4] = {{0, 0, 0.5f, 1.0f, 0xFFFFFFFF, 0, 0}, {64, 0, 0.5f, 0.25f, 0xFFFFFFFF, 1, 0},
                       {0, 32, 0.5f, 1.0f, 0xFFFFFFFF, 0, 1}, {64, 32, 0.5f, 0.25f, 0xFFFFFFFF, 1, 1}};
  HostGfx_SetFVF(device_, kScreenFvf);
  Clear(0xFF000000);
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex));
  // At x = 32: u = (0.5 * 0.25) / (0.5 * 1 + 0.5 * 0.25) = 0.2, texel 3.
  EXPECT_EQ(Pixel(32, 16), 0xFF000030u);
}

TEST_F(RasterTest, SrgbWriteEncodesLinearColour) {
  UseBuiltins(nullptr, "ps.flat");
  // Encoding 0.5 gives about 0.735, or 0xBC. The second value is the linear form of 0.5, which
  // lands between 0x7F and 0x80, so the check below allows one step. Zero stays zero.
  const float half[4] = {0.5f, 0.2140411f, 0.0f, 1.0f};
  HostGfx_SetPixelShaderConstantF(device_, 0, half, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_SRGBWRITEENABLE, 1);
  Clear(0xFF000000);
  Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(1, 1), 0xFFBC7F00, 1)) << std::hex << Pixel(1, 1);
}

TEST_F(RasterTest, StencilTestsAndOperations) {
  HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILENABLE, 1);
  // Stored 5, reference 5 (or as given): function, operations on fail, depth fail and pass.
  struct Case {
    // One of the three operations applies: fail if the stencil test fails, zfail if only depth
    // fails, pass otherwise. In the row with z 0.75 the stencil passes, 0.75 fails against 0.5,
    // and zfail takes 5 to 4. Inverting 5 in eight bits gives 0xFA, or 250.
    uint32_t func, ref, fail, zfail, pass;
    float z;  // against a cleared depth of 0.5 with LESSEQUAL
    bool drawn;
    uint32_t stencil;
  } cases[] = {
      {8, 5, 1, 1, 3, 0.25f, true, 5},     // always, replace with the reference
      {8, 9, 1, 1, 3, 0.25f, true, 9},
      {3, 5, 2, 1, 7, 0.25f, true, 6},     // equal passes: increment
      {3, 4, 2, 1, 7, 0.25f, false, 0},    // equal fails: zero
      {8, 5, 1, 8, 1, 0.75f, false, 4},    // depth fails: decrement
      {2, 9, 1, 1, 6, 0.25f, false, 5},    // 9 < 5 fails: keep
      {5, 9, 1, 1, 6, 0.25f, true, 250},   // 9 > 5 passes: invert
      {1, 5, 4, 1, 1, 0.25f, false, 6},    // never: increment saturating
  };
  for (const Case& c : cases) {
    // The Clear helper does not touch stencil, so the device is called directly to put 5 back
    // before each row.
    ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL,
                            0xFF000000, 0.5f, 5),
              HOSTGFX_OK);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILFUNC, c.func);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILREF, c.ref);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILFAIL, c.fail);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILZFAIL, c.zfail);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILPASS, c.pass);
    Quad(0, 0, 4, 4, c.z, 0xFFFFFFFF);
    uint32_t stencil = 0;
    float z = 0;
    HostGfx_ReadDepthStencil(depth_, 1, 1, &z, &stencil);
    EXPECT_EQ(Pixel(1, 1) == 0xFFFFFFFFu, c.drawn) << "function " << c.func << " ref " << c.ref;
    EXPECT_EQ(stencil, c.stencil) << "function " << c.func << " ref " << c.ref;
  }
  // The write mask keeps the masked bits; two-sided mode gives back faces their own operations.
  ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL, 0, 1.0f, 0xF0), HOSTGFX_OK);
  // Function 8 always passes and 0.5 is nearer than the cleared 1.0, so the fail and depth-fail
  // operations left by the last row play no part.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILFUNC, 8);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILPASS, 3);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILREF, 0x0F);
  // Only the low two bits can change: replacing with 0x0F turns 0xF0 into 0xF3.
  HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILWRITEMASK, 0x03);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_TWOSIDEDSTENCILMODE, 1);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_CCW_STENCILFUNC, 8);
  HostGfx_SetRenderState(device_, HOSTGFX_RS_CCW_STENCILPASS, 2);
  Quad(0, 0, 4, 4, 0.5f, 0xFFFFFFFF);  // clockwise
  ScreenVertex back[3] = {{10, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}, {10, 8, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                          {18, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0}};
  // This relies on the vertex format set by Quad just above, and on SetUp having turned culling
  // off; with back faces culled nothing would reach the stencil.
  HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 1, back, sizeof(ScreenVertex));
  uint32_t front = 0, other = 0;
  HostGfx_ReadDepthStencil(depth_, 1, 1, nullptr, &front);
  HostGfx_ReadDepthStencil(depth_, 11, 1, nullptr, &other);
  EXPECT_EQ(front, 0xF3u);
  // Zeroing through the mask clears bits that are already clear, so 0xF0 stays. The front
  // operation would give 0xF3 here, and an unmasked zero 0x00.
  EXPECT_EQ(other, 0xF0u);
}

TEST_F(RasterTest, UserClipPlanesCutInClipSpace) {
  UseBuiltins("vs.colour", "ps.colour");
  UsePrimLayout();
  const float rightHalf[4] = {1, 0, 0, 0};        // clip x >= 0: screen x >= 32
  const float topHalf[4] = {0, 1, 0, 0};          // clip y >= 0: screen y <= 16
  HostGfx_SetClipPlane(device_, 0, rightHalf);
  // Plane n is switched on by bit n, so planes 0 and 3 answer to 1 and 8, and 9 enables both.
  HostGfx_SetClipPlane(device_, 3, topHalf);
  PrimVertex v[4] = {{0, 0, 0.5f, 0xFFFFFFFF, 0, 0}, {64, 0, 0.5f, 0xFFFFFFFF, 0, 0},
                     {0, 32, 0.5f, 0xFFFFFFFF, 0, 0}, {64, 32, 0.5f, 0xFFFFFFFF, 0, 0}};
  // The three pixels tell the planes apart. In clip space (10, 4) has negative x and is cut by
  // plane 0, (40, 28) has negative y and is cut by plane 3, and (40, 4) is positive in both and
  // survives.
  struct Case {
    uint32_t enable;
    bool left, right, bottomRight;
  } cases[] = {{0, true, true, true}, {1, false, true, true}, {9, false, true, false}, {8, true, true, false}};
  for (const Case& c : cases) {
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CLIPPLANEENABLE, c.enable);
    Clear(0xFF000000);
    HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(PrimVertex));
    EXPECT_EQ(Pixel(10, 4) == 0xFFFFFFFFu, c.left) << "planes " << c.enable;
    EXPECT_EQ(Pixel(40, 4) == 0xFFFFFFFFu, c.right) << "planes " << c.enable;
    EXPECT_EQ(Pixel(40, 28) == 0xFFFFFFFFu, c.bottomRight) << "planes " << c.enable;
  }
}

TEST_F(RasterTest, LargeClearsFillEveryRowOfTheirRectanglesOnAnyThreadCount) {
  // Large enough to be cleared in strips, with a last strip shorter than the others.
  constexpr uint32_t kW = 520, kH = 261;
  HostGfxSurface* target = nullptr;
  HostGfxSurface* zbuffer = nullptr;
  ASSERT_EQ(HostGfx_CreateRenderTarget(device_, kW, kH, HOSTGFX_FMT_A8R8G8B8, 0, 0, 1, &target), HOSTGFX_OK);
  // The surface is handed to owned_ at once, so TearDown releases it even if a later assertion
  // ends the test early.
  owned_.push_back(target);
  ASSERT_EQ(HostGfx_CreateDepthStencilSurface(device_, kW, kH, HOSTGFX_FMT_D24S8, 0, 0, 0, &zbuffer), HOSTGFX_OK);
  owned_.push_back(zbuffer);
  HostGfx_SetRenderTarget(device_, 0, target);
  HostGfx_SetDepthStencilSurface(device_, zbuffer);
  // The rectangle stops short of every side of the surface, so writing a row too wide, or a row
  // too many, hits pixels that are checked.
  const HostGfxRect inner{3, 5, 517, 250};
  for (uint32_t threads : {1u, 0u, 3u}) {
    HostGfx_SetRasterThreads(device_, threads);
    // A full clear starts each pass, so the inner rectangle left by the previous thread count
    // cannot satisfy the checks.
    ASSERT_EQ(HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER | HOSTGFX_CLEAR_STENCIL,
                            0xFF102030, 1.0f, 7),
              HOSTGFX_OK);
    // Colour and depth of the inner rectangle only; its stencil stays.
    ASSERT_EQ(HostGfx_Clear(device_, 1, &inner, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0xFFA0B0C0, 0.25f, 0),
              HOSTGFX_OK);
    // Mismatches are counted and reported once per thread count, as there are 135,720 pixels to
    // compare.
    uint32_t wrong = 0;
    for (uint32_t y = 0; y < kH; ++y)
      for (uint32_t x = 0; x < kW; ++x) {
        bool in = (int32_t)x >= inner.left && (int32_t)x < inner.right && (int32_t)y >= inner.top &&
                  (int32_t)y < inner.bottom;
        // The starting values differ from anything expected, so a read that stores nothing counts
        // as wrong.
        float z = -1.0f;
        uint32_t s = 0;
        HostGfx_ReadDepthStencil(zbuffer, x, y, &z, &s);
        // Stencil must be 7 inside the rectangle as well: the second clear passes 0 for it but
        // does not ask for stencil to be cleared.
        bool ok = HostGfx_ReadPixel(target, x, y) == (in ? 0xFFA0B0C0u : 0xFF102030u) &&
                  std::fabs(z - (in ? 0.25f : 1.0f)) < 1e-6f && s == 7u;
        wrong += !ok;
      }
    EXPECT_EQ(wrong, 0u) << "pixels cleared wrongly with " << threads << " threads";
  }
  // The fixture's own surfaces are bound again before TearDown releases the two large ones.
  HostGfx_SetRenderTarget(device_, 0, back_);
  HostGfx_SetDepthStencilSurface(device_, depth_);
}

// A device nobody watches: its draws and clears are still checked and counted, but no pixel of
// any surface changes, and a present counts the frame without copying it.
TEST_F(RasterTest, AnUnshadedDeviceCountsItsWorkButChangesNoPixel) {
  Clear(0xFF102030, 0.5f);
  // The stored depth is read back instead of assuming 0.5, so the comparison below can be exact
  // even if the format rounds it.
  const float depth = Depth(0, 0);
  EXPECT_TRUE(HostGfx_ArePixelsShaded(device_)) << "a device shades by default";
  HostGfx_SetPixelsShaded(device_, false);
  const uint32_t primitives = HostGfx_GetPrimitiveCount(device_);
  Clear(0xFFFFFFFF, 1.0f);
  // At 0.25 this quad would pass the depth test and cover the whole target, so only the shading
  // switch keeps it out. It adds two triangles to the count.
  Quad(0, 0, kWidth, kHeight, 0.25f, 0xFF00FF00);
  // The device is called directly because the Clear helper asserts success.
  EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, 8u, 0, 1.0f, 0), HOSTGFX_ERR_INVALIDCALL) << "still checked";
  EXPECT_EQ(HostGfx_GetPrimitiveCount(device_), primitives + 2) << "the draw is counted";
  uint32_t changed = 0;
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) changed += Pixel(x, y) != 0xFF102030u || Depth(x, y) != depth;
  EXPECT_EQ(changed, 0u) << "no pixel of the back buffer or the depth buffer changed";
  ASSERT_EQ(HostGfx_EndScene(device_), HOSTGFX_OK);
  const uint32_t presented = HostGfx_GetFrame(device_)->presentCount;
  ASSERT_EQ(HostGfx_Present(device_, nullptr, nullptr, nullptr, nullptr), HOSTGFX_OK);
  EXPECT_EQ(HostGfx_GetFrame(device_)->presentCount, presented + 1);
  // A copied frame would show the back buffer's 0xFF102030 here.
  EXPECT_EQ(HostGfx_GetFramePixel(device_, 0, 0), 0xFF000000u) << "the frame was not copied";
  HostGfx_SetPixelsShaded(device_, true);
  // The scene opened by SetUp was ended before presenting, so it is opened again to leave the
  // device as the fixture had it.
  ASSERT_EQ(HostGfx_BeginScene(device_), HOSTGFX_OK);
  // A colour not used earlier in the test proves that this clear wrote the pixel.
  Clear(0xFF405060);
  EXPECT_EQ(Pixel(0, 0), 0xFF405060u) << "shading again";
}
