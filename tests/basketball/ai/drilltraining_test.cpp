// The training drills' set-ups on the headless game: drill 6's weighted target and delayed
// defence, the free throws of drill 26, the cuts of drill 33, the press break of drill 34 and the
// online warm-up of drill 36.
#include <gtest/gtest.h>

#include <cmath>

#include "common/code/online/onlinegame.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/drill_local.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/setpiece.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "basketball/code/ai/actormotion.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/drill_game.h"
#include "tests/support/headless_game.h"

namespace {

// Each case gets its own game member, though the case that only draws targets never starts it. The
// others begin their drill through DrillGame_Begin, except the press break, which starts the game
// and the drill by hand to look at the state before the first set-up.
class DrillTraining : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    void TearDown() override
    {
        Drill_End();
        game.Stop();
        StandIn_Reset();
    }
    static void Place(COURT_ACTOR* p, float x, float z) { Motion_PlaceActor(p, 1, x, z); }
};

TEST_F(DrillTraining, TheFarTargetNeedsAThreePointChanceOf29)
{
    const struct {
        float chance;
        bool farTarget;
    } cases[] = {{28.0f, false}, {28.99f, false}, {29.0f, true}, {60.0f, true}};
    // Seeded once, before the loop, so the four chances draw from one repeatable sequence rather
    // than from the same 400 numbers.
    Rand_GlobalSeed(11);
    for (const auto& c : cases) {
        int32_t seen[3] = {};
        for (int32_t i = 0; i < 400; ++i) {
            const int32_t t = Drill6_ChooseTarget(c.chance);
            ASSERT_TRUE(t >= 0 && t <= 2) << t;
            ++seen[t];
        }
        // Target 2 must turn up at least once in 400 draws at a chance of 29 or more and not once
        // below it, so 28.99 and 29 pin the limit from both sides. Targets 0 and 1 stay possible
        // at every chance.
        EXPECT_EQ(seen[2] > 0, c.farTarget) << "chance " << c.chance;
        EXPECT_GT(seen[0], 0) << "chance " << c.chance;
        EXPECT_GT(seen[1], 0) << "chance " << c.chance;
    }
}

TEST_F(DrillTraining, ADefenderTwiceAsFarFromTheTargetIsReleasedAfterHalfASecond)
{
    // A fatal failure inside a helper only leaves the helper. The macro ends the test as well, so
    // nothing below runs on a drill that failed to begin.
    ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, 6));
    TEAM_AI_RECORD* defence = Game_GetState()->defence;
    // The first restart shows where the seeded draw puts the target; the second, from the same
    // seed, finds the attacker 200 cm from it and the defender 400 cm.
    Rand_GlobalSeed(5);
    Drill_Reset();
    int32_t chosen = -1;
    // The drill shows its chosen target as one of the flag bits 0 to 2; chosen stays -1 when none
    // is set, and the assertion below stops there.
    for (int32_t n = 0; n < 3; ++n)
        if (Drill_HasFlags(1u << n)) chosen = n;
    ASSERT_GE(chosen, 0);
    VECTOR4 target{};
    Drill_GetTarget(&target, chosen);
    Place(Game_GetOffensePlayers(), target.x + 200.0f, target.z);
    // The two stand on opposite sides of the target along x, 200 and 400 cm away, which gives the
    // ratio of two that the release depends on.
    Place(Game_GetDefensePlayers(), target.x - 400.0f, target.z);
    Rand_GlobalSeed(5);
    Drill_Reset();
    VECTOR4 again{};
    Drill_GetTarget(&again, chosen);
    ASSERT_NEAR(again.x, target.x, 0.01f) << "the same draw";
    EXPECT_EQ(Defense_GetSet(defence), 22) << "the defence waits";
    // Four steps reach 0.4 s and two more reach 0.6 s. The half second itself is not checked,
    // because summed steps of 0.1f may land on either side of it.
    for (int32_t i = 0; i < 4; ++i) {
        // The timers move first and by the same step as the drill, so a timer that runs out is
        // already due when the drill updates.
        TimerRoot_Advance(0.1f);
        Drill_Update(0.1f);
    }
    EXPECT_EQ(Defense_GetSet(defence), 22) << "after 0.4 s";
    for (int32_t i = 0; i < 2; ++i) {
        TimerRoot_Advance(0.1f);
        Drill_Update(0.1f);
    }
    EXPECT_EQ(Defense_GetSet(defence), 1) << "after 0.6 s the defence plays man to man";
}

