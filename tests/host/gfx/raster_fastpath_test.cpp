// The rasterizer's specialised paths against its general one, and its held-back draws against
// draws drawn at once: the same states drawn both ways, and on one thread and many, must leave
// the same colour and depth bytes.
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/gfx/gfx_raster_local.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

// Draws a scene as usual and again with a Raster_Set switch turned off, then demands results equal
// to the last bit; the luminance test instead compares two textures that hold the same greys.
// Geometry and texels come from generators with fixed seeds, so both runs get the same input. The
// switches take no device, and each has to be turned back on before the next comparison starts.
// Where two empty pictures could agree by accident, a test also counts changed or differing
// pixels. The two fixtures hold the scenes, the tests choose states and switches.
constexpr uint32_t kTargetWidth = 202, kTargetHeight = 121;  // odd: quads cut by the edges

// One set of states for RasterFastPathTest::Scene. The blend and the target's format are not in
// here: Scene takes them from blend_ and targetFormat_, which a test sets beforehand.
struct PathCase {
    const char* pixelShader;
    uint32_t depthFormat;  // 0: no depth test
    uint32_t zFunc;
    bool zWrite;
    uint32_t colourMask;
    bool flatShading;
};

// Builds the label for failure messages, naming write and flat only when they are on. The case
// {"ps.colour", 0, 4, false, 0x8, true} reads "ps.colour depth 0 func 4 mask 8 flat".
std::string Name(const PathCase& c)
{
    return std::string(c.pixelShader) + " depth " + std::to_string(c.depthFormat) + " func " + std::to_string(c.zFunc) +
           (c.zWrite ? " write" : "") + " mask " + std::to_string(c.colourMask) + (c.flatShading ? " flat" : "");
}

// Blend states of a scene: none when enable is false.
struct BlendCase {
    bool enable;
    uint32_t src, dst, op;
    // Scene hands the three alpha fields to the device even when this is false, so they need
    // values in every case.
    bool separate;
    uint32_t srcAlpha, dstAlpha, opAlpha;
};

class RasterFastPathTest : public RasterTest {
protected:
    // Scene reads both members afresh on each call, so a test can change them between scenes. As
    // they stand, blending is off and the target has alpha.
    BlendCase blend_{false, 2, 1, 1, false, 2, 1, 1};
    uint32_t targetFormat_ = HOSTGFX_FMT_A8R8G8B8;

    // The bytes must agree with the elements in UseColourVertices: three floats from byte 0 and
    // the colour at byte 12. Scene passes sizeof(Vertex) as the stride, so a new field changes the
    // step from vertex to vertex too.
    struct Vertex {
        float x, y, z;
        uint32_t color;
    };

    // The bound texture drawn magnified, minified 3 and 20 times, and wrapped past the edges; the
    // pixels the quads reach.
    std::vector<uint32_t> DrawTexturedQuads()
    {
        // Holds the pixels row by row. Two calls under the same states can be compared as whole
        // vectors, and a test needs to change nothing but its switch in between.
        std::vector<uint32_t> pixels;
        Clear(0xFF000000u);
        Quad(0, 0, 100, 60, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f, 1.0f, 1.0f);
        Quad(100, 0, 110, 5, 0.5f, 0xFF80C0FFu, 0.0f, 0.0f, 3.0f, 3.0f);
        Quad(0, 60, 40, 80, 0.5f, 0xFFFFFFFFu, -20.0f, 0.3f, 20.0f, 17.0f);
        Quad(110, 10, 200, 100, 0.5f, 0x80FFFFFFu, -1.3f, -0.7f, 2.1f, 1.9f);
        for (uint32_t y = 0; y < 110; ++y)
            for (uint32_t x = 0; x < 210; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    }

    // vs.colour over positions and colours, as the scenes' vertices hold them.
    void UseColourVertices()
    {
        // Only the vertex shader is chosen here; the tests set the pixel shader afterwards, once
        // for each case.
        UseBuiltins("vs.colour", nullptr);
        const HostGfxVertexElement elements[] = {
            {0, 0, HOSTGFX_DECLTYPE_FLOAT3, 0, HOSTGFX_DECLUSAGE_POSITION, 0},
            {0, 12, HOSTGFX_DECLTYPE_D3DCOLOR, 0, HOSTGFX_DECLUSAGE_COLOR, 0},
            HOSTGFX_DECL_END,
        };
        UseLayout(elements);
    }

    // Perspective triangles of random colours and depths, some crossing the target's edges and
    // the near plane, into a target of its own; the colour and depth bytes after.
    std::vector<uint8_t> Scene(const PathCase& c, uint32_t threads)
    {
        HostGfx_SetRasterThreads(device_, threads);
        // Every call draws into a new target, and into a new depth surface if the case has one, so
        // nothing of an earlier scene can show through and make two pictures agree.
        HostGfxSurface* target = nullptr;
        EXPECT_EQ(HostGfx_CreateRenderTarget(device_, kTargetWidth, kTargetHeight, targetFormat_, 0, 0, 0, &target),
                  HOSTGFX_OK);
        HostGfxSurface* depth = nullptr;
        if (c.depthFormat) {
            EXPECT_EQ(HostGfx_CreateDepthStencilSurface(device_, kTargetWidth, kTargetHeight, c.depthFormat, 0, 0, 0, &depth),
                      HOSTGFX_OK);
        }
        HostGfx_SetRenderTarget(device_, 0, target);
        HostGfx_SetDepthStencilSurface(device_, depth);
        HostGfxViewport vp{0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f};
        HostGfx_SetViewport(device_, &vp);
        // The tests count pixels that differ from this clear colour, so it must match the bytes
        // they compare with. The depth of 0.3 lies among the depths drawn: z / (z + 1) reaches 0.3
        // at about z = 0.43, which puts triangles on both sides of it.
        HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | (depth ? HOSTGFX_CLEAR_ZBUFFER : 0u), 0x80402010u, 0.3f, 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, depth ? 1 : 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, c.zFunc);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, c.zWrite ? 1 : 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_COLORWRITEENABLE, c.colourMask);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_SHADEMODE, c.flatShading ? 1 : 2);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, blend_.enable ? 1 : 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, blend_.src);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, blend_.dst);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDOP, blend_.op);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_SEPARATEALPHABLENDENABLE, blend_.separate ? 1 : 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLENDALPHA, blend_.srcAlpha);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLENDALPHA, blend_.dstAlpha);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDOPALPHA, blend_.opAlpha);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDFACTOR, 0x40C08020u);
        // w = z + 1: perspective-correct colours differ from screen-linear ones.
        const float rows[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1};
        // With z between -0.1 and 1.1, w runs from 0.9 to 2.1 and is never zero or negative.
        // Vertices with z below 0 still lie in front of the near plane, and x or y of up to 1.8
        // reaches past the sides, so clipping is at work in the scene.
        HostGfx_SetVertexShaderConstantF(device_, 0, rows, 4);
        const float flat[4] = {0.2f, 0.7f, 1.4f, 0.5f};
        HostGfx_SetPixelShaderConstantF(device_, 0, flat, 1);
        // Seeded anew on every call: all scenes get the same triangles whatever their states, and
        // two pictures can differ only through the states, the switch or the thread count.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int draw = 0; draw < 12; ++draw) {
            std::vector<Vertex> v;
            // Eight triangles a draw, 96 in the whole scene. The braces of Vertex fix the order of
            // the random calls from left to right, x, y, z and then colour.
            for (int i = 0; i < 3 * 8; ++i)
                v.push_back(Vertex{unit(rng) * 3.6f - 1.8f, unit(rng) * 3.6f - 1.8f, unit(rng) * 1.2f - 0.1f, (uint32_t)rng()});
            EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, 8, v.data(), sizeof(Vertex)), HOSTGFX_OK);
        }
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < kTargetHeight; ++y)
            for (uint32_t x = 0; x < kTargetWidth; ++x) {
                // Each pixel gives eight bytes, its colour and then the bits of its depth as a
                // float. Without a depth surface the second word stays 0, so the step through the
                // bytes is the same in every case.
                uint32_t words[2] = {HostGfx_ReadPixel(target, x, y), 0};
                if (depth) {
                    float z = 0.0f;
                    // The stencil goes into words[1] only to be overwritten by the depth on the
                    // next line. The order matters, since the comparison is about depth and the
                    // stencil is left out of it.
                    HostGfx_ReadDepthStencil(depth, x, y, &z, &words[1]);
                    std::memcpy(&words[1], &z, 4);
                }
                const uint8_t* b = reinterpret_cast<const uint8_t*>(words);
                bytes.insert(bytes.end(), b, b + sizeof(words));
            }
        // The fixture's own surfaces are bound again before the scene's are released, so later
        // draws and clears do not go to a target of a finished scene.
        HostGfx_SetRenderTarget(device_, 0, back_);
        HostGfx_SetDepthStencilSurface(device_, depth_);
        HostGfx_Release(target);
        if (depth) HostGfx_Release(depth);
        return bytes;
    }
};

