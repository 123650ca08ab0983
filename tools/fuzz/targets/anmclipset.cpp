// Clip sets: the input is up to three resources' data (split into parts), put into a static
// archive by the archive writer under three names and loaded through the clip-set handler, so
// alias sets find their sources before and after them. Every clip of what loads is sampled and
// queried, then the archive is unloaded.
#include "common/code/animation/anmclip.h"
#include "tools/anim/clipwriter.h"
#include "tools/fuzz/targets/anm_exercise.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0A80000u;
constexpr NAME_HASH kNames[3] = {0x100u, 0x200u, 0x300u};

CLIP_WRITER_CLIP SeedClip(uint32_t frames, uint32_t entries)
{
    CLIP_WRITER_CLIP c;
    c.frames = frames;
    c.duration = static_cast<float>(frames) / 30.0f;
    c.entries.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) c.entries[i].rotations = {{0.8f, 0.0f, 0.6f, 0.0f}};
    c.entries[0].translations = {{1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}};
    c.root.resize(frames);
    c.tokens = {{22, 0.1f, {5}}};
    c.shapes = {{{1, 0}, {1, 300}}};
    return c;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const std::vector<CLIP_WRITER_CLIP> pair = {SeedClip(3, 2), SeedClip(2, 5)};
    out->push_back(Fuzz_JoinParts({ClipWriter_WriteSet(pair)}));
    out->push_back(Fuzz_JoinParts({ClipWriter_WriteAliasSet(pair, 2, kNames[1], ANM_CLIP_MIRRORED),
                                   ClipWriter_WriteSet(pair), ClipWriter_WriteAliasSet(pair, 1, kNames[1], 0)}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 3);
    const uint32_t before = env.heap.GetAllocatedCount();
    Fuzz_LoadAnmParts(env, kPackage, kNames, ANM_TYPE_MULTIPLE_ACTOR, parts, "anmset.iff", [](void* found) {
        const ANM_CLIP_SET* set = static_cast<const ANM_CLIP_SET*>(found);
        FUZZ_CHECK(set != nullptr, "a loaded set cannot be found");
        FUZZ_CHECK(set->count >= 1 && set->count <= ANM_CLIP_SET_MAX_ENTRIES, "a set of %u entries loaded", set->count);
        for (uint32_t k = 0; k < set->count; ++k) Fuzz_ExerciseClip(Anm_ClipSetClip(set, k));
    });
    env.CheckClean(before, "a clip-set archive");
}

const FUZZ_TARGET kTarget = {"anmclipset", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
