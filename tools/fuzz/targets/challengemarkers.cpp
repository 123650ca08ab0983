// The drill challenges' marker archives: an archive loaded into the challenge package through the
// scene and collision handlers, every model a challenge looks up found, its materials' render
// state cleared and each band of its clip played; every volume set found registered with a
// transform, swept and removed. A band never leaves the clip.
#include <cmath>

#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/volume.h"
#include "gfx/model.h"
#include "tools/fuzz/fuzz_scene.h"
#include "tools/game/challengewriter.h"

namespace {

constexpr NAME_HASH kModels[] = {CHALLENGE_LINE_MARKER, CHALLENGE_CONE,          CHALLENGE_MOVE_GATE,  CHALLENGE_ARROW,
                                 CHALLENGE_SPOT_MARKER, CHALLENGE_BASKET_MARKER, CHALLENGE_DENY_MARKER, CHALLENGE_RACK};
// These three names are also in kModels, so one archive can supply both a model and a volume set
// under the same name.
constexpr NAME_HASH kVolumes[] = {CHALLENGE_CONE, CHALLENGE_MOVE_GATE, CHALLENGE_RACK};
// Each entry is a number of bands to split the clip into. Together they make 1 + 2 + 4 + 12 + 16 =
// 35 bands, each played four times, or 140 calls for a model.
constexpr int32_t kBands[] = {1, 2, 4, 12, 16};

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    for (int32_t i = 0; i < CHALLENGEWRITER_ARCHIVES; ++i) out->push_back(ChallengeWriter_Archive(i));
    CHALLENGEWRITER_PARTS still;
    // Gives a clip without duration, the case PlayBands must play without having a range to test
    // against.
    still.clipSeconds = 0.0f;
    out->push_back(ChallengeWriter_Archive(1, still));
}

void PlayBands(MODEL_INSTANCE* model)
{
    Challenge_ClearRenderState3(model);
    const float s = Model_GetStartTime(model), e = Model_GetEndTime(model);
    for (int32_t bands : kBands)
        for (int32_t band = 0; band < bands; ++band)
            for (int32_t step = 0; step < 4; ++step) {
                Marker_PlayBand(model, band, bands, 0.4f);
                // When the end is not after the start there is no range to stay in, so the time is
                // tested only for clips with a positive length.
                if (e > s) FUZZ_CHECK(model->time >= s && model->time <= e, "a band left the clip");
            }
}

void Sweep(const VOLUME_SET* set)
{
    MATRIX4 at{};
    for (int32_t k = 0; k < 4; ++k) at.m[k][k] = 1.0f;
    // The matrix is the identity except for a shift of 500 along z. The query below starts at z =
    // 300 and moves by 400 to z = 700, so with radius 30 it passes through the place where the set
    // was put.
    at.m[3][2] = 500.0f;
    Volume_AddSet(set, &at);
    VOLUME_QUERY q{};
    q.mode = 1;
    q.elementMask = 0xFFFF;
    q.radius = 30.0f;
    q.start = VECTOR4{0.0f, 0.0f, 300.0f, 1.0f};
    q.motion = VECTOR4{0.0f, 0.0f, 400.0f, 0.0f};
    VOLUME_HIT hit{};
    Volume_SweepSlide(&q, &hit);
    // The set lives in the loaded context, so it has to leave the volume list before Run unloads
    // that context. Removal names the same set and matrix as the registration.
    Volume_RemoveSet(set, &at);
    Volume_ShutdownAll();
}

void Run(const uint8_t* data, uint32_t size)
{
    FUZZ_RESOURCE_ENV& env = *Fuzz_SceneEnv();
    static COLLISION_RESOURCE_HANDLER volumes;
    // The scene environment comes from a shared helper; only the collision handler is added here,
    // once for all inputs.
    static const bool registered = (Resource_RegisterHandler(&env.global, &volumes), true);
    (void)registered;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("drillschallenge.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("drillschallenge.iff");
    // Taken before the load so CheckClean can compare against it. The inner scope destroys the
    // context first, and a refused archive goes through the same comparison.
    const uint32_t before = env.heap.GetAllocatedCount();
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, CHALLENGE_PACKAGE, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            for (NAME_HASH name : kModels)
                if (MODEL_INSTANCE* m = Challenge_FindModel(u"drillschallenge.iff", name, &env.global)) PlayBands(m);
            for (NAME_HASH name : kVolumes)
                if (const VOLUME_SET* v = Challenge_FindVolume(u"drillschallenge.iff", name, &env.global)) Sweep(v);
            // Has to follow the walks above, since the models and volume sets they use belong to
            // this context.
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, CHALLENGE_PACKAGE) == 1, "the loaded context is not a root");
        }
    }
    env.CheckClean(before, "a drill challenge archive");
}

const FUZZ_TARGET kTarget = {"challengemarkers", Seeds, Run, 1u << 17};

}  // namespace

FUZZ_REGISTER(kTarget)
