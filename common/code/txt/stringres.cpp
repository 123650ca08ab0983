/*
 * Loads keyed string tables as resources and answers lookups in them by index, by one key or by a
 * key pair. Loading checks the stored block and turns its self-relative entry offset into a
 * pointer; unloading turns it back, except for blocks that loading refused. Lookups find the table
 * anew on each call, pick an entry through a few shared helpers, and differ at the end only in
 * whether they return the raw value or a text id. Indexes past the end wrap round, so a caller can
 * pass a random number without knowing the count.
 */
#include "common/code/txt/stringres.h"

#include <cstring>

#include "common/code/txt/texttable_local.h"
#include "core/lib.h"

namespace {

// Also tells whether it is registered: StringRes_RegisterHandler takes a next pointer that leads
// back to the handler itself as not linked yet.
STRING_RESOURCE_HANDLER g_handler;

// Remembers the record and block of each refused load, so that Unload can tell a block whose entry
// offset was never converted.
TXT_REFUSED_RING g_refused = {{}, {}, 0};

// Null for a missing table, a count of 0 or no entry array, so callers need one test before they
// index or divide by the count.
STRINGRES_ENTRY* Entries(STRINGRES_TABLE* t)
{
    return t != nullptr && t->count > 0 ? t->entries : nullptr;
}

// The entry that is match number (n mod matches) among those passing `match`; null when a
// negative remainder or no match.
template <typename MATCH>
STRINGRES_ENTRY* NthMatch(STRINGRES_TABLE* t, int32_t n, MATCH match)
{
    // The first pass counts the matches, the second walks to the wanted one. With 3 matches, n = 7
    // gives remainder 1 and so the second match; n = -1 gives -1 and null.
    STRINGRES_ENTRY* e = Entries(t);
    if (e == nullptr) return nullptr;
    int32_t m = 0;
    for (int32_t i = 0; i < t->count; ++i) m += match(e[i]) ? 1 : 0;
    if (m == 0) return nullptr;
    int32_t want = n % m;
    if (want < 0) return nullptr;
    for (int32_t i = 0; i < t->count; ++i) {
        // The countdown moves on matching entries only, since && skips it for the others.
        if (match(e[i]) && want-- == 0) return &e[i];
    }
    return nullptr;
}

// A stored value equal to STRINGRES_NOT_FOUND cannot be told from a miss.
uint32_t* Value(uint32_t* out, STRINGRES_ENTRY* e)
{
    *out = e != nullptr ? e->value : STRINGRES_NOT_FOUND;
    return out;
}

// Bit 0 is set on every hit, so 0 can only mean that nothing was found.
uint32_t* Text(uint32_t* out, STRINGRES_ENTRY* e)
{
    *out = e != nullptr ? (e->value | 1u) : 0;
    return out;
}

// The index wraps: in a table of 4, index 6 gives entry 2. On a miss the key outputs are left
// untouched, so callers that read them need to set them first.
STRINGRES_ENTRY* At(const char16_t* package, const char16_t* table, int32_t index, uint32_t* key0Out,
                    uint32_t* key1Out)
{
    STRINGRES_TABLE* t = StringRes_Find(package, table);
    STRINGRES_ENTRY* e = Entries(t);
    // A negative index would reach before the table.
    if (e == nullptr || index < 0) return nullptr;
    STRINGRES_ENTRY* hit = &e[index % t->count];
    if (key0Out != nullptr) *key0Out = hit->key0;
    if (key1Out != nullptr) *key1Out = hit->key1;
    return hit;
}

STRINGRES_ENTRY* NthForKey(const char16_t* package, const char16_t* table, uint32_t key0, int32_t n,
                           uint32_t* key1Out)
{
    STRINGRES_ENTRY* e =
        NthMatch(StringRes_Find(package, table), n, [key0](const STRINGRES_ENTRY& x) { return x.key0 == key0; });
    if (e != nullptr && key1Out != nullptr) *key1Out = e->key1;
    return e;
}

STRINGRES_ENTRY* ForKeys(const char16_t* package, const char16_t* table, uint32_t key0, uint32_t key1, int32_t n)
{
    return NthMatch(StringRes_Find(package, table), n,
                    [key0, key1](const STRINGRES_ENTRY& x) { return x.key0 == key0 && x.key1 == key1; });
}

}  // namespace

// Works on the stored form, before Load converts the offset. A table with no entry array passes
// whatever its count, as the lookups treat it as empty.
int32_t StringRes_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    if (block == nullptr || size < sizeof(STRINGRES_TABLE)) {
        *error = "keyed string table: the block is smaller than the table header";
        return 0;
    }
    // The load writes the entry reference in place: it must be a word at an aligned address.
    if (!Txt_IsAligned(block, 4)) {
        *error = "keyed string table: the table is not aligned to its words";
        return 0;
    }
    int32_t count;
    uint32_t stored;
    // The fields are copied out as plain words, because the second one is still an offset and not
    // a usable pointer.
    std::memcpy(&count, block, 4);
    std::memcpy(&stored, block + 4, 4);
    if (count < 0) {
        *error = "keyed string table: negative entry count";
        return 0;
    }
    if (stored == 0) return 1;
    // The offset counts from the entries field at byte 4, plus 1: a stored 5 means 4 + 5 - 1 = 8,
    // right behind the header. The sum wraps at 32 bits, as the pointer arithmetic in Load does,
    // so a backward offset is judged by where it really lands.
    uint64_t at = 4ull + stored - 1;
    if (at >= 0x100000000ull) at -= 0x100000000ull;
    // Summed in 64 bits, so a huge count cannot wrap round and pass the size test.
    if (at < sizeof(STRINGRES_TABLE) || at % 4 != 0 || at + 12ull * static_cast<uint32_t>(count) > size) {
        *error = "keyed string table: the entry array lies outside the block";
        return 0;
    }
    return 1;
}

