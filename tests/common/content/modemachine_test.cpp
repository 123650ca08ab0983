/*
 * Drives a timed state machine over small hand-built tables, then a group that spreads four
 * machines over modes. An update spends its step on a state's rest time, on the transition chosen
 * next and on the state that follows, until the step is used up. The transition flag tells whether
 * the machine's index refers to a transition or to a state, so the two are read together. A
 * requested mode overrides the normal choice through the state's mode entries, and the group
 * steers its machines by setting such requests.
 */
#include "common/code/content/modemachine.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/random.h"

namespace {

constexpr uint8_t kNo = MODE_NO_ENTRY;

MODE_STATE State(float value, float minTime, float maxTime, std::initializer_list<uint8_t> next,
                 std::initializer_list<uint8_t> weights)
{
    // Zeroing leaves the choose callback null, so the weights decide unless a test sets a
    // callback.
    MODE_STATE s = {};
    s.value = value;
    s.minTime = minTime;
    s.maxTime = maxTime;
    uint32_t i = 0;
    for (uint8_t n : next) s.next[i++] = n;
    i = 0;
    for (uint8_t w : weights) s.weights[i++] = w;
    // Entries can't stay 0, because a plain 0 is a valid entry that means "go through transition
    // 0".
    for (uint8_t& m : s.modes) m = kNo;
    return s;
}

// The rate is a positive speed and the direction comes from start and end: 8 to 4 at rate 2 takes
// 2 s.
MODE_TRANSITION Transition(float start, float end, float rate, uint8_t next)
{
    MODE_TRANSITION t = {};
    t.start = start;
    t.end = end;
    t.rate = rate;
    t.next = next;
    return t;
}

// State 0 (mode 0) picks among four transitions, each back to state 0 after 1 s; transition i
// sweeps from 10 + i so the choice shows in the value.
struct FOUR_WAY {
    MODE_STATE states[1];
    MODE_TRANSITION transitions[4];
    FOUR_WAY()
    {
        // Equal minimum and maximum times fix the random rest at 0.5 s, which lets tests place a
        // step exactly. The weights add up to 4, so choice 0 has one chance in four and choice 3
        // has three.
        states[0] = State(0, 0.5f, 0.5f, {0, 1, 2, 3}, {1, 0, 0, 3});
        states[0].modes[0] = MODE_ENTRY_JUMP | 0;
        for (uint8_t i = 0; i < 4; ++i) transitions[i] = Transition(10.0f + i, 11.0f + i, 1.0f, 0);
    }
};

TEST(ModeMachine, ResetStartsInStateZeroWithARandomTime)
{
    MODE_STATE states[1] = {State(7.5f, 2.0f, 4.0f, {0, 0, 0, 0}, {1, 0, 0, 0})};
    MODE_TRANSITION transitions[1] = {Transition(0, 1, 1, 0)};
    MODE_MACHINE m;
    // Other tests go straight to Init, so Init must not depend on Construct having run.
    ModeMachine_Construct(&m);
    ModeMachine_Init(&m, states, transitions, 42);
    EXPECT_FLOAT_EQ(m.value, 7.5f);
    EXPECT_GE(m.timeLeft, 2.0f);
    EXPECT_LT(m.timeLeft, 4.0f);
    EXPECT_EQ(m.callbackArgument, 42u);
    EXPECT_EQ(m.flags, 0);

    const float before = m.timeLeft;
    ModeMachine_Update(&m, 0.0f);
    // Elapsed goes from 0 to -1 here, while the rest time must not grow by the negative step.
    ModeMachine_Update(&m, -1.0f);
    EXPECT_FLOAT_EQ(m.timeLeft, before) << "a step of 0 or below changes only elapsed";
    EXPECT_FLOAT_EQ(ModeMachine_GetElapsed(&m), -1.0f);
}

TEST(ModeMachine, WeightsOneZeroZeroThreeGiveAQuarterAndThreeQuarters)
{
    // A fixed seed makes the drawn sequence, and so the counts, repeatable.
    Rand_GlobalSeed(1234);
    FOUR_WAY t;
    MODE_MACHINE m;
    ModeMachine_Init(&m, t.states, t.transitions, 0);
    int32_t counts[4] = {};
    constexpr int32_t kRuns = 4000;
    for (int32_t i = 0; i < kRuns; ++i) {
        ModeMachine_Update(&m, 0.75f);  // 0.5 s rest, then 0.25 s into the chosen transition
        ASSERT_TRUE(m.flags & MODE_FLAG_TRANSITION);
        // With the transition flag set, the index is the number of the chosen transition.
        ++counts[m.index];
        ModeMachine_Update(&m, 0.8f);  // the rest of the transition, back in state 0
        ASSERT_FALSE(m.flags & MODE_FLAG_TRANSITION);
        // The transition had 0.75 s left, so the 0.8 s step ran 0.05 s into state 0. Setting the
        // time back to 0.5 starts the next round from the same point.
        m.timeLeft = 0.5f;
    }
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 0);
    // The bounds are 1000 ± 200 and 3000 ± 200. The standard deviation is about 27, so chance
    // alone won't leave them.
    EXPECT_NEAR(counts[0], kRuns / 4, kRuns / 20);
    EXPECT_NEAR(counts[3], kRuns * 3 / 4, kRuns / 20);
}

