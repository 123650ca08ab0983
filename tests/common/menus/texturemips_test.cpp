/*
 * Checks colour interpolation, mip chain building and copying between textures by writing raw
 * texels and reading back the levels that result. The small texture type sizes, aligns and owns
 * its pixel memory, so a test writes level 0, runs one operation and reads other levels. That
 * memory starts at zero, which lets a zero texel stand for one that was not written. Expected mip
 * colours are built from the same lerp that the first test pins to fixed numbers, so a change in
 * its rounding shows up there first.
 */
#include "common/code/menus/texturemips.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/texpixel.h"
#include "gfx/texture.h"

namespace {

// A 32-bit ARGB texture with its own zeroed memory.
struct ARGB_TEXTURE {
    TEXTURE_RECORD t{};
    std::vector<uint8_t> memory;
    ARGB_TEXTURE(uint32_t w, uint32_t h, uint32_t levels)
    {
        uint32_t size = 0;
        Texture_GetSize(TEXFMT_A8R8G8B8, w, h, 1, 1, levels, &size, nullptr, 0, nullptr);
        // The 16 spare bytes leave room for the skip below, which is at most 15, so size bytes
        // still follow the aligned start.
        memory.assign(size + 16, 0);
        uint8_t* p = memory.data();
        // An address ending in 4 skips 12 bytes; an aligned one gives 16 % 16, so it skips none.
        p += (16 - reinterpret_cast<uintptr_t>(p) % 16) % 16;
        Texture_Create(&t, TEXFMT_A8R8G8B8, w, h, 1, 1, levels, p, 0, 0, nullptr, 0);
    }
    // The destructor body runs before the members are destroyed, so the record is released while
    // its pixel memory still exists.
    ~ARGB_TEXTURE() { Texture_Release(&t); }
    void Set(uint32_t x, uint32_t y, uint32_t v, uint32_t level = 0) { Texture_WriteTexelRaw(&t, v, x, y, 0, 0, level); }
    uint32_t Get(uint32_t x, uint32_t y, uint32_t level) const { return Texture_ReadTexelRaw(&t, x, y, 0, 0, level); }
};

}  // namespace

TEST(TextureMips, TheColourLerpRoundsEachChannelHalfUpAndWrapsIt)
{
    const struct {
        uint32_t a, b;
        float t;
        uint32_t expected;
    } cases[] = {
        {0x0A0A0A0Au, 0x0B0B0B0Bu, 0.5f, 0x0B0B0B0Bu},  // 10 and 11 give 11
        {0x0B0B0B0Bu, 0x0A0A0A0Au, 0.5f, 0x0B0B0B0Bu},  // -0.5 + 0.5 truncates to 0: 11
        {0x0C0C0C0Cu, 0x0A0A0A0Au, 0.5f, 0x0C0C0C0Cu},  // -1 + 0.5 truncates to 0: 12
        {0xFF000000u, 0x00FF0000u, 0.0f, 0xFF000000u},
        {0xFF000000u, 0x00FF0000u, 1.0f, 0x01FF0000u},  // down, -254.5 truncates to -254: one short
        {0x000000FFu, 0x00000000u, 2.0f, 0x00000002u},  // 255 - 509 wraps to 2
    };
    for (const auto& c : cases) EXPECT_EQ(Colour_LerpARGB(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b;
}

TEST(TextureMips, AnOddWidthLeavesItsLastColumnOutOfTheNextLevel)
{
    ARGB_TEXTURE tex(5, 2, 3);
    // Columns 0 and 2 hold 00 over 10 in each channel, columns 1 and 3 hold 40 over 50. Column 4
    // is white, so reading it would brighten the result. The row averages are 20 and 30, which
    // gives 28 on level 1.
    for (uint32_t x = 0; x < 5; ++x)
        for (uint32_t y = 0; y < 2; ++y) tex.Set(x, y, x == 4 ? 0xFFFFFFFFu : 0x40404040u * (x % 2) + 0x10101010u * y);
    Texture_BuildMipChain(&tex.t);
    ASSERT_EQ(tex.t.width, 5);
    // Level 1 is 2 x 1 and never reads column 4.
    const uint32_t expected = Colour_LerpARGB(Colour_LerpARGB(0x00000000u, 0x40404040u, 0.5f),
                                              Colour_LerpARGB(0x10101010u, 0x50505050u, 0.5f), 0.5f);
    EXPECT_EQ(tex.Get(0, 0, 1), expected);
    EXPECT_EQ(tex.Get(1, 0, 1), expected) << "columns 2 and 3 are like 0 and 1";
    EXPECT_EQ(tex.Get(0, 0, 2), Colour_LerpARGB(Colour_LerpARGB(expected, expected, 0.5f), Colour_LerpARGB(expected, expected, 0.5f), 0.5f));
}

TEST(TextureMips, AOnePixelWideTextureAveragesRowsOnly)
{
    ARGB_TEXTURE tex(1, 4, 3);
    const uint32_t rows[4] = {0x00000000u, 0x20202020u, 0x80808080u, 0xA0A0A0A0u};
    for (uint32_t y = 0; y < 4; ++y) tex.Set(0, y, rows[y]);
    Texture_BuildMipChain(&tex.t);
    EXPECT_EQ(tex.Get(0, 0, 1), Colour_LerpARGB(rows[0], rows[1], 0.5f)) << "the clamped column is read twice";
    EXPECT_EQ(tex.Get(0, 1, 1), Colour_LerpARGB(rows[2], rows[3], 0.5f));
}

TEST(TextureMips, ASingleLevelTextureIsLeftAsItIs)
{
    ARGB_TEXTURE tex(4, 4, 1);
    tex.Set(1, 1, 0x12345678u);
    Texture_BuildMipChain(&tex.t);
    EXPECT_EQ(tex.Get(1, 1, 0), 0x12345678u);
}

TEST(TextureMips, CommonLevelsCopyTheSmallerSizeOnTheSmallerLevelCount)
{
    ARGB_TEXTURE big(256, 256, 9);
    ARGB_TEXTURE small(128, 64, 4);
    for (uint32_t level = 0; level < 4; ++level) {
        const uint32_t w = 128u >> level, h = 64u >> level;
        // Every texel carries its own level number, so a texel read from the big texture tells
        // which source level it came from.
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) small.Set(x, y, 0xFF000000u | level, level);
    }
    Texture_CopyCommonLevels(&big.t, 0, 0, &small.t, 0, 0, 0);
    EXPECT_EQ(big.Get(127, 63, 0), 0xFF000000u) << "128 x 64 on level 0";
    EXPECT_EQ(big.Get(128, 0, 0), 0u);
    EXPECT_EQ(big.Get(0, 64, 0), 0u);
    // Level 3 of the small texture is 128 >> 3 by 64 >> 3, or 16 x 8, so (15, 7) is its last
    // texel.
    EXPECT_EQ(big.Get(15, 7, 3), 0xFF000003u) << "the fourth level, halved";
    EXPECT_EQ(big.Get(0, 0, 4), 0u) << "four levels in all";
}