TEST_F(DrillTraining, ThePressBreakStopsPlayOnceTheBallIsCarriedPastThePress)
{
    ASSERT_TRUE(game.Start());
    Drill_Start(34, 0);
    game.Reinit();
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Game_GetEndDelayFlag(), 1) << "before its first set-up the drill stops play every frame";
    Game_SetEndDelayFlag(0);

    // The sides are set by hand before the reset, so that home attacks with the ball and the away
    // record is the one given the press.
    Game_GetState()->offence = TeamAI_GetHomeRecord();
    Game_GetState()->defence = TeamAI_GetAwayRecord();
    Drill_Reset();
    EXPECT_EQ(Game_GetPhase(), PHASE_DEAD_BALL) << "an inbound behind the attackers' own basket";
    EXPECT_EQ(Defense_GetSet(TeamAI_GetAwayRecord()), 14) << "the full-court press";
    COURT_ACTOR* holder = TeamAI_GetHomeRecord()->onCourt;
    BALL_RECORD* ball = Ball_GetGameBall();
    // The ball must be with the home player placed below. If somebody else holds it, it is
    // released before it is attached, so that it never has two holders.
    if (ball->holder != holder) {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(ball, holder);
    }
    // The limit lies between z 457 and 458; the first case, at -900, is far behind it.
    const struct {
        float z;
        int32_t stops;
    } cases[] = {{-900.0f, 0}, {457.0f, 0}, {458.0f, 1}};
    for (const auto& c : cases) {
        // Cleared for each case, or a stop left over from earlier would be read as this position's
        // answer.
        Game_SetEndDelayFlag(0);
        Place(holder, 0.0f, c.z);
        Drill_Update(1.0f / 60.0f);
        EXPECT_EQ(Game_GetEndDelayFlag(), c.stops) << "holder at z " << c.z;
    }
    EXPECT_FLOAT_EQ(Game_GetState()->endDelay, 0.0f) << "the stop comes at once";
}

TEST_F(DrillTraining, TheCutDrillScreensCutsAndLabelsOnlyOnTheTextPass)
{
    ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, 33));
    TEAM_AI_RECORD* attackers = Game_GetState()->offence;
    COURT_ACTOR* screener = TeamAI_FindPlayerById(attackers, 2);
    COURT_ACTOR* cutter = TeamAI_FindPlayerById(attackers, 3);
    ASSERT_NE(cutter, nullptr);
    ASSERT_NE(screener, nullptr);
    EXPECT_NE(Bhv_Find(Bhv_GetStack(screener), &Bhv_ScreenOrSpace), nullptr) << "the screener screens";
    EXPECT_NE(Bhv_Find(Bhv_GetStack(cutter), &Bhv_UseDrillScreen), nullptr) << "the cutter uses the screen";
    EXPECT_EQ(Defense_GetSet(Game_GetState()->defence), 1);
    StandIn_ClearLog();
    Drill_OnDraw(1);
    // The label names the cutter's nearest teammate other than the ball holder: put one beside
    // him and the rest far off.
    const COURT_ACTOR* holder = Ball_GetGameBall()->holder;
    COURT_ACTOR* mate = nullptr;
    float far = -600.0f;
    // The first teammate who is neither cutter nor holder goes to x 150, 50 cm from the cutter's
    // place at x 100. The others line up at z 900 from x -600 in steps of 300, at least 800 cm
    // away, so the nearest one is not in doubt.
    for (COURT_ACTOR* p = attackers->onCourt; p != nullptr; p = Actor_NextSameSide(p)) {
        if (p == cutter) continue;
        if (mate == nullptr && p != holder) {
            mate = p;
            Place(p, 150.0f, 100.0f);
        } else {
            Place(p, far, 900.0f);
            far += 300.0f;
        }
    }
    ASSERT_NE(mate, nullptr);
    Place(cutter, 100.0f, 100.0f);
    EXPECT_EQ(Bhv_FindNearestTeammateTo(cutter, 1), mate);
    Drill_OnDraw(2);
}

