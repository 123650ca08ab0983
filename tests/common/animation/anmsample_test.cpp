/*
 * Checks what comes out of clips after a full trip through the writer: a clip is described in
 * writer structures, written to memory, loaded and then sampled for roots, poses, shape weights,
 * packed joints and tokens. Expected values come either from the numbers put in, within the
 * storage step, or from a simpler engine call that must agree to the bit. Loading precedes
 * sampling, and the object holding the clip's memory has to outlive the clip pointers taken from
 * it. Later tests cover blending, packing, matrices and a time ramp on hand-made values.
 */
#include "common/code/animation/anmsample.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <cstring>

#include "common/code/animation/mathutil.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"

namespace {

// About 1/22795, one step of a stored rotation component; the packing test below allows the same
// error.
constexpr float kLaneStep = 23.0f / 524288.0f;

// Scales to length 1. The four values must not all be zero, since the division would then give NaN
// in each component.
CLIP_WRITER_QUAT Unit(float w, float x, float y, float z)
{
    const float n = std::sqrt(w * w + x * x + y * y + z * z);
    return CLIP_WRITER_QUAT{w / n, x / n, y / n, z / n};
}

// Known rotations: a smooth turn per entry and frame, frames close enough that the engine's
// slerp takes its linear weights (its angle path rounds the angle to whole ANGLE16 steps).
CLIP_WRITER_QUAT Known(uint32_t entry, uint32_t frame)
{
    // Entries are 0.11 apart and frames 0.008, both far more than the storage step of about
    // 0.00004, so a sample taken from the wrong entry or frame shows up.
    const float a = 0.3f + 0.11f * static_cast<float>(entry) + 0.008f * static_cast<float>(frame);
    return Unit(std::cos(a), 0.3f * std::sin(a), std::sin(a) * (entry % 2 ? -0.8f : 0.6f), 0.2f + 0.01f * entry);
}

void ExpectQuatNear(const QUATERNION& got, const CLIP_WRITER_QUAT& want, float tolerance, const char* what)
{
    // Up to sign: the stored form keeps the left-out component non-negative.
    const float dot = got.w * want.w + got.x * want.x + got.y * want.y + got.z * want.z;
    // A quaternion and its negative are the same rotation, so the expected value is flipped when
    // the two point apart.
    const float s = dot < 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(got.w, s * want.w, tolerance) << what;
    EXPECT_NEAR(got.x, s * want.x, tolerance) << what;
    EXPECT_NEAR(got.y, s * want.y, tolerance) << what;
    EXPECT_NEAR(got.z, s * want.z, tolerance) << what;
}

CLIP_WRITER_CLIP RootClip(uint32_t flags)
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 2;
    c.flags = flags;
    c.duration = 1.0f / 30.0f;
    // Positions are in eighths and the angle is in units of 8: the records read as (1, 2, 0) with
    // angle 800 and (2, 4, 1) with angle 808.
    c.root = {{8, 16, 0, 100}, {16, 32, 8, 101}};
    return c;
}

TEST(ClipRoot, HalfWayMirroredAndPastTheEnd)
{
    CLIP_MEMORY plain(ClipWriter_Write(RootClip(0)));
    CLIP_MEMORY mirrored(ClipWriter_Write(RootClip(ANM_CLIP_MIRRORED)));
    CLIP_MEMORY noAngle(ClipWriter_Write(RootClip(ANM_CLIP_NO_ROOT_ANGLE)));
    const ANM_CLIP* c = plain.Loaded();
    const float half = 0.5f / 30.0f;
    ANM_ROOT_SAMPLE s;
    // Half way the position is the mean of the two records, but the angle is 808 and not 804: it
    // stays a multiple of 8, the step in which it is stored.
    EXPECT_EQ(Anm_SampleClipRoot(c, half, &s), 808);
    EXPECT_EQ(s.x, 1.5f);
    EXPECT_EQ(s.y, 3.0f);
    EXPECT_EQ(s.z, 0.5f);
    EXPECT_EQ(Anm_SampleClipRoot(mirrored.Loaded(), half, &s), -808);
    EXPECT_EQ(s.x, -1.5f) << "mirroring negates x";
    EXPECT_EQ(s.z, 0.5f);
    EXPECT_EQ(Anm_SampleClipRoot(noAngle.Loaded(), half, &s), 0) << "no angle track gives 0";
    EXPECT_EQ(s.y, 3.0f);
    // The last record is reached exactly, not by interpolating towards it, so even infinity gives
    // finite values.
    for (float t : {1.0f / 30.0f, 5.0f, INFINITY}) {
        EXPECT_EQ(Anm_SampleClipRoot(c, t, &s), 808) << "the last record exactly";
        EXPECT_EQ(s.x, 2.0f);
        EXPECT_EQ(s.y, 4.0f);
        EXPECT_EQ(s.z, 1.0f);
    }
    EXPECT_EQ(Anm_SampleClipRoot(c, -1.0f, &s), 800) << "a negative time is the start";
    EXPECT_EQ(Anm_SampleClipRoot(c, NAN, &s), 800);
    EXPECT_EQ(Anm_GetClipRootAngle(c, half), 808);
    EXPECT_EQ(Anm_GetClipRootHeight(c, half), 3.0f);
    Anm_SampleClipRootTimed(c, &s, half);
    EXPECT_EQ(s.time, half);
    // x, z and the angle are differences, 2 - 1, 1 - 0 and 808 - 800. y is not: it is the height
    // at the end, 4, where a difference would be 2.
    Anm_GetClipRootDelta(c, &s, 0.0f, 1.0f);
    EXPECT_EQ(s.x, 1.0f);
    EXPECT_EQ(s.y, 4.0f) << "y as at the end";
    EXPECT_EQ(s.z, 1.0f);
    EXPECT_EQ(s.angle, 8);
    EXPECT_EQ(s.time, 1.0f);
}