TEST_F(RasterFastPathTest, TheDirectColourQuadsDrawTheSameBytesAsTheShadersRunPixelByPixel)
{
    // A mask other than 0xF must leave some channels of the target as they were, and a case
    // without depth writes must leave the depth bytes alone. Both are visible in the bytes that
    // Scene returns.
    const PathCase cases[] = {
        // pixel shader  depth format          func write  mask  flat
        {"ps.colour", HOSTGFX_FMT_D24S8, 4, true, 0xF, false},
        {"ps.colour", HOSTGFX_FMT_D24S8, 5, false, 0xF, false},
        {"ps.colour", HOSTGFX_FMT_D24X8, 2, true, 0x5, false},
        {"ps.colour", HOSTGFX_FMT_D16, 4, true, 0xF, true},
        {"ps.colour", HOSTGFX_FMT_D24FS8, 7, true, 0xE, false},
        {"ps.colour", 0, 4, false, 0xF, false},
        {"ps.colour", 0, 4, false, 0x8, true},
        {"ps.flat", HOSTGFX_FMT_D24S8, 4, true, 0xF, false},
        {"ps.flat", HOSTGFX_FMT_D16, 6, true, 0x3, false},
        {"ps.flat", 0, 4, false, 0xF, false},
    };
    UseColourVertices();
    for (const PathCase& c : cases) {
        UseBuiltins(nullptr, c.pixelShader);
        const std::vector<uint8_t> fast = Scene(c, 0);
        // Only the middle scene runs with the direct paths off. They are back on before the third,
        // so that one compares the direct paths with themselves under another thread count.
        Raster_SetDirectColourPaths(false);
        const std::vector<uint8_t> general = Scene(c, 0);
        Raster_SetDirectColourPaths(true);
        const std::vector<uint8_t> oneThread = Scene(c, 1);
        EXPECT_TRUE(fast == general) << Name(c) << ": the direct quads must write what the shader's pixels write";
        EXPECT_TRUE(fast == oneThread) << Name(c) << ": the picture must not depend on the thread count";
        uint32_t changed = 0;
        // Steps over eight bytes a pixel and looks at the first four. The string is the clear
        // colour 0x80402010 as it lies in memory, low byte first.
        for (size_t i = 0; i + 8 <= fast.size(); i += 8) changed += std::memcmp(&fast[i], "\x10\x20\x40\x80", 4) != 0;
        // A quarter of 202 * 121 pixels is 6110. Without this check a scene that drew nothing
        // would pass both comparisons.
        EXPECT_GT(changed, kTargetWidth * kTargetHeight / 4) << Name(c) << ": the scene should draw over much of the target";
    }
}

TEST_F(RasterFastPathTest, BlendsWorkedOutFourChannelsAtOnceWriteTheBytesOfTheChannelByChannelBlend)
{
    // Every factor as source and destination, each operation, separate alpha, masks, both
    // 32-bit formats; the flat constant (1.4 red) checks the source's clamp.
    const BlendCase blends[] = {
        // on  src dst op  separate srcA dstA opA
        {true, 5, 6, 1, false, 2, 1, 1},  {true, 2, 2, 1, false, 2, 1, 1},   {true, 5, 2, 1, false, 2, 1, 1},
        {true, 9, 1, 1, false, 2, 1, 1},  {true, 1, 3, 1, false, 2, 1, 1},   {true, 3, 4, 2, false, 2, 1, 1},
        {true, 7, 8, 3, false, 2, 1, 1},  {true, 10, 11, 1, false, 2, 1, 1}, {true, 11, 9, 1, false, 2, 1, 1},
        {true, 12, 1, 1, false, 2, 1, 1}, {true, 13, 2, 1, false, 2, 1, 1},  {true, 14, 15, 1, false, 2, 1, 1},
        {true, 16, 17, 1, false, 2, 1, 1}, {true, 2, 2, 4, false, 2, 1, 1},  {true, 2, 2, 5, false, 2, 1, 1},
        {true, 5, 6, 1, true, 1, 8, 2},   {true, 6, 5, 3, true, 7, 2, 5},    {true, 2, 2, 9, false, 2, 1, 1},
    };
    // The first two cases have a depth test, the last two none, and both of these mask out
    // channels. The blend is thus checked together with pixels that fail the depth test and with
    // channels that must keep the target's value.
    const PathCase shaders[] = {
        {"ps.colour", HOSTGFX_FMT_D24S8, 4, false, 0xF, false},
        {"ps.colour", HOSTGFX_FMT_D16, 4, true, 0xF, false},
        {"ps.flat", 0, 4, false, 0x7, false},
        {"ps.colour", 0, 4, false, 0xA, true},
    };
    UseColourVertices();
    // All combinations are drawn: 18 blends, 4 shader cases and 2 formats make 144 pairs of
    // scenes.
    for (uint32_t format : {HOSTGFX_FMT_A8R8G8B8, HOSTGFX_FMT_X8R8G8B8}) {
        targetFormat_ = format;
        for (const BlendCase& b : blends)
            for (const PathCase& c : shaders) {
                // Scene picks the blend up from the member, so it has to be set before both calls.
                blend_ = b;
                UseBuiltins(nullptr, c.pixelShader);
                const std::vector<uint8_t> fast = Scene(c, 0);
                // Only the blend's switch changes between the two scenes; the direct colour paths
                // stay on in both, so a difference points to the blend.
                Raster_SetVectorBlend(false);
                const std::vector<uint8_t> general = Scene(c, 0);
                Raster_SetVectorBlend(true);
                EXPECT_TRUE(fast == general) << Name(c) << " format " << format << " blend " << b.src << "/" << b.dst
                                             << " op " << b.op << (b.separate ? " separate" : "")
                                             << ": the four channels at once must blend as the channels one by one";
            }
    }
    blend_ = BlendCase{false, 2, 1, 1, false, 2, 1, 1};
    targetFormat_ = HOSTGFX_FMT_A8R8G8B8;
}

