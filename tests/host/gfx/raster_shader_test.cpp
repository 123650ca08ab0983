// Built-in shaders with texture transforms, cube and volume textures, and skinning; the direct
// sampler routes and shaders that keep their depth.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/gfx/gfx_raster_local.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

}  // namespace

class RasterShaderTest : public RasterTest {
 protected:
  // A pixel-sized quad of the primitive layout at (x, y) .. (x + 8, y + 8), texcoords 0..1.
  void PrimQuad(float x, float y) {
    // The corners run top left, top right, bottom left, bottom right, so a two-primitive strip
    // covers the square.
    PrimVertex v[4] = {{x, y, 0.5f, 0xFFFFFFFF, 0, 0},
                       {x + 8, y, 0.5f, 0xFFFFFFFF, 1, 0},
                       {x, y + 8, 0.5f, 0xFFFFFFFF, 0, 1},
                       {x + 8, y + 8, 0.5f, 0xFFFFFFFF, 1, 1}};
    // A failed ASSERT here returns from PrimQuad only; the calling test still goes on to its pixel
    // checks.
    ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(PrimVertex)), HOSTGFX_OK);
  }
  // Texture transform rows c4..c7 and the added vector c8.
  void TexTransform(const float rows[16], const float add[4]) {
    // Four registers take all 16 floats of rows and one takes the four of add, so the caller's
    // arrays must be at least that long.
    HostGfx_SetVertexShaderConstantF(device_, 4, rows, 4);
    HostGfx_SetVertexShaderConstantF(device_, 8, add, 1);
  }
};

TEST_F(RasterShaderTest, TextureTransformMirrorsTheQuad) {
  const uint32_t texels[2] = {kRed, kGreen};
  HostGfxTexture* t = Texture(2, 1, 1, HOSTGFX_FMT_A8R8G8B8);
  Fill(t, 0, texels, 2, 1);
  HostGfx_SetTexture(device_, 0, t);
  UseBuiltins("vs.plain.xform", "ps.plain");
  UsePrimLayout();
  // Each row is dotted with the coordinate, whose missing components read as z 0 and w 1, so the 1
  // in the last column is the offset. Near pixel 1, u is about 0.15 and becomes 0.85, the green
  // right texel; near pixel 6 it lands in the red left one.
  const float mirror[16] = {-1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // u' = 1 - u
  const float none[4] = {0, 0, 0, 0};
  TexTransform(mirror, none);
  Clear(0xFF000000);
  PrimQuad(0, 0);
  EXPECT_EQ(Pixel(1, 1), kGreen);
  EXPECT_EQ(Pixel(6, 1), kRed);
}

TEST_F(RasterShaderTest, CubeDirectionsPickTheirFaces) {
  HostGfxCubeTexture* cube = nullptr;
  ASSERT_EQ(HostGfx_CreateCubeTexture(device_, 1, 1, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &cube), HOSTGFX_OK);
  owned_.push_back(cube);
  // One distinct colour per face, in face order +X, -X, +Y, -Y, +Z, -Z. The directions table below
  // keeps the same order, so index f names both the face and the vector that must reach it.
  const uint32_t faceColours[6] = {0xFF110000, 0xFF220000, 0xFF003300, 0xFF004400, 0xFF000055, 0xFF000066};
  for (uint32_t f = 0; f < 6; ++f) {
    HostGfxLockedRect r;
    ASSERT_EQ(HostGfx_CubeLockRect(cube, f, 0, &r, nullptr, 0), HOSTGFX_OK);
    std::memcpy(r.bits, &faceColours[f], 4);
    HostGfx_CubeUnlockRect(cube, f, 0);
  }
  HostGfx_SetTexture(device_, 0, cube);
  UseBuiltins("vs.cube.xform", "ps.cube");
  UsePrimLayout();
  // With all four rows zero the quad's own texcoords drop out and the coordinate is just the added
  // vector, so every pixel samples along one direction.
  const float zero[16] = {};
  // Each vector has one component of size 1 and two small, unequal ones, so the largest component
  // alone decides the face.
  const float directions[6][4] = {{1, 0.2f, 0.1f, 0}, {-1, 0.1f, 0.2f, 0}, {0.1f, 1, 0.2f, 0},
                                  {0.2f, -1, 0.1f, 0}, {0.1f, 0.2f, 1, 0}, {0.2f, 0.1f, -1, 0}};
  for (uint32_t f = 0; f < 6; ++f) {
    TexTransform(zero, directions[f]);
    Clear(0xFF000000);
    PrimQuad(0, 0);
    EXPECT_EQ(Pixel(3, 3), faceColours[f]) << "face " << f;
  }
}

TEST_F(RasterShaderTest, VolumeSlicesFollowTheThirdCoordinate) {
  HostGfxVolumeTexture* volume = nullptr;
  ASSERT_EQ(HostGfx_CreateVolumeTexture(device_, 1, 1, 2, 1, 0, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_POOL_MANAGED, &volume),
            HOSTGFX_OK);
  owned_.push_back(volume);
  HostGfxLockedBox box;
  ASSERT_EQ(HostGfx_VolumeTextureLockBox(volume, 0, &box, nullptr, 0), HOSTGFX_OK);
  std::memcpy(box.bits, &kRed, 4);
  // The second slice starts slicePitch bytes after the first, which need not be the 4 bytes its
  // single texel occupies.
  std::memcpy(static_cast<uint8_t*>(box.bits) + box.slicePitch, &kGreen, 4);
  HostGfx_VolumeTextureUnlockBox(volume, 0);
  HostGfx_SetTexture(device_, 0, volume);
  UseBuiltins("vs.volume", "ps.volume");
  UsePrimLayout();
  Clear(0xFF000000);
  PrimQuad(0, 0);
  EXPECT_EQ(Pixel(3, 3), kRed) << "a two-component coordinate reads the first slice";
  UseBuiltins("vs.volume.xform", nullptr);
  // The rows pass x, y and z through; the last row is zero, so w gets nothing from them.
  const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0};
  // The quad supplies z = 0, so z becomes 0.75. Over two slices that is 0.75 * 2 = 1.5, the middle
  // of slice 1, which is green.
  const float deeper[4] = {0, 0, 0.75f, 0};
  TexTransform(identity, deeper);
  Clear(0xFF000000);
  PrimQuad(0, 0);
  EXPECT_EQ(Pixel(3, 3), kGreen);
}

