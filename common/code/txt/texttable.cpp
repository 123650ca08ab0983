/*
 * Prepares text tables for use inside the resource block they were loaded in, and searches them
 * there without copying. Loading finds the block, checks it while it is still untouched, and only
 * then turns its self-relative offsets into addresses and initialises its lock; unloading reverses
 * this. A refused load is remembered in a ring shared by load and unload, because unload must be
 * able to tell an untouched block from a converted one. Searches rely on the ascending ids that
 * the check enforced.
 */
#include "common/code/txt/texttable.h"

#include <cstring>

#include "common/code/txt/texttable_local.h"
#include "core/lib.h"

namespace {

uint32_t ReadWord(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A self-relative reference at `field` of a block of `size` bytes: 1 with the target offset when
// it lies inside the block, 0 for a null reference (target 0) or one outside.
int32_t Resolve(uint32_t field, uint32_t stored, uint32_t size, uint32_t* target)
{
    *target = 0;
    if (stored == 0) return 1;
    uint64_t t = static_cast<uint64_t>(field) + stored - 1;
    // Example: field 100 with stored 0xFFFFFFF1 sums to 0x100000054, which wraps to 84, 16 bytes
    // before the field.
    if (t >= 0x100000000ull) t -= 0x100000000ull;  // a stored value may point backwards
    if (t >= size) return 0;
    *target = static_cast<uint32_t>(t);
    return 1;
}

// Does no range check, so the value must have passed Resolve. Entry fields are asserted to be four
// bytes, so pointers are 32 bits wide and a backward offset wraps to the right address.
uint8_t* Address(void* field, uint32_t stored)
{
    return stored == 0 ? nullptr : reinterpret_cast<uint8_t*>(field) + stored - 1;
}

TXT_REFUSED_RING g_refused = {{}, {}, 0};

// Inverse of Address: unsigned subtraction wraps for a target below the field, giving back the
// same backward offset.
uint32_t Stored(const void* field, const void* target)
{
    if (target == nullptr) return 0;
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(target) - reinterpret_cast<uintptr_t>(field) + 1);
}

}  // namespace

void RefusedRing_Add(TXT_REFUSED_RING* ring, const void* record, const void* block)
{
    // The counter runs freely; 64 divides its range, so slots keep their order even when it wraps.
    // The 65th refusal reuses the first slot.
    const uint32_t at = ring->next++ % 64;
    ring->records[at] = record;
    ring->blocks[at] = block;
}

void RefusedRing_Forget(TXT_REFUSED_RING* ring, const void* record, const void* block)
{
    for (uint32_t i = 0; i < 64; ++i) {
        // A match on either half clears the slot, whereas RefusedRing_Take needs both to match.
        if (ring->records[i] == record || ring->blocks[i] == block) ring->records[i] = ring->blocks[i] = nullptr;
    }
}

int32_t RefusedRing_Take(TXT_REFUSED_RING* ring, const void* record, const void* block)
{
    for (uint32_t i = 0; i < 64; ++i) {
        if (ring->records[i] == record && ring->blocks[i] == block) {
            ring->records[i] = ring->blocks[i] = nullptr;
            return 1;
        }
    }
    return 0;
}

int32_t TextTable_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(TEXT_TABLE)) {
        *error = "text table: the block is smaller than the table header";
        return 0;
    }
    // The fix-up writes the header and the entries in place: an archive may place a resource at
    // any offset, and a misaligned record would be written through as if it were aligned.
    if (!Txt_IsAligned(block, 4)) {
        *error = "text table: the table is not aligned to its words";
        return 0;
    }
    int32_t count = static_cast<int32_t>(ReadWord(block + 4));
    uint32_t entries;
    if (count < 0) {
        *error = "text table: negative entry count";
        return 0;
    }
    if (!Resolve(8, ReadWord(block + 8), size, &entries)) {
        *error = "text table: the entry array lies outside the block";
        return 0;
    }
    // Accepted whatever the count says: fix-up, restore and search each test the entries pointer
    // before using the count.
    if (ReadWord(block + 8) == 0) return 1;  // no entries: finds nothing
    // Summed in 64 bits because a count of 0x20000000 times 8 would be 0 in 32 bits. Once this
    // passes, the 32-bit offsets below cannot wrap.
    if (static_cast<uint64_t>(entries) + 8ull * static_cast<uint32_t>(count) > size || entries % 4 != 0) {
        *error = "text table: the entry array runs past the block";
        return 0;
    }
    // The fix-up writes the header's lock and the entries' text fields: nothing may lie under them.
    const uint32_t entriesEnd = entries + 8u * static_cast<uint32_t>(count);
    if (entries < sizeof(TEXT_TABLE)) {
        *error = "text table: the entry array overlaps the table header";
        return 0;
    }
    uint32_t previous = 0;
    for (int32_t i = 0; i < count; ++i) {
        uint32_t at = entries + 8u * static_cast<uint32_t>(i);
        uint32_t id = ReadWord(block + at);
        // Equal ids pass; a search for a duplicated id returns whichever entry it probes first.
        if (i > 0 && id < previous) {
            *error = "text table: entries are not sorted by id";
            return 0;
        }
        previous = id;
        uint32_t text;
        if (!Resolve(at + 4, ReadWord(block + at + 4), size, &text)) {
            *error = "text table: a text offset lies outside the block";
            return 0;
        }
        // An entry without text is valid. Its resolved offset is 0, which the header overlap test
        // below would otherwise reject.
        if (ReadWord(block + at + 4) == 0) continue;
        if (text % 2 != 0) {
            *error = "text table: a text is not aligned to its characters";
            return 0;
        }
        // Steps by whole characters and stops at the one whose two bytes are both zero, or when no
        // full character is left.
        uint32_t end = text;
        while (end + 1 < size && (block[end] | block[end + 1]) != 0) end += 2;
        if (end + 1 >= size) {
            *error = "text table: a text is not terminated inside the block";
            return 0;
        }
        // The text spans text to end + 2, terminator included. With two entries at 48, entriesEnd
        // is 64, so a text starting at 64 passes and one at 62 fails. Texts may overlap one
        // another.
        if (text < sizeof(TEXT_TABLE) || (text < entriesEnd && end + 2 > entries)) {
            *error = "text table: a text overlaps the table header or the entries";
            return 0;
        }
    }
    return 1;
}

