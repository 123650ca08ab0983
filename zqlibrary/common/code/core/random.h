// The engine's pseudo-random source: an additive lagged-Fibonacci generator of 55 64-bit words,
// seeded through a shuffled linear congruential generator.
#pragma once

#include <cstddef>
#include <cstdint>

struct RANDOM_GENERATOR {
  int32_t first;    // word the next step writes (0..54)
  int32_t second;   // word added to it; always first == second + 31 (mod 55)
  uint64_t words[55];
};
static_assert(sizeof(RANDOM_GENERATOR) == 8 + 55 * 8);
static_assert(offsetof(RANDOM_GENERATOR, words) == 8);

void Rand_Seed(RANDOM_GENERATOR* generator, uint32_t seed);
// One step; the word just written.
uint64_t Rand_Next64(RANDOM_GENERATOR* generator);
// One step; a multiple of 2^-23 in [0, 1) from the low 23 bits of the word just written.
float Rand_NextFloat(RANDOM_GENERATOR* generator);

// The engine-wide generator (static storage; the library start-up seeds it with 1).
// Stepped by one thread at a time; other threads keep their own generators.
RANDOM_GENERATOR* Rand_GetGlobal();
void Rand_GlobalSeed(uint32_t seed);
uint64_t Rand_GlobalNext64();
float Rand_GlobalNextFloat();
