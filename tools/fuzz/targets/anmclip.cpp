// Single-actor clips: the input is up to three resources' data (split into parts), put into a
// static archive by the archive writer under three names and loaded through the clip handler,
// so aliases find their sources before and after them. What loads is sampled and queried, then
// unloaded.
#include "common/code/animation/anmclip.h"
#include "tools/anim/clipwriter.h"
#include "tools/anim/movespackage.h"
#include "tools/fuzz/targets/anm_exercise.h"

namespace {

constexpr NAME_HASH kPackage = 0xA0A70000u;
constexpr NAME_HASH kNames[3] = {0x100u, 0x200u, 0x300u};

CLIP_WRITER_CLIP SeedClip(uint32_t frames, uint32_t flags)
{
    CLIP_WRITER_CLIP c;
    c.frames = frames;
    c.flags = flags;
    c.duration = static_cast<float>(frames > 1 ? frames - 1 : 1) / 30.0f;
    c.entries.resize(3);
    c.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.8f, 0.6f, 0.0f, 0.0f}};
    c.entries[0].translations = {{1.0f, 2.0f, 3.0f}};
    c.entries[2].rotations = {{0.5f, 0.5f, 0.5f, 0.5f}};
    c.entries[2].selectors = {1};
    for (uint32_t f = 0; f < frames; ++f) c.root.push_back({static_cast<int16_t>(8 * f), 16, 0, static_cast<int16_t>(f)});
    c.tokens = {{20, 0.0f, {1, 2}}, {21, c.duration, {}}};
    c.packed = {{{{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}}};
    c.shapes = {{{3, 0}, {5, 1000}}, {}};
    return c;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const CLIP_WRITER_CLIP a = SeedClip(4, 0), b = SeedClip(1, ANM_CLIP_NO_ROOT_ANGLE | ANM_CLIP_LOOPING);
    out->push_back(Fuzz_JoinParts({ClipWriter_Write(a)}));
    // An alias before its source, and one after.
    out->push_back(Fuzz_JoinParts({ClipWriter_WriteAlias(a, kNames[1], ANM_CLIP_MIRRORED, 0, 1.0f, a.duration),
                                   ClipWriter_Write(a), ClipWriter_WriteAlias(a, kNames[1], 0, 0, 2.0f, 0.5f)}));
    out->push_back(Fuzz_JoinParts({ClipWriter_Write(b), ClipWriter_WriteAlias(b, kNames[0], ANM_CLIP_MIRRORED, 0,
                                                                               1.0f, b.duration)}));
    // The moves clip package's placeholders: a looping dribble with its hand and hot-spot tokens,
    // a turning start that follows its root.
    MOVES_CLIP_SPEC dribble;
    dribble.speed = 300.0f;
    dribble.looping = 1;
    dribble.handToken = 20;
    dribble.bounces = {0.0f, 0.5f};
    MOVES_CLIP_SPEC start;
    start.duration = 0.5f;
    start.speed = 200.0f;
    start.direction = start.turn = 16384;
    out->push_back(Fuzz_JoinParts({ClipWriter_Write(MovesPackage_Clip(dribble)), ClipWriter_Write(MovesPackage_Clip(start))}));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static ANM_RESOURCE_SINGLE_ACTOR_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    const std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 3);
    const uint32_t before = env.heap.GetAllocatedCount();
    Fuzz_LoadAnmParts(env, kPackage, kNames, ANM_TYPE_SINGLE_ACTOR, parts, "anmclip.iff", [](void* found) {
        FUZZ_CHECK(found != nullptr, "a loaded clip cannot be found");
        Fuzz_ExerciseClip(static_cast<const ANM_CLIP*>(found));
    });
    env.CheckClean(before, "a clip archive");
}

const FUZZ_TARGET kTarget = {"anmclip", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
