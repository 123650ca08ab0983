// Static archives through Resource_LoadContext: with and without a work buffer, and with the
// graphics blocks refused. A failed load leaves nothing; a loaded one answers its queries and
// unloads every record it loaded, once.
#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0x57A71C00u;

// Makes runs of up to five equal letters from 'a' to 'i', broken about once in eleven bytes by a
// computed byte. With seed 0, byte 0 is 0, bytes 1 to 4 are 'a', bytes 5 to 9 are 'b' and byte 11
// is 143.
std::vector<uint8_t> Pattern(uint32_t size, uint32_t seed)
{
    std::vector<uint8_t> out(size);
    for (uint32_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>((i * 7 + seed) % 11 == 0 ? i * 13 + seed : 'a' + (i / 5 + seed) % 9);
    return out;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (uint32_t variant = 0; variant < 3; ++variant) {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 128);
        // Block 2 exists in variants 0 and 2, so the SetData call for block 2 below must keep the
        // same condition.
        if (variant != 1) w.AddBlock(RESOURCE_CLASS_DRAM_HIGH, RESOURCE_CLASS_SRAM, 16, variant == 0 ? 12 : 4);
        for (uint32_t k = 0; k < 3 + variant; ++k) {
            // The product wraps at 32 bits and the names still stay distinct: k = 1 gives
            // 0x40001001 and k = 4 gives 0x1004.
            uint32_t r = w.AddResource(0x1000u + k * 0x40000001u, FUZZ_TYPE);
            w.SetData(r, 0, Pattern(40 + k * 10, k));
            // Resource 1 gets no data in block 1, so one resource lacks a part the others have.
            if (k != 1) w.SetData(r, 1, Pattern(300, 10 + k));
            if (variant != 1) w.SetData(r, 2, Pattern(900 + 100 * k, 20 + k));
        }
        out->push_back(w.WriteStatic());
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("static.iff");
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("static.iff"), data, size), "scratch file not written");
    // Pass 0 lends a work buffer, pass 1 gives none and a size of zero, and pass 2 lends it again
    // but hands in the refusing allocator.
    for (uint32_t pass = 0; pass < 3; ++pass) {
        // Counted anew for each pass, so a leftover is reported by the pass that made it.
        const uint32_t before = env.heap.GetAllocatedCount();
        {
            ZQSTATICCONTEXT context;
            const int32_t loaded = Resource_LoadContext(
                &env.global, &context, kPackage, path.c_str(), 0, nullptr, pass == 2 ? &env.refusing : nullptr,
                pass == 1 ? nullptr : env.work.get(), pass == 1 ? 0 : RESOURCE_WORK_BUFFER_MIN, u"fuzz", pass);
            if (loaded) {
                // The queries read the context's directory, so they come before the unload.
                Fuzz_QueryAll(&env, context.directory, kPackage);
                FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
            } else {
                FUZZ_CHECK(context.directory == nullptr, "a failed load kept its directory");
            }
        }
        env.CheckClean(before, "a static archive");
    }
}

const FUZZ_TARGET kTarget = {"static", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
