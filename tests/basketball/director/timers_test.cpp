/*
 * Checks the bank of numbered game timers, the commands that write to it and the director columns
 * that read from it. Enabled timers grow with every advance, disabled ones hold their value until
 * something writes them, and resets act by mode. The bank outlives a single test, so the fixture
 * resets it fully both before and after. The hand counters tested last have a reset of their own.
 */
#include "basketball/code/director/gametimers.h"

#include <gtest/gtest.h>

#include "basketball/code/director/dirvalue.h"
#include "common/code/director/director.h"

namespace {

class GameTimers : public ::testing::Test {
protected:
    void SetUp() override { GameTimers_Reset(GAME_TIMER_RESET_FULL); }
    void TearDown() override { GameTimers_Reset(GAME_TIMER_RESET_FULL); }
};

TEST_F(GameTimers, AFullResetEnablesFortyTimersAndStartsFiftySevenAndFiftyEightFarAway)
{
    int32_t enabled = 0;
    for (int32_t n = 0; n < GAME_TIMER_COUNT; ++n) {
        const GAME_TIMER_SLOT& t = GameTimers_GetBank()[n];
        // 38 to 74 makes 37 timers and 82 to 84 makes 3, together the 40 counted below.
        const bool expected = (n >= 38 && n <= 74) || (n >= 82 && n <= 84);
        EXPECT_EQ(t.enabled != 0, expected) << "timer " << n;
        enabled += t.enabled != 0;
        EXPECT_EQ(t.value, n == 57 || n == 58 ? 9999999.0f : 0.0f) << "timer " << n;
    }
    EXPECT_EQ(enabled, 40);
    GameTimers_Advance(0.5f);
    // Above 8388608 a float holds whole numbers only, so this sum rounds to 10000000. Writing the
    // expected value as the same sum lets it round the same way.
    EXPECT_EQ(GameTimer_Get(57), 9999999.0f + 0.5f) << "57 grows from there";
    EXPECT_EQ(GameTimer_Get(40), 0.5f);
    EXPECT_EQ(GameTimer_Get(1), 0.0f) << "a disabled timer stays until something writes it";
}

TEST_F(GameTimers, TheResetModesAndTheSetFamilyLeaveTheFlagsAlone)
{
    // Timers 76, 77 and 78 lie between the two enabled ranges, so no advance moves them and only a
    // write or a reset can.
    GameTimer_Set(77, 4);
    GameTimer_Set(78, 5);
    GameTimer_Set(76, 6);
    GameTimers_Reset(2);
    EXPECT_EQ(GameTimer_Get(77), 4.0f) << "mode 2 changes nothing";
    GameTimers_Reset(GAME_TIMER_RESET_POSSESSION);
    EXPECT_EQ(GameTimer_Get(77), 0.0f);
    EXPECT_EQ(GameTimer_Get(78), 0.0f);
    EXPECT_EQ(GameTimer_Get(76), 6.0f) << "mode 0 touches 77 and 78 only";
    // Timer 40 has already counted to 1 when it is set to 3. Ending at 3.25 and not 4.25 shows
    // that a set replaces the count.
    GameTimers_Advance(1.0f);
    GameTimer_Set(40, 3);
    GameTimers_Advance(0.25f);
    EXPECT_EQ(GameTimer_Get(40), 3.25f) << "an enabled timer counts on from the value it was given";
    EXPECT_EQ(GameTimers_GetBank()[40].enabled, 1);
}

// Commands 45 to 49 and numbers from a script outside the bank: nothing is written beyond it.
TEST_F(GameTimers, TheCommandsActOnTheirTimerAndRefuseNumbersPastTheBank)
{
    // Timers 0, 2, 3 and 4 are disabled, yet the commands write them all the same, and counting
    // down doesn't stop at zero.
    GameTimer_Decrement(0);
    EXPECT_EQ(GameTimer_Get(0), -1.0f) << "command 45 on 0 gives -1";
    GameTimer_Add(2, 0);
    EXPECT_EQ(GameTimer_Get(2), 0.0f) << "command 46 with 0 changes nothing";
    GameTimer_Add(2, 65535);
    EXPECT_EQ(GameTimer_Get(2), 65535.0f);
    GameTimer_SetValue(3, 42);
    EXPECT_EQ(GameTimer_Get(3), 42.0f);
    GameTimer_SetOne(4);
    EXPECT_EQ(GameTimer_Get(4), 1.0f);
    GameTimer_Zero(3);
    EXPECT_EQ(GameTimer_Get(3), 0.0f);
    EXPECT_EQ(GameTimers_GetBank()[3].enabled, 0) << "the commands never enable a timer";

    // The snapshot would reveal a bad number that ended up on some timer inside the bank, which
    // reading back by the same number might not.
    GAME_TIMER_SLOT before[GAME_TIMER_COUNT];
    for (int32_t n = 0; n < GAME_TIMER_COUNT; ++n) before[n] = GameTimers_GetBank()[n];
    // 109 is the first number past the bank, since 108 is still a valid timer. A refused number
    // reads as 0 even right after a write of 9.
    for (uint32_t n : {109u, 110u, 65535u}) {
        GameTimer_Decrement(n);
        GameTimer_Add(n, 7);
        GameTimer_Zero(n);
        GameTimer_SetValue(n, 9);
        GameTimer_SetOne(n);
        GameTimer_Set(static_cast<int32_t>(n), 9);
        EXPECT_EQ(GameTimer_Get(static_cast<int32_t>(n)), 0.0f);
    }
    GameTimer_Set(-1, 9);
    for (int32_t n = 0; n < GAME_TIMER_COUNT; ++n) {
        EXPECT_EQ(GameTimers_GetBank()[n].value, before[n].value) << "timer " << n;
    }
}

TEST_F(GameTimers, TheTimerKindsReadTheirTimersByColumn)
{
    const DIRECTOR_EVENT event{};
    struct CASE {
        uint32_t kind, column;
        int32_t timer;
    } cases[] = {{14, 2, 78}, {15, 0, 0}, {15, 15, 34}, {16, 13, 84}, {17, 11, 55}, {20, 1, 57}, {22, 3, 82},
                 {27, 2, 5}, {29, 5, 11}, {30, 1, 100}, {267, 0, 107}, {31, 11, 90}, {31, 17, 108}};
    for (const CASE& c : cases) {
        // Every row's timer gets its own value, so a column tied to the wrong timer shows up: kind
        // 14 column 2 must give 1078, from timer 78. The object carries nothing but its kind, so
        // kind and column alone pick the timer.
        GameTimer_Set(c.timer, 1000 + c.timer);
        DIRECTOR_VALUE object{};
        object.kind = c.kind;
        DIRECTOR_VALUE out{};
        ASSERT_EQ(Director_EvalColumnVariable(&event, c.column, &object, 0, &out), 1) << c.kind << "/" << c.column;
        EXPECT_EQ(out.kind, DIRECTOR_KIND_FLOAT);
        EXPECT_EQ(out.value.number, 1000.0f + c.timer) << c.kind << "/" << c.column;
    }
    // Global 22 yields kind 31, whose group columns hand the same value on as the group's kind.
    DIRECTOR_VALUE timers{};
    ASSERT_EQ(Director_EvalVariable(&event, 22, 0, &timers), 1);
    EXPECT_EQ(timers.kind, 31u);
    DIRECTOR_VALUE group{};
    ASSERT_EQ(Director_EvalColumnVariable(&event, 1, &timers, 0, &group), 1);
    EXPECT_EQ(group.kind, 14u);
    DIRECTOR_VALUE out{};
    EXPECT_EQ(Director_EvalColumnVariable(&event, 3, &group, 0, &out), 0) << "past kind 14's three columns";
    EXPECT_EQ(Director_EvalColumnVariable(&event, 10, &timers, 0, &out), 1);
    EXPECT_EQ(out.value.number, 0.0f) << "column 10 is always 0";
}

// No fixture stands behind this test, so it clears the counters itself at both ends. Indexes 2 and
// -1, on either side of the pair, read as 0.
TEST(HandCounters, CountSeparatelyAndResetTogether)
{
    HandCounters_Reset();
    HandCounters_AddFirst();
    HandCounters_AddFirst();
    HandCounters_AddSecond();
    EXPECT_EQ(HandCounters_Get(0), 2);
    EXPECT_EQ(HandCounters_Get(1), 1);
    EXPECT_EQ(HandCounters_Get(2), 0);
    EXPECT_EQ(HandCounters_Get(-1), 0);
    HandCounters_Reset();
    EXPECT_EQ(HandCounters_Get(0) + HandCounters_Get(1), 0);
}

}  // namespace
