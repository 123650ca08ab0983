// The player shaders' quad functions against their pixel functions: each shader drawn four pixels
// at a time and, registered again without its quad function, pixel by pixel, over mipmapped maps
// whose levels change across the quads, lit, with and without the skin's sweat.
#include <cstdio>
#include <random>
#include <vector>

#include "basketball/code/playershaders.h"
#include "tests/host/gfx/raster_test_support.h"

namespace {

// The name under which each shader is registered a second time without its quad function. One name
// serves all cases, so it has to be free again before the next one starts.
constexpr const char* kLanes = "test.player.lanes";

class PlayerShadersTest : public RasterTest {
protected:
    // Makes a pixel shader from a registered name, so the name must be registered first. Null if
    // either step fails; otherwise the fixture's list keeps the shader and the caller must not
    // release it.
    HostGfxPixelShader* Shader(const char* name)
    {
        uint8_t code[64];
        HostGfxPixelShader* ps = nullptr;
        if (HostGfx_MakeShaderCode(name, HOSTGFX_SHADER_PIXEL | 0x300, nullptr, 0, code, sizeof(code)) == 0 ||
            HostGfx_CreatePixelShader(device_, code, &ps) != HOSTGFX_OK)
            return nullptr;
        owned_.push_back(ps);
        return ps;
    }

    // Noise in every level of a texture.
    HostGfxTexture* Noise(uint32_t size, uint32_t levels, std::mt19937& rng)
    {
        HostGfxTexture* t = Texture(size, size, levels, HOSTGFX_FMT_A8R8G8B8);
        // The side halves with each level, so a texture can have no more levels than it takes to
        // reach one texel: 32 gives six (32, 16, 8, 4, 2, 1) and 16 gives five.
        for (uint32_t l = 0, s = size; l < levels; ++l, s /= 2) {
            std::vector<uint32_t> texels(s * s);
            for (uint32_t& x : texels) x = static_cast<uint32_t>(rng());
            Fill(t, l, texels.data(), s, s);
        }
        return t;
    }