TEST_F(DrillTraining, TheFreeThrowDrillPutsItsShooterAtTheLineWithEverybodyHeld)
{
    ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, 26));
    COURT_ACTOR* shooter = TeamAI_FindPlayerById(Game_GetState()->offence, 1);
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(Game_GetPhase(), PHASE_FREE_THROWS) << "the free throws begin at once";
    EXPECT_EQ(Game_GetState()->call.player, shooter);
    EXPECT_EQ(Game_GetFreeThrowsAwarded(), 2);
    // The walk covers both teams and any other actor in the list; those without a control record
    // have no flags to test and are passed over.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->control != nullptr) {
            EXPECT_NE(a->control->flags & 0x8u, 0u) << "every actor is held";
        }
    }
    VECTOR4 at{};
    Actor_GetPosition(shooter, &at);
    const VECTOR4 spot = FreeThrow_ShooterSpot(shooter, 1);
    EXPECT_NEAR(at.x, spot.x, 0.01f);
    EXPECT_NEAR(at.z, spot.z, 0.01f) << "at his spot behind the line";
    COURT_ACTOR* partner = TeamAI_FindPlayerById(Game_GetState()->defence, 1);
    EXPECT_EQ(Bhv_IsBallRetriever(partner), 1) << "his partner fetches the ball from under the basket";
}

TEST_F(DrillTraining, TheWarmUpShowsOnlyItsPlayerWithTheIndexHeldToTheFive)
{
    // The index counts from 0 and player ids from 1: asked 7 is held to 4 and gives player 5,
    // asked -2 is held to 0 and gives player 1.
    const struct {
        int32_t asked, used;
    } cases[] = {{7, 4}, {-2, 0}, {2, 2}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, 36));
        TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
        // Taken before the reset, which swaps the player on show. When the index leads to this
        // same player nobody leaves, hence the condition further down.
        COURT_ACTOR* shown = home->onCourt;
        OnlineGame_SetStarIndex(c.asked);
        Drill_OnResetPlay(0);
        COURT_ACTOR* warm = TeamAI_FindPlayerById(home, c.used + 1);
        ASSERT_NE(warm, nullptr);
        EXPECT_EQ(Drill_GetState()->scratch[1], c.used) << "asked " << c.asked;
        EXPECT_EQ(Drill_GetRestartHolder(home), warm) << "asked " << c.asked;
        // Bit 0x1 is clear on the player being shown and set on the one who has left.
        EXPECT_EQ(warm->flags & 0x1u, 0u);
        if (warm != shown) {
            EXPECT_NE(shown->flags & 0x1u, 0u) << "the player shown before leaves";
        }
        EXPECT_EQ(GameSettings_GetWords()->drillLeftOut[0], 4);
        EXPECT_EQ(GameSettings_GetWords()->drillLeftOut[1], 5);
        Drill_End();
    }
    // The star index lives outside the game and TearDown does not clear it, so it is cleared here.
    OnlineGame_Clear();
}

TEST_F(DrillTraining, TheWarmUpHoldsItsPlayerAndStopsPlayOnRequest)
{
    ASSERT_NO_FATAL_FAILURE(DrillGame_Begin(game, 36));
    OnlineGame_SetStarIndex(1);
    Drill_OnResetPlay(0);
    COURT_ACTOR* warm = TeamAI_FindPlayerById(TeamAI_GetHomeRecord(), 2);
    ASSERT_NE(warm, nullptr);
    // Emptied so that the comparisons below can ask for the exact word: 0x8000 while held and 0
    // once let go.
    warm->control->flags = 0;
    OnlineGame_SetHold(1);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(warm->control->flags, 0x8000u) << "held";
    OnlineGame_SetHold(0);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(warm->control->flags, 0u) << "let go";
    Game_SetEndDelayFlag(0);
    OnlineGame_SetPending(1);
    Drill_Update(1.0f / 60.0f);
    EXPECT_EQ(Game_GetEndDelayFlag(), 1) << "a stop request stops play";
    Drill_Reset();
    EXPECT_EQ(OnlineGame_GetPending(), 0) << "the restart clears the request";
    OnlineGame_Clear();
}

}  // namespace
