// Crashing the boards: who gets the state, the wait for a shot, the claims of the landing point.
#include <gtest/gtest.h>

#include "basketball/code/ai/crash.h"
#include "basketball/code/ai/rebound.h"
#include "tests/basketball/ai/offence_actions_fixture.h"

namespace {

// Starts rebound-crash behaviours on players of a live game and checks the frame each start leaves
// behind. A start pushes a frame whose data words the tests read or overwrite; the frame is then
// stepped, or other players' claims are counted against it. Player positions, the gameplay clock
// and the ball record are shared game state, so each case sets them before the call that reads
// them.
constexpr float kBasketZ = 1272.54f;

using Crash = OffenceActions;

TEST_F(Crash, OnlyAttackersCrashAndTheDistanceFollowsTheKind)
{
    EXPECT_EQ(Bhv_StartCrashBoards(defender, 0, 1, 0), nullptr);
    EXPECT_EQ(Depth(defender), 0);
    Place(mate, 0.0f, kBasketZ - 700.0f);
    BHV_FRAME* f = Bhv_StartCrashBoards(mate, 0, 1, CRASH_OPTION_CALM);
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(*Word(f, CRASH_STAND_DISTANCE), 121.92f);
    EXPECT_FLOAT_EQ(*Word(f, CRASH_SPEED), 1.0f);
    EXPECT_EQ(f->data[CRASH_AGGRESSIVE], 0);
    // The second start returns the same frame and rewrites its words, so f stays valid and now
    // shows the other kind: distance 243.84 to 426.72 and speed 0.635.
    EXPECT_EQ(Bhv_StartCrashBoards(mate, 0, 0, CRASH_OPTION_CALM), f) << "found, not pushed again";
    EXPECT_EQ(Depth(mate), 1);
    EXPECT_GE(*Word(f, CRASH_STAND_DISTANCE), 243.84f);
    EXPECT_LE(*Word(f, CRASH_STAND_DISTANCE), 243.84f + 182.88f);
    EXPECT_FLOAT_EQ(*Word(f, CRASH_SPEED), 0.635f);
    EXPECT_EQ(Bhv_IsCrashing(mate), 1);
}

TEST_F(Crash, WaitingForAShotHeGivesUpTwoAndAHalfSecondsAfterThePush)
{
    Ball_AttachToPlayer(Ball_GetGameBall(), holder);
    Place(holder, 0.0f, 600.0f);
    Place(mate, 300.0f, kBasketZ - 500.0f);
    ASSERT_NE(Bhv_StartCrashBoards(mate, 1, 0, CRASH_OPTION_CALM), nullptr);
    EXPECT_EQ(RunTop(mate), 0) << "runs in while the ball is still held";
    EXPECT_GT(mate->control->desiredSpeed, 0.0f);
    GameplayClock_Set(Now() + 2.4f);
    EXPECT_EQ(RunTop(mate), 0);
    // The clock has now moved 2.4 + 0.2 = 2.6 seconds since the push, past the limit of 2.5 that
    // the step at 2.4 had not reached.
    GameplayClock_Set(Now() + 0.2f);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP) << "no shot came";
    // Without the wait the crash needs a ball in flight.
    Bhv_ClearAll(mate);
    ASSERT_NE(Bhv_StartCrashBoards(mate, 0, 1, CRASH_OPTION_CALM), nullptr);
    EXPECT_EQ(RunTop(mate), BHV_RESULT_POP);
}

TEST_F(Crash, ANearerThirdTakesTheFartherClaimWhileOneNearerThanOnlyTheFartherDoesNot)
{
    COURT_ACTOR* a = mate;
    COURT_ACTOR* b = Actor_NextSameSide(a);
    COURT_ACTOR* c = Actor_NextSameSide(b);
    const VECTOR4 point = At(0.0f, kBasketZ - 200.0f);
    Place(a, 0.0f, kBasketZ - 300.0f);  // 100 from the point
    Place(b, 0.0f, kBasketZ - 600.0f);  // 400
    for (COURT_ACTOR* p : {a, b}) {
        BHV_FRAME* f = Bhv_StartCrashBoards(p, 0, 1, CRASH_OPTION_CALM);
        ASSERT_NE(f, nullptr);
        // The claims are written by hand, so the count below meets two known claimants without any
        // frame having run.
        f->data[CRASH_CLAIM] = 1;
    }
    ASSERT_NE(Bhv_StartCrashBoards(c, 0, 1, CRASH_OPTION_CALM), nullptr);
    Place(c, 0.0f, kBasketZ - 500.0f);  // 300: nearer than b only
    EXPECT_EQ(Reb_CountCommitted(c, &point, REBOUND_COMMIT_LIMIT), 0);
    EXPECT_EQ(*Bhv_CrashClaim(b), 1);
    Place(c, 0.0f, kBasketZ - 250.0f);  // 50: nearer than both
    EXPECT_EQ(Reb_CountCommitted(c, &point, REBOUND_COMMIT_LIMIT), 1);
    EXPECT_EQ(*Bhv_CrashClaim(b), 0) << "the farthest claimant lost his claim";
    EXPECT_EQ(*Bhv_CrashClaim(a), 1);
}

TEST_F(Crash, TheReactionSpreadsAroundTheReboundCurve)
{
    BALL_RECORD* ball = Ball_GetGameBall();
    SetRating(mate, 17, 99);
    const uint32_t flags = ball->flags;
    for (const uint32_t now : {0u, 0x800u}) {
        // Bit 0x800 is cleared before it is set, so both cases hold whatever the ball carried.
        // Clear gives 0.15 ± 0.3, or -0.15 to 0.45; set gives 0.05 ± 0.2, or -0.15 to 0.25.
        ball->flags = (flags & ~0x800u) | now;
        const float spread = now != 0 ? 0.2f : 0.3f;
        const float centre = now != 0 ? 0.05f : 0.15f;
        for (int32_t i = 0; i < 50; ++i) {
            const float t = Bhv_CrashTimingJitter(mate, ball);
            EXPECT_GE(t, centre - spread - 1e-4f);
            EXPECT_LE(t, centre + spread + 1e-4f);
        }
    }
    ball->flags = flags;
}

}  // namespace
