// Instance record, immediate starts, mixes, blend times, headings and the motion block.
#include "common/code/animation/anminstance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "clip_fixture.h"

namespace {

// The values a test varies; MakeClip fixes the rest. cycles is a plain count here and is shifted
// into the flag word by MakeClip, so flags must not already carry bits in that field, as the two
// are simply ORed together.
struct CLIP_SPEC {
    float duration;
    uint32_t cycles;
    uint32_t flags;
    uint32_t attribute;
};

// A two-frame clip with one rotating entry and a root rising by 8 cm.
std::unique_ptr<CLIP_MEMORY> MakeClip(const CLIP_SPEC& s)
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.duration = s.duration;
    c.flags = s.flags | (s.cycles << ANM_CLIP_CYCLE_SHIFT);
    c.attribute = s.attribute;
    CLIP_WRITER_ENTRY e;
    // The second rotation is a quarter turn about y: the cosine and sine of its half angle, 45
    // degrees, are both 0.7071. Tests read rotation.y to tell which frame they were given.
    e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.7071068f, 0.0f, 0.7071068f, 0.0f}};
    c.entries = {e};
    // Root positions are stored in eighths, so 64 reads back as 8.0. The second frame is reached
    // after 1/30 s whatever the duration: at 1/60 s the height is 4, and from 1/30 s to the end it
    // stays 8.
    c.root = {{0, 0, 0, 0}, {0, 64, 0, 0}};
    auto m = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c));
    m->Loaded();
    return m;
}

// Each test starts from a freshly initialised record. Anm_InitInstance leaves pointers in the
// record to its own slots and pose buffer, so in has to stay where it is while a test uses it.
class AnmInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { Anm_InitInstance(&in); }
    ANM_INSTANCE in{};
};

TEST(AnmBlendCurve, PlayerCurveAndDegenerateCurves)
{
    // The cases fit a line from 0.19 at distance 0.2 to 0.29 at 2.0, held flat outside. For 1.1
    // that is half of the way, 0.19 + 0.5 * 0.10 = 0.24. The frozen case ignores the distance and
    // gives 0.2; NaN takes the low end.
    const ANM_BLEND_CURVE* c = Anm_PlayerBlendCurve();
    struct CASE {
        float d;
        bool frozen;
        float want;
    } cases[] = {{0.0f, false, 0.19f}, {0.2f, false, 0.19f}, {1.1f, false, 0.24f}, {2.0f, false, 0.29f},
                 {5.0f, false, 0.29f}, {5.0f, true, 0.2f},   {NAN, false, 0.19f}};
    for (const CASE& k : cases) EXPECT_NEAR(Anm_BlendTimeFromCurve(c, k.frozen, k.d), k.want, 1e-6f) << k.d;
    const ANM_BLEND_CURVE flat = {1.0f, 0.1f, 1.0f, 0.3f, 0.2f};  // x1 = x0: a step, no division
    EXPECT_FLOAT_EQ(Anm_BlendTimeFromCurve(&flat, false, 0.5f), 0.1f);
    EXPECT_FLOAT_EQ(Anm_BlendTimeFromCurve(&flat, false, 1.5f), 0.3f);
}