// The height alone is the full sample's y to the bit, between records, mirrored, without an angle
// track and at the ends.
TEST(ClipRoot, HeightIsTheSampledHeight)
{
    CLIP_WRITER_CLIP w = RootClip(0);
    w.frames = 5;
    w.duration = 4.0f / 30.0f;
    // The values include uneven steps and -32768, the lowest 16-bit number, so that a height
    // computed in a different order of operations is likely to round differently and be caught.
    w.root = {{8, 16, 0, 100}, {16, -37, 8, 101}, {0, 1001, 3, 7}, {5, 3, -8, 0}, {1, -32768, 2, 2}};
    for (uint32_t flags : {0u, static_cast<uint32_t>(ANM_CLIP_MIRRORED), static_cast<uint32_t>(ANM_CLIP_NO_ROOT_ANGLE)}) {
        w.flags = flags;
        CLIP_MEMORY m(ClipWriter_Write(w));
        const ANM_CLIP* c = m.Loaded();
        for (float t : {0.0f, 0.013f, 1.0f / 30.0f, 0.05f, 0.0999f, 0.12f, 4.0f / 30.0f, 9.0f, -1.0f, NAN}) {
            ANM_ROOT_SAMPLE s;
            Anm_SampleClipRoot(c, t, &s);
            const float h = Anm_GetClipRootHeight(c, t);
            // Compares bytes, so 0 against -0 counts as a difference, which == would let through.
            EXPECT_EQ(std::memcmp(&h, &s.y, sizeof h), 0) << "t " << t << " flags " << flags << ": " << h << " against " << s.y;
        }
    }
}

// A 21-entry clip covering the track combinations: rotation only, rotation with translation where
// i % 3 is 1, translation only in entry 2, and nothing in entry 9. Tests using it must skip
// entries 2 and 9 when they compare with Known, which still returns a rotation for them.
CLIP_WRITER_CLIP PlayerClip()
{
    CLIP_WRITER_CLIP c;
    c.rate = 30;
    c.frames = 3;
    c.duration = 2.0f / 30.0f;
    c.entries.resize(21);
    for (uint32_t i = 0; i < 21; ++i) {
        if (i == 9) continue;  // no tracks at all
        for (uint32_t f = 0; f < 3; ++f) c.entries[i].rotations.push_back(Known(i, f));
        if (i % 3 == 1)
            for (uint32_t f = 0; f < 3; ++f)
                c.entries[i].translations.push_back({1.0f + i, -2.0f + f, 0.5f * static_cast<float>(i)});
    }
    c.entries[2].rotations.clear();  // translation only
    // One value for a three-frame clip; it is the translation at other times as well, as the
    // half-way sample shows.
    c.entries[2].translations = {{3.0f, 4.0f, 5.0f}};
    c.tokens = {};
    return c;
}

TEST(ClipPose, SamplesKnownRotationsOnFramesAndHalfWay)
{
    const CLIP_WRITER_CLIP w = PlayerClip();
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    ANM_POSE pose;
    for (uint32_t f = 0; f < 3; ++f) {
        // All 64 mask bits are set although the clip has 21 entries; bits beyond the clip select
        // nothing that is checked here. A null map takes entries in their stored order.
        Anm_SampleClipPose(c, nullptr, static_cast<float>(f) / 30.0f, ~0ull, &pose);
        for (uint32_t i = 0; i < 21; ++i) {
            if (w.entries[i].rotations.empty()) continue;
            ExpectQuatNear(pose.entry[i].rotation, Known(i, f), kLaneStep, "on a frame");
        }
    }
    Anm_SampleClipPose(c, nullptr, 0.5f / 30.0f, ~0ull, &pose);
    for (uint32_t i = 0; i < 21; ++i) {
        if (w.entries[i].rotations.empty()) continue;
        const CLIP_WRITER_QUAT a = Known(i, 0), b = Known(i, 1);
        QUATERNION qa = {a.w, a.x, a.y, a.z}, qb = {b.w, b.x, b.y, b.z}, half;
        // The expectation interpolates the unrounded rotations while the sampler interpolates the
        // stored ones, so the result is allowed one storage step and is not compared by bits.
        Math_QuatSlerp(&half, &qa, &qb, 0.5f);
        Math_QuatNormalize(&half, &half);
        ExpectQuatNear(pose.entry[i].rotation, CLIP_WRITER_QUAT{half.w, half.x, half.y, half.z}, kLaneStep, "half-way");
    }
    // Entry 1 has x = 1 + 1 = 2 in each frame, and y goes from -2 to -1 between the first two, so
    // half way is -1.5.
    EXPECT_NEAR(pose.entry[1].translation.x, 2.0f, 1.0f / 128.0f);
    EXPECT_NEAR(pose.entry[1].translation.y, -1.5f, 1.0f / 128.0f) << "translations interpolate";
    EXPECT_EQ(pose.entry[1].translation.w, 1.0f);
    // Missing tracks give identity parts.
    EXPECT_EQ(pose.entry[9].rotation.w, 1.0f);
    EXPECT_EQ(pose.entry[9].translation.x, 0.0f);
    EXPECT_EQ(pose.entry[9].translation.w, 1.0f);
    EXPECT_EQ(pose.entry[0].translation.x, 0.0f);
    EXPECT_EQ(pose.entry[2].rotation.w, 1.0f);
    EXPECT_NEAR(pose.entry[2].translation.z, 5.0f, 1.0f / 128.0f);
}

