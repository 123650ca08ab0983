/*
 * Checks the conversions between float channels and 32-bit colours that hold alpha in the top
 * byte, then red, green and blue. Unpacking writes red, green, blue, alpha, so a round trip has to
 * pass out[3] first. The sRGB tests run the conversion of a whole packed colour and the one for a
 * single float, and compare the two within a tolerance.
 */
#include "core/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Color, PackRoundsAndClampsEachChannel)
{
  // The float a lands in the top byte and d in the lowest. Halves round up: 0.5 * 255 = 127.5
  // gives 0x80, while 0.998 * 255 = 254.49 gives 0xFE.
  struct Case {
    float a, b, c, d;
    uint32_t expected;
  } cases[] = {
      {1.0f, 0.5f, 0.0f, 2.0f, 0xFF8000FFu},
      {0.0f, -1.0f, 1.0f / 255.0f, 0.998f, 0x000001FEu},
      // NaN packs to 0; beyond the integer range a channel still clamps to its own end.
      {std::numeric_limits<float>::quiet_NaN(), 1e20f, -1e20f, 0.25f, 0x00FF0040u},
      {std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f, 0xFF000000u},
      {0.0f, 1e6f, 0.0f, 0.0f, 0x00FF0000u},
      {0.5f / 255.0f, 0.4999f / 255.0f, 254.5f / 255.0f, 1.0f, 0x0100FFFFu},
  };
  for (const Case& c : cases) EXPECT_EQ(Color_PackRGBA(c.a, c.b, c.c, c.d), c.expected) << std::hex << c.expected;
}

TEST(Color, PackVectorPutsAlphaFirst)
{
  const VECTOR4 colour = {1.0f, 0.0f, 0.2f, 0.5f};  // red, green, blue, alpha
  EXPECT_EQ(Color_PackVector(&colour), 0x80FF0033u);
}

TEST(Color, Unpack)
{
  float out[4];
  EXPECT_EQ(Color_Unpack(out, 0x80FF4000u), out);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(out[1], 64.0f / 255.0f);
  EXPECT_EQ(out[2], 0.0f);
  EXPECT_EQ(out[3], 128.0f / 255.0f);
  // Round trip through packing.
  EXPECT_EQ(Color_PackRGBA(out[3], out[0], out[1], out[2]), 0x80FF4000u);
}

TEST(Color, UnpackSrgbFollowsTheStandardCurve)
{
  float out[4];
  Color_UnpackSrgb(out, 0x40000A80u);
  EXPECT_FLOAT_EQ(out[0], 0.0f);
  EXPECT_FLOAT_EQ(out[1], 10.0f / 255.0f / 12.92f) << "linear segment";
  EXPECT_NEAR(out[2], 0.21586050f, 1e-7f);
  EXPECT_EQ(out[3], 64.0f / 255.0f) << "alpha is linear";
  Color_UnpackSrgb(out, 0xFFFFFFFFu);
  EXPECT_EQ(out[0], 1.0f);
  float prev = -1.0f;
  // A bare v fills just the blue byte, so out[2] runs through all 256 inputs; prev starts below 0
  // because the first result is 0 and must still count as greater.
  for (uint32_t v = 0; v < 256; ++v) {
    Color_UnpackSrgb(out, v);
    ASSERT_GT(out[2], prev) << "monotonic at " << v;
    prev = out[2];
  }
}

TEST(Color, SrgbToLinearFormula)
{
  EXPECT_EQ(Color_SrgbToLinear(0.04f), 0.04f * 0.07739938f);
  EXPECT_EQ(Color_SrgbToLinear(0.040449936f), 0.040449936f * 0.07739938f) << "the threshold is on the linear side";
  EXPECT_EQ(Color_SrgbToLinear(0.0f), 0.0f);
  float table[4];
  for (uint32_t v : {20u, 64u, 128u, 200u, 255u}) {
    Color_UnpackSrgb(table, v);
    EXPECT_NEAR(Color_SrgbToLinear(static_cast<float>(v) / 255.0f), table[2], 2e-4f) << v;
  }
}

}  // namespace
