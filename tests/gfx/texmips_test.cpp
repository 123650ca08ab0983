// Rectangle copies across mip levels, clipped at every edge, and the 2 x 2 rebuild of the levels.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/texformat.h"
#include "gfx/texpixel.h"
#include "gfx/texture.h"
#include "tests/support/memory_texture.h"

namespace {

using TEXTURE = MEMORY_TEXTURE;

TEST(TexMipsTest, ARectangleIsCopiedAtEverySharedLevelAndClippedAtTheEdges)
{
  TEXTURE dst(16, 16, 3, 0xFF000000u);
  TEXTURE src(8, 8, 2, 0xFFFFFFFFu);
  // From left of and above the destination: only the part inside is written, at both levels
  // the two share (the destination's third is left alone).
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, -4, -2, &src.t, 0, 0, 8, 8, 0, 0), 2);
  EXPECT_EQ(dst.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(3, 5), 0xFFFFFFFFu);
  EXPECT_EQ(dst.At(4, 0), 0xFF000000u) << "the source's right edge";
  EXPECT_EQ(dst.At(0, 6), 0xFF000000u) << "the source's bottom edge";
  EXPECT_EQ(dst.At(1, 2, 1), 0xFFFFFFFFu) << "the half-size level, at half the position";
  EXPECT_EQ(dst.At(2, 0, 1), 0xFF000000u);
  EXPECT_EQ(dst.At(0, 0, 2), 0xFF000000u);
  // One level asked for: one copied. Past the right edge: nothing.
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, 12, 12, &src.t, 0, 0, 8, 8, 0, 1), 1);
  EXPECT_EQ(dst.At(15, 15), 0xFFFFFFFFu);
  EXPECT_EQ(Texture_CopyRectMips(&dst.t, 16, 0, &src.t, 0, 0, 8, 8, 0, 0), 0);
  // The shared copy takes the smaller size: the whole source at the origin.
  TEXTURE other(16, 16, 1, 0xFF000000u);
  EXPECT_EQ(Texture_CopyRect(&other.t, 0, 0, &src.t, 0, 0, 0), 1);
  EXPECT_EQ(other.At(7, 7), 0xFFFFFFFFu);
  EXPECT_EQ(other.At(8, 7), 0xFF000000u);
}

TEST(TexMipsTest, BlendOneCompositesBySourceAlpha)
{
  TEXTURE dst(4, 4, 1, 0xFF0000FFu);
  TEXTURE src(4, 4, 1, 0x00FF0000u);
  Texture_WriteTexelRaw(&src.t, 0xFFFF0000u, 1, 1, 0, 0, 0);
  Texture_CopyRectMips(&dst.t, 0, 0, &src.t, 0, 0, 4, 4, 1, 1);
  // The blend's own rounding may take one step off a channel.
  EXPECT_NEAR(static_cast<int>(dst.At(0, 0) & 0xFF), 0xFF, 1) << "a transparent texel leaves the destination";
  EXPECT_EQ(dst.At(0, 0) & 0x00FF0000u, 0u);
  EXPECT_NEAR(static_cast<int>(dst.At(1, 1) >> 16 & 0xFF), 0xFF, 1) << "an opaque one replaces it";
  EXPECT_LE(dst.At(1, 1) & 0xFF, 1u);
}

TEST(TexMipsTest, TheLowerLevelsAreRebuiltFromTwoByTwoAverages)
{
  TEXTURE t(4, 2, 3, 0);
  const uint32_t top[2][4] = {{0xFF000000u, 0xFF0000FFu, 0xFF101010u, 0xFF101010u},
                              {0xFF000000u, 0xFF0000FFu, 0xFF303030u, 0xFF303030u}};
  for (uint32_t y = 0; y < 2; ++y)
    for (uint32_t x = 0; x < 4; ++x) Texture_WriteTexelRaw(&t.t, top[y][x], x, y, 0, 0, 0);
  Texture_BuildMips(&t.t);
  EXPECT_EQ(t.At(0, 0, 1), 0xFF000080u) << "(0 + 255 + 0 + 255) / 4, rounded";
  EXPECT_EQ(t.At(1, 0, 1), 0xFF202020u);
  // The one-row level below repeats its edge: the average of the two above.
  EXPECT_EQ(t.At(0, 0, 2), 0xFF101050u);
}

}  // namespace
