// Uniform data records: any bytes checked as the player materials check a "unidata" record; an
// accepted record's placements turned into the jersey and shorts transforms (finite or not, they
// are read only within the record).
#include <cstring>
#include <vector>

#include "basketball/code/playermaterials.h"
#include "tools/fuzz/fuzz.h"
#include "tools/game/playerwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(PlayerWriter_UniformData());
    out->push_back(std::vector<uint8_t>(PLAYER_UNIFORM_DATA_BYTES, 0));
    std::vector<uint8_t> longer = PlayerWriter_UniformData();
    longer.resize(longer.size() + 20, 0xFF);
    out->push_back(longer);
}

void Run(const uint8_t* data, uint32_t size)
{
    // The block exactly as long as the input, so a read past it is seen.
    std::vector<uint8_t> block(data, data + size);
    if (!UniformData_Check(block.empty() ? nullptr : block.data(), size)) return;
    float transforms[5][4];
    UniformData_ComputeTransforms(block.data(), transforms);
    volatile float sum = 0.0f;
    for (const auto& row : transforms)
        for (float v : row) sum = sum + v;
}

const FUZZ_TARGET kTarget = {"uniformdata", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