    // Quads magnified, minified and slanted, and a spray of triangles a few pixels each, as a
    // player's are; the frame's pixels.
    std::vector<uint32_t> Draw(HostGfxPixelShader* ps)
    {
        // Everything but the shader is the same at each call: the frame is cleared and the
        // generator starts from a fixed seed. Two results can thus differ only through the shader.
        HostGfx_SetPixelShader(device_, ps);
        Clear(0xFF102030u, 1.0f);
        Quad(1, 1, 40, 30, 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f, 0.6f, 9.0f);
        Quad(30.5f, 2.25f, 63.5f, 31.5f, 0.4f, 0xC0C08040u, -4.0f, 0.5f, 5.0f, 1.5f);
        std::mt19937 rng(41);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<ScreenVertex> v;
        // 360 vertices make 120 triangles. The braces evaluate their values from left to right, so
        // each random number lands in the same field every time.
        for (int i = 0; i < 3 * 120; ++i)
            v.push_back(ScreenVertex{unit(rng) * 64.0f, unit(rng) * 48.0f, unit(rng), 0.5f + unit(rng),
                                     static_cast<uint32_t>(rng()) | 0xFF000000u, unit(rng) * 3.0f, unit(rng) * 3.0f});
        for (size_t t = 0; t + 3 <= v.size(); t += 3) {
            // Small triangles round their first corner.
            for (size_t k = 1; k < 3; ++k) {
                // An x of 0 to 64 becomes an offset of at most 64 / 12, about 5.3 pixels, and a y
                // of 0 to 48 one of at most 4. Such triangles cover many quads only in part, which
                // is where the two functions could part ways.
                v[t + k].x = v[t].x + (v[t + k].x - 32.0f) / 6.0f;
                v[t + k].y = v[t].y + (v[t + k].y - 24.0f) / 6.0f;
            }
        }
        HostGfx_SetFVF(device_, kScreenFvf);
        EXPECT_EQ(HostGfx_DrawPrimitiveUP(device_, HOSTGFX_PT_TRIANGLELIST, static_cast<uint32_t>(v.size() / 3), v.data(),
                                          sizeof(ScreenVertex)),
                  HOSTGFX_OK);
        std::vector<uint32_t> pixels;
        for (uint32_t y = 0; y < 48; ++y)
            for (uint32_t x = 0; x < 64; ++x) pixels.push_back(Pixel(x, y));
        HostGfx_SetPixelShader(device_, nullptr);
        return pixels;
    }
};

TEST_F(PlayerShadersTest, QuadFunctionsDrawTheBytesOfThePixelFunctions)
{
    // The shaders must be registered before they can be looked up by name below.
    ASSERT_EQ(PlayerShaders_Register(), 1);
    std::mt19937 rng(17);
    // Levels match the sizes, full chains for three maps and a single level for the 64 texel one,
    // which is also the one sampled without a mip filter.
    HostGfxTexture* maps[4] = {Noise(32, 6, rng), Noise(16, 5, rng), Noise(64, 1, rng), Noise(16, 5, rng)};
    for (uint32_t s = 0; s < 4; ++s) {
        HostGfx_SetTexture(device_, s, maps[s]);
        HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MINFILTER, HOSTGFX_TEXF_LINEAR);
        HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MAGFILTER, s == 1 ? HOSTGFX_TEXF_POINT : HOSTGFX_TEXF_LINEAR);
        HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_MIPFILTER, s == 2 ? HOSTGFX_TEXF_NONE : HOSTGFX_TEXF_LINEAR);
        HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSU, 1);
        HostGfx_SetSamplerState(device_, s, HOSTGFX_SAMP_ADDRESSV, 1);
    }
    const float light[4] = {0.9f, 0.8f, 0.7f, 1.25f};
    HostGfx_SetPixelShaderConstantF(device_, PLAYER_ARENA_LIGHT_REGISTER, light, 1);
    struct Case {
        const char* shader;
        float sweatScale;  // 0: no sweat map bound yet
    };
    // 0.390625 is 100 / 256, and its inverse is 2.56. With a scale of 0 the inverse is set to 0 as
    // well instead of being divided out, and the skin is drawn without sweat.
    for (const Case& c : {Case{PLAYER_SHADER_SKIN, 0.390625f}, Case{PLAYER_SHADER_SKIN, 0.0f},
                          Case{PLAYER_SHADER_UNIFORM, 0.0f}, Case{PLAYER_SHADER_HAIR, 0.0f}}) {
        SCOPED_TRACE(std::string(c.shader) + (c.sweatScale > 0.0f ? " with sweat" : ""));
        const float dim[4] = {256.0f, 100.0f, c.sweatScale, c.sweatScale > 0.0f ? 1.0f / c.sweatScale : 0.0f};
        HostGfx_SetPixelShaderConstantF(device_, PLAYER_SKIN_SWEAT_REGISTER, dim, 1);
        const HostGfxShaderEntry* found = HostGfx_FindShader(c.shader);
        ASSERT_NE(found, nullptr);
        ASSERT_NE(found->quadPixel, nullptr) << "the shader has a quad function";
        // A copy of the entry, so the registered shader keeps its quad function. The pixel
        // function is shared by both, and the footprint flag goes together with the quad function
        // it belongs to.
        HostGfxShaderEntry lanes = *found;
        std::snprintf(lanes.name, sizeof lanes.name, "%s", kLanes);
        lanes.quadPixel = nullptr;
        lanes.flags &= ~HOSTGFX_SHADERF_QUAD_FOOTPRINT;
        ASSERT_TRUE(HostGfx_RegisterShader(&lanes));
        HostGfxPixelShader* quads = Shader(c.shader);
        HostGfxPixelShader* pixels = Shader(kLanes);
        ASSERT_NE(quads, nullptr);
        ASSERT_NE(pixels, nullptr);
        // Compared for exact equality, with no tolerance for rounding.
        const std::vector<uint32_t> byQuads = Draw(quads), byPixels = Draw(pixels);
        EXPECT_TRUE(byQuads == byPixels) << "the quad function must draw the pixel function's bytes";
        // Counts neighbouring pixels that differ. More than a quarter of the 64 * 48 = 3072 must,
        // that is over 768, so two equally blank frames cannot pass.
        uint32_t distinct = 0;
        for (size_t i = 1; i < byQuads.size(); ++i) distinct += byQuads[i] != byQuads[i - 1];
        EXPECT_GT(distinct, byQuads.size() / 4) << "the maps should show";
        // Frees the name for the next case's copy.
        HostGfx_UnregisterShader(kLanes);
    }
    // Unbinds the maps so that the device no longer refers to them when the test ends.
    for (uint32_t s = 0; s < 4; ++s) HostGfx_SetTexture(device_, s, nullptr);
}

}  // namespace
