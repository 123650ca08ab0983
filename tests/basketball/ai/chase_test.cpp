/*
 * Checks who chases a loose ball, where he runs to and when he stops, and also the take back of
 * the ball and a referee's fetch. Most tests place the ball and the actors by hand, start a
 * behaviour, run the top of an actor's stack and then read the stack, the control or the ball's
 * holder. The ball, the clock, the phase and the settings words are shared by the whole game, so
 * tests put back words they changed, and stacks are cleared before a new start. The last test
 * steps whole game frames instead, so the chase has to arise from guarding.
 */
#include "basketball/code/ai/chase.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/holderstates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/gametimer.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/basketball/ai/ball_body_fixture.h"
#include "tests/basketball/ai/defence_fixture.h"
#include "tests/support/moves_package.h"

namespace {

class ChaseTest : public DefenceGame {
protected:
    // The game ball loose on the floor at (x, z) rolling with (vx, vz).
    BALL_RECORD* Loose(float x, float z, float vx = 0.0f, float vz = 0.0f)
    {
        // The body is placed last, so position and velocity are those asked for, whatever the
        // release and the state change did to it.
        BALL_RECORD* ball = Ball_GetGameBall();
        Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_SetState(ball, BALL_STATE_LOOSE);
        BallBodyFixture_Place(ball->physics, VECTOR4{x, 12.0f, z, 1.0f}, VECTOR4{vx, 0.0f, vz, 0.0f});
        return ball;
    }
    // Reads the top frame's data as a chase without checking which behaviour is there, so call it
    // only right after a chase has started. The pointer leads into the actor's stack; copy what
    // must outlast a change to it.
    static const CHASE_FRAME* Frame(COURT_ACTOR* a) { return reinterpret_cast<const CHASE_FRAME*>(Bhv_GetTop(a->behaviours)->data); }
};

TEST_F(ChaseTest, OfTwoTeammatesTheNearerToTheBallAheadKeepsTheChase)
{
    ClearCourt();
    BALL_RECORD* ball = Loose(0.0f, 0.0f);
    Place(defenders[0], 300.0f, 0.0f);
    Place(defenders[1], 100.0f, 0.0f);
    for (COURT_ACTOR* d : {defenders[0], defenders[1]}) Bhv_ClearAll(d);
    // The farther man, 300 away, starts first and has no rival yet. The start of the one at 100
    // then pops him, and his own retry fails because 300 is not nearer than 100.
    ASSERT_EQ(Bhv_StartChasingBall(defenders[0], ball, CHASE_COMPETE | CHASE_IF_NEARER), 1);
    ASSERT_EQ(Bhv_StartChasingBall(defenders[1], ball, CHASE_COMPETE | CHASE_IF_NEARER), 1);
    EXPECT_FALSE(Bhv_IsChasingBall(defenders[0])) << "the farther is popped";
    EXPECT_TRUE(Bhv_IsChasingBall(defenders[1]));
    EXPECT_EQ(Bhv_StartChasingBall(defenders[0], ball, CHASE_COMPETE | CHASE_IF_NEARER), 0) << "and refused again";
    EXPECT_EQ(Bhv_StartChasingBall(defenders[1], ball, CHASE_COMPETE), 0) << "already chasing";
    EXPECT_EQ(Bhv_StartChasingBall(defenders[2], ball, CHASE_COMPETE), 0) << "without 0x4 a chasing mate refuses";
    // Taking over needs no comparison of distances: the flag alone lets a third man pop the mate
    // who is chasing.
    EXPECT_EQ(Bhv_StartChasingBall(defenders[2], ball, CHASE_COMPETE | CHASE_TAKE_OVER), 1);
    EXPECT_FALSE(Bhv_IsChasingBall(defenders[1])) << "taken over";
    EXPECT_EQ(Bhv_StartChasingBall(nullptr, ball, 0), 0);
    EXPECT_EQ(Bhv_StartChasingBall(defenders[3], nullptr, 0), 0);
}

TEST_F(ChaseTest, TheMeetingPointOrTheBallWhereItIsWhenItOutrunsTheChaser)
{
    ClearCourt();
    Place(defenders[0], 0.0f, 0.0f);
    VECTOR4 target{};
    // Rolling away faster than a runner: chased where it is.
    BALL_RECORD* ball = Loose(200.0f, 0.0f, 600.0f, 0.0f);
    // A return of 0 means there is no meeting point. The ball leaves at 600 along the line from
    // the runner, so the target is its present place, x 200.
    EXPECT_EQ(Bhv_ComputeChaseTarget(defenders[0], ball, &target), 0.0f);
    EXPECT_NEAR(target.x, 200.0f, 1e-3f);
    // Rolling across: met ahead of where it is, at the runner's reach.
    ball = Loose(300.0f, 0.0f, 0.0f, 200.0f);
    const float t = Bhv_ComputeChaseTarget(defenders[0], ball, &target);
    EXPECT_GT(t, 0.0f);
    // At time t the ball is at (300, 200t) and the runner, from the origin, has covered his speed
    // R times t. Both agree at t = 300 / sqrt(R² - 200²), checked here to within one unit.
    EXPECT_NEAR(std::hypot(300.0f, 200.0f * t), CHASE_RUN_SPEED * t, 1.0f);
    float s = -1.0f;
    EXPECT_EQ(AI_SolveIntercept(100.0f, 0.0f, 0.0f, 0.0f, 0.0f, &s), 0) << "a runner who cannot move";
}

TEST_F(ChaseTest, WithTheCourtClampInLivePlayTheTargetStaysOnTheCourt)
{
    ClearCourt();
    GameSettings_GetWords()->courtClamp = 1;
    BALL_RECORD* ball = Loose(900.0f, 0.0f, 300.0f, 0.0f);  // rolling over the side line
    Place(defenders[0], 700.0f, 0.0f);
    Bhv_ClearAll(defenders[0]);
    ASSERT_EQ(Bhv_StartChasingBall(defenders[0], ball, 0), 1);
    // Read straight after the start, before any run, so the first target must already be clamped.
    // Unclamped, a ball at x 900 rolling outward at 300 would be met farther out still.
    VECTOR4 target = Frame(defenders[0])->target;
    EXPECT_TRUE(Play_IsOnCourt(&target, 0.01f)) << target.x;
    GameSettings_GetWords()->courtClamp = 0;
}

TEST_F(ChaseTest, AGuardInLivePlayGoesForAFreeBallAndStopsOnceItIsHeld)
{
    ClearCourt();
    BALL_RECORD* ball = Loose(0.0f, 0.0f);
    Place(defenders[0], 100.0f, 0.0f);
    Place(defenders[1], 300.0f, 0.0f);
    // The order matters: the defender at 100 runs first and is already chasing when the one at 300
    // looks for a ball to go for.
    for (COURT_ACTOR* d : {defenders[0], defenders[1]}) {
        Bhv_ClearAll(d);
        Bhv_StartGuarding(d);
        Bhv_RunTop(d, d->behaviours);
    }
    EXPECT_TRUE(Bhv_IsChasingBall(defenders[0]));
    EXPECT_FALSE(Bhv_IsChasingBall(defenders[1])) << "the nearer mate has it";
    EXPECT_GT(defenders[0]->control->desiredSpeed, 0.0f);
    EXPECT_TRUE(Bhv_IsPickupArmed(defenders[0]->behaviours));
    Ball_AttachToPlayer(ball, attackers[1]);
    Bhv_RunTop(defenders[0], defenders[0]->behaviours);
    // Searches the whole stack and not just its top, so going for the ball must be gone and not
    // merely covered by another behaviour.
    EXPECT_EQ(Bhv_Find(defenders[0]->behaviours, &Bhv_GoForBall), nullptr) << "the ball is taken";
}

TEST(TakeBack, TheTargetLiesOutBeyondTheArcWithinAQuarterTurn)
{
    const VECTOR4 from{300.0f, 0.0f, 500.0f, 1.0f};
    const VECTOR4 t = Bhv_TakeBackTarget(&from);
    // The target lies on a circle of radius 845.82 round (0, 1272.54). Angles are measured from
    // straight out, toward smaller z, and held within 45 degrees either way. From (300, 500) the
    // angle is about 21 degrees, inside that limit.
    EXPECT_NEAR(std::hypot(t.x, t.z - 1272.54f), 845.82f, 0.01f);
    EXPECT_GT(t.x, 0.0f) << "toward the player's side";
    EXPECT_LE(std::fabs(std::atan2(t.x, 1272.54f - t.z)), 0.7854f + 1e-4f);
    // This z is 27.46 past the circle's centre, so the direction from the centre points the wrong
    // way. The result must still be straight out, at z 426.72.
    const VECTOR4 under{0.0f, 0.0f, 1300.0f, 1.0f};
    const VECTOR4 u = Bhv_TakeBackTarget(&under);
    EXPECT_NEAR(u.z, 1272.54f - 845.82f, 0.01f) << "from behind the basket straight out";
    // Seen from the centre this is 900 to the side and only 72.54 out, about 85 degrees, so the
    // limit of 45 must take hold.
    const VECTOR4 wide{-900.0f, 0.0f, 1200.0f, 1.0f};
    EXPECT_LE(std::fabs(std::atan2(Bhv_TakeBackTarget(&wide).x, 1272.54f - Bhv_TakeBackTarget(&wide).z)), 0.7854f + 1e-4f);
}

// Under the take-back rule the holder runs the ball out; once he may dribble again he attacks at
// once: a shot with nobody to pass to, else a pass to the nearest teammate.
TEST_F(ChaseTest, TheTakeBackShootsOrPassesOnceTheHolderMayDribbleAgain)
{
    GameSettings_GetRecord()->halfCourt = 1;
    Game_SetTakeBackPlayer(defenders[0]);
    struct CASE {
        bool alone;
        const BHV_STATE* started;
    };
    for (const CASE c : {CASE{false, &Bhv_PassState}, CASE{true, &Bhv_ShotState}}) {
        Bhv_ClearAll(holder);
        Bhv_StartTakeBallBack(holder);
        ASSERT_TRUE(Bhv_IsTakingBallBack(holder));
        GameSettings_GetWords()->oneOnOneWord = c.alone ? 1 : 0;
        Bhv_RunTop(holder, holder->behaviours);
        EXPECT_EQ(Bhv_Find(holder->behaviours, &Bhv_PassState), nullptr) << "still dribbling";
        EXPECT_EQ(Bhv_Find(holder->behaviours, &Bhv_ShotState), nullptr);
        // The run above had this bit clear and started nothing. Setting it is the only change
        // before the next run, so the shot or pass follows from it.
        holder->moveState->moveFlags |= 0x20u;
        Bhv_RunTop(holder, holder->behaviours);
        EXPECT_NE(Bhv_Find(holder->behaviours, c.started), nullptr) << (c.alone ? "a shot" : "a pass");
        // Cleared again so the next case also begins with a holder who is still dribbling. The
        // 64-bit mask leaves the upper half of a wide flag word alone.
        holder->moveState->moveFlags &= ~0x20ull;
    }
    GameSettings_GetWords()->oneOnOneWord = 0;
    // A shot or a pass running over the take back is left alone by a second start.
    Bhv_ClearAll(holder);
    Bhv_StartTakeBallBack(holder);
    ASSERT_EQ(Bhv_StartShot(holder, 0, 1.0f), 1);
    ASSERT_EQ(Bhv_IsInShotState(holder), 1);
    // An unchanged depth shows that the second start neither cleared the stack nor pushed another
    // take back onto it.
    const int32_t depth = holder->behaviours->depth;
    Bhv_StartTakeBallBack(holder);
    EXPECT_EQ(holder->behaviours->depth, depth) << "not cleared";
    EXPECT_EQ(Bhv_IsInShotState(holder), 1);
    Game_SetTakeBackPlayer(nullptr);
    Bhv_RunTop(holder, holder->behaviours);
    Bhv_ClearAll(holder);
}

TEST_F(ChaseTest, ARefereeFetchingAFreeThrowBallGivesItToTheShooterAndPointsWhereItGoes)
{
    COURT_ACTOR* referee = Actor_GetRefereeList();
    ASSERT_NE(referee, nullptr);
    // A stoppage that ended a moment ago.
    TimerRoot_Get()->time = 19.5f;
    Stoppage_Start(0, 1);
    ASSERT_EQ(Stoppage_End(), 1);
    BALL_RECORD* ball = Loose(0.0f, 0.0f);
    Place(referee, 300.0f, 0.0f);
    Bhv_ClearAll(referee);
    ASSERT_EQ(Bhv_StartChasingBall(referee, ball, 0), 1);
    Game_SetPhase(PHASE_FREE_THROWS);
    // The practice free throws: the fetched ball goes to the shooter.
    COURT_ACTOR* shooter = attackers[1];
    Game_GetState()->call.player = shooter;
    GameSettings_GetRecord()->gameType = 4;
    TimerRoot_Get()->time = 20.0f;
    // Puts the last gesture 10 s before the run at 20, beyond the 5 s pause, so a new one is
    // allowed.
    referee->behaviours->gestureTime = 10.0f;
    StandIn_ClearLog();
    Bhv_RunTop(referee, referee->behaviours);
    EXPECT_EQ(ball->holder, shooter) << "the shooter gets the ball the referee fetched";
    GameSettings_GetRecord()->gameType = 0;
    Game_GetState()->call.player = nullptr;
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    // The gesture is the reaction move toward the ball's target; without its clips none starts
    // and the gesture time stays.
    const float stamped = referee->behaviours->gestureTime;
    EXPECT_TRUE(stamped == 20.0f || stamped == 10.0f) << stamped;
    // Four seconds after a gesture stamped at 20, still inside the 5 s pause, so the stamp must
    // not move.
    TimerRoot_Get()->time = 24.0f;
    Bhv_RunTop(referee, referee->behaviours);
    EXPECT_FLOAT_EQ(referee->behaviours->gestureTime, stamped) << "at most every 5 s";
    // Set by hand, so the check does not depend on whether the mark survived the handover above.
    // Clearing the stack runs the chase's exit.
    ball->flags |= 0x4u;
    Bhv_ClearAll(referee);
    EXPECT_EQ(ball->flags & 0x4u, 0u) << "the chase's exit clears the chased mark";
    Game_SetPhase(PHASE_LIVE);
}

}  // namespace

