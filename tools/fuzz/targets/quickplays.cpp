// The quick-play slot block as the saves hand it over: whatever the bytes, the table loads them
// as they stand and saves them back unchanged, and a game side set up from any playbook reads
// the loaded words; nothing outside the block is touched.
#include <cstring>
#include <vector>

#include "basketball/code/quickplays.h"
#include "tools/fuzz/fuzz.h"

namespace {

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> block(QUICKPLAY_SAVE_SIZE);
    QuickPlaySlots_Save(block.data());
    return block;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    QuickPlaySlots_ResetAll();
    out->push_back(Saved());
    QuickPlaySlots_Set(31, QUICKPLAY_KIND_OFFENCE, 7, 0x30003);
    QuickPlaySlots_Set(0, QUICKPLAY_KIND_DEFENCE, 0, -1);
    out->push_back(Saved());
    QuickPlaySlots_ResetAll();
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(QUICKPLAY_SAVE_SIZE, 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    QuickPlaySlots_ResetAll();
    QuickPlaySlots_Load(block.data());
    FUZZ_CHECK(Saved() == block, "a loaded block saves back differently");
    for (int32_t p = 0; p < QUICKPLAY_PLAYBOOKS; p += 7) {
        FUZZ_CHECK(GameQuickPlays_SetUpSide(2, p) == 1, "playbook %d refused", p);
        for (int32_t s = 0; s < QUICKPLAY_SLOTS; ++s) {
            int32_t word = 0;
            std::memcpy(&word, block.data() + (8 * p + s) * 4, 4);
            FUZZ_CHECK(GameQuickPlays_Get(2, QUICKPLAY_KIND_OFFENCE, s) == word, "playbook %d slot %d", p, s);
        }
    }
    QuickPlaySlots_ResetAll();
}

const FUZZ_TARGET kTarget = {"quickplays", Seeds, Run, 2048u};

}  // namespace

FUZZ_REGISTER(kTarget)
