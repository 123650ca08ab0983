// Golden frames: scenes of many random triangles under one set of states each, reduced to a
// hash of every colour and depth value. The hashes pin the rasterizer's output to the bit, so
// faster paths must draw exactly what the plain per-pixel path drew.
#include <cstring>
#include <ostream>
#include <string>

#include "tests/host/gfx/raster_test_support.h"

namespace {

// The sequence depends on nothing but the seed and the two constants, wrapping modulo 2^32, so a
// fixed seed gives the same scene on each run. Changing a constant changes the textures and
// vertices, and with them the golden hashes.
struct Lcg {
  uint32_t s;
  uint32_t Next() { return s = s * 1664525u + 1013904223u; }
  // Drops the low 8 bits, the least random ones of such a generator. The 24 bits left fit a float
  // exactly, so the result is at least 0 and stays below 1: the largest is 16777215 / 16777216.
  float Unit() { return (float)(Next() >> 8) / 16777216.0f; }
};

// Some bits matter on one path of Render alone: G_HUGE with G_PRETRANSFORMED, G_STRIP without it.
// G_BIAS and the texture half of G_SRGB need a texture, so G_NOTEXTURE cancels them.
enum : uint32_t {
  G_PRETRANSFORMED = 1u << 0,  // screen-space vertices with a varying rhw, else vs.plain in clip space
  G_FIXED = 1u << 1,           // fixed-function pixel stage instead of ps.plain
  G_BLEND = 1u << 2,           // source alpha blending, no depth write
  G_MASK = 1u << 3,            // colour-write mask red and alpha only
  G_ALPHATEST = 1u << 4,       // alpha greater than 0x20
  G_STENCIL = 1u << 5,         // stencil increments where it passes
  G_SRGB = 1u << 6,            // sRGB texture read and sRGB write
  G_NOTEXTURE = 1u << 7,       // ps.colour, no texture bound
  G_FLAT = 1u << 8,            // flat shading
  G_CULL = 1u << 9,            // cull counter-clockwise faces
  G_NOZ = 1u << 10,            // depth test off
  G_BIAS = 1u << 11,           // lod bias of +1.5
  G_BIGCOORDS = 1u << 12,      // texture coordinates over -3..5
  G_HUGE = 1u << 13,           // pre-transformed triangles reaching thousands of pixels past the frame
  G_STRIP = 1u << 14,          // one triangle strip instead of a list
  G_TEXT = 1u << 15,           // ps.text instead of ps.plain
  G_COPY = 1u << 16,           // ps.copy instead of ps.plain
};

// The order of the tests is the precedence: G_NOTEXTURE wins over G_TEXT, and G_TEXT over G_COPY.
// G_FIXED is not looked at here; Render handles it by binding no pixel shader.
const char* PixelShaderOf(uint32_t flags) {
  if (flags & G_NOTEXTURE) return "ps.colour";
  if (flags & G_TEXT) return "ps.text";
  if (flags & G_COPY) return "ps.copy";
  return "ps.plain";
}

// kScenes fills this by position, so a field added or moved here must be added or moved in each
// row of the table too.
struct GoldenScene {
  const char* name;
  uint32_t targetFormat;
  uint32_t depthFormat;
  uint32_t textureFormat;
  uint32_t textureSize;  // width
  bool tall;             // false: square; true: height is half the width
  uint32_t levels;       // 0: full chain
  uint32_t minFilter, magFilter, mipFilter;
  uint32_t address;      // U and V
  uint32_t zFunc;
  uint32_t flags;
  // Covers colour, depth bits and stencil of each pixel, row by row from the top, as Render folds
  // them.
  uint32_t expected;     // FNV-1a of the frame
};

// googletest finds this overload by argument type and prints the scene's name; without it a
// failure would dump the struct's raw bytes.
void PrintTo(const GoldenScene& g, std::ostream* os) { *os << g.name; }

uint32_t Fnv(uint32_t h, uint32_t v) {
  // Takes the low byte first by shifting, so the hash does not depend on the host's byte order.
  // The xor comes before the multiply, which is what makes it FNV-1a rather than FNV-1.
  for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 255)) * 16777619u;
  return h;
}

class RasterGoldenTest : public RasterTest, public ::testing::WithParamInterface<GoldenScene> {
 protected:
  static constexpr uint32_t kW = 192, kH = 128;