// Sampling between frames is the engine slerp (normalised) and lerp of the two frames' stored
// values, to the bit, whatever the lanes' largest components, group boundaries, mask or mirroring.
TEST(ClipPose, BetweenFramesIsTheEngineSlerpOfTheStoredFrames)
{
    // A fixed seed makes a failure repeatable. The top 24 bits of the state fit a float exactly
    // and are mapped to the range from -1 up to but not including 1; the unsigned product wraps by
    // definition.
    uint32_t seed = 99;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    CLIP_WRITER_CLIP w;
    w.rate = 30;
    w.frames = 4;
    w.duration = 3.0f / 30.0f;
    w.entries.resize(30);
    for (uint32_t i = 0; i < 30; ++i) {
        // Each sixth entry has a translation but no rotation, so entries lacking a rotation lie
        // between ones that have it and the sampler has to keep its place in the stored data.
        if (i % 6 != 5)
            for (uint32_t f = 0; f < 4; ++f) w.entries[i].rotations.push_back(Unit(next(), next(), next(), next()));
        if (i % 4 == 1 || i % 6 == 5)
            for (uint32_t f = 0; f < 4; ++f) w.entries[i].translations.push_back({40.0f * next(), 40.0f * next(), next()});
    }
    for (uint32_t mirrored : {0u, static_cast<uint32_t>(ANM_CLIP_MIRRORED)}) {
        w.flags = mirrored;
        CLIP_MEMORY m(ClipWriter_Write(w));
        const ANM_CLIP* c = m.Loaded();
        // Everything, a scattered pattern, and entry 29 alone. The last has no rotation and comes
        // after all the others, so it is reached only if the data of skipped entries is stepped
        // over correctly.
        for (uint64_t mask : {~0ull, 0x2A5A5A5ull, 1ull << 29}) {
            for (float u : {0.0f, 0.25f, 0.5f, 0.9f}) {
                const uint32_t frame = 1;
                ANM_POSE got, a, b;
                // Both got and want start from the same byte pattern, so the comparison below also
                // proves that entries outside the mask are not written.
                std::memset(&got, 0x5A, sizeof got);
                // The two frames have to be sampled anew for each u. The mirrored case below
                // undoes the mirroring in place, and a second pass over the same poses would put
                // it back.
                Anm_SampleClipFrame(c, frame, ~0ull, nullptr, &a);
                Anm_SampleClipFrame(c, frame + 1, ~0ull, nullptr, &b);
                const float t = (static_cast<float>(frame) + u) / 30.0f;
                Anm_SampleClipPose(c, nullptr, t, mask, &got);
                // (1 + u) / 30 * 30 need not return u exactly in single precision. A comparison by
                // bits needs the fraction the sampler computes, so it is derived here with the
                // same expression.
                const float uu = 30.0f * c->timeScale * t - static_cast<float>(frame);  // as the sampler finds it
                ASSERT_TRUE(uu >= 0.0f && uu < 1.0f);
                for (uint32_t i = 0; i < 30; ++i) {
                    ANM_POSE_ENTRY want;
                    std::memset(&want, 0x5A, sizeof want);
                    if ((mask >> i) & 1u) {
                        // The frames come mirrored: undo it, interpolate, mirror again.
                        for (ANM_POSE* p : {&a, &b})
                            if (mirrored) {
                                p->entry[i].rotation.y = -p->entry[i].rotation.y;
                                p->entry[i].rotation.z = -p->entry[i].rotation.z;
                                p->entry[i].translation.x = -p->entry[i].translation.x;
                            }
                        Math_QuatSlerp(&want.rotation, &a.entry[i].rotation, &b.entry[i].rotation, uu);
                        Math_QuatNormalize(&want.rotation, &want.rotation);
                        // A missing rotation must be the identity exactly. It is set before the
                        // mirroring below, so in a mirrored clip its y and z become -0, and the
                        // byte comparison sees that sign.
                        if (w.entries[i].rotations.empty()) want.rotation = QUATERNION{1.0f, 0.0f, 0.0f, 0.0f};
                        Math_Vec4LerpFrom(&want.translation, &a.entry[i].translation, &b.entry[i].translation, uu);
                        want.translation.w = 1.0f;
                        if (mirrored) {
                            want.rotation.y = -want.rotation.y;
                            want.rotation.z = -want.rotation.z;
                            want.translation.x = -want.translation.x;
                        }
                    }
                    EXPECT_EQ(std::memcmp(&got.entry[i], &want, sizeof want), 0)
                        << "entry " << i << " u " << u << " mask " << mask << (mirrored ? " mirrored" : "");
                }
            }
        }
    }
}

