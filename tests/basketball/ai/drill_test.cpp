// The drill framework's table, settings words, flags, targets and end, as the front ends use them.
#include "basketball/code/ai/drill.h"

#include <gtest/gtest.h>

#include <limits>

#include "basketball/code/ai/teamai.h"
#include "common/code/gamemodes/gamesettings.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"

namespace {

// Exercises the drill calls through the state they share: a start by table index and side fills
// the settings words, and the tests read those words, the flags, the targets and the end rule
// back. Hooks, targets and time-outs are set after Drill_Start, because a start clears the hooks.
// Drill_End runs the end hook if there is one and zeroes the words. That state outlives a test, so
// the fixture blanks the game before and after each one.
class DrillFramework : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        GameSettingsTest_BlankGame();
    }
    void TearDown() override
    {
        // Comes before the blanking so that the drill ends while its settings still exist. It also
        // runs after tests whose drill has already ended or never started, so ending twice has to
        // be harmless.
        Drill_End();
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    GAME_SETTINGS_WORDS* W() { return GameSettings_GetWords(); }
};

TEST_F(DrillFramework, TheTableRefusesTheEmptySlotAndIndexesOutsideIt)
{
    // 28 is a hole inside the table, since 36 still has a description; 37 is the first index past
    // the end.
    for (int32_t index : {28, -1, 37, 1000}) {
        EXPECT_EQ(Drill_Start(index, 0), 0) << index;
        EXPECT_EQ(Drill_IsActive(), 0) << "no drill runs after a refused start: " << index;
        EXPECT_EQ(Drill_GetDesc(index), nullptr);
    }
    EXPECT_EQ(Drill_GetAttackSize(28), 0);
    EXPECT_NE(Drill_GetDesc(36), nullptr);
}

TEST_F(DrillFramework, StartsWriteTheSettingsWordsByKindRoleAndSide)
{
    // Side 1 mirrors side 0. Drill 11 leaves out 4 and 3 with stop rules 2 and 0 at home, and 3
    // and 4 with 0 and 2 away, while the opening word goes from 1 to 2 and the restart word from 1
    // to 0.
    struct CASE {
        const char* what;
        int32_t drill, side;
        int32_t subType, leftHome, leftAway, opening, restartDefence, stopHome, stopAway;
    };
    // Drill 32 (kind 5) leaves the left-out, opening and stop-rule words as they were (9 here).
    const CASE cases[] = {
        {"first team attacks, home", 2, 0, 0, 4, 5, 2, 0, 1, 0},
        {"first team defends, home", 11, 0, 0, 4, 3, 1, 1, 2, 0},
        {"first team defends, away: home attacks first", 11, 1, 0, 3, 4, 2, 0, 0, 2},
        {"first team attacks, away", 2, 1, 0, 5, 4, 1, 1, 0, 1},
        {"three on three to 21", 0, 0, 0, 2, 2, 2, 0, 0, 0},
        {"the mode's own team size", 32, 0, 1, 9, 9, 9, 9, 9, 9},
    };
    for (const CASE& c : cases) {
        // The end comes before the seeding because it zeroes these words. A 9 that survives the
        // start then shows a word the start did not write.
        Drill_End();
        W()->drillLeftOut[0] = W()->drillLeftOut[1] = 9;
        W()->drillOpeningOffence = W()->drillRestartDefence = 9;
        W()->drillStopRule[0] = W()->drillStopRule[1] = 9;
        Drill_Start(c.drill, c.side);
        EXPECT_EQ(Drill_IsActive(), 1) << c.what;
        EXPECT_EQ(GameSettings_GetRecord()->subType, c.subType) << c.what;
        EXPECT_EQ(W()->drillLeftOut[0], c.leftHome) << c.what;
        EXPECT_EQ(W()->drillLeftOut[1], c.leftAway) << c.what;
        EXPECT_EQ(W()->drillOpeningOffence, c.opening) << c.what;
        EXPECT_EQ(W()->drillRestartDefence, c.restartDefence) << c.what;
        EXPECT_EQ(W()->drillStopRule[0], c.stopHome) << c.what;
        EXPECT_EQ(W()->drillStopRule[1], c.stopAway) << c.what;
        EXPECT_EQ(W()->drillGameOption, 1) << c.what;
    }
    // Drill 32 from the last case is still running here, so this also starts one drill over
    // another.
    Drill_Start(2, 0);
    EXPECT_EQ(GameSettings_GetRecord()->streetTeamSize, 3) << "kind 4: five a side";
    EXPECT_EQ(W()->checkBallWord, 1);
    EXPECT_EQ(Drill_GetBallCount(), 1);
}

