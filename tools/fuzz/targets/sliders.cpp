// The gameplay sliders from save data or a download: any bytes as the slider block. A refused
// block leaves the table as it was; an accepted one holds only finite values, and what it holds
// saves back to the same bytes.
#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/sliders.h"
#include "tools/fuzz/fuzz.h"

namespace {

FUZZ_INPUT Saved()
{
    FUZZ_INPUT block(static_cast<size_t>(Sliders_GetSaveSize()));
    Sliders_Save(block.data());
    return block;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    Sliders_Reset();
    out->push_back(Saved());
    Sliders_SetValue(3, 1, 0.25f);
    Sliders_SetValue(46, 0, 1.0f);
    out->push_back(Saved());
    Sliders_Reset();
}

void Run(const uint8_t* data, uint32_t size)
{
    Sliders_Reset();
    Sliders_SetValue(7, 0, 0.75f);
    const FUZZ_INPUT before = Saved();
    if (!Sliders_Load(data, size)) {
        FUZZ_CHECK(Saved() == before, "a refused block changed the table");
        return;
    }
    FUZZ_CHECK(size == static_cast<uint32_t>(Sliders_GetSaveSize()), "a block of %u bytes was taken", size);
    const SLIDER_TABLE* table = Sliders_GetTable();
    for (int32_t e = 0; e < SLIDER_ENTRIES; ++e) {
        for (int32_t s = 0; s < SLIDER_SIDES; ++s) FUZZ_CHECK(std::isfinite(table->values[e][s]), "entry %d is not finite", e);
    }
    const FUZZ_INPUT after = Saved();
    FUZZ_CHECK(std::memcmp(after.data(), data, size) == 0, "the table does not save back to the block it took");
}

const FUZZ_TARGET kTarget = {"sliders", Seeds, Run, SLIDER_SAVE_SIZE * 2};

}  // namespace

FUZZ_REGISTER(kTarget)