TEST(ClipPose, AMirroredAliasFeedsThePlayerMapsMirroredTargets)
{
    const CLIP_WRITER_CLIP w = PlayerClip();
    CLIP_DIRECTORY d;
    d.Add(0x10, ANM_TYPE_SINGLE_ACTOR, ClipWriter_Write(w));
    // The alias names clip 0x10 as its source and differs from it in the mirrored flag, with the
    // same duration, so at equal times both samples rest on the same frames.
    d.Add(0x20, ANM_TYPE_SINGLE_ACTOR, ClipWriter_WriteAlias(w, 0x10, ANM_CLIP_MIRRORED, 0, 1.0f, w.duration));
    d.Build();
    // The alias is loaded before the clip it refers to; both loads must still report 1. Only then
    // are the addresses taken.
    ASSERT_EQ(d.Load(1), 1);
    ASSERT_EQ(d.Load(0), 1);
    const ANM_CLIP* plain = reinterpret_cast<const ANM_CLIP*>(d.At(0));
    const ANM_CLIP* mirror = reinterpret_cast<const ANM_CLIP*>(d.At(1));
    ANM_POSE a, b;
    Anm_SampleClipPose(plain, Anm_PlayerJointMap(), 0.02f, ANM_PLAYER_MASK, &a);
    Anm_SampleClipPose(mirror, Anm_PlayerJointMap(), 0.02f, ANM_PLAYER_MASK, &b);
    // The map exchanges targets for a mirrored clip: 1 with 5, 4 to 8, 10 to 16, 20 to 14, while
    // 0, 9 and 15 keep their places. Rotation y and z and translation x change sign. Entry 9 has
    // no tracks, so there 0 is compared with -0, which EXPECT_EQ accepts.
    struct PAIR {
        uint32_t from, to;
    } pairs[] = {{1, 5}, {5, 1}, {4, 8}, {10, 16}, {20, 14}, {0, 0}, {9, 9}, {15, 15}};
    for (const PAIR& p : pairs) {
        SCOPED_TRACE(p.from);
        EXPECT_EQ(b.entry[p.to].rotation.w, a.entry[p.from].rotation.w);
        EXPECT_EQ(b.entry[p.to].rotation.x, a.entry[p.from].rotation.x);
        EXPECT_EQ(b.entry[p.to].rotation.y, -a.entry[p.from].rotation.y);
        EXPECT_EQ(b.entry[p.to].rotation.z, -a.entry[p.from].rotation.z);
        EXPECT_EQ(b.entry[p.to].translation.x, -a.entry[p.from].translation.x);
        EXPECT_EQ(b.entry[p.to].translation.y, a.entry[p.from].translation.y);
    }
}

TEST(ClipPose, OneFrameClipAndMaskedEntries)
{
    CLIP_WRITER_CLIP w;
    w.frames = 1;
    w.entries.resize(2);
    w.entries[0].rotations = {Unit(0.9f, 0.1f, 0.2f, 0.3f)};
    w.entries[1].translations = {{7.0f, 8.0f, 9.0f}};
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    ANM_POSE frame, pose;
    Anm_SampleClipFrame(c, 0, ~0ull, nullptr, &frame);
    for (float t : {0.0f, 0.3f, 100.0f}) {
        Anm_SampleClipPose(c, nullptr, t, 3, &pose);
        ExpectQuatNear(pose.entry[0].rotation, {frame.entry[0].rotation.w, frame.entry[0].rotation.x,
                                                frame.entry[0].rotation.y, frame.entry[0].rotation.z},
                       1e-6f, "a one-frame clip is frame 0");
        EXPECT_EQ(pose.entry[1].translation.x, 7.0f);
    }
    // 42 is a value the clip cannot produce. It must survive a sample with mask 1, and is then
    // replaced by 7 when frame 99 is read with a full mask.
    pose.entry[1].translation.x = 42.0f;
    Anm_SampleClipPose(c, nullptr, 0.0f, 1, &pose);
    EXPECT_EQ(pose.entry[1].translation.x, 42.0f) << "an entry outside the mask is untouched";
    Anm_SampleClipFrame(c, 99, ~0ull, nullptr, &pose);
    EXPECT_EQ(pose.entry[1].translation.x, 7.0f) << "frames past the clip are its last";
}

TEST(ShapeCurves, WeightsBetweenTwoIds)
{
    // A key holds the shape id in its low eight bits and the time above them, in 1/300 s, so these
    // curves run from 0 to 1 s.
    const ANM_SHAPE_CURVE curve[] = {0u << 8 | 3u, 300u << 8 | 5u};
    const ANM_SHAPE_CURVE same[] = {0u << 8 | 7u, 300u << 8 | 7u};
    struct CASE {
        const ANM_SHAPE_CURVE* curve;
        float time;
        uint8_t want[4];
    } cases[] = {
        {curve, 0.5f, {128, 3, 127, 5}},
        {curve, 151.0f / 300.0f, {128, 5, 127, 3}},
        {curve, 0.0f, {255, 3, 0, 0}},
        {curve, 1.0f, {255, 5, 0, 0}},
        {same, 0.5f, {255, 7, 0, 0}},
    };
    for (const CASE& c : cases) {
        ANM_POSE_ENTRY e;
        // The filler shows that the decoder clears the 28 bytes after the two pairs itself and
        // does not rely on a zeroed entry.
        std::memset(&e, 0xEE, sizeof(e));
        Anm_DecodeShapeCurve(c.curve, &e, c.time);
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&e);
        EXPECT_EQ(std::memcmp(b, c.want, 4), 0) << c.time << ": " << int(b[0]) << "," << int(b[1]) << "," << int(b[2])
                                                << "," << int(b[3]);
        for (uint32_t i = 4; i < 32; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
    }
}

