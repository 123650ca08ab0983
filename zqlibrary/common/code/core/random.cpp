/*
 * Produces a repeatable number stream from a 32-bit seed. Rand_Seed fills the generator's state
 * and has to run before the first draw, since with zeroed words each sum stays zero. Draws go
 * through Rand_Next64, which changes the state, and the Global functions apply the same steps to
 * one shared instance.
 */
#include "core/random.h"

#include <cstring>

namespace {

RANDOM_GENERATOR g_engineGenerator;

inline uint32_t LcgStep(uint32_t x) { return 1664525u * x + 1013904223u; }

struct Shuffler {
  uint32_t table[32];
  uint32_t x;
  uint32_t y;

  uint32_t Draw()
  {
    // The top five bits of the previous output pick one of the 32 slots, which is refilled once it
    // is read.
    const uint32_t k = y >> 27;
    const uint32_t out = table[k];
    x = LcgStep(x);
    table[k] = x;
    y = out;
    return out;
  }
};

}  // namespace

void Rand_Seed(RANDOM_GENERATOR* generator, uint32_t seed)
{
  Shuffler s;
  s.x = seed;
  for (uint32_t& entry : s.table) {
    s.x = LcgStep(s.x);
    entry = s.x;
  }
  s.x = LcgStep(s.x);
  s.y = s.x;
  for (uint64_t& word : generator->words) {
    const uint64_t a = s.Draw();
    const uint64_t b = s.Draw();
    word = (a << 32) | b;
  }
  // At least one odd word, or the sequence would never reach odd values.
  generator->words[s.table[s.y >> 27] % 55] |= 1;
  generator->first = 54;
  generator->second = 23;
  for (int i = 0; i < 255; ++i) Rand_Next64(generator);
}

uint64_t Rand_Next64(RANDOM_GENERATOR* generator)
{
  const int32_t first = generator->first;
  const uint64_t value = generator->words[first] + generator->words[generator->second];
  generator->words[first] = value;
  generator->second = generator->second == 0 ? 54 : generator->second - 1;
  generator->first = first == 0 ? 54 : first - 1;
  return value;
}

float Rand_NextFloat(RANDOM_GENERATOR* generator)
{
  // The exponent bits of 1.0 with a random mantissa give a float in [1, 2): mantissa 0x400000 is
  // 1.5, returned as 0.5.
  const uint32_t bits = 0x3F800000u | (static_cast<uint32_t>(Rand_Next64(generator)) & 0x7FFFFFu);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f - 1.0f;
}

RANDOM_GENERATOR* Rand_GetGlobal() { return &g_engineGenerator; }
void Rand_GlobalSeed(uint32_t seed) { Rand_Seed(&g_engineGenerator, seed); }
uint64_t Rand_GlobalNext64() { return Rand_Next64(&g_engineGenerator); }
float Rand_GlobalNextFloat() { return Rand_NextFloat(&g_engineGenerator); }
