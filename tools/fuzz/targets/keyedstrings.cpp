// Keyed string tables as the game loads them: an archive holding the table goes through the
// handler; what it accepts answers every query from inside the table, and its unload gives the
// stored bytes back.
#include <cstring>

#include "common/code/txt/stringres.h"
#include "tools/fuzz/fuzz.h"
#include "tools/text/textwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(KeyedStrings_WriteBlock({{5, 1, 0x10}, {5, 2, 0x20}, {7, 1, 0x30}, {5, 1, 0x40}}));
    out->push_back(KeyedStrings_WriteBlock({}));
}

void Run(const uint8_t* data, uint32_t size)
{
    if (!StringRes_Check(data, size, nullptr)) return;
    // An archive may place a record at any offset: at an odd address the table is refused.
    std::vector<uint8_t> odd(size + 1);
    std::memcpy(odd.data() + 1, data, size);
    FUZZ_CHECK(!StringRes_Check(odd.data() + 1, size, nullptr), "a table at an odd address passed the check");
    std::vector<uint32_t> words((size + 3) / 4 + 1, 0);
    uint8_t* block = reinterpret_cast<uint8_t*>(words.data());
    std::memcpy(block, data, size);
    // The handler's own steps over a one-resource directory of this block.
    RESOURCE_BLOCK_ENTRY entry = {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4, size, 0, 0, size, block};
    struct {
        RESOURCE_RECORD record;
        uint32_t offset;
    } r = {{1, STRING_RESOURCE_TYPE, 1}, 0};
    RESOURCE_RECORD* records[1] = {&r.record};
    RESOURCE_DIRECTORY dir = {RESOURCE_ARCHIVE_MAGIC, 0, 0, 1, 1, &entry, 1, records};
    STRING_RESOURCE_HANDLER handler;
    FUZZ_CHECK(handler.Load(&r.record, &dir) == 1, "a checked table was refused");
    STRINGRES_TABLE* t = reinterpret_cast<STRINGRES_TABLE*>(block);
    for (int32_t i = 0; t->entries != nullptr && i < t->count; ++i) {
        const uint8_t* at = reinterpret_cast<const uint8_t*>(&t->entries[i]);
        FUZZ_CHECK(at >= block && at + 12 <= block + size, "entry %d outside the block", i);
    }
    handler.Unload(&r.record, &dir);
    FUZZ_CHECK(std::memcmp(block, data, size) == 0, "the unloaded table differs from the stored one");
}

const FUZZ_TARGET kTarget = {"keyedstrings", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