TEST_F(RasterFastPathTest, GlyphAndGlowQuadsDrawTheBytesOfTheGeneralWalk)
{
    // A glyph page of mostly clear texels with inked cells of any colour, with its levels (and one
    // without alpha), drawn as text over the target, and as plain glows over it or added to it
    // (the arena's light sprites: filtered or the nearest texel when magnified), under clamp, wrap and mirror, linear or point between levels, at the text's bias and
    // others; glyphs magnified, at one texel a pixel, minified two to five times, at sub-pixel
    // places, with corner colours, turned, and over the target's edges; with and without a depth
    // test, into both 32-bit formats, on one thread and many.
    std::mt19937 rng(11);
    HostGfxTexture* pages[2] = {Texture(64, 32, 3, HOSTGFX_FMT_A8R8G8B8), Texture(32, 32, 0, HOSTGFX_FMT_X8R8G8B8)};
    // The number of levels is asked of the texture, as the second page is created with 0 for its
    // level count and the loop must fill every level there is.
    for (HostGfxTexture* t : pages)
        for (uint32_t level = 0; level < HostGfx_GetLevelCount(t); ++level) {
            HostGfxSurfaceDesc desc{};
            HostGfx_TextureGetLevelDesc(t, level, &desc);
            std::vector<uint32_t> texels(desc.width * desc.height);
            for (uint32_t i = 0; i < texels.size(); ++i) {
                // In each 8 x 8 cell, columns 2 to 7 and rows 3 to 7 can carry ink, and about
                // three in four of those texels do. The rest is clear, so a glyph has a clear
                // margin as well as holes.
                const bool ink = (i % desc.width) % 8 >= 2 && (i / desc.width) % 8 >= 3 && rng() % 4 != 0;
                // Clear texels get alpha 0 but a random colour. Filtering between a clear and an
                // inked texel mixes that colour in, so a path that treats clear texels as black
                // would write other bytes.
                texels[i] = (ink ? (uint32_t)rng() << 24 : 0u) | ((uint32_t)rng() & 0x00FFFFFFu);
            }
            Fill(t, level, texels.data(), desc.width, desc.height);
        }
    // A shader together with the destination factor of its blend and the filter used when it is
    // magnified. The source factor is the same for all of them and is set in the loop.
    struct SHADING {
        const char* shader;
        uint32_t destination, magFilter;
    };
    for (const SHADING& shading : {SHADING{"ps.text", 6, HOSTGFX_TEXF_LINEAR}, SHADING{"ps.plain", 2, HOSTGFX_TEXF_POINT},
                                   SHADING{"ps.plain", 2, HOSTGFX_TEXF_LINEAR}, SHADING{"ps.plain", 6, HOSTGFX_TEXF_LINEAR}}) {
    UseBuiltins(nullptr, shading.shader);
    const float tint[4] = {0.9f, 1.0f, 0.6f, 0.8f};
    HostGfx_SetPixelShaderConstantF(device_, 0, tint, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 5);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, shading.destination);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_BLENDOP, 1);
    // Glyphs overlap but write no depth, so the depth test compares each of them with the cleared
    // value alone and never with another glyph.
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, 0);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZFUNC, 2);
    HostGfx_SetFVF(device_, kScreenFvf);
    // Makes 60 glyphs of two triangles each, from a generator of its own with a fixed seed. Every
    // shading gets the same 360 vertices, however many numbers the page texels used up.
    auto glyphs = [&]() {
        std::mt19937 place(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<ScreenVertex> v;
        for (int g = 0; g < 60; ++g) {
            // Sizes run from 2 to 42 pixels, and places from 10 left of the target and 6 above it
            // to some 8 past its right and 3 past its lower edge. Glyphs therefore cross all four
            // edges of the 202 x 121 target.
            const float size = 2.0f + unit(place) * 40.0f, x = unit(place) * 220.0f - 10.0f, y = unit(place) * 130.0f - 6.0f;
            // Coordinates start between -0.1 and 0.8 and span 0.05 to 0.25, so some glyphs reach
            // past 0 or 1 and the address mode shows in them.
            const float u0 = unit(place) * 0.9f - 0.1f, v0 = unit(place) * 0.9f - 0.1f, span = 0.05f + unit(place) * 0.2f;
            // Every seventh glyph is slanted: its corners move by 0.3 of its size, so its edges no
            // longer follow rows and columns.
            const float turn = g % 7 == 0 ? size * 0.3f : 0.0f;
            // Four colours are drawn for every glyph, but when g is a multiple of 3 all corners
            // take the first. Flat and blended corner colours both occur, and the generator
            // advances by the same amount either way.
            const uint32_t c[4] = {(uint32_t)place() | 0x40000000u, (uint32_t)place(), 0xFFFFFFFFu, (uint32_t)place()};
            const ScreenVertex corners[4] = {{x, y, 0.5f, 1.0f, c[0], u0, v0},
                                             {x + size * 0.6f, y + turn, 0.4f, 1.0f, c[g % 3 == 0 ? 0 : 1], u0 + span, v0},
                                             {x - turn, y + size, 0.6f, 1.0f, c[g % 3 == 0 ? 0 : 2], u0, v0 + span},
                                             {x + size * 0.6f - turn, y + size + turn, 0.5f, 1.0f, c[g % 3 == 0 ? 0 : 3],
                                              u0 + span, v0 + span}};
            // The triangles 0, 2, 1 and 1, 2, 3 share the diagonal from corner 1 to corner 2 and
            // turn the same way, so culling would treat both halves alike.
            for (int k : {0, 2, 1, 1, 2, 3}) v.push_back(corners[k]);
        }
        return v;
    };
    const std::vector<ScreenVertex> vertices = glyphs();
    struct SAMPLER {
        uint32_t address, mipFilter;
        float bias;
    } samplers[] = {{3, HOSTGFX_TEXF_LINEAR, -0.75f}, {1, HOSTGFX_TEXF_LINEAR, 0.0f}, {2, HOSTGFX_TEXF_POINT, 1.5f},
                    {3, HOSTGFX_TEXF_NONE, -0.75f}};
    for (uint32_t format : {HOSTGFX_FMT_A8R8G8B8, HOSTGFX_FMT_X8R8G8B8})
        for (bool depth : {false, true})
            for (HostGfxTexture* page : pages)
                for (const SAMPLER& k : samplers) {
                    HostGfx_SetTexture(device_, 0, page);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, shading.magFilter);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, k.mipFilter);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, k.address);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSV, k.address);
                    uint32_t bias;
                    // The sampler state takes the bits of the float, not its value as an integer:
                    // -0.75 goes in as 0xBF400000. A plain conversion to uint32_t would lose both
                    // the fraction and the sign.
                    std::memcpy(&bias, &k.bias, 4);
                    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPMAPLODBIAS, bias);
                    // Draws all glyphs into surfaces of its own and returns the colours. The
                    // states set around it stay, so the calls below differ in nothing but the
                    // switches and the thread count.
                    auto draw = [&](uint32_t threads) {
                        HostGfx_SetRasterThreads(device_, threads);
                        HostGfxSurface* target = nullptr;
                        HostGfxSurface* zbuffer = nullptr;
                        EXPECT_EQ(HostGfx_CreateRenderTarget(device_, kTargetWidth, kTargetHeight, format, 0, 0, 0, &target),
                                  HOSTGFX_OK);
                        EXPECT_EQ(HostGfx_CreateDepthStencilSurface(device_, kTargetWidth, kTargetHeight, HOSTGFX_FMT_D24S8,
                                                                    0, 0, 0, &zbuffer),
                                  HOSTGFX_OK);
                        HostGfx_SetRenderTarget(device_, 0, target);
                        HostGfx_SetDepthStencilSurface(device_, zbuffer);
                        HostGfxViewport vp{0, 0, kTargetWidth, kTargetHeight, 0.0f, 1.0f};
                        HostGfx_SetViewport(device_, &vp);
                        // The corners have depths of 0.4 to 0.6, on both sides of the cleared
                        // 0.55. With the depth test on, its border can run through the middle of a
                        // glyph.
                        HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0x80402010u, 0.55f, 0);
                        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, depth ? 1 : 0);
                        EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, (uint32_t)vertices.size() / 3,
                                                          vertices.data(), sizeof(ScreenVertex)),
                                  HOSTGFX_OK);
                        std::vector<uint32_t> pixels;
                        for (uint32_t y = 0; y < kTargetHeight; ++y)
                            for (uint32_t x = 0; x < kTargetWidth; ++x) pixels.push_back(HostGfx_ReadPixel(target, x, y));
                        HostGfx_SetRenderTarget(device_, 0, back_);
                        HostGfx_SetDepthStencilSurface(device_, depth_);
                        HostGfx_Release(target);
                        HostGfx_Release(zbuffer);
                        return pixels;
                    };
                    // The switches go off one after the other: first the text quads, then the quad
                    // samples as well. Each comparison below thus differs by one step, quads
                    // against general and general against lanes. Both are on again before the draw
                    // on one thread, which is compared with the first picture.
                    const std::vector<uint32_t> quads = draw(0);
                    Raster_SetTextQuads(false);
                    const std::vector<uint32_t> general = draw(0);
                    Raster_SetQuadLinearSamples(false);
                    const std::vector<uint32_t> lanes = draw(0);
                    Raster_SetQuadLinearSamples(true);
                    Raster_SetTextQuads(true);
                    const std::vector<uint32_t> oneThread = draw(1);
                    const std::string what = std::string(shading.shader) + " onto " + std::to_string(shading.destination) +
                                             " format " + std::to_string(format) + (depth ? " depth" : "") + " levels " +
                                             std::to_string(HostGfx_GetLevelCount(page)) + " address " +
                                             std::to_string(k.address) + " bias " + std::to_string(k.bias);
                    EXPECT_TRUE(quads == general) << what << ": glyph quads must write what the general walk writes";
                    EXPECT_TRUE(general == lanes) << what << ": a quad's samples must be each lane's own";
                    EXPECT_TRUE(quads == oneThread) << what << ": the picture must not depend on the thread count";
                    uint32_t changed = 0;
                    // Alpha is masked out because the target without alpha does not read back the
                    // 0x80 of the clear colour, and every one of its pixels would count as
                    // changed.
                    for (uint32_t p : quads) changed += (p & 0xFFFFFFu) != 0x402010u;
                    // A tenth of the target is 2444 pixels. Depth tests and clear texels take many
                    // pixels away, so the bound is lower than the quarter asked of the triangle
                    // scenes.
                    EXPECT_GT(changed, kTargetWidth * kTargetHeight / 10) << what << ": the glyphs should ink the target";
                }
    }
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, 0);
}

