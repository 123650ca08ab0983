// Collision volumes: the input is one volume resource's block, put into a static archive (block
// class of the volumes) and loaded through the collision handler. What loads is placed in a
// static slot and swept with spheres and circles, walked and tested for containment.
#include <vector>

#include "basketball/code/ai/volume.h"
#include "tools/collision/volumewriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

// Names the resource both when it is written into the archive and when it is queried after the
// load; the two have to agree for the query to find it.
constexpr NAME_HASH kName = VOLUME_STATIC_NAME_0;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(VolumeWriter_Write(VolumeWriter_ArenaStanchions()));
    out->push_back(VolumeWriter_Write(VolumeWriter_ArenaTable()));
    out->push_back(VolumeWriter_Write({}));
}

// The set belongs to a loaded resource, so its use lies between putting it in static slot 0 and
// Volume_ShutdownAll, which has to come before the caller unloads that resource.
void Exercise(const VOLUME_SET* set)
{
    Volume_SetStaticSet(0, set);
    const VECTOR4 starts[] = {{0, 50, 1540, 1}, {-975, 20, 0, 1}, {0, 0, 0, 1}};
    const VECTOR4 motions[] = {{30, -10, 80, 0}, {-90, 0, 40, 0}, {0, 0, 1700, 0}};
    for (int32_t mode = 0; mode < 2; ++mode) {
        for (int32_t i = 0; i < 3; ++i) {
            VOLUME_QUERY q{};
            q.mode = mode;
            q.elementMask = 0xFFFF;
            q.flags = static_cast<uint8_t>(i == 1 ? VOLUME_QUERY_GROW_TYPE2 | VOLUME_QUERY_BACK_FACES : 0);
            q.radius = 25.0f;
            q.start = starts[i];
            q.motion = motions[i];
            VOLUME_HIT hit{};
            Volume_Sweep(&q, &hit);
            // The second comparison is true only for NaN, so a NaN fraction passes and only a
            // number above 1 fails.
            FUZZ_CHECK(hit.fraction <= 1.0f || hit.fraction != hit.fraction, "a hit past the motion");
            Volume_SweepSlide(&q, &hit);
        }
    }
    VOLUME_ITERATOR it{};
    int32_t walked = 0;
    for (int32_t more = Volume_FindFirst(&it, 0xFFFF); more; more = Volume_FindNext(&it, 0xFFFF)) {
        const VECTOR4 box[2] = {{-2000, -10, -2000, 1}, {2000, 400, 2000, 1}};
        // The answers are not checked; the calls are made so that each walked element's data is
        // read.
        Volume_ElementTouchesBox(&it, 1, box);
        Volume_ElementContains(&it, 1, &starts[0], 30.0f);
        Volume_ElementContains(&it, 0, &starts[1], 30.0f);
        ++walked;
    }
    // A walk that returned elements twice could push the count past the set's own; one that leaves
    // some out still passes.
    FUZZ_CHECK(walked <= set->elementCount, "the walk found more elements than the set holds");
    Volume_ShutdownAll();
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static COLLISION_RESOURCE_HANDLER handler;
    // A static's initialiser runs once, so the handler is registered on the first input only. The
    // handler is static too, because the registration is given its address.
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, VOLUME_BLOCK_CLASS, 16);
    w.SetData(w.AddResource(kName, VOLUME_RESOURCE_TYPE), 0, data, size);
    const std::vector<uint8_t> file = w.WriteStatic();
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("volumes.iff"), file.data(), static_cast<uint32_t>(file.size())),
               "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("volumes.iff");
    // Counted before the context exists and compared after its scope has closed, so the comparison
    // covers refused loads as well as finished ones.
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        // A refused load is a normal outcome for arbitrary bytes and skips the checks inside.
        if (Resource_LoadContext(&env.global, &context, VOLUME_STADIUM_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                 env.work.get(), RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            const void* d = Resource_Query(
                &env.global, 0, RESOURCE_KEY{VOLUME_BLOCK_CLASS, VOLUME_STADIUM_PACKAGE, kName, VOLUME_RESOURCE_TYPE, nullptr, 0});
            FUZZ_CHECK(d != nullptr, "volumes loaded but cannot be found");
            Exercise(static_cast<const VOLUME_SET*>(d));
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, VOLUME_STADIUM_PACKAGE) == 1,
                       "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "collision volumes");
}

const FUZZ_TARGET kTarget = {"volumes", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