TEST_F(RasterShaderTest, SkinnedVerticesFollowTheirBone) {
  // The field offsets must match the declaration below: position 0, weight 12, indices 16, colour
  // 20, texcoord 24, for a stride of 32 bytes.
  struct SkinVertex {
    float x, y, z;
    float weight;
    uint8_t indices[4];
    uint32_t color;
    float u, v;
  };
  const HostGfxVertexElement elements[] = {
      {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
      {0, 12, HOSTGFX_DECLTYPE_FLOAT1, 0, HOSTGFX_DECLUSAGE_BLENDWEIGHT, 0},
      {0, 16, HOSTGFX_DECLTYPE_UBYTE4, 0, HOSTGFX_DECLUSAGE_BLENDINDICES, 0},
      {0, 20, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
      {0, 24, HOSTGFX_DECLTYPE_FLOAT2, 0, HOSTGFX_DECLUSAGE_TEXCOORD, 0},
      HOSTGFX_DECL_END,
  };
  UseBuiltins("vs.skinned", "ps.plain");
  UsePrimLayout();
  HostGfxVertexDeclaration* decl = nullptr;
  ASSERT_EQ(HostGfx_CreateVertexDeclaration(device_, elements, &decl), HOSTGFX_OK);
  owned_.push_back(decl);
  // Set after UsePrimLayout, so that the skinning layout is the one in force when the quad is
  // drawn.
  HostGfx_SetVertexDeclaration(device_, decl);
  // Bone 0 stays, bone 1 moves 20 pixels right.
  const float bones[24] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 20, 0, 1, 0, 0, 0, 0, 1, 0};
  HostGfx_SetVertexShaderConstantF(device_, HOSTGFX_SKIN_FIRST_REGISTER, bones, 6);
  // Full weight on the first index, which is 1, moves x from 0..8 to 20..28. Pixel 3 must
  // therefore stay at the clear colour while pixel 23 turns green.
  SkinVertex v[4] = {{0, 0, 0.5f, 1, {1, 0, 0, 0}, kGreen, 0, 0},
                     {8, 0, 0.5f, 1, {1, 0, 0, 0}, kGreen, 1, 0},
                     {0, 8, 0.5f, 1, {1, 0, 0, 0}, kGreen, 0, 1},
                     {8, 8, 0.5f, 1, {1, 0, 0, 0}, kGreen, 1, 1}};
  Clear(0xFF000000);
  ASSERT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 2, v, sizeof(SkinVertex)), HOSTGFX_OK);
  EXPECT_EQ(Pixel(3, 3), 0xFF000000u);
  EXPECT_EQ(Pixel(23, 3), kGreen);
}