TEST_F(RasterFastPathTest, PointSamplesOfAQuadReadTheTexelsTheGeneralFilterReads)
{
    // Linear minification and point magnification (the overlay sampler), with and without mips,
    // under every address mode, drawn magnified, minified and across the texture's edges.
    std::mt19937 rng(9);
    // One texture has a chain of levels and sides that are powers of two. The other is 24 x 24
    // with a single level, where wrapping cannot be done by masking bits.
    HostGfxTexture* textures[2] = {Texture(32, 16, 0, HOSTGFX_FMT_A8R8G8B8), Texture(24, 24, 1, HOSTGFX_FMT_X8R8G8B8)};
    for (HostGfxTexture* t : textures) {
        for (uint32_t level = 0; level < HostGfx_GetLevelCount(t); ++level) {
            HostGfxSurfaceDesc desc{};
            HostGfx_TextureGetLevelDesc(t, level, &desc);
            std::vector<uint32_t> texels(desc.width * desc.height);
            // Random texels make neighbours differ, so a sample that is one texel off changes the
            // picture.
            for (uint32_t& x : texels) x = (uint32_t)rng();
            Fill(t, level, texels.data(), desc.width, desc.height);
        }
    }
    UseBuiltins(nullptr, "ps.plain");
    const float white[4] = {1, 1, 1, 1};
    HostGfx_SetPixelShaderConstantF(device_, 0, white, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
    for (HostGfxTexture* t : textures)
        for (uint32_t address = 1; address <= 5; ++address) {
            HostGfx_SetTexture(device_, 0, t);
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_POINT);
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_POINT);
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, address);
            // The two directions share a mode except at 5, where v takes mode 1. The last round
            // therefore also checks that u and v are addressed separately.
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSV, address == 5 ? 1 : address);
            // Set for every mode but read only where a mode uses the border. It is neither black
            // nor white, so a border that was mixed up shows against both the clear colour and the
            // vertex colours.
            HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_BORDERCOLOR, 0xFF3070B0u);
            const std::vector<uint32_t> straight = DrawTexturedQuads();
            // The switch is off for this one picture and on again before the next address mode,
            // whose first picture has to come from the quad path.
            Raster_SetQuadPointSamples(false);
            const std::vector<uint32_t> general = DrawTexturedQuads();
            Raster_SetQuadPointSamples(true);
            EXPECT_TRUE(straight == general) << "address mode " << address << " levels " << HostGfx_GetLevelCount(t)
                                             << ": point samples must read the texels the general filter reads";
        }
    HostGfx_SetTexture(device_, 0, nullptr);
}

TEST_F(RasterFastPathTest, LuminanceTexelsFilterAsTheSameGreysInColourTexels)
{
    // The byte formats' texels, read and lerped one channel at a time, against the same greys in
    // 32-bit texels (whose four channels go through the general arithmetic): every filter and
    // address mode, magnified, minified and across the edges, must leave the same bytes.
    std::mt19937 rng(17);
    // L8 is marked as a texture format of this machine before the texture is created; the
    // assertion after the two textures would stop the test otherwise. The fixture resets the
    // machine around every test, so the flag does not outlive this one.
    HostGfx_MachineFormat(HostGfx_GetMachineConfig(), HOSTGFX_FMT_L8)->flags |= HOSTGFX_SUPPORT_TEXTURE;
    HostGfxTexture* grey = Texture(32, 16, 0, HOSTGFX_FMT_L8);
    HostGfxTexture* colour = Texture(32, 16, 0, HOSTGFX_FMT_X8R8G8B8);
    ASSERT_TRUE(grey != nullptr && colour != nullptr);
    // The loop below runs over the grey texture's levels and fills the coloured one along with
    // them, so both must have the same number.
    ASSERT_EQ(HostGfx_GetLevelCount(grey), HostGfx_GetLevelCount(colour));
    for (uint32_t level = 0; level < HostGfx_GetLevelCount(grey); ++level) {
        HostGfxSurfaceDesc desc{};
        HostGfx_TextureGetLevelDesc(grey, level, &desc);
        std::vector<uint32_t> texels(desc.width * desc.height);
        HostGfxLockedRect r;
        ASSERT_EQ(HostGfx_TextureLockRect(grey, level, &r, nullptr, 0), HOSTGFX_OK);
        for (uint32_t y = 0; y < desc.height; ++y)
            for (uint32_t x = 0; x < desc.width; ++x) {
                const uint8_t v = (uint8_t)rng();
                // L8 takes one byte a texel, and the row step is the pitch of the lock, which need
                // not be the width. The array for the coloured texture is packed and steps by the
                // width.
                static_cast<uint8_t*>(r.bits)[y * r.pitch + x] = v;
                // The product copies the byte into all three colour channels: 0x7F becomes
                // 0xFF7F7F7F, opaque and grey.
                texels[y * desc.width + x] = 0xFF000000u | v * 0x010101u;
            }
        HostGfx_TextureUnlockRect(grey, level);
        Fill(colour, level, texels.data(), desc.width, desc.height);
    }
    UseBuiltins(nullptr, "ps.plain");
    const float white[4] = {1, 1, 1, 1};
    HostGfx_SetPixelShaderConstantF(device_, 0, white, 1);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
    for (uint32_t filter : {HOSTGFX_TEXF_POINT, HOSTGFX_TEXF_LINEAR})
        for (uint32_t address = 1; address <= 5; ++address) {
            std::vector<uint32_t> pictures[2];
            // The bound texture is the only thing that differs between the two pictures; the
            // sampler states are set the same way for both.
            for (int i = 0; i < 2; ++i) {
                HostGfx_SetTexture(device_, 0, i ? colour : grey);
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, filter);
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, filter);
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, filter);
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSU, address);
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_ADDRESSV, address == 5 ? 1 : address);
                // The border has to be a grey too, with 0x50 in each colour channel. With any
                // other colour a texture of one channel and one of three could not agree at the
                // border.
                HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_BORDERCOLOR, 0xFF505050u);
                pictures[i] = DrawTexturedQuads();
            }
            EXPECT_TRUE(pictures[0] == pictures[1]) << "filter " << filter << " address mode " << address
                                                    << ": luminance must filter as the same greys do";
        }
    HostGfx_SetTexture(device_, 0, nullptr);
}

