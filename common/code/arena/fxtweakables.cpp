/*
 * Turns stored sets of material parameters into linked tables in memory and copies the matching
 * entry's values into a material. The resource handler passes a set's block to the load function,
 * which checks every offset before it writes an address, and unloading reverses this. Loaded sets
 * are chained through their own first word into one registry, so the registry allocates nothing,
 * and a set must leave the list before its block goes away. Applying walks that list and answers
 * only while the registry state is open; registering works in any state.
 */
#include "common/code/arena/fxtweakables.h"

#include <cmath>
#include <cstring>

#include "core/lib.h"
#include "gfx/material.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kHeaderBytes = 12;
constexpr int32_t kMaxEntries = 0x10000;
constexpr int32_t kMaxParams = 0x10000;

// Fields are read through memcpy at byte offsets because a set is a raw block with no struct
// declared for it.
uint32_t Word(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

int32_t Signed(const uint8_t* p) { return static_cast<int32_t>(Word(p)); }

// A relative reference at `field` inside a block of `size`: its target offset, which with `bytes`
// more must fit; 0 stored means none.
bool Target(uint32_t size, uint32_t field, uint32_t stored, uint64_t bytes, uint32_t* target, bool* null)
{
    *null = stored == 0;
    if (stored == 0) return true;
    // Stored references are relative to their own field and biased by one, so that 0 can mean
    // none: a field at offset 8 storing 5 points at 8 + 5 - 1 = 12. The sum is made in 64 bits so
    // that a huge stored value cannot wrap round and pass the size test.
    const uint64_t t = static_cast<uint64_t>(field) + stored - 1u;
    if (t + bytes > size) return false;
    *target = static_cast<uint32_t>(t);
    return true;
}

// Replaces the stored offset with the address it stands for, in the same four bytes, so pointers
// must be four bytes wide. It must run once per field: a second run would take the address for an
// offset.
void* Resolve(uint8_t* field)
{
    const uint32_t v = Word(field);
    void* p = v == 0 ? nullptr : field + v - 1;
    std::memcpy(field, &p, 4);
    return p;
}

void Unresolve(uint8_t* field)
{
    void* p;
    std::memcpy(&p, field, 4);
    // The exact inverse of Resolve: an address 4 bytes past its field goes back to 4 + 1 = 5, and
    // null goes back to 0.
    const uint32_t v = p == nullptr ? 0u : static_cast<uint32_t>(static_cast<uint8_t*>(p) - field + 1);
    std::memcpy(field, &v, 4);
}

uint8_t* Address(const uint8_t* field)
{
    uint8_t* p;
    std::memcpy(&p, field, 4);
    return p;
}

class FXTWEAKABLES_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    FXTWEAKABLES_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(FXTWEAKABLES_TYPE) {}
    int32_t Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        uint8_t* block;
        // The extent of the block is needed as well as its address, since it is the bound for each
        // table and reference in the check.
        const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
        if (block == nullptr) {
            ZQ_WARNING("tweakable set refused: the resource has no record block");
            return 0;
        }
        return FxTweakables_Load(block, size);
    }
    int32_t Unload(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) override
    {
        uint8_t* block;
        Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
        if (block == nullptr) return 0;
        FxTweakables_Unload(block);
        return 1;
    }
};

