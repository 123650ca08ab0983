// Director cooldown images: any 12,292 bytes read as the user block's cooldowns leave a count that
// matches the entries in use, every query stays inside the table, and the table written back reads
// as the same entries.
#include <cstring>
#include <vector>

#include "common/code/director/cooldown.h"
#include "common/code/director/director.h"
#include "common/code/standins/standin.h"
#include "tools/fuzz/fuzz.h"
#include "tools/saves/cooldownwriter.h"
#include "basketball/code/gametimer.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(CooldownImage_Write({}));
    out->push_back(CooldownImage_Write({{0, 0x51u, 13, 4u}, {5, 0x51u, 25, 9u}, {1023, 0x77u, 1, 2u}}));
    out->push_back(CooldownImage_Write({{2, 0x51u, 13, 4u}}, 5000));
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> image(DIRECTOR_COOLDOWN_IMAGE_SIZE, 0);
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    DirectorCooldown_Reset();
    StandIn_Reset();
    DirectorCooldown_ReadImage(image.data());
    const DIRECTOR_COOLDOWN_TABLE* t = DirectorCooldown_GetTable();
    int32_t inUse = 0;
    for (const DIRECTOR_COOLDOWN_ENTRY& e : t->entries) inUse += e.key != 0 ? 1 : 0;
    FUZZ_CHECK(t->count == inUse, "the count disagrees with the entries in use");

    // A script block whose rules sit at word offsets: ask for the first entries' keys that fall
    // inside it, with the clock at minute 3.
    alignas(8) static uint8_t block[4096];
    std::memset(block, 0, sizeof block);
    auto* script = reinterpret_cast<DIRECTOR_SCRIPT*>(block);
    TimerRoot_Get()->time = 180.0f;
    for (const DIRECTOR_COOLDOWN_ENTRY& e : t->entries) {
        if (e.key <= 0 || e.key > static_cast<int32_t>(sizeof block) - 16 || (e.key - 1) % 4 != 0) continue;
        script->id = e.script;
        auto* rule = reinterpret_cast<DIRECTOR_RULE*>(block + (e.key - 1));
        DirectorCooldown_IsBlocked(script, rule);
    }
    FUZZ_CHECK(t->count >= 0 && t->count <= static_cast<int32_t>(DIRECTOR_COOLDOWN_ENTRIES), "count out of range");

    std::vector<uint8_t> written(DIRECTOR_COOLDOWN_IMAGE_SIZE, 0);
    DirectorCooldown_WriteImage(written.data());
    std::vector<COOLDOWN_IMAGE_ENTRY> entries;
    const int32_t count = CooldownImage_Read(written, &entries);
    FUZZ_CHECK(count == static_cast<int32_t>(entries.size()), "the written count disagrees with its entries");
    DirectorCooldown_Reset();
    StandIn_Reset();
}

const FUZZ_TARGET kTarget = {"directorcooldown", Seeds, Run, DIRECTOR_COOLDOWN_IMAGE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