  // Render puts the base surfaces back but leaves its texture bound. Unbinding here, before the
  // base teardown, means no surface or texture made by this class is still in use by the device at
  // that point.
  void TearDown() override {
    HostGfx_SetRenderTarget(device_, 0, back_);
    HostGfx_SetDepthStencilSurface(device_, depth_);
    HostGfx_SetTexture(device_, 0, nullptr);
    RasterTest::TearDown();
  }

  // Makes a new texture per call, yet with the same bytes for the same scene, because the
  // generator restarts from its seed. Returns null after a recorded failure if creation fails.
  HostGfxTexture* MakeTexture(const GoldenScene& g) {
    // A tall scene of size 32 gets a 32 by 16 texture.
    uint32_t w = g.textureSize, h = g.tall ? g.textureSize / 2 : g.textureSize;
    HostGfxTexture* t = nullptr;
    EXPECT_EQ(HostGfx_CreateTexture(device_, w, h, g.levels, 0, g.textureFormat, HOSTGFX_POOL_MANAGED, &t),
              HOSTGFX_OK);
    if (!t) return nullptr;
    owned_.push_back(t);
    // A generator apart from the one for vertices: a texture of another size or level count leaves
    // the triangles where they were.
    Lcg rng{99};
    for (uint32_t level = 0; level < HostGfx_GetLevelCount(t); ++level) {
      HostGfxSurfaceDesc desc;
      HostGfx_TextureGetLevelDesc(t, level, &desc);
      HostGfxLockedRect r;
      EXPECT_EQ(HostGfx_TextureLockRect(t, level, &r, nullptr, 0), HOSTGFX_OK);
      // Anything but DXT1 is filled as 4 bytes per texel, so a scene with a 16-bit or other block
      // format would need its own case here.
      bool blocks = g.textureFormat == HOSTGFX_FMT_DXT1;
      // Blocks cover 4 by 4 texels and round up: a 2 by 2 mip level still holds one row of one
      // block, (2 + 3) / 4 = 1.
      uint32_t rows = blocks ? (desc.height + 3) / 4 : desc.height;
      // The division comes first, then 8 bytes per block: 32 texels wide gives 8 blocks and 64
      // bytes.
      uint32_t bytes = blocks ? (desc.width + 3) / 4 * 8 : desc.width * 4;
      for (uint32_t y = 0; y < rows; ++y) {
        // Steps by the locked pitch, which may be larger than the bytes filled in a row.
        uint8_t* row = static_cast<uint8_t*>(r.bits) + (size_t)y * r.pitch;
        for (uint32_t x = 0; x < bytes; ++x) row[x] = (uint8_t)(rng.Next() >> 24);
      }
      HostGfx_TextureUnlockRect(t, level);
    }
    return t;
  }