// Reports success without touching the data, so resources of the older type load and unload
// without error. FxTweakables_Find asks only for the newer type and does not return them.
class FXTWEAKABLES_OLD_RESOURCE_HANDLER : public ZQRESOURCEHANDLER {
public:
    FXTWEAKABLES_OLD_RESOURCE_HANDLER() : ZQRESOURCEHANDLER(FXTWEAKABLES_OLD_TYPE) {}
    int32_t Load(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
    int32_t Unload(RESOURCE_RECORD*, RESOURCE_DIRECTORY*) override { return 1; }
};

FXTWEAKABLES_RESOURCE_HANDLER g_handler;
FXTWEAKABLES_OLD_RESOURCE_HANDLER g_oldHandler;

// The head is the set registered last. The state gates only FxTweakables_Apply; the list can
// change in any state.
struct REGISTRY {
    uint8_t* head = nullptr;
    int32_t state = FXTWEAKABLES_EMPTY;
};
REGISTRY g_registry;

uint8_t* Next(uint8_t* set) { return Address(set); }
void SetNext(uint8_t* set, uint8_t* next) { std::memcpy(set, &next, 4); }

bool Listed(const uint8_t* set)
{
    for (uint8_t* s = g_registry.head; s != nullptr; s = Next(s)) {
        if (s == set) return true;
    }
    return false;
}

void SetVector(MATERIAL* m, NAME_HASH name, const float* four) { Material_SetVectorArray(m, four, name, 0, 1); }

void ApplyParameter(MATERIAL* m, const uint8_t* p)
{
    // A parameter row holds its kind at 0, the name hash at 4, a reference at 8, the component
    // count at 12 and four floats at 32.
    const int32_t kind = Signed(p);
    const NAME_HASH name = Word(p + 4);
    const int32_t components = Signed(p + 12);
    float v[4];
    std::memcpy(v, p + 32, 16);
    switch (kind) {
    case 0:
        // Kind 0 is written as a plain float only when it has one component; any other count sends
        // all four floats.
        if (components == 1) {
            Material_SetFloat(m, name, v[0]);
        } else {
            SetVector(m, name, v);
        }
        break;
    case 1: SetVector(m, name, v); break;
    case 2:
        // Kind 2 with one component is a single value to decode; with more it is handled as a
        // colour, like kind 3.
        if (components == 1) {
            Material_SetFloat(m, name, FxTweakables_Linear(v[0]));
            break;
        }
        [[fallthrough]];
    case 3: {
        // Only the first three components go through the decoding curve; the fourth is passed on
        // as stored.
        const float c[4] = {FxTweakables_Linear(v[0]), FxTweakables_Linear(v[1]), FxTweakables_Linear(v[2]), v[3]};
        SetVector(m, name, c);
        break;
    }
    // An unknown kind is skipped, and the rest of the entry is still applied.
    default: break;
    }
}

}  // namespace

void FxTweakables_RegisterHandlers()
{
    for (ZQRESOURCEHANDLER* h : {static_cast<ZQRESOURCEHANDLER*>(&g_handler), static_cast<ZQRESOURCEHANDLER*>(&g_oldHandler)}) {
        // A handler whose next is itself counts as unlinked, so calling this twice does not link
        // it a second time.
        if (h->next == h) ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, h);
    }
}

void FxTweakables_UnregisterHandlers()
{
    ResourceHandler_Unlink(&g_handler);
    ResourceHandler_Unlink(&g_oldHandler);
}

