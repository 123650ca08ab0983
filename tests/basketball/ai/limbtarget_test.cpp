/*
 * Sends weighted targets to an actor's limb slots and checks what comes out in two places: the
 * request kept in the move state, which holds phase, stored target and offset, and the contact in
 * the motion record, which holds the weight and position shown. A fading request moves the weight
 * by one frame's share at each call, so most tests ask once per frame and advance the timer in
 * between. Release and refresh work on the requests that earlier calls left behind. The last test
 * covers the separate check that keeps hand targets on the reference's side of the hand line.
 */
#include "basketball/code/ai/limbtarget.h"

#include <gtest/gtest.h>

#include "../actor_fixture.h"
#include "basketball/code/ai/ball.h"
#include "common/code/animation/anim.h"
#include "common/code/animation/move.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;  // a third of a full fade a frame

class LimbTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        SetFrameTime(kFrame);
    }
    void NextFrame() { TimerRoot_Advance(kFrame); }
    const MOVE_LIMB_REQUEST& Slot(int32_t i) const { return a.moveState.limbRequests[i]; }
    const LIMB_TARGET& Contact(int32_t i) const { return a.motion.limbContacts[i]; }
    // Requests weight w at p for one frame.
    void Ask(int32_t slot, const VECTOR4& p, float w, int32_t attach = 0)
    {
        // The last argument 0 asks for a fade; the tests that pass 1 get the weight at once. The
        // set call itself makes the fade step, so the weight read after Ask already includes this
        // frame. Time moves on afterwards, so that the next call counts as a new frame.
        Mvs_SetLimbTarget(&a.actor, slot, &p, w, attach, 0);
        NextFrame();
    }
    TEST_ACTOR a;
    const VECTOR4 here = {10.0f, 100.0f, 20.0f, 1.0f};
    const VECTOR4 near = {20.0f, 100.0f, 20.0f, 1.0f};   // 10 cm on: the same target
    const VECTOR4 there = {30.0f, 100.0f, 20.0f, 1.0f};  // 20 cm on: a moved target
};

}  // namespace

TEST_F(LimbTargets, ImmediateTargetsTakeTheirPhaseFromTheWeight)
{
    struct CASE {
        float weight;
        int32_t phase;
        float held;
    };
    // Weights are clamped to 0..1 before the phase is chosen: -1 is held as 0 and is off, 3 is
    // held as 1 and is full, and a value strictly between reads as fading in although nothing
    // fades here.
    for (CASE c : {CASE{0.0f, LIMB_PHASE_OFF, 0.0f}, CASE{-1.0f, LIMB_PHASE_OFF, 0.0f}, CASE{0.5f, LIMB_PHASE_FADING_IN, 0.5f},
                   CASE{1.0f, LIMB_PHASE_FULL, 1.0f}, CASE{3.0f, LIMB_PHASE_FULL, 1.0f}}) {
        LIMB_TARGET* t = Mvs_SetLimbTarget(&a.actor, 1, &here, c.weight, 1, 1);
        ASSERT_EQ(t, &a.motion.limbContacts[1]);
        EXPECT_EQ(Slot(1).phase, c.phase) << c.weight;
        EXPECT_FLOAT_EQ(t->weight, c.held) << c.weight;
        EXPECT_EQ(t->position.x, here.x);
        EXPECT_EQ(t->flag, 1);
    }
    // Slots run from 0 to 3, so 4 and -1 are the first indices outside on either side, and both
    // must give null.
    EXPECT_EQ(Mvs_SetLimbTarget(&a.actor, 4, &here, 1.0f, 0, 1), nullptr);
    EXPECT_EQ(Mvs_SetLimbTarget(&a.actor, -1, &here, 1.0f, 0, 1), nullptr);
}

TEST_F(LimbTargets, AFullFadeTakesATenthOfASecond)
{
    // One frame is 1/30 s of a 0.1 s fade, so each call adds 1/3. The fourth call finds the weight
    // at 1 and must leave it there.
    const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f};
    for (float w : expected) {
        Ask(0, near, 1.0f);
        EXPECT_NEAR(Contact(0).weight, w, 1e-5f);
    }
    EXPECT_EQ(Slot(0).phase, LIMB_PHASE_FULL);
    // Asked for nothing, it fades out the same way and ends off with the attach flag 1.
    for (float w : {2.0f / 3.0f, 1.0f / 3.0f}) {
        Ask(0, near, 0.0f);
        EXPECT_EQ(Slot(0).phase, LIMB_PHASE_FADING_OUT);
        EXPECT_NEAR(Contact(0).weight, w, 1e-5f);
    }
    // The third step down from 1 reaches 0. Ask passed attach 0, so the 1 found in the contact's
    // flag was set by the fade's end and not by the request.
    Ask(0, near, 0.0f);
    EXPECT_EQ(Slot(0).phase, LIMB_PHASE_OFF);
    EXPECT_EQ(Contact(0).weight, 0.0f);
    EXPECT_EQ(Contact(0).flag, 1);
}