// A pixel shader with a quad function, as the game's map updates have: two samplers read at the
// texture coordinate and at a scaled copy of it, mixed with the vertex colour.
uint32_t g_quadCalls = 0;
HostGfxFloat4 TwoMapsMix(const HostGfxFloat4& colour, const HostGfxFloat4& a, const HostGfxFloat4& b)
{
    const float mix = a.x + (b.y * colour.z - a.x) * 0.5f;
    return HostGfxFloat4{mix, a.y * colour.x, b.z - a.z, colour.w * b.w};
}
// Scales u and v by different factors and shifts v, so the two maps are read at different places
// with different footprints: (0.4, 0.4) becomes (0.3, 0.4), and (1, 1) becomes (0.75, 1.3), past
// the edge.
HostGfxFloat4 TwoMapsAt(const HostGfxFloat4& t) { return HostGfxFloat4{t.x * 0.75f, t.y * 1.5f - 0.2f, 0.0f, 0.0f}; }
// Input 0 is the vertex colour and input 1 the texture coordinate. Sampler 0 reads at the scaled
// copy and sampler 1 at the coordinate itself; TwoMapsQuad must keep to the same assignment.
bool TwoMaps(const HostGfxShaderContext* c, const HostGfxFloat4* in, HostGfxFloat4* colours, float*)
{
    HostGfxFloat4 a, b;
    const HostGfxFloat4 at = TwoMapsAt(in[1]);
    c->sample(c->rasterizer, 0, &at, &a);
    c->sample(c->rasterizer, 1, &in[1], &b);
    colours[0] = TwoMapsMix(in[0], a, b);
    return true;
}
// Does the work of TwoMaps for four pixels. The inputs are indexed by lane first and then by
// input, so in[2][1] is the texture coordinate of lane 2. A mask of 0x5 stands for lanes 0 and 2,
// and only their colours are written.
void TwoMapsQuad(const HostGfxShaderContext* c, const HostGfxFloat4* const* in, uint32_t mask, HostGfxFloat4* colours)
{
    ++g_quadCalls;
    HostGfxFloat4 at[4], coords[4], a[4], b[4];
    // Coordinates are worked out for all four lanes, including those the mask leaves out. A
    // footprint is taken from the differences between lanes, so a lane without a coordinate would
    // spoil the level chosen for its neighbours.
    for (int l = 0; l < 4; ++l) at[l] = TwoMapsAt(in[l][1]), coords[l] = in[l][1];
    c->sampleQuad(c->rasterizer, 0, at, mask, a);
    c->sampleQuad(c->rasterizer, 1, coords, mask, b);
    for (int l = 0; l < 4; ++l)
        if (mask & (1u << l)) colours[l] = TwoMapsMix(in[l][0], a[l], b[l]);
}

TEST_F(RasterFastPathTest, QuadShaderFunctionsDrawTheBytesOfTheirPixelFunctions)
{
    // Registers the pair of functions under a name that the end of the test takes away again. The
    // quad function goes in beside the pixel function, and the switch further down decides which
    // of the two runs.
    HostGfxPixelShader* ps = PixelFunctionShader("test.twomaps", TwoMaps, 2, HOSTGFX_SHADERF_KEEPS_DEPTH, TwoMapsQuad);
    ASSERT_NE(ps, nullptr);
    // Maps of sizes that are not powers of two, and a palette-free format of the general path.
    std::mt19937 rng(13);
    HostGfxTexture* maps[3] = {Texture(30, 18, 1, HOSTGFX_FMT_A8R8G8B8), Texture(8, 8, 1, HOSTGFX_FMT_X8R8G8B8),
                               Texture(12, 10, 1, HOSTGFX_FMT_A8R8G8B8)};
    for (HostGfxTexture* t : maps) {
        HostGfxSurfaceDesc desc{};
        HostGfx_TextureGetLevelDesc(t, 0, &desc);
        std::vector<uint32_t> texels(desc.width * desc.height);
        for (uint32_t& x : texels) x = (uint32_t)rng();
        Fill(t, 0, texels.data(), desc.width, desc.height);
    }
    HostGfx_SetPixelShader(device_, ps);
    // Sampler 0 always reads the 30 x 18 map by nearest texel; the cases vary its address mode and
    // everything about sampler 1. The flag depth also decides where the second quad lies.
    struct SamplerCase {
        HostGfxTexture* second;
        uint32_t firstAddress, secondAddress, secondFilter;
        bool depth;
    };
    const SamplerCase cases[] = {
        {maps[1], 3, 1, HOSTGFX_TEXF_POINT, false},   // clamped and wrapped point reads (the map updates)
        {maps[1], 3, 1, HOSTGFX_TEXF_LINEAR, true},   // a linear second map, depth-tested
        {maps[2], 2, 5, HOSTGFX_TEXF_POINT, false},   // mirrored, mirrored once
        {maps[2], 4, 3, HOSTGFX_TEXF_LINEAR, true},   // a border: the general sampler
        {maps[2], 3, 2, HOSTGFX_TEXF_LINEAR, false},  // linear reads, clamped and mirrored, not powers of two
        {maps[2], 1, 5, HOSTGFX_TEXF_LINEAR, true},   // wrapped and mirrored once
        {maps[0], 3, 1, HOSTGFX_TEXF_LINEAR, false},  // the first map again, wrapped at a width of 30
    };
    for (const SamplerCase& c : cases) {
        HostGfx_SetTexture(device_, 0, maps[0]);
        HostGfx_SetTexture(device_, 1, c.second);
        for (uint32_t s = 0; s < 2; ++s) {
            const uint32_t address = s == 0 ? c.firstAddress : c.secondAddress;
            const uint32_t filter = s == 0 ? (uint32_t)HOSTGFX_TEXF_POINT : c.secondFilter;
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MINFILTER, filter);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MAGFILTER, filter);
            // No filtering between levels, as these maps have just one. Draws that need a level of
            // detail are the subject of the next test.
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_NONE);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSU, address);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSV, address);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_BORDERCOLOR, 0xFF3070B0u);
        }
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, c.depth ? 1 : 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, c.depth ? 1 : 0);
        auto draw = [&](uint32_t threads) {
            HostGfx_SetRasterThreads(device_, threads);
            // The depth of 0.6 is what the quads below are tested against, and it has to be set
            // anew for each picture, since the cases with depth also write it.
            Clear(0xFF000000u, 0.6f);
            // The back buffer's 64 x 32 pixels: quads cut by the edges and by each other.
            Quad(1, 1, 50, 27, 0.5f, 0xFFFFFFFFu, -0.3f, -0.2f, 1.4f, 1.3f);
            // With depth on, this quad lies at 0.7, behind both the cleared 0.6 and the first
            // quad's 0.5; without it, at 0.4. Its edges fall between pixels, and its coordinates
            // run backwards from 2 to -1, so the maps appear mirrored and past their edges.
            Quad(20.5f, 8.25f, 63.75f, 31.5f, c.depth ? 0.7f : 0.4f, 0x80C04020u, 2.0f, 1.5f, -1.0f, -0.5f);
            std::vector<uint32_t> pixels;
            for (uint32_t y = 0; y < kHeight; ++y)
                for (uint32_t x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
            return pixels;
        };
        g_quadCalls = 0;
        const std::vector<uint32_t> quads = draw(1);
        // The first quad alone covers 49 * 26 = 1274 pixels. At no more than four pixels a call
        // that takes at least 319 calls, so a count of 300 or less would mean that part of it went
        // another way.
        EXPECT_GT(g_quadCalls, 300u) << "the quad function colours the quads";
        EXPECT_TRUE(draw(4) == quads) << "the same bytes on four threads";
        // Here the quad function still runs but its linear samples are taken lane by lane. That
        // switch goes back on before the quad functions are turned off, so each of the two
        // pictures has one change against the first.
        Raster_SetQuadLinearSamples(false);
        const std::vector<uint32_t> laneSamples = draw(1);
        Raster_SetQuadLinearSamples(true);
        Raster_SetQuadShaders(false);
        // Reset after the earlier draws, so that the zero expected below speaks for this picture
        // alone.
        g_quadCalls = 0;
        const std::vector<uint32_t> lanes = draw(1);
        Raster_SetQuadShaders(true);
        EXPECT_EQ(g_quadCalls, 0u) << "with quad functions off the pixel function runs";
        EXPECT_TRUE(quads == lanes) << "address " << c.firstAddress << "/" << c.secondAddress << " filter "
                                    << c.secondFilter << (c.depth ? " depth" : "")
                                    << ": the quad function must draw the pixel function's bytes";
        EXPECT_TRUE(quads == laneSamples) << "address " << c.firstAddress << "/" << c.secondAddress << " filter "
                                          << c.secondFilter << ": a quad's linear samples must be each lane's own";
        uint32_t distinct = 0;
        // Compares each pixel with the one before it. More than 2048 / 8 = 256 changes are wanted,
        // which a plain fill or two flat quads would not reach.
        for (size_t i = 1; i < quads.size(); ++i) distinct += quads[i] != quads[i - 1];
        EXPECT_GT(distinct, quads.size() / 8) << "the maps should show";
    }
    HostGfx_SetRasterThreads(device_, 0);
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_SetTexture(device_, 1, nullptr);
    // The shader is unbound before its name is unregistered, so no later draw on this device goes
    // through the functions.
    HostGfx_SetPixelShader(device_, nullptr);
    HostGfx_UnregisterShader("test.twomaps");
}