// Returns the argument given to Init, so a test picks the choice from outside. A negative value
// survives the trip through uint32_t.
int32_t ChooseFromArgument(uint32_t argument) { return static_cast<int32_t>(argument); }

TEST(ModeMachine, CallbackChoicesAreClampedToTheFourChoices)
{
    struct Case {
        int32_t returned, transition;
    };
    const Case cases[] = {{-5, 0}, {9, 3}, {2, 2}};
    for (const Case& c : cases) {
        FOUR_WAY t;
        // The callback takes precedence over the weights: returning 2 selects transition 2
        // although its weight is 0.
        t.states[0].choose = ChooseFromArgument;
        MODE_MACHINE m;
        ModeMachine_Init(&m, t.states, t.transitions, static_cast<uint32_t>(c.returned));
        ModeMachine_Update(&m, 0.75f);
        EXPECT_EQ(m.index, c.transition) << "callback returned " << c.returned;
        // The 0.25 s left after the rest moves the value by 0.25 from the start of 10 + i.
        EXPECT_FLOAT_EQ(m.value, 10.25f + c.transition);
    }
}

TEST(ModeMachine, OneLongStepPassesThroughSeveralStates)
{
    // 0 (1 s) -> T0 (1 s) -> 1 (1 s) -> T1 (2 s) -> 2 (rests long).
    MODE_STATE states[3] = {State(0, 1, 1, {0, 0, 0, 0}, {1, 0, 0, 0}), State(5, 1, 1, {1, 1, 1, 1}, {1, 0, 0, 0}),
                            State(-3, 100, 100, {1, 1, 1, 1}, {1, 0, 0, 0})};
    MODE_TRANSITION transitions[2] = {Transition(0, 1, 1, 1), Transition(8, 4, 2, 2)};
    MODE_MACHINE m;
    ModeMachine_Init(&m, states, transitions, 0);
    // The step is spent as 1 + 1 + 1 + 2 = 5 s, and the remaining 0.5 s comes off state 2's 100 s.
    ModeMachine_Update(&m, 5.5f);
    EXPECT_FALSE(m.flags & MODE_FLAG_TRANSITION);
    EXPECT_EQ(m.index, 2);
    EXPECT_FLOAT_EQ(m.value, -3.0f);
    EXPECT_NEAR(m.timeLeft, 99.5f, 1e-4f);
}

TEST(ModeMachine, AValueExactlyOnTheEndDoesNotEndTheTransition)
{
    MODE_STATE states[2] = {State(0, 1, 1, {0, 0, 0, 0}, {1, 0, 0, 0}), State(9, 10, 10, {0, 0, 0, 0}, {1, 0, 0, 0})};
    MODE_TRANSITION transitions[1] = {Transition(0, 1, 1, 1)};
    MODE_MACHINE m;
    ModeMachine_Init(&m, states, transitions, 0);
    // One second of rest and one of transition bring the value exactly to 1.0. The end test is
    // strict, so the machine is still in the transition until the next step goes past the end.
    ModeMachine_Update(&m, 2.0f);
    EXPECT_TRUE(m.flags & MODE_FLAG_TRANSITION);
    EXPECT_FLOAT_EQ(m.value, 1.0f);
    ModeMachine_Update(&m, 0.25f);
    EXPECT_EQ(m.index, 1);
    EXPECT_FLOAT_EQ(m.value, 9.0f);
}