TEST(AnmMixes, RatesMatchStepsUnlessAClipKeepsItsOwn)
{
    auto a = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto b = MakeClip({1.2f, 2, ANM_CLIP_LOOPING, 0});
    float ra, rb;
    // Steps last 1.0 / 2 = 0.5 s and 1.2 / 2 = 0.6 s. Each rate moves with the weight between its
    // own value and the one that matches the other clip: 1 to 0.5 / 0.6 for the first gives 0.9167
    // half way, and 0.6 / 0.5 to 1 for the second gives 1.1.
    Anm_MatchMixRates(a->Clip(), b->Clip(), 1.0f, 1.0f, 0.5f, &ra, &rb);
    EXPECT_NEAR(ra, 0.9167f, 1e-4f);
    EXPECT_NEAR(rb, 1.1f, 1e-5f);
    EXPECT_NEAR(0.5f / ra, 0.5455f, 1e-4f);
    EXPECT_NEAR(0.6f / rb, 0.5455f, 1e-4f) << "both take their steps together";
    auto own = MakeClip({1.2f, 2, ANM_CLIP_LOOPING, ANM_CLIP_NO_SYNC});
    // One clip with the no-sync attribute is enough to leave both rates as passed in, the ordinary
    // looping clip's included.
    Anm_MatchMixRates(a->Clip(), own->Clip(), 1.0f, 1.3f, 0.5f, &ra, &rb);
    EXPECT_EQ(ra, 1.0f);
    EXPECT_EQ(rb, 1.3f);
    auto empty = MakeClip({1.0f, 2, 0, 0});
    empty->Clip()->duration = 0.0f;  // no step length: rates kept, nothing infinite
    Anm_MatchMixRates(a->Clip(), empty->Clip(), 1.0f, 1.0f, 0.5f, &ra, &rb);
    EXPECT_EQ(ra, 1.0f);
    EXPECT_EQ(rb, 1.0f);
    Anm_MatchMixRates(a->Clip(), b->Clip(), 1.0f, 1.0f, 7.0f, &ra, &rb);  // weight held to 1
    EXPECT_NEAR(ra, 1.0f * 0.5f / 0.6f, 1e-5f);
    EXPECT_NEAR(rb, 1.0f, 1e-6f);
}

TEST(AnmMixes, PhaseTransfersToTheSameFractionOfAStep)
{
    auto a = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto twin = MakeClip({1.0f, 2, ANM_CLIP_LOOPING | ANM_CLIP_MIRRORED, 0});
    auto longer = MakeClip({1.2f, 2, ANM_CLIP_LOOPING, 0});
    // The destination clip comes first. 0.2 s is 0.4 of a 0.5 s step; mirroring adds half a step,
    // so 0.9 of a step is 0.45 s. For 0.8 s the whole step is dropped before the half is added:
    // 0.6 + 0.5 = 1.1 steps, or 0.55 s.
    EXPECT_NEAR(Anm_TransferPhase(twin->Clip(), a->Clip(), 0.2f), 0.45f, 1e-6f);
    EXPECT_NEAR(Anm_TransferPhase(twin->Clip(), a->Clip(), 0.8f), 0.55f, 1e-6f);
    auto one = MakeClip({1.0f, 1, ANM_CLIP_LOOPING, 0});
    auto oneTwin = MakeClip({1.0f, 1, ANM_CLIP_LOOPING | ANM_CLIP_MIRRORED, 0});
    EXPECT_NEAR(Anm_TransferPhase(oneTwin->Clip(), one->Clip(), 0.8f), 0.3f, 1e-6f) << "half a step on, wrapped";
    // 0.7 s is 1.4 steps of the source; the whole step is dropped and 0.4 of the longer 0.6 s step
    // gives 0.24 s.
    EXPECT_NEAR(Anm_TransferPhase(longer->Clip(), a->Clip(), 0.7f), 0.24f, 1e-6f);
    // The same clip returns its time untouched. Going through the step fraction would turn 0.77
    // into 0.27 and jump back a step.
    EXPECT_EQ(Anm_TransferPhase(a->Clip(), a->Clip(), 0.77f), 0.77f);
    EXPECT_EQ(Anm_TransferPhase(longer->Clip(), a->Clip(), INFINITY), 0.0f);
    a->Clip()->duration = 0.0f;
    EXPECT_EQ(Anm_TransferPhase(longer->Clip(), a->Clip(), 0.3f), 0.0f);
}