TEST_F(LimbTargets, AMovedTargetFadesOutOnTheOldOneThenStartsAgainOnTheNew)
{
    // Three steps of 1/3 bring the slot to full on the old target; attach 5 marks this target so
    // that it can be told from the next one's 7.
    for (int32_t i = 0; i < 3; ++i) Ask(2, here, 1.0f, 5);
    ASSERT_EQ(Slot(2).phase, LIMB_PHASE_FULL);
    Ask(2, there, 1.0f, 7);
    EXPECT_EQ(Slot(2).phase, LIMB_PHASE_FADING_OUT);
    EXPECT_EQ(Contact(2).position.x, here.x) << "the old target is shown while it fades";
    EXPECT_EQ(Contact(2).flag, 5);
    EXPECT_EQ(Slot(2).target.x, there.x) << "the request is kept";
    // The turning call already took the weight from 1 to 2/3. These two take it to 1/3 and then to
    // 0, and the call that reaches 0 switches to the new target at the restart weight instead of
    // going off.
    Ask(2, there, 1.0f, 7);
    Ask(2, there, 1.0f, 7);
    EXPECT_EQ(Slot(2).phase, LIMB_PHASE_FADING_IN);
    EXPECT_FLOAT_EQ(Contact(2).weight, LIMB_RESTART_WEIGHT);
    EXPECT_EQ(Contact(2).position.x, there.x);
    EXPECT_EQ(Contact(2).flag, 7);
    // A target within 15.24 cm of the one shown is the same target; one in another space is not.
    Ask(2, VECTOR4{there.x + 15.0f, there.y, there.z, 1.0f}, 1.0f, 7);
    EXPECT_EQ(Slot(2).phase, LIMB_PHASE_FADING_IN);
    // The point is the same as in the call before and only w changes from 1 to 0, so it must be
    // the difference in w that makes this a moved target.
    Ask(2, VECTOR4{there.x + 15.0f, there.y, there.z, 0.0f}, 1.0f, 7);
    EXPECT_EQ(Slot(2).phase, LIMB_PHASE_FADING_OUT);
}

TEST_F(LimbTargets, ALowerRequestTurnsAFadeInWithoutAStep)
{
    Ask(1, here, 1.0f);
    Ask(1, here, 1.0f);
    // Two steps up have brought the weight to 2/3.
    const float w = Contact(1).weight;
    Ask(1, here, 0.2f);
    EXPECT_EQ(Slot(1).phase, LIMB_PHASE_FADING_OUT);
    EXPECT_FLOAT_EQ(Contact(1).weight, w) << "no step in the frame it turns";
    Ask(1, here, 0.2f);
    EXPECT_NEAR(Contact(1).weight, 1.0f / 3.0f, 1e-5f);
    // A whole step from 1/3 would end at 0, so this call shows that the requested 0.2 is the floor
    // of the fade.
    Ask(1, here, 0.2f);
    EXPECT_NEAR(Contact(1).weight, 0.2f, 1e-5f) << "stops at the request";
    Ask(1, here, 0.9f);
    EXPECT_EQ(Slot(1).phase, LIMB_PHASE_FADING_IN) << "a higher request fades in again";
}

TEST_F(LimbTargets, AnOffSlotAskedForNothingStaysOffOnTheNewTarget)
{
    // The slot has nothing to fade, so it takes the new position at once and keeps the requested
    // flag 4, unlike a fade that ends and leaves 1.
    Ask(3, there, 0.0f, 4);
    EXPECT_EQ(Slot(3).phase, LIMB_PHASE_OFF);
    EXPECT_EQ(Contact(3).weight, 0.0f);
    EXPECT_EQ(Slot(3).stored.x, there.x);
    EXPECT_EQ(Contact(3).flag, 4);
}

