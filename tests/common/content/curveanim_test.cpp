/*
 * Checks compressed key-frame curves: the bytes they are written as, the values they evaluate to,
 * the cursors that keep their place between frames, and the refusal of damaged data. Most tests
 * build a CURVE_WRITER_ANIM, load it through an archive with LoadOne and evaluate single frames.
 * The results are compared with a Hermite reference, with values worked out by hand, or with a
 * fresh decoder that has no history. Frames run at 60 a second, and a stored value is a whole
 * number over 2047.
 */
#include "common/code/content/curveanim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/common/content/content_fixture.h"
#include "tools/content/curvewriter.h"

namespace {

constexpr NAME_HASH kName = 0x0C0FFEE0u;

// Builds one key. The modes choose the slope on each side: 0 is flat, 1 follows the segment on
// that side, 2 runs through both neighbours and 3 takes the stored tangent. There is one tangent
// per key, a half float that matters only where a mode is 3.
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

// Steps of 100 (one byte), 200 (two bytes) and 0x4000 (four bytes); stored tangents on the first
// and last keys, every other mode in between.
CURVE_WRITER_ANIM ThreeStepForms()
{
    CURVE_WRITER_ANIM a;
    // Frame 16684, the same as the last key, so the curve has a key for its whole length.
    a.lastFrame = 300 + 0x4000;
    a.channelKinds = {0};
    a.curves.push_back({{Key(0, 1000, 0, 3, 0x3C00), Key(100, -500, 1, 2), Key(300, 2047, 2, 1),
                         Key(300 + 0x4000, -2047, 3, 0, 0xC000)}});
    return a;
}

// One key of the reference: time in seconds, value, and the slopes per second arriving at and
// leaving the key.
struct REF_KEY {
    double t, y, in, out;
};

// Evaluates the cubic between two keys. The slopes are per second while s runs from 0 to 1, so
// both are multiplied by the segment length h. At s = 0.5 the weights are 0.5 and 0.5 for the
// values, 0.125 and -0.125 for the slopes. Doubles keep the reference's own rounding far below the
// tolerances used.
double RefHermite(const REF_KEY& a, const REF_KEY& b, double t)
{
    const double h = b.t - a.t, x = t - a.t;
    const double s = x / h, h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s,
                 h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
    return h00 * a.y + h10 * h * a.out + h01 * b.y + h11 * h * b.in;
}

class CurveAnimTest : public ::testing::Test {
protected:
    // Writes the animation as a resource, loads it into the fixture's archive and returns its data
    // there, or null if the load is refused. The archive owns the memory, so the pointer is good
    // only while that archive stays loaded.
    const CURVE_ANIM* LoadOne(const CURVE_WRITER_ANIM& anim)
    {
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        CurveWriter_AddToArchive(&w, 0, kName, anim);
        if (!archive.Load(w.WriteStatic())) return nullptr;
        return static_cast<const CURVE_ANIM*>(archive.Data(kName, CURVEANIM_RESOURCE_TYPE));
    }
    // Declared before the archive, which is given the addresses of both the environment and the
    // handler; members are destroyed in reverse, so the archive goes first.
    RESOURCE_TEST_ENV env;
    CURVEANIM_RESOURCE_HANDLER handler;
    CONTENT_ARCHIVE archive{&env, &handler};
};

TEST_F(CurveAnimTest, StepFormsUseOneTwoAndFourBytes)
{
    struct Case {
        uint32_t step;
        std::vector<uint8_t> bytes;
    };
    // The cases sit on the borders between forms. Two bytes hold the step less 0x80 with the top
    // bit set: 0x3FFF becomes 0x3F7F and is written BF 7F. The four-byte cases start with BF 80
    // and end with the step less 0x4000, so 0x4123 ends in 01 23.
    const Case cases[] = {{127, {0x7F}}, {128, {0x80, 0x00}}, {0x3FFF, {0xBF, 0x7F}}, {0x4000, {0xBF, 0x80, 0, 0}},
                          {0x4123, {0xBF, 0x80, 0x01, 0x23}}};
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        CurveWriter_AppendStep(&out, c.step);
        EXPECT_EQ(out, c.bytes) << "step " << c.step;
    }
}

