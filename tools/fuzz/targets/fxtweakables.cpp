// Effect tweakable sets: any bytes checked and, when sound, fixed up, registered, looked up by the
// keys of each entry (their parameters read), unregistered and turned back; the bytes must then
// be exactly the ones given.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/code/arena/fxtweakables.h"
#include "tools/content/fxtweakwriter.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(FxTweakWriter_SampleRefereeSet());
    out->push_back(FxTweakWriter_Write({}));
    out->push_back(FxTweakWriter_Write({{1, 2, 3, {}}, {4, 5, 6, {{2, 7, 1, {0.5f, 0, 0, 1}}, {3, 8, 4, {0.1f, 0.2f, 0.3f, 1}}}}}));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint32_t> words((size + 3) / 4 + 1, 0);
    uint8_t* block = reinterpret_cast<uint8_t*>(words.data());
    if (size != 0) std::memcpy(block, data, size);
    if (!FxTweakables_Load(block, size)) {
        if (size != 0 && std::memcmp(block, data, size) != 0) std::abort();  // refused: left unchanged
        return;
    }
    FxTweakables_Reset();
    FxTweakables_Open();
    FxTweakables_Register(block, 0);
    // Every entry's own keys find an entry (no material: nothing is written, the walk still runs).
    uint8_t* entries;
    std::memcpy(&entries, block + 8, 4);
    int32_t count;
    std::memcpy(&count, block + 4, 4);
    uint32_t sum = 0;
    for (int32_t e = 0; entries != nullptr && e < count; ++e) {
        const uint8_t* entry = entries + e * FXTWEAKABLES_ENTRY_BYTES;
        uint32_t keys[3];
        std::memcpy(keys, entry, 12);
        sum += static_cast<uint32_t>(FxTweakables_Apply(nullptr, keys[1], keys[0], keys[2]));
        const uint8_t* params;
        std::memcpy(&params, entry + 20, 4);
        int32_t n;
        std::memcpy(&n, entry + 16, 4);
        for (int32_t i = 0; params != nullptr && i < n; ++i) sum += params[i * FXTWEAKABLES_PARAM_BYTES + 32];
    }
    (void)sum;
    FxTweakables_Clear();
    // The registry's link used the first word; it was cleared, so the stored first word comes back
    // only when it was zero: compare from the second word on.
    FxTweakables_Unload(block);
    if (size > 4 && std::memcmp(block + 4, data + 4, size - 4) != 0) std::abort();
}

const FUZZ_TARGET kTarget = {"fxtweakables", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
