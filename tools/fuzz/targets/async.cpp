// Async archives: the directory and the data file it names ("async.dat" in the current folder).
// Every resource is asked for, in every block class, with one and with two slots, and the reads
// run inline in the context's service until nothing is left to do.
#include "core/lib.h"
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"
#include "zqresource/asynccontext.h"

namespace {

constexpr NAME_HASH kPackage = 0xA5F0C000u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (uint32_t variant = 0; variant < 2; ++variant) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
        w.AddBlock(RESOURCE_CLASS_VRAM_HIGH, RESOURCE_CLASS_VRAM, 64, variant ? 0 : 11);
        // Variant 0 writes four resources and variant 1 five. The first gets the name 0x101, 40
        // bytes of 'b' in block 0 and 800 bytes of 'q' in block 1.
        for (NAME_HASH n = 1; n <= 4 + variant; ++n) {
            uint32_t r = w.AddResource(n * 0x100u + 1, FUZZ_TYPE);
            w.SetData(r, 0, std::vector<uint8_t>(30 + n * 10, static_cast<uint8_t>('a' + n)));
            // Resource 3 stays without data in block 1, so the seeds also cover a query for a
            // class the resource has nothing in.
            if (n != 3) w.SetData(r, 1, std::vector<uint8_t>(700 + n * 100, static_cast<uint8_t>('p' + n % 3)));
        }
        FUZZ_INPUT data;
        FUZZ_INPUT directory = w.WriteAsync(u"async.dat", &data);
        // The order matters: Run takes part 0 as the directory and part 1 as the data file.
        out->push_back(Fuzz_JoinParts({directory, data}));
    }
}

// Services the context until one pass leaves every slot idle, meaning nothing wanted and its
// request finished. Reads still pending after 64 passes count as a failure, so a read that never
// ends cannot hang the run.
void Settle(ZQASYNCCONTEXT* context)
{
    for (int i = 0; i < 64; ++i) {
        context->Service();
        bool busy = false;
        for (uint32_t k = 0; k < context->slotCount; ++k)
            busy = busy || context->slotArray[k].wanted != nullptr || !context->slotArray[k].request.finished;
        if (!busy) return;
    }
    Fuzz_Fail("the reads did not settle");
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 2);
    if (parts.empty()) return;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("async.iff"), parts[0].data, parts[0].size), "scratch file not written");
    // An input of one part still writes a data file, of zero bytes, so the directory's reads meet
    // an empty file and not the previous input's data.
    const FUZZ_PART d = parts.size() > 1 ? parts[1] : FUZZ_PART{data, 0};
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("async.dat"), d.data, d.size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("async.iff");
    for (uint32_t slots = 1; slots <= 2; ++slots) {
        // Counted before the context exists and compared after its scope closes, so whatever its
        // destructor frees is included.
        const uint32_t before = env.heap.GetAllocatedCount();
        {
            ZQASYNCCONTEXT context;
            context.slotCount = slots;
            context.worker = nullptr;
            if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                     RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
                RESOURCE_DIRECTORY* dir = context.directory;
                // The second round asks for everything again after the other resources have passed
                // through the one or two slots.
                for (uint32_t round = 0; round < 2; ++round) {
                    // The resource count comes from the input, so the cap bounds the work.
                    for (uint32_t i = 0; i < dir->resourceCount && i < 64; ++i) {
                        const RESOURCE_RECORD* r = dir->resources[i];
                        for (NAME_HASH c : {RESOURCE_CLASS_DRAM, RESOURCE_CLASS_VRAM}) {
                            Resource_Query(&env.global, static_cast<int32_t>(i % 3),
                                           RESOURCE_KEY{c, 0, r->name, r->type, nullptr, 0});
                            // Settling after each query means the next one starts with idle slots.
                            Settle(&context);
                        }
                    }
                }
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
            }
        }
        env.CheckClean(before, "an async archive");
    }
}

const FUZZ_TARGET kTarget = {"async", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
