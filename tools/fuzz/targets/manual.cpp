// Manual resources: writer-made entry tables (with null and set references) as the main block of
// a static archive, loaded through the manual handler; every entry's reference is read.
#include "common/code/menus/markscene.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/menus/menuwriters.h"

namespace {

constexpr NAME_HASH kPackage = 0x3A2D0000u;
constexpr NAME_HASH kName = 0x3A2D0001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(ManualWriter_Write(4, {2}));
    out->push_back(ManualWriter_Write(1));
    out->push_back(ManualWriter_Write(0));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static MANUAL_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, MANUAL_RESOURCE_TYPE, data, size, "manual.iff", "a manual", [](void* d) {
        const MANUAL_RECORD* r = static_cast<const MANUAL_RECORD*>(d);
        uint32_t sum = 0;
        for (int32_t i = 0; i < r->count; ++i) {
            if (const uint8_t* target = static_cast<const uint8_t*>(r->entries[i].target)) sum += *target;
            sum += r->entries[i].word0 + r->entries[i].word8;
        }
        (void)sum;
    });
}

const FUZZ_TARGET kTarget = {"manual", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
