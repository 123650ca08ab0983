/*
 * Checks the texture format table through its lookups: names, sizes, block shapes and class
 * predicates, first for chosen codes and then row by row against the pixel layouts. Lookups by
 * code and by row index are separate, and a code is not its row's position.
 */
#include "gfx/texformat.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/elemformat.h"

namespace {

TEST(TextureFormat, NamesComeFromTheFirstRowWithTheCode)
{
  EXPECT_STREQ(Texture_FormatName(25), "A1R5G5B5");
  EXPECT_STREQ(Texture_FormatName(FourCC("DXT5")), "DXT5");
  EXPECT_STREQ(Texture_FormatName(12345), "UNKNOWN");
  EXPECT_STREQ(Texture_FormatName(TEXFMT_RGBG), "R8G8_B8G8");
  EXPECT_STREQ(Texture_FormatName(FourCC("DX1L")), "DXT1L");
  // The argument is a row index, and 79 is the last valid one; past it the result is null.
  EXPECT_STREQ(Format_GetRow(79)->name, "CxV8U8");
  EXPECT_EQ(Format_GetRow(80), nullptr);
}

TEST(TextureFormat, SizesAndClasses)
{
  // Sizes are bits per texel even for block formats: 8 bytes over 16 texels is 4 bits.
  EXPECT_EQ(Format_GetBits(TEXFMT_DXT1), 4u);
  EXPECT_EQ(Format_GetBits(TEXFMT_DX5L), 8u);
  EXPECT_EQ(Format_GetBits(TEXFMT_A32B32G32R32F), 128u);
  // An unlisted code yields zero rather than failing.
  EXPECT_EQ(Format_GetBits(999), 0u);
  EXPECT_EQ(Format_GetBlockWidth(TEXFMT_YUY2), 2u);
  EXPECT_EQ(Format_GetBlockHeight(TEXFMT_YUY2), 1u);
  EXPECT_EQ(Format_GetBlockHeight(TEXFMT_CTX1), 4u);
  EXPECT_TRUE(Format_IsDepthStencil(TEXFMT_D24FS8));
  EXPECT_FALSE(Format_IsDepthStencil(81));
  EXPECT_FALSE(Format_IsDepthStencil(72));
  EXPECT_TRUE(Format_CanGenerateMipmaps(25));
  EXPECT_TRUE(Format_CanGenerateMipmaps(113));
  EXPECT_FALSE(Format_CanGenerateMipmaps(26));
  EXPECT_TRUE(Format_IsHighPrecision(110));
  EXPECT_FALSE(Format_IsHighPrecision(21));
  EXPECT_EQ(Format_GetDefaultColorFormat(), TEXFMT_A8R8G8B8);
}

// Every named format with pixels has a layout whose size agrees with the table.
TEST(TextureFormat, EveryNamedFormatHasAMatchingLayout)
{
  for (uint32_t i = 0; i < TEXTURE_FORMAT_COUNT; ++i) {
    const TEXTURE_FORMAT_INFO* row = Format_GetRow(i);
    SCOPED_TRACE(row->name);
    PIXEL_LAYOUT l;
    const int32_t has = Format_GetLayout(row->code, &l);
    if (row->code == TEXFMT_UNKNOWN || row->code == TEXFMT_VERTEXDATA) {
      EXPECT_EQ(has, 0);
      continue;
    }
    // An assert, since the checks below read the layout this call must have filled.
    ASSERT_EQ(has, 1);
    if (Format_IsBlockCompressed(row->code)) {
      // Block formats do have a layout, but with no channels, as their texels cannot be addressed
      // singly.
      EXPECT_EQ(l.channels, 0u);
    } else {
      EXPECT_GT(l.channels, 0u);
      EXPECT_EQ(l.bits, row->bits);
    }
  }
}

}  // namespace