int32_t STRING_RESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("keyed string table refused: the resource has no main block inside its block");
        return 0;
    }
    const char* error;
    if (!StringRes_Check(block, size, &error)) {
        ZQ_WARNING(error);
        RefusedRing_Add(&g_refused, record, block);
        return 0;
    }
    // Clears an earlier refusal noted for the same record and block; otherwise Unload would take
    // this table for a refused one and leave its pointer unconverted.
    RefusedRing_Forget(&g_refused, record, block);
    STRINGRES_TABLE* t = reinterpret_cast<STRINGRES_TABLE*>(block);
    uint32_t stored = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(t->entries));
    t->entries = stored == 0 ? nullptr
                             : reinterpret_cast<STRINGRES_ENTRY*>(reinterpret_cast<uint8_t*>(&t->entries) + stored - 1);
    return 1;
}

int32_t STRING_RESOURCE_HANDLER::Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory)
{
    uint8_t* block;
    Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) return 1;
    // A refused block still holds its stored offset, and converting it back would corrupt it.
    if (RefusedRing_Take(&g_refused, record, block)) return 1;
    STRINGRES_TABLE* t = reinterpret_cast<STRINGRES_TABLE*>(block);
    if (t->entries != nullptr) {
        // The exact inverse of Load, so the block can be loaded again: a pointer 4 bytes past the
        // field becomes 5.
        uintptr_t back = reinterpret_cast<uintptr_t>(t->entries) - reinterpret_cast<uintptr_t>(&t->entries) + 1;
        t->entries = reinterpret_cast<STRINGRES_ENTRY*>(back);
    }
    return 1;
}

int32_t StringRes_RegisterHandler()
{
    if (g_handler.next != &g_handler) return 1;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_handler);
    return 1;
}

int32_t StringRes_UnregisterHandler()
{
    ResourceHandler_Unlink(&g_handler);
    return 1;
}

// A null name becomes hash 0 in the query.
STRINGRES_TABLE* StringRes_Find(const char16_t* package, const char16_t* table)
{
    NAME_HASH p = package != nullptr ? Hash_Wide(package) : 0;
    NAME_HASH n = table != nullptr ? Hash_Wide(table) : 0;
    return static_cast<STRINGRES_TABLE*>(
        Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, p, n, STRING_RESOURCE_TYPE, nullptr, 0}));
}

int32_t StringRes_Count(const char16_t* package, const char16_t* table)
{
    STRINGRES_TABLE* t = StringRes_Find(package, table);
    return t != nullptr ? t->count : 0;
}

int32_t StringRes_CountKey(const char16_t* package, const char16_t* table, uint32_t key0)
{
    STRINGRES_TABLE* t = StringRes_Find(package, table);
    STRINGRES_ENTRY* e = Entries(t);
    int32_t m = 0;
    for (int32_t i = 0; e != nullptr && i < t->count; ++i) m += e[i].key0 == key0 ? 1 : 0;
    return m;
}

int32_t StringRes_CountKeys(const char16_t* package, const char16_t* table, uint32_t key0, uint32_t key1)
{
    STRINGRES_TABLE* t = StringRes_Find(package, table);
    STRINGRES_ENTRY* e = Entries(t);
    int32_t m = 0;
    for (int32_t i = 0; e != nullptr && i < t->count; ++i) m += (e[i].key0 == key0 && e[i].key1 == key1) ? 1 : 0;
    return m;
}

// Counts runs of equal key0, comparing neighbours only: keys 5, 5, 7, 7 give 2, but 5, 7, 5 gives
// 3. The result is the number of distinct keys only when equal keys lie together.
int32_t StringRes_CountGroups(const char16_t* package, const char16_t* table)
{
    STRINGRES_TABLE* t = StringRes_Find(package, table);
    STRINGRES_ENTRY* e = Entries(t);
    if (e == nullptr) return 0;
    int32_t groups = 1;
    for (int32_t i = 1; i < t->count; ++i) groups += e[i].key0 != e[i - 1].key0 ? 1 : 0;
    return groups;
}

uint32_t* StringRes_ValueAt(uint32_t* out, const char16_t* package, const char16_t* table, int32_t index,
                            uint32_t* key0Out, uint32_t* key1Out)
{
    return Value(out, At(package, table, index, key0Out, key1Out));
}

uint32_t* StringRes_TextAt(uint32_t* out, const char16_t* package, const char16_t* table, int32_t index,
                           uint32_t* key0Out, uint32_t* key1Out)
{
    return Text(out, At(package, table, index, key0Out, key1Out));
}

uint32_t* StringRes_NthValueForKey(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                                   int32_t n, uint32_t* key1Out)
{
    return Value(out, NthForKey(package, table, key0, n, key1Out));
}

uint32_t* StringRes_NthTextForKey(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                                  int32_t n, uint32_t* key1Out)
{
    return Text(out, NthForKey(package, table, key0, n, key1Out));
}

uint32_t* StringRes_GetText(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                            uint32_t key1, int32_t n)
{
    return Value(out, ForKeys(package, table, key0, key1, n));
}

uint32_t* StringRes_PickText(uint32_t* out, const char16_t* package, const char16_t* table, uint32_t key0,
                             uint32_t key1, int32_t n)
{
    return Text(out, ForKeys(package, table, key0, key1, n));
}
