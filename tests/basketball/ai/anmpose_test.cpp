/*
 * Checks the stride phase and the joint positions read from player clips against values worked out
 * by hand. Each test starts from a motionless clip, changes only the flags or the few entries it
 * is about, then writes it with the clip writer and loads it through CLIP_MEMORY. As everything
 * else is zero or unturned, the expected numbers follow from those changes alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "basketball/code/ai/anmpose.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anmsample.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"

namespace {

CLIP_WRITER_CLIP StillClip(uint32_t flags, float duration)
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.duration = duration;
    c.flags = flags;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
        e.translations = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    }
    c.root.resize(2);
    return c;
}

}  // namespace

TEST(AnmPose, CyclicClipPhaseFollowsItsStrides)
{
    struct CASE {
        uint32_t flags;
        float duration, time, expected;
    };
    // The stride count sits in the flags from ANM_CLIP_CYCLE_SHIFT up. At 1.3 of 2.0 seconds four
    // strides give 2.6, so the phase is 0.6; a mirrored clip runs half a stride on, 1.1, which
    // wraps to 0.1.
    const uint32_t kFourStrides = ANM_CLIP_LOOPING | (4u << ANM_CLIP_CYCLE_SHIFT);
    const CASE kCases[] = {
        {kFourStrides, 2.0f, 1.3f, 0.6f},
        {kFourStrides | ANM_CLIP_MIRRORED, 2.0f, 1.3f, 0.1f},
        {kFourStrides | ANM_CLIP_MIRRORED, 2.0f, 1.1f, 0.7f},
        {kFourStrides, 2.0f, 0.0f, 0.0f},
    };
    for (const CASE& c : kCases) {
        CLIP_MEMORY clip(ClipWriter_Write(StillClip(c.flags, c.duration)));
        EXPECT_NEAR(Stride_ClipPhaseAt(clip.Loaded(), c.time), c.expected, 1e-4f) << "time " << c.time;
    }
}

TEST(AnmPose, CyclicClipWithoutStridesTakesItsPhaseFromTheFeet)
{
    // Both feet level: no separation, the phase of feet together (0.5 from the rule).
    CLIP_MEMORY clip(ClipWriter_Write(StillClip(ANM_CLIP_LOOPING, 2.0f)));
    float phase = Stride_ClipPhaseAt(clip.Loaded(), 1.3f);
    EXPECT_TRUE(std::isfinite(phase));
    EXPECT_FLOAT_EQ(phase, 0.5f);
}

TEST(AnmPose, FootPhaseFromTheFootSeparation)
{
    // Foot 4 ahead of foot 8 by 52.5 cm and drawing further ahead: a quarter of the way.
    CLIP_WRITER_CLIP c = StillClip(0, 1.0f);
    // Entry 8 stays at zero, so entry 4's z is the separation itself; the larger second key makes
    // it grow from time 0.
    c.entries[4].translations = {{0.0f, 0.0f, 52.5f}, {0.0f, 0.0f, 80.0f}};
    CLIP_MEMORY clip(ClipWriter_Write(c));
    float phase = Stride_PhaseAt(clip.Loaded(), 0.0f);
    EXPECT_NEAR(phase, 0.125f, 1e-3f);
}

TEST(AnmPose, JointPositionChainsTheParents)
{
    CLIP_WRITER_CLIP c = StillClip(0, 1.0f);
    // Both keys are equal, so the sample time does not matter.
    c.entries[9].translations = {{0.0f, 50.0f, 0.0f}, {0.0f, 50.0f, 0.0f}};
    c.entries[10].translations = {{10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}};
    // Entry 9 turned a quarter about y: its child's x offset becomes -z.
    c.entries[9].rotations = {{0.70710678f, 0.0f, 0.70710678f, 0.0f}, {0.70710678f, 0.0f, 0.70710678f, 0.0f}};
    CLIP_MEMORY clip(ClipWriter_Write(c));
    VECTOR4 p;
    Anm_PoseJointPosition(clip.Loaded(), 10, 0.5f, &p);
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.y, 50.0f, 0.05f);
    EXPECT_NEAR(p.z, -10.0f, 0.05f);
}