// Must run once per load, since a second pass would treat addresses as offsets. The entries
// pointer is converted first because the loop reaches the texts through it.
void TextTable_FixUp(TEXT_TABLE* table)
{
    uint32_t stored = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table->entries));
    table->entries = reinterpret_cast<TEXT_TABLE_ENTRY*>(Address(&table->entries, stored));
    for (int32_t i = 0; table->entries && i < table->count; ++i) {
        TEXT_TABLE_ENTRY* e = &table->entries[i];
        uint32_t t = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(e->text));
        e->text = reinterpret_cast<const char16_t*>(Address(&e->text, t));
    }
    std::memset(&table->lock, 0, sizeof(table->lock) + sizeof(table->lockRoom));
    Lock_Init(&table->lock);
}

void TextTable_Restore(TEXT_TABLE* table)
{
    Lock_Destroy(&table->lock);
    std::memset(&table->lock, 0, sizeof(table->lock) + sizeof(table->lockRoom));
    for (int32_t i = 0; table->entries && i < table->count; ++i) {
        TEXT_TABLE_ENTRY* e = &table->entries[i];
        e->text = reinterpret_cast<const char16_t*>(static_cast<uintptr_t>(Stored(&e->text, e->text)));
    }
    // Converted last: the loop above still needs the real address.
    table->entries = reinterpret_cast<TEXT_TABLE_ENTRY*>(static_cast<uintptr_t>(Stored(&table->entries, table->entries)));
}

TEXT_TABLE* TextTable_LoadResource(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("text table refused: the resource has no main block inside its block");
        return nullptr;
    }
    const char* error;
    if (!TextTable_Check(block, size, &error)) {
        ZQ_WARNING(error);
        RefusedRing_Add(&g_refused, record, block);
        return nullptr;
    }
    RefusedRing_Forget(&g_refused, record, block);
    TEXT_TABLE* table = reinterpret_cast<TEXT_TABLE*>(block);
    TextTable_FixUp(table);
    return table;
}

TEXT_TABLE* TextTable_UnloadResource(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) return nullptr;
    // A refused block still holds offsets and no initialised lock, so restoring it would corrupt
    // it.
    if (RefusedRing_Take(&g_refused, record, block)) return nullptr;
    TEXT_TABLE* table = reinterpret_cast<TEXT_TABLE*>(block);
    TextTable_Restore(table);
    return table;
}

TEXT_TABLE_ENTRY* TextTable_Find(TEXT_TABLE* table, uint32_t id)
{
    if (table == nullptr || table->entries == nullptr) return nullptr;
    int32_t low = 0;
    int32_t high = table->count - 1;
    // With a count of 0, high is -1 and the loop never runs.
    int32_t middle = high >> 1;
    while (low <= high) {
        uint32_t at = table->entries[middle].id;
        if (at > id) {
            high = middle - 1;
        } else if (at < id) {
            low = middle + 1;
        } else {
            return &table->entries[middle];
        }
        // Example: ids 1, 3, 5, 7, 9 and a search for 7 probe index 2, then low becomes 3 and
        // index 3 matches.
        middle = low + ((high - low) >> 1);
    }
    return nullptr;
}

// The lock covers only the search; the returned entry points into the table and is valid only
// while that stays loaded.
TEXT_TABLE_ENTRY* TextTable_FindLocked(TEXT_TABLE* table, uint32_t id)
{
    if (table == nullptr) return nullptr;
    Lock_Enter(&table->lock);
    TEXT_TABLE_ENTRY* e = TextTable_Find(table, id);
    Lock_Leave(&table->lock);
    return e;
}
