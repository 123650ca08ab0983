// Text tables as the text registry and the localisation object take them: the check refuses
// what lies outside the block or at a misaligned address, and a table it passes fixes up,
// answers lookups with texts inside the block and goes back to exactly the stored bytes. The
// input holds two tables that take turns in one region, as the members of loc.iff do when the
// language changes: the load and unload of each must leave the region as stored, whatever the
// other one's load did.
#include <cstring>

#include "common/code/txt/texttable.h"
#include "tools/fuzz/fuzz.h"
#include "tools/text/textwriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const FUZZ_INPUT good = TextTable_WriteBlock({{0x101, u"Hello"}, {0x201, u"{0} and {1}"}, {0x80000001, u"high"}});
    const FUZZ_INPUT empty = TextTable_WriteBlock({{0x101, u"", false}, {0x103, u"x"}});
    const FUZZ_INPUT unsorted = TextTable_WriteBlock({{0x201, u"b"}, {0x101, u"a"}}, false);
    out->push_back(Fuzz_JoinParts({good, empty}));
    out->push_back(Fuzz_JoinParts({unsorted, good}));
    out->push_back(Fuzz_JoinParts({TextTable_WriteBlock({}), good}));
}

void UseTable(const uint8_t* part, uint32_t size)
{
    // A part may start anywhere in the input: the table is read from an aligned copy.
    std::vector<uint32_t> stored((size + 3) / 4 + 1, 0);
    const uint8_t* data = reinterpret_cast<const uint8_t*>(stored.data());
    std::memcpy(stored.data(), part, size);
    if (!TextTable_Check(data, size, nullptr)) return;
    // An archive may place a record at any offset: at an odd address the table is refused.
    std::vector<uint8_t> odd(size + 1);
    std::memcpy(odd.data() + 1, data, size);
    FUZZ_CHECK(!TextTable_Check(odd.data() + 1, size, nullptr), "a table at an odd address passed the check");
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

// One record whose main block is `region`: the directory the handlers' load and unload read.
struct ONE_RECORD {
    RESOURCE_RECORD record;
    uint32_t offset;
    RESOURCE_BLOCK_ENTRY block;
    RESOURCE_RECORD* table[1];
    RESOURCE_DIRECTORY directory;
};

void TakeTurns(const FUZZ_PART& a, const FUZZ_PART& b)
{
    const uint32_t room = (a.size > b.size ? a.size : b.size) + 4;
    std::vector<uint32_t> words(room / 4 + 1, 0);
    uint8_t* region = reinterpret_cast<uint8_t*>(words.data());
    ONE_RECORD r{};
    r.record = {0x2C830200u, TEXT_TABLE_TYPE_MAIN, 1};
    r.offset = 0;
    r.block = {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16, 0, 0, 0, 0, region};
    r.table[0] = &r.record;
    r.directory = {RESOURCE_ARCHIVE_MAGIC, 0, 0, 1, 1, &r.block, 1, r.table};
    for (const FUZZ_PART* p : {&a, &b, &a, &b}) {
        std::memset(region, 0, room);
        std::memcpy(region, p->data, p->size);
        r.block.size = p->size;
        TEXT_TABLE* loaded = TextTable_LoadResource(&r.record, &r.directory);
        // A refused load gets no unload, as the contexts do it.
        if (loaded == nullptr) continue;
        FUZZ_CHECK(loaded == reinterpret_cast<TEXT_TABLE*>(region), "the table is not the record's block");
        FUZZ_CHECK(TextTable_UnloadResource(&r.record, &r.directory) == loaded,
                   "an accepted table was taken for a refused one at its unload");
        FUZZ_CHECK(std::memcmp(region, p->data, p->size < 12 ? p->size : 12) == 0 &&
                       (p->size <= 48 || std::memcmp(region + 48, p->data + 48, p->size - 48) == 0),
                   "the unloaded table differs from the stored one");
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 2);
    for (const FUZZ_PART& p : parts) UseTable(p.data, p.size);
    if (parts.size() == 2) TakeTurns(parts[0], parts[1]);
}

const FUZZ_TARGET kTarget = {"texttable", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
