#include "basketball/code/mvs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actor_fixture.h"

namespace {

void StartA(COURT_ACTOR* a) { StandIn_Record("StartA", reinterpret_cast<intptr_t>(a)); }
// The value is logged unchanged because its meaning depends on the route: a direct start passes
// the next descriptor's address, a request taken up by the update passes a table index.
void EndA(COURT_ACTOR*, intptr_t next) { StandIn_Record("EndA", next); }
void StartB(COURT_ACTOR*) { StandIn_Record("StartB"); }
void EndB(COURT_ACTOR*, intptr_t next) { StandIn_Record("EndB", next); }
void UpdateB(COURT_ACTOR*) { StandIn_Record("UpdateB"); }
void AnimOverB(COURT_ACTOR*) { StandIn_Record("AnimOverB"); }
void Notify(COURT_ACTOR*, intptr_t argument) { StandIn_Record("Notify", argument); }

// Move A has no update and no animation-over callback, so frames spent in it also exercise the
// null entries.
const MOVE_DESCRIPTOR kMoveA = {'L' << 24, StartA, nullptr, nullptr, EndA};
const MOVE_DESCRIPTOR kMoveB = {'B' << 24, StartB, UpdateB, AnimOverB, EndB};
const MOVE_DESCRIPTOR* const kMoves[] = {&kMoveA, &kMoveB};
const MODE_MOVE_TABLE kTable = {kMoves, 2};

class MoveSwitching : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        Locomotion_SetHooks(nullptr);
        Mvs_SetMoveTable(&kTable);
        SetFrameTime(0.25f);
        t.moveState.current = &kMoveA;
        t.moveState.timeInMove = 1.5f;
    }
    void TearDown() override
    {
        Mvs_SetMoveTable(nullptr);
        TimerRoot_Clear();
        StandIn_Reset();
    }
    TEST_ACTOR t;
};

TEST_F(MoveSwitching, OldEndRunsBeforeNewStartAndThePreviousMoveIsKept)
{
    Mvs_StartMove(&t.actor, &kMoveB);
    const int32_t end = StandIn_IndexOf("EndA"), start = StandIn_IndexOf("StartB");
    // Both calls must be found before their order means anything, and before the index is used to
    // fetch a call from the log.
    ASSERT_GE(end, 0);
    ASSERT_GE(start, 0);
    EXPECT_LT(end, start);
    EXPECT_EQ(StandIn_GetCall(end)->args[0], reinterpret_cast<intptr_t>(&kMoveB)) << "the end learns the next move";
    EXPECT_EQ(t.moveState.previous, &kMoveA);
    EXPECT_EQ(t.moveState.previousTime, 1.5f);
    EXPECT_EQ(t.moveState.current, &kMoveB);
    EXPECT_EQ(t.moveState.timeInMove, 0.0f);
}

TEST_F(MoveSwitching, RequestWaitsWhileHeldUnlessForced)
{
    t.control.requestedMove = 1;
    t.moveState.lock |= MOVE_LOCK_LOCKED;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveA) << "held";
    EXPECT_EQ(t.moveState.timeInMove, 1.75f);
    // The lock is still set, so this argument accounts for the switch. Move B starts at 0 and
    // receives the same frame's 0.25, which is also why UpdateB has already run once.
    t.control.commandArgument = 1;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveB) << "forced";
    EXPECT_EQ(t.moveState.actionCode, 1);
    EXPECT_EQ(StandIn_GetCall(StandIn_IndexOf("EndA"))->args[0], 1) << "the end learns the index";
    EXPECT_EQ(t.moveState.timeInMove, 0.25f) << "the new move's time starts this frame";
    EXPECT_EQ(StandIn_CountOf("UpdateB"), 1u);
}

// A pass in flight out of the hands is locked; the behaviours drop the pass command once the
// move has it, and the receiver's number the command carried must not switch it to standing.
TEST_F(MoveSwitching, ADroppedCommandsLeftOverArgumentDoesNotEndALockedMove)
{
    t.moveState.current = &kMoveB;
    t.moveState.actionCode = 1;
    t.moveState.lock |= MOVE_LOCK_LOCKED;
    // Index 0 is move A, so obeying it would end move B. The argument is nonzero as in a forced
    // switch, but with request 0 it must not override the lock.
    t.control.requestedMove = 0;
    t.control.commandArgument = 3;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveB) << "the locked move runs on";
    EXPECT_EQ(t.moveState.actionCode, 1);
    EXPECT_EQ(StandIn_CountOf("EndB"), 0u);
    t.moveState.lock &= ~MOVE_LOCK_LOCKED;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveA) << "unlocked, the dropped command is taken up";
}

TEST_F(MoveSwitching, RequestTakesEffectOnceTheHoldClears)
{
    t.control.requestedMove = 1;
    t.moveState.lock |= MOVE_LOCK_LOCKED;
    Mvs_UpdateActor(&t.actor);
    t.moveState.lock &= ~MOVE_LOCK_LOCKED;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveB);
}

TEST_F(MoveSwitching, AnIndexBeyondTheTableIsNotTakenUp)
{
    // The table holds two moves, so 0 and 1 are the usable indexes. A rejected request leaves the
    // current move running and the action code at 0.
    t.control.requestedMove = 7;
    Mvs_UpdateActor(&t.actor);
    EXPECT_EQ(t.moveState.current, &kMoveA);
    EXPECT_EQ(t.moveState.actionCode, 0);
    EXPECT_EQ(StandIn_CountOf("EndA"), 0u);
}

TEST_F(MoveSwitching, DefaultMoveIsWrappedInTheNotifications)
{
    t.control.notify = Notify;
    t.control.requestedMove = 1;
    Mvs_StartDefaultMove(&t.actor, 9);
    ASSERT_EQ(StandIn_CountOf("Notify"), 2u);
    // The second search starts one past the first hit, otherwise it would find the same call
    // again.
    const int32_t first = StandIn_IndexOf("Notify"), second = StandIn_IndexOf("Notify", first + 1);
    EXPECT_EQ(StandIn_GetCall(first)->args[0], 9);
    EXPECT_LT(first, StandIn_IndexOf("StartB"));
    EXPECT_GT(second, StandIn_IndexOf("StartB"));
    EXPECT_EQ(StandIn_GetCall(second)->args[0], 0);
    EXPECT_EQ(t.moveState.actionCode, 1);
}

TEST_F(MoveSwitching, AnimOverOfOverrideClipOrOfTheMove)
{
    // Both clips have the same empty contents, so their addresses are what tells them apart.
    const ANM_CLIP over = {}, other = {};
    t.moveState.current = &kMoveB;
    t.moveState.pendingOverlayClip = &over;
    Mvs_AnimOver(&t.moveState, &t.actor, &other);
    EXPECT_EQ(StandIn_CountOf("AnimOverB"), 1u);
    EXPECT_EQ(t.moveState.pendingOverlayClip, &over);
    Mvs_AnimOver(&t.moveState, &t.actor, &over);
    EXPECT_EQ(t.moveState.pendingOverlayClip, nullptr);
    EXPECT_EQ(StandIn_CountOf("AnimOverB"), 1u);
}

}  // namespace
