// Skeleton resources: the input is one resource's data put into a static archive by the archive
// writer; the handler takes it where it lies when there is a main block, and the archive loads
// and unloads leaving nothing behind.
#include <vector>

#include "common/code/content/skeletonres.h"
#include "tools/archive/archive.h"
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
    ARCHIVE_WRITER w;
    w.AddBlock(withBlock ? RESOURCE_CLASS_DRAM : RESOURCE_CLASS_VRAM, withBlock ? RESOURCE_CLASS_DRAM : RESOURCE_CLASS_VRAM,
               16);
    w.SetData(w.AddResource(kName, SKELETON_RESOURCE_TYPE), 0, data, size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("skeleton.iff"), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("skeleton.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        const int32_t loaded = Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr,
                                                    env.work.get(), RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1);
        FUZZ_CHECK(!loaded || withBlock, "a skeleton without its main block was taken");
        if (loaded) {
            const void* d = Resource_Query(
                &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, kName, SKELETON_RESOURCE_TYPE, nullptr, 0});
            FUZZ_CHECK(d != nullptr, "a loaded skeleton cannot be found");
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a skeleton resource");
}

const FUZZ_TARGET kTarget = {"skeletonres", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