TEST_F(AnmInstanceTest, InitGivesThePlayerValuesAndReferencesIntoTheRecord)
{
    // The mask has 23 bits against 21 transforms: entries 21 and 22 are in the pose but are not
    // joints, which is why the weight at index 21 is 0.
    EXPECT_EQ(in.jointMask, 0x7FFFFFu);
    EXPECT_EQ(in.transformCount, 21);
    EXPECT_EQ(in.jointMap, Anm_PlayerJointMap());
    EXPECT_FLOAT_EQ(in.jointWeights[0], 2.5f);
    EXPECT_FLOAT_EQ(in.jointWeights[20], 0.05f);
    EXPECT_EQ(in.jointWeights[21], 0.0f);
    EXPECT_EQ(reinterpret_cast<const ANM_POSE_ENTRY*>(Anm_ShownPose(&in)), in.poseBuffer);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(in.poseBuffer) % 16, 0u);
    // The slots alternate between current and outgoing for each side of a mix. These are addresses
    // inside the record, so a byte copy of an instance still refers to the slots of the one it was
    // copied from.
    EXPECT_EQ(in.slotA, &in.slots[0]);
    EXPECT_EQ(in.fromSlotA, &in.slots[1]);
    EXPECT_EQ(in.slotB, &in.slots[2]);
    EXPECT_EQ(in.fromSlotB, &in.slots[3]);
}

// A global because the callback receives only the instance and the pose. A test that counts calls
// has to set it to 0 first.
int g_callbacks;
void CountPose(ANM_INSTANCE*, ANM_POSE*) { g_callbacks++; }

TEST_F(AnmInstanceTest, ImmediateStartsSampleTheClipAndClearTheBlend)
{
    auto a = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0x123});
    auto b = MakeClip({1.2f, 2, ANM_CLIP_LOOPING, 0});
    // Stale blend flags and a pending request are planted here so that the checks below show the
    // start clearing them.
    in.flags = ANM_INSTANCE_BLENDING | ANM_INSTANCE_FROM_MIX | ANM_INSTANCE_MIX;
    in.requestFlags = 5;
    in.poseCallback = CountPose;
    g_callbacks = 0;
    // Starts at time 1.0, the duration itself. Even for a looping clip this shows the last frame,
    // with height 8 and the full quarter turn, and is not wrapped to the first, where both would
    // be 0.
    Anm_InstanceStart(&in, a->Clip(), 1.0f, 1.5f);
    EXPECT_EQ(in.slotA->clip, a->Clip());
    EXPECT_EQ(in.slotA->rate, 1.5f);
    EXPECT_EQ(in.flags, 0u);
    EXPECT_EQ(in.clipAttribute, 0x123u);
    EXPECT_EQ(in.requestFlags, 0u);
    EXPECT_NEAR(in.rootHeight, 8.0f, 1e-4f);
    EXPECT_NEAR(in.poseBuffer[0].rotation.y, 0.7071068f, 1e-3f);
    EXPECT_EQ(g_callbacks, 1);

    // A stands at its first frame with height 0 and B at its end with height 8, so equal weights
    // give 4. The final 0 asks for a plain start, which drops any blend; the rates are the
    // step-matched ones.
    Anm_InstanceStartMix(&in, a->Clip(), b->Clip(), 0.0f, 1.2f, 1.0f, 1.0f, 0.5f, 0);
    EXPECT_EQ(in.flags, uint32_t(ANM_INSTANCE_MIX));
    EXPECT_NEAR(in.slotA->rate, 0.9167f, 1e-4f);
    EXPECT_NEAR(in.slotB->rate, 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(in.slotA->weight, 0.5f);
    EXPECT_FLOAT_EQ(in.slotB->weight, 0.5f);
    EXPECT_NEAR(in.rootHeight, 4.0f, 1e-4f);
    const float halfTurn = std::sin(0.25f * 3.14159265f * 0.5f);  // half of a quarter turn about y
    EXPECT_NEAR(in.poseBuffer[0].rotation.y, halfTurn, 1e-2f);
    EXPECT_EQ(g_callbacks, 2);
}

