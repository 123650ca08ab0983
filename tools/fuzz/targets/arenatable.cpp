// The arena sound table's save-data block: imported as the save data hands it in (9,052 bytes;
// a shorter input is padded with zeros). An imported table keeps its rules (keys of -1 or more,
// each once, counts of 0 to 5), answers for each of its keys and exports exactly what came in; a
// refused block leaves the table as it was.
#include <cstring>
#include <vector>

#include "common/code/audio/arenatable.h"
#include "tools/fuzz/fuzz.h"

namespace {

std::vector<uint8_t> Exported()
{
    std::vector<uint8_t> out(static_cast<size_t>(ArenaTable_SaveSize()));
    ArenaTable_Export(out.data());
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    ArenaTable_ClearAll();
    out->push_back(Exported());
    ArenaTable_Add(ARENA_TABLE_DEFAULT_KEY, 0, 3);
    ArenaTable_Add(36, 11, 9);
    for (int32_t v = 1; v <= 5; ++v) ArenaTable_Add(12, 4, v);
    out->push_back(Exported());
    ArenaTable_ClearAll();
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<uint8_t> block(static_cast<size_t>(ArenaTable_SaveSize()), 0);
    std::memcpy(block.data(), data, size < block.size() ? size : block.size());
    ArenaTable_ClearAll();
    ArenaTable_Add(7, 1, 1);
    const std::vector<uint8_t> before = Exported();
    if (!ArenaTable_Import(block.data())) {
        FUZZ_CHECK(Exported() == before, "a refused block changed the table");
    } else {
        FUZZ_CHECK(Exported() == block, "the imported table does not export as it came in");
        const ARENA_SOUND_TABLE* t = ArenaTable_Get();
        for (const ARENA_TABLE_ENTRY& e : t->entries) {
            FUZZ_CHECK(e.key >= ARENA_TABLE_FREE, "a key of %d", e.key);
            for (int32_t c = 0; c < ARENA_TABLE_LISTS; ++c) {
                FUZZ_CHECK(e.lists[c].count >= 0 && e.lists[c].count <= ARENA_TABLE_LIST_VALUES, "a count of %d",
                           e.lists[c].count);
                if (e.key == ARENA_TABLE_FREE) continue;
                FUZZ_CHECK(ArenaTable_Count(e.key, c) == e.lists[c].count, "key %d answers another list", e.key);
                ArenaTable_Pick(e.key, c, -1, 0.0f);
                ArenaTable_Add(e.key, c, 1);
            }
        }
    }
    ArenaTable_ClearAll();
}

const FUZZ_TARGET kTarget = {"arenatable", Seeds, Run, 9052};

}  // namespace

FUZZ_REGISTER(kTarget)
