// The animated actor: facing, turns, play and start requests, root velocity, clip ends and
// motion corrections, on writer-made clips.
#include "common/code/animation/anmactor.h"
#include "basketball/code/mvs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "common/code/animation/actor.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "../common/animation/clip_fixture.h"
#include "common/code/animation/anminstance.h"

namespace {

// A two-frame clip of a second with the player's 21 transform entries and a root turning from 0 to `angle` units of 8.
std::unique_ptr<CLIP_MEMORY> MakeClip(uint32_t flags, int16_t angle = 0, float vx = 0.0f, float vz = 0.0f)
{
    // The returned CLIP_MEMORY owns the clip, so a test must keep the pointer alive for as long as
    // an instance slot points at its Clip().
    CLIP_WRITER_CLIP c;
    c.frames = 2;
    c.flags = flags;
    c.velocityX = vx;
    c.velocityZ = vz;
    CLIP_WRITER_ENTRY e;
    // Both frames hold the identity rotation, so two clips made here show identical poses; the
    // shortest blend time expected in the play test depends on that.
    e.rotations = {{1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    c.entries.assign(21, e);
    // The angle is stored in eighths of a heading unit's scale: 1000 here reads back as a root
    // angle of 8000.
    c.root = {{0, 0, 0, 0}, {0, 0, 0, angle}};
    auto m = std::make_unique<CLIP_MEMORY>(ClipWriter_Write(c));
    m->Loaded();
    return m;
}

// A running count across tests, so a test that reads it sets it to 0 first.
int g_overs;
void CountOver(COURT_ACTOR*) { g_overs++; }
const MOVE_DESCRIPTOR kMove = {0, nullptr, nullptr, CountOver, nullptr};

// An actor wired to its own move state, instance and motion record. The pointers lead into the
// object itself, so a copy would still point at the members of the original.
struct ACTOR {
    COURT_ACTOR actor{};
    MOVE_STATE moveState{};
    ANM_INSTANCE instance{};
    MOTION_RECORD motion{};
    ACTOR()
    {
        // The slots are set up here, before a test writes through slotA.
        Anm_InitInstance(&instance);
        actor.scale = 1.0f;
        actor.moveState = &moveState;
        actor.instance = &instance;
        actor.motion = &motion;
        moveState.current = &kMove;
    }
};

TEST(AnmActorFacing, ChosenInOrderAndTurnedTogether)
{
    ACTOR a;
    auto follow = MakeClip(ANM_CLIP_TURN_FROM_ROOT);
    // Three different headings, 100, 200 and 300, so the facing returned tells which source it was
    // read from.
    Anm_SetInstanceHeading(&a.instance, 100);
    a.motion.current.facing = 200;
    a.moveState.heldFacing = 300;
    EXPECT_EQ(Anm_GetActorFacing(&a.actor), 100) << "the instance heading";
    a.instance.slotA->clip = follow->Clip();
    EXPECT_EQ(Anm_GetActorFacing(&a.actor), 200) << "a root-following clip: the root heading";
    a.moveState.lock = MOVE_LOCK_FACING_HELD;
    EXPECT_EQ(Anm_GetActorFacing(&a.actor), 300) << "the move state wins";

    // The value returned is the root heading after the turn, not the facing asked for: the held
    // facing is already 300, so the turn is 0 and the root stays at 200.
    EXPECT_EQ(Anm_SetActorFacing(&a.actor, 300), 200) << "to the current facing: nothing turns";
    EXPECT_EQ(a.moveState.desiredFacing, 300);
    EXPECT_EQ(a.instance.heading, 100u);

    // From 300 to 250 is a turn of -50, and the three headings take it together: held 300 to 250,
    // instance 100 to 50, root 200 to 150, which is returned.
    EXPECT_EQ(Anm_SetActorFacing(&a.actor, 250), 150);
    EXPECT_EQ(a.moveState.heldFacing, 250u);
    EXPECT_EQ(a.instance.heading, 50u);

    // Headings wrap at 65536, so two turns of 32768 bring each heading back to its value.
    Anm_TurnActor(&a.actor, 0x8000);
    Anm_TurnActor(&a.actor, 0x8000);
    EXPECT_EQ(a.moveState.heldFacing, 250u);
    EXPECT_EQ(a.instance.heading, 50u);
    EXPECT_EQ(a.motion.current.facing, 150);
    EXPECT_EQ(a.instance.pendingTurn, 0) << "two half turns wrap to none";
    Anm_TurnActor(&a.actor, 1000);
    // The pending turn has the opposite sign to the turn made: +1000 on the headings leaves -1000
    // here.
    EXPECT_EQ(a.instance.pendingTurn, -1000);
    EXPECT_EQ(a.moveState.heldFacing, 1250u);
}

TEST(AnmActorVelocity, TurnedScaledAndZeroAtRest)
{
    ACTOR a;
    auto clip = MakeClip(0, 0, 0.0f, 100.0f);
    a.instance.slotA->clip = clip->Clip();
    a.instance.slotA->rate = 1.5f;
    a.actor.scale = 1.1f;
    // 16384 is a quarter turn, which carries the clip's motion along z onto the world's x. The
    // speed is 100 x 1.5 (rate) x 1.1 (scale) = 165.
    Anm_SetInstanceHeading(&a.instance, 16384);
    float v[4];
    Anm_GetActorRootVelocity(&a.actor, v);
    EXPECT_NEAR(v[0], 165.0f, 1e-3f);
    EXPECT_EQ(v[1], 0.0f);
    // The cosine of a quarter turn need not come out as exactly 0, hence the wide tolerance.
    EXPECT_NEAR(v[2], 0.0f, 1e-2f);
    a.instance.slotA->rate = 0.0f;
    Anm_GetActorRootVelocity(&a.actor, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[2], 0.0f);
}

TEST(AnmActorClipEnd, LoopsRestartOthersResetAndTellTheMove)
{
    ACTOR a;
    auto loop = MakeClip(ANM_CLIP_LOOPING);
    auto once = MakeClip(0);
    // A value unlike the reset one of 1, so that a reset shows.
    a.motion.rootMotion.scaleX = 5.0f;
    a.instance.slotA->clip = loop->Clip();
    a.instance.slotA->time = 1.0f;
    g_overs = 0;
    Anm_HandleClipEnd(&a.actor, loop->Clip());
    EXPECT_EQ(a.instance.slotA->time, 0.0f);
    EXPECT_EQ(a.motion.rootMotion.scaleX, 5.0f) << "a loop keeps the motion parameters";
    EXPECT_EQ(g_overs, 0);
    // The slot still holds the looping clip: the clip passed in decides between restart and reset.
    Anm_HandleClipEnd(&a.actor, once->Clip());
    EXPECT_EQ(a.motion.rootMotion.scaleX, 1.0f);
    EXPECT_EQ(a.motion.rootMotion.upperLimit, std::numeric_limits<float>::infinity());
    EXPECT_EQ(g_overs, 1);
}

TEST(AnmActorCorrections, EasedAndLinearReachTheWholeDisplacement)
{
    ACTOR a;
    float progress = 0.0f;
    // Each call returns the share of the displacement it added and keeps the total in progress.
    // Half-way through the duration the eased share is 0.5, so x gets 5 of its 10.
    EXPECT_NEAR(Anm_EaseMotionCorrection(&a.actor, &progress, 0.5f, 1.0f, 10.0f, 20.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(a.motion.current.position.x, 5.0f, 1e-5f);
    // Time past the duration is capped: this call adds the remaining half and no more.
    Anm_EaseMotionCorrection(&a.actor, &progress, 2.0f, 1.0f, 10.0f, 20.0f);
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 10.0f);
    EXPECT_FLOAT_EQ(a.motion.current.position.z, 20.0f);
    EXPECT_EQ(Anm_EaseMotionCorrection(&a.actor, &progress, 3.0f, 1.0f, 10.0f, 20.0f), 0.0f) << "nothing more";
    float linear = 0.0f;
    EXPECT_NEAR(Anm_LerpMotionCorrection(&a.actor, &linear, 0.25f, 1.0f, 4.0f, 0.0f), 0.25f, 1e-6f);
    // With 0.25 already applied, a zero duration gives the remaining 0.75 instead of dividing by
    // it. x goes from 10 to 14 over the two linear calls.
    EXPECT_EQ(Anm_LerpMotionCorrection(&a.actor, &linear, 0.1f, 0.0f, 4.0f, 0.0f), 0.75f) << "no duration: all at once";
    EXPECT_FLOAT_EQ(a.motion.current.position.x, 14.0f);
    Anm_AddMotionCorrection(&a.motion, 1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(a.motion.current.position.y, 2.0f);
}

TEST(AnmActorPlay, RequestsCrossFadeAndKeepTheHeadingsTogether)
{
    ACTOR a;
    auto follow = MakeClip(ANM_CLIP_TURN_FROM_ROOT, 1000);  // root angle 8000 at its end
    auto plain = MakeClip(0);
    Anm_StartActorAnim(&a.actor, follow->Clip(), 1.0f, 1.0f);
    EXPECT_EQ(a.instance.flags, 0u);
    EXPECT_EQ(a.motion.current.facing, 8000) << "instance heading plus the clip's root angle";
    // Moved off the 8000 the start gave, so the heading taken over below can come from nothing but
    // the root.
    a.motion.current.facing = 9000;
    Anm_PlayActorAnim(&a.actor, plain->Clip(), 0.0f, 0.0f, 1.0f, 0, 0, 0);
    EXPECT_EQ(a.instance.heading, 9000u) << "leaving a root-following clip takes the root heading";
    EXPECT_EQ(a.moveState.heldFacing, 9000u);
    EXPECT_EQ(a.motion.current.facing, 9000);
    EXPECT_EQ(a.instance.slotA->clip, plain->Clip());
    EXPECT_EQ(a.instance.fromSlotA->clip, follow->Clip());
    EXPECT_NE(a.instance.flags & ANM_INSTANCE_BLENDING, 0u);
    EXPECT_NEAR(a.instance.blendDuration, 0.19f, 1e-6f) << "identical poses: the curve's shortest time";
    EXPECT_EQ(a.instance.frozen, 0);

    // The first cross-fade has not been stepped, so it is still running when this request arrives.
    Anm_PlayActorAnim(&a.actor, follow->Clip(), 0.0f, 0.0f, 2.0f, 0, 0, 0);
    EXPECT_EQ(a.instance.frozen, 1) << "a second request during a cross-fade blends from the frozen pose";
    EXPECT_NEAR(a.instance.blendDuration, 0.19f * 2.0f, 1e-6f) << "in clip time: times the rate";

    ACTOR b;
    Anm_StartActorAnim(&b.actor, plain->Clip(), 0.0f, 1.0f);
    // A turn made before the request, which must not be applied a second time by it: the facing
    // may change by the 200 asked for and no more.
    Anm_TurnActor(&b.actor, 500);
    const uint32_t facing = static_cast<uint32_t>(Anm_GetActorFacing(&b.actor));
    Anm_PlayActorAnim(&b.actor, plain->Clip(), 0.0f, 0.3f, 1.0f, 200, 1, 0);
    EXPECT_EQ(static_cast<uint32_t>(Anm_GetActorFacing(&b.actor)), facing + 200) << "the turn is applied once";
    EXPECT_EQ(b.instance.pendingTurn, 0);
    EXPECT_NEAR(b.instance.blendDuration, 0.3f, 1e-6f);

    ACTOR c;
    Anm_StartActorAnim(&c.actor, plain->Clip(), 0.0f, 1.0f);
    // The blend time is scaled by the rate, so it becomes 0 here; its inverse must then be 0 too,
    // not 1 / 0.
    Anm_PlayActorAnim(&c.actor, plain->Clip(), 0.0f, 0.0f, 0.0f, 0, 0, 0);  // rate 0: a cut, no NaN
    EXPECT_EQ(c.instance.blendDuration, 0.0f);
    EXPECT_EQ(c.instance.blendInverse, 0.0f);
}

}  // namespace