TEST(ShapeCurves, SampledThroughThePoseAndBoundedByTheMap)
{
    CLIP_WRITER_CLIP w;
    w.frames = 31;
    w.duration = 1.0f;
    w.entries.resize(1);
    w.entries[0].rotations = {{1.0f, 0.0f, 0.0f, 0.0f}};
    w.shapes = {{{3, 0}, {5, 300}}};
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    ANM_POSE pose;
    std::memset(&pose, 0x55, sizeof(pose));
    // Shape channels follow the clip's transform entries. With one transform, bit 1 selects the
    // first curve and bit 2 a channel for which the clip has no curve. Bit 0 is off.
    Anm_SampleClipPose(c, nullptr, 0.5f, 0x6ull, &pose);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&pose.entry[1]);
    EXPECT_EQ(b[0], 128);
    EXPECT_EQ(b[1], 3);
    EXPECT_EQ(b[3], 5);
    const uint8_t* cleared = reinterpret_cast<const uint8_t*>(&pose.entry[2]);
    for (uint32_t i = 0; i < 32; ++i) EXPECT_EQ(cleared[i], 0) << "a channel past the clip's curves is cleared";
    // A time past the clip reads no further than the curve's last entry.
    Anm_SampleClipPose(c, nullptr, 50.0f, 0x2ull, &pose);
    // b still points into pose, so it now reads the second sample: far past the end the last key,
    // id 5, has the whole weight.
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(b[1], 5);
    // A mask bit no map entry reaches ends the walk at the map's end.
    Anm_SampleClipPose(c, Anm_PlayerJointMap(), 0.5f, 1ull << 63, &pose);
}

TEST(ShapeCurves, MergesStayWithinEightPairsAndFullWeight)
{
    ANM_POSE_ENTRY a = {}, b = {}, out;
    uint8_t* pa = reinterpret_cast<uint8_t*>(&a);
    uint8_t* pb = reinterpret_cast<uint8_t*>(&b);
    const uint8_t la[] = {200, 3, 55, 5};
    const uint8_t lb[] = {255, 5};
    std::memcpy(pa, la, 4);
    std::memcpy(pb, lb, 2);
    // Id 5 is in both lists and gets 0.5 * 55 + 0.5 * 255 = 155; id 3 is only in a and gets 0.5 *
    // 200 = 100. The heavier pair is written first and a zero weight ends the list.
    Anm_MergeShapePairs(&out, &a, &b, 0.5f);
    const uint8_t* o = reinterpret_cast<const uint8_t*>(&out);
    EXPECT_EQ(o[0], 155);
    EXPECT_EQ(o[1], 5);
    EXPECT_EQ(o[2], 100);
    EXPECT_EQ(o[3], 3);
    EXPECT_EQ(o[4], 0);
    // Eight different ids in each: sixteen candidates, eight kept, never over 255.
    for (uint32_t p = 0; p < 8; ++p) {
        // Eight weights of 31 make 248, within the limit of 255. Even ids go to a and odd ones to
        // b, so no pair can be joined and half the candidates have to be dropped.
        pa[2 * p] = 31;
        pa[2 * p + 1] = static_cast<uint8_t>(p * 2);
        pb[2 * p] = 31;
        pb[2 * p + 1] = static_cast<uint8_t>(p * 2 + 1);
    }
    // -1 and 3 lie outside the blend range; the limits on pairs and total weight hold for them
    // too.
    for (float w : {0.0f, 0.3f, 0.5f, 1.0f, -1.0f, 3.0f}) {
        Anm_MergeShapePairs(&out, &a, &b, w);
        uint32_t total = 0, pairs = 0;
        for (uint32_t p = 0; p < 8 && o[2 * p] != 0; ++p, ++pairs) total += o[2 * p];
        EXPECT_LE(pairs, 8u);
        EXPECT_LE(total, 255u) << w;
        for (uint32_t i = 16; i < 32; ++i) EXPECT_EQ(o[i], 0);
    }
    Anm_MergeShapePairs(&a, &a, &b, 0.5f);  // out may be an input
}

