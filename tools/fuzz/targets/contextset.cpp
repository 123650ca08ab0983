// Context sets: the set's directory and two member archives it names ("m0.iff", "m1.iff" in
// the current folder). Each member is loaded into the reserved regions in turn; the set's
// unload leaves nothing.
#include <cstring>

#include "tools/archive/archive.h"
#include "tools/fuzz/fuzz_resource.h"
#include "zqresource/zqcontextset.h"

namespace {

// Joins a set file and two member archives into one input; Run splits it again, writes the parts
// to scratch files and loads the set as a root context. The loaded set's directory then supplies
// the packages that are tried in one member context. The resource environment lives across runs,
// so a run has to unload the member, then the root, and end with the allocation count it began
// with.
constexpr NAME_HASH kSet = 0x5E7F0220u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (uint32_t variant = 0; variant < 2; ++variant) {
        ARCHIVE_WRITER a, b;
        uint32_t k = 0;
        for (ARCHIVE_WRITER* w : {&a, &b}) {
            w->AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 4);
            w->AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM, 32, variant ? 0 : 9);
            // k is 0 for a and 1 for b: a gets two resources of 60 and 500 bytes, b three of 110
            // and 800, so the regions are fitted to members of unequal size.
            for (uint32_t j = 0; j < 2 + k; ++j) {
                uint32_t r = w->AddResource(100 + j, FUZZ_TYPE);
                w->SetData(r, 0, std::vector<uint8_t>(60 + 50 * k, static_cast<uint8_t>('a' + j)));
                w->SetData(r, 1, std::vector<uint8_t>(500 + 300 * k, static_cast<uint8_t>('k' + j)));
            }
            ++k;
        }
        std::vector<CONTEXTSET_REGION> regions;
        uint32_t arena = 0;
        Archive_FitContextSet({&a, &b}, &regions, &arena);
        FUZZ_INPUT set = Archive_WriteContextSet(regions, {{0xA0u, u"m0.iff"}, {0xB0u, u"m1.iff"}}, arena, 8);
        out->push_back(Fuzz_JoinParts({set, a.WriteStatic(), b.WriteStatic()}));
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 3);
    if (parts.empty()) return;
    const char* names[3] = {"set.iff", "m0.iff", "m1.iff"};
    for (uint32_t i = 0; i < 3; ++i) {
        // A missing part is written as an empty file, so a short input does not load a member left
        // by an earlier run.
        const FUZZ_PART p = i < parts.size() ? parts[i] : FUZZ_PART{data, 0};
        FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(names[i]), p.data, p.size), "scratch file not written");
    }
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("set.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT member;  // outlives the set, which unloads it
        ZQCONTEXTSET set;
        if (Resource_LoadContext(&env.global, &set, kSet, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            const CONTEXTSET_DIRECTORY* d = reinterpret_cast<const CONTEXTSET_DIRECTORY*>(set.directory);
            std::vector<NAME_HASH> packages;
            // The count comes from the input, so the list stops at eight.
            for (uint32_t i = 0; d != nullptr && i < d->memberCount && i < 8; ++i) packages.push_back(d->members[i].package);
            packages.push_back(0x12345u);  // not a member
            // Nothing is unloaded between loads, and the second round asks for the first package
            // again after the others were tried.
            for (uint32_t round = 0; round < 2; ++round) {
                for (NAME_HASH p : packages) {
                    if (ContextSet_LoadMember(&set, &member, p, 1)) {
                        Fuzz_QueryAll(&env, member.directory, 0);
                    }
                }
            }
            // Reached even when no load succeeded. The check for live records comes before the
            // root's unload, so it shows what the member's unload alone left.
            ContextSet_UnloadMember(&set);
            FUZZ_CHECK(env.handler.live.empty(), "the member's unload left records loaded");
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kSet) == 1, "the loaded set is not a root");
        }
    }
    env.CheckClean(before, "a context set");
}

const FUZZ_TARGET kTarget = {"contextset", Seeds, Run, 1u << 16};

}  // namespace

FUZZ_REGISTER(kTarget)
