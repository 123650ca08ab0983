/*
 * Fixed values pin down the generator's sequence, so a change in seeding or stepping shows at
 * once. The state is a table of 55 words with two indices that move together, and floats are drawn
 * from the low bits of the same 64-bit steps. The last test repeats the checks on the shared
 * global instance, which it seeds itself.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(RandomGenerator, SeedOneWorkedValues)
{
  RANDOM_GENERATOR g;
  Rand_Seed(&g, 1);
  EXPECT_EQ(Rand_Next64(&g), 0xD9170551E6B8CC2Eull);
  EXPECT_EQ(Rand_Next64(&g), 0x9C43268BA853DA4Full);
  EXPECT_EQ(Rand_Next64(&g), 0x3DE769D4F396DA3Cull);
}

TEST(RandomGenerator, SeedOneFloats)
{
  RANDOM_GENERATOR g;
  Rand_Seed(&g, 1);
  const float first = Rand_NextFloat(&g);
  // The low 23 bits of ...E6B8CC2E are 0x38CC2E; dividing by 2^23 gives about 0.4437.
  EXPECT_EQ(first, 0x38CC2E / 8388608.0f);
  EXPECT_FLOAT_EQ(first, 0.44373107f);
  EXPECT_FLOAT_EQ(Rand_NextFloat(&g), 0.65509975f);
}

TEST(RandomGenerator, SeedTwelveThousandWorkedValue)
{
  RANDOM_GENERATOR g;
  Rand_Seed(&g, 12345);
  EXPECT_EQ(Rand_Next64(&g), 0x11C34BF82433A8B0ull);
}

TEST(RandomGenerator, IndicesReturnEveryFiftyFiveSteps)
{
  RANDOM_GENERATOR g;
  Rand_Seed(&g, 777);
  EXPECT_EQ(g.first, 19);
  EXPECT_EQ(g.second, 43);
  // Indices are checked after each full round of 55 steps.
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < 55; ++i) {
      Rand_Next64(&g);
      ASSERT_EQ((g.first - g.second + 55) % 55, 31) << "the lag stays 31";
    }
    EXPECT_EQ(g.first, 19);
    EXPECT_EQ(g.second, 43);
  }
}

TEST(RandomGenerator, SameSeedSameSequence)
{
  RANDOM_GENERATOR a, b;
  Rand_Seed(&a, 99);
  Rand_Next64(&a);
  Rand_Seed(&a, 99);  // reseeding overwrites everything
  Rand_Seed(&b, 99);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Rand_Next64(&a), Rand_Next64(&b));
  // The complete state must agree, indices included, not just the numbers drawn.
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(RandomGenerator, UnseededGeneratorStepsZeros)
{
  RANDOM_GENERATOR g{};
  EXPECT_EQ(Rand_Next64(&g), 0u);
  EXPECT_EQ(Rand_NextFloat(&g), 0.0f);
}

TEST(RandomGenerator, FloatsStayBelowOne)
{
  RANDOM_GENERATOR g;
  Rand_Seed(&g, 4242);
  for (int i = 0; i < 20000; ++i) {
    // The copy is taken before the draw, so the same step can be replayed as a whole word.
    RANDOM_GENERATOR before = g;
    const float f = Rand_NextFloat(&g);
    ASSERT_LT(f, 1.0f);
    ASSERT_GE(f, 0.0f);
    const uint64_t word = Rand_Next64(&before);
    ASSERT_EQ(f, static_cast<float>(word & 0x7FFFFF) / 8388608.0f) << "a multiple of 2^-23 from the low bits";
  }
  // The top of the range: all 23 low bits set gives 1 - 2^-23, never 1.
  RANDOM_GENERATOR g2{};
  g2.first = 1;
  g2.second = 0;
  g2.words[1] = 0x7FFFFF;
  EXPECT_EQ(Rand_NextFloat(&g2), 1.0f - 1.0f / 8388608.0f);
}

TEST(RandomGenerator, EngineWideInstance)
{
  Rand_GlobalSeed(1);
  EXPECT_EQ(Rand_GlobalNext64(), 0xD9170551E6B8CC2Eull);
  // One step has moved the index from its seeded 19 to 18.
  EXPECT_EQ(Rand_GetGlobal()->first, 18);
  Rand_GlobalSeed(1);
  EXPECT_FLOAT_EQ(Rand_GlobalNextFloat(), 0.44373107f);
  EXPECT_FLOAT_EQ(Rand_GlobalNextFloat(), 0.65509975f);
}

}  // namespace