int32_t FxTweakables_Check(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    // The header is three words: the list link, the entry count at 4 and the reference to the
    // entry table at 8. The link is not checked, because registering overwrites it.
    if (block == nullptr || size < kHeaderBytes || reinterpret_cast<uintptr_t>(block) % 4 != 0) {
        *error = "tweakable set refused: smaller than its header or not 4-aligned";
        return 0;
    }
    const int32_t count = Signed(block + 4);
    uint32_t entries = 0;
    bool null = false;
    // The cap on the count is tested before the count is multiplied, so a negative number never
    // becomes a huge unsigned size. An empty set may have no table, but a set with entries needs
    // one that starts after the header.
    if (count < 0 || count > kMaxEntries ||
        !Target(size, 8, Word(block + 8), static_cast<uint64_t>(count) * FXTWEAKABLES_ENTRY_BYTES, &entries, &null) ||
        (count > 0 && null) || entries % 4 != 0 || (count > 0 && entries < kHeaderBytes)) {
        *error = "tweakable set refused: its entry count or entry table is out of range";
        return 0;
    }
    // Tables follow each other without overlap: a shared or overlapping table would have its
    // references fixed up twice, and the set could not be turned back.
    uint64_t end = static_cast<uint64_t>(entries) + static_cast<uint64_t>(count) * FXTWEAKABLES_ENTRY_BYTES;
    for (int32_t e = 0; e < count && !null; ++e) {
        const uint32_t at = entries + static_cast<uint32_t>(e) * FXTWEAKABLES_ENTRY_BYTES;
        // An entry holds its three keys at 0, 4 and 8, a reference at 12, the parameter count at
        // 16 and the reference to its parameters at 20.
        const int32_t n = Signed(block + at + 16);
        uint32_t params = 0, unused = 0;
        bool noParams = false, noOther = false;
        if (n < 0 || n > kMaxParams ||
            !Target(size, at + 20, Word(block + at + 20), static_cast<uint64_t>(n) * FXTWEAKABLES_PARAM_BYTES, &params, &noParams) ||
            (n > 0 && noParams) || params % 4 != 0 || !Target(size, at + 12, Word(block + at + 12), 1, &unused, &noOther) ||
            (n > 0 && params < end)) {
            *error = "tweakable set refused: an entry's parameter table is out of range or overlaps another table";
            return 0;
        }
        if (n > 0) end = static_cast<uint64_t>(params) + static_cast<uint64_t>(n) * FXTWEAKABLES_PARAM_BYTES;
        for (int32_t i = 0; i < n && !noParams; ++i) {
            const uint32_t p = params + static_cast<uint32_t>(i) * FXTWEAKABLES_PARAM_BYTES;
            // Only the first byte of the target has to lie inside the block, as the size of what
            // it refers to is not known here.
            if (!Target(size, p + 8, Word(block + p + 8), 1, &unused, &noOther)) {
                *error = "tweakable set refused: a parameter's reference is out of range";
                return 0;
            }
        }
    }
    return 1;
}

int32_t FxTweakables_Load(uint8_t* block, uint32_t size)
{
    const char* error = nullptr;
    // The check completes before the first write, so a refused block keeps its stored bytes.
    if (!FxTweakables_Check(block, size, &error)) {
        ZQ_WARNING(error);
        return 0;
    }
    // Each table's own reference is resolved before its rows are walked.
    Resolve(block + 8);
    uint8_t* entries = Address(block + 8);
    const int32_t count = Signed(block + 4);
    for (int32_t e = 0; entries != nullptr && e < count; ++e) {
        uint8_t* entry = entries + e * FXTWEAKABLES_ENTRY_BYTES;
        Resolve(entry + 12);
        uint8_t* params = static_cast<uint8_t*>(Resolve(entry + 20));
        const int32_t n = Signed(entry + 16);
        for (int32_t i = 0; params != nullptr && i < n; ++i) Resolve(params + i * FXTWEAKABLES_PARAM_BYTES + 8);
    }
    return 1;
}

void FxTweakables_Unload(uint8_t* block)
{
    if (block == nullptr) return;
    // A set still listed leaves the registry before its bytes change back.
    if (g_registry.head == block) {
        // The successor is read before the link is cleared; the other way round the rest of the
        // list would be lost.
        g_registry.head = Next(block);
        SetNext(block, nullptr);
    } else {
        for (uint8_t* s = g_registry.head; s != nullptr; s = Next(s)) {
            if (Next(s) != block) continue;
            SetNext(s, Next(block));
            SetNext(block, nullptr);
            break;
        }
    }
    // Rows before their tables: a table's reference is turned back after its rows.
    uint8_t* entries = Address(block + 8);
    const int32_t count = Signed(block + 4);
    for (int32_t e = 0; entries != nullptr && e < count; ++e) {
        uint8_t* entry = entries + e * FXTWEAKABLES_ENTRY_BYTES;
        // The address is read while it is still an address, since the field turns back into an
        // offset below.
        uint8_t* params = Address(entry + 20);
        const int32_t n = Signed(entry + 16);
        for (int32_t i = 0; params != nullptr && i < n; ++i) Unresolve(params + i * FXTWEAKABLES_PARAM_BYTES + 8);
        Unresolve(entry + 20);
        Unresolve(entry + 12);
    }
    Unresolve(block + 8);
}