TEST_F(DrillFramework, FreePlayKeepsTheHooksButIsNoSpecialDrill)
{
    Drill_Start(31, 0);
    EXPECT_EQ(Drill_IsActive(), 1);
    EXPECT_EQ(Drill_IsActiveNoFlag100(), 0);
    EXPECT_EQ(W()->drillRulesApply, 0);
    // Static, so that the lambda can use it without a capture and still convert to a plain
    // function pointer. It is zeroed by hand because a static keeps its value if the test is
    // repeated in one process.
    static int32_t live;
    live = 0;
    Drill_SetLivePlay([](int32_t) { return ++live; });
    EXPECT_EQ(Drill_OnLivePlay(9), 1) << "the hook runs and its result is returned";

    Drill_Start(2, 0);
    EXPECT_EQ(Drill_IsActiveNoFlag100(), 1);
    EXPECT_EQ(W()->drillRulesApply, 1);
    // The answer is 1, not the matching bit 0x20.
    EXPECT_EQ(Drill_HasFlags(0x20), 1);
    EXPECT_EQ(Drill_HasFlags(0x40), 0);
    EXPECT_EQ(Drill_OnLivePlay(9), 0) << "Drill_Start cleared the hooks";
}

TEST_F(DrillFramework, TargetRingsByDistanceAndLiveBit)
{
    Drill_Start(2, 0);
    const VECTOR4 target = {100.0f, 0.0f, 900.0f, 1.0f};
    Drill_SetTarget(&target, 1);
    // Only x and z count. This point is 80 above the target yet at distance 0, the next is about
    // 70.7 away (50 on each axis) and the last is 300 away, which gives rings 0, 1 and 2.
    const VECTOR4 on = {100.0f, 80.0f, 900.0f, 1.0f};
    const VECTOR4 near = {150.0f, 0.0f, 950.0f, 1.0f};
    const VECTOR4 far = {400.0f, 0.0f, 900.0f, 1.0f};
    EXPECT_EQ(Drill_GetTargetRing(1, &on), 3) << "target 1 is not live yet";
    // Target n is live when bit n is set, so 2 stands for target 1 and 1 for target 0. Setting a
    // target's position does not set its bit.
    Drill_SetFlags(2);
    EXPECT_EQ(Drill_GetTargetRing(1, &on), 0) << "height does not count";
    EXPECT_EQ(Drill_GetTargetRing(1, &near), 1);
    EXPECT_EQ(Drill_GetTargetRing(1, &far), 2);
    Drill_ClearFlags(2);
    EXPECT_EQ(Drill_GetTargetRing(1, &on), 3) << "a cleared bit answers 3 even on the target";
    // Target numbers outside 0-3 touch nothing.
    VECTOR4 out = {7.0f, 7.0f, 7.0f, 7.0f};
    Drill_GetTarget(&out, 4);
    Drill_SetTarget(&target, -1);
    EXPECT_EQ(out.x, 7.0f);
    EXPECT_EQ(Drill_GetTargetRing(5, &on), 3);
    // The camera follows a live first target, else keeps its point.
    Drill_SetTarget(&target, 0);
    // The 7s show that a refused call leaves the caller's point alone.
    VECTOR4 point = {7.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(Drill_GetCameraPoint(&point), 0) << "target 0 is not live";
    EXPECT_EQ(point.x, 7.0f);
    Drill_SetFlags(1);
    EXPECT_EQ(Drill_GetCameraPoint(&point), 1);
    EXPECT_EQ(point.x, 100.0f);
    EXPECT_EQ(point.z, 900.0f);
    EXPECT_EQ(point.w, 1.0f);
}

TEST_F(DrillFramework, EndWithoutAnEndHookReturnsZeroAndClearsTheWords)
{
    Drill_Start(22, 0);
    EXPECT_EQ(W()->drillStopRule[0], 5);
    EXPECT_EQ(Drill_End(), 0);
    EXPECT_EQ(Drill_IsActive(), 0);
    EXPECT_EQ(W()->checkBallWord, 0);
    EXPECT_EQ(W()->drillRulesApply, 0);
    EXPECT_EQ(W()->drillLeftOut[0] + W()->drillLeftOut[1], 0);
    EXPECT_EQ(W()->drillStopRule[0] + W()->drillStopRule[1], 0);
    EXPECT_EQ(Drill_HasFlags(0xffffffffu), 0) << "every reader checks running first";
    Drill_Start(2, 0);
    // Set after the start, which would otherwise have cleared it.
    Drill_SetEnd([]() { return 7; });
    EXPECT_EQ(Drill_End(), 7);
}

TEST_F(DrillFramework, TheGameStateReadsTheStopRulesAndTheRestartSelectorFromTheStart)
{
    TEAM_AI_RECORD home{}, away{};
    home.sideIndex = 0;
    away.sideIndex = 1;
    Drill_Start(22, 0);
    EXPECT_EQ(Drill_GetEndRule(&home), 5) << "drill 22's first team plays at home";
    EXPECT_EQ(Drill_GetEndRule(&away), 0);
    EXPECT_EQ(Drill_GetSideWord(), W()->drillRestartDefence);
    // The word is range-checked when it is read, so a bad value written after the start still
    // gives 0.
    for (int32_t bad : {-1, 7, 1000}) {
        W()->drillStopRule[1] = bad;
        EXPECT_EQ(Drill_GetEndRule(&away), 0) << "a word of " << bad << " is no rule";
    }
    TEAM_AI_RECORD stray{};
    // There are words for sides 0 and 1 only, so side 5 must be turned away before the array is
    // indexed.
    stray.sideIndex = 5;
    EXPECT_EQ(Drill_GetEndRule(&stray), 0);
    EXPECT_EQ(Drill_GetEndRule(nullptr), 0);
    Drill_End();
    EXPECT_EQ(Drill_GetEndRule(&home), 0) << "no drill, no rule";
}

TEST_F(DrillFramework, TheTimeoutFiresOnceWhenTheClockRunsOut)
{
    TimerRoot_Init();
    Drill_InitGameplay();
    Drill_Start(6, 0);
    static int32_t fired, argument;
    fired = argument = 0;
    Drill_SetTimeout([](int32_t a) { ++fired, argument = a; }, 42, 0.5f);
    // Twenty steps of 0.1 make 2 seconds, four times the 0.5 limit, so a time-out that fired again
    // would push the count past 1. The clock moves before each update, so the update sees the new
    // time.
    for (int32_t i = 0; i < 20; ++i) {
        TimerRoot_Advance(0.1f);
        Drill_Update(0.1f);
    }
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(argument, 42);
    // Shares the counter with the first handler, so a late call from either one would show.
    Drill_SetTimeout([](int32_t) { ++fired; }, 0, std::numeric_limits<float>::infinity());
    TimerRoot_Advance(5.0f);
    Drill_Update(0.1f);
    EXPECT_EQ(fired, 1) << "a time-out that cannot be measured never fires";
    Drill_ShutdownGameplay();
}

}  // namespace
