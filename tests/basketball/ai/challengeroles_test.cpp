// The computer's drill-challenge roles on the headless game's players: the timed pass, the spot
// shooter's end, the course waypoints that give way to the next cone, the run back, the tip of a
// rebound and the roles' guard against progress words out of their tables.
#include <gtest/gtest.h>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/challengeroles.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/motion.h"
#include "common/code/standins/standin.h"
#include "core/random.h"
#include "tests/support/headless_game.h"

namespace {

// Puts two home players on a live headless game with cleared behaviour stacks, so that a role
// started by a test is the one that runs. The tests write straight into the shared progress
// record, hence the copy kept for TearDown.
class ChallengeRoles : public ::testing::Test {
protected:
    HEADLESS_GAME game;
    COURT_ACTOR* player = nullptr;
    COURT_ACTOR* mate = nullptr;
    CHALLENGE_PROGRESS* progress = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(game.StartLive());
        player = TeamAI_GetHomeRecord()->onCourt;
        mate = Actor_NextSameSide(player);
        Bhv_ClearAll(player);
        Bhv_ClearAll(mate);
        progress = DrillChal_GetCurrentProgress();
        ASSERT_NE(progress, nullptr);
        saved = *progress;
    }
    // The progress record belongs to the drill code and not to the fixture, so the copy goes back
    // before the game stops and the next test does not inherit changed words.
    void TearDown() override
    {
        *progress = saved;
        game.Stop();
        StandIn_Reset();
    }
    // A held ball is released first, so the old holder has let go before the new one is attached.
    // A ball with no holder is attached directly.
    void Give(COURT_ACTOR* to)
    {
        BALL_RECORD* b = Ball_GetGameBall();
        if (b->holder != nullptr) Ball_Release(b, BALL_STATE_LOOSE);
        Ball_AttachToPlayer(b, to);
    }
    // The other side out of the way but for one, placed at (x, z).
    COURT_ACTOR* OneOpponentAt(float x, float z)
    {
        COURT_ACTOR* first = TeamAI_GetAwayRecord()->onCourt;
        // The whole side is lined up from x 1000 in steps of 100, far from the lanes the tests
        // use. The first of them is then moved again to (x, z), so the order of the two placements
        // matters.
        float far = 1000.0f;
        for (COURT_ACTOR* o = first; o != nullptr; o = Actor_NextSameSide(o), far += 100.0f) Motion_PlaceActor(o, 0, far, -1300.0f);
        Motion_PlaceActor(first, 0, x, z);
        return first;
    }
    // Runs the top behaviour once, outside the game's own frames. Clock and positions therefore
    // stay as the test set them between two runs.
    static void Run(COURT_ACTOR* a) { Bhv_RunTop(a, a->behaviours); }
    CHALLENGE_PROGRESS saved{};
};

// Open lane: the pass goes in the first frame past 2 s. Closed: no later than the first frame
// past 5 s (and never before 2 s).
TEST_F(ChallengeRoles, ATimedPasserPassesAfterTwoSecondsWithAnOpenLaneAndByFiveWithItClosed)
{
    // The lane runs along x 0 from z 0 to z 600. A guard at (400, 300) leaves it open, and one at
    // (0, 300) stands in the middle of it.
    const struct {
        float guardX;
        float earliest, latest;
    } cases[] = {{400.0f, 2.0f, 2.0f + 1.0f / 60.0f}, {0.0f, 2.0f, 5.0f + 1.0f / 60.0f}};
    for (const auto& c : cases) {
        // Reseeding per case gives both the same sequence of random draws, so a run can be
        // repeated.
        Rand_GlobalSeed(7);
        Bhv_ClearAll(player);
        Give(player);
        Motion_PlaceActor(player, 0, 0.0f, 0.0f);
        Motion_PlaceActor(mate, 0, 0.0f, 600.0f);
        OneOpponentAt(c.guardX, 300.0f);
        const float start = TimerRoot_Get()->time;
        Drill_StartTimedPasser(player, mate);
        float passedAt = -1.0f;
        // Frame 120 is exactly 2 s and frame 121 the first past it, which is the open lane's
        // latest limit. If no pass comes within 6 s, passedAt stays -1 and the lower limit fails.
        for (int32_t i = 0; i <= 6 * 60 && passedAt < 0.0f; ++i) {
            TimerRoot_Get()->time = start + static_cast<float>(i) / 60.0f;
            // Cleared before each run, so that a 1 read afterwards was requested in this very
            // frame.
            player->control->requestedMove = 0;
            Run(player);
            if (player->control->requestedMove == 1) passedAt = TimerRoot_Get()->time - start;
        }
        EXPECT_GE(passedAt, c.earliest) << "guard at x " << c.guardX;
        EXPECT_LE(passedAt, c.latest) << "guard at x " << c.guardX;
        EXPECT_EQ(player->control->iconSlot, Actor_GetTeamNumber(mate)) << "to the receiver";
    }
}