void FxTweakables_Reset()
{
    // Drops the whole list without visiting the sets, whose link words keep their old values until
    // they are registered again. FxTweakables_Clear does visit them.
    g_registry.head = nullptr;
    g_registry.state = FXTWEAKABLES_RESET;
}

void FxTweakables_Open() { g_registry.state = FXTWEAKABLES_OPEN; }
void FxTweakables_Close() { g_registry.state = FXTWEAKABLES_CLOSED; }

void FxTweakables_Clear()
{
    for (uint8_t* s = g_registry.head; s != nullptr;) {
        // The next set is saved first because clearing the link destroys the way forward.
        uint8_t* next = Next(s);
        SetNext(s, nullptr);
        s = next;
    }
    g_registry.head = nullptr;
    g_registry.state = FXTWEAKABLES_EMPTY;
}

int32_t FxTweakables_GetState() { return g_registry.state; }

void* FxTweakables_Find(NAME_HASH name)
{
    return Resource_Query(Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, FXTWEAKABLES_TYPE, nullptr, 0});
}

void FxTweakables_Register(void* set, int32_t)
{
    uint8_t* s = static_cast<uint8_t*>(set);
    // Linking a listed set again would overwrite its link and could make the list a loop.
    if (s == nullptr || Listed(s)) return;
    SetNext(s, g_registry.head);
    g_registry.head = s;
}

int32_t FxTweakables_IsRegistered(const void* set) { return set != nullptr && Listed(static_cast<const uint8_t*>(set)) ? 1 : 0; }

void FxTweakables_RegisterStamped(void* set, int32_t priority, NAME_HASH item)
{
    uint8_t* s = static_cast<uint8_t*>(set);
    if (s == nullptr) return;
    uint8_t* entries = Address(s + 8);
    const int32_t count = Signed(s + 4);
    // The stamp is written even when the set is already listed, so a later call with another item
    // changes which key the listed entries answer to.
    for (int32_t e = 0; entries != nullptr && e < count; ++e) std::memcpy(entries + e * FXTWEAKABLES_ENTRY_BYTES + 8, &item, 4);
    FxTweakables_Register(s, priority);
}

int32_t FxTweakables_Apply(MATERIAL* material, NAME_HASH key1, NAME_HASH key0, NAME_HASH key2)
{
    if (g_registry.state != FXTWEAKABLES_OPEN || material == nullptr) return 0;
    // The walk runs from the newest set; the last match kept is the set registered first.
    const uint8_t* chosen = nullptr;
    for (uint8_t* s = g_registry.head; s != nullptr; s = Next(s)) {
        const uint8_t* entries = Address(s + 8);
        const int32_t count = Signed(s + 4);
        for (int32_t e = 0; entries != nullptr && e < count; ++e) {
            const uint8_t* entry = entries + e * FXTWEAKABLES_ENTRY_BYTES;
            // The first two words are compared in the order key0, key1, while the function takes
            // key1 first.
            if (Word(entry) == key0 && Word(entry + 4) == key1 && Word(entry + 8) == key2) {
                chosen = entry;
                // Within one set the first matching entry wins, but the walk over the sets goes
                // on. If A is registered before B and both match, the list runs B, A and A's entry
                // replaces B's.
                break;
            }
        }
    }
    if (chosen == nullptr) return 0;
    const uint8_t* params = Address(chosen + 20);
    const int32_t n = Signed(chosen + 16);
    for (int32_t i = 0; params != nullptr && i < n; ++i) ApplyParameter(material, params + i * FXTWEAKABLES_PARAM_BYTES);
    return 1;
}

float FxTweakables_Linear(float v)
{
    // The curve is linear near zero and a power above it: 0.04045 gives about 0.0031, and 0.5
    // gives about 0.214.
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}