TEST_F(AnmInstanceTest, KeepingPhaseDuringABlendRetargetsAndRescales)
{
    auto a = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto b = MakeClip({1.2f, 2, ANM_CLIP_LOOPING, 0});
    *in.slotA = {a->Clip(), 0.1f, 2.0f, 1.0f};
    *in.slotB = {b->Clip(), 0.1f, 1.0f, 0.0f};
    // A blend caught half way: 0.2 s of 0.4 s done, with blendInverse the reciprocal of the
    // duration. The three must be scaled together or the fraction done would jump.
    in.flags = ANM_INSTANCE_BLENDING | ANM_INSTANCE_MIX;
    in.blendDuration = 0.4f;
    in.blendInverse = 2.5f;
    in.blendElapsed = 0.2f;
    // The final 1 keeps the running blend. Slot A goes from rate 2.0 to 0.9167, a ratio of 0.4583,
    // so the duration becomes 0.1833 and the elapsed time 0.0917: still half done.
    Anm_InstanceStartMix(&in, a->Clip(), b->Clip(), 0.3f, 0.2f, 1.0f, 1.0f, 0.5f, 1);
    EXPECT_EQ(in.flags, uint32_t(ANM_INSTANCE_BLENDING | ANM_INSTANCE_MIX)) << "still blending";
    const float ratio = in.slotA->rate / 2.0f;
    EXPECT_NEAR(in.blendDuration, 0.4f * ratio, 1e-6f);
    EXPECT_NEAR(in.blendElapsed, 0.2f * ratio, 1e-6f);
    EXPECT_NEAR(in.blendInverse, 2.5f / ratio, 1e-5f);
    EXPECT_FLOAT_EQ(in.slotA->time, 0.3f);
    EXPECT_FLOAT_EQ(in.slotB->weight, 0.5f);
    Anm_SetMixWeight(&in, 1.0f, 1.0f, NAN);  // a NaN weight is 0
    EXPECT_EQ(in.slotB->weight, 0.0f);
    EXPECT_TRUE(std::isfinite(in.blendDuration));
    // Weight 0 has put A's rate back to its own 1.0, so doubling gives exactly 2.0 and not twice
    // the earlier 0.9167.
    Anm_ScaleRates(&in, 2.0f);
    EXPECT_NEAR(in.slotA->rate, 2.0f, 1e-6f);
}

TEST(AnmHeadings, SinCosAndRotation)
{
    ANM_HEADING h;
    // A whole turn is 65536 units, so 16384 is a quarter turn. It carries +z onto +x and leaves y
    // exactly as it was.
    Anm_SetHeadingRecord(&h, 16384);
    EXPECT_NEAR(h.sine, 1.0f, 1e-6f);
    EXPECT_NEAR(h.cosine, 0.0f, 1e-4f);
    VECTOR4 v = {0.0f, 7.0f, 100.0f, 0.0f};
    Anm_RotateByHeading(&h, &v);
    EXPECT_NEAR(v.x, 100.0f, 1e-2f);
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_NEAR(v.z, 0.0f, 1e-2f);
    ANM_INSTANCE in{};
    Anm_InitInstance(&in);
    Anm_SetInstanceHeading(&in, -16384);
    EXPECT_EQ(in.heading, 49152u) << "held as 16 bits";
    EXPECT_NEAR(in.headingSin, -1.0f, 1e-6f);
}

// The pair an angle gets is that of its radians in single precision, whatever was asked before:
// each angle of a sweep past a turn either way, the sweep again backwards, and neighbours asked
// turn about, so that kept answers of other angles are never handed out.
TEST(AnmHeadings, SinCosOfAnAngleAreThoseOfItsRadiansWhateverWasAskedBefore)
{
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    auto check = [&](ANGLE16 a) {
        // 2 is outside the range of both functions, so an output left unwritten cannot match. The
        // comparison is on bits because == treats 0 and -0 as equal.
        float s = 2.0f, c = 2.0f;
        Math_AngleToSinCos(a, &s, &c);
        const float r = static_cast<float>(a) * (3.14159274f / 32768.0f);
        ASSERT_EQ(bits(s), bits(std::sin(r))) << "angle " << a;
        ASSERT_EQ(bits(c), bits(std::cos(r))) << "angle " << a;
    };
    for (ANGLE16 a = -70000; a <= 70000; ++a) check(a);
    for (ANGLE16 a = 70000; a >= -70000; a -= 7) check(a);
    for (ANGLE16 a = -1000; a <= 1000; ++a) {
        check(a);
        check(a + 1);
        check(-a);
    }
    // At the extremes the angle must not be reduced to 16 bits first: INT32_MAX would become -1,
    // whereas as a float it rounds to 2147483648, and the expected value comes from that.
    for (ANGLE16 a : {INT32_MIN, INT32_MAX, 1 << 20, -(1 << 20), 0}) check(a);
}