// The rasterizer does the sampling built-ins' own arithmetic for whole quads: for every built-in
// it takes over, its combine must give the shader's colour to the bit.
namespace {

struct FixedTexel {
  HostGfxFloat4 texel;
};
// Ignores the stage and the coordinate, so shader and combine start from the same texel and only
// their arithmetic is compared.
void ReturnTexel(void* rasterizer, uint32_t, const HostGfxFloat4*, HostGfxFloat4* out) {
  *out = static_cast<FixedTexel*>(rasterizer)->texel;
}
// Compares bytes because == would treat -0 and +0 as equal and would never match a NaN with
// itself.
bool SameBits(const HostGfxFloat4& a, const HostGfxFloat4& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

}  // namespace

TEST(RasterCombine, EveryBuiltinItReplacesGivesTheShadersColour) {
  const float inf = HUGE_VALF, nan = std::nanf("");
  struct Case {
    HostGfxFloat4 texel, colour, k0;
  };
  // texel                        colour input                    constant 0
  std::vector<Case> cases = {
      {{0.2f, 0.4f, 0.6f, 0.8f}, {1.0f, 0.5f, 0.25f, 0.125f}, {1, 1, 1, 1}},
      {{0.3333333f, 0.7f, 0.1f, 1.0f}, {0.9f, 0.3f, 0.7f, 0.6f}, {1.0f, 0.75f, 1.0f, 0.9f}},
      {{1e-30f, 1e30f, -0.0f, 0.5f}, {1e-20f, 1e20f, 3.0f, -2.0f}, {-1.0f, 7.5f, 0.0f, 1e-10f}},
      {{inf, 0.0f, nan, 0.25f}, {0.0f, inf, 1.0f, nan}, {2.0f, 0.5f, nan, 4.0f}},
  };
  // And ordinary values, where the order of the products shows in the last bit.
  uint32_t seed = 17;
  // The shift leaves 24 bits, which a float holds exactly, and dividing by 2^23 gives values from
  // 0 to just under 2. From seed 17 the first state is 1042201148, which yields 4071098 / 8388608,
  // about 0.485. The fixed seed repeats the same cases on every run.
  auto unit = [&] { return (float)((seed = seed * 1664525u + 1013904223u) >> 8) / 8388608.0f; };
  for (int i = 0; i < 64; ++i)
    cases.push_back(Case{{unit(), unit(), unit(), unit()}, {unit(), unit(), unit(), unit()},
                         {unit(), unit(), unit(), unit()}});
  uint32_t replaced = 0;
  for (uint32_t i = 0; i < HostGfx_GetBuiltinShaderCount(); ++i) {
    const HostGfxShaderEntry* e = HostGfx_GetBuiltinShader(i);
    // Entries without a pixel function are skipped here, as are pixel functions the rasterizer
    // does not take over.
    uint32_t combine = e->pixel ? Raster_BuiltinCombine(e->pixel) : RASTER_COMBINE_NONE;
    if (combine == RASTER_COMBINE_NONE) continue;
    ++replaced;
    // The index of the input that holds the sampling coordinate. Zero means the coordinate sits
    // where other shaders have their colour, so such a shader has no colour input.
    int32_t sampled = Gfx_BuiltinSampleInput(e->pixel);
    ASSERT_GE(sampled, 0) << e->name << " is taken over but samples at no input";
    for (const Case& c : cases) {
      FixedTexel fixed{c.texel};
      HostGfxShaderContext context{};
      context.entry = e;
      context.constF = &c.k0;
      context.constFCount = 1;
      context.sample = ReturnTexel;
      // The context keeps only a pointer, so fixed has to stay alive until the shader call below
      // returns.
      context.rasterizer = &fixed;
      HostGfxFloat4 inputs[HOSTGFX_SHADER_REGISTERS] = {};
      inputs[0] = c.colour;  // the colour input, where the shader has one
      if (sampled != 0) inputs[sampled] = HostGfxFloat4{0.5f, 0.5f, 0, 1};
      HostGfxFloat4 colours[4] = {};
      float depth = 0.5f;
      ASSERT_TRUE(e->pixel(&context, inputs, colours, &depth)) << e->name << " discards";
      // A shader that samples at input 0 has no colour to multiply in, so the combine is given
      // zeros and must not let them affect its result.
      HostGfxFloat4 mine = Raster_Combine(combine, c.texel, sampled == 0 ? HostGfxFloat4{} : c.colour, c.k0);
      EXPECT_TRUE(SameBits(mine, colours[0]))
          << e->name << ": shader (" << colours[0].x << ", " << colours[0].y << ", " << colours[0].z << ", "
          << colours[0].w << ") combine (" << mine.x << ", " << mine.y << ", " << mine.z << ", " << mine.w << ")";
    }
  }
  // Without this the test would pass with nothing compared if no built-in were taken over.
  EXPECT_GE(replaced, 3u) << "plain, text and copy at least";
}

namespace {

// A one-level 2D sampler over texels, its route chosen as a draw would.
RasterSampler LevelSampler(const std::vector<uint32_t>& texels, uint32_t w, uint32_t h, uint32_t format,
                           uint32_t filter, uint32_t addressU, uint32_t addressV) {
  // The sampler points into texels without owning it, so the vector must outlive the sampler and
  // must not be resized meanwhile.
  RasterSampler s;
  s.kind = RASTER_TEX_2D;
  s.format = format;
  s.levelCount = 1;
  RasterLevel& level = s.levels[0][0];
  level.bits = reinterpret_cast<const uint8_t*>(texels.data());
  // Rows are always 4 * w bytes apart, even for narrower formats: a five-wide 16-bit row uses 10
  // of its 20 bytes.
  level.pitch = 4 * w, level.width = w, level.height = h;
  s.address[0] = addressU, s.address[1] = addressV;
  s.magFilter = s.minFilter = filter;
  s.mipFilter = HOSTGFX_TEXF_NONE;
  s.point = filter <= HOSTGFX_TEXF_POINT;
  // Comes last because the route is worked out from the fields set above; a caller that changes
  // one afterwards has to choose again.
  Raster_ChooseRoute(&s);
  return s;
}

}  // namespace

// The direct reads of 32-bit levels, and the base-level filtering of the other single-level
// textures, answer bit for bit as the general sampler does, whatever the coordinate (outside the
// texture, huge, not a number) and with or without derivatives.
TEST(RasterRouteTest, DirectReadsMatchTheGeneralSampler) {
  struct Case {
    uint32_t w, h, format, filter, addressU, addressV;
    // The route expected from Raster_ChooseRoute, and below it whether base-level filtering is
    // expected. In this table fixedLevel is true exactly for the rows that stay on the general
    // route.
    uint8_t route;
    bool fixedLevel;
  } cases[] = {
      {4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_POINT, 1, 1, RASTER_ROUTE_POINT32, false},
      {3, 5, HOSTGFX_FMT_X8R8G8B8, HOSTGFX_TEXF_POINT, 1, 2, RASTER_ROUTE_POINT32, false},
      {8, 2, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_NONE, 3, 5, RASTER_ROUTE_POINT32, false},
      {4, 8, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_LINEAR, 1, 1, RASTER_ROUTE_LINEAR32, false},
      {5, 3, HOSTGFX_FMT_X8R8G8B8, HOSTGFX_TEXF_LINEAR, 2, 3, RASTER_ROUTE_LINEAR32, false},
      {6, 6, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_ANISOTROPIC, 5, 1, RASTER_ROUTE_LINEAR32, false},
      {1, 1, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_LINEAR, 3, 3, RASTER_ROUTE_LINEAR32, false},
      {4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_LINEAR, 4, 1, RASTER_ROUTE_GENERAL, true},
      {5, 4, HOSTGFX_FMT_R5G6B5, HOSTGFX_TEXF_LINEAR, 1, 3, RASTER_ROUTE_GENERAL, true},
      {7, 3, HOSTGFX_FMT_L8, HOSTGFX_TEXF_LINEAR, 3, 2, RASTER_ROUTE_GENERAL, true},
      {4, 6, HOSTGFX_FMT_A8L8, HOSTGFX_TEXF_POINT, 4, 4, RASTER_ROUTE_GENERAL, true},
  };
  const float nan = std::nanf("");
  // Sixteen values, tried as all 256 pairs. They include both zeros, values on and just inside the
  // texture's edge, and 3.0e9, which is already beyond a 32-bit signed integer before it is scaled
  // by the texture size.
  const float picks[] = {-2.3f, -1.0f, -0.26f, -0.0f, 0.0f, 0.1f, 0.3333f, 0.5f, 0.74f, 0.999f, 1.0f, 1.61f, 7.25f,
                         3.0e9f, -3.0e9f, nan};
  for (const Case& c : cases) {
    std::vector<uint32_t> texels(c.w * c.h);
    // Scrambled values make neighbouring texels differ, so reading the wrong texel or weighting it
    // wrongly shows in the result.
    for (uint32_t i = 0; i < texels.size(); ++i) texels[i] = 0x9E3779B9u * (i + 1) ^ (i << 7);
    const RasterSampler routed = LevelSampler(texels, c.w, c.h, c.format, c.filter, c.addressU, c.addressV);
    // Checked before sampling, since a sampler that fell back to the general route would only be
    // compared with itself.
    ASSERT_EQ(routed.route, c.route) << c.w << "x" << c.h << " filter " << c.filter;
    ASSERT_EQ(routed.fixedLevel, c.fixedLevel) << c.w << "x" << c.h << " format " << c.format;
    // The copy shares the same texels and settings; clearing the route and fixedLevel leaves the
    // way of reading as the only difference.
    RasterSampler general = routed;
    general.route = RASTER_ROUTE_GENERAL;
    general.fixedLevel = false;
    // The footprint must not change the answer: LevelSampler gives one level and the same filter
    // for magnifying and minifying.
    const HostGfxFloat4 ddx{0.25f, 0.0f, 0.0f, 0.0f}, ddy{0.0f, 0.5f, 0.0f, 0.0f};
    for (float u : picks)
      for (float v : picks) {
        const HostGfxFloat4 at{u, v, 0.0f, 1.0f};
        HostGfxFloat4 want, got, gotWithFootprint;
        Raster_Sample(&general, at, &ddx, &ddy, &want);
        Raster_SampleFixed(&routed, at, &got);
        Raster_Sample(&routed, at, &ddx, &ddy, &gotWithFootprint);
        EXPECT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "u " << u << " v " << v << " filter " << c.filter;
        EXPECT_EQ(std::memcmp(&want, &gotWithFootprint, sizeof want), 0) << "u " << u << " v " << v;
      }
  }
}

// Samplers whose answer depends on more than one level's texels keep the general path.
TEST(RasterRouteTest, BordersSrgbMipsAndOtherFormatsKeepTheGeneralPath) {
  std::vector<uint32_t> texels(16, 0xFF336699u);
  // The linear rows of the table above get the direct route with this format; address mode 4 on u
  // is what rules it out here.
  RasterSampler border = LevelSampler(texels, 4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_LINEAR, 4, 1);
  EXPECT_EQ(border.route, RASTER_ROUTE_GENERAL);
  RasterSampler srgb = LevelSampler(texels, 4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_POINT, 1, 1);
  srgb.srgb = true;
  // LevelSampler chose a route before srgb was set, so it has to be chosen again for the flag to
  // count.
  Raster_ChooseRoute(&srgb);
  EXPECT_EQ(srgb.route, RASTER_ROUTE_GENERAL);
  RasterSampler mips = LevelSampler(texels, 4, 4, HOSTGFX_FMT_A8R8G8B8, HOSTGFX_TEXF_LINEAR, 1, 1);
  mips.levelCount = 2;
  // Level 1 reuses level 0's texels and size, which is enough because only the route is checked
  // and nothing is sampled.
  mips.levels[0][1] = mips.levels[0][0];
  mips.mipFilter = HOSTGFX_TEXF_LINEAR;
  mips.needsLod = true;
  Raster_ChooseRoute(&mips);
  EXPECT_EQ(mips.route, RASTER_ROUTE_GENERAL);
  RasterSampler packed = LevelSampler(texels, 4, 4, HOSTGFX_FMT_R5G6B5, HOSTGFX_TEXF_POINT, 1, 1);
  EXPECT_EQ(packed.route, RASTER_ROUTE_GENERAL);
}

namespace {

uint32_t g_shaded = 0;
// Never writes through the depth pointer, which is what lets it be registered with the flag for
// keeping depth. Returning true keeps the pixel.
bool CountedColour(const HostGfxShaderContext*, const HostGfxFloat4* in, HostGfxFloat4* colours, float*) {
  ++g_shaded;
  colours[0] = in[0];
  return true;
}

}  // namespace

// A pixel function that keeps its depth is tested first: hidden pixels are not shaded, and the
// picture and depths are those of the same function shaded everywhere.
TEST_F(RasterTest, DepthKeepingShadersSkipHiddenPixels) {
  std::vector<uint32_t> pictures[2];
  std::vector<float> depths[2];
  uint32_t shaded[2];
  // Pass 0 registers the function without the flag and pass 1 with it; the scene is otherwise the
  // same, and the arrays are indexed by pass.
  for (int keeps = 0; keeps < 2; ++keeps) {
    const char* name = keeps ? "test.counted.keeps" : "test.counted";
    const uint32_t flags = keeps ? static_cast<uint32_t>(HOSTGFX_SHADERF_KEEPS_DEPTH) : 0u;
    HostGfxPixelShader* ps = PixelFunctionShader(name, CountedColour, 1, flags);
    ASSERT_NE(ps, nullptr);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, 1);
    Clear(0xFF000000);
    // The near quad is drawn without the counting function, so its pixels are not part of the
    // count.
    HostGfx_SetPixelShader(device_, nullptr);
    Quad(0, 0, 8, 16, 0.25f, 0xFF00FF00);  // the near half, drawn first
    HostGfx_SetPixelShader(device_, ps);
    g_shaded = 0;
    // Covers all 16 * 16 = 256 pixels at depth 0.5, behind the near quad's 8 * 16 = 128 pixels at
    // 0.25. Half of it is therefore hidden.
    Quad(0, 0, 16, 16, 0.5f, 0xFFFF0000);
    // Unbound before the shader is unregistered at the end of the pass.
    HostGfx_SetPixelShader(device_, nullptr);
    for (uint32_t y = 0; y < 16; ++y)
      for (uint32_t x = 0; x < 16; ++x) pictures[keeps].push_back(Pixel(x, y)), depths[keeps].push_back(Depth(x, y));
    shaded[keeps] = g_shaded;  // read once the pixels are: a draw's pixels may come after the call
    HostGfx_UnregisterShader(name);
  }
  // Without the flag the function runs for hidden pixels too, as it might have changed their
  // depth.
  EXPECT_EQ(shaded[0], 256u);
  EXPECT_EQ(shaded[1], 128u) << "only the far quad's visible half is shaded";
  EXPECT_EQ(pictures[0], pictures[1]);
  EXPECT_EQ(depths[0], depths[1]);
  // Two equally wrong pictures would also compare equal, so one pixel from each half is checked.
  // The pictures are stored row by row: index 0 is (0, 0) in the near half and index 15 is (15, 0)
  // in the far one.
  EXPECT_EQ(pictures[1][0], 0xFF00FF00u);
  EXPECT_EQ(pictures[1][15], 0xFFFF0000u);
}