TEST_F(LimbTargets, ReleaseReportsTheActiveSlotsAndKeepsTheMask)
{
    Mvs_SetLimbTarget(&a.actor, 0, &here, 1.0f, 0, 1);
    Mvs_SetLimbTarget(&a.actor, 2, &here, 0.5f, 0, 1);
    Mvs_SetLimbTarget(&a.actor, 3, &here, 0.0f, 0, 1);
    // Slots 0 and 2 are active and slot 3 was set with weight 0, so the result is binary 0101. The
    // argument names the slots whose requests survive; the contact weights go to 0 for kept slots
    // too.
    EXPECT_EQ(Mvs_ReleaseLimbTargets(&a.actor, 0x1), 0x5);
    EXPECT_EQ(Slot(0).phase, LIMB_PHASE_FULL) << "kept";
    EXPECT_EQ(Slot(2).phase, LIMB_PHASE_OFF);
    EXPECT_EQ(Slot(2).stored.x, 0.0f);
    for (int32_t i = 0; i < LIMB_SLOTS; ++i) EXPECT_EQ(Contact(i).weight, 0.0f) << i;
    // Slot 0 is still active because the first release kept its request, so it alone is reported
    // now.
    EXPECT_EQ(Mvs_ReleaseLimbTargets(&a.actor, 0), 0x1);
    EXPECT_EQ(Mvs_ReleaseLimbTargets(nullptr, 0), 0);
}

TEST_F(LimbTargets, RefreshSendsTheStoredTargetAgainFadingOrAtOnceForAHoldersHands)
{
    struct CASE {
        int32_t slot;
        bool holds;
        int32_t phase;
        float weight;
    };
    const CASE kCases[] = {
        {0, false, LIMB_PHASE_FADING_OUT, 2.0f / 3.0f},
        {0, true, LIMB_PHASE_OFF, 0.0f},
        {2, true, LIMB_PHASE_FADING_OUT, 2.0f / 3.0f},  // feet always fade
    };
    BALL_RECORD ball{};
    for (const CASE& c : kCases) {
        a.moveState.limbRequests[c.slot] = MOVE_LIMB_REQUEST{};
        a.actor.heldProps = c.holds ? &ball : nullptr;
        Mvs_SetLimbTarget(&a.actor, c.slot, &here, 1.0f, 3, 1);
        // Keeping all four requests while the contacts drop to 0 leaves a stored target with
        // nothing shown, which is the state a refresh starts from.
        Mvs_ReleaseLimbTargets(&a.actor, 0xF);
        Mvs_RefreshLimbTargets(&a.actor, 0xF);
        EXPECT_EQ(Contact(c.slot).weight, 0.0f) << "written this frame: left alone";
        NextFrame();
        // The mask leaves out the other slot of the pair: for slot 0 it is 1101, for slot 2 it is
        // 0111. The stored weight 1 is sent toward 0, so a fade gives 2/3 after one step and the
        // immediate form gives 0.
        Mvs_RefreshLimbTargets(&a.actor, 0xF & ~(1 << (c.slot ^ 1)));
        EXPECT_EQ(Slot(c.slot).phase, c.phase) << c.slot << c.holds;
        EXPECT_NEAR(Contact(c.slot).weight, c.weight, 1e-5f) << c.slot << c.holds;
        EXPECT_EQ(Contact(c.slot).position.x, here.x);
        EXPECT_EQ(Contact(c.slot).flag, 3);
        NextFrame();
        // All bits but the slot's own are set. In a new frame a masked slot would take another
        // step, for example from 2/3 to 1/3, so an unchanged weight shows that the mask was
        // honoured.
        Mvs_RefreshLimbTargets(&a.actor, ~(1 << c.slot));
        EXPECT_NEAR(Contact(c.slot).weight, c.weight, 1e-5f) << "outside the mask";
    }
    // The ball is local to this test while the actor belongs to the fixture, so the pointer must
    // not stay behind.
    a.actor.heldProps = nullptr;
}

TEST_F(LimbTargets, GetReadsTheContact)
{
    Mvs_SetLimbTarget(&a.actor, 1, &there, 0.5f, 9, 1);
    VECTOR4 t{};
    int32_t flag = 0;
    EXPECT_FLOAT_EQ(Mvs_GetLimbTarget(&a.actor, 1, &t, &flag), 0.5f);
    EXPECT_EQ(t.x, there.x);
    EXPECT_EQ(flag, 9);
    EXPECT_EQ(Mvs_GetLimbTarget(&a.actor, 7, &t, &flag), 0.0f);
    a.actor.motion = nullptr;
    EXPECT_EQ(Mvs_GetLimbTarget(&a.actor, 1, &t, &flag), 0.0f);
    EXPECT_EQ(Mvs_SetLimbTarget(&a.actor, 1, &there, 0.5f, 9, 1), nullptr) << "no motion record to send to";
    a.actor.motion = &a.motion;
}