TEST(AnmHeightAfter, WrapsLoopsAndLimitsOthers)
{
    auto loop = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto once = MakeClip({1.0f, 2, 0, 0});
    EXPECT_NEAR(Anm_ClipHeightAfter(loop->Clip(), 0.0f, 2.0f, 1.0f), 0.0f, 1e-4f) << "wrapped to its start";
    EXPECT_NEAR(Anm_ClipHeightAfter(loop->Clip(), 0.0f, 1.0f / 60.0f, 1.0f), 4.0f, 1e-4f);
    EXPECT_NEAR(Anm_ClipHeightAfter(loop->Clip(), 0.5f, 1e30f, 1.0f), Anm_GetClipRootHeight(loop->Clip(), std::fmod(0.5f + 1e30f, 1.0f)), 1e-4f);
    EXPECT_NEAR(Anm_ClipHeightAfter(once->Clip(), 0.0f, 2.0f, 1.0f), 8.0f, 1e-4f) << "held at its end";
    EXPECT_EQ(Anm_ClipHeightAfter(nullptr, 0.5f, 3.0f, 1.0f), 0.0f);
}

TEST(AnmMotionParams, ResetWritesTheDefaultsAndKeepsTheSpareWords)
{
    ANM_MOTION_PARAMS p;
    uint32_t* w = reinterpret_cast<uint32_t*>(&p);
    for (uint32_t i = 0; i < 27; i++) w[i] = 0xA5A5A5A5u;
    Anm_ResetMotionParams(&p);
    const float inf = std::numeric_limits<float>::infinity();
    // -1 marks a word that must keep its fill pattern, so a default of -1 could not be expressed
    // in this table. Word 18 also has -1 but is tested before that rule, as the integer 1.
    const float want[27] = {1, 0, 1, 0, 1, 0, 0, 1, 0, -1, inf, -1, -inf, -1, -1, -1, 1, -1, -1, -1, -1, -1, -1, -1, 0, -1, 1};
    for (uint32_t i = 0; i < 27; i++) {
        if (i == 18) {
            EXPECT_EQ(w[i], 1u);
        } else if (want[i] == -1.0f) {
            EXPECT_EQ(w[i], 0xA5A5A5A5u) << "word " << i << " unchanged";
        } else {
            float f;
            std::memcpy(&f, &w[i], 4);
            EXPECT_EQ(f, want[i]) << "word " << i;
        }
    }
}

}  // namespace

