// Capsule sets: the input is one resource's data, put into a static archive by the archive
// writer and loaded through the capsule set handler. What loads is built against a small
// skeleton, and every capsule of it is turned into its shadow strip.
#include <vector>

#include "common/code/content/capsule.h"
#include "gfx/skeleton.h"
#include "tools/content/capsulewriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

constexpr NAME_HASH kPackage = 0xCA950000u;
constexpr NAME_HASH kName = 0x77u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const float a[3] = {1, 2, 3}, b[3] = {-4, 5, 0.5f};
    CAPSULE_WRITER_SET s;
    // Run's skeleton has only bones 0x100 and 0x200, so 0x300 here and 0x999 below are names it
    // lacks. The build must still give such spheres bone indices of 0 or 1.
    s.spheres.push_back(CapsuleWriter_Sphere(0x200, a, 0x300, b, 0.25f, 0.75f));
    s.spheres.push_back(CapsuleWriter_Sphere(0x999, b, 0x100, a, 1.5f, 2.5f));
    // Both ends share one bone, one offset and one value: a sphere pair without length.
    s.spheres.push_back(CapsuleWriter_Sphere(0x100, a, 0x100, a, 1.0f, 1.0f));
    // The pairs index the three spheres above and close a ring.
    s.capsules = {{0, 1}, {1, 2}, {2, 0}};
    out->push_back(CapsuleWriter_Write(s));
    CAPSULE_WRITER_SET empty;
    out->push_back(CapsuleWriter_Write(empty));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static SCOCSRESOURCE_HANDLER handler;
    // The comma expression registers the handler and starts the shadow code on the first input
    // only. Environment and handler are static too, and declared first, so they exist by then and
    // outlast each call.
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), CapsuleShadow_Init(), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, SCOCS_RESOURCE_TYPE, data, size, "capsules.iff", "a capsule set",
                         [](const void* d) {
        const int32_t spheres = CapsuleSet_GetSphereCount(d), capsules = CapsuleSet_GetCapsuleCount(d);
        // The counts size the vectors below; a negative one cast to size_t would ask for an
        // enormous allocation.
        FUZZ_CHECK(spheres >= 0 && capsules >= 0 && spheres <= 1 << 16 && capsules <= 1 << 16,
                   "counts of a loaded set do not fit its block");
        BONE bones[2] = {};
        bones[0].nameHash = 0x100;
        bones[1].nameHash = 0x200;
        SKELETON skeleton{};
        skeleton.boneCount = 2;
        skeleton.bones = bones;
        std::vector<CAPSULE_SPHERE> sphereArray(static_cast<size_t>(spheres));
        std::vector<CAPSULE_PAIR> capsuleArray(static_cast<size_t>(capsules));
        CAPSULE_SET set;
        // Both arrays hold exactly the counts read from the resource. The set works on this
        // caller-owned memory, which therefore has to live until the drawing is done.
        CapsuleSet_Build(&set, sphereArray.data(), capsuleArray.data(), &skeleton, d);
        std::vector<WORLD_SPHERE> world(static_cast<size_t>(spheres));
        for (int32_t i = 0; i < spheres; ++i) {
            const CAPSULE_SPHERE& s = sphereArray[static_cast<size_t>(i)];
            FUZZ_CHECK(s.boneA >= 0 && s.boneA < 2 && s.boneB >= 0 && s.boneB < 2, "a bone index past the skeleton");
            // No bone transform is applied: the A-end offset serves directly as the world
            // position, with valueA as the fourth member.
            world[static_cast<size_t>(i)] = WORLD_SPHERE{s.offsetA[0], s.offsetA[1], s.offsetA[2], s.valueA};
        }
        const CAPSULE_LIGHT light = {{0.3f, -0.9f, 0.1f}, 0.5f, 0.01f, 1.0f, 0.0f};
        CapsuleShadow_BeginFrame(&light);
        // The draw has to sit between BeginFrame, which receives the light, and EndFrame.
        CapsuleShadow_DrawSet(&set, world.data());
        CapsuleShadow_EndFrame();
    });
}

const FUZZ_TARGET kTarget = {"capsuleset", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