// The whole-pose blend gives each transform entry the bits of the one-entry blend (the
// rotations go four at a time), with the output on one of the inputs as well.
TEST(PoseBlend, EveryEntryHasTheBitsOfTheOneEntryBlendAlsoInPlace)
{
    ANM_POSE a, b;
    uint32_t x = 12345;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return static_cast<float>(x >> 8) / 16777216.0f * 2.0f - 1.0f;
    };
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) {
        // The rotations are deliberately not of unit length, so the normalising step of both paths
        // is compared as well.
        a.entry[i] = ANM_POSE_ENTRY{{next(), next(), next(), next()}, {next() * 50.0f, next(), next(), 1.0f}};
        b.entry[i] = ANM_POSE_ENTRY{{next(), next(), next(), next()}, {next(), next() * 50.0f, next(), 1.0f}};
    }
    b.entry[3].rotation = a.entry[3].rotation;  // a pair close enough for the straight blend
    for (float w : {0.0f, 0.3f, 0.77f, 1.0f}) {
        // Besides a full run of 21, the masks give 0, 2 and 4, which are not neighbours, and three
        // entries, which do not fill a group of four.
        for (uint64_t mask : {0x1FFFFFull, 0x15ull, 0x7ull}) {
            // inPlace has to be a new copy of a on each pass because the blend overwrites its
            // input.
            ANM_POSE out, inPlace = a;
            Anm_BlendPoses(&a, &b, mask, nullptr, w, &out);
            Anm_BlendPoses(&inPlace, &b, mask, nullptr, w, &inPlace);
            for (uint32_t i = 0; i < 21; ++i) {
                // out is not initialised and the blend writes only masked entries, so the others
                // have no value to compare.
                if (((mask >> i) & 1u) == 0) continue;
                ANM_POSE_ENTRY want;
                Anm_BlendPoseEntry(&a.entry[i], &b.entry[i], w, &want);
                EXPECT_EQ(std::memcmp(&out.entry[i], &want, sizeof(want)), 0) << "entry " << i << " weight " << w;
                EXPECT_EQ(std::memcmp(&inPlace.entry[i], &want, sizeof(want)), 0) << "in place, entry " << i;
            }
        }
    }
}

TEST(PoseBlend, EndsAndMixes)
{
    ANM_POSE a, b, out;
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) {
        // A rotation of length 2 makes a plain copy visible: at weight 0 the result must be 1, not
        // 2. b already has unit length, as 0.64 + 0.36 = 1.
        a.entry[i] = ANM_POSE_ENTRY{{2.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 1.0f}};
        b.entry[i] = ANM_POSE_ENTRY{{0.8f, 0.6f, 0.0f, 0.0f}, {5.0f, 6.0f, 7.0f, 1.0f}};
    }
    Anm_BlendPoses(&a, &b, 0xF, nullptr, 0.0f, &out);
    EXPECT_FLOAT_EQ(out.entry[0].rotation.w, 1.0f) << "weight 0 gives A normalised";
    EXPECT_EQ(out.entry[0].translation.x, 1.0f);
    Anm_BlendPoses(&a, &b, 0xF, nullptr, 1.5f, &out);
    EXPECT_FLOAT_EQ(out.entry[3].rotation.w, 0.8f) << "weight 1.5 gives B";
    EXPECT_FLOAT_EQ(out.entry[3].rotation.x, 0.6f);
    EXPECT_EQ(out.entry[3].translation.z, 7.0f);

    const CLIP_WRITER_CLIP w = PlayerClip();
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    ANM_POSE f0, f2, want;
    Anm_SampleClipFrame(c, 0, ANM_PLAYER_MASK, nullptr, &f0);
    Anm_SampleClipFrame(c, 2, ANM_PLAYER_MASK, nullptr, &f2);
    // Pairs of weight and frame: 100 for frame 0 and 155 for frame 2, 255 in all. The zeros after
    // them end the list. The same mix as a two-pose blend has weight 155 / 255 = 0.608 towards
    // frame 2.
    const uint8_t pairs[16] = {100, 0, 155, 2};
    Anm_MixClipFrames(c, pairs, 0x1FFFFF, nullptr, &out);
    Anm_BlendPoses(&f0, &f2, 0x1FFFFF, nullptr, 155.0f / 255.0f, &want);
    for (uint32_t i = 0; i < 21; ++i) {
        ExpectQuatNear(out.entry[i].rotation, {want.entry[i].rotation.w, want.entry[i].rotation.x,
                                               want.entry[i].rotation.y, want.entry[i].rotation.z},
                       1e-5f, "weights of 255 leave the identity no share");
        EXPECT_NEAR(out.entry[i].translation.x, want.entry[i].translation.x, 1e-4f);
    }
    const uint8_t single[16] = {255, 2};
    Anm_MixClipFrames(c, single, 0x1FFFFF, nullptr, &out);
    ExpectQuatNear(out.entry[4].rotation, {f2.entry[4].rotation.w, f2.entry[4].rotation.x, f2.entry[4].rotation.y,
                                           f2.entry[4].rotation.z},
                   1e-6f, "one pair of 255 is that frame");
    // 200 + 200 is over 255, so each frame has half. want was blended at 0.608, not 0.5, hence the
    // wide tolerance of 0.05; the two frames themselves are close together.
    const uint8_t over[16] = {200, 0, 200, 2};
    Anm_MixClipFrames(c, over, 0x1FFFFF, nullptr, &out);  // weights over 255: the frames share alone
    ExpectQuatNear(out.entry[4].rotation, {want.entry[4].rotation.w, want.entry[4].rotation.x,
                                           want.entry[4].rotation.y, want.entry[4].rotation.z},
                   0.05f, "the identity gets nothing");
}

