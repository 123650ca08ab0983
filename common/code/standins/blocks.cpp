/*
 * Produces and checks repeatable byte patterns for saved blocks and keeps copies of loaded ones.
 * Fill and Matches derive the same bytes from name and generation, so nothing needs storing
 * between them. Keep, Kept and LoadCount share a map by name that lasts until Reset.
 */
#include "common/code/standins/blocks.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "common/code/standins/standin.h"

namespace {

struct KEPT_BLOCK {
    std::vector<uint8_t> bytes;
    int32_t loads = 0;
};

struct BLOCK_STANDINS {
    std::map<std::string, KEPT_BLOCK> kept;
    uint32_t generation = 0;
};

BLOCK_STANDINS& Blocks()
{
    static BLOCK_STANDINS blocks;
    return blocks;
}

uint32_t SeedOf(const char* name)
{
    uint32_t h = 2166136261u;
    // An FNV-1a hash of the name; the cast keeps characters above 127 from being sign-extended.
    for (const char* c = name; *c != 0; ++c) h = (h ^ static_cast<uint8_t>(*c)) * 16777619u;
    return h + Blocks().generation * 977u;
}

// With seed 0x200 and i 3, 0x216 ^ 2 is 0x214, cut to the byte 0x14.
uint8_t PatternByte(uint32_t seed, uint32_t i) { return static_cast<uint8_t>((i * 7u + 1u + seed) ^ (seed >> 8)); }

}  // namespace

void StandInBlock_Fill(const char* name, void* out, uint32_t size)
{
    StandIn_Record("StandInBlock_Fill", reinterpret_cast<intptr_t>(name), static_cast<intptr_t>(size));
    uint32_t seed = SeedOf(name);
    auto* bytes = static_cast<uint8_t*>(out);
    for (uint32_t i = 0; i < size; ++i) bytes[i] = PatternByte(seed, i);
}

void StandInBlock_Keep(const char* name, const void* in, uint32_t size)
{
    StandIn_Record("StandInBlock_Keep", reinterpret_cast<intptr_t>(name), static_cast<intptr_t>(size));
    KEPT_BLOCK& k = Blocks().kept[name];
    const auto* bytes = static_cast<const uint8_t*>(in);
    // A new load replaces the old bytes, while the count goes on rising. It also ends the use of
    // pointers Kept gave out for this name.
    k.bytes.assign(bytes, bytes + size);
    ++k.loads;
}

const uint8_t* StandInBlock_Kept(const char* name, uint32_t* size)
{
    auto it = Blocks().kept.find(name);
    if (it == Blocks().kept.end()) return nullptr;
    if (size != nullptr) *size = static_cast<uint32_t>(it->second.bytes.size());
    return it->second.bytes.data();
}

int32_t StandInBlock_LoadCount(const char* name)
{
    auto it = Blocks().kept.find(name);
    return it == Blocks().kept.end() ? 0 : it->second.loads;
}

int32_t StandInBlock_Matches(const char* name, const void* bytes, uint32_t size)
{
    // The seed uses the current generation, so bytes filled before SetGeneration are compared with
    // the new pattern.
    uint32_t seed = SeedOf(name);
    const auto* b = static_cast<const uint8_t*>(bytes);
    for (uint32_t i = 0; i < size; ++i)
        if (b[i] != PatternByte(seed, i)) return 0;
    return 1;
}

void StandInBlock_SetGeneration(uint32_t generation) { Blocks().generation = generation; }

void StandInBlock_Reset()
{
    Blocks().kept.clear();
    Blocks().generation = 0;
}
