// Constraint scenes: the input is one resource's main block, put into a static archive by the
// archive writer and loaded through the constraint scene handler (without a graphics block). What
// loads is walked: every constraint node's record lies in the block.
#include <cstring>
#include <vector>

#include "common/code/arena/constraintscene.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/game/constraintwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0xC40D0002u;
constexpr NAME_HASH kName = 0x9Au;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    std::vector<uint8_t> graphics;
    out->push_back(ConstraintWriter_Write(ConstraintWriter_Sample(), &graphics));
    CONSTRAINT_WRITER_SCENE bare;
    bare.constraints = 3;
    bare.withModel = false;
    out->push_back(ConstraintWriter_Write(bare, &graphics));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CONSTRAINTSCENE_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, CONSTRAINTSCENE_TYPE, data, size, "constraints.iff", "a constraint scene",
                         [size](void* d) {
        const uint8_t* block = static_cast<const uint8_t*>(d);
        const CONSTRAINTSCENE* s = static_cast<const CONSTRAINTSCENE*>(d);
        if (s->model == nullptr) return;
        for (uint32_t n = 0; n < s->model->nodeCount; ++n) {
            const uint8_t* node = reinterpret_cast<const uint8_t*>(&s->model->nodes[n]);
            uint32_t type, target;
            std::memcpy(&type, node + CONSTRAINT_NODE_TYPE, 4);
            if (type < 0x70000000u || type > 0x77FFFFFFu) continue;  // only constraint nodes are linked
            std::memcpy(&target, node + CONSTRAINT_NODE_TARGET, 4);
            FUZZ_CHECK(target == 0 || (target >= reinterpret_cast<uintptr_t>(block) && target < reinterpret_cast<uintptr_t>(block) + size),
                       "a constraint node linked outside the block");
        }
    });
}

const FUZZ_TARGET kTarget = {"constraintscene", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