TEST(Packing, RoundTripsAndTies)
{
    for (uint32_t k = 0; k < 200; ++k) {
        const float a = 0.1f * static_cast<float>(k);
        const CLIP_WRITER_QUAT q = Unit(std::cos(a * 1.3f), std::sin(a), std::cos(a * 0.7f) - 0.3f, std::sin(a * 2.1f));
        ANM_POSE_ENTRY e = {{q.w, q.x, q.y, q.z}, {1.03f * k, -0.5f * k, 0.03f, 1.0f}}, back;
        ANM_PACKED_JOINT p;
        Anm_PackJoint(&e, &p);
        Anm_UnpackJoint(&p, &back);
        // The three stored components within one step of 1/22795; the left-out one, rebuilt from
        // them, within three (its error is theirs over its own size, which is at least 1/2).
        const uint32_t left = (p.rotation[0] >> 15) << 1 | (p.rotation[1] >> 15);
        const float got[4] = {back.rotation.w, back.rotation.x, back.rotation.y, back.rotation.z};
        const float want[4] = {q.w, q.x, q.y, q.z};
        // The rebuilt component is not negative, so the whole quaternion may come back negated.
        // The sign is taken from that component, the largest one, where it is clearest.
        const float sign = got[left] * want[left] < 0.0f ? -1.0f : 1.0f;
        for (uint32_t i = 0; i < 4; ++i)
            EXPECT_NEAR(got[i], sign * want[i], (i == left ? 3.0f : 1.0f) / 22795.0f) << "component " << i;
        EXPECT_NEAR(back.translation.x, e.translation.x, 1.0f / 32.0f);
        EXPECT_EQ(back.translation.w, 1.0f);
    }
    struct TIE {
        QUATERNION q;
        uint32_t selector;
    } ties[] = {{{0.5f, 0.5f, 0.5f, 0.5f}, 0}, {{0.0f, 0.70710677f, 0.70710677f, 0.0f}, 1},
                {{0.0f, 0.0f, -0.70710677f, 0.70710677f}, 2}, {{0.1f, 0.0f, 0.0f, -0.99498744f}, 3}};
    for (const TIE& t : ties) {
        ANM_POSE_ENTRY e = {t.q, {0.0f, 0.0f, 0.0f, 1.0f}};
        ANM_PACKED_JOINT p;
        Anm_PackJoint(&e, &p);
        EXPECT_EQ((p.rotation[0] >> 15) << 1 | (p.rotation[1] >> 15), t.selector) << "ties keep the earlier component";
        // Only two words are needed for the index, so the top bit of the third must stay 0.
        EXPECT_EQ(p.rotation[2] >> 15, 0);
    }
    ANM_POSE pose, back;
    for (uint32_t i = 0; i < ANM_POSE_MAX; ++i) pose.entry[i] = ANM_POSE_ENTRY{{1.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 1.0f}};
    // Entry 21 is the first after the player's transforms. It is filled as a shape channel, weight
    // 255 and id 9, which the rotation packing would not preserve; the map must route it round
    // that.
    std::memset(&pose.entry[21], 0, 32);
    reinterpret_cast<uint8_t*>(&pose.entry[21])[0] = 255;
    reinterpret_cast<uint8_t*>(&pose.entry[21])[1] = 9;
    ANM_PACKED_JOINT records[23];
    Anm_PackPose(&pose, records, 23, Anm_PlayerJointMap());
    Anm_UnpackPose(&back, records, 23, Anm_PlayerJointMap());
    EXPECT_EQ(back.entry[3].translation.x, 2.0f);
    EXPECT_EQ(std::memcmp(&back.entry[21], &pose.entry[21], 32), 0) << "shape channels pass as bytes";
}

TEST(PackedJoints, SampledWithinTheClip)
{
    CLIP_WRITER_CLIP w = Clip_Sample();
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    ANM_JOINT_SAMPLE s;
    Anm_SampleClipJoint(c, 0, 0.0f, &s);
    EXPECT_NEAR(s.rotation.w, 1.0f, 1e-4f);
    EXPECT_EQ(s.translation.x, 1.0f);
    // The first time is the clip's own end, so arriving there and running past it must give the
    // same record. The sign of x is left open since both signs mean the same rotation.
    for (float t : {2.0f / 30.0f, 10.0f, INFINITY}) {
        Anm_SampleClipJoint(c, 0, t, &s);  // past the clip: its last record
        EXPECT_EQ(s.translation.x, 2.0f);
        EXPECT_NEAR(std::fabs(s.rotation.x), 1.0f, 1e-4f);
    }
    Anm_SampleClipJoint(c, 63, 0.0f, &s);  // an entry past the clip: its last
    // Entry numbers beyond the clip are held to the last one, so 1 and 63 lead to the same record.
    EXPECT_EQ(Anm_GetPackedJointRecord(c, 1), Anm_GetPackedJointRecord(c, 63));
    w.packed.clear();
    CLIP_MEMORY none(ClipWriter_Write(w));
    EXPECT_EQ(Anm_GetPackedJointRecord(none.Loaded(), 0), nullptr);
    // Without packed records the lookup gives null, and the sampler has to answer with the
    // identity instead of reading through it. Clip() is usable here because the check before it
    // has already called Loaded().
    Anm_SampleClipJoint(none.Clip(), 0, 0.0f, &s);
    EXPECT_EQ(s.rotation.w, 1.0f);
}