  // Draws the scene into fresh surfaces and returns the frame's hash, with the count of changed
  // pixels left in drawn_. A thread count of 0 stands for every core. Returns 0 if a surface could
  // not be made, after the failure has been recorded.
  uint32_t Render(const GoldenScene& g, uint32_t threads) {
    HostGfxSurface* target = nullptr;
    HostGfxSurface* zbuffer = nullptr;
    EXPECT_EQ(HostGfx_CreateRenderTarget(device_, kW, kH, g.targetFormat, 0, 0, 1, &target), HOSTGFX_OK);
    EXPECT_EQ(HostGfx_CreateDepthStencilSurface(device_, kW, kH, g.depthFormat, 0, 0, 0, &zbuffer), HOSTGFX_OK);
    if (!target || !zbuffer) return 0;
    owned_.push_back(target);
    owned_.push_back(zbuffer);
    HostGfx_SetRasterThreads(device_, threads);
    HostGfx_SetRenderTarget(device_, 0, target);
    HostGfx_SetDepthStencilSurface(device_, zbuffer);
    uint32_t clear = HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER;
    // D16 and D32F have no stencil bits to clear, so the flag is added for D24S8 alone.
    if (g.depthFormat == HOSTGFX_FMT_D24S8) clear |= HOSTGFX_CLEAR_STENCIL;
    // The colour must stay equal to the one compared against in the readback loop, or drawn_ would
    // count the background as drawn.
    EXPECT_EQ(HostGfx_Clear(device_, 0, nullptr, clear, 0xFF203040, 1.0f, 0), HOSTGFX_OK);

    const uint32_t f = g.flags;
    // Without a texture the filter and address columns of the scene are not used.
    if (!(f & G_NOTEXTURE)) {
      HostGfx_SetTexture(device_, 0, MakeTexture(g));
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, g.minFilter);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, g.magFilter);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, g.mipFilter);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, g.address);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSV, g.address);
      // Seen by scenes with address mode 4 alone, where coordinates leave 0..1.
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_BORDERCOLOR, 0x80FF8040u);
      float bias = (f & G_BIAS) ? 1.5f : 0.0f;
      uint32_t biasBits;
      // Sampler states are 32-bit integers, so the float travels as its bit pattern: 1.5 becomes
      // 0x3FC00000. A plain cast would hand over 1 instead.
      std::memcpy(&biasBits, &bias, 4);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPMAPLODBIAS, biasBits);
      HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_SRGBTEXTURE, (f & G_SRGB) ? 1 : 0);
    }
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, (f & G_NOZ) ? 0 : 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, g.zFunc);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, (f & G_BLEND) ? 0 : 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, (f & G_BLEND) ? 1 : 0);
    // The two factors are set even with blending off; they take effect through ALPHABLENDENABLE.
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 5);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 6);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_COLORWRITEENABLE, (f & G_MASK) ? 0x9u : 0xFu);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHATESTENABLE, (f & G_ALPHATEST) ? 1 : 0);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHAREF, 0x20);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHAFUNC, 5);
    // The stencil starts at 0 and steps up where a pixel passes, so the hash of such a scene also
    // records how often a pixel was drawn over, which the final colour alone would hide.
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILENABLE, (f & G_STENCIL) ? 1 : 0);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILFUNC, 8);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_STENCILPASS, 7);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SRGBWRITEENABLE, (f & G_SRGB) ? 1 : 0);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SHADEMODE, (f & G_FLAT) ? 1 : 2);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_CULLMODE, (f & G_CULL) ? 3 : 1);

    // Restarting from the same seed on each call gives both renders of a test identical triangles.
    Lcg rng{4242};
    // Coordinates are low + Unit() * spread: 0..2 normally, -3..5 with G_BIGCOORDS, so the address
    // mode is exercised on both sides of the texture.
    const float spread = (f & G_BIGCOORDS) ? 8.0f : 2.0f, low = (f & G_BIGCOORDS) ? -3.0f : 0.0f;
    if (f & G_PRETRANSFORMED) {
      HostGfx_SetVertexShader(device_, nullptr);
      if (f & G_FIXED)
        HostGfx_SetPixelShader(device_, nullptr);
      else
        UseBuiltins(nullptr, PixelShaderOf(f));
      const float white[4] = {1, 1, 1, 1};
      HostGfx_SetPixelShaderConstantF(device_, 0, white, 1);
      std::vector<ScreenVertex> v;
      // Corners lie up to half the reach from the centre: 30 pixels normally, 15000 for the huge
      // triangles on a frame 192 wide.
      const float reach = (f & G_HUGE) ? 30000.0f : 60.0f;
      for (uint32_t i = 0; i < 400; ++i) {
        // Centres run from -20 to 212 across and -20 to 148 down, so some triangles straddle the
        // frame's edges.
        float cx = rng.Unit() * (kW + 40.0f) - 20.0f, cy = rng.Unit() * (kH + 40.0f) - 20.0f;
        for (int k = 0; k < 3; ++k) {
          // Each corner draws its own value in 0.25..1.25, so texture coordinates must be
          // interpolated with perspective.
          float rhw = 0.25f + rng.Unit();
          // The braces matter: list initialisation evaluates its values left to right, which fixes
          // the order of the random draws. The arguments of an ordinary function call have no such
          // order, and the hashes could then vary by compiler.
          v.push_back(ScreenVertex{cx + rng.Unit() * reach - reach * 0.5f, cy + rng.Unit() * reach - reach * 0.5f, rng.Unit(), rhw,
                                   rng.Next(), low + rng.Unit() * spread, low + rng.Unit() * spread});
        }
      }
      HostGfx_SetFVF(device_, kScreenFvf);
      EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 400, v.data(), sizeof(ScreenVertex)),
                HOSTGFX_OK);
    } else {
      UseBuiltins("vs.plain", PixelShaderOf(f));
      // Must follow UseBuiltins, whose pixel shader it replaces.
      if (f & G_FIXED) HostGfx_SetPixelShader(device_, nullptr);
      UsePrimLayout();
      // Read as rows against (x, y, z, 1), this takes pixels to clip space: x 0 goes to -1 and 192
      // to 1, y 0 to 1 and 128 to -1, with z kept and w 1.
      const float rows[16] = {2.0f / kW, 0, 0, -1.0f, 0, -2.0f / kH, 0, 1.0f, 0, 0, 1, 0, 0, 0, 0, 1};
      HostGfx_SetVertexShaderConstantF(device_, 0, rows, 4);
      const float tint[4] = {1.0f, 0.75f, 1.0f, 0.9f};
      HostGfx_SetPixelShaderConstantF(device_, 0, tint, 1);
      std::vector<PrimVertex> v;
      for (uint32_t i = 0; i < 400; ++i) {
        // One z for the whole triangle, so depth is constant across it, unlike the sloped
        // triangles of the other branch.
        float cx = rng.Unit() * kW, cy = rng.Unit() * kH, z = rng.Unit();
        for (int k = 0; k < 3; ++k)
          v.push_back(PrimVertex{cx + rng.Unit() * 50.0f - 25.0f, cy + rng.Unit() * 50.0f - 25.0f, z, rng.Next(),
                                 low + rng.Unit() * spread, low + rng.Unit() * spread});
      }
      if (f & G_STRIP) {
        // Each strip vertex near the one before: a long snake of small triangles over the frame.
        for (size_t i = 1; i < v.size(); ++i) {
          // v[i - 1] has already been moved, so each vertex is the mean of its own random place
          // and the smoothed one before it: a smoothed 100 and a raw 20 give 60. Going backwards
          // would give another shape.
          v[i].x = v[i - 1].x * 0.5f + v[i].x * 0.5f;
          v[i].y = v[i - 1].y * 0.5f + v[i].y * 0.5f;
        }
        // A strip of n vertices has n - 2 triangles: 400 * 3 = 1200 vertices make 1198.
        EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLESTRIP, 1198, v.data(), sizeof(PrimVertex)),
                  HOSTGFX_OK);
      } else {
        EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 400, v.data(), sizeof(PrimVertex)),
                  HOSTGFX_OK);
      }
    }

    // The 32-bit FNV offset basis, the usual starting value of the hash.
    uint32_t h = 2166136261u;
    drawn_ = 0;
    for (uint32_t y = 0; y < kH; ++y)
      for (uint32_t x = 0; x < kW; ++x) {
        uint32_t pixel = HostGfx_ReadPixel(target, x, y);
        drawn_ += pixel != 0xFF203040u;
        h = Fnv(h, pixel);
        float z = 0.0f;
        uint32_t s = 0;
        HostGfx_ReadDepthStencil(zbuffer, x, y, &z, &s);
        uint32_t zb;
        // Hashes the float's bits, so a change in the last bit of a depth is caught.
        std::memcpy(&zb, &z, 4);
        // The order colour, depth, stencil is part of the golden values; swapping them would
        // change each one.
        h = Fnv(Fnv(h, zb), s);
      }
    HostGfx_SetRenderTarget(device_, 0, back_);
    HostGfx_SetDepthStencilSurface(device_, depth_);
    return h;
  }

  // Overwritten by each Render, so the test reads it before drawing the second time.
  uint32_t drawn_ = 0;  // pixels of the last frame that differ from the clear colour
};

