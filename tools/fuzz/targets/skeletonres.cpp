// Skeleton resources: the input is one resource's data put into a static archive by the archive
// writer; the handler takes it where it lies when there is a main block, and the archive loads
// and unloads leaving nothing behind.
#include <vector>

#include "common/code/content/skeletonres.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0x5CE10000u;
constexpr NAME_HASH kName = 0x5EEu;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(FUZZ_INPUT(64, 0x11));
    out->push_back(FUZZ_INPUT());
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static SKELETON_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    // The first byte chooses whether the resource gets a main block at all.
    const bool withBlock = size == 0 || (data[0] & 1) == 0;
    const int32_t loaded = Fuzz_LoadOneResource(&env, kPackage, kName, SKELETON_RESOURCE_TYPE, data, size,
                                                "skeleton.iff", "a skeleton resource", [](void*) {},
                                                withBlock ? RESOURCE_CLASS_DRAM : RESOURCE_CLASS_VRAM);
    FUZZ_CHECK(!loaded || withBlock, "a skeleton without its main block was taken");
}

const FUZZ_TARGET kTarget = {"skeletonres", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