TEST(ClipTokens, QueriesAtTheEnds)
{
    CLIP_WRITER_CLIP w = Clip_Sample();
    w.duration = 1.0f;
    w.shapes.clear();
    // Sorted by time, with two tokens on each end and one between, so that ties at both ends of
    // the clip are covered. Type 20 occurs twice for the search by type.
    w.tokens = {{20, 0.0f, {}}, {24, 0.0f, {}}, {3, 0.5f, {}}, {20, 1.0f, {}}, {49, 1.0f, {}}};
    CLIP_MEMORY m(ClipWriter_Write(w));
    const ANM_CLIP* c = m.Loaded();
    uint32_t atStart = 0;
    // The start is special: asking after 0 includes tokens at 0, which otherwise no query could
    // reach. Elsewhere the bound is strict, so after 0.5 comes the token at 1.0, and after 1.0
    // there is none.
    for (const ANM_TOKEN* t = Anm_FirstClipTokenAfter(c, 0.0f); t != nullptr && t->time == 0.0f; t = Anm_NextClipToken(t))
        ++atStart;
    EXPECT_EQ(atStart, 2u) << "tokens at time 0 count after 0";
    const ANM_TOKEN* last = Anm_LastClipTokenBefore(c, 1.0f);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->type, 49) << "tokens at the duration count before it";
    uint32_t atEnd = 0;
    for (const ANM_TOKEN* t = last; t != nullptr && t->time == 1.0f; t = Anm_PrevClipToken(c, t)) ++atEnd;
    EXPECT_EQ(atEnd, 2u);
    // Before is strict inside the clip: the token at 0.5 is passed over and the last of those at 0
    // is returned. Only the duration includes its own tokens.
    EXPECT_EQ(Anm_LastClipTokenBefore(c, 0.5f)->type, 24);
    EXPECT_EQ(Anm_FirstClipTokenAfter(c, 0.5f)->type, 20);
    EXPECT_EQ(Anm_FirstClipTokenAfter(c, 1.0f), nullptr);
    const ANM_TOKEN* first20 = Anm_FindClipToken(c, 20);
    ASSERT_NE(first20, nullptr);
    // The search starts behind the token it is given, so it moves from the one at 0 to the one at
    // 1.0 and then ends in null.
    EXPECT_EQ(Anm_FindNextClipToken(20, first20)->time, 1.0f);
    EXPECT_EQ(Anm_FindNextClipToken(20, Anm_FindNextClipToken(20, first20)), nullptr);
    EXPECT_EQ(Anm_PrevClipToken(c, Anm_FirstClipToken(c)), nullptr);
    w.tokens.clear();
    CLIP_MEMORY empty(ClipWriter_Write(w));
    EXPECT_EQ(Anm_FirstClipToken(empty.Loaded()), nullptr);
}

TEST(PoseMatrices, RotationRowsAndTranslation)
{
    ANM_POSE pose;
    pose.entry[0] = ANM_POSE_ENTRY{{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 3.0f, 1.0f}};
    pose.entry[1] = ANM_POSE_ENTRY{{0.70710677f, 0.0f, 0.70710677f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    MATRIX4 m[2];
    Anm_BuildPoseMatrices(m, &pose, 2);
    // Translation goes in the last row, so points are row vectors multiplied from the left.
    EXPECT_EQ(m[0].m[0][0], 1.0f);
    EXPECT_EQ(m[0].m[3][0], 1.0f);
    EXPECT_EQ(m[0].m[3][2], 3.0f);
    EXPECT_EQ(m[0].m[3][3], 1.0f);
    MATRIX4 r;
    Math_QuatsToMatrices(&pose.entry[1].rotation, 1, &r);
    // 48 bytes are the first three rows of four floats, the rotation with its fourth column; the
    // translation row is left out of the comparison.
    EXPECT_EQ(std::memcmp(m[1].m, r.m, 48), 0) << "the engine's conversion";
}

TEST(AnmWindowRamp, TheLiftRisesToTheTopAndFallsToTheLandingTimesTheValue)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct CASE {
        // t0, t1 and t2 are take-off, top and landing. At 0.4 the rise is 0.1 / 0.2 of the value
        // 2, so 1; at 0.7 the fall has 0.2 / 0.4 left, again 1.
        const char* what;
        float time, value, t0, t1, t2, ramp;
    } cases[] = {
        {"at the take-off", 0.3f, 2.0f, 0.3f, 0.5f, 0.9f, 0.0f},
        {"half way up", 0.4f, 2.0f, 0.3f, 0.5f, 0.9f, 1.0f},
        {"at the top", 0.5f, 2.0f, 0.3f, 0.5f, 0.9f, 2.0f},
        {"half way down", 0.7f, 2.0f, 0.3f, 0.5f, 0.9f, 1.0f},
        {"at the landing", 0.9f, 2.0f, 0.3f, 0.5f, 0.9f, 0.0f},
        {"before the window", 0.1f, 2.0f, 0.3f, 0.5f, 0.9f, 0.0f},
        {"after it", 1.2f, 2.0f, 0.3f, 0.5f, 0.9f, 0.0f},
        {"a top outside the window stands at its middle", 0.6f, 1.0f, 0.3f, 2.0f, 0.9f, 1.0f},
        {"no window", 0.6f, 1.5f, 0.9f, 0.5f, 0.3f, 1.5f},
        {"a time that is no number", nan, 1.5f, 0.3f, 0.5f, 0.9f, 1.5f},
        {"a take-off that is no number", 0.6f, 1.5f, nan, 0.5f, 0.9f, 1.5f},
    };
    // Two kinds of outside have to be kept apart: a time beyond a proper window gives 0, but a
    // reversed window or a NaN gives the value unscaled, 1.5. A top of 2.0 is moved to (0.3 + 0.9)
    // / 2 = 0.6.
    for (const CASE& c : cases) EXPECT_NEAR(Anm_EvalWindowRamp(c.time, c.value, c.t0, c.t1, c.t2), c.ramp, 1e-5f) << c.what;
}

}  // namespace