namespace {

// Through the game's frames: a ball knocked loose in live play is chased by the nearest
// defender only, and the chase ends once somebody has it.
TEST(ChaseGame, ALooseBallInLivePlayIsChasedByOneDefender)
{
    // Declared before the game, so it is destroyed after it and the moves outlive their user.
    MOVES_PACKAGE package;
    ASSERT_TRUE(package.Load());
    HEADLESS_GAME game;
    ASSERT_TRUE(game.StartLive());
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    for (COURT_ACTOR* d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) Bhv_GuardInLivePlay(d);
    game.Run(10);
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* nearest = away->onCourt;
    VECTOR4 at{};
    Actor_GetFloorPosition(nearest, &at);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Ball_SetState(ball, BALL_STATE_LOOSE);
    // The ball lies 150 units from the first defender on the list. He only serves to place it: the
    // test counts chasers and does not ask which one goes.
    BallBodyFixture_Place(ball->physics, VECTOR4{at.x, 12.0f, at.z + 150.0f, 1.0f});
    int32_t chasedFrames = 0, mostChasers = 0;
    for (int32_t frame = 0; frame < 120 && !Ball_IsHeld(ball); ++frame) {
        game.Step();
        int32_t chasers = 0;
        for (COURT_ACTOR* d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) chasers += Bhv_IsChasingBall(d);
        // Counted after each full step, so a chase handed from one defender to another within a
        // frame still counts as one.
        mostChasers = std::max(mostChasers, chasers);
        chasedFrames += chasers > 0;
    }
    EXPECT_GT(chasedFrames, 0);
    EXPECT_EQ(mostChasers, 1) << "one defender goes for it";
    if (Ball_IsHeld(ball)) {
        // One more frame lets the defenders' behaviours run with the ball held, which is when a
        // chase ends. If nobody picks it up within 120 frames, this part does not apply.
        game.Step();
        for (COURT_ACTOR* d = away->onCourt; d != nullptr; d = Actor_NextSameSide(d)) EXPECT_FALSE(Bhv_IsChasingBall(d));
    }
    game.Stop();
}

}  // namespace