TEST_F(ChallengeRoles, ASpotShooterEndsOnceEverySpotsTargetIsMetAndWalksToTheSpotBefore)
{
    Progress_Start(progress, CHALLENGE_SHORT_RANGE);
    Give(player);
    Motion_PlaceActor(player, 0, 0.0f, 0.0f);
    Drill_StartSpotShooter(player);
    Run(player);
    EXPECT_TRUE(Bhv_IsCurrent(player->behaviours, &MoveToPoint)) << "he walks to the first spot";
    progress->c[2] = 15;  // five made from each of the three spots
    // The walk from the first half is still on the stack. Clearing it makes the second start begin
    // afresh with the targets already met.
    Bhv_ClearAll(player);
    Drill_StartSpotShooter(player);
    Run(player);
    EXPECT_EQ(Bhv_Find(player->behaviours, &SpotShooter), nullptr) << "nothing left to shoot for";
}

TEST_F(ChallengeRoles, AWaypointForOneConeEndsAtOnceWhenTheCourseHasMovedOn)
{
    Progress_Start(progress, CHALLENGE_DRIBBLE_COURSE);
    progress->c[1] = 4;
    // The target lies 900 units away and nothing moves him between the runs, so a waypoint that
    // ends here did not end by arrival.
    const VECTOR4 far{0.0f, 0.0f, 900.0f, 1.0f};
    Motion_PlaceActor(player, 0, 0.0f, 0.0f);
    Drill_PushMoveToPoint(player, &far, 1, 91.44f, 4);
    Run(player);
    EXPECT_NE(Bhv_Find(player->behaviours, &MoveToPoint), nullptr) << "cone 4 is the current one";
    Bhv_ClearAll(player);
    // Same target and same arguments but for the cone, 3 against the current 4, so the cone number
    // alone decides the different outcome.
    Drill_PushMoveToPoint(player, &far, 1, 91.44f, 3);
    Run(player);
    EXPECT_EQ(Bhv_Find(player->behaviours, &MoveToPoint), nullptr);
    EXPECT_EQ(player->control->desiredSpeed, 0.0f);
}

// A cone step below 0 or past the course, and a line index past the table, end or clamp; nothing
// reads past a table.
TEST_F(ChallengeRoles, ProgressWordsOutOfTheirTablesEndTheCourseRoleAndClampTheLine)
{
    // One value below the table, the first index past its end, and one far beyond it.
    for (int32_t step : {-3, static_cast<int32_t>(CHALLENGE_COURSE_GATES), 1000}) {
        Progress_Start(progress, CHALLENGE_DRIBBLE_COURSE);
        progress->c[1] = step;
        Bhv_ClearAll(player);
        Drill_StartConeCourse(player);
        Run(player);
        EXPECT_EQ(Bhv_Find(player->behaviours, &ConeCourse), nullptr) << "cone step " << step;
    }
    Progress_Start(progress, CHALLENGE_LINE_COURSE);
    // Unlike the cone course, the line run must survive a bad index, so the check below expects
    // the role to be still on the stack.
    progress->c[0] = 77;
    Bhv_ClearAll(player);
    Drill_StartLineRun(player);
    Run(player);
    EXPECT_NE(Bhv_Find(player->behaviours, &LineRun), nullptr) << "the line is clamped into its table";
}

