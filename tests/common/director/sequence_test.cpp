/*
 * Runs small director scripts through the sequence slots and reads back the slots, the group
 * counters and the number of running sequences. A test builds a script, registers it, posts an
 * event to start a sequence, then drives time by hand with Director_Advance. Registration has to
 * come before the post, since the post looks for a matching rule. Follow-up events mostly get a
 * rule that waits 100 s in a group of its own, so that finding it running proves the event was
 * dispatched. Slots and counters are shared director state, which tests watch through references
 * and pointers.
 */
#include "common/code/director/sequence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hpl/code/game/gamerequest.h"
#include "tests/common/director/director_fixture.h"

namespace {

class DirectorSequenceTest : public DirectorTest {
protected:
    // Event 10 runs `in` in group 2; event `follow` (if not 0) runs a long wait in group 9.
    DIRECTOR_SCRIPT* Script(std::vector<DIRSCRIPT_INSTRUCTION> in, uint32_t follow = 0)
    {
        DIRSCRIPT s;
        DirScript_AddRule(&s, 10, SimpleRule(5, 1u << 2, std::move(in)));
        // 100 s outlasts all the time a test advances, so once started this rule stays visible to
        // CountRunning.
        if (follow != 0) DirScript_AddRule(&s, follow, SimpleRule(5, 1u << 9, {DirScript_Wait(100.0f)}));
        return Register(s);
    }
    // Refers to the live slot: a reference kept across an advance shows the slot's new contents.
    static const DIRECTOR_SEQUENCE_SLOT& Slot(uint32_t i) { return Director_GetSequenceState()->slots[i]; }
};

// The wait holds while the elapsed time has not passed its length. After two frames
// instructionTime is 0.5, equal to the wait, and the sequence still waits; the third frame makes
// it 0.75 and ends it.
TEST_F(DirectorSequenceTest, AHalfSecondWaitAtAQuarterSecondAFrameEndsAfterThreeQuartersAndWhatFollowsRunsThatFrame)
{
    DIRECTOR_SCRIPT* script = Script({DirScript_Wait(0.5f), DirScript_OnComplete(20)}, 20);
    ASSERT_EQ(Post(10), 1);
    const DIRECTOR_SEQUENCE_SLOT& slot = Slot(0);
    ASSERT_EQ(slot.sequence, &Rule(script, 10, 0)->sequence);
    EXPECT_EQ(slot.finished, 0) << "the first call returned 1";
    const uint8_t* waiting = slot.cursor.position;
    // Multiples of 0.25 are exact in binary, so the times can be compared with EXPECT_EQ.
    for (int32_t frame = 1; frame <= 2; ++frame) {
        Director_Advance(0.25f);
        EXPECT_EQ(slot.sequence, &Rule(script, 10, 0)->sequence) << "still waiting after " << frame * 0.25f << " s";
        EXPECT_EQ(slot.cursor.position, waiting) << "the cursor stays on the waiting instruction";
        EXPECT_EQ(slot.instructionTime, frame * 0.25f);
        EXPECT_EQ(Director_IsGroupBusy(9), 0);
    }
    // One call does the rest: it leaves the wait, runs the OnComplete instruction, ends the
    // sequence, lowers group 2 and posts event 20, which raises group 9.
    Director_Advance(0.25f);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 0) << "0 after 0.75 s: the sequence ran to its end";
    EXPECT_EQ(Director_IsGroupBusy(2), 0);
    EXPECT_EQ(CountRunning(Rule(script, 20, 0)), 1) << "the completion event set after the wait was posted that frame";
    EXPECT_EQ(Director_IsGroupBusy(9), 1);
}

TEST_F(DirectorSequenceTest, AnInstructionWithoutASignatureKindAbortsWithTheAbortEvent)
{
    DIRSCRIPT s;
    s.functions = {0, 40, 0};
    DirScript_AddRule(&s, 10, RawRule(5, 1u << 2, {1, 30, 2, 0}));  // abort event 30, then function index 2: id 0, which has no kind
    DirScript_AddRule(&s, 30, SimpleRule(5, 1u << 9, {DirScript_Wait(100.0f)}));
    DIRECTOR_SCRIPT* script = RegisterWithUnknownActions(s);
    // A return of 1 says that a rule was taken, not that its sequence still runs: here it is
    // already aborted when Post returns.
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 0) << "aborted at its start";
    EXPECT_EQ(Director_IsGroupBusy(2), 0) << "its group was lowered";
    EXPECT_EQ(CountRunning(Rule(script, 30, 0)), 1) << "the abort event was dispatched";
}