// Mode 0 lives in state 0, mode 1 in state 1; from state 0 mode 1 is reached through transition
// 0, from state 1 mode 0 by a direct jump.
struct TWO_MODES {
    MODE_STATE states[2];
    MODE_TRANSITION transitions[1];
    TWO_MODES()
    {
        // A rest of 50 s is longer than any step taken with these tables, so a move can only come
        // from a request.
        states[0] = State(0, 50, 50, {0, 0, 0, 0}, {0, 0, 0, 0});
        states[0].modes[0] = MODE_ENTRY_JUMP | 0;
        // Without the jump bit the number names a transition, not a state.
        states[0].modes[1] = 0;
        states[1] = State(1, 50, 50, {0, 0, 0, 0}, {1, 0, 0, 0});
        states[1].modes[0] = MODE_ENTRY_JUMP | 0;
        states[1].modes[1] = MODE_ENTRY_JUMP | 1;
        transitions[0] = Transition(0, 1, 1, 1);
    }
};

TEST(ModeMachine, RequestedModeIsReachedThroughTransitionsAndJumps)
{
    TWO_MODES t;
    MODE_MACHINE m;
    ModeMachine_Init(&m, t.states, t.transitions, 0);
    ModeMachine_SetRequestedMode(&m, 1);
    // The request cuts the 50 s rest short at once. The transition takes 1 s, and the second left
    // after the jump is what elapsed shows.
    ModeMachine_Update(&m, 2.0f);  // transition 1 s, then state 1 claims mode 1 by its jump entry
    EXPECT_EQ(m.index, 1);
    EXPECT_EQ(ModeMachine_GetCurrentMode(&m), 1);
    EXPECT_NEAR(ModeMachine_GetElapsed(&m), 1.0f, 1e-5f) << "elapsed restarts at the jump";

    ModeMachine_SetRequestedMode(&m, 0);
    // A jump takes no time, so the whole 0.5 s counts as elapsed in state 0.
    ModeMachine_Update(&m, 0.5f);
    EXPECT_EQ(m.index, 0);
    EXPECT_EQ(ModeMachine_GetCurrentMode(&m), 0);
    EXPECT_FLOAT_EQ(ModeMachine_GetElapsed(&m), 0.5f);
}

TEST(ModeMachine, MissingEntryForTheRequestedModeIsNotAJumpPastTheTable)
{
    // State 0 knows no mode 2; it rests on and leaves by its own transition to state 1, which
    // jumps to mode 2's state 2.
    MODE_STATE states[3] = {State(0, 1, 1, {0, 0, 0, 0}, {1, 0, 0, 0}), State(1, 5, 5, {0, 0, 0, 0}, {1, 0, 0, 0}),
                            State(2, 5, 5, {0, 0, 0, 0}, {1, 0, 0, 0})};
    states[1].modes[2] = MODE_ENTRY_JUMP | 2;
    MODE_TRANSITION transitions[1] = {Transition(0, 1, 1, 1)};
    MODE_MACHINE m;
    ModeMachine_Init(&m, states, transitions, 0);
    ModeMachine_SetRequestedMode(&m, 2);
    ModeMachine_Update(&m, 0.5f);
    EXPECT_EQ(m.index, 0);
    EXPECT_FLOAT_EQ(m.timeLeft, 0.5f);
    // The remaining 0.5 s of rest and the 1 s transition lead to state 1, whose jump entry passes
    // on to state 2 within the same step.
    ModeMachine_Update(&m, 2.0f);
    EXPECT_EQ(m.index, 2);
    EXPECT_EQ(ModeMachine_GetCurrentMode(&m), 2);
    ModeMachine_SetRequestedMode(&m, 9);
    EXPECT_EQ(ModeMachine_GetRequestedMode(&m), 2) << "modes past 7 are ignored";
}

TEST(ModeMachine, AllZeroWeightsTakeTheFirstChoice)
{
    MODE_STATE states[1] = {State(0, 1, 1, {0, 1, 1, 1}, {0, 0, 0, 0})};
    MODE_TRANSITION transitions[2] = {Transition(0, 1, 1, 0), Transition(5, 6, 1, 0)};
    MODE_MACHINE m;
    ModeMachine_Init(&m, states, transitions, 0);
    // The value tells the choices apart: transition 0 gives 0.5 after half a second, transition 1
    // would give 5.5.
    ModeMachine_Update(&m, 1.5f);
    EXPECT_EQ(m.index, 0);
    EXPECT_FLOAT_EQ(m.value, 0.5f);
}

