// Text tables as the text registry and the localisation object take them: the check refuses
// what lies outside the block, and a table it passes fixes up, answers lookups with texts inside
// the block and goes back to exactly the stored bytes.
#include <cstring>

#include "common/code/txt/texttable.h"
#include "tools/fuzz/fuzz.h"
#include "tools/text/textwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(TextTable_WriteBlock({{0x101, u"Hello"}, {0x201, u"{0} and {1}"}, {0x80000001, u"high"}}));
    out->push_back(TextTable_WriteBlock({{0x101, u"", false}, {0x103, u"x"}}));
    out->push_back(TextTable_WriteBlock({}));
}

void Run(const uint8_t* data, uint32_t size)
{
    if (!TextTable_Check(data, size, nullptr)) return;
    // The table is fixed up in place: work on an aligned copy.
    std::vector<uint32_t> words((size + 3) / 4 + 1, 0);
    uint8_t* block = reinterpret_cast<uint8_t*>(words.data());
    std::memcpy(block, data, size);
    TEXT_TABLE* t = reinterpret_cast<TEXT_TABLE*>(block);
    TextTable_FixUp(t);
    for (int32_t i = 0; t->entries != nullptr && i < t->count; ++i) {
        TEXT_TABLE_ENTRY* e = TextTable_Find(t, t->entries[i].id);
        FUZZ_CHECK(e != nullptr && e->id == t->entries[i].id, "entry %d not found by its id", i);
        if (e->text == nullptr) continue;
        const uint8_t* at = reinterpret_cast<const uint8_t*>(e->text);
        FUZZ_CHECK(at >= block && at < block + size, "a text outside the block");
        size_t n = 0;
        while (e->text[n] != 0) ++n;
        FUZZ_CHECK(at + 2 * n + 2 <= block + size, "a text runs past the block");
    }
    TextTable_FindLocked(t, 0x12345679u);
    TextTable_Restore(t);
    // Everything but the lock's room (12 to 48), which the load fills, is as stored.
    FUZZ_CHECK(std::memcmp(block, data, 12) == 0 && std::memcmp(block + 48, data + 48, size - 48) == 0,
               "the restored table differs from the stored one");
}

const FUZZ_TARGET kTarget = {"texttable", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
