// VIP blocks as a profile stores them, authored from the documented layout for tests and the
// sample save folder: a plausible user's possessions with their actions, passes, shots, drives,
// post-ups and isolations in their rings, advances after inbounds and rebounds, the move and
// handling counters and calls, and a statistics block of a dozen games. Procedural from a seed,
// so the same seed always gives the same bytes.
#pragma once

#include <cstdint>
#include <vector>

struct VIP_BLOCK;

enum : uint32_t { VIP_WRITER_SAMPLE_SEED = 71 };

// A whole block (VIP_BLOCK_SIZE bytes) with the marker, the profile's name and mode 0.
std::vector<uint8_t> VipWriter_Write(uint32_t seed, const char16_t* name);
// The same into a block in place.
void VipWriter_Fill(VIP_BLOCK* block, uint32_t seed, const char16_t* name);
