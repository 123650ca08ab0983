// Credits resources: the input is one resource's data, put into a static archive by the archive
// writer and loaded through the credits handler. What loads is rolled through page by page
// (every step reads only lines the count names), then unloaded.
#include "common/code/shell/credits.h"
#include "tools/archive/archive.h"
#include "tools/content/creditswriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

// Wraps the input as the data of a single resource, loads the archive as a root context, finds the
// resource by its key and runs the credits roll over it. The environment and the handler are
// shared by all runs, while the archive and context are made anew. The roll reads the loaded data
// in place, so it has to stop before the context is unloaded.
constexpr NAME_HASH kPackage = 0xC0ED0000u;
constexpr NAME_HASH kName = 0x1234u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(CreditsWriter_Write({{1, 0x11, 0}, {2, 0x21, 0x22}, {2, 0x21, 0x23}, {5, 0, 0}, {6, 0, 0},
                                        {3, 0x31, 0}, {4, 0x41, 0x42}, {9, 0, 0}}));
    out->push_back(CreditsWriter_Write({{6, 0, 0}, {5, 0, 0}}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CREDITSRESOURCE_HANDLER handler;
    // Registration sits in a static's initialiser, so it happens once however often Run is called;
    // the handler is static too, so it stays valid for the environment that knows it.
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.SetData(w.AddResource(kName, CREDITS_RESOURCE_TYPE), 0, data, size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("credits.iff"), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("credits.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            const auto* credits = static_cast<const CREDITS_DATA*>(Resource_Query(
                &env.global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, kPackage, kName, CREDITS_RESOURCE_TYPE, nullptr, 0}));
            FUZZ_CHECK(credits != nullptr, "loaded credits cannot be found");
            Credits_StartWith(credits);
            // A roll that does not finish ends after 64 steps of 7.5, an advance of 480 in all.
            for (int32_t frame = 0; frame < 64 && !Credits_IsDone(); ++frame) {
                Credits_Update(7.5f);
                const CREDITS_ROLL* roll = Credits_GetRoll();
                // Equal values pass: a page may be empty, and its end may be the line count
                // itself.
                FUZZ_CHECK(roll->pageFirst <= roll->pageEnd && roll->pageEnd <= credits->count, "page %d..%d of %d",
                           roll->pageFirst, roll->pageEnd, credits->count);
            }
            Credits_Stop();
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    // Checked after the inner scope closes, when the context's destructor has run as well.
    env.CheckClean(before, "a credits resource");
}

const FUZZ_TARGET kTarget = {"credits", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
