// Crowd pedestrians' path node names from the stadium's path model: any name, of any length and
// any characters, parses or is refused without reading past its end, and what parses is sane.
#include <cstring>
#include <vector>

#include "basketball/code/crowdpedestrians.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const char* names[] = {"pedwalk_1_2_a", "pedvend_12_3_VENDORshape", "walk_3x_07y_tail", "walk_1_2", "walk_1_2_a_b",
                           "__1_", "walk_99999999999_2_a", "walk_-1_2_a"};
    for (const char* n : names) {
        std::vector<uint8_t> bytes;
        for (const char* c = n; *c != 0; ++c) {
            bytes.push_back(static_cast<uint8_t>(*c));
            bytes.push_back(0);
        }
        out->push_back(FUZZ_INPUT(bytes.begin(), bytes.end()));
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    // The bytes as UTF-16 units in a buffer of exactly their length plus the terminator.
    std::vector<char16_t> name(size / 2 + 1, 0);
    if (size >= 2) std::memcpy(name.data(), data, (size / 2) * 2);
    PEDESTRIAN_NODE_NAME parsed{};
    if (CrowdPedestrian_ParseName(name.data(), &parsed)) {
        FUZZ_CHECK(parsed.vendor == 0 || parsed.vendor == 1, "vendor flag %d", parsed.vendor);
    }
}

const FUZZ_TARGET kTarget = {"pedestrianname", Seeds, Run, 512};

}  // namespace

FUZZ_REGISTER(kTarget)