TEST_F(DirectorSequenceTest, AnEmptySequenceFinishesAtItsStartAndEndsAtTheNextAdvance)
{
    DIRECTOR_SCRIPT* script = Script({});
    // With no instruction to run, the sequence is marked finished inside Post, yet it keeps its
    // slot and its group until an advance clears them.
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(Slot(0).finished, 1);
    EXPECT_EQ(Director_IsGroupBusy(2), 1) << "ended only by the next advance";
    // Zero seconds is enough, because the ending needs the call and not the passing of time.
    Director_Advance(0.0f);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 0);
    EXPECT_EQ(Director_IsGroupBusy(2), 0);
}

TEST_F(DirectorSequenceTest, StoppingAGroupPostsTheAbortEventOfEachStoppedSequenceAndLeavesOthers)
{
    DIRSCRIPT s;
    // OnAbort is itself an instruction and must run before it counts, so it stands ahead of the
    // wait on which the sequence is stopped.
    DirScript_AddRule(&s, 10, SimpleRule(5, 1u << 2, {DirScript_OnAbort(20), DirScript_Wait(100.0f)}));
    DirScript_AddRule(&s, 11, SimpleRule(5, 1u << 3, {DirScript_OnAbort(21), DirScript_Wait(100.0f)}));
    DirScript_AddRule(&s, 20, SimpleRule(5, 1u << 9, {DirScript_Wait(100.0f)}));
    DirScript_AddRule(&s, 21, SimpleRule(5, 1u << 10, {DirScript_Wait(100.0f)}));
    DIRECTOR_SCRIPT* script = Register(s);
    ASSERT_EQ(Post(10), 1);
    ASSERT_EQ(Post(11), 1);
    Director_StopSequenceGroup(2);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 0);
    EXPECT_EQ(CountRunning(Rule(script, 11, 0)), 1) << "another group keeps running";
    EXPECT_EQ(CountRunning(Rule(script, 20, 0)), 1) << "the abort event went through a full dispatch";
    EXPECT_EQ(CountRunning(Rule(script, 21, 0)), 0);
    Director_StopSequenceGroup(32);  // out of range: nothing
    // The two left are the sequence of event 11 and the one that abort event 20 started.
    EXPECT_EQ(CountRunning(), 2);

    StandIn_ClearLog();
    // Leaves a request pending, so that the check at the end can see it dropped.
    GameRequest_Post(GAME_REQUEST_OPEN_REPLAY, 0);
    Director_StopAllSequences();
    // The sequence of event 21 is started by the stop itself and survives it; only those running
    // beforehand are ended.
    EXPECT_EQ(CountRunning(Rule(script, 21, 0)), 1) << "stopping all posts the abort events too";
    EXPECT_EQ(CountRunning(Rule(script, 11, 0)), 0);
    EXPECT_EQ(GameRequest_IsPending(), 0) << "then the action replay stops: without a replay its menu's opening is dropped";
}

TEST_F(DirectorSequenceTest, GroupCountersCountEachRunningSequenceAndNeverGoBelowZero)
{
    DIRSCRIPT s;
    // Bit 0 and bits 24 to 31 are not counted.
    DirScript_AddRule(&s, 10, SimpleRule(5, 1u | 1u << 5 | 1u << 23 | 1u << 24 | 1u << 31, {DirScript_Wait(1.0f)}));
    // Of the five bits in the mask, only 5 and 23 raise a counter.
    Register(s);
    ASSERT_EQ(Post(10), 1);
    // Points at the live counters, so the later checks read current values without fetching them
    // again.
    const int32_t* groups = Director_GetSequenceState()->groups;
    EXPECT_EQ(groups[0], 0);
    EXPECT_EQ(groups[5], 1);
    EXPECT_EQ(groups[23], 1);
    EXPECT_EQ(Post(10), 0) << "its own group is busy";
    Director_RaiseGroup(5);
    EXPECT_EQ(groups[5], 2);
    EXPECT_EQ(Director_LowerGroup(5), 1);
    // Clears the counter while the sequence that raised it still runs; the end of that sequence
    // then lowers a counter already at 0.
    Director_ClearGroup(5);
    EXPECT_EQ(Director_IsGroupBusy(5), 0);
    EXPECT_EQ(Director_LowerGroup(5), 0) << "a counter at 0 stays 0";
    Director_Advance(2.0f);
    EXPECT_EQ(groups[5], 0) << "the end lowers without going below 0";
    EXPECT_EQ(groups[23], 0);
    // 24 is the first number past the last counted group, 23.
    for (int32_t bad : {-1, 24, 1000}) {
        Director_RaiseGroup(bad);
        Director_ClearGroup(bad);
        EXPECT_EQ(Director_LowerGroup(bad), 0);
        EXPECT_EQ(Director_IsGroupBusy(bad), 0);
    }
}