TEST(CurveHalf, HalvesDecodeWithoutInfinities)
{
    EXPECT_EQ(Curve_HalfToFloat(0x3C00), 1.0f);
    // The smallest subnormal half, 2^-24; the next line is the same with the sign bit set.
    EXPECT_EQ(Curve_HalfToFloat(0x0001), std::ldexp(1.0f, -24));
    EXPECT_EQ(Curve_HalfToFloat(0x8001), -std::ldexp(1.0f, -24));
    EXPECT_EQ(Curve_HalfToFloat(0x0000), 0.0f);
    EXPECT_EQ(Curve_HalfToFloat(0xC000), -2.0f);
    // Exponent 31 less the bias of 15 gives 2^16 = 65536, where an IEEE half would be infinity.
    EXPECT_EQ(Curve_HalfToFloat(0x7C00), 65536.0f) << "exponent 31 is an ordinary exponent";
}

TEST_F(CurveAnimTest, ACurveWithoutKeyOrTangentStreamsReadsNothing)
{
    // A scalar channel whose key words, tangents or time steps are absent evaluates to a value
    // without reading through the missing arrays.
    uint32_t descriptor = CurveDesc_Make(0, 0, 0);
    // A key word carries its value in the upper 12 bits and its tangent modes in the low four.
    uint16_t keys[2] = {static_cast<uint16_t>(100 << 4 | CURVE_TANGENT_STORED), static_cast<uint16_t>(200 << 4)};
    const struct {
        uint16_t* keyWords;
        const char* what;
    } cases[] = {{nullptr, "no key words"}, {keys, "a stored tangent with no tangent stream"}};
    for (const auto& c : cases) {
        // Zeroed, so whatever is not set below stays null: tangents and time steps in both cases,
        // key words in the first.
        CURVE_ANIM anim{};
        anim.lastFrame = 10;
        anim.channelCount = 1;
        anim.descriptors = &descriptor;
        anim.keyWords = c.keyWords;
        float v = -1.0f;
        CurveAnim_Evaluate(&anim, 5, nullptr, &v);
        // Only a finite result is asked for, since no particular value is defined for a curve with
        // parts absent.
        EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

TEST_F(CurveAnimTest, ValuesFollowAHermiteReferenceAcrossAllStepForms)
{
    const CURVE_ANIM* anim = LoadOne(ThreeStepForms());
    ASSERT_NE(anim, nullptr);
    float v = -1;
    // At the first key nothing is interpolated, so the comparison can be exact.
    CurveAnim_Evaluate(anim, 0, nullptr, &v);
    EXPECT_EQ(v, 1000.0f / 2047.0f) << "frame 0 is the first key exactly";

    // Reference keys: times in seconds, slopes by the tangent modes.
    const double y[4] = {1000 / 2047.0, -500 / 2047.0, 1.0, -1.0};
    const double t[4] = {0, 100 / 60.0, 300 / 60.0, (300 + 0x4000) / 60.0};
    // Slope of the straight line between two keys. With i and j one apart it is the segment mode,
    // with a key between them the neighbour mode.
    const auto slope = [&](int i, int j) { return (y[j] - y[i]) / (t[j] - t[i]); };
    const REF_KEY k[4] = {
        {t[0], y[0], 0, 1.0},                       // out: stored 1.0
        {t[1], y[1], slope(0, 1), slope(0, 2)},     // in: segment; out: neighbours
        {t[2], y[2], slope(1, 3), slope(2, 3)},     // in: neighbours; out: segment
        {t[3], y[3], -2.0, 0},                      // in: stored -2.0
    };
    // Frames on, just before and just after the inner keys test the change of segment; the later
    // ones lie in the long segment reached by the four-byte step.
    for (int32_t frame : {1, 37, 99, 100, 101, 250, 299, 301, 5000, 16000, 300 + 0x4000}) {
        // A key belongs to two segments that meet there with the same value, so giving it to the
        // earlier one is enough.
        const int seg = frame <= 100 ? 0 : (frame <= 300 ? 1 : 2);
        const double expected = RefHermite(k[seg], k[seg + 1], frame / 60.0);
        CurveAnim_Evaluate(anim, frame, nullptr, &v);
        // The tolerance grows with the value, because the curve leaves the range of its keys: the
        // last segment lasts about 273 s and arrives with slope -2, which lifts it to about 32 at
        // frame 5000.
        EXPECT_NEAR(v, expected, 2e-4 * (1 + std::fabs(expected))) << "frame " << frame;
    }
    float last;
    CurveAnim_Evaluate(anim, 300 + 0x4000, nullptr, &last);
    EXPECT_NEAR(last, -1.0f, 1e-5f);
    // Includes the largest int32, which must neither overflow nor run past the key stream.
    for (int32_t frame : {300 + 0x4000 + 1, 60000, 0x7FFFFFFF}) {
        CurveAnim_Evaluate(anim, frame, nullptr, &v);
        EXPECT_EQ(v, last) << "frames past the end hold the last key, frame " << frame;
    }
}

TEST_F(CurveAnimTest, FlatKeysEaseInAndOut)
{
    CURVE_WRITER_ANIM a;
    a.lastFrame = 60;
    a.channelKinds = {0};
    // Both slopes are zero, so the cubic is left with 3 s^2 - 2 s^3. Frames 6, 30 and 54 of 60 are
    // s = 0.1, 0.5 and 0.9; the first gives 0.03 - 0.002 = 0.028 and the last, by symmetry, 1 -
    // 0.028.
    a.curves.push_back({{Key(0, 0, 0, 0), Key(60, 2047, 0, 0)}});
    const CURVE_ANIM* anim = LoadOne(a);
    ASSERT_NE(anim, nullptr);
    float early, mid, late;
    CurveAnim_Evaluate(anim, 6, nullptr, &early);
    CurveAnim_Evaluate(anim, 30, nullptr, &mid);
    CurveAnim_Evaluate(anim, 54, nullptr, &late);
    EXPECT_NEAR(mid, 0.5f, 1e-5f);
    EXPECT_NEAR(early, 0.028f, 1e-4f) << "3 s^2 - 2 s^3 at s = 0.1";
    EXPECT_NEAR(late, 0.972f, 1e-4f);
}

TEST_F(CurveAnimTest, LoadsAndUnloadsBackToItsBytes)
{
    const std::vector<uint8_t> bytes = CurveWriter_Write(ThreeStepForms());
    const CURVE_ANIM* anim = LoadOne(ThreeStepForms());
    ASSERT_NE(anim, nullptr);
    // After loading, the reference is a pointer into the same block, to the descriptors that
    // follow the 32-byte header.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(anim->descriptors), reinterpret_cast<const uint8_t*>(anim) + 32);
    RESOURCE_RECORD* record = archive.Record(kName, CURVEANIM_RESOURCE_TYPE);
    ASSERT_TRUE(handler.Unload(record, archive.Directory()));
    // Loading changes the block in place, so unloading must turn each pointer back into what was
    // written; one left over would show up in this comparison.
    EXPECT_EQ(std::memcmp(anim, bytes.data(), bytes.size()), 0);
    ASSERT_TRUE(handler.Load(record, archive.Directory()));  // for the context's own unload
}

TEST_F(CurveAnimTest, TransformChannelsBuildMatricesAndTranslations)
{
    CURVE_WRITER_ANIM a;
    a.lastFrame = 10;
    // Kind 3 takes six curves, rotation then translation; kind 2 takes three for a translation;
    // kind 0 takes one. Together they use the ten values below in order.
    a.channelKinds = {3, 2, 0};
    // Rotation curves give whole angle units; -2047/2047 truncates to -1, 1000/2047 to 0.
    const int32_t values[10] = {2047, 0, -2047, 100, 200, 300, 10, 20, 30, 1024};
    // Two equal keys with flat slopes make a constant, so frame 5 gives the key value itself.
    for (int32_t v : values) a.curves.push_back({{Key(0, v, 0, 0), Key(10, v, 0, 0)}});
    const CURVE_ANIM* anim = LoadOne(a);
    ASSERT_NE(anim, nullptr);
    MATRIX4 m[2];
    float scalar = 0;
    // Transforms and scalars are numbered apart: the third channel is the first scalar and lands
    // in scalar, while the other two fill m[0] and m[1].
    CurveAnim_Evaluate(anim, 5, m, &scalar);
    MATRIX4 rotation;
    Matrix_FromEulerAngle16(&rotation, 1, 0, -1);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(m[0].m[i][j], rotation.m[i][j]);
    EXPECT_NEAR(m[0].m[3][0], 100 / 2047.0f, 1e-6f);
    EXPECT_NEAR(m[0].m[3][2], 300 / 2047.0f, 1e-6f);
    // A channel with translation only still gets a full matrix, with its rotation part left as
    // identity.
    EXPECT_FLOAT_EQ(m[1].m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(m[1].m[0][1], 0.0f);
    EXPECT_NEAR(m[1].m[3][1], 20 / 2047.0f, 1e-6f);
    EXPECT_NEAR(scalar, 1024 / 2047.0f, 1e-6f);
}

// Channels of every kind with keys of every tangent mode, a zero step and steps of one and two
// bytes; some curves end on the last frame, others on a key past it.
CURVE_WRITER_ANIM MixedChannels(int32_t sign)
{
    CURVE_WRITER_ANIM a;
    a.lastFrame = 400;
    a.channelKinds = {0, 3, 2, 1, 0, 0};
    // Curves per channel in the order of the kinds above: one for a scalar, six for kind 3, three
    // each for kinds 2 and 1.
    const uint32_t curves = 1 + 6 + 3 + 3 + 1 + 1;
    for (uint32_t c = 0; c < curves; ++c) {
        // The sign mirrors the values, so two clips of equal layout differ in content and a cursor
        // that stays on the wrong clip gives a wrong value.
        const int32_t v = sign * static_cast<int32_t>(100 * c + 50);
        const uint32_t m = c % 4;
        // Curve 3 shows the pattern: its keys lie on frames 0, 0, 43, 203 and 420, so its steps
        // are 0, 43, 160 and 217 and the last key is past frame 400. The modes shift with c, so
        // the curves do not all meet the same pairs.
        a.curves.push_back({{Key(0, v, m, (m + 1) % 4, 0x3C00), Key(c % 3 == 0 ? 0 : 7, -v, (m + 2) % 4, m, 0xB800),
                             Key(40 + static_cast<int32_t>(c), 2 * v % 2047, (m + 3) % 4, (m + 2) % 4, 0x4000),
                             Key(200 + static_cast<int32_t>(c), -2047 + static_cast<int32_t>(c), m, 1, 0x3800),
                             Key(c % 2 == 0 ? 400 : 420, v / 2, 2, 3, 0xC000)}});
    }
    return a;
}

TEST_F(CurveAnimTest, CursorsGiveWhatAFreshDecoderGivesInAnyFrameOrder)
{
    const CURVE_WRITER_ANIM written[2] = {MixedChannels(1), MixedChannels(-1)};
    const CURVE_ANIM* anims[2];
    // Both clips use the same name, so each needs an archive of its own, and both must stay loaded
    // while the steps alternate between them.
    CONTENT_ARCHIVE other{&env, &handler};
    for (int32_t i = 0; i < 2; ++i) {
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        CurveWriter_AddToArchive(&w, 0, kName, written[i]);
        CONTENT_ARCHIVE& into = i == 0 ? archive : other;
        ASSERT_TRUE(into.Load(w.WriteStatic()));
        anims[i] = static_cast<const CURVE_ANIM*>(into.Data(kName, CURVEANIM_RESOURCE_TYPE));
        ASSERT_NE(anims[i], nullptr);
    }
    struct STEP {
        int32_t anim, frame;
    };
    const auto run = [](int32_t anim, int32_t from, int32_t to, int32_t by) {
        std::vector<STEP> steps;
        // The sign of by decides which end stops the loop, so the same helper runs backwards too.
        for (int32_t f = from; by > 0 ? f <= to : f >= to; f += by) steps.push_back({anim, f});
        return steps;
    };
    const auto join = [](std::vector<std::vector<STEP>> parts) {
        std::vector<STEP> all;
        for (const std::vector<STEP>& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const struct {
        const char* what;
        std::vector<STEP> steps;
    } cases[] = {
        {"frame by frame past the end", run(0, 0, 410, 1)},
        {"each frame twice", join({run(0, 0, 60, 1), run(0, 60, 0, -1)})},
        {"a loop going back to its start", join({run(0, 0, 120, 1), run(0, 0, 120, 1), run(0, 5, 400, 13)})},
        {"before the start and past the end", {{0, -3}, {0, 0}, {0, 1000}, {0, 399}, {0, -1}, {0, 401}, {0, 7}}},
        {"jumps across several keys", {{0, 3}, {0, 250}, {0, 41}, {0, 389}, {0, 400}, {0, 6}, {0, 7}, {0, 8}}},
        {"another clip in between", join({run(0, 0, 50, 5), run(1, 50, 100, 5), run(0, 100, 150, 5), {{1, 10}}})},
    };
    constexpr int32_t kCount = 6;  // more than the animation has of either kind
    for (const auto& c : cases) {
        // Cursors start zeroed and then live through all steps of a case; keeping their place from
        // one frame to the next is what is being tested. A translation needs two, one for x and
        // one for y.
        CURVE_CURSOR scalarCursors[kCount] = {}, pairCursors[2 * kCount] = {};
        for (const STEP& step : c.steps) {
            const CURVE_ANIM* anim = anims[step.anim];
            MATRIX4 transforms[CURVEANIM_MAX_CHANNELS] = {};
            // These start at zero, while the arrays filled through cursors below start unset, so
            // the comparison also demands that entries past the last channel are written as zero.
            float freshScalars[kCount] = {}, freshPairs[2 * kCount] = {};
            CurveAnim_Evaluate(anim, step.frame, transforms, freshScalars);
            for (int32_t i = 0; i < kCount; ++i) {
                // Row 3 of a matrix holds the translation; only its x and y are compared.
                freshPairs[2 * i] = transforms[i].m[3][0];
                freshPairs[2 * i + 1] = transforms[i].m[3][1];
            }
            float scalars[kCount], pairs[2 * kCount];
            CurveAnim_EvaluateScalars(anim, step.frame, scalarCursors, kCount, scalars);
            CurveAnim_EvaluateTranslationXY(anim, step.frame, pairCursors, kCount, pairs);
            // Bit for bit: the game's state must not move with how its faces are evaluated.
            EXPECT_EQ(std::memcmp(scalars, freshScalars, sizeof scalars), 0)
                << c.what << ": scalars, clip " << step.anim << " frame " << step.frame;
            EXPECT_EQ(std::memcmp(pairs, freshPairs, sizeof pairs), 0)
                << c.what << ": translations, clip " << step.anim << " frame " << step.frame;
        }
    }
    // Each curve alone, against its own fresh decoder, with the cursor moving between curves.
    CURVE_CURSOR cursor{};
    for (uint32_t curve = 0; curve < CurveAnim_CurveCount(anims[0]); ++curve)
        for (int32_t frame : {0, 7, 8, 45, 45, 300, 20, 400, 500}) {
            CURVE_DECODER d;
            // Initialised anew for each frame, so the expected value cannot depend on the frames
            // before it.
            CurveDecoder_Init(&d, anims[0], anims[0]->descriptors[curve]);
            float fresh;
            CurveDecoder_Evaluate(&d, &fresh, frame);
            const float kept = CurveCursor_Evaluate(&cursor, anims[0], anims[0]->descriptors[curve], frame);
            EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof kept), 0) << "curve " << curve << " frame " << frame;
        }
}

TEST(CurveMatrix, EulerQuarterTurnsFollowTheRowFormulas)
{
    MATRIX4 m;
    // 65536 units make a full turn, so 16384 is 90 degrees.
    Matrix_FromEulerAngle16(&m, 0, 0, 16384);  // c: row 0 = (0, 1, 0)
    EXPECT_NEAR(m.m[0][1], 1.0f, 1e-6f);
    EXPECT_NEAR(m.m[1][0], -1.0f, 1e-6f);
    EXPECT_NEAR(m.m[2][2], 1.0f, 1e-6f);
    Matrix_FromEulerAngle16(&m, 0, 16384, 0);  // b: row 0 = (0, 0, -1)
    EXPECT_NEAR(m.m[0][2], -1.0f, 1e-6f);
    EXPECT_NEAR(m.m[2][0], 1.0f, 1e-6f);
    // The last row must be exact: a rotation adds no translation.
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[3][0], 0.0f);
}

TEST_F(CurveAnimTest, BadAnimationsAreRefusedWithAReason)
{
    // Each case names a kind of damage and applies it to a copy of a good block.
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>*);
    };
    // Offsets below 32 lie in the header; 33 and 34 lie in the first descriptor, which starts at
    // 32. With its one curve, the animation is already wrong when it claims four channels.
    const Case cases[] = {
        {"more than 32 channels", [](std::vector<uint8_t>* b) { (*b)[10] = 33; }},
        {"a descriptor reference past the block", [](std::vector<uint8_t>* b) { (*b)[13] = 0x40; }},
        {"key words outside the block", [](std::vector<uint8_t>* b) { (*b)[17] = 0x7F; }},
        {"a time-step stream that ends inside a key", [](std::vector<uint8_t>* b) { b->resize(b->size() - 4); }},
        {"a descriptor whose first key lies past the keys", [](std::vector<uint8_t>* b) { (*b)[33] = 0xF8; (*b)[34] = 0x1F; }},
        {"more channels than curves", [](std::vector<uint8_t>* b) { (*b)[10] = 4; }},
    };
    const std::vector<uint8_t> good = CurveWriter_Write(ThreeStepForms());
    {
        const char* error = nullptr;
        // The untouched block must pass first, so that a refusal below can only come from the
        // damage.
        EXPECT_TRUE(CurveAnim_Check(good.data(), static_cast<uint32_t>(good.size()), &error)) << error;
    }
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        c.spoil(&bad);
        // Time steps last: shortening the block cuts into the final four-byte step.
        const std::vector<uint8_t> before = bad;
        // Null again for each case, so a reason left by an earlier one cannot satisfy the check.
        const char* error = nullptr;
        EXPECT_FALSE(CurveAnim_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
        EXPECT_EQ(bad, before) << "the check changes nothing: " << c.what;

        // The same bytes go through the archive as well, to show that loading refuses what the
        // check refuses.
        ARCHIVE_WRITER w = Content_MainBlockWriter();
        const uint32_t r = w.AddResource(kName, CURVEANIM_RESOURCE_TYPE);
        w.SetData(r, 0, bad);
        EXPECT_FALSE(archive.Load(w.WriteStatic())) << c.what;
    }
    EXPECT_EQ(env.AllocatedBlocks(), 0u) << "refused archives leave nothing behind";
}

TEST_F(CurveAnimTest, AResourceWithoutItsMainBlockIsRefused)
{
    ARCHIVE_WRITER w;
    // The only block is video memory. The animation itself is valid, so the refusal must come from
    // where it is placed.
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    const uint32_t r = w.AddResource(kName, CURVEANIM_RESOURCE_TYPE);
    w.SetData(r, 0, CurveWriter_Write(ThreeStepForms()));
    EXPECT_FALSE(archive.Load(w.WriteStatic()));
}

}  // namespace
