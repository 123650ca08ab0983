// Curve animations: the input is one resource's data, put into a static archive by the archive
// writer and loaded through the curve animation handler. What loads is evaluated at its first,
// middle and last frames and past its end, and through kept curve cursors over forward, repeated
// and backward frames, which must give the fresh evaluation's bits; then it is unloaded.
#include "common/code/content/curveanim.h"

#include <cstring>
#include "tools/content/curvewriter.h"
#include "tools/fuzz/fuzz_resource.h"

namespace {

// Loads the input as a curve animation and compares two ways of evaluating it: afresh for a frame,
// and through cursors that carry state from one frame to the next. Seeds writes one animation with
// a single long curve and one with mixed channel kinds. The cursors are cleared once per run and
// then kept through the whole frame list, since that carried state is what the comparison tests.
constexpr NAME_HASH kPackage = 0xC0A70000u;
constexpr NAME_HASH kName = 0x1234u;

// The tangent is given as half-float bits: 0x3C00 is 1.0 and 0xC000 is -2.0.
CURVE_WRITER_KEY Key(int32_t frame, int32_t value, uint32_t inMode, uint32_t outMode, uint16_t tangent = 0)
{
    CURVE_WRITER_KEY k;
    k.frame = frame;
    k.value = value;
    k.inMode = inMode;
    k.outMode = outMode;
    k.tangentHalf = tangent;
    return k;
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    CURVE_WRITER_ANIM a;
    a.lastFrame = 300 + 0x4000;
    a.channelKinds = {0};
    // The last two keys lie 0x4000 (16384) frames apart, against gaps of 100 and 200 before them.
    a.curves.push_back({{Key(0, 1000, 0, 3, 0x3C00), Key(100, -500, 1, 2), Key(300, 2047, 2, 1),
                         Key(300 + 0x4000, -2047, 3, 0, 0xC000)}});
    out->push_back(CurveWriter_Write(a));

    CURVE_WRITER_ANIM b;
    b.lastFrame = 20;
    b.channelKinds = {3, 2, 1, 0};
    for (int32_t i = 0; i < 13; ++i)
        b.curves.push_back({{Key(0, i * 100, 0, 3, 0x3800), Key(7, -i * 50, 2, 1), Key(20, i, 3, 3, 0xBC00)}});
    out->push_back(CurveWriter_Write(b));
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static CURVEANIM_RESOURCE_HANDLER handler;
    static const bool registered = (Resource_RegisterHandler(&env.global, &handler), true);
    (void)registered;
    Fuzz_LoadOneResource(&env, kPackage, kName, CURVEANIM_RESOURCE_TYPE, data, size, "curve.iff",
                         "a curve animation", [](void* d) {
        const CURVE_ANIM* a = static_cast<const CURVE_ANIM*>(d);
        // Has to precede the evaluations, because the arrays below have room for exactly this many
        // channels.
        FUZZ_CHECK(a->channelCount <= CURVEANIM_MAX_CHANNELS, "more than 32 channels loaded");
        MATRIX4 transforms[CURVEANIM_MAX_CHANNELS];
        float scalars[CURVEANIM_MAX_CHANNELS];
        for (int32_t frame : {0, a->lastFrame / 2, static_cast<int32_t>(a->lastFrame), a->lastFrame + 1})
            CurveAnim_Evaluate(a, frame, transforms, scalars);
        static CURVE_CURSOR scalarCursors[CURVEANIM_MAX_CHANNELS];
        static CURVE_CURSOR moveCursors[2 * CURVEANIM_MAX_CHANNELS];
        // The cursors are static, so without clearing they would carry positions from the previous
        // input's curves into this one.
        std::memset(scalarCursors, 0, sizeof scalarCursors);
        std::memset(moveCursors, 0, sizeof moveCursors);
        const int32_t mid = a->lastFrame / 2;
        // The order matters. With a last frame of 20 it runs 0, 1, 1, 10, 11, 20, 21, 0, 10:
        // steps, a repeat, jumps, one frame past the end, then back to the start.
        for (int32_t frame : {0, 1, 1, mid, mid + 1, static_cast<int32_t>(a->lastFrame), a->lastFrame + 1, 0, mid}) {
            float fresh[CURVEANIM_MAX_CHANNELS] = {};
            CurveAnim_Evaluate(a, frame, transforms, fresh);
            uint32_t scalarCount = 0, transformCount = 0;
            // Two bits per channel, lowest channel first, with 0 meaning a scalar. Flags of 0x1B
            // over four channels read 3, 2, 1, 0: three transforms and one scalar.
            for (uint32_t c = 0; c < a->channelCount; ++c)
                ((a->channelFlags >> (2 * c)) & 3u) == 0 ? ++scalarCount : ++transformCount;
            float kept[CURVEANIM_MAX_CHANNELS];
            CurveAnim_EvaluateScalars(a, frame, scalarCursors, CURVEANIM_MAX_CHANNELS, kept);
            // Compares bits, not values, so identical NaNs match while 0.0 and -0.0 differ.
            FUZZ_CHECK(std::memcmp(kept, fresh, scalarCount * sizeof(float)) == 0,
                       "a kept cursor's scalar differs from the fresh evaluation");
            float moves[2 * CURVEANIM_MAX_CHANNELS];
            CurveAnim_EvaluateTranslationXY(a, frame, moveCursors, CURVEANIM_MAX_CHANNELS, moves);
            for (uint32_t t = 0; t < transformCount; ++t)
                FUZZ_CHECK(std::memcmp(&moves[2 * t], &transforms[t].m[3][0], 2 * sizeof(float)) == 0,
                           "a kept cursor's translation differs from the fresh evaluation");
        }
    });
}

const FUZZ_TARGET kTarget = {"curveanim", Seeds, Run, 1u << 14};

}  // namespace

FUZZ_REGISTER(kTarget)