TEST(ModeMachine, ZeroTimeLoopsEndTheUpdate)
{
    // Zero-time state and a transition too short to use up any of a large step.
    MODE_STATE states[1] = {State(0, 0, 0, {0, 0, 0, 0}, {1, 0, 0, 0})};
    // Taking 1e-30 s from 1e6 leaves the same float, so the remaining step never shrinks. The
    // update has to notice the lack of progress or it would loop forever.
    MODE_TRANSITION transitions[1] = {Transition(0, 1e-30f, 1, 0)};
    MODE_MACHINE m;
    ModeMachine_Init(&m, states, transitions, 0);
    ModeMachine_Update(&m, 1e6f);
    SUCCEED();
}

class ModeGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size is in bytes and the storage in 32-bit words, so the division is rounded up by
        // one word.
        storage.resize(ModeGroup_SizeOf(4) / 4 + 1);
        group = reinterpret_cast<MODE_GROUP*>(storage.data());
        MODE_MACHINE* pointers[4];
        for (int32_t i = 0; i < 4; ++i) {
            ModeMachine_Init(&machines[i], t.states, t.transitions, 0);
            pointers[i] = &machines[i];
        }
        ModeGroup_Init(group, 4, pointers);
    }
    TWO_MODES t;
    MODE_MACHINE machines[4];
    std::vector<uint32_t> storage;
    MODE_GROUP* group = nullptr;
};

TEST_F(ModeGroupTest, TheLongestWaitingMachinesAreAskedForTheNewMode)
{
    EXPECT_EQ(group->modeCounts[0], 4);
    // Two machines must change mode. Machines 1 and 3 have waited longest, 3 s each, and are the
    // ones picked.
    const float elapsed[4] = {1.0f, 3.0f, 2.0f, 3.0f};
    for (int32_t i = 0; i < 4; ++i) machines[i].elapsed = elapsed[i];
    const int32_t desired[8] = {2, 2, 0, 0, 0, 0, 0, 0};
    ModeGroup_Update(group, desired, 0.0f);
    EXPECT_EQ(ModeMachine_GetRequestedMode(&machines[0]), 0);
    EXPECT_EQ(ModeMachine_GetRequestedMode(&machines[1]), 1);
    EXPECT_EQ(ModeMachine_GetRequestedMode(&machines[2]), 0);
    EXPECT_EQ(ModeMachine_GetRequestedMode(&machines[3]), 1);
    // The counts follow the requested modes, not the current ones: with a step of 0 no machine has
    // moved yet.
    EXPECT_EQ(group->modeCounts[0], 2);
    EXPECT_EQ(group->modeCounts[1], 2);

    // Back to all in mode 0 before either arrived: the requests are taken back.
    const int32_t back[8] = {4, 0, 0, 0, 0, 0, 0, 0};
    ModeGroup_Update(group, back, 0.0f);
    for (const MODE_MACHINE& m : machines) EXPECT_EQ(m.requestedMode, 0);
    EXPECT_EQ(group->modeCounts[0], 4);
}

TEST_F(ModeGroupTest, CountsThatDoNotMatchTheMachinesEndTheUpdate)
{
    // A request set directly leaves the counts saying mode 0 while no machine asks for it.
    for (MODE_MACHINE& m : machines) ModeMachine_SetRequestedMode(&m, 1);
    // The group believes four machines want mode 0 and looks for them in vain. It must give up
    // rather than search again.
    const int32_t desired[8] = {0, 4, 0, 0, 0, 0, 0, 0};
    ModeGroup_Update(group, desired, 0.1f);
    // Desired counts that do not add up to the group's count.
    const int32_t short_[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    ModeGroup_Update(group, short_, 0.1f);
    SUCCEED() << "both updates ended";
}

TEST_F(ModeGroupTest, ClearZeroesHeaderAndPointers)
{
    ModeGroup_Clear(group);
    EXPECT_EQ(group->count, 0);
    // Slot 3 is the last of the four, so clearing the header alone would show here.
    EXPECT_EQ(ModeGroup_Machines(group)[3], nullptr);
}

}  // namespace
