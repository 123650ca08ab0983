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

// A team of the league the VIP's games name: its number and (city) name.
struct VIP_WRITER_TEAM {
    uint16_t number;
    const char16_t* name;
};
// The VIP's games with teams of a league: `teams` counted as the teams it chose (the first most
// often), the last game played at home with the first against `opponent` (its box score, leaders
// and a dozen shots) and every team and player high set against `opponent`.
void VipWriter_FillGames(VIP_BLOCK* block, uint32_t seed, const VIP_WRITER_TEAM* teams, int32_t count,
                         const VIP_WRITER_TEAM& opponent);