TEST_F(DirectorSequenceTest, ACompletionEventMayTakeTheSlotItsSequenceJustLeft)
{
    // Without a wait the script is done in Post, so the next advance ends it and dispatches event
    // 20. The slot has to be released before that dispatch, or the new sequence would land in
    // another one.
    DIRECTOR_SCRIPT* script = Script({DirScript_OnComplete(20)}, 20);
    ASSERT_EQ(Post(10), 1);
    Director_Advance(0.1f);
    EXPECT_EQ(Slot(0).sequence, &Rule(script, 20, 0)->sequence) << "slot 0 was free when the completion was dispatched";
}

TEST_F(DirectorSequenceTest, TheCurrentSlotEventAndTimesAreOnlySetWhileAnInstructionRuns)
{
    EXPECT_EQ(Director_GetCurrentSlot(), nullptr);
    EXPECT_EQ(Director_GetCurrentEvent(), nullptr);
    EXPECT_EQ(Director_GetStepTime(), 0.0f);
    // Left uninitialised on purpose: the call below must write a null position even when no slot
    // is current.
    DIRECTOR_CURSOR c;
    Director_GetCurrentCursor(&c);
    EXPECT_EQ(c.position, nullptr);
    Script({DirScript_Wait(1.0f)});
    DIRECTOR_EVENT e = Event(10);
    e.value = 42;
    e.time = 12.5f;
    ASSERT_EQ(Director_HandleEvent(&e), 1);
    EXPECT_EQ(Slot(0).event.value, 42) << "the event is copied into the slot";
    EXPECT_EQ(Slot(0).event.time, 12.5f);
    Director_Advance(0.25f);
    EXPECT_EQ(Director_GetCurrentSlot(), nullptr);
    EXPECT_EQ(Director_GetStepTime(), 0.0f);
}

TEST_F(DirectorSequenceTest, ARandomWaitDrawsInsideItsBoundsAndIsSharedByEveryRandomWait)
{
    for (uint32_t seed = 1; seed < 200; ++seed) {
        Rand_Seed(Main_CommonRandom(), seed);
        const float d = Director_DrawRandomWait(2.0f, 1.0f);
        EXPECT_GE(d, 2.0f - 1.17f) << seed;
        EXPECT_LE(d, 2.0f + 1.17f) << seed;
    }
    DIRSCRIPT s;
    // A mask of 0 names no group, so this sequence holds none busy.
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {DirScript_RandomWait(2.0f, 1.0f)}));
    Register(s);
    ASSERT_EQ(Post(10), 1);
    // The drawn time sits in the shared sequence state, not in the slot, and is already there when
    // Post returns.
    const float wait = Director_GetSequenceState()->randomWait;
    EXPECT_GE(wait, 1.0f);
    EXPECT_LE(wait, 3.0f);
    int32_t frames = 0;
    // The limit of 100 frames, 10 s, keeps a wait that does not end from hanging the test.
    while (CountRunning() > 0 && frames < 100) {
        Director_Advance(0.1f);
        ++frames;
    }
    // The wait can end only on a frame, so the count may overshoot by one step of 0.1 s; the extra
    // 0.01 covers rounding.
    EXPECT_NEAR(frames * 0.1f, wait, 0.11f) << "the sequence waits the drawn time";
}

}  // namespace
