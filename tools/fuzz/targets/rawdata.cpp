// Raw data resources: any bytes read as the main object of one, fixed up in place; a refused
// one is left as it was and an accepted location points inside the bytes.
#include <cstring>
#include <vector>

#include "common/code/replay/rawdata.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{9, 8, 7, 6, 5}}) {
        std::vector<uint8_t> data(8 + bytes.size(), 0);
        const uint32_t location = 5;
        std::memcpy(data.data() + 4, &location, 4);
        std::copy(bytes.begin(), bytes.end(), data.begin() + 8);
        out->push_back(data);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint32_t> memory(size / 4 + 2, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(memory.data());
    std::memcpy(bytes, data, size);
    const std::vector<uint32_t> before(memory);
    if (!RawData_FixUp(bytes, size)) {
        FUZZ_CHECK(memory == before, "a refused raw data object was changed");
        return;
    }
    if (size < 8) return;
    const uint8_t* at;
    std::memcpy(&at, bytes + 4, sizeof at);
    FUZZ_CHECK(at == nullptr || (at >= bytes && at <= bytes + size), "the bytes lie outside the resource");
}

const FUZZ_TARGET kTarget = {"rawdata", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