// A quad function whose samples take their footprint from the lanes (the shadows' falloff, read
// from a map with levels) draws the pixel function's bytes; without the flag that says it gives
// every lane's coordinates, a draw that needs a level of detail runs the pixel function.
TEST_F(RasterFastPathTest, QuadFunctionsWithFootprintsDrawTheBytesOfTheirPixelFunctions)
{
    std::mt19937 rng(29);
    HostGfxTexture* levels = Texture(32, 32, 6, HOSTGFX_FMT_A8R8G8B8);
    // Fills six levels of 32, 16, 8, 4, 2 and 1 texels a side. Each has random texels of its own
    // and is no reduction of the one above, so a wrong level shows at once in the picture.
    for (uint32_t l = 0, size = 32; l < 6; ++l, size /= 2) {
        std::vector<uint32_t> texels(size * size);
        for (uint32_t& x : texels) x = (uint32_t)rng();
        Fill(levels, l, texels.data(), size, size);
    }
    HostGfxTexture* flat = Texture(8, 8, 1, HOSTGFX_FMT_X8R8G8B8);
    std::vector<uint32_t> texels(64);
    for (uint32_t& x : texels) x = (uint32_t)rng();
    Fill(flat, 0, texels.data(), 8, 8);
    struct FlagCase {
        uint32_t flags;
        bool quads;
    };
    // The same functions are registered twice, once with the footprint flag and once without. The
    // second member says whether the quad function is expected to run.
    for (const FlagCase& f : {FlagCase{HOSTGFX_SHADERF_KEEPS_DEPTH | HOSTGFX_SHADERF_QUAD_FOOTPRINT, true},
                              FlagCase{HOSTGFX_SHADERF_KEEPS_DEPTH, false}}) {
        HostGfxPixelShader* ps = PixelFunctionShader("test.twomaps.lod", TwoMaps, 2, f.flags, TwoMapsQuad);
        ASSERT_NE(ps, nullptr);
        HostGfx_SetPixelShader(device_, ps);
        HostGfx_SetTexture(device_, 0, levels);
        HostGfx_SetTexture(device_, 1, flat);
        for (uint32_t s = 0; s < 2; ++s) {
            // Only sampler 0 filters, both within and between levels, so it is the one that needs
            // a level of detail. Sampler 1 reads the nearest texel of a map with one level.
            const uint32_t filter = s == 0 ? (uint32_t)HOSTGFX_TEXF_LINEAR : (uint32_t)HOSTGFX_TEXF_POINT;
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MINFILTER, filter);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MAGFILTER, filter);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MIPFILTER, s == 0 ? HOSTGFX_TEXF_LINEAR : HOSTGFX_TEXF_NONE);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSU, 1);
            HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSV, 1);
        }
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, 0);
        auto draw = [&] {
            Clear(0xFF000000u, 0.6f);
            // Magnified, minified and slanted footprints: the levels change across each quad.
            Quad(1, 1, 40, 30, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f, 0.6f, 9.0f);
            // In this quad u runs through nine repeats across the width while v covers one over
            // the height; the first quad has its nine repeats in v. The footprints are thus long
            // in x here and long in y there.
            Quad(30.5f, 2.25f, 63.5f, 31.5f, 0.4f, 0x80C04020u, -4.0f, 0.5f, 5.0f, 1.5f);
            std::vector<uint32_t> pixels;
            for (uint32_t y = 0; y < kHeight; ++y)
                for (uint32_t x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
            return pixels;
        };
        g_quadCalls = 0;
        const std::vector<uint32_t> quads = draw();
        // Without the flag the count must still be zero, although a quad function was registered
        // and its switch is on. Both pictures of that case then come from the pixel function.
        EXPECT_EQ(g_quadCalls > 0, f.quads) << "flags " << f.flags;
        Raster_SetQuadShaders(false);
        const std::vector<uint32_t> lanes = draw();
        Raster_SetQuadShaders(true);
        EXPECT_TRUE(quads == lanes) << "flags " << f.flags << ": the quad function must draw the pixel function's bytes";
        uint32_t distinct = 0;
        for (size_t i = 1; i < quads.size(); ++i) distinct += quads[i] != quads[i - 1];
        EXPECT_GT(distinct, quads.size() / 8) << "the maps should show";
        HostGfx_SetPixelShader(device_, nullptr);
        // The next round registers the same name with other flags, so the name has to be free by
        // then.
        HostGfx_UnregisterShader("test.twomaps.lod");
    }
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_SetTexture(device_, 1, nullptr);
}

// The texel a shader samples, as it is: a quad function's point samples against the pixel
// function's, into a float target that keeps every bit of them.
bool Texel(const HostGfxShaderContext* c, const HostGfxFloat4* in, HostGfxFloat4* colours, float*)
{
    c->sample(c->rasterizer, 0, &in[1], &colours[0]);
    return true;
}
// Samples into a local array and copies only the lanes in the mask, so the colours of the other
// lanes stay as the caller left them.
void TexelQuad(const HostGfxShaderContext* c, const HostGfxFloat4* const* in, uint32_t mask, HostGfxFloat4* colours)
{
    ++g_quadCalls;
    HostGfxFloat4 coords[4], texels[4];
    for (int l = 0; l < 4; ++l) coords[l] = in[l][1];
    c->sampleQuad(c->rasterizer, 0, coords, mask, texels);
    for (int l = 0; l < 4; ++l)
        if (mask & (1u << l)) colours[l] = texels[l];
}

