/*
 * Checks which hand a clip gives the ball to at a given time, and where that places the ball
 * relative to the clip or in the world. HandClip builds small two-frame clips in memory, varying
 * only in flags and hand tokens, so each expected value can be worked out by hand. The tests build
 * on one another: token lookup first, then the hand point through the joints, then root travel
 * added, and last the point predicted for an actor with a position and facing. The same hand
 * offsets recur throughout, so a change to HandClip's translations shifts the expected numbers in
 * all the position tests.
 */
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ballhand.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmsample.h"
#include "tests/common/animation/clip_fixture.h"
#include "tools/anim/clipwriter.h"

namespace {

// A still player clip of 21 joint entries, identity rotations; entry 13 (the parent of hand
// one's joint) 10 cm up and entry 19 (hand two's parent) 5 cm forward.
CLIP_WRITER_CLIP HandClip(uint32_t flags, std::vector<CLIP_WRITER_TOKEN> tokens)
{
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.duration = 1.0f;
    c.flags = flags;
    c.entries.resize(ANM_PLAYER_TRANSFORMS);
    for (CLIP_WRITER_ENTRY& e : c.entries) {
        // Both keys are equal, one per frame, so the pose is the same at whatever time a test
        // samples; the rotation's first component is w.
        e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
        e.translations = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    }
    c.entries[13].translations = {{0.0f, 10.0f, 0.0f}, {0.0f, 10.0f, 0.0f}};
    c.entries[19].translations = {{0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 5.0f}};
    // Two zeroed root keys mean no travel, leaving the joints alone to set the ball offset.
    c.root.resize(2);
    c.tokens = std::move(tokens);
    return c;
}

}  // namespace

TEST(BallHand, LastHandTokenAtOrBeforeTheTimeWins)
{
    CLIP_MEMORY plain(ClipWriter_Write(HandClip(0, {{20, 0.2f, {}}, {36, 0.3f, {}}, {21, 0.5f, {}}})));
    CLIP_MEMORY mirrored(ClipWriter_Write(HandClip(ANM_CLIP_MIRRORED, {{20, 0.2f, {}}, {21, 0.5f, {}}})));
    CLIP_MEMORY none(ClipWriter_Write(HandClip(0, {{36, 0.3f, {}}})));
    const ANM_CLIP* p = plain.Loaded();
    const ANM_CLIP* m = mirrored.Loaded();
    const ANM_CLIP* n = none.Loaded();
    struct CASE {
        const ANM_CLIP* clip;
        float t;
        int32_t expected;
    };
    // A token counts from its exact time (0.2 gives 20), and token 36 is passed over: at 0.4 it is
    // the latest, yet the answer is still 20. The mirrored clip swaps 20 and 21. With no hand
    // token reached, the caller's 99 comes back.
    const CASE kCases[] = {
        {p, 0.1f, 99}, {p, 0.2f, 20}, {p, 0.4f, 20}, {p, 0.5f, 21}, {p, 0.9f, 21},
        {m, 0.2f, 21}, {m, 0.6f, 20}, {n, 0.9f, 99},
    };
    for (const CASE& c : kCases)
        EXPECT_EQ(Anm_GetBallHandAt(c.clip, 99, c.t), c.expected) << "t " << c.t;
    EXPECT_EQ(Anm_GetFirstBallHand(p), 20);
    EXPECT_EQ(Anm_GetFirstBallHand(m), 21);
    EXPECT_EQ(Anm_GetFirstBallHand(n), 0);
    EXPECT_EQ(Anm_GetBallHandAt(nullptr, 7, 1.0f), 7);
}

TEST(BallHand, BallOffsetIsTheHandPointThroughTheJointChain)
{
    CLIP_MEMORY one(ClipWriter_Write(HandClip(0, {{20, 0.0f, {}}})));
    CLIP_MEMORY two(ClipWriter_Write(HandClip(0, {{21, 0.0f, {}}})));
    CLIP_MEMORY both(ClipWriter_Write(HandClip(0, {{22, 0.0f, {}}})));
    CLIP_MEMORY none(ClipWriter_Write(HandClip(0, {})));
    VECTOR4 out = {};
    // At scale 1 this is (0.8, -5.8, 3.7); less entry 13's 10 cm rise, the hand's own offset is
    // (0.8, -15.8, 3.7). Scale 2 doubles the whole sum.
    EXPECT_EQ(Anm_GetBallOffsetAt(one.Loaded(), &out, 2.0f, 0.5f, 0), 1);
    EXPECT_NEAR(out.x, 1.6f, 1e-3f);
    EXPECT_NEAR(out.y, -11.6f, 1e-3f);
    EXPECT_NEAR(out.z, 7.4f, 1e-3f);
    Anm_GetBallOffsetAt(two.Loaded(), &out, 1.0f, 0.5f, 0);
    // Hand two mirrors x to -0.8, and entry 19's 5 cm forward turns z from 3.7 into 8.7.
    EXPECT_NEAR(out.x, -0.8f, 1e-3f);
    EXPECT_NEAR(out.y, -15.8f, 1e-3f);
    EXPECT_NEAR(out.z, 8.7f, 1e-3f);
    Anm_GetBallOffsetAt(both.Loaded(), &out, 1.0f, 0.5f, 0);
    // Token 22 gives the midpoint of the two hands: y is (-5.8 - 15.8) / 2 = -10.8 and z is (3.7 +
    // 8.7) / 2 = 6.2.
    EXPECT_NEAR(out.x, 0.0f, 1e-3f);
    EXPECT_NEAR(out.y, -10.8f, 1e-3f);
    EXPECT_NEAR(out.z, 6.2f, 1e-3f);
    // No hand: the caller's point stays, scaled.
    out = {1.0f, 2.0f, 3.0f, 0.0f};
    Anm_GetBallOffsetAt(none.Loaded(), &out, 2.0f, 0.5f, 0);
    EXPECT_FLOAT_EQ(out.x, 2.0f);
    EXPECT_FLOAT_EQ(out.y, 4.0f);
    EXPECT_FLOAT_EQ(out.z, 6.0f);
}