namespace {

TEST(AnmSlots, AdvanceWrapsLoopsAndHoldsOthers)
{
    auto loop = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto once = MakeClip({1.0f, 2, 0, 0});
    struct CASE {
        const ANM_CLIP* clip;
        // A negative want stands for a range check only, since 1e30 leaves no exact time to
        // expect. Without a clip the time runs freely, 0.5 + 2.0 * 1.0 = 2.5, and a NaN rate
        // leaves it where it was.
        float time, rate, step, want;
    } cases[] = {{loop->Clip(), 0.9f, 1.0f, 0.3f, 0.2f},  {loop->Clip(), 0.5f, 1.0f, 1e30f, -1.0f},
                 {once->Clip(), 0.9f, 1.0f, 0.3f, 1.0f},  {once->Clip(), 0.1f, -1.0f, 0.3f, 0.0f},
                 {nullptr, 0.5f, 2.0f, 1.0f, 2.5f},       {once->Clip(), 0.4f, NAN, 1.0f, 0.4f}};
    for (const CASE& k : cases) {
        ANM_CLIP_SLOT s = {k.clip, k.time, k.rate, 1.0f};
        Anm_AdvanceSlot(&s, k.step);
        if (k.want < 0.0f) {
            EXPECT_TRUE(s.time >= 0.0f && s.time < 1.0f) << "a far step still ends in the clip";
        } else {
            EXPECT_NEAR(s.time, k.want, 1e-5f) << k.time << " " << k.rate << " " << k.step;
        }
    }
}

TEST(AnmSlots, RootDeltaWrapsALoopAndStopsAtTheEndOfOthers)
{
    auto loop = MakeClip({1.0f, 2, ANM_CLIP_LOOPING, 0});
    auto once = MakeClip({1.0f, 2, 0, 0});
    ANM_ROOT_SAMPLE d{};
    const ANM_CLIP_SLOT inside = {once->Clip(), 0.0f, 1.0f, 1.0f};
    ASSERT_TRUE(Anm_SlotRootDelta(&d, &inside, 0.5f));
    EXPECT_NEAR(d.y, 8.0f, 1e-4f);
    const ANM_CLIP_SLOT before = {once->Clip(), -0.5f, 1.0f, 1.0f};
    EXPECT_FALSE(Anm_SlotRootDelta(&d, &before, 0.1f));
    const ANM_CLIP_SLOT past = {once->Clip(), 0.9f, 1.0f, 1.0f};
    EXPECT_FALSE(Anm_SlotRootDelta(&d, &past, 0.5f));
    const ANM_CLIP_SLOT wrapping = {loop->Clip(), 0.9f, 1.0f, 1.0f};
    // 0.9 + 0.11 wraps to 0.01, where the root has risen 8 * 0.01 * 30 = 2.4. y is that height
    // itself; a difference from the height at 0.9 would be -5.6.
    ASSERT_TRUE(Anm_SlotRootDelta(&d, &wrapping, 0.11f));
    EXPECT_NEAR(d.y, 2.4f, 1e-3f) << "the height 0.01 s after the start again";
    EXPECT_EQ(inside.time, 0.0f) << "the slot is not changed";
}

}  // namespace

// A whole copy of an instance carries the stamp with the entries, and the two part with their next
// writes. A copy whose pose still points into the first's buffer writes there: no stamp given
// before that write is trusted again, and one given after it is.
TEST_F(AnmInstanceTest, APoseStampHoldsAcrossCopiesOfTheWholeInstance)
{
    ANM_INSTANCE copy;
    std::memcpy(static_cast<void*>(&copy), &in, sizeof(in));
    // The copied pointer still names the buffer of in, and a stamp is reported only for an
    // instance that shows its own buffer. slotA and the other slot pointers are left alone, as
    // this test reads no slots.
    copy.pose = reinterpret_cast<ANM_POSE*>(copy.poseBuffer);
    EXPECT_EQ(Anm_GetPoseStamp(&copy), Anm_GetPoseStamp(&in));
    Anm_WritePose(&copy)->entry[2].translation.z = 5.0f;
    EXPECT_NE(Anm_GetPoseStamp(&copy), Anm_GetPoseStamp(&in));
    EXPECT_NE(Anm_GetPoseStamp(&in), 0u);

    ANM_INSTANCE alias;
    std::memcpy(static_cast<void*>(&alias), &in, sizeof(in));  // its pose is still the first's buffer
    EXPECT_EQ(Anm_GetPoseStamp(&alias), 0u) << "not its own buffer";
    Anm_WritePose(&alias)->entry[2].translation.z = 6.0f;
    EXPECT_EQ(in.poseBuffer[2].translation.z, 6.0f);
    EXPECT_EQ(Anm_GetPoseStamp(&in), 0u) << "written through another's pose";
    // The copy loses its stamp too, although its own buffer was not touched: a write through a
    // foreign pose invalidates all stamps given earlier, as the owner of the buffer is not looked
    // up.
    EXPECT_EQ(Anm_GetPoseStamp(&copy), 0u);
    Anm_WritePose(&in);
    EXPECT_NE(Anm_GetPoseStamp(&in), 0u) << "its own write after that";
}
