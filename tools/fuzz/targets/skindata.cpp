// Online skins: the input is the skin table block, in an archive loaded through the skin handler;
// a taken table's entries all lie inside the block with their pairs, and the table goes with the
// archive.
#include <cstring>

#include "common/code/online/skindata.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/online/onlinewriter.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(OnlineWriter_SkinTableBlock(OnlineWriter_SampleSkin().menus));
    out->push_back(OnlineWriter_SkinTableBlock({{u"OnlineMenu_Main", 1, {}, true}}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static SKINDATA_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, SKINDATA_PACKAGE, 0x29133u, SKINDATA_RESOURCE_TYPE, data, size, "skin.iff", "a skin",
                         [size](void* block) {
                             const SKIN_TABLE* t = SkinData_GetTable();
                             if (t == nullptr) return;
                             FUZZ_CHECK(t == block, "the table is not the loaded block");
                             const uint8_t* begin = static_cast<const uint8_t*>(block);
                             // The extent may run past the input into the block's padding: 16 bytes at most.
                             const uint8_t* end = begin + size + 16;
                             FUZZ_CHECK(begin + 4 + 8ull * t->count <= end, "%u entries past the block", t->count);
                             for (uint32_t i = 0; i < t->count; ++i) {
                                 const SKIN_ENTRY* e = t->entries[i].entry;
                                 if (e == nullptr) continue;
                                 const auto* p = reinterpret_cast<const uint8_t*>(e);
                                 FUZZ_CHECK(p >= begin && p + 8 <= end, "entry %u lies outside the block", i);
                                 FUZZ_CHECK(p + 8 + 8ull * e->count <= end, "entry %u's %u pairs pass the block", i, e->count);
                                 volatile uint32_t sum = 0;
                                 for (uint32_t k = 0; k < e->count; ++k) sum = sum + e->pairs[k].key + e->pairs[k].value;
                             }
                         });
    FUZZ_CHECK(SkinData_GetTable() == nullptr, "the table outlives its archive");
}

const FUZZ_TARGET kTarget = {"skindata", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