// The actor at the origin facing +z; hand points 30 cm to either side, so the hand line is the x
// axis and the reference (the ball, 20 cm in front) lies on its +z side.
TEST_F(LimbTargets, HandTargetsKeepToTheReferencesSideOfTheHandLine)
{
    // The constraint looks at the kind stored in the current move's flag word; kinds 12 and 13
    // differ in nothing else here.
    const MOVE_DESCRIPTOR kind12 = {12u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    const MOVE_DESCRIPTOR kind13 = {13u << MOVE_KIND_SHIFT, nullptr, nullptr, nullptr, nullptr};
    const VECTOR4 handA = {-30.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4 handB = {30.0f, 0.0f, 0.0f, 1.0f};
    const VECTOR4 ref = {0.0f, 0.0f, 20.0f, 1.0f};
    struct CASE {
        const MOVE_DESCRIPTOR* move;
        int32_t slot;
        VECTOR4 target;
        int32_t accepted;
    };
    // Hand gap 60 cm: C = max(1, distance / 60); reach (2 - C) x 20 cm behind the line.
    const CASE kCases[] = {
        {&kind12, 0, {5.0f, 0.0f, 50.0f, 1.0f}, 1},    // the reference's side
        {&kind12, 0, {0.0f, 0.0f, -19.0f, 1.0f}, 1},   // C 1: up to 20 cm behind
        {&kind12, 0, {0.0f, 0.0f, -21.0f, 1.0f}, 0},
        {&kind12, 1, {0.0f, 0.0f, -21.0f, 1.0f}, 0},   // the other hand's line is the same line
        {&kind12, 0, {60.0f, 0.0f, -5.0f, 1.0f}, 1},   // 65 cm off: C 1.08, reach 18.3
        {&kind12, 0, {100.0f, 0.0f, -7.0f, 1.0f}, 0},  // 103.6 cm off: C 1.73, reach 5.5
        {&kind13, 0, {0.0f, 0.0f, -80.0f, 1.0f}, 1},   // other kinds are not held
        {&kind12, 2, {0.0f, 0.0f, -80.0f, 1.0f}, 1},   // nor are the feet
    };
    for (const CASE& c : kCases) {
        a.moveState.current = c.move;
        // Written anew for each case because an accepted target overwrites it. A refused one is
        // replaced by reference plus offset: x 0 + 1 = 1 and z 20 + 3 = 23.
        a.moveState.limbRequests[c.slot].offset = VECTOR4{1.0f, 2.0f, 3.0f, 0.0f};
        VECTOR4 t = c.target;
        EXPECT_EQ(Mvs_ConstrainLimbTarget(&a.actor, c.slot, &t, &ref, &handA, &handB), c.accepted)
            << c.slot << " " << c.target.x << " " << c.target.z;
        if (c.accepted) {
            EXPECT_EQ(t.z, c.target.z);
            EXPECT_FLOAT_EQ(Slot(c.slot).offset.z, c.target.z - ref.z) << "an accepted target is the new offset";
        } else {
            EXPECT_FLOAT_EQ(t.x, 1.0f) << "reference + the last accepted offset";
            EXPECT_FLOAT_EQ(t.z, 23.0f);
        }
    }
    // Turned to face +x the hand line runs along z: a target behind it in x is held back.
    a.moveState.current = &kind12;
    // 0x4000 is a quarter turn. The hand points are given in the actor's own space and turn with
    // him, while reference and target do not, so the same 20 cm reach now counts along x: -19
    // passes and -21 is refused.
    a.motion.current.facing = 0x4000;
    Anm_SetInstanceHeading(&a.instance, 0x4000);
    const VECTOR4 refX = {20.0f, 0.0f, 0.0f, 1.0f};
    VECTOR4 behind = {-21.0f, 0.0f, 0.0f, 1.0f};
    VECTOR4 front = {-19.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(Mvs_ConstrainLimbTarget(&a.actor, 0, &front, &refX, &handA, &handB), 1);
    EXPECT_EQ(Mvs_ConstrainLimbTarget(&a.actor, 0, &behind, &refX, &handA, &handB), 0);
}
