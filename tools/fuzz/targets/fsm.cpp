// State-machine resources: writer-made heads and tables in static archives, loaded through the
// state-machine handler; the first byte of each table is read, then unloaded.
#include "common/code/menus/menuresources.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/menus/menuwriters.h"

namespace {

constexpr NAME_HASH kPackage = 0xF5A00000u;
constexpr NAME_HASH kName = 0xF5A00001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(FsmWriter_Write({1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}));
    out->push_back(FsmWriter_Write({}, {}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static FSM_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, FSM_RESOURCE_TYPE, data, size, "fsm.iff", "a state machine",
                         [](void* d) {
        const FSM_RESOURCE* f = static_cast<const FSM_RESOURCE*>(d);
        volatile uint32_t sum = 0;
        for (const void* table : {f->first, f->second})
            if (table != nullptr) sum = sum + *static_cast<const uint8_t*>(table);
    });
}

const FUZZ_TARGET kTarget = {"fsm", Seeds, Run, 1u << 12};

}  // namespace

FUZZ_REGISTER(kTarget)
