// The three-point shootout's game data: archives holding the rack, cart and meter scenes and the
// rack's and cart's volumes, loaded through the scene and collision handlers and taken by the
// shootout's scene load, which refuses a scene lacking a model, a node or a sane volume. What it
// takes lies on the court and its slots at the racks.
#include <cmath>

#include "basketball/code/ai/volume.h"
#include "hpl/code/gamemodes/shootout.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/game/shootoutwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0x3B700001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(ShootoutWriter_Archive());
    SHOOTOUTWRITER_PARTS few;
    few.slots = 3;
    out->push_back(ShootoutWriter_Archive(few));
    SHOOTOUTWRITER_PARTS bare;
    bare.meter = false;
    bare.volumes = false;
    out->push_back(ShootoutWriter_Archive(bare));
}

bool Finite(const VECTOR4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    static COLLISION_RESOURCE_HANDLER volumes;
    static const bool registered = (Resource_RegisterHandler(&env.global, &volumes), true);
    (void)registered;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("three_pt_shootout.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("three_pt_shootout.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            static SHOOTOUT_SCENE scene;
            if (ThreePtShootout_LoadScene(&env.global, &scene)) {
                for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) {
                    FUZZ_CHECK(Finite(scene.rackSpots[i]), "a rack spot is not a place");
                    FUZZ_CHECK(std::fabs(scene.rackTransforms[i].m[3][0]) < 2000.0f, "a rack stands off the court");
                }
                for (int32_t s = 0; s < SHOOTOUT_RACK_BALLS; ++s) FUZZ_CHECK(Finite(scene.ballSlots[s]), "a slot is not a place");
                FUZZ_CHECK(Finite(scene.cartSpot), "the cart spot is not a place");
                FUZZ_CHECK(scene.rack != nullptr && scene.cart != nullptr && scene.meter != nullptr, "a taken scene lacks a model");
            }
            scene = SHOOTOUT_SCENE{};
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a shootout archive");
}

const FUZZ_TARGET kTarget = {"shootoutscene", Seeds, Run, 1u << 17};

}  // namespace

FUZZ_REGISTER(kTarget)