TEST_F(ChallengeRoles, ARunBackStopsAndEndsAsSoonAsATeammateHasTheBall)
{
    BALL_RECORD* b = Ball_GetGameBall();
    // A run back needs a ball nobody holds, and the live game may have started with a holder.
    if (b->holder != nullptr) Ball_Release(b, BALL_STATE_LOOSE);
    Drill_StartRunBack(player);
    Run(player);
    EXPECT_TRUE(Drill_IsRunningToSpot(player));
    EXPECT_FLOAT_EQ(player->control->desiredSpeed, 0.41f);
    Give(mate);
    Run(player);
    EXPECT_FALSE(Drill_IsRunningToSpot(player));
    EXPECT_EQ(Bhv_Find(player->behaviours, &RunBack), nullptr);
}

TEST_F(ChallengeRoles, TheDrillRebounderJumpsForATipOnlyForAFallingBallInItsWindow)
{
    // The first row tips. Each later row changes one value of it: too low at 240, too high at 370,
    // too far at 190, or rising at 50.
    const struct {
        float height, distance, vy;
        bool tip;
    } cases[] = {
        {300.0f, 100.0f, -50.0f, true},  {240.0f, 100.0f, -50.0f, false}, {370.0f, 100.0f, -50.0f, false},
        {300.0f, 190.0f, -50.0f, false}, {300.0f, 100.0f, 50.0f, false},
    };
    Motion_PlaceActor(player, 0, 0.0f, 1000.0f);
    for (const auto& c : cases) {
        BALL_RECORD* b = Ball_GetGameBall();
        if (b->holder != nullptr) Ball_Release(b, BALL_STATE_REBOUND);
        // Set outside the release because from the second case on the ball may have no holder, and
        // the release is then skipped.
        b->state = BALL_STATE_REBOUND;
        b->physics->position = VECTOR4{0.0f, c.height, 1000.0f + c.distance, 1.0f};
        b->physics->velocity = VECTOR4{0.0f, c.vy, 0.0f, 0.0f};
        Bhv_ClearAll(player);
        Drill_StartRebounder(player);
        player->control->requestedMove = 0;
        Run(player);
        EXPECT_EQ(player->control->requestedMove == 99, c.tip) << "height " << c.height << " distance " << c.distance << " vy " << c.vy;
    }
}

// A teammate near the pass line blocks it: the passer steps aside, away from him, rather than pass
// into him; with the line clear he passes to the receiver.
TEST_F(ChallengeRoles, AMultiBallPasserStepsAsideFromATeammateInTheLaneAndElsePasses)
{
    const struct {
        float mateX;
        bool blocked;
    } cases[] = {{50.0f, true}, {400.0f, false}};
    for (const auto& c : cases) {
        Bhv_ClearAll(player);
        Give(player);
        Motion_PlaceActor(player, 0, 0.0f, 0.0f);
        Motion_PlaceActor(mate, 0, 0.0f, 600.0f);
        COURT_ACTOR* third = Actor_NextSameSide(mate);
        float back = -300.0f;
        // The rest of the side goes behind the passer, from z -300 backwards. The lane runs
        // forward to z 600, so the third player alone can block it.
        for (COURT_ACTOR* m = Actor_NextSameSide(third); m != nullptr; m = Actor_NextSameSide(m), back -= 100.0f) Motion_PlaceActor(m, 0, 0.0f, back);
        Motion_PlaceActor(third, 0, c.mateX, 300.0f);
        Drill_StartMultiBallPasser(player, mate);
        // Neither expected value is -1, so both the 0 of a step aside and the 1 of a pass must
        // have been written by this run.
        player->control->requestedMove = -1;
        Run(player);
        if (c.blocked) {
            EXPECT_EQ(player->control->requestedMove, 0) << "no pass into the teammate";
            BHV_FRAME* step = Bhv_Find(player->behaviours, &MoveToPoint);
            ASSERT_NE(step, nullptr);
            // The move's target is the first thing in its frame data. The teammate stands at x 50,
            // so the step goes the other way, from x 0 to x -243.84.
            const VECTOR4 to = *reinterpret_cast<VECTOR4*>(step->data);
            EXPECT_NEAR(to.x, -243.84f, 0.01f) << "beside him, away from the teammate";
            EXPECT_NEAR(to.z, 0.0f, 0.01f);
        } else {
            EXPECT_EQ(player->control->requestedMove, 1);
            EXPECT_EQ(player->control->iconSlot, Actor_GetTeamNumber(mate));
        }
    }
}

}  // namespace