TEST_F(RasterFastPathTest, PointSamplesOfAQuadGiveTheFloatsOfEveryByteThatThePixelSamplesGive)
{
    // Every byte in every channel: texel i of a 16 x 16 texture holds i, its inverse and two mixes.
    HostGfxTexture* t = Texture(16, 16, 1, HOSTGFX_FMT_A8R8G8B8);
    std::vector<uint32_t> texels(256);
    // Each channel takes all 256 values over the texture: i and 255 - i do so plainly, i * 37
    // because 37 is odd, and the exclusive or because it only swaps values around. Texel 16 is
    // 0x10EF504A.
    for (uint32_t i = 0; i < 256; ++i) texels[i] = i << 24 | (255 - i) << 16 | ((i * 37) & 255) << 8 | (i ^ 0x5A);
    Fill(t, 0, texels.data(), 16, 16);
    HostGfxSurface* target = nullptr;
    ASSERT_EQ(HostGfx_CreateRenderTarget(device_, 16, 16, HOSTGFX_FMT_A32B32G32R32F, 0, 0, 1, &target), HOSTGFX_OK);
    HostGfxPixelShader* ps = PixelFunctionShader("test.texel", Texel, 2, HOSTGFX_SHADERF_KEEPS_DEPTH, TexelQuad);
    ASSERT_NE(ps, nullptr);
    HostGfx_SetPixelShader(device_, ps);
    HostGfx_SetTexture(device_, 0, t);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_POINT);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MAGFILTER, HOSTGFX_TEXF_POINT);
    HostGfx_SetSamplerState(device_, 0, HOSTGFX_SAMP_MIPFILTER, HOSTGFX_TEXF_NONE);
    HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
    HostGfx_SetRenderTarget(device_, 0, target);
    // Draws one quad over the whole 16 x 16 target, so that each pixel shows one texel, and
    // returns the target's floats. It does not clear first, since the quad covers every pixel.
    auto draw = [&] {
        Quad(0, 0, 16, 16, 0.5f, 0xFFFFFFFFu);
        std::vector<float> floats(16 * 16 * 4);
        HostGfxLockedRect r;
        EXPECT_EQ(HostGfx_SurfaceLockRect(target, &r, nullptr, 0), HOSTGFX_OK);
        // A row is 16 pixels of four floats, 256 bytes or 64 floats. Rows are copied one at a time
        // because the pitch of the target may be wider than that.
        for (uint32_t y = 0; y < 16; ++y) std::memcpy(&floats[y * 64], static_cast<uint8_t*>(r.bits) + y * r.pitch, 256);
        HostGfx_SurfaceUnlockRect(target);
        return floats;
    };
    g_quadCalls = 0;
    const std::vector<float> quads = draw();
    EXPECT_GT(g_quadCalls, 0u) << "the quad function draws";
    Raster_SetQuadShaders(false);
    const std::vector<float> pixels = draw();
    Raster_SetQuadShaders(true);
    // Compares the bits of the floats. A comparison by value would let 0.0 and -0.0 pass as equal,
    // and a fixed tolerance would hide a difference in the last place.
    EXPECT_EQ(std::memcmp(quads.data(), pixels.data(), quads.size() * sizeof(float)), 0)
        << "a quad's point samples must give the very floats of the pixel's";
    // Channel order in the target is r g b a: the red channel of texel i holds 255 - i.
    for (uint32_t i = 0; i < 256; i += 51) EXPECT_EQ(pixels[4 * i], static_cast<float>(255 - i) / 255.0f) << "texel " << i;
    HostGfx_SetRenderTarget(device_, 0, back_);
    HostGfx_SetPixelShader(device_, nullptr);
    HostGfx_SetTexture(device_, 0, nullptr);
    HostGfx_UnregisterShader("test.texel");
    HostGfx_Release(target);
}

