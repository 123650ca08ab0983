// Uniform art: static archives of uniform-art resources (and the portrait textures beside them)
// loaded through the uniform-art handler, which takes a resource only with its data block. Each
// accepted resource is queried and its block read, then the archive is unloaded.
#include <cstring>

#include "common/code/arena/uniformart.h"
#include "tools/archive/archive.h"
#include "tools/content/uniformartwriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

// Loads each input as an archive twice, first without and then with env.refusing, and touches the
// blocks that the uniform-art handler lets a query return. Run writes the input to a scratch file,
// because the load takes a path, and unloads the package after the last read. The static
// environment keeps its handler registration from one input to the next, while the heap is
// compared within each pass.
constexpr NAME_HASH kPackage = 0x7E770A27u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(UniformArtWriter_PortraitArchive({5, 15}).WriteStatic());
    ARCHIVE_WRITER mixed;
    mixed.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    UniformArtWriter_Add(&mixed, 0x100u, 7);
    // The empty resource sits between two filled ones, so the archive has more to load after it.
    UniformArtWriter_AddEmpty(&mixed, 0x200u);
    UniformArtWriter_Add(&mixed, 0x300u, 999);
    out->push_back(mixed.WriteStatic());
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool registered = (Resource_RegisterHandler(&env.global, UniformArt_GetHandler()), true);
    (void)registered;
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("uniformart.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("uniformart.iff"), data, size), "scratch file not written");
    for (uint32_t pass = 0; pass < 2; ++pass) {
        const uint32_t before = env.heap.GetAllocatedCount();
        {
            // The context must be gone before CheckClean compares the heap, hence the scope around
            // it.
            ZQSTATICCONTEXT context;
            if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr,
                                     pass == 1 ? &env.refusing : nullptr, env.work.get(), RESOURCE_WORK_BUFFER_MIN,
                                     u"fuzz", 1)) {
                RESOURCE_DIRECTORY* dir = context.directory;
                volatile uint32_t sum = 0;
                // The cap of 64 bounds the work when an input declares a large directory.
                for (uint32_t i = 0; i < dir->resourceCount && i < 64; ++i) {
                    const RESOURCE_RECORD* r = dir->resources[i];
                    if (r->type != UNIFORM_ART_TYPE) continue;
                    const uint8_t* block = static_cast<const uint8_t*>(Resource_Query(
                        &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, r->name, r->type, nullptr, 0}));
                    // A resource without a block is no failure here. For the others, adding the
                    // first byte to a volatile sum forces a real read of the block.
                    if (block != nullptr) sum = sum + block[0];
                }
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
            }
        }
        env.CheckClean(before, "a uniform-art archive");
    }
}

const FUZZ_TARGET kTarget = {"uniformart", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