constexpr uint32_t A8 = HOSTGFX_FMT_A8R8G8B8, X8 = HOSTGFX_FMT_X8R8G8B8, DXT1 = HOSTGFX_FMT_DXT1;
constexpr uint32_t D24 = HOSTGFX_FMT_D24S8, D16 = HOSTGFX_FMT_D16, D32F = HOSTGFX_FMT_D32F_LOCKABLE;
constexpr uint32_t PT = HOSTGFX_TEXF_POINT, LIN = HOSTGFX_TEXF_LINEAR, NO = HOSTGFX_TEXF_NONE;

// name                target depth texture size tall levels min  mag  mip  address zfunc flags  expected
const GoldenScene kScenes[] = {
    {"BilinearPointMip", A8, D24, A8, 64, false, 0, LIN, LIN, PT, 1, 4, 0, 0xE9B70AE7u},
    {"Trilinear", A8, D24, A8, 64, false, 0, LIN, LIN, LIN, 1, 4, 0, 0x6BB91DC8u},
    {"PerspectiveTrilinear", A8, D24, A8, 32, false, 0, LIN, LIN, LIN, 1, 4, G_PRETRANSFORMED, 0x1FE75430u},
    {"PointNoMips", X8, D24, X8, 16, false, 1, PT, PT, NO, 1, 2, 0, 0xAC643ED1u},
    {"MirrorNonSquare", A8, D24, A8, 32, true, 0, LIN, PT, PT, 2, 4, G_BIGCOORDS, 0xBCEF39F5u},
    {"ClampOddSize", A8, D24, X8, 24, false, 1, LIN, LIN, NO, 3, 4, G_BIGCOORDS, 0x53ABE3BAu},
    {"BorderMinPointMagLinear", A8, D24, A8, 32, false, 0, PT, LIN, LIN, 4, 4, G_BIGCOORDS, 0xCC39ADECu},
    {"FixedFunction", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_PRETRANSFORMED | G_FIXED, 0xC50F4069u},
    {"FixedFunctionClip", X8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_FIXED, 0x69D69BCDu},
    {"Blended", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_BLEND, 0x783D2B18u},
    {"MaskAndAlphaTest", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_MASK | G_ALPHATEST, 0x4289B57Fu},
    {"Stencil", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_STENCIL, 0x10453886u},
    {"Srgb", A8, D24, A8, 32, false, 0, LIN, LIN, LIN, 1, 4, G_SRGB, 0x3F0787B6u},
    {"Depth16Less", A8, D16, A8, 32, false, 0, LIN, LIN, PT, 1, 2, 0, 0x2CE571DAu},
    {"Depth32FloatNotEqual", A8, D32F, A8, 32, false, 0, LIN, LIN, PT, 1, 6, G_CULL, 0x86020962u},
    {"NoTextureFlat", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_NOTEXTURE | G_FLAT, 0x8826727Eu},
    {"NoTextureSmooth", X8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_NOTEXTURE | G_PRETRANSFORMED, 0xD7921B94u},
    {"Dxt1", A8, D24, DXT1, 32, false, 0, LIN, LIN, PT, 1, 4, 0, 0x75DA73CDu},
    {"HugeTriangles", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_PRETRANSFORMED | G_HUGE, 0x3E3CB8C9u},
    {"StripAcrossRuns", A8, D24, A8, 32, false, 0, LIN, LIN, LIN, 1, 4, G_STRIP, 0x2D401BA4u},
    {"TextShader", A8, D24, A8, 32, false, 0, LIN, LIN, PT, 1, 4, G_TEXT | G_BLEND, 0xB43C1D9Fu},
    {"CopyShader", X8, D16, A8, 32, false, 0, LIN, LIN, LIN, 3, 4, G_COPY | G_PRETRANSFORMED, 0x0AB96DAAu},
    {"LodBiasNoDepth", A8, D24, A8, 64, false, 0, LIN, LIN, LIN, 1, 4, G_BIAS | G_NOZ, 0xEC14F976u},
};

// The single-threaded frame is held against the golden value, and the threaded one against the
// single-threaded frame. A change in drawing therefore fails the first comparison, and a
// thread-order problem the second.
TEST_P(RasterGoldenTest, FrameMatchesItsGoldenHash) {
  const GoldenScene& g = GetParam();
  uint32_t one = Render(g, 1);
  // More than 12288 of the 24576 pixels must change, so an empty frame cannot pass as a golden
  // one.
  EXPECT_GT(drawn_, kW * kH / 2) << "scene " << g.name << " should cover most of the frame";
  EXPECT_EQ(one, g.expected) << "scene " << g.name << " no longer draws the same bytes";
  EXPECT_EQ(Render(g, 0), one) << "scene " << g.name << " differs between one thread and every core";
}

// The scene name becomes the test name, so it must be unique in the table and made of letters,
// digits and underscores, as googletest requires.
INSTANTIATE_TEST_SUITE_P(Scenes, RasterGoldenTest, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<GoldenScene>& info) { return std::string(info.param.name); });

}  // namespace