// Many small draws, blended and not, over each other; a pass into a texture that the next pass
// samples; a texture changed between draws that sample it; a draw that samples its own target.
class RasterHeldDrawsTest : public RasterTest {
protected:
    // Must agree with the layout that the test sets through UsePrimLayout, because Scene chooses
    // shaders but never a layout. The stride passed with each draw is the size of this struct.
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };

    // Draws count triangles around one random centre, each vertex at most half of size away from
    // it in x and y. Texture coordinates go up to 2 and so leave the texture. It takes its numbers
    // from the caller's generator, so one more call shifts everything drawn after it.
    void Triangles(std::mt19937& rng, uint32_t count, float size)
    {
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<Vertex> v;
        // The centre is chosen over the large target even when the 64 x 64 texture is being drawn
        // to. With a size of 80, a centre beyond x = 104 then misses the texture altogether, so
        // some of those draws leave no mark.
        const float cx = unit(rng) * kTargetWidth, cy = unit(rng) * kTargetHeight;
        for (uint32_t i = 0; i < 3 * count; ++i)
            v.push_back(Vertex{cx + (unit(rng) - 0.5f) * size, cy + (unit(rng) - 0.5f) * size, unit(rng), (uint32_t)rng(),
                               unit(rng) * 2.0f, unit(rng) * 2.0f});
        EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, count, v.data(), sizeof(Vertex)), HOSTGFX_OK);
    }
    // Lets vertices be given in pixels: x from 0 to width maps to -1 to 1, and y from 0 to height
    // maps to 1 to -1, as rows count downwards. At a width of 202, x = 101 lands on 0. It also
    // sets the viewport, which a change of target 0 resets, so Scene calls it after every such
    // change.
    void Screen(uint32_t width, uint32_t height)
    {
        const float rows[16] = {2.0f / (float)width, 0, 0, -1.0f, 0, -2.0f / (float)height, 0, 1.0f, 0, 0, 1, 0, 0, 0, 0, 1};
        HostGfx_SetVertexShaderConstantF(device_, 0, rows, 4);
        HostGfxViewport vp{0, 0, width, height, 0.0f, 1.0f};
        HostGfx_SetViewport(device_, &vp);
    }

    std::vector<uint8_t> Scene(bool held, uint32_t threads)
    {
        // Scene sets both the switch and the thread count and puts both back at its end, so its
        // callers have nothing to restore.
        Raster_SetHeldDraws(held);
        HostGfx_SetRasterThreads(device_, threads);
        HostGfxSurface* target = nullptr;
        HostGfxSurface* depth = nullptr;
        EXPECT_EQ(HostGfx_CreateRenderTarget(device_, kTargetWidth, kTargetHeight, HOSTGFX_FMT_A8R8G8B8, 0, 0, 0, &target),
                  HOSTGFX_OK);
        EXPECT_EQ(HostGfx_CreateDepthStencilSurface(device_, kTargetWidth, kTargetHeight, HOSTGFX_FMT_D24S8, 0, 0, 0, &depth),
                  HOSTGFX_OK);
        HostGfxTexture* drawn = nullptr;  // a pass's target, then a texture
        EXPECT_EQ(HostGfx_CreateTexture(device_, 64, 64, 1, HOSTGFX_USAGE_RENDERTARGET, HOSTGFX_FMT_A8R8G8B8,
                                        HOSTGFX_POOL_DEFAULT, &drawn),
                  HOSTGFX_OK);
        HostGfxSurface* drawnLevel = nullptr;
        HostGfx_TextureGetSurfaceLevel(drawn, 0, &drawnLevel);
        HostGfxTexture* painted = Texture(16, 16, 1, HOSTGFX_FMT_A8R8G8B8);  // changed between draws
        // A fixed seed, and no use of the generator that depends on held or threads, so every call
        // of Scene draws the same things.
        std::mt19937 rng(11);
        std::vector<uint32_t> texels(16 * 16);
        for (uint32_t& t : texels) t = (uint32_t)rng();
        Fill(painted, 0, texels.data(), 16, 16);

        HostGfx_SetRenderTarget(device_, 0, target);
        HostGfx_SetDepthStencilSurface(device_, depth);
        Screen(kTargetWidth, kTargetHeight);
        HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET | HOSTGFX_CLEAR_ZBUFFER, 0xFF203040u, 1.0f, 0);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 1);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_SRCBLEND, 5);   // source alpha
        HostGfx_SetRenderState(device_, HOSTGFX_RS_DESTBLEND, 6);  // inverse source alpha
        UseBuiltins("vs.plain", "ps.colour");
        for (int i = 0; i < 80; ++i) {
            // Blending is on in every third draw and depth writes are off in every fifth, while
            // the draws hold one to seven triangles. The states change between draws, so a draw
            // that is held back has to keep the states it was issued with.
            HostGfx_SetRenderState(device_, HOSTGFX_RS_ALPHABLENDENABLE, i % 3 == 0);
            HostGfx_SetRenderState(device_, HOSTGFX_RS_ZWRITEENABLE, i % 5 != 0);
            Triangles(rng, 1 + (uint32_t)(i % 7), 40.0f);
        }
        // A pass into the texture, sampled by the next draws into the target.
        HostGfx_SetRenderTarget(device_, 0, drawnLevel);
        // Depth is off for the pass into the texture, so it cannot change the depth values that
        // belong to the large target and are compared at the end.
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
        Screen(64, 64);
        HostGfx_Clear(device_, 0, nullptr, HOSTGFX_CLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        for (int i = 0; i < 6; ++i) Triangles(rng, 4, 80.0f);
        HostGfx_SetRenderTarget(device_, 0, target);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 1);
        Screen(kTargetWidth, kTargetHeight);
        UseBuiltins(nullptr, "ps.plain");
        // The texture was a target a moment ago. Draws of that pass that are still held must be
        // finished before the first sample, or these triangles would show the texture half drawn.
        HostGfx_SetTexture(device_, 0, drawn);
        for (int i = 0; i < 10; ++i) Triangles(rng, 3, 60.0f);
        // A texture drawn with, changed, drawn with again.
        HostGfx_SetTexture(device_, 0, painted);
        for (int i = 0; i < 10; ++i) Triangles(rng, 3, 60.0f);
        // Every bit is turned over, so 0xFF102030 becomes 0x00EFDFCF. The ten draws before must
        // show the old texels and the ten after it the new ones; a held draw that read the texture
        // late would show the wrong set.
        for (uint32_t& t : texels) t = ~t;
        Fill(painted, 0, texels.data(), 16, 16);
        for (int i = 0; i < 10; ++i) Triangles(rng, 3, 60.0f);
        // Draws from buffers, which read their indices and vertices when they are finished: the
        // buffers rewritten between draws, then released while the draws are held.
        {
            std::vector<Vertex> v;
            std::uniform_real_distribution<float> unit(0.0f, 1.0f);
            for (int i = 0; i < 12; ++i)
                v.push_back(Vertex{unit(rng) * kTargetWidth, unit(rng) * kTargetHeight, unit(rng), (uint32_t)rng(),
                                   unit(rng), unit(rng)});
            const uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
            HostGfxVertexBuffer* vb = nullptr;
            HostGfxIndexBuffer* ib = nullptr;
            EXPECT_EQ(HostGfx_CreateVertexBuffer(device_, sizeof(Vertex) * 12, 0, 0, HOSTGFX_POOL_MANAGED, &vb), HOSTGFX_OK);
            EXPECT_EQ(HostGfx_CreateIndexBuffer(device_, sizeof(indices), 0, HOSTGFX_FMT_INDEX16, HOSTGFX_POOL_MANAGED, &ib),
                      HOSTGFX_OK);
            // Copies data into either kind of buffer. The choice is made at run time, so both
            // branches are compiled for both buffer types, and the casts let the branch that is
            // not taken compile as well.
            auto write = [&](auto* buffer, const void* data, uint32_t size, bool vertices) {
                void* at = nullptr;
                if (vertices)
                    HostGfx_VertexBufferLock(reinterpret_cast<HostGfxVertexBuffer*>(buffer), 0, 0, &at, 0);
                else
                    HostGfx_IndexBufferLock(reinterpret_cast<HostGfxIndexBuffer*>(buffer), 0, 0, &at, 0);
                std::memcpy(at, data, size);
                if (vertices)
                    HostGfx_VertexBufferUnlock(reinterpret_cast<HostGfxVertexBuffer*>(buffer));
                else
                    HostGfx_IndexBufferUnlock(reinterpret_cast<HostGfxIndexBuffer*>(buffer));
            };
            write(vb, v.data(), sizeof(Vertex) * 12, true);
            write(ib, indices, sizeof(indices), false);
            HostGfx_SetStreamSource(device_, 0, vb, 0, sizeof(Vertex));
            HostGfx_SetIndices(device_, ib);
            UseBuiltins(nullptr, "ps.colour");
            // The indexed draw uses vertices 0 to 5 and the plain one vertices 6 to 11, so the two
            // cover all twelve vertices before anything is rewritten.
            EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 12, 0, 2), HOSTGFX_OK);
            EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 6, 2), HOSTGFX_OK);
            // Mirrors the triangles from left to right and turns their colours over: x = 50 moves
            // to 152. A draw from before the rewrite that read its vertices afterwards would land
            // in another place.
            for (Vertex& x : v) x.x = kTargetWidth - x.x, x.color = ~x.color;
            // The indices now name the second half of the buffer, with the last two of each
            // triangle swapped, and the plain draw takes the first half. Old indices with new
            // vertices, or the reverse, would therefore give yet another picture.
            const uint16_t turned[6] = {6, 8, 7, 9, 11, 10};
            write(vb, v.data(), sizeof(Vertex) * 12, true);
            write(ib, turned, sizeof(turned), false);
            EXPECT_EQ(HostGfx_DrawIndexedPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 0, 12, 0, 2), HOSTGFX_OK);
            EXPECT_EQ(HostGfx_DrawPrimitive(device_, HOSTGFX_PT_TRIANGLELIST, 0, 2), HOSTGFX_OK);
            // The buffers are unbound first, so that the releases below give up the references the
            // scene itself holds while the last draws may still need the contents.
            HostGfx_SetStreamSource(device_, 0, nullptr, 0, 0);
            HostGfx_SetIndices(device_, nullptr);
            HostGfx_Release(vb);
            HostGfx_Release(ib);
            // The textured pixel shader comes back for the passes that follow; the buffer draws
            // had switched to the one that takes the vertex colour alone.
            UseBuiltins(nullptr, "ps.plain");
        }
        // The texture's own pass samples it while drawing into it.
        HostGfx_SetRenderTarget(device_, 0, drawnLevel);
        HostGfx_SetRenderState(device_, HOSTGFX_RS_ZENABLE, 0);
        // From here the texture is both source and target. Each of the four draws can read what
        // the ones before it wrote, so the result depends on their order and on when each is
        // carried out.
        HostGfx_SetTexture(device_, 0, drawn);
        Screen(64, 64);
        for (int i = 0; i < 4; ++i) Triangles(rng, 4, 80.0f);
        HostGfx_SetRenderTarget(device_, 0, target);
        Screen(kTargetWidth, kTargetHeight);
        for (int i = 0; i < 4; ++i) Triangles(rng, 4, 60.0f);
        HostGfx_SetTexture(device_, 0, nullptr);

        std::vector<uint8_t> bytes;
        // Reads the large target and then the texture, eight bytes a pixel, 24442 * 8 + 4096 * 8 =
        // 228304 bytes in all. Reading the texture as well catches an error in its own pass that
        // no later triangle happens to show.
        for (HostGfxSurface* s : {target, drawnLevel}) {
            HostGfxSurfaceDesc desc{};
            HostGfx_SurfaceGetDesc(s, &desc);
            for (uint32_t y = 0; y < desc.height; ++y)
                for (uint32_t x = 0; x < desc.width; ++x) {
                    uint32_t words[2] = {HostGfx_ReadPixel(s, x, y), 0};
                    float z = 0.0f;
                    // Only the large target has depth to compare. For the texture z stays 0, so
                    // its pixels take up the same eight bytes.
                    if (s == target) HostGfx_ReadDepthStencil(depth, x, y, &z, nullptr);
                    std::memcpy(&words[1], &z, 4);
                    const uint8_t* b = reinterpret_cast<const uint8_t*>(words);
                    bytes.insert(bytes.end(), b, b + sizeof(words));
                }
        }
        // Back to the fixture's surfaces before the four objects are released, so that none of
        // them is still bound to the device by then.
        HostGfx_SetRenderTarget(device_, 0, back_);
        HostGfx_SetDepthStencilSurface(device_, depth_);
        HostGfx_Release(drawnLevel);
        HostGfx_Release(drawn);
        HostGfx_Release(target);
        HostGfx_Release(depth);
        // Held draws are switched on again whichever way this scene ran, since the switch is not
        // tied to the device and would carry over to later tests.
        Raster_SetHeldDraws(true);
        HostGfx_SetRasterThreads(device_, 0);
        return bytes;
    }
};

TEST_F(RasterHeldDrawsTest, HeldDrawsDrawThePictureOfDrawsDrawnAtOnceOnAnyThreadCount)
{
    UsePrimLayout();
    // The reference picture: every draw carried out at once, on one thread. The held scenes are
    // all measured against this one, so they also agree with each other.
    const std::vector<uint8_t> atOnce = Scene(false, 1);
    for (uint32_t threads : {1u, 3u, 0u}) {
        EXPECT_TRUE(Scene(true, threads) == atOnce)
            << threads << " threads: held-back draws must draw what the draws drawn at once draw";
    }
    // Starts at the second pixel, since each is compared with the one before it, and looks at the
    // four colour bytes only. More than 6110 changes are wanted, so that the scenes have enough
    // detail for a misplaced draw to show.
    uint32_t distinct = 0;
    for (size_t i = 8; i + 8 <= atOnce.size(); i += 8) distinct += std::memcmp(&atOnce[i], &atOnce[i - 8], 4) != 0;
    EXPECT_GT(distinct, kTargetWidth * kTargetHeight / 4) << "the scene should be busy";
}

}  // namespace
