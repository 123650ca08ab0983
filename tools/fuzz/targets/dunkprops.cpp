// The dunk contest's game data: archives holding the props' scenes, their animations and their
// volumes, loaded through the scene and collision handlers and taken kind by kind as the props
// load them: a kind is there with both its model and animation, its volume only with sane bounds,
// a run across a taken volume crosses it at most twice with a clearance between 0 and 1, and the
// ball cart is there only with its four slots on it.
#include <cmath>

#include "basketball/code/ai/volume.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/game/dunkpropswriter.h"

namespace {

constexpr NAME_HASH kPackage = 0x5D1C0001u;

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(DunkPropsWriter_Archive());
    DUNKPROPSWRITER_PARTS bare;
    bare.volumes = false;
    out->push_back(DunkPropsWriter_Archive(bare));
    DUNKPROPSWRITER_PARTS still;
    still.animations = false;
    out->push_back(DunkPropsWriter_Archive(still));
    DUNKPROPSWRITER_PARTS slotless;
    slotless.cartSlots = false;
    out->push_back(DunkPropsWriter_Archive(slotless));
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    static COLLISION_RESOURCE_HANDLER volumes;
    static const bool registered = (Resource_RegisterHandler(&env.global, &volumes), true);
    (void)registered;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath(DUNKPROPSWRITER_FILE), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path(DUNKPROPSWRITER_FILE);
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            MATRIX4 at{};
            for (int32_t k = 0; k < 4; ++k) at.m[k][k] = 1.0f;
            for (int32_t kind = 0; kind < DUNK_PROP_KINDS; ++kind) {
                DUNK_PROP_PIECES pieces;
                const int32_t found = DunkProps_FindKind(&env.global, kind, &pieces);
                FUZZ_CHECK(found == (pieces.model != nullptr && pieces.animation != nullptr ? 1 : 0), "a kind is half there");
                VECTOR4 lo, hi;
                if (pieces.volume == nullptr || !DunkProps_VolumeBounds(pieces.volume, &lo, &hi)) continue;
                VECTOR4 points[2];
                float ratio = 0.5f;
                const int32_t n = DunkProps_CrossBox(lo, hi, at, {-1500.0f, 0.0f, 0.0f, 1.0f}, {1500.0f, 0.0f, 0.0f, 1.0f}, points, &ratio);
                FUZZ_CHECK(n >= 0 && n <= 2, "a run crosses a box more than twice");
                FUZZ_CHECK(std::isfinite(ratio) && ratio >= 0.0f && ratio <= 1.0f, "a clearance outside 0 to 1");
            }
            DUNK_CART_PIECES cart;
            if (DunkProps_FindCart(&env.global, &cart)) {
                FUZZ_CHECK(cart.model != nullptr && cart.animation != nullptr, "a cart without its model or animation");
                for (const VECTOR4& p : cart.slots)
                    FUZZ_CHECK(std::fabs(p.x) < 500.0f && std::fabs(p.y) < 500.0f && std::fabs(p.z) < 500.0f, "a cart slot off the cart");
            }
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a dunk contest archive");
}

const FUZZ_TARGET kTarget = {"dunkprops", Seeds, Run, 1u << 17};

}  // namespace

FUZZ_REGISTER(kTarget)