TEST(BallHand, BallPointAddsTheScaledRootMotion)
{
    CLIP_WRITER_CLIP c = HandClip(0, {{20, 0.0f, {}}});
    c.root = {{0, 0, 0, 0}, {80, 0, 160, 0}};  // 10 cm right, 20 cm forward over the clip (1/8 cm)
    CLIP_MEMORY moving(ClipWriter_Write(c));
    const ANM_CLIP* clip = moving.Loaded();
    VECTOR4 out = {};
    Anm_GetBallPointFromStart(clip, &out, 1.0f, 1.0f, 0);
    EXPECT_NEAR(out.x, 0.8f + 10.0f, 1e-2f);
    EXPECT_NEAR(out.z, 3.7f + 20.0f, 1e-2f);
    VECTOR4 delta;
    // Scale applies to root travel too, so 10 and 20 cm become 20 and 40.
    Anm_GetRootDeltaScaled(clip, &delta, 2.0f, 0.0f, 1.0f);
    EXPECT_NEAR(delta.x, 20.0f, 1e-2f);
    EXPECT_NEAR(delta.z, 40.0f, 1e-2f);
    EXPECT_EQ(delta.w, 0.0f);
}

TEST(BallHand, PredictedBallPointFollowsTheHandBitsTheFacingAndTheClipsEnd)
{
    CLIP_MEMORY one(ClipWriter_Write(HandClip(0, {{20, 0.0f, {}}})));
    CLIP_MEMORY none(ClipWriter_Write(HandClip(0, {})));
    const ANM_CLIP* withToken = one.Loaded();
    const ANM_CLIP* plain = none.Loaded();
    TimerRoot_Clear();
    struct CASE {
        const ANM_CLIP* clip;
        uint64_t hands;
        int32_t result;
        VECTOR4 expected;
    };
    // Facing +x (16384): the clip's +z becomes +x, its +x becomes -z.
    const CASE kCases[] = {
        {withToken, 0x1, 1, {103.7f, -5.8f, 49.2f, 1.0f}},
        {withToken, 0x2, 1, {103.7f, -5.8f, 49.2f, 1.0f}},  // the clip's own hand token wins
        {plain, 0x2, 1, {108.7f, -15.8f, 50.8f, 1.0f}},
        {plain, 0x0, 0, {100.0f, 0.0f, 50.0f, 1.0f}},
        {nullptr, 0x1, 0, {100.0f, 0.0f, 50.0f, 1.0f}},
    };
    for (const CASE& c : kCases) {
        COURT_ACTOR actor{};
        MOTION_RECORD motion{};
        MOVE_STATE move{};
        ANM_INSTANCE in{};
        Anm_InitInstance(&in, c.clip);
        // Written for the null clip as well, so Anm_InitInstance has to set slotA even without
        // one.
        in.slotA->time = 0.2f;
        actor.kind = ACTOR_KIND_REFEREE;  // no channels: the instance's clip plays on
        actor.scale = 1.0f;
        actor.instance = &in;
        actor.motion = &motion;
        actor.moveState = &move;
        motion.current.position = {100.0f, 0.0f, 50.0f, 1.0f};
        motion.current.facing = 16384;
        // These bits choose the hand only when the clip has no token: 0x2 on the plain clip gives
        // hand two's (-0.8, -15.8, 8.7), which the facing turns into +8.7 in x and +0.8 in z. With
        // neither source the result is 0 and the point is the actor's position.
        move.moveFlags = c.hands;
        VECTOR4 out;
        // Ten seconds on is past the clip's end: its last pose.
        EXPECT_EQ(Mvs_PredictActorBallPoint(&actor, &out, 10.0f), c.result);
        EXPECT_NEAR(out.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(out.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(out.z, c.expected.z, 1e-3f);
    }
}
